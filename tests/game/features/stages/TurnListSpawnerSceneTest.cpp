// A headless adventure stage of three waves with the built-in monsters: they come out under the
// stage's cap into the scene's room bound, which moves room by room; the spawner waits for the
// scene between waves, the boss's death takes its minions with it, and the stage reads clear. The
// same seed gives the same spawn order and places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/features/stages/TurnListSpawners.h"
#include "host/core/Engine.h"
#include "tests/game/features/monsters/MonsterKit.h"

namespace {

using namespace MonsterKit;
using Framework::AdventureLevelData;
using Framework::Character::Actor;
using Framework::Stages::AdventureSpawner;

// What one run of the stage leaves behind for the test to judge. The event handlers and the frame
// loop in Run fill it, and since spawns is plain text, two runs can be compared with a single
// equality.
struct StageRecord {
    std::vector<std::string> spawns;  // what came out, where, on which frame
    // Sampled once after each engine step in the main loop, so it holds the highest count seen
    // between frames.
    int mostAlive = 0;
    int waitsReleased = 0;
    bool heldWhileWaiting = true;
    // Starts true and is and-ed with each spawn's check, so one monster out of place leaves it
    // false for good. With no spawns it would stay true, which is why the test also checks the
    // number of spawns.
    bool everyoneInTheirRoom = true;
    bool minionsDownWithTheBoss = false;
    bool clear = false;
    int frames = 0;
};

class TurnListSpawnerSceneTest : public MonsterTest {
protected:
    // Plays the whole stage from a fresh world and acts as both scene and hero: it moves the room,
    // releases the waves and kills the monsters. The test calls it twice, so everything that could
    // carry over from the first run is rebuilt here, and the random state is set before any
    // monster is drawn.
    StageRecord Run(std::int32_t seed) {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Host::Random::InitState(seed);
        Host::Files::SetDataRoot(AIKit::DataDir());
        teams = Framework::Combat::TeamManager::MakeGameplayTeams();
        Factory({Row("goblin", 60.f, 1.1f), Row("archer", 40.f, 1.1f, {"Monster", "Range"}),
                 Row("chief", 300.f, 1.1f, {"Monster", "Boss"})});
        AdventureLevelData stage;
        stage.Id = "Stage_0_0";
        // Wave 1 asks for 2 + 3 = 5 monsters, more than the cap of 3, so the run has to hold
        // monsters back until some die.
        stage.MaxAtOnce = 3;
        stage.TotalMonsterNumber = 9;
        stage.BossId = "chief";
        stage.MonsterWave1 = {{"goblin", 3}, {"archer", 2}};
        // Each pair is one turn: x is how many monsters it lets out, y the seconds to wait after
        // it. The x values of a wave add up to the counts in its monster list, here 2 + 3 against
        // 3 goblins and 2 archers.
        stage.Wave1 = {{2.f, 1.f}, {3.f, 0.5f}};
        stage.MonsterWave2 = {{"goblin", 2}};
        stage.Wave2 = {{2.f, 0.f}};
        stage.MonsterWave3 = {{"goblin", 1}, {"archer", 1}};
        stage.Wave3 = {{2.f, 0.f}};
        stage.HasWave1 = stage.HasWave2 = stage.HasWave3 = true;
        Host::Bound2D room;
        room.Set(0.f, 12.f, 0.f, 10.f);

        StageRecord r;
        auto spawner = std::make_shared<AdventureSpawner>(teams, *factory, stage, room, 4, nullptr);
        spawner->AddMonsterTemplate("goblin", *Host::TemplateRegistry::Get("monsters/MeleeGoblin"));
        spawner->AddMonsterTemplate("archer", *Host::TemplateRegistry::Get("monsters/RangedArcher"));
        // The chief shares the goblin's template, so its row's tags and health are what set it
        // apart. The spawn handler below therefore tells monsters apart by tag.
        spawner->AddMonsterTemplate("chief", *Host::TemplateRegistry::Get("monsters/MeleeGoblin"));
        Host::EventSubscription spawning = spawner->OnSpawning.Subscribe([&](Actor& m) {
            char text[96];
            const Host::Vector3 at = m.CachedTransform().position();
            std::snprintf(text, sizeof text, "%d %s %.4f", r.frames, m.Tags().HasTag("Boss") ? "boss" : m.Tags().HasTag("Range") ? "archer" : "goblin",
                          static_cast<double>(at.x));
            r.spawns.emplace_back(text);
            // The monster may move along the full width of the room, but its vertical range is
            // flattened to the floor: the room is 10 high, yet both y limits must be 0.
            const Host::Bound2D& b = m.MovementEngine().MovementBound();
            r.everyoneInTheirRoom = r.everyoneInTheirRoom && at.x >= room.XLow && at.x <= room.XHigh && at.y == 0.f &&
                                    b.XLow == room.XLow && b.XHigh == room.XHigh && b.YLow == 0.f && b.YHigh == 0.f;
        });
        // The room is 12 wide and moves by its own width after each wave but the last: 0 to 12,
        // then 12 to 24, then 24 to 36. The expected boss position of 36 depends on the spawner
        // working with these moved limits.
        Host::EventSubscription waves = spawner->OnEndWave.Subscribe([&](int, bool last) {
            if (last) return;
            room.Set(room.XLow + 12.f, room.XHigh + 12.f, 0.f, 10.f);  // the scene opens the next room
        });

        spawner->StartSpawn(1.f);
        Actor* boss = nullptr;
        // Subscribing after StartSpawn loses nothing, because the boss comes with the third wave,
        // long after the one-second start delay.
        Host::EventSubscription bossOut = spawner->OnSpawnBoss.Subscribe([&](Actor& b) { boss = &b; });
        int waited = 0;
        // At most 7200 frames, two minutes of game time, so a stage that never clears ends the
        // loop and fails on the clear flag instead of hanging.
        for (; r.frames < 60 * 120 && !spawner->IsStageClear(); ++r.frames) {
            Host::Engine::Step(1.f / 60.f);
            r.mostAlive = std::max(r.mostAlive, spawner->SpawnedCount());
            if (spawner->IsWaitingForNextWave() && spawner->IsWaveClear()) {
                const std::size_t before = r.spawns.size();
                // The first 19 waiting frames pass here and the 20th releases the wave. The
                // continue still advances the frame count, and it skips the hero's strike below.
                if (++waited < 20) continue;  // the player walks to the next room
                r.heldWhileWaiting = r.heldWhileWaiting && r.spawns.size() == before;
                waited = 0;
                ++r.waitsReleased;
                spawner->StartNextWave();
                continue;
            }
            // One strike every 20 frames, three per game second, which leaves the spawner time to
            // refill up to the cap between deaths.
            if (r.frames % 20 != 0 || spawner->SpawnedCount() == 0) continue;
            // The hero strikes down the boss first, else the oldest monster still standing.
            Actor* target = nullptr;
            // Taking the boss first makes sure it dies while minions still stand; otherwise there
            // would be none left to check. The health test passes over an actor already struck
            // down but not yet out of the spawner's list.
            if (boss && !boss->IsDead() && boss->Health().CurrentHealth() > 0.f) target = boss;
            for (const auto& m : spawner->SpawnedMonsters())
                if (!target && m && m->Health().CurrentHealth() > 0.f) target = m.get();
            if (!target) continue;
            target->Health().SetCurrentHealth(0.f);
            if (target == boss) {
                Host::Engine::Step(1.f / 60.f);
                Host::Engine::Step(1.f / 60.f);  // its death state announces it
                ++r.frames;
                // Requires at least one minion still listed, since the loop below would pass on an
                // empty list. They stay listed with zero health until their own deaths are
                // announced, so this has to be read right after the boss's death.
                r.minionsDownWithTheBoss = spawner->SpawnedCount() > 0;
                for (const auto& m : spawner->SpawnedMonsters())
                    r.minionsDownWithTheBoss = r.minionsDownWithTheBoss && m && m->Health().CurrentHealth() == 0.f;
            }
        }
        r.clear = spawner->IsStageClear() && spawner->IsCompleteSpawning();
        return r;
    }
};

TEST_F(TurnListSpawnerSceneTest, ThreeWavesComeUnderTheCapRoomByRoomAndTheBossTakesTheRestWithIt) {
    const StageRecord r = Run(40);
    EXPECT_TRUE(r.clear) << r.frames;
    EXPECT_EQ(r.spawns.size(), 10u);  // 5 + 2 + 2 and the boss
    EXPECT_LE(r.mostAlive, 3);
    EXPECT_EQ(r.waitsReleased, 2);
    EXPECT_TRUE(r.heldWhileWaiting);
    EXPECT_TRUE(r.everyoneInTheirRoom);
    EXPECT_TRUE(r.minionsDownWithTheBoss);
    // Stops the test before index 7 is read from a shorter list. Waves 1 and 2 fill indices 0 to
    // 6, and the boss comes out before its wave's first turn, so it is at 7.
    ASSERT_GE(r.spawns.size(), 8u);
    EXPECT_NE(r.spawns[7].find("boss 36.0000"), std::string::npos) << r.spawns[7];  // the third room's right edge

    // The strings hold frame, kind and x to four decimals, so a change in timing, order or random
    // placement shows up as a difference.
    const StageRecord again = Run(40);
    EXPECT_EQ(again.spawns, r.spawns);
}

}  // namespace
