// The Christmas event's rules over a bare hub's profile and trackers: sock drops by the configured
// range, charge points from the counters' change events, the sock roll's spread list and cap, and
// a mistyped remote switch reading as off.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/util/SpotifyRandom.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/tables/Config.h"
#include "game/features/items/LootKinds.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/IsXmasEvent.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/random/Random.h"

namespace {

using namespace Framework;
using namespace Framework::Quests;
using Data::Config;

// Grants of stamina loot; the amount names the sock row it came from.
class XmasGrants : public ILootProcessor {
public:
    // Stamina is also the type that XmasSockRow writes and the factory's creator builds, so these
    // three have to stay in step.
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    void ProcessingLoot(const ILoot& loot) override { amounts.push_back(loot.Amount()); }
    std::vector<int> amounts;
};

// The tag travels as text in the row's reward parameters and comes back as the loot's amount:
// XmasSockRow("heavy", 2.f, 2) carries "2", the factory's creator turns it into StaminaLoot(2),
// and XmasGrants records 2.
std::shared_ptr<SockRewards> XmasSockRow(const std::string& id, float ratio, int tag) {
    return std::make_shared<SockRewards>(
        SockRewards{.Id = id, .Ratio = ratio, .Rewards = {Data::LootType::Stamina, std::to_string(tag)}});
}

// Each test calls Build once it has its rows, then drives the manager through stages, counters or
// sock rolls and reads the outcome from ChargePoint, `grants` and `queued`. The Config values are
// static and tests overwrite them, so SetUp writes them afresh every time.
class XmasEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        // The bare hub registers the daily counters only; the arena's come with the statistics.
        for (const char* name :
             {"ARENA_WIN", "DAILY_PLAY_RAID", "DAILY_KILL_BOSS", "DAILY_KILL_MONSTER", "DAILY_KILL_ELITE"})
            if (Statistic::GetFloatValueFromTracker(name) < 0.f)
                StatisticDirector::NewFloatValueTracker(name);
        factory.AddLootCreator(Data::LootType::Stamina, [](const LootParams& p) -> LootPtr {
            return std::make_shared<StaminaLoot>(std::stoi(p.Params.at(0)));
        });
        grants = std::make_shared<XmasGrants>();
        handler.AddLootProcessor(grants);
        Config::XmasSockWin = std::map<Difficulty, std::string>{{Difficulty::Normal, "2-4"}};
        Config::ChargeEvent_NormalMonster = 3;
        Config::ChargeEvent_WinArena = 25;
    }
    // The manager was built on the hub's PlayerData, so it goes before the hub, and both go before
    // the engine is reset.
    void TearDown() override {
        manager.reset();
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The returned reference lasts until the next Build or TearDown, since the fixture owns the
    // manager.
    XmasManager& Build(std::vector<std::shared_ptr<SockRewards>> socks = {}, XmasRemote remote = {}) {
        // The default switch reads `eventOn` at each call, so a test can flip it after the manager
        // is built. A test that passes its own Enabled keeps it.
        if (!remote.Enabled) remote.Enabled = [this] { return eventOn; };
        QuestServices popup;
        popup.QueueLoot = [this](const LootPtr&) { ++queued; };
        manager = std::make_unique<XmasManager>(socks, *hub->PlayerData, popup, handler, factory,
                                                std::vector<std::shared_ptr<ChargePointRewards>>{},
                                                std::move(remote));
        return *manager;
    }
    // Gives 0 for a null pointer and for loot of another kind, because the cast yields null in
    // both cases.
    static int SocksOf(const LootPtr& loot) {
        const auto* socks = dynamic_cast<const MaterialLoot*>(loot.get());
        return socks ? socks->Amount() : 0;
    }

    BareHubPtr hub;
    LootFactory factory;
    LootHandler handler;
    std::shared_ptr<XmasGrants> grants;
    std::unique_ptr<XmasManager> manager;
    bool eventOn = true;
    int queued = 0;
};

TEST_F(XmasEventTest, AWonStageDropsAWholeNumberOfSocksFromItsRangeEvenly) {
    XmasManager& xmas = Build();
    AdventureLevelData stage;
    stage.Difficulty = Difficulty::Normal;
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        const LootPtr loot = xmas.GetMapRewards(stage);
        ASSERT_EQ(loot->LootType(), Data::LootType::Material);
        EXPECT_EQ(dynamic_cast<const MaterialLoot&>(*loot).tags, std::vector<std::string>{"XmasSock"});
        ++seen[SocksOf(loot)];
    }
    // Exactly three distinct counts means both ends of "2-4" are drawn and nothing outside it, not
    // even a 0 from loot of another kind.
    ASSERT_EQ(seen.size(), 3u);
    // 3000 draws over three values give about 1000 each. The spread of such a count is roughly 26,
    // so a margin of 120 leaves room for chance but not for a skewed draw.
    for (const int socks : {2, 3, 4}) EXPECT_NEAR(seen[socks], 1000, 120) << socks;
}

TEST_F(XmasEventTest, ARangeThatIsNotTwoWholeNumbersIsLoggedAndDropsNothing) {
    XmasManager& xmas = Build();
    AdventureLevelData stage;
    // Among these, "3" has no separator, "2-" and "-2" lack one bound, "4-2" runs backwards,
    // "2-4-6" has a number too many and "2.5-4" is not whole.
    for (const char* text : {"3", "a-b", "2-", "-2", "4-2", "2-4-6", "2.5-4", ""}) {
        Config::XmasSockWin = std::map<Difficulty, std::string>{{Difficulty::Normal, text}};
        // A new capture for each text, so a message logged for an earlier one cannot satisfy the
        // check.
        Host::LogCapture log;
        EXPECT_EQ(xmas.GetMapRewards(stage)->LootType(), Data::LootType::Null) << text;
        EXPECT_TRUE(log.ContainsSubstring("sock range")) << text;
    }
}

TEST_F(XmasEventTest, WithTheSwitchOffNoStageDropsSocksAndNoCounterAddsPoints) {
    XmasManager& xmas = Build();
    eventOn = false;
    AdventureLevelData stage;
    // No drop is a loot object of type Null, not a null pointer, so the result can be dereferenced
    // here.
    EXPECT_EQ(xmas.GetMapRewards(stage)->LootType(), Data::LootType::Null);
    Statistic::AddFloatValueToTracker("ARENA_WIN", 1.f, true);
    Statistic::AddFloatValueToTracker("DAILY_KILL_MONSTER", 1.f, true);
    EXPECT_EQ(xmas.ChargePoint(), 0);
}

TEST_F(XmasEventTest, EveryChangeNotificationAddsTheCountersPointsEvenOneThatKeepsTheValue) {
    XmasManager& xmas = Build();
    for (int kill = 0; kill < 5; ++kill) Statistic::AddFloatValueToTracker("DAILY_KILL_MONSTER", 1.f, true);
    EXPECT_EQ(xmas.ChargePoint(), 5 * 3);
    // The arena screen restores the server's count: same value, still a notification.
    const float wins = Statistic::GetFloatValueFromTracker("ARENA_WIN");
    // The value written is the one just read, so the 25 points can only come from the notification
    // that the last argument asks for.
    Statistic::SetFloatValueToTracker("ARENA_WIN", wins, true);
    EXPECT_EQ(xmas.ChargePoint(), 15 + 25);
    // A reset without a notification adds nothing.
    Statistic::SetFloatValueToTracker("ARENA_WIN", 0.f, false);
    EXPECT_EQ(xmas.ChargePoint(), 40);
}

TEST_F(XmasEventTest, AMistypedSwitchReadsOffForTheKillsAndStillRaisesToItsOwnReader) {
    Host::Platform::Get<Host::Platform::IRemoteConfig>().SetDefaults({{"Xmas_Enabled", "maybe"}});
    XmasManager& xmas =
        Build({}, XmasRemote{.Enabled = &FirebaseConfig::XmasEventEnabledOrOff, .EndDate = {}});
    Host::LogCapture log;
    EXPECT_NO_THROW(Statistic::AddFloatValueToTracker("DAILY_KILL_MONSTER", 1.f, true));
    EXPECT_EQ(xmas.ChargePoint(), 0);
    EXPECT_TRUE(log.ContainsSubstring("XmasEventEnabled"));
    EXPECT_THROW(FirebaseConfig::XmasEventEnabled(), std::invalid_argument);
    // The manager is not rebuilt, so the 3 points below show that the switch is read again at each
    // change and that "YES" counts as on.
    Host::Platform::Get<Host::Platform::IRemoteConfig>().SetDefaults({{"Xmas_Enabled", "YES"}});
    Statistic::AddFloatValueToTracker("DAILY_KILL_MONSTER", 1.f, true);
    EXPECT_EQ(xmas.ChargePoint(), 3);
}

// Rolling 3 socks draws a list of 5 * 3 = 15 entries and opens the first three. The test draws the
// same list itself and compares.
TEST_F(XmasEventTest, ASockRollTakesTheFirstEntriesOfASpreadListOfFiveTimesItsSize) {
    const std::vector<std::shared_ptr<SockRewards>> rows = {XmasSockRow("light", 1.f, 1),
                                                            XmasSockRow("heavy", 2.f, 2)};
    XmasManager& xmas = Build(rows);
    Host::Random::InitState(77);
    const auto expected = Tallowpine::Math::SpotifyRandom::ReturnRandomList(xmas.SockWeights(), 15, 100.f);
    ASSERT_EQ(expected.size(), 15u);
    // The same seed again, so RollSock repeats the draws behind `expected`. Any other random draw
    // between seeding and rolling would set the two lists apart.
    Host::Random::InitState(77);
    EXPECT_EQ(xmas.RollSock(3), 3);
    ASSERT_EQ(grants->amounts.size(), 3u);
    // Entries are compared by pointer, so the weights must hold the very rows passed to Build.
    // Amount 1 stands for "light" and 2 for "heavy".
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(grants->amounts[i], expected[i] == rows[0] ? 1 : 2) << i;
    EXPECT_EQ(queued, 3);
}

TEST_F(XmasEventTest, OneRollOpensAtMostAThousandSocksAndNoneForZero) {
    XmasManager& xmas = Build({XmasSockRow("a", 1.f, 1), XmasSockRow("b", 3.f, 2)});
    // Zero is rolled first, while `grants` and `queued` are still empty, as both only add up
    // during a test.
    EXPECT_EQ(xmas.RollSock(0), 0);
    EXPECT_TRUE(grants->amounts.empty());
    // The return value is the number opened, not the number asked for: 1500 gives 1000, with one
    // grant and one queued loot for each.
    EXPECT_EQ(xmas.RollSock(1500), 1000);
    EXPECT_EQ(grants->amounts.size(), 1000u);
    EXPECT_EQ(queued, 1000);
}

TEST_F(XmasEventTest, AnEventObjectSwitchesItselfOffWhenItActivatesUnlessTheSwitchIsOn) {
    auto& remote = Host::Platform::Get<Host::Platform::IRemoteConfig>();
    Host::GameObject& banner = Host::GameObject::Create("XmasBanner");
    // Inactive before the component is added, so the first activation it sees is the loop's, after
    // the switch text is set.
    banner.SetActive(false);
    banner.AddComponent<IsXmasEvent>();
    for (const auto& [text, stays] :
         std::vector<std::pair<std::string, bool>>{{"True", true}, {"False", false}, {"maybe", false}}) {
        remote.SetDefaults({{"Xmas_Enabled", text}});
        banner.SetActive(true);
        EXPECT_EQ(banner.activeSelf(), stays) << text;
        // The "True" pass leaves the banner active, and without this the next SetActive(true)
        // would change nothing.
        banner.SetActive(false);
    }
}

}  // namespace
