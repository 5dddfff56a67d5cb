#pragma once
// Stand-ins for the monster brain's states that statuses reach for, with their exact names, until
// the monsters and AI land: the idle state a panic asks for and the dodge a taunt holds shut.

#include "framework/state_machine/State.h"
#include "game/core/engines/LockFields.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::AI {

// The AI actors' idle state.
class ActorIdleState : public Tallowpine::StateMachine::TypedState<Character::Actor> {};

// The dodge out of a dangerous area; while Lock holds, the brain never decides to dodge. Counted:
// a holder takes its own hold, the plain Set (and the data value) is the direct holder.
class ActorDodgeState : public Tallowpine::StateMachine::TypedState<Character::Actor> {
public:
    Character::CountedLock Lock;
    static void DeclareFields(Host::TypeBuilder<ActorDodgeState>& t) {
        t.Field("Lock", Character::DirectLockField(&ActorDodgeState::Lock),
                Character::DirectLockValue(&ActorDodgeState::Lock));
    }
};

// The monster's state while it casts a skill; a shooting step of a player-driven caster ends
// when its machine leaves it.
class ActorCastSkillState : public Tallowpine::StateMachine::TypedState<Character::Actor> {};

}  // namespace Framework::AI
