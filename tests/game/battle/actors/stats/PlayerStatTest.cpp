/*
 * Checks the default hero's stat group against the hero table, its growth by level, and the power
 * figure computed from stats. Levels work through modifiers that the group attaches to its own
 * stats, so setting a level changes values without rewriting the bases. Those modifiers are shared
 * when the group is copied, which is why the last test follows a level-up through both groups.
 */
#include "game/battle/actors/stats/PlayerStat.h"

#include <gtest/gtest.h>

namespace {

using namespace Framework;
using namespace Framework::Attributes;

TEST(PlayerStatTest, TheDefaultHeroHasTheFiftyStatsInTableOrder) {
    const auto stats = PlayerStat::DefaultPlayerStat();
    // Stops here on a mismatch, because the loop below indexes the names by table row.
    ASSERT_EQ(stats->TotalStat(), 50);
    for (std::size_t i = 0; i < kHeroStats.size(); ++i) {
        const StatKey key = stats->StatNames()[i];
        EXPECT_EQ(key.name(), kHeroStats[i].name);
        EXPECT_EQ(stats->GetMinConstraint(key), kHeroStats[i].min) << key.name();
        EXPECT_EQ(stats->GetMaxConstraint(key), kHeroStats[i].max) << key.name();
    }
    // The health before any level is set. Each level adds 12: 100 at level 1, 112 at level 2 and
    // 208 at level 10.
    EXPECT_EQ(stats->GetValue(StatKeys::Hp, 0), 88);
    EXPECT_FLOAT_EQ(stats->GetValue(StatKeys::MoveSpeed, 0), 4.5f);
    EXPECT_EQ(stats->GetModifiers(StatKeys::Hp).size(), 2u);
    EXPECT_EQ(stats->GetModifiers(StatKeys::Armor).size(), 1u);
    // The group itself is the source of its level modifiers.
    EXPECT_EQ(stats->CountModifierFromSource(StatKeys::Damage, stats.get()), 2);
}

TEST(PlayerStatTest, LevelScalingAndPower) {
    const auto stats = PlayerStat::DefaultPlayerStat();
    stats->SetCharacterStatBasedLevel(1);
    EXPECT_EQ(GameCalculator::CalculatePower(*stats), 481);
    stats->SetCharacterStatBasedLevel(10);
    EXPECT_EQ(stats->GetValue(StatKeys::Hp, 0), 208);
    EXPECT_EQ(stats->GetValue(StatKeys::Damage, 0), 10);
    EXPECT_EQ(GameCalculator::CalculatePower(10, 1.5f, 5, 200), 786);
    EXPECT_EQ(GameCalculator::CalculatePower(NullStatGroup::Instance()), 0);
    // A result too large for an int is held at the largest int instead of overflowing.
    EXPECT_EQ(GameCalculator::CalculatePower(0, 0, 0, Tallowpine::Stat::Stat::kMaxFloat), 2147483647);
}

// A battle actor copies the hero's stats, which binds the shared level modifiers to its own stats;
// a level-up afterwards must still reach the hero's group as well as the actor's.
TEST(PlayerStatTest, ALevelUpAfterACopyMovesBothGroups) {
    const auto stats = PlayerStat::DefaultPlayerStat();
    stats->SetCharacterStatBasedLevel(1);
    StatGroup actor;
    actor.Copy(*stats, 1.f);
    EXPECT_EQ(actor.GetValue(StatKeys::Hp, 0), 100);

    // Only the hero's group is told the new level, yet both must read 88 + 2 * 12 = 112.
    stats->SetCharacterStatBasedLevel(2);
    EXPECT_EQ(actor.GetValue(StatKeys::Hp, 0), 112);
    EXPECT_EQ(stats->GetValue(StatKeys::Hp, 0), 112);
    EXPECT_EQ(stats->GetValue(StatKeys::Damage, 0), 2);
}

}  // namespace
