// The adventure progress: a new profile's shape, the unlocked difficulties, the stage-count index,
// the out-of-range answers of a map, finished-stage counts and the replay rewards' tables and reset.

#include "game/features/stages/adventure/AdventureProgression.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "host/log/Log.h"
#include "host/time/Clock.h"

namespace {

using Framework::Data::Difficulty;
using Framework::Stages::AdventureMapProgression;
using Framework::Stages::AdventureProgression;
using Framework::Stages::XRewardHelper;

class AdventureProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // The clock is fixed before the profile is set up, so any time read during the setup is
        // already the manual one.
        Host::Clock::SetManual(Host::Clock::HeadlessStart());
        progression.SetUpNewAdventure();
    }
    void TearDown() override {
        // Clock and log are global, so both go back to their normal state after each test.
        Host::Clock::Reset();
        Host::Log::Reset();
    }
    // Dereferences without a null check, so it is meant only for maps that exist: 0 to 2 of the
    // four difficulties.
    AdventureMapProgression& Map(Difficulty d, int index) { return *progression.GetMapProgression(d, index); }
    AdventureProgression progression;
};

TEST_F(AdventureProgressionTest, ANewProfileHasOnlyTheFirstNormalStageOpen) {
    EXPECT_EQ(progression.UnlockedDifficulties(), std::vector<Difficulty>{Difficulty::Normal});
    EXPECT_EQ(progression.Difficulties().size(), 4u);
    EXPECT_EQ(progression.NumberOfMaps(), 3);
    EXPECT_EQ(progression.GetHighestUnlockedMapId(Difficulty::Normal), 0);
    EXPECT_EQ(progression.GetHighestStageUnlockedId(Difficulty::Normal, 0), 0);
    // -1 stands for no open map at all, as opposed to 0 for the first map.
    EXPECT_EQ(progression.GetHighestUnlockedMapId(Difficulty::Hard), -1);
    for (int m = 0; m < 3; ++m) EXPECT_TRUE(progression.IsMapLocked(Difficulty::Hard, m)) << m;
    EXPECT_FALSE(progression.IsMapLocked(Difficulty::Normal, 0));
    EXPECT_FALSE(progression.IsStageLocked(Difficulty::Normal, 0, 0));
    EXPECT_TRUE(progression.IsStageLocked(Difficulty::Normal, 0, 1));
    // Maps that do not exist: locked with no stars; a stage of one is not locked; its list is an error.
    EXPECT_TRUE(progression.IsMapLocked(Difficulty::Normal, 3));
    EXPECT_EQ(progression.GetTotalStarNumber(Difficulty::Normal, 3), 0);
    EXPECT_FALSE(progression.IsStageLocked(Difficulty::Normal, 7, 0));
    EXPECT_EQ(progression.GetHighestStageUnlockedId(Difficulty::Normal, 7), 0);
    // Without SetUpNewAdventure there are no maps to read: the highest map id falls back to 0, not
    // -1, while asking for the list throws.
    AdventureProgression empty;
    EXPECT_EQ(empty.GetHighestUnlockedMapId(Difficulty::Hard), 0);
    EXPECT_THROW(empty.GetMapProgressions(Difficulty::Hard), std::out_of_range);
}

TEST_F(AdventureProgressionTest, AStageCountNamesDifficultyMapAndStage) {
    struct Case {
        int count;
        AdventureProgression::StageIndex expected;
    };
    // A map has 12 stages and a difficulty 3 maps, so 36 stages: 17 is 1 * 12 + 5, and 143 is 3 *
    // 36 + 2 * 12 + 11, the very last. From 144 on the answer is the first Normal stage, not the
    // last Master one.
    for (const Case& c : {Case{0, {Difficulty::Normal, 0, 0}}, Case{17, {Difficulty::Normal, 1, 5}}, Case{36, {Difficulty::Hard, 0, 0}},
                          Case{143, {Difficulty::Master, 2, 11}}, Case{144, {Difficulty::Normal, 0, 0}}, Case{500, {Difficulty::Normal, 0, 0}}}) {
        const auto index = progression.ConvertStageCountToIndex(c.count);
        EXPECT_EQ(index, c.expected) << c.count;
    }
}

TEST_F(AdventureProgressionTest, DifficultiesStaySortedAndTheLastStageIsMaster) {
    // Unlocked out of order and once twice, to show that the list is kept sorted and free of
    // duplicates.
    progression.UnlockDifficulty(Difficulty::Expert);
    progression.UnlockDifficulty(Difficulty::Hard);
    progression.UnlockDifficulty(Difficulty::Hard);
    EXPECT_EQ(progression.UnlockedDifficulties(), (std::vector<Difficulty>{Difficulty::Normal, Difficulty::Hard, Difficulty::Expert}));
    EXPECT_EQ(progression.HighestUnlockedDifficulty(), Difficulty::Expert);

    Host::LogCapture log;
    // 4 is one past Master: the call logs it and leaves the list alone.
    progression.UnlockDifficulty(static_cast<Difficulty>(4));
    EXPECT_TRUE(log.Contains("unlock difficulty bigger than allowed: 4"));
    EXPECT_EQ(progression.UnlockedDifficulties().size(), 3u);
    // Here a too high difficulty is cut down to Master instead of being refused, and the map id is
    // stored all the same.
    progression.SetLastPlayedMapStage(static_cast<Difficulty>(5), 1, 2);
    EXPECT_TRUE(log.Contains("Cannot Set Difficulty bigger than Master"));
    EXPECT_EQ(progression.CurrentDifficulty, Difficulty::Master);
    EXPECT_EQ(progression.CurrentMapId, 1);

    Difficulty next = Difficulty::Normal;
    // At Master the call fails but still writes Master, so the output remains a valid difficulty.
    EXPECT_FALSE(progression.TryGetNextDifficulty(next));
    EXPECT_EQ(next, Difficulty::Master);
    // The next difficulty is counted from the one last played, not from the highest unlocked:
    // Normal gives Hard although Expert is open.
    progression.SetLastPlayedMapStage(Difficulty::Normal, 2, 11);
    EXPECT_TRUE(progression.TryGetNextDifficulty(next));
    EXPECT_EQ(next, Difficulty::Hard);
}

TEST_F(AdventureProgressionTest, AMapAnswersDefaultsOutsideItsStagesAndRewards) {
    AdventureMapProgression& map = Map(Difficulty::Normal, 0);
    Host::LogCapture log;
    // Reading or writing stars and asking for a lock tolerate a bad stage index: each logs one
    // error and gives a default or does nothing.
    EXPECT_EQ(map.GetStarNumber(12), 0);
    EXPECT_TRUE(map.IsStageLocked(-1));
    map.SetStarNumber(12, 3);
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"Stage index out of range 12", "Stage index out of range -1", "Stage index out of range 12"}));
    EXPECT_EQ(map.TotalStarNumber(), 0);
    // Unlocking a stage and the usable flag are strict instead and throw for an index outside 0 to
    // 11.
    EXPECT_THROW(map.UnlockStage(12), std::out_of_range);
    EXPECT_THROW(map.SetStageUsable(-1, false), std::out_of_range);
    EXPECT_THROW((void)map.IsStageUsable(40), std::out_of_range);

    EXPECT_FALSE(map.IsRewardCollected(5));
    // A map has three reward slots; writing to slot 5 is ignored and does not make the list grow.
    map.SetCollectReward(5, true);
    EXPECT_EQ(map.RewardProgressions, std::vector<bool>(3, false));
    map.SetCollectReward(1, true);
    EXPECT_TRUE(map.IsRewardCollected(1));
}

TEST_F(AdventureProgressionTest, FinishedStagesCountOnlyOpenStagesOfOpenMaps) {
    AdventureMapProgression& first = Map(Difficulty::Normal, 0);
    first.SetStarNumber(0, 3);
    first.SetStarNumber(1, 2);  // a locked stage with stars
    // Stage 0 is open from the start and has stars; stage 1 has stars but is locked, so only one
    // counts.
    EXPECT_EQ(first.GetFinishStages(), 1);
    AdventureMapProgression& hard = Map(Difficulty::Hard, 1);
    hard.UnlockStage(4);  // first stage still locked: the map does not count
    hard.SetStarNumber(4, 1);
    // Asked for by itself, the Hard map reports its one open stage with a star. The total below
    // leaves the map out because its first stage is locked, and so stays at Normal's 1.
    EXPECT_EQ(progression.NumberOfStagesFinish(1, Difficulty::Hard), 1);
    EXPECT_EQ(progression.GetTotalStagesFinished(), 1);
    // Stars are summed whatever the locks say: 3 + 2 on the Normal map and 1 on the Hard one.
    EXPECT_EQ(progression.GetTotalStarNumber(), 6);
    EXPECT_EQ(progression.GetTotalStarNumber(Difficulty::Normal, 0), 5);
    // Stage 5 is opened without a call for stages 1 to 4, and still becomes the highest.
    first.UnlockStage(5);
    EXPECT_EQ(first.GetHighestUnlockedStage()->StageId, 5);
    EXPECT_EQ(progression.GetHighestStageUnlockedId(Difficulty::Normal, 0), 5);
}

TEST_F(AdventureProgressionTest, ReplayRewardsFallWithUseAndResetAtTheirTime) {
    // 5, 4, 3, 2, 2, then the button is gone; outside the table the multiplier is 1.
    const float expected[] = {5, 4, 3, 2, 2};
    for (int use = 0; use < 5; ++use) {
        EXPECT_TRUE(progression.CanXPlayerExp());
        EXPECT_FLOAT_EQ(progression.GetRawPlayerExpMul(), expected[use]);
        // Level 30 has the full weight of 1, so the weighted multiplier equals the raw one.
        EXPECT_FLOAT_EQ(progression.GetXPlayerExpMul(30), expected[use]);
        // The getters don't use up a replay; the count moves only because the test raises it here.
        ++progression.XPlayerExpCount;
    }
    EXPECT_FALSE(progression.CanXPlayerExp());
    EXPECT_FLOAT_EQ(progression.GetRawPlayerExpMul(), 1.f);
    progression.XGoldCount = -3;
    EXPECT_FLOAT_EQ(progression.GetRawGoldMul(), 5.f);  // read at 0 for the label
    // The weighted getter does not clamp the count: -3 lies outside the table and gives 1, where
    // the raw getter gave 5.
    EXPECT_FLOAT_EQ(progression.GetXGoldMul(Difficulty::Master), 1.f);

    const XRewardHelper& x = progression.XReward();
    // The table value 5 times the weight 0.6 for level 31 gives 3.
    EXPECT_FLOAT_EQ(x.GetPlayerExpMul(0, 31), 3.f);
    // Full weight for levels 1 to 30 only.
    for (const auto& [level, weight] :
         std::vector<std::pair<int, float>>{{-3, 0.6f}, {0, 0.6f}, {1, 1.f}, {30, 1.f}, {31, 0.6f}})
        EXPECT_FLOAT_EQ(XRewardHelper::GetPlayerLevelWeight(level), weight) << level;
    EXPECT_FLOAT_EQ(x.GetMasteryExpMul(0, 100), 5.f);
    // Mastery keeps its full weight up to level 100; one level more turns 5 into 3.
    EXPECT_FLOAT_EQ(x.GetMasteryExpMul(0, 101), 3.f);
    EXPECT_FLOAT_EQ(x.GetGoldMul(1, Difficulty::Master), 4.f);
    EXPECT_FLOAT_EQ(XRewardHelper::GetGoldWeight(Difficulty::Expert), 0.7f);
    EXPECT_EQ(x.GetItemNumber(9), 1);

    progression.ResetXRewardTime = Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(2);
    // One second short of the reset time, so the update must leave the count of 5 alone.
    Host::Clock::Advance(std::chrono::hours(2) - std::chrono::seconds(1));
    progression.UpdateXRewardTime();
    EXPECT_EQ(progression.XPlayerExpCount, 5);
    Host::Clock::Advance(std::chrono::seconds(1));  // exactly the reset time
    progression.UpdateXRewardTime();
    EXPECT_EQ(progression.XPlayerExpCount, 0);
    // The gold count was left at -3 above, so this 0 shows that the reset covers both counters.
    EXPECT_EQ(progression.XGoldCount, 0);
    // The following reset is set a full day after the moment of this one.
    EXPECT_EQ(progression.ResetXRewardTime, Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(24));
}

}  // namespace
