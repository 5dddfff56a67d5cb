#pragma once
// The two generations of monster spawners' bases: plain objects a battle scene owns (make them
// with std::make_shared, so the monsters they make can link back weakly). A spawner turns monster
// ids into monsters through its factory, holds them to its bound, puts them on team 1 and keeps
// the ones it has alive. The factories sit a floor up (they equip item affixes) behind the two
// interfaces here.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/util/MulticastEvent.h"
#include "game/data/rows/MonsterRows.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"

namespace Framework::Character {
class Actor;
}
namespace Framework::Combat {
class TeamManager;
}
namespace Framework::Monsters {
class IMonsterDatabase;
}

namespace Framework::AI {

class NpcActor;

// The first generation's monster factory: a row of the "Core" monster table and a template make a
// monster of one level and grade. None when nothing can be made.
class IMonsterFactory {
public:
    virtual ~IMonsterFactory() = default;
    virtual NpcActor* CreateMonster(const MonsterData& data, Host::GameObject& monsterTemplate, int monsterLevel,
                                    MonsterRarity monsterRarity, Host::Vector3 position) = 0;
    virtual NpcActor* CreateMonster(const std::string& id, Host::GameObject& monsterTemplate, int monsterLevel,
                                    MonsterRarity monsterRarity, Host::Vector3 position) = 0;
};

// The second generation's: a kind, a level, a difficulty and an elite id.
class INewMonsterFactory {
public:
    virtual ~INewMonsterFactory() = default;
    virtual NpcActor* CreateMonster(Host::GameObject& monsterTemplate, const std::string& monsterId, int monsterLevel,
                                    const std::string& difficultyId, int eliteId) = 0;
};

// Monster templates by monster id, registered once each by the scene that loaded them.
class MonsterTemplateLookup {
public:
    // A second template for a known id is refused with an error; the first stays.
    void AddMonsterTemplate(const std::string& id, Host::GameObject& monsterTemplate);
    // The template, or none with the error "Monster id not found " and the id.
    Host::GameObject* Find(const std::string& id) const;
    bool Has(const std::string& id) const { return _templates.contains(id); }

private:
    std::map<std::string, Host::Handle<Host::GameObject>, std::less<>> _templates;
};

// The spawn bound is the scene's object, held by reference: monsters come out in, and are held
// to, the room it stands for at the time.
class BaseMonsterSpawner : public std::enable_shared_from_this<BaseMonsterSpawner> {
public:
    BaseMonsterSpawner(std::shared_ptr<Combat::TeamManager> teamManager, IMonsterFactory& monsterFactory,
                       const Host::Bound2D& spawnBound, int monsterLevel);
    BaseMonsterSpawner(const BaseMonsterSpawner&) = delete;
    BaseMonsterSpawner& operator=(const BaseMonsterSpawner&) = delete;
    virtual ~BaseMonsterSpawner();  // ends its routine

    virtual bool IsStageClear() const = 0;
    // Runs the routine of _Spawn(delayFirstWave) on the scheduler.
    virtual void StartSpawn(float delayFirstWave);
    virtual void StopSpawn();
    // A paused routine does not advance until it is resumed.
    virtual void PauseSpawn();
    virtual void ResumeSpawn();
    virtual void AddToSpawnedActor(Character::Actor& actor) = 0;
    // The id's template made into a monster of the spawner's level and registered; none (after the
    // lookup's error) for an id without a template. The caller sets NpcActor::SetSpawner.
    virtual NpcActor* SpawnMonster(const std::string& id, MonsterRarity rarity, Host::Vector3 position);
    // The same with a row and a template of the caller's (stage events' elites).
    virtual NpcActor* SpawnMonster(const MonsterData& data, Host::GameObject& monsterTemplate, MonsterRarity rarity,
                                   Host::Vector3 position);

    // Handed to every monster it registers, for the monsters that summon by id.
    void SetMonsterDatabase(const Monsters::IMonsterDatabase* database) { _monsterDatabase = database; }
    Host::GameObject* GetMonsterTemplate(const std::string& id) const { return _templates.Find(id); }
    void AddMonsterTemplate(const std::string& id, Host::GameObject& monsterTemplate) {
        _templates.AddMonsterTemplate(id, monsterTemplate);
    }
    bool HasMonsterTemplate(const std::string& id) const { return _templates.Has(id); }
    // Nothing calls it: scenes watch IsStageClear.
    void InvokeSpawnCompleteEvent() { OnCompleteSpawning.Invoke(); }

    const Host::Bound2D& SpawnBound() const { return _spawnBound; }
    int MonsterLevel() const { return _monsterLevel; }
    bool IsCompleteSpawning() const { return _isCompleteSpawning; }
    int TotalNumberOfWaves() const { return _totalNumberOfWaves; }
    bool IsSpawning() const { return _spawnRoutine.IsRunning(); }

    Host::MulticastEvent<> OnCompleteSpawning;
    Host::MulticastEvent<Character::Actor&> OnSpawning;

protected:
    virtual Host::Task<void> _Spawn(float delayFirstWave) = 0;
    void SetIsCompleteSpawning(bool complete) { _isCompleteSpawning = complete; }
    void SetTotalNumberOfWaves(int waves) { _totalNumberOfWaves = waves; }
    Combat::TeamManager& TeamManager() const { return *_teamManager; }

private:
    NpcActor* Register(NpcActor* monster);

    Host::RoutineHandle _spawnRoutine;
    std::shared_ptr<Combat::TeamManager> _teamManager;
    IMonsterFactory& _monsterFactory;
    MonsterTemplateLookup _templates;
    const Monsters::IMonsterDatabase* _monsterDatabase = nullptr;
    const Host::Bound2D& _spawnBound;  // the scene's own: it follows every room change
    int _monsterLevel = 0;
    bool _isCompleteSpawning = false;
    int _totalNumberOfWaves = 0;
};

class NewBaseMonsterSpawner : public std::enable_shared_from_this<NewBaseMonsterSpawner> {
public:
    NewBaseMonsterSpawner(std::shared_ptr<Combat::TeamManager> teamManager, INewMonsterFactory& monsterFactory,
                          const Host::Bound2D& spawnBound, std::string mapDifficultyId);
    NewBaseMonsterSpawner(const NewBaseMonsterSpawner&) = delete;
    NewBaseMonsterSpawner& operator=(const NewBaseMonsterSpawner&) = delete;
    virtual ~NewBaseMonsterSpawner() = default;

    virtual void StartSpawn(float delayFirstWave) = 0;
    // Only the flag: no spawn loop reads it.
    virtual void PauseSpawn() { _isPaused = true; }
    virtual void ResumeSpawn() { _isPaused = false; }
    virtual void TerminateSpawner() {}
    // Makes, places, bounds and enlists one monster; false without a template. The caller sets
    // NpcActor::SetNewSpawner, so the monster reports its death.
    virtual bool TrySpawnMonster(Host::Vector3 position, const std::string& id, int level, int eliteId, NpcActor*& monster);
    bool TryGetMonsterTemplate(const std::string& id, Host::GameObject*& monsterTemplate) const;
    virtual void RemoveActiveMonster(NpcActor& monster);
    void AddMonsterTemplate(const std::string& id, Host::GameObject& monsterTemplate) {
        _templates.AddMonsterTemplate(id, monsterTemplate);
    }

    // Alive monsters of this spawner, in spawn order (entries of an earlier life read as absent).
    const std::vector<Host::LifeHandle<NpcActor>>& ActiveMonsters() const { return _activeMonsters; }
    const Host::Bound2D& SpawnBound() const { return _spawnBound; }
    const std::string& MapDifficultyId() const { return _mapDifficultyId; }
    bool IsPaused() const { return _isPaused; }

protected:
    std::vector<Host::LifeHandle<NpcActor>>& MutableActiveMonsters() { return _activeMonsters; }

private:
    std::shared_ptr<Combat::TeamManager> _teamManager;
    INewMonsterFactory& _monsterFactory;
    std::string _mapDifficultyId;
    MonsterTemplateLookup _templates;
    std::vector<Host::LifeHandle<NpcActor>> _activeMonsters;
    const Host::Bound2D& _spawnBound;  // the scene's own
    bool _isPaused = false;
};

}  // namespace Framework::AI
