// The flow steps: waits to the frame, the weighted choice of a sub-chain, the chance gate over its
// children, the stand for one cycle, and the contact waits.

#include <gtest/gtest.h>

#include <set>

#include "framework/tasks/TaskRunner.h"
#include "game/battle/skills/steps/FlowSteps.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;
using namespace Framework::Skills;
using Tallowpine::TaskManagement::TaskRunner;
namespace Keys = Framework::Attributes::StatKeys;

// Adds two builders to the kit's fixture: a runner with a single timed wait, for tests that need a
// sub-chain of known length, and a hand-made contact for calling trigger and collision callbacks
// directly.
class FlowStepsTest : public StepTest {
protected:
    // A runner under `parent` whose one step waits `seconds`, set up and ready to run.
    static TaskRunner& WaitingRunner(Host::Transform* parent, const std::string& name, float seconds) {
        Host::GameObject& go = Host::GameObject::Create(name, parent);
        // Kept inactive while it is put together, so the runner wakes at the later
        // SetActive(true), when its Wait child is already there to be found.
        go.SetActive(false);
        Host::GameObject::Create("Wait", &go.transform()).AddComponent<WaitForSecondsTask>().SetDuration(seconds);
        TaskRunner& runner = go.AddComponent<TaskRunner>();
        go.SetActive(true);
        return runner;
    }
    static Host::Physics::Contact2D ContactWith(Actor& other) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = &other.gameObject();
        contact.otherLayer = other.gameObject().layer();
        return contact;
    }
};

// A plain wait and a skill wait are begun together and run on the same frames, so they must agree
// on every frame and not just at the end.
TEST_F(FlowStepsTest, AWaitCompletesOnTheFrameItsSummedTimeReachesItsDuration) {
    for (const auto& [duration, dt] : {std::pair{0.f, 1.f / 30.f}, std::pair{1.f, 1.f / 30.f}, std::pair{0.5f, 1.f / 64.f}}) {
        SCOPED_TRACE(duration);
        // Repeats the float summing instead of dividing, so rounding falls the same way as in the
        // step. A duration of 0 gives 1, since completion needs one run; 0.5 s at 1/64 gives
        // exactly 32. For 1 s at 1/30 the rounded sum decides the frame.
        int expected = 1;
        for (float sum = dt; sum < duration; sum += dt) ++expected;
        auto& plain = Host::GameObject::Create("Wait").AddComponent<WaitForSecondsTask>();
        plain.SetDuration(duration);
        plain.Begin();
        Monster caster = MakeCaster(true);
        auto& skillWait = AddStep<WaitSkillTask>(caster, {{"_duration", duration}});
        skillWait.Begin();
        int plainAt = 0;
        // Stops at the plain wait's completion. If that never comes, plainAt stays 0 and the last
        // check fails.
        for (int i = 1; i <= 100 && !plainAt; ++i) {
            Host::Engine::Step(dt);
            plain.Run();
            skillWait.Run();
            if (plain.IsCompleted()) plainAt = i;
            EXPECT_EQ(skillWait.IsCompleted(), plain.IsCompleted());
        }
        EXPECT_EQ(plainAt, expected);
    }
}

TEST_F(FlowStepsTest, ARandomRunnerFollowsItsWeightsOrChoosesUniformlyAndStopsItsChoiceWithTheSkill) {
    Host::GameObject& go = Host::GameObject::Create("Random");
    std::vector<TaskRunner*> runners;
    // The names R0 to R2 are what the _taskRunners field below refers to, so the two must change
    // together.
    for (int i = 0; i < 3; ++i) runners.push_back(&WaitingRunner(&go.transform(), "R" + std::to_string(i), 0.05f));
    auto& random = go.AddComponent<RandomTaskRunner>();
    // With weights 0, 1, 0 only the middle runner can be drawn, so all twenty casts have a certain
    // answer despite the random choice.
    SetFields(random, {{"_taskRunners", {"R0", "R1", "R2"}}, {"_weights", {0.f, 1.f, 0.f}}});
    for (int cast = 0; cast < 20; ++cast) {
        random.Begin();
        ASSERT_EQ(random.CurrentTask(), runners[1]);
        int frames = 0;
        while (!random.IsCompleted() && frames++ < 20) {
            Host::Engine::Step(kStepFrame);
            random.Run();
        }
        EXPECT_TRUE(random.IsCompleted());
        // Closes this cast before the next Begin draws again on the same step.
        random.End();
    }
    SetFields(random, {{"_weights", {1.f}}});  // one weight for three runners: uniform
    std::set<TaskRunner*> chosen;
    // With even odds, forty draws miss a given runner with a chance of (2/3)^40, about 9 in 100
    // million, so finding all three is practically certain.
    for (int cast = 0; cast < 40; ++cast) {
        random.Begin();
        chosen.insert(random.CurrentTask());
        // Stopped straight after Begin, while the chosen runner's 0.05 s wait is still open. The
        // stop has to reach that runner and also leave the step complete.
        random.OnStop();
        EXPECT_FALSE(random.CurrentTask()->IsRunning());
        EXPECT_TRUE(random.IsCompleted());
    }
    EXPECT_EQ(chosen.size(), 3u);
}

// The stat is set to 1 or 0, the two values at which the draw has a fixed result, so the length of
// the run shows which way the gate went.
TEST_F(FlowStepsTest, AChanceGateOfOneWaitsForItsChildrenAndOfZeroEndsAtOnce) {
    for (const float chance : {1.f, 0.f}) {
        SCOPED_TRACE(chance);
        Monster caster = MakeCaster(true);
        caster->Stats().AddStat(Keys::CritChance, chance, 0.f, 1.f);
        Host::GameObject& chain = Host::GameObject::Create("Chain", &caster.Skill(0)->transform());
        // The chain stays inactive until the gate, its child and the runner all exist, so the
        // runner wakes to a finished tree.
        chain.SetActive(false);
        Host::GameObject& gate = Host::GameObject::Create("Gate", &chain.transform());
        auto& step = gate.AddComponent<ActorChanceTask>();
        // This path has to lead to the stat added to the caster above, which holds the chance
        // under test.
        SetFields(step, {{"_attributeName", "Stats/CritChance"}});
        Host::GameObject::Create("Child", &gate.transform()).AddComponent<WaitForSecondsTask>().SetDuration(0.25f);
        TaskRunner& runner = chain.AddComponent<TaskRunner>();
        chain.SetActive(true);
        runner.RunTask();
        int frames = 0;
        while (runner.IsRunning() && frames++ < 60) Host::Engine::Step(kStepFrame);
        // The floor of 16 frames comes from the child's 0.25 s wait. A closed gate skips the
        // child, which leaves a frame or two.
        if (chance > 0.f) EXPECT_GE(frames, 16);
        else EXPECT_LE(frames, 2);
        // The waiting flag must be off after either outcome; left on, it would carry this cast's
        // result into the next one.
        EXPECT_FALSE(step.CompleteWhenAllChildrenStop());
    }
}

TEST_F(FlowStepsTest, AStandWithNoDurationEndsWhenItsFirstCycleDoesAndLeavesTheMovementLocked) {
    Monster caster = MakeCaster(true);
    // Another looping animation plays first, so the stand has to switch to "idle" and time that
    // cycle, not one already under way.
    caster.animation->ChangeAnimation("run", true, true);
    auto& stand = AddStep<ActorStandingTask>(caster, {{"_animation", "idle"}, {"_duration", 0.f}});
    stand.Begin();
    EXPECT_TRUE(caster->MovementEngine().LockMovement());
    const int frames = RunStep(stand, 100);
    EXPECT_NEAR(frames, 65, 1);  // one cycle of the 1 s idle, seen a frame after it completes
    stand.End();
    // End does not release the lock, so whatever follows a stand in a chain must unlock the
    // movement itself if it needs to move.
    EXPECT_TRUE(caster->MovementEngine().LockMovement());
}

TEST_F(FlowStepsTest, ContactWaitsCompleteOnTheirLayersAndATriggerIgnoresAnEnemyTooHighOrLow) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(0.f, 0.3f);
    Host::GameObject& trap = Host::GameObject::Create("Trap");
    auto& collision = trap.AddComponent<CheckingCollision2D>();
    SetFields(collision, {{"_targetMask", Host::Physics::LayerBit(kEnemyLayer)}});
    collision.Begin();
    collision.OnTriggerEnter2D(ContactWith(*caster));  // the caster's layer is not in the mask
    EXPECT_FALSE(collision.IsCompleted());
    collision.OnTriggerEnter2D(ContactWith(enemy));
    EXPECT_TRUE(collision.IsCompleted());

    // Added before the trigger step wakes, because the step switches this collider: on at Begin,
    // off again at End.
    auto& box = trap.AddComponent<Host::Physics::BoxCollider2D>();
    box.SetIsTrigger(true);
    auto& trigger = trap.AddComponent<Trigger2DTask>();
    SetFields(trigger, {{"_enemyMask", Host::Physics::LayerBit(kEnemyLayer)}});
    trigger.StagehostAwake();
    trigger.Begin();
    EXPECT_TRUE(box.enabled());
    trigger.OnTriggerStay2D(ContactWith(enemy));
    EXPECT_FALSE(trigger.IsCompleted());  // 0.3 above the trap
    // The height limit lies between the refused 0.3 and the accepted 0.15. The stay callback is
    // used, so an enemy already inside counts once it comes level.
    enemy.transform().SetPosition({0.f, 0.15f, 0.f});
    trigger.OnTriggerStay2D(ContactWith(enemy));
    EXPECT_TRUE(trigger.IsCompleted());
    trigger.End();
    EXPECT_FALSE(box.enabled());
}

TEST_F(FlowStepsTest, AnInvokeRunsItsCallsAndTheHoldersWaitForTheirChildren) {
    auto& invoke = Host::GameObject::Create("Invoke").AddComponent<InvokeEvent>();
    int calls = 0;
    Host::EventSubscription call = invoke.Event().Subscribe([&] { ++calls; });
    invoke.Begin();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(invoke.IsCompleted());

    Host::GameObject& holder = Host::GameObject::Create("Holder");
    auto& hold = holder.AddComponent<MoveDirectionTask>();
    hold.SetCompleteWhenAllChildrenStop(true);
    auto& child = Host::GameObject::Create("Child", &holder.transform()).AddComponent<WaitForSecondsTask>();
    // Even a wait of 0 needs one run after Begin to complete, so the holder's first run still
    // finds its child busy.
    child.SetDuration(0.f);
    // No runner sets up this tree, so the link from holder to child is made by hand, after the
    // child exists.
    hold.SetupTaskRelationship();
    hold.Begin();
    child.Begin();
    hold.Run();
    EXPECT_FALSE(hold.IsCompleted());
    Host::Engine::Step(kStepFrame);
    // The child runs before its holder, so the holder sees the completion within the same frame.
    child.Run();
    hold.Run();
    EXPECT_TRUE(hold.IsCompleted());
}

}  // namespace
