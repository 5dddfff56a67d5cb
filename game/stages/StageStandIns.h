#pragma once
// Thin stand-ins for the stage types the actors reach, with their real names, until the game modes
// and stages land: delete a block here and include the real header then.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Bound2D.h"

namespace Framework {

// A stage's monster spawner: whether every wave of its stage has been cleared.
class MonsterSpawner : public Host::Behaviour {
public:
    bool IsStageClear() const { return stageClear; }
    bool stageClear = false;  // set by the stage flow (tests set it directly)
};

// The adventure scene's controller: its spawner, whether a wave is being entered, the map bound.
class AdventureSceneController : public Host::Behaviour {
public:
    MonsterSpawner* Spawner() const { return spawner.get(); }
    bool IsEnteringWave() const { return enteringWave; }
    const Host::Bound2D& MapBound() const { return mapBound; }

    Host::Handle<MonsterSpawner> spawner;
    bool enteringWave = false;
    Host::Bound2D mapBound;
};

}  // namespace Framework
