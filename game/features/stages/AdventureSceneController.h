#pragma once
// The adventure stage as its heroes' trees read it: the stage's spawner, whether the heroes are
// walking into the next room, and the current room's bound. The scene component that runs the
// stage (features/scenes/AdventureScene.h) is one of these; trees reach it by handle.

#include <memory>

#include "game/battle/actors/input/AIVariableWatcher.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"

namespace Framework::AI {
class BaseMonsterSpawner;
}

namespace Framework::Stages {

class AdventureSceneController : public WatchedAdventureScene {
public:
    AdventureSceneController() = default;
    AdventureSceneController(const AdventureSceneController&) = default;
    ~AdventureSceneController() override = default;

    AI::BaseMonsterSpawner* Spawner() const override { return spawner.get(); }
    bool IsEnteringWave() const override { return enteringWave; }
    bool EnteringWave() const { return enteringWave; }
    // The current room; the spawner's spawn bound is this object, so it follows every room change.
    const Host::Bound2D& MapBound() const override { return mapBound; }

    Host::RuntimeOnly<std::shared_ptr<AI::BaseMonsterSpawner>> spawner;  // the scene owns its spawner
    Host::RuntimeOnly<bool> enteringWave;
    Host::RuntimeOnly<Host::Bound2D> mapBound;
};

}  // namespace Framework::Stages
