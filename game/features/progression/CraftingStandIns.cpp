#include "game/features/progression/CraftingStandIns.h"

#include <limits>
#include <stdexcept>

#include "framework/util/DateTimeExtension.h"
#include "host/random/Random.h"

#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/MaterialBag.h"

#include "framework/events/Messenger.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/PetRows.h"
#include "game/data/rows/SkillRows.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

CostumeDatabase::CostumeDatabase(const std::vector<std::shared_ptr<Framework::CostumeData>>& costumes,
                                 const std::vector<std::shared_ptr<Framework::CostumeAffixData>>& affixes,
                                 const std::vector<std::shared_ptr<Framework::CostumeSystemSetting>>& settings)
    : Settings(settings) {
    for (const auto& row : costumes) {
        Costumes.push_back({.SetId = row->SetId, .Slot = row->Slot, .ItemType = row->ItemType, .Id = row->Id, .Rarity = row->Rarity,
                            .TierRatio = std::vector<int>(row->TierRatio.begin(), row->TierRatio.end()), .SkinPath = row->SkinPath});
        const std::string key = row->SetId + std::string(Tallowpine::Util::EnumToString(row->ItemType));
        if (!SkinPaths.emplace(key, row->SkinPath).second) Host::Log::Warning("Costume skin " + key + " appears twice; the first row stays");
    }
    for (const auto& row : affixes) Affixes.push_back({.Id = row->Id, .ItemType = row->ItemType});
}

std::string CostumeDatabase::GetSkinPath(const std::string& setId, Data::ItemType type) const {
    if (const auto it = SkinPaths.find(setId + std::string(Tallowpine::Util::EnumToString(type))); it != SkinPaths.end()) return it->second;
    for (const auto& [itemType, slotName] : Data::EnumCollection::ItemSlotMapping())
        if (itemType == type) return "Set0/" + std::string(slotName);
    return "Set0/";
}

int CostumeDatabase::GetReforgeCost(Data::ItemRarity rarity) const {
    const std::string name = Tallowpine::Util::EnumToString(rarity);
    for (const auto& row : Settings)
        if (row && row->TypeId == "ReforgeCost" && row->StringValue == name && !row->ListIntValue.empty()) return row->ListIntValue[0];
    throw std::out_of_range("No costume reforge cost for rarity " + std::string(name));
}

void CostumeFactory::ReRollCostumeAffix(Items::EquipableItem& item) const {
    item.ClearPrimaryAffixes();
    if (!costumeDatabase_) return;
    const std::string type = Tallowpine::Util::EnumToString(item.ItemType);
    for (const auto& row : costumeDatabase_->Affixes)
        if (row.ItemType == type) AddCostumePrimaryAffixToItem(item, row);
}

BlacksmithDatabase::BlacksmithDatabase(const std::vector<std::shared_ptr<UpgradeRarityCostData>>& upgradeRarityCosts,
                                       const std::vector<std::shared_ptr<BlackSmithLegendSetting>>& legendSettings)
    : UpgradeRarityCosts(upgradeRarityCosts) {
    for (const auto& row : legendSettings)
        if (!LegendSettings.emplace(row->EnhanceLevel, row).second)
            throw std::invalid_argument("BlackSmithLegendSetting: enhance level " + std::to_string(row->EnhanceLevel) +
                                        " appears twice");
}

float BlacksmithDatabase::GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const {
    float sum = 0.f;
    for (const auto& [level, setting] : LegendSettings)
        if (level >= 1 && level <= enhanceLevel) sum += setting->BaseStatMul;
    return row.BaseStat.x * (1.f + sum);
}

const BlackSmithLegendSetting& BlacksmithDatabase::GetLegendBlacksmithSetting(int level) const {
    const auto it = LegendSettings.find(level);
    if (it == LegendSettings.end()) throw std::out_of_range("BlackSmithLegendSetting has no enhance level " + std::to_string(level));
    return *it->second;
}

LegendaryEnhanceCost BlacksmithDatabase::GetLegendaryEnhanceCost(const Items::EquipableItem& item) const {
    if (item.Rarity != Data::ItemRarity::Legendary) return {};
    const auto it = LegendSettings.find(item.EnhanceLevel() + 1);
    if (it == LegendSettings.end()) return {};
    const BlackSmithLegendSetting& row = *it->second;
    LegendaryEnhanceCost cost;
    cost.Gold = static_cast<int>(row.EnhanceGoldCost);
    // The row names the weapon ore; armour and accessories take the ore of their own family.
    if (row.MaterialCost.Params.size() >= 2) {
        std::string name = row.MaterialCost.Params[1];
        if (const auto at = name.find("Weapon"); at != std::string::npos)
            name.replace(at, 6, Data::EnumCollection::ToItemTypeTag(item.ItemType));
        if (const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(name, false)) {
            cost.MaterialType = *type;
            try {
                cost.MaterialAmount = std::stoi(row.MaterialCost.Params[0]);
            } catch (const std::exception&) {
                Host::Log::Warning("Legendary enhance cost without an amount at level " + std::to_string(row.EnhanceLevel));
            }
        } else {
            Host::Log::Warning("Legendary enhance cost names no material: " + name);
        }
    }
    return cost;
}

bool BlacksmithDatabase::TryGetUpgradeRarityCostData(Data::ItemRarity rarity, int itemLevel, const UpgradeRarityCostData*& out) const {
    for (const auto& row : UpgradeRarityCosts)
        if (row && row->Rarity == rarity && row->LevelMin <= itemLevel && itemLevel <= row->LevelMax) {
            out = row.get();
            return true;
        }
    out = nullptr;
    Host::Log::Error(Tallowpine::Util::Format("Cannot find Upgrade Rarity cost data {0} {1}", Tallowpine::Util::EnumToString(rarity), itemLevel));
    return false;
}

bool ChargeEnhancement(Items::EquipableItem& item, const Items::ItemFactory& itemFactory, const BlacksmithDatabase& blacksmithDatabase,
                       Items::CurrencyBag& wallet, Items::MaterialBag& materials, float goldPrice) {
    // The material asked is that of the level being reached, so read it before the level moves.
    const LegendaryEnhanceCost legendary = blacksmithDatabase.GetLegendaryEnhanceCost(item);
    if (!itemFactory.EnhanceItem(item)) return false;
    wallet.SubstractAmount(Data::CurrencyType::Gold, goldPrice, "Blacksmith", "Enhance");
    if (legendary.MaterialAmount > 0) materials.UseMaterial(legendary.MaterialType, legendary.MaterialAmount);
    Tallowpine::EventSystem::Messenger::Broadcast<Items::EquipableItem*>("enhItem", &item);
    return true;
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::EnhanceResultDialog, Tallowpine::UI::SimpleAnimModalDialog)
    .Field("itemSlot", &Framework::Progression::EnhanceResultDialog::itemSlot);  // a copy points at its own slot
