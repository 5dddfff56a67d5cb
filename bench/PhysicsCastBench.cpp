// The host's ray and circle casts against Box2D's own callbacks on the same walled arena (the
// static boxes of PhysicsBench): 500 casts of 8 units from scattered points in scattered
// directions. The baselines do the work the host's answer needs: a ray also asks what contains its
// start (Box2D reports no hit from inside), a circle cast sweeps every candidate of its box.
//  (a) the nearest hit of a ray: Box2D's ray cast clipping to the closest fraction;
//  (b) every hit of a ray into a buffer, nearest first: Box2D's ray cast keeping all, then a sort;
//  (c) the nearest hit of a circle cast: an AABB query and b2ShapeCast of each candidate.

#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/PhysicsArena.h"

namespace {

using namespace Host;
using namespace Host::Physics;
using namespace Bench::PhysicsArena;

constexpr float kCastLength = 8.f;
constexpr float kCastRadius = 0.25f;

struct Cast {
    b2Vec2 origin;
    b2Vec2 direction;  // unit length
};

// Pairs every query point with a pseudo-random direction. The seed is fixed, so each bench here
// fires the same casts and the host's hits/cast can be held against its baseline's.
std::vector<Cast> Casts() {
    std::vector<Cast> casts;
    std::uint32_t seed = 4242;
    for (b2Vec2 p : QueryPoints()) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed divided by 2^24 give a value from 0 up to but not including
        // 1, scaled to a full turn. With seed >> 8 at 4194304 the share is 0.25, the angle about
        // 1.571 and the direction about (0, 1).
        const float angle = 6.2831853f * static_cast<float>(seed >> 8) / 16777216.f;
        casts.push_back({p, {std::cos(angle), std::sin(angle)}});
    }
    return casts;
}

// No step runs in these benches, so the transforms are synced here, after the boxes are made and
// before the first timed cast.
void BuildCastWorld() {
    BuildHostWorld(MakeLayout(), false);
    Physics2D::SyncTransforms();
}

// Call it after the timed loop, when the iteration count is final. Two iterations make 1000 casts,
// so 300 hits report 0.3; the nearest-hit benches can reach at most 1, the buffered ones up to 16.
void ReportHits(benchmark::State& state, std::int64_t hits) {
    state.counters["hits/cast"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kQueries);
}

void BM_HostRaycastNearest500(benchmark::State& state) {
    BuildCastWorld();
    const std::vector<Cast> casts = Casts();
    std::int64_t hits = 0;
    float sum = 0.f;
    for (auto _ : state) {
        for (const Cast& c : casts) {
            const RaycastHit2D hit =
                Physics2D::Raycast({c.origin.x, c.origin.y}, {c.direction.x, c.direction.y}, kCastLength);
            if (hit) ++hits, sum += hit.distance;
        }
        // The summed distances are handed over so the compiler can't drop the casts as unused
        // work.
        benchmark::DoNotOptimize(sum);
    }
    ReportHits(state, hits);
    Engine::Reset();
}
BENCHMARK(BM_HostRaycastNearest500);

void BM_HostRaycastAll500(benchmark::State& state) {
    BuildCastWorld();
    const std::vector<Cast> casts = Casts();
    std::array<RaycastHit2D, 16> results{};
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (const Cast& c : casts)
            hits += Physics2D::Raycast({c.origin.x, c.origin.y}, {c.direction.x, c.direction.y}, results,
                                       kCastLength);
        benchmark::DoNotOptimize(results.data());
    }
    ReportHits(state, hits);
    Engine::Reset();
}
BENCHMARK(BM_HostRaycastAll500);

void BM_HostCircleCastNearest500(benchmark::State& state) {
    BuildCastWorld();
    const std::vector<Cast> casts = Casts();
    std::int64_t hits = 0;
    float sum = 0.f;
    for (auto _ : state) {
        for (const Cast& c : casts) {
            const RaycastHit2D hit = Physics2D::CircleCast({c.origin.x, c.origin.y}, kCastRadius,
                                                           {c.direction.x, c.direction.y}, kCastLength);
            if (hit) ++hits, sum += hit.distance;
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportHits(state, hits);
    Engine::Reset();
}
BENCHMARK(BM_HostCircleCastNearest500);

// What contains a point, as the host asks before a ray.
struct BareInside final : b2QueryCallback {
    b2Vec2 point;
    b2Fixture* found = nullptr;
    // The box query yields candidates by their bounds in the tree, so the exact point test
    // decides. Returning false ends the query at the first fixture that holds the point; with
    // none, found stays null.
    bool ReportFixture(b2Fixture* f) override {
        if (!f->TestPoint(point)) return true;
        found = f;
        return false;
    }
};

b2Fixture* BareContaining(b2World& world, b2Vec2 p) {
    BareInside inside;
    inside.point = p;
    b2AABB box;
    // A tiny box rather than a bare point; 1e-5 still exceeds a float's step at the arena's
    // coordinates of about 20.
    box.lowerBound = p - b2Vec2(1e-5f, 1e-5f);
    box.upperBound = p + b2Vec2(1e-5f, 1e-5f);
    world.QueryAABB(&inside, box);
    return inside.found;
}

struct BareNearestRay final : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.f;
    // The returned fraction shortens the ray, so a later report can only be as near or nearer and
    // the last one written is the nearest. After a hit at 0.75, or 6 of 8 units, a box at 0.5
    // replaces it, while one at 0.9 is no longer reached.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float at) override {
        fixture = f, point = p, normal = n, fraction = at;
        return at;
    }
};

void BM_BareBox2DRaycastNearest500(benchmark::State& state) {
    BareWorld bare(MakeLayout(), false);
    const std::vector<Cast> casts = Casts();
    std::int64_t hits = 0;
    float sum = 0.f;
    for (auto _ : state) {
        for (const Cast& c : casts) {
            // A start inside a box counts as a hit at distance 0, so it adds nothing to the sum
            // and needs no ray.
            if (BareContaining(bare.world, c.origin)) {
                ++hits;
                continue;
            }
            BareNearestRay ray;
            bare.world.RayCast(&ray, c.origin, c.origin + kCastLength * c.direction);
            if (ray.fixture) ++hits, sum += ray.fraction * kCastLength;
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportHits(state, hits);
}
BENCHMARK(BM_BareBox2DRaycastNearest500);

struct BareHit {
    b2Fixture* fixture;
    float fraction;
};

struct BareEveryRay final : b2RayCastCallback {
    std::vector<BareHit>* hits = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float at) override {
        hits->push_back({f, at});
        // Returning 1 leaves the ray at full length, so nearer hits don't hide farther ones.
        // Reports come in tree order, hence the caller's sort.
        return 1.f;
    }
};

void BM_BareBox2DRaycastAll500(benchmark::State& state) {
    BareWorld bare(MakeLayout(), false);
    const std::vector<Cast> casts = Casts();
    std::vector<BareHit> found;
    // Cleared for each cast but keeping its capacity, so the loop doesn't allocate until a cast
    // finds more than 64.
    found.reserve(64);
    std::array<BareHit, 16> results{};
    std::int64_t hits = 0;
    for (auto _ : state) {
        for (const Cast& c : casts) {
            found.clear();
            // Fraction 0 places the containing box at the front once sorted.
            if (b2Fixture* inside = BareContaining(bare.world, c.origin)) found.push_back({inside, 0.f});
            BareEveryRay ray;
            ray.hits = &found;
            bare.world.RayCast(&ray, c.origin, c.origin + kCastLength * c.direction);
            std::sort(found.begin(), found.end(),
                      [](const BareHit& x, const BareHit& y) { return x.fraction < y.fraction; });
            // Cut only after sorting, so the nearest are the ones kept: of 20 found, the first 16
            // are copied and counted.
            const std::size_t n = std::min(found.size(), results.size());
            std::copy_n(found.begin(), n, results.begin());
            hits += static_cast<std::int64_t>(n);
        }
        benchmark::DoNotOptimize(results.data());
    }
    ReportHits(state, hits);
}
BENCHMARK(BM_BareBox2DRaycastAll500);

struct BareSweep final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform start;
    b2Vec2 translation;
    b2Fixture* fixture = nullptr;
    // Starts above 1, the end of the sweep, so any valid hit replaces it.
    float lambda = 2.f;
    bool ReportFixture(b2Fixture* f) override {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            // A circle already touching at its start is a hit at 0, and the strict comparison
            // below keeps a later sweep from replacing it.
            if (b2TestOverlap(&circle, 0, f->GetShape(), child, start, f->GetBody()->GetTransform())) {
                fixture = f, lambda = 0.f;
                continue;
            }
            // The box stands still as A while the circle moves as B, so lambda is the share of the
            // translation covered before contact: 0.5 means 4 of 8 units.
            b2ShapeCastInput input;
            input.proxyA.Set(f->GetShape(), child);
            input.proxyB.Set(&circle, 0);
            input.transformA = f->GetBody()->GetTransform();
            input.transformB = start;
            input.translationB = translation;
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input) && output.lambda <= 1.f && output.lambda < lambda)
                fixture = f, lambda = output.lambda;
        }
        // Candidates don't arrive by distance and this query can't be clipped like a ray, so every
        // one must be swept.
        return true;
    }
};

void BM_BareBox2DCircleCastNearest500(benchmark::State& state) {
    BareWorld bare(MakeLayout(), false);
    const std::vector<Cast> casts = Casts();
    std::int64_t hits = 0;
    float sum = 0.f;
    for (auto _ : state) {
        for (const Cast& c : casts) {
            // Made anew for each cast, so no fixture or lambda carries over from the last.
            BareSweep sweep;
            sweep.circle.m_radius = kCastRadius;
            sweep.start.Set(c.origin, 0.f);
            sweep.translation = kCastLength * c.direction;
            const b2Vec2 end = c.origin + sweep.translation;
            b2AABB box;
            // Bounds the whole sweep whatever the signs of the direction. From (0, 0) straight up,
            // the box runs from (-0.25, -0.25) to (0.25, 8.25); a slanted cast gets a far wider
            // one, with more candidates to sweep.
            box.lowerBound = b2Min(c.origin, end) - b2Vec2(kCastRadius, kCastRadius);
            box.upperBound = b2Max(c.origin, end) + b2Vec2(kCastRadius, kCastRadius);
            bare.world.QueryAABB(&sweep, box);
            if (sweep.fixture) ++hits, sum += sweep.lambda * kCastLength;
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportHits(state, hits);
}
BENCHMARK(BM_BareBox2DCircleCastNearest500);

}  // namespace
