#pragma once
// The wave stages' spawner: a map's spawn rows name the wave and the turn of each monster. A turn
// queues its rows, lets them out while fewer than the cap are alive and ends when all of this
// spawner's monsters are dead; a cleared wave waits for the scene to say the player has moved on.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/data/rows/MonsterRows.h"
#include "host/core/Handle.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Stages {

class WaveSpawner : public AI::NewBaseMonsterSpawner {
public:
    using SpawnRows = std::vector<std::shared_ptr<NewData::MonsterMapData>>;

    // Wave and turn ids are the rows' own values. A plan without rows has no waves: its loop ends
    // at once with IsCompleteSpawning.
    WaveSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::INewMonsterFactory& monsterFactory,
                int maxSpawnAtOnce, SpawnRows spawnPlan, const Host::Bound2D& spawnBound,
                Host::GameObject* spawnEffect, std::string mapDifficultyId);
    ~WaveSpawner() override;  // a waiting loop ends before it touches this spawner again

    virtual int MaxSpawnAtOnce() const { return _maxSpawnAtOnce; }
    // Sets the player-ready flag; the first call also starts the loop.
    void StartSpawn(float delayFirstWave) override;
    // Seen by the loop at the top of its next wave; a wave in progress runs on.
    void TerminateSpawner() override;
    void EnQueueSpawnMonster(int turn, int wave);
    void SpawnMonster(const NewData::MonsterMapData& row);

    int FirstWaveId() const { return _firstWaveId; }
    int TotalNumberOfWaves() const { return _totalNumberOfWaves; }
    int CurrentWaveId() const { return _currentWaveId; }
    int CurrentTurnId() const { return _currentTurnId; }
    bool IsCompleteSpawning() const { return _isCompleteSpawning; }
    bool IsPlayerReady() const { return _playerReady; }
    int AliveMonsterCount() const;
    bool IsWaveClear() const { return AliveMonsterCount() == 0 && _monsterSpawnQueue.empty(); }
    bool IsStageClear() const { return AliveMonsterCount() == 0 && _isCompleteSpawning; }
    const std::deque<std::shared_ptr<NewData::MonsterMapData>>& MonsterSpawnQueue() const { return _monsterSpawnQueue; }
    const SpawnRows& SpawnPlan() const { return _spawnPlan; }

    Host::MulticastEvent<int, int> OnStartTurn;  // wave id, turn id
    Host::MulticastEvent<int, int> OnEndTurn;
    Host::MulticastEvent<int, bool> OnStartWave;  // wave id, is final wave
    Host::MulticastEvent<int, bool> OnEndWave;

private:
    Host::Task<void> Spawn(float delayFirstWave, Host::CancellationToken lifetime);
    Host::Task<void> SpawnNextWaveMonster();
    bool HasWave(int wave) const;

    int _maxSpawnAtOnce = 0;
    SpawnRows _spawnPlan;
    Host::Handle<Host::GameObject> _spawnEffect;
    bool _playerReady = false;
    bool _isCompleteSpawning = false;
    int _firstWaveId = 0;
    int _totalNumberOfWaves = 0;
    std::deque<std::shared_ptr<NewData::MonsterMapData>> _monsterSpawnQueue;
    Host::CancellationTokenSource _cancellation;  // TerminateSpawner
    Host::CancellationTokenSource _lifetime;      // this spawner's end: every wait of the loop ends
    int _currentWaveId = 0;
    int _currentTurnId = 0;
    bool _started = false;
};

}  // namespace Framework::Stages
