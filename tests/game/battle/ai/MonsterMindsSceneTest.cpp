// The two built-in monsters (data/templates/monsters, their brains in data/brains) on a headless
// stage with a dummy hero: the melee one closes in and strikes, the ranged one shoots and keeps its
// distance, a thrown one lands and fights on, both flee a danger area, a wall holds one walking in
// (its path requests answered empty), both die through their death state and come back from the
// pool whole. The same seed gives the same frames and events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/ai/CombatMovementStates.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "game/core/AreaManager.h"
#include "game/core/BaseArea.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/ai/AIKit.h"

namespace {

using namespace AIKit;
using Framework::Stages::AreaManager;
using Framework::Stages::BoxArea;
using Framework::Stages::GridManager;

constexpr int kObstacleLayer = 12;

// What the checks read; the trace is what two runs compare.
struct SceneRecord {
    std::vector<std::string> trace;
    int meleeStrikesInReach = 0;
    float heroHealthLost = 0.f;
    int rangedShots = 0;
    float meleeClosest = 1e9f;
    bool rangedKeptAway = false;
    float rangedGained = 0.f;
    bool thrownLanded = false;
    int shotsAfterLanding = 0;
    bool bothDodged = false;
    bool bothLeftTheArea = false;
    float heldAt = 0.f;
    int emptyAnswers = 0;
    int otherAnswers = 0;
    int deaths = 0;
    bool bothBackInThePool = false;
    bool sameObjectsHandedOut = false;
    bool wholeAgain = false;
    bool missingState = false;
};

class MonsterMindsSceneTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        Host::Files::SetDataRoot(DataDir());
    }

    NpcActor& Spawn(const char* key, float x) {
        Host::GameObject& prefab = *Host::TemplateRegistry::Get(key);
        Tallowpine::Pooling::PoolManager::WarmPool(prefab, 1);  // as the monster factory does
        NpcActor& m = *Tallowpine::Pooling::PoolFactory::Spawn<NpcActor>(prefab, {x, 0.f, 0.f}, Host::Rotation::identity()).get();
        m.MovementEngine().MovementBound().Set(0.f, 40.f, 0.f, 0.f);
        m.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 100.f, 0.f, 1e9f);
        m.Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
        teams->AddActor(1, m);
        m.InitializeActor(teams->GetTeamModel(1));
        return m;
    }
    // A still hero of team 0 with a body the monsters' blows find, and 1000 health.
    Actor& MakeHeroDummy(Host::Vector3 at) {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.SetLayer(8);  // the heroes' layer, which the monsters' blows look on
        go.transform().SetPosition(at);
        go.AddComponent<SimpleMovementEngine>().MovementBound().Set(-20.f, 60.f, 0.f, 0.f);
        Health& health = go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<TargetFinder>();
        auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
        body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
        collider.SetSize({0.8f, 1.2f});
        go.AddComponent<ActorTestKit::Idle>();
        Actor& actor = go.AddComponent<Actor>();
        actor.SetStartingStateType(typeid(ActorTestKit::Idle));
        actor.SetRigidbody(&body);
        actor.SetCollider(&collider);
        teams->AddActor(0, actor);
        actor.InitializeActor(teams->GetTeamModel(0));
        health.SetMaxHealth(1000.f);
        health.SetCurrentHealth(1000.f);
        return actor;
    }
    static float Distance(const Actor& a, const Actor& b) {
        return Host::Vector3::Distance(a.CachedTransform().position(), b.CachedTransform().position());
    }

    SceneRecord Run(std::int32_t seed) {
        SceneRecord r;
        Host::Random::InitState(seed);
        Host::LogCapture log;
        Host::GameObject& stage = Host::GameObject::Create("Stage");
        stage.AddComponent<Framework::Stages::GridContainer>().layout = Host::Pathfinding::GridLayout{{-10.f, -2.f}, 1.f, 60, 6};
        GridManager& grids = stage.AddComponent<GridManager>();
        Host::GameObject::Create("Areas").AddComponent<AreaManager>();
        Host::EventSubscription answers = grids.Provider().OnFindingPathComplete.Subscribe(
            [&](Framework::Stages::PathRequest&, Framework::Stages::GridPath& path) { ++(path.empty() ? r.emptyAnswers : r.otherAnswers); });
        Actor& hero = MakeHeroDummy({14.f, 0.f, 0.f});

        NpcActor* melee = &Spawn("monsters/MeleeGoblin", 6.f);
        NpcActor* ranged = &Spawn("monsters/RangedArcher", 10.f);
        Tallowpine::EventSystem::Subscription casts(
            Framework::Skills::Events::Cast, Host::Callback<Actor*, BaseSkill*>::Lambda(this, 1, [&](Actor* caster, BaseSkill* skill) {
                r.trace.push_back(caster->gameObject().name() + " casts " + std::to_string(skill->Id()));
                if (skill->Id() != -1) return;
                if (caster == melee && Distance(*melee, hero) <= 2.5f) ++r.meleeStrikesInReach;
                if (caster == ranged) ++r.rangedShots;
            }));
        Tallowpine::EventSystem::Subscription deaths(
            "acdie", Host::Callback<Actor*>::Lambda(this, 2, [&](Actor* dead) {
                ++r.deaths;
                r.trace.push_back(dead->gameObject().name() + " dies");
            }));
        Tallowpine::EventSystem::Subscription hits(
            Framework::Skills::Events::HitTag, Host::Callback<Actor*, Actor*, int>::Lambda(this, 3, [&](Actor* attacker, Actor*, int) {
                r.trace.push_back(attacker->gameObject().name() + " hits");
            }));
        const Host::Handle<NpcActor> meleeHandle(melee), rangedHandle(ranged);
        int frame = 0;
        const auto seconds = [&](float s, const std::function<void()>& each = {}) {
            for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i, ++frame) {
                Frames(1);
                if (each) each();
                const NpcActor* a = meleeHandle.get();
                const NpcActor* b = rangedHandle.get();
                if (!a || !b) continue;  // gone: the checks below see it
                char line[128];
                std::snprintf(line, sizeof line, "%d %.4f %.4f %.4f", frame, a->CachedTransform().position().x,
                              b->CachedTransform().position().x, b->CachedTransform().position().y);
                r.trace.push_back(line);
            }
        };

        // Pursue and strike; shoot from afar.
        seconds(16.f, [&] { r.meleeClosest = std::min(r.meleeClosest, Distance(*melee, hero)); });
        r.heroHealthLost = hero.Health().MaxHealth() - hero.Health().CurrentHealth();

        // Thrown up, the archer comes down through its own fall and shoots again.
        Host::GameObject& throwTemplate = Host::GameObject::Create("Throw");
        throwTemplate.SetActive(false);
        auto& throwUp = throwTemplate.AddComponent<Framework::Status::ThrowUp>();
        throwUp.SetDuration(0.3f);
        throwUp._verticalForce = 6.f;
        ranged->StatusEngine().AddStatus(nullptr, throwTemplate, true);
        bool wasUp = false;
        seconds(3.f, [&] {
            wasUp = wasUp || ranged->CachedTransform().position().y > 0.2f;
            if (wasUp && !r.thrownLanded && ranged->CachedTransform().position().y <= 1e-3f) r.thrownLanded = true;
        });
        const int shotsBefore = r.rangedShots;
        seconds(3.f);
        r.shotsAfterLanding = r.rangedShots - shotsBefore;

        // The hero steps up to the archer: it runs to keep its distance.
        hero.transform().SetPosition(ranged->CachedTransform().position() + Host::Vector3{1.5f, 0.f, 0.f});
        const float before = Distance(*ranged, hero);
        seconds(2.f, [&] { r.rangedKeptAway = r.rangedKeptAway || ranged->IsCurrentState(typeid(ActorKeepDistanceState)); });
        r.rangedGained = Distance(*ranged, hero) - before;

        // A danger area of the heroes' side under both monsters.
        hero.transform().SetPosition({30.f, 0.f, 0.f});
        Host::GameObject& areaObject = Host::GameObject::Create("Danger");
        const float middle = (melee->CachedTransform().position().x + ranged->CachedTransform().position().x) * 0.5f;
        areaObject.transform().SetPosition({middle, 0.f, 0.f});
        const float width = std::fabs(melee->CachedTransform().position().x - ranged->CachedTransform().position().x) + 2.f;
        areaObject.AddComponent<Host::Physics::BoxCollider2D>().SetSize({width, 2.f});
        BoxArea& area = areaObject.AddComponent<BoxArea>();
        area.SetGroupId(0);
        area.SetScore(-20.f);
        bool meleeDodged = false, rangedDodged = false;
        seconds(3.f, [&] {
            meleeDodged = meleeDodged || melee->IsCurrentState(typeid(ActorDodgeState));
            rangedDodged = rangedDodged || ranged->IsCurrentState(typeid(ActorDodgeState));
        });
        r.bothDodged = meleeDodged && rangedDodged;
        r.bothLeftTheArea = !area.Contains(melee->CachedTransform().position()) && !area.Contains(ranged->CachedTransform().position());
        areaObject.SetActive(false);

        // A wall in the way of the goblin walking in from outside the arena holds it there.
        Host::GameObject& wall = Host::GameObject::Create("Wall");
        wall.SetLayer(kObstacleLayer);
        wall.transform().SetPosition({-2.f, 0.f, 0.f});  // outside the arena, which starts at 0
        wall.AddComponent<Host::Physics::BoxCollider2D>().SetSize({1.98f, 3.98f});
        grids.AddObstacle(wall.AddComponent<Framework::Stages::Blockable>());
        grids.InitializeObstacles();
        melee->MovementEngine().Teleport({-8.f, 0.f, 0.f});
        melee->ChangeState<ActorEngageBattleState>();
        seconds(4.f);
        r.heldAt = melee->CachedTransform().position().x;

        // Both die through their death state and go back to the pool; handed out again, they
        // come back whole.
        Host::GameObject& stun = *Host::TemplateRegistry::Get("statuses/Stun");
        melee->StatusEngine().AddStatus(nullptr, stun, true);
        melee->Health().SetCurrentHealth(0.f);
        ranged->Health().SetCurrentHealth(0.f);
        seconds(4.f);
        r.bothBackInThePool = meleeHandle.get() && rangedHandle.get() && !melee->gameObject().activeSelf() &&
                              !ranged->gameObject().activeSelf();
        if (!r.bothBackInThePool) return r;
        NpcActor* meleeAgain = Tallowpine::Pooling::PoolFactory::Spawn<NpcActor>(*Host::TemplateRegistry::Get("monsters/MeleeGoblin"),
                                                                                 {5.f, 0.f, 0.f}, Host::Rotation::identity()).get();
        NpcActor* rangedAgain = Tallowpine::Pooling::PoolFactory::Spawn<NpcActor>(*Host::TemplateRegistry::Get("monsters/RangedArcher"),
                                                                                  {6.f, 0.f, 0.f}, Host::Rotation::identity()).get();
        r.sameObjectsHandedOut = meleeAgain == melee && rangedAgain == ranged;
        r.wholeAgain = true;
        for (NpcActor* m : {meleeAgain, rangedAgain})
            r.wholeAgain = r.wholeAgain && !m->IsDead() && m->Health().CurrentHealth() == 100.f &&
                           m->Health().MaxHealth() == 100.f && m->StatusEngine().Statuses().empty();
        r.missingState = log.ContainsSubstring("Missing state") || log.ContainsSubstring("Missing State");
        return r;
    }
};

TEST_F(MonsterMindsSceneTest, TheBuiltInMonstersFightDodgeAreHeldByAWallDieAndComeBackWhole) {
    const SceneRecord r = Run(2026);
    EXPECT_LE(r.meleeClosest, 2.5f);            // pursued
    EXPECT_GT(r.meleeStrikesInReach, 0);        // and struck within reach
    EXPECT_GT(r.rangedShots, 0);
    EXPECT_GT(r.heroHealthLost, 0.f);           // the blows and shots landed
    EXPECT_TRUE(r.thrownLanded);
    EXPECT_GT(r.shotsAfterLanding, 0);          // fought on after its fall
    EXPECT_TRUE(r.rangedKeptAway);
    EXPECT_GT(r.rangedGained, 1.f);
    EXPECT_TRUE(r.bothDodged);
    EXPECT_TRUE(r.bothLeftTheArea);
    EXPECT_GT(r.heldAt, -7.5f);                 // it walked in ...
    EXPECT_LT(r.heldAt, -3.f);                  // ... up to the wall and no further
    EXPECT_GT(r.emptyAnswers, 0);               // asking its way round, answered empty
    EXPECT_EQ(r.otherAnswers, 0);
    EXPECT_EQ(r.deaths, 2);
    EXPECT_TRUE(r.bothBackInThePool);
    EXPECT_TRUE(r.sameObjectsHandedOut);
    EXPECT_TRUE(r.wholeAgain);
    EXPECT_FALSE(r.missingState);
}

TEST_F(MonsterMindsSceneTest, ASecondRunFromTheSameSeedRepeatsFramesAndEvents) {
    const std::vector<std::string> first = Run(99).trace;
    TearDown();
    SetUp();
    teams = TeamManager::MakeGameplayTeams();
    const std::vector<std::string> second = Run(99).trace;
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

}  // namespace
