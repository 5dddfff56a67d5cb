// The spending kinds: how a kind passes, which kind the analyzer picks, and the hub's three kinds
// fed by the offer events, the first-time purchases and the money of the 60-day period.

#include "game/features/shop/UserAnalyzer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "tests/support/BareHub.h"
#include "host/time/Clock.h"
#include "host/ui/Selectable.h"
#include "tests/framework/ui/DialogFixture.h"

namespace Framework {
namespace {

using Tallowpine::EventSystem::Messenger;
using Tallowpine::Util::DateTimeExtension;

// Checks how spending behaviour is turned into a player kind, at two levels. The UserTest cases
// assemble User objects by hand from behaviours with a fixed answer, so that just the combining
// rules and the analyzer's choice are at work. The SegmentsTest cases use the analyzer the bare
// hub sets up, feed it through messenger broadcasts and the store database's purchase events, then
// compare the kind with the counters left in the hub's analytics record. Build comes before the
// events in each of those cases, because the kind is read from the analyzer it creates.
class Fixed : public UserBehaviour {
public:
    Fixed(Save::UserAnalyticSave& save, bool passes) : UserBehaviour(save), passes_(passes) {}
    bool Passed() const override { return passes_; }

private:
    bool passes_;
};

class UserTest : public ::testing::Test {
protected:
    std::shared_ptr<UserBehaviour> Passing() { return std::make_shared<Fixed>(save, true); }
    std::shared_ptr<UserBehaviour> Failing() { return std::make_shared<Fixed>(save, false); }
    // Handed by reference to the behaviours from both helpers. As a fixture member it outlives the
    // ones a test body holds.
    Save::UserAnalyticSave save;
};

// A kind passes when all its required behaviours pass and, if it has optional ones, at least one
// of them does. Two empty lists therefore pass.
TEST_F(UserTest, EveryRequiredBehaviourAndOneOptionalOneMustPass) {
    User plain(UserType::Minnow);
    EXPECT_TRUE(plain.Passed());  // nothing asked

    User required(UserType::Dolphin);
    required.AddRequiredBehaviour(Passing());
    // Kept in a variable because removal looks for this very object; the second removal finds
    // nothing and answers false.
    const auto failing = Failing();
    required.AddRequiredBehaviour(failing);
    EXPECT_FALSE(required.Passed());
    EXPECT_TRUE(required.RemoveRequiredBehaviour(failing));
    EXPECT_FALSE(required.RemoveRequiredBehaviour(failing));
    EXPECT_TRUE(required.Passed());

    User optional(UserType::Whale);
    const auto optionalFailing = Failing();
    optional.AddOptionalBehaviour(optionalFailing);
    EXPECT_FALSE(optional.Passed());
    const auto passing = Passing();
    optional.AddOptionalBehaviour(passing);
    EXPECT_TRUE(optional.Passed());
    // A failing required behaviour outweighs the optional one that passes.
    optional.AddRequiredBehaviour(Failing());
    EXPECT_FALSE(optional.Passed());

    // With its single failing optional behaviour this kind would fail, as the one above did.
    // Removing it empties the list, which lifts the optional condition altogether.
    User emptied(UserType::Whale);
    emptied.AddOptionalBehaviour(optionalFailing);
    EXPECT_TRUE(emptied.RemoveOptionalBehaviour(optionalFailing));
    EXPECT_TRUE(emptied.Passed());  // no optional ones left
}

TEST_F(UserTest, TheLastKindThatPassesWinsAndNoneWhenNonePasses) {
    UserAnalyzer analyzer;
    EXPECT_EQ(analyzer.Analyze(), nullptr);
    auto minnow = std::make_shared<User>(UserType::Minnow);
    auto dolphin = std::make_shared<User>(UserType::Dolphin);
    auto whale = std::make_shared<User>(UserType::Whale);
    // The failing kind sits between two passing ones, so neither stopping at the first pass nor
    // stopping at the first failure would give the whale.
    minnow->AddOptionalBehaviour(Passing());
    dolphin->AddOptionalBehaviour(Failing());
    whale->AddOptionalBehaviour(Passing());
    // The order of adding is the ranking: a kind added later beats an earlier one that passes too.
    analyzer.AddUserType(minnow);
    analyzer.AddUserType(dolphin);
    analyzer.AddUserType(whale);
    EXPECT_EQ(analyzer.Analyze(), whale);

    UserAnalyzer none;
    none.AddUserType(dolphin);
    EXPECT_EQ(none.Analyze(), nullptr);
}

// The hub's set-up over a bare hub's analytics record and store database.
class SegmentsTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        hub = MakeBareHub();
    }
    void TearDown() override {
        // The analyzer goes before the hub whose record and database it was built over, and both
        // go before the dialog fixture.
        analyzer.reset();
        hub.reset();
        DialogFixture::TearDown();
    }
    Save::UserAnalyticSave& Record() { return *hub->UserAnalyticSave; }
    void Build() { analyzer = hub->InitUserAnalyzer(); }
    // Needs Build first and at least one passing kind, since the result is dereferenced unchecked.
    // A fresh player already passes as a Minnow.
    UserType Kind() const { return analyzer->Analyze()->GetUserType(); }
    // Raises both purchase events by hand, without running a store purchase. The id drops the
    // fraction of the price: 40 gives gem_pack_40.
    void Bought(float price) {
        auto row = std::make_shared<ShopItemData>();
        row->Id = "gem_pack_" + std::to_string(static_cast<int>(price));
        row->Price = price;
        // What the database raises for a completed store purchase.
        hub->StoreDatabase->OnPurchaseSuccess.Invoke(row);
        hub->StoreDatabase->OnStorePurchaseGranted.Invoke(row);
    }
    static void ShowOffer(const std::string& id) { Messenger::Broadcast<std::string>("showoffer", id); }

    BareHubPtr hub;
    std::shared_ptr<UserAnalyzer> analyzer;
};

TEST_F(SegmentsTest, AFreshPlayerIsAMinnowAndOneBuyTapMakesADolphin) {
    Build();
    EXPECT_EQ(Kind(), UserType::Minnow);
    // Declining is counted but leaves the kind as it was.
    Messenger::Broadcast("userdecoffer");
    EXPECT_EQ(Record().DeclineOfferCount, 1);
    EXPECT_EQ(Kind(), UserType::Minnow);
    Messenger::Broadcast("userbuyoffer");  // cancelled afterwards: it counts all the same
    EXPECT_EQ(Record().PayForOfferCount, 1);
    EXPECT_EQ(Kind(), UserType::Dolphin);
}

TEST_F(SegmentsTest, BuyingAPackAfterItsOnlyShowingMakesAWhaleForGood) {
    // Stored before Build, so the analyzer starts inside a running period instead of finding none.
    Record().NextWhalePeriodTime = DateTimeExtension::ToUniversalBinaryString(DateTimeExtension::UtcNow() + std::chrono::hours(1));
    Build();
    // The item is built just to read its id, so the test follows the id the shop uses.
    const std::string starter = Shop::StarterPackageStoreItem().ItemId();
    ShowOffer(starter);
    Messenger::Broadcast("userbuystarter");
    EXPECT_TRUE(Record().BuyStarterPackFirstTime);
    EXPECT_EQ(Kind(), UserType::Whale);
    // Shown again and bought again: the flag stays.
    ShowOffer(starter);
    // The starter has now been shown twice, a count that earns the bow below no flag. The flag
    // earned at the first purchase is not taken back.
    Messenger::Broadcast("userbuystarter");
    EXPECT_TRUE(Record().BuyStarterPackFirstTime);

    // Seen twice before buying: no flag.
    const std::string bow = Shop::BowPackageStoreItem().ItemId();
    ShowOffer(bow);
    ShowOffer(bow);
    Messenger::Broadcast("userbuybow");
    EXPECT_EQ(Record().ShowBowPackCount, 2);
    EXPECT_FALSE(Record().BuyBowPackFirstTime);
}

TEST_F(SegmentsTest, OnlyTheSixPacksExactIdsAreCounted) {
    // A sibling pack's id, a real id with a letter appended and an empty id: none may count, so
    // ids are compared whole and not by prefix.
    Build();
    ShowOffer(Shop::LevelPackageStoreItemWitch().ItemId());
    ShowOffer(Shop::LevelPackageStoreItem().ItemId() + "X");
    ShowOffer("");
    // Bought at a show count of 0, which gives no flag. The flag needs a count of exactly one: the
    // starter above got it at 1, the bow missed it at 2.
    Messenger::Broadcast("userbuylevelup");
    EXPECT_EQ(Record().ShowLevelUpPackCount, 0);
    EXPECT_FALSE(Record().BuyLevelUpPackFirstTime);
    EXPECT_EQ(Kind(), UserType::Minnow);

    ShowOffer(Shop::LevelPackageStoreItem().ItemId());
    ShowOffer(Shop::DailyGemPackageStoreItem().ItemId());
    ShowOffer(Shop::BeginnerPackageStoreItem().ItemId());
    ShowOffer(Shop::HammerPackageStoreItem().ItemId());
    EXPECT_EQ(Record().ShowLevelUpPackCount, 1);
    EXPECT_EQ(Record().ShowDailyGemPackCount, 1);
    EXPECT_EQ(Record().ShowBeginnerPackCount, 1);
    EXPECT_EQ(Record().ShowHammerPackCount, 1);
    // The daily gem pack also stands at one showing, yet the hammer's broadcast sets the hammer's
    // flag alone.
    Messenger::Broadcast("userbuyhammer");
    EXPECT_TRUE(Record().BuyHammerPackFirstTime);
    EXPECT_FALSE(Record().BuyDailyGemPackFirstTime);
}

TEST_F(SegmentsTest, MoneyOfOnePeriodMakesAWhaleUntilThePeriodRollsOver) {
    Build();
    Bought(40.f);  // before the first period opens: cleared by the first tick
    // Enough frames to reach the analyzer's tick, which opens the first period and clears the
    // amount.
    Frames(25);
    EXPECT_EQ(Record().WhaleCashSpentInPeriod, 0.f);
    ASSERT_TRUE(Record().NextWhalePeriodTime.has_value());
    const auto firstEnd = Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(*Record().NextWhalePeriodTime);
    // 60 days are 1440 hours; one hour of slack leaves 1439 as the least distance to the end.
    EXPECT_GE(firstEnd, DateTimeExtension::UtcNow() + std::chrono::hours(24 * 60 - 1));

    // A paid offer makes the player a Dolphin whatever the money says, so the checks below tell
    // Whale from Dolphin.
    Messenger::Broadcast("userbuyoffer");
    Bought(60.f);
    EXPECT_EQ(Kind(), UserType::Dolphin);
    // A pack paid with 100 gems (the forced grant) is no money spent.
    auto stamina = std::make_shared<ShopItemData>();
    stamina->Id = "Stamina100";
    stamina->Price = 100.f;
    hub->StoreDatabase->Rows.push_back(stamina);
    hub->StoreDatabase->ForceRetrievePurchaseItem("Stamina100");
    // Had the 100 been counted, the amount would be 160, above the 110 that makes a Whale further
    // down.
    EXPECT_EQ(Record().WhaleCashSpentInPeriod, 60.f);
    EXPECT_EQ(Kind(), UserType::Dolphin);
    Bought(50.f);
    EXPECT_EQ(Kind(), UserType::Whale);

    // A restart within the period reads the stored end and keeps the amount.
    analyzer.reset();
    // The hub and its record live on, so the new analyzer finds the stored end. The 40 was cleared
    // earlier, which leaves 60 + 50 = 110.
    Build();
    Frames(25);
    EXPECT_EQ(Record().WhaleCashSpentInPeriod, 110.f);
    EXPECT_EQ(Kind(), UserType::Whale);

    // The stored end was set 60 days after an earlier tick, so moving on by 60 days reaches it.
    Host::Clock::Advance(std::chrono::hours(24 * 60));
    Frames(25);
    EXPECT_EQ(Record().WhaleCashSpentInPeriod, 0.f);
    // The money is gone but the paid offer still counts, so the player falls back to Dolphin and
    // not to Minnow.
    EXPECT_EQ(Kind(), UserType::Dolphin);
    // The next period runs from the tick that noticed the end.
    EXPECT_GE(Tallowpine::Util::StringExtension::ToBinaryUniversalDateTime(*Record().NextWhalePeriodTime),
              firstEnd + std::chrono::hours(24 * 60));
}

}  // namespace
}  // namespace Framework
