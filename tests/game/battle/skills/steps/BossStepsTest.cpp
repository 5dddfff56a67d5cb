// The boss steps on a boss skeleton built here: the rock volley and its one redraw, the sweep's
// side and its slam then contact, and the tentacle's wait before it rises.

#include <gtest/gtest.h>

#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/BossSteps.h"
#include "host/core/Scene.h"
#include "host/random/Random.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "tests/game/battle/skills/steps/StepTestKit.h"

namespace {

using namespace StepTestKit;
using namespace Framework::Skills;

// "attack" drops rocks at 0.25 s; the sweeps slam at 0.1 s, then touch at 0.2 and 0.3 s until "end"
// at 0.4 s; all last 0.5 s.
std::shared_ptr<const Sk::SkeletonData> BossSkeleton() {
    std::string sweeps;
    for (const char* name : {"attack2", "attack3"})
        sweeps += std::string(R"(, {"name": ")") + name + R"(", "duration": 0.5, "events": [{"time": 0.1, "name": "attack"},
            {"time": 0.2, "name": "attack"}, {"time": 0.3, "name": "attack"}, {"time": 0.4, "name": "end"}]})";
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [],
        "events": [{"name": "attack"}, {"name": "rung"}, {"name": "end"}], "animations": [
        {"name": "idle", "duration": 1},
        {"name": "attack", "duration": 0.5, "events": [{"time": 0.25, "name": "attack"}]})" + sweeps + "]}", "boss");
}

// The tentacle: "prepare" loops, "start" rises in 0.25 s and whips at 0.125 s.
std::shared_ptr<const Sk::SkeletonData> TentacleSkeleton() {
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [], "events": [{"name": "attack"}],
        "animations": [{"name": "prepare", "duration": 1},
        {"name": "start", "duration": 0.25, "events": [{"time": 0.125, "name": "attack"}]}]})", "tentacle");
}

class BossStepsTest : public StepTest {
protected:
    Monster MakeBoss() {
        Monster m = MakeMonster({}, "Boss", BossSkeleton());
        m->SetEnemyLayerMask(Host::Physics::LayerBit(kEnemyLayer));
        m->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
        HoldCastState(m);
        return m;
    }
};

TEST_F(BossStepsTest, AVolleyDropsOnTheTargetAndOnRandomSpotsRedrawingACloseSpotOnlyOnce) {
    // A seed whose first spot falls within 1.5 of the target at 0.5, so the redraw is seen.
    int seed = 1;
    std::vector<float> draws;
    for (;; ++seed) {
        Host::Random::InitState(seed);
        draws.clear();
        for (int i = 0; i < 4; ++i) draws.push_back(Host::Random::Range(-5.f, 5.f));
        if (std::abs(draws[0] - 0.5f) < 1.5f) break;
    }
    // Spot 1 is redrawn (draws[1]); spot 2 is drawn once and redrawn once at most.
    std::vector<float> expected{0.5f, draws[1]};
    const bool secondClose = std::abs(draws[2] - 0.5f) < 1.5f || std::abs(draws[2] - draws[1]) < 1.5f;
    expected.push_back(secondClose ? draws[3] : draws[2]);

    Monster boss = MakeBoss();
    Actor& hero = Enemy(0.5f, 0.f);
    Aim(boss, hero);
    Host::GameObject& rock = Host::GameObject::Create("Rock", Host::Scenes::Assets());
    rock.SetActive(false);
    rock.AddComponent<Tallowpine::Bullet2D::Bullet2D>().SetMaxDistance(1000.f);
    auto& fall = AddStep<GoblinFallRock>(boss, {{"minimumDistanceBetweenFall", 1.5f}},
                                         [&](GoblinFallRock& s) { s.SetBulletTemplate(&rock); });
    Host::Random::InitState(seed);
    fall.Begin();
    EXPECT_LE(RunStep(fall, 64), 40);
    ASSERT_EQ(fall.Targets().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(fall.Targets()[i].x, expected[i]) << i;
    fall.End();
}

TEST_F(BossStepsTest, TheSweepTakesTheLeftSideForATargetAtZeroAndTheRightJustPastIt) {
    for (const auto& [x, anim] : {std::pair{0.f, "attack3"}, std::pair{0.1f, "attack2"}}) {
        Monster boss = MakeBoss();
        Actor& hero = Enemy(x, 0.f);
        Aim(boss, hero);
        auto& sweep = AddStep<GoblinHandSweep>(boss, {});
        sweep.Begin();
        EXPECT_EQ(sweep.AttackAnimation(), anim) << x;
        sweep.End();
    }
}

TEST_F(BossStepsTest, TheFirstAttackEventSlamsAndTheLaterOnesLetTheHandHurtUntilEnd) {
    Monster boss = MakeBoss();
    Actor& hero = Enemy(0.f, 0.f);
    Foe(hero);
    Aim(boss, hero);
    Host::GameObject& handObject = Host::GameObject::Create("Hand", &boss.Skill(0)->transform());
    auto& hand = handObject.AddComponent<Host::Physics::BoxCollider2D>();
    hand.SetIsTrigger(true);
    auto& sweep = handObject.AddComponent<GoblinHandSweep>();
    sweep.StagehostAwake();
    sweep.StagehostStart();
    EXPECT_FALSE(hand.enabled());
    int tags = 0;
    Tallowpine::EventSystem::Subscription tag("hittag", Framework::Skills::HitTagCallback::Lambda(this, 0, [&](Actor*, Actor*, int) { ++tags; }));
    sweep.Begin();
    std::vector<std::pair<int, bool>> seen;  // (attack count, hand enabled) at each change
    for (int i = 0; i < 40 && !sweep.IsCompleted(); ++i) {
        Host::Engine::Step(kStepFrame);
        sweep.Run();
        const std::pair<int, bool> now{sweep.AttackCount(), hand.enabled()};
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    EXPECT_TRUE(sweep.IsCompleted());
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {3, true}, {3, false}}));
    EXPECT_EQ(tags, 1);  // the slam reports, the contact does not
    const float afterSlam = hero.Health().CurrentHealth();
    EXPECT_LT(afterSlam, 1000.f);
    Host::Physics::Contact2D contact;
    contact.otherGameObject = &hero.gameObject();
    hand.SetEnabled(true);
    sweep.Begin();
    sweep.OnTriggerEnter2D(contact);
    EXPECT_LT(hero.Health().CurrentHealth(), afterSlam);
    sweep.End();
}

TEST_F(BossStepsTest, TheTentacleWaitsItsDelayAfterTheBossAttacksThenRisesAndTheStepEndsWithIt) {
    Monster boss = MakeBoss();
    Actor& hero = Enemy(2.f, 0.f);
    Aim(boss, hero);
    // Hidden as its template keeps it: its state is made when the step first shows it.
    Host::GameObject& tentacleObject = Host::GameObject::Create("Tentacle", &boss.Skill(0)->transform());
    tentacleObject.SetActive(false);
    auto& tentacle = tentacleObject.AddComponent<Sk::SkeletonAnimation>();
    tentacle.SetSkeletonData(TentacleSkeleton());
    auto& whip = AddStep<TentacleWhip>(boss, {{"_bulletSkeleton", "Tentacle"}, {"_bulletTransform", "Tentacle"},
                                              {"_delayTentacleUp", 0.5f}, {"_damageAreaSize", {{"x", 1.f}, {"y", 2.f}}}});
    whip.Begin();
    EXPECT_TRUE(tentacleObject.activeSelf());
    EXPECT_FLOAT_EQ(tentacleObject.transform().position().x, 2.f);
    hero.transform().SetPosition({1.5f, 0.f, 0.f});
    int startedAt = 0;
    int frames = 0;
    while (!whip.IsCompleted() && frames < 120) {
        Host::Engine::Step(kStepFrame);
        whip.Run();
        ++frames;
        const Host::Skeleton::TrackEntry* current = tentacle.state()->GetCurrent(0);
        if (!startedAt && current && current->animationName() == "start") startedAt = frames;
    }
    // The boss's attack at 0.25 s (frame 16), the delay of 0.5 s (32 frames), then 0.25 s of rising.
    EXPECT_NEAR(startedAt, 48, 2);
    EXPECT_NEAR(frames, 64, 2);
    EXPECT_FLOAT_EQ(tentacleObject.transform().position().x, 1.5f);  // followed until the attack
    EXPECT_LT(hero.Health().CurrentHealth(), 1000.f);
    whip.End();
    EXPECT_FALSE(tentacleObject.activeSelf());
}

TEST_F(BossStepsTest, ATentacleWithNoTargetStaysHiddenAndEndsInItsFirstRun) {
    Monster boss = MakeBoss();
    Host::GameObject& tentacleObject = Host::GameObject::Create("Tentacle", &boss.Skill(0)->transform());
    tentacleObject.SetActive(false);
    auto& whip = AddStep<TentacleWhip>(boss, {{"_bulletTransform", "Tentacle"}});
    whip.Begin();
    EXPECT_EQ(RunStep(whip, 5), 1);
    EXPECT_FALSE(tentacleObject.activeSelf());
}

}  // namespace
