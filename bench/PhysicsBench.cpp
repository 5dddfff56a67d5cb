// The host's 2D physics against bare Box2D running the same world:
//  (a) one step of an arena of 50 dynamic bodies, each with a trigger, walled in by 200 static
//      boxes: the host's step (transform sync, Box2D, write-back, trigger and contact bookkeeping,
//      delivery to listeners) against Box2D's step with a contact listener;
//  (b) 500 overlap-circle queries into a buffer against Box2D's AABB query plus b2TestOverlap of
//      each candidate.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"

namespace {

using namespace Host;
using namespace Host::Physics;

constexpr int kDynamic = 50;
constexpr int kStatic = 200;
constexpr int kQueries = 500;
constexpr float kStep = 0.02f;

// Placement of everything, shared by both worlds.
struct Layout {
    std::vector<b2Vec2> statics;  // 1 x 1 boxes
    std::vector<b2Vec2> bodies;
    std::vector<b2Vec2> velocities;
};

Layout MakeLayout() {
    Layout l;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    // Walls of a 40 x 20 arena: 2 x 40 + 2 x 20 = 120 boxes, then 80 pillars inside.
    for (int i = 0; i < 40; ++i) {
        l.statics.push_back({-20.f + i + 0.5f, -10.5f});
        l.statics.push_back({-20.f + i + 0.5f, 10.5f});
    }
    for (int i = 0; i < 20; ++i) {
        l.statics.push_back({-20.5f, -10.f + i + 0.5f});
        l.statics.push_back({20.5f, -10.f + i + 0.5f});
    }
    for (int i = 0; i < kStatic - 120; ++i)
        l.statics.push_back({-18.f + 36.f * next(), -8.f + 16.f * next()});
    for (int i = 0; i < kDynamic; ++i) {
        l.bodies.push_back({-18.f + 36.f * next(), -8.f + 16.f * next()});
        l.velocities.push_back({-6.f + 12.f * next(), -6.f + 12.f * next()});
    }
    return l;
}

class CountingListener : public Behaviour, public ITriggerListener2D, public ICollisionListener2D {
public:
    std::int64_t calls = 0;
    void OnTriggerEnter2D(const Contact2D&) override { ++calls; }
    void OnTriggerStay2D(const Contact2D&) override { ++calls; }
    void OnTriggerExit2D(const Contact2D&) override { ++calls; }
    void OnCollisionEnter2D(const Contact2D&) override { ++calls; }
    void OnCollisionExit2D(const Contact2D&) override { ++calls; }
};

void BuildHostWorld(const Layout& l, bool withBodies) {
    Engine::Reset();
    Log::SetEnabled(false);
    Physics2D::SetGravity({0.f, 0.f});  // a perpetual arena keeps the cost steady
    for (b2Vec2 p : l.statics) {
        GameObject& go = GameObject::Create("Wall");
        go.transform().SetPosition({p.x, p.y});
        go.AddComponent<BoxCollider2D>();
    }
    if (!withBodies) return;
    for (int i = 0; i < kDynamic; ++i) {
        GameObject& go = GameObject::Create("Ball");
        go.transform().SetPosition({l.bodies[i].x, l.bodies[i].y});
        Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
        rb.SetAngularDrag(0.f);
        auto& solid = go.AddComponent<CircleCollider2D>();
        solid.SetRadius(0.3f);
        solid.SetSharedMaterial({0.f, 1.f});
        auto& trigger = go.AddComponent<CircleCollider2D>();
        trigger.SetRadius(1.f);
        trigger.SetIsTrigger(true);
        go.AddComponent<CountingListener>();
        rb.SetVelocity({l.velocities[i].x, l.velocities[i].y});
    }
}

// The same world in Box2D alone, with a listener that records what began and ended.
struct BareWorld final : b2ContactListener {
    b2World world{b2Vec2(0.f, 0.f)};
    std::vector<b2Contact*> begun;
    std::vector<b2Contact*> ended;

    void BeginContact(b2Contact* c) override { begun.push_back(c); }
    void EndContact(b2Contact* c) override { ended.push_back(c); }

    // Built in the host's order (bodies first, static boxes when the first step attaches them,
    // then the balls' shapes), so both worlds run the very same simulation.
    BareWorld(const Layout& l, bool withBodies) {
        world.SetContactListener(this);
        begun.reserve(1024);
        ended.reserve(1024);
        std::vector<b2Body*> balls;
        for (int i = 0; withBodies && i < kDynamic; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = l.bodies[i];
            def.angularDamping = 0.f;
            balls.push_back(world.CreateBody(&def));
            balls.back()->SetLinearVelocity(l.velocities[i]);
        }
        for (b2Vec2 p : l.statics) {
            b2BodyDef def;
            def.position = p;
            const b2Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            b2PolygonShape box;
            box.Set(corners, 4);
            world.CreateBody(&def)->CreateFixture(&box, 1.f);
        }
        for (b2Body* body : balls) {
            b2CircleShape solid;
            solid.m_radius = 0.3f;
            b2FixtureDef fd;
            fd.shape = &solid;
            fd.density = 1.f;
            fd.friction = 0.f;
            fd.restitution = 1.f;
            body->CreateFixture(&fd);
            b2CircleShape trigger;
            trigger.m_radius = 1.f;
            b2FixtureDef td;
            td.shape = &trigger;
            td.isSensor = true;
            td.density = 1.f;
            body->CreateFixture(&td);
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= 1.f / mass.mass;
            mass.mass = 1.f;
            body->SetMassData(&mass);
        }
    }
};

void BM_HostStep(benchmark::State& state) {
    const Layout layout = MakeLayout();
    BuildHostWorld(layout, true);
    for (int i = 0; i < 100; ++i) Physics2D::Simulate(kStep);  // warm the buffers
    for (auto _ : state) Physics2D::Simulate(kStep);
    state.counters["ball0.x"] = FindObjectOfType<Rigidbody2D>()->position().x;
    Engine::Reset();
}
BENCHMARK(BM_HostStep)->Iterations(3000)->Repetitions(5);

void BM_BareBox2DStep(benchmark::State& state) {
    const Layout layout = MakeLayout();
    BareWorld bare(layout, true);
    for (int i = 0; i < 100; ++i) bare.world.Step(kStep, 8, 3);
    for (auto _ : state) {
        bare.begun.clear();
        bare.ended.clear();
        bare.world.Step(kStep, 8, 3);
        benchmark::DoNotOptimize(bare.begun.data());
    }
    for (b2Body* b = bare.world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody)
            state.counters["ball0.x"] = b->GetPosition().x;  // the first made is last
    }
}
BENCHMARK(BM_BareBox2DStep)->Iterations(3000)->Repetitions(5);

std::vector<b2Vec2> QueryPoints() {
    std::vector<b2Vec2> points;
    std::uint32_t seed = 777;
    for (int i = 0; i < kQueries; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = -20.f + 40.f * static_cast<float>(seed >> 8) / 16777216.f;
        seed = seed * 1664525u + 1013904223u;
        const float y = -10.f + 20.f * static_cast<float>(seed >> 8) / 16777216.f;
        points.push_back({x, y});
    }
    return points;
}

constexpr float kQueryRadius = 1.5f;

void BM_HostOverlapCircle500(benchmark::State& state) {
    const Layout layout = MakeLayout();
    BuildHostWorld(layout, false);
    Physics2D::SyncTransforms();
    const std::vector<b2Vec2> points = QueryPoints();
    std::array<Collider2D*, 16> results{};
    std::int64_t found = 0;
    for (auto _ : state) {
        for (b2Vec2 p : points) found += Physics2D::OverlapCircle({p.x, p.y}, kQueryRadius, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits/query"] =
        static_cast<double>(found) / (static_cast<double>(state.iterations()) * kQueries);
    Engine::Reset();
}
BENCHMARK(BM_HostOverlapCircle500);

struct BareQuery final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    std::array<b2Fixture*, 16>* results = nullptr;
    int count = 0;
    bool ReportFixture(b2Fixture* f) override {
        if (count < static_cast<int>(results->size()) &&
            b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) {
            (*results)[static_cast<std::size_t>(count++)] = f;
        }
        return true;
    }
};

void BM_BareBox2DOverlapCircle500(benchmark::State& state) {
    const Layout layout = MakeLayout();
    BareWorld bare(layout, false);
    const std::vector<b2Vec2> points = QueryPoints();
    std::array<b2Fixture*, 16> results{};
    BareQuery query;
    query.circle.m_radius = kQueryRadius;
    query.results = &results;
    std::int64_t found = 0;
    for (auto _ : state) {
        for (b2Vec2 p : points) {
            query.count = 0;
            query.at.Set(p, 0.f);
            b2AABB box;
            box.lowerBound = p - b2Vec2(kQueryRadius, kQueryRadius);
            box.upperBound = p + b2Vec2(kQueryRadius, kQueryRadius);
            bare.world.QueryAABB(&query, box);
            found += query.count;
        }
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits/query"] =
        static_cast<double>(found) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_BareBox2DOverlapCircle500);

}  // namespace
