// The boss attack steps on a skeleton built here: the laser's charge before every shot, the
// storm's marks and the strikes an interruption makes at once, and the fire wave's bullet per
// fire point.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/AimLaser.h"
#include "game/battle/skills/steps/MonsterSkillSteps.h"
#include "host/core/Scene.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;
using namespace Framework::Skills;

// "attack-start" charges for 0.25 s; "attack" lasts 0.25 s, rings at 0.0625 s and strikes at
// 0.125 s; "wave" strikes twice.
std::shared_ptr<const Sk::SkeletonData> CasterSkeleton() {
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [],
        "events": [{"name": "attack"}, {"name": "rung"}], "animations": [
        {"name": "idle", "duration": 1}, {"name": "idle-1", "duration": 1},
        {"name": "attack-start", "duration": 0.25},
        {"name": "attack", "duration": 0.25, "events": [{"time": 0.0625, "name": "rung"}, {"time": 0.125, "name": "attack"}]},
        {"name": "wave", "duration": 0.5, "events": [{"time": 0.125, "name": "attack"}, {"time": 0.25, "name": "attack"}]}]})",
                                   "caster");
}

class MonsterSkillStepsTest : public StepTest {
protected:
    Monster MakeBoss() {
        Monster m = MakeMonster({}, "Boss", CasterSkeleton());
        m->SetEnemyLayerMask(Host::Physics::LayerBit(kEnemyLayer));
        m->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
        HoldCastState(m);
        return m;
    }
    // An inactive shot under the caster's skill, named by the steps' template fields.
    static void BulletTemplate(Monster& m) {
        Host::GameObject& bullet = Host::GameObject::Create("Shot", &m.Skill(0)->transform());
        bullet.SetActive(false);
        bullet.AddComponent<Tallowpine::Bullet2D::Bullet2D>().SetMaxDistance(1000.f);
    }
    // Shots out in the scene that the caster fired (the pool's warm copies have no owner).
    static int LiveBullets(const Monster& caster) {
        int n = 0;
        for (auto* bullet : Host::FindObjectsOfType<Tallowpine::Bullet2D::Bullet2D>())
            if (bullet->gameObject().activeInHierarchy() && bullet->Owner() == caster.actor) ++n;
        return n;
    }
    // Children of the caster's skill object, by name.
    static Host::GameObject& Child(Monster& m, const char* name, Host::Vector3 at = {}) {
        Host::GameObject& go = Host::GameObject::Create(name, &m.Skill(0)->transform());
        go.transform().SetPosition(at);
        return go;
    }
    // A laser sight with its beam and impact under the caster's skill.
    static Framework::AimLaser& MakeLaser(Host::Transform& parent) {
        Host::GameObject& go = Host::GameObject::Create("Laser", &parent);
        Host::GameObject::Create("Root", &go.transform());
        Host::GameObject::Create("Aim", &go.transform());
        Host::GameObject::Create("Beam", &go.transform());
        Host::GameObject::Create("Impact", &go.transform());
        auto& laser = go.AddComponent<Framework::AimLaser>();
        SetFields(laser, {{"_root", "Root"}, {"_aim", "Aim"}, {"_beamEffect", "Beam"}, {"_impactParticle", "Impact"}});
        return laser;
    }
};

TEST_F(MonsterSkillStepsTest, ALaserBegunWithoutATargetCompletesAtOnceAndFiresNothing) {
    Monster boss = MakeBoss();
    BulletTemplate(boss);
    MakeLaser(boss.Skill(0)->transform());
    auto& laser = AddStep<LaserAimRange>(boss, {{"_bulletTemplate", "Shot"}, {"_laser", "Laser"}});
    laser.Begin();
    EXPECT_TRUE(laser.IsCompleted());
    for (int i = 0; i < 40; ++i) {
        Host::Engine::Step(kStepFrame);
        laser.Run();
    }
    EXPECT_EQ(LiveBullets(boss), 0);
    laser.End();
}

TEST_F(MonsterSkillStepsTest, ALaserOfThreeShotsChargesAndTracksBeforeEachOfItsThreeBullets) {
    Monster boss = MakeBoss();
    Actor& hero = Enemy(4.f, 0.f);
    Aim(boss, hero);
    BulletTemplate(boss);
    Framework::AimLaser& sight = MakeLaser(boss.Skill(0)->transform());
    Child(boss, "FirePoint", {0.f, 1.f, 0.f});
    Child(boss, "Charge").SetActive(false);
    auto& laser = AddStep<LaserAimRange>(boss, {{"_bulletTemplate", "Shot"}, {"_laser", "Laser"}, {"_firePoint", "FirePoint"},
                                                {"_chargeEffect", "Charge"}, {"_attackNumber", 3}, {"_aimSpeed", 2.f},
                                                {"_aimDuration", 0.125f}});
    laser.Begin();
    EXPECT_TRUE(sight.EffectActive());
    EXPECT_FLOAT_EQ(sight.CurrentAimPosition().x, 4.f);
    // The target steps away: the aim end follows at 2 units a second for the first 0.125 s only.
    hero.transform().SetPosition({6.f, 0.f, 0.f});
    std::vector<int> bulletsWhenCharged;  // bullets out each time a charge ends
    std::vector<float> aimWhenCharged;
    bool wasCharging = true;
    int frames = 0;
    while (!laser.IsCompleted() && frames < 200) {
        Host::Engine::Step(kStepFrame);
        laser.Run();
        ++frames;
        if (wasCharging && !laser.Charging()) {
            bulletsWhenCharged.push_back(LiveBullets(boss));
            aimWhenCharged.push_back(sight.CurrentAimPosition().x);
        }
        wasCharging = laser.Charging();
    }
    ASSERT_TRUE(laser.IsCompleted());
    EXPECT_EQ(laser.AttackCount(), 3);
    EXPECT_EQ(LiveBullets(boss), 3);
    EXPECT_EQ(bulletsWhenCharged, (std::vector<int>{0, 1, 2}));
    // Each charge starts on the target's spot again and tracks 2 x 0.125 towards its centre.
    ASSERT_EQ(aimWhenCharged.size(), 3u);
    EXPECT_NEAR(aimWhenCharged[0], 4.25f, 0.04f);
    EXPECT_NEAR(aimWhenCharged[1], 6.f, 1e-4f);
    laser.End();
    EXPECT_FALSE(sight.EffectActive());
    EXPECT_FALSE(boss.Skill(0)->transform().Find("Charge")->gameObject().activeSelf());
}


// Marks under the caster's skill, hidden until placed.
void MakeMarks(StatusActorKit::Monster& m, int count) {
    for (int i = 0; i < count; ++i)
        Host::GameObject::Create("Mark" + std::to_string(i), &m.Skill(0)->transform()).SetActive(false);
}
const nlohmann::json kFourMarks = {"Mark0", "Mark1", "Mark2", "Mark3"};

TEST_F(MonsterSkillStepsTest, AStormPlacesItsMarksAPeriodApartOnTheTargetAndStrikesEachOnce) {
    Monster boss = MakeBoss();
    Actor& hero = Enemy(1.f, 0.5f);
    Aim(boss, hero);
    MakeMarks(boss, 4);
    auto& storm = AddStep<StormCall>(boss, {{"_aimMarks", kFourMarks}, {"_markTargetPeriod", 0.046875f},
                                            {"_damageAreaSize", {{"x", 1.f}, {"y", 2.f}}}});
    storm.Begin();
    std::vector<int> placedAt;  // frame of each new mark
    std::vector<float> markX;
    float x = 1.f;
    int frames = 0;
    while (!storm.IsCompleted() && frames < 300) {
        // The target walks right; each mark lands where it stood then.
        x += 0.01f;
        hero.transform().SetPosition({x, 0.5f, 0.f});
        Host::Engine::Step(kStepFrame);
        storm.Run();
        ++frames;
        if (storm.MarksPlaced() > static_cast<int>(placedAt.size())) {
            placedAt.push_back(frames);
            markX.push_back(x);
        }
    }
    ASSERT_TRUE(storm.IsCompleted());
    // The charge lasts 0.25 s (16 frames): the marks come 3 frames apart.
    EXPECT_EQ(placedAt, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_EQ(storm.AttackCount(), 4);
    EXPECT_EQ(storm.StrikesMade(), 4);
    for (std::size_t i = 0; i < markX.size(); ++i)
        EXPECT_FLOAT_EQ(boss.Skill(0)->transform().Find("Mark" + std::to_string(i))->position().x, markX[i]);
    EXPECT_LT(hero.Health().CurrentHealth(), 1000.f);
    storm.End();
}

TEST_F(MonsterSkillStepsTest, AStormRunsAtItsTimeScaleAndWaitsWithoutATarget) {
    Monster boss = MakeBoss();
    MakeMarks(boss, 1);
    auto& storm = AddStep<StormCall>(boss, {{"_aimMarks", {"Mark0"}}, {"_timeScale", 2.f}});
    storm.Begin();
    EXPECT_FLOAT_EQ(boss->AnimationEngine().TimeScale(), 2.f);
    EXPECT_EQ(RunStep(storm, 30), 31);
    EXPECT_EQ(storm.MarksPlaced(), 0);
    storm.End();
    EXPECT_FLOAT_EQ(boss->AnimationEngine().TimeScale(), 1.f);
}

TEST_F(MonsterSkillStepsTest, AStormInterruptedAfterItsFirstStrikeMakesTheOtherThreeAtOnceEachHittingAtMostThree) {
    Monster boss = MakeBoss();
    // Five enemies around the marks' spot: each strike's rectangle holds them all.
    std::vector<Actor*> enemies;
    for (int i = 0; i < 5; ++i) enemies.push_back(&Enemy(2.f + 0.05f * static_cast<float>(i), 0.5f));
    Aim(boss, *enemies[0]);
    MakeMarks(boss, 4);
    auto& storm = AddStep<StormCall>(boss, {{"_aimMarks", kFourMarks}, {"_markTargetPeriod", 0.03125f},
                                            {"_damageAreaSize", {{"x", 2.f}, {"y", 2.f}}}});
    storm.Begin();
    for (int i = 0; i < 200 && storm.StrikesMade() == 0; ++i) {
        Host::Engine::Step(kStepFrame);
        storm.Run();
    }
    ASSERT_EQ(storm.StrikesMade(), 1);
    auto healths = [&] {
        std::vector<float> h;
        for (Actor* enemy : enemies) h.push_back(enemy->Health().CurrentHealth());
        return h;
    };
    auto hitsSince = [&](const std::vector<float>& before) {
        int n = 0;
        for (std::size_t i = 0; i < enemies.size(); ++i) n += enemies[i]->Health().CurrentHealth() < before[i];
        return n;
    };
    EXPECT_EQ(hitsSince(std::vector<float>(5, 1000.f)), 3);
    const std::vector<float> afterFirst = healths();
    storm.OnStop();
    EXPECT_TRUE(storm.IsCompleted());
    EXPECT_EQ(storm.StrikesMade(), 4);
    // Three more strikes of at most three enemies each, every one landing.
    float dealt = 0.f;
    for (std::size_t i = 0; i < enemies.size(); ++i) dealt += afterFirst[i] - enemies[i]->Health().CurrentHealth();
    const float perHit = 1000.f - *std::min_element(afterFirst.begin(), afterFirst.end());
    EXPECT_NEAR(dealt, 9.f * perHit, perHit * 0.5f);
    storm.End();
}

TEST_F(MonsterSkillStepsTest, AFireWaveOfTwoPointsFiresTwoBulletsOnEachAttackEventWithinTheCastersBound) {
    Monster boss = MakeBoss();
    Actor& hero = Enemy(5.f, 0.f);
    Aim(boss, hero);
    BulletTemplate(boss);
    Child(boss, "FireLow", {0.5f, 0.5f, 0.f});
    Child(boss, "FireHigh", {0.5f, 1.5f, 0.f});
    auto& wave = AddStep<Framework::Skill::DoubleFireWave>(boss, {{"_bulletTemplate", "Shot"}, {"_animation", "wave"},
                                                                  {"_firePoints", {"FireLow", "FireHigh"}}});
    wave.Begin();
    std::vector<int> bullets;  // at each change of the count
    for (int i = 0; i < 64 && !wave.IsCompleted(); ++i) {
        Host::Engine::Step(kStepFrame);
        wave.Run();
        if (bullets.empty() || bullets.back() != LiveBullets(boss)) bullets.push_back(LiveBullets(boss));
    }
    EXPECT_TRUE(wave.IsCompleted());
    EXPECT_EQ(bullets, (std::vector<int>{0, 2, 4}));
    for (auto* bullet : Host::FindObjectsOfType<Tallowpine::Bullet2D::Bullet2D>()) {
        if (!bullet->gameObject().activeInHierarchy() || bullet->Owner() != boss.actor) continue;
        EXPECT_FLOAT_EQ(bullet->MovementBound().XLow, -20.f);
        EXPECT_EQ(bullet->Owner(), boss.actor);
    }
    wave.End();
}

}  // namespace
