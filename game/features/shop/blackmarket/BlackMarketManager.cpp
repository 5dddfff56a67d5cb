/*
 * Runs a rotating market whose offers are drawn from weighted sheet rows. A seeded roll produces a
 * long list, and the unlocked slots look at a window of it; a refresh moves the window on by its
 * own width and rolls a new list when too little is left. Item details are not stored: they are
 * generated again from a per-slot seed whenever they are asked for. Keeping the roll seed, the
 * window start and the taken slots is therefore enough to bring the same list and window back. The
 * first five sheet rows also carry the settings, read once at construction.
 */
#include "game/features/shop/blackmarket/BlackMarketManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>

#include "framework/events/Messenger.h"
#include "framework/util/RandomStateScope.h"
#include "framework/util/SpotifyRandom.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/Runes.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework {

namespace BlackMarketManagerParse {

// A whole setting text as a number; anything else (empty, trailing text) is a format error.
template <class T>
T Number(const std::string& text, const char* what) {
    // The parse has to use up the whole text. "12h" reads as 12 but stops at the h, so it is
    // refused, and so is "1.5" when T is int.
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw std::invalid_argument(std::string("BlackMarketItemData: ") + what + " is not a number: \"" + text + "\"");
    return value;
}

// The index itself is not checked here; the constructor makes sure there are at least five rows
// before it asks for rows 0 to 4.
const std::vector<std::string>& Settings(const std::vector<BlackMarketManager::Row>& rows, std::size_t index) {
    if (!rows[index]) throw std::out_of_range("BlackMarketItemData: row " + std::to_string(index) + " is empty");
    return rows[index]->BlackMarketSettings;
}

// Replaces the values and leaves the key positions alone. Fewer prices than keys is allowed: three
// prices for five keys change the first three and keep the last two. More prices than keys throws
// before anything is written.
void OverwriteKeys(Items::PriceCurve& curve, const std::vector<std::string>& values, const char* what) {
    if (values.size() > curve.keys.size())
        throw std::out_of_range(std::string("BlackMarketItemData: ") + what + " has " + std::to_string(values.size()) +
                                " prices for " + std::to_string(curve.keys.size()) + " curve keys");
    for (std::size_t i = 0; i < values.size(); ++i) curve.keys[i].value = Number<float>(values[i], what);
}

}  // namespace BlackMarketManagerParse

// Settings are checked up front, so a broken sheet throws here instead of failing later on the
// screen. No list is rolled yet; that waits for the first refresh or a restore.
BlackMarketManager::BlackMarketManager(std::vector<Row> rows, LootFactory& lootFactory, Items::ItemFactory& itemFactory,
                                       Items::IPlayerLevel& playerLevel, std::function<void()> saveGameAsync,
                                       const Items::BlackMarketRandomDatabase& randomDatabase)
    : rows_(std::move(rows)), lootFactory_(lootFactory), itemFactory_(itemFactory), playerLevel_(playerLevel),
      saveGameAsync_(std::move(saveGameAsync)), randomDatabase_(randomDatabase) {
    namespace P = BlackMarketManagerParse;
    if (rows_.size() < 5)
        throw std::out_of_range("BlackMarketItemData: the market needs at least 5 rows, the sheet has " + std::to_string(rows_.size()));
    for (const std::string& price : P::Settings(rows_, 0)) unlockPrices_.push_back(P::Number<int>(price, "a slot price"));
    // One price for each slot after the first two: the screen asks for the next one every frame.
    if (unlockPrices_.size() < static_cast<std::size_t>(BlackMarketMaxItem - DefaultUnlockedSlot))
        throw std::out_of_range("BlackMarketItemData: row 0 names " + std::to_string(unlockPrices_.size()) +
                                " slot prices for the " +
                                std::to_string(BlackMarketMaxItem - DefaultUnlockedSlot) +
                                " slots to unlock");
    const auto& hour = P::Settings(rows_, 1);
    if (hour.empty()) throw std::out_of_range("BlackMarketItemData: row 1 names no refresh hours");
    // Parsed as a whole number although it is kept as a float, so fractional hours are a format
    // error; the cost below may have a fraction.
    refreshHour_ = static_cast<float>(P::Number<int>(hour.front(), "the refresh hours"));
    const auto& cost = P::Settings(rows_, 2);
    if (cost.empty()) throw std::out_of_range("BlackMarketItemData: row 2 names no refresh cost");
    refreshCost_ = P::Number<float>(cost.front(), "the refresh cost");
    // Empty rows get no weight entry and so can never be drawn. The settings rows take part in the
    // draw like the rest.
    for (const Row& row : rows_)
        if (row) rollWeight_.emplace_back(row, row->Weight);
    TotalUnlockedSlot = DefaultUnlockedSlot;
    RandomSeed = NewSeed();
    // Writes into the manager's own copy of the database; the one passed in is const and keeps its
    // prices.
    P::OverwriteKeys(randomDatabase_.magicWeaponRandomPrice, P::Settings(rows_, 3), "the magic weapon prices");
    P::OverwriteKeys(randomDatabase_.rareWeaponRandomPrice, P::Settings(rows_, 4), "the rare weapon prices");
}

// The upper bound is exclusive, as in the index draws below, so seeds run from 1 to 9999.
int BlackMarketManager::NewSeed() { return Host::Random::Range(1, 10000); }

// Builds the list from the current RandomSeed alone, so the same seed with the same rows and
// weights gives the same list. It leaves the window start and the taken slots to its callers.
void BlackMarketManager::InitRollItem() {
    Tallowpine::Math::RandomStateScope scope(RandomSeed);
    std::vector<Row> order = Tallowpine::Math::SpotifyRandom::ReturnRandomList(
        rollWeight_, RollDrawsPerRow * static_cast<int>(rows_.size()), clusterRange_);
    if (order.size() > static_cast<std::size_t>(RollListLength)) order.resize(RollListLength);
    itemRollResult_ = std::move(order);
    // Roll replaces RandomSeed right afterwards, so the seed behind the current list is kept
    // separately.
    rolledSeed_ = RandomSeed;
    ++windowVersion_;
}

// Rebuilds a saved list from its seed. InitRollItem reads RandomSeed, so the saved seed is swapped
// in for the call and the seed meant for the next roll is put back. TotalUnlockedSlot must already
// have its saved value, because the window check uses it. Taken slots are left alone.
void BlackMarketManager::RestoreRoll(int seed, int windowStart) {
    const int next = RandomSeed;
    RandomSeed = seed;
    InitRollItem();
    RandomSeed = next;
    const int count = static_cast<int>(itemRollResult_.size());
    // The whole window has to fit. With 20 entries and 4 slots a start of 16 is kept, while 17 or
    // a negative start falls back to 0.
    lastIndexRollResult_ = windowStart >= 0 && windowStart + TotalUnlockedSlot <= count ? windowStart : 0;
}

// Strictly below zero: at the exact due time the market is not yet refreshable.
bool BlackMarketManager::CanRefresh() const { return NextRefreshTimeSpan() < Tallowpine::Util::Ticks::zero(); }

// Positive while waiting and negative once overdue, measured on the UTC clock.
Tallowpine::Util::Ticks BlackMarketManager::NextRefreshTimeSpan() const {
    const auto hours = std::chrono::duration<double, std::ratio<3600>>(refreshHour_);
    const DateTime due = LastRefreshTime + std::chrono::duration_cast<Tallowpine::Util::Ticks>(hours);
    return due - Tallowpine::Util::DateTimeExtension::UtcNow();
}

void BlackMarketManager::TryRefresh() {
    if (!CanRefresh()) return;
    // Set before rolling, because RollNewItems saves the game and the save should hold the new
    // time.
    LastRefreshTime = Tallowpine::Util::DateTimeExtension::UtcNow();
    RollNewItems();
}

// The list comes from the seed chosen last time, and only then is the next seed drawn. Drawing it
// first would make the list come from a different seed than the one kept for this roll.
void BlackMarketManager::Roll() {
    InitRollItem();
    lastIndexRollResult_ = 0;
    PurchasedItemsIndex.clear();
    RandomSeed = NewSeed();
    Host::Log::Info("Get new seed for blackmarket " + std::to_string(RandomSeed));
}

// Goes on through the existing list when there is one and rolls otherwise. With 4 slots a window
// starting at 8 moves to 12. Taken slots are cleared because their numbers now mean other entries.
void BlackMarketManager::RollNewItems() {
    // Moving the window does not pass through InitRollItem, so the change is marked here. A
    // refresh that also rolls raises the number more than once: compare it for change, do not
    // count refreshes with it.
    ++windowVersion_;
    if (rolledSeed_) {
        lastIndexRollResult_ += TotalUnlockedSlot;
        PurchasedItemsIndex.clear();
    } else {
        Roll();
    }
    // Counts the entries from the new window start to the end of the list. At or below the
    // threshold the rest is dropped and a new list starts at 0.
    if (static_cast<int>(itemRollResult_.size()) - lastIndexRollResult_ <= RerollThreshold) Roll();
    if (saveGameAsync_) saveGameAsync_();
}

// Slots count from the window start: with the window at 6, slot 2 is entry 8. Slots beyond the
// unlocked ones are accepted as long as the list reaches that far. The reference points into the
// list and is invalid after the next roll.
const BlackMarketManager::Row& BlackMarketManager::GetItemData(int slot) const {
    const int index = lastIndexRollResult_ + slot;
    if (slot < 0 || index >= static_cast<int>(itemRollResult_.size()))
        throw std::out_of_range("black-market slot " + std::to_string(slot) + " is past the rolled list");
    return itemRollResult_[static_cast<std::size_t>(index)];
}

// Seeding by slot makes repeated calls agree, so the loot shown and the loot handed out later
// match while the window stays.
LootPtr BlackMarketManager::GetLootFromRolledResult(int slot) const {
    const Row& row = GetItemData(slot);
    Tallowpine::Math::RandomStateScope scope(SlotSeed(slot));
    return lootFactory_.CreateLoot(row->LootParam);
}

// The template draw is the first one after seeding and the factory draws after it. Another draw in
// between, or a new order of the base items, would change which item a slot shows.
Items::ItemPtr BlackMarketManager::GetCustomItemFromRolledResult(int slot, const ItemLoot& itemLoot) const {
    GetItemData(slot);  // the slot must lie in the list
    Tallowpine::Math::RandomStateScope scope(SlotSeed(slot));
    const auto& types = Data::EnumCollection::AllItemTypes();
    std::vector<const Items::EquipableItemObjectData*> templates;
    for (const auto& data : randomDatabase_.baseItems)
        if (std::find(types.begin(), types.end(), data.itemType) != types.end()) templates.push_back(&data);
    if (templates.empty()) {
        Host::Log::Error("The black market has no equipment template");
        return nullptr;
    }
    const auto* chosen = templates[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(templates.size())))];
    return itemFactory_.CreateEquipmentWithSameTypePrimaryAffixFrom(*chosen, itemLoot.Rarity, playerLevel_.PlayerLevel(),
                                                                    itemLoot.Tags, 2, 1);
}

// Picks the rune under the slot's seed, so asking again predicts the same one. An empty choice or
// a null entry gives nullptr, which callers have to handle.
std::shared_ptr<RuneLoot> BlackMarketManager::GetPredictedRandomRuneLootFromIndex(int slot, const RandomRuneLoot& loot) const {
    GetItemData(slot);
    if (loot.AvailableRollRune.empty()) return nullptr;
    Tallowpine::Math::RandomStateScope scope(SlotSeed(slot));
    const Items::RuneRuntime* rune =
        loot.AvailableRollRune[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(loot.AvailableRollRune.size())))];
    if (!rune) return nullptr;
    return std::make_shared<RuneLoot>(rune->Type(), rune->Level(), loot.Amount());
}

// A missing curve price is logged and answered with the row's price. The slot is looked up only in
// that case, and a slot outside the list then throws to the caller.
int BlackMarketManager::GetWeaponPrice(int slot, const Items::EquipableItem& item) const {
    try {
        return randomDatabase_.GetWeaponPrice(item.Rarity, static_cast<float>(item.ItemLevel()), 1);
    } catch (const std::out_of_range& error) {
        Host::Log::Error(std::string(error.what()) + "; the offer keeps its row price");
        return GetItemData(slot)->Price;
    }
}

// Records the slot once and announces the purchase. Payment, handing over the item and saving do
// not happen here.
void BlackMarketManager::BuyItem(int slot) {
    if (!IsItemTaken(slot)) PurchasedItemsIndex.push_back(slot);
    Tallowpine::EventSystem::Messenger::Broadcast("buyBlackMarket");
}

bool BlackMarketManager::IsItemTaken(int slot) const {
    return std::find(PurchasedItemsIndex.begin(), PurchasedItemsIndex.end(), slot) != PurchasedItemsIndex.end();
}

// The index counts slots unlocked beyond the default two: with 3 unlocked it is 1, the second
// price, which pays for slot 4. It throws when no price is left.
int BlackMarketManager::NextUnlockPrice() const {
    const int index = TotalUnlockedSlot - DefaultUnlockedSlot;
    if (index < 0 || index >= static_cast<int>(unlockPrices_.size()))
        throw std::out_of_range("no black-market price for slot " + std::to_string(TotalUnlockedSlot + 1));
    return unlockPrices_[static_cast<std::size_t>(index)];
}

// Takes no payment. Read NextUnlockPrice before this call, since the raised count moves it on to
// the following slot.
void BlackMarketManager::UnlockNextSlot() {
    if (TotalUnlockedSlot >= static_cast<int>(rows_.size())) return;
    ++TotalUnlockedSlot;
    if (saveGameAsync_) saveGameAsync_();
}

// The next reset is 24 hours from this call, not from the previous reset time, and the change is
// not saved here.
void BlackMarketManager::RefreshAdCount() {
    AdCounter = 0;
    NextTimeRefreshAdsCount = Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::duration_cast<Tallowpine::Util::Ticks>(std::chrono::hours(24));
}

}  // namespace Framework
