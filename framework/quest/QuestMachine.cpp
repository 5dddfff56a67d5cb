/*
 * Keeps a machine's states keyed by type and moves between them. ChangeState looks up the target,
 * stores it in nextState, raises onExit and calls UpdateState, which exits the old state, enters
 * the new one and then executes whichever is current. The onExit and onEnter flags carry pending
 * work between calls, so an update with neither raised just executes. InitializeStateMachine
 * registers the states found on the object and starts on EmptyState, so it comes before the first
 * ChangeState.
 */
#include "framework/quest/QuestMachine.h"

#include "framework/state_machine/StateComponents.h"

#include <stdexcept>

#include "framework/state_machine/EmptyState.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::Quest {

using StateMachine::EmptyState;
using StateMachine::StateInterface;
using StateMachine::StateRef;

bool QuestMachine::AddState(StateInterface& state) { return AddStateAs(typeid(state), state); }

bool QuestMachine::AddState(std::shared_ptr<StateInterface> state) {
    if (!state) throw std::invalid_argument("AddState: state is null");
    // Bound before the move, as the order in which the arguments below are evaluated isn't fixed;
    // typeid(*state) there could find the pointer already emptied.
    const StateInterface& registered = *state;
    return AddStateAs(typeid(registered), std::move(state));
}

bool QuestMachine::AddStateAs(std::type_index type, StateInterface& state) {
    // A state passed by reference is tracked through its Host::Object, so one that isn't such an
    // object is refused.
    const auto* object = dynamic_cast<const Host::Object*>(&state);
    if (!object) throw std::invalid_argument("AddState: a plain state is added as a shared_ptr");
    return states.Register(type, StateRef(type, state, *object), state, *this);
}

bool QuestMachine::AddStateAs(std::type_index type, std::shared_ptr<StateInterface> state) {
    if (!state) throw std::invalid_argument("AddState: state is null");
    StateInterface& ref = *state;
    return states.Register(type, StateRef(type, std::move(state)), ref, *this);
}

bool QuestMachine::AddState(std::type_index type) {
    if (states.Contains(type)) return false;
    Host::Component* component = StateMachine::FindOrAddStateComponent(gameObject(), type);
    if (!component) return false;
    return AddStateAs(type, dynamic_cast<StateInterface&>(*component));
}

void QuestMachine::RemoveState(std::type_index type) { states.Remove(type); }

bool QuestMachine::HasState(std::type_index type) const { return states.Contains(type); }

void QuestMachine::RemoveAllStates() { states.Clear(); }

StateInterface* QuestMachine::GetState(std::type_index type) {
    const StateRef* ref = states.Find(type);
    return ref ? ref->get() : nullptr;
}

bool QuestMachine::IsCurrentState(std::type_index type) const {
    const StateInterface* current = currentState.get();
    // Compares the exact dynamic type, so a state derived from `type` doesn't match.
    return current && std::type_index(typeid(*current)) == type;
}

bool QuestMachine::DirectBaseOfCurrentIs(std::type_index base) const {
    const StateInterface* current = currentState.get();
    if (!current) return false;
    const Host::TypeInfo* info = Host::TypeRegistry::Find(typeid(*current));
    return info && !info->bases.empty() && info->bases.front() == base;
}

void QuestMachine::ChangeState(std::type_index type) {
    const StateRef* ref = states.Find(type);
    if (!ref) {
        Host::Log::Error("Missing state " + Host::TypeRegistry::ShortName(type) + " on machine " + name());
        return;
    }
    nextState = *ref;
    onExit = true;
    UpdateState();
}

void QuestMachine::UpdateState() {
    if (onExit) {
        if (StateInterface* leaving = currentState.get()) leaving->Exit();
        currentState = nextState.value();
        nextState = StateRef();
        onEnter = true;
        onExit = false;
        if (StateInterface* entering = currentState.get()) entering->Enter();
        onEnter = false;
    } else if (onEnter) {
        if (StateInterface* entering = currentState.get()) entering->Enter();
        onEnter = false;
    }
    // Read again because Enter may have changed state. If the inactive state's Enter moves a quest
    // to active, the inner update executes the active state and this one executes it once more.
    StateInterface* current = currentState.get();
    if (!current) {
        const auto type = currentState.type();
        // An empty reference and a state that has since gone get different messages: the second
        // still knows its type and can name it.
        if (currentState.none() || !type)
            throw std::runtime_error("\n" + name() + ".currentState is null when calling Execute()!\tDid you set initial state?\n");
        throw std::runtime_error("\n" + name() + ".currentState " + Host::TypeRegistry::ShortName(*type) +
                                 " is null when calling Execute()!\tDid you change state to a valid state?\n");
    }
    current->Execute();
}

void QuestMachine::InitializeStateMachine() {
    isInitialized = true;
    const auto& null = EmptyState::NullState();
    AddState(std::static_pointer_cast<StateInterface>(null));
    std::vector<StateInterface*> components;
    gameObject().GetComponents(components);
    for (StateInterface* state : components) {
        // A machine that is itself a state component would turn up in this list; it isn't
        // registered as its own state.
        if (dynamic_cast<const MachineInterface*>(state) != static_cast<const MachineInterface*>(this)) AddState(*state);
    }
    AddStatesManually();
    // Gives the first ChangeState something to exit, and keeps an update before it from throwing.
    currentState = StateRef(typeid(EmptyState), null);
    for (const StateRef& ref : states.Snapshot())
        if (StateInterface* state = ref.get()) state->InitializeStateMachine();
    onEnter = true;
    onExit = false;
}

// The current state stays; the raised onEnter makes the next UpdateState enter it again, with no
// Exit in between.
void QuestMachine::Reset() {
    onEnter = true;
    onExit = false;
    for (const StateRef& ref : states.Snapshot())
        if (StateInterface* state = ref.get()) state->Reset();
}

const std::string& QuestMachine::name() const { return gameObject().name(); }
void QuestMachine::SetName(std::string name) { gameObject().SetName(std::move(name)); }

}  // namespace Tallowpine::Quest

HOST_REGISTER_TYPE(Tallowpine::Quest::QuestMachine, Host::Behaviour);
