#pragma once
// The daily quests: every day the active rows of "DailyQuestData", each a target on one float
// tracker; claiming pays the loot and the quest points, and the points grant the point rewards
// of "PointRewardData" as they reach them. The day runs from 00:00 to 00:00 UTC.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/features/items/Loot.h"
#include "game/features/quests/QuestServices.h"
#include "game/features/quests/Statistic.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
class PlayerData;
struct DailyQuestData;
struct PointRewardData;
namespace Stages {
class AdventureProgression;
}
}  // namespace Framework

namespace Framework::Quests {

using Tallowpine::Util::DateTime;

class DailyQuest {
public:
    // Looks the tracker up once; HasTracker tells whether the row named a float tracker.
    explicit DailyQuest(std::shared_ptr<DailyQuestData> data);
    DailyQuest(const DailyQuest&) = delete;
    DailyQuest& operator=(const DailyQuest&) = delete;

    const DailyQuestData& Data() const { return *data_; }
    const std::string& Id() const;
    bool HasTracker() const { return tracker != nullptr; }
    float CurrentValue() const { return tracker ? tracker->Value() : 0.f; }
    // Also true once claimed: callers test IsClaim too.
    bool IsClaimable() const;

    void StartTracking();
    void StopTracking() { subscription_.Unsubscribe(); }
    // On each change of the tracker: the first value at the target marks it done and runs OnComplete.
    void EvaluateCondition(float newValue);
    // Marks it done silently when the target is reached (the quest list on show).
    void CheckCondition();

    bool IsClaim = false;
    bool IsDone = false;
    std::function<void(DailyQuest&)> OnComplete;
    // The quest engine's state and goal saves (JSON text) of the quest's save entry: the daily
    // quests use neither, but each save writes them back as the load read them.
    std::optional<int> KeptQuestState;
    std::optional<std::string> KeptQuestGoalSaves;

private:
    std::shared_ptr<DailyQuestData> data_;
    std::shared_ptr<FloatValueTracker> tracker;
    Host::EventSubscription subscription_;
};

struct PointReward {
    const std::string& Id() const;
    std::shared_ptr<PointRewardData> Data;
    LootPtr Loot;  // made once from the row
    bool Receive = false;
};

// Quest points of the day and the point rewards they reach.
class PointRewardController {
public:
    PointRewardController(LootFactory& lootFactory, const std::vector<std::shared_ptr<PointRewardData>>& pointRewardData);
    PointRewardController(const PointRewardController&) = delete;
    PointRewardController& operator=(const PointRewardController&) = delete;

    // Points to 0, every reward locked, all of them active.
    void Reset();
    // A negative point is refused with an error log.
    void AddPoint(int point);
    void SetPoint(int point);

    int CurrentPoint() const { return _currentPoint; }
    int MaxPoint() const { return _maxPoint; }
    const std::vector<PointReward*>& ActivePointRewards() const { return _activePointRewards; }
    const std::vector<std::unique_ptr<PointReward>>& AllPointRewards() const { return _allPointRewards; }

    // Each active reward reached and not yet received, in order.
    Host::MulticastEvent<PointReward&> OnReachReward;

private:
    void InvokeListeners();

    std::vector<std::unique_ptr<PointReward>> _allPointRewards;
    std::vector<PointReward*> _activePointRewards;
    int _maxPoint = 0;
    int _currentPoint = 0;
};

class DailyQuestManager {
public:
    // Registers the nineteen daily trackers: before the other statistics, so it is built first.
    DailyQuestManager(const std::vector<std::shared_ptr<DailyQuestData>>& dailyQuestDatabase, Stages::AdventureProgression& progression,
                      PointRewardController& pointController, LootFactory& lootFactory, LootHandler& lootHandler,
                      QuestServices services, PlayerData& playerData);
    DailyQuestManager(const DailyQuestManager&) = delete;
    DailyQuestManager& operator=(const DailyQuestManager&) = delete;

    // Once per frame: at or past the end of the day, renews it and tracks the new quests.
    void Update();
    // Strictly after the end: a fresh day from today's midnight UTC (one reset however many days
    // passed). True when it renewed.
    bool RefreshDailyQuestTimer();
    void ResetTimer(DateTime startDateTime);
    // The nineteen daily trackers to 0, without events.
    void ResetTracker();
    // Points and point rewards reset; new quest objects from the active rows.
    void ResetDailyQuest();
    void StartTrackingQuest();
    void RefreshQuestCondition();
    void ClaimQuest(DailyQuest& quest);
    bool HasClaimableQuest() const;

    const std::vector<std::unique_ptr<DailyQuest>>& ActiveQuests() const { return _activeQuests; }
    DailyQuest* FindQuest(const std::string& id) const;
    int CurrentPoint() const { return _pointController.CurrentPoint(); }
    float CurrentProgress() const;
    PointRewardController& PointController() const { return _pointController; }

    DateTime StartDateTime{}, EndDateTime{};
    // The point reward just granted.
    Host::MulticastEvent<PointReward&> OnReward;
    // The per-frame check renewed the day: the quest objects are new.
    Host::MulticastEvent<> OnDayRenewed;

    // The names of the daily trackers in the order ResetTracker sets them.
    static const std::vector<std::string>& DailyTrackerNames();

private:
    void RegisterDailyTrackers();
    void QuestCompleteHandler(DailyQuest& quest);
    void OnReachPoint(PointReward& reward);
    // A loot the adjustment refuses is granted as it is, with an error.
    LootPtr AdjustToPlayerLevel(const LootPtr& loot, float levelBonus) const;
    void Grant(const LootPtr& loot);

    std::vector<std::shared_ptr<DailyQuestData>> _questDatabase;
    [[maybe_unused]] Stages::AdventureProgression& _progression;
    PointRewardController& _pointController;
    LootFactory& _lootFactory;
    LootHandler& _lootHandler;
    QuestServices _services;
    PlayerData& _playerData;
    std::vector<std::unique_ptr<DailyQuest>> _activeQuests;
    Host::EventSubscription _reachListener;
};

}  // namespace Framework::Quests
