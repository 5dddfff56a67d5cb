/*
 * Spawns table monsters from a pool and keeps lists of handles to them. SpawnMonster works in a
 * fixed order: level and grade first, then the row's stats, then the walking bound and the links
 * to spawner and table, and last the team, the spawned list and the spawning event. The
 * second-generation class makes nothing itself; callers add and remove its active monsters.
 */
#include "game/battle/actors/npc/MonsterSpawnerStandIns.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/MonsterRows.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::AI {

void BaseMonsterSpawner::SetTeamManager(std::shared_ptr<Combat::TeamManager> manager) { _teamManager = std::move(manager); }

NpcActor* BaseMonsterSpawner::SpawnMonster(const MonsterData& monsterData, Host::GameObject& monsterTemplate, MonsterRarity rarity,
                                           Host::Vector3 position) {
    NpcActor* monster =
        Tallowpine::Pooling::PoolFactory::Spawn<NpcActor>(monsterTemplate, position, Host::Rotation::identity()).get();
    if (!monster) return nullptr;
    monster->SetMonsterLevel(monsterLevel);
    monster->SetMonsterRarity(rarity);
    Attributes::IStatGroup& stats = monster->Stats();
    namespace Keys = Attributes::StatKeys;
    // A copy starts without stats: its level's values come from its row.
    const auto put = [&stats](Attributes::StatKey key, float value) {
        // A stat that is already there only has its base value replaced, so none is added twice.
        if (stats.HasStat(key)) stats.SetBaseValue(key, value);
        else stats.AddStat(key, value, 0.f, Tallowpine::Stat::Stat::kMaxFloat);
    };
    // All three values are read at the spawner's level, and they are in place before
    // InitializeActor builds the monster's stat bridge.
    put(Keys::Hp, monsterData.HpAt(monsterLevel));
    put(Keys::Damage, monsterData.DamageAt(monsterLevel));
    put(Keys::Armor, monsterData.ArmorAt(monsterLevel));
    monster->MovementEngine().MovementBound().Set(spawnBound.XLow, spawnBound.XHigh, 0.f, 0.f);
    monster->SetSpawner(this);
    monster->SetMonsterDatabase(_monsterDatabase.get());
    const std::shared_ptr<Combat::TeamManager>& manager = _teamManager;
    if (manager) manager->AddActor(Combat::MonsterTeamId, *monster);
    // Without a manager the monster joins no team list and is initialized with the null model
    // instead.
    monster->InitializeActor(manager ? manager->GetTeamModel(Combat::MonsterTeamId) : Combat::TeamModel::NullModel());
    _spawnedMonsters.emplace_back(monster);
    // Raised last, so listeners meet a monster that is initialized and already in the spawned
    // list.
    _onSpawning.Invoke(*monster);
    return monster;
}

void BaseMonsterSpawner::DeclareFields(Host::TypeBuilder<BaseMonsterSpawner>& t) {
    t.Field("monsterLevel", &BaseMonsterSpawner::monsterLevel);
}

void NewBaseMonsterSpawner::AddActiveMonster(NpcActor& monster) { _activeMonsters.push_back(Host::Handle<NpcActor>(&monster)); }

void NewBaseMonsterSpawner::RemoveActiveMonster(NpcActor& monster) {
    // Matches by address and removes every matching entry; a monster that is not listed changes
    // nothing.
    std::erase_if(_activeMonsters, [&](const Host::Handle<NpcActor>& h) { return h.get() == &monster; });
}

int NewBaseMonsterSpawner::ActiveMonsterCount() const { return static_cast<int>(_activeMonsters.size()); }

}  // namespace Framework::AI

HOST_REGISTER_TYPE(Framework::AI::BaseMonsterSpawner, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::AI::NewBaseMonsterSpawner, Host::Behaviour);
