// The free reward chest widget: the hour between chests, kept in the preference, pushed by every
// claim; the ad chest pays only for its own ad.

#include "game/features/shop/FreeChestView.h"

#include <gtest/gtest.h>

#include "game/features/items/Loot.h"
#include "game/features/shop/IAdsManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/ui/Canvas.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"
#include "host/prefs/Preferences.h"
#include "host/time/Clock.h"

namespace {

using namespace std::chrono;
using Framework::ChestViewItem;
using Framework::FreeChestView;

// All times fall on one day, ten days after the headless start, so tests can name them by hour and
// minute alone.
Host::Clock::time_point FreeChestAt(int hour, int minute, int second = 0) {
    return Host::Clock::HeadlessStart() + days(10) + hours(hour) + minutes(minute) + seconds(second);
}

// Builds complete chest widgets on a manual clock and records what they pay and which gem prices
// they ask about. Preferences live in memory, so the next chest time lasts for one test only.
class FreeChestViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::Clock::SetManual(FreeChestAt(10, 0));
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Preferences::Reset();
    }

    // A widget whose chests pay 10, 20 and 30 gold, the gem chest for 50 gems.
    FreeChestView& MakeWidget() {
        // Each call builds a separate widget. A second call within a test stands for a restart,
        // because the saved time reaches the new widget only through the preference.
        Host::GameObject& root = Host::GameObject::CreateWithRect("FreeChest");
        root.AddComponent<Host::UI::Canvas>();
        auto& view = root.AddComponent<FreeChestView>();
        auto chest = [&](const char* name, int gold, int price) {
            Host::GameObject& go = Host::GameObject::CreateWithRect(name, &root.transform());
            auto& item = go.AddComponent<ChestViewItem>();
            // Only the gold differs from chest to chest, so the amount paid tells which chest it
            // came from.
            item.currencyAmount = gold;
            item.staminaAmount = 1;
            item.boosterId = "b";
            item.boosterAmount = 1;
            item.price = price;
            item.button = Host::Handle<Host::UI::Button>(go.AddComponent<Host::UI::Button>());
            return Host::Handle<ChestViewItem>(item);
        };
        view.free = chest("Free", 10, 0);
        view.watchAds = chest("Ads", 20, 0);
        view.payGem = chest("Gem", 30, 50);
        Host::GameObject& countdown = Host::GameObject::CreateWithRect("Countdown", &root.transform());
        view.countDownObject = Host::Handle<Host::GameObject>(&countdown);
        view.countDownText = Host::Handle<Host::UI::Text>(countdown.AddComponent<Host::UI::Text>());
        // The chests and the countdown must be wired before this call, the services come next, and
        // Show is last because that is when the widget starts to listen for ads.
        view.Initialize();
        Framework::FreeChestView::Services services{.adsManager = &ads, .currencyBag = nullptr};
        services.chest.queueReward = [this](const Framework::LootPtr& loot) {
            // A chest also holds stamina and a booster. Recording only the currency gives one
            // entry per paid chest.
            if (loot->LootType() == Framework::Data::LootType::Currency) paid.push_back(loot->Amount());
        };
        services.chest.validateNotifies = [] {};
        // Stands in for the gem balance and keeps the price asked, so a test can see both the
        // question and the effect of the answer.
        services.hasEnoughGem = [this](int price) {
            gemChecks.push_back(price);
            return enoughGems;
        };
        view.SetupChest(std::move(services));
        view.Show();
        return view;
    }

    ShopTests::ScriptedAdsManager ads;
    std::vector<int> paid, gemChecks;
    bool enoughGems = true;
};

// With no saved time the chest is due at once. The countdown object is still visible after Show
// and is hidden only when the first tick finds nothing to count.
TEST_F(FreeChestViewTest, AFirstStartIsClaimableAndTheCountdownHidesAtItsFirstTick) {
    FreeChestView& view = MakeWidget();
    EXPECT_TRUE(view.CanClaim());
    EXPECT_TRUE(view.countDownObject->activeSelf());
    // Two frames of 0.6 seconds pass the one second mark, so one tick has run.
    Host::Engine::StepFrames(2, 0.6f);
    EXPECT_FALSE(view.countDownObject->activeSelf());
}

TEST_F(FreeChestViewTest, AClaimAtTenIsClaimableAtElevenExactlyAndTheLabelStartsAt5959) {
    FreeChestView& view = MakeWidget();
    view.free->button->onClick.Invoke();
    EXPECT_EQ(paid, std::vector<int>{10});
    EXPECT_FALSE(view.CanClaim());
    // The claim writes the new time to the preference straight away, in the same form that
    // NextChestTime returns.
    EXPECT_EQ(Host::Preferences::GetString(FreeChestView::kNextChestTimeKey), view.NextChestTime());
    EXPECT_TRUE(view.countDownObject->activeSelf());
    Host::Engine::StepFrames(2, 0.5f);  // the first tick, a second on
    EXPECT_EQ(view.countDownText->text(), "59:59");

    // One second short of the hour is still too early, while 11:00:00 itself is enough: the limit
    // is inclusive.
    Host::Clock::SetManual(FreeChestAt(10, 59, 59));
    EXPECT_FALSE(view.CanClaim());
    Host::Clock::SetManual(FreeChestAt(11, 0));
    EXPECT_TRUE(view.CanClaim());

    // A restart reads the time back from the preference.
    Host::Clock::SetManual(FreeChestAt(10, 30));
    FreeChestView& again = MakeWidget();
    EXPECT_EQ(again.nextChestTime, view.nextChestTime);
    EXPECT_FALSE(again.CanClaim());
}

// The first press at 10:00 pays and sets 11:00. The second at 10:30 pays nothing, yet moves the
// time to 11:30.
TEST_F(FreeChestViewTest, APressBeforeTheTimeGrantsNothingAndStillRestartsTheHour) {
    FreeChestView& view = MakeWidget();
    view.ClaimFree();
    Host::Clock::Advance(minutes(30));
    view.ClaimFree();
    EXPECT_EQ(paid, std::vector<int>{10});
    EXPECT_EQ(view.nextChestTime, Tallowpine::Util::DateTimeExtension::UtcNow() + hours(1));
}

TEST_F(FreeChestViewTest, GemsAndTheOwnAdPushTheHourAndAnotherScreensAdPaysNothing) {
    FreeChestView& view = MakeWidget();
    enoughGems = false;
    // A refusal for lack of gems must leave the hour alone, so the free chest stays claimable.
    view.PayGem();
    EXPECT_EQ(gemChecks, std::vector<int>{50});
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(view.CanClaim());
    enoughGems = true;
    view.PayGem();
    EXPECT_EQ(paid, std::vector<int>{30});
    EXPECT_FALSE(view.CanClaim());

    // The gem claim at 10:00 set 11:00. At 12:00 the chest is due again, so a wrongly accepted ad
    // would show up as a lost claim.
    Host::Clock::Advance(hours(2));
    view.Show();
    // The completion carries the placement it was asked for, and the widget must ignore a
    // placement that is not its own.
    ads.Complete("need_gem");  // a not-enough-gems ad while the widget shows
    EXPECT_EQ(paid, std::vector<int>{30});
    EXPECT_TRUE(view.CanClaim());
    view.watchAds->button->onClick.Invoke();
    EXPECT_EQ(ads.asked, std::vector<std::string>{"FreeRewardChest"});
    ads.Complete("FreeRewardChest");
    EXPECT_EQ(paid, (std::vector<int>{30, 20}));
    // The widget's own ad pushes the hour just as the free and gem claims do, here from 12:00 to
    // 13:00.
    EXPECT_EQ(view.nextChestTime, Tallowpine::Util::DateTimeExtension::UtcNow() + hours(1));

    view.Show();
    view.Hide();
    // This is the widget's own placement, so only the Hide before it explains why nothing is paid.
    ads.Complete("FreeRewardChest");  // hidden: not listening
    EXPECT_EQ(paid, (std::vector<int>{30, 20}));
}

// A saved text that does not parse must not lock the chest: the widget falls back to a time
// already past.
TEST_F(FreeChestViewTest, AnUnreadablePreferenceCountsAsTheEarliestTime) {
    Host::Preferences::SetString(FreeChestView::kNextChestTimeKey, "not a date");
    EXPECT_TRUE(MakeWidget().CanClaim());
}

}  // namespace
