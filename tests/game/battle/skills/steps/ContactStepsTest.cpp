// The contact, knock-back, charge and teleport steps: who they hit and when, the push every few
// hits taken, the strides of a charge and where a teleport lands.

#include <gtest/gtest.h>

#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/skills/steps/ContactSteps.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;
using namespace Framework::Skills;

// Adds a hand-made contact to the kit's fixture, so a test can call a step's trigger callback at a
// chosen moment instead of moving bodies until physics reports an overlap.
class ContactStepsTest : public StepTest {
protected:
    static Host::Physics::Contact2D ContactWith(Actor& other) {
        // Just the other object and its layer are filled in. A step that reads further contact
        // data would see default values here.
        Host::Physics::Contact2D contact;
        contact.otherGameObject = &other.gameObject();
        contact.otherLayer = other.gameObject().layer();
        return contact;
    }
};

// The tags alternate between a bystander and the caster, and the position is read after each pair.
// With a period of 3 and a distance of 1, the caster's x after hits 1 to 6 is 0, 0, 1, 1, 1, 2.
// The attacker stands at -1, so the push goes right.
TEST_F(ContactStepsTest, AKnockbackStepPushesOnEveryThirdHitOnItsCasterOnly) {
    Monster caster = MakeCaster(true);
    Actor& attacker = Enemy(-1.f, 0.f);
    Actor& other = Enemy(3.f, 0.f);
    auto& knock = AddStep<KnockbackOnHitTask>(caster, {{"_hitNumberPeriod", 3}, {"_distance", 1.f}, {"_knockbackDuration", 0.1f}});
    knock.StagehostEnable();
    // If this early tag counted, the push would come on the loop's second hit and xs[1] would be
    // 1.
    SendHitTag(&attacker, &caster.actor[0], 0);  // before the step runs: not counted
    knock.Begin();
    std::vector<float> xs;
    for (int hit = 1; hit <= 6; ++hit) {
        // Sent first on purpose: if hits on others counted, the third tag overall would push
        // during the second pass.
        SendHitTag(&attacker, &other, 0);
        SendHitTag(&attacker, caster.actor, 0);
        for (int i = 0; i < 10; ++i) Host::Engine::Step(kStepFrame);
        xs.push_back(caster.X());
    }
    // The vector counts from zero: xs[1] follows the second hit and xs[5] the sixth.
    EXPECT_NEAR(xs[1], 0.f, 1e-4f);
    EXPECT_NEAR(xs[2], 1.f, 1e-3f);
    EXPECT_NEAR(xs[4], 1.f, 1e-3f);
    EXPECT_NEAR(xs[5], 2.f, 1e-3f);
    knock.StagehostDisable();
}

TEST_F(ContactStepsTest, DamageOverTimeRunsOnTheFixedStepAndHitsTheEnemiesInsideItsCollider) {
    // The counts below hang on this value: 1 s is 50 runs of 0.02 s, and the 0.25 s period is
    // first reached on run 13, at 0.26 s.
    Host::Time::SetFixedDeltaTime(0.02f);
    Monster caster = MakeCaster(true);
    Actor& inside = Enemy(0.2f, 0.f);
    Actor& outside = Enemy(4.f, 0.f);
    Foe(inside);
    Foe(outside);
    // The box reaches 1 unit to each side of the caster, which takes in the enemy at 0.2 and
    // leaves out the one at 4.
    auto& zone = caster.Skill(0)->gameObject().AddComponent<Host::Physics::BoxCollider2D>();
    zone.SetIsTrigger(true);
    zone.SetSize({2.f, 2.f});
    auto& burn = AddStep<TriggerDamageOvertime>(caster, {{"_duration", 1.f}, {"_period", 0.25f}});
    burn.Dealer().DamageSource().SetValue(10.f);
    // The actors and the box were just placed, so physics must take over their positions before
    // the step looks for overlaps.
    Host::Physics::Physics2D::SyncTransforms();
    burn.Begin();
    std::vector<int> passes;
    int run = 0;
    while (!burn.IsCompleted() && run < 100) {
        // Read before both the engine step and the run, so a loss of health in either is booked to
        // this run.
        const float before = inside.Health().CurrentHealth();
        Host::Engine::Step(1.f / 30.f);  // any frame rate: one fixed step per run
        burn.Run();
        ++run;
        if (inside.Health().CurrentHealth() < before) passes.push_back(run);
    }
    EXPECT_NEAR(run, 50, 1);
    ASSERT_GE(passes.size(), 3u);
    EXPECT_NEAR(passes[0], 13, 1);
    EXPECT_NEAR(passes[1] - passes[0], 13, 1);
    EXPECT_FLOAT_EQ(outside.Health().CurrentHealth(), 1000.f);
    // The fixed step is engine-wide state, so it is put back for the tests that follow.
    Host::Time::SetFixedDeltaTime(Host::Time::kDefaultFixedDeltaTime);
}

// Both actors stand at the same point and differ only in the Foe call, so distance cannot explain
// why the stranger is spared.
TEST_F(ContactStepsTest, ContactHitsOnlyTheCastersEnemiesWhileTheStepRuns) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(0.5f, 0.f);
    Actor& stranger = Enemy(0.5f, 0.f);
    Foe(enemy);
    auto& touch = AddStep<TriggerDamage>(caster, {});
    touch.OnTriggerEnter2D(ContactWith(enemy));
    EXPECT_FLOAT_EQ(enemy.Health().CurrentHealth(), 1000.f);  // not running
    touch.Begin();
    touch.OnTriggerEnter2D(ContactWith(enemy));
    touch.OnTriggerEnter2D(ContactWith(stranger));
    EXPECT_LT(enemy.Health().CurrentHealth(), 1000.f);
    EXPECT_FLOAT_EQ(stranger.Health().CurrentHealth(), 1000.f);
}

TEST_F(ContactStepsTest, AnEffectAddedToASharedDealerReachesEveryStepHittingWithItOnce) {
    Monster caster = MakeCaster(true);
    // One child holds both the dealer and the effect, so the single name "Dealer" serves every
    // field below.
    Host::GameObject& shared = Host::GameObject::Create("Dealer", &caster.Skill(0)->transform());
    shared.AddComponent<SkillDamageDealer>().DamageDealer().DamageSource().SetValue(5.f);
    shared.AddComponent<Framework::Damage::DamageOverDistanceEffect>();
    auto& apply = AddStep<ApplyDamageEffect>(caster, {{"_damageDealer", "Dealer"}, {"_damageEffect", "Dealer"}});
    auto& blow = AddStep<DealDamageTask>(caster, {{"_damageDealer", "Dealer"}});
    // The second cast would add the effect again if the step did not notice that the dealer
    // already has it.
    for (int cast = 0; cast < 2; ++cast) {
        apply.Begin();
        EXPECT_TRUE(apply.IsCompleted());
    }
    EXPECT_EQ(blow.Dealer().Effects().size(), 1u);
    blow.Begin();  // no target: nothing dealt, still complete
    EXPECT_TRUE(blow.IsCompleted());
    Actor& enemy = Enemy(1.f, 0.f);
    // The target arrives between two Begins of the same step, so it has to be looked up at each
    // Begin and not kept from setup.
    Aim(caster, enemy);
    blow.Begin();
    EXPECT_LT(enemy.Health().CurrentHealth(), 1000.f);
}

TEST_F(ContactStepsTest, AChargesSecondStrideCancelsTheRestOfTheFirstAndItsTriggerHurts) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(1.f, 0.f);
    auto& charge = AddStep<AnimatedCharge>(caster, {{"_animation", "charge"}});
    charge.Begin();
    const int frames = RunStep(charge, 64);
    EXPECT_LE(frames, 34);
    // 1/8 of the first stride's unit, then the whole second stride of 2.
    EXPECT_NEAR(caster.X(), 2.125f, 0.05f);
    // Begun again because the contact must reach a running charge. No frames are run this time, so
    // End is called by hand.
    charge.Begin();
    charge.OnTriggerEnter2D(ContactWith(enemy));
    EXPECT_LT(enemy.Health().CurrentHealth(), 1000.f);
    charge.End();
}

TEST_F(ContactStepsTest, ATeleportBehindARightFacingTargetLandsHalfTheCastersWidthBeyondItsRear) {
    for (bool front : {false, true}) {
        SCOPED_TRACE(front);
        // Each pass builds a new pair, so the lock and the facing left by one jump cannot satisfy
        // the checks of the next.
        Monster caster = MakeCaster(true);
        caster->SetWidth(1.f);
        Monster target = MakeMonster({5.f, 0.f, 0.f}, "Target");
        target->SetWidth(0.8f);
        Aim(caster, *target);
        auto& jump = AddStep<TeleporNextToEnemy>(caster, {{"_front", front}, {"_lookAtTarget", true}});
        jump.Begin();
        EXPECT_TRUE(jump.IsCompleted());
        // The 0.5 is half the caster's width of 1, added outward from the target's front or rear.
        const float expected = front ? target->FrontPosition().x + 0.5f : target->RearPosition().x - 0.5f;
        EXPECT_NEAR(caster.X(), expected, 1e-4f);
        EXPECT_TRUE(caster->MovementEngine().LockMovement());
        // In front, the caster stands to the right of the target and must turn left to look at it;
        // behind, it looks right.
        EXPECT_EQ(caster.movement->DirectionSign() > 0.f, !front);
    }
}

}  // namespace
