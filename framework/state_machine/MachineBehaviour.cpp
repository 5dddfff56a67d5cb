/*
 * Runs a component as a state machine. States sit in a table keyed by type, and separate
 * references mark the initial, current, previous and next one. InitializeStateMachine fills the
 * table and settles the initial state; until it has run, UpdateMachine returns at once. The change
 * methods only store a target and raise onExit, and the next UpdateMachine call does the Exit, the
 * switch and the Enter.
 */
#include "framework/state_machine/MachineBehaviour.h"

#include "framework/state_machine/StateComponents.h"

#include <stdexcept>
#include <type_traits>

#include "framework/state_machine/EmptyState.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"

namespace Tallowpine::StateMachine {


bool MachineBehaviour::IsInDefaultState() const {
    const StateInterface* current = currentState.get();
    return current && _startingState && std::type_index(typeid(*current)) == *_startingState;
}

bool MachineBehaviour::AddState(StateInterface& state) { return AddStateAs(typeid(state), state); }

bool MachineBehaviour::AddState(std::shared_ptr<StateInterface> state) {
    if (!state) throw std::invalid_argument("AddState: state is null");
    // The type is read from the object before the pointer is moved into the call below, which may
    // leave it empty.
    const StateInterface& registered = *state;
    const std::type_index type = typeid(registered);
    return AddStateAs(type, std::move(state));
}

bool MachineBehaviour::AddStateAs(std::type_index type, StateInterface& state) {
    // A state given by reference must be an engine object, so the machine can tell when it dies.
    const auto* object = dynamic_cast<const Host::Object*>(&state);
    if (!object) throw std::invalid_argument("AddState: a plain state is added as a shared_ptr");
    if (states.Contains(type)) return false;
    return states.Register(type, StateRef(type, state, *object), state, *this);
}

bool MachineBehaviour::AddStateAs(std::type_index type, std::shared_ptr<StateInterface> state) {
    if (!state) throw std::invalid_argument("AddState: state is null");
    // The first registration of a type wins; a later one is refused and the registered state
    // stays.
    if (states.Contains(type)) return false;
    // Taken before the move, because the arguments below may be evaluated in any order. The object
    // itself doesn't move with its pointer.
    StateInterface& ref = *state;
    return states.Register(type, StateRef(type, std::move(state)), ref, *this);
}

bool MachineBehaviour::AddState(std::type_index type) {
    // Checked before the lookup, so a type that is already registered never causes a component to
    // be added.
    if (states.Contains(type)) return false;
    Host::Component* component = FindOrAddStateComponent(gameObject(), type);
    if (!component) return false;
    auto& state = dynamic_cast<StateInterface&>(*component);  // a cast failure, as the engine reports it
    return AddStateAs(type, state);
}

void MachineBehaviour::RemoveState(std::type_index type) { states.Remove(type); }

bool MachineBehaviour::HasState(std::type_index type) const { return states.Contains(type); }

void MachineBehaviour::RemoveAllStates() { states.Clear(); }

std::vector<std::type_index> MachineBehaviour::StateTypes() const {
    std::vector<std::type_index> types;
    types.reserve(states.size());
    for (const auto& [type, ref] : states.entries()) types.push_back(type);
    return types;
}

StateInterface* MachineBehaviour::GetState(std::type_index type) {
    if (const StateRef* ref = states.Find(type)) return ref->get();
    Host::Log::Error("Missing State: " + Host::TypeRegistry::FullName(type));
    return nullptr;
}

void MachineBehaviour::SetInitialState(std::type_index type) {
    const StateRef* ref = states.Find(type);
    if (!ref) throw std::out_of_range("The given key '" + Host::TypeRegistry::FullName(type) +
                                      "' was not present in the dictionary.");
    // Stored as a copy of the table's reference, so removing the type from the table later leaves
    // the initial state set.
    initialState = *ref;
}

// The last call before a step wins: asking for one state and then another enters only the second.
// A missing type leaves an earlier pending change in place. Asking for the current state's own
// type exits and enters it again.
void MachineBehaviour::ChangeState(std::type_index type) {
    const StateRef* ref = states.Find(type);
    if (!ref) {
        Host::Log::Error("Missing state " + Host::TypeRegistry::ShortName(type) + " on machine " + name());
        return;
    }
    nextState = *ref;
    onExit = true;
}

bool MachineBehaviour::IsCurrentState(std::type_index type) const {
    const StateInterface* current = currentState.get();
    return current && std::type_index(typeid(*current)) == type;
}

// Compares with the shared instance, not by type.
bool MachineBehaviour::IsInEmptyState() const { return currentState.get() == EmptyState::NullState().get(); }

void MachineBehaviour::ChangeToEmptyState() {
    // Set directly rather than through the table, so this works even after RemoveAllStates.
    nextState = StateRef(typeid(EmptyState), EmptyState::NullState());
    onExit = true;
}

// Goes by the serialized starting type, not by initialState. A machine given its initial state
// only through SetInitialState logs the error and stays where it is.
void MachineBehaviour::BackToDefaultState() {
    if (_startingState) {
        ChangeState(*_startingState);
    } else {
        Host::Log::Error("Missing state  on machine " + name());
    }
}

// Repeated calls swap between two states: after A to B, the first call returns to A and makes B
// the previous state, so the next one leads to B. The lookup uses the run-time class, so a state
// registered under another type with AddStateAs isn't found by it.
void MachineBehaviour::BackToPreviousState() {
    if (const StateInterface* previous = previousState.get()) {
        ChangeState(typeid(*previous));
    } else {
        BackToDefaultState();
    }
}

const std::string& MachineBehaviour::name() const { return gameObject().name(); }
void MachineBehaviour::SetName(std::string name) { gameObject().SetName(std::move(name)); }

bool MachineBehaviour::IsSelf(const StateInterface& state) const {
    // Both sides are compared as MachineInterface pointers, since one object's base subobjects can
    // have different addresses. A state that is no machine casts to null and never matches.
    return dynamic_cast<const MachineInterface*>(&state) == static_cast<const MachineInterface*>(this);
}

void MachineBehaviour::InitializeStateMachine() {
    isInitialized = true;
    AddState(std::static_pointer_cast<StateInterface>(EmptyState::NullState()));
    std::vector<StateInterface*> components;
    gameObject().GetComponents(components);
    for (StateInterface* state : components) {
        if (!IsSelf(*state)) AddState(*state);
    }
    // Runs after the components are registered, so a component state wins over a code-made one of
    // the same type.
    AddStatesManually();

    // An initial state already chosen, by the owner or in AddStatesManually, takes precedence over
    // the serialized one. A serialized type that isn't registered by now makes SetInitialState
    // throw.
    if (initialState.none()) {
        if (_startingState) {
            SetInitialState(*_startingState);
        } else {
            initialState = StateRef(typeid(EmptyState), EmptyState::NullState());
        }
    }
    previousState = initialState.value();
    currentState = initialState.value();
    if (!currentState.get())
        throw std::runtime_error("\n" + name() + ".nextState is null on Initialize()!\tDid you forget to call SetInitialState()?\n");

    // Copied first: a state's initialization may register or remove states.
    for (const StateRef& ref : states.Snapshot()) {
        if (StateInterface* state = ref.get()) state->InitializeStateMachine();
    }
    // Set after the states' own initialization: the first step enters the initial state with no
    // Exit before it, and a change requested during that initialization is dropped.
    onEnter = true;
    onExit = false;
}

// Returns to the initial state without calling Exit on the current one; the next step enters it
// again. The flags are cleared before the states are reset, so a change pending from earlier is
// dropped while one requested inside a state's Reset is kept.
void MachineBehaviour::Reset() {
    previousState = initialState.value();
    currentState = initialState.value();
    onEnter = true;
    onExit = false;
    for (const StateRef& ref : states.Snapshot()) {
        if (StateInterface* state = ref.get()) state->Reset();
    }
}

void MachineBehaviour::UpdateMachine() {
    if (!isInitialized) return;
    if (onExit) {
        // Exit runs while currentState is still the old state and before nextState is read, so a
        // ChangeState call inside Exit replaces the target of this same change.
        if (StateInterface* leaving = currentState.get()) leaving->Exit();
        previousState = currentState.value();
        currentState = nextState.value();
        // Cleared, like onExit below, before Enter runs. A ChangeState call inside Enter therefore
        // survives until the next step, and the state just entered still executes once in this
        // one.
        nextState = StateRef();
        onEnter = true;
        onExit = false;
        if (StateInterface* entering = currentState.get()) entering->Enter();
        // Lowered only after Enter, so OnEnter() reads true while Enter runs.
        onEnter = false;
    } else if (onEnter) {
        if (StateInterface* entering = currentState.get()) entering->Enter();
        onEnter = false;
    }
    // Read again here because Exit or Enter may have altered the machine or destroyed the state's
    // object.
    StateInterface* current = currentState.get();
    if (!current) {
        if (initialState.none())
            throw std::runtime_error("\n" + name() + ".currentState is null when calling Execute()!\tDid you set initial state?\n");
        const auto type = currentState.type();
        throw std::runtime_error("\n" + name() + ".currentState " + (type ? Host::TypeRegistry::ShortName(*type) : std::string()) +
                                 " is null when calling Execute()!\tDid you change state to a valid state?\n");
    }
    current->Execute();
}

void MachineBehaviour::DeclareFields(Host::TypeBuilder<MachineBehaviour>& builder) {
    // The starting state is written as a registered class name; empty or null for none.
    builder.Field(
        "_startingState",
        [](MachineBehaviour& machine, const nlohmann::json& value) {
            // Cleared first, so an empty, non-string or unknown value leaves no starting state
            // rather than the earlier one.
            machine._startingState.reset();
            if (!value.is_string() || value.get<std::string>().empty()) return;
            if (const Host::TypeInfo* info = Host::TypeRegistry::Find(value.get<std::string>())) {
                machine._startingState = info->type;
            } else {
                Host::Log::Error("Unknown state class " + value.get<std::string>());
            }
        },
        [](const MachineBehaviour& machine) {
            return machine._startingState ? nlohmann::json(Host::TypeRegistry::FullName(*machine._startingState))
                                          : nlohmann::json();
        });
}

}  // namespace Tallowpine::StateMachine

HOST_REGISTER_TYPE(Tallowpine::StateMachine::MachineBehaviour, Host::Behaviour);
