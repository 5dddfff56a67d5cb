/*
 * Answers the blacksmith's price and stat questions from two row tables handed in at construction.
 * Legendary settings go into a map keyed by enhance level; the base stat, the price and the
 * throwing lookup all go through FindLegendBlacksmithSetting and turn its null into a warning, an
 * empty price or an exception. Rarity-upgrade rows are searched in their given order instead. A
 * material name or amount that cannot be read is logged and answered with a fallback, while a
 * repeated level throws.
 */
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"

#include <stdexcept>
#include <string>

#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipableItem.h"
#include "host/log/Log.h"

namespace Framework::Progression {

BlacksmithDatabase::BlacksmithDatabase(const std::vector<std::shared_ptr<UpgradeRarityCostData>>& upgradeRarityCosts,
                                       const std::vector<std::shared_ptr<BlackSmithLegendSetting>>& legendSettings)
    : UpgradeRarityCosts(upgradeRarityCosts) {
    // emplace leaves an existing entry alone and reports false, which is how a repeated level is
    // caught. Null rows are skipped.
    for (const auto& row : legendSettings)
        if (row && !LegendSettings.emplace(row->EnhanceLevel, row).second)
            throw std::invalid_argument("BlackSmithLegendSetting: enhance level " + std::to_string(row->EnhanceLevel) +
                                        " appears twice");
}

float BlacksmithDatabase::GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const {
    const float base = row.BaseStat.x;
    float sum = 0.f;
    // The multipliers are added up, not compounded: base 100 with 0.1, 0.1 and 0.2 for levels 1 to
    // 3 gives 100 + 100 x 0.4 = 140. At level 0 the loop does not run and the plain base comes
    // back.
    for (int level = 1; level <= enhanceLevel; ++level) {
        if (const BlackSmithLegendSetting* setting = FindLegendBlacksmithSetting(level)) sum += setting->BaseStatMul;
        else Host::Log::Warning("Enhance legend not contain level " + std::to_string(level));
    }
    return base + base * sum;
}

const BlackSmithLegendSetting& BlacksmithDatabase::GetLegendBlacksmithSetting(int level) const {
    if (const BlackSmithLegendSetting* setting = FindLegendBlacksmithSetting(level)) return *setting;
    throw std::out_of_range("BlackSmithLegendSetting has no enhance level " + std::to_string(level));
}

const BlackSmithLegendSetting* BlacksmithDatabase::FindLegendBlacksmithSetting(int level) const {
    const auto it = LegendSettings.find(level);
    return it == LegendSettings.end() ? nullptr : it->second.get();
}

Data::MaterialType BlacksmithDatabase::GetMatchingOreTypeBasedOnWeapon(Data::MaterialType materialType, Data::ItemType itemType) {
    std::string name(Tallowpine::Util::EnumToString(materialType));
    if (name.find("Weapon") == std::string::npos) return materialType;
    const std::string kind(Data::EnumCollection::ToItemTypeTag(itemType));
    // The search resumes behind the inserted text; otherwise a tag that itself contains "Weapon"
    // would be replaced without end.
    for (std::size_t at = name.find("Weapon"); at != std::string::npos; at = name.find("Weapon", at + kind.size()))
        name.replace(at, 6, kind);
    if (const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(name, false)) return *type;
    Host::Log::Warning("No material named " + name);
    return materialType;
}

LegendaryEnhanceCost BlacksmithDatabase::GetLegendaryEnhanceCost(const Items::EquipableItem& item) const {
    if (item.Rarity != Data::ItemRarity::Legendary) return {};
    const BlackSmithLegendSetting* row = FindLegendBlacksmithSetting(item.EnhanceLevel() + 1);
    if (!row) return {};
    LegendaryEnhanceCost cost;
    cost.Gold = static_cast<int>(row->EnhanceGoldCost);
    // Params holds the amount first and the material name second. If the name is missing or
    // unknown, the gold already set is returned with amount 0.
    const auto& params = row->MaterialCost.Params;
    if (params.size() < 2) {
        Host::Log::Warning("Legendary enhance cost names no material at level " + std::to_string(row->EnhanceLevel));
        return cost;
    }
    const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(params[1], false);
    if (!type) {
        Host::Log::Warning("Legendary enhance cost names no material: " + params[1]);
        return cost;
    }
    cost.MaterialType = GetMatchingOreTypeBasedOnWeapon(*type, item.ItemType);
    // stoi throws on text without a leading number or beyond the int range. The amount then stays
    // 0, while gold and material keep their values.
    try {
        cost.MaterialAmount = std::stoi(params[0]);
    } catch (const std::exception&) {
        Host::Log::Warning("Legendary enhance cost without an amount at level " + std::to_string(row->EnhanceLevel));
    }
    return cost;
}

bool BlacksmithDatabase::TryGetUpgradeRarityCostData(Data::ItemRarity rarity, int itemLevel, const UpgradeRarityCostData*& out) const {
    // Both ends of the band count: with LevelMin 10 and LevelMax 20, levels 10 and 20 both fit.
    // The pointer handed out refers to a row held by this table and must not outlive it.
    for (const auto& row : UpgradeRarityCosts)
        if (row && row->Rarity == rarity && row->LevelMin <= itemLevel && itemLevel <= row->LevelMax) {
            out = row.get();
            return true;
        }
    out = nullptr;
    Host::Log::Error(Tallowpine::Util::Format("Cannot find Upgrade Rarity cost data {0} {1}", Tallowpine::Util::EnumToString(rarity), itemLevel));
    return false;
}

}  // namespace Framework::Progression
