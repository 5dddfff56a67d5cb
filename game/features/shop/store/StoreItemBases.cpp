/*
 * Gives the shop's items their shared behaviour: whether an item can show, what buying it does,
 * and how its state is written to and read from a short save text. The items reach the rest of the
 * game through Services(), whose entries may be unset, so each use tests for that first. One-time
 * items keep an owned flag and an optional unlock condition that Init builds from the store row;
 * limited items keep a remaining count and a reset time. ReadSave has to come before Init where
 * Init looks at saved flags, as it does for the VIP compensation.
 */
#include "game/features/shop/store/StoreItemBases.h"

#include <charconv>
#include <stdexcept>

#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreSaveText.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/app/Application.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Shop {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;

// The fallback is static, so the reference returned is good for the whole run; unlock checks
// capture it and read it later. A services object that is set must likewise outlive the items'
// conditions.
const StoreItemServices& UsesStoreItemServices::Services() const {
    static const StoreItemServices none;  // an item made outside a store manager (tests of its texts)
    return services_ ? *services_ : none;
}

std::string StoreProductId(const std::string& suffix) { return Host::Application::Settings().storeProductPrefix + suffix; }

// Creates the row's loots and hands them straight to the loot handler, without the reward popup,
// events or save that StoreDatabase adds. A null location leaves the currency's own location and
// product untouched.
void GrantStoreRowLoots(const StoreItemServices& services, const ShopItemData& row, const char* location,
                        const char* product, bool currencyOnly) {
    if (!services.storeDatabase) return;
    for (const auto& params : row.RewardParams) {
        if (currencyOnly && params.LootType != Data::LootType::Currency) continue;
        LootPtr loot = services.storeDatabase->lootFactory_.CreateLoot(params);
        if (!loot) continue;
        if (location && loot->LootType() == Data::LootType::Currency) {
            loot->LocationId = location;
            loot->ProductId = product ? product : "";
        }
        services.storeDatabase->lootHandler_.HandleLoot(*loot);
    }
}

// ---- one-time items and their unlock condition ----

bool BaseDefaultStoreItem::Conditional::IsTrue() const {
    // No checks means unlocked, whatever the kind; a condition of kind None therefore gets past
    // this line only if it has checks, and then throws.
    if (CheckFunctions.empty()) return true;
    switch (checkType) {
        case CheckType::Any:
            for (const auto& check : CheckFunctions)
                if (check()) return true;
            return false;
        case CheckType::All:
            for (const auto& check : CheckFunctions)
                if (!check()) return false;
            return true;
        case CheckType::None: break;
    }
    throw std::out_of_range("checkType: an unlock condition of kind None cannot have checks");
}

bool BaseDefaultStoreItem::CanShow() const {
    if (!conditional) return !Owned();
    return !Owned() && conditional->IsTrue();
}

void BaseDefaultStoreItem::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) { isOwned = true; }

std::optional<std::string> BaseDefaultStoreItem::WriteSave() { return std::string(StoreFlagText(isOwned)); }

// A missing or empty save leaves the flag as it is, so a new item keeps its initial state.
void BaseDefaultStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) isOwned = ParseStoreFlag(*save);
}

void BaseDefaultStoreItem::Init(GameSceneManager& hub) {
    StoreDatabase* database = Services().storeDatabase;
    // Without a database, a row or any configs on the row, no condition is set and the item shows
    // until it is owned.
    const auto row = database ? database->GetItem(ItemId()) : nullptr;
    if (row && !row->Configs.Dict.empty()) conditional = CreateSpecialCondition(row->Configs, hub);
}

namespace {
int StoreUnlockNumber(const std::string& itemId, const char* key, const std::string& text) {
    int value = 0;
    // The whole text has to be a number that fits an int: "12" and "-3" pass, while "+5", " 5",
    // "5.0" and an overflowing value throw with the row and key named.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("Store row " + itemId + ": " + key + " \"" + text + "\" is not an integer");
    return value;
}
}  // namespace

std::optional<BaseDefaultStoreItem::Conditional> BaseDefaultStoreItem::CreateSpecialCondition(const Data::ConfigData& configs,
                                                                                              GameSceneManager&) const {
    const auto kind = configs.GetValue("UnlockCondition");
    // UnlockCondition switches the mechanism on: without it the stage and level keys are not even
    // read.
    if (!kind) return std::nullopt;
    Conditional condition;
    if (*kind == "None") condition.checkType = CheckType::None;
    else if (*kind == "Any") condition.checkType = CheckType::Any;
    else if (*kind == "All") condition.checkType = CheckType::All;
    else throw std::invalid_argument("Store row " + ItemId() + ": UnlockCondition \"" + *kind + "\" is not None, Any or All");
    const bool hasChecks = configs.GetValue("UnlockStage") || configs.GetValue("UnlockLevel");
    // Found while loading, not when a menu later asks the item whether it can show.
    if (condition.checkType == CheckType::None && hasChecks)
        throw std::invalid_argument("Store row " + ItemId() + ": UnlockCondition None cannot have stage or level checks");
    const StoreItemServices& services = Services();
    // Each key adds one check. With stage 10 and level 5, a player with 12 stages finished at
    // level 4 passes under Any but not under All.
    if (const auto stage = configs.GetValue("UnlockStage")) {
        const int needed = StoreUnlockNumber(ItemId(), "UnlockStage", *stage);
        // The number is fixed now, but progress is read at every call, so the item unlocks during
        // play without another Init. If the service is unset the check fails and the item stays
        // locked.
        condition.CheckFunctions.push_back(
            [&services, needed] { return services.totalStagesFinished && services.totalStagesFinished() >= needed; });
    }
    if (const auto level = configs.GetValue("UnlockLevel")) {
        const int needed = StoreUnlockNumber(ItemId(), "UnlockLevel", *level);
        condition.CheckFunctions.push_back([&services, needed] { return services.playerLevel && services.playerLevel() >= needed; });
    }
    return condition;
}

// ---- early buyers' VIP points ----

void BaseDefaultStoreItemWithVipPoints::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    // Both flags are set, so a later Init does not add compensation points for a purchase made
    // now.
    isOwned = true;
    HadCompensateVip = true;
}

std::optional<std::string> BaseDefaultStoreItemWithVipPoints::WriteSave() {
    return std::string(StoreFlagText(isOwned)) + ";" + StoreFlagText(HadCompensateVip);
}

void BaseDefaultStoreItemWithVipPoints::ReadSave(const std::optional<std::string>& save) {
    if (!save || save->empty()) return;
    const auto split = save->find(';');
    // A text without ";" holds the owned flag alone, the form BaseDefaultStoreItem writes.
    // HadCompensateVip then keeps its value, and if that is false, Init treats an owned item as
    // still to be compensated.
    isOwned = ParseStoreFlag(std::string_view(*save).substr(0, split));
    if (split != std::string::npos) HadCompensateVip = ParseStoreFlag(std::string_view(*save).substr(split + 1));
}

void BaseDefaultStoreItemWithVipPoints::Init(GameSceneManager& hub) {
    BaseDefaultStoreItem::Init(hub);
    if (!isOwned || HadCompensateVip) return;
    // Bought before purchases paid VIP points: the menu adds the total once it is set up.
    if (VipManager* vip = Services().vipManager ? Services().vipManager() : nullptr) {
        // Added rather than assigned, because several items can contribute to the same total.
        vip->TotalPointCompensatedForOldPlayer += CompensateVipPoints();
        vip->CompensatedVipPointsForOldPlayer = true;
    }
    HadCompensateVip = true;
}

void BaseGemFirstBuyStoreItem::OnBuyItem(GameSceneManager& hub, const std::shared_ptr<ShopItemData>& row) {
    if (!row) {
        Host::Log::Error("The gem pack " + ItemId() + " was taken without its store row: nothing granted");
        return;
    }
    // Tested before the base call sets isOwned; in the other order the extra grant would never
    // happen. Only the row's currency is granted again, with its location and product left alone.
    if (!isOwned) GrantStoreRowLoots(Services(), *row, nullptr, nullptr, true);  // the first purchase pays twice
    BaseDefaultStoreItemWithVipPoints::OnBuyItem(hub, row);
}

// ---- counters, groups ----

void BaseCountBoughtStoreItem::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) { ++buyCount; }

// The count is the whole save text: the owned flag of the base class is neither set by a purchase
// here nor stored.
std::optional<std::string> BaseCountBoughtStoreItem::WriteSave() { return std::to_string(buyCount); }

void BaseCountBoughtStoreItem::ReadSave(const std::optional<std::string>& save) {
    if (save && !save->empty()) buyCount = ParseStoreCount(*save);
}

// Only logs: a group holds other items, so buying it changes no state and grants nothing.
void GroupStoreItemBase::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    Host::Log::Error(ItemId() + " is not suppose to be purchase. This item only hold reference to group of item");
}

// ---- sale limits ----

void LimitSaleStoreItemBase::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    // The reset comes first, so the purchase counts against the new period: with a limit of 3 and
    // none left from last week, 2 remain afterwards.
    if (PeriodOver()) ResetSaleLimit();
    --_saleLimit;
}

bool LimitSaleStoreItemBase::PeriodOver() const {
    // Strictly later: at the exact reset time the old period still holds.
    return DateTimeExtension::UtcNow() > cachedNextResetTime;
}

// Start of the current week, counted from Monday in UTC, plus seven days: a Wednesday gives the
// coming Monday, and a Monday gives the one after it.
DateTime LimitSaleStoreItemBase::NextResetTime() const {
    return DateTimeExtension::StartOfWeek(DateTimeExtension::UtcNow(), Tallowpine::Util::DayOfWeek::Monday) +
           std::chrono::days(7);
}

void LimitSaleStoreItemBase::ResetSaleLimit() {
    _saleLimit = SaleLimit();
    cachedNextResetTime = NextResetTime();
}

std::optional<std::string> LimitSaleStoreItemBase::WriteSave() {
    // Writing can change the item: an expired period is renewed first, so the text never carries a
    // count from a period that is over.
    if (PeriodOver()) ResetSaleLimit();
    return std::to_string(_saleLimit) + ";" + DateTimeExtension::ToUniversalBinaryString(cachedNextResetTime);
}

void LimitSaleStoreItemBase::ReadSave(const std::optional<std::string>& save) {
    // Nothing saved means a first run: the item starts with the full limit and a fresh reset time.
    if (!save || save->empty()) {
        ResetSaleLimit();
        return;
    }
    const auto split = save->find(';');
    // Clamped to the present limit, so a saved 5 becomes 3 when the item now allows 3. An expired
    // period is not renewed here; the next purchase or WriteSave does that.
    _saleLimit = std::clamp(ParseStoreCount(std::string_view(*save).substr(0, split)), 0, SaleLimit());
    if (split != std::string::npos)
        cachedNextResetTime = Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(std::string_view(*save).substr(split + 1));
}

// The next midnight in UTC: 15:30 gives 00:00 of the following day, and midnight itself gives the
// midnight a day later.
DateTime BaseStaminaStoreItem::NextResetTime() const {
    return std::chrono::floor<std::chrono::days>(DateTimeExtension::UtcNow()) + std::chrono::days(1);
}

// ---- chests, pets ----

void ChestItemBase::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>& row) {
    // The row is the only source of the contents, so without it the purchase is logged and nothing
    // else happens.
    if (!row) {
        Host::Log::Error("The chest " + ItemId() + " was taken without its store row: nothing granted");
        return;
    }
    GrantStoreRowLoots(Services(), *row);
}

// Ownership is asked of the service each time instead of being kept in the item; with the service
// unset the pet counts as not owned.
bool BasePetStoreItem::Owned() const { return Services().ownsPet && Services().ownsPet(PetId()); }

void BasePetStoreItem::Init(GameSceneManager&) {}

void BasePetStoreItem::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    // Buying opens the pet game mode and grants no loot here.
    if (Services().unlockGameMode) Services().unlockGameMode(GameMode::Pet);
}

}  // namespace Framework::Shop

// Each entry pairs a type with its direct parent, not with the root interface: the gem pack stands
// under the VIP points item, whose OnBuyItem it calls. An entry has to change along with the class
// it describes.
HOST_REGISTER_TYPE(Framework::Shop::BaseDefaultStoreItem, Framework::Shop::IStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::BaseDefaultStoreItemWithVipPoints, Framework::Shop::BaseDefaultStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::BaseGemFirstBuyStoreItem, Framework::Shop::BaseDefaultStoreItemWithVipPoints);
HOST_REGISTER_TYPE(Framework::Shop::BaseCountBoughtStoreItem, Framework::Shop::BaseDefaultStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::BaseCostumeDefault, Framework::Shop::BaseDefaultStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::GroupStoreItemBase, Framework::Shop::BaseDefaultStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::LimitSaleStoreItemBase, Framework::Shop::IStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::BaseStaminaStoreItem, Framework::Shop::LimitSaleStoreItemBase);
HOST_REGISTER_TYPE(Framework::Shop::ChestItemBase, Framework::Shop::IStoreItem);
HOST_REGISTER_TYPE(Framework::Shop::BasePetStoreItem, Framework::Shop::IStoreItem);
