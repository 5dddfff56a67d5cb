// The quest, reward, event and setting records, and the account.

#include "framework/util/CultureDateText.h"
#include "framework/util/DateTimeExtension.h"
#include "game/hub/save/RecordOwners.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/quests/StatisticManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/log/Log.h"

namespace Framework::Save {

using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::StringExtension;

// ---- achievements ----

// One entry per series, in the catalogue's order; entries of series the catalogue no longer has
// are not carried over (they were only ever read back as warnings).
void AchievementSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    auto& saves = root.AchievementSave.AchievementSaves;
    const auto& series = hub.AchievementDatabase->SeriesAchievement;
    // Sized to the catalogue first, so the index below stays in range whether the old list was
    // longer or shorter; the loop then rewrites the entries by position.
    saves.resize(series.size());
    std::size_t i = 0;
    for (const auto& [name, s] : series) {
        saves[i].SeriesName = name;
        saves[i].CurrentLevelInSeries = s->CurrentAchievementCheckIndex;
        // IsTaken carries the series' reward index, not a yes or no; the loader puts it back in
        // AchievementRewardIndex.
        saves[i].IsTaken = s->AchievementRewardIndex;
        ++i;
    }
}

void AchievementLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    auto& series = hub.AchievementDatabase->SeriesAchievement;
    for (const auto& save : root.AchievementSave.AchievementSaves) {
        const std::string name = save.SeriesName.value_or("");
        // Matched by name, so the order of the entries in the record does not matter.
        Quests::AchievementSeries* found = series.Find(name);
        if (!found) {
            Host::Log::Warning("Save game have save for this achievement series " + name +
                               " but database does not contain this series name. Maybe database might have been changed");
            continue;
        }
        found->CurrentAchievementCheckIndex = save.CurrentLevelInSeries;
        found->AchievementRewardIndex = save.IsTaken;
    }
    // Runs once after the loop, so the bonus stats are refreshed with the loaded indices in place
    // rather than the earlier ones.
    hub.AchievementDatabase->RefreshAchievementBonusStatToPlayer();
}

// ---- daily quests ----

void DailyQuestSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    const Quests::DailyQuestManager& m = *hub.DailyQuestManager;
    DailyQuestSave r;
    r.StartQuestTime = DateTimeExtension::ToUniversalBinaryString(m.StartDateTime);
    r.EndQuestTime = DateTimeExtension::ToUniversalBinaryString(m.EndDateTime);
    r.CurrentPoint = m.CurrentPoint();
    // Order matters here: the loader pairs rewards by position and does not use the stored id.
    for (const Quests::PointReward* reward : m.PointController().ActivePointRewards())
        r.PointRewards.push_back({reward->Id(), reward->Receive});
    for (const auto& quest : m.ActiveQuests()) {
        r.QuestSaves.push_back(
            {quest->Id(), quest->IsClaim, quest->KeptQuestState, quest->KeptQuestGoalSaves});
    }
    // Read before the move on the next line, which replaces the whole record and would otherwise
    // lose it.
    r.LastDifficulty = root.DailyQuestSave.LastDifficulty;  // not the daily quests' to write
    root.DailyQuestSave = std::move(r);
}

void DailyQuestLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    Quests::DailyQuestManager& m = *hub.DailyQuestManager;
    const DailyQuestSave& r = root.DailyQuestSave;
    m.StartDateTime = ReadRecordDate(r.StartQuestTime);
    m.EndDateTime = ReadRecordDate(r.EndQuestTime);
    // The reset comes before the record's flags are applied, so that it cannot undo them.
    m.ResetDailyQuest();
    // Point rewards match by position; those beyond today's are ignored.
    const auto& rewards = m.PointController().ActivePointRewards();
    // With five records and three rewards today, only the first three are set. The flags must be
    // in place before SetPoint below, or a reward already received would be granted again.
    for (std::size_t i = 0; i < r.PointRewards.size() && i < rewards.size(); ++i) rewards[i]->Receive = r.PointRewards[i].Receive;
    for (const auto& q : r.QuestSaves)
        if (Quests::DailyQuest* quest = q.QuestDataId ? m.FindQuest(*q.QuestDataId) : nullptr) {
            // Reached only for a record whose id the manager finds; state and goals are put back
            // as recorded, and the saver writes the same fields out again.
            quest->IsClaim = q.ReceiveReward;
            quest->KeptQuestState = q.QuestState;
            quest->KeptQuestGoalSaves = q.QuestGoalSaves;
        }
    // Rewards reached but not marked received are granted now.
    m.PointController().SetPoint(r.CurrentPoint);
    // A day that has ended starts today afresh.
    m.RefreshDailyQuestTimer();
}

// ---- daily rewards ----

void DailyRewardSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    const Quests::DailyRewardManager& m = *hub.DailyRewardManager;
    DailyRewardSaveData r;
    r.FirstDayTaken = DateTimeExtension::ToUniversalBinaryString(m.firstDay);
    r.ResetDay = DateTimeExtension::ToUniversalBinaryString(m.resetDay);
    // One flag per calendar entry, in order; the position is the only link to the day, as no id is
    // stored.
    for (const auto& reward : m.rewards) r.DailyRewardDaysTaken.push_back(reward.isTaken);
    r.LastDayReceiveDoubleReward = m.lastDayReceiveDoubleReward;
    r.SecondMonth = m.IsSecondMonth;
    root.DailyRewardSaveData = std::move(r);
}

void DailyRewardLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    Quests::DailyRewardManager& m = *hub.DailyRewardManager;
    const DailyRewardSaveData& r = root.DailyRewardSaveData;
    m.firstDay = ReadRecordDate(r.FirstDayTaken);
    m.resetDay = ReadRecordDate(r.ResetDay);
    m.IsSecondMonth = r.SecondMonth;
    m.lastDayReceiveDoubleReward = r.LastDayReceiveDoubleReward;
    // Has to follow the copies above, as it replaces two of them; the first day and the month flag
    // keep the record's values even on a first load.
    if (firstLoad) {
        m.lastDayReceiveDoubleReward = -1;
        m.resetDay = DateTimeExtension::MinValue();
    }
    // Thirty-one flags against a calendar of 28 apply 28 and log a warning; with 20 flags, days 21
    // to 28 keep the state they had.
    const std::size_t days = std::min(r.DailyRewardDaysTaken.size(), m.rewards.size());
    for (std::size_t i = 0; i < days; ++i) m.rewards[i].SetTaken(r.DailyRewardDaysTaken[i]);
    if (r.DailyRewardDaysTaken.size() > m.rewards.size())
        Host::Log::Warning("Daily reward save has " + std::to_string(r.DailyRewardDaysTaken.size()) + " days taken but the calendar has " +
                           std::to_string(m.rewards.size()) + "; the rest are skipped");
}

// ---- statistics and the seasonal event ----

void StatisticSaverVer0::Save(int, SaveRootVer0& root, RecordOwners&) { Quests::StatisticManager::SaveAllStatistic(root.StatisticSave); }

// The statistics are reached through static calls, so the hub is not used in either direction.
void StatisticLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners&, bool) {
    Quests::StatisticManager::LoadAllStatistic(root.StatisticSave);
}

void XmasSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) { root.XmasSave = hub.XmasManager->save; }

// The event's record is assigned whole both ways, with no field picked out, so a field added to it
// needs no change here.
void XmasLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) { hub.XmasManager->save = root.XmasSave; }

// ---- the live records the hub holds ----

void TutorialSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) { SaveLiveRecord(hub.TutorialSave, root.TutorialSave); }
// In these pairs the hub's record is the first argument both ways; the function called, not the
// argument order, decides the direction.
void TutorialLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) { LoadLiveRecord(hub.TutorialSave, root.TutorialSave); }
void SettingSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) { SaveLiveRecord(hub.SettingSave, root.SettingSave); }
void SettingLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) { LoadLiveRecord(hub.SettingSave, root.SettingSave); }
void UserAnalyticSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    SaveLiveRecord(hub.UserAnalyticSave, root.UserAnalyticSave);
}
void UserAnalyticLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    LoadLiveRecord(hub.UserAnalyticSave, root.UserAnalyticSave);
}

// ---- arena and account ----

void ArenaSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    const Arena::ArenaManager& m = *hub.ArenaManager;
    // Fills the root's record in place; any field not set here keeps the value the root had.
    ArenaSave& r = root.ArenaSave;
    r.DailyRewardReceiveIndex = m.ReceiveRewardIndex;
    r.LastDailyRewardDateTime = DateTimeExtension::ToUniversalBinaryString(m.LastResetDailyRewardDateTime);
    r.NeedRefreshNewEnemy = m.NeedRefreshNewCompetitor;
    r.Unlock = m.Unlock;
}

void ArenaLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    Arena::ArenaManager& m = *hub.ArenaManager;
    const ArenaSave& r = root.ArenaSave;
    // Mirrors the saver field by field. Three of the four have other names in the record, so a new
    // field must be added on both sides.
    m.ReceiveRewardIndex = r.DailyRewardReceiveIndex;
    m.LastResetDailyRewardDateTime = ReadRecordDate(r.LastDailyRewardDateTime);
    m.NeedRefreshNewCompetitor = r.NeedRefreshNewEnemy;
    m.Unlock = r.Unlock;
}

void AccountSaverV0::Save(int, SaveRootVer0& root, RecordOwners&) {
    // The one record kept as the device's culture writes a date (the compare screen shows it).
    Account::Save().LastSaveTime =
        Tallowpine::Util::CultureDateText::Format(DateTimeExtension::UtcNow(), Tallowpine::Util::DeviceCulture::Current());
    // Copied after the time is stamped, so the root and the live account carry the same save time.
    root.AccountSave = Account::Save();
}

// The loaded record becomes the live account, including the LastSaveTime written by the saver,
// which the next save overwrites.
void AccountLoaderV0::Load(int, SaveRootVer0& root, RecordOwners&, bool) { Account::SetSave(root.AccountSave); }

}  // namespace Framework::Save
