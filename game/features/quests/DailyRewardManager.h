#pragma once
// The 28-day login calendar: one more day becomes claimable every 24 hours from the calendar's
// first day, unclaimed days stay open, and once all 28 are taken the next recalculation starts a
// new month, from then on with the second-month table.

#include <memory>
#include <string>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/features/items/Loot.h"
#include "game/features/quests/QuestServices.h"

namespace Framework {
struct DailyRewardRSData;
}

namespace Framework::Quests {

using Tallowpine::Util::DateTime;

// One day of the calendar.
class RewardDataRuntime {
public:
    explicit RewardDataRuntime(int day) : Day(day) {}
    int Day;  // 1..28
    LootPtr lootReward;  // none for a row without loot
    Host::SpritePtr OverrideIcon;
    bool isTaken = false;
    DateTime readyTakenBy{};

    void SetLoot(LootPtr loot) { lootReward = std::move(loot); }
    void SetTaken(bool taken) { isTaken = taken; }
    bool IsTaken() const { return isTaken; }
    DateTime ReadyTakenBy() const { return readyTakenBy; }
};

class DailyRewardManager {
public:
    static constexpr int MaxMonthlyRewards = 28;

    DailyRewardManager(LootHandler& lootHandler, QuestServices services, LootFactory& lootFactory,
                       const std::vector<std::shared_ptr<DailyRewardRSData>>& firstMonthRows,
                       const std::vector<std::shared_ptr<DailyRewardRSData>>& secondMonthRows);
    DailyRewardManager(const DailyRewardManager&) = delete;
    DailyRewardManager& operator=(const DailyRewardManager&) = delete;

    // After the save is loaded.
    void InitData();
    // Starts a new month when all 28 are taken, then dates every day from firstDay.
    void CalculateDailyReward();
    // The month's loot for each day, made anew.
    void ChooseMonthData();
    bool CheckCanResetNow() const;
    void ResetRewards();

    // Whole days since firstDay, truncated toward zero (negative while it lies ahead).
    int IndexOfLastRewardCanBeTaken() const;
    // Day e for e elapsed days, day 28 from then on; none before the first day.
    RewardDataRuntime* GetTodayReward();
    // The open, untaken day at that index; none otherwise.
    RewardDataRuntime* FindRewardAt(int index);
    // Grants, queues, marks taken and saves; false for a locked, taken or missing day.
    bool TryClaimRewardAt(int index);
    bool HasClaimableRewards() const;

    // The doubled reward was already used within the calendar's current 24-hour day.
    bool IsReceiveRewardToday() const;
    void UseX2Reward();

    DateTime firstDay{};
    DateTime resetDay{};  // read by the dialogs' countdown only
    std::vector<RewardDataRuntime> rewards;
    int lastDayReceiveDoubleReward = -1;
    bool IsSecondMonth = false;

private:
    LootHandler& _lootHandler;
    QuestServices _services;
    LootFactory& _lootFactory;
    std::vector<std::shared_ptr<DailyRewardRSData>> _firstMonthRows, _secondMonthRows;
};

}  // namespace Framework::Quests
