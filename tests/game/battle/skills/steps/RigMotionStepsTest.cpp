// Pulls, pushes, jumps, teleports and the placement steps on a goblin caster: windows and radii,
// what arms a pull, periodic nudges that spare bosses, radial pushes refused at the bound, the
// five-point arc and what stops it, and the random and path placements.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/battle/actors/movement/BaseGridMovementEngine.h"
#include "game/battle/skills/steps/JumpTeleportSteps.h"
#include "game/battle/skills/steps/PlacementSteps.h"
#include "game/battle/skills/steps/PullPushSteps.h"
#include "host/random/Random.h"
#include "tests/game/battle/skills/steps/RigStepKit.h"

namespace {

using namespace RigStepKit;
using namespace Framework::Skills;

// "cast" is a half-second animation without events; "summon" is an event of the skeleton only.
std::shared_ptr<const Sk::SkeletonData> PullSkeleton() {
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [], "events": [{"name": "hut"}],
        "animations": [{"name": "idle", "duration": 1}, {"name": "cast", "duration": 0.5}]})", "caster");
}

class RigMotionStepsTest : public RigStepTest {
protected:
    // Hangs a named child on the monster, at its own origin unless a local offset is given. Each
    // test calls this before adding the step, whose fields refer to the point by that name.
    static Host::Transform& Point(Monster& m, const char* name, Host::Vector3 local = {}) {
        Host::Transform& t = Host::GameObject::Create(name, &m->transform()).transform();
        t.SetLocalPosition(local);
        return t;
    }
};

TEST_F(RigMotionStepsTest, APullWithAHalfTurnWindowTakesEveryEnemyInItsRadiusOnBothSides) {
    Monster caster = Caster();
    Point(caster, "PullPoint");
    Monster left = Enemy({-2.f, 0.f, 0.f}, "Left");
    Monster right = Enemy({2.f, 0.f, 0.f}, "Right");
    Monster far = Enemy({6.f, 0.f, 0.f}, "Far");
    // At 60 frames a second a speed of 12 is 0.2 a frame, so five frames bring an enemy from 2 to
    // 1. Far, at 6, is beyond the radius of 3.
    auto& pull = AddStep<PullTask>(caster, {{"_pullPoint", "PullPoint"}, {"_pullSpeed", 12.f}, {"_radius", 3.f}, {"_angleMax", 180.f}});
    pull.Begin();
    EXPECT_TRUE(pull.Armed());  // no animation: armed at begin
    // A count past the limit means the step was still running when its frames ran out.
    EXPECT_GT(RunStep(pull, 5), 5) << "never completes by itself";
    EXPECT_NEAR(left.X(), -1.f, 1e-3f);  // five frames of 0.2 towards the point
    EXPECT_NEAR(right.X(), 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(far.X(), 6.f);

    // The window is read on the point's right axis along the caster's facing: 0 to 90 is ahead.
    Monster ahead = Enemy({2.f, 0.f, 0.f}, "Ahead");
    // Lies at 180 degrees from the facing, so the 90 degree window below leaves it out although
    // its distance of 2 is inside the radius.
    Monster behind = Enemy({-2.f, 0.f, 0.f}, "Behind");
    auto& front = AddStep<PullTask>(caster, {{"_pullPoint", "PullPoint"}, {"_pullSpeed", 30.f}, {"_radius", 3.f}, {"_angleMax", 90.f}});
    front.Begin();
    RunStep(front, 1);
    EXPECT_LT(ahead.X(), 2.f);
    EXPECT_FLOAT_EQ(behind.X(), -2.f);
}

TEST_F(RigMotionStepsTest, APullWithAnAnimationButNoEventPlaysItNeverArmsAndEndsWithIt) {
    Monster caster = Caster();
    // The data has to be in place before Initialize(true) rebuilds the animation from it;
    // otherwise "cast" would not be there for the step to play.
    caster.animation->gameObject().GetComponentInChildren<Sk::SkeletonAnimation>()->SetSkeletonData(PullSkeleton());
    caster.animation->gameObject().GetComponentInChildren<Sk::SkeletonAnimation>()->Initialize(true);
    Point(caster, "PullPoint");
    Monster near = Enemy({1.f, 0.f, 0.f});
    auto& pull = AddStep<PullTask>(caster, {{"_animation", "cast"}, {"_pullPoint", "PullPoint"}, {"_radius", 3.f}, {"_angleMax", 180.f}});
    pull.Begin();
    const int frames = RunStep(pull, 60);
    // Half a second is 30 frames, plus one to notice the end. The limit of 60 stays well clear of
    // that, so this tells an end with the animation from a timeout.
    EXPECT_NEAR(frames, 31, 2);
    EXPECT_FALSE(pull.Armed());
    // At distance 1, inside the radius and the full window, the enemy stays put only because the
    // pull was never armed.
    EXPECT_FLOAT_EQ(near.X(), 1.f);
}

TEST_F(RigMotionStepsTest, APushLiftsTheVictimsLockAndShovesItAwayByItsOffset) {
    Monster caster = Caster();
    Point(caster, "PushPoint");
    Monster victim = Enemy({1.f, 0.f, 0.f});
    // Locked beforehand, so that the check below passes only if the push itself lifts the lock.
    victim.movement->SetLockMovement(true);
    auto& push = AddStep<PushBack>(caster, {{"_pushPoint", "PushPoint"}, {"_pushSpeed", 6.f}, {"_angleMax", 90.f}});
    push.Begin();
    RunStep(push, 1);
    EXPECT_FALSE(victim.movement->LockMovement());
    EXPECT_NEAR(victim.X(), 1.1f, 1e-4f);  // offset 1 x 6 per second, one frame
}

TEST_F(RigMotionStepsTest, APeriodicPullNudgesOncePerPeriodAndNeverABoss) {
    Monster caster = Caster();
    Monster grunt = Enemy({2.f, 0.f, 0.f}, "Grunt");
    Monster boss = Enemy({-2.f, 0.f, 0.f}, "Boss");
    boss->gameObject().SetTag("Boss");
    // Half a second is 30 frames, so 66 frames hold two periods and stop well short of a third at
    // 90. Grunt and boss both stand 2 away inside the full window, so neither range nor angle can
    // explain a boss that stays.
    auto& pull = AddStep<PullOvertime>(caster, {{"_period", 0.5f}, {"_radius", 3.f}, {"_angleMax", 180.f}, {"_pullSpeed", 6.f}});
    pull.Begin();
    std::vector<int> moved;
    float last = grunt.X();
    for (int frame = 1; frame <= 66; ++frame) {
        Host::Engine::Step(kFrame);
        pull.Run();
        // Any difference counts, and last is renewed every frame, so a nudge is recorded once,
        // while a pull that ran on without pause would fill the list.
        if (grunt.X() != last) moved.push_back(frame);
        last = grunt.X();
    }
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_NEAR(grunt.X(), 2.f - 2 * 0.1f, 1e-4f);  // one frame's step each time
    EXPECT_FLOAT_EQ(boss.X(), -2.f);
}

TEST_F(RigMotionStepsTest, AnAreaPushWithItsDefaultsShovesAtMostThreeAndNoneOutOfItsBound) {
    Host::GameObject& area = Host::GameObject::Create("Area");
    auto& push = area.AddComponent<AreaPushBack>();
    // Only the mask is given; the limit of three, the reach and the shove of 1 come from the
    // defaults, so changing one of those can break this test.
    SetFields(push, {{"_targetMask", Host::Physics::LayerBit(PlayerTeamLayer)}});
    push.StagehostAwake();
    std::vector<Monster> near;
    for (float x : {0.5f, 1.f, 1.5f, -1.f}) near.push_back(Enemy({x, 0.f, 0.f}));
    Monster outside = Enemy({4.f, 0.f, 0.f});
    push.Begin();
    EXPECT_TRUE(push.IsCompleted());
    // The step is complete at once, but the shoves still play out, so a full second and one frame
    // pass before positions are read.
    Host::Engine::StepFrames(61, kFrame);
    int movedAtAll = 0;
    const float starts[] = {0.5f, 1.f, 1.5f, -1.f};
    for (std::size_t i = 0; i < near.size(); ++i) {
        // Which three of the four are taken is left open: one that did not move is skipped, and
        // the others must have gone 1 to either side.
        if (std::fabs(near[i].X() - starts[i]) < 1e-4f) continue;
        ++movedAtAll;
        EXPECT_NEAR(std::fabs(near[i].X() - starts[i]), 1.f, 1e-3f) << i;
    }
    EXPECT_EQ(movedAtAll, 3);
    EXPECT_FLOAT_EQ(outside.X(), 4.f);

    // A landing outside the victim's bound refuses the whole push.
    Monster cornered = Enemy({19.5f, 0.f, 0.f});
    // A shove of 1 would carry the cornered enemy from 19.5 to 20.5, past the edge at 20. It has
    // to stay at 19.5; a landing clamped to the edge would read 20 instead.
    area.transform().SetPosition({19.f, 0.f, 0.f});
    for (Monster& m : near) m->gameObject().SetActive(false);
    // Nothing steps the engine between these moves and Begin, so the colliders are synced by hand
    // for the push to find them where they now stand.
    Host::Physics::Physics2D::SyncTransforms();
    push.Begin();
    Host::Engine::StepFrames(61, kFrame);
    EXPECT_FLOAT_EQ(cornered.X(), 19.5f);
}

TEST_F(RigMotionStepsTest, AJumpToAnOffsetFacingLeftLandsBehindTheStartClampedAndPeaksHalfway) {
    Monster caster = Caster({0.f, 0.f, 0.f});
    caster.movement->FlipFacingDirection();
    ASSERT_EQ(caster.movement->DirectionSign(), -1.f);
    caster.movement->MovementBound().Set(-4.f, 10.f, 0.f, 5.f);
    // The offset is mirrored by the facing, so 3 becomes -3. The height is left to its default,
    // which the check at the midpoint fixes at 1.
    auto& jump = AddStep<JumpToOffsetPosition>(caster, {{"_offset", {3.f, 0.f, 0.f}}, {"_duration", 1.f}});
    jump.Begin();
    Host::Engine::StepFrames(30, kFrame);
    EXPECT_NEAR(caster.X(), -1.5f, 1e-3f);
    EXPECT_NEAR(caster.Y(), 1.f, 1e-3f);
    Host::Engine::StepFrames(30, kFrame);
    EXPECT_TRUE(jump.IsCompleted());
    EXPECT_FLOAT_EQ(caster.X(), -3.f);
    EXPECT_FLOAT_EQ(caster.Y(), 0.f);
    jump.Begin();  // 3 more to the left: the bound stops it at -4
    Host::Engine::StepFrames(61, kFrame);
    EXPECT_FLOAT_EQ(caster.X(), -4.f);
}

TEST_F(RigMotionStepsTest, AnInterruptStopsAJumpWhereItIsAndAnEndDoesNot) {
    Monster caster = Caster();
    auto& jump = AddStep<JumpToOffsetPosition>(caster, {{"_offset", {4.f, 0.f, 0.f}}, {"_duration", 1.f}});
    jump.Begin();
    Host::Engine::StepFrames(15, kFrame);
    jump.Interrupt();
    EXPECT_TRUE(jump.IsCompleted());
    // Taken after a quarter of the jump's time. The second jump below adds its offset to this
    // place, not to the original start.
    const float stopped = caster.X();
    Host::Engine::StepFrames(60, kFrame);
    EXPECT_FLOAT_EQ(caster.X(), stopped);
    EXPECT_LT(stopped, 4.f);

    jump.Begin();
    Host::Engine::StepFrames(15, kFrame);
    jump.End();  // the chain moved on: the arc runs to its landing
    Host::Engine::StepFrames(60, kFrame);
    EXPECT_FLOAT_EQ(caster.X(), stopped + 4.f);
}

TEST_F(RigMotionStepsTest, AJumpToTheTargetLandsOnItUnclampedAndWithoutOneJumpsInPlace) {
    Monster caster = Caster();
    auto& jump = AddStep<JumpingToTarget>(caster, {{"_duration", 0.5f}, {"_height", 2.f}});
    jump.Begin();
    Host::Engine::StepFrames(15, kFrame);
    EXPECT_NEAR(caster.Y(), 2.f, 1e-3f);
    Host::Engine::StepFrames(16, kFrame);
    EXPECT_FLOAT_EQ(caster.X(), 0.f);
    Monster target = Enemy({30.f, 0.f, 0.f});  // beyond the caster's bound
    // Set only after the first jump, so the same step has to look its target up anew at Begin.
    caster->TargetFinder().SetCurrentTargetEnemy(target.actor);
    jump.Begin();
    Host::Engine::StepFrames(31, kFrame);
    EXPECT_FLOAT_EQ(caster.X(), 30.f);
}

TEST_F(RigMotionStepsTest, AFixedTeleportLandsOnTheSamePointEachCastAndKeepsTheCasterHeld) {
    Monster caster = Caster();
    auto& teleport = AddStep<ActorRandomTeleportTask>(
        caster, {{"_randomPosition", false}, {"_destination", {5.f, 0.f, 0.f}}, {"_offset", {0.f, 1.f, 0.f}}});
    // The second cast shows that destination and offset are not added to where the caster already
    // stands, which would carry it past (5, 1).
    for (int cast = 0; cast < 2; ++cast) {
        teleport.Begin();
        EXPECT_TRUE(teleport.IsCompleted());
        EXPECT_EQ(caster->transform().position(), (Host::Vector3{5.f, 1.f, 0.f}));
    }
    EXPECT_TRUE(caster.movement->LockMovement());
    // A random landing stays in the bound (plus the offset) and is remembered.
    auto& random = AddStep<ActorRandomTeleportTask>(caster);
    random.Begin();
    EXPECT_EQ(caster->transform().position(), random.Destination());
    EXPECT_GE(caster.X(), -20.f);
    EXPECT_LE(caster.X(), 20.f);
    // With an event name and no animation it waits for an event that never plays.
    auto& waiting = AddStep<ActorRandomTeleportTask>(caster, {{"_eventName", "hut"}});
    const Host::Vector3 before = caster->transform().position();
    waiting.Begin();
    EXPECT_GT(RunStep(waiting, 30), 30);
    EXPECT_EQ(caster->transform().position(), before);
}

TEST_F(RigMotionStepsTest, RandomPositionKeepsItsMarginsAndAMarginPastHalfDrawsBetweenTheEnds) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::GameObject::Create("Marker", &rig.transform());
    Host::GameObject::Create("Walker", &rig.transform()).AddComponent<Framework::Character::GridMovementEngine>().MovementBound().Set(
        -5.f, 5.f, 0.f, 3.f);
    auto& place = Host::GameObject::Create("Step", &rig.transform()).AddComponent<RandomPosition>();
    // The offset is a margin on each side: x from -5 to 5 shrinks to -4 to 4, and y from 0 to 3
    // shrinks to 0.5 to 2.5.
    SetFields(place, {{"gridMovementEngine", "Walker"}, {"_transform", "Marker"}, {"_offset", {1.f, 0.5f}}}, &rig);
    Host::Transform& marker = *rig.transform().Find("Marker");
    Host::Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        // The odd z is put back before every draw, so the zero checked below must come from Begin.
        marker.SetPosition({0.f, 0.f, 7.f});
        place.Begin();
        const Host::Vector3 p = marker.position();
        ASSERT_GE(p.x, -4.f);
        ASSERT_LE(p.x, 4.f);
        ASSERT_GE(p.y, 0.5f);
        ASSERT_LE(p.y, 2.5f);
        ASSERT_EQ(p.z, 0.f);
    }
    // A margin of 6 makes the ends cross, -5 + 6 = 1 and 5 - 6 = -1, and the draw falls between
    // the two. Only the offset is set again; the references stay from before.
    SetFields(place, {{"_offset", {6.f, 0.f}}}, &rig);
    for (int i = 0; i < 50; ++i) {
        place.Begin();
        ASSERT_GE(marker.position().x, -1.f);
        ASSERT_LE(marker.position().x, 1.f);
    }
}

TEST_F(RigMotionStepsTest, AFollowedPathRunsFromWhereTheObjectStandsThroughItsOffsets) {
    Host::GameObject& rig = Host::GameObject::Create("Rig");
    Host::Transform& ball = Host::GameObject::Create("Ball", &rig.transform()).transform();
    ball.SetPosition({10.f, 0.f, 0.f});
    auto& follow = Host::GameObject::Create("Step", &rig.transform()).AddComponent<FollowPathTask>();
    // The offsets are added to the ball's place at 10, giving 10, 12 and 14 in x. The first and
    // last points are then doubled, which makes five points out of three.
    SetFields(follow, {{"_transform", "Ball"}, {"_duration", 1.f}, {"_localPath", {{0.f, 0.f, 0.f}, {2.f, 1.f, 0.f}, {4.f, 0.f, 0.f}}}}, &rig);
    follow.StagehostAwake();
    follow.Begin();
    EXPECT_EQ(follow.Path(), (std::vector<Host::Vector3>{{10.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {12.f, 1.f, 0.f}, {14.f, 0.f, 0.f}, {14.f, 0.f, 0.f}}));
    float nearest = 1e9f;
    // One second is 60 frames and the extra one allows for the frame that finishes the path. The
    // limit keeps a path that never completes from hanging the test.
    for (int i = 0; i < 61 && !follow.IsCompleted(); ++i) {
        Host::Engine::Step(kFrame);
        nearest = std::min(nearest, (ball.position() - Host::Vector3{12.f, 1.f, 0.f}).magnitude());
    }
    EXPECT_TRUE(follow.IsCompleted());
    EXPECT_LT(nearest, 0.05f);
    EXPECT_EQ(ball.position(), (Host::Vector3{14.f, 0.f, 0.f}));
}

}  // namespace
