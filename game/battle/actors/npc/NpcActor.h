#pragma once
// The monster actor, as far as the hero needs it: its own stat bridge (health from "Hp", speed
// from "MoveSpeed") made at initialization, restored on reset and let go when it dies. Kill
// experience is granted only for defenders of this type. The brain comes with the monsters.

#include <memory>

#include "game/battle/actors/Actor.h"

namespace Framework::AI {

class NpcActor : public Character::Actor {
public:
    NpcActor() = default;
    // A copy gets its own bridge when it is initialized.
    NpcActor(const NpcActor& other) : Character::Actor(other) {}

    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    void Reset() override;

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<Character::ActorStatBridge> _statBridge;
};

}  // namespace Framework::AI
