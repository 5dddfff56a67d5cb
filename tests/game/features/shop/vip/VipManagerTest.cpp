/*
 * Runs a VipManager over a four-row table, with thresholds at 100, 300, 600 and 1000 points, under
 * a clock the tests set by hand. Points come in through SetVipPoints, AddVipPoints or VipPoint
 * loot and leave the rank alone until RecalculateRank is called, while ApplyVipRank sets both as a
 * load does. Currency rewards end in a recording processor, so a test can read which row paid and
 * in what order. VipPoint rewards go back into the same manager. The fixture's stats show the
 * bonuses that the rank puts on the player.
 */
#include "game/features/shop/vip/VipManager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "game/battle/actors/stats/PlayerStat.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "host/core/Engine.h"
#include "host/time/Clock.h"

namespace Framework {
namespace {

using Data::LootType;
using Tallowpine::Util::DateTime;

// The day and the time of day are added as an offset from the sys_days epoch, with no time zone
// applied, so the midnights the tests expect are UTC midnights.
DateTime VipAt(std::chrono::year_month_day day, std::chrono::seconds time = {}) {
    return DateTime(std::chrono::duration_cast<Tallowpine::Util::Ticks>(std::chrono::sys_days(day).time_since_epoch() + time));
}
void VipSetNow(DateTime when) {
    using namespace std::chrono;
    Host::Clock::SetManual(Host::Clock::time_point(duration_cast<Host::Clock::duration>(when.time_since_epoch())));
}

// Records what the manager grants, in order.
class GrantLog : public ILootProcessor {
public:
    GrantLog(Data::LootType type, std::vector<const ILoot*>& log) : type(type), log(log) {}
    Data::LootType LootType() const override { return type; }
    // Keeps the address alone, so an entry may be read just as long as something else still owns
    // that loot.
    void ProcessingLoot(const ILoot& loot) override { log.push_back(&loot); }
    Data::LootType type;
    std::vector<const ILoot*>& log;
};

// The gem counts passed in differ from row to row, so an amount names the row that paid it. Rank 2
// with 7 gems pays 7 Gem at once and 7 * 10 = 70 Gold daily.
std::shared_ptr<VipPlayerData> VipRow(int rank, int point, int gems) {
    auto row = std::make_shared<VipPlayerData>();
    row->Rank = rank;
    row->Point = point;
    row->InstantRewards = {LootParams(LootType::Currency, "Gem", std::to_string(gems))};
    // The second daily reward is a loot that isn't currency. Its amount is 0, so claiming it
    // leaves the point total as it was.
    row->DailyRewards = {LootParams(LootType::Currency, "Gold", std::to_string(gems * 10)), LootParams(LootType::VipPoint, "0")};
    row->StaminaBonus = static_cast<float>(rank);
    row->PetExp = 0.1f * static_cast<float>(rank);
    row->MasteryExp = 0.2f * static_cast<float>(rank);
    row->AutoPlay = rank >= 2;
    row->RaidBonusTicket = rank;
    return row;
}

class VipManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        VipSetNow(VipAt(std::chrono::year{2026} / 12 / 28, std::chrono::hours(10)));
        stats = PlayerStat::DefaultPlayerStat();
        // Starting from 20, a flat bonus shows up directly in the value: rank 3 adds 3 and gives
        // 23.
        for (const char* cap : {"StaminaCap", "InventoryCap", "StorageCap"}) stats->CreateStat(cap, 20.f, 0.f, 1e9f);
        factory.AddLootCreator(std::make_shared<CurrencyLootCreator>());
        factory.AddLootCreator(std::make_shared<VipPointLootCreator>());
        handler.AddLootProcessor(std::make_shared<GrantLog>(LootType::Currency, granted));
        vip = std::make_unique<VipManager>(std::vector<VipManager::Row>{VipRow(1, 100, 5), VipRow(2, 300, 7), VipRow(3, 600, 11),
                                                                         VipRow(4, 1000, 13)},
                                           factory, handler, *stats);
        // The manager needs the handler and this processor needs the manager, so it can be
        // registered only once vip exists.
        handler.AddLootProcessor(std::make_shared<VipPointLootProcessor>(*vip));
        risen = vip->OnReceivingNewRank.Subscribe([this](const VipPlayerData* from, const VipPlayerData* to) {
            // A null `from` means the player had no rank and is recorded as 0. `to` is read
            // without a check, so this relies on each event carrying a row for the new rank.
            rises.push_back({from ? from->Rank : 0, to->Rank});
        });
    }
    void TearDown() override {
        // The event belongs to the manager, so the subscription ends before the manager is
        // destroyed.
        risen.Unsubscribe();
        vip.reset();
        Host::Clock::Reset();
        Host::Engine::Reset();
    }

    std::unique_ptr<PlayerStat> stats;
    LootFactory factory;
    LootHandler handler;
    std::vector<const ILoot*> granted;
    std::unique_ptr<VipManager> vip;
    std::vector<std::pair<int, int>> rises;
    Host::EventSubscription risen;
};

TEST_F(VipManagerTest, TheRowLookupsFollowTheThresholdsAndTheTableEnds) {
    struct Case {
        // The points sit at thresholds and just below them. Rank 0 stands for a null row, and
        // points far past the last threshold stay on the last row.
        int points, rank;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {999, 3}, {1000, 4}, {50000, 4}};
    for (const Case& c : cases) {
        const auto row = vip->GetVipData(c.points);
        EXPECT_EQ(row ? row->Rank : 0, c.rank) << c.points;
    }
    EXPECT_EQ(vip->GetVipRankData(9), vip->VipDataList.back());  // above the table: the last row
    EXPECT_EQ(vip->GetVipRankData(0), nullptr);
    EXPECT_EQ(vip->GetVipRankData(2), vip->VipDataList[1]);
    EXPECT_EQ(vip->NextVipData(), vip->VipDataList.front());  // no rank yet: the first row next
}

TEST_F(VipManagerTest, AJumpOverThreeRanksPaysEachOnceWithOneEventAndTheDailyRewardAtOnce) {
    vip->SetVipPoints(150);
    vip->RecalculateRank();
    ASSERT_EQ(vip->CurrentRank(), 1);
    // Drops the 5 Gem and the 0 to 1 event of the first rise, so the counts below cover the jump
    // alone.
    granted.clear();
    rises.clear();
    EXPECT_FALSE(vip->CanClaimDailyReward());  // claimable strictly after the moment of the rank-up
    vip->AddVipPoints(900);  // points alone leave the rank
    EXPECT_EQ(vip->CurrentRank(), 1);

    // 150 + 900 = 1050 points, past the last threshold of 1000, so ranks 2, 3 and 4 are crossed in
    // one call.
    vip->RecalculateRank();
    EXPECT_EQ(vip->CurrentRank(), 4);
    EXPECT_TRUE(vip->IsHighestVipRank());
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(granted[0]->Amount(), 7);
    EXPECT_EQ(granted[1]->Amount(), 11);
    EXPECT_EQ(granted[2]->Amount(), 13);
    // Four instant rewards have been paid by now, counting rank 1's. The cache is expected to hold
    // the three of the latest rise.
    EXPECT_EQ(vip->CacheVipRewardsForShow.size(), 3u);
    EXPECT_EQ(rises, (std::vector<std::pair<int, int>>{{1, 4}}));
    Host::Clock::Advance(std::chrono::seconds(1));
    EXPECT_TRUE(vip->CanClaimDailyReward());
    EXPECT_EQ(vip->RaidBonusTicket(), 4);
    EXPECT_TRUE(vip->CanAutoPlay());
}

TEST_F(VipManagerTest, FewerPointsNeverLowerTheRankAndBelowTheFirstRowThereIsNone) {
    vip->SetVipPoints(650);
    vip->RecalculateRank();
    ASSERT_EQ(vip->CurrentRank(), 3);
    rises.clear();
    // 120 points would give rank 1 by the table, yet the rank reached stays and no event is
    // raised.
    vip->SetVipPoints(120);
    vip->RecalculateRank();
    EXPECT_EQ(vip->CurrentRank(), 3);
    EXPECT_TRUE(rises.empty());

    // 20 points are below the first threshold of 100, where no row applies. Here the rank isn't
    // kept but cleared, and with it the row, the auto play, the ticket and the daily claim.
    vip->SetVipPoints(20);
    vip->RecalculateRank();
    EXPECT_EQ(vip->CurrentRank(), 0);
    EXPECT_EQ(vip->CurrentVipData(), nullptr);
    EXPECT_FALSE(vip->CanAutoPlay());
    EXPECT_EQ(vip->RaidBonusTicket(), 0);
    EXPECT_FALSE(vip->CanClaimDailyReward());
    EXPECT_TRUE(vip->TryClaimDailyReward().empty());
}

TEST_F(VipManagerTest, AClaimAt2359IsClaimableAgainAMinuteLaterAndTagsItsCurrency) {
    vip->ApplyVipRank(320, 2);
    VipSetNow(VipAt(std::chrono::year{2026} / 12 / 28, std::chrono::hours(23) + std::chrono::minutes(59)));
    ASSERT_TRUE(vip->CanClaimDailyReward());  // a loaded record without a date
    const auto loots = vip->TryClaimDailyReward();
    ASSERT_EQ(loots.size(), 2u);
    EXPECT_EQ(loots[0]->LocationId, "Vip");
    EXPECT_EQ(loots[0]->ProductId, " VipDaily");
    EXPECT_EQ(loots[1]->ProductId, "");  // only currency is tagged
    // Two loots were returned but one is logged, because the recorder is registered for currency
    // and the VipPoint loot goes to the other processor.
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]->Amount(), 70);
    EXPECT_FALSE(vip->CanClaimDailyReward());
    EXPECT_TRUE(vip->TryClaimDailyReward().empty());
    // The next claim is tied to the calendar day, not to 24 hours after the last one.
    EXPECT_EQ(vip->NextDailyRewardTime, VipAt(std::chrono::year{2026} / 12 / 29));

    // 23:59:00 plus 61 seconds is 00:00:01. The extra second matters because the claim opens
    // strictly after the stored time.
    Host::Clock::Advance(std::chrono::minutes(1) + std::chrono::seconds(1));
    EXPECT_TRUE(vip->CanClaimDailyReward());
}

TEST_F(VipManagerTest, TheEightBonusesJoinThePlayersStatsInOrderAndFollowTheRank) {
    const auto& mods = vip->Modifiers();
    const char* names[] = {"PetExpGain", "StaminaCap", "InventoryCap", "StorageCap", "EnhanceCostReduction", "GoldFindMul",
                           "CharacterExpGain", "MasteryExpGain"};
    // The position in Modifiers() is the contract: entry i must sit on the stat names[i]. With
    // eight names listed, the loop also depends on there being no more than eight modifiers.
    for (std::size_t i = 0; i < mods.size(); ++i) EXPECT_TRUE(stats->HasModifier(names[i], mods[i])) << names[i];
    EXPECT_EQ(mods[1]->Type(), Tallowpine::Stat::StatModType::Flat);
    EXPECT_EQ(mods[0]->Type(), Tallowpine::Stat::StatModType::PercentAdd);

    vip->ApplyVipRank(650, 3);  // a load sets the rank's bonuses without granting
    EXPECT_TRUE(granted.empty());
    EXPECT_FLOAT_EQ(stats->GetValue("StaminaCap", 0.f), 23.f);
    EXPECT_FLOAT_EQ(mods[0]->Value(), 0.3f);
    EXPECT_FLOAT_EQ(mods[7]->Value(), 0.6f);
    EXPECT_EQ(vip->VipPoints(), 650);
}

TEST_F(VipManagerTest, VipPointLootAddsPointsWithoutARankAndOwedPointsArePaidOnce) {
    const LootPtr loot = factory.CreateLoot(LootParams(LootType::VipPoint, "250"));
    ASSERT_EQ(loot->LootType(), LootType::VipPoint);
    EXPECT_EQ(loot->Description(), std::string());
    // An amount that isn't a number yields a loot of the Null kind instead of a failure.
    EXPECT_EQ(factory.CreateLoot(LootParams(LootType::VipPoint, "many"))->LootType(), LootType::Null);
    handler.HandleLoot(*loot);
    EXPECT_EQ(vip->VipPoints(), 250);
    // 250 points would be enough for rank 1, but handling the loot doesn't recalculate.
    EXPECT_EQ(vip->CurrentRank(), 0);

    vip->TotalPointCompensatedForOldPlayer = 40;
    vip->CompensatedVipPointsForOldPlayer = true;
    // The first call adds the 40 owed and clears the flag, so the second adds nothing: 250 + 40 =
    // 290, not 330.
    vip->PayCompensationForOldPlayer();
    vip->PayCompensationForOldPlayer();
    EXPECT_EQ(vip->VipPoints(), 290);
    EXPECT_FALSE(vip->CompensatedVipPointsForOldPlayer);
}

}  // namespace
}  // namespace Framework
