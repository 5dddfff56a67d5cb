#pragma once
// Stand-ins for the stages' monster spawners, with their exact names, until the spawners land: a
// monster links back to the spawner that made it, and a second-generation spawner forgets a monster
// when it dies.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::AI {

class NpcActor;

class BaseMonsterSpawner : public Host::Behaviour {};

class NewBaseMonsterSpawner : public Host::Behaviour {
public:
    void AddActiveMonster(NpcActor& monster);
    virtual void RemoveActiveMonster(NpcActor& monster);
    int ActiveMonsterCount() const;

private:
    Host::RuntimeOnly<std::vector<Host::Handle<NpcActor>>> _activeMonsters;
};

}  // namespace Framework::AI
