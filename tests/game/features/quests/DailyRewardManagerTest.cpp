// The 28-day login calendar: days open every 24 hours from the first day, the month starts again
// after the 28th claim with the second month's table, and the doubled reward once a calendar day.

#include <chrono>

#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootKinds.h"
#include "game/features/quests/DailyRewardManager.h"
#include "host/time/Clock.h"
#include "tests/game/features/quests/QuestTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace QuestTest {
namespace {

using namespace std::chrono;
using Tallowpine::Util::DateTimeExtension;


// Stamina loot whose amount says which table and day it came from: 100 + day, 200 + day.
std::vector<std::shared_ptr<DailyRewardRSData>> Month(int base, int days) {
    // Each call builds fresh rows, so a test may edit one table's row without touching the other
    // table.
    std::vector<std::shared_ptr<DailyRewardRSData>> rows;
    for (int day = 1; day <= days; ++day)
        rows.push_back(std::make_shared<DailyRewardRSData>(DailyRewardRSData{
            .Id = "d" + std::to_string(day), .Day = day, .LootParam = {{Data::LootType::Stamina, std::to_string(base + day)}}}));
    return rows;
}

// Notes every amount the handler passes on, in order, so a test can tell from the last number
// which table and day paid out.
class Granted : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    void ProcessingLoot(const ILoot& loot) override { amounts.push_back(loot.Amount()); }
    std::vector<int> amounts;
};

class CalendarTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // Turns the row's one string parameter back into a number: day 5 of the first table
        // carries "105" and becomes 105 stamina.
        factory_.AddLootCreator(Data::LootType::Stamina, [](const LootParams& p) -> LootPtr {
            return std::make_shared<StaminaLoot>(std::stoi(p.Params.at(0)));
        });
        granted_ = std::make_shared<Granted>();
        handler_.AddLootProcessor(granted_);
        start_ = DateTimeExtension::UtcNow() + hours(10);  // the headless day at 10:00
        SetNow(start_);
    }
    // A calendar whose first day is now, as a first load leaves it.
    void Build(std::vector<std::shared_ptr<DailyRewardRSData>> first, std::vector<std::shared_ptr<DailyRewardRSData>> second) {
        QuestServices services;
        services.QueueLoot = [this](const LootPtr&) { ++queued_; };
        services.SaveGame = [this] { ++saves_; };
        calendar_ = std::make_unique<DailyRewardManager>(handler_, TestHooks::StubUnsetHooks(services), factory_, first, second);
        // The first day is set before InitData because the opening moments are counted from it:
        // with start_ at 10:00, index 1 opens at 10:00 the next day.
        calendar_->firstDay = DateTimeExtension::UtcNow();
        calendar_->InitData();
    }
    // Works only once all 28 days are open. Indexes are zero-based, so 27 is day 28, and going
    // backwards shows that days need not be claimed in order. A failed ASSERT leaves this helper,
    // not the test that called it.
    void TakeAll() {
        for (int i = 27; i >= 0; --i) ASSERT_TRUE(calendar_->TryClaimRewardAt(i)) << i;
    }

    LootFactory factory_;
    LootHandler handler_;
    std::shared_ptr<Granted> granted_;
    DateTime start_{};
    // Declared after the factory and handler passed to its constructor, so it is destroyed before
    // them.
    std::unique_ptr<DailyRewardManager> calendar_;
    int queued_ = 0, saves_ = 0;
};

TEST_F(CalendarTest, ADayOpensTwentyFourHoursAfterThePreviousOneAtItsExactMoment) {
    Build(Month(100, 28), Month(200, 28));
    EXPECT_EQ(calendar_->rewards[1].readyTakenBy, start_ + hours(24));  // 10:00 the next day, not midnight
    EXPECT_FALSE(calendar_->TryClaimRewardAt(1));
    SetNow(start_ + hours(24) - seconds(1));
    EXPECT_EQ(calendar_->FindRewardAt(1), nullptr);
    SetNow(start_ + hours(24));
    EXPECT_TRUE(calendar_->TryClaimRewardAt(1));
    EXPECT_FALSE(calendar_->TryClaimRewardAt(1));  // taken
    // The nearest indexes outside 0 to 27 are refused with false.
    for (const int index : {-1, 28}) EXPECT_FALSE(calendar_->TryClaimRewardAt(index)) << index;
    // Of the five attempts one succeeded: index 1 is day 2 of the first table, 100 + 2 = 102. The
    // refused ones neither queued loot nor saved.
    EXPECT_EQ(granted_->amounts, std::vector<int>{102});
    EXPECT_EQ(queued_, 1);
    EXPECT_EQ(saves_, 1);
    EXPECT_TRUE(calendar_->HasClaimableRewards());  // day 1 still waits
}

TEST_F(CalendarTest, AfterFortyDaysEveryDayIsOpenAndTodayIsTheLast) {
    Build(Month(100, 28), Month(200, 28));
    SetNow(start_ - hours(1));  // days truncate toward zero: still the first day
    EXPECT_EQ(calendar_->GetTodayReward()->Day, 1);
    // Minus 25 hours truncates to day -1, which has no reward.
    SetNow(start_ - hours(25));
    EXPECT_EQ(calendar_->GetTodayReward(), nullptr);
    SetNow(start_ + hours(24 * 40));
    // This index is not capped at 27, so it must not be used to look up a row directly;
    // GetTodayReward falls back to day 28 instead.
    EXPECT_EQ(calendar_->IndexOfLastRewardCanBeTaken(), 40);
    ASSERT_NE(calendar_->GetTodayReward(), nullptr);
    EXPECT_EQ(calendar_->GetTodayReward()->Day, 28);
    for (int i = 0; i < 28; ++i) EXPECT_NE(calendar_->FindRewardAt(i), nullptr) << i;
}

TEST_F(CalendarTest, TheMonthStartsAgainAtTheNextRecalculationAndKeepsTheSecondTable) {
    Build(Month(100, 28), Month(200, 28));
    SetNow(start_ + hours(24 * 30));
    TakeAll();
    EXPECT_FALSE(calendar_->IsSecondMonth);  // not before the calendar recalculates
    SetNow(start_ + hours(24 * 30) + minutes(5));
    // With all 28 taken, the recalculation makes the current moment the new first day, five
    // minutes after the last claim, and clears the taken flags and the doubled-reward day.
    calendar_->CalculateDailyReward();
    EXPECT_TRUE(calendar_->IsSecondMonth);
    EXPECT_EQ(calendar_->firstDay, DateTimeExtension::UtcNow());
    EXPECT_EQ(calendar_->resetDay, DateTimeExtension::MaxValue());
    EXPECT_EQ(calendar_->lastDayReceiveDoubleReward, -1);
    EXPECT_FALSE(calendar_->rewards[0].isTaken);
    EXPECT_TRUE(calendar_->TryClaimRewardAt(0));
    EXPECT_EQ(granted_->amounts.back(), 201);

    // Day 1 of this month is already claimed, so the loop starts at index 1.
    SetNow(DateTimeExtension::UtcNow() + hours(24 * 28));
    for (int i = 1; i < 28; ++i) ASSERT_TRUE(calendar_->TryClaimRewardAt(i));
    calendar_->CalculateDailyReward();
    EXPECT_TRUE(calendar_->IsSecondMonth);
    EXPECT_TRUE(calendar_->TryClaimRewardAt(0));
    // Day 1 pays 201 again and not 101: finishing the second month does not bring back the first
    // table.
    EXPECT_EQ(granted_->amounts.back(), 201);
}

TEST_F(CalendarTest, TheDoubledRewardIsOncePerCalendarDay) {
    Build(Month(100, 28), Month(200, 28));
    // 49 hours in is whole day 2, counted from zero.
    SetNow(start_ + hours(24 * 2) + hours(1));
    EXPECT_FALSE(calendar_->IsReceiveRewardToday());
    calendar_->UseX2Reward();
    SetNow(start_ + hours(24 * 3) - minutes(1));  // still the calendar's third day
    calendar_->UseX2Reward();
    EXPECT_EQ(calendar_->lastDayReceiveDoubleReward, 2);
    EXPECT_TRUE(calendar_->IsReceiveRewardToday());
    // At 72 hours the day becomes 3 and no longer matches the stored 2. The change comes at 10:00,
    // the hour of the first day, and not at the midnight in between.
    SetNow(start_ + hours(24 * 3));
    EXPECT_FALSE(calendar_->IsReceiveRewardToday());
}

TEST_F(CalendarTest, ALongTableUsesTwentyEightRowsAndARowWithoutLootGivesNothing) {
    auto first = Month(100, 30);
    first[4]->LootParam.clear();
    // The capture has to exist before Build, because the table warnings are logged while the
    // calendar is being set up.
    Host::LogCapture log;
    Build(first, Month(200, 28));
    EXPECT_TRUE(log.ContainsSubstring("Sheet DailyRewardFirstMonth has 30 rows; only the first 28 are used (row d29"));
    EXPECT_TRUE(log.ContainsSubstring("Sheet DailyRewardFirstMonth row d5 has no loot"));
    SetNow(start_ + hours(24 * 5));
    // The claim succeeds and marks the day as taken even though no loot reaches the processor.
    EXPECT_TRUE(calendar_->TryClaimRewardAt(4));
    EXPECT_TRUE(granted_->amounts.empty());
    EXPECT_TRUE(calendar_->rewards[4].isTaken);
}

}  // namespace
}  // namespace QuestTest
