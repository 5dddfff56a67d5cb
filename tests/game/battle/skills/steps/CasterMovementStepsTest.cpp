// The caster movement steps: the chase's time-out, range and lining up, the charges' ends, the
// wander's stand and the facing that never ends by itself.

#include <gtest/gtest.h>

#include "game/battle/actors/movement/BaseGridMovementEngine.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "game/battle/skills/steps/CasterMovementSteps.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;
using Framework::Skills::ChargeCurrentDirectionTask;
using Framework::Skills::ChargeToTargetTask;
using Framework::Skills::FacingTargetTask;
using Framework::Skills::RandomMovementTask;
using Framework::Skills::RunningToTargetTask;
namespace Keys = Framework::Attributes::StatKeys;

using CasterMovementStepsTest = StepTest;

// Frames until the step raises the chain's interruption (limit + 1 when it never does).
int FramesToInterrupt(RunningToTargetTask& run, int limit) {
    // The world advances before each run, so the step sees a new frame's time. A result of 1 means
    // that the very first run raised the interruption.
    for (int i = 1; i <= limit; ++i) {
        Host::Engine::Step(kStepFrame);
        run.Run();
        if (run.ForceInterruptTask) return i;
    }
    return limit + 1;
}

TEST_F(CasterMovementStepsTest, AChaseTimesOutOnTheFrameItsSummedTimeReachesTheLimitAndZeroNeverDoes) {
    // A step frame lasts 1/64 s, which adds up without rounding, so 0.5 s is reached on frame 32
    // exactly. With a limit of 0 the 200 frames pass without an interruption and the helper
    // answers 201.
    for (const auto& [timeOut, frames] : {std::pair{0.5f, 32}, std::pair{0.f, 201}}) {
        SCOPED_TRACE(timeOut);
        Monster caster = MakeCaster(true);
        // At speed 2 the 200 frames cover about 6 units, so an enemy at 15 stays out of range and
        // reaching it cannot end the chase before the time does.
        Actor& enemy = Enemy(15.f, 0.f);
        Aim(caster, enemy);
        auto& run = AddStep<RunningToTargetTask>(caster, {{"_timeOut", timeOut}, {"_range", 1.f}});
        run.Begin();
        EXPECT_EQ(FramesToInterrupt(run, 200), frames);
        EXPECT_GT(caster.X(), 0.f);
        EXPECT_EQ(caster.animation->CurrentAnimationName(), "run");
    }
}

TEST_F(CasterMovementStepsTest, AChaserWithNoTargetStopsAnAIChainAndAPlayerWaits) {
    for (bool ai : {true, false}) {
        Monster caster = MakeCaster(ai);
        auto& run = AddStep<RunningToTargetTask>(caster, {});
        run.Begin();
        // An AI caster has to be interrupted on the very first run, while for a player any other
        // count passes, 11 meaning no interruption in 10 frames. In neither case is the step
        // completed, so a chain does not go on to its next step as if the target had been reached.
        EXPECT_EQ(FramesToInterrupt(run, 10) == 1, ai) << ai;
        EXPECT_FALSE(run.IsCompleted());
    }
}

TEST_F(CasterMovementStepsTest, InRangeItCompletesAtOnceOrLinesUpWhereATargetsHeightBandLies) {
    Monster caster = MakeCaster(true);
    // The target is about 0.58 away, inside the range of 1 that both steps use, so neither has to
    // walk before it decides.
    Actor& enemy = Enemy(0.5f, 0.3f);
    Aim(caster, enemy);
    auto& close = AddStep<RunningToTargetTask>(caster, {{"_range", 1.f}, {"_completeIfInRange", true}});
    close.Begin();
    EXPECT_EQ(RunStep(close, 5), 1);
    EXPECT_FLOAT_EQ(caster.X(), 0.f);
    // 0.3 below the target, within the random offset: its own height is where it lines up.
    auto& level = AddStep<RunningToTargetTask>(caster, {{"_range", 1.f}, {"_yRandomOffset", 0.5f}});
    level.Begin();
    EXPECT_EQ(RunStep(level, 5), 1);
    EXPECT_TRUE(level.ReachTarget());
    EXPECT_FLOAT_EQ(caster.Y(), 0.f);
}

TEST_F(CasterMovementStepsTest, AnAimedChaserLevelWithItsTargetLinesUpOnItsRightUnlessTheBoundIsThere) {
    struct Case {
        float x;       // the caster's and the target's
        float towards;  // the way the first step goes
    };
    // At 0 there is room on the target's right and the first step goes that way. At 19 the bound
    // is too close for that, so the chaser goes to the left side instead.
    for (const Case& c : {Case{0.f, +1.f}, Case{19.f, -1.f}}) {
        SCOPED_TRACE(c.x);
        Monster caster = MakeCaster(true);
        caster->SetWidth(1.f);
        caster.movement->Teleport({c.x, 0.f, 0.f});
        Actor& enemy = Enemy(c.x, 0.f);
        enemy.SetHeight(1.f);
        Aim(caster, enemy);
        // The hand on the skill's object, which sits on the caster: 0.5 above its origin.
        Host::GameObject& hand = Host::GameObject::Create("Hand", &caster.Skill(0)->transform());
        // The aim point is what gets lined up, so the caster's own height is worked out from the
        // hand's: a target top at 1 less 0.5 puts the caster's goal at 0.5.
        hand.transform().SetLocalPosition({0.f, 0.5f, 0.f});
        auto& run = AddStep<RunningToTargetTask>(caster, {{"_range", 2.f}, {"_aimPoint", "Hand"}});
        run.Begin();
        EXPECT_EQ(RunStep(run, 1), 1);  // the hand is inside the target's height band already
        // Multiplying by the expected direction lets one check serve both cases: a small move to
        // the left from 19 is negative, and times -1 it becomes positive.
        EXPECT_GT((caster.X() - c.x) * c.towards, 0.f);
        EXPECT_GT(caster.Y(), 0.f);  // towards the target's top less the hand's height
    }
}

TEST_F(CasterMovementStepsTest, TheChaseHoldsItsSpeedModifierFromBeginToEnd) {
    Monster caster = MakeCaster(true);
    caster->Stats().AddStat(Keys::MoveSpeed, 2.f, 0.f, 100.f);
    auto& run = AddStep<RunningToTargetTask>(
        caster, {{"_follow", true}, {"_speedMod", {{"_attributeName", "MoveSpeed"}, {"_modifier", {{"_value", 1.f}, {"_type", "PercentAdd"}}}}}});
    run.Begin();
    // A percentage of 1 adds the whole base once more: 2 * (1 + 1) = 4. End has to take the
    // modifier off again, or each chase would leave the caster faster than before.
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Keys::MoveSpeed, 0.f), 4.f);
    run.End();
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Keys::MoveSpeed, 0.f), 2.f);
    EXPECT_EQ(caster.animation->CurrentAnimationName(), "idle");
}

TEST_F(CasterMovementStepsTest, AChargeAheadStopsAtItsDistanceOrAtOnceWhenMovementIsLocked) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        Monster caster = MakeCaster(true);
        // The charge takes its direction from where the caster looks and not from a target, so
        // looking left makes the distance come out as -3.
        caster.movement->LookAt({-5.f, 0.f, 0.f});
        caster.movement->SetLockMovement(locked);
        auto& charge = AddStep<ChargeCurrentDirectionTask>(caster, {{"_speed", 4.f}, {"_distance", 3.f}});
        charge.Begin();
        const int frames = RunStep(charge, 100);
        // A distance of 3 at speed 4 takes 0.75 s, which is 48 frames of 1/64 s. A locked caster
        // completes on the first run without having moved, so the chain is not held up by a charge
        // that cannot happen.
        EXPECT_EQ(frames, locked ? 1 : 48);
        EXPECT_NEAR(caster.X(), locked ? 0.f : -3.f, 1e-4f);
    }
}

TEST_F(CasterMovementStepsTest, AChargeAtTheTargetCoversItsOffsetTimesItsSpeedUntilTheBound) {
    Monster caster = MakeCaster(true);
    auto& none = AddStep<ChargeToTargetTask>(caster, {{"_speed", 1.f}});
    none.Begin();
    // Checked before any run: without a target there is no direction to charge in, and Begin
    // itself completes the step.
    EXPECT_TRUE(none.IsCompleted());  // no target
    caster.movement->MovementBound().Set(-20.f, 20.f, -5.f, 20.f);  // off the floor: any edge ends a charge
    Actor& enemy = Enemy(2.f, 0.f);
    Aim(caster, enemy);
    // The offset of 2 times the speed of 2 makes 4 units a second, so 16 frames cover 1 unit. A
    // target farther away would make the same charge faster.
    auto& charge = AddStep<ChargeToTargetTask>(caster, {{"_speed", 2.f}});
    charge.Begin();
    RunStep(charge, 16);  // a quarter second: half the offset each second times two
    EXPECT_NEAR(caster.X(), 1.f, 1e-4f);
    // The charge does not stop at the target's place at 2 but runs on to the edge at 20. The 19
    // units left take 4.75 s or 304 frames, and a result of 401 would mean that it never
    // completed.
    EXPECT_LE(RunStep(charge, 400), 400);
    EXPECT_NEAR(caster.X(), 20.f, 1e-4f);
}

TEST_F(CasterMovementStepsTest, AWandererWithNoStandingTimeCompletesTheFrameAfterItArrives) {
    Monster caster = MakeCaster(true);
    // Low and high are equal on both axes, so the random draw has a single possible outcome and
    // the length of the walk is known.
    auto& wander = AddStep<RandomMovementTask>(
        caster, {{"_global", false}, {"_standingDuration", 0.f}, {"_localBound", {{"XLow", 1.f}, {"XHigh", 1.f}, {"YLow", 0.f}, {"YHigh", 0.f}}}});
    wander.Begin();
    EXPECT_FLOAT_EQ(wander.Destination().x, 1.f);
    // Speed 2: 32 frames to walk 1, the arrival frame, then one more.
    EXPECT_EQ(RunStep(wander, 100), 33);
    EXPECT_EQ(caster.animation->CurrentAnimationName(), "idle");
}

TEST_F(CasterMovementStepsTest, FacingOnceCompletesAtBeginAndFacingAlwaysNeverCompletes) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(-3.f, 0.f);
    Aim(caster, enemy);
    auto& once = AddStep<FacingTargetTask>(caster, {{"_once", true}});
    once.Begin();
    EXPECT_TRUE(once.IsCompleted());
    // No run has taken place, so the turn to the left must have been made by Begin.
    EXPECT_LT(caster.movement->DirectionSign(), 0.f);
    auto& always = AddStep<FacingTargetTask>(caster, {{"_once", false}});
    always.Begin();
    // The enemy changes sides after Begin, so the caster can face right at the end only if the
    // step keeps turning it while it runs.
    enemy.transform().SetPosition({3.f, 0.f, 0.f});
    // The answer is one more than the limit of 30, which means that the step was still going when
    // the frames ran out.
    EXPECT_EQ(RunStep(always, 30), 31);
    EXPECT_GT(caster.movement->DirectionSign(), 0.f);
}

}  // namespace

namespace {

using namespace StepTestKit;
using Framework::Skills::ChargeToTargetTask;

// A charge that checks obstacles on a grid of unit cells with a crate on cells 7 and 8.
TEST_F(CasterMovementStepsTest, AChargeCheckingObstaclesStopsBeforeABlockedCellAndPlaysItsHitAnimation) {
    // The stage has 20 by 6 cells of size 1 with the corner at 0. A crate centred on 8 and 1.98
    // wide spans 7.01 to 8.99; at a full 2 its edges would lie on the cell lines themselves.
    Host::GameObject& stage = Host::GameObject::Create("Stage");
    auto& grid = stage.AddComponent<Framework::Stages::GridContainer>();
    grid.layout = Host::Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 20, 6};
    auto& manager = stage.AddComponent<Framework::Stages::GridManager>();
    Host::GameObject& crate = Host::GameObject::Create("Crate");
    crate.transform().SetPosition({8.f, 1.f, 0.f});
    // Just inside the lines of cells 7 and 8.
    crate.AddComponent<Host::Physics::BoxCollider2D>().SetSize({1.98f, 1.98f});
    // The obstacle is handed to the manager before InitializeObstacles, so that the crate is known
    // when the blocked cells are worked out.
    manager.AddObstacle(crate.AddComponent<Framework::Stages::Blockable>());
    manager.InitializeObstacles();

    Host::GameObject& go = Host::GameObject::Create("Charger");
    // The charger starts at height 0.5, in the bottom row that the crate also covers, so the
    // straight way to the enemy at 11 runs into it.
    go.transform().SetPosition({5.f, 0.5f, 0.f});
    Host::GameObject::Create("Graphic", &go.transform()).AddComponent<Sk::SkeletonAnimation>().SetSkeletonData(ComboSkeleton());
    go.AddComponent<SpineAnimationEngine>();
    auto& movement = go.AddComponent<Framework::Character::GridMovementEngine>();
    movement.MovementBound().Set(0.f, 20.f, 0.f, 6.f);
    go.AddComponent<TargetFinder>();
    // Must be created after the graphic: the charge is put on child 1 further down, and the
    // graphic is child 0.
    Host::GameObject::Create("Skill", &go.transform());
    Actor& charger = go.AddComponent<Framework::AI::NpcActor>();
    charger.InitializeActor(Framework::Combat::TeamModel::NullModel());
    Actor& enemy = Enemy(11.f, 0.5f);
    // Updating is switched off before the enemy is set, so that the finder keeps this target and
    // does not search for one itself.
    charger.TargetFinder().SetIsUpdatingTargetEnemy(false);
    charger.TargetFinder().SetCurrentTargetEnemy(&enemy);

    auto& charge = go.transform().GetChild(1).gameObject().AddComponent<ChargeToTargetTask>();
    // The enemy is 6 units away, so a speed of 1 gives 6 units a second, or about 0.09 a frame.
    SetFields(charge, {{"_speed", 1.f}, {"_checkingObstacle", true}, {"_hitAnimation", "combo-1"}});
    charge.StagehostAwake();
    charge.Begin();
    const int frames = RunStep(charge, 200);
    EXPECT_TRUE(charge.BlockByObstacle());
    EXPECT_LT(charger.CachedTransform().position().x, 7.f);
    // The charger has to stop within about two frames' travel of the blocked cell's line at 7,
    // which rules out ending a whole cell too early.
    EXPECT_GT(charger.CachedTransform().position().x, 6.8f);
    // About 2 units at 6 a second, then the half-second hit animation.
    EXPECT_NEAR(frames, 22 + 33, 3);
}

}  // namespace
