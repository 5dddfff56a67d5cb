#pragma once
// Thin stand-ins for the quests, achievements, daily rewards and events module, with the names
// the quest and reward records use. When the module lands, delete this file.

#include <map>
#include <string>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/save/records/QuestRecords.h"

namespace Framework::Quests {

using Tallowpine::Util::DateTime;

struct AchievementSeries {
    int CurrentAchievementCheckIndex = 0;
    int AchievementRewardIndex = 0;
};

class AchievementDatabase {
public:
    // By series name, in name order.
    std::map<std::string, AchievementSeries> SeriesAchievement;
    int BonusRefreshes = 0;  // how often the bonus stats were put on the player
    void RefreshAchievementBonusStatToPlayer() { ++BonusRefreshes; }
};

struct DailyQuest {
    std::string Id;  // the quest row's id
    bool IsClaim = false;
};

struct PointReward {
    std::string Id;
    bool IsTaken = false;
};

class PointRewardController {
public:
    std::vector<PointReward> ActivePointRewards;
    int CurrentPoint = 0;
    void SetPoint(int point) { CurrentPoint = point; }
};

class DailyQuestManager {
public:
    DateTime StartDateTime{}, EndDateTime{};
    std::vector<DailyQuest> ActiveQuests;
    PointRewardController PointRewards;
    int TimerRefreshes = 0;
    // A fresh day: nothing claimed or taken, no points.
    void ResetDailyQuest() {
        for (auto& q : ActiveQuests) q.IsClaim = false;
        for (auto& r : PointRewards.ActivePointRewards) r.IsTaken = false;
        PointRewards.CurrentPoint = 0;
    }
    void RefreshDailyQuestTimer() { ++TimerRefreshes; }
};

struct CalendarReward {
    bool Taken = false;
    void SetTaken(bool taken) { Taken = taken; }
};

class DailyRewardManager {
public:
    DailyRewardManager() : Rewards(28) {}
    DateTime FirstDay{}, ResetDay{};
    bool IsSecondMonth = false;
    int LastDoubledDay = 0;
    std::vector<CalendarReward> Rewards;  // one per calendar day, in order
};

// The seasonal event keeps its state in its record.
class XmasManager {
public:
    Save::XmasSave Record;
};

}  // namespace Framework::Quests
