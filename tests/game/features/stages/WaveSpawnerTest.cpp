// The row-driven wave spawner on the built-in goblin: wave and turn ids from the rows, a missing
// wave skipped silently, empty turns still announced, the cap and the turn's end on the deaths,
// the ready flag between waves, termination, a plan without rows and the end of the loop with
// its spawner.
#include "game/features/stages/WaveSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "host/core/Engine.h"
#include "tests/game/features/monsters/MonsterKit.h"

namespace {

using namespace MonsterKit;
using Framework::Character::Actor;
using Framework::NewData::MonsterMapData;
using Framework::Stages::WaveSpawner;
using Tallowpine::EventSystem::Messenger;

// Stands in for the real monster factory: it takes a copy of the template from the pool and notes
// the level and elite id it was asked for, so a test can see what the spawner passed on from the
// row.
class PoolCopyMonsterFactory : public Framework::AI::INewMonsterFactory {
public:
    NpcActor* CreateMonster(Host::GameObject& monsterTemplate, const std::string&, int level, const std::string&,
                            int eliteId) override {
        made.emplace_back(level, eliteId);
        // The pool may give nothing back, so the pointer is checked before its stats are touched.
        // Health is added only if the copy has none yet, because a pooled monster may come back
        // with the stat already on it.
        NpcActor* monster = Tallowpine::Pooling::PoolFactory::Spawn<NpcActor>(monsterTemplate).get();
        // Alive until the test kills it.
        if (monster && !monster->Stats().HasStat(Keys::Hp)) monster->Stats().AddStat(Keys::Hp, 1e6f, 0.f, 1e9f);
        return monster;
    }
    std::vector<std::pair<int, int>> made;  // level, elite id
};

// Turns wave, turn and template id triples into spawn rows, kept in the order given. Level 3 and
// elite id 1 are the same on every row, which is why the factory is later expected to have noted
// the pair 3 and 1.
WaveSpawner::SpawnRows Plan(std::vector<std::tuple<int, int, std::string>> rows) {
    WaveSpawner::SpawnRows plan;
    for (auto& [wave, turn, id] : rows) {
        auto row = std::make_shared<MonsterMapData>();
        row->Wave = wave;
        row->Turn = turn;
        row->EnemyId = id;
        row->Level = 3;
        row->EliteId = 1;
        plan.push_back(row);
    }
    return plan;
}

// Fixture for the row-driven spawner. Wave and turn events come from the spawner itself and go
// into trace, while monsters arrive through the global "SpawnMonster" message and go into spawned.
class WaveSpawnerTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        room.Set(0.f, 10.f, 0.f, 10.f);
        spawnListener = Tallowpine::EventSystem::Subscription(
            "SpawnMonster", Host::Callback<NpcActor*>::Bind<&WaveSpawnerTest::OnSpawnMonster>(*this));
    }
    // Lets go of the event subscriptions and the message listener first, then the spawner, and
    // only then runs the base teardown, so no callback can reach a fixture that is already half
    // gone.
    void TearDown() override {
        subscriptions.clear();
        spawnListener.Reset();
        spawner.reset();
        MonsterTest::TearDown();
    }
    // The fixture owns the spawner and the reference returned is valid only as long as it does:
    // another call to Make or a reset of the pointer ends it.
    WaveSpawner& Make(WaveSpawner::SpawnRows plan, int maxAtOnce = 10) {
        spawner = std::make_shared<WaveSpawner>(teams, factory, maxAtOnce, std::move(plan), room, nullptr, "0");
        spawner->AddMonsterTemplate("goblin", Goblin());
        auto note = [this](std::string text) { trace.push_back(std::move(text)); };
        subscriptions.push_back(spawner->OnStartWave.Subscribe(
            [note](int w, bool last) { note("wave " + std::to_string(w) + (last ? " final" : "")); }));
        subscriptions.push_back(spawner->OnEndWave.Subscribe(
            [note](int w, bool last) { note("end wave " + std::to_string(w) + (last ? " final" : "")); }));
        subscriptions.push_back(spawner->OnStartTurn.Subscribe(
            [note](int w, int t) { note("turn " + std::to_string(w) + "." + std::to_string(t)); }));
        // Here the second argument is the turn's own id, unlike the turn-list spawner's count of
        // turns done.
        subscriptions.push_back(spawner->OnEndTurn.Subscribe(
            [note](int w, int t) { note("end turn " + std::to_string(w) + "." + std::to_string(t)); }));
        return *spawner;
    }
    void OnSpawnMonster(NpcActor* monster) { spawned.push_back(monster); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(1.f / 60.f);
    }
    // As the death state announces it; the monster then leaves its spawner's active list.
    static void Die(NpcActor* monster) { Messenger::Broadcast<Actor*>("acdie", monster); }
    // Copies the pointers before announcing any death, because each death takes its monster off
    // the active list and would upset a loop running over it. Empty entries are skipped.
    void KillAll() {
        std::vector<NpcActor*> alive;
        for (const auto& m : spawner->ActiveMonsters())
            if (m) alive.push_back(m.get());
        for (NpcActor* m : alive) Die(m);
    }

    PoolCopyMonsterFactory factory;
    Host::Bound2D room;
    std::shared_ptr<WaveSpawner> spawner;
    std::vector<std::string> trace;
    std::vector<NpcActor*> spawned;
    std::vector<Host::EventSubscription> subscriptions;
    Tallowpine::EventSystem::Subscription spawnListener;
};

TEST_F(WaveSpawnerTest, WavesOneAndThreeRunWithTwoSkippedSilentlyAndThreeFinal) {
    // The rows are given out of order on purpose: wave 1 must still run first. The total is 3, the
    // highest wave id, although only two waves have rows.
    WaveSpawner& s = Make(Plan({{3, 0, "goblin"}, {1, 0, "goblin"}}));
    EXPECT_EQ(s.FirstWaveId(), 1);
    EXPECT_EQ(s.TotalNumberOfWaves(), 3);
    s.StartSpawn(0.f);
    Frames(3);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(factory.made.front(), (std::pair<int, int>{3, 1}));
    EXPECT_EQ(spawned[0]->NewSpawner(), &s);
    EXPECT_EQ(spawned[0]->CachedTransform().position().y, 0.f);
    EXPECT_TRUE(room.Contains({spawned[0]->CachedTransform().position().x, 5.f}));
    KillAll();
    Frames(3);
    EXPECT_FALSE(s.IsPlayerReady());
    EXPECT_EQ(s.CurrentWaveId(), 2);
    Frames(30);
    EXPECT_EQ(spawned.size(), 1u);  // wave 2 waits for the player like any other
    // The same call that started the loop now says that the player is ready, and that one signal
    // carries it past the empty wave 2 into wave 3.
    s.StartSpawn(0.f);
    Frames(3);
    ASSERT_EQ(spawned.size(), 2u);  // 2 skipped, 3 let out at once
    KillAll();
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"wave 1", "turn 1.0", "end turn 1.0", "end wave 1", "wave 3 final",
                                               "turn 3.0", "end turn 3.0", "end wave 3 final"}));
    EXPECT_TRUE(s.IsCompleteSpawning());
    EXPECT_TRUE(s.IsStageClear());
}

TEST_F(WaveSpawnerTest, ATurnWithoutRowsIsStillAnnouncedWithNothingSpawned) {
    // Waves start at the lowest one in the rows, so wave 2 comes first, but turns start at 0 even
    // though the only row is for turn 1. Turn 2.1 has no end in the trace because its goblin is
    // still alive.
    WaveSpawner& s = Make(Plan({{2, 1, "goblin"}}));
    s.StartSpawn(0.f);
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"wave 2 final", "turn 2.0", "end turn 2.0", "turn 2.1"}));
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(s.CurrentTurnId(), 1);
}

TEST_F(WaveSpawnerTest, TheCapLetsTwoOutInOneFrameThenOneAfterEachDeathAndTheNextTurnWaitsForTheLast) {
    // Five goblins in turn 0 and one in turn 1 under a cap of 2: two come out and three stay
    // queued.
    WaveSpawner& s = Make(Plan({{1, 0, "goblin"}, {1, 0, "goblin"}, {1, 0, "goblin"}, {1, 0, "goblin"},
                                {1, 0, "goblin"}, {1, 1, "goblin"}}),
                          2);
    s.StartSpawn(0.f);
    Frames(2);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(s.MonsterSpawnQueue().size(), 3u);
    Frames(5);
    EXPECT_EQ(spawned.size(), 2u);
    // Each death frees one place. After the first, the count is still 2 in that frame and 3 on the
    // next; after the third, it reaches 5 and the queue for turn 0 is empty.
    for (std::size_t deaths = 1; deaths <= 3; ++deaths) {
        Die(spawned[deaths - 1]);
        EXPECT_EQ(spawned.size(), 1 + deaths) << "not in the frame of the death";
        Frames(1);
        EXPECT_EQ(spawned.size(), 2 + deaths) << "on the first frame after it";
        Frames(3);
        EXPECT_EQ(spawned.size(), 2 + deaths);
    }
    // The turn has nothing left to let out, but its last two goblins hold it open; turn 1 starts
    // only after both are dead.
    for (std::size_t i = 3; i < 5; ++i) {
        Frames(3);
        EXPECT_EQ(s.CurrentTurnId(), 0);
        Die(spawned[i]);
    }
    EXPECT_EQ(spawned.size(), 5u);
    Frames(2);
    EXPECT_EQ(spawned.size(), 6u);
    EXPECT_EQ(s.CurrentTurnId(), 1);
}

TEST_F(WaveSpawnerTest, ASecondStartDuringAWaveOnlySetsTheReadyFlagWhichTheWaveEndClears) {
    WaveSpawner& s = Make(Plan({{1, 0, "goblin"}, {2, 0, "goblin"}}));
    s.StartSpawn(0.f);
    Frames(2);
    // The wave in progress is not restarted and nothing more comes out. The flag this sets does
    // not carry over either: the wave's end clears it, so the second wave needs a start of its
    // own.
    s.StartSpawn(5.f);
    EXPECT_TRUE(s.IsPlayerReady());
    EXPECT_EQ(spawned.size(), 1u);
    KillAll();
    Frames(60);
    EXPECT_FALSE(s.IsPlayerReady());
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(s.CurrentWaveId(), 2);
    s.StartSpawn(0.f);
    Frames(2);
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(WaveSpawnerTest, TheFirstWaveWaitsForItsDelayInGameTime) {
    WaveSpawner& s = Make(Plan({{1, 0, "goblin"}}));
    s.StartSpawn(1.f);
    // 55 frames are about 0.92 seconds and 65 about 1.08, so the test keeps clear of the exact
    // frame on which the summed steps reach one second.
    Frames(55);
    EXPECT_TRUE(spawned.empty());
    Frames(10);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_FALSE(s.IsCompleteSpawning());
}

TEST_F(WaveSpawnerTest, TerminationEndsSpawningAtTheTopOfTheNextWaveAndLogsIt) {
    WaveSpawner& s = Make(Plan({{1, 0, "goblin"}, {1, 1, "goblin"}, {2, 0, "goblin"}}));
    s.StartSpawn(0.f);
    Frames(2);
    // Called during turn 0 of wave 1. Turn 1 of that wave still brings its goblin, making two,
    // while the goblin of wave 2 never comes.
    s.TerminateSpawner();
    KillAll();
    Frames(2);
    EXPECT_EQ(spawned.size(), 2u);  // the wave in progress runs on
    KillAll();
    s.StartSpawn(0.f);
    Frames(3);
    EXPECT_EQ(spawned.size(), 2u);
    // A cancelled plan also counts as complete and clear, so these two flags alone do not tell
    // whether every wave was played.
    EXPECT_TRUE(s.IsCompleteSpawning());
    EXPECT_TRUE(s.IsStageClear());
    EXPECT_TRUE(log.ContainsSubstring("canceled"));
}

TEST_F(WaveSpawnerTest, ARowWithoutATemplateIsUsedUpWithoutAMonsterOrEvent) {
    // The row without a template comes first, to show that it does not block the goblin queued
    // behind it.
    WaveSpawner& s = Make(Plan({{1, 0, "ghost"}, {1, 0, "goblin"}}));
    s.StartSpawn(0.f);
    Frames(2);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_TRUE(s.MonsterSpawnQueue().empty());
    EXPECT_TRUE(log.ContainsSubstring("ghost"));
}

TEST_F(WaveSpawnerTest, APlanWithoutRowsCompletesAtOnce) {
    WaveSpawner& s = Make({});
    s.StartSpawn(0.f);
    Frames(2);
    // With no rows there is no wave to announce, so a listener hears nothing; the flags below are
    // the only sign that the spawner is done.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(s.IsCompleteSpawning());
    EXPECT_TRUE(s.IsStageClear());
}

TEST_F(WaveSpawnerTest, DroppingTheSpawnerMidWaitEndsItsLoopQuietly) {
    // The reference from Make is left unused, since the spawner is destroyed later in this test
    // and the reference would dangle.
    Make(Plan({{1, 0, "goblin"}, {2, 0, "goblin"}}));
    spawner->StartSpawn(0.f);
    Frames(2);
    KillAll();
    Frames(2);
    spawner.reset();  // the loop waits for the player: it must not touch the spawner again
    Frames(5);
    EXPECT_FALSE(log.ContainsSubstring("WaveSpawner"));
    EXPECT_EQ(spawned.size(), 1u);
}

}  // namespace
