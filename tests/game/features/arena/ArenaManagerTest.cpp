// The arena manager's rules: ranks, season and daily rewards, the per-hero records, the health
// buff, the opponent cache and the Elo rule.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaRanking.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using namespace Framework::Arena;
namespace fs = std::filesystem;

// Carries only a type and an amount, which is what the loot handler needs to pick a processor and
// what the tests need to check a grant. The place and product tags read later from queued loots
// come from ILoot itself.
class ArenaTestLoot : public ILoot {
public:
    explicit ArenaTestLoot(Data::LootType type, int amount) : type_(type), amount_(amount) {}
    Data::LootType LootType() const override { return type_; }
    int Amount() const override { return amount_; }

private:
    Data::LootType type_;
    int amount_;
};

// Records each granted amount in order instead of paying anything out. Comparing the whole vector
// catches a missing, doubled or reordered grant, which a running total could hide.
class ArenaCountingProcessor : public ILootProcessor {
public:
    explicit ArenaCountingProcessor(Data::LootType type) : type_(type) {}
    Data::LootType LootType() const override { return type_; }
    void ProcessingLoot(const ILoot& loot) override { granted.push_back(loot.Amount()); }
    std::vector<int> granted;

private:
    Data::LootType type_;
};

// Every row has the same id, so a test can tell ranks apart only by RankName and Points.
std::shared_ptr<ArenaRankData> Rank(ArenaRank rank, int points) {
    return std::make_shared<ArenaRankData>(ArenaRankData{.Id = "r", .RankName = rank, .Points = points});
}
// Each row pays gold first and then two iron, so one claim reaches both processors and the
// currency loot is queued ahead of the material one. Rows meant for a rank rather than a
// leaderboard place pass 0 as top.
std::shared_ptr<ArenaRankRewardData> RankReward(std::string id, ArenaRank req, int top, int gold = 1) {
    return std::make_shared<ArenaRankRewardData>(ArenaRankRewardData{
        .Id = std::move(id), .RankReq = req, .TopRankRequirement = top,
        .LootRewards = {Data::LootParams(Data::LootType::Currency, "Gold", std::to_string(gold)),
                        Data::LootParams(Data::LootType::Material, "Iron", "2")}});
}
// Daily rows share one id too; the gold amount is what shows which row was paid.
std::shared_ptr<ArenaDailyReward> Daily(int gold) {
    return std::make_shared<ArenaDailyReward>(
        ArenaDailyReward{.Id = "d", .RequireWin = 1, .LootParams = {Data::LootParams(Data::LootType::Currency, "Gold", std::to_string(gold))}});
}

// Builds a fresh manager for each test from small sheets: three ranks, two daily rewards and five
// season rewards. The manager's hooks write into queued_ and statistics_, and its cache goes to a
// temporary folder, so a test acts on manager_ and then inspects those members.
class ArenaManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level is read before it is changed, so that TearDown can put back what the process
        // had.
        consoleLevel_ = Host::Log::ConsoleLevel();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // The rank table is read through static functions and outlives a single manager, so it is
        // cleared before the new one is built. Otherwise a test could see ranks left by an earlier
        // one.
        Host::Engine::Reset();
        // The process id and the test name keep tests that run side by side in separate folders;
        // with a shared folder the file counts would disturb each other.
        folder_ = fs::temp_directory_path() /
                  ("arena-manager-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        for (auto type : {Data::LootType::Currency, Data::LootType::Material}) {
            // type is captured by value because the creator runs long after this loop variable is
            // gone. Params.at(1) is the amount as text: the row ("Gold", "10") gives a loot of 10,
            // and a row without a second parameter throws.
            lootFactory_.AddLootCreator(type, [type](const Data::LootParams& p) -> LootPtr {
                return std::make_shared<ArenaTestLoot>(type, std::stoi(p.Params.at(1)));
            });
            // The raw pointer only observes. The local shared pointer ends with this pass of the
            // loop, so the processor lives on through the handler, and currency_ and material_
            // must not be used once the handler is gone.
            auto processor = std::make_shared<ArenaCountingProcessor>(type);
            (type == Data::LootType::Currency ? currency_ : material_) = processor.get();
            lootHandler_.AddLootProcessor(processor);
        }
        // The season rows are handed over with leaderboard and rank rows mixed, so the manager has
        // to sort them into its two lists itself.
        manager_ = std::make_unique<ArenaManager>(
            std::vector{Rank(ArenaRank::Bronze, 1000), Rank(ArenaRank::Silver, 1500), Rank(ArenaRank::Gold, 2000)},
            std::vector{Daily(10), Daily(20)},
            std::vector{RankReward("top1", ArenaRank::Ranker, 1), RankReward("bronze", ArenaRank::Bronze, 0),
                        RankReward("top3", ArenaRank::Ranker, 3), RankReward("silver", ArenaRank::Silver, 0),
                        RankReward("top10", ArenaRank::Ranker, 10)},
            lootFactory_, lootHandler_,
            [this] {
                // This lambda is called on the spot and returns the filled services. The hooks
                // keep this, so the fixture has to outlive the manager.
                ArenaManagerServices services;
                services.QueueLoot = [this](const LootPtr& loot) { queued_.push_back(loot); };
                services.SetStatistic = [this](std::string_view name, float value) { statistics_.emplace_back(std::string(name), value); };
                services.CacheFolder = [this] { return folder_; };
                return services;
            }());
    }
    void TearDown() override {
        // The manager goes first, while the engine and the cache folder it works with still exist.
        manager_.reset();
        Host::Engine::Reset();
        fs::remove_all(folder_);
        Host::Log::SetConsoleLevel(consoleLevel_);
    }

    // The CachePlayer folder is made only when something is saved, and a directory iterator throws
    // on a missing path, so no folder counts as zero files.
    std::size_t CachedFiles() const {
        const fs::path cache = folder_ / "CachePlayer";
        if (!fs::exists(cache)) return 0;
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(cache), fs::directory_iterator()));
    }
    // Name, power and experience are set because the read-back test compares them; the power also
    // numbers the opponents in the cache tests.
    static ArenaPlayerCompleteInfo Snapshot(const std::string& name, int power) {
        ArenaPlayerCompleteInfo info;
        info.PlayerInfo.PlayerName = name;
        info.PlayerInfo.Power = power;
        info.PlayerInfo.Exp = 12;
        return info;
    }

    fs::path folder_;
    Host::LogLevel consoleLevel_ = Host::LogLevel::Info;
    // The factory and the handler are declared before manager_, and members are destroyed in
    // reverse order, so both are still alive when the manager is destroyed, even if TearDown did
    // not reset it.
    LootFactory lootFactory_;
    LootHandler lootHandler_;
    ArenaCountingProcessor* currency_ = nullptr;
    ArenaCountingProcessor* material_ = nullptr;
    std::vector<LootPtr> queued_;
    std::vector<std::pair<std::string, float>> statistics_;
    std::unique_ptr<ArenaManager> manager_;
};

TEST_F(ArenaManagerTest, RanksAreLookedUpFromTheTopAndBelowTheFirstDiffer) {
    // These static calls need no manager argument, but they read the table that the manager in
    // SetUp filled. Below the first threshold they answer UnRanked, while CalculateRank on the
    // next line must return a real row and falls back on the lowest one, Bronze.
    EXPECT_EQ(ArenaManager::GetPlayerRank(999), ArenaRank::UnRanked);
    EXPECT_EQ(manager_->CalculateRank(999).RankName, ArenaRank::Bronze);
    EXPECT_EQ(ArenaManager::GetPlayerRank(1000), ArenaRank::Bronze);
    EXPECT_EQ(ArenaManager::GetPlayerRank(1500), ArenaRank::Silver);
    // A rank holds until the next threshold: 1999 is one short of Gold's 2000 and stays Silver,
    // while 1500 exactly is already Silver.
    EXPECT_EQ(manager_->CalculateRank(1999).RankName, ArenaRank::Silver);
    EXPECT_EQ(ArenaManager::GetPlayerRank(5000), ArenaRank::Gold);
    EXPECT_EQ(ArenaManager::ArenaRankDict().at(ArenaRank::Silver)->Points, 1500);
    // The table goes with the engine's reset.
    manager_.reset();
    Host::Engine::Reset();
    EXPECT_TRUE(ArenaManager::RankData().empty());
    EXPECT_EQ(ArenaManager::GetPlayerRank(5000), ArenaRank::UnRanked);
}

// The rank name is the key, so the second Bronze row is refused although its points differ (1000
// and 1200). The other sheets are valid, which leaves the duplicate as the only cause of the
// exception.
TEST_F(ArenaManagerTest, ARankListedTwiceIsASheetError) {
    EXPECT_THROW(ArenaManager({Rank(ArenaRank::Bronze, 1000), Rank(ArenaRank::Bronze, 1200)}, {Daily(1)}, {RankReward("t", ArenaRank::Ranker, 1)},
                              lootFactory_, lootHandler_, TestHooks::StubUnsetHooks(ArenaManagerServices{})),
                 std::invalid_argument);
}

TEST_F(ArenaManagerTest, EmptySheetsGiveBlankRowsRatherThanReadsPastThem) {
    // Building a second manager replaces the shared rank table even though the fixture's manager
    // is still alive. With the old table 1200 points would be Bronze; here the lookup must say
    // UnRanked.
    ArenaManager empty({}, {}, {}, lootFactory_, lootHandler_, TestHooks::StubUnsetHooks(ArenaManagerServices{}));
    EXPECT_EQ(empty.CalculateRank(1200).Points, 0);
    EXPECT_EQ(ArenaManager::GetPlayerRank(1200), ArenaRank::UnRanked);
    EXPECT_TRUE(empty.GetCurrentClaimReward().LootParams.empty());
    EXPECT_TRUE(empty.IsReceiveAllRewards());
    // With no daily rows every reward counts as received, so this claim must return without
    // touching a row.
    empty.ClaimCurrentReward();
    EXPECT_EQ(empty.GetSeasonRewardData(1, 1200, 0, 1), nullptr);
}

TEST_F(ArenaManagerTest, SeasonRewardsGoByBandThenByPoints) {
    // The five rows split by their RankReq: the three Ranker rows go by leaderboard position, the
    // Bronze and Silver rows by points.
    ASSERT_EQ(manager_->TopRankerBasedRewardData.size(), 3u);
    ASSERT_EQ(manager_->RankPointBasedRewardData.size(), 2u);
    struct Case {
        int position, points;
        const char* expected;  // none: nullptr
    };
    // Position is tried first and the tightest band wins: place 2 misses top1 and fits top3. Place
    // 11 is past every band, so points decide, and 1700 gives silver. 2400 points make Gold, which
    // has no reward row, and the lookup gives nothing instead of dropping to silver.
    for (const Case& c : {Case{1, 1000, "top1"}, Case{2, 1000, "top3"}, Case{10, 1000, "top10"}, Case{11, 1000, "bronze"},
                          Case{11, 1700, "silver"}, Case{50, 2400, nullptr}}) {
        // The last two arguments are the player's season and the server's. 3 against 4 means a
        // finished season is still waiting to be claimed.
        const auto row = manager_->GetSeasonRewardData(c.position, c.points, 3, 4);
        if (!c.expected) EXPECT_EQ(row, nullptr) << c.position;
        else if (!row) ADD_FAILURE() << "no row for position " << c.position;
        else EXPECT_EQ(row->Id, c.expected) << c.position;
    }
    // out starts with a real row so that the null check below proves a failed lookup clears it,
    // rather than leaving an old reward for the caller to pay.
    std::shared_ptr<ArenaRankRewardData> out = manager_->RankPointBasedRewardData.front();
    EXPECT_FALSE(manager_->CheckIfReachTopRank(11, out));
    EXPECT_EQ(out, nullptr);
    // Nothing to claim once the player's season has caught up with the server's.
    EXPECT_EQ(manager_->GetSeasonRewardData(1, 1000, 4, 4), nullptr);
    // A player's season ahead of the server's gives nothing as well, so the test for a claim is
    // "behind", not "different".
    EXPECT_EQ(manager_->GetSeasonRewardData(1, 1000, 5, 4), nullptr);
}

TEST_F(ArenaManagerTest, ClaimedRewardsAreGrantedQueuedAndCurrencyIsTagged) {
    // The hub makes the loots again after the load; the rewards are the same texts made anew.
    const auto before = manager_->TopRankerBasedRewardData.front()->loots;
    manager_->RefreshRewardLoots();
    ASSERT_EQ(manager_->TopRankerBasedRewardData.front()->loots.size(), before.size());
    EXPECT_NE(manager_->TopRankerBasedRewardData.front()->loots.front(), before.front());
    manager_->ClaimRankReward(*manager_->TopRankerBasedRewardData.front());
    // One claim grants each loot exactly once: gold 1 to the currency processor and iron 2 to the
    // material one.
    EXPECT_EQ(currency_->granted, std::vector<int>{1});
    EXPECT_EQ(material_->granted, std::vector<int>{2});
    ASSERT_EQ(queued_.size(), 2u);
    EXPECT_EQ(queued_[0]->LocationId, "Arena");
    EXPECT_EQ(queued_[0]->ProductId, "RankReward");
    EXPECT_EQ(queued_[1]->LocationId, "");  // only currency carries the tags

    // The daily rows are paid in sheet order, 10 and then 20, and each claim moves
    // ReceiveRewardIndex one step on.
    manager_->ClaimCurrentReward();
    EXPECT_EQ(queued_.back()->ProductId, "WinStreak");
    EXPECT_EQ(manager_->GetCurrentClaimReward().LootParams[0].Params[1], "20");
    manager_->ClaimCurrentReward();
    EXPECT_TRUE(manager_->IsReceiveAllRewards());
    EXPECT_EQ(manager_->GetCurrentClaimReward().LootParams[0].Params[1], "20");  // the last row stays
    // A third claim finds the index already at 2, the number of rows. It must neither grant again
    // nor move the index, so the currency list ends as 1 from the rank reward, then 10 and 20.
    manager_->ClaimCurrentReward();
    EXPECT_EQ(manager_->ReceiveRewardIndex, 2);
    EXPECT_EQ(currency_->granted, (std::vector<int>{1, 10, 20}));
}

TEST_F(ArenaManagerTest, TheDailyResetComesOncePastADayAndLandsOnMidnight) {
    const auto midnight = Host::Clock::HeadlessStart();  // 2026-01-01T00:00:00Z
    // The last reset is put exactly on midnight and the clock is set by hand, so the test can
    // stand on either side of the one-day limit without waiting.
    manager_->LastResetDailyRewardDateTime = Tallowpine::Util::DateTimeExtension::FromClock(midnight);
    manager_->ReceiveRewardIndex = 2;
    Host::Clock::SetManual(midnight + std::chrono::hours(23));
    manager_->RefreshDailyReward();
    EXPECT_EQ(manager_->ReceiveRewardIndex, 2);
    // A refresh that resets nothing must not write statistics either, or the day's counters would
    // be wiped too early.
    EXPECT_TRUE(statistics_.empty());
    Host::Clock::SetManual(midnight + std::chrono::hours(24));
    manager_->RefreshDailyReward();
    EXPECT_EQ(manager_->ReceiveRewardIndex, 2);  // exactly a day is not past it
    Host::Clock::SetManual(midnight + std::chrono::hours(24) + std::chrono::seconds(1));
    manager_->RefreshDailyReward();
    EXPECT_EQ(manager_->ReceiveRewardIndex, 0);
    // The stored time is the midnight of the new day, not the moment of the refresh at 00:00:01.
    // Storing the moment would push each following reset a little later.
    EXPECT_EQ(manager_->LastResetDailyRewardDateTime, Tallowpine::Util::DateTimeExtension::FromClock(midnight + std::chrono::hours(24)));
    // The vector comparison fixes the names, the zero values, the order and the number of writes,
    // so a second reset in the same test would show as extra entries.
    const std::vector<std::pair<std::string, float>> expected{
        {"ARENA_TODAY_ADS_WATCHED", 0.f}, {"ARENA_TODAY_WIN", 0.f}, {"ARENA_REPORT_LIMIT", 0.f}};
    EXPECT_EQ(statistics_, expected);
}

TEST_F(ArenaManagerTest, AHerosRecordIsReplacedOnlyWhenItsPowerChanged) {
    // Asking for an unknown hero returns null but also leaves an entry for that hero in the map,
    // so contains alone does not mean that a record exists.
    EXPECT_EQ(manager_->GetCharacterArenaData(Data::CharacterType::Witch), nullptr);
    EXPECT_TRUE(manager_->CharacterArenaData.contains(Data::CharacterType::Witch));
    auto record = [](int power) {
        auto data = std::make_shared<ArenaData>();
        data->basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>();
        data->basicPlayerInfo->Power = power;
        return data;
    };
    // The records are compared by pointer. The second one with power 100 is a different object
    // with equal content, so finding first again proves that nothing was replaced.
    const auto first = record(100);
    manager_->OverwriteCharacterArenaData(Data::CharacterType::Witch, first);
    manager_->OverwriteCharacterArenaData(Data::CharacterType::Witch, record(100));
    EXPECT_EQ(manager_->GetCharacterArenaData(Data::CharacterType::Witch), first);
    const auto stronger = record(120);
    manager_->OverwriteCharacterArenaData(Data::CharacterType::Witch, stronger);
    EXPECT_EQ(manager_->GetCharacterArenaData(Data::CharacterType::Witch), stronger);
    manager_->ServerInfo = std::make_shared<ArenaServerData>();
    // A server reset drops the server's state and empties each hero's record but keeps the key,
    // hence a size of 1 with a null value.
    manager_->ResetServerData();
    EXPECT_EQ(manager_->ServerInfo, nullptr);
    EXPECT_EQ(manager_->CharacterArenaData.size(), 1u);
    EXPECT_EQ(manager_->CharacterArenaData.at(Data::CharacterType::Witch), nullptr);
}

TEST_F(ArenaManagerTest, TheHealthBuffMapsTheMeanPowerWithoutClamping) {
    // The two powers are averaged before the mapping: 1000 and 1000 give a mean of 1000 and a buff
    // of 20, while 50000 and 150000 give 100000 and 250. Means outside those two points must go
    // below 20 and above 250, so a caller cannot count on that range.
    EXPECT_FLOAT_EQ(manager_->GetHealthIncreaseBasedOnPlayer(1000, 1000), 20.f);
    EXPECT_FLOAT_EQ(manager_->GetHealthIncreaseBasedOnPlayer(50000, 150000), 250.f);
    EXPECT_LT(manager_->GetHealthIncreaseBasedOnPlayer(0, 0), 20.f);
    EXPECT_GT(manager_->GetHealthIncreaseBasedOnPlayer(300000, 300000), 250.f);
}

TEST_F(ArenaManagerTest, TheArenaOpensWithTheSixthStageOfTheSecondNormalMap) {
    Stages::AdventureProgression progression;
    EXPECT_FALSE(ArenaManager::IsUnlocked(progression));  // no maps at all
    progression.SetUpNewAdventure();
    EXPECT_FALSE(ArenaManager::IsUnlocked(progression));
    // Maps and stages are counted from 0, so map 1 is the second and stage 5 the sixth. Unlocking
    // stage 4 is the nearest miss.
    progression.GetMapProgression(Data::Difficulty::Normal, 1)->UnlockStage(4);
    EXPECT_FALSE(ArenaManager::IsUnlocked(progression));
    progression.GetMapProgression(Data::Difficulty::Normal, 1)->UnlockStage(5);
    EXPECT_TRUE(ArenaManager::IsUnlocked(progression));
    // IsUnlocked also takes an object that holds the progression in a member called
    // AdventureProgression. This local type stands in for a whole player profile.
    const struct {
        const Stages::AdventureProgression& AdventureProgression;
    } profile{progression};
    EXPECT_TRUE(ArenaManager::IsUnlocked(profile));
}

TEST_F(ArenaManagerTest, TheCacheKeepsTheTenNewestAndDeletesOnePerWrite) {
    const fs::path cache = folder_ / "CachePlayer";
    // The base lies an hour back, so the ten stamps, up to nine minutes after it, are all older
    // than any file the test writes later.
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 10; ++i) {
        manager_->SaveCompleteInfoToFileSave("p" + std::to_string(i), Snapshot("n", i));
        // Written a minute apart, p0 the oldest: file times of quick writes can tie.
        fs::last_write_time(cache / ("p" + std::to_string(i)), base + std::chrono::minutes(i));
    }
    EXPECT_EQ(CachedFiles(), 10u);
    // p3 is already cached, so this write replaces a file and the count stays at ten. Nothing may
    // be deleted for it.
    manager_->SaveCompleteInfoToFileSave("p3", Snapshot("again", 3));
    EXPECT_EQ(CachedFiles(), 10u);
    EXPECT_TRUE(fs::exists(cache / "p0"));
    // p10 is an eleventh name, so exactly one file has to go, and that is p0, the oldest.
    manager_->SaveCompleteInfoToFileSave("p10", Snapshot("n", 10));
    EXPECT_EQ(CachedFiles(), 10u);
    EXPECT_FALSE(fs::exists(cache / "p0"));
    EXPECT_TRUE(fs::exists(cache / "p1"));
    EXPECT_TRUE(fs::exists(cache / "p10"));
}

// Order by creation: the oldest opponent rewritten just now is still the oldest, and quick
// writes (which share a file time) keep their order.
TEST_F(ArenaManagerTest, ARewrittenOpponentKeepsItsPlaceAndTheOldestCreatedGoes) {
    const fs::path cache = folder_ / "CachePlayer";
    for (int i = 0; i < 10; ++i)
        manager_->SaveCompleteInfoToFileSave("p" + std::to_string(i), Snapshot("n", i));
    // p0 now has the newest write time but is still the first one created. No name was added, so
    // all ten files stay.
    manager_->SaveCompleteInfoToFileSave("p0", Snapshot("again", 0));
    ASSERT_EQ(CachedFiles(), 10u);
    // This tells the two orders apart: going by write time would remove p1, going by creation
    // removes p0. The next new name then takes p1.
    manager_->SaveCompleteInfoToFileSave("p10", Snapshot("n", 10));
    EXPECT_EQ(CachedFiles(), 10u);
    EXPECT_FALSE(fs::exists(cache / "p0"));
    EXPECT_TRUE(fs::exists(cache / "p1"));
    manager_->SaveCompleteInfoToFileSave("p11", Snapshot("n", 11));
    EXPECT_FALSE(fs::exists(cache / "p1"));
    EXPECT_TRUE(fs::exists(cache / "p2"));
    EXPECT_TRUE(fs::exists(cache / "p11"));
}

TEST_F(ArenaManagerTest, IdsThatAreNoPlainFileNameAreNotCached) {
    // Each id breaks one rule: a path upwards, no characters at all, a slash, a space, 65
    // characters, and a dot. They must be dropped quietly, since the loop expects no exception.
    for (const std::string& id : std::vector<std::string>{"../x", "", "a/b", "a b", std::string(65, 'a'), "x.json"})
        manager_->SaveCompleteInfoToFileSave(id, Snapshot("n", 1));
    EXPECT_EQ(CachedFiles(), 0u);
    // From inside CachePlayer, "../x" would land here, so the count above alone would not notice a
    // file written outside the cache.
    EXPECT_FALSE(fs::exists(folder_ / "x"));
    // 64 characters is the longest id accepted, and the next line shows that letters of both
    // cases, digits, underscore and hyphen are allowed.
    manager_->SaveCompleteInfoToFileSave(std::string(64, 'a'), Snapshot("n", 1));
    manager_->SaveCompleteInfoToFileSave("Ab_9-z", Snapshot("n", 1));
    EXPECT_EQ(CachedFiles(), 2u);
}

TEST_F(ArenaManagerTest, ACachedSnapshotReadsBackAndABrokenOneGivesNone) {
    EXPECT_EQ(manager_->GetRandomCachePlayerData(), nullptr);
    auto info = Snapshot("Ann", 777);
    info.PetSave = Save::PetSave{.Id = std::string("pet1"), .Exp = 3.f};
    manager_->SaveCompleteInfoToFileSave("u1", info);
    // The pick is random, but with a single file in the cache it can only be u1.
    const auto back = manager_->GetRandomCachePlayerData();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PlayerInfo.PlayerName, "Ann");
    EXPECT_EQ(back->PlayerInfo.Power, 777);
    EXPECT_EQ(back->PlayerInfo.Exp, 12);
    EXPECT_EQ(back->PetSave.Id, "pet1");
    // The three texts fail at different depths: no JSON at all, JSON that is not an object, and an
    // object whose Power has the wrong type.
    for (const std::string text : {"not json", "[1,2]", R"({"PlayerInfo":{"Power":"strong"}})"}) {
        fs::remove_all(folder_ / "CachePlayer");
        fs::create_directories(folder_ / "CachePlayer");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the manager reads the file.
        std::ofstream(folder_ / "CachePlayer" / "u2") << text;
        EXPECT_EQ(manager_->GetRandomCachePlayerData(), nullptr) << text;
    }
}

TEST(ArenaRankingMathTest, EloMatchesTheWorkedValues) {
    struct Case {
        float winner, loser, streak, newWinner, newLoser;
    };
    // In the second case the winner's expected score is 1 / (1 + 10^(200/400)), about 0.24. He
    // gains 50 * 0.76 + 2 for the streak, which is 39.99, and the loser gives up 45 * 0.76, which
    // is 34.19. Scores are held at 1000 or more before the streak is added: 900 rises to about
    // 950, is lifted to 1000, and ends at 1001.
    for (const Case& c : {Case{1000, 1000, 0, 1025.f, 1000.f}, Case{1500, 1700, 2, 1539.99f, 1665.81f}, Case{2500, 1000, 7, 2505.01f, 1000.f},
                          Case{900, 2000, 1, 1001.f, 1960.07f}, Case{1200, 950, 0, 1209.58f, 1000.f}}) {
        const auto [w, l] = ArenaRankingMath::CalculatePoints(c.winner, c.loser, c.streak);
        EXPECT_NEAR(w, c.newWinner, 0.01f) << c.winner << " beats " << c.loser;
        EXPECT_NEAR(l, c.newLoser, 0.01f) << c.winner << " beats " << c.loser;
    }
    // A streak adds at most 5.
    EXPECT_FLOAT_EQ(ArenaRankingMath::CalculatePoints(1000, 1000, 9).first, 1030.f);
    // Equal scores win half of K, 50 / 2 = 25, so a streak of 3 gives 1028, and the streak of 9
    // above counts as 5 and gives 1030.
    EXPECT_FLOAT_EQ(ArenaRankingMath::CalculatePoints(1000, 1000, 3).first, 1028.f);
    // Each player's own score chooses his K, and a limit belongs to the step above it: 1599.9
    // still has 50, 1600 has 45.
    EXPECT_EQ(ArenaRankingMath::GetK(1599.9f), 50);
    EXPECT_EQ(ArenaRankingMath::GetK(1600), 45);
    EXPECT_EQ(ArenaRankingMath::GetK(2000), 40);
    EXPECT_EQ(ArenaRankingMath::GetK(2400), 35);
}

}  // namespace
