#pragma once
// Stand-ins for the stages' monster spawners, with their exact names, until the spawners land: a
// monster links back to the spawner that made it, a spawner spawns a table monster into its wave
// (a summoning monster's minions), and a second-generation spawner forgets a monster when it dies.

#include <memory>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"

namespace Host {
class GameObject;
}

namespace Framework {
struct MonsterData;
namespace Combat {
class TeamManager;
}
namespace Monsters {
class IMonsterDatabase;
}
}  // namespace Framework

namespace Framework::AI {

class NpcActor;

class BaseMonsterSpawner : public Host::Behaviour {
public:
    int monsterLevel = 1;
    Host::Bound2D spawnBound;

    // A pooled copy of `monsterTemplate` at `position`, at the spawner's level, bounded to the spawn
    // bound's x range on the ground line, initialized in the monster team (joining its lists) and
    // counted among the spawned monsters; the spawning event hears it. None for a template without
    // an NpcActor.
    NpcActor* SpawnMonster(const MonsterData& monsterData, Host::GameObject& monsterTemplate, MonsterRarity rarity,
                           Host::Vector3 position);
    void SetTeamManager(std::shared_ptr<Combat::TeamManager> manager);
    // Handed to each monster it spawns, for the monsters that summon by id.
    void SetMonsterDatabase(const Monsters::IMonsterDatabase* database) { _monsterDatabase = database; }
    const std::vector<Host::Handle<NpcActor>>& SpawnedMonsters() const { return _spawnedMonsters; }
    Host::MulticastEvent<NpcActor&>& OnSpawning() { return _onSpawning; }

    static void DeclareFields(Host::TypeBuilder<BaseMonsterSpawner>& t);

private:
    Host::RuntimeOnly<std::shared_ptr<Combat::TeamManager>> _teamManager;
    Host::RuntimeOnly<const Monsters::IMonsterDatabase*> _monsterDatabase;
    Host::RuntimeOnly<std::vector<Host::Handle<NpcActor>>> _spawnedMonsters;
    Host::RuntimeOnly<Host::MulticastEvent<NpcActor&>> _onSpawning;
};

class NewBaseMonsterSpawner : public Host::Behaviour {
public:
    void AddActiveMonster(NpcActor& monster);
    virtual void RemoveActiveMonster(NpcActor& monster);
    int ActiveMonsterCount() const;

private:
    Host::RuntimeOnly<std::vector<Host::Handle<NpcActor>>> _activeMonsters;
};

}  // namespace Framework::AI
