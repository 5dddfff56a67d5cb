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

const char* CraftingManager::JobOf(std::string_view typeId) {
    if (typeId == "Accessory") return "Jeweller";
    if (typeId == "Alchemy") return "Alchemist";
    return "Blacksmith";
}

void CraftingManager::QueueCraftItem(const CraftingRecipeData& recipe) {
    Save::CraftingItemOrder order;
    order.Id = recipe.Id;
    order.Seed = Host::Random::Range(0, std::numeric_limits<int>::max());
    order.StartTime = Tallowpine::Util::DateTimeExtension::ToUniversalBinaryString(Tallowpine::Util::DateTimeExtension::UtcNow());
    CraftingQueue.push_back(std::move(order));
}

bool CraftingManager::IsOrderReady(std::size_t index) const {
    if (index >= CraftingQueue.size()) return false;
    const Save::CraftingItemOrder& order = CraftingQueue[index];
    const auto recipe = craftingDatabase_.AllRecipes.find(order.Id.value_or(""));
    if (recipe == craftingDatabase_.AllRecipes.end()) return false;
    using Tallowpine::Util::DateTimeExtension;
    const auto start = Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(order.StartTime.value_or(""));
    const auto ready = start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double, std::ratio<60>>(recipe->second->MinuteProdTime));
    return DateTimeExtension::UtcNow() >= ready;
}

void CraftingManager::ClaimCraftItemFromQueue(std::size_t index) {
    if (index >= CraftingQueue.size()) return;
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
    for (const auto& row : rows)
        if (row && row->TypeId == "LegendaryTierRatio")
            TierWeights.push_back({.TierId = row->StringValue, .Weight = static_cast<float>(row->IntValue1)});
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::ConfirmCraftItemDialog, Tallowpine::UI::SimpleAnimModalDialog);
