#pragma once
// Stand-ins for the monster brain's states that statuses reach for, with their exact names, until
// the monsters and AI land: the idle state a panic asks for and the dodge a taunt holds shut.

#include "framework/state_machine/State.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::AI {

// The AI actors' idle state.
class ActorIdleState : public Tallowpine::StateMachine::TypedState<Character::Actor> {};

// The dodge out of a dangerous area; while Lock holds, the brain never decides to dodge.
class ActorDodgeState : public Tallowpine::StateMachine::TypedState<Character::Actor> {
public:
    bool Lock = false;
    static void DeclareFields(Host::TypeBuilder<ActorDodgeState>& t) { t.Field("Lock", &ActorDodgeState::Lock); }
};

}  // namespace Framework::AI
