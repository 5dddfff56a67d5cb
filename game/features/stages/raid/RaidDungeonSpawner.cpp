/*
 * Runs a coroutine that turns timers into a queue of batches and the queue into monsters. The
 * constructor sorts the level's rows by the sign of SpawnFrequency: positive rows get a timer,
 * negative ones are bosses and wait for SpawnBossMonster. Each pass of the loop adds to _raidTime,
 * advances the timers and then lets out at most one batch. Batches and bosses alike go through
 * TrySpawnMonster, which scales health and armour by _raidTime, and are then announced. Restart,
 * TerminateSpawner and the destructor all end the loop by cancelling its token.
 */
#include "game/features/stages/raid/RaidDungeonSpawner.h"

#include <cmath>
#include <exception>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/Config.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Stages {

namespace StatKeys = Attributes::StatKeys;

// The excess is dropped: at a frequency of 5, a timer at 5.0 still waits, and one at 5.2 fires and
// restarts from 0, not 0.2. One call gives one batch at most, however long the frame was.
bool SpawnQueueTimer::MonsterSpawnCooldown(float dt) {
    Timer += dt;
    if (Timer <= Row->SpawnFrequency) return false;
    Timer = 0.f;
    return true;
}

// The base is built before the members, so it has to get a copy of teamManager; the move into
// _teamManager comes after. raidManager is kept by reference and must outlive this spawner.
RaidDungeonSpawner::RaidDungeonSpawner(RaidModeManager& raidManager, std::shared_ptr<RaidModeData> raidData,
                                       std::shared_ptr<Combat::TeamManager> teamManager, AI::INewMonsterFactory& monsterFactory,
                                       const Host::Bound2D& bound, std::string mapDifficultyId)
    : NewBaseMonsterSpawner(teamManager, monsterFactory, bound, std::move(mapDifficultyId)),
      _raidManager(raidManager),
      _raidData(std::move(raidData)),
      _teamManager(std::move(teamManager)) {
    // The parameter has been moved from, so only the member can be used here. Without raid data
    // there are no rows, and neither timers nor bosses.
    if (_raidData) _mapData = _raidManager.GetRaidMapData(*_raidData);
    for (const auto& row : _mapData)
        if (row->SpawnFrequency > 0.f) _queueTimers.push_back({.Row = row});
}

// A loop still waiting is told to stop before this spawner goes.
RaidDungeonSpawner::~RaidDungeonSpawner() { _cancellation.Cancel(); }

int RaidDungeonSpawner::MaxSpawnAtOnce() const { return Data::Config::MaxRaidMonster; }

int RaidDungeonSpawner::AliveMonsterCount() const {
    int alive = 0;
    // Handles that test false are left out, so this can be lower than the size of the list.
    for (const auto& monster : ActiveMonsters()) alive += monster ? 1 : 0;
    return alive;
}

void RaidDungeonSpawner::StartSpawn(float delayFirstWave) {
    // A restart ends the running loop first: a replaced source never cancels its old tokens.
    _cancellation.Cancel();
    _cancellation = Host::CancellationTokenSource();
    // Nobody awaits the task, so SpawnAsync has to catch its own exceptions. The raid time, timers
    // and queue carry over from an earlier run.
    SpawnAsync(delayFirstWave, _cancellation.Token()).Forget();
}

void RaidDungeonSpawner::TerminateSpawner() {
    _cancellation.Cancel();
    // Set here because the cancelled loop leaves without touching the flag.
    _spawning = false;
}

Host::Task<void> RaidDungeonSpawner::SpawnAsync(float delayFirstWave, Host::CancellationToken token) {
    // Every await throws once cancelled, before this spawner is touched again.
    try {
        _spawning = true;
        // Cut to whole milliseconds: 1.2345 s becomes 1.234 s.
        co_await Host::Delay(std::trunc(static_cast<double>(delayFirstWave) * 1000.0) / 1000.0);
        for (;;) {
            const float dt = Host::Time::deltaTime();
            // Grows only while the loop runs, so the delay before the first wave does not make
            // monsters tougher.
            _raidTime += dt;
            if (token.IsCancellationRequested()) break;
            // Timers go first, so a batch that falls due can leave the queue in the same frame.
            RefreshTimerAndQueueMonsters(dt);
            SpawnNextMonsterQueue();
            co_await Host::NextFrame();
        }
        _spawning = false;
    } catch (const Host::OperationCanceled&) {
        // No member is written here: the spawner may be gone, or a restart may have set _spawning
        // to true for its new loop.
        co_return;
    } catch (const std::exception& e) {
        Host::Log::Exception(std::string("RaidDungeonSpawner: ") + e.what());
    }
}

// Timers run on while the arena is full, so batches pile up: a kind with a frequency of 10 adds
// about three in 35 seconds.
void RaidDungeonSpawner::RefreshTimerAndQueueMonsters(float dt) {
    for (SpawnQueueTimer& timer : _queueTimers)
        if (timer.MonsterSpawnCooldown(dt)) _monsterSpawnQueue.push_back(timer.Row);
}

void RaidDungeonSpawner::SpawnNextMonsterQueue() {
    if (AliveMonsterCount() >= Data::Config::MaxRaidMonster || _monsterSpawnQueue.empty()) return;
    const float now = Host::Time::time();
    if (now <= _lastSpawnTime + Data::Config::MinimumSpawnTimeInterval) return;
    // The pointer is copied out because pop_front destroys the queue's own entry.
    const std::shared_ptr<RaidMonsterData> row = _monsterSpawnQueue.front();
    _monsterSpawnQueue.pop_front();
    SpawnMonster(*row);
    // The interval starts anew even if no monster of the batch could be spawned.
    _lastSpawnTime = now;
}

void RaidDungeonSpawner::SpawnMonster(const RaidMonsterData& row) {
    // The cap was tested for the whole batch, which may take the count past it.
    const int side = Host::Random::Range(0, 2);
    for (int i = 0; i < row.NumberSpawn; ++i) {
        // Monsters alternate between the sides, half a unit outside the bound. With side 0, a
        // batch of three puts numbers 0 and 2 on the left and 1 on the right; side 1 swaps them.
        const float x = i % 2 == side ? SpawnBound().XLow - 0.5f : SpawnBound().XHigh + 0.5f;
        AI::NpcActor* monster = nullptr;
        if (TrySpawnMonster({x, 0.f, 0.f}, row, monster)) Announce(*monster);
    }
}

void RaidDungeonSpawner::Announce(AI::NpcActor& monster) {
    // The spawner is set before the broadcast, so listeners already find it on the monster.
    monster.SetNewSpawner(this);
    Tallowpine::EventSystem::Messenger::Broadcast<AI::NpcActor*>("SpawnMonster", &monster);
}

// The loop never calls this, and neither the cap nor the minimum interval is tested. Each call
// brings the bosses again.
void RaidDungeonSpawner::SpawnBossMonster() {
    for (const auto& row : _mapData)
        if (row->SpawnFrequency < 0.f) SpawnGoblinBoss(*row);
}

void RaidDungeonSpawner::SpawnGoblinBoss(const RaidMonsterData& row) {
    AI::NpcActor* boss = nullptr;
    if (!TrySpawnMonster({0.f, 0.f, 0.f}, row, boss)) return;
    Announce(*boss);
    // NumberSpawn is not followed for a boss: one comes per row, whatever the number.
    if (row.NumberSpawn > 1) Host::Log::Warning("Spawn Boss Monster not suppose to have Spawn Number. This might be Data Typo");
    // Off the monster team and the count: a boss neither fills the arena nor is a monster the raid counts.
    _teamManager->RemoveActor(1, *boss);
    RemoveActiveMonster(*boss);
    // Once off the active list, the boss is still reachable through BossActiveMonsters.
    _bossActiveMonsters.emplace_back(*boss);
}

// Scaling comes only after the base has succeeded, since monster is dereferenced there. On false,
// callers leave the pointer alone.
bool RaidDungeonSpawner::TrySpawnMonster(Host::Vector3 position, const RaidMonsterData& row, AI::NpcActor*& monster) {
    if (!NewBaseMonsterSpawner::TrySpawnMonster(position, row.MonsterId, row.Level, 0, monster)) return false;
    ScaleStats(*monster);
    return true;
}

void RaidDungeonSpawner::ScaleStats(AI::NpcActor& monster) const {
    if (!_raidData) return;
    const RaidModeData& raid = *_raidData;
    // Whole steps only, and a period of 0 or less means no growth, which also avoids dividing by
    // zero.
    auto steps = [this](float seconds) { return seconds > 0.f ? std::trunc(_raidTime / seconds) : 0.f; };
    Attributes::IStatGroup& stats = monster.Stats();
    // The growth is added after the multiplier and not scaled by it. At 95 s with HpSec 30, HpAdd
    // 100, HpMod 1.5 and a base of 200: 3 steps give 300, plus 200 x 1.5 = 300, so 600.
    const float hp = raid.HpAdd * steps(raid.HpSec) + stats.GetValue(StatKeys::Hp, 0.f) * raid.HpMod;
    const float armor = raid.DefAdd * steps(raid.DefSec) + stats.GetValue(StatKeys::Armor, 0.f) * raid.DefMod;
    stats.SetBaseValue(StatKeys::Hp, hp, true);
    stats.SetBaseValue(StatKeys::Armor, armor, true);
}

}  // namespace Framework::Stages
