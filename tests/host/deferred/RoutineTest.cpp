/*
 * Checks when coroutines run, pause and end under three drivers: Scheduler, RoutineSet and the
 * bare TaskLoop. Each routine writes to the fixture's trace when it is resumed, and a Guard among
 * its locals writes when its frame is destroyed. Comparing the whole trace therefore proves the
 * order of resumptions and destructions and not just the outcome. A routine runs at once up to its
 * first await, and the fixture's Step then drives it frame by frame. Many tests clear the trace
 * after starting their routines to leave out that first part.
 */
#include "DeferredFixture.h"

#include "host/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Host;
using DeferredTesting::DeferredTest;
using DeferredTesting::Guard;
using Trace = std::vector<std::string>;

using SchedulerTest = DeferredTest;
using RoutineSetTest = DeferredTest;

// Ticks until killed, recording each resumption.
Task<void> Ticker(Trace* trace, std::string name) {
    // The guard lives in the coroutine's frame. The loop has no exit, so its entry can appear only
    // when the frame is destroyed from outside.
    Guard g{trace, name + " local"};
    for (int i = 0;; ++i) {
        trace->push_back(name + " " + std::to_string(i));
        co_await NextFrame();
    }
}

Task<void> Child(Trace* trace) {
    trace->push_back("start");
    co_await Delay(0.5);
    trace->push_back("after delay");
}

TEST_F(SchedulerTest, RoutineRunsAtOnceUpToItsFirstAwaitThenEndsOnItsOwn) {
    auto h = Scheduler::RunRoutine(Child(&trace), "child");
    EXPECT_EQ(trace, (Trace{"start"}));
    EXPECT_TRUE(h.IsRunning());
    // The delay of 0.5 s takes 30 frames of 1/60 s, counted from a start before the first frame.
    Step(1.f / 60.f, 30);
    EXPECT_EQ(trace, (Trace{"start", "after delay"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(SchedulerTest, KillAllKillsOnlyTheSchedulersRoutines) {
    RoutineSet owner;
    auto scheduled = Scheduler::RunRoutine(Ticker(&trace, "scheduled"));
    auto owned = owner.Start(Ticker(&trace, "owned"));
    auto plain = TaskLoop::Run(Ticker(&trace, "plain"));
    Scheduler::KillAll();
    // The last entry is there before any Step, so KillAll destroys the routine's locals during the
    // call. Routines of a set or of the bare loop are left alone.
    EXPECT_EQ(trace, (Trace{"scheduled 0", "owned 0", "plain 0", "scheduled local destroyed"}));
    EXPECT_FALSE(scheduled.IsRunning());
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"owned 1", "plain 1"}));
    EXPECT_TRUE(owned.IsRunning());
    EXPECT_EQ(plain.Status(), TaskStatus::Running);
}

TEST_F(SchedulerTest, PausedRoutineIsNotResumedAndItsDelayDoesNotAdvance) {
    auto h = Scheduler::RunRoutine(Child(&trace));
    Step(1.f / 60.f, 10);
    h.Pause();
    EXPECT_TRUE(h.IsPaused());
    Step(1.f / 60.f, 100);
    EXPECT_EQ(trace, (Trace{"start"}));
    h.Resume();
    // Ten frames passed before the pause, and the 100 paused ones do not count. 10 + 19 = 29 is
    // one short, and the next step is the thirtieth.
    Step(1.f / 60.f, 19);
    EXPECT_EQ(trace, (Trace{"start"}));
    Step();
    EXPECT_EQ(trace, (Trace{"start", "after delay"}));
}

// Takes pointers to the handles because they are assigned only after RunRoutine returns, by which
// time this body has already run to its first await. The handles must outlive the routine.
Task<void> KillsItselfAndAnother(Trace* trace, RoutineHandle* self, RoutineHandle* other) {
    Guard g{trace, "killer local"};
    co_await NextFrame();
    other->Kill();
    self->Kill();
    trace->push_back("killer goes on to its next await");
    co_await NextFrame();
    trace->push_back("killer resumed");
}

TEST_F(SchedulerTest, ARoutineKillingItselfAndAnotherMidTickIsSafe) {
    RoutineHandle self;
    RoutineHandle other;
    auto first = Scheduler::RunRoutine(Ticker(&trace, "first"));
    self = Scheduler::RunRoutine(KillsItselfAndAnother(&trace, &self, &other));
    other = Scheduler::RunRoutine(Ticker(&trace, "later"));
    trace.clear();
    Step();
    // The two kills act differently. The suspended routine is destroyed inside Kill, while the
    // running one goes on to its next await and is destroyed there, since a frame cannot be freed
    // while its own code is executing.
    EXPECT_EQ(trace, (Trace{"first 1", "later local destroyed", "killer goes on to its next await",
                            "killer local destroyed"}));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(other.IsRunning());
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"first 2"}));
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(SchedulerTest, RoutineStartedAfterKillAllFromInsideARoutineSurvivesIt) {
    // A scene exit inside a scheduled routine kills everything, then starts the loading routine.
    Scheduler::RunRoutine(Ticker(&trace, "old"));
    RoutineHandle loading;
    // A coroutine lambda reaches its captures through the closure object, which has to live as
    // long as the routine. So the lambda itself is handed over: calling it here and passing only
    // the task would leave the captures dangling after the first await.
    Scheduler::RunRoutine([&]() -> Task<void> {
        co_await NextFrame();
        Scheduler::KillAll();
        loading = Scheduler::RunRoutine(Ticker(&trace, "loading"));
        co_await NextFrame();
        trace.push_back("exiting routine resumed");
    });
    trace.clear();
    Step(1.f / 60.f, 2);
    // The new routine runs its first part at once and gets its next turn in the second step, not
    // again in the same tick. The caller, killed by its own KillAll, is never resumed after its
    // await.
    EXPECT_EQ(trace, (Trace{"old 1", "old local destroyed", "loading 0", "loading 1"}));
    EXPECT_TRUE(loading.IsRunning());
    EXPECT_EQ(Scheduler::Count(), 1u);
}

Task<void> Fails(Trace* trace, std::string message) {
    Guard g{trace, "failing local"};
    // Waiting a frame first makes the exception escape during a tick, where other routines are
    // still due, and not out of the first run inside RunRoutine.
    co_await NextFrame();
    throw std::runtime_error(message);
}

TEST_F(SchedulerTest, AnEscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    auto bad = Scheduler::RunRoutine(Fails(&trace, "spawn failed"));
    auto good = Scheduler::RunRoutine(Ticker(&trace, "good"));
    trace.clear();
    EXPECT_NO_THROW(Step());
    EXPECT_EQ(log.texts(LogLevel::Exception), (std::vector<std::string>{"spawn failed"}));
    // The failing routine's locals are destroyed, and the one started after it still gets its turn
    // in the same frame.
    EXPECT_EQ(trace, (Trace{"failing local destroyed", "good 1"}));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
}

TEST_F(SchedulerTest, RejectsEmptyAndStartedTasks) {
    EXPECT_THROW(Scheduler::RunRoutine(Task<void>{}), std::invalid_argument);
    // Run has already started this task, and a task that is under way cannot be handed to a second
    // driver.
    auto running = TaskLoop::Run(Ticker(&trace, "plain"));
    EXPECT_THROW(Scheduler::RunRoutine(std::move(running)), std::logic_error);
}

// The pool's series spawn: at once, then every `period` seconds, `amount` copies in all.
Task<void> ContinuousSpawn(int amount, double period, std::function<void(int)> spawned, std::function<void()> end) {
    for (int index = 0;; ++index) {
        spawned(index);
        // Checked before the delay, so end() follows the last spawn directly: three copies take
        // two delays. The amount must be at least 1, as the loop stops only when index equals
        // amount - 1.
        if (index == amount - 1) break;
        co_await Delay(period);
    }
    end();
}

TEST_F(SchedulerTest, ContinuousSpawnSpawnsAtZeroHalfAndOneSecond) {
    std::vector<std::string> spawns;
    int ends = 0;
    Scheduler::RunRoutine(ContinuousSpawn(
        3, 0.5, [&](int index) { spawns.push_back(std::to_string(index) + "@" + std::to_string(Time::frameCount())); },
        [&] { ++ends; }));
    // Runs 30 frames past the last spawn at frame 60, so a fourth spawn or a second call of end
    // would show.
    Step(1.f / 60.f, 90);
    // 30 frames of 1/60 s make half a second.
    EXPECT_EQ(spawns, (std::vector<std::string>{"0@0", "1@30", "2@60"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(SchedulerTest, CallDelayedAndKillTagged) {
    int calls = 0;
    Scheduler::CallDelayed(0.25, [&] { ++calls; }, "fx");
    // Adding 10 keeps the two calls apart in the sum: 1 means only "fx" ran, 11 would mean both
    // did.
    Scheduler::CallDelayed(0.25, [&] { calls += 10; }, "despawn");
    EXPECT_EQ(Scheduler::KillTagged("despawn"), 1);
    // A delay of 0.25 s is 15 frames of 1/60 s, so nothing may happen after 14 and the next step
    // brings the call.
    Step(1.f / 60.f, 14);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    // Not a number compares false with any time, so a delay of that length could never be judged
    // due. It is refused at the call.
    EXPECT_THROW(Scheduler::CallDelayed(std::nan(""), [] {}), std::invalid_argument);
}

// Awaits a task that never ends, giving a chain of two frames with a guard in each to show the
// order in which they are destroyed.
Task<void> AwaitsATicker(Trace* trace) {
    Guard g{trace, "outer local"};
    co_await Ticker(trace, "inner");
}

TEST_F(RoutineSetTest, DestroyingTheSetKillsItsRoutinesWithoutResumingThem) {
    auto owner = std::make_unique<RoutineSet>();
    auto h = owner->Start(Ticker(&trace, "owned"));
    owner->Start(AwaitsATicker(&trace));
    Step();
    owner.reset();
    // Awaited tasks go with their routine, innermost first.
    EXPECT_EQ(trace, (Trace{"owned 0", "inner 0", "owned 1", "inner 1", "owned local destroyed",
                            "inner local destroyed", "outer local destroyed"}));
    EXPECT_FALSE(h.IsRunning());
    h.Kill();  // a stale handle is harmless
    Step(1.f / 60.f, 3);
    // The seven entries are those listed above: neither the stale Kill nor three more frames added
    // one.
    EXPECT_EQ(trace.size(), 7u);
    EXPECT_EQ(RoutineSet::LiveSets(), 0u);
}

TEST_F(RoutineSetTest, AnOwnerDestroyedByItsOwnRoutineMidTickIsSafe) {
    auto owner = std::make_unique<RoutineSet>();
    RoutineSet neighbour;
    neighbour.Start(Ticker(&trace, "neighbour"));
    owner->Start([&]() -> Task<void> {
        Guard g{&trace, "dying local"};
        co_await NextFrame();
        // The set dies while its routine is still executing. The frame has to outlast it up to the
        // next await, which is where the guard's entry appears.
        owner.reset();  // the component destroys itself
        trace.push_back("after owner died");
        co_await NextFrame();
        trace.push_back("resumed after death");
    });
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"neighbour 1", "after owner died", "dying local destroyed"}));
    Step();
    EXPECT_EQ(trace.back(), "neighbour 2");
}

TEST_F(RoutineSetTest, PausedSetHoldsItsRoutinesAndStopOnlyTakesItsOwn) {
    RoutineSet owner;
    RoutineSet other;
    auto h = owner.Start(Child(&trace));
    auto foreign = other.Start(Ticker(&trace, "other"));
    owner.SetPaused(true);
    // Sixty frames are twice what the child's delay needs, so it would have ended by now had the
    // pause not held it.
    Step(1.f / 60.f, 60);
    EXPECT_EQ(trace.back(), "other 60");
    EXPECT_TRUE(h.IsRunning());
    owner.SetPaused(false);
    // The pause came before the first frame, so no part of the delay had passed and all 30 frames
    // are still to run.
    Step(1.f / 60.f, 30);
    EXPECT_FALSE(h.IsRunning());
    // Stop returns false for a handle from another set and leaves that routine running. Only the
    // set that started it can stop it.
    EXPECT_FALSE(owner.Stop(foreign));
    EXPECT_TRUE(foreign.IsRunning());
    EXPECT_TRUE(other.Stop(foreign));
    EXPECT_FALSE(foreign.IsRunning());
}

TEST_F(RoutineSetTest, SetsStartedDuringATickWaitForTheNextAndStopAllEndsEverything) {
    RoutineSet first;
    RoutineSet second;
    first.Start([&]() -> Task<void> {
        co_await NextFrame();
        // The start itself runs "second 0" at once, within the current tick. Its next turn comes
        // in the following frame, so the new set is not ticked twice in this one.
        second.Start(Ticker(&trace, "second"));
    });
    first.Start(Ticker(&trace, "first"));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"second 0", "first 1"}));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"first 2", "second 1"}));
    first.StopAll();
    EXPECT_EQ(first.Count(), 0u);
    // The second set was started by a routine of the first but does not belong to it, so StopAll
    // on the first leaves it running.
    EXPECT_EQ(second.Count(), 1u);
}

}  // namespace
