// Setting a stage's events up from a ten-entry cell as the adventure scene does (the cell parsed,
// the creators registered, each entry's event made: the elites' draws by tags and template
// loads, the chest's room, row and captain draws and the chest placed from its pool, the null
// events of ids the scene lacks) against parsing the same cell alone. The chests go back to their
// pool outside the timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/HeroBenchKit.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/core/ICameraManager.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/scenes/events/ChestActor.h"
#include "game/features/scenes/events/SpawnEliteEvents.h"
#include "game/features/scenes/events/SpawnMonsterChestEvent.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

// The first benchmark times BuildBenchStageEvents, which parses this cell, registers three
// creators and makes one event per entry; the second times the parse alone, so the gap between
// them is the cost of registering and creating. Both get their world from
// MakeStageEventsBenchStage and hand it back through EndStageEventsBench, since the engine,
// singletons and log switch are global. The stage object owns what the creators point to and has
// to outlive the events. The cell mixes entries with and without parentheses, and the comma ending
// the first literal separates two entries once the literals are joined.
constexpr const char* kStageEventsBenchCell =
    "(Elite;1;0;0;Rare;Elite), (Elite;1;1;0;Magic;Elite), Elite;0.5;2;1;Legendary, MiniEliteRandWave;1;Magic;Monster,"
    "MiniEliteRandWave;0.3;Rare, LootChest;1, LootChest;1, GraveResurrection;1, WeaponSwitch;1, MiniElite;1;0;0;Rare";

// Stands in for the scene's camera: only the room bounds carry real values, the other methods do
// nothing or return defaults.
class StageEventsBenchCamera : public Framework::ICameraManager {
public:
    Host::Vector3 CameraViewCenterPosition() const override { return {}; }
    void Shake(int) override {}
    void Shake(const Host::CameraKit::ShakePreset&) override {}
    void AddFollowTarget(Host::Transform&, float, float, float, Host::Vector2) override {}
    void RemoveFollowTarget(Host::Transform&, float) override {}
    void EnterRoom(int, bool) override {}
    Host::Rect GetRoomRect(int) const override { return {}; }
    void SetActiveRoom(bool) override {}
    void CalculateRoomBound(int index, Host::Bound2D& bound) const override {
        // Rooms lie side by side, 20 wide: index 2 runs from 40 to 60.
        bound.Set(20.f * static_cast<float>(index), 20.f * static_cast<float>(index) + 20.f, 0.f, 6.f);
    }
    void Zoom(float, float) override {}
};

// Member order matters. Members are released in reverse, so the spawner goes before the factory,
// row and room it was built from, and the factory before its database and affixes.
struct StageEventsBenchStage {
    std::shared_ptr<Framework::Combat::TeamManager> teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    Framework::Items::AffixFactory affixes;
    std::unique_ptr<Framework::Monsters::MonsterDatabase> database;
    std::unique_ptr<Framework::Monsters::MonsterFactory> factory;
    Framework::AdventureLevelData row;
    Host::Bound2D room, mapBound;
    StageEventsBenchCamera camera;
    std::shared_ptr<Framework::Stages::AdventureSpawner> spawner;
    std::shared_ptr<Framework::Items::LootDropFactory> loot = std::make_shared<Framework::Items::LootDropFactory>();
    std::vector<std::shared_ptr<Framework::ChestGameplayData>> chests;
};

// Every row names the same prefab, so the one template loaded during setup serves them all, and
// the rows differ only in id and tags.
std::shared_ptr<Framework::MonsterData> StageEventsBenchRow(const char* id, std::vector<std::string> tags) {
    auto row = std::make_shared<Framework::MonsterData>();
    row->Id = id;
    row->Tags = std::move(tags);
    row->PrefabPath = "monsters/MeleeGoblin";
    row->Hp = 100.f;
    return row;
}

// Returns the stage on the heap, so the addresses taken of its members stay good after the return.
// The data root is set before the first template is asked for.
std::unique_ptr<StageEventsBenchStage> MakeStageEventsBenchStage() {
    HeroBenchKit::ResetWorld();
    Host::Log::SetEnabled(false);
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    auto stage = std::make_unique<StageEventsBenchStage>();
    // All three rows carry the Monster tag but only the chief carries Elite, so the tags in the
    // cell leave candidate lists of different lengths.
    stage->database = std::make_unique<Framework::Monsters::MonsterDatabase>(
        std::vector<std::shared_ptr<Framework::MonsterData>>{StageEventsBenchRow("goblin", {"Monster"}),
                                                             StageEventsBenchRow("chief", {"Monster", "Elite"}),
                                                             StageEventsBenchRow("captain", {"Monster", "M0", "MiniElite"})},
        std::vector<std::shared_ptr<Framework::MonsterAffixData>>{}, std::vector<std::shared_ptr<Framework::MonsterExpData>>{});
    stage->factory = std::make_unique<Framework::Monsters::MonsterFactory>(*stage->database, stage->affixes);
    // The id has to match a database row; the waves below name it too.
    stage->row.MonsterIds = {"goblin"};
    stage->row.MonsterWave1 = {{"goblin", 1}}, stage->row.Wave1 = {{1.f, 0.f}}, stage->row.HasWave1 = true;
    stage->row.MonsterWave2 = {{"goblin", 1}}, stage->row.Wave2 = {{1.f, 0.f}}, stage->row.HasWave2 = true;
    stage->row.MonsterWave3 = {{"goblin", 1}}, stage->row.Wave3 = {{1.f, 0.f}}, stage->row.HasWave3 = true;
    stage->room.Set(0.f, 20.f, 0.f, 10.f);
    stage->mapBound = stage->room;
    // The row and the room are filled in above, before the spawner is given them.
    stage->spawner = std::make_shared<Framework::Stages::AdventureSpawner>(stage->teams, *stage->factory, stage->row,
                                                                           stage->room, 5, nullptr);
    // The tuples must all deduce to one type, so a weight written 3 instead of 3.f would not
    // compile. The weights add up to 5: a draw in proportion to them gives "0" three times in
    // five, "1" twice, and the zero-weight rows never.
    for (auto [id, rarity, weight] : {std::tuple{"-1", Framework::Data::ItemRarity::Normal, 0.f},
                                      std::tuple{"0", Framework::Data::ItemRarity::Normal, 3.f},
                                      std::tuple{"1", Framework::Data::ItemRarity::Magic, 2.f},
                                      std::tuple{"-2", Framework::Data::ItemRarity::Magic, 0.f}}) {
        auto chest = std::make_shared<Framework::ChestGameplayData>();
        chest->Id = id;
        chest->Rarity = rarity;
        chest->Weight = weight;
        chest->MonsterStatMul = 1.f;
        stage->chests.push_back(chest);
    }
    // Templates built once, as a stage's preload leaves them.
    Host::TemplateRegistry::Get("monsters/MeleeGoblin");
    // Two matches the cell's two LootChest entries, the most chests one run has out before they go
    // back.
    Tallowpine::Pooling::PoolManager::WarmPool(*Host::TemplateRegistry::Get("Gameplay/Chest_Adventure").get(), 2);
    return stage;
}

// The factory is local and gone on return while the events live on, so an event must not keep a
// plain pointer to it.
std::vector<std::shared_ptr<Framework::Stages::IStageEvent>> BuildBenchStageEvents(StageEventsBenchStage& stage) {
    using namespace Framework::Stages;
    // Parsed anew on each call, because the other benchmark times this same step for comparison.
    const auto cell = Framework::Data::RSDConverterStagehostAOT::ParseStageEventParamsArray(kStageEventsBenchCell);
    StageEventFactory factory;
    factory.AddCreator(std::make_shared<SpawnEliteEventCreator>(*stage.database, *stage.spawner, EliteSpawnSettings{}));
    factory.AddCreator(std::make_shared<SpawnMiniEliteRandomWaveEventCreator>(*stage.database, *stage.spawner, EliteSpawnSettings{}));
    MonsterChestSources sources;
    // These plain pointers own nothing; they lead into the stage, which must stay alive while the
    // events are in use.
    sources.spawner = stage.spawner.get();
    sources.lootDropFactory = stage.loot;
    sources.monsterDatabase = stage.database.get();
    sources.gameplayCamera = &stage.camera;
    sources.stage = &stage.row;
    sources.currentMapBound = &stage.mapBound;
    // Assigned without a move, as the stage has to keep its rows for the next iteration.
    sources.chestRows = stage.chests;
    factory.AddCreator(std::make_shared<SpawnMonsterChestCreator>(std::move(sources)));
    std::vector<std::shared_ptr<IStageEvent>> events;
    events.reserve(cell.size());
    for (const auto& params : cell) events.push_back(factory.CreateStageEvent(params));
    return events;
}

// Undoes the setup, turning the log back on for whichever benchmark runs next. The stage itself is
// still alive here and goes when the caller returns.
void EndStageEventsBench() {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(true);
}

void BM_StageEventsFromATenEntryCell(benchmark::State& state) {
    auto stage = MakeStageEventsBenchStage();
    std::size_t chests = 0;
    for (auto _ : state) {
        auto events = BuildBenchStageEvents(*stage);
        state.PauseTiming();
        for (const auto& event : events) {
            if (auto* chest = dynamic_cast<Framework::Stages::SpawnMonsterChestEvent*>(event.get())) {
                ++chests;
                // Done before Dispose, while the event can still name its chest. Without it each
                // iteration would draw more chests from the pool and none would return.
                Tallowpine::Pooling::PoolFactory::Despawn(&chest->Chest()->gameObject());
            }
            // Called unchecked on every entry, so the factory must return an object even for an id
            // without a creator.
            event->Dispose();
        }
        // Destroys the events while the clock is stopped; left to the end of the loop body, that
        // would be timed.
        events.clear();
        state.ResumeTiming();
    }
    // Shows that the chests were really made: 20 chest events over 10 iterations give 2.
    state.counters["chests/iteration"] = static_cast<double>(chests) / static_cast<double>(state.iterations());
    EndStageEventsBench();
}

// The parser is not handed the stage; building it anyway puts both benchmarks in the same world.
// Freeing the parsed cell is timed in both.
void BM_ParsingTheSameCellAlone(benchmark::State& state) {
    auto stage = MakeStageEventsBenchStage();
    for (auto _ : state) {
        auto cell = Framework::Data::RSDConverterStagehostAOT::ParseStageEventParamsArray(kStageEventsBenchCell);
        benchmark::DoNotOptimize(cell);
    }
    EndStageEventsBench();
}

BENCHMARK(BM_StageEventsFromATenEntryCell);
BENCHMARK(BM_ParsingTheSameCellAlone);

}  // namespace
