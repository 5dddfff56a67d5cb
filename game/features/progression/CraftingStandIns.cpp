/*
 * Prices and charges blacksmith enhancements, and runs the queue of crafting orders from start to
 * claim. Costs and stat multipliers are looked up in rows that the database keeps; the charge
 * reads its material cost first, then enhances, then takes gold and material. A craft order is
 * saved with its recipe id, a seed and a UTC start time, and readiness is worked out from that
 * time on demand, so no timer runs. Claiming removes the order, hands out the loot, then gives
 * experience to the job that the recipe's type belongs to.
 */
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

// Indexes the legendary rows by enhance level. A repeated level throws out of the constructor, so
// no database exists with two settings for one level. The rarity cost rows are kept as a plain
// list and searched on demand.
BlacksmithDatabase::BlacksmithDatabase(const std::vector<std::shared_ptr<UpgradeRarityCostData>>& upgradeRarityCosts,
                                       const std::vector<std::shared_ptr<BlackSmithLegendSetting>>& legendSettings)
    : UpgradeRarityCosts(upgradeRarityCosts) {
    for (const auto& row : legendSettings)
        if (!LegendSettings.emplace(row->EnhanceLevel, row).second)
            throw std::invalid_argument("BlackSmithLegendSetting: enhance level " + std::to_string(row->EnhanceLevel) +
                                        " appears twice");
}

// Multiplies the row's first base stat by one plus the sum of the multipliers of levels 1 up to
// the given level. The multipliers add up and do not compound: a base of 100 with 0.1 at level 1
// and 0.2 at level 2 gives 130 at level 2. At level 0 nothing is summed and the base comes back
// unchanged.
float BlacksmithDatabase::GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const {
    float sum = 0.f;
    for (const auto& [level, setting] : LegendSettings)
        if (level >= 1 && level <= enhanceLevel) sum += setting->BaseStatMul;
    return row.BaseStat.x * (1.f + sum);
}

// For callers that know the level exists: a missing one throws. GetLegendaryEnhanceCost treats the
// same gap as an ordinary end of the table.
const BlackSmithLegendSetting& BlacksmithDatabase::GetLegendBlacksmithSetting(int level) const {
    const auto it = LegendSettings.find(level);
    if (it == LegendSettings.end()) throw std::out_of_range("BlackSmithLegendSetting has no enhance level " + std::to_string(level));
    return *it->second;
}

LegendaryEnhanceCost BlacksmithDatabase::GetLegendaryEnhanceCost(const Items::EquipableItem& item) const {
    if (item.Rarity != Data::ItemRarity::Legendary) return {};
    // The price is that of the next level: an item at +3 reads the row of level 4. When the table
    // has no such row the cost stays at its defaults.
    const auto it = LegendSettings.find(item.EnhanceLevel() + 1);
    if (it == LegendSettings.end()) return {};
    const BlackSmithLegendSetting& row = *it->second;
    LegendaryEnhanceCost cost;
    cost.Gold = static_cast<int>(row.EnhanceGoldCost);
    // The row names the weapon ore; armour and accessories take the ore of their own family.
    if (row.MaterialCost.Params.size() >= 2) {
        // Params holds the amount first and the material name second. Just the first "Weapon" in
        // the name is replaced, and the 6 is the length of that word; a name without it is looked
        // up as written.
        std::string name = row.MaterialCost.Params[1];
        if (const auto at = name.find("Weapon"); at != std::string::npos)
            name.replace(at, 6, Data::EnumCollection::ToItemTypeTag(item.ItemType));
        if (const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(name, false)) {
            cost.MaterialType = *type;
            try {
                // The material type is already set here, so an unreadable amount leaves the type
                // filled in and the amount at its default. ChargeEnhancement tests the amount, not
                // the type, before it takes material.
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

// The first row that matches the rarity and whose level range holds the item level wins. Both ends
// count: a row from 10 to 20 serves levels 10 and 20. The pointer handed out belongs to the
// database's row and must not outlive it. A miss sets it to null and logs an error.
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
    // Enhancing comes before any payment, so a refused item costs nothing. The gold taken is the
    // caller's goldPrice; of the legendary cost, the material part alone is used here.
    if (!itemFactory.EnhanceItem(item)) return false;
    wallet.SubstractAmount(Data::CurrencyType::Gold, goldPrice, "Blacksmith", "Enhance");
    if (legendary.MaterialAmount > 0) materials.UseMaterial(legendary.MaterialType, legendary.MaterialAmount);
    Tallowpine::EventSystem::Messenger::Broadcast<Items::EquipableItem*>("enhItem", &item);
    return true;
}

// The three names returned must match the keys that the constructor puts in JobExpHandlerTable, or
// a claim gives no experience. Types other than Accessory and Alchemy count as blacksmith work.
const char* CraftingManager::JobOf(std::string_view typeId) {
    if (typeId == "Accessory") return "Jeweller";
    if (typeId == "Alchemy") return "Alchemist";
    return "Blacksmith";
}

void CraftingManager::QueueCraftItem(const CraftingRecipeData& recipe) {
    Save::CraftingItemOrder order;
    order.Id = recipe.Id;
    order.Seed = Host::Random::Range(0, std::numeric_limits<int>::max());
    // Stored as UTC text, so changing the time zone between saving and loading does not shift the
    // finish time. IsOrderReady parses the same form back.
    order.StartTime = Tallowpine::Util::DateTimeExtension::ToUniversalBinaryString(Tallowpine::Util::DateTimeExtension::UtcNow());
    CraftingQueue.push_back(std::move(order));
}

// An index past the end or an order whose recipe is unknown is simply not ready.
bool CraftingManager::IsOrderReady(std::size_t index) const {
    if (index >= CraftingQueue.size()) return false;
    const Save::CraftingItemOrder& order = CraftingQueue[index];
    const auto recipe = craftingDatabase_.AllRecipes.find(order.Id.value_or(""));
    if (recipe == craftingDatabase_.AllRecipes.end()) return false;
    using Tallowpine::Util::DateTimeExtension;
    const auto start = Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(order.StartTime.value_or(""));
    // MinuteProdTime may be fractional: the ratio of 60 makes the double a count of minutes, so
    // 1.5 becomes 90 seconds before it is converted to clock ticks.
    const auto ready = start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double, std::ratio<60>>(recipe->second->MinuteProdTime));
    return DateTimeExtension::UtcNow() >= ready;
}

// Claims without looking at the clock; TryClaimCraftItemFromQueue is the entry that checks
// readiness first. Later orders move down one place, so indexes held from before the call no
// longer fit.
void CraftingManager::ClaimCraftItemFromQueue(std::size_t index) {
    if (index >= CraftingQueue.size()) return;
    // Copied, because the order that owns the text is erased below while the id is still needed.
    // The recipe iterator points into the database and survives the erase.
    const std::string id(CraftingQueue[index].Id.value_or(""));
    const auto recipe = craftingDatabase_.AllRecipes.find(id);
    CraftingQueue.erase(CraftingQueue.begin() + static_cast<std::ptrdiff_t>(index));
    if (recipe == craftingDatabase_.AllRecipes.end()) {
        Host::Log::Error("There is no crafting recipe with id: " + id);
        return;
    }
    const LootPtr loot = craftingDatabase_.GetOutputItem(id);
    if (loot && lootHandler_.HandleLoot(*loot) && ShowReward) ShowReward(loot);
    Tallowpine::EventSystem::Messenger::Broadcast<std::string>("TakeCraftItem", id);
    const auto job = JobExpHandlerTable.find(JobOf(recipe->second->TypeId));
    if (job == JobExpHandlerTable.end()) return;
    // Experience is added whether or not the loot was accepted. The level is read before and
    // after, so a claim that gains several levels shows one notice and refreshes the energy
    // capacity once.
    const int before = job->second->CurrentLevel();
    job->second->Add(static_cast<float>(recipe->second->ExpBonus), true);
    if (job->second->CurrentLevel() > before) {
        if (ShowNotice) ShowNotice("Noti_ReachNewLevel");
        RefreshEnergyCapacity();
    }
}

bool CraftingManager::TryClaimCraftItemFromQueue(std::size_t index) {
    if (!IsOrderReady(index)) return false;
    ClaimCraftItemFromQueue(index);
    return true;
}

// The tier is the position of the drawn weight counted from 1: index 2 gives tier 3. Without
// weights it is tier 1.
int CraftingManager::GetRandomLegendaryCraftingTier() const {
    if (TierWeights.empty()) return 1;
    return Tallowpine::Math::MathUtils::SpinRoulette(TierWeights, [](const TierWeight& w) { return w.Weight; }) + 1;
}

CraftingManager::CraftingManager(CraftingDatabase& craftingDatabase, const std::vector<std::shared_ptr<CraftingSettingData>>& rows,
                                 PlayerStat& playerStat, Items::ItemFactory& itemFactory, LootHandler& lootHandler,
                                 RewardsEffectManager& rewardsEffectManager, StoreManager& storeManager)
    : craftingDatabase_(craftingDatabase), Settings(rows), playerStat_(playerStat), itemFactory_(itemFactory),
      lootHandler_(lootHandler), rewardsEffectManager_(rewardsEffectManager), storeManager_(storeManager) {
    for (const char* job : {"Blacksmith", "Alchemist", "Jeweller"})
        JobExpHandlerTable[job] = std::make_unique<ExpHandler>(StandInCraftingExpRows());
    // The order of the LegendaryTierRatio rows decides the tier numbers, since
    // GetRandomLegendaryCraftingTier goes by position and not by TierId.
    for (const auto& row : rows)
        if (row && row->TypeId == "LegendaryTierRatio")
            TierWeights.push_back({.TierId = row->StringValue, .Weight = static_cast<float>(row->IntValue1)});
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::ConfirmCraftItemDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::Progression::EnhanceResultDialog, Tallowpine::UI::SimpleAnimModalDialog)
    .Field("itemSlot", &Framework::Progression::EnhanceResultDialog::itemSlot);  // a copy points at its own slot
