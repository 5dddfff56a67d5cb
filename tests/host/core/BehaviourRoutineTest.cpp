/*
 * Checks how long a behaviour's coroutine lives, using one that counts its own passes. It runs to
 * its first await when started and then once per frame. Disabling the behaviour leaves it running,
 * while deactivating or destroying the object ends it.
 */
#include <gtest/gtest.h>

#include "host/deferred/Task.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;

class Ticker : public Behaviour {
public:
    int ticks = 0;
    RoutineHandle Run() {
        return StartCoroutine([this]() -> Task<void> {
            // The loop has no exit, so a routine that stops running was ended from outside.
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        });
    }
};

class BehaviourRoutineTest : public HostTest::HostFixture {};

TEST_F(BehaviourRoutineTest, RoutinesRunOnTheFrameLoopAndSurviveDisablingTheBehaviour) {
    Ticker& ticker = GameObject::Create("T").AddComponent<Ticker>();
    const RoutineHandle routine = ticker.Run();
    EXPECT_EQ(ticker.ticks, 1);  // runs to its first await at once
    Engine::StepFrames(3, kFrame);
    // One pass at the start plus three frames.
    EXPECT_EQ(ticker.ticks, 4);
    ticker.SetEnabled(false);
    Engine::Step(kFrame);
    EXPECT_EQ(ticker.ticks, 5);
    EXPECT_TRUE(routine.IsRunning());
}

TEST_F(BehaviourRoutineTest, DeactivatingOrDestroyingTheObjectEndsItsRoutines) {
    GameObject& a = GameObject::Create("A");
    Ticker& deactivated = a.AddComponent<Ticker>();
    const RoutineHandle first = deactivated.Run();
    Ticker& destroyed = GameObject::Create("B").AddComponent<Ticker>();
    const RoutineHandle second = destroyed.Run();

    a.SetActive(false);
    Destroy(destroyed.gameObject());
    Engine::StepFrames(2, kFrame);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    // Still the single pass from the start. Only the deactivated ticker is read, as the other was
    // destroyed with its object.
    EXPECT_EQ(deactivated.ticks, 1);
}

TEST_F(BehaviourRoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    GameObject& go = GameObject::Create("Sleeper");
    go.SetActive(false);
    Ticker& ticker = go.AddComponent<Ticker>();
    LogCapture log;
    EXPECT_FALSE(ticker.Run().IsRunning());
    // A refused routine does not even run up to its first await.
    EXPECT_EQ(ticker.ticks, 0);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'Sleeper' is inactive!"));
}

}  // namespace

namespace {

TEST_F(BehaviourRoutineTest, DeactivatingEndsTheRoutinesOfADisabledBehaviourToo) {
    GameObject& go = GameObject::Create("T");
    Ticker& ticker = go.AddComponent<Ticker>();
    ticker.SetEnabled(false);
    const RoutineHandle routine = ticker.Run();  // a disabled behaviour on an active object may start one
    Engine::Step(kFrame);
    EXPECT_EQ(ticker.ticks, 2);
    go.SetActive(false);
    // Ended within the SetActive call, before another frame is stepped; the step below confirms
    // that no late pass follows.
    EXPECT_FALSE(routine.IsRunning());
    Engine::Step(kFrame);
    EXPECT_EQ(ticker.ticks, 2);
}

}  // namespace
