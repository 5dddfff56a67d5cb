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

#include "bench/PhysicsArena.h"

namespace {

using namespace Host;
using namespace Host::Physics;
using namespace Bench::PhysicsArena;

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
