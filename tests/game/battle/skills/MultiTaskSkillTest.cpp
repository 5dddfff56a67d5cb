// Multi-task skills: a chain of skill steps on the skill's task runner, with the steps' manual
// payment and cooldown, a stop or a reset in the middle, and the engine's chase interruption.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/tasks/TaskRunner.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "game/battle/skills/SkillTaskCompanions.h"
#include "tests/game/battle/skills/SkillTestKit.h"

namespace {

using namespace SkillTestKit;
using Framework::Skills::MultiTaskSkill;
using Framework::Skills::RunningToTargetTask;
using Framework::Skills::SkillCallback;
using Framework::Skills::SkillTask;
using Tallowpine::EventSystem::Subscription;
using Tallowpine::TaskManagement::TaskRunner;

// Builds a skill whose work is a chain of step components and checks how the chain, its
// TaskRunner, its steps and the skill engine act on one another. A cast starts the runner, a
// completed step hands over to the next, and the runner's completion ends the skill and raises its
// exit event. Tests call MakeChain first, set flags on the chain or its steps, cast, and then
// advance the host in frames of 1/60 second. Probe steps count the calls they receive, which shows
// whether a step ended normally, was stopped or was not reached.
constexpr float kFrame = 1.f / 60.f;

// Completes after `runs` frames of running (0: at its begin) and counts what the chain did to it.
template <class Base>
class Probe : public Base {
public:
    int runs = 1;
    int begins = 0, ends = 0, stops = 0, interrupts = 0;
    // The base runs before the count and the completion, so a completion raised here is not
    // touched by the base's own begin. The explicit this-> is required because Base is a template
    // parameter and its members are not found by plain name.
    void Begin() override {
        Base::Begin();
        ++begins;
        // Restarting the count gives the step its full number of runs when the chain is cast
        // again.
        _ran = 0;
        if (runs == 0 && !this->Ignore()) this->SetIsCompleted(true);
    }
    void Run() override {
        Base::Run();
        // The count is raised before the comparison, so runs = 1 completes in the first Run and
        // runs = 100 in the hundredth.
        if (++_ran >= runs) this->SetIsCompleted(true);
    }
    void End() override {
        Base::End();
        ++ends;
    }
    void OnStop() override {
        ++stops;
        Base::OnStop();
    }
    // Unlike the other overrides, this one does not call the base, so counting is all that an
    // interrupt does to a probe.
    void Interrupt() override { ++interrupts; }

private:
    int _ran = 0;
};
using ProbeStep = Probe<SkillTask>;

// Hands out the interrupt event, which skills keep to themselves.
class ProbeChain : public MultiTaskSkill {
public:
    Framework::Skills::SkillEvent& InterruptEvent() { return OnInterruptEvent(); }
};

// Holds what MakeChain built. The pointers are null until it is called, and steps is appended to,
// so a test calls it once before touching any of them.
class MultiTaskSkillTest : public SkillTest {
protected:
    // A caster whose skill `id` is a multi-task skill with one step per entry of `runs`, made by
    // `makeStep` (a ProbeStep by default), and a probe skill 1 beside it.
    template <class Chain = MultiTaskSkill, class MakeStep>
    void MakeChain(std::vector<int> runs, MakeStep makeStep, int priority = 5) {
        // The brace list gives the neighbouring probe skill id 1 and priority 0; the chain itself
        // gets id 0 below.
        engine = &MakeCaster({{1, 0}}, [&](Host::GameObject& go) {
            // Built switched off: the runner collects its steps when it first wakes, once the
            // actor stands above them.
            Host::GameObject& chainObject = Host::GameObject::Create("Chain", &go.transform());
            chainObject.SetActive(false);
            chain = &chainObject.AddComponent<Chain>();
            chain->SetId(0);
            chain->SetPriority(priority);
            chain->SetCooldown(1.f);
            // Step objects become children in the order of runs, so steps[i] is the i-th task of
            // the chain and completes after runs[i] frames.
            for (std::size_t i = 0; i < runs.size(); ++i)
                steps.push_back(makeStep(Host::GameObject::Create("Step" + std::to_string(i), &chainObject.transform()), runs[i]));
            runner = &chainObject.AddComponent<TaskRunner>();
        });
        // The chain must be awake, with its steps collected, before the engine is initialized on
        // the actor again and binds it as skill 0.
        chain->gameObject().SetActive(true);
        engine->Initialize(*actor);
    }
    template <class Chain = MultiTaskSkill>
    void MakeChain(std::vector<int> runs) {
        MakeChain<Chain>(std::move(runs), [](Host::GameObject& go, int r) -> SkillTask* {
            auto& step = go.AddComponent<ProbeStep>();
            step.runs = r;
            return &step;
        });
    }
    // The downcast is valid only for chains made of ProbeStep. Chains built with another makeStep
    // must be read through steps instead.
    ProbeStep& Step(std::size_t i) const { return *static_cast<ProbeStep*>(steps[i]); }
    // Frames until the skill stops executing (at most `limit`); how many ran.
    int RunToEnd(int limit = 50) {
        int frames = 0;
        while (chain->IsExecuting() && frames < limit) {
            Host::Engine::Step(kFrame);
            ++frames;
        }
        return frames;
    }

    SkillEngine* engine = nullptr;
    MultiTaskSkill* chain = nullptr;
    TaskRunner* runner = nullptr;
    std::vector<SkillTask*> steps;
};

TEST_F(MultiTaskSkillTest, AChainOfThreeStepsExitsOnceAndStartsTheCooldownFlaggedOnTheLastEnd) {
    MakeChain({1, 1, 1});
    // The cast itself now starts no cooldown, which leaves the flag on the last step as its only
    // source.
    chain->SetStartCooldownManually(true);
    Step(2).SetCooldownAtEnd(true);
    int exitEvents = 0;
    Host::EventSubscription onExit = chain->OnExitEvent().Subscribe([&] { ++exitEvents; });

    chain->Cast();
    ASSERT_TRUE(chain->IsExecuting());
    // The first step is current as soon as Cast returns, before any frame has run, and it already
    // knows its caster and skill id.
    EXPECT_EQ(chain->CurrentTask(), steps[0]);
    EXPECT_EQ(Step(0).Caster(), actor);
    EXPECT_EQ(Step(0).SkillId(), 0);
    bool cooledEarly = false;
    for (int frame = 0; frame < 50 && chain->IsExecuting(); ++frame) {
        // Sampled before the frame is stepped, while the chain still executes. The cooldown begun
        // in the final frame is therefore not mistaken for an early one.
        cooledEarly = cooledEarly || chain->IsCooldowning();
        Host::Engine::Step(kFrame);
    }
    EXPECT_FALSE(chain->IsExecuting());
    EXPECT_FALSE(cooledEarly) << "nothing starts the cooldown before the last step ends";
    EXPECT_TRUE(chain->IsCooldowning());
    EXPECT_EQ(exitEvents, 1);
    EXPECT_FALSE(runner->IsRunning());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Step(i).begins, 1) << i;
        EXPECT_EQ(Step(i).ends, 1) << i;
        // A step that completes by itself gets its End but no OnStop.
        EXPECT_EQ(Step(i).stops, 0) << i;
    }
}

TEST_F(MultiTaskSkillTest, CastingWhileTheRunnerAlreadyRunsDoesNotRestartTheChain) {
    MakeChain({1, 100});
    // Starts the runner without the skill, so the chain is under way while the skill is not
    // executing.
    runner->RunTask();
    // Two frames let the one-run step finish and the second become current. Its 100 runs keep it
    // current for the rest of the test.
    Host::Engine::Step(kFrame);
    Host::Engine::Step(kFrame);
    ASSERT_EQ(runner->CurrentTask(), steps[1]);
    chain->Cast();
    EXPECT_TRUE(chain->IsExecuting());
    EXPECT_EQ(runner->CurrentTask(), steps[1]);
    // A restart would have begun the first step a second time.
    EXPECT_EQ(Step(0).begins, 1);
}

TEST_F(MultiTaskSkillTest, AStopInTheSecondStepExitsTwiceEndsTheRunningStepAndTellsEveryStep) {
    MakeChain<ProbeChain>({1, 100, 1});
    int intrr = 0, interruptEvents = 0, exitEvents = 0;
    // The downcast is valid because MakeChain was asked for a ProbeChain; the fixture keeps it as
    // a MultiTaskSkill pointer.
    Host::EventSubscription onInterrupt = static_cast<ProbeChain*>(chain)->InterruptEvent().Subscribe([&] { ++interruptEvents; });
    Subscription sub(Framework::Skills::Events::Interrupt,
                     SkillCallback::Lambda(this, 0, [&](Actor* caster, BaseSkill* s) { intrr += s == chain && caster == actor; }));
    Host::EventSubscription onExit = chain->OnExitEvent().Subscribe([&] { ++exitEvents; });
    chain->Cast();
    Host::Engine::Step(kFrame);
    Host::Engine::Step(kFrame);
    ASSERT_EQ(chain->CurrentTask(), steps[1]);

    chain->Stop();
    EXPECT_EQ(intrr, 1);
    EXPECT_EQ(interruptEvents, 1);
    EXPECT_EQ(exitEvents, 2) << "once from the stop, once from the runner's completion";
    EXPECT_FALSE(chain->IsExecuting());
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(Step(1).ends, 1) << "the running step was ended";
    EXPECT_EQ(Step(2).begins, 0);
    EXPECT_EQ(Step(2).ends, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Step(i).stops, 1) << "begun or not: " << i;
        EXPECT_EQ(Step(i).interrupts, 1) << i;
    }

    // A reset of a running chain exits twice as well, and tells no step it stopped.
    chain->ResetCooldown();
    chain->Cast();
    Host::Engine::Step(kFrame);
    chain->Reset();
    // Two exits from the stop and two from the reset make 4.
    EXPECT_EQ(exitEvents, 4);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_FALSE(chain->IsCooldowning());
    // The 1 is left over from the earlier stop. The reset ended the runner without calling OnStop
    // on this step.
    EXPECT_EQ(Step(0).stops, 1);
    EXPECT_EQ(intrr, 1);
    EXPECT_EQ(interruptEvents, 1);
}

// The first of two steps carries the flags; the second runs on, so the first's end can be seen.
struct StepFlags {
    const char* name;
    // payManually goes to the chain; the other four go to the first step.
    bool payManually, invoke, atBegin, atEnd, ignored;
    int casts;                                   // "cast" broadcasts over the whole cast
    // The cooldown state expected right after Cast, once the second step is current, and after the
    // final Stop.
    bool coolAtCast, coolAfterFirst, coolAfterStop;
};
void PrintTo(const StepFlags& c, std::ostream* os) { *os << c.name; }

class StepFlagsTest : public MultiTaskSkillTest, public ::testing::WithParamInterface<StepFlags> {};

TEST_P(StepFlagsTest, TheFlaggedStepPaysAndStartsTheManualCooldownWhereItsFlagsSay) {
    const StepFlags c = GetParam();
    MakeChain({1, 100});
    chain->SetInvokeCastingSkillManually(c.payManually);
    // Set in every row, so a cooldown seen below comes from the first step's flags and not from
    // the cast.
    chain->SetStartCooldownManually(true);
    Step(0).SetInvokeCastingSkill(c.invoke);
    Step(0).SetCooldownAtBegin(c.atBegin);
    Step(0).SetCooldownAtEnd(c.atEnd);
    Step(0).SetIgnore(c.ignored);
    int casts = 0;
    Subscription sub(Framework::Skills::Events::Cast, SkillCallback::Lambda(this, 0, [&](Actor*, BaseSkill*) { ++casts; }));

    chain->Cast();
    EXPECT_EQ(chain->IsCooldowning(), c.coolAtCast) << "at the cast";
    // Waits for the first step to hand over. The limit of 5 frames keeps a stuck chain from
    // looping forever, and the assertion after it reports one.
    for (int frame = 0; frame < 5 && chain->CurrentTask() != steps[1]; ++frame) Host::Engine::Step(kFrame);
    ASSERT_EQ(chain->CurrentTask(), steps[1]);
    EXPECT_EQ(chain->IsCooldowning(), c.coolAfterFirst) << "once the first step is over";
    // The flagged step is over by now, yet a stop still leaves the cooldown running in every row
    // that set one of its two cooldown flags.
    chain->Stop();
    EXPECT_EQ(chain->IsCooldowning(), c.coolAfterStop) << "after a stop";
    // An invoking step adds no second broadcast when the cast has already paid. The count is 0
    // only where payment is manual and the step does not invoke it.
    EXPECT_EQ(casts, c.casts);
}

// Values follow the field order of StepFlags. "cooldown at end", for instance, expects no cooldown
// at the cast, one after the first step and one after the stop. With both flags set, neither the
// begin nor the end starts it.
INSTANTIATE_TEST_SUITE_P(
    Flags, StepFlagsTest,
    ::testing::Values(StepFlags{"cooldown at begin", false, false, true, false, false, 1, true, true, true},
                      StepFlags{"cooldown at end", false, false, false, true, false, 1, false, true, true},
                      StepFlags{"both flags: only a stop", false, false, true, true, false, 1, false, false, true},
                      StepFlags{"no flag: never", false, false, false, false, false, 1, false, false, false},
                      StepFlags{"ignored at begin", false, false, true, false, true, 1, false, false, true},
                      StepFlags{"the step pays", true, true, false, false, false, 1, false, false, false},
                      StepFlags{"a step that may not pay", false, true, false, false, false, 1, false, false, false},
                      StepFlags{"nobody pays", true, false, false, false, false, 0, false, false, false}),
    [](const ::testing::TestParamInfo<StepFlags>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "both flags:
        // only a stop" becomes both_flags__only_a_stop. The cast matters because isalnum is
        // undefined for negative char values.
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

// A chasing chain gives way to a more urgent skill only while its current step is exactly the
// run towards the target.
struct ChaseCase {
    const char* name;
    int stepKind;  // 0 the run itself, 1 a step derived from it, 2 another step
    // Given to probe skill 1 and compared with the chain's default priority of 5. A lower value is
    // more urgent, so 4 stops the chase and 5 does not.
    int askedPriority;
    bool stopped;
};
void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.name; }

class ChaseTest : public MultiTaskSkillTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseTest, AMoreUrgentSkillStopsAChaseOnlyOnTheRunItself) {
    const ChaseCase c = GetParam();
    // The return type is spelled out because the branches return pointers to different classes,
    // which a lambda cannot deduce to one type.
    MakeChain({100}, [&](Host::GameObject& go, int) -> SkillTask* {
        switch (c.stepKind) {
            case 0: return &go.AddComponent<RunningToTargetTask>();
            case 1: return &go.AddComponent<Probe<RunningToTargetTask>>();
            default: return &go.AddComponent<ProbeStep>();
        }
    });
    Skill(*engine, 1).SetPriority(c.askedPriority);
    ASSERT_TRUE(engine->CastSkillById(0));
    // The request only queued the chain; this frame makes it the current skill and starts it.
    Host::Engine::Step(kFrame);
    ASSERT_EQ(engine->CurrentSkill(), chain);
    ASSERT_TRUE(chain->IsExecuting());

    // The request is accepted in every row. What differs is whether the running chain gives way to
    // it.
    EXPECT_TRUE(engine->CastSkillById(1));
    EXPECT_EQ(!chain->IsExecuting(), c.stopped);
    EXPECT_EQ(engine->CurrentSkill() == nullptr, c.stopped);
}

// The derived and other steps are asked with priority 0, more urgent than the chain's 5, so it is
// the kind of step that keeps them running.
INSTANTIATE_TEST_SUITE_P(Chase, ChaseTest,
                         ::testing::Values(ChaseCase{"run_lower_value", 0, 4, true}, ChaseCase{"run_equal_value", 0, 5, false},
                                           ChaseCase{"derived_step", 1, 0, false}, ChaseCase{"other_step", 2, 0, false}),
                         [](const ::testing::TestParamInfo<ChaseCase>& info) { return std::string(info.param.name); });

TEST_F(MultiTaskSkillTest, AStepCarriedByAProjectileActsForWhoeverFiredIt) {
    MakeChain({1});
    Host::GameObject& shot = Host::GameObject::Create("Shot");
    // Kept off until the adapter has been given its bullet and step, so that nothing wakes half
    // wired.
    shot.SetActive(false);
    auto& bullet = shot.AddComponent<Tallowpine::Bullet2D::Bullet2D>();
    auto& step = Host::GameObject::Create("Hit", &shot.transform()).AddComponent<ProbeStep>();
    shot.AddComponent<Framework::Skills::SkillTaskBulletAdapter>().Set(&bullet, &step);
    shot.SetActive(true);
    ASSERT_EQ(step.Caster(), nullptr);

    // The owner has to be set before the bullet starts, since the step has taken it as its caster
    // by the time StartBullet returns.
    bullet.SetOwner(actor);
    bullet.StartBullet();
    EXPECT_EQ(step.Caster(), actor);
}

}  // namespace
