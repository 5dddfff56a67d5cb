#include "game/battle/actors/npc/MonsterSpawnerStandIns.h"

#include <algorithm>

#include "game/battle/actors/npc/NpcActor.h"
#include "host/core/TypeRegistry.h"

namespace Framework::AI {

void NewBaseMonsterSpawner::AddActiveMonster(NpcActor& monster) { _activeMonsters.push_back(Host::Handle<NpcActor>(&monster)); }

void NewBaseMonsterSpawner::RemoveActiveMonster(NpcActor& monster) {
    std::erase_if(_activeMonsters, [&](const Host::Handle<NpcActor>& h) { return h.get() == &monster; });
}

int NewBaseMonsterSpawner::ActiveMonsterCount() const { return static_cast<int>(_activeMonsters.size()); }

}  // namespace Framework::AI

HOST_REGISTER_TYPE(Framework::AI::BaseMonsterSpawner, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::AI::NewBaseMonsterSpawner, Host::Behaviour);
