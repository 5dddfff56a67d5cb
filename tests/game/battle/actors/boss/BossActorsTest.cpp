// The boss actors and the goblins' states: the centred boss, the hand the goblin boss is
// measured from and its "Aim" bone, the portal goblin's way out, the jump before bursting, and
// the run in the arena's outer quarters.

#include <gtest/gtest.h>

#include "game/battle/actors/boss/BossActors.h"
#include "game/battle/actors/boss/BossStates.h"
#include "game/battle/skills/steps/MonsterSkillSteps.h"
#include "host/core/Scene.h"
#include "host/io/Files.h"
#include "host/templates/TemplateRegistry.h"
#include "host/random/Random.h"
#include "host/skeleton/Skeleton.h"
#include "tests/game/battle/ai/AIKit.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace {

using namespace StatusActorKit;
using Framework::Character::ActorJumpInPortalState;
using Framework::Character::GoblinJumpState;
using Framework::Character::RunningAroundBoundary;

// A power of two, so adding up frames is exact in floating point: 16 of them are precisely the
// 0.25 s that "jump" lasts.
constexpr float kFrame = 1.f / 64.f;

// "Aim" hangs off the root; "jump" lasts 0.25 s.
std::shared_ptr<const Sk::SkeletonData> GoblinSkeleton() {
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}, {"name": "Aim", "parent": "root", "x": 1, "y": 1}],
        "slots": [], "animations": [{"name": "idle", "duration": 1}, {"name": "run", "duration": 1},
        {"name": "jump", "duration": 0.25}, {"name": "die", "duration": 0.25}]})", "goblin");
}

class BossActorsTest : public StatusActorTest {};

TEST_F(BossActorsTest, ACentredBossTeleportsToItsBoundsCentreAndStandsStillWithOrWithoutASpawnEffect) {
    // The effect lives inactive in the assets scene, so it acts as a template and isn't itself
    // among the active scene's roots counted below.
    Host::GameObject& effect = Host::GameObject::Create("Smoke", Host::Scenes::Assets());
    effect.SetActive(false);
    for (Host::GameObject* withEffect : {static_cast<Host::GameObject*>(nullptr), &effect}) {
        Monster m = MakeMonster<Framework::ShivaActor>({5.f, 2.f, 0.f}, "Shiva", GoblinSkeleton());
        auto& boss = static_cast<Framework::ShivaActor&>(*m);
        boss.spawnEffect = withEffect;
        // The bounds must be set before InitializeActor, which does the teleport. The x centre is
        // (-4 + 10) / 2 = 3, away from the start at 5, and y drops from 2 to 0.
        m.movement->MovementBound().Set(-4.f, 10.f, 0.f, 20.f);
        boss.InitializeActor(Framework::Combat::TeamModel::NullModel());
        EXPECT_FLOAT_EQ(m.X(), 3.f);
        EXPECT_FLOAT_EQ(m.Y(), 0.f);
        EXPECT_FLOAT_EQ(m.movement->Speed(), 0.f);
        for (int i = 0; i < 10; ++i) Host::Engine::Step(kFrame);
        EXPECT_FLOAT_EQ(m.X(), 3.f);
        if (withEffect) {
            int shown = 0;
            // Matches by name prefix, so a copy counts whatever is appended to its name. The pass
            // without an effect runs first and adds none, which is why exactly one is expected
            // here.
            for (Host::GameObject* root : Host::Scenes::Active().GetRootGameObjects())
                if (root->name().rfind("Smoke", 0) == 0 && root->activeSelf()) {
                    ++shown;
                    EXPECT_FLOAT_EQ(root->transform().position().x, 3.f);
                }
            EXPECT_EQ(shown, 1);
        }
    }
}

TEST_F(BossActorsTest, TheGoblinBossIsMeasuredFromItsHandAndItsAimBoneFollowsOnlyATarget) {
    Monster m = MakeMonster<Framework::GoblinBossActor>({4.f, 0.f, 0.f}, "GoblinBoss", GoblinSkeleton());
    auto& boss = static_cast<Framework::GoblinBossActor&>(*m);
    Host::GameObject& hand = Host::GameObject::Create("Hand", &boss.transform());
    hand.transform().SetLocalPosition({1.5f, 2.f, 0.f});
    // The hand is wired before initialization. The boss then moves from x 4 to 0, which puts the
    // hand, 1.5 to its side, at world x 1.5, and CachedTransform answers with the hand instead of
    // the boss's own transform.
    boss.handTarget = &hand.transform();
    boss.InitializeActor(Framework::Combat::TeamModel::NullModel());
    EXPECT_FLOAT_EQ(m.X(), 0.f);
    EXPECT_EQ(&boss.CachedTransform(), &hand.transform());
    EXPECT_FLOAT_EQ(boss.CachedTransform().position().x, 1.5f);

    // No target: the bone stays where the pose puts it.
    ASSERT_NE(boss.AimBone(), nullptr);
    // Copied by value, because the bone is read again after the steps.
    const float poseX = boss.AimBone()->x, poseY = boss.AimBone()->y;
    for (int i = 0; i < 3; ++i) Host::Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(boss.AimBone()->x, poseX);
    EXPECT_FLOAT_EQ(boss.AimBone()->y, poseY);

    Monster hero = MakeMonster({6.f, 0.f, 0.f}, "Hero");
    // Automatic updating goes off first, so the target set by hand is the one the next step sees.
    boss.TargetFinder().SetIsUpdatingTargetEnemy(false);
    boss.TargetFinder().SetCurrentTargetEnemy(hero.actor);
    Host::Engine::Step(kFrame);
    // The bone hangs directly off a root without an offset, so its x and y can be compared with
    // the hero's centre once that is brought into the graphic's local space.
    const Host::Vector3 local = boss.GraphicTransform().InverseTransformPoint(hero->CenterPosition());
    EXPECT_FLOAT_EQ(boss.AimBone()->x, local.x);
    EXPECT_FLOAT_EQ(boss.AimBone()->y, local.y);
}

TEST_F(BossActorsTest, APortalGoblinJumpsOutAndDiesWithoutItsDeathAnimation) {
    Monster m = MakeMonster<Framework::GoblinActor>({2.f, 0.f, 0.f}, "Goblin", GoblinSkeleton());
    auto& goblin = static_cast<Framework::GoblinActor&>(*m);
    Host::GameObject& bar = Host::GameObject::Create("HealthBar", &goblin.transform());
    Host::GameObject& portal = Host::GameObject::Create("Portal");
    portal.transform().SetPosition({5.f, 0.f, 0.f});
    goblin.Target = &portal.transform();
    // The state is added as a component, given its health bar, and only then registered with the
    // goblin.
    auto& jump = goblin.gameObject().AddComponent<ActorJumpInPortalState>();
    jump.healthBar = &bar;
    goblin.AddState(jump);
    int deaths = 0;
    // Adds 1 only when the actor that died is this goblin. The subscription is declared after the
    // counter it captures by reference, so it is destroyed first.
    Tallowpine::EventSystem::Subscription died(
        "acdie", Host::Callback<Framework::Character::Actor*>::Lambda(this, 0, [&](Framework::Character::Actor* a) { deaths += a == &goblin; }));
    // The portal is at x 5 and the goblin at x 2, so facing away from it means a negative
    // direction. Entering also hides the health bar and disables the collider before the jump is
    // over.
    goblin.OnEnterPortal();
    Host::Engine::Step(kFrame);
    EXPECT_TRUE(m.In<ActorJumpInPortalState>());
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(goblin.Collider()->enabled());
    EXPECT_LT(goblin.MovementEngine().DirectionSign(), 0.f);  // away from the portal on its right
    // 30 frames are about 0.47 s, well over the 16 frames of the jump. The loop ends on the first
    // frame in DeathState, so the checks below see that state while it is current.
    for (int i = 0; i < 30 && !m.In<Framework::Character::DeathState>(); ++i) Host::Engine::Step(kFrame);
    EXPECT_TRUE(m.In<Framework::Character::DeathState>());
    EXPECT_TRUE(goblin.GetComponent<Framework::Character::DeathState>()->IgnoreDeathAnimation());
    EXPECT_EQ(deaths, 1);
}

TEST_F(BossActorsTest, TheJumpStatePlaysItsJumpOnceThenLeavesTheMachineEmpty) {
    Monster m = MakeMonster({0.f, 0.f, 0.f}, "Goblin", GoblinSkeleton());
    m->AddState<GoblinJumpState>();
    m->ChangeState(typeid(GoblinJumpState));
    Host::Engine::Step(kFrame);
    EXPECT_EQ(m->AnimationEngine().CurrentAnimationName(), "jump");
    // Stops as soon as the state is left. The frame limit keeps a jump that never ends from
    // hanging the test and lets the next check report it.
    for (int i = 0; i < 30 && m.In<GoblinJumpState>(); ++i) Host::Engine::Step(kFrame);
    EXPECT_FALSE(m.In<GoblinJumpState>());
    // Idle is checked as well because the state ends without handing over to it.
    EXPECT_FALSE(m.In<Framework::AI::ActorIdleState>());
}

TEST_F(BossActorsTest, RunningAroundABoundFromMinusTenToTenPicksTargetsInItsOuterQuartersOnTheGround) {
    Monster m = MakeMonster({0.f, 0.f, 0.f}, "GoblinBoss", GoblinSkeleton());
    // The bound is 20 wide, so a quarter is 5: targets may lie in -10 to -5 or 5 to 10, never in
    // the middle half.
    m.movement->MovementBound().Set(-10.f, 10.f, 0.f, 20.f);
    m->AddState<RunningAroundBoundary>();
    auto& run = *m->GetComponent<RunningAroundBoundary>();
    m->ChangeState(typeid(RunningAroundBoundary));
    Host::Engine::Step(kFrame);
    ASSERT_TRUE(m.In<RunningAroundBoundary>());
    EXPECT_EQ(m->AnimationEngine().CurrentAnimationName(), "run");
    int left = 0, right = 0;
    for (int i = 0; i < 200; ++i) {
        // Called directly without stepping the engine, so the 200 picks don't depend on the actor
        // reaching anything.
        run.RandomTarget();
        const Host::Vector3 t = run.CurrentTarget();
        EXPECT_FLOAT_EQ(t.y, 0.f);
        EXPECT_TRUE((t.x >= -10.f && t.x <= -5.f) || (t.x >= 5.f && t.x <= 10.f)) << t.x;
        (t.x < 0.f ? left : right)++;
    }
    // An even split would give about 100 a side. Asking for more than 50 leaves room for chance
    // but still catches a pick that favours one side heavily.
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
    // It runs to its target and takes a new one there.
    const Host::Vector3 first = run.CurrentTarget();
    // Up to 12 s for a run of about 10 units at most. The exact comparison works because the
    // target stays put until a new one is picked.
    for (int i = 0; i < 64 * 12 && run.CurrentTarget().x == first.x; ++i) Host::Engine::Step(kFrame);
    EXPECT_NE(run.CurrentTarget().x, first.x);
}

TEST_F(BossActorsTest, TheBuiltInRaidBossesCarryTheirHandTheirStatesAndTheirThreeAttacks) {
    // The templates below are read from the data directory, so the root has to be set before the
    // first Get.
    Host::Files::SetDataRoot(AIKit::DataDir());
    Host::GameObject* goblinBoss = Host::TemplateRegistry::Get("NewMonsters/raid_boss").get();
    ASSERT_NE(goblinBoss, nullptr);
    auto* boss = goblinBoss->GetComponent<Framework::GoblinBossActor>();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->handTarget);
    EXPECT_EQ(boss->handTarget->name(), "Hand");
    EXPECT_NE(goblinBoss->GetComponent<RunningAroundBoundary>(), nullptr);
    EXPECT_NE(goblinBoss->GetComponent<GoblinJumpState>(), nullptr);
    // These variants are only checked to load; their components are not looked at.
    for (const char* grade : {"NewMonsters/raid_boss_wild", "NewMonsters/m1_mob_elite", "NewMonsters/m1_archer"})
        EXPECT_TRUE(Host::TemplateRegistry::Get(grade)) << grade;

    Host::GameObject* shiva = Host::TemplateRegistry::Get("monsters/RaidShiva").get();
    ASSERT_NE(shiva, nullptr);
    EXPECT_NE(shiva->GetComponent<Framework::ShivaActor>(), nullptr);
    // The three attacks are searched for through the children, while the boss component must sit
    // on the template's root object.
    EXPECT_NE(shiva->GetComponentInChildren<Framework::Skills::LaserAimRange>(true), nullptr);
    EXPECT_NE(shiva->GetComponentInChildren<Framework::Skills::StormCall>(true), nullptr);
    EXPECT_NE(shiva->GetComponentInChildren<Framework::Skill::DoubleFireWave>(true), nullptr);
}

}  // namespace
