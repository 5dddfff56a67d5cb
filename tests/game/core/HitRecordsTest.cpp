/*
 * Checks the two records passed along when a hit is resolved: the damage source, whose value is a
 * base amount run through its modifiers, and the hit result, a set of flags with a damage amount.
 * Copies of a source are independent, while the two stock results are shared instances handed out
 * by reference.
 */
#include "game/core/HitRecords.h"

#include <gtest/gtest.h>

namespace {

using namespace Framework::Damage;
using Tallowpine::Stat::StatModifier;

TEST(DamageSourceTest, DefaultsAndTheDamageStat) {
    DamageSource source;
    EXPECT_EQ(source.Method, MethodType::MELEE);
    EXPECT_EQ(source.Type, DamageType::PHYSICAL);
    EXPECT_EQ(source.Value(), 0);
    // A negative base is clamped to zero and not stored as given.
    source.SetValue(-4);
    EXPECT_EQ(source.Value(), 0);
    source.SetValue(10);
    // A PercentAdd of 0.5 raises the base by half: 10 * (1 + 0.5) = 15.
    auto buff = std::make_shared<StatModifier>(0.5f, Tallowpine::Stat::StatModType::PercentAdd);
    source.AddModifier(buff);
    EXPECT_EQ(source.Value(), 15);
    DamageSource copy = source;  // a dealer copied from its template
    // Removal goes by the same shared modifier that was added; the source drops to 10 while the
    // copy still applies it and stays at 15.
    source.RemoveModifier(buff);
    EXPECT_EQ(source.Value(), 10);
    EXPECT_EQ(copy.Value(), 15);
}

TEST(HitResultTest, TheSharedResultsDifferOnlyInImmune) {
    const HitResult& failed = HitResult::FailedResult();
    const HitResult& invincible = HitResult::InvincibleHitResult();
    EXPECT_EQ(&failed, &HitResult::FailedResult());
    EXPECT_FALSE(failed.Immune());
    EXPECT_TRUE(invincible.Immune());
    EXPECT_EQ(HitResult(false, true, false, false, false, false, false, 0, DamageType::PHYSICAL), invincible);
    EXPECT_EQ(failed.ToString(),
              "Success: False, Immune: False, Critical: False, LastHit: False, Hurt: False, Evade: False, "
              "Block: False, Damage: 0, DamageType: PHYSICAL");
    const HitResult crit(true, false, true, true, true, false, false, 12.5f, DamageType::MAGIC);
    EXPECT_TRUE(crit.Success() && crit.Critical() && crit.LastHit() && crit.Hurt());
    EXPECT_EQ(crit.Damage(), 12.5f);
    EXPECT_EQ(crit.DamageType(), DamageType::MAGIC);
}

}  // namespace
