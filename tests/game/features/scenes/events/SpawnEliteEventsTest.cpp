// The elite events on the built-in goblin: the draw by tags at creation, the spawn at the matching
// turn only at the room's centre with the level raised by the rarity, the elite's end at its
// EndTurn, the random wave drawn at stage start, and the failures (no monster, a bad cell, a
// template that has not arrived).
#include "game/features/scenes/events/SpawnEliteEvents.h"

#include <gtest/gtest.h>

#include "game/features/stages/TurnListSpawners.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/ui/Renderer.h"
#include "tests/game/features/monsters/MonsterKit.h"

namespace {

using namespace MonsterKit;
using namespace Framework::Stages;
using Framework::AdventureLevelData;
using Framework::Character::Actor;

// Fixture with three monster rows, one room and a spawner of level 3. Make() turns a cell into an
// event and waits for its template; the test then calls the stage's turns or waves by hand and
// reads from spawned what the spawner announced.
class SpawnEliteEventsTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        auto goblin = Row("goblin", 100.f, 1.f);
        goblin->PrefabPath = "monsters/MeleeGoblin";
        // Shares the goblin's prefab, so it can be built, and differs by its tags and by 400
        // health.
        auto chief = Row("chief", 400.f, 1.f, {"Monster", "Elite"});
        chief->PrefabPath = "monsters/MeleeGoblin";
        auto ghost = Row("ghost", 100.f, 1.f, {"Monster", "Ghost"});
        // A prefab that does not load: the row can be drawn by its tags, but its template never
        // arrives.
        ghost->PrefabPath = "monsters/NoSuchGhost";
        Factory({goblin, chief, ghost});
        // The centre is at x = 5, where the elites are expected.
        room.Set(0.f, 10.f, 0.f, 10.f);
        row.MonsterWave1 = {{"goblin", 1}}, row.Wave1 = {{1.f, 0.f}}, row.HasWave1 = true;
        row.MonsterWave2 = {{"goblin", 1}}, row.Wave2 = {{1.f, 0.f}}, row.HasWave2 = true;
        row.MonsterWave3 = {{"goblin", 1}}, row.Wave3 = {{1.f, 0.f}}, row.HasWave3 = true;
        spawner = std::make_shared<AdventureSpawner>(teams, *factory, row, room, 3, nullptr);
        // The cast is unchecked, so whatever this spawner announces has to be an NpcActor.
        subscription = spawner->OnSpawning.Subscribe([this](Actor& m) { spawned.push_back(static_cast<NpcActor*>(&m)); });
    }
    std::shared_ptr<IStageEvent> Make(std::shared_ptr<IEventCreator> creator, std::vector<std::string> params) {
        auto event = creator->Create(params);
        Frames(2);  // the template arrives
        return event;
    }
    // Default settings carry no effect and no sound, so a test that wants the spawn effect passes
    // its own.
    template <class C>
    std::shared_ptr<IEventCreator> Creator(EliteSpawnSettings settings = {}) {
        return std::make_shared<C>(*database, *spawner, std::move(settings));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.f / 60.f);
    }

    AdventureLevelData row;
    Host::Bound2D room;
    std::shared_ptr<AdventureSpawner> spawner;
    std::vector<NpcActor*> spawned;
    // Declared last and so destroyed first, before the spawner and the list that its callback
    // fills.
    Host::EventSubscription subscription;
};

TEST_F(SpawnEliteEventsTest, AnEliteJoinsItsTurnAtTheRoomsCentreWithItsLevelRaisedAndEndsAtItsEndTurn) {
    auto effect = Host::TemplateRegistry::Get("Effect/Effect_EliteSpawn");
    ASSERT_TRUE(effect);
    // The cell reads chance, wave, turn, rarity, then the tags to draw by; "Elite" leads to the
    // chief.
    auto event = Make(Creator<SpawnEliteEventCreator>({effect, "SFX_EliteSpawn"}), {"1", "0", "0", "Rare", "Elite"});
    ASSERT_EQ(std::static_pointer_cast<BaseEliteSpawnEvent>(event)->Row().Id, "chief");
    // Each of these two calls agrees with the cell in one number and differs in the other, so the
    // event has to compare both.
    event->StartTurn(0, 1);
    event->StartTurn(1, 0);
    EXPECT_TRUE(spawned.empty());  // only the matching turn
    EXPECT_EQ(event->EventState(), StageEventState::Ready);
    event->StartTurn(0, 0);
    ASSERT_EQ(spawned.size(), 1u);
    NpcActor& elite = *spawned[0];
    // Only x is centred: the room is 0 to 10 high as well, yet the elite stands at y = 0.
    EXPECT_EQ(elite.CachedTransform().position(), (Host::Vector3{5.f, 0.f, 0.f}));
    // Finding the name at position 0 is a test for a prefix, so an instance whose name has
    // something added after the template's name still counts.
    bool effectAtTheCentre = false;
    for (auto* renderer : Host::FindObjectsOfType<Host::SpriteRenderer>())
        effectAtTheCentre = effectAtTheCentre || (renderer->gameObject().name().rfind("Effect_EliteSpawn", 0) == 0 &&
                                                  renderer->transform().position() == Host::Vector3{5.f, 0.f, 0.f});
    EXPECT_TRUE(effectAtTheCentre);
    EXPECT_EQ(elite.MonsterLevel(), 5);  // the spawner's 3 + Rare's 2
    EXPECT_EQ(elite.MonsterRarity(), MonsterRarity::Rare);
    EXPECT_EQ(Base(elite, Keys::Hp), 400.f);  // stats of the spawner's level
    EXPECT_EQ(elite.Spawner(), spawner.get());
    EXPECT_EQ(spawner->SpawnedCount(), 1);
    EXPECT_EQ(event->EventState(), StageEventState::Executing);
    // An elite does not hold the wave open, unlike the fight of the monster chest.
    EXPECT_FALSE(event->BlockingWaveTransition());
    // The end of another turn must leave the event running.
    event->EndTurn(0, 1);
    EXPECT_EQ(event->EventState(), StageEventState::Executing);
    event->EndTurn(0, 0);
    EXPECT_EQ(event->EventState(), StageEventState::Completed);
}

TEST_F(SpawnEliteEventsTest, ANormalMiniEliteKeepsTheSpawnersLevelAndStaysExecuting) {
    // No tags: any row of the table, ghosts included, so the draw is repeated until one loads.
    std::shared_ptr<IStageEvent> event;
    // The row is fixed when an event is created, so a draw of the ghost cannot be retried on the
    // same event and a new one is made each time round.
    while (spawned.empty()) {
        event = Make(Creator<SpawnMiniEliteEventCreator>(), {"1", "0", "0", "Normal"});
        event->StartTurn(0, 0);
    }
    event->EndTurn(0, 0);
    // Normal adds nothing to the spawner's level: 3 + 0.
    EXPECT_EQ(spawned[0]->MonsterLevel(), 3);
    // The mini elite's event takes no notice of the end of its turn, where the elite's event
    // completes.
    EXPECT_EQ(event->EventState(), StageEventState::Executing);
}

TEST_F(SpawnEliteEventsTest, TheRandomWaveIsDrawnAtStageStartAndSpawnsOnceThere) {
    // The chance fails here, so going through the three waves must spawn nothing.
    auto missed = Make(Creator<SpawnMiniEliteRandomWaveEventCreator>(), {"-1", "Magic"});
    missed->StartStage();
    for (int w = 0; w < 3; ++w) missed->StartWave(w, w == 2);
    EXPECT_TRUE(spawned.empty());

    std::vector<int> waves;
    for (int run = 0; run < 12; ++run) {
        auto event = std::static_pointer_cast<SpawnMiniEliteRandomWaveEvent>(
            Make(Creator<SpawnMiniEliteRandomWaveEventCreator>(), {"1", "Magic", "Elite"}));
        event->StartStage();
        // Only after StartStage is the draw settled, so this is asked here and not right after
        // creation.
        ASSERT_TRUE(event->CanSpawn());
        const std::size_t before = spawned.size();
        for (int w = 0; w < 3; ++w) {
            event->StartWave(w, w == 2);
            // Notes the wave in which the count first grew. The size test stops a second entry in
            // the same run: in run 0 a spawn in wave 1 makes the size 1, so wave 2 adds nothing.
            if (spawned.size() > before && waves.size() == static_cast<std::size_t>(run)) waves.push_back(w);
            event->EndWave(w, w == 2);
        }
        // One more than before, over three waves: the event must not spawn again in a later wave.
        ASSERT_EQ(spawned.size(), before + 1);
        EXPECT_EQ(event->DrawnWaveId(), waves.back());
        EXPECT_EQ(event->EventState(), StageEventState::Completed);
    }
    // Twelve runs let the draw reach both the first and the last wave.
    EXPECT_NE(std::find(waves.begin(), waves.end(), 2), waves.end());  // the boss wave too
    EXPECT_NE(std::find(waves.begin(), waves.end(), 0), waves.end());
}

TEST_F(SpawnEliteEventsTest, FailuresGiveTheSharedNullEventOrSkipTheSpawn) {
    // No row carries "Dragon", so creation itself fails and returns the one shared instance, which
    // can be compared by pointer.
    EXPECT_EQ(Creator<SpawnEliteEventCreator>()->Create({"1", "0", "0", "Rare", "Dragon"}), NullStageEvent::Instance());
    EXPECT_TRUE(log.Contains("There is no monster with predefined tags"));
    // The log counts the cell's entries from 0, so the bad second entry is parameter 1.
    EXPECT_EQ(Creator<SpawnEliteEventCreator>()->Create({"1", "x", "0", "Rare"}), NullStageEvent::Instance());
    EXPECT_TRUE(log.Contains("Stage event Elite: parameter 1 'x' is not a number"));
    // Rarity names are matched by case: "Rare" is accepted above, "rare" is not.
    EXPECT_EQ(Creator<SpawnEliteEventCreator>()->Create({"1", "0", "0", "rare"}), NullStageEvent::Instance());
    EXPECT_TRUE(log.Contains("Stage event Elite: parameter 3 'rare' is not a monster rarity"));

    // Without its template at its turn: skipped, and the elite still ends at its EndTurn.
    auto early = Make(Creator<SpawnEliteEventCreator>(), {"1", "0", "0", "Rare", "Ghost"});
    // The message names the drawn row, so the draw worked and only the spawn was given up.
    early->StartTurn(0, 0);
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(log.Contains("Elite ghost skipped: its template has not arrived"));
    early->EndTurn(0, 0);
    EXPECT_EQ(early->EventState(), StageEventState::Completed);
}

}  // namespace
