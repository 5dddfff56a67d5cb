// The analytics bridge: the game's bus events reach analytics under their own names with the
// parameter types, rounding and once-per-device rules the dashboards rely on.

#include "game/hub/rules/FirebaseEventListener.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Platform.h"

namespace {

using namespace Framework;
using Tallowpine::EventSystem::Messenger;
using Host::Platform::AnalyticsEvent;
using Value = decltype(Host::Platform::AnalyticsParameter::value);

// Each test broadcasts bus messages and reads what the offline analytics recorded. The bridge
// under test refers to a bare hub, and much of the remaining state is static, so it is reset
// around every test.
class FirebaseEventListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // The bridge is built on a reference to the hub, so the hub has to exist first and go
        // last.
        bridge = std::make_unique<FirebaseEventListener>(*hub);
        bridge->StartListeners();
    }
    void TearDown() override {
        // Reversed from set-up: the bridge goes while the hub it refers to is still alive.
        bridge.reset();
        hub.reset();
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        // Trackers are static; without this the CASH_SPEND value of one test would still be there
        // for the next.
        Quests::Statistic::Reset();
        Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Returns the recorder's own list by reference, so it also shows events logged after the call.
    const std::vector<AnalyticsEvent>& Logged() const {
        return Host::Platform::As<Host::Platform::OfflineAnalytics>()->events();
    }
    static std::vector<std::string> Names(const std::vector<AnalyticsEvent>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }

    BareHubPtr hub;
    std::unique_ptr<FirebaseEventListener> bridge;
};

TEST_F(FirebaseEventListenerTest, CurrencyBattleAndLevelEventsCarryTheirTypedRoundedParameters) {
    Host::LogCapture log;
    using Data::CurrencyType;
    // The quantity is rounded up to a whole number: 12.2 gems are reported as 13.
    Messenger::Broadcast<CurrencyType, float, const std::string&, const std::string&>(
        "ConsumeCurrency", CurrencyType::Gem, 12.2f, std::string("Shop"), std::string("Pack1"));
    // Dungeon tickets are neither gold nor gems: a log line only.
    Messenger::Broadcast<CurrencyType, float, const std::string&, const std::string&>(
        "addgold", CurrencyType::GoldDungeonTicket, 3.f, std::string("Raid"), std::string("Daily"));
    // Mode 1 is reported as ascension. The stage number travels as text, and so does the duration,
    // rounded up from 61.2 to 62.
    Messenger::Broadcast<int, int, float>("wintofir", 1, 5, 61.2f);
    Messenger::Broadcast<int, int>("charLUp", 2, 12);
    // These fields end up in one padded text, 1-02-003, as the stage id of the lose event.
    AdventureLevelData stage;
    stage.MapId = 1;
    stage.StageId = 2;
    Messenger::Broadcast<int, const AdventureLevelData*, float>("losead", 0, &stage, 30.f);

    EXPECT_TRUE(log.Contains("Gain GoldDungeonTicket 3 Raid Daily"));
    // The log line keeps the raw 12.2 while the event carries the rounded 13.
    EXPECT_TRUE(log.Contains("Gem 12.2 Shop Pack1"));
    // Read from the live player data because the bridge adds the current power and level itself;
    // the broadcasts do not pass them.
    const std::string power = std::to_string(hub->PlayerData->Power());
    const std::string level = std::to_string(hub->PlayerData->PlayerLevel());
    // The comparison covers order, names and value types. A level is an integer in level_up but
    // text in lose, so changing either type fails here. The ticket broadcast adds no entry.
    const std::vector<AnalyticsEvent> expected{
        {"gem_consume", {{"quantity", std::int64_t{13}}, {"location_id", std::string("Shop")}, {"product_id", std::string("Pack1")}}},
        {"win",
         {{"mode_id", std::string("ascension")},
          {"hero_id", std::int64_t{1}},
          {"stage_id", std::string("5")},
          {"stage_duration", std::string("62")}}},
        {"level_up", {{"character", std::int64_t{2}}, {"level", std::int64_t{12}}, {"power", power}}},
        {"lose",
         {{"mode_id", std::string("adventure")},
          {"hero_id", std::int64_t{0}},
          {"stage_id", std::string("1-02-003")},
          {"stage_duration", std::string("30")},
          {"level", level},
          {"power", power}}},
    };
    EXPECT_EQ(Logged(), expected);
}

TEST_F(FirebaseEventListenerTest, MilestonesAreToldOncePerDeviceAndOnlyOnNormal) {
    Messenger::Broadcast("cadstage", 1, 0, 9);  // Hard
    // Map and stage count from zero but are reported from one, so 0 and 9 become
    // finish_normal_1_10. The repeat adds nothing, and neither does stage 8.
    Messenger::Broadcast("cadstage", 0, 0, 9);
    Messenger::Broadcast("cadstage", 0, 0, 9);
    Messenger::Broadcast("cadstage", 0, 0, 8);
    // Another run on the same device: a new bridge, the preference kept.
    bridge = std::make_unique<FirebaseEventListener>(*hub);
    bridge->StartListeners();
    Messenger::Broadcast("cadstage", 0, 0, 9);
    // Map 2, stage 0 is reported as 3_1, which shows that a new milestone still gets through after
    // the restart.
    Messenger::Broadcast("cadstage", 0, 2, 0);
    EXPECT_EQ(Names(Logged()), (std::vector<std::string>{"finish_normal_1_10", "finish_normal_3_1"}));
}

TEST_F(FirebaseEventListenerTest, OnlyTheFirstRealMoneyPurchaseIsTold) {
    // The tracker is registered before the first purchase and holds no spending yet.
    Quests::StatisticDirector::NewFloatValueTracker("CASH_SPEND");
    Host::LogCapture log;
    Messenger::Broadcast("bsucbbeca", Host::Platform::StorePurchase{.productId = "starter"});
    // Spending is recorded by hand between the purchases, so the second one meets a tracker above
    // zero and is no longer the first.
    Quests::Statistic::AddFloatValueToTracker("CASH_SPEND", 1.99f, false);
    Messenger::Broadcast("bsucbbeca", Host::Platform::StorePurchase{.productId = "gems_100"});
    EXPECT_EQ(Logged(), (std::vector<AnalyticsEvent>{{"first_buy", {{"ProductId", std::string("starter")}}}}));
    EXPECT_TRUE(log.Contains("FIRST BUY starter"));
}

TEST_F(FirebaseEventListenerTest, AdsAreCountedUntilTheListenersStop) {
    Messenger::Broadcast("showInterstitialAd");
    Messenger::Broadcast("showRewardAd");
    Messenger::Broadcast("showRewardAd");
    EXPECT_EQ(hub->PlayerData->PlayerInfo.InterstitialCount, 1);
    EXPECT_EQ(hub->PlayerData->PlayerInfo.RewardAdCount, 2);
    bridge->StopListeners();
    Messenger::Broadcast("showInterstitialAd");
    // An event that is not an ad, to show that stopping covers more than the two counters.
    Messenger::Broadcast("arena_click");
    EXPECT_EQ(hub->PlayerData->PlayerInfo.InterstitialCount, 1);
    // The three ad messages sent while listening changed the player's counters but logged no
    // analytics event either.
    EXPECT_TRUE(Logged().empty());
}

TEST_F(FirebaseEventListenerTest, TheSnapshotBecomesTwelveParametersInOrder) {
    // The snapshot holds the address of this vector, so it has to live until the broadcast is
    // done.
    std::vector<int> wins{1, 0, 2};
    SnapshotData snapshot;
    // 4.125 is exact in binary and so a true tie between 4.12 and 4.13; the even last digit wins
    // and 4.12 is sent.
    snapshot.Usd = 4.125f;  // halves to even
    snapshot.VipLevel = 3;
    snapshot.MaxStage = "1-03-007";
    snapshot.LastPlayedStage = "1-03-006";
    snapshot.InterstitialCount = 4;
    snapshot.RewardedAdCount = 5;
    snapshot.CurrentGold = 600;
    snapshot.CurrentGem = 70;
    snapshot.HeroNumber = 2;
    snapshot.CurrentLevel = 8;
    snapshot.PlayCountFirstWinNormal = &wins;
    using namespace std::chrono;
    snapshot.FirstOpen = time_point_cast<Tallowpine::Util::Ticks>(sys_days{year{2026} / 3 / 4} + hours{5} + minutes{6} + seconds{7});
    Messenger::Broadcast("snapshpl", snapshot);
    // Stops the test here if nothing was logged, since the next line takes the first element.
    ASSERT_EQ(Logged().size(), 1u);
    const AnalyticsEvent& e = Logged()[0];
    EXPECT_EQ(e.name, "player_snapshot");
    std::vector<std::string> names;
    for (const auto& p : e.parameters) names.push_back(p.name);
    // The order is part of the check, and the indexes below rely on it: 0 is usd, 1 gem_current,
    // 10 first_open and 11 play_count_win_normal.
    EXPECT_EQ(names, (std::vector<std::string>{"usd", "gem_current", "gold_current", "level_current", "vip_level",
                                               "hero_number", "interstitial_ad_count", "rewared_ad_count", "stage_max",
                                               "stage_last_played", "first_open", "play_count_win_normal"}));
    // The dollar value is a double and the counts are 64-bit integers; the variant compares
    // unequal if the type differs.
    EXPECT_EQ(e.parameters[0].value, Value{4.12});
    EXPECT_EQ(e.parameters[1].value, Value{std::int64_t{70}});
    EXPECT_EQ(e.parameters[10].value, Value{std::string("2026-03-04 05:06:07+00:00")});
    // The wins 1, 0, 2 are joined with dashes, zeros included.
    EXPECT_EQ(e.parameters[11].value, Value{std::string("1-0-2")});
}

}  // namespace
