/*
 * Turns monster ids into placed, bounded monsters of team 1, through factories behind interfaces.
 * Templates have to be registered before an id can be spawned. In the first generation both
 * SpawnMonster overloads end in Register, while the waves run as one scheduler routine that start,
 * stop, pause and resume act on. In the second, TrySpawnMonster takes the same steps itself and
 * fills the active list, which a dying NpcActor leaves through RemoveActiveMonster.
 */
#include "game/battle/actors/npc/MonsterSpawners.h"

#include <algorithm>

#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "host/core/Transform.h"
#include "host/deferred/Scheduler.h"
#include "host/log/Log.h"

namespace Framework::AI {

namespace {

constexpr int kSpawnedMonsterTeam = 1;

// Monsters walk the whole width of their spawner's bound, on the ground line.
void HoldToSpawnBound(NpcActor& monster, const Host::Bound2D& bound) {
    // The bound is read at the moment of spawning: with x from -8 to 8 the call gets (-8, 8, 0,
    // 0), which leaves no vertical room.
    monster.MovementEngine().MovementBound().Set(bound.XLow, bound.XHigh, 0.f, 0.f);
}

void JoinMonsterTeam(NpcActor& monster, Combat::TeamManager& teams) {
    // Initialized before it is added, so the monster already has its team model when the team
    // lists it.
    monster.InitializeActor(teams.GetTeamModel(kSpawnedMonsterTeam));
    teams.AddActor(kSpawnedMonsterTeam, monster);
}

}  // namespace

void MonsterTemplateLookup::AddMonsterTemplate(const std::string& id, Host::GameObject& monsterTemplate) {
    // emplace never overwrites, and its second value is false when the id was already taken.
    if (!_templates.emplace(id, Host::Handle<Host::GameObject>(monsterTemplate)).second)
        Host::Log::Error("Monster template already added " + id);
}

Host::GameObject* MonsterTemplateLookup::Find(const std::string& id) const {
    auto it = _templates.find(id);
    // A registered template whose object is gone also gives null here, so it ends in the same
    // error as an unknown id, although Has still answers true for it.
    Host::GameObject* found = it != _templates.end() ? it->second.get() : nullptr;
    if (!found) Host::Log::Error("Monster id not found " + id);
    return found;
}

// ---- first generation ----

BaseMonsterSpawner::BaseMonsterSpawner(std::shared_ptr<Combat::TeamManager> teamManager, IMonsterFactory& monsterFactory,
                                       const Host::Bound2D& spawnBound, int monsterLevel)
    : _teamManager(std::move(teamManager)), _monsterFactory(monsterFactory), _spawnBound(spawnBound), _monsterLevel(monsterLevel) {}

// The routine runs on the scheduler but belongs to this object's _Spawn, so it must not outlive
// the spawner.
BaseMonsterSpawner::~BaseMonsterSpawner() { _spawnRoutine.Kill(); }

void BaseMonsterSpawner::StartSpawn(float delayFirstWave) { _spawnRoutine = Host::Scheduler::RunRoutine(_Spawn(delayFirstWave)); }

void BaseMonsterSpawner::StopSpawn() { _spawnRoutine.Kill(); }

void BaseMonsterSpawner::PauseSpawn() { _spawnRoutine.Pause(); }

void BaseMonsterSpawner::ResumeSpawn() { _spawnRoutine.Resume(); }

NpcActor* BaseMonsterSpawner::SpawnMonster(const std::string& id, MonsterRarity rarity, Host::Vector3 position) {
    Host::GameObject* monsterTemplate = GetMonsterTemplate(id);
    if (!monsterTemplate) return nullptr;
    return Register(_monsterFactory.CreateMonster(id, *monsterTemplate, _monsterLevel, rarity, position));
}

NpcActor* BaseMonsterSpawner::SpawnMonster(const MonsterData& data, Host::GameObject& monsterTemplate, MonsterRarity rarity,
                                           Host::Vector3 position) {
    // No lookup here: the caller's template need not be registered under any id.
    return Register(_monsterFactory.CreateMonster(data, monsterTemplate, _monsterLevel, rarity, position));
}

NpcActor* BaseMonsterSpawner::Register(NpcActor* monster) {
    // Takes the factory's result unchecked from both overloads, so a failed creation passes
    // through as null.
    if (!monster) return nullptr;
    HoldToSpawnBound(*monster, _spawnBound);
    JoinMonsterTeam(*monster, *_teamManager);
    monster->SetMonsterDatabase(_monsterDatabase);
    AddToSpawnedActor(*monster);
    // The derived class has already counted the monster when listeners hear of it, and its team,
    // bound and table are set.
    OnSpawning.Invoke(*monster);
    return monster;
}

// ---- second generation ----

NewBaseMonsterSpawner::NewBaseMonsterSpawner(std::shared_ptr<Combat::TeamManager> teamManager,
                                             INewMonsterFactory& monsterFactory, const Host::Bound2D& spawnBound,
                                             std::string mapDifficultyId)
    : _teamManager(std::move(teamManager)),
      _monsterFactory(monsterFactory),
      _mapDifficultyId(std::move(mapDifficultyId)),
      _spawnBound(spawnBound) {}

bool NewBaseMonsterSpawner::TryGetMonsterTemplate(const std::string& id, Host::GameObject*& monsterTemplate) const {
    monsterTemplate = _templates.Find(id);
    return monsterTemplate != nullptr;
}

bool NewBaseMonsterSpawner::TrySpawnMonster(Host::Vector3 position, const std::string& id, int level, int eliteId,
                                            NpcActor*& monster) {
    // Cleared first, so the caller never keeps an old pointer when the answer is false.
    monster = nullptr;
    Host::GameObject* monsterTemplate = nullptr;
    if (!TryGetMonsterTemplate(id, monsterTemplate)) return false;
    monster = _monsterFactory.CreateMonster(*monsterTemplate, id, level, _mapDifficultyId, eliteId);
    if (!monster) return false;
    // This factory takes no position, unlike the first generation's, so the monster is moved into
    // place before it is bounded and joins its team.
    monster->transform().SetPosition(position);
    HoldToSpawnBound(*monster, _spawnBound);
    JoinMonsterTeam(*monster, *_teamManager);
    _activeMonsters.emplace_back(*monster);
    return true;
}

void NewBaseMonsterSpawner::RemoveActiveMonster(NpcActor& monster) {
    // Entries that read as absent are swept out in the same pass, and the rest keep their spawn
    // order. Removing a monster twice does no harm.
    std::erase_if(_activeMonsters, [&](const Host::LifeHandle<NpcActor>& h) { return !h || h.get() == &monster; });
}

}  // namespace Framework::AI
