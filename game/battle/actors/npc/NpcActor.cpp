#include "game/battle/actors/npc/NpcActor.h"

#include "host/core/TypeRegistry.h"

namespace Framework::AI {

void NpcActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    Actor::InitializeActor(std::move(teamModel));
    _statBridge = std::make_unique<Character::ActorStatBridge>(*this);
}

void NpcActor::Reset() {
    Actor::Reset();
    if (_statBridge) _statBridge->Reset();
}

void NpcActor::OnDestroy() {
    if (_statBridge) _statBridge->Dispose();
    Actor::OnDestroy();
}

}  // namespace Framework::AI

HOST_REGISTER_TYPE(Framework::AI::NpcActor, Framework::Character::Actor);
