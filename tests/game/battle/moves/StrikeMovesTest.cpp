// The strike, dash and cry moves: which strike carries the flurry's effect, the blitz's knockdown
// and guard, the sunder's two dealers and single roar, and what the cry pulls and lets go.

#include <gtest/gtest.h>

#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/moves/StrikeMoves.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "tests/game/battle/moves/NamedMoveKit.h"

namespace {

using namespace HeroStateKit;
using nlohmann::json;
namespace Keys = Framework::Attributes::StatKeys;

class StrikeMovesTest : public NamedMoveTest {};

TEST_F(StrikeMovesTest, OnlyTheCountedStrikeOfAFlurryCarriesItsEffect) {
    struct Case {
        int counted;
        std::vector<int> carrying;  // strikes whose hit started the effect's status
    };
    // The great sword's flurry raises eight "attack" events.
    for (const Case& c : {Case{8, {8}}, Case{7, {7}}, Case{9, {}}}) {
        RegisterStatus("test/Mark", 0.03f);  // over before the next strike, so each one shows
        Hero hero = MakeAttacker();
        auto& effectHolder = Host::GameObject::Create("Effect", &hero->transform());
        auto& effect = effectHolder.AddComponent<Framework::Damage::StatusDamageEffect>();
        effect._statusPrefab = Host::TemplateRegistry::Get("test/Mark");
        auto& flurry = AddAttack<IFirstSkill, Multistrike>(
            hero, {{"_animation", "skill-3"}, {"_range", 0.2}, {"_numberOfAttackEvent", c.counted},
                   {"_statusDamageEffect", "Effect"}});
        // Nearly 2 from the strike centre, wherever the step has taken the hero: the radius is 2.
        Actor& target = Dummy(2.7f, 0.5f, {0.1f, 3.f});
        std::vector<int> carrying;
        Tallowpine::EventSystem::Subscription added(
            "ast", Framework::Status::AddStatusCallback::Lambda(this, 0, [&](Actor*, Actor* on, Framework::Status::BaseStatus*) {
                if (on == &target) carrying.push_back(flurry.AttackEventCount());
            }));
        ToIdle(hero);
        Cast(hero);
        ASSERT_TRUE(RunOut(hero));
        EXPECT_EQ(flurry.AttackEventCount(), 8);
        EXPECT_EQ(carrying, c.carrying) << "counted " << c.counted;
        EXPECT_TRUE(WasHit(target));
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(StrikeMovesTest, BlitzKnocksDownOnlyOnCriticalHitsAndDropsItsGuardOnExit) {
    for (const float crit : {0.f, 1.f}) {
        RegisterStatus("test/Down");
        Hero hero = MakeAttacker();
        SetStat(*hero, Keys::CritChance, crit);
        SetStat(*hero, Keys::DmgReduction, 0.f);
        AddAttack<IFirstSkill, BlitzAttack>(hero, {{"_animation", "skill-1"}, {"_areaSize", {2, 2}}, {"_knockdown", "test/Down"}});
        Actor& target = Dummy(0.5f);
        ToIdle(hero);
        Cast(hero);
        EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 10.f);
        ASSERT_TRUE(RunOut(hero));
        EXPECT_TRUE(WasHit(target));
        EXPECT_EQ(target.StatusEngine().HasStatus<StatusTest::RecordingStatus>(), crit == 1.f) << crit;
        EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::DmgReduction, 0.f), 0.f);
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(StrikeMovesTest, SundersUpgradeScalesTheRoarOnlyAndTheRoarSoundsOnceForItsTwoBlows) {
    DefineSounds({"roar", "quake"});
    Hero hero = MakeAttacker(Weapons::Hammer);  // the hammer's skill-1: two quakes, then two roars
    auto& sunder = AddAttack<IFirstSkill, Sunder>(
        hero, {{"_animation", "skill-1"}, {"_roarSound", "roar"}, {"_earthquakeSound", "quake"}, {"_roarRadius", 2},
               {"_earthquakeRadius", 1}, {"_earthquakeRange", 2}});
    sunder.SetUpgradeValue(150.f);
    EXPECT_FLOAT_EQ(sunder.RoarDamageDealer().DamageSource().Value(), 15.f);
    EXPECT_FLOAT_EQ(sunder.EarthquakeDamageDealer().DamageSource().Value(), 10.f);
    Actor& behind = Dummy(-1.2f);  // only the roar reaches behind the hero
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return WasHit(behind); }, 120));
    const float afterFirstRoar = behind.Health().CurrentHealth();
    ASSERT_TRUE(RunOut(hero));
    EXPECT_LT(behind.Health().CurrentHealth(), afterFirstRoar) << "the second roar hits too";
    EXPECT_EQ(Plays("roar"), 1);
    EXPECT_EQ(Plays("quake"), 2);
}

TEST_F(StrikeMovesTest, ProvokePullsEnemiesInReachButNoBossAndItsBlastEndsEveryDrag) {
    Host::TemplateRegistry::Register("test/Drag", [](Host::GameObject& root) {
        auto& drag = root.AddComponent<Framework::Status::DragToSource>();
        drag.SetDuration(60.f);
        drag._speed = 0.f;  // the pulled stay where they are, so reach alone decides
    });
    Hero hero = MakeAttacker(Weapons::Hammer);  // the hammer's skill-3: "hut", then "attack"
    auto team = std::make_shared<Framework::Combat::TeamModel>(0, 8);
    hero->SetTeamModel(team);
    AddAttack<IFirstSkill, Provoke>(hero, {{"_animation", "skill-3"}, {"_range", 5}, {"_radius", 2}, {"_pullStatus", "test/Drag"}});
    Actor& atReach = Dummy(5.f, 0.f);
    Actor& beyond = Dummy(-5.01f, 0.f);
    Actor& boss = Dummy(1.f, 0.f, {1.f, 1.f}, "Boss");
    for (Actor* enemy : {&atReach, &beyond, &boss}) team->AddEnemy(*enemy);
    auto dragged = [](Actor& a) { return a.StatusEngine().HasStatus<Framework::Status::DragToSource>(); };
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return dragged(atReach); }, 30)) << "an enemy exactly at reach is pulled";
    EXPECT_FALSE(dragged(beyond));
    EXPECT_FALSE(dragged(boss));
    ASSERT_TRUE(RunOut(hero));
    EXPECT_FALSE(dragged(atReach)) << "the blast ends the drag outside its circle too";
    EXPECT_TRUE(WasHit(boss));
    EXPECT_FALSE(WasHit(atReach));
}

}  // namespace
