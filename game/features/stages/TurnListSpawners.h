#pragma once
// The first generation's wave spawners: a stage row lists up to three waves, each a pool of
// monster ids with counts and a list of turns (x monsters at once, then y seconds of rest). A
// wave's monsters come in a shuffled order under the stage's cap of monsters alive, the last wave
// brings the boss at the right edge, and between waves the spawner waits for its scene to let the
// next one go. `AdventureSpawner` serves the adventure, tutorial and try stages, its twin
// `TowerWaveSpawner` the tower's floors.

#include <span>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/data/rows/StageRows.h"

namespace Framework::Stages {

// The spawn effect goes back to its pool once its animation has played (every spawner's effect).
void ReturnSpawnEffectAfterItsAnimation(Host::GameObject& effect);

// What the two twins share: the spawn order, the routine, the list of monsters alive, the events.
class TurnListSpawner : public AI::BaseMonsterSpawner {
public:
    struct SpawnWaveData {
        std::span<const Data::WaveMonsterInfo> WaveMonsterInfo;
        std::span<const Host::Vector2> Turns;
    };

    // Joins "acdie" as an ordinary listener (a scene exit drops it).
    TurnListSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::IMonsterFactory& monsterFactory,
                    const WaveColumns& row, std::string rowName, const Host::Bound2D& spawnBound, int monsterLevel,
                    Host::GameObject* spawnEffect);

    bool IsStageClear() const override { return SpawnedCount() == 0 && IsCompleteSpawning(); }
    virtual bool IsWaveClear() const { return SpawnedCount() == 0; }
    void AddToSpawnedActor(Character::Actor& actor) override;
    // The wave's ids, each as many times as its count, shuffled in place.
    void ArrangeSpawnOrder(std::span<const Data::WaveMonsterInfo> waveMonsters);

    int CurrentWaveId() const { return _currentWaveId; }
    int NextWaveId() const { return _currentWaveId + 1; }
    const SpawnWaveData& Wave(int index) const { return _waves[static_cast<std::size_t>(index)]; }
    const std::vector<std::string>& SpawnOrder() const { return _spawnOrder; }
    // Monsters of this spawner still alive (the boss and stage events' monsters too).
    int SpawnedCount() const { return static_cast<int>(_spawnedMonsters.size()); }
    const std::vector<Host::LifeHandle<Character::Actor>>& SpawnedMonsters() const { return _spawnedMonsters; }

    Host::MulticastEvent<int, int> OnStartTurn;  // wave, turn index
    Host::MulticastEvent<int, int> OnEndTurn;    // wave, turns finished in it
    Host::MulticastEvent<int, bool> OnStartWave; // wave, is the last
    Host::MulticastEvent<int, bool> OnEndWave;   // wave, is the last
    Host::MulticastEvent<Character::Actor&> OnSpawnBoss;

protected:
    // The routine; `startDelay` false starts at once (the tower).
    Host::Task<void> SpawnWaves(float delay, bool startDelay);
    void OnActorDie(Character::Actor* actor);

    bool _waitForNextWave = false;
    int _currentTurnId = 0;

private:
    void SpawnTurnMonster(const std::string& id);

    const WaveColumns& _row;
    std::string _rowName;
    std::vector<std::string> _spawnOrder;
    std::vector<Host::LifeHandle<Character::Actor>> _spawnedMonsters;
    std::vector<Host::LifeHandle<Character::Actor>> _dyingMinions;  // the boss's death walks this copy
    SpawnWaveData _waves[3];
    Host::Handle<Host::GameObject> _spawnEffect;
    int _currentWaveId = 0;
    Tallowpine::EventSystem::Subscription _dieListener;
};

class AdventureSpawner : public TurnListSpawner {
public:
    AdventureSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::IMonsterFactory& monsterFactory,
                     const AdventureLevelData& levelData, const Host::Bound2D& spawnBound, int monsterLevel,
                     Host::GameObject* spawnEffect);

    // No monster alive, and no stage event holding the wave open with monsters of its own.
    bool IsWaveClear() const override { return TurnListSpawner::IsWaveClear() && !HaveExternalMonsterOverride; }
    // Lets the next wave come (the player reached the next room).
    void StartNextWave() { _waitForNextWave = false; }
    bool IsWaitingForNextWave() const { return _waitForNextWave; }
    int CurrentTurnId() const { return _currentTurnId; }
    const AdventureLevelData& LevelData() const { return _levelData; }

    bool HaveExternalMonsterOverride = false;

protected:
    Host::Task<void> _Spawn(float delayFirstWave) override { return SpawnWaves(delayFirstWave, true); }

private:
    const AdventureLevelData& _levelData;
};

class TowerWaveSpawner : public TurnListSpawner {
public:
    TowerWaveSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::IMonsterFactory& monsterFactory,
                     const TowerFloorData& floorData, const Host::Bound2D& spawnBound, int monsterLevel,
                     Host::GameObject* spawnEffect);

    // The tower scene clears it itself once a wave is clear, so waves follow in one room.
    bool WaitForNextWave() const { return _waitForNextWave; }
    void SetWaitForNextWave(bool wait) { _waitForNextWave = wait; }
    const TowerFloorData& FloorData() const { return _floorData; }

protected:
    // Starts at once: the delay is not used.
    Host::Task<void> _Spawn(float delayFirstWave) override { return SpawnWaves(delayFirstWave, false); }

private:
    const TowerFloorData& _floorData;
};

}  // namespace Framework::Stages
