#pragma once
// Refreshes a bot's tree variables from the stage each frame: "EndGame" (the watched spawner's
// stage is clear), "WaitingNextWave" (the adventure scene is entering its next room) and
// "ExpectedBound" (the map bound's left and right x). The hero's tree input attaches it.

#include <memory>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"

namespace Framework {
namespace AI {
class BaseMonsterSpawner;
}
namespace Character {
class BehaviourTreeInput;
}

// What the watcher reads of an adventure scene; the scene's controller, a floor up, is one (the
// watcher holds it by handle, through the scene component that is it).
class WatchedAdventureScene {
public:
    virtual ~WatchedAdventureScene() = default;
    virtual AI::BaseMonsterSpawner* Spawner() const = 0;
    virtual bool IsEnteringWave() const = 0;
    virtual const Host::Bound2D& MapBound() const = 0;
};

class AIVariableWatcher : public Host::Behaviour {
public:
    Host::Handle<Character::BehaviourTreeInput> behaviourInput;
    // The scene owns its spawner (a plain object), so the watcher holds it weakly.
    Host::RuntimeOnly<std::weak_ptr<AI::BaseMonsterSpawner>> monsterSpawner;
    Host::Handle<WatchedAdventureScene> adventureSceneController;

    void WatchMonsterSpawner(AI::BaseMonsterSpawner* spawner);
    void WatchAdventureScene(WatchedAdventureScene& controller);

protected:
    void Update() override;
};

}  // namespace Framework
