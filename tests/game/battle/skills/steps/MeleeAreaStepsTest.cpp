// Melee and area damage steps on a monster whose combo skeleton is built here: the sweep's target
// limit and hit report, a held combo that loops and pays each blow, and the area's periodic passes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/AreaDamageTask.h"
#include "game/battle/skills/steps/MeleeTask.h"
#include "game/battle/status/StatStatuses.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;
using Framework::Skills::AreaDamageTask;
using Framework::Skills::MeleeTask;

using MeleeAreaStepsTest = StepTest;

TEST_F(MeleeAreaStepsTest, AnAISweepWithOneTargetHitsTheNearerEnemyReportsItAndEndsAtTheLastBlow) {
    Monster caster = MakeCaster(true);
    // Both enemies are within the 2.5 range, so only the target limit of 1 spares the farther one.
    Actor& near = Enemy(0.8f);
    Actor& far = Enemy(1.6f);
    int tags = 0;
    // Declared after the locals its lambda captures by reference, so it is destroyed before them.
    // It counts only the caster's hits on the nearer enemy under skill id 0.
    Tallowpine::EventSystem::Subscription tag(
        "hittag", Host::Callback<Actor*, Actor*, int>::Lambda(this, 0, [&](Actor* a, Actor* d, int id) {
            tags += a == caster.actor && d == &near && id == 0;
        }));
    auto& melee = AddStep<MeleeTask>(caster, {{"_animations", {"combo-1"}}, {"_hitRange", 2.5f}, {"_targetNumber", 1}});
    melee.Begin();
    EXPECT_LT(RunStep(melee, 64), 64);
    EXPECT_LT(near.Health().CurrentHealth(), 1000.f);
    EXPECT_FLOAT_EQ(far.Health().CurrentHealth(), 1000.f);
    EXPECT_EQ(tags, 1);
}

// The loop notes each change of animation. Four entries show the combo going through its three
// blows and wrapping round to the first.
TEST_F(MeleeAreaStepsTest, AHeldAttackLoopsTheComboAndPaysEachNewBlow) {
    Monster caster = MakeCaster(false);
    int casts = 0;
    Tallowpine::EventSystem::Subscription cast(
        "cast", Framework::Skills::SkillCallback::Lambda(
                    this, 0, [&](Actor*, Framework::Skills::BaseSkill*) { ++casts; }));
    auto& melee = AddStep<MeleeTask>(caster, {{"_animations", {"combo-1", "combo-2", "combo-3"}}});
    // Set before Begin, so the button already counts as held when the first blow nears its end.
    caster.input->SetIsHoldingAttackButton(true);
    melee.Begin();
    // Starts with the blow that Begin chose, since the loop adds an entry only when the animation
    // differs from the last one.
    std::vector<std::string> played{melee.CurrentAnimation()};
    for (int i = 0; i < 64 * 2 && played.size() < 4; ++i) {
        Host::Engine::Step(kStepFrame);
        melee.Run();
        if (melee.CurrentAnimation() != played.back()) played.push_back(melee.CurrentAnimation());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"combo-1", "combo-2", "combo-3", "combo-1"}));
    // Three casts for four animations: each blow after the first announces one, and the first,
    // begun directly by the test, does not.
    EXPECT_EQ(casts, 3);
    // Released: the next "chuyen" ends the step.
    caster.input->SetIsHoldingAttackButton(false);
    // RunStep gives one more than its cap when the step is still running, so a result of at most
    // 40 means that it ended.
    EXPECT_LE(RunStep(melee, 40), 40);
}

TEST_F(MeleeAreaStepsTest, APeriodicAreaPassesEveryPeriodAndCompletesAtItsDuration) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(0.2f, 0.f);
    auto& area = AddStep<AreaDamageTask>(caster, {{"_radius", 1.f}, {"_duration", 1.f}, {"_period", 0.3f}});
    area.DamageDealer().DamageSource().SetValue(10.f);
    int passes = 0;
    std::vector<int> passFrames;
    // With a single enemy in range, one hit report stands for one pass.
    Host::EventSubscription onHit = area.OnHit().Subscribe([&] { ++passes; });
    area.Begin();
    int frame = 0;
    while (!area.IsCompleted() && frame < 120) {
        // Read inside the loop, so the list holds only passes made while running; one made by
        // Begin would not appear in it.
        const int before = passes;
        Host::Engine::Step(1.f / 60.f);
        area.Run();
        ++frame;
        if (passes > before) passFrames.push_back(frame);
    }
    // A period of 0.3 s is 18 frames of 1/60 s, which gives 18, 36 and 54. The next would fall on
    // frame 72, after the area has ended at about 60.
    EXPECT_EQ(passFrames, (std::vector<int>{18, 36, 54}));
    EXPECT_NEAR(frame, 60, 1);
    EXPECT_LT(enemy.Health().CurrentHealth(), 1000.f);
}

}  // namespace

namespace {

using namespace StepTestKit;
using Framework::Skills::AreaDamageTask;
using Framework::Skills::MeleeTask;

using MeleeAreaEdgesTest = StepTest;

TEST_F(MeleeAreaEdgesTest, APlayersBasicAttackPushedAgainstItsFacingCompletesInThatFrame) {
    Monster caster = MakeCaster(false);
    // The push-back rule is tried on skill -1, the basic attack, so the step is attached to that
    // object by hand and its awake and start are called here too.
    Framework::Skills::BaseSkill& basic = *caster.Skill(-1);
    auto& melee = basic.gameObject().AddComponent<MeleeTask>();
    SetFields(melee, {{"_animations", {"combo-1", "combo-2"}}});
    melee.StagehostAwake();
    melee.StagehostStart();
    melee.Begin();
    EXPECT_EQ(RunStep(melee, 3), 4);  // the stick at rest: it goes on
    caster.input->SetJoystickDirection({-1.f, 0.f});
    // The same step goes on without a new Begin. The stick now points left while the caster faces
    // right, and the first run ends it.
    EXPECT_EQ(RunStep(melee, 3), 1);
}

// There is no enemy in the scene, so the first blow touches nothing and the two remaining
// animations must never start.
TEST_F(MeleeAreaEdgesTest, AnAISweepThatTouchedNothingEndsTheComboAtTheNextChuyen) {
    Monster caster = MakeCaster(true);
    auto& melee = AddStep<MeleeTask>(caster, {{"_animations", {"combo-1", "combo-2", "combo-3"}}});
    melee.Begin();
    const int frames = RunStep(melee, 200);
    EXPECT_EQ(melee.CurrentAnimation(), "combo-1");
    // Half a second is 32 frames at 64 a second, and the end is seen one frame later, hence 33.
    EXPECT_NEAR(frames, 33, 1);  // the end of the first 0.5 s blow
}

TEST_F(MeleeAreaEdgesTest, AKillingAreaHitSpawnsTheLastHitEffectAndNotTheOrdinaryOne) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(0.2f, 0.f);
    // One point of health makes the area's first hit a killing one.
    enemy.Health().SetCurrentHealth(1.f);
    Host::GameObject& hit = Host::GameObject::Create("Hit", &caster.Skill(0)->transform());
    Host::GameObject& last = Host::GameObject::Create("Last", &caster.Skill(0)->transform());
    // Both pools are filled before the subscription below, so filling them cannot add names to the
    // list.
    Tallowpine::Pooling::PoolFactory::WarmPool(hit, 1);
    Tallowpine::Pooling::PoolFactory::WarmPool(last, 1);
    std::vector<std::string> spawned;
    // The name is cut at the first bracket, so a copy called "Last(Clone)" is noted as "Last". A
    // name without a bracket is kept whole.
    Host::EventSubscription spawns = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe(
        [&](Host::GameObject& go) { spawned.push_back(go.name().substr(0, go.name().find('('))); });
    auto& area = AddStep<AreaDamageTask>(caster, {{"_radius", 1.f}, {"_hitEffect", "Hit"}, {"_lastHitEffect", "Last"}});
    // No duration is set, so the area hits and completes inside Begin and no frames are needed.
    area.Begin();
    EXPECT_TRUE(area.IsCompleted());
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(spawned, (std::vector<std::string>{"Last"}));
}

TEST_F(MeleeAreaEdgesTest, AnAreaRidingABulletWithoutACasterHitsForItsOwnerAndTurnsItsEffectToTheHit) {
    Monster shooter = MakeCaster(true);
    Actor& enemy = Enemy(1.f, 1.f);
    Host::GameObject& shot = Host::GameObject::Create("Shot");
    auto& bullet = shot.AddComponent<Tallowpine::Bullet2D::Bullet2D>();
    // The step has no caster here, so the owner, the enemy mask and the damage all have to come
    // from the bullet.
    bullet.SetOwner(shooter.actor);
    bullet.SetEnemyLayer(shooter->EnemyLayerMask());
    bullet.DamageDealer()->DamageSource().SetValue(40.f);
    Host::GameObject& hit = Host::GameObject::Create("Hit", &shot.transform());
    Tallowpine::Pooling::PoolFactory::WarmPool(hit, 1);
    float turned = -1.f;
    Host::EventSubscription spawns = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe(
        [&](Host::GameObject& go) { turned = go.transform().rotation().z; });
    auto& area = shot.AddComponent<AreaDamageTask>();
    SetFields(area, {{"_radius", 3.f}, {"_usingMaskOfBullet", true}, {"_bullet", ""}, {"_hitEffect", "Hit"}});
    area.StagehostAwake();
    area.StagehostStart();
    // Guards the setup: with a caster present, the checks below could pass without the bullet
    // being used.
    ASSERT_EQ(area.Caster(), nullptr);
    int reports = 0;
    Tallowpine::EventSystem::Subscription hitTag(Framework::Skills::Events::HitTag,
                                                 Host::Callback<Actor*, Actor*, int>::Lambda(&reports, 1, [&](Actor* by, Actor*, int) {
                                                     if (by == shooter.actor) ++reports;
                                                 }));
    area.Begin();
    EXPECT_TRUE(area.IsCompleted());
    EXPECT_LT(enemy.Health().CurrentHealth(), 1000.f) << "the bullet's dealer hits for its owner";
    EXPECT_EQ(reports, 1);
    // The effect's right axis points from the step to the hit actor, not just left or right.
    const Host::Vector3 at = enemy.CenterPosition();
    // Measured from the origin, where the shot stands, to the actor's centre and not its position.
    // A centre at (1, 1) would give 45 degrees.
    const float expected = std::atan2(at.y, at.x) * 180.f / 3.14159265f;
    EXPECT_NEAR(turned, expected, 0.01f);
}

TEST_F(MeleeAreaEdgesTest, AStatusRaisingActiveSkillDamageRaisesTheChainsMeleeHit) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(0.8f);
    // No animations are given, so the hit lands inside Begin and the loss of health can be read
    // straight after it.
    auto& melee = AddStep<MeleeTask>(caster, {{"_hitRange", 2.f}});
    std::vector<float> dealt;
    // The plain hit must come first, because the status stays on the caster once it is added.
    for (bool raised : {false, true}) {
        if (raised) {
            auto& status = MakeStatus<Framework::Status::ModifyActiveSkillDamage>("Raise", 10.f);
            SetFields(status, {{"_mod", {{"_value", 1.f}, {"_type", "PercentAdd"}}}});
            ASSERT_NE(Add(*caster, status), nullptr);
        }
        // The enemy is not healed between passes, so each hit is measured from its current health
        // and not from 1000.
        const float before = enemy.Health().CurrentHealth();
        melee.Begin();
        dealt.push_back(before - enemy.Health().CurrentHealth());
    }
    // Without this, two hits of zero would satisfy the comparison below.
    ASSERT_GT(dealt[0], 0.f);
    // A PercentAdd of 1 adds 100 percent, so a first hit of 40 should become 80, give or take 2.
    EXPECT_NEAR(dealt[1], dealt[0] * 2.f, dealt[0] * 0.05f);
}

}  // namespace
