/*
 * Spawns the monsters of an adventure stage or a tower floor from up to three waves, each divided
 * into turns of a monster count and a rest time. SpawnWaves is the coroutine that drives it: it
 * shuffles the wave's ids, spawns them turn by turn under a cap, then waits until the wave is
 * clear and the next one is released. OnActorDie takes the dead off the spawned list and ends the
 * remaining monsters when a boss falls. The two classes at the end only supply the row and its
 * name.
 */
#include "game/features/stages/TurnListSpawners.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/IListExtension.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework::Stages {

// The duration of the entry on track 0 serves as the despawn delay. Without a skeleton, a state or
// a current entry, no despawn is scheduled here.
void ReturnSpawnEffectAfterItsAnimation(Host::GameObject& effect) {
    auto* skeleton = effect.GetComponentInChildren<Host::Skeleton::SkeletonAnimation>();
    const Host::Skeleton::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    const Host::Skeleton::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
    if (entry) Tallowpine::Pooling::PoolFactory::Despawn(&effect, entry->duration());
}

namespace {

// Each flag adds 0 or 1, so a row with its first two lists and no third gives 2.
int PresentTurnLists(const WaveColumns& row) {
    return static_cast<int>(row.HasWave1) + static_cast<int>(row.HasWave2) + static_cast<int>(row.HasWave3);
}

}  // namespace

TurnListSpawner::TurnListSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::IMonsterFactory& monsterFactory,
                                 const WaveColumns& row, std::string rowName, const Host::Bound2D& spawnBound,
                                 int monsterLevel, Host::GameObject* spawnEffect)
    : BaseMonsterSpawner(std::move(teamManager), monsterFactory, spawnBound, monsterLevel),
      _row(row),
      _rowName(std::move(rowName)),
      _spawnEffect(spawnEffect),
      _dieListener("acdie", Host::Callback<Character::Actor*>::Bind<&TurnListSpawner::OnActorDie>(*this)) {
    // Negative numbers are raised to 0 first, since the cast to an unsigned size would turn -1
    // into an enormous reservation.
    _spawnOrder.reserve(static_cast<std::size_t>(std::max(0, row.TotalMonsterNumber)));
    _spawnedMonsters.reserve(static_cast<std::size_t>(std::max(0, row.MaxAtOnce)));
    // The row numbers its waves from 1, this array from 0.
    for (int w = 0; w < 3; ++w) _waves[w] = {row.MonstersOfWave(w + 1), row.TurnsOfWave(w + 1)};
    // Counted as present, used from the first: an absent list before a present one reads as empty.
    SetTotalNumberOfWaves(PresentTurnLists(row));
}

void TurnListSpawner::AddToSpawnedActor(Character::Actor& actor) { _spawnedMonsters.emplace_back(actor); }

// Writes each id once per monster and then shuffles: 2 of A and 1 of B become three entries in
// random order. The turns take consecutive slices of this list.
void TurnListSpawner::ArrangeSpawnOrder(std::span<const Data::WaveMonsterInfo> waveMonsters) {
    _spawnOrder.clear();
    for (const Data::WaveMonsterInfo& info : waveMonsters)
        for (int i = 0; i < info.MonsterNumber; ++i) _spawnOrder.push_back(info.MonsterId);
    Tallowpine::Util::IListExtension::Shuffle(_spawnOrder);
}

void TurnListSpawner::OnActorDie(Character::Actor* actor) {
    // A null actor matches no entry, so neither it nor an actor that is not on the list gets past
    // the check below.
    auto it = std::find_if(_spawnedMonsters.begin(), _spawnedMonsters.end(),
                           [&](const Host::LifeHandle<Character::Actor>& h) { return actor && h.get() == actor; });
    if (it == _spawnedMonsters.end()) return;
    // The actor leaves the list before the boss test, so a boss is not in the copy made of the
    // others.
    _spawnedMonsters.erase(it);
    if (!actor->Tags().HasTag("Boss")) return;
    // The rest die through their own death states, which come back here: walk a copy.
    _dyingMinions.assign(_spawnedMonsters.begin(), _spawnedMonsters.end());
    for (const auto& minion : _dyingMinions) {
        // Empty when this monster has already gone, for instance through an earlier death in this
        // loop.
        Character::Actor* alive = minion.get();
        if (!alive) continue;
        // Invincibility is lifted first so that it cannot hold off the zero health that follows.
        alive->Health().SetInvincible(false);
        alive->Health().SetCurrentHealth(0.f);
    }
    _dyingMinions.clear();
}

void TurnListSpawner::SpawnTurnMonster(const std::string& id) {
    const Host::Bound2D& bound = SpawnBound();
    // Only x is random, within the bound as it stands at this spawn. The effect and the monster
    // share the point.
    const Host::Vector3 at{Host::Random::Range(bound.XLow, bound.XHigh), 0.f, 0.f};
    if (Host::GameObject* effect = _spawnEffect.get()) {
        Tallowpine::Pooling::Spawned copy =
            Tallowpine::Pooling::PoolFactory::Spawn(*effect, at, Host::Rotation::identity());
        if (Host::GameObject* shown = copy.get()) ReturnSpawnEffectAfterItsAnimation(*shown);
    }
    // An id without a template spawns nothing (the lookup logged it) and counts for nothing.
    if (AI::NpcActor* monster = SpawnMonster(id, MonsterRarity::Normal, at)) monster->SetSpawner(this);
}

// The coroutine uses this object after every suspension, so the spawner has to outlive the task.
Host::Task<void> TurnListSpawner::SpawnWaves(float delay, bool startDelay) {
    if (startDelay) co_await Host::Delay(delay);
    const int cap = _row.MaxAtOnce;
    for (int w = 0; w < TotalNumberOfWaves(); ++w) {
        const std::span<const Host::Vector2> turns = _waves[w].Turns;
        ArrangeSpawnOrder(_waves[w].WaveMonsterInfo);
        const bool last = w + 1 == TotalNumberOfWaves();
        // _currentWaveId changes only after this event and the boss's spawn, so listeners must
        // rely on the index passed to them.
        OnStartWave.Invoke(w, last);
        // The boss: at the right edge, before the first turn, without the effect or the cap.
        if (last && !_row.BossId.empty()) {
            if (AI::NpcActor* boss = SpawnMonster(_row.BossId, MonsterRarity::Legendary, {SpawnBound().XHigh, 0.f, 0.f})) {
                boss->SetSpawner(this);
                OnSpawnBoss.Invoke(*boss);
            }
        }
        _currentWaveId = w;
        int start = 0;
        for (int t = 0; t < static_cast<int>(turns.size()); ++t) {
            _currentTurnId = t;
            OnStartTurn.Invoke(_currentWaveId, t);
            // A turn is a vector whose x is the monster count, cut to a whole number, and whose y
            // is the rest after it.
            const int count = static_cast<int>(turns[static_cast<std::size_t>(t)].x);
            const float rest = turns[static_cast<std::size_t>(t)].y;
            // With 5 monsters and turns of 3 and 4, the first turn takes entries 0 to 2; the
            // second would end at 7, is cut to 5 with a warning, and spawns 2.
            int end = start + std::max(0, count);
            if (end > static_cast<int>(_spawnOrder.size())) {
                Host::Log::Warning("Turn " + std::to_string(t + 1) + " of wave " + std::to_string(w + 1) + " of " + _rowName +
                                   " asks for more monsters than the wave holds");
                end = static_cast<int>(_spawnOrder.size());
            }
            for (int i = start; i < end; ++i) {
                // With a cap of 3, the third living monster holds the loop here frame by frame
                // until one dies. The cap must be at least 1, as a count never drops below 0.
                SpawnTurnMonster(_spawnOrder[static_cast<std::size_t>(i)]);
                // The cap is tested after each spawn: a turn's first monster always comes.
                while (SpawnedCount() >= cap) co_await Host::NextFrame();
            }
            start = std::max(start, end);
            // Passes the number of turns finished, where OnStartTurn passed the index: the first
            // turn starts as 0 and ends as 1.
            OnEndTurn.Invoke(_currentWaveId, t + 1);
            co_await Host::Delay(rest);
        }
        // Raised before OnEndWave, so a listener that lowers it there releases the next wave.
        // Raising it afterwards would lose that release.
        _waitForNextWave = true;
        co_await Host::WaitUntil([this] { return IsWaveClear(); });
        OnEndWave.Invoke(w, last);
        if (!last) co_await Host::WaitWhile([this] { return _waitForNextWave; });
    }
    // Reached once the last wave is clear, not when its last monster appears.
    SetIsCompleteSpawning(true);
}

// The level data goes up as the wave columns, and the "stage" name with its id appears in the turn
// warning.
AdventureSpawner::AdventureSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::IMonsterFactory& monsterFactory,
                                   const AdventureLevelData& levelData, const Host::Bound2D& spawnBound, int monsterLevel,
                                   Host::GameObject* spawnEffect)
    : TurnListSpawner(std::move(teamManager), monsterFactory, levelData, "stage " + levelData.Id, spawnBound, monsterLevel,
                      spawnEffect),
      _levelData(levelData) {}

// Works as AdventureSpawner does, with a floor's row and "floor" in the warning.
TowerWaveSpawner::TowerWaveSpawner(std::shared_ptr<Combat::TeamManager> teamManager, AI::IMonsterFactory& monsterFactory,
                                   const TowerFloorData& floorData, const Host::Bound2D& spawnBound, int monsterLevel,
                                   Host::GameObject* spawnEffect)
    : TurnListSpawner(std::move(teamManager), monsterFactory, floorData, "floor " + floorData.Id, spawnBound, monsterLevel,
                      spawnEffect),
      _floorData(floorData) {}

}  // namespace Framework::Stages
