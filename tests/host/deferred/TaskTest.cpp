/*
 * Checks how deferred coroutines start, wait, end, fail and get cancelled when the frames are
 * stepped by hand. A task given to TaskLoop::Run goes at once up to its first suspension; after
 * that Step drives it tick by tick, while the coroutines write to the fixture's trace so that the
 * order can be compared. The expected traces rest on start order, so moving a Run or a Step
 * changes them. Failures and cancellation stay in the task and come out through Result or an
 * await.
 */
#include "DeferredFixture.h"

#include "host/deferred/TaskCompletionSource.h"
#include "host/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Host;
using DeferredTesting::DeferredTest;
using DeferredTesting::Guard;
using Trace = std::vector<std::string>;

using TaskTest = DeferredTest;

// With frames = 2 this writes name0 when started, name1 one tick later and "name end" the tick
// after. The name is taken by value because the coroutine frame must own it across suspensions; a
// reference to the caller's temporary would dangle.
Task<void> CountFrames(Trace* trace, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        trace->push_back(name + std::to_string(i));
        co_await NextFrame();
    }
    trace->push_back(name + " end");
}

Task<void> StartsAnotherOnResume(Trace* trace) {
    co_await NextFrame();
    trace->push_back("parent resumed");
    TaskLoop::Run(CountFrames(trace, "late", 2)).Forget();
    co_await NextFrame();
}

TEST_F(TaskTest, ResumesInStartOrderOncePerFrameAndNotInTheStartingTick) {
    auto a = TaskLoop::Run(CountFrames(&trace, "a", 2));
    auto b = TaskLoop::Run(CountFrames(&trace, "b", 2));
    auto p = TaskLoop::Run(StartsAnotherOnResume(&trace));
    EXPECT_EQ(trace, (Trace{"a0", "b0"}));
    EXPECT_EQ(a.Status(), TaskStatus::Running);

    trace.clear();
    Step();
    // "late" runs up to its first await inside the tick and waits for the next one.
    EXPECT_EQ(trace, (Trace{"a1", "b1", "parent resumed", "late0"}));

    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"a end", "b end", "late1"}));
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(p.IsCompleted());
}

Task<void> ResumeRecorder(Trace* trace, std::string name) {
    co_await NextFrame();
    trace->push_back(name + " at frame " + std::to_string(Host::Time::frameCount()));
}

Task<void> StartsARoutineOnResume(Trace* trace) {
    co_await NextFrame();
    Scheduler::RunRoutine(ResumeRecorder(trace, "routine"));
}

TEST_F(TaskTest, WorkSuspendedDuringOneDriversTickWaitsForTheNextFrameInAnother) {
    // Component routines tick before the scheduler; the routine started from one must still
    // wait a whole frame.
    RoutineSet owner;
    owner.Start(StartsARoutineOnResume(&trace));
    Step();
    // By now the owner's routine has resumed and started the recorder. A trace entry here would
    // mean that the recorder's wait had been satisfied by the very frame it began in.
    EXPECT_TRUE(trace.empty());
    Step();
    EXPECT_EQ(trace, (Trace{"routine at frame 2"}));
}

Task<void> WaitThen(Trace* trace, DelayAwaitable wait) {
    co_await wait;
    trace->push_back("done");
}

struct DelayCase {
    const char* name;
    bool unscaled;
    double seconds;
    float timeScale;
    float dt;
    int expectedFrames;  // ticks until it resumes; -1: not within 200
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayThresholds : public DeferredTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayThresholds, ResumeInTheFirstTickThatReachesTheDelay) {
    const auto& c = GetParam();
    Time::setTimeScale(c.timeScale);
    auto t = TaskLoop::Run(WaitThen(&trace, c.unscaled ? DelayUnscaled(c.seconds) : Delay(c.seconds)));
    int frames = 0;
    while (trace.empty() && frames < 200) {
        Step(c.dt);
        ++frames;
    }
    EXPECT_EQ(trace.empty() ? -1 : frames, c.expectedFrames);
}

// At 60 ticks a second 0.5 s takes 0.5 * 60 = 30 ticks, and 15 at double speed; steps of 0.4 s
// reach only 0.4 after one tick and 0.8 after two. 0.7f is slightly less than 0.7, so two such
// steps add up to just under 1.4, yet the wait must still end in the second tick. Zero and
// negative delays cost one tick rather than none.
INSTANTIATE_TEST_SUITE_P(
    Delays, DelayThresholds,
    ::testing::Values(DelayCase{"HalfSecondAt60", false, 0.5, 1.f, 1.f / 60.f, 30},
                      DelayCase{"DoubleSpeed", false, 0.5, 2.f, 1.f / 60.f, 15},
                      DelayCase{"ScaleZeroHoldsScaled", false, 0.5, 0.f, 1.f / 60.f, -1},
                      DelayCase{"ScaleZeroRunsUnscaled", true, 0.5, 0.f, 1.f / 60.f, 30},
                      DelayCase{"UnscaledIgnoresDoubleSpeed", true, 0.5, 2.f, 1.f / 60.f, 30},
                      DelayCase{"FloatStepsRoundingDown", false, 1.4, 1.f, 0.7f, 2},
                      DelayCase{"LongFrameOvershoots", false, 0.5, 1.f, 0.4f, 2},
                      DelayCase{"ZeroWaitsOneTick", false, 0.0, 1.f, 1.f / 60.f, 1},
                      DelayCase{"NegativeWaitsOneTick", false, -3.0, 1.f, 1.f / 60.f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, DelayOfNotANumberFailsTheTask) {
    // Delay is called inside the coroutine body, so the exception lands in the task and Run
    // returns normally. The task has already failed before any Step.
    auto t = TaskLoop::Run([]() -> Task<void> { co_await Delay(std::nan("")); });
    EXPECT_TRUE(t.IsFailed());
    EXPECT_THROW(t.Result(), std::invalid_argument);
}

Task<int> WaitForFlag(const bool* flag, Trace* trace) {
    // The predicates read the flag through a pointer, so the caller's bool must outlive the task.
    // When the flag turns true the first wait ends, and the second begins in the same tick with
    // its condition still holding.
    co_await WaitUntil([flag] { return *flag; });
    trace->push_back("until at " + std::to_string(Time::frameCount()));
    co_await WaitWhile([flag] { return *flag; });
    co_return 7;
}

TEST_F(TaskTest, WaitUntilAndWaitWhileTestOncePerTickAndGoOnAtOnceWhenAlreadyTrue) {
    bool flag = false;
    auto t = TaskLoop::Run(WaitForFlag(&flag, &trace));
    Step(1.f / 60.f, 3);
    EXPECT_TRUE(trace.empty());
    flag = true;
    Step();
    EXPECT_EQ(trace, (Trace{"until at 4"}));
    Step(1.f / 60.f, 2);
    EXPECT_EQ(t.Status(), TaskStatus::Running);
    flag = false;
    Step();
    EXPECT_EQ(t.Result(), 7);

    bool ready = true;
    auto immediate = TaskLoop::Run([&ready]() -> Task<void> { co_await WaitUntil([&ready] { return ready; }); });
    EXPECT_TRUE(immediate.IsCompleted());  // no frame spent
}

TEST_F(TaskTest, APredicateThatThrowsFailsItsTaskNotTheTick) {
    int calls = 0;
    auto t = TaskLoop::Run([&calls]() -> Task<void> {
        co_await WaitUntil([&calls]() -> bool {
            // The first call comes when the await begins inside Run, the second in the following
            // tick. Throwing on the second therefore tests the path where the loop, not the
            // starter, runs the predicate.
            if (++calls == 2) throw std::runtime_error("bad predicate");
            return false;
        });
    });
    EXPECT_NO_THROW(Step());
    EXPECT_TRUE(t.IsFailed());
    EXPECT_THROW(t.Result(), std::runtime_error);
}

Task<int> Child(Trace* trace, int value, bool fail) {
    Guard g{trace, "child local"};
    co_await NextFrame();
    if (fail) throw std::runtime_error("child failed");
    co_return value * 2;
}

Task<std::string> Parent(Trace* trace, bool fail) {
    const int first = co_await Child(trace, 10, false);
    trace->push_back("first " + std::to_string(first));
    try {
        co_await Child(trace, 1, fail);
    } catch (const std::runtime_error& e) {
        trace->push_back(std::string("caught ") + e.what());
    }
    co_await Child(trace, 0, fail);  // not caught: the parent fails with it
    co_return "unreached";
}

TEST_F(TaskTest, AwaitingATaskRunsItInlineAndRethrowsItsFailure) {
    auto t = TaskLoop::Run(Parent(&trace, true));
    // Three ticks, one for each child. Tick 1 ends the first child with 10 * 2 = 20, tick 2 throws
    // in the second and is caught, and tick 3 throws in the third and ends the parent. Each
    // child's guard is destroyed before the parent goes on.
    Step(1.f / 60.f, 3);
    EXPECT_EQ(trace, (Trace{"child local destroyed", "first 20", "child local destroyed", "caught child failed",
                            "child local destroyed"}));
    ASSERT_TRUE(t.IsFailed());
    try {
        t.Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "child failed");
    }
}

TEST_F(TaskTest, AwaitingATaskRunningOnItsOwnResumesWhenItEnds) {
    auto shared = TaskLoop::Run(Child(&trace, 4, false));
    // co_await binds tighter than +, so this adds 1 to the awaited result: 4 * 2 + 1 = 9. It must
    // start after the shared task to see it finished in the same tick.
    auto waiter = TaskLoop::Run([&shared]() -> Task<int> { co_return co_await shared + 1; });
    Step();
    // The child ended earlier in this same tick, so its poller resumes in it too.
    EXPECT_EQ(waiter.Result(), 9);
    EXPECT_EQ(shared.Result(), 8);  // an lvalue await copies the result
}

// The body does not read the token; being a parameter is enough for cancellation to reach the
// awaits. The handler has to rethrow, because swallowing the exception would let the task end as
// completed instead of cancelled.
Task<void> Cancellable(Trace* trace, [[maybe_unused]] CancellationToken token) {
    Guard g{trace, "outer local"};
    try {
        co_await Child(trace, 1, false);  // the child inherits the token
        co_await Delay(10.0);
    } catch (const OperationCanceled&) {
        trace->push_back("saw cancellation");
        throw;
    }
}

TEST_F(TaskTest, CancellationEndsTheTaskAtItsAwaitAndPropagatesToAwaiters) {
    CancellationTokenSource source;
    auto t = TaskLoop::Run(Cancellable(&trace, source.Token()));
    auto awaiting = TaskLoop::Run([&t]() -> Task<void> { co_await t; });
    source.Cancel();
    EXPECT_EQ(t.Status(), TaskStatus::Running);  // noticed on the next tick
    Step();
    EXPECT_EQ(trace, (Trace{"child local destroyed", "saw cancellation", "outer local destroyed"}));
    EXPECT_TRUE(t.IsCancelled());
    EXPECT_THROW(t.Result(), OperationCanceled);
    EXPECT_TRUE(awaiting.IsCancelled());

    // A task given a cancelled token does not even start waiting.
    auto late = TaskLoop::Run(Cancellable(&trace, source.Token()));
    EXPECT_TRUE(late.IsCancelled());
}

TEST_F(TaskTest, CancelAllEndsEveryTaskAtOnceButNotRoutines) {
    auto a = TaskLoop::Run(Cancellable(&trace, {}));
    auto b = TaskLoop::Run(WaitThen(&trace, Delay(1.0)));
    auto routine = Scheduler::RunRoutine(WaitThen(&trace, Delay(1.0)));
    // No Step follows, so both tasks must be cancelled before this returns. The first has an empty
    // token, which shows that CancelAll does not depend on a cancellation source.
    TaskLoop::CancelAll();
    EXPECT_TRUE(a.IsCancelled());
    EXPECT_TRUE(b.IsCancelled());
    EXPECT_EQ(TaskLoop::Count(), 0u);
    EXPECT_TRUE(routine.IsRunning());
}

Task<void> FailsAfterAFrame(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

TEST_F(TaskTest, ForgottenTasksLogTheirFailureOnly) {
    LogCapture log;
    FailsAfterAFrame("late failure").Forget();
    // The co_return after the throw is not reached, but it makes the lambda a coroutine; without
    // it the exception would leave the call itself and Forget would not run.
    []() -> Task<void> { throw std::logic_error("early failure"); co_return; }().Forget();
    CancellationTokenSource source;
    Cancellable(&trace, source.Token()).Forget();
    // The forgotten task notices this during the Step below and adds no log entry, unlike the two
    // failures.
    source.Cancel();
    EXPECT_EQ(log.texts(LogLevel::Exception), (std::vector<std::string>{"early failure"}));
    EXPECT_NO_THROW(Step());
    EXPECT_EQ(log.texts(LogLevel::Exception), (std::vector<std::string>{"early failure", "late failure"}));
    EXPECT_EQ(TaskLoop::Count(), 0u);
}

TEST_F(TaskTest, CompletionSourceTurnsACallbackIntoAnAwaitableTask) {
    TaskCompletionSource<std::string> source;
    // std::function needs a copyable callable, so the source is captured as a copy. Copies share
    // one outcome: once the callback has set it, a second SetResult through the original throws.
    std::function<void(std::string)> callback = [source](std::string reply) mutable { source.SetResult(reply); };
    auto t = TaskLoop::Run([](Task<std::string> reply) -> Task<std::string> { co_return co_await std::move(reply) + "!"; }(
        source.GetTask()));
    Step(1.f / 60.f, 2);
    EXPECT_EQ(t.Status(), TaskStatus::Running);
    callback("pong");
    EXPECT_THROW(source.SetResult("again"), std::logic_error);
    Step();
    EXPECT_EQ(t.Result(), "pong!");
}

TEST_F(TaskTest, CompletionSourceFailureAndAbandonReachTheAwaiter) {
    // Holding the source by pointer lets the test choose when it is destroyed. A set exception
    // makes the awaiter fail, while destroying a source without an outcome cancels it.
    auto failing = std::make_unique<TaskCompletionSource<int>>();
    auto failed = TaskLoop::Run([](Task<int> r) -> Task<int> { co_return co_await std::move(r); }(failing->GetTask()));
    failing->SetException(std::make_exception_ptr(std::runtime_error("no reply")));
    Step();
    EXPECT_TRUE(failed.IsFailed());

    auto abandoned = std::make_unique<TaskCompletionSource<void>>();
    auto waiting = TaskLoop::Run([](Task<void> r) -> Task<void> { co_await std::move(r); }(abandoned->GetTask()));
    abandoned.reset();  // the callback was never called: the waiter must not hang
    Step();
    EXPECT_TRUE(waiting.IsCancelled());
}

TEST_F(TaskTest, AFactoryKeepsALambdasCapturesAliveWhileTheTaskRuns) {
    // A coroutine lambda reads its captures from the closure object, not from its own frame, and
    // this closure is a temporary. Run has to keep it until the task ends, or the name would be
    // read after its destruction on resume.
    auto t = TaskLoop::Run([name = std::string(40, 'x'), &trace = trace]() -> Task<void> {
        co_await NextFrame();
        trace.push_back(name);
    });
    Step();
    EXPECT_EQ(trace, (Trace{std::string(40, 'x')}));
}

}  // namespace
