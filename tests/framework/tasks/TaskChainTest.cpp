// Task chains laid out as scene objects: the order steps begin, run and end in, interruption,
// ignored steps, deactivation, and the manager's pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/tasks/TaskRunner.h"
#include "framework/tasks/TaskRunnerManager.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace TaskTests {

using namespace Tallowpine::TaskManagement;
using Strings = std::vector<std::string>;

inline Strings& TaskJournal() {
    // Shared by all steps, so the entries of different objects fall into one common order.
    static Strings journal;
    return journal;
}

// Writes "<object>.<call>" for every call; completes in Begin, or after `runFrames` runs.
class Step : public Task {
public:
    bool completeInBegin = true;
    int runFrames = -1;   // with completeInBegin false: completes after this many runs (-1: never)
    int interruptAt = -1;  // sets ForceInterruptTask at this run
    int runs = 0;

    void Begin() override {
        Task::Begin();
        Note("Begin");
        // Counting starts over with each Begin, so runFrames and interruptAt apply afresh when a
        // chain is run again.
        runs = 0;
        // An ignored step still writes its Begin entry but does not complete itself; passing over
        // it is left to the runner.
        if (completeInBegin && !Ignore()) SetIsCompleted(true);
    }
    void Run() override {
        Task::Run();
        Note("Run");
        ++runs;
        if (runs == interruptAt) ForceInterruptTask = true;
        // With runFrames 1 the step completes in its first run. The default of -1 fails the first
        // test, so such a step goes on until something else completes or stops it.
        if (runFrames >= 0 && runs >= runFrames) SetIsCompleted(true);
    }
    void End() override {
        Task::End();
        Note("End");
    }

private:
    // Entries carry the object's name, because all steps share one class.
    void Note(const char* what) { TaskJournal().push_back(gameObject().name() + "." + what); }
};

}  // namespace TaskTests

HOST_REGISTER_TYPE(TaskTests::Step, Tallowpine::TaskManagement::Task);

namespace {

using namespace TaskTests;
using Host::GameObject;

class TaskChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        TaskJournal().clear();
        // Has to follow the two resets, which would otherwise wipe out the manager that the
        // runners subscribe to.
        manager = &GameObject::Create("Manager").AddComponent<TaskRunnerManager>();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }

    // A runner object "Chain" with the runner added after the steps are laid out.
    GameObject& Chain() { return GameObject::Create("Chain"); }
    Step& AddStep(GameObject& parent, const std::string& name) {
        // The parent decides the step's role: directly under the chain it is one of the successive
        // steps, under another step it runs in parallel with that one.
        GameObject& go = GameObject::Create(name, &parent.transform());
        return go.AddComponent<Step>();
    }
    TaskRunner& Runner(GameObject& chain) { return chain.AddComponent<TaskRunner>(); }
    Strings Take() { return std::exchange(TaskJournal(), {}); }

    TaskRunnerManager* manager = nullptr;
};

TEST_F(TaskChainTest, ThreeStepsThatCompleteInBeginTakeThreePasses) {
    GameObject& chain = Chain();
    AddStep(chain, "A");
    AddStep(chain, "B");
    AddStep(chain, "C");
    TaskRunner& runner = Runner(chain);
    int completions = 0;
    auto sub = runner.OnComplete.Subscribe([&] { ++completions; });

    // The first step begins inside this call, without waiting for a pass.
    runner.RunTask();
    EXPECT_EQ(Take(), (Strings{"A.Begin"}));
    manager->NotifyAll();
    // A pass ends the completed step and begins the next one. No Run entry appears, because each
    // step was already complete when its pass came.
    EXPECT_EQ(Take(), (Strings{"A.End", "B.Begin"}));
    manager->NotifyAll();
    EXPECT_EQ(Take(), (Strings{"B.End", "C.Begin"}));
    EXPECT_EQ(completions, 0);
    manager->NotifyAll();
    EXPECT_EQ(Take(), (Strings{"C.End"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(manager->IsSubscribed(runner));
    // The runner has left the manager's list, so one more pass must not report completion a second
    // time.
    manager->NotifyAll();
    EXPECT_EQ(completions, 1);
}

TEST_F(TaskChainTest, ParallelChildrenBeginTogetherAndEndWithTheirStep) {
    GameObject& chain = Chain();
    Step& a = AddStep(chain, "A");
    a.completeInBegin = false;
    a.runFrames = 1;
    Step& slow = AddStep(a.gameObject(), "A1");
    slow.completeInBegin = false;  // still running when A completes
    AddStep(a.gameObject(), "A2");
    AddStep(chain, "B").completeInBegin = false;
    TaskRunner& runner = Runner(chain);

    runner.RunTask();
    EXPECT_EQ(Take(), (Strings{"A.Begin", "A1.Begin", "A2.Begin"}));
    manager->NotifyAll();
    // A completes in this run, yet the pass still runs its children. A2 is run too, although it
    // was complete since its Begin.
    EXPECT_EQ(Take(), (Strings{"A.Run", "A1.Run", "A2.Run"}));
    manager->NotifyAll();
    // A alone decides when the group is over: A1 is ended along with it, although it never
    // completed.
    EXPECT_EQ(Take(), (Strings{"A.End", "A1.End", "A2.End", "B.Begin"}));
    EXPECT_EQ(runner.CurrentTask()->gameObject().name(), "B");
}

TEST_F(TaskChainTest, CompleteWhenAllChildrenStopWaitsForEveryChild) {
    GameObject& chain = Chain();
    Step& a = AddStep(chain, "A");
    // With runFrames left at -1, A cannot complete by its own count, so only the rule about its
    // children can complete it.
    a.completeInBegin = false;
    a.SetCompleteWhenAllChildrenStop(true);
    Step& first = AddStep(a.gameObject(), "A1");
    first.completeInBegin = false;
    first.runFrames = 1;
    Step& second = AddStep(a.gameObject(), "A2");
    second.completeInBegin = false;
    second.runFrames = 2;
    TaskRunner& runner = Runner(chain);

    runner.RunTask();
    manager->NotifyAll();  // A runs before its children: neither is complete yet
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_TRUE(first.IsCompleted());
    manager->NotifyAll();  // A2 completes only after A looked
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    // In this third pass A finds both children complete, A1 since pass 1 and A2 since pass 2, and
    // completes itself. Ending the group takes a fourth pass.
    manager->NotifyAll();
    EXPECT_TRUE(a.IsCompleted());
    Take();
    manager->NotifyAll();
    EXPECT_EQ(Take(), (Strings{"A.End", "A1.End", "A2.End"}));
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(TaskChainTest, ForceInterruptEndsEveryRunningStepAndTheNextRunStartsOver) {
    GameObject& chain = Chain();
    Step& a = AddStep(chain, "A");
    a.completeInBegin = false;
    // The flag is raised in A's first run, before its children have had their turn in that pass.
    a.interruptAt = 1;
    Step& child = AddStep(a.gameObject(), "A1");
    child.completeInBegin = false;
    Step& after = AddStep(a.gameObject(), "A2");
    after.completeInBegin = false;
    AddStep(chain, "B");
    TaskRunner& runner = Runner(chain);
    int completions = 0;
    auto sub = runner.OnComplete.Subscribe([&] { ++completions; });

    runner.RunTask();
    Take();
    manager->NotifyAll();
    // Stopped in the same pass: every running step ends, the members after A are not run.
    EXPECT_EQ(Take(), (Strings{"A.Run", "A.End", "A1.End", "A2.End"}));
    // An interrupted chain reports completion as well, although B never began.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(runner.IsRunning());
    for (Step* s : {&a, &child, &after}) {
        // The stop must clear all three flags on each step; one left over would complete or
        // interrupt the next run right away.
        EXPECT_FALSE(s->IsRunning);
        EXPECT_FALSE(s->IsCompleted());
        EXPECT_FALSE(s->ForceInterruptTask);
    }
    runner.RunTask();
    EXPECT_EQ(Take(), (Strings{"A.Begin", "A1.Begin", "A2.Begin"}));
    EXPECT_EQ(runner.CurrentTask(), &a);
}

TEST_F(TaskChainTest, IgnoredStepsArePassedOverEvenSeveralInARow) {
    struct Case {
        const char* name;
        std::vector<bool> ignored;  // per step A, B, C, D
        Strings passes;             // what each pass after RunTask adds, joined
    };
    // The first entry of passes is what RunTask itself does, each later one what a single pass
    // does, with "|" between calls. For "two in a row", RunTask begins A, the first pass ends A,
    // steps over B and C and begins D, and the second pass ends D.
    const Case cases[] = {
        // An ignored first step counts as completed at once (it is begun, but not ended).
        {"first", {true, false, false, false}, {"A.Begin", "B.Begin", "B.End|C.Begin", "C.End|D.Begin", "D.End"}},
        {"two in a row", {false, true, true, false}, {"A.Begin", "A.End|D.Begin", "D.End"}},
        {"the last two", {false, false, true, true}, {"A.Begin", "A.End|B.Begin", "B.End"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        // The fixture's SetUp runs once per test and not per case, so its work is repeated here.
        // The old manager is gone after the reset, and the pointer has to be replaced.
        manager = &GameObject::Create("Manager").AddComponent<TaskRunnerManager>();
        GameObject& chain = Chain();
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) AddStep(chain, names[i]).SetIgnore(c.ignored[static_cast<std::size_t>(i)]);
        TaskRunner& runner = Runner(chain);
        int completions = 0;
        auto sub = runner.OnComplete.Subscribe([&] { ++completions; });
        Take();
        runner.RunTask();
        Strings passes;
        auto joined = [&] {
            std::string text;
            for (const std::string& s : Take()) text += (text.empty() ? "" : "|") + s;
            return text;
        };
        passes.push_back(joined());
        // The longest case needs four passes after RunTask; the limit of six keeps a chain that
        // never stops from hanging the test.
        for (int pass = 0; pass < 6 && runner.IsRunning(); ++pass) {
            manager->NotifyAll();
            passes.push_back(joined());
        }
        EXPECT_EQ(passes, c.passes);
        // Skipping steps, even at the end of the chain, must not report completion twice or leave
        // it out.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TaskChainTest, DeactivatingTheRunnerStopsItAndAutoStartRunsAgainFromTheTop) {
    GameObject& chain = Chain();
    AddStep(chain, "A");
    AddStep(chain, "B").completeInBegin = false;
    TaskRunner& runner = Runner(chain);
    runner.SetAutoStart(true);
    int completions = 0;
    auto sub = runner.OnComplete.Subscribe([&] { ++completions; });
    runner.RunTask();  // auto start only acts on activation
    // Ends A and begins B, so the runner is switched off in the middle of the chain, with B still
    // running.
    manager->NotifyAll();
    Take();
    chain.SetActive(false);
    // B is ended during the deactivation itself, with no pass in between, and this counts as a
    // completion.
    EXPECT_EQ(Take(), (Strings{"B.End"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager->IsSubscribed(runner));
    chain.SetActive(true);
    // The chain starts again with A instead of resuming at B.
    EXPECT_EQ(Take(), (Strings{"A.Begin"}));
    EXPECT_TRUE(runner.IsRunning());
}

TEST_F(TaskChainTest, TheManagerPassFollowsTheListAsItChanges) {
    // R1 stops in the pass and leaves: R2 slides into its place and waits. R3 subscribed during the
    // pass (R2 would start it) is notified in that same pass.
    GameObject& one = Chain();
    one.SetName("R1");
    AddStep(one, "1A");
    GameObject& two = Chain();
    two.SetName("R2");
    Step& twoStep = AddStep(two, "2A");
    twoStep.completeInBegin = false;
    GameObject& three = Chain();
    three.SetName("R3");
    Step& threeStep = AddStep(three, "3A");
    threeStep.completeInBegin = false;
    TaskRunner& r1 = Runner(one);
    TaskRunner& r2 = Runner(two);
    TaskRunner& r3 = Runner(three);
    // Starts R3 from inside the pass, at the moment R1 stops.
    auto sub = r1.OnComplete.Subscribe([&] { r3.RunTask(); });
    r1.RunTask();
    r2.RunTask();
    Take();
    // The list starts as R1, R2. At position 0 R1 removes itself and R3 is appended, which leaves
    // R2, R3. The pass goes on at position 1 and so reaches R3, while R2 at position 0 waits for
    // the next pass.
    manager->NotifyAll();  // R1: A.End, nothing next -> stops, starts R3; R2 skipped
    EXPECT_EQ(Take(), (Strings{"1A.End", "3A.Begin", "3A.Run"}));
    manager->NotifyAll();
    EXPECT_EQ(Take(), (Strings{"2A.Run", "3A.Run"}));
    // R2 and R3 remain, as their steps never complete.
    EXPECT_EQ(manager->count(), 2u);
}

TEST_F(TaskChainTest, AChainRunAgainFromItsCompletionKeepsAdvancing) {
    // A runner restarted by its own completion must not be dropped or deactivated by that stop.
    GameObject& chain = Chain();
    AddStep(chain, "A");
    AddStep(chain, "B");
    TaskRunner& runner = Runner(chain);
    runner.SetDeactiveAfterCompletion(true);
    int restarts = 1;
    auto sub = runner.OnComplete.Subscribe([&] {
        // The first completion finds 1 and restarts the chain. The second finds 0 and lets it
        // stop, so the chain runs exactly twice.
        if (restarts-- > 0) runner.RunTask();
    });
    runner.RunTask();
    // Two passes per run. The second pass ends B, reports completion and, through the restart,
    // begins A again before it returns.
    for (int pass = 0; pass < 4; ++pass) manager->NotifyAll();
    EXPECT_EQ(Take(), (Strings{"A.Begin", "A.End", "B.Begin", "B.End", "A.Begin", "A.End", "B.Begin", "B.End"}));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(manager->IsSubscribed(runner));
    EXPECT_FALSE(chain.activeSelf());  // the last stop, not the restarted one, deactivated it
}

TEST_F(TaskChainTest, AChainStartedWithoutAManagerAdvancesWithTheFrames) {
    // Throws away the manager that SetUp created, so the runner has to get by without one. The
    // fixture's pointer is not used from here on.
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    GameObject& chain = Chain();
    AddStep(chain, "A");
    AddStep(chain, "B");
    TaskRunner& runner = Runner(chain);
    runner.RunTask();
    // Running the task brought a manager into being.
    ASSERT_NE(TaskRunnerManager::Instance(), nullptr);
    // The manager is now driven by the engine's frames instead of by hand. Two steps take two
    // passes, so three frames leave one to spare.
    Host::Engine::StepFrames(3, 0.02f);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(Take(), (Strings{"A.Begin", "A.End", "B.Begin", "B.End"}));
}

TEST_F(TaskChainTest, AOneShotRunnerGoesBackToItsPoolAndRunsAgainWhenSpawned) {
    using Tallowpine::Pooling::PoolFactory;
    GameObject& pools = GameObject::Create("Pools");
    pools.AddComponent<Tallowpine::Pooling::PoolManager>();
    // Builds the template's object: one step, and a runner that starts when activated and gives
    // its object up when done.
    Host::TemplateRegistry::Register("Spell", [](GameObject& root) {
        GameObject::Create("A", &root.transform()).AddComponent<Step>();
        auto& runner = root.AddComponent<TaskRunner>();
        runner.SetAutoStart(true);
        runner.SetDestroyAfterCompletion(true);
    });
    GameObject& prefab = *Host::TemplateRegistry::Get("Spell").get();
    // A pool of one makes reuse visible, because the second spawn can be compared with the first
    // object.
    PoolFactory::WarmPool(prefab, 1);
    // Drops whatever was noted while the template and the pooled object were being built.
    Take();
    GameObject& spell = *PoolFactory::Spawn(prefab);
    // Spawning activates the object, and auto start begins the chain without a call to RunTask.
    EXPECT_EQ(Take(), (Strings{"A.Begin"}));
    manager->NotifyAll();
    EXPECT_EQ(Take(), (Strings{"A.End"}));
    // For a pooled object, destroying after completion means being switched off and handed back,
    // so the reference stays usable.
    EXPECT_FALSE(spell.activeSelf());
    EXPECT_EQ(PoolFactory::Spawn(prefab).get(), &spell);
    // The same object begins at A again; nothing of the finished run may hold it back.
    EXPECT_EQ(Take(), (Strings{"A.Begin"}));
}

TEST_F(TaskChainTest, ARunnerWithoutStepsNeverStarts) {
    TaskRunner& runner = Runner(Chain());
    runner.RunTask();
    EXPECT_FALSE(runner.IsRunning());
    // A runner that has nothing to run does not enter the manager's list either.
    EXPECT_EQ(manager->count(), 0u);
}

}  // namespace
