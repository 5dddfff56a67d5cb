/*
 * Plays a spawn plan as one coroutine that goes through the waves by id and through the turns
 * inside each wave, with a queue feeding monsters out under the alive cap. `StartSpawn` launches
 * that loop once; after that it only raises the ready flag, which every finished wave lowers, so
 * the scene calls it again to release the next wave. Two cancellation sources stay apart: one is
 * polled between waves, the other marks the end of the spawner itself.
 */
#include "game/features/stages/WaveSpawner.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/IListExtension.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Stages {

WaveSpawner::WaveSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::INewMonsterFactory& monsterFactory,
                         int maxSpawnAtOnce, SpawnRows spawnPlan, const Host::Bound2D& spawnBound,
                         Host::GameObject* spawnEffect, std::string mapDifficultyId)
    : NewBaseMonsterSpawner(std::move(teamManager), monsterFactory, spawnBound, std::move(mapDifficultyId)),
      _maxSpawnAtOnce(maxSpawnAtOnce),
      _spawnPlan(std::move(spawnPlan)),
      _spawnEffect(spawnEffect) {
    // Null rows go first, since the code from here on dereferences every row unchecked.
    std::erase(_spawnPlan, nullptr);
    if (!_spawnPlan.empty()) {
        // Both ends are wave ids, not counts: rows for waves 2, 4 and 4 give a first wave of 2 and
        // a "total" of 4, and the loop later skips the absent 3.
        const auto [low, high] = std::minmax_element(_spawnPlan.begin(), _spawnPlan.end(),
                                                     [](const auto& a, const auto& b) { return a->Wave < b->Wave; });
        _firstWaveId = (*low)->Wave;
        _totalNumberOfWaves = (*high)->Wave;
    } else {
        // No wave at all: the loop's first test already stands past the last.
        _firstWaveId = 1;
        _totalNumberOfWaves = 0;
    }
    _currentWaveId = _firstWaveId;
}

WaveSpawner::~WaveSpawner() { _lifetime.Cancel(); }

int WaveSpawner::AliveMonsterCount() const {
    int alive = 0;
    for (const auto& monster : ActiveMonsters()) alive += monster ? 1 : 0;
    return alive;
}

void WaveSpawner::StartSpawn(float delayFirstWave) {
    // Raised before the started test, so that a repeat call still releases a loop waiting between
    // waves.
    _playerReady = true;
    if (_started) return;
    _started = true;
    Spawn(delayFirstWave, _lifetime.Token()).Forget();
}

void WaveSpawner::TerminateSpawner() { _cancellation.Cancel(); }

bool WaveSpawner::HasWave(int wave) const {
    return std::any_of(_spawnPlan.begin(), _spawnPlan.end(), [wave](const auto& row) { return row->Wave == wave; });
}

void WaveSpawner::EnQueueSpawnMonster(int turn, int wave) {
    std::vector<std::shared_ptr<NewData::MonsterMapData>> rows;
    for (const auto& row : _spawnPlan)
        if (row->Turn == turn && row->Wave == wave) rows.push_back(row);
    // Only the new turn's rows are shuffled, so rows already queued keep their place ahead of
    // them.
    Tallowpine::Util::IListExtension::Shuffle(rows);
    _monsterSpawnQueue.insert(_monsterSpawnQueue.end(), rows.begin(), rows.end());
}

Host::Task<void> WaveSpawner::Spawn(float delayFirstWave, Host::CancellationToken lifetime) {
    // Every await throws once the spawner is gone (its scene has left); nothing here is touched then.
    _isCompleteSpawning = false;
    _started = true;
    try {
        // Cuts the delay to whole milliseconds: 1.2345 s becomes 1.234 s.
        co_await Host::Delay(std::trunc(static_cast<double>(delayFirstWave) * 1000.0) / 1000.0);
        while (_currentWaveId <= _totalNumberOfWaves) {
            _cancellation.Token().ThrowIfCancellationRequested();
            co_await Host::WaitUntil([this] { return _playerReady; });
            co_await SpawnNextWaveMonster();
        }
    } catch (const Host::OperationCanceled& e) {
        // The token is a parameter and lives in the coroutine's own frame, so it can be read after
        // the spawner is destroyed. Returning here skips the member write at the end. A
        // termination is logged instead and still leaves the spawner marked complete.
        if (lifetime.IsCancellationRequested()) co_return;
        Host::Log::Exception(std::string("WaveSpawner: ") + e.what());
    } catch (const std::exception& e) {
        if (lifetime.IsCancellationRequested()) co_return;
        Host::Log::Exception(std::string("WaveSpawner: ") + e.what());
    }
    _isCompleteSpawning = true;
}

Host::Task<void> WaveSpawner::SpawnNextWaveMonster() {
    const int wave = _currentWaveId;
    // A gap in the wave ids is stepped over without events and without lowering the ready flag.
    if (!HasWave(wave)) {
        ++_currentWaveId;
        co_return;
    }
    const bool final = wave == _totalNumberOfWaves;
    OnStartWave.Invoke(wave, final);
    int maxTurn = 0;
    // Turns run from 0 to the highest one named. With rows for turns 0 and 2 only, turn 1 still
    // raises its start and end events around an empty queue.
    for (const auto& row : _spawnPlan)
        if (row->Wave == wave) maxTurn = std::max(maxTurn, row->Turn);
    while (_currentTurnId <= maxTurn) {
        const int turn = _currentTurnId;
        OnStartTurn.Invoke(wave, turn);
        EnQueueSpawnMonster(turn, wave);
        for (;;) {
            if (_monsterSpawnQueue.empty()) {
                co_await Host::WaitUntil([this] { return AliveMonsterCount() == 0; });
                break;
            }
            // At the cap the queue is tried again each frame: with a cap of 3 and 5 rows, the
            // fourth monster waits for a death.
            if (AliveMonsterCount() >= MaxSpawnAtOnce()) {
                co_await Host::NextFrame();
                continue;
            }
            const std::shared_ptr<NewData::MonsterMapData> row = _monsterSpawnQueue.front();
            _monsterSpawnQueue.pop_front();
            SpawnMonster(*row);
        }
        OnEndTurn.Invoke(wave, turn);
        ++_currentTurnId;
    }
    co_await Host::WaitUntil([this] { return IsWaveClear(); });
    // Lowered before the event, so a listener that calls `StartSpawn` from `OnEndWave` is not
    // overruled. The wave id advances only afterwards, so listeners still read the finished wave
    // from `CurrentWaveId`.
    _playerReady = false;
    OnEndWave.Invoke(wave, final);
    _currentTurnId = 0;
    ++_currentWaveId;
}

void WaveSpawner::SpawnMonster(const NewData::MonsterMapData& row) {
    const Host::Bound2D& bound = SpawnBound();
    const Host::Vector3 at{Host::Random::Range(bound.XLow, bound.XHigh), 0.f, 0.f};
    AI::NpcActor* monster = nullptr;
    // A row without a template is used up: the base logged it.
    if (!TrySpawnMonster(at, row.EnemyId, row.Level, row.EliteId, monster)) return;
    // Tied to this spawner before the broadcast, so listeners meet a monster that already has its
    // spawner.
    monster->SetNewSpawner(this);
    if (Host::GameObject* effect = _spawnEffect.get()) {
        Tallowpine::Pooling::Spawned copy = Tallowpine::Pooling::PoolFactory::Spawn(*effect, at, Host::Rotation::identity());
        if (Host::GameObject* shown = copy.get()) ReturnSpawnEffectAfterItsAnimation(*shown);
    }
    Tallowpine::EventSystem::Messenger::Broadcast<AI::NpcActor*>("SpawnMonster", monster);
}

}  // namespace Framework::Stages
