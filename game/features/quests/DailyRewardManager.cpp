/*
 * Keeps the state of the login calendar: which days are open, which are taken and what each one
 * gives. InitData fills the days from the current month's table, then CalculateDailyReward rolls
 * over a finished month and dates each day from firstDay. Claims pass through FindRewardAt, which
 * refuses closed and taken days, before TryClaimRewardAt grants the loot and saves. The doubled
 * reward is tracked apart from the claims, by the day index of its last use.
 */
#include "game/features/quests/DailyRewardManager.h"

#include "game/core/HookWalk.h"

#include <chrono>

#include "game/data/rows/EconomyRows.h"
#include "host/log/Log.h"

namespace Framework::Quests {

using Tallowpine::Util::DateTimeExtension;
using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;

DailyRewardManager::DailyRewardManager(LootHandler& lootHandler, QuestServices services, LootFactory& lootFactory,
                                       const std::vector<std::shared_ptr<DailyRewardRSData>>& firstMonthRows,
                                       const std::vector<std::shared_ptr<DailyRewardRSData>>& secondMonthRows)
    : _lootHandler(lootHandler), _services(std::move(services)), _lootFactory(lootFactory), _firstMonthRows(firstMonthRows),
      _secondMonthRows(secondMonthRows) {
    RequireHooks(_services, "QuestServices");
    // This class adds entries only here and later edits them in place, so pointers from
    // GetTodayReward and FindRewardAt survive a month change.
    for (int day = 1; day <= MaxMonthlyRewards; ++day) rewards.emplace_back(day);
}

void DailyRewardManager::InitData() {
    ChooseMonthData();
    CalculateDailyReward();
}

void DailyRewardManager::ChooseMonthData() {
    const auto& rows = IsSecondMonth ? _secondMonthRows : _firstMonthRows;
    const char* sheet = IsSecondMonth ? "DailyReward" : "DailyRewardFirstMonth";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i >= rewards.size()) {
            // A month has 28 days; the rest of the table is never shown.
            Host::Log::Error(std::string("Sheet ") + sheet + " has " + std::to_string(rows.size()) + " rows; only the first " +
                             std::to_string(MaxMonthlyRewards) + " are used (row " + rows[i]->Id + " and after are not)");
            break;
        }
        RewardDataRuntime& day = rewards[i];
        if (rows[i]->LootParam.empty()) {
            Host::Log::Error(std::string("Sheet ") + sheet + " row " + rows[i]->Id + " has no loot; its day gives nothing");
            day.SetLoot(nullptr);
        } else {
            day.SetLoot(_lootFactory.CreateLoot(rows[i]->LootParam.front()));
        }
        if (!rows[i]->OverrideIcon.empty()) day.OverrideIcon = _services.Icon(rows[i]->OverrideIcon);
    }
}

bool DailyRewardManager::CheckCanResetNow() const {
    for (const auto& day : rewards)
        if (!day.isTaken) return false;
    return true;
}

void DailyRewardManager::ResetRewards() {
    for (auto& day : rewards) day.SetTaken(false);
    resetDay = DateTimeExtension::MaxValue();
    firstDay = DateTimeExtension::UtcNow();
    lastDayReceiveDoubleReward = -1;
}

void DailyRewardManager::CalculateDailyReward() {
    if (CheckCanResetNow()) {
        // The reset comes before the dating below because it moves firstDay to now, and the flag
        // is set before ChooseMonthData, which picks the table by it.
        ResetRewards();
        IsSecondMonth = true;
        ChooseMonthData();
    }
    // Day 1 opens at firstDay itself, day 28 opens 27 days later.
    for (std::size_t i = 0; i < rewards.size(); ++i) rewards[i].readyTakenBy = firstDay + Days(static_cast<std::int64_t>(i));
}

int DailyRewardManager::IndexOfLastRewardCanBeTaken() const {
    // 47 hours after firstDay gives 1, 48 hours gives 2.
    return static_cast<int>(std::chrono::duration_cast<Days>(DateTimeExtension::UtcNow() - firstDay).count());
}

RewardDataRuntime* DailyRewardManager::GetTodayReward() {
    const int elapsed = IndexOfLastRewardCanBeTaken();
    if (elapsed < 0) return nullptr;
    // With 30 days elapsed the index is held at 27, the last entry.
    return &rewards[static_cast<std::size_t>(std::min(elapsed, MaxMonthlyRewards - 1))];
}

RewardDataRuntime* DailyRewardManager::FindRewardAt(int index) {
    if (index < 0 || index >= MaxMonthlyRewards) return nullptr;
    RewardDataRuntime& day = rewards[static_cast<std::size_t>(index)];
    if (day.readyTakenBy > DateTimeExtension::UtcNow() || day.isTaken) return nullptr;
    return &day;
}

bool DailyRewardManager::TryClaimRewardAt(int index) {
    RewardDataRuntime* day = FindRewardAt(index);
    if (!day) return false;
    // The loot is granted and the day marked before the save, so one save holds both. A day
    // without loot is still marked taken.
    if (day->lootReward) {
        _lootHandler.HandleLoot(*day->lootReward);
        _services.Queue(day->lootReward);
    }
    day->SetTaken(true);
    _services.Save();
    return true;
}

bool DailyRewardManager::HasClaimableRewards() const {
    const DateTime now = DateTimeExtension::UtcNow();
    for (const auto& day : rewards)
        if (!day.isTaken && day.readyTakenBy <= now) return true;
    return false;
}

bool DailyRewardManager::IsReceiveRewardToday() const {
    // A use on index 2 counts until 72 hours after firstDay. The start value -1 puts that limit at
    // firstDay itself, so nothing counts as used once the calendar has begun.
    return DateTimeExtension::UtcNow() < firstDay + Days(lastDayReceiveDoubleReward + 1);
}

void DailyRewardManager::UseX2Reward() {
    if (!IsReceiveRewardToday()) lastDayReceiveDoubleReward = IndexOfLastRewardCanBeTaken();
}

}  // namespace Framework::Quests
