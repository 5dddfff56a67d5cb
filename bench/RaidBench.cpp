// A raid frame: 20 goblins at the cap under their brains with the raid spawner's loop ticking its
// five timers and testing its queue every frame, against the same 20 goblins' frame with the loop
// stopped. The allocation counter shows the loop's pass allocates nothing once its queue is grown.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/HeroBenchKit.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/stats/StatKey.h"
#include "game/data/rows/SheetRowClasses.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/LocalizationRows.h"
#include "game/features/stages/raid/RaidDungeonSpawner.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

// One number serves as the spawner's cap, the size of the warmed pool and the fill the setup waits
// for.
constexpr int kRaidBenchMonsters = 20;
constexpr float kRaidBenchFrame = 1.f / 60.f;

// Every monster the pool's goblin with its base "Hp" and "Armor".
class RaidBenchFactory : public Framework::AI::INewMonsterFactory {
public:
    // Ignores the id and level arguments, so whatever kind a batch asks for comes out as a copy of
    // the given template. Returns null when the pool yields nothing.
    Framework::AI::NpcActor* CreateMonster(Host::GameObject& monsterTemplate, const std::string&, int, const std::string&, int) override {
        Framework::AI::NpcActor* m = Tallowpine::Pooling::PoolFactory::Spawn<Framework::AI::NpcActor>(monsterTemplate).get();
        if (!m) return nullptr;
        namespace Keys = Framework::Attributes::StatKeys;
        // A pooled goblin can come back with the stats of an earlier life, so each is added only
        // where it is absent.
        if (!m->Stats().HasStat(Keys::Hp)) m->Stats().AddStat(Keys::Hp, 100.f, 0.f, 1e9f);
        if (!m->Stats().HasStat(Keys::Armor)) m->Stats().AddStat(Keys::Armor, 10.f, 0.f, 1e9f);
        return m;
    }
};

// Members are destroyed in reverse order, so the spawner, declared last, is let go before the
// arena, factory, teams and manager it was constructed with, and the manager before its table and
// hub. Keep that order when adding members.
struct RaidBenchStage {
    Framework::BareHubPtr hub;
    // Only a placeholder; MakeRaidBenchStage assigns the real table before the manager is built on
    // it.
    Framework::Data::RSDAsset table{"Raid", {}, ""};
    std::unique_ptr<Framework::Stages::RaidModeManager> manager;
    std::shared_ptr<Framework::Combat::TeamManager> teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    RaidBenchFactory factory;
    Host::Bound2D arena;
    std::shared_ptr<Framework::Stages::RaidDungeonSpawner> spawner;
};

// Builds the raid's data in memory: one raid row whose SpawnMapData names the second sheet,
// "Raid_Bench", so the two names must agree. That sheet holds five goblin rows of two spawns each,
// differing only in SpawnFrequency, "1" to "5". Numbers are written as text cells.
Framework::Data::RSDAsset RaidBenchTable() {
    using Framework::Data::RSDSheetDesc;
    std::string kinds;
    for (int i = 1; i <= 5; ++i)
        kinds += std::string(i > 1 ? ", " : "") + R"({"MonsterId": "goblin", "SpawnFrequency": ")" + std::to_string(i) +
                 R"(", "Level": "1", "NumberSpawn": "2"})";
    Framework::Data::RSDAsset asset(
        "Raid", {RSDSheetDesc("RaidModeData", "Framework.RaidModeData"), RSDSheetDesc("Raid_Bench", "Framework.RaidMonsterData")},
        R"({"RaidModeData": [{"RaidType": "Gold", "RaidId": "Bench", "PowerRequired": "0", "Rewards": "Currency;Gold;1",
            "SpawnMapData": "Raid_Bench", "DefMod": "1", "HpMod": "1", "DefAdd": "1", "HpAdd": "10", "DefSec": "10", "HpSec": "10"}],
            "Raid_Bench": [)" + kinds + "]}");
    // Both groups of row classes are registered before Init is handed a serializer built on this
    // registry.
    auto registry = std::make_shared<Framework::Data::RowTypeRegistry>();
    Framework::RegisterSheetRowClasses(*registry);
    Framework::Data::RegisterLocalizationRows(*registry);
    asset.Init(std::make_shared<Framework::Data::RSDSerializerDefaultLit>(registry));
    return asset;
}

// The arena filled to the cap by the spawner's own batches, its loop running (or stopped).
std::unique_ptr<RaidBenchStage> MakeRaidBenchStage(bool loop) {
    HeroBenchKit::ResetWorld();
    Host::Log::SetEnabled(false);
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    // These are static settings that outlive the stage; EndRaidBench puts them back with
    // Config::Reset.
    Framework::Data::Config::MaxRaidMonster = kRaidBenchMonsters;
    Framework::Data::Config::MinimumSpawnTimeInterval = 0.f;
    // Kept on the heap so that the table, factory and arena passed to the manager and spawner keep
    // their addresses when the stage is returned.
    auto stage = std::make_unique<RaidBenchStage>();
    stage->hub = Framework::MakeBareHub();
    stage->table = RaidBenchTable();
    stage->manager = std::make_unique<Framework::Stages::RaidModeManager>(*stage->hub->VipManager, stage->table);
    stage->arena.Set(-10.f, 10.f, 0.f, 10.f);
    stage->spawner = std::make_shared<Framework::Stages::RaidDungeonSpawner>(*stage->manager, stage->manager->Rows().front(),
                                                                             stage->teams, stage->factory, stage->arena, "0");
    Host::GameObject* goblin = Host::TemplateRegistry::Get("monsters/MeleeGoblin").get();
    stage->spawner->AddMonsterTemplate("goblin", *goblin);
    Tallowpine::Pooling::PoolManager::WarmPool(*goblin, kRaidBenchMonsters);
    stage->spawner->StartSpawn(0.f);
    // Stops at the cap or after 600 frames, 10 seconds of game time, so a spawner that never fills
    // the arena cannot hang the setup. A short fill shows up in the "alive" counter.
    for (int i = 0; i < 600 && stage->spawner->AliveMonsterCount() < kRaidBenchMonsters; ++i) Host::Engine::Step(kRaidBenchFrame);
    // A few seconds more, so the queue has grown to what the timers keep adding.
    for (int i = 0; i < 300; ++i) Host::Engine::Step(kRaidBenchFrame);
    // Stopped only after the arena is full, so both variants go through the same filling and
    // settling and differ just in the loop.
    if (!loop) stage->spawner->TerminateSpawner();
    Host::Engine::Step(kRaidBenchFrame);
    return stage;
}

void EndRaidBench(std::unique_ptr<RaidBenchStage>& stage) {
    // In the stopped variant this is the second call on the same spawner, so TerminateSpawner has
    // to accept a repeat.
    stage->spawner->TerminateSpawner();
    // One frame runs after the stop while the stage still stands; only then is it released, and
    // the global registries are cleared after it.
    Host::Engine::Step(kRaidBenchFrame);
    stage.reset();
    Tallowpine::EventSystem::Messenger::Reset();
    Framework::Data::Config::Reset();
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(true);
}

void RunRaidFrames(benchmark::State& state, bool loop) {
    auto stage = MakeRaidBenchStage(loop);
    // Taken once the stage is built, so the allocations of filling and warming stay out of the
    // figure.
    const std::size_t before = Bench::AllocationCounter::count();
    std::size_t frames = 0;
    for (auto _ : state) {
        Host::Engine::Step(kRaidBenchFrame);
        ++frames;
    }
    // Read before EndRaidBench frees the stage. The two variants compare fairly only if this
    // figure agrees between them.
    state.counters["alive"] = static_cast<double>(stage->spawner->AliveMonsterCount());
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(frames ? frames : 1);
    EndRaidBench(stage);
}

// The loop's cost is the difference between this time and that of the variant below.
void BM_RaidFrameWithTheSpawnerLoop(benchmark::State& state) { RunRaidFrames(state, true); }
void BM_RaidFrameWithoutTheSpawner(benchmark::State& state) { RunRaidFrames(state, false); }

BENCHMARK(BM_RaidFrameWithTheSpawnerLoop);
BENCHMARK(BM_RaidFrameWithoutTheSpawner);

}  // namespace
