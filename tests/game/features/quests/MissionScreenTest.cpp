// The daily quest tab's contents: the rows' order and states, the point bar, the time left of
// the day and the go buttons' table.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/EconomyRows.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/MissionScreen.h"
#include "tests/support/BareHub.h"
#include "tests/game/features/quests/QuestTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace QuestTest {
namespace {

using namespace std::chrono;
using Strings = std::vector<std::string>;

// Builds a daily quest manager from rows made in each test, moves the trackers its quests read,
// and checks the plain values that the mission screen's functions return. Progress lives in the
// static Statistic registry and not in the manager, so a test moves a quest on by writing to a
// tracker by name. Build has to run before a test touches manager_ or points_, which are null
// until then. The countdown and the go buttons need no manager, so their tests skip Build and pass
// times or hooks straight in.
class MissionScreenTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        hub_ = MakeBareHub();
        // The bare hub's own daily quests have already registered those names, and registering a
        // taken name throws, so the registry is emptied in between.
        Statistic::Reset();  // this test's quest manager registers the daily trackers
    }
    void TearDown() override {
        // Goes from user to used: the manager was built on points_ and on objects of the hub, so
        // it is destroyed before both.
        manager_.reset();
        points_.reset();
        hub_.reset();
        QuestFixture::TearDown();
    }
    // Each reward row takes its id from its threshold, so 20 becomes "PR_20". Call it once per
    // test: a second call would destroy the first controller while the first manager, built on it,
    // still stands.
    void Build(std::vector<DailyQuestData> quests, std::vector<int> rewardPoints = {}) {
        std::vector<std::shared_ptr<DailyQuestData>> questRows;
        for (auto& q : quests) questRows.push_back(std::make_shared<DailyQuestData>(std::move(q)));
        std::vector<std::shared_ptr<PointRewardData>> rewardRows;
        for (int point : rewardPoints) {
            auto row = std::make_shared<PointRewardData>();
            row->Id = "PR_" + std::to_string(point);
            row->Point = point;
            rewardRows.push_back(row);
        }
        points_ = std::make_unique<PointRewardController>(*hub_->LootFactory, rewardRows);
        manager_ = std::make_unique<DailyQuestManager>(questRows, hub_->PlayerData->AdventureProgression, *points_, *hub_->LootFactory,
                                                       *hub_->LootHandler, TestHooks::StubUnsetHooks(QuestServices{}), *hub_->PlayerData);
        manager_->ResetDailyQuest();
    }
    static DailyQuestData Quest(std::string id, std::string tracker, float target) {
        return {.Id = std::move(id), .Active = true, .TrackerKey = std::move(tracker), .TrackerValue = target};
    }
    Strings Order() const {
        Strings ids;
        for (const DailyQuest* quest : OrderDailyQuestRows(*manager_)) ids.push_back(quest->Id());
        return ids;
    }

    BareHubPtr hub_;
    std::unique_ptr<PointRewardController> points_;
    std::unique_ptr<DailyQuestManager> manager_;
};

TEST_F(MissionScreenTest, RowsShowUnclaimedClaimableFirstThenInProgressThenClaimed) {
    Build({Quest("A", "DAILY_KILL_MONSTER", 5), Quest("B", "DAILY_KILL_ELITE", 5), Quest("C", "DAILY_KILL_BOSS", 5),
           Quest("D", "DAILY_COMPLETE_STAGE", 5)});
    // The false keeps the change event from being raised, so the order has to come from the values
    // as they stand when Order() asks.
    for (const char* tracker : {"DAILY_KILL_MONSTER", "DAILY_KILL_ELITE", "DAILY_COMPLETE_STAGE"}) Statistic::SetFloatValueToTracker(tracker, 5, false);
    Statistic::SetFloatValueToTracker("DAILY_KILL_BOSS", 2, false);
    // A, B and D stand at 5 of 5 and C at 2 of 5. Claiming A leaves B and D claimable in their row
    // order, then C, then A.
    manager_->FindQuest("A")->IsClaim = true;
    EXPECT_EQ(Order(), (Strings{"B", "D", "C", "A"}));
}

TEST_F(MissionScreenTest, AReachedQuestShowsItsClaimButtonThenTheCompleteText) {
    Build({Quest("Q", "DAILY_KILL_MONSTER", 30)});
    // 35.7 of 30 shows as "35/30": the fraction is dropped, not rounded up, and the count is not
    // capped at the target.
    Statistic::SetFloatValueToTracker("DAILY_KILL_MONSTER", 35.7f, false);
    DailyQuest& quest = *manager_->FindQuest("Q");
    QuestRowState row = DailyQuestRowState(quest);
    EXPECT_EQ(row.progressText, "35/30");
    EXPECT_TRUE(row.claimButton);
    EXPECT_FALSE(row.goButton);
    EXPECT_TRUE(row.rewardGroup);

    // The tracker still stands at 35.7, so being claimed outranks being reached.
    quest.IsClaim = true;
    row = DailyQuestRowState(quest);
    EXPECT_FALSE(row.claimButton || row.goButton || row.rewardGroup || row.rewardIcons);

    Statistic::SetFloatValueToTracker("DAILY_KILL_MONSTER", 3, false);
    quest.IsClaim = false;
    // A row state is a snapshot and has to be asked for again after each change. 3 of 30 gives
    // 0.1.
    row = DailyQuestRowState(quest);
    EXPECT_TRUE(row.goButton);
    EXPECT_FALSE(row.claimButton);
    EXPECT_FLOAT_EQ(row.progress, 0.1f);
}

TEST_F(MissionScreenTest, FortyFivePointsFillTheBarToNearlyHalfWithTwoOverlays) {
    Build({}, {20, 40, 60, 80, 100});
    // 45 against a highest reward of 100 gives 0.45. The overlays follow the reward rows: 20 and
    // 40 are reached, 60 is not.
    points_->SetPoint(45);
    const PointBarState bar = DailyQuestPointBar(*manager_);
    EXPECT_FLOAT_EQ(bar.fill, 0.45f);
    EXPECT_EQ(bar.overlays, (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(MissionScreenTest, TheCountdownShowsHoursMinutesAndSecondsOfTheDayLeft) {
    const DateTime midnight = Tallowpine::Util::DateTimeExtension::UtcNow();  // any start of a day will do
    const DateTime end = midnight + hours(24);
    EXPECT_EQ(DailyQuestTimeLeftText(end, end - seconds(2)), "00:00:02");
    // 23:59:59.5 is left here, and the half second is dropped.
    EXPECT_EQ(DailyQuestTimeLeftText(end, midnight + milliseconds(500)), "23:59:59");
    // Past the end the text stays at zero and does not turn negative.
    EXPECT_EQ(DailyQuestTimeLeftText(end, end + seconds(3)), "00:00:00");
}

TEST_F(MissionScreenTest, GoButtonsOpenTheirPlacesAndRefuseValuesOutsideTheTable) {
    Strings opened;
    MissionRedirects r;
    auto note = [&opened](const char* what) { return [&opened, what] { opened.push_back(what); }; };
    r.openShop = note("shop");
    r.openSignIn = note("sign-in");
    r.openSaveGame = note("save");
    r.openArena = note("arena");
    r.openInventory = note("inventory");
    r.showLockedNotice = [&opened](const std::string& key) { opened.push_back("notice " + key); };
    bool signedIn = false;
    r.isSignedIn = [&signedIn] { return signedIn; };
    r.arenaUnlocked = [] { return false; };
    TestHooks::StubUnsetHooks(r);  // the black market stays locked

    // True means that the table knows the name, not that a place opened: the locked arena and
    // black market only show a notice and still return true.
    for (const char* place : {"Shop", "Store", "SaveGame", "Arena", "BlackMarket", "Inventory"}) EXPECT_TRUE(RedirectToMenuScene(r, place));
    // The hook captured this flag by reference and is asked again on each redirect, so the same
    // "SaveGame" now saves where it first led to the sign-in.
    signedIn = true;
    EXPECT_TRUE(RedirectToMenuScene(r, "SaveGame"));
    EXPECT_EQ(opened, (Strings{"shop", "shop", "sign-in", "notice Noti_CannotUnlockArena", "notice Locked", "inventory", "save"}));

    opened.clear();
    for (const char* outside : {"Blacksmith", "Settings", "None"}) {
        Host::LogCapture log;
        EXPECT_FALSE(RedirectToMenuScene(r, outside));
        EXPECT_TRUE(log.Contains(std::string("Not implement function for this scene type ") + outside));
    }
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace QuestTest
