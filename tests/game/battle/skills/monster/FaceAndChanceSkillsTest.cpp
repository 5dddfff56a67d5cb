// Dashes, face swaps, weighted casts and spawns on monsters of the gameplay teams: where a dash
// ends and when, how a boss's floor walks down its thresholds, how often each skill of a weighted
// cast comes up, and where spawned copies land.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/skills/Dash.h"
#include "game/battle/skills/monster/FaceAndChanceSkills.h"
#include "host/core/Objects.h"
#include "host/effects/Effects.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using Framework::Attributes::StatKeys::DmgReduction;
using Framework::Skills::ChanceCompositeSkill;
using Framework::Skills::Dash;
using Framework::Skills::FaceSwap;
using Framework::Skills::SpawnSkill;

// Casts each skill by hand on a freshly built monster and reads the outcome from positions,
// health, stats and events. Member puts an actor on a team, and AddSkill attaches the skill under
// test as skill 3, beside the monster's own skills 0 and 1 that the swap and the weighted cast act
// upon. A cast either finishes inside the call, as the weighted cast and the spawn do, or stays
// executing while FramesWhile steps the engine and counts frames. Objects found in the scene are
// counted too, so looped spawn and dash cases rebuild the fixture before each case.
class FaceAndChanceSkillsTest : public MonsterSkillTest {};

TEST_F(FaceAndChanceSkillsTest, AStandingDashFacingLeftStopsAtTheBoundsLeftEdgeAndOneAgainstItEndsAtOnce) {
    struct Case {
        float from;
        int maxFrames;
    };
    // From -18 there are 2 units to cover at speed 10, which is 0.2 s or about 12 frames, so 20
    // leaves room. From -20 there is nothing to cover and a single frame must do.
    for (const Case& c : {Case{-18.f, 20}, Case{-20.f, 1}}) {
        // The fixture is already set up when the body starts, so each case first tears it down.
        // The last SetUp is then matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Monster m = Member(MonsterTeamId, {c.from, 0.f, 0.f}, "Dasher");
        auto& dash = AddSkill<Dash>(m, {{"_distance", 3.f}, {"_speed", 10.f}});
        // The dasher has no movement to take a direction from, so its facing decides which way it
        // goes.
        m.movement->SyncGraphicRotation({-1.f, 0.f, 0.f});
        // The exit event comes before the dash's own clean-up: the caster is still held then.
        bool heldAtExit = false;
        Host::EventSubscription exit = dash.OnExitEvent().Subscribe(
            [&] { heldAtExit = m->IsLocked(Framework::Character::LockKind::Input); });
        dash.Cast();
        EXPECT_TRUE(m->IsLocked(Framework::Character::LockKind::Input));
        // The full distance of 3 would end at -21 or -23; both are cut to the edge at -20 as soon
        // as the dash is cast.
        EXPECT_EQ(dash.Destination().x, -20.f) << c.from;
        const int frames = FramesWhile([&] { return dash.IsExecuting(); });
        EXPECT_LE(frames, c.maxFrames) << c.from;
        EXPECT_NEAR(m.X(), -20.f, 0.01f) << c.from;
        EXPECT_FALSE(m->IsLocked(Framework::Character::LockKind::Input));
        EXPECT_TRUE(heldAtExit) << c.from;
    }
}

TEST_F(FaceAndChanceSkillsTest, ABlinkDashTeleportsAtItsEventAndEndsWithItsAnimation) {
    Monster m = Member(MonsterTeamId, {}, "Blinker");
    auto& dash = AddSkill<Dash>(m, {{"_distance", 4.f}, {"_blink", true}, {"_eventName", "buff"}});
    dash.SetCastingAnimation("cast");
    dash.Cast();
    EXPECT_EQ(m.X(), 0.f);
    // Until the animation event fires the caster stays exactly at 0, so the loop measures the
    // wait: 0.1 s is 6 frames, and the tolerance takes up the frame in which the event is handled.
    const int toEvent = FramesWhile([&] { return m.X() == 0.f; });
    EXPECT_NEAR(toEvent, 7, 2);  // the event at 0.1 s
    EXPECT_EQ(m.X(), 4.f);
    EXPECT_TRUE(dash.IsExecuting());
    const int rest = FramesWhile([&] { return dash.IsExecuting(); });
    EXPECT_NEAR(toEvent + rest, 31, 2);  // the 0.5 s animation, read the frame after it completes
    EXPECT_FALSE(m->IsLocked(Framework::Character::LockKind::Input));
}

TEST_F(FaceAndChanceSkillsTest, AFaceSwapWalksTheBossFloorDownItsThresholdsAndSwapsWhichSkillsAreIgnored) {
    Monster boss = Member(MonsterTeamId, {}, "Boss");
    boss->Stats().AddStat(DmgReduction, 0.f, 0.f, 1.f);
    // With full health at 100 the floors are 60 and 30. Each finished swap uses up one threshold,
    // so the hits below leave 60, then 30, then 0.
    auto& swap = AddSkill<FaceSwap>(boss, {{"_swapAnimation", "cast"}, {"_set2", "angry"}, {"_healthThresholds", {0.6f, 0.3f}},
                                           {"_skillSet1", {"Skill0"}}, {"_skillSet2", {"Skill1"}}});
    boss.animation->AddNewAnimationSet("angry");
    // The damage is far more than the whole health, so whatever is left after a hit is the floor
    // itself.
    const auto hit = [&] { boss.health->Damage(1000.f, Framework::Damage::DamageType::PHYSICAL); };
    hit();
    EXPECT_FLOAT_EQ(boss.health->CurrentHealth(), 60.f);
    struct Expect {
        float floor;
        bool face1Ignored;
        const char* set;
    };
    for (const Expect& e : {Expect{30.f, true, "angry"}, Expect{0.f, false, "default"}}) {
        swap.Cast();
        // Read before any frame runs: the reduction is at its full 1 from the cast on, and the
        // loop below must end the swap before it reads 0 again and the next hit is dealt.
        EXPECT_FLOAT_EQ(boss->Stats().GetValue(DmgReduction, 0.f), 1.f);
        EXPECT_EQ(boss.Skill(0)->Ignore(), e.face1Ignored);
        EXPECT_EQ(boss.Skill(1)->Ignore(), !e.face1Ignored);
        EXPECT_EQ(boss.animation->CurrentAnimationSet()->Keyword(), e.set);
        FramesWhile([&] { return swap.IsExecuting(); });
        EXPECT_FLOAT_EQ(boss->Stats().GetValue(DmgReduction, 0.f), 0.f);
        hit();
        EXPECT_FLOAT_EQ(boss.health->CurrentHealth(), e.floor) << e.set;
    }
}

TEST_F(FaceAndChanceSkillsTest, AWeightedCastPicksTheSecondOfOneToThreeAboutThreeTimesInFour) {
    Monster m = Member(MonsterTeamId, {}, "Chooser");
    auto& choice = AddSkill<ChanceCompositeSkill>(m, {{"_skills", {"Skill0", "Skill1"}}, {"_chances", {1.f, 3.f}}});
    int first = 0, second = 0;
    Host::EventSubscription a = m.Skill(0)->OnCastingEvent().Subscribe([&] { ++first; });
    Host::EventSubscription b = m.Skill(1)->OnCastingEvent().Subscribe([&] { ++second; });
    // A fixed seed gives the same sequence of picks in each run, so the count below cannot pass
    // one time and fail the next.
    Host::Random::InitState(7);
    const int casts = 800;
    for (int i = 0; i < casts; ++i) {
        choice.Cast();
        EXPECT_FALSE(choice.IsExecuting());
        // The picked skill may still be running or cooling down, so both candidates and the
        // chooser are put back before the next cast. The cast to the base type gives the list a
        // single element type.
        for (Framework::Skills::BaseSkill* skill : {m.Skill(0), m.Skill(1), static_cast<Framework::Skills::BaseSkill*>(&choice)}) {
            skill->Stop();
            skill->ResetCooldown();
        }
    }
    EXPECT_EQ(first + second, casts);
    // Weights 1 and 3 sum to 4, so 600 of 800 casts are expected. The standard deviation is about
    // 12, which makes 40 a margin of more than three.
    EXPECT_NEAR(second, casts * 3 / 4, 40);
}

TEST_F(FaceAndChanceSkillsTest, SpawnedCopiesLandInTheAreaAndOnlyTheSecondOnAnEnemyWithinTen) {
    Host::TemplateRegistry::Register("test/Spike", [](Host::GameObject& go) { go.AddComponent<Host::Effects::ParticleEmitter>(); });
    struct Case {
        int copies;
        int onEnemy;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 1}}) {
        TearDown();
        SetUp();
        Host::TemplateRegistry::Register("test/Spike", [](Host::GameObject& go) { go.AddComponent<Host::Effects::ParticleEmitter>(); });
        Monster m = Member(MonsterTeamId, {}, "Spawner");
        Monster foe = Member(PlayerTeamId, {4.f, 0.f, 0.f}, "Foe");
        foe->gameObject().SetLayer(8);  // the player team's layer
        auto& spawn = AddSkill<SpawnSkill>(m, {{"_spawnEntries", {{{"_prefab", "test/Spike"}, {"_chance", 1.f}}}},
                                               {"_forceHeroPosition", true}, {"_targetNumber", c.copies}, {"_bound", {10.f, 12.f, 0.f, 1.f}}});
        spawn.Cast();
        EXPECT_FALSE(spawn.IsExecuting());
        const auto spikes = Host::FindObjectsOfType<Host::Effects::ParticleEmitter>();
        ASSERT_EQ(static_cast<int>(spikes.size()), c.copies);
        int inArea = 0, onEnemy = 0;
        for (const auto* spike : spikes) {
            const Host::Vector3 p = spike->transform().position();
            if (p == foe->transform().position()) ++onEnemy;
            else if (p.x >= 10.f && p.x <= 12.f && p.y >= 0.f && p.y <= 1.f) ++inArea;
        }
        EXPECT_EQ(onEnemy, c.onEnemy) << c.copies;
        EXPECT_EQ(inArea, c.copies - c.onEnemy) << c.copies;
    }
}

TEST_F(FaceAndChanceSkillsTest, AFaceSwapWithoutThresholdsKeepsNoFloorAndASpawnWithoutEntriesSpawnsNothingEachSaidOnce) {
    // The capture must exist before AddSkill, because the warning is already logged when that call
    // returns.
    Host::LogCapture log;
    Monster boss = Member(MonsterTeamId, {}, "Boss");
    auto& swap = AddSkill<FaceSwap>(boss, {{"_swapAnimation", "cast"}, {"_set2", "angry"}});
    EXPECT_EQ(log.texts(Host::LogLevel::Warning),
              (std::vector<std::string>{"FaceSwap on Skill3 has no health thresholds: the boss keeps no floor"}));
    swap.Cast();
    FramesWhile([&] { return swap.IsExecuting(); });
    boss.health->Damage(1000.f, Framework::Damage::DamageType::PHYSICAL);
    EXPECT_FLOAT_EQ(boss.health->CurrentHealth(), 0.f);

    log.Clear();
    Monster spawner = Member(MonsterTeamId, {}, "Spawner");
    auto& spawn = AddSkill<SpawnSkill>(spawner, {{"_targetNumber", 3}});
    // Two casts with the cooldown cleared between them, yet the list below holds one warning: the
    // second cast stays silent.
    for (int i = 0; i < 2; ++i) {
        spawn.ResetCooldown();
        spawn.Cast();
        EXPECT_FALSE(spawn.IsExecuting());
    }
    EXPECT_EQ(log.texts(Host::LogLevel::Warning),
              (std::vector<std::string>{"SpawnSkill on Skill3 has no spawn entries: it spawns nothing"}));
}

}  // namespace
