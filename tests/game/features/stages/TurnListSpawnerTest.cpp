// The turn-list spawners on the built-in goblin: waves and turns in their order with the events'
// arguments, the cap tested after each spawn, the boss at the right edge and its death taking the
// rest, a missing template, pausing, the adventure's release and external override, and the
// tower's own wait.
#include "game/features/stages/TurnListSpawners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "host/core/Engine.h"
#include "tests/game/features/monsters/MonsterKit.h"

namespace {

using namespace MonsterKit;
using Framework::AdventureLevelData;
using Framework::TowerFloorData;
using Framework::Character::Actor;
using Framework::Data::WaveMonsterInfo;
using Framework::Stages::AdventureSpawner;
using Framework::Stages::TowerWaveSpawner;
using Framework::Stages::TurnListSpawner;
using Tallowpine::EventSystem::Messenger;

// Fills one wave of an adventure or tower row, which share these field names, and sets its flag.
// The wave number counts from 1 here, while the spawner's events count from 0; any number other
// than 1 or 2 goes to the third wave.
template <class RowType>
void SetWave(RowType& row, int wave, std::vector<WaveMonsterInfo> monsters, std::vector<Host::Vector2> turns) {
    switch (wave) {
        case 1: row.MonsterWave1 = std::move(monsters), row.Wave1 = std::move(turns), row.HasWave1 = true; break;
        case 2: row.MonsterWave2 = std::move(monsters), row.Wave2 = std::move(turns), row.HasWave2 = true; break;
        default: row.MonsterWave3 = std::move(monsters), row.Wave3 = std::move(turns), row.HasWave3 = true; break;
    }
}

// Fixture that records what the spawner announces as lines in trace and the actors it lets out in
// spawn order, so a test can compare whole sequences. Time moves only through Frames and deaths
// come only from Die, which keeps each step under the test's control.
class TurnListSpawnerTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        Factory({Row("goblin", 100.f, 1.f), Row("chief", 500.f, 1.f, {"Monster", "Boss"})});
        row.Id = "Stage_0_1";
        row.MaxAtOnce = 10;
        // A cap of 10 is above what these waves ask for, so it plays no part unless a test lowers
        // it.
        row.TotalMonsterNumber = 10;
        room.Set(0.f, 10.f, 0.f, 10.f);
    }

    // Builds either kind of spawner and subscribes before StartSpawn can be called, so the trace
    // misses no event. Leaving out withBoss keeps the chief's template registered; passing false
    // gives a spawner that has a boss id but nothing to build it from.
    template <class S = AdventureSpawner, class R = AdventureLevelData>
    std::shared_ptr<S> Make(const R& stage, bool withBoss = true) {
        auto spawner = std::make_shared<S>(teams, *factory, stage, room, 3, nullptr);
        spawner->AddMonsterTemplate("goblin", Goblin());
        if (withBoss) spawner->AddMonsterTemplate("chief", Goblin());
        // The spawner is captured as a raw pointer, because a shared one held by a callback on its
        // own event would keep it alive. The line also notes CurrentWaveId at that moment: "start
        // wave 1 last at 0" shows that the event comes before the id moves on.
        subscriptions.push_back(spawner->OnStartWave.Subscribe([this, s = spawner.get()](int w, bool last) {
            trace.push_back("start wave " + std::to_string(w) + (last ? " last" : "") + " at " + std::to_string(s->CurrentWaveId()));
        }));
        subscriptions.push_back(spawner->OnEndWave.Subscribe([this](int w, bool last) {
            trace.push_back("end wave " + std::to_string(w) + (last ? " last" : ""));
        }));
        subscriptions.push_back(spawner->OnStartTurn.Subscribe(
            [this](int w, int t) { trace.push_back("turn " + std::to_string(w) + "." + std::to_string(t)); }));
        // The second argument is the number of turns done, not the turn's index: turn 0.0 is
        // followed by "end turn 0 done 1".
        subscriptions.push_back(spawner->OnEndTurn.Subscribe(
            [this](int w, int done) { trace.push_back("end turn " + std::to_string(w) + " done " + std::to_string(done)); }));
        subscriptions.push_back(spawner->OnSpawnBoss.Subscribe([this](Actor& boss) {
            trace.push_back("boss");
            bosses.push_back(&boss);
        }));
        subscriptions.push_back(spawner->OnSpawning.Subscribe([this](Actor& m) { spawned.push_back(&m); }));
        subscriptions.push_back(spawner->OnCompleteSpawning.Subscribe([this] { trace.push_back("complete"); }));
        return spawner;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.f / 60.f);
    }
    // Its death as the death state announces it (the body stays, which the spawner never reads).
    static void Die(Actor* actor) { Messenger::Broadcast<Actor*>("acdie", actor); }
    // Takes the front monster anew each time, because a death removes it from the list at once; an
    // iterator would not survive that. The loop ends only if every announced death shortens the
    // list.
    void KillAllSpawned(TurnListSpawner& s) {
        while (s.SpawnedCount() > 0) Die(s.SpawnedMonsters().front().get());
    }

    AdventureLevelData row;
    Host::Bound2D room;
    std::vector<std::string> trace;
    // Raw pointers in spawn order. They remain usable after Die, which announces the death but
    // leaves the actor in place.
    std::vector<Actor*> spawned, bosses;
    std::vector<Host::EventSubscription> subscriptions;
};

TEST_F(TurnListSpawnerTest, TwoTurnListsRunTwoWavesAndTheSecondBringsTheBossAtTheRightEdge) {
    row.BossId = "chief";
    // Two turns of one goblin with half a second between them. With the one-second start delay,
    // the first is due near frame 60 and the second near frame 90.
    SetWave(row, 1, {{"goblin", 2}}, {{1.f, 0.5f}, {1.f, 0.f}});
    SetWave(row, 2, {{"goblin", 1}}, {{1.f, 0.f}});
    auto s = Make(row);
    EXPECT_EQ(s->TotalNumberOfWaves(), 2);
    s->StartSpawn(1.f);
    Frames(30);
    EXPECT_TRUE(spawned.empty());  // the start delay
    // Frame 70 lies between the two turns, so exactly one goblin is out; frame 110, after the next
    // 40, is past both.
    Frames(40);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(trace, (std::vector<std::string>{"start wave 0 at 0", "turn 0.0", "end turn 0 done 1"}));
    Frames(40);
    ASSERT_EQ(spawned.size(), 2u);
    for (Actor* m : spawned) {
        EXPECT_EQ(m->Stats().GetBaseValue(Keys::Hp, 0.f), 100.f);
        EXPECT_EQ(static_cast<NpcActor*>(m)->Spawner(), s.get());
        EXPECT_EQ(m->CachedTransform().position().y, 0.f);
        const Host::Bound2D& b = m->MovementEngine().MovementBound();
        EXPECT_EQ((std::vector<float>{b.XLow, b.XHigh, b.YLow, b.YHigh}), (std::vector<float>{0.f, 10.f, 0.f, 0.f}));
        // The goblin stands on the floor at y 0, so its x is tested at mid-height, and only the
        // horizontal placement decides the result.
        EXPECT_TRUE(room.Contains({m->CachedTransform().position().x, 5.f}));
        EXPECT_EQ(m->TeamModel(), teams->GetTeamModel(1));
    }
    KillAllSpawned(*s);
    Frames(3);
    EXPECT_EQ(trace.back(), "end wave 0");
    EXPECT_TRUE(s->IsWaitingForNextWave());
    Frames(30);
    EXPECT_EQ(spawned.size(), 2u);  // held until the scene lets the next wave go
    s->StartNextWave();
    Frames(2);
    ASSERT_EQ(bosses.size(), 1u);
    // The boss gets no random place: its x is the room's XHigh, 10, and its y is the floor.
    EXPECT_EQ(bosses[0]->CachedTransform().position(), (Host::Vector3{10.f, 0.f, 0.f}));
    EXPECT_EQ(static_cast<NpcActor*>(bosses[0])->MonsterRarity(), MonsterRarity::Legendary);
    EXPECT_EQ(bosses[0]->Stats().GetBaseValue(Keys::Hp, 0.f), 500.f);
    // Skips the six entries of the first wave: its start, a start and an end for each of the two
    // turns, and its end. In what follows, the boss comes after the wave's start but before its
    // first turn.
    EXPECT_EQ(std::vector<std::string>(trace.begin() + 6, trace.end()),
              (std::vector<std::string>{"start wave 1 last at 0", "boss", "turn 1.0", "end turn 1 done 1"}));
    EXPECT_FALSE(s->IsStageClear());
    KillAllSpawned(*s);
    Frames(3);
    EXPECT_EQ(trace.back(), "end wave 1 last");
    EXPECT_TRUE(s->IsCompleteSpawning());
    EXPECT_TRUE(s->IsStageClear());
    EXPECT_FALSE(s->IsSpawning());
}

TEST_F(TurnListSpawnerTest, TheCapIsTestedAfterEachSpawnAndADeathLetsTheNextOneOutOnTheNextFrame) {
    row.MaxAtOnce = 3;
    // One turn asks for 5 with a cap of 3, so the turn has to pause partway and go on as deaths
    // make room.
    SetWave(row, 1, {{"goblin", 5}}, {{5.f, 0.f}});
    auto s = Make(row);
    s->StartSpawn(0.f);
    Frames(2);
    EXPECT_EQ(spawned.size(), 3u);
    Frames(10);
    EXPECT_EQ(spawned.size(), 3u);
    Die(spawned[1]);
    // The death itself lets nothing out; the replacement waits for the spawner's next frame.
    EXPECT_EQ(spawned.size(), 3u);
    Frames(1);
    EXPECT_EQ(spawned.size(), 4u);
    Frames(5);
    EXPECT_EQ(spawned.size(), 4u);
    Die(spawned[0]);
    Frames(1);
    EXPECT_EQ(spawned.size(), 5u);
    // Five have come out and two have died, so the spawner is back at its cap of 3.
    EXPECT_EQ(s->SpawnedCount(), 3);
    Frames(5);
    EXPECT_EQ(trace.back(), "turn 0.0");  // the cap is tested after the turn's last monster too
    Die(spawned[2]);
    Frames(1);
    EXPECT_EQ(trace.back(), "end turn 0 done 1");
}

TEST_F(TurnListSpawnerTest, AnEmptyTurnListEndsItsWaveAtOnce) {
    // Monsters are let out by turns, so three goblins in the list without a turn to ask for them
    // never appear. The wave still announces its start and end and, being the last, waits for no
    // one.
    SetWave(row, 1, {{"goblin", 3}}, {});
    auto s = Make(row);
    s->StartSpawn(0.f);
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"start wave 0 last at 0", "end wave 0 last"}));
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(s->IsStageClear());
}

TEST_F(TurnListSpawnerTest, TheBosssDeathTakesEveryMinionInvincibleOnesToo) {
    row.BossId = "chief";
    // The boss comes out before the turn, so spawned[0] is the boss and spawned[1] and spawned[2]
    // are the goblins.
    SetWave(row, 1, {{"goblin", 2}}, {{2.f, 0.f}});
    auto s = Make(row);
    s->StartSpawn(0.f);
    Frames(2);
    ASSERT_EQ(spawned.size(), 3u);
    spawned[1]->Health().SetInvincible(true);
    Die(bosses[0]);
    // The boss's death sets the minions' health to zero but does not take them off the list, so 3
    // becomes 2, not 0.
    EXPECT_EQ(s->SpawnedCount(), 2);  // the minions' own deaths follow through their death states
    EXPECT_EQ(spawned[1]->Health().CurrentHealth(), 0.f);
    EXPECT_EQ(spawned[2]->Health().CurrentHealth(), 0.f);
    // Invincibility has been switched off as well as the health emptied.
    EXPECT_FALSE(spawned[1]->Health().Invincible());
    Die(spawned[2]);  // a minion's death takes no one with it
    EXPECT_EQ(s->SpawnedCount(), 1);
}

TEST_F(TurnListSpawnerTest, ABossWithoutATemplateIsLoggedAndTheLastWaveRunsWithoutIt) {
    row.BossId = "chief";
    SetWave(row, 1, {{"goblin", 1}}, {{1.f, 0.f}});
    // The boss id is set but its template is not registered. The spawner logs this, sends no boss
    // event, and the wave's own goblin still comes out.
    auto s = Make(row, false);
    s->StartSpawn(0.f);
    Frames(2);
    EXPECT_TRUE(log.Contains("Monster id not found chief"));
    EXPECT_TRUE(bosses.empty());
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(s->SpawnedCount(), 1);
}

TEST_F(TurnListSpawnerTest, APausedRoutineDoesNotAdvance) {
    SetWave(row, 1, {{"goblin", 2}}, {{1.f, 1.f}, {1.f, 0.f}});
    auto s = Make(row);
    s->StartSpawn(0.5f);
    s->PauseSpawn();
    // Two seconds pass against a delay of half a second, so any time counted during the pause
    // would let the goblin out.
    Frames(120);
    EXPECT_TRUE(spawned.empty());
    s->ResumeSpawn();
    Frames(40);
    EXPECT_EQ(spawned.size(), 1u);
    s->PauseSpawn();
    Frames(120);
    EXPECT_EQ(spawned.size(), 1u);  // the turn's rest is held too
    s->ResumeSpawn();
    // 70 frames, about 1.17 seconds, cover the one-second rest after the first turn. The 120
    // paused frames before them did not count toward it.
    Frames(70);
    EXPECT_EQ(spawned.size(), 2u);
    s->StopSpawn();
    EXPECT_FALSE(s->IsSpawning());
}

TEST_F(TurnListSpawnerTest, AStageEventsOwnMonstersHoldTheWaveOpen) {
    SetWave(row, 1, {{"goblin", 1}}, {{1.f, 0.f}});
    SetWave(row, 2, {{"goblin", 1}}, {{1.f, 0.f}});
    auto s = Make(row);
    // While this is set, an empty list does not end the wave: the goblin is dead, yet the last
    // entry is still the end of its turn. Once it is cleared, the next frame ends the wave.
    s->HaveExternalMonsterOverride = true;
    s->StartSpawn(0.f);
    Frames(2);
    KillAllSpawned(*s);
    Frames(5);
    EXPECT_EQ(trace.back(), "end turn 0 done 1");
    s->HaveExternalMonsterOverride = false;
    Frames(1);
    EXPECT_EQ(trace.back(), "end wave 0");
}

TEST_F(TurnListSpawnerTest, RowsBeyondTheirConstraintsAreReadSafely) {
    // A turn asking for more than the wave holds stops at its end; an absent list before a present
    // one reads as empty.
    SetWave(row, 1, {{"goblin", 2}, {"Null", 0}}, {{4.f, 0.f}});
    // Waves 1 and 3 are present, so the total is 2, and the spawner runs the first two lists in
    // order. Its second wave therefore reads the absent wave 2, which is empty, and the goblin
    // placed in wave 3 does not come out: the count stays at 2.
    SetWave(row, 3, {{"goblin", 1}}, {{1.f, 0.f}});
    auto s = Make(row);
    EXPECT_EQ(s->TotalNumberOfWaves(), 2);
    s->StartSpawn(0.f);
    Frames(2);
    EXPECT_EQ(spawned.size(), 2u);
    // The log counts turns and waves from 1, so the events' turn 0.0 appears here as turn 1 of
    // wave 1.
    EXPECT_TRUE(log.Contains("Turn 1 of wave 1 of stage Stage_0_1 asks for more monsters than the wave holds"));
    KillAllSpawned(*s);
    Frames(2);
    s->StartNextWave();
    Frames(2);
    EXPECT_EQ(trace.back(), "end wave 1 last");
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(TurnListSpawnerTest, TemplatesAreRegisteredOnceAndCompletionIsNeverAnnounced) {
    SetWave(row, 1, {{"goblin", 1}}, {{1.f, 0.f}});
    auto s = Make(row);
    Host::GameObject& other = *Host::TemplateRegistry::Get("monsters/RangedArcher");
    // A second template under a known id is refused and logged, and the first one stays in use.
    s->AddMonsterTemplate("goblin", other);
    EXPECT_EQ(s->GetMonsterTemplate("goblin"), &Goblin());
    EXPECT_TRUE(log.ContainsSubstring("goblin"));
    s->StartSpawn(0.f);
    Frames(2);
    KillAllSpawned(*s);
    Frames(2);
    EXPECT_TRUE(s->IsStageClear());
    // The stage reads clear without OnCompleteSpawning ever being raised, so a listener cannot
    // rely on that event to learn that the spawner is done.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "complete"), 0);
}

TEST_F(TurnListSpawnerTest, TheTowerStartsAtOnceAndGoesOnOnlyWhenItsWaitIsCleared) {
    TowerFloorData floor;
    floor.Id = "Floor_3";
    floor.MaxAtOnce = 5;
    SetWave(floor, 1, {{"goblin", 1}}, {{1.f, 0.f}});
    SetWave(floor, 2, {{"goblin", 1}}, {{1.f, 0.f}});
    auto s = Make<TowerWaveSpawner>(floor);
    // The tower spawner ignores this delay of five seconds: its goblin is out after a single
    // frame.
    s->StartSpawn(5.f);
    Frames(1);
    EXPECT_EQ(spawned.size(), 1u);  // no start delay
    KillAllSpawned(*s);
    Frames(2);
    EXPECT_TRUE(s->WaitForNextWave());
    Frames(30);
    EXPECT_EQ(spawned.size(), 1u);
    s->SetWaitForNextWave(false);
    Frames(2);
    EXPECT_EQ(spawned.size(), 2u);
    // The second wave has index 1, so the next id is already 2, equal to the number of waves.
    EXPECT_EQ(s->NextWaveId(), 2);
}

}  // namespace
