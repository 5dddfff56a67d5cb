#pragma once
// The three events that add one stronger monster to a stage: "Elite" and "MiniElite" at a fixed
// spawn turn of a fixed wave, "MiniEliteRandWave" at the start of a wave drawn when the stage
// begins. The monster is drawn from the monster table by tags, its template loads in the
// background from set-up on, and it enters through the scene's spawner at the room's centre with
// the cell's rarity and a level raised by it.

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/MonsterRows.h"
#include "game/features/scenes/events/StageEvents.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/deferred/RoutineHandle.h"

namespace Framework::AI {
class BaseMonsterSpawner;
}
namespace Framework::Monsters {
class MonsterDatabase;
}

namespace Framework::Stages {

// What the scene sets for its elites: the effect they appear in and the sound they make.
struct EliteSpawnSettings {
    Host::Handle<Host::GameObject> spawnEffect;
    std::string spawnSound;
};

class BaseEliteSpawnEvent : public BaseStageEvent, public std::enable_shared_from_this<BaseEliteSpawnEvent> {
public:
    BaseEliteSpawnEvent(float chance, MonsterRarity rarity, std::shared_ptr<MonsterData> row,
                        AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings);
    ~BaseEliteSpawnEvent() override;

    // Starts the template's background load; the event keeps it once it arrives.
    void LoadMonsterTemplate();
    void Dispose() override;

    const MonsterData& Row() const { return *_row; }
    MonsterRarity Rarity() const { return _rarity; }
    float Chance() const { return _chance; }
    Host::GameObject* MonsterTemplate() const { return _monsterTemplate.get(); }

protected:
    // At the spawn bound's centre now: sound, effect, then the monster, its level raised by the
    // rarity. A template that has not arrived skips the spawn with a warning naming the monster.
    void Spawn();

private:
    float _chance;
    MonsterRarity _rarity;
    std::shared_ptr<MonsterData> _row;
    AI::BaseMonsterSpawner& _spawner;
    EliteSpawnSettings _settings;
    Host::Handle<Host::GameObject> _monsterTemplate;
    Host::RoutineHandle _loading;
};

// "Elite": at its wave's turn; done at the EndTurn carrying its numbers, spawned or not.
class SpawnEliteEvent : public BaseEliteSpawnEvent {
public:
    SpawnEliteEvent(float chance, int waveId, int turnId, MonsterRarity rarity, std::shared_ptr<MonsterData> row,
                    AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings)
        : BaseEliteSpawnEvent(chance, rarity, std::move(row), spawner, std::move(settings)), _waveId(waveId), _turnId(turnId) {}
    void StartTurn(int waveId, int turnId) override;
    void EndTurn(int waveId, int turnId) override;

private:
    int _waveId, _turnId;
};

// "MiniElite": as the elite, and it stays Executing once spawned.
class SpawnMiniEliteEvent : public BaseEliteSpawnEvent {
public:
    SpawnMiniEliteEvent(float chance, int waveId, int turnId, MonsterRarity rarity, std::shared_ptr<MonsterData> row,
                        AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings)
        : BaseEliteSpawnEvent(chance, rarity, std::move(row), spawner, std::move(settings)), _waveId(waveId), _turnId(turnId) {}
    void StartTurn(int waveId, int turnId) override;

private:
    int _waveId, _turnId;
};

// "MiniEliteRandWave": one chance test at stage start, then the start of a drawn wave (the boss
// wave included).
class SpawnMiniEliteRandomWaveEvent : public BaseEliteSpawnEvent {
public:
    SpawnMiniEliteRandomWaveEvent(float chance, MonsterRarity rarity, std::shared_ptr<MonsterData> row,
                                  AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings)
        : BaseEliteSpawnEvent(chance, rarity, std::move(row), spawner, std::move(settings)), _spawner(spawner) {}
    void StartStage() override;
    void StartWave(int waveId, bool lastWave) override;
    void EndWave(int waveId, bool lastWave) override;
    bool CanSpawn() const { return _canSpawn; }
    int DrawnWaveId() const { return _drawnWaveId; }

private:
    AI::BaseMonsterSpawner& _spawner;
    bool _canSpawn = false;
    int _drawnWaveId = -1;
};

// The three creators share the draw by tags; they differ in their parameters and event.
class BaseEliteEventCreator : public IEventCreator {
public:
    BaseEliteEventCreator(std::string id, const Monsters::MonsterDatabase& monsterDatabase,
                          AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings)
        : _id(std::move(id)), _monsterDatabase(monsterDatabase), _spawner(spawner), _settings(std::move(settings)) {}
    const std::string& Id() const override { return _id; }
    std::shared_ptr<IStageEvent> Create(const std::vector<std::string>& parameters) override;

protected:
    struct Parsed {
        float chance = 1.f;
        int waveId = 0, turnId = 0;
        MonsterRarity rarity = MonsterRarity::Normal;
        std::size_t firstTag = 0;
    };
    // False (after logging the event id and the parameter) when a parameter does not parse.
    virtual bool Parse(const std::vector<std::string>& parameters, Parsed& out) const = 0;
    virtual std::shared_ptr<BaseEliteSpawnEvent> Make(const Parsed& parsed, std::shared_ptr<MonsterData> row) const = 0;
    bool ParseFixedTurn(const std::vector<std::string>& parameters, Parsed& out) const;
    bool ParseRarity(const std::vector<std::string>& parameters, std::size_t index, Parsed& out) const;
    AI::BaseMonsterSpawner& Spawner() const { return _spawner; }
    const EliteSpawnSettings& Settings() const { return _settings; }

private:
    std::string _id;
    const Monsters::MonsterDatabase& _monsterDatabase;
    AI::BaseMonsterSpawner& _spawner;
    EliteSpawnSettings _settings;
};

class SpawnEliteEventCreator : public BaseEliteEventCreator {
public:
    SpawnEliteEventCreator(const Monsters::MonsterDatabase& db, AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings)
        : BaseEliteEventCreator("Elite", db, spawner, std::move(settings)) {}

protected:
    bool Parse(const std::vector<std::string>& parameters, Parsed& out) const override { return ParseFixedTurn(parameters, out); }
    std::shared_ptr<BaseEliteSpawnEvent> Make(const Parsed& p, std::shared_ptr<MonsterData> row) const override;
};

class SpawnMiniEliteEventCreator : public BaseEliteEventCreator {
public:
    SpawnMiniEliteEventCreator(const Monsters::MonsterDatabase& db, AI::BaseMonsterSpawner& spawner, EliteSpawnSettings settings)
        : BaseEliteEventCreator("MiniElite", db, spawner, std::move(settings)) {}

protected:
    bool Parse(const std::vector<std::string>& parameters, Parsed& out) const override { return ParseFixedTurn(parameters, out); }
    std::shared_ptr<BaseEliteSpawnEvent> Make(const Parsed& p, std::shared_ptr<MonsterData> row) const override;
};

class SpawnMiniEliteRandomWaveEventCreator : public BaseEliteEventCreator {
public:
    SpawnMiniEliteRandomWaveEventCreator(const Monsters::MonsterDatabase& db, AI::BaseMonsterSpawner& spawner,
                                         EliteSpawnSettings settings)
        : BaseEliteEventCreator("MiniEliteRandWave", db, spawner, std::move(settings)) {}

protected:
    bool Parse(const std::vector<std::string>& parameters, Parsed& out) const override;
    std::shared_ptr<BaseEliteSpawnEvent> Make(const Parsed& p, std::shared_ptr<MonsterData> row) const override;
};

}  // namespace Framework::Stages
