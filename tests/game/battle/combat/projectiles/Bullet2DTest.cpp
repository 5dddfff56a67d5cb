/*
 * Flies pooled projectiles and checks when a flight ends, which contacts count, which effects
 * appear and what a reused copy keeps. A test builds a template, spawns a copy, sets its aim and
 * handlers, calls StartBullet and then steps frames. Contacts are handed straight to
 * OnTriggerEnter2D, so their order is fixed by the test and not by physics. SetUp starts the
 * records of hit events and spawned effects that the tests read. Table tests repeat TearDown and
 * SetUp for each case.
 */
#include <string>
#include <vector>

#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/combat/projectiles/AreaDamageAdapter.h"
#include "game/battle/combat/projectiles/BulletAddOns.h"
#include "game/battle/combat/projectiles/BulletMovements.h"
#include "game/battle/combat/projectiles/BulletVariants.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/skills/steps/AreaDamageTask.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/combat/projectiles/ProjectileFixture.h"

namespace {

using namespace ProjectileTest;
namespace Keys = Framework::Attributes::StatKeys;
using Tallowpine::Bullet2D::Bullet2DPooling;
using Tallowpine::Bullet2D::FixedTargetMovement;
using Tallowpine::Bullet2D::MoveStraightForward;
using Tallowpine::Bullet2D::StickyBullet2D;
using Tallowpine::Pooling::PoolManager;

// A visual effect as it appeared: its name without the copy's suffix, and the position it had when
// it was spawned.
struct Spawned {
    std::string name;
    Host::Vector3 at;
};

class Bullet2DTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        // Table tests run SetUp again on the same fixture object, so the records of the case
        // before are dropped here; emplace likewise replaces the old event recorder with an empty
        // one.
        effects.clear();
        events.emplace();
        spawns = PoolManager::OnSpawnEvent.Subscribe([this](Host::GameObject& go) {
            // Spawned projectiles raise this event too, so the name picks out the effects. The
            // name is kept up to a '(', and find returning npos leaves a name without one whole.
            if (go.name().starts_with("Spark") || go.name().starts_with("Crit"))
                effects.push_back({go.name().substr(0, go.name().find('(')), go.transform().position()});
        });
    }
    Host::GameObject& Effect(const char* name) {
        auto& go = Host::GameObject::Create(name);
        Tallowpine::Pooling::PoolFactory::WarmPool(go, 2);
        return go;
    }
    std::vector<std::string> Struck() {
        std::vector<std::string> names;
        for (const auto& e : events->seen)
            if (e.name == "damresult") names.push_back(e.defender->gameObject().name());
        // Reading empties the record, so a second call would report just the hits since the first.
        events->seen.clear();
        return names;
    }

    std::optional<HitEvents> events;
    std::vector<Spawned> effects;
    Host::EventSubscription spawns;
};

TEST_F(Bullet2DTest, MaxDistanceZeroEndsOnTheFirstFrameAndAReusedProjectileFliesItsFullDistance) {
    Host::GameObject& spark = Effect("Spark");
    Host::GameObject& shot = Template<Bullet2D>(
        [&](Host::GameObject& go, Bullet2D& b) {
            // The configured distance. The flights below overwrite it on the copy, and each new
            // spawn has to bring it back.
            b.SetMaxDistance(5.f);
            b.SetImpactEffect(&spark);
            go.AddComponent<Bullet2DPooling>();
            go.AddComponent<FixedTargetMovement>().SetSpeed(10.f);
        },
        1);
    Host::GameObject& near = Host::GameObject::Create("Near");
    near.transform().SetPosition({1.f, 0.f, 0.f});
    Host::GameObject& far = Host::GameObject::Create("Far");
    far.transform().SetPosition({20.f, 0.f, 0.f});

    // Written 0 by the firing code: the first frame ends it where it started.
    Bullet2D& first = Spawn(shot, {2.f, 3.f, 0.f});
    int reached = 0;
    auto sub = first.MaxDistanceEvent().Subscribe([&] { ++reached; });
    first.SetMaxDistance(0.f);
    first.StartBullet();
    Frames(1);
    EXPECT_FALSE(Flying(first));
    EXPECT_EQ(reached, 1);
    // Reaching the distance limit shows the impact effect too, although nothing was struck.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].at, (Host::Vector3{2.f, 3.f, 0.f}));

    // The fixed-point movement ends its flight by writing 0 on arrival.
    Bullet2D& second = Spawn(shot);
    ASSERT_EQ(&second, &first);  // the one pooled copy again
    EXPECT_EQ(second.MaxDistance(), 5.f);
    // The target is 1 unit away at 10 units a second; with 0.02 s a frame that is 0.2 a frame,
    // hence five frames to arrive.
    second.Target = &near.transform();
    second.StartBullet();
    Frames(7);  // 5 to arrive, 1 to write 0, 1 for the projectile to see it
    EXPECT_FALSE(Flying(second));
    // The subscription made for the first flight is still counting, as the pooled copy is the same
    // object.
    EXPECT_EQ(reached, 2);

    // Reused, it gets its configured distance back and flies all of it.
    Bullet2D& third = Spawn(shot);
    EXPECT_EQ(third.MaxDistance(), 5.f);
    third.Target = &far.transform();
    Host::Vector3 endedAt;
    // The position is taken inside the event, at the moment the flight ends, and not read from the
    // object after it has gone back to the pool.
    auto sub3 = third.MaxDistanceEvent().Subscribe([&] { endedAt = third.transform().position(); });
    third.StartBullet();
    // 24 frames of 0.2 make 4.8, just short of the 5 it has to fly.
    Frames(24);
    EXPECT_TRUE(Flying(third));
    Frames(3);
    EXPECT_FALSE(Flying(third));
    // The limit is noticed between two steps, and rounding may cost one more, so the end may lie
    // anywhere from 5 to 5.2.
    EXPECT_GE(endedAt.x, 5.f - 1e-4f);
    EXPECT_LE(endedAt.x, 5.2f + 1e-4f);
}

TEST_F(Bullet2DTest, ThePoolResetClearsTheAimAndTheHandlersOfTheLastFlight) {
    Host::GameObject& shot = Template<Bullet2D>([](Host::GameObject& go, Bullet2D&) { go.AddComponent<Bullet2DPooling>(); }, 1);
    Host::GameObject& mark = Host::GameObject::Create("Mark");
    Bullet2D& bullet = Spawn(shot);
    bullet.Target = &mark.transform();
    bullet.TargetPosition = {4.f, 4.f, 0.f};
    bullet.OnHitTarget.Add([](Bullet2D&, Actor&) {});
    Tallowpine::Pooling::PoolFactory::Despawn(&bullet.gameObject());  // not through Despawn: handlers stay
    EXPECT_EQ(bullet.OnHitTarget.Count(), 1u);

    // Spawning is what clears the handler: the count was still 1 after the copy had gone back to
    // the pool.
    Bullet2D& again = Spawn(shot);
    EXPECT_FALSE(again.Target);
    EXPECT_EQ(again.TargetPosition, Host::Vector3::zero());
    EXPECT_EQ(again.OnHitTarget.Count(), 0u);
}

// One flight with its settings, the contacts it gets in order and the outcome. `flying` tells
// whether it is still under way after the last contact.
struct ContactCase {
    const char* name;
    int targetNumber;
    bool destroyOnImpact;
    bool requireInside;
    std::vector<const char*> contacts;  // "A", "B": monsters; "Wall": enemy layer, no actor; "Ally": hero layer
    std::vector<std::string> struck;
    // Expected for the hit event and for the OnHitTarget handler alike, as the two must agree.
    int hitEvents;
    bool flying;
};

TEST_F(Bullet2DTest, ContactLimits) {
    // In the second case the wall takes the single use, so A after it goes unharmed. In the third,
    // the two contacts with A use up the limit of 2 and nothing is left for B.
    const std::vector<ContactCase> cases = {
        {"a one-target flight ignores its second contact", 1, false, false, {"A", "B"}, {"A"}, 1, true},
        {"a non-actor of an enemy layer uses the target up", 1, false, false, {"Wall", "A"}, {}, 0, true},
        {"a piercing shot counts the same actor again", 2, false, false, {"A", "A", "B"}, {"A", "A"}, 2, true},
        {"another layer is no contact", 1, true, false, {"Ally", "A"}, {"A"}, 1, false},
        {"inside-only without a collider of its own", 1, true, true, {"A"}, {}, 0, true},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a fresh scene, so the fixture is reset by hand. The framework's own
        // SetUp and TearDown still enclose the whole loop.
        TearDown();
        SetUp();
        Actor& a = Monster("A");
        Actor& b = Monster("B");
        Actor& ally = MakeActor("Ally", 100);
        ally.gameObject().SetLayer(kHeroLayer);
        Host::GameObject& wall = Host::GameObject::Create("Wall");
        wall.SetLayer(kMonsterLayer);
        Host::GameObject& shot = Template<Bullet2D>([&](Host::GameObject&, Bullet2D& bullet) {
            // No frame is stepped in this test and the limit is far off, so a flight can end
            // through a contact and in no other way.
            bullet.SetMaxDistance(100.f);
            bullet.SetTargetNumber(c.targetNumber);
            bullet.SetDestroyOnImpact(c.destroyOnImpact);
            bullet.SetRequireInsideCollider(c.requireInside);
        });
        Bullet2D& bullet = Spawn(shot);
        int hitEvents = 0;
        int handled = 0;
        auto sub = bullet.HitEvent().Subscribe([&] { ++hitEvents; });
        bullet.OnHitTarget.Add([&](Bullet2D&, Actor&) { ++handled; });
        bullet.StartBullet();
        for (const char* name : c.contacts) {
            // The names are compared as strings because == on two char pointers would compare
            // addresses. A name other than the three listed falls through to the ally.
            Host::GameObject& other = std::string(name) == "A"      ? a.gameObject()
                                      : std::string(name) == "B"    ? b.gameObject()
                                      : std::string(name) == "Wall" ? wall
                                                                    : ally.gameObject();
            bullet.OnTriggerEnter2D(ContactWith(other));
        }
        EXPECT_EQ(Struck(), c.struck);
        EXPECT_EQ(hitEvents, c.hitEvents);
        EXPECT_EQ(handled, c.hitEvents);
        EXPECT_EQ(Flying(bullet), c.flying);
    }
}

TEST_F(Bullet2DTest, ACriticalHitShowsOnlyTheCriticalEffect) {
    struct Case {
        const char* name;
        // 0 or 1, so the outcome does not hang on a random roll.
        float critChance;
        bool withCritEffect;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"plain hit", 0.f, true, {"Spark"}},
        {"critical hit", 1.f, true, {"Crit"}},
        {"critical hit without its effect", 1.f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Stat(*hero, Keys::CritChance, c.critChance);
        Host::GameObject& spark = Effect("Spark");
        Host::GameObject& crit = Effect("Crit");
        Actor& a = Monster("A", {3.f, 0.f, 0.f});
        Host::GameObject& shot = Template<Bullet2D>([&](Host::GameObject&, Bullet2D& bullet) {
            bullet.SetMaxDistance(100.f);
            bullet.SetImpactEffect(&spark);
            // Left unset in the third case, where a critical hit must show nothing at all and not
            // fall back to the plain spark.
            if (c.withCritEffect) bullet.SetCritHitEffect(&crit);
        });
        Bullet2D& bullet = Spawn(shot);
        bullet.StartBullet();
        bullet.OnTriggerEnter2D(ContactWith(a.gameObject()));
        std::vector<std::string> shown;
        for (const Spawned& e : effects) {
            shown.push_back(e.name);
            // The effect belongs at the struck actor's center. The monster stands at x 3 while the
            // projectile has not moved from its start, so the two places cannot be confused.
            EXPECT_EQ(e.at, a.CenterPosition());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(Flying(bullet));
    }
}

TEST_F(Bullet2DTest, AHitOnTheDeadShowsNothingButStillEndsTheFlight) {
    Host::GameObject& spark = Effect("Spark");
    Actor& a = Monster("A");
    // Dead before the contact, so the projectile meets a body that can take no more damage.
    a.SetIsDead(true);
    Host::GameObject& shot = Template<Bullet2D>([&](Host::GameObject&, Bullet2D& bullet) {
        bullet.SetMaxDistance(100.f);
        bullet.SetImpactEffect(&spark);
    });
    Bullet2D& bullet = Spawn(shot);
    int hitEvents = 0;
    auto sub = bullet.HitEvent().Subscribe([&] { ++hitEvents; });
    std::vector<Actor*> handled;
    bullet.OnHitTarget.Add([&](Bullet2D&, Actor& struck) { handled.push_back(&struck); });
    bullet.StartBullet();
    bullet.OnTriggerEnter2D(ContactWith(a.gameObject()));
    // The effect is left out, but event and handler still run once. Code added to OnHitTarget
    // therefore has to cope with a dead actor.
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(hitEvents, 1);
    EXPECT_EQ(handled, std::vector<Actor*>{&a});
    EXPECT_FALSE(Flying(bullet));
}

TEST_F(Bullet2DTest, ABoomerangTurnsAtItsForwardDistanceAndHitsWithItsTurnBackDealerOnTheWayBack) {
    struct Case {
        const char* name;
        float angle;
        int framesOut;  // frames until it turns
        int framesTotal;
    };
    // 10 units a second at 0.02 s a frame: 0.2 a frame, 3 units out in 15 frames and back in 15.
    const std::vector<Case> cases = {
        {"level", 0.f, 15, 30},
        {"straight up: x never moves, so it turns on its first frame", 90.f, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Host::GameObject& shot = Template<Framework::BoomerangBullet>([](Host::GameObject&, Framework::BoomerangBullet& b) {
            b.SetMaxDistance(100.f);
            // The distance that makes it turn. The maximum of 100 is far beyond the whole path, so
            // it does not end the flight.
            b.SetForwardDistance(3.f);
            b.SetSpeed(10.f);
        });
        // Starting at x 1 and not at 0 lets the last check tell a return to the start from a
        // return to the origin.
        auto& boomerang = Spawn<Framework::BoomerangBullet>(shot, {1.f, 0.f, 0.f}, Host::Rotation::Euler(c.angle));
        // Remembered to show later that the swap to the turn-back dealer is undone when the flight
        // ends.
        Framework::Damage::DamageDealer* own = boomerang.DamageDealer();
        boomerang.StartBullet();
        // One frame short of the turn; for the vertical case that is no frame at all.
        Frames(c.framesOut - 1);
        EXPECT_TRUE(boomerang.MovingForward());
        Frames(1);
        EXPECT_FALSE(boomerang.MovingForward());
        EXPECT_EQ(boomerang.DamageDealer(), &boomerang.TurnBackDamageDealer());
        EXPECT_EQ(boomerang.TurnBackDamageDealer().DamageSource().Value(), 10.f);
        // The level flight is still under way after 14 more frames and ends on its 30th; the
        // vertical one has 0 to wait and ends on its second.
        Frames(c.framesTotal - c.framesOut - 1);
        EXPECT_TRUE(Flying(boomerang));
        Frames(1);
        EXPECT_FALSE(Flying(boomerang));
        EXPECT_EQ(boomerang.transform().position().x, 1.f);
        // The projectile's own dealer is back in place, so a reused copy does not start out with
        // the turn-back one.
        EXPECT_EQ(boomerang.DamageDealer(), own);
    }
}

TEST_F(Bullet2DTest, AStickyProjectileEndsOnceWhenItsTargetDiesBeforeItsDuration) {
    Host::GameObject& shot = Template<StickyBullet2D>([](Host::GameObject& go, StickyBullet2D& b) {
        b.SetMaxDistance(100.f);
        b.SetDestroyOnImpact(true);  // overruled: it stays on the struck actor
        b.SetDuration(1.f);
        Host::GameObject& graphic = Host::GameObject::Create("Graphic", &go.transform());
        Host::GameObject& mark = Host::GameObject::Create("Mark", &go.transform());
        mark.transform().SetLocalPosition({0.f, 0.5f, 0.f});
        // Hidden in flight; sticking to an actor is what switches it on.
        mark.SetActive(false);
        b.SetGraphics(&graphic, &mark.transform());
    });
    Actor& a = Monster("A", {2.f, 0.f, 0.f});
    a.SetHeight(1.5f);
    auto& sticky = Spawn<StickyBullet2D>(shot);
    int ended = 0;
    auto sub = sticky.OnEndDuration().Subscribe([&] { ++ended; });
    sticky.StartBullet();
    sticky.OnTriggerEnter2D(ContactWith(a.gameObject()));
    ASSERT_TRUE(Flying(sticky));
    EXPECT_EQ(sticky.transform().parent(), &a.transform());
    // Looked up under the spawned copy, because the object made for the template is a different
    // one.
    Host::Transform* mark = sticky.transform().Find("Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->gameObject().activeSelf());
    // The mark's own offset of 0.5 plus the actor's height of 1.5.
    EXPECT_EQ(mark->localPosition(), (Host::Vector3{0.f, 2.f, 0.f}));

    // 0.2 s, well inside the duration of 1 s, so the end that follows can be put down to the
    // death.
    Frames(10);
    EXPECT_EQ(ended, 0);
    a.SetIsDead(true);
    Frames(1);
    EXPECT_EQ(ended, 1);
    // 1.2 s more take it past the time at which the duration would have run out, and that must not
    // report a second end.
    Frames(60);  // past its duration
    EXPECT_EQ(ended, 1);
}

TEST_F(Bullet2DTest, AWarmedFlightAllocatesNothingPerFrame) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    Host::GameObject& shot = Template<Bullet2D>([](Host::GameObject& go, Bullet2D& b) {
        b.SetMaxDistance(100.f);
        // At 5 units a second a frame covers 0.1, so the 23 frames make 2.3 units and the flight
        // cannot end while allocations are counted.
        go.AddComponent<MoveStraightForward>().SetSpeed(5.f);
    });
    Bullet2D& bullet = Spawn(shot);
    bullet.StartBullet();
    // The first frames may set things up, so they are left out of the count.
    Frames(3);
    const long before = GameTest::AllocationCount();
    Frames(20);
    EXPECT_EQ(GameTest::AllocationCount(), before);
    EXPECT_TRUE(Flying(bullet));
}

TEST_F(Bullet2DTest, ACopyHitsWithItsOwnEffectsAndHandsItsAreaTaskItsOwnerAndDamageAtEachStart) {
    auto& prefab = Template<Bullet2D>([](Host::GameObject& go, Bullet2D& bullet) {
        auto& effect = go.AddComponent<Framework::Damage::DamageOverDistanceEffect>();
        // The effect is added to the template's dealer. In a copy, the dealer has to point to the
        // copy's own effect, or hits would use the component of an object that is not flying.
        bullet.DamageDealer()->AddEffect(effect);
        bullet.DamageDealer()->DamageSource().Type = Framework::Damage::DamageType::MAGIC;
        auto& task = go.AddComponent<Framework::Skills::AreaDamageTask>();
        auto& adapter = go.AddComponent<Framework::Utils::AreaDamageAdapter>();
        // Adapter, projectile and task are linked inside the template, and the checks below hold
        // if these links lead to the copy's own components after spawning.
        adapter.SetBullet(&bullet);
        adapter.SetTask(&task);
    }, 1);
    Bullet2D& shot = Spawn(prefab, {1, 0, 0});
    auto* own = shot.GetComponent<Framework::Damage::DamageOverDistanceEffect>();
    ASSERT_EQ(shot.DamageDealer()->Effects().size(), 1u);
    EXPECT_EQ(shot.DamageDealer()->Effects()[0].get(), own);  // not the template's

    // Starting the flight is the moment at which the adapter passes owner, damage, type and
    // effects on to the task.
    shot.StartBullet();
    auto* task = shot.GetComponent<Framework::Skills::AreaDamageTask>();
    EXPECT_EQ(task->Caster(), hero);
    EXPECT_FLOAT_EQ(task->DamageDealer().DamageSource().Value(), 10);
    EXPECT_EQ(task->DamageDealer().DamageSource().Type, Framework::Damage::DamageType::MAGIC);
    EXPECT_EQ(task->DamageDealer().Owner(), hero);
    ASSERT_EQ(task->DamageDealer().Effects().size(), 1u);
    // The task's dealer gets the same effect object as the projectile's, not another copy of it.
    EXPECT_EQ(task->DamageDealer().Effects()[0].get(), own);

    Actor& other = Monster("Other");
    // Changed on the same copy without a new spawn, so the task can learn of the new damage and
    // owner through the next start alone.
    shot.DamageDealer()->DamageSource().SetValue(25);
    shot.SetOwner(&other);
    shot.StartBullet();  // every start hands the task the flight's values
    EXPECT_EQ(task->Caster(), &other);
    EXPECT_FLOAT_EQ(task->DamageDealer().DamageSource().Value(), 25);
}

}  // namespace
