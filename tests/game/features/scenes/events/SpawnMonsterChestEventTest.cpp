// The monster chest on the built-in goblin and chest: the room it stands in, the weighted draw and
// its base row, the guarded fight (two waves and the map's captain, tagged to give nothing, made
// stronger by the row, held in the room while the wave stays open), and both rows' loot when the
// opening animation reaches "open".
#include "game/features/scenes/events/SpawnMonsterChestEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/stages/TurnListSpawners.h"
#include "game/features/scenes/events/ChestActor.h"
#include "host/core/Engine.h"
#include "host/random/Random.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/scenes/events/StageEventKit.h"

namespace {

using namespace MonsterKit;
using namespace Framework::Stages;
using Framework::AdventureLevelData;
using Framework::ChestGameplayData;
using Framework::Character::Actor;
using Framework::Data::ItemRarity;
using Framework::Data::LootParams;
using Framework::Data::LootType;
using Tallowpine::EventSystem::Messenger;

using StageEventKit::ChestRow;

// Fixture for a chest on a map of rooms 20 wide. MakeSpawner() decides how many rooms there are,
// Creator() wires the sources, Hero() fills the shared player reference, and the loot factory
// writes its rolls to rolled. The creator receives plain pointers to the spawner, database,
// camera, stage and map bound, so these must outlive the events it makes.
class SpawnMonsterChestEventTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        // "M2" goes with the stage's MapId of 2 set below, which is how this row comes to be the
        // captain of the map.
        auto captain = Row("captain", 300.f, 1.f, {"Monster", "M2", "MiniElite"});
        captain->PrefabPath = "monsters/MeleeGoblin";
        Factory({Row("goblin", 100.f, 1.f), captain});
        camera = std::make_shared<StageEventKit::RoomCamera>();
        Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
        // Has to follow ResetAll and the creation of the locator, or the registration would be
        // lost or have nowhere to go.
        Framework::ServiceLocator::RegisterCameraManager(camera);
        loot = StageEventKit::RecordingLootFactory(rolled);
        stage.MapId = 2;
        // The level with which the loot is rolled. It differs from the spawner's 3, so a mix-up of
        // the two would show.
        stage.MonsterLevel = 7;
        stage.MonsterIds = {"goblin"};
        // Three rooms of 20, so the right edge at 60 is the far wall of room 2.
        mapBound.Set(0.f, 60.f, 0.f, 0.f);
    }
    // Switches on waves 1 to waves but does not switch the others off. Within one test the counts
    // must therefore not go down: 1 then 3 works, while 3 then 1 would still leave three waves.
    std::shared_ptr<AdventureSpawner> MakeSpawner(int waves) {
        for (int w = 1; w <= waves; ++w) {
            auto& monsters = w == 1 ? stage.MonsterWave1 : w == 2 ? stage.MonsterWave2 : stage.MonsterWave3;
            auto& turns = w == 1 ? stage.Wave1 : w == 2 ? stage.Wave2 : stage.Wave3;
            (w == 1 ? stage.HasWave1 : w == 2 ? stage.HasWave2 : stage.HasWave3) = true;
            monsters = {{"goblin", 1}};
            turns = {{1.f, 0.f}};
        }
        auto spawner = std::make_shared<AdventureSpawner>(teams, *factory, stage, room, 3, nullptr);
        // The goblin's template is handed over directly, so these monsters need no frames for
        // loading.
        spawner->AddMonsterTemplate("goblin", Goblin());
        return spawner;
    }
    // A hero standing in the map: its movement bound is what the chest closes and opens.
    Framework::Character::PlayerActor& Hero() {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.SetLayer(ChestActor::kPlayerLayer);
        go.AddComponent<Framework::Character::SimpleMovementEngine>().MovementBound().Set(0.f, 60.f, 0.f, 0.f);
        auto& hero = go.AddComponent<Framework::Character::PlayerActor>();
        hero.Tagger().AddTag("Player");
        // Creators share this reference, so a hero made after the creator is still found by its
        // events.
        heroRef->SetValue(Host::Handle<Framework::Character::PlayerActor>(&hero));
        return hero;
    }
    std::shared_ptr<SpawnMonsterChestCreator> Creator(AdventureSpawner& spawner, std::vector<std::shared_ptr<ChestGameplayData>> rows) {
        MonsterChestSources sources;
        sources.spawner = &spawner;
        sources.lootDropFactory = loot;
        sources.monsterDatabase = database.get();
        sources.gameplayCamera = camera.get();
        sources.stage = &stage;
        sources.currentMapBound = &mapBound;
        sources.chestRows = std::move(rows);
        sources.localPlayer = heroRef;
        return std::make_shared<SpawnMonsterChestCreator>(std::move(sources));
    }
    // The two rows with negative ids have weight 0 and are not drawn; they are base rows, found by
    // rarity. The draw can thus give only "2", whose Rare leads to "-2". The last two arguments
    // are the monsters' strength and the loot parameter, which differs between rows so that the
    // drops can be told apart.
    std::vector<std::shared_ptr<ChestGameplayData>> Rows() {
        return {ChestRow("-1", ItemRarity::Normal, 0.f, 1.f, "1"), ChestRow("-2", ItemRarity::Rare, 0.f, 1.f, "20"),
                ChestRow("2", ItemRarity::Rare, 5.f, 2.f, "300")};
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.f / 60.f);
    }
    // The fight's monsters alive now, as the spawner counts them.
    std::vector<NpcActor*> Alive(const AdventureSpawner& s) {
        std::vector<NpcActor*> out;
        for (const auto& m : s.SpawnedMonsters())
            if (m.get()) out.push_back(static_cast<NpcActor*>(m.get()));
        return out;
    }
    // Takes the front afresh each time because a death removes it from the list. The loop ends
    // only if the spawner answers "acdie" with that removal.
    static void KillAll(AdventureSpawner& s) {
        while (s.SpawnedCount() > 0) Messenger::Broadcast<Actor*>("acdie", s.SpawnedMonsters().front().get());
    }

    std::shared_ptr<StageEventKit::RoomCamera> camera;
    // Created with the fixture, so it exists when SetUp gives it to the loot factory.
    std::shared_ptr<std::vector<StageEventKit::RolledDrop>> rolled = std::make_shared<std::vector<StageEventKit::RolledDrop>>();
    std::shared_ptr<Framework::Items::LootDropFactory> loot;
    AdventureLevelData stage;
    Host::Bound2D room, mapBound;
    std::shared_ptr<Framework::Character::PlayerActorReference> heroRef = std::make_shared<Framework::Character::PlayerActorReference>();
};

TEST_F(SpawnMonsterChestEventTest, TheChestStandsInARoomBeforeTheBossRoomAtItsCentre) {
    // With three rooms the last is the boss's and is left out; with one room there is no other
    // choice and the chest stands there.
    for (int waves : {1, 3}) {
        auto spawner = MakeSpawner(waves);
        std::set<int> rooms;
        for (int seed = 0; seed < 20; ++seed) {
            Host::Random::InitState(seed);
            auto event = std::dynamic_pointer_cast<SpawnMonsterChestEvent>(Creator(*spawner, Rows())->Create({"1"}));
            ASSERT_TRUE(event);
            rooms.insert(event->WaveId());
            ASSERT_TRUE(event->Chest());
            // Room 1 starts at 20, so its centre is 20 + 10 = 30.
            EXPECT_EQ(event->Chest()->CachedTransform().position(), (Host::Vector3{20.f * event->WaveId() + 10.f, 0.f, 0.f}));
            EXPECT_EQ(event->Chest()->WaveId, event->WaveId());
            EXPECT_EQ(event->RoomBound().YLow, 0.f);
            EXPECT_EQ(event->RoomBound().YHigh, 0.f);
        }
        // Equality asks for both things: no chest in the boss's room, and rooms 0 and 1 each drawn
        // at least once in 20 seeds.
        EXPECT_EQ(rooms, waves == 1 ? std::set<int>{0} : (std::set<int>{0, 1})) << waves << " rooms";
    }
}

TEST_F(SpawnMonsterChestEventTest, TheDrawSkipsEmptyWeightsMatchesTheBaseRowByRarityAndGlows) {
    auto spawner = MakeSpawner(2);
    // The row of weight 0 stands first, so a draw that picked it at the low end of the range would
    // be caught.
    const std::vector<std::shared_ptr<ChestGameplayData>> pair = {ChestRow("0", ItemRarity::Normal, 0.f, 1.f, "1"),
                                                                  ChestRow("1", ItemRarity::Rare, 5.f, 1.f, "1")};
    for (int i = 0; i < 50; ++i) ASSERT_EQ(SpawnMonsterChestCreator::DrawByWeight(pair), pair[1]);

    auto event = std::dynamic_pointer_cast<SpawnMonsterChestEvent>(Creator(*spawner, Rows())->Create({"1"}));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->DrawnRow().Id, "2");
    ASSERT_TRUE(event->BaseRow());
    EXPECT_EQ(event->BaseRow()->Id, "-2");
    EXPECT_EQ(event->CaptainId(), "captain");
    // Two waves leave room 0 as the one room before the boss's, so the wave in the message is
    // certain without a seed.
    EXPECT_TRUE(log.Contains("spawn chest ID: 2 wave:0"));
    ChestActor& chest = *event->Chest();
    EXPECT_EQ(chest.ChestRarity(), ItemRarity::Rare);
    EXPECT_TRUE(chest.glowEffect->activeSelf());
    EXPECT_EQ(chest.glowStartSizeMultiplier, 7.5f);
    EXPECT_EQ(chest.glowStartColor, Framework::Items::ItemDatabase::GetRarityColor(ItemRarity::Rare));
    EXPECT_EQ(chest.glowParticleColor, chest.ChestSkins[2].chestColor);
    // Changing the rarity afterwards has to switch the glow off as well, not just leave it unset
    // at creation.
    chest.SetChestRarity(ItemRarity::Normal);
    EXPECT_FALSE(chest.glowEffect->activeSelf());

    // A failed chance: a fresh null event and no chest.
    auto none = Creator(*spawner, Rows())->Create({"-1"});
    EXPECT_EQ(none->EventState(), StageEventState::Completed);
    EXPECT_NE(none, NullStageEvent::Instance());
}

TEST_F(SpawnMonsterChestEventTest, TheGuardedFightHoldsTheRoomAndTheWaveThenBothRowsDropTheirLoot) {
    auto spawner = MakeSpawner(3);
    auto event = std::dynamic_pointer_cast<SpawnMonsterChestEvent>(Creator(*spawner, Rows())->Create({"1"}));
    ASSERT_TRUE(event);
    StageEventController controller;
    // The controller is asked later whether the wave may pass; it can answer for the event only
    // once it holds it.
    controller.AddStageEvent(event);
    Frames(2);  // the captain's template arrives
    ChestActor& chest = *event->Chest();

    // Another chest's opening is not this event's.
    auto other = std::dynamic_pointer_cast<SpawnMonsterChestEvent>(Creator(*spawner, Rows())->Create({"1"}));
    other->Chest()->Interact();
    EXPECT_EQ(event->EventState(), StageEventState::Ready);
    EXPECT_FALSE(chest.Interacted());
    other.reset();  // its fight ends with it

    auto& hero = Hero();
    // Sets the whole map again, so the fight under test starts from 0 to 60 after the other
    // chest's press.
    mapBound.Set(0.f, 60.f, 0.f, 0.f);
    chest.Interact();
    EXPECT_EQ(event->EventState(), StageEventState::Executing);
    // A reference to the live bound, read right after the press: the room must close without
    // waiting for a frame.
    const Host::Bound2D& held = hero.MovementEngine().MovementBound();
    EXPECT_EQ((std::vector<float>{held.XLow, held.XHigh, held.YLow, held.YHigh}),
              (std::vector<float>{event->RoomBound().XLow, event->RoomBound().XHigh, 0.f, 0.f}));
    EXPECT_TRUE(controller.BlockingWaveTransition());
    Frames(60);
    // One second after the press the fight's first wave is not yet complete, and the override is
    // what keeps the spawner from calling the wave clear.
    EXPECT_TRUE(spawner->HaveExternalMonsterOverride);
    EXPECT_FALSE(spawner->IsWaveClear());
    // With the 60 frames already run, 121 more go just past 3 seconds; then come 12 frames, or 0.2
    // seconds, for each of the ten monsters.
    Frames(121 + 12 * 10);
    auto first = Alive(*spawner);
    ASSERT_EQ(first.size(), 10u);
    int fight = 0;
    for (NpcActor* m : first) {
        // Tells the fight's monsters by the left edge of their bound. The count after the loop
        // proves that none was passed over, so the checks inside really ran ten times.
        if (std::abs(m->MovementEngine().MovementBound().XLow - event->RoomBound().XLow) > 0.001f) continue;
        ++fight;
        EXPECT_TRUE(m->Tags().HasTag("NoLoot"));
        EXPECT_TRUE(m->Tags().HasTag("NoExp"));
        EXPECT_EQ(Base(*m, Keys::Hp), 200.f);  // 100 times the row's 2
        EXPECT_EQ(m->MovementEngine().MovementBound().XHigh, event->RoomBound().XHigh);
        EXPECT_TRUE(event->RoomBound().XLow <= m->CachedTransform().position().x && m->CachedTransform().position().x <= event->RoomBound().XHigh);
    }
    EXPECT_EQ(fight, 10);
    EXPECT_GE(camera->shakes, 10);

    KillAll(*spawner);
    // No frame runs between the deaths and this loop, so the pointers are read before the engine
    // moves on. The two tags must be gone as soon as the monster has died.
    for (NpcActor* m : first) EXPECT_FALSE(m->Tags().HasTag("NoLoot") || m->Tags().HasTag("NoExp"));
    // The second wave needs no 3-second wait: 2 frames, six monsters at 12 frames each and 10
    // spare make 84.
    Frames(2 + 12 * 6 + 10);
    auto second = Alive(*spawner);
    ASSERT_EQ(second.size(), 7u);  // six and the captain
    int captains = 0;
    // The captain is recognised by its Magic rarity, which the six others do not have.
    for (NpcActor* m : second) captains += m->MonsterRarity() == MonsterRarity::Magic ? 1 : 0;
    EXPECT_EQ(captains, 1);
    EXPECT_TRUE(controller.BlockingWaveTransition());

    // Both fights are not yet over, so no loot may have been rolled before the last monster dies.
    EXPECT_TRUE((*rolled).empty());
    KillAll(*spawner);
    Frames(2);
    // The event completes and frees the wave right after the last death; the loot follows later,
    // with the chest's animation.
    EXPECT_EQ(event->EventState(), StageEventState::Completed);
    EXPECT_FALSE(controller.BlockingWaveTransition());
    EXPECT_FALSE(spawner->HaveExternalMonsterOverride);
    Frames(120);  // "open-2" reaches "open"
    ASSERT_EQ((*rolled).size(), 2u);  // the base row, then the drawn one
    // The left edge stays at the room's wall while the right one goes back to the map's 60: the
    // hero can go on but not back.
    EXPECT_EQ(hero.MovementEngine().MovementBound().XLow, event->RoomBound().XLow);
    EXPECT_EQ(hero.MovementEngine().MovementBound().XHigh, 60.f);  // the way on is open again
    // The order is fixed, base row first: 20 comes from "-2" and 300 from "2".
    EXPECT_EQ((*rolled)[0].Loot.Params[1], "20");
    EXPECT_EQ((*rolled)[1].Loot.Params[1], "300");
    EXPECT_EQ((*rolled)[0].Level, 7);
}

TEST_F(SpawnMonsterChestEventTest, TheButtonShowsToAHeroAtTheChestUntilItIsOpenedOrTheGameEnds) {
    auto spawner = MakeSpawner(2);
    auto event = std::dynamic_pointer_cast<SpawnMonsterChestEvent>(Creator(*spawner, Rows())->Create({"1"}));
    ChestActor& chest = *event->Chest();
    auto& hero = Hero();
    Host::Physics::Contact2D contact;
    contact.otherGameObject = &hero.gameObject();
    contact.otherLayer = ChestActor::kPlayerLayer;
    EXPECT_FALSE(chest.interactCanvas->activeSelf());
    chest.OnTriggerEnter2D(contact);
    EXPECT_TRUE(chest.interactCanvas->activeSelf());
    chest.OnTriggerExit2D(contact);
    EXPECT_FALSE(chest.interactCanvas->activeSelf());
    // The same hero object with another layer, so the layer alone makes the chest ignore the
    // contact.
    contact.otherLayer = 3;  // not the heroes' layer
    chest.OnTriggerEnter2D(contact);
    EXPECT_FALSE(chest.interactCanvas->activeSelf());
    contact.otherLayer = ChestActor::kPlayerLayer;
    // The hero comes back to the chest first, so that "EndGame" has a visible button to hide.
    chest.OnTriggerEnter2D(contact);
    Messenger::Broadcast("EndGame");
    EXPECT_FALSE(chest.interactCanvas->activeSelf());
}

}  // namespace
