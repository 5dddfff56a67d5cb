#pragma once
// The monster actor, as far as the hero needs it: its own stat bridge (health from "Hp", speed
// from "MoveSpeed") made at initialization, restored on reset and let go when it dies. Kill
// experience is granted only for defenders of this type. The brain comes with the monsters.

#include <memory>

#include "game/battle/actors/Actor.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::AI {

class NpcActor : public Character::Actor {
public:
    NpcActor() = default;

    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    void Reset() override;

protected:
    void OnDestroy() override;

private:
    Host::RuntimeOnly<std::unique_ptr<Character::ActorStatBridge>> _statBridge;
};

}  // namespace Framework::AI
