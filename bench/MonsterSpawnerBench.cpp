// Making monsters: 50 first-generation goblins with two affixes each through the adventure
// spawner (the row's stats, growth, jitter, experience, the affixes, the bound and team 1) from a
// warm pool, against spawning the same template 50 times from the pool bare. Giving them back is
// outside the timing in both.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/HeroBenchKit.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/features/items/Affixes.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"

namespace {

// One number for the batch, the spawner's limit, the warmed pool and the reserved vectors. They
// have to agree: a smaller pool would put the making of new copies into the timing.
constexpr int kSpawnerBenchMonsters = 50;

// The factory is built from the database and the affixes, and the spawner from the factory, the
// row and the room. Members are destroyed in reverse order, so the spawner goes before what it was
// given; keep the declarations in this order.
struct SpawnerBenchStage {
    std::shared_ptr<Framework::Combat::TeamManager> teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    Framework::Items::AffixFactory affixes;
    std::unique_ptr<Framework::Monsters::MonsterDatabase> database;
    std::unique_ptr<Framework::Monsters::MonsterFactory> factory;
    Framework::AdventureLevelData row;
    Host::Bound2D room;
    std::shared_ptr<Framework::Stages::AdventureSpawner> spawner;
    // Not owned here: it points at the registry's template.
    Host::GameObject* goblin = nullptr;
};

// Returned by pointer so that the members handed on by reference keep their addresses.
std::unique_ptr<SpawnerBenchStage> MakeSpawnerBenchStage() {
    HeroBenchKit::ResetWorld();  // the engine, the seed, the skeletons and the pools
    Host::Log::SetEnabled(false);
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");

    auto stage = std::make_unique<SpawnerBenchStage>();
    stage->affixes.AddAffixCreator(std::make_shared<Framework::Items::StatAffixCreator>());
    auto goblinRow = std::make_shared<Framework::MonsterData>();
    goblinRow->Id = "goblin";
    goblinRow->Tags = {"Monster", "Melee"};
    goblinRow->Hp = 100.f;
    goblinRow->iHp = 1.1f;
    goblinRow->Damage = 10.f;
    goblinRow->iDamage = 1.08f;
    goblinRow->Speed = 2.f;
    std::vector<std::shared_ptr<Framework::MonsterAffixData>> affixRows;
    // Both rows are Rare, so a Rare goblin has exactly these two to draw from, MA_Rare_Hp and
    // MA_Rare_Damage.
    for (const char* stat : {"Hp", "Damage"}) {
        auto affix = std::make_shared<Framework::MonsterAffixData>();
        affix->Id = std::string("MA_Rare_") + stat;
        affix->MonsterRarity = Framework::MonsterRarity::Rare;
        affix->Params = {"Stat", stat, "PercentAdd", "0.5", "0.5"};
        affixRows.push_back(affix);
    }
    stage->database = std::make_unique<Framework::Monsters::MonsterDatabase>(
        std::vector<std::shared_ptr<Framework::MonsterData>>{goblinRow}, affixRows,
        std::vector<std::shared_ptr<Framework::MonsterExpData>>{});
    stage->factory = std::make_unique<Framework::Monsters::MonsterFactory>(*stage->database, stage->affixes);
    stage->row.MaxAtOnce = kSpawnerBenchMonsters;
    // The benches place monster i at x = 0.4 * i, so the last one stands at 19.6, still within the
    // 20 given here.
    stage->room.Set(0.f, 20.f, 0.f, 10.f);
    stage->spawner = std::make_shared<Framework::Stages::AdventureSpawner>(stage->teams, *stage->factory, stage->row,
                                                                           stage->room, 10, nullptr);
    stage->goblin = Host::TemplateRegistry::Get("monsters/MeleeGoblin").get();
    // The name must match the row's Id above and the name the bench passes to SpawnMonster.
    stage->spawner->AddMonsterTemplate("goblin", *stage->goblin);
    // Warms the pool of the very template both benches spawn from, so the first batch finds its 50
    // copies ready.
    Tallowpine::Pooling::PoolManager::WarmPool(*stage->goblin, kSpawnerBenchMonsters);
    return stage;
}

// Called while the caller still holds its stage, so the spawner and the teams are destroyed after
// the engine and the singletons have been reset.
void EndSpawnerBench() {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(true);
}

void BM_FiftyAffixedMonstersThroughTheSpawner(benchmark::State& state) {
    auto stage = MakeSpawnerBenchStage();
    std::vector<Framework::AI::NpcActor*> made;
    // Reserved once; clear() keeps the capacity, so push_back doesn't allocate inside the timing.
    made.reserve(kSpawnerBenchMonsters);
    for (auto _ : state) {
        for (int i = 0; i < kSpawnerBenchMonsters; ++i)
            made.push_back(stage->spawner->SpawnMonster("goblin", Framework::MonsterRarity::Rare,
                                                        {0.4f * static_cast<float>(i), 0.f, 0.f}));
        // Paused once per batch and not per monster, because pausing and resuming have a cost of
        // their own.
        state.PauseTiming();
        // Dead and given back, as a stage's deaths would: the next life starts bare.
        for (Framework::AI::NpcActor* monster : made) {
            // The type is written out so that the message carries an Actor*, though monster is an
            // NpcActor*. Despawn comes last, as the steps before it still use the monster.
            Tallowpine::EventSystem::Messenger::Broadcast<Framework::Character::Actor*>("acdie", monster);
            stage->teams->RemoveActor(1, *monster);
            monster->SetIsDead(true);
            Tallowpine::Pooling::PoolFactory::Despawn(&monster->gameObject());
        }
        made.clear();
        state.ResumeTiming();
    }
    // Asks the database which rows are open to a Rare goblin. Two were built, so a reading other
    // than 2 means the timing covers a different amount of affix work.
    state.counters["affixes/monster"] = static_cast<double>(stage->database->GetAvailableMonsterAffixData(
        "goblin", Framework::MonsterRarity::Rare).size());
    EndSpawnerBench();
}

// Uses the same stage, pool and positions but goes past the spawner, so the gap between the two
// benches is the cost of dressing the monsters.
void BM_FiftyBareSpawnsFromThePool(benchmark::State& state) {
    auto stage = MakeSpawnerBenchStage();
    std::vector<Host::GameObject*> made;
    made.reserve(kSpawnerBenchMonsters);
    for (auto _ : state) {
        for (int i = 0; i < kSpawnerBenchMonsters; ++i)
            made.push_back(Tallowpine::Pooling::PoolFactory::Spawn(*stage->goblin, {0.4f * static_cast<float>(i), 0.f, 0.f},
                                                                   Host::Rotation::identity())
                               .get());
        state.PauseTiming();
        // Despawn alone is enough here: these objects joined no team and were never marked dead.
        for (Host::GameObject* object : made) Tallowpine::Pooling::PoolFactory::Despawn(object);
        made.clear();
        state.ResumeTiming();
    }
    EndSpawnerBench();
}

// One iteration makes 50 monsters, so 100,000 ns in the report means 2,000 ns for each.
BENCHMARK(BM_FiftyAffixedMonstersThroughTheSpawner);
BENCHMARK(BM_FiftyBareSpawnsFromThePool);

}  // namespace
