// The raid's tickets: the maximum from the VIP rank, the refill at the first check after UTC
// midnight, the VIP rise that adds at once, and the levels and spawn sheets by type.

#include <gtest/gtest.h>

#include "tests/game/features/stages/raid/RaidTestSupport.h"

namespace {

using namespace RaidTest;
using namespace std::chrono;
using Framework::RaidModeType;

// Drives RaidModeManager through a controlled clock and a two-rank VIP list, checking the ticket
// counters after each step. The fixture's raid starts with empty counters, and moving the clock
// alone refills nothing: a test has to call ResetRaidTimer. A VIP change takes two calls, points
// first and then RecalculateRank, which is the one that moves the tickets.
class RaidModeManagerTest : public RaidHubTest {};

TEST_F(RaidModeManagerTest, ANewProfileRefillsAtItsFirstCheckAndAgainOnlyAfterTheNextUtcMidnight) {
    // A ticket entry for each type the rows name, in their order; none for material.
    ASSERT_EQ(raid->RaidCounter.size(), 2u);
    EXPECT_FALSE(raid->RaidCounter.contains(RaidModeType::Material));
    EXPECT_EQ(raid->MaxRaidCount(), 1);
    EXPECT_FALSE(raid->CanChallenge(Row(0)));
    raid->ResetRaidTimer();
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 1);
    EXPECT_EQ(raid->Tickets(RaidModeType::Exp), 1);
    EXPECT_EQ(raid->lastResetDate, At(2026y / December / 28));

    raid->Challenge(Row(0));
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 0);
    // Rows 0 and 2 are both Gold and draw on one counter, so the ticket spent on Gold_1 closes
    // Gold_2 too, while Exp in row 1 keeps its own.
    EXPECT_FALSE(raid->CanChallenge(Row(2)));
    EXPECT_TRUE(raid->CanChallenge(Row(1)));
    SetNow(At(2026y / December / 28, hours(23) + minutes(59)));
    raid->ResetRaidTimer();
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 0);
    // The refill goes by UTC day, not by elapsed time: only about 14 hours have passed since the
    // first one at 10:00.
    SetNow(At(2026y / December / 29, seconds(1)));
    raid->ResetRaidTimer();
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 1);
}

TEST_F(RaidModeManagerTest, TheMaximumFollowsTheVipBonusAndARiseAddsTheDifferenceAtOnceEvenAboveIt) {
    hub->VipManager->AddVipPoints(10);
    hub->VipManager->RecalculateRank();  // a first rank adds its whole bonus
    EXPECT_EQ(raid->MaxRaidCount(), 2);
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 1);
    raid->ResetRaidTimer();
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 2);
    hub->VipManager->AddVipPoints(5);
    hub->VipManager->RecalculateRank();  // no new rank
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 2);
    // Twenty points reach rank 2, whose bonus is 2 instead of 1, so both types gain 1 and go from
    // 2 to 3.
    hub->VipManager->AddVipPoints(5);
    hub->VipManager->RecalculateRank();
    EXPECT_EQ(raid->MaxRaidCount(), 3);
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 3);
    EXPECT_EQ(raid->Tickets(RaidModeType::Exp), 3);
    // Called directly, the same step from bonus 1 to 2 adds another ticket, and the maximum of 3
    // does not cap it.
    raid->AddRaidTicketWhenBuyVip(hub->VipManager->VipDataList[0].get(), hub->VipManager->VipDataList[1].get());
    EXPECT_EQ(raid->Tickets(RaidModeType::Exp), 4);
}

TEST_F(RaidModeManagerTest, TicketsAboveTheMaximumStayAtARefill) {
    hub->VipManager->SetVipPoints(20);
    hub->VipManager->RecalculateRank();
    // Bonus 2 makes the maximum 3, so the refill has to leave Gold at 4 and still raise Exp to 3.
    raid->RaidCounter[RaidModeType::Gold] = 4;
    raid->ResetRaidTimer();
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 4);
    EXPECT_EQ(raid->Tickets(RaidModeType::Exp), 3);
}

TEST_F(RaidModeManagerTest, TheCountdownAfterARefillAtFiveSecondsPastMidnightIsADayLessFiveSeconds) {
    SetNow(At(2026y / December / 29, seconds(5)));
    raid->ResetRaidTimer();
    EXPECT_EQ(duration_cast<seconds>(raid->resetCountdown()), hours(23) + minutes(59) + seconds(55));
    // No check has run on the 30th, so the countdown still aims at the midnight one second ago and
    // goes negative.
    SetNow(At(2026y / December / 30, seconds(1)));
    EXPECT_LT(raid->resetCountdown().count(), 0);
}

TEST_F(RaidModeManagerTest, LevelsComeByTypeInSheetOrderWithTheSpawnRowsTheirSheetNames) {
    const auto gold = raid->GetRaidList(RaidModeType::Gold);
    ASSERT_EQ(gold.size(), 2u);
    EXPECT_EQ(gold[0]->RaidId, "Gold_1");
    EXPECT_EQ(gold[1]->RaidId, "Gold_2");
    EXPECT_TRUE(raid->GetRaidList(RaidModeType::Material).empty());
    const auto spawns = raid->GetRaidMapData(*gold[0]);
    ASSERT_EQ(spawns.size(), 4u);
    // The row with SpawnFrequency 0 is returned as well, which puts the boss at index 3.
    EXPECT_EQ(spawns[3]->MonsterId, "boss");
    EXPECT_EQ(raid->GetRaidMapData(Row(1)).size(), 1u);
}

}  // namespace
