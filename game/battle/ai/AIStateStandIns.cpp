/*
 * Registers the idle, dodge and cast-skill states under their class names, with State as their
 * base.
 */
#include "game/battle/ai/AIStateStandIns.h"

#include "game/battle/actors/Actor.h"

HOST_REGISTER_TYPE(Framework::AI::ActorIdleState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorDodgeState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorCastSkillState, Tallowpine::StateMachine::State);
