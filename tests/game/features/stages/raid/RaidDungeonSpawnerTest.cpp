// The raid spawner on the built-in goblin: the first pass queueing every kind, a kind's period,
// the batch that may pass the cap, the sides of a batch, the stat scaling over raid time, the
// bosses off the team and the count, and a cancelled loop.

#include "game/features/stages/raid/RaidDungeonSpawner.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/boss/BossActors.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/tables/Config.h"
#include "game/features/monsters/MonsterFactories.h"
#include "host/core/Engine.h"
#include "host/random/Random.h"
#include "host/time/Time.h"
#include "tests/game/features/monsters/MonsterKit.h"
#include "tests/game/features/stages/raid/RaidTestSupport.h"

namespace {

using namespace MonsterKit;
using Framework::RaidMonsterData;
using Framework::Stages::RaidDungeonSpawner;
namespace Keys = Framework::Attributes::StatKeys;

// Every monster the pool's copy of the template, with 100 "Hp" (+50 from an affix) and 10 "Armor".
class FlatMonsterFactory : public Framework::AI::INewMonsterFactory {
public:
    // Ignores the ids and the numbers it is handed, so every monster starts with the same stats
    // and any difference seen in a test comes from the spawner.
    NpcActor* CreateMonster(Host::GameObject& monsterTemplate, const std::string&, int, const std::string&, int) override {
        auto monster = Tallowpine::Pooling::PoolFactory::Spawn<NpcActor>(monsterTemplate);
        NpcActor* m = monster.get();
        // Leaves before the stats are touched if the pool yields no NpcActor.
        if (!m) return nullptr;
        m->Stats().AddStat(Keys::Hp, 100.f, 0.f, 1e9f);
        m->Stats().AddStat(Keys::Armor, 10.f, 0.f, 1e9f);
        // Makes the current "Hp" 150 while its base stays 100, so a test can tell which of the two
        // the scaling starts from.
        m->Stats().AddModifier(Keys::Hp, std::make_shared<Tallowpine::Stat::StatModifier>(50.f, Tallowpine::Stat::StatModType::Flat, 0, this),
                               this);
        return m;
    }
};

class RaidDungeonSpawnerTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // Spawn places follow from these bounds: the centre is x = 0, and batches appear at -10.5
        // and 10.5, half a unit outside.
        bound.Set(-10.f, 10.f, 0.f, 10.f);
        // The cap of 20 and the interval of one second are global settings; the tests' numbers
        // depend on them, and TearDown puts the defaults back.
        Framework::Data::Config::MaxRaidMonster = 20;
        Framework::Data::Config::MinimumSpawnTimeInterval = 1.f;
        hub = Framework::MakeBareHub();
        manager = std::make_unique<Framework::Stages::RaidModeManager>(*hub->VipManager, table);
    }
    void TearDown() override {
        // Released in the reverse of the order of creation, since the spawner was given the
        // manager and the manager the hub's VipManager.
        spawner.reset();
        manager.reset();
        hub.reset();
        Framework::Data::Config::Reset();
        MonsterTest::TearDown();
    }
    // Each call replaces the fixture's spawner, so a reference from an earlier call must not be
    // used afterwards. The level picks a row of the manager and has to be a valid index.
    RaidDungeonSpawner& Make(int level = 0) {
        spawner = std::make_shared<RaidDungeonSpawner>(*manager, manager->Rows()[static_cast<std::size_t>(level)], teams, factory, bound, "0");
        // All four ids share the goblin template, so kinds differ only by their rows. An id left
        // out here, such as "nobody", can't be spawned.
        for (const char* id : {"mob", "archer", "never", "boss"}) spawner->AddMonsterTemplate(id, Goblin());
        return *spawner;
    }
    static std::vector<std::string> Ids(const RaidDungeonSpawner& s) {
        std::vector<std::string> ids;
        for (const auto& row : s.MonsterSpawnQueue()) ids.push_back(row->MonsterId);
        return ids;
    }
    // Makes a row by hand for direct spawning, without going through the sheet or the queue. A
    // frequency of -1 marks a boss.
    static RaidMonsterData Kind(int number, float frequency = 1.f) {
        RaidMonsterData row;
        row.MonsterId = "mob";
        row.SpawnFrequency = frequency;
        row.Level = 1;
        row.NumberSpawn = number;
        return row;
    }

    // Declared before the manager and the spawner because members are destroyed in reverse order,
    // so the table outlives both.
    Framework::Data::RSDAsset table = RaidTest::RaidTable();
    Framework::BareHubPtr hub;
    std::unique_ptr<Framework::Stages::RaidModeManager> manager;
    FlatMonsterFactory factory;
    Host::Bound2D bound;
    std::shared_ptr<RaidDungeonSpawner> spawner;
};

TEST_F(RaidDungeonSpawnerTest, TheFirstPassQueuesEveryTimedKindInRowOrderAndTheyComeOutAnIntervalApart) {
    RaidDungeonSpawner& s = Make();
    // "never" (0) and "boss" (-1) have no timer.
    ASSERT_EQ(s.QueueTimers().size(), 2u);
    s.StartSpawn(0.f);
    Host::Engine::Step(1.f / 64.f);
    // Two frames are enough to fill the queue but only 1/32 of a second long, far below the spawn
    // interval.
    Host::Engine::Step(1.f / 64.f);
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"mob", "archer"}));
    EXPECT_EQ(s.AliveMonsterCount(), 0);  // not before the interval since the start
    std::vector<std::pair<int, int>> changes;  // (frame, alive)
    for (int i = 0; i < 64 * 3; ++i) {
        Host::Engine::Step(1.f / 64.f);
        // Records a frame only when the count differs from the last one noted, or from zero while
        // nothing has been noted, so each entry is one batch.
        if (changes.empty() ? s.AliveMonsterCount() > 0 : changes.back().second != s.AliveMonsterCount())
            changes.emplace_back(i, s.AliveMonsterCount());
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].second, 3);  // the mobs' batch, then the archer
    EXPECT_EQ(changes[1].second, 4);
    // One second is 64 frames; the tolerance of 1 allows for the frame on which the interval is
    // found to have passed.
    EXPECT_NEAR(changes[1].first - changes[0].first, 64, 1);
    EXPECT_TRUE(s.MonsterSpawnQueue().empty());
}

TEST_F(RaidDungeonSpawnerTest, AKindOfFrequencyFiveIsQueuedAgainOnTheFirstFramePastFiveSeconds) {
    RaidDungeonSpawner& s = Make();
    // The first pass queues both kinds however little time has gone by.
    s.RefreshTimerAndQueueMonsters(0.01f);
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"mob", "archer"}));
    int frame = 0;
    // Nothing takes rows out here, so the queue only grows; the limit of 1000 keeps a broken timer
    // from hanging the test.
    while (s.MonsterSpawnQueue().size() < 4 && frame < 1000) {
        s.RefreshTimerAndQueueMonsters(0.25f);
        ++frame;
    }
    // The archer (4 s) passes 4 on its 17th quarter, the mob (5 s) on its 21st: 5.25 > 5.
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"mob", "archer", "archer", "mob"}));
    // The timers begin again from zero at the first queueing: if the 0.01 had been carried over,
    // 20 quarters would make 5.01 and the mob would come a frame earlier.
    EXPECT_EQ(frame, 21);
}

TEST_F(RaidDungeonSpawnerTest, ABatchTestsTheCapOnceAndMayPassItThenNothingMoreComesOut) {
    RaidDungeonSpawner& s = Make();
    // Direct spawning goes round the queue and its interval, and brings the count to one below the
    // cap.
    for (int i = 0; i < 19; ++i) s.SpawnMonster(Kind(1));
    ASSERT_EQ(s.AliveMonsterCount(), 19);
    s.RefreshTimerAndQueueMonsters(0.01f);  // mob (3) then archer (1)
    Host::Engine::Step(1.5f);
    s.SpawnNextMonsterQueue();
    // 19 is under 20, so the whole batch of three comes out and the count reaches 22.
    EXPECT_EQ(s.AliveMonsterCount(), 22);
    Host::Engine::Step(1.5f);
    // The interval has passed again, but 22 is over the cap. The archer stays queued instead of
    // being dropped.
    s.SpawnNextMonsterQueue();
    EXPECT_EQ(s.AliveMonsterCount(), 22);
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"archer"}));
}

TEST_F(RaidDungeonSpawnerTest, AtMostOneBatchAFrameAndNoneSoonerThanTheInterval) {
    RaidDungeonSpawner& s = Make();
    s.RefreshTimerAndQueueMonsters(0.01f);
    Host::Engine::Step(1.5f);
    s.SpawnNextMonsterQueue();
    // No time has passed since the first call, so this one does nothing, although the archer is
    // waiting.
    s.SpawnNextMonsterQueue();
    EXPECT_EQ(s.AliveMonsterCount(), 3);
    Host::Engine::Step(0.5f);
    s.SpawnNextMonsterQueue();
    EXPECT_EQ(s.AliveMonsterCount(), 3);
    // 0.5 + 0.6 makes 1.1 seconds since the mobs' batch, now more than the interval.
    Host::Engine::Step(0.6f);
    s.SpawnNextMonsterQueue();
    EXPECT_EQ(s.AliveMonsterCount(), 4);
}

TEST_F(RaidDungeonSpawnerTest, ABatchOfFourAlternatesSidesFromItsDrawnSide) {
    // A seed whose first side draw is 0 (left first), and one whose is 1.
    for (int wanted : {0, 1}) {
        int seed = 1;
        // Searches for a seed instead of naming one, so the test does not depend on the numbers a
        // given seed yields.
        for (;; ++seed) {
            Host::Random::InitState(seed);
            if (Host::Random::Range(0, 2) == wanted) break;
        }
        RaidDungeonSpawner& s = Make();
        // Seeded after the spawner is made, so that the side is the first number drawn and equals
        // the one the search found.
        Host::Random::InitState(seed);
        s.SpawnMonster(Kind(4));
        std::vector<float> xs;
        for (const auto& m : s.ActiveMonsters()) xs.push_back(m->transform().position().x);
        const std::vector<float> leftFirst{-10.5f, 10.5f, -10.5f, 10.5f};
        const std::vector<float> rightFirst{10.5f, -10.5f, 10.5f, -10.5f};
        // The floats can be compared exactly because 10.5 has an exact binary form.
        EXPECT_EQ(xs, wanted == 0 ? leftFirst : rightFirst) << wanted;
        // Each monster of the batch has to know the spawner it came from.
        for (const auto& m : s.ActiveMonsters()) EXPECT_EQ(static_cast<NpcActor*>(m.get())->NewSpawner(), &s);
    }
}

TEST_F(RaidDungeonSpawnerTest, StatsScaleWithTruncatedRaidTimeStepsOverTheCurrentValues) {
    // Gold_1: HpSec 30, HpAdd 100, HpMod 2; DefSec 10, DefAdd 1, DefMod 1.
    RaidDungeonSpawner& s = Make();
    // 65 seconds hold two whole steps of 30 for "Hp" and six whole steps of 10 for "Armor"; the
    // remainder is cut off.
    s.SetRaidTime(65.f);
    NpcActor* m = nullptr;
    ASSERT_TRUE(s.TrySpawnMonster({0.f, 0.f, 0.f}, Kind(1), m));
    // Two steps of 100, plus the current 150 times HpMod 2, makes a new base of 500. Starting from
    // the base of 100 would give only 400.
    EXPECT_FLOAT_EQ(Base(*m, Keys::Hp), 200.f + 150.f * 2.f);
    // Six steps of 1, plus 10 times DefMod 1, makes 16.
    EXPECT_FLOAT_EQ(Base(*m, Keys::Armor), 6.f + 10.f);
    EXPECT_EQ(m->TeamModel(), teams->GetTeamModel(1));
    const Host::Bound2D& b = m->MovementEngine().MovementBound();
    // The monster keeps the raid's horizontal range, but its vertical one is flattened from 0 to
    // 10 down to 0 to 0.
    EXPECT_EQ((std::vector<float>{b.XLow, b.XHigh, b.YLow, b.YHigh}), (std::vector<float>{-10.f, 10.f, 0.f, 0.f}));
    RaidMonsterData unknown = Kind(1);
    unknown.MonsterId = "nobody";
    // An id without a template makes the call return false.
    EXPECT_FALSE(s.TrySpawnMonster({0.f, 0.f, 0.f}, unknown, m));
}

TEST_F(RaidDungeonSpawnerTest, BossesComeAtTheCentreOffTheMonsterTeamAndTheCount) {
    RaidDungeonSpawner& s = Make();
    s.SpawnBossMonster();
    ASSERT_EQ(s.BossActiveMonsters().size(), 1u);
    NpcActor* boss = s.BossActiveMonsters()[0].get();
    EXPECT_FLOAT_EQ(boss->transform().position().x, 0.f);
    // Bosses have their own list and are left out of the count of living monsters.
    EXPECT_EQ(s.AliveMonsterCount(), 0);
    for (const auto& member : teams->GetTeamModel(1)->Allies()) EXPECT_NE(member.get(), boss);
    // A boss row of more than one is a typo: one boss and a warning.
    RaidMonsterData twice = Kind(2, -1.f);
    s.SpawnGoblinBoss(twice);
    // One boss from the sheet and one from this row; the spawn number of 2 is not followed.
    EXPECT_EQ(s.BossActiveMonsters().size(), 2u);
    EXPECT_TRUE(log.Contains("Spawn Boss Monster not suppose to have Spawn Number. This might be Data Typo"));
}

TEST_F(RaidDungeonSpawnerTest, TerminatingEndsTheLoopSilentlyAndPausingStopsNothing) {
    RaidDungeonSpawner& s = Make();
    s.PauseSpawn();
    s.StartSpawn(0.f);
    // 70 frames last about 1.09 seconds, just past the interval, so the first batch has come out
    // in spite of the pause.
    for (int i = 0; i < 70; ++i) Host::Engine::Step(1.f / 64.f);
    EXPECT_GT(s.AliveMonsterCount(), 0);
    EXPECT_GT(s.RaidTime(), 1.f);
    s.TerminateSpawner();
    const float time = s.RaidTime();
    for (int i = 0; i < 10; ++i) Host::Engine::Step(1.f / 64.f);
    EXPECT_FALSE(s.IsSpawning());
    // Ten more frames would add about 0.16 seconds if the loop went on; at most two frames' worth
    // is accepted.
    EXPECT_LE(s.RaidTime(), time + 1.f / 32.f);
    EXPECT_FALSE(log.ContainsSubstring("RaidDungeonSpawner"));
}

// A restart ends the loop it replaces: one loop counts the raid time, and a spawner dropped after
// its restart is not touched by the first loop (AddressSanitizer would see it).
TEST_F(RaidDungeonSpawnerTest, ARestartEndsTheLoopItReplaces) {
    RaidDungeonSpawner& s = Make();
    s.StartSpawn(0.f);
    Host::Engine::Step(1.f / 64.f);
    s.StartSpawn(0.f);
    // Gives the restarted loop two frames to get going before the measurement begins.
    for (int i = 0; i < 2; ++i) Host::Engine::Step(1.f / 64.f);
    const float time = s.RaidTime();
    for (int i = 0; i < 32; ++i) Host::Engine::Step(1.f / 64.f);
    // 32 frames are half a second; two loops counting side by side would add a whole one.
    EXPECT_NEAR(s.RaidTime() - time, 0.5f, 1e-4f);
    // Drops the spawner without terminating it, and the frames that follow must run without
    // trouble.
    spawner.reset();
    for (int i = 0; i < 4; ++i) Host::Engine::Step(1.f / 64.f);
    EXPECT_FALSE(log.ContainsSubstring("RaidDungeonSpawner"));
}

// The built-in "Raid" and "Monster" sheets with the built-in second-generation templates: the
// gold raid's goldbags, archers and goblin boss come as the sheets say.
TEST_F(RaidDungeonSpawnerTest, TheBuiltInGoldRaidSpawnsItsKindsFromTheirTemplatesAndItsGoblinBoss) {
    // Declared first so that it outlives the database and the manager, which are built on its
    // entries.
    std::map<std::string, Framework::Data::RSDAsset> sheets;
    for (auto& asset : Framework::ReadSheetAssets(RowsTest::SheetsDir())) {
        ASSERT_TRUE(asset.Init(RowsTest::MakeSerializer())) << asset.SheetName;
        // The pair copies the name into its key before it moves the asset, so the key is still
        // intact.
        sheets.emplace(asset.SheetName, std::move(asset));
    }
    Framework::Monsters::NewMonsterDatabase monsters(sheets.at("Monster"));
    Framework::Monsters::NewMonsterFactory newFactory(monsters, affixes);
    Framework::Stages::RaidModeManager builtIn(*hub->VipManager, sheets.at("Raid"));
    const auto gold = builtIn.GetRaidList(Framework::RaidModeType::Gold);
    ASSERT_FALSE(gold.empty());
    auto s = std::make_shared<RaidDungeonSpawner>(builtIn, gold.front(), teams, newFactory, bound, "0");
    std::set<std::string> added;
    for (const auto& row : builtIn.GetRaidMapData(*gold.front())) {
        Host::GameObject* body = Host::TemplateRegistry::Get(monsters.GetDefaultMonsterPrefab(row->MonsterId)).get();
        ASSERT_NE(body, nullptr) << row->MonsterId;
        // Several rows may name the same monster, so the set lets each template be registered
        // once.
        if (added.insert(row->MonsterId).second) s->AddMonsterTemplate(row->MonsterId, *body);
    }
    s->SpawnBossMonster();
    ASSERT_EQ(s->BossActiveMonsters().size(), 1u);
    // Checks the actor's real class: the boss has to come from its own template, not from a common
    // monster's.
    EXPECT_NE(dynamic_cast<Framework::GoblinBossActor*>(s->BossActiveMonsters()[0].get()), nullptr);
    s->StartSpawn(0.f);
    // Four seconds of frames, several times the interval, so that at least one batch is out.
    for (int i = 0; i < 64 * 4; ++i) Host::Engine::Step(1.f / 64.f);
    EXPECT_GE(s->AliveMonsterCount(), 3);
    for (const auto& m : s->ActiveMonsters()) {
        // The list may hold empty entries, which are passed over.
        if (!m) continue;
        EXPECT_GT(m->Stats().GetValue(Keys::Hp, 0.f), 0.f);
    }
    EXPECT_FALSE(log.ContainsSubstring("RaidDungeonSpawner"));
    s->TerminateSpawner();
    // One more frame lets the cancelled loop finish while the locals it works with still exist.
    Host::Engine::Step(1.f / 64.f);
}

}  // namespace
