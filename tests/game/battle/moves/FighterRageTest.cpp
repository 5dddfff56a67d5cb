// The Fighter's rage, stepped at 1/64 s: its drains and their announcements, its early end at the
// health threshold, no rage after a roar cut short, and one set of modifiers for two casts.

#include <gtest/gtest.h>

#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/CombatEvents.h"
#include "game/battle/moves/FighterRage.h"
#include "tests/game/battle/moves/NamedMoveKit.h"

namespace {

using namespace HeroStateKit;
namespace Keys = Framework::Attributes::StatKeys;

// A power of two, so the steps add up exactly: 64 frames are 1 s, one health tick.
constexpr float kRageTick = 1.f / 64.f;

class FighterRageTest : public NamedMoveTest {
protected:
    // Fills the caller's hero and returns its rage. The round stats make the figures easy to
    // follow: 1 % of 1000 health is 10 a tick, and 0.3 added to an attack speed of 1 gives 1.3.
    FighterRage& RagingHero(Hero& hero) {
        hero = MakeAttacker(Weapons::Fighter);
        SetStat(*hero, Keys::AttackSpeed, 1.f);
        hero.health->SetMaxHealth(1000.f);
        hero.health->SetCurrentHealth(1000.f);
        auto& rage = AddAttack<IFirstSkill, FighterRage>(
            hero, {{"_animation", "skill-5"}, {"buffTime", 5}, {"healthTick", 1}, {"hpLostPerSecond", 0.01},
                   {"atkSpeedBuff", {{"_value", 0.3}, {"_type", "PercentAdd"}}},
                   {"atkDamageBuff", {{"_value", 0.2}, {"_type", "PercentAdd"}}}});
        ToIdle(hero);
        return rage;
    }
    // Casts, then steps until the roar has played through and the rage has begun.
    static void Roar(const Hero& hero, const FighterRage& rage) {
        hero->ChangeState(typeid(IFirstSkill));
        // The cooldown leaves 0 when the rage begins. A failed ASSERT here ends only this helper,
        // and the test goes on.
        ASSERT_TRUE(StepUntil([&] { return rage.BuffCooldown() > 0.f; }, 200));
    }
    static bool Raging(const Hero& hero) { return hero->Tags().HasTag(FighterRage::kRageTag); }
};

TEST_F(FighterRageTest, TheRageDrainsFiveTicksAnnouncedAsCriticalRawHitsOfTheHeroOnItself) {
    Hero hero;
    auto& rage = RagingHero(hero);
    std::vector<Framework::Damage::HitResult> drains;
    Tallowpine::EventSystem::Subscription sub(
        "damresult", Framework::Damage::DamageResultCallback::Lambda(
                         this, 0, [&](Actor* attacker, Actor* defender, Framework::Damage::DamageSource&, Framework::Damage::HitResult r) {
                             if (attacker == hero.actor && defender == hero.actor) drains.push_back(r);
                         }));
    Roar(hero, rage);
    EXPECT_TRUE(Raging(hero));
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::AttackSpeed, 0.f), 1.3f);
    // 330 frames are about 5.16 s, just past the 5 s buff, so the fifth tick and the end both fall
    // inside.
    Frames(330, kRageTick);
    ASSERT_EQ(drains.size(), 5u);
    for (const auto& r : drains) {
        EXPECT_TRUE(r.Critical());
        EXPECT_EQ(r.DamageType(), Framework::Damage::DamageType::RAW);
        // The margin tells a share of maximum health from one of current health, which would be
        // about 9.6 by the fifth drain.
        EXPECT_NEAR(r.Damage(), 10.f, 0.2f);
    }
    EXPECT_NEAR(hero.health->CurrentHealth(), 950.f, 1.f);
    EXPECT_FALSE(Raging(hero));
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::AttackSpeed, 0.f), 1.f);
    EXPECT_FLOAT_EQ(rage.BuffCooldown(), 0.f);
}

TEST_F(FighterRageTest, TheRageEndsAtTheFirstTickAtOrBelowTheThreshold) {
    Hero hero;
    auto& rage = RagingHero(hero);
    Roar(hero, rage);
    Frames(10, kRageTick);
    hero.health->SetCurrentHealth(90.f);  // 9 %, from enemy hits
    // With the 10 frames before, this makes 1.25 s: one tick falls in, and a drain there would
    // leave 80.
    Frames(70, kRageTick);
    EXPECT_FALSE(Raging(hero));
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::AttackSpeed, 0.f), 1.f);
    EXPECT_FLOAT_EQ(hero.health->CurrentHealth(), 90.f) << "no drain at the threshold";
}

TEST_F(FighterRageTest, ARoarCutShortStartsNoRageAndASecondCastKeepsOneSetOfModifiers) {
    {
        Hero hero;
        RagingHero(hero);
        hero->ChangeState(typeid(IFirstSkill));
        Frames(5);
        hero->ChangeState(typeid(DeathState));
        Frames(200);
        EXPECT_FALSE(Raging(hero));
        EXPECT_FALSE(hero.statuses->IsImmune(std::string_view("CrowdControl")));
    }
    // The second half needs a fresh scene, so the fixture is set up again by hand; the first
    // hero's handle has gone out of scope by then.
    Host::Engine::Reset();
    SetUp();
    Hero hero;
    auto& rage = RagingHero(hero);
    Roar(hero, rage);
    ASSERT_TRUE(StepUntil([&] { return hero.In<IdleState>(); }));
    Frames(20);
    const float left = rage.BuffCooldown();
    hero->ChangeState(typeid(IFirstSkill));
    // The cooldown falls while the rage runs, so a value above the one noted before the cast shows
    // that it was started again.
    ASSERT_TRUE(StepUntil([&] { return rage.BuffCooldown() > left; }, 200)) << "the second roar refreshes the rage";
    // A second set would bring the speed to 1.6.
    EXPECT_EQ(hero->Stats().CountModifierFromSource(Keys::AttackSpeed, &rage), 1);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::AttackSpeed, 0.f), 1.3f);
}

}  // namespace
