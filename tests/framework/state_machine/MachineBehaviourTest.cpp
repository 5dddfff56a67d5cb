/*
 * Drives state machines through the host engine one frame at a time and checks which state hooks
 * run, in which order, and what is logged or thrown when a request cannot be met. The recording
 * states write their hook calls into one shared journal, which the fixture empties before each
 * test and the tests take piece by piece, so an expectation covers just the calls since the last
 * take. A typical test builds an object with a machine and its states, initializes the machine,
 * asks for a change and then ticks, since a requested change waits for the next tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "framework/singletons/SingletonRegistries.h"
#include "framework/state_machine/EmptyState.h"
#include "framework/state_machine/MachineState.h"
#include "framework/state_machine/SingletonMachineBehaviour.h"
#include "framework/state_machine/State.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace MachineTests {

using namespace Tallowpine::StateMachine;

// Every hook call lands in one journal as "<state>.<hook>".
inline std::vector<std::string>& Journal() {
    // One function-local instance serves the whole test binary, so entries outlive a test unless
    // the fixture clears them.
    static std::vector<std::string> journal;
    return journal;
}

// Every state class is registered with its direct base class first: IsPreviousState<T>(true)
// reads the direct base from the type registry.
class Recording : public State {
public:
    void InitializeStateMachine() override { Journal().push_back(Name() + ".Init"); }
    void Enter() override { Journal().push_back(Name() + ".Enter"); }
    void Execute() override { Journal().push_back(Name() + ".Execute"); }
    void Exit() override { Journal().push_back(Name() + ".Exit"); }
    void Reset() override { Journal().push_back(Name() + ".Reset"); }
    // typeid on a polymorphic object gives its dynamic type, so the hooks written once here log
    // "Idle.Enter" for an Idle and "Walk.Enter" for a Walk.
    std::string Name() const { return Host::TypeRegistry::ShortName(typeid(*this)); }
};

// The states add no code of their own. Their class alone tells them apart, as the key for lookups
// and as the name in the journal.
class Idle : public Recording {};
class Walk : public Recording {};
class Jog : public Recording {};
class Sprint : public Jog {};  // derives directly from Jog
class Dash : public Sprint {};  // two levels below Jog
class Unlisted : public Jog {};  // never registered with the type registry

class Machine : public MachineBehaviour {};
// Can be registered as a state of another machine while keeping a starting state and states of its
// own.
class Nested : public MachineState {};
class Boss : public SingletonMachineBehaviour<Boss> {};
class Watcher : public TypedState<Machine> {};

}  // namespace MachineTests

HOST_REGISTER_TYPE(MachineTests::Recording, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(MachineTests::Idle, MachineTests::Recording);
HOST_REGISTER_TYPE(MachineTests::Walk, MachineTests::Recording);
HOST_REGISTER_TYPE(MachineTests::Jog, MachineTests::Recording);
HOST_REGISTER_TYPE(MachineTests::Sprint, MachineTests::Jog);
HOST_REGISTER_TYPE(MachineTests::Dash, MachineTests::Sprint);
HOST_REGISTER_TYPE(MachineTests::Machine, Tallowpine::StateMachine::MachineBehaviour);
HOST_REGISTER_TYPE(MachineTests::Nested, Tallowpine::StateMachine::MachineState);
HOST_REGISTER_TYPE(MachineTests::Boss, Tallowpine::StateMachine::MachineBehaviour);  // via its singleton base
// The base named here is State, although the class derives from it through the TypedState<Machine>
// template.
HOST_REGISTER_TYPE(MachineTests::Watcher, Tallowpine::StateMachine::State);

namespace {

using namespace MachineTests;
using Strings = std::vector<std::string>;

class MachineBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        // Cleared last, so that anything a state logs while the engine is being reset does not
        // leak into the next test.
        Journal().clear();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // A machine named "Hero" with the given states, starting in Idle.
    template <class... States>
    Machine& Make(bool withStart = true) {
        // The comma fold below adds the states from left to right after the machine. The order
        // matters: the Init entries and StateTypes() follow it, as in "Idle.Init", "Walk.Init" for
        // Make<Idle, Walk>().
        Host::GameObject& go = Host::GameObject::Create("Hero");
        auto& machine = go.AddComponent<Machine>();
        (go.AddComponent<States>(), ...);
        // Idle is set even when it is not among the given states, as in Make<Sprint>(). Such a
        // machine must not be initialized, because a starting type without a registered state
        // makes InitializeStateMachine throw.
        if (withStart) machine.SetStartingStateType(typeid(Idle));
        return machine;
    }
    static void Tick() { Host::Engine::Step(0.016f); }
    // Swaps an empty list in, so the next expectation starts from nothing.
    static Strings TakeJournal() { return std::exchange(Journal(), {}); }
};

TEST_F(MachineBehaviourTest, IdleUntilInitializedThenEntersAndExecutesTheStartingState) {
    Machine& machine = Make<Idle, Walk>();
    machine.ChangeState<Walk>();  // registered states only exist after initialization
    Tick();
    EXPECT_TRUE(Journal().empty());

    // Registers the states found on the object and calls their Init hook, but enters none of them;
    // the first Enter comes with the next tick.
    machine.InitializeStateMachine();
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Init", "Walk.Init"}));
    EXPECT_EQ(machine.StateTypes().front(), std::type_index(typeid(EmptyState)));  // the null state first
    Tick();
    Tick();
    // The first tick both enters and executes Idle, the second only executes it: three entries for
    // two ticks.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Enter", "Idle.Execute", "Idle.Execute"}));
    EXPECT_TRUE(machine.IsInDefaultState());
    EXPECT_TRUE(machine.GetState<Idle>()->IsActive());
}

TEST_F(MachineBehaviourTest, WithoutAStartingTypeItRunsTheNullState) {
    Machine& machine = Make<Walk>(false);
    machine.InitializeStateMachine();
    EXPECT_TRUE(machine.IsInEmptyState());
    // Initialization sets the previous state as well as the current one, so the previous state is
    // never a null pointer here but the null state itself.
    EXPECT_EQ(machine.PreviousState(), EmptyState::NullState().get());
    EXPECT_EQ(EmptyState::NullState()->machine(), &machine);
    TakeJournal();
    Tick();
    // Walk is registered, and its Init entry was taken above, so an entry here would mean that the
    // machine had run it without being asked.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MachineBehaviourTest, ChangesTakeEffectOnTheNextTickAndTheLastRequestWins) {
    Machine& machine = Make<Idle, Walk, Jog>();
    machine.InitializeStateMachine();
    Tick();
    TakeJournal();
    machine.ChangeState<Walk>();
    machine.ChangeState<Jog>();
    // A request is only noted down; Idle stays current until the tick.
    EXPECT_TRUE(machine.IsCurrentState<Idle>());
    Tick();
    // Walk is missing altogether, because the request for Jog replaced it before the tick. Exit,
    // Enter and Execute all fall within that one tick.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Exit", "Jog.Enter", "Jog.Execute"}));
    EXPECT_TRUE(machine.IsPreviousState<Idle>());

    machine.ChangeState<Jog>();  // its own type: exit and re-enter
    Tick();
    EXPECT_EQ(TakeJournal(), (Strings{"Jog.Exit", "Jog.Enter", "Jog.Execute"}));
    EXPECT_TRUE(machine.IsPreviousState<Jog>());
}

TEST_F(MachineBehaviourTest, MissingStatesAreLoggedAndChangeNothing) {
    Machine& machine = Make<Idle>();
    machine.InitializeStateMachine();
    Tick();
    TakeJournal();
    Host::LogCapture log;
    machine.ChangeState<Walk>();
    EXPECT_EQ(machine.GetState<Walk>(), nullptr);
    Tick();
    // The refused change leaves no pending request behind: Idle is neither left nor entered again.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Execute"}));
    // The failed change, the failed lookup and the tick log two errors altogether. The first gives
    // the short type name and the machine's object, the second the qualified name with a dot in
    // place of the colons.
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (Strings{"Missing state Walk on machine Hero", "Missing State: MachineTests.Walk"}));
}

TEST_F(MachineBehaviourTest, BackToPreviousRightAfterInitializationReentersTheInitialState) {
    Machine& machine = Make<Idle, Walk>();
    machine.InitializeStateMachine();
    // The previous state is already Idle at this point, so this asks for a change from Idle to
    // Idle.
    machine.BackToPreviousState();
    Tick();
    // Idle exits before it was ever entered: the pending change is carried out in the first tick,
    // ahead of the initial Enter.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Init", "Walk.Init", "Idle.Exit", "Idle.Enter", "Idle.Execute"}));
}

TEST_F(MachineBehaviourTest, BaseTypeQueriesLookOneLevelBackAndAnyDepthForward) {
    Machine& machine = Make<Idle, Jog, Sprint, Dash>();
    machine.InitializeStateMachine();
    struct Case {
        std::type_index previous;
        bool previousIsRun;       // IsPreviousState<Jog>(true)
        bool previousIsExactRun;  // IsPreviousState<Jog>(false)
    };
    // With Jog as the base asked for: Jog's own direct base is Recording, so false; Sprint's is
    // Jog, so true; Dash's is Sprint, so false, though Jog is two levels up. The exact query
    // matches Jog alone.
    for (const Case& c : {Case{typeid(Jog), false, true}, Case{typeid(Sprint), true, false}, Case{typeid(Dash), false, false}}) {
        machine.ChangeState(c.previous);
        Tick();
        // Moving on to Idle turns the state under test into the previous one; it is made current
        // again further down for the forward queries.
        machine.ChangeState<Idle>();
        Tick();
        const auto name = Host::TypeRegistry::ShortName(c.previous);
        EXPECT_EQ(machine.IsPreviousState<Jog>(true), c.previousIsRun) << name;
        EXPECT_EQ(machine.IsPreviousState<Jog>(false), c.previousIsExactRun) << name;
        machine.ChangeState(c.previous);
        Tick();
        // For the current state the whole ancestry counts, the class itself included, so Jog,
        // Sprint and Dash all match.
        EXPECT_TRUE(machine.IsCurrentState<Jog>(true)) << name;
        EXPECT_EQ(machine.IsCurrentState<Jog>(false), c.previous == typeid(Jog)) << name;
    }
}

// Without a registration the direct base is unknown: the answer is false and says why.
TEST_F(MachineBehaviourTest, PreviousStateOfAnUnregisteredClassIsNoBaseMatchAndIsLogged) {
    Machine& machine = Make<Idle, Unlisted>();
    machine.InitializeStateMachine();
    machine.ChangeState<Unlisted>();
    Tick();
    machine.ChangeState<Idle>();
    Tick();
    Host::LogCapture log;
    EXPECT_FALSE(machine.IsPreviousState<Jog>(true));
    // An exact comparison needs no base class, so the missing registration does not matter.
    EXPECT_TRUE(machine.IsPreviousState<Unlisted>(false));
    // The current state is Idle by now, which derives from Recording.
    EXPECT_TRUE(machine.IsCurrentState<Recording>(true));
    // One error for three queries: the two that succeed add nothing to the log.
    ASSERT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(Host::LogLevel::Error)[0].find("is not registered with the type registry"), std::string::npos);
}

TEST_F(MachineBehaviourTest, AddStateByTypeTakesTheComponentOnTheMachinesObject) {
    Machine& machine = Make<Sprint>();
    EXPECT_TRUE(machine.AddState(typeid(Jog)));  // a Sprint is a Jog
    // The existing Sprint is registered under the requested type Jog, so a lookup by Jog finds it
    // and no separate Jog component is needed.
    EXPECT_EQ(machine.GetState<Jog>(), machine.gameObject().GetComponent<Sprint>());
    // A type that already has a state is refused, and the first one stays.
    EXPECT_FALSE(machine.AddState(typeid(Jog)));
    EXPECT_TRUE(machine.AddState<Walk>());  // the typed form adds a missing component
    EXPECT_NE(machine.gameObject().GetComponent<Walk>(), nullptr);
    // Adding a state is enough to tie it to the machine; InitializeStateMachine has not been
    // called in this test.
    EXPECT_EQ(machine.GetState<Walk>()->machine(), &machine);
}

TEST_F(MachineBehaviourTest, AddStateByTypeAddsAMissingComponentThroughTheTypeRegistry) {
    Machine& machine = Make<Idle>();
    EXPECT_TRUE(machine.AddState(typeid(Walk)));
    ASSERT_NE(machine.gameObject().GetComponent<Walk>(), nullptr);
    EXPECT_EQ(machine.GetState<Walk>(), machine.gameObject().GetComponent<Walk>());
    Host::LogCapture log;
    // Local to this test and without a registration, so its type is known to the compiler but not
    // to the registry.
    struct NeverRegistered : Recording {};
    EXPECT_FALSE(machine.AddState(typeid(NeverRegistered)));  // the registry cannot make it
    EXPECT_TRUE(log.ContainsSubstring("No state component "));
    // A refused type leaves the object as it was.
    EXPECT_EQ(machine.gameObject().GetComponent<NeverRegistered>(), nullptr);
}

TEST_F(MachineBehaviourTest, SecondComponentOfARegisteredTypeIsIgnored) {
    Machine& machine = Make<Idle, Walk>();
    Walk& extra = machine.gameObject().AddComponent<Walk>();
    machine.InitializeStateMachine();
    EXPECT_FALSE(machine.AddState(extra));
    EXPECT_EQ(machine.StateTypes().size(), 3u);  // null, Idle, Walk
    // Walk.Init appears once, although the object carries two Walk components: the extra one is
    // never initialized.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Init", "Walk.Init"}));
}

TEST_F(MachineBehaviourTest, ResetReturnsToTheInitialStateAndResetsEveryStateOnce) {
    Machine& machine = Make<Idle, Walk, Jog>();
    machine.InitializeStateMachine();
    machine.ChangeState<Walk>();
    Tick();
    machine.ChangeState<Jog>();
    Tick();
    TakeJournal();
    // Takes effect at once, unlike ChangeState: current and previous are both Idle before the next
    // tick, and Jog gets a Reset but no Exit.
    machine.Reset();
    EXPECT_EQ(machine.CurrentState(), machine.GetState<Idle>());
    EXPECT_EQ(machine.PreviousState(), machine.GetState<Idle>());
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Reset", "Walk.Reset", "Jog.Reset"}));
    Tick();
    // Idle is entered anew, as on the first tick after initialization.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Enter", "Idle.Execute"}));
}

TEST_F(MachineBehaviourTest, FailuresCarryTheFixedTexts) {
    Machine& machine = Make<Idle>(false);
    machine.RemoveAllStates();
    // A starting type that is not registered: the lookup fails before anything runs.
    machine.SetStartingStateType(typeid(Walk));
    EXPECT_THROW(machine.InitializeStateMachine(), std::out_of_range);

    Machine& plain = Make<Idle>();
    plain.InitializeStateMachine();
    Idle* idle = plain.GetState<Idle>();
    try {
        idle->GetMachine<MachineState>();
        // FAIL returns from the test function, so a missing exception cannot slip past the catch
        // below.
        FAIL() << "expected a wrong-machine error";
    } catch (const std::runtime_error& e) {
        // The whole text is compared, including the tab and the name of the failed cast at its
        // end.
        EXPECT_EQ(std::string(e.what()), "Hero.GetMachine() cannot return the type you requested!\tYour machine is derived "
                                         "from MachineBehaviour not MachineState!std::bad_cast");
    }
    EXPECT_EQ(idle->GetMachine<Machine>(), &plain);

    Host::Destroy(*idle);  // the current state dies under the machine
    Tick();
    try {
        // Called directly, so that the exception reaches this test instead of being reported by
        // the engine.
        plain.UpdateMachine();
        FAIL() << "expected a null-state error";
    } catch (const std::runtime_error& e) {
        // The text still names Idle, although that component is already gone.
        EXPECT_EQ(std::string(e.what()),
                  "\nHero.currentState Idle is null when calling Execute()!\tDid you change state to a valid state?\n");
    }
}

TEST_F(MachineBehaviourTest, NestedMachineStepsItsOwnStatesAndIsResetByItsParent) {
    Machine& parent = Make<Idle>();
    Host::GameObject& child = Host::GameObject::Create("Child", &parent.transform());
    Nested& nested = child.AddComponent<Nested>();
    child.AddComponent<Walk>();
    nested.SetStartingStateType(typeid(Walk));
    EXPECT_TRUE(parent.AddState(nested));
    parent.InitializeStateMachine();  // initializes the nested machine as one of its states
    // The nested machine is itself a state component on the object it takes its states from, so it
    // has to leave itself out.
    EXPECT_FALSE(nested.HasState<Nested>());  // a machine is never its own state
    EXPECT_EQ(TakeJournal(), (Strings{"Walk.Init", "Idle.Init"}));  // registered by hand before Idle
    Tick();
    EXPECT_FALSE(nested.IsActive());
    // The nested machine is stepped by the engine's tick even while it is not the parent's current
    // state, so Walk runs alongside Idle.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Enter", "Idle.Execute", "Walk.Enter", "Walk.Execute"}));
    parent.ChangeState<Nested>();
    Tick();
    EXPECT_TRUE(nested.IsActive());
    parent.Reset();
    // Idle.Exit and Walk.Execute come from the tick. The rest comes from Reset, which goes through
    // the parent's states in registration order: the nested machine passes it on to Walk, then
    // Idle follows.
    EXPECT_EQ(TakeJournal(), (Strings{"Idle.Exit", "Walk.Execute", "Walk.Reset", "Idle.Reset"}));
}

TEST_F(MachineBehaviourTest, SingletonMachineRegistersWhileItLives) {
    Boss& boss = Host::GameObject::Create("Boss").AddComponent<Boss>();
    EXPECT_EQ(Boss::Instance(), &boss);
    Host::Destroy(boss.gameObject());
    // The tick lets the engine carry out the destruction before the registry is looked at. The
    // boss reference must not be used after it.
    Tick();
    EXPECT_EQ(Boss::Registry::GlobalInstanceCount(), 0);
    EXPECT_EQ(Boss::DoesInstanceExist(), nullptr);
}

// Machine() keeps the cast it made; whatever the state is given next (another machine, a machine
// of another type, none, a copy's own machine, a machine that died) must still be what it answers.
TEST_F(MachineBehaviourTest, ATypedStateAnswersTheMachineItIsGivenNow) {
    Machine& first = Make<Watcher>();
    auto& watcher = *first.gameObject().GetComponent<Watcher>();
    // The watcher merely sits on the same object as the machine. Nobody has registered it as a
    // state, so it has no machine yet.
    EXPECT_EQ(watcher.Machine(), nullptr);
    watcher.SetMachine(&first);
    EXPECT_EQ(watcher.Machine(), &first);

    Machine& second = Make<>();
    watcher.SetMachine(&second);
    EXPECT_EQ(watcher.Machine(), &second);
    Boss& boss = Host::GameObject::Create("Boss").AddComponent<Boss>();
    watcher.SetMachine(&boss);
    // Boss is a MachineBehaviour but not a Machine. The cast has to be tried again and fail, even
    // though earlier calls succeeded.
    EXPECT_THROW(watcher.Machine(), std::bad_cast);
    watcher.SetMachine(nullptr);
    EXPECT_EQ(watcher.Machine(), nullptr);

    watcher.SetMachine(&first);
    EXPECT_EQ(watcher.Machine(), &first);
    Host::GameObject& copy = Host::Instantiate(first.gameObject());
    // The copied watcher must answer the machine on the copied object; a cast result carried over
    // from the original would still point at first.
    EXPECT_EQ(copy.GetComponent<Watcher>()->Machine(), copy.GetComponent<Machine>());

    watcher.SetMachine(&second);
    EXPECT_EQ(watcher.Machine(), &second);
    Host::Destroy(second.gameObject());
    Tick();
    // The watcher lives on first's object and survives. Its machine is gone, and the answer must
    // be null rather than the pointer it kept.
    EXPECT_EQ(watcher.Machine(), nullptr);
}

}  // namespace
