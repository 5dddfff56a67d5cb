// A headless adventure stage with its events: a test controller builds the spawner, registers
// the creators, turns the stage's cell into events and drives them as the adventure scene does
// (stage start before the first wave, waves and turns forwarded, every frame, the room crossing
// held while an event blocks). A scripted hero strikes monsters down, walks room by room and opens
// the chest; the guarded fight runs to its end, both rows' loot drops and the elite joins its
// turn. The same seed repeats the frames and events exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/core/ServiceLocator.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/scenes/events/ChestActor.h"
#include "game/features/scenes/events/SpawnEliteEvents.h"
#include "game/features/scenes/events/SpawnMonsterChestEvent.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/core/Engine.h"
#include "host/random/Random.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/scenes/events/StageEventKit.h"

namespace {

using namespace MonsterKit;
using namespace Framework::Stages;
using Framework::AdventureLevelData;
using Framework::Character::Actor;
using Framework::Data::ItemRarity;

struct EventStageRecord {
    std::vector<std::string> lines;  // what happened, frame by frame
    int heldAtTheTrigger = 0;  // frames the hero stood past the trigger while the fight blocked
    bool waveEndedDuringFight = false;
    int drops = 0;
    int chestRoom = -1;
    int eliteLevel = 0;
    bool clear = false;
    int frames = 0;
};

// The adventure scene's part of the events: what it forwards and when it lets the hero cross.
class EventStageController {
public:
    EventStageController(std::shared_ptr<AdventureSpawner> spawner, StageEventFactory& factory, const AdventureLevelData& stage)
        : _spawner(std::move(spawner)) {
        AddStageEvents(controller, factory, stage.Events());
        _subs.push_back(_spawner->OnStartWave.Subscribe([this](int w, bool last) { controller.StartWave(w, last); }));
        _subs.push_back(_spawner->OnEndWave.Subscribe([this](int w, bool last) { controller.EndWave(w, last); }));
        _subs.push_back(_spawner->OnStartTurn.Subscribe([this](int w, int t) { controller.StartTurn(w, t); }));
        _subs.push_back(_spawner->OnEndTurn.Subscribe([this](int w, int t) { controller.EndTurn(w, t); }));
    }
    ~EventStageController() { controller.Dispose(); }
    StageEventController controller;

private:
    std::shared_ptr<AdventureSpawner> _spawner;
    std::vector<Host::EventSubscription> _subs;
};

class StageEventsSceneTest : public MonsterTest {
protected:
    EventStageRecord Run(std::int32_t seed) {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Host::Random::InitState(seed);
        Host::Files::SetDataRoot(AIKit::DataDir());
        teams = Framework::Combat::TeamManager::MakeGameplayTeams();
        auto chief = Row("chief", 300.f, 1.1f, {"Monster", "Elite"});
        chief->PrefabPath = "monsters/MeleeGoblin";
        auto captain = Row("captain", 200.f, 1.1f, {"Monster", "M1", "MiniElite"});
        captain->PrefabPath = "monsters/MeleeGoblin";
        Factory({Row("goblin", 60.f, 1.1f), chief, captain});
        auto camera = std::make_shared<StageEventKit::RoomCamera>();
        Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
        Framework::ServiceLocator::RegisterCameraManager(camera);

        AdventureLevelData stage;
        stage.Id = "Stage_1_0";
        stage.MapId = 1;
        stage.MonsterLevel = 4;
        stage.MaxAtOnce = 4;
        stage.MonsterIds = {"goblin"};
        stage.MonsterWave1 = {{"goblin", 3}}, stage.Wave1 = {{3.f, 0.f}};
        stage.MonsterWave2 = {{"goblin", 2}}, stage.Wave2 = {{1.f, 1.f}, {1.f, 0.f}};
        stage.MonsterWave3 = {{"goblin", 1}}, stage.Wave3 = {{1.f, 0.f}};
        stage.HasWave1 = stage.HasWave2 = stage.HasWave3 = true;
        {
            Framework::Data::List<Framework::Data::StageEventParams> cell;
            for (auto& e : Framework::Data::RSDConverterStagehostAOT::ParseStageEventParamsArray("(Elite;1;1;0;Rare;Elite), LootChest;1"))
                cell.push_back(std::move(e));
            stage.SetEvents(std::move(cell));
        }
        Host::Bound2D room, mapBound;
        camera->CalculateRoomBound(0, room);
        mapBound = room;

        EventStageRecord r;
        NpcActor* elite = nullptr;  // its level is raised once the spawner has built it
        auto spawner = std::make_shared<AdventureSpawner>(teams, *factory, stage, room, 4, nullptr);
        spawner->SetMonsterDatabase(database.get());
        spawner->AddMonsterTemplate("goblin", *Host::TemplateRegistry::Get("monsters/MeleeGoblin"));
        auto rolled = std::make_shared<std::vector<StageEventKit::RolledDrop>>();
        auto loot = StageEventKit::RecordingLootFactory(rolled);
        StageEventSources sources;
        sources.monsterDatabase = database.get();
        sources.spawner = spawner.get();
        sources.chest.spawner = spawner.get();
        sources.chest.lootDropFactory = loot;
        sources.chest.monsterDatabase = database.get();
        sources.chest.gameplayCamera = camera.get();
        sources.chest.stage = &stage;
        sources.chest.currentMapBound = &mapBound;
        sources.chest.chestRows = {StageEventKit::ChestRow("-1", ItemRarity::Normal, 0.f, 1.f, "5"),
                                   StageEventKit::ChestRow("0", ItemRarity::Normal, 3.f, 1.5f, "50")};
        StageEventFactory factory;
        AddAdventureEventCreators(factory, sources);
        for (const char* id : {"Elite", "MiniEliteRandWave", "LootChest", "WeaponSwitch"}) EXPECT_TRUE(factory.EventCreators().count(id)) << id;
        // A tower has no chest: the same cell's chest is a null event there.
        StageEventFactory tower;
        AddTowerEventCreators(tower, sources);
        EXPECT_EQ(tower.CreateStageEvent(stage.Events()[1]), NullStageEvent::Instance());
        EventStageController scene(spawner, factory, stage);
        auto* chest = dynamic_cast<SpawnMonsterChestEvent*>(scene.controller.StageEvents()[1].get());
        EXPECT_TRUE(chest);
        if (!chest) return r;
        r.chestRoom = chest->WaveId();

        auto line = [&](const std::string& what) { r.lines.push_back(std::to_string(r.frames) + " " + what); };
        Host::EventSubscription spawning = spawner->OnSpawning.Subscribe([&](Actor& m) {
            char text[96];
            auto& npc = static_cast<NpcActor&>(m);
            std::snprintf(text, sizeof text, "spawn L%d %s %.4f", npc.MonsterLevel(),
                          Tallowpine::Util::EnumToString(npc.MonsterRarity()).c_str(),
                          static_cast<double>(m.CachedTransform().position().x));
            line(text);
            if (npc.MonsterRarity() == MonsterRarity::Rare) elite = &npc;
        });
        Host::EventSubscription ends = spawner->OnEndWave.Subscribe([&](int w, bool) {
            line("end wave " + std::to_string(w));
            if (chest->EventState() == StageEventState::Executing) r.waveEndedDuringFight = true;
        });

        // The adventure scene: the stage starts before its first wave.
        scene.controller.StartStage();
        spawner->StartSpawn(1.f);
        int walked = 0;
        StageEventState last = chest->EventState();
        for (; r.frames < 60 * 180 && !spawner->IsStageClear(); ++r.frames) {
            Host::Engine::Step(1.f / 60.f);
            scene.controller.Execute(spawner->CurrentWaveId(), spawner->CurrentTurnId());
            if (elite && r.eliteLevel == 0) {
                r.eliteLevel = elite->MonsterLevel();
                line("elite level " + std::to_string(r.eliteLevel));
            }
            if (chest->EventState() != last) {
                last = chest->EventState();
                line(last == StageEventState::Executing ? "chest Executing" : "chest Completed");
            }
            if (static_cast<int>(rolled->size()) != r.drops) {
                r.drops = static_cast<int>(rolled->size());
                line("drops " + std::to_string(r.drops));
            }
            // The hero opens the chest of its room once its last turn is out, the wave still fighting.
            ChestActor* box = chest->Chest();
            if (box && !box->Interacted() && spawner->CurrentWaveId() == chest->WaveId() && spawner->IsWaitingForNextWave()) {
                box->Interact();
                line("open chest");
            }
            if (spawner->IsWaitingForNextWave() && scene.controller.BlockingWaveTransition()) {
                ++r.heldAtTheTrigger;  // the scene reads the block before the crossing
            } else if (spawner->IsWaitingForNextWave() && spawner->IsWaveClear()) {
                if (++walked < 30) continue;  // the hero walks past the trigger
                walked = 0;
                camera->CalculateRoomBound(spawner->NextWaveId(), room);
                mapBound.XHigh = room.XHigh;
                line("cross");
                spawner->StartNextWave();
                continue;
            }
            if (r.frames % 15 != 0) continue;
            for (const auto& m : spawner->SpawnedMonsters())
                if (m && m->Health().CurrentHealth() > 0.f) {
                    m->Health().SetCurrentHealth(0.f);
                    break;
                }
        }
        r.clear = spawner->IsStageClear();
        return r;
    }
};

TEST_F(StageEventsSceneTest, TheHeroOpensTheChestWinsTheGuardedFightTakesBothRowsLootAndMeetsTheElite) {
    const EventStageRecord r = Run(7);
    EXPECT_TRUE(r.clear) << r.frames;
    EXPECT_GT(r.heldAtTheTrigger, 0);
    EXPECT_FALSE(r.waveEndedDuringFight);
    EXPECT_EQ(r.drops, 2);  // the base row, then the drawn one
    EXPECT_EQ(r.eliteLevel, 6);  // the spawner's 4 and Rare's 2
    auto count = [&](const std::string& what) {
        int n = 0;
        for (const auto& l : r.lines) n += l.find(what) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("open chest"), 1);
    EXPECT_EQ(count("chest Executing"), 1);
    EXPECT_EQ(count("chest Completed"), 1);
    EXPECT_EQ(count("spawn L4 Normal"), 6 + 16);  // the stage's own and the fight's
    EXPECT_EQ(count("spawn L4 Magic"), 1);        // the captain
    EXPECT_EQ(count("spawn L4 Rare"), 1);         // the elite, at the room's centre
    EXPECT_EQ(count("cross"), 2);
    // No crossing between the opening and the fight's end.
    auto at = [&](const std::string& what) {
        for (std::size_t i = 0; i < r.lines.size(); ++i)
            if (r.lines[i].find(what) != std::string::npos) return i;
        return r.lines.size();
    };
    for (std::size_t i = at("open chest"); i < at("chest Completed"); ++i) EXPECT_EQ(r.lines[i].find("cross"), std::string::npos) << r.lines[i];
    EXPECT_LT(at("open chest"), at("drops 2"));
    EXPECT_LT(at("chest Completed"), at("end wave " + std::to_string(r.chestRoom)));  // the fight held the wave open
    if (std::getenv("EVENTS_TRACE"))
        for (const auto& l : r.lines) std::printf("%s\n", l.c_str());

    const EventStageRecord again = Run(7);
    EXPECT_EQ(again.lines, r.lines);
    EXPECT_EQ(again.frames, r.frames);
}

}  // namespace
