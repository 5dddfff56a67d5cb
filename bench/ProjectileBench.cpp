// 200 projectiles in flight through 50 monsters, against bare Box2D running the same world:
//  (a) one frame of the game: each projectile wanders its bound (a random-point movement), the
//      host steps physics, delivers the trigger contacts and each contact goes through the
//      projectile's contact rule and its dealer into the monster's calculator;
//  (b) Box2D alone: the same 200 sensor bodies moved the same way, 50 static boxes, one step with
//      a contact listener counting what began.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/combat/projectiles/BulletAddOns.h"
#include "game/battle/combat/projectiles/BulletMovements.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"

namespace {

using namespace Host;
using namespace Host::Physics;
namespace TB = Tallowpine::Bullet2D;

// Both worlds are built from these constants, so a change here alters the two benchmarks together.
// The shot radius of 0.2, the starting line at y = 3 and the ten warm-up frames are written out
// separately in each world and must be changed in both.
constexpr int kProjectiles = 200;
constexpr int kMonsters = 50;
constexpr float kFrame = 0.02f;
// With kFrame and kPeriod this fixes the flight: 8 * 0.02 = 0.16 units a frame, and about 25
// frames to a leg, so a shot covers about 4 units before it picks a new point.
constexpr float kSpeed = 8.f;
constexpr float kPeriod = 0.5f;
const Bound2D kArena{-20.f, 20.f, 0.f, 6.f};

// Spreads the boxes along the arena in five repeating rows: monster 0 stands at (-19, 1), monster
// 7 at (-13.68, 3) and monster 49 at (18.24, 5). Both worlds place their targets through this
// function, which keeps the layouts the same.
b2Vec2 MonsterAt(int i) { return {-19.f + 38.f * static_cast<float>(i) / kMonsters, 1.f + static_cast<float>(i % 5)}; }

Framework::Character::Actor& MakeMonster(int i) {
    GameObject& go = GameObject::Create("Monster");
    // Must stay the layer named in the shots' enemy mask in BuildGame, LayerBit(9).
    go.SetLayer(9);
    go.transform().SetPosition({MonsterAt(i).x, MonsterAt(i).y});
    auto& health = go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Damage::DamageCalculator>();
    go.AddComponent<BoxCollider2D>();
    auto& actor = go.AddComponent<Framework::Character::Actor>();
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    // At 1e30 a float cannot register the loss of a single point, so a long run of hits of that
    // size neither kills a monster nor changes the scene.
    health.SetMaxHealth(1e30f);
    health.SetCurrentHealth(1e30f);
    health.SetInitialized(true);
    return actor;
}

void BuildGame() {
    Engine::Reset();
    Log::SetEnabled(false);
    // Reseeded on every build, so each repetition starts from the same random state.
    Random::InitState(7);
    Physics2D::SetGravity({0.f, 0.f});
    Physics2D::IgnoreLayerCollision(10, 10);
    GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    GameObject& heroObject = GameObject::Create("Hero");
    heroObject.SetLayer(8);
    // The hero is only the shots' owner; at y = -50 it stands far below the arena, whose floor is
    // y = 0, and out of the shots' way.
    heroObject.transform().SetPosition({0.f, -50.f});
    heroObject.AddComponent<Framework::Character::Health>().SetInitialized(true);
    heroObject.AddComponent<Framework::Damage::DamageCalculator>();
    auto& hero = heroObject.AddComponent<Framework::Character::Actor>();
    hero.InitializeActor(Framework::Combat::TeamModel::NullModel());
    for (int i = 0; i < kMonsters; ++i) MakeMonster(i);

    GameObject& shot = GameObject::Create("Shot", Host::Scenes::Assets());
    shot.SetActive(false);
    shot.SetLayer(10);  // projectiles pass through each other, as in the bare world's filter
    auto& bullet = shot.AddComponent<TB::Bullet2D>();
    // Out of reach of any run here: 2010 frames at 0.16 units come to about 322 units.
    bullet.SetMaxDistance(1e9f);
    bullet.SetTargetNumber(1 << 30);  // pierces for ever, so the flight keeps its contacts coming
    bullet.SetDestroyOnImpact(false);
    bullet.DamageDealer()->DamageSource().SetValue(1);
    shot.AddComponent<TB::Bullet2DPooling>();
    shot.AddComponent<TB::MoveRandomInBound>().Set(kPeriod, kSpeed);
    shot.AddComponent<Rigidbody2D>().SetGravityScale(0.f);
    auto& trigger = shot.AddComponent<CircleCollider2D>();
    trigger.SetRadius(0.2f);
    trigger.SetIsTrigger(true);
    // Warmed to the full count before the first spawn, so the loop below can draw its 200 copies
    // from the pool.
    Tallowpine::Pooling::PoolFactory::WarmPool(shot, kProjectiles);
    for (int i = 0; i < kProjectiles; ++i) {
        // The shots start 0.2 apart, from x = -20 to 19.8, exactly where BareWorld puts its
        // sensors. Mask, owner and bound are set on each copy before StartBullet sets it going.
        auto* b = Tallowpine::Pooling::PoolFactory::Spawn<TB::Bullet2D>(
                      shot, {-20.f + 40.f * static_cast<float>(i) / kProjectiles, 3.f}, Rotation::identity())
                      .get();
        b->SetEnemyLayer(LayerBit(9));
        b->SetOwner(&hero);
        b->SetMovementBound(kArena);
        b->StartBullet();
    }
    Engine::StepFrames(10, kFrame);  // warmed: pools, lists and contact buffers at their size
}

void BM_ProjectilesInFlight(benchmark::State& state) {
    BuildGame();
    std::int64_t contacts = 0;
    for (auto _ : state) Engine::Step(kFrame);
    // Gathered after the timed loop, so the search costs the measurement nothing, and before
    // Engine::Reset, while the bullets still exist. The totals run from StartBullet and so include
    // the ten warm-up frames, hence the + 10 below: 2000 iterations are divided as 2010 frames.
    for (auto* b : FindObjectsOfType<TB::Bullet2D>()) contacts += b->TargetCount();
    state.counters["contacts/frame"] = static_cast<double>(contacts) / static_cast<double>(state.iterations() + 10);
    Engine::Reset();
}
// The iteration count is pinned, here and for the bare world, so both contact averages cover the
// same length of flight.
BENCHMARK(BM_ProjectilesInFlight)->Iterations(2000)->Repetitions(3);

// The world keeps a pointer to this object as its listener, so it must stay at the address where
// it was built. The bodies in shots belong to the world; shots, points and timers share one index.
struct BareWorld final : b2ContactListener {
    b2World world{b2Vec2(0.f, 0.f)};
    std::vector<b2Body*> shots;
    std::vector<b2Vec2> points;
    std::vector<float> timers;
    std::uint32_t seed = 7;
    std::int64_t begun = 0;

    // A linear congruential generator that relies on unsigned wrap-around. The top 24 bits divided
    // by 2^24 fit a float exactly, so the result lies in [0, 1) and never rounds up to 1; from
    // seed 7 the first draw is about 0.239.
    float Next() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    }
    b2Vec2 RandomPoint() {
        // The braces fix the order of the two draws, x first and then y, so the sequence of points
        // is repeatable.
        return {kArena.XLow + (kArena.XHigh - kArena.XLow) * Next(), kArena.YLow + (kArena.YHigh - kArena.YLow) * Next()};
    }
    void BeginContact(b2Contact*) override { ++begun; }

    BareWorld() {
        world.SetContactListener(this);
        for (int i = 0; i < kMonsters; ++i) {
            b2BodyDef def;
            def.position = MonsterAt(i);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            world.CreateBody(&def)->CreateFixture(&box, 1.f);
        }
        for (int i = 0; i < kProjectiles; ++i) {
            b2BodyDef def;
            // Box2D makes contacts only where at least one body is dynamic; a kinematic shot would
            // never meet the static boxes.
            def.type = b2_dynamicBody;
            def.gravityScale = 0.f;
            def.allowSleep = false;  // moved by teleports, which do not wake a body
            def.position = {-20.f + 40.f * static_cast<float>(i) / kProjectiles, 3.f};
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.2f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.isSensor = true;
            // The boxes keep the default category 1, so shots (category 2, mask 1) meet boxes but
            // not each other.
            fd.filter.categoryBits = 2;
            fd.filter.maskBits = 1;
            fd.density = 1.f;
            body->CreateFixture(&fd);
            shots.push_back(body);
            points.push_back(RandomPoint());
            timers.push_back(0.f);
        }
    }

    void Frame() {
        for (std::size_t i = 0; i < shots.size(); ++i) {
            timers[i] += kFrame;
            // All timers start at zero and advance together, so the 200 shots change their points
            // in the same frame.
            if (timers[i] >= kPeriod) {
                timers[i] = 0.f;
                points[i] = RandomPoint();
            }
            const b2Vec2 p = shots[i]->GetPosition();
            b2Vec2 d = points[i] - p;
            const float length = d.Length();
            const float step = kSpeed * kFrame;
            // Landing on the point when it is within one step prevents overshoot and also keeps a
            // shot already there, at length 0, from dividing by zero. From 4 units away the factor
            // is 0.16 / 4 = 0.04.
            const b2Vec2 next = length <= step ? points[i] : p + (step / length) * d;
            shots[i]->SetTransform(next, 0.f);
        }
        world.Step(kFrame, 8, 3);
    }
};

void BM_BareBox2DProjectiles(benchmark::State& state) {
    BareWorld bare;
    for (int i = 0; i < 10; ++i) bare.Frame();
    for (auto _ : state) bare.Frame();
    // begun also counts the ten warm-up frames, so they belong in the divisor.
    state.counters["contacts/frame"] = static_cast<double>(bare.begun) / static_cast<double>(state.iterations() + 10);
}
BENCHMARK(BM_BareBox2DProjectiles)->Iterations(2000)->Repetitions(3);

}  // namespace
