/*
 * Pins down when and in which order the engine calls behaviours, from being added to being
 * destroyed. Recorders write their callbacks to the shared list, the engine is stepped by hand,
 * and draining the list yields the calls since the last drain in exact order. Small helper
 * behaviours change things from inside a callback: one adds a component, one enables another, one
 * throws. Calls made outside a step, such as adding or deactivating, are checked before stepping,
 * which shows what takes effect at once and what waits for the frame.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "host/core/MainThreadQueue.h"
#include "host/time/Clock.h"
#include "host/time/Time.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using HostTest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifeCycleTest : public HostTest::HostFixture {};

TEST_F(LifeCycleTest, AddAwakensAtOnceStartPrecedesFirstUpdateDestroyWaitsForEndOfFrame) {
    GameObject& go = GameObject::Create("Hero");
    Recorder& r = go.AddComponent<Recorder>("a");
    EXPECT_THAT(TakeEvents(), ElementsAre("a:Awake", "a:OnEnable"));

    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), ElementsAre("a:Update", "a:LateUpdate"));

    Handle<GameObject> object = go.handle();
    Handle<Recorder> component = r;
    // Only schedules the destruction: the object still gets a full Update and LateUpdate in the
    // coming frame, then OnDisable and OnDestroy.
    Destroy(object);
    EXPECT_TRUE(object);  // still alive until the end of the frame
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_FALSE(object);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(component);
    EXPECT_EQ(Scenes::Active().rootCount(), 0);
}

TEST_F(LifeCycleTest, InactiveObjectDefersAwakeAndANeverAwakenedComponentGetsNoOnDestroy) {
    GameObject& sleeping = GameObject::Create("Sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<Recorder>("s");
    bool told = false;
    // Registered on a component that never woke. It must fire although OnDestroy is not called,
    // since OnDestroy is paired with Awake.
    sleeping.GetComponent<Recorder>()->AddDestroyedCallback([&] { told = true; });
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Destroy(sleeping);
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_TRUE(told);  // owned routines must end even with a never-awakened owner

    // A disabled component on an object that becomes active wakes but is not enabled.
    GameObject& later = GameObject::Create("Later");
    later.SetActive(false);
    later.AddComponent<Recorder>("d").SetEnabled(false);
    later.SetActive(true);
    EXPECT_THAT(TakeEvents(), ElementsAre("d:Awake"));
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    // OnEnable was held back while the component was disabled, and Start waits for it in turn, so
    // both appear only now although Awake ran earlier.
    later.GetComponent<Recorder>()->SetEnabled(true);
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), ElementsAre("d:OnEnable", "d:Start", "d:Update", "d:LateUpdate"));
}

TEST_F(LifeCycleTest, DeactivatingAParentDisablesItsSubtreeAndReactivatingEnablesIt) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    Engine::Step(kFrame);
    // Drops the wake-up and first-frame calls, so the checks below see just what the activity
    // changes cause.
    TakeEvents();

    parent.SetActive(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("p:OnDisable", "c:OnDisable"));
    // The child's own flag is untouched. Only the state derived from its ancestors turns false,
    // which is why reactivating the parent is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    child.AddComponent<Recorder>("late");  // waits for the subtree to come back
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), IsEmpty());

    parent.SetActive(true);
    // Parent before child, and within the child in the order added. The components that woke
    // earlier get OnEnable alone, while the new one catches up on Awake first.
    EXPECT_THAT(TakeEvents(), ElementsAre("p:OnEnable", "c:OnEnable", "late:Awake", "late:OnEnable"));
    Engine::Step(kFrame);  // Start runs once only: the others started before
    // Starts come before any Update, and all Updates before the first LateUpdate: the frame walks
    // all behaviours once per callback, not each behaviour through all its callbacks.
    EXPECT_THAT(TakeEvents(), ElementsAre("late:Start", "p:Update", "c:Update", "late:Update", "p:LateUpdate",
                                          "c:LateUpdate", "late:LateUpdate"));
}

class Spawner : public Behaviour {
protected:
    void Update() override {
        // Runs in the middle of the Update walk, so the component list grows while it is being
        // walked. The flag limits this to one component.
        if (!spawned_) gameObject().AddComponent<Recorder>("new");
        spawned_ = true;
    }
    bool spawned_ = false;
};

TEST_F(LifeCycleTest, ComponentsAddedDuringUpdateStartInTheNextFrame) {
    GameObject::Create("Spawner").AddComponent<Spawner>();
    Engine::Step(kFrame);
    // The newcomer wakes inside AddComponent, yet gets neither Update nor LateUpdate in this
    // frame, because its Start has not run.
    EXPECT_THAT(TakeEvents(), ElementsAre("new:Awake", "new:OnEnable"));
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), ElementsAre("new:Start", "new:Update", "new:LateUpdate"));
}

// Has no per-frame callbacks of its own: the walks pass it over.
class Idle : public Behaviour {};

// Turns another behaviour back on from its own Update.
class Enabler : public Behaviour {
public:
    Behaviour* other = nullptr;

protected:
    void Update() override {
        if (other) other->SetEnabled(true);
    }
};

TEST_F(LifeCycleTest, WalksReachEveryFlaggedBehaviourAmongLongRunsOfIdleOnes) {
    GameObject& go = GameObject::Create("Crowd");
    const auto idle = [&go](int n) {
        for (int i = 0; i < n; ++i) go.AddComponent<Idle>();
    };
    // Thirteen idle ones put a, the enabler and b at positions 13, 14 and 15 counted from zero,
    // all within the run from 8 to 15.
    idle(13);
    go.AddComponent<Recorder>("a");
    Enabler& enabler = go.AddComponent<Enabler>();
    Recorder& late = go.AddComponent<Recorder>("b");  // in the same run of eight as the enabler
    idle(20);
    go.AddComponent<Recorder>("c");
    enabler.other = &late;
    Engine::Step(kFrame);  // the idle ones learn they have nothing to do
    TakeEvents();

    late.SetEnabled(false);
    TakeEvents();
    // Turned on again during the walk, further along: reached in the same walk, as before.
    Engine::Step(kFrame);
    // b stands after the enabler, so the same Update walk still reaches it. It had started in the
    // earlier frame, so no second Start appears.
    EXPECT_THAT(TakeEvents(), ElementsAre("a:Update", "b:OnEnable", "b:Update", "c:Update", "a:LateUpdate",
                                          "b:LateUpdate", "c:LateUpdate"));
}

// Fails in two callbacks, to show that a failed Awake does not keep Update from being called
// later.
class Thrower : public Behaviour {
protected:
    void Awake() override { throw std::runtime_error("awake failed"); }
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(LifeCycleTest, AnExceptionFromOneCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject& go = GameObject::Create("Mixed");
    go.AddComponent<Thrower>();
    go.AddComponent<Recorder>("after");
    Engine::Step(kFrame);
    EXPECT_EQ(log.texts(LogLevel::Exception), (std::vector<std::string>{"awake failed", "update failed"}));
    EXPECT_THAT(TakeEvents(), ElementsAre("after:Awake", "after:OnEnable", "after:Start", "after:Update",
                                          "after:LateUpdate"));
}

TEST_F(LifeCycleTest, FramePhasesRunInTheDocumentedOrder) {
    GameObject& go = GameObject::Create("Obj");
    go.AddComponent<Recorder>("r");
    // Draining moves the contents out but leaves the vector itself in place, so the hooks can hold
    // this reference across drains.
    auto& events = HostTest::Events();
    // Registered in the reverse of the order they should run in, so the result cannot come from
    // registration order.
    const std::pair<FramePhase, const char*> phases[] = {{FramePhase::EndOfFrame, "hook3"},
                                                         {FramePhase::AfterLateUpdate, "hook2"},
                                                         {FramePhase::AfterUpdate, "hook1"},
                                                         {FramePhase::BeforeUpdate, "hook0"}};
    for (auto [phase, label] : phases) {
        Engine::AddFrameHook(phase, "probe", [&events, label] { events.push_back(label); });
    }
    TakeEvents();
    MainThreadQueue::Post([&] { events.push_back("queue"); });
    Engine::AtEndOfFrame([&] {
        events.push_back("endOfFrame");
        // Asked for while the end-of-frame work is already running, so it waits for the next
        // frame. Running it at once would let work that re-posts itself keep a frame from ending.
        Engine::AtEndOfFrame([&] { events.push_back("nextEndOfFrame"); });
    });
    Destroy(go);
    const auto clockBefore = Clock::UtcNow();
    Engine::Step(0.5f);
    EXPECT_THAT(TakeEvents(), ElementsAre("queue", "hook0", "r:Start", "r:Update", "hook1", "r:LateUpdate", "hook2",
                                          "r:OnDisable", "r:OnDestroy", "hook3", "endOfFrame"));
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    // The clock moves with the step, not with real time. 0.5 is exact in binary, so the comparison
    // can be exact.
    EXPECT_EQ(Clock::UtcNow() - clockBefore, std::chrono::milliseconds(500));

    // One call removes all four hooks, as they share the name: none of their labels appears in the
    // next frame.
    EXPECT_TRUE(Engine::RemoveFrameHook("probe"));
    Engine::Step(kFrame);
    EXPECT_THAT(TakeEvents(), ElementsAre("nextEndOfFrame"));
}

TEST_F(LifeCycleTest, ApplicationEventsReachRunningBehavioursOnly) {
    GameObject::Create("On").AddComponent<Recorder>("on");
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<Recorder>("off");
    off.SetActive(false);
    // Drops the wake-up calls and the OnDisable of the second object, leaving only application
    // events to compare.
    TakeEvents();
    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    Engine::SendApplicationQuit();
    EXPECT_THAT(TakeEvents(), ElementsAre("on:Pause", "on:Resume", "on:Quit"));
}

}  // namespace
