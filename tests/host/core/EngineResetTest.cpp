/*
 * Checks what Engine::Reset clears, what it keeps and in which order it works, and then how
 * components are added at run time by type or by name. Behaviours that act in OnDestroy probe the
 * moment when objects die inside a reset, and handlers write to the shared Events() list so that
 * order can be compared. Reset listeners outlive a reset, so the fixture removes them itself.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <typeindex>

#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/random/Random.h"
#include "host/time/Time.h"
#include "tests/host/core/HostTestSupport.h"

namespace HostTest {

// Run-time additions by type: an interface, an abstract behaviour and a plain one.
struct IResettable {
    virtual ~IResettable() = default;
};
// Registered below but impossible to construct, which gives the run-time AddComponent an abstract
// type to refuse.
class AbstractPart : public Host::Behaviour {
public:
    virtual void Tick() = 0;
};
class Part : public AbstractPart, public IResettable {
public:
    void Tick() override {}

protected:
    void Awake() override { Events().push_back("Part:Awake"); }
};

// Has no registration below, so looking it up by type must fail even though it is an ordinary
// behaviour.
class Unlisted : public Host::Behaviour {};

// Starts scheduler work from OnDestroy, as a clean-up that fires a last timer might.
class LateTimer : public Host::Behaviour {
protected:
    void OnDestroy() override {
        Host::Scheduler::CallDelayed(0.0, [] { Events().push_back("stray timer"); });
    }
};

class LogsOnDestroy : public Host::Behaviour {
protected:
    void OnDestroy() override { Host::Log::Error("destroyed"); }
};

}  // namespace HostTest

// Registered without a component base, so its name is found but it is refused as not being a
// component.
HOST_REGISTER_TYPE(HostTest::IResettable);
HOST_REGISTER_TYPE(HostTest::AbstractPart, Host::Behaviour);
HOST_REGISTER_TYPE(HostTest::Part, HostTest::AbstractPart, HostTest::IResettable);

namespace {

using namespace Host;
using HostTest::Events;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EngineResetTest : public HostTest::HostFixture {
protected:
    void TearDown() override {
        // Listeners survive Engine::Reset, so one left behind would also run in later tests.
        // Removing a name that was not added only returns false, so tests without listeners can
        // share this.
        Engine::RemoveResetListener("bus");
        Engine::RemoveResetListener("singletons");
        HostTest::HostFixture::TearDown();
    }
};

TEST_F(EngineResetTest, ListenersRunInOrderAfterObjectsAreGoneAndSurviveReset) {
    bool objectAlive = true;
    Handle<GameObject> object = GameObject::Create("Hero").handle();
    Engine::AddResetListener("bus", [&] {
        // The handle tests false once its object is gone, so this records whether the objects died
        // before the listeners ran.
        objectAlive = static_cast<bool>(object);
        Events().push_back("bus");
    });
    // An exception from a listener is caught and logged, and Reset still returns normally.
    Engine::AddResetListener("singletons", [] { throw std::runtime_error("singletons broke"); });
    LogCapture log;
    Engine::Reset();
    EXPECT_FALSE(objectAlive);
    EXPECT_TRUE(log.Contains("singletons broke"));

    // Kept across resets; adding a name again replaces that listener in its place.
    Engine::AddResetListener("singletons", [] { Events().push_back("singletons"); });
    // Added after "singletons" this time, yet it still runs first, because the name keeps the
    // place it got at the start.
    Engine::AddResetListener("bus", [] { Events().push_back("bus again"); });
    Events().clear();
    Engine::Reset();
    EXPECT_THAT(Events(), ElementsAre("bus again", "singletons"));

    EXPECT_TRUE(Engine::RemoveResetListener("bus"));
    EXPECT_FALSE(Engine::RemoveResetListener("bus"));
    Events().clear();
    Engine::Reset();
    EXPECT_THAT(Events(), ElementsAre("singletons"));
}

TEST_F(EngineResetTest, ResetInsideAFrameIsRefusedAndTheWorldStaysIntact) {
    Handle<GameObject> object = GameObject::Create("Hero").handle();
    // The hook runs in the middle of a frame, so its call to Reset has to be refused.
    Engine::AddFrameHook(FramePhase::AfterUpdate, "resetter", [] { Engine::Reset(); });
    LogCapture log;
    Engine::StepFrames(2, kFrame);
    EXPECT_TRUE(object);
    // One error per frame. The second shows that the hook itself survived the first attempt, as it
    // would not if the reset had gone ahead.
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("Engine::Reset inside a frame is refused: call it between frames"));
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(EngineResetTest, WorkStartedWhileObjectsDieDoesNotOutliveReset) {
    GameObject::Create("Timer").AddComponent<HostTest::LateTimer>();
    Engine::Reset();
    // The timer is started by OnDestroy during the reset, so the scheduler has to be cleared after
    // the objects die, not only before.
    EXPECT_EQ(Scheduler::Count(), 0u);
    // With a delay of zero, a timer that was left over would have fired within these frames.
    Engine::StepFrames(2, kFrame);
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(EngineResetTest, ResetRestoresTheRandomGeneratorsAndTime) {
    // Moves each generator and the clock away from their starting values, so that the checks after
    // the reset mean something.
    Random::InitState(42);
    (void)SeedGenerator::Next();
    Time::setTimeScale(3.f);
    Engine::Step(kFrame);
    Engine::Reset();
    // Taken before InitState below overwrites the state it is compared with.
    const RandomState afterReset = Random::state();
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(afterReset, Random::state());
    const auto seed = SeedGenerator::Next();
    // The first seed after Engine::Reset must equal the first after the generator's own Reset,
    // which shows that both start the sequence over.
    SeedGenerator::Reset();
    EXPECT_EQ(SeedGenerator::Next(), seed);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Time::frameCount(), 0);
}

// The switch is the game's and comes back on; the console level is the program's and a capture
// may span the reset, so both stay. What the reset's own clean-up logs still follows the switch.
TEST_F(EngineResetTest, ResetTurnsTheLogBackOnAndKeepsSinksAndTheConsoleLevel) {
    LogCapture log;
    GameObject::Create("Quiet").AddComponent<HostTest::LogsOnDestroy>();
    Log::SetEnabled(false);
    Engine::Reset();
    // The object logs its error while Reset destroys it, so the log may be switched on again only
    // after that point. Switching it on first would put "destroyed" in this list.
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(Log::Enabled());
    EXPECT_EQ(Log::ConsoleLevel(), LogLevel::Exception);  // the fixture's
    Log::Error("after");
    EXPECT_THAT(log.texts(LogLevel::Error), ElementsAre("after"));
    // Unlike Engine::Reset, this does put the console level back.
    Log::Reset();
    EXPECT_EQ(Log::ConsoleLevel(), LogLevel::Info);
}

TEST_F(EngineResetTest, AddComponentAtRunTimeByTypeOrDataName) {
    GameObject& go = GameObject::Create("Machine");
    Component* byType = go.AddComponent(typeid(HostTest::Part));
    ASSERT_NE(byType, nullptr);
    EXPECT_NE(dynamic_cast<HostTest::Part*>(byType), nullptr);
    EXPECT_THAT(Events(), ElementsAre("Part:Awake"));  // life cycle as with AddComponent<T>
    // A name works with or without its namespace; the full form uses a dot where C++ has two
    // colons.
    EXPECT_NE(dynamic_cast<HostTest::Part*>(go.AddComponent("Part")), nullptr);
    EXPECT_NE(dynamic_cast<HostTest::Part*>(go.AddComponent("HostTest.Part")), nullptr);
    // Parts are also found through their interface, and an object may hold several: one was added
    // by type and two by name.
    EXPECT_EQ(go.GetComponents<HostTest::IResettable>().size(), 3u);

    struct Refused {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // can mix calls by name with calls by type.
        Component* (*add)(GameObject&);
        const char* error;
    };
    const Refused cases[] = {
        {"unknown name", [](GameObject& g) { return g.AddComponent("NoSuchPart"); },
         "AddComponent: unknown type NoSuchPart for Machine"},
        {"unregistered type", [](GameObject& g) { return g.AddComponent(typeid(HostTest::Unlisted)); },
         "AddComponent: unknown type HostTest.Unlisted for Machine"},
        {"interface", [](GameObject& g) { return g.AddComponent("IResettable"); },
         "AddComponent: HostTest.IResettable is not a component (Machine)"},
        {"abstract", [](GameObject& g) { return g.AddComponent(typeid(HostTest::AbstractPart)); },
         "AddComponent: HostTest.AbstractPart cannot be created (abstract or not default-constructible) for Machine"},
        {"transform", [](GameObject& g) { return g.AddComponent("Transform"); },
         "AddComponent: every object has exactly one Transform (Machine)"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the list holds only that case's error.
        LogCapture log;
        EXPECT_EQ(c.add(go), nullptr);
        EXPECT_THAT(log.texts(LogLevel::Error), ElementsAre(c.error));
    }
    // The Transform and three Parts; the five refused calls left nothing on the object.
    EXPECT_EQ(go.componentCount(), 4);
}

}  // namespace
