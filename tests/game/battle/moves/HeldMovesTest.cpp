// The charged blow's levels and release and the blade vortex's timed hits and landing, stepped at
// 1/64 s so that the timers add up exactly.

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/moves/HeldMoves.h"
#include "tests/game/battle/moves/NamedMoveKit.h"

namespace {

using namespace HeroStateKit;
namespace Keys = Framework::Attributes::StatKeys;

// 1/64 is a power of two, so a float holds it and its small multiples without rounding: 32 steps
// add up to exactly 0.5. With 1/60 the sums would drift and a level or hit could fall one step
// early or late.
constexpr float kTick = 1.f / 64.f;

class HeldMovesTest : public NamedMoveTest {
protected:
    // The cast's first step (its entry) already counts one tick.
    static void CastAtTicks(const Hero& hero) {
        // The state is entered by the step, not by the call, so a test that counts ticks starts
        // from 1 after this helper. A failed ASSERT here returns from the helper alone and not
        // from the calling test.
        hero->ChangeState(typeid(IFirstSkill));
        Frames(1, kTick);
        ASSERT_TRUE(InA<IFirstSkill>(hero));
    }
};

// Three levels of 0.5 s are 32 ticks each: bonus 0 from the start, 0.2 from tick 32, 0.5 from tick
// 64, and the release at tick 96.
const nlohmann::json kBlow = {{"_releaseAnimation", "skill-4"}, {"_holdAnimations", {"idle", "idle", "idle"}},
                              {"_numberOfCharges", 3}, {"_perChargeDuration", 0.5}, {"_buffs", {0, 0.2, 0.5}},
                              {"_criticalChanceModifier", {{"_value", 0.3}, {"_type", "Flat"}}}};

TEST_F(HeldMovesTest, AChargedBlowClimbsALevelEachPeriodAndReleasesItselfAtTheTop) {
    Hero hero = MakeAttacker();
    // With the base at zero, the 0.3 read after the cast is the move's own modifier, and the 0 at
    // the end shows that it was taken off again.
    SetStat(*hero, Keys::CritChance, 0.f);
    auto& blow = AddAttack<IFirstSkill, ChargedBlow>(hero, kBlow);
    ToIdle(hero);
    CastAtTicks(hero);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::CritChance, 0.f), 0.3f);
    struct Mark {
        int ticks;  // since entry, entry included
        int level;
        float bonus;
        bool released;
    };
    int ticks = 1;
    // The ticks sit on both sides of each limit: 31 and 32, 63 and 64, 95 and 96. At 96 the
    // counter is back at 0 while the bonus stays at 0.5, because the blow that follows still needs
    // it.
    for (const Mark& m : {Mark{31, 0, 0.f, false}, Mark{32, 1, 0.2f, false}, Mark{63, 1, 0.2f, false},
                          Mark{64, 2, 0.5f, false}, Mark{95, 2, 0.5f, false}, Mark{96, 0, 0.5f, true}}) {
        // Marks count from the entry, so just the difference is stepped: 31 - 1 = 30 frames for
        // the first.
        Frames(m.ticks - ticks, kTick);
        ticks = m.ticks;
        EXPECT_EQ(blow.ChargeCounter(), m.level) << m.ticks;
        EXPECT_FLOAT_EQ(blow.CurrentBonus(), m.bonus) << m.ticks;
        EXPECT_EQ(blow.ReleaseAttack(), m.released) << m.ticks;
    }
    // Base damage 10 with the 0.5 bonus gives 10 * 1.5 = 15.
    EXPECT_FLOAT_EQ(blow.DamageDealer().DamageSource().Value(), 15.f) << "the release strikes with the level-2 bonus";
    ASSERT_TRUE(RunOut(hero));
    EXPECT_FLOAT_EQ(blow.CurrentBonus(), 0.f);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::Damage, 0.f), 10.f);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::CritChance, 0.f), 0.f);
}

TEST_F(HeldMovesTest, APressBeforeTheFirstLevelReleasesWithoutBonusAndOnlyTheReleaseHits) {
    Hero hero = MakeAttacker();
    auto& blow = AddAttack<IFirstSkill, ChargedBlow>(hero, kBlow);
    // The hold loops "idle", which raises no "attack"; the release "skill-4" strikes at frame 20.
    Actor& target = Dummy(1.5f);
    ToIdle(hero);
    CastAtTicks(hero);
    // Entry plus 10 makes 11 ticks, well short of the 32 for level one, so the press releases with
    // the first bonus, 0.
    Frames(10, kTick);
    EXPECT_FALSE(WasHit(target));
    Messenger::Broadcast("inatk");
    Frames(1, kTick);
    EXPECT_TRUE(blow.ReleaseAttack());
    EXPECT_FLOAT_EQ(blow.CurrentBonus(), 0.f);
    ASSERT_TRUE(RunOut(hero));
    EXPECT_TRUE(WasHit(target));
    Messenger::Broadcast("inatk");  // after the move the Attack control no longer reaches it
    Frames(1, kTick);
    EXPECT_FALSE(InA<IFirstSkill>(hero));
}

TEST_F(HeldMovesTest, ABladeVortexHitsEveryWholePeriodAndEndsOnTheLastHit) {
    DefineSounds({"spin"}, true);
    Hero hero = MakeAttacker();
    SetStat(*hero, Keys::DmgReduction, 0.5f);
    AddAttack<IFirstSkill, BladeVortex>(hero, {{"_animation", "skill-5"}, {"_attackSound", "spin"}, {"_duration", 2},
                                               {"_damagePeriod", 0.5}, {"_radius", 2}, {"_damageTakenReduction", 0.4}});
    Actor& target = Dummy(1.f);
    ToIdle(hero);
    CastAtTicks(hero);
    // The two reductions combine on what is left, 1 - (1 - 0.5) * (1 - 0.4) = 0.7, and do not add
    // up to 0.9.
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 0.7f);
    std::vector<int> hitSteps;
    float health = target.Health().CurrentHealth();
    int step = 1;  // the entry
    // The bound of 140 lies past the expected end at 129, so a spin that fails to stop ends the
    // loop and shows up in `step`.
    while (step < 140 && InA<IFirstSkill>(hero)) {
        Frames(1, kTick);
        ++step;
        // A hit is read from the drop in health since the step before, so the list holds step
        // numbers that compare directly with 0.5 s = 32 ticks.
        if (target.Health().CurrentHealth() < health) hitSteps.push_back(step);
        health = target.Health().CurrentHealth();
    }
    EXPECT_EQ(hitSteps, (std::vector<int>{32, 64, 96, 128}));
    EXPECT_EQ(step, 129) << "the step after the last hit is no longer the spin's";
    EXPECT_FALSE(audio->IsGroupPlaying("spin"));
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 0.5f);
}

TEST_F(HeldMovesTest, ABladeVortexCastInTheAirLandsTheHeroStopped) {
    Hero hero = MakeAttacker();
    // The spin is set to 5 s so that it is still running when the hero comes down.
    AddAttack<IFirstSkill, BladeVortex>(hero, {{"_animation", "skill-5"}, {"_duration", 5}});
    ToIdle(hero);
    // The hero is lifted and given a falling body before the cast, so that the move starts in the
    // air.
    hero->transform().SetPosition({0.f, 2.f, 0.f});
    hero.body->SetBodyType(Host::Physics::RigidbodyType2D::Dynamic);
    hero.body->SetGravityScale(2.f);
    CastAtTicks(hero);
    ASSERT_TRUE(StepUntil([&] { return hero.Y() <= 0.f; }, 300));
    // The fall may end a little below zero; one more step lets the move put the hero at exactly 0
    // and stop the body.
    Frames(1, kTick);
    EXPECT_FLOAT_EQ(hero.Y(), 0.f);
    EXPECT_TRUE(hero.body->isKinematic());
    EXPECT_FLOAT_EQ(hero.body->velocity().x, 0.f);
    EXPECT_FLOAT_EQ(hero.body->velocity().y, 0.f);
    EXPECT_TRUE(InA<IFirstSkill>(hero)) << "landing does not end the spin";
}

}  // namespace
