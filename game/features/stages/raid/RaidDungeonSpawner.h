#pragma once
// The raid's monsters: each kind of the level comes on its own timer from both sides of the
// arena for as long as the raid lasts, tougher the later it comes. Queued batches come out one
// a frame at most, never sooner than the minimum interval after the last and never while the
// arena holds the maximum; the bosses come once, at the start, off the monster team.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/data/rows/StageRows.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"

namespace Framework::Stages {

class RaidModeManager;

// One kind's timer; it starts high so that every kind comes on the first pass.
struct SpawnQueueTimer {
    std::shared_ptr<RaidMonsterData> Row;
    float Timer = 999.f;
    // The frame's time added; true (and back to 0) once past the kind's frequency.
    bool MonsterSpawnCooldown(float dt);
};

class RaidDungeonSpawner : public AI::NewBaseMonsterSpawner {
public:
    RaidDungeonSpawner(RaidModeManager& raidManager, std::shared_ptr<RaidModeData> raidData,
                       std::shared_ptr<Combat::TeamManager> teamManager, AI::INewMonsterFactory& monsterFactory,
                       const Host::Bound2D& bound, std::string mapDifficultyId);
    ~RaidDungeonSpawner() override;

    // "MaxRaidMonster": the cap of monsters alive.
    int MaxSpawnAtOnce() const;
    // Monsters of this spawner alive now; the bosses are not among them.
    int AliveMonsterCount() const;
    void StartSpawn(float delayFirstWave) override;
    void TerminateSpawner() override;
    void SpawnBossMonster();
    void SpawnGoblinBoss(const RaidMonsterData& row);
    bool TrySpawnMonster(Host::Vector3 position, const RaidMonsterData& row, AI::NpcActor*& monster);
    using AI::NewBaseMonsterSpawner::TrySpawnMonster;

    // One pass of the loop's work, without its wait (the loop runs these every frame).
    void RefreshTimerAndQueueMonsters(float dt);
    void SpawnNextMonsterQueue();
    void SpawnMonster(const RaidMonsterData& row);

    const std::deque<std::shared_ptr<RaidMonsterData>>& MonsterSpawnQueue() const { return _monsterSpawnQueue; }
    const std::vector<SpawnQueueTimer>& QueueTimers() const { return _queueTimers; }
    const std::vector<Host::LifeHandle<AI::NpcActor>>& BossActiveMonsters() const { return _bossActiveMonsters; }
    float RaidTime() const { return _raidTime; }
    void SetRaidTime(float seconds) { _raidTime = seconds; }
    bool IsSpawning() const { return _spawning; }

private:
    Host::Task<void> SpawnAsync(float delayFirstWave, Host::CancellationToken token);
    void ScaleStats(AI::NpcActor& monster) const;
    void Announce(AI::NpcActor& monster);

    RaidModeManager& _raidManager;
    std::shared_ptr<RaidModeData> _raidData;
    std::vector<std::shared_ptr<RaidMonsterData>> _mapData;
    std::deque<std::shared_ptr<RaidMonsterData>> _monsterSpawnQueue;
    Host::CancellationTokenSource _cancellation;
    std::vector<SpawnQueueTimer> _queueTimers;
    float _lastSpawnTime = 0.f;
    float _raidTime = 0.f;
    std::vector<Host::LifeHandle<AI::NpcActor>> _bossActiveMonsters;
    std::shared_ptr<Combat::TeamManager> _teamManager;
    bool _spawning = false;
};

}  // namespace Framework::Stages
