#pragma once
// The black market's stock: a list of offers rolled ahead from a seed, shown through a window of
// consecutive entries (one per open slot) that moves on at every refresh. Built once by the hub;
// the black-market record saves the seed, the slots, the bought marks and the timers.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/BlackMarketRandomDatabase.h"
#include "game/features/items/Loot.h"

namespace Framework {
namespace Items {
class ItemFactory;
class IPlayerLevel;
}  // namespace Items
class ItemLoot;
class RandomRuneLoot;
class RuneLoot;

class BlackMarketManager {
public:
    using Row = std::shared_ptr<BlackMarketItemData>;
    using DateTime = Tallowpine::Util::DateTime;

    static constexpr int DefaultUnlockedSlot = 2;
    static constexpr int BlackMarketMaxItem = 8;
    static constexpr int MaxAdRefreshTime = 3;
    static constexpr int RollDrawsPerRow = 20;
    static constexpr int RollListLength = 80;
    static constexpr int RerollThreshold = 8;

    // Stops (out_of_range, invalid_argument) on fewer than five rows or settings that do not
    // read: the market's rows are game data start-up requires. The curves' key values come from
    // rows 3 and 4 over the asset's; `saveGameAsync` saves the whole game.
    BlackMarketManager(std::vector<Row> rows, LootFactory& lootFactory, Items::ItemFactory& itemFactory,
                       Items::IPlayerLevel& playerLevel, std::function<void()> saveGameAsync,
                       const Items::BlackMarketRandomDatabase& randomDatabase);

    // Rebuilds the list from RandomSeed; the shared generator is left as it was.
    void InitRollItem();
    // The live list rolled from `seed` with the window at `windowStart` (a saved market's own
    // list); a start outside the list falls back to its beginning.
    void RestoreRoll(int seed, int windowStart);

    bool CanRefresh() const;
    Tallowpine::Util::Ticks NextRefreshTimeSpan() const;
    void TryRefresh();
    void RollNewItems();

    const Row& GetItemData(int slot) const;
    LootPtr GetLootFromRolledResult(int slot) const;
    Items::ItemPtr GetCustomItemFromRolledResult(int slot, const ItemLoot& itemLoot) const;
    std::shared_ptr<RuneLoot> GetPredictedRandomRuneLootFromIndex(int slot, const RandomRuneLoot& loot) const;
    // The gem price of a slot's equipment: its level on the rarity's curve, in tens; a rarity
    // without a curve is logged and costs the row's Price.
    int GetWeaponPrice(int slot, const Items::EquipableItem& item) const;

    void BuyItem(int slot);
    bool IsItemTaken(int slot) const;
    int NextUnlockPrice() const;
    void UnlockNextSlot();
    void RefreshAdCount();
    bool CanRefreshByWatchingAd() const { return AdCounter < MaxAdRefreshTime; }

    float RefreshHour() const { return refreshHour_; }
    float RefreshCost() const { return refreshCost_; }
    const std::vector<int>& UnlockPrices() const { return unlockPrices_; }
    const std::vector<Row>& ItemRollResult() const { return itemRollResult_; }
    int LastIndexRollResult() const { return lastIndexRollResult_; }
    // Changes whenever the window shows other offers (a refresh, a roll, a load): a question
    // asked about a slot holds only while it stays the same.
    int WindowVersion() const { return windowVersion_; }
    // The seed the live list was rolled from; none before the first roll.
    std::optional<int> RolledSeed() const { return rolledSeed_; }
    const Items::BlackMarketRandomDatabase& RandomDatabase() const { return randomDatabase_; }
    const std::vector<Row>& Rows() const { return rows_; }

    // ---- saved values ----
    int RandomSeed = 0;
    DateTime LastRefreshTime = Tallowpine::Util::DateTimeExtension::MinValue();
    int TotalUnlockedSlot = DefaultUnlockedSlot;
    std::vector<int> PurchasedItemsIndex;
    DateTime NextTimeRefreshAdsCount = Tallowpine::Util::DateTimeExtension::MinValue();
    int AdCounter = 0;

private:
    void Roll();
    int SlotSeed(int slot) const { return lastIndexRollResult_ + slot + RandomSeed; }
    static int NewSeed();

    std::vector<Row> rows_;
    LootFactory& lootFactory_;
    Items::ItemFactory& itemFactory_;
    Items::IPlayerLevel& playerLevel_;
    std::function<void()> saveGameAsync_;
    Items::BlackMarketRandomDatabase randomDatabase_;  // the asset's, with the rows' key values

    std::vector<int> unlockPrices_;
    float refreshHour_ = 0.f;
    float refreshCost_ = 0.f;
    std::vector<std::pair<Row, float>> rollWeight_;  // sheet order: the roll depends on it
    float clusterRange_ = 66.f;
    std::vector<Row> itemRollResult_;
    int lastIndexRollResult_ = 0;
    int windowVersion_ = 0;
    std::optional<int> rolledSeed_;
};

}  // namespace Framework
