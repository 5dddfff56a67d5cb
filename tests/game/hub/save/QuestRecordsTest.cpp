// The quest, reward, event and setting records, and the account.

#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/arena/ArenaManager.h"
#include "framework/util/CultureDateText.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/time/Clock.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Tallowpine::Util::DateTimeExtension;

// Moves settings, quests, rewards, events and the account between their records and the live
// objects behind hub_, in both directions. Some tests pass a SaveRootVer0 straight to one loader
// or saver; others go through manager_ and the Save-2 file. Live values are often set to something
// else before a load, so that a correct result can only have come from the record. Dates are set
// relative to the current time, because the daily quest loader also refreshes the day and would
// clear a record whose day has ended.
TEST_F(SaveFixture, AFirstLoadGivesDefaultSettingsNoTutorialAndAFreshCalendar) {
    hub_->SettingSave->MusicVolume = 0.2f;
    hub_->TutorialSave->CompleteCrafting = true;
    manager_->Load();
    EXPECT_EQ(hub_->SettingSave->MusicVolume, 1);
    EXPECT_EQ(hub_->SettingSave->SFXVolume, 1);
    EXPECT_EQ(hub_->SettingSave->CurrentLanguage, SystemLanguage::English);
    EXPECT_FALSE(hub_->TutorialSave->CompleteCrafting);
    EXPECT_FALSE(hub_->TutorialSave->IsFinishAllTut());
    EXPECT_EQ(hub_->DailyRewardManager->lastDayReceiveDoubleReward, -1);
    EXPECT_EQ(hub_->DailyRewardManager->resetDay, DateTimeExtension::MinValue());
}

TEST_F(SaveFixture, SavingRightAfterLoadingWritesTheLiveRecordsThatWereLoaded) {
    SaveRootVer0 root;
    root.TutorialSave.CompleteFirstPlayAdventure = true;
    root.TutorialSave.CompleteWeaponSwitch = true;
    // None of these equals the first-load defaults of 1, 1 and English, so a load that fell back
    // to the defaults would show up.
    root.SettingSave = {0.25f, 0.5f, SystemLanguage::Vietnamese};
    root.UserAnalyticSave.ShowBowPackCount = 3;
    root.UserAnalyticSave.BuyHammerPackFirstTime = true;
    root.XmasSave.ClaimedXmasDailyGift = {{"day1", true}};
    root.XmasSave.XmasChargePoint = 40;
    root.AccountSave.UserId = std::string("u-7");
    root.AccountSave.AccountName = std::string("Ana");
    root.AccountSave.AccountTypeString = AccountType::Google;
    root.AccountSave.LastSaveTime = std::string("01/01/2020 10:00:00");
    // Written directly to the store, so the manager's first load finds an existing profile and
    // does not set up a new game.
    SaveStore::Write("Save-2", Json(root), SettingsForVersion(2));
    manager_->Load();
    // Time passes between load and save, so a refreshed save time differs from the moment of
    // loading as well as from the stored 2020 date.
    Host::Clock::Advance(std::chrono::hours(5));
    manager_->Save();

    const Json file = Json(root);
    const Json written = SaveStore::Read("Save-2", SettingsForVersion(2));
    // These four sections must come back unchanged, down to key order and number format, since
    // their dumped text is compared. The account is checked field by field because its save time
    // changes.
    for (const char* key : {"TutorialSave", "SettingSave", "UserAnalyticSave", "XmasSave"})
        EXPECT_EQ(written.at(key).dump(), file.at(key).dump()) << key;
    const Json& account = written.at("AccountSave");
    EXPECT_EQ(account.at("UserId"), "u-7");
    EXPECT_EQ(account.at("AccountName"), "Ana");
    // The account type is written as the enum's number, not as its name, despite the key.
    EXPECT_EQ(account.at("AccountTypeString"), 2);
    // The save time is refreshed, in the device's culture (the invariant one here).
    EXPECT_EQ(account.at("LastSaveTime"), "01/01/2026 05:00:00");
    // The account held in memory gets the same new time as the file.
    EXPECT_EQ(Account::Save().LastSaveTime, "01/01/2026 05:00:00");
}

TEST_F(SaveFixture, DailyQuestsMatchPointRewardsByPlaceAndQuestsById) {
    UseDailyQuests(*hub_, {"kill", "craft"}, {{"p20", 20}, {"p40", 40}});
    auto& m = *hub_->DailyQuestManager;
    SaveRootVer0 root;
    // Three records meet two live rewards. The first applies to p20 although its id is "other",
    // the second applies to p40, and the third has no place to go and is ignored.
    root.DailyQuestSave.PointRewards = {{std::string("other"), true}, {std::string("p40"), false}, {std::string("p60"), true}};
    // Quests go by id instead: "craft" is first in the record but second among the live quests,
    // and "yesterday" matches none.
    root.DailyQuestSave.QuestSaves = {{std::string("craft"), true}, {std::string("yesterday"), true}};
    root.DailyQuestSave.CurrentPoint = 35;
    // A day that has not ended: the loaded state stands.
    root.DailyQuestSave.EndQuestTime = DateTimeExtension::ToUniversalBinaryString(DateTimeExtension::UtcNow() + std::chrono::hours(3));
    DailyQuestLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    const auto& rewards = m.PointController().ActivePointRewards();
    EXPECT_TRUE(rewards[0]->Receive);  // by position, whatever its id
    EXPECT_FALSE(rewards[1]->Receive);
    EXPECT_FALSE(m.ActiveQuests()[0]->IsClaim);
    EXPECT_TRUE(m.ActiveQuests()[1]->IsClaim);
    EXPECT_EQ(m.CurrentPoint(), 35);

    // The loader asks for the day's refresh: once the saved day has ended, the load starts today afresh.
    root.DailyQuestSave.EndQuestTime = DateTimeExtension::ToUniversalBinaryString(DateTimeExtension::UtcNow() - std::chrono::hours(1));
    DailyQuestLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    // The record still says that craft is claimed and that there are 35 points, so false and 0 can
    // only come from the refresh that follows the loading.
    EXPECT_FALSE(m.ActiveQuests()[1]->IsClaim);
    EXPECT_EQ(m.CurrentPoint(), 0);
}

TEST_F(SaveFixture, TheQuestEnginesFieldsOfADailyQuestEntryRoundTripByteForByteAndAreNotWrittenWhenAbsent) {
    UseDailyQuests(*hub_, {"kill", "craft"}, {{"p20", 20}, {"p40", 40}});
    // Only the first quest has QuestState and QuestGoalSaves. Its goals include a fractional step
    // and an extra key, which must survive as they are.
    const std::string text = R"json({"StartQuestTime": null, "EndQuestTime": null, "CurrentPoint": 25,
        "PointRewards": [{"Id": "p20", "Receive": true}, {"Id": "p40", "Receive": false}],
        "QuestSaves": [{"QuestDataId": "kill", "ReceiveReward": true, "QuestState": 2,
                        "QuestGoalSaves": [{"CurrentStep": 30, "Note": "x"}, {"CurrentStep": 1.5}]},
                       {"QuestDataId": "craft", "ReceiveReward": false}],
        "LastDifficulty": 0})json";
    Json section = Json::parse(text);
    // Midnight UTC of the current day. The end, 24 hours later, is then ahead at whatever hour the
    // test runs, so the load does not start a new day and wipe the entries.
    const Tallowpine::Util::DateTime start = std::chrono::floor<std::chrono::days>(DateTimeExtension::UtcNow());
    // Replaces the null of a key that is already there, so the keys keep their order for the text
    // comparison.
    section["StartQuestTime"] = DateTimeExtension::ToUniversalBinaryString(start);
    section["EndQuestTime"] = DateTimeExtension::ToUniversalBinaryString(start + std::chrono::hours(24));
    // The record keeps them as read.
    const DailyQuestSave record = section.get<DailyQuestSave>();
    // Checks the conversion between JSON and record alone, before any live quest is involved; the
    // comparison after the saver covers the whole way round.
    EXPECT_EQ(Json(record).dump(), section.dump());
    // The daily quests' load and save keep them on their entries, and write none where none were.
    SaveRootVer0 root;
    root.DailyQuestSave = record;
    DailyQuestLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    DailyQuestSaverVer0().Save(2, root, hub_->RecordOwners());
    EXPECT_EQ(Json(root.DailyQuestSave).dump(), section.dump());
    const Json written = Json(root.DailyQuestSave).at("QuestSaves").at(1);
    // The keys must be missing altogether; a null or an empty list would change the text of an
    // entry that never had them.
    EXPECT_FALSE(written.contains("QuestState"));
    EXPECT_FALSE(written.contains("QuestGoalSaves"));
}

TEST_F(SaveFixture, StatisticsAndAchievementsOfThingsTheGameNoLongerHasAreDroppedAtTheNextSave) {
    // The trackers are static and shared between tests; without the reset, counters left by others
    // would appear in the exact map compared below.
    Quests::Statistic::Reset();  // just these two counters
    Quests::StatisticDirector::NewFloatValueTracker("CASH_SPEND");
    Quests::StatisticDirector::NewFloatValueTracker("KILLS");
    AddAchievementSeries(*hub_, "Hunter");
    SaveRootVer0 root;
    // Values are stored as text. OLD_COUNTER has no tracker, and CASH_SPEND has a tracker but no
    // record.
    root.StatisticSave.Statistics = {{"KILLS", "1234.5"}, {"OLD_COUNTER", "3"}};
    // After the series name come the check index and the reward index; the different values 2 and
    // 1 would reveal a swap.
    root.AchievementSave.AchievementSaves = {{std::string("Hunter"), 2, 1}, {std::string("Retired"), 4, 4}};
    Host::LogCapture log;
    StatisticLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    AchievementLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_FLOAT_EQ(Quests::Statistic::GetFloatValueFromTracker("KILLS"), 1234.5f);
    EXPECT_EQ(hub_->AchievementDatabase->SeriesAchievement.Find("Hunter")->CurrentAchievementCheckIndex, 2);
    EXPECT_EQ(hub_->AchievementDatabase->SeriesAchievement.Find("Hunter")->AchievementRewardIndex, 1);
    EXPECT_TRUE(log.ContainsSubstring("achievement series Retired but database does not contain"));

    // An empty root takes the saved data, so whatever is found in it was written by the savers and
    // not left over from the loaded record.
    SaveRootVer0 written;
    StatisticSaverVer0().Save(2, written, hub_->RecordOwners());
    AchievementSaverVer0().Save(2, written, hub_->RecordOwners());
    // CASH_SPEND was never loaded and is still written, as "0": the saver goes by the trackers
    // that exist.
    EXPECT_EQ(written.StatisticSave.Statistics, (std::map<std::string, std::string>{{"CASH_SPEND", "0"}, {"KILLS", "1234.5"}}));
    // The bare catalogue holds the rank series, then the one added; a stale save entry is not kept.
    ASSERT_EQ(written.AchievementSave.AchievementSaves.size(), 2u);
    EXPECT_EQ(written.AchievementSave.AchievementSaves[0].SeriesName, Quests::AchievementDatabase::kRankSeriesKey);
    EXPECT_EQ(written.AchievementSave.AchievementSaves[1].SeriesName, "Hunter");
    EXPECT_EQ(written.AchievementSave.AchievementSaves[1].CurrentLevelInSeries, 2);
}

TEST_F(SaveFixture, SurplusDailyRewardFlagsAreSkippedWithALog) {
    // Three rewards face five flags, so the flags at index 3 and 4 have no reward to set.
    hub_->DailyRewardManager->rewards.resize(3, Quests::RewardDataRuntime(0));
    SaveRootVer0 root;
    root.DailyRewardSaveData.DailyRewardDaysTaken = {true, false, true, true, true};
    root.DailyRewardSaveData.LastDayReceiveDoubleReward = 2;
    Host::LogCapture log;
    DailyRewardLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_TRUE(log.ContainsSubstring("the rest are skipped"));
    std::vector<bool> taken;
    for (const auto& r : hub_->DailyRewardManager->rewards) taken.push_back(r.isTaken);
    EXPECT_EQ(taken, (std::vector<bool>{true, false, true}));
    // The surplus flags do not stop the load; the field stored beside them is still read.
    EXPECT_EQ(hub_->DailyRewardManager->lastDayReceiveDoubleReward, 2);
}

TEST_F(SaveFixture, TheArenaRecordRoundTripsThroughItsManager) {
    auto& arena = *hub_->ArenaManager;
    arena.ReceiveRewardIndex = 3;
    arena.Unlock = true;
    arena.NeedRefreshNewCompetitor = true;
    // Thirty hours back is more than a day, and the load must still return this very time without
    // moving it forward.
    arena.LastResetDailyRewardDateTime = DateTimeExtension::UtcNow() - std::chrono::hours(30);
    SaveRootVer0 root;
    ArenaSaverVer0().Save(2, root, hub_->RecordOwners());
    const auto last = arena.LastResetDailyRewardDateTime;
    // The saved values are wiped from the manager, so the checks after the load can only pass on
    // what the record held.
    arena.ReceiveRewardIndex = 0;
    arena.Unlock = arena.NeedRefreshNewCompetitor = false;
    arena.LastResetDailyRewardDateTime = {};
    ArenaLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(arena.ReceiveRewardIndex, 3);
    EXPECT_TRUE(arena.Unlock);
    EXPECT_TRUE(arena.NeedRefreshNewCompetitor);
    // Compared for exact equality, so the stored form of the date must not lose precision.
    EXPECT_EQ(arena.LastResetDailyRewardDateTime, last);
    EXPECT_EQ(root.ArenaSave.LastSeason, 0);
}

TEST_F(SaveFixture, TheEventsStartDateSurvivesASaveAndARestartAndAnOlderFileReadsItEmpty) {
    manager_->Load();
    hub_->XmasManager->save.XmasStartDate = std::string("2025-12-20T00:00:00");
    hub_->XmasManager->save.XmasChargePoint = 7;
    manager_->Save();
    // Clears the live record, so the next load has to bring both values back from the file.
    hub_->XmasManager->save = {};
    manager_->Load();
    EXPECT_EQ(hub_->XmasManager->save.XmasStartDate, std::optional<std::string>("2025-12-20T00:00:00"));
    EXPECT_EQ(hub_->XmasManager->save.XmasChargePoint, 7);

    Json older = Json(SaveRootVer0{});
    // Replaces the whole section with one that lacks XmasStartDate, the shape of a file written
    // before that field existed.
    older["XmasSave"] = {{"ClaimedXmasDailyGift", Json::object()}, {"XmasChargePoint", 4}, {"ClaimedXmasChargePoint", Json::object()}};
    SaveStore::Write("Save-2", older, SettingsForVersion(2));
    manager_->Load();
    // The previous load left a date in the live record; a file without one must clear it, not
    // leave the old date standing.
    EXPECT_FALSE(hub_->XmasManager->save.XmasStartDate.has_value());
    EXPECT_EQ(hub_->XmasManager->save.XmasChargePoint, 4);
}

}  // namespace
}  // namespace SaveTest
