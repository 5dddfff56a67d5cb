#pragma once
// Refreshes a bot's tree variables from the stage each frame: "EndGame" (the spawner's stage is
// clear), "WaitingNextWave" (the adventure scene is entering a wave) and "ExpectedBound" (the map
// bound's low and high x). Stand-in for the monsters-and-AI subsystem's own, same name and fields.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <memory>

#include "host/core/RuntimeOnly.h"

namespace Framework {
namespace AI {
class BaseMonsterSpawner;
}
namespace Stages {
class AdventureSceneController;
}  // namespace Stages
namespace Character {
class BehaviourTreeInput;
}

class AIVariableWatcher : public Host::Behaviour {
public:
    Host::Handle<Character::BehaviourTreeInput> behaviourInput;
    // The scene owns its spawner (a plain object), so the watcher holds it weakly.
    Host::RuntimeOnly<std::weak_ptr<AI::BaseMonsterSpawner>> monsterSpawner;
    Host::Handle<Stages::AdventureSceneController> adventureSceneController;

protected:
    void Update() override;
};

}  // namespace Framework
