// The shooting steps: which bullets leave, from where, aimed at what, with how much damage, and
// when each step completes; the pattern kit's bullets made ready for the caster.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/combat/projectiles/BulletAddOns.h"
#include "game/battle/skills/steps/RangeAreaSteps.h"
#include "game/battle/skills/steps/RangeSteps.h"
#include "host/core/Scene.h"
#include "host/shots/PatternShot.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;
using Framework::Skills::RangeAOE;
using Framework::Skills::RangeComboTask;
using Framework::Skills::RangeMultipleFirePoints;
using Framework::Skills::RangePatternTask;
using Framework::Skills::RangeRandomPosition;
using Framework::Skills::RangeSpawnAtPattern;
using Framework::Skills::RangeTask;
using Tallowpine::Bullet2D::Bullet2D;

// Runs the shooting steps against a stepped engine and checks the bullets they spawn. SetUp makes
// one inactive template bullet and subscribes to the pool's spawn event, so the bullets land in
// `fired` in spawn order. A test typically makes a caster, gives it named points, adds a step
// through WithShot, then calls Begin and steps frames of 1/64 s to see what leaves and when the
// step completes. The kit test differs: its bullets are laid by a PatternShot and gathered through
// that object's own event.
class RangeStepsTest : public StepTest {
protected:
    void SetUp() override {
        StepTest::SetUp();
        shot = &Host::GameObject::Create("Shot", Host::Scenes::Assets());
        shot->SetActive(false);
        auto& bullet = shot->AddComponent<Bullet2D>();
        // The template's own damage is 1, so a bullet that reads 10, 2.5 or 7 in a test must have
        // been given its damage by the step.
        bullet.DamageDealer()->DamageSource().SetValue(1.f);
        bullet.SetMaxDistance(1000.f);  // bullets stay where they were laid: each spawn is a new copy
        // Spawned objects without a Bullet2D are passed over. The list keeps growing through a
        // test, so a check on later shots has to clear it first.
        spawns = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([this](Host::GameObject& go) {
            if (Bullet2D* bullet = go.GetComponent<Bullet2D>()) fired.push_back(bullet);
        });
    }
    // A point named `name` under `parent` at (x, y).
    static Host::Transform& Point(Host::GameObject& parent, const std::string& name, float x, float y) {
        Host::GameObject& go = Host::GameObject::Create(name, &parent.transform());
        // The world position is set after the parent is given, so x and y hold wherever the parent
        // stands.
        go.transform().SetPosition({x, y, 0.f});
        return go.transform();
    }
    template <class T>
    std::function<void(T&)> WithShot() {
        // The lambda reads `shot` when it runs, not when it is made, so it depends on SetUp having
        // filled the member.
        return [this](T& step) { step.SetBulletTemplate(shot); };
    }
    // An aim object of `count` points on the caster's skill, 1 apart from x 1.
    static void AimPoints(Monster& caster, int count) {
        Host::GameObject& aim = Host::GameObject::Create("Aim", &caster.Skill(0)->transform());
        // Points are created in index order, so child i is the point at x 1 + i. Tests rely on
        // this when they match bullet i with GetChild(i).
        for (int i = 0; i < count; ++i) Point(aim, "P" + std::to_string(i), 1.f + static_cast<float>(i), 0.f);
    }

    Host::GameObject* shot = nullptr;
    // Not owned: a pointer is usable only while its bullet exists, and a bullet reused by the pool
    // would be listed twice.
    std::vector<Bullet2D*> fired;
    Host::EventSubscription spawns;
};

TEST_F(RangeStepsTest, ARainSpreadsItsBulletsOverItsDurationSharesTheDamageOrFiresAllAtOnce) {
    struct Case {
        float duration;
        int steps;
        bool distribute;
        bool firePoint;
        int bullets;
        float damage;  // each bullet's, of the caster's 10
        int completesAt;  // frames of 1/64 s; 0: in Begin
    };
    // Four steps of 3 give 12 bullets, and sharing divides the caster's 10 by the 4 steps, not by
    // the 12 bullets: 2.5 each. Two seconds are 128 frames, and completion comes on the next one,
    // 129. With no duration the 5 steps give one bullet each inside Begin, whatever the number per
    // step. A fire point leaves the timing alone but no bullet is spawned, and zero steps end on
    // the first run without a shot.
    for (const Case& c : {Case{2.f, 4, true, false, 12, 2.5f, 129}, Case{2.f, 4, false, false, 12, 10.f, 129},
                          Case{0.f, 5, false, false, 5, 10.f, 0}, Case{2.f, 4, false, true, 0, 0.f, 129},
                          Case{1.f, 0, true, false, 0, 0.f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s, " << c.steps << " steps, fire point " << c.firePoint);
        // The cases share one fixture, so the bullets of the case before must be dropped or the
        // counts would add up.
        fired.clear();
        Monster caster = MakeCaster(true);
        nlohmann::json fields{{"_duration", c.duration}, {"_spawnNumner", c.steps}, {"_bulletNumberPerStep", 3},
                              {"_radius", 2.f}, {"_distributeDamagePerBullet", c.distribute}, {"_poolingBullet", true}};
        if (c.firePoint) {
            Point(caster.Skill(0)->gameObject(), "Muzzle", 0.f, 0.f);
            fields["_firePoint"] = "Muzzle";
        }
        auto& rain = AddStep<RangeAOE>(caster, fields, WithShot<RangeAOE>());
        // Pooling is set up on the shared template itself, not on a copy, and is in place before
        // Begin.
        EXPECT_NE(shot->GetComponent<Tallowpine::Bullet2D::Bullet2DPooling>(), nullptr);
        rain.Begin();
        // A rain that completed in Begin must not be run again, so it counts as frame 0. The limit
        // of 200 leaves room past the expected 129.
        const int frames = rain.IsCompleted() ? 0 : RunStep(rain, 200);
        EXPECT_EQ(frames, c.completesAt);
        ASSERT_EQ(static_cast<int>(fired.size()), c.bullets);
        for (Bullet2D* bullet : fired) {
            EXPECT_FLOAT_EQ(bullet->DamageDealer()->DamageSource().Value(), c.damage);
            EXPECT_EQ(bullet->Owner(), caster.actor);
            const Host::Vector3 at = bullet->transform().position();
            // Squared distance from the origin against the squared radius, 2 x 2 = 4, with a
            // little room for rounding.
            EXPECT_LE(at.x * at.x + at.y * at.y, 4.0001f);
        }
    }
}

TEST_F(RangeStepsTest, ARainSpawnsEveryQuarterOfItsDurationAndItsTimerCarriesIntoTheNextCast) {
    Monster caster = MakeCaster(true);
    auto& rain = AddStep<RangeAOE>(caster, {{"_duration", 2.f}, {"_spawnNumner", 4}, {"_bulletNumberPerStep", 3}},
                                   WithShot<RangeAOE>());
    rain.Begin();
    std::vector<int> volleys;
    for (int frame = 1; frame <= 128; ++frame) {
        const std::size_t before = fired.size();
        Host::Engine::Step(kStepFrame);
        rain.Run();
        if (fired.size() > before) volleys.push_back(frame);
    }
    // Two seconds over 4 steps is 0.5 s, or 32 frames, between volleys. The first one waits a
    // whole interval instead of coming with Begin.
    EXPECT_EQ(volleys, (std::vector<int>{32, 64, 96, 128}));
    // Completed with its timer at 0 after the last volley; a cast cut short keeps its time.
    EXPECT_EQ(RunStep(rain, 2), 1);
    rain.End();
    rain.Begin();
    // Sixteen frames put 0.25 s on the timer, half of what a volley needs, and End then cuts the
    // cast short.
    RunStep(rain, 16);
    rain.End();
    fired.clear();
    rain.Begin();
    int first = 0;
    for (int frame = 1; frame <= 32 && !first; ++frame) {
        Host::Engine::Step(kStepFrame);
        rain.Run();
        if (!fired.empty()) first = frame;
    }
    // With the 16 frames kept from the cut cast, 16 more fill the interval of 32. Had End or Begin
    // cleared the timer, the first volley would come at 32.
    EXPECT_EQ(first, 16);
}

TEST_F(RangeStepsTest, APatternOfFourPointsFiresOnTheFirstFourEventsOnly) {
    Monster caster = MakeCaster(true);
    AimPoints(caster, 4);
    int announced = 0;
    auto& pattern = AddStep<RangeSpawnAtPattern>(caster, {{"_animation", "shoot"}, {"_aimTrans", "Aim"}},
                                                 WithShot<RangeSpawnAtPattern>());
    // Subscribed before Begin so that no announcement can be missed; the count must match the
    // bullets one for one.
    Host::EventSubscription onSpawn = pattern.OnSpawnBullet().Subscribe([&] { ++announced; });
    pattern.Begin();
    caster.animation->ChangeAnimation("shoot", false, true);
    // Run is not called here: the shots come from the events of the animation started above, which
    // the engine's steps play.
    for (int i = 0; i < 30; ++i) {
        Host::Engine::Step(kStepFrame);
    }
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(announced, 4);
    for (int i = 0; i < 4; ++i) {
        // Event i takes point i, so the bullets start at x 1, 2, 3 and 4.
        EXPECT_FLOAT_EQ(fired[static_cast<std::size_t>(i)]->transform().position().x, 1.f + static_cast<float>(i));
        EXPECT_EQ(fired[static_cast<std::size_t>(i)]->Target.get(), &caster.Skill(0)->transform().Find("Aim")->GetChild(i));
    }
}

TEST_F(RangeStepsTest, AComboRaisedToFiveBulletsFiresAColumnThenReportsTheHitOnce) {
    Monster caster = MakeCaster(true);
    Actor& enemy = Enemy(3.f);
    Aim(caster, enemy);
    Point(caster.Skill(0)->gameObject(), "Muzzle", 0.5f, 1.f);
    auto& combo = AddStep<RangeComboTask>(caster, {{"_animations", {"combo-1"}}, {"_bulletNumber", 3}, {"_firePoint", "Muzzle"}},
                                          WithShot<RangeComboTask>());
    Framework::Skills::IBulletNumberChangable& changable = combo;
    // Set through the interface after the fields, so the 5 replaces the 3 that the step was
    // configured with.
    changable.SetBulletNumber(5);
    std::vector<std::size_t> bulletsAtEachHit;
    // Records how many bullets are out when the hit is reported. A single entry of 5 proves both
    // that the event came once and that the whole column had left before it.
    Host::EventSubscription onHit = static_cast<Framework::Skills::IComboEvent&>(combo).EndPerComboHitEvent().Subscribe(
        [&] { bulletsAtEachHit.push_back(fired.size()); });
    combo.Begin();
    EXPECT_LT(RunStep(combo, 64), 64);
    EXPECT_EQ(bulletsAtEachHit, (std::vector<std::size_t>{5}));
    ASSERT_EQ(fired.size(), 5u);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        // The column starts at the muzzle's height and goes down by 0.2 a bullet: 1, 0.8, 0.6,
        // 0.4, 0.2.
        EXPECT_NEAR(fired[i]->transform().position().y, 1.f - 0.2f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(fired[i]->Target.get(), &enemy.CachedTransform());
    }
}

TEST_F(RangeStepsTest, AShotAtAnAimObjectSendsOneBulletToEachPointInOrderAndTheDealerFollowsTheCaster) {
    Monster caster = MakeCaster(true);
    AimPoints(caster, 3);
    auto& range = AddStep<RangeTask>(caster, {{"_animation", ""}, {"_aimTrans", "Aim"}, {"_noiseAngle", {{"x", -5.f}, {"y", 5.f}}}},
                                     WithShot<RangeTask>());
    range.Begin();
    // Without an animation there is no event to wait for, so the shots leave and the step
    // completes inside Begin.
    EXPECT_TRUE(range.IsCompleted());
    ASSERT_EQ(fired.size(), 3u);
    Host::Transform& aim = *caster.Skill(0)->transform().Find("Aim");
    for (int i = 0; i < 3; ++i) {
        Bullet2D& bullet = *fired[static_cast<std::size_t>(i)];
        EXPECT_EQ(bullet.Target.get(), &aim.GetChild(i));
        const float z = bullet.transform().rotation().z;
        // The angle reads from 0 to 360, so a noise of -5 shows as 355. Both ends of the circle
        // have to be accepted.
        EXPECT_TRUE(z <= 5.f || z >= 355.f) << z;
        EXPECT_FLOAT_EQ(bullet.DamageDealer()->DamageSource().Value(), 10.f);
    }
}

TEST_F(RangeStepsTest, MuzzlesFireOneBulletEachAndAnAICasterWithNoEnemyInSightStopsAtOnce) {
    Monster caster = MakeCaster(true);
    Point(caster.Skill(0)->gameObject(), "A", 0.f, 1.f);
    Point(caster.Skill(0)->gameObject(), "B", 0.f, 2.f);
    auto& muzzles = AddStep<RangeMultipleFirePoints>(caster, {{"_animation", ""}, {"_firePoints", {"A", "B"}}},
                                                     WithShot<RangeMultipleFirePoints>());
    muzzles.Begin();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_FLOAT_EQ(fired[1]->transform().position().y, 2.f);
    EXPECT_FLOAT_EQ(fired[1]->MovementBound().XHigh, 20.f);
    // The bullets keep to the caster's bound itself: a change of it reaches them in flight.
    caster->MovementEngine().MovementBound().XHigh = 12.f;
    EXPECT_FLOAT_EQ(fired[0]->MovementBound().XHigh, 12.f);
    EXPECT_FLOAT_EQ(fired[1]->MovementBound().XHigh, 12.f);
    // Puts the shared bound back before the second step is tried on the same caster.
    caster->MovementEngine().MovementBound().XHigh = 20.f;

    auto& timed = AddStep<RangeMultipleFirePoints>(caster, {{"_animation", "shoot"}, {"_firePoints", {"A"}}},
                                                   WithShot<RangeMultipleFirePoints>());
    timed.Begin();
    EXPECT_EQ(RunStep(timed, 30), 1);  // the null team shows it no enemy
}

TEST_F(RangeStepsTest, APatternStepReadiesEveryKitBulletForItsCasterAndStopsTheKitAtItsEnd) {
    Monster caster = MakeCaster(true);
    Host::GameObject& kit = Host::GameObject::Create("Kit", &caster.Skill(0)->transform());
    auto& patternShot = kit.AddComponent<Host::Shots::PatternShot>();
    patternShot.SetBulletTemplate(shot);
    // Three bullets spread over 60 degrees lie 30 apart around 0: -30, 0 and 30, of which the
    // first reads as 330.
    patternShot.SetPattern(3, 60.f, false);
    patternShot.SetTiming(0.25f, 0);
    auto& controller = kit.AddComponent<Host::Shots::ShotController>();
    std::vector<Host::GameObject*> laid;
    Host::EventSubscription onLaid = patternShot.OnBulletSpawned().Subscribe([&](Host::GameObject& go) { laid.push_back(&go); });
    auto& step = AddStep<RangePatternTask>(caster, {{"_shotController", "Kit"}});
    // 7 differs from the template's 1 and the caster's 10, so the check below shows that the
    // damage comes from the step's own dealer.
    step.Dealer().DamageSource().SetValue(7.f);
    // The enable and disable calls are made by hand around the cast; enabling has to come before
    // Begin, which already lays the first volley.
    step.StagehostEnable();
    step.Begin();
    EXPECT_EQ(laid.size(), 3u);
    // 32 frames are 0.5 s, enough for two more volleys at the 0.25 s interval: 3 + 3 + 3 = 9.
    for (int i = 0; i < 32; ++i) Host::Engine::Step(kStepFrame);
    EXPECT_EQ(laid.size(), 9u);  // at 0, 0.25 and 0.5 s
    for (Host::GameObject* go : laid) {
        Bullet2D& bullet = *go->GetComponent<Bullet2D>();
        EXPECT_EQ(bullet.Owner(), caster.actor);
        EXPECT_EQ(bullet.EnemyLayer(), caster->EnemyLayerMask());
        EXPECT_TRUE(bullet.IsUpdating());
        EXPECT_FLOAT_EQ(bullet.DamageDealer()->DamageSource().Value(), 7.f);
    }
    EXPECT_FLOAT_EQ(laid[0]->transform().rotation().z, 330.f);
    EXPECT_FLOAT_EQ(laid[2]->transform().rotation().z, 30.f);
    step.End();
    EXPECT_FALSE(controller.IsShooting());
    // The same half second again would add 6 bullets if the kit were still shooting.
    for (int i = 0; i < 32; ++i) Host::Engine::Step(kStepFrame);
    EXPECT_EQ(laid.size(), 9u);
    step.StagehostDisable();
}

TEST_F(RangeStepsTest, RandomShotsAimInsideTheBoundAndAPlayerOutOfItsCastStateStopsShooting) {
    Monster caster = MakeCaster(false);
    caster.movement->MovementBound().Set(-4.f, 4.f, 0.f, 3.f);
    auto& rain = AddStep<RangeRandomPosition>(caster, {{"_animation", ""}, {"_bulletPerAttack", 4}}, WithShot<RangeRandomPosition>());
    rain.Begin();
    ASSERT_EQ(fired.size(), 4u);
    for (Bullet2D* bullet : fired) {
        // A random shot has a place to go to but no object to follow, so the target stays null and
        // TargetPosition carries the aim.
        EXPECT_EQ(bullet->Target.get(), nullptr);
        EXPECT_GE(bullet->TargetPosition.x, -4.f);
        EXPECT_LE(bullet->TargetPosition.x, 4.f);
        EXPECT_GE(bullet->TargetPosition.y, 0.f);
        EXPECT_LE(bullet->TargetPosition.y, 3.f);
    }
    // In its idle state, not the cast-skill state: the next run ends the shot mid-animation.
    auto& timed = AddStep<RangeRandomPosition>(caster, {{"_animation", "shoot"}}, WithShot<RangeRandomPosition>());
    timed.Begin();
    EXPECT_EQ(RunStep(timed, 30), 1);
}

}  // namespace
