#pragma once
// The workshop's state and rules: the queue of paid orders, the craft-energy meter whose capacity
// follows the four job levels, the job counters, and the settings sheet's tables (job levels, item
// experience, legendary tiers, socket weights, the rush price). The screen pays an order's costs
// before it queues it; a claim hands the recipe's fresh output loot to the loot pipeline.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/actors/stats/ExpHandler.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/features/items/Loot.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class PlayerStat;
class RewardsEffectManager;
class StoreManager;
struct CraftingRecipeData;
struct CraftingSettingData;
namespace Items {
class ItemFactory;
}
}  // namespace Framework

namespace Framework::Progression {

class CraftingDatabase;

class CraftingManager {
public:
    static constexpr const char* kCraftTypes[] = {"Weapon", "Armor", "Accessory", "Alchemy"};
    static constexpr const char* kCapacityStat = "CraftEnergyCapacity";

    struct TierWeight {
        std::string TierId;  // the sheet's label; the pick goes by position
        float Weight = 0.f;
    };
    // (experience, highest item level it applies to), in sheet order.
    using ItemExpRows = std::vector<std::pair<int, int>>;

    CraftingManager(CraftingDatabase& craftingDatabase, const std::vector<std::shared_ptr<CraftingSettingData>>& settings,
                    PlayerStat& playerStat, Items::ItemFactory& itemFactory, LootHandler& lootHandler,
                    RewardsEffectManager& rewardsEffectManager, StoreManager& storeManager);
    CraftingManager(const CraftingManager&) = delete;
    CraftingManager& operator=(const CraftingManager&) = delete;

    int MaxAvailableCraftingQueue() const;
    bool CanCraftItem() const { return static_cast<int>(CraftingQueue.size()) < MaxAvailableCraftingQueue(); }
    // A full queue logs "Craft item over limit" and changes nothing.
    void QueueCraftItem(const CraftingRecipeData& recipe);
    void QueueCraftItem(std::string_view recipeId);

    // Strictly after the start plus the recipe's production time; an order out of range or of an
    // unknown recipe is never ready.
    bool IsItemReady(std::size_t index) const;
    bool IsAnyItemCraftDone() const;
    bool TryClaimCraftItemFromQueue(std::size_t index);
    // Also for an order still running (after a gem rush).
    void ClaimCraftItemFromQueue(std::size_t index);
    // Gems for the remaining minutes, halves to even, at least one minute's price.
    int GetRushPriceFromQueue(std::size_t index) const;
    // The order's end (start + production time); the start for an unknown recipe.
    Tallowpine::Util::DateTime GetOrderEndTime(std::size_t index) const;
    Tallowpine::Util::DateTime GetOrderStartTime(std::size_t index) const;

    int GetItemCraftExp(int itemLevel, Data::ItemRarity rarity) const;
    int GetExp(const CraftingRecipeData& recipe) const;
    // 1-based: the n-th "LegendaryTierRatio" row is tier n. Draws from the shared generator.
    int GetRandomLegendaryCraftingTier() const;

    // clamp(50 + the sum of the job levels, 0, 130).
    void RefreshEnergyCapacity();
    void ExpHandlerOnOnLevelChanged(int from, int to);

    // The loaded queue replaces this one: orders of a recipe in neither table are dropped (they
    // could never be timed or claimed), and a start that does not read as a date becomes now, so
    // the order counts from this load instead of from every later read.
    void LoadQueue(std::vector<Save::CraftingItemOrder> orders);
    // Each job's total experience, truncated.
    std::map<std::string, int> SaveExpTable() const;

    // Kept for the crafted-item processor and the hub's reward popup.
    Items::ItemFactory& GetItemFactory() const { return _itemFactory; }
    RewardsEffectManager& GetRewardsEffectManager() const { return _rewardsEffectManager; }

    // Set by the hub: the reward popup, and a notice shown for 4 seconds. Unset: nothing shown.
    std::function<void(const LootPtr&)> ShowReward;
    std::function<void(const std::string& text)> ShowNotice;

private:
    CraftingDatabase& _craftingDatabase;
    Items::ItemFactory& _itemFactory;
    LootHandler& _lootHandler;
    RewardsEffectManager& _rewardsEffectManager;
    StoreManager& _storeManager;
    Tallowpine::Stat::Stat& _capacityStat;  // the player's stat group owns it

public:
    EnergyController CraftEnergy;
    std::vector<Save::CraftingItemOrder> CraftingQueue;
    std::map<std::string, std::unique_ptr<ExpHandler>> JobExpHandlerTable;
    std::map<Data::SlotType, std::vector<float>> SocketChance;
    std::vector<TierWeight> LegendTierWeight;
    std::map<Data::ItemRarity, ItemExpRows> CraftItemExpDataTable;
    int StartActionPoint = 0;
    int ActionPointPerJobLv = 0;
    int ActionPointRechargeTimeInMinutes = 0;
    int GemPriceFinishEarlyPerMinute = 0;

private:
    void ReadSetting(const CraftingSettingData& row, std::vector<ExpData>& jobRows);
    const CraftingRecipeData* RecipeOf(std::size_t index) const;

    std::vector<Host::EventSubscription> _levelEvents;
};

}  // namespace Framework::Progression
