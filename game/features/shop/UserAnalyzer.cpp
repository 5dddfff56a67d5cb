/*
 * Decides which spending kind fits the player from counters that offer and purchase events keep up
 * to date. Behaviours subscribe in their constructors and write straight into the shared save
 * record, so they count from the moment they exist. Nothing is cached on the deciding side: each
 * analysis asks the kinds again, and these ask their behaviours, which read the record. Spending
 * is also limited in time by a once-a-second routine that clears the sum when its period is over.
 */
#include "game/features/shop/UserAnalyzer.h"

#include <algorithm>

#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"

namespace Framework {

using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Subscription;
using Tallowpine::Util::DateTimeExtension;

namespace UserAnalyzerFile {
// Compares shared pointers, so it matches the same object and not an equal one. If a behaviour was
// added twice, one entry remains after the call; the order of the others is kept.
bool RemoveFirstBehaviour(std::vector<std::shared_ptr<UserBehaviour>>& list, const std::shared_ptr<UserBehaviour>& behaviour) {
    auto it = std::find(list.begin(), list.end(), behaviour);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace UserAnalyzerFile

bool User::RemoveRequiredBehaviour(const std::shared_ptr<UserBehaviour>& behaviour) {
    return UserAnalyzerFile::RemoveFirstBehaviour(_requiredBehaviours, behaviour);
}

bool User::RemoveOptionalBehaviour(const std::shared_ptr<UserBehaviour>& behaviour) {
    return UserAnalyzerFile::RemoveFirstBehaviour(_optionalBehaviours, behaviour);
}

// A null behaviour counts as not passed, so one null among the required ones blocks the kind.
// Empty lists do not block: a kind with no behaviours at all passes for every player, which makes
// it usable as a fallback.
bool User::Passed() const {
    const auto passes = [](const std::shared_ptr<UserBehaviour>& b) { return b && b->Passed(); };
    if (!std::all_of(_requiredBehaviours.begin(), _requiredBehaviours.end(), passes)) return false;
    return _optionalBehaviours.empty() || std::any_of(_optionalBehaviours.begin(), _optionalBehaviours.end(), passes);
}

// Walks backwards, so the order of adding is the ranking and the kind added last wins. If the
// first and second of three kinds pass, the second is returned. A fallback kind therefore has to
// be added first, or it would hide those before it. Null entries are skipped.
std::shared_ptr<User> UserAnalyzer::Analyze() const {
    for (auto it = _users.rbegin(); it != _users.rend(); ++it)
        if (*it && (*it)->Passed()) return *it;
    return nullptr;
}

// ---- the behaviours ----

DeclineOfferBehaviour::DeclineOfferBehaviour(Save::UserAnalyticSave& save)
    : UserBehaviour(save), _declined("userdecoffer", Callback(*this, &DeclineOfferBehaviour::OnDeclineOffer), true) {}

PayForAnyOfferBehaviour::PayForAnyOfferBehaviour(Save::UserAnalyticSave& save)
    : UserBehaviour(save), _paid("userbuyoffer", Callback(*this, &PayForAnyOfferBehaviour::OnPayForOffer), true) {}

// Ties each pack's product id to its two fields in the save record. The store items are
// temporaries, created just to ask for their ids. A pack's position in the array is also its index
// in the list of bought events below, so both must be changed together.
PayForAnyOfferFirstTimeShowBehaviour::PayForAnyOfferFirstTimeShowBehaviour(Save::UserAnalyticSave& save)
    : UserBehaviour(save),
      // Only the Warrior's ladder counts: the other heroes' ladders have ids of their own.
      _packs{{{Shop::StarterPackageStoreItem().ItemId(), &Save::UserAnalyticSave::ShowStarterPackCount,
               &Save::UserAnalyticSave::BuyStarterPackFirstTime},
              {Shop::BeginnerPackageStoreItem().ItemId(), &Save::UserAnalyticSave::ShowBeginnerPackCount,
               &Save::UserAnalyticSave::BuyBeginnerPackFirstTime},
              {Shop::BowPackageStoreItem().ItemId(), &Save::UserAnalyticSave::ShowBowPackCount,
               &Save::UserAnalyticSave::BuyBowPackFirstTime},
              {Shop::HammerPackageStoreItem().ItemId(), &Save::UserAnalyticSave::ShowHammerPackCount,
               &Save::UserAnalyticSave::BuyHammerPackFirstTime},
              {Shop::DailyGemPackageStoreItem().ItemId(), &Save::UserAnalyticSave::ShowDailyGemPackCount,
               &Save::UserAnalyticSave::BuyDailyGemPackFirstTime},
              {Shop::LevelPackageStoreItem().ItemId(), &Save::UserAnalyticSave::ShowLevelUpPackCount,
               &Save::UserAnalyticSave::BuyLevelUpPackFirstTime}}} {
    // One subscription for showings plus one for each of the six packs, so the vector does not
    // grow and move subscriptions while it is filled.
    _listening.reserve(7);
    _listening.emplace_back("showoffer", Callback(*this, &PayForAnyOfferFirstTimeShowBehaviour::OnShowOffer), true);
    // In the order of _packs.
    static constexpr const char* kBoughtEvents[] = {"userbuystarter", "userbuybeginner", "userbuybow",
                                                    "userbuyhammer",  "userbuydailygem", "userbuylevelup"};
    // The index is captured by value, so each event keeps its own pack: "userbuybow" is entry 2
    // and reports the bow pack.
    for (std::size_t i = 0; i < _packs.size(); ++i)
        _listening.emplace_back(kBoughtEvents[i], Callback<>::Lambda(this, i, [this, i] { OnBought(i); }), true);
}

// One flag is enough, and this class never sets a flag back to false, so once passed it stays
// passed for that record.
bool PayForAnyOfferFirstTimeShowBehaviour::Passed() const {
    return std::any_of(_packs.begin(), _packs.end(), [this](const Pack& pack) { return _userAnalyticData.*pack.boughtFirstTime; });
}

// Ids outside the six packs are ignored. Product ids are expected to be distinct, since the search
// stops at the first match.
void PayForAnyOfferFirstTimeShowBehaviour::OnShowOffer(std::string id) {
    if (id.empty()) return;
    for (const Pack& pack : _packs)
        if (pack.productId == id) {
            ++(_userAnalyticData.*pack.shown);
            return;
        }
}

// The showing must have been counted before the purchase event arrives. With a count of 1 the flag
// is set; with 0, or with 2 and more, it is left as it was, so an earlier true survives later
// purchases.
void PayForAnyOfferFirstTimeShowBehaviour::OnBought(std::size_t index) {
    const Pack& pack = _packs[index];
    if (_userAnalyticData.*pack.shown == 1) _userAnalyticData.*pack.boughtFirstTime = true;
}

CashSpentInPeriodBehaviour::CashSpentInPeriodBehaviour(Save::UserAnalyticSave& save, float spentAmount, std::chrono::hours period,
                                                       StoreDatabase& storeDatabase)
    : UserBehaviour(save), SpentAmount(spentAmount), Period(period) {
    // No stored end (a first start) reads as now: the first tick opens the first period at once.
    const auto& stored = _userAnalyticData.NextWhalePeriodTime;
    _nextPeriodTime = Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(stored ? *stored : std::string());
    // Money only: the forced grants of free and gem-paid rows are no spending.
    _purchaseSuccess = storeDatabase.OnStorePurchaseGranted.Subscribe(
        [this](const std::shared_ptr<ShopItemData>& row) { OnPurchaseSuccess(row); });
    // Started last, when the period end and the purchase subscription are in place.
    _timer.Start(TickEverySecond());
}

// Adds to the sum without looking at the period end; clearing it is left to CheckPeriod.
void CashSpentInPeriodBehaviour::OnPurchaseSuccess(const std::shared_ptr<ShopItemData>& row) {
    if (row) _userAnalyticData.WhaleCashSpentInPeriod += row->Price;
}

// The new period is counted from now, not from the old end. With a 24-hour period that ended at
// 10:00 and a check at 15:00, the next end is 15:00 the following day; periods missed while the
// game was closed are not made up one by one. A check exactly at the end already restarts.
void CashSpentInPeriodBehaviour::CheckPeriod() {
    const auto now = DateTimeExtension::UtcNow();
    if (now < _nextPeriodTime) return;
    _nextPeriodTime = now + Period;
    _userAnalyticData.WhaleCashSpentInPeriod = 0;
    // Saved in the form the constructor parses, so a restart of the game continues the running
    // period.
    _userAnalyticData.NextWhalePeriodTime = DateTimeExtension::ToUniversalBinaryString(_nextPeriodTime);
}

Host::Task<void> CashSpentInPeriodBehaviour::TickEverySecond() {
    // Unscaled: the period runs on the clock, also while the game is paused by its time scale.
    for (;;) {
        // Waits first, so the first check comes one tick after construction and not inside the
        // constructor.
        co_await Host::DelayUnscaled(kTickSeconds);
        CheckPeriod();
    }
}

}  // namespace Framework
