// The host's transform sync with spinning drops: 100 coins, each a dynamic body with a solid circle
// and a pick-up trigger on a child object, turning fast (their angle grows for the whole run) and
// drifting far from the origin, as thrown coins do. A warm frame of the host against Box2D alone
// stepping the same bodies; "rebuilds/frame" counts the colliders whose shapes were built again in
// the measured frames (0: a collider that only rides its body is moved, never rebuilt). A third run
// resizes every trigger each frame, so the counter shows what a rebuild per collider costs.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "bench/PhysicsArena.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"

namespace {

using namespace Host;
using namespace Host::Physics;

constexpr int kCoins = 100;
constexpr float kStep = 1.f / 60.f;
constexpr float kSolidRadius = 0.15f;
constexpr float kPickupRadius = 0.4f;
constexpr float kSpin = 20.f;  // the coins' angular impulse
// Far out, where a float's step is coarse: a placement read through the world would jitter here.
const b2Vec2 kStart{1500.f, -2000.f};
const b2Vec2 kDrift{0.3f, -1.f};
constexpr int kWarmFrames = 120;

b2Vec2 CoinAt(int i) {
    return {kStart.x + 0.5f * static_cast<float>(i % 20), kStart.y + 0.5f * static_cast<float>(i / 20)};
}

std::vector<CircleCollider2D*> BuildHostCoins() {
    Engine::Reset();
    Log::SetEnabled(false);
    Physics2D::SetGravity({0.f, 0.f});  // a steady drift keeps the cost of every frame alike
    std::vector<CircleCollider2D*> pickups;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < kCoins; ++i) {
        GameObject& coin = GameObject::Create("Coin");
        coin.transform().SetPosition({CoinAt(i).x, CoinAt(i).y});
        Rigidbody2D& rb = coin.AddComponent<Rigidbody2D>();
        rb.SetAngularDrag(0.f);
        coin.AddComponent<CircleCollider2D>().SetRadius(kSolidRadius);
        GameObject& pickup = GameObject::Create("Pickup", &coin.transform());
        auto& trigger = pickup.AddComponent<CircleCollider2D>();
        trigger.SetRadius(kPickupRadius);
        trigger.SetIsTrigger(true);
        pickups.push_back(&trigger);
        bodies.push_back(&rb);
    }
    Physics2D::SyncTransforms();
    for (Rigidbody2D* rb : bodies) {
        rb->SetVelocity({kDrift.x, kDrift.y});
        rb->AddTorque(kSpin, ForceMode2D::Impulse);
    }
    return pickups;
}

void RunHost(benchmark::State& state, bool resize) {
    const std::vector<CircleCollider2D*> pickups = BuildHostCoins();
    for (int i = 0; i < kWarmFrames; ++i) Physics2D::Simulate(kStep);
    const std::int64_t before = Physics2D::colliderShapeBuilds();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (resize) {
            const float radius = (frames & 1) != 0 ? kPickupRadius : kPickupRadius * 1.1f;
            for (CircleCollider2D* trigger : pickups) trigger->SetRadius(radius);
        }
        Physics2D::Simulate(kStep);
        ++frames;
    }
    state.counters["rebuilds/frame"] =
        static_cast<double>(Physics2D::colliderShapeBuilds() - before) / static_cast<double>(frames);
    state.counters["coin0.turns"] = FindObjectOfType<Rigidbody2D>()->rotation() / 360.f;
    Engine::Reset();
}

void BM_PhysicsSync_HostSpinningCoins(benchmark::State& state) {
    RunHost(state, false);
}
BENCHMARK(BM_PhysicsSync_HostSpinningCoins)->Iterations(3000)->Repetitions(5);

// The baseline: the same coins in Box2D alone, sensors included.
void BM_PhysicsSync_BareBox2DSpinningCoins(benchmark::State& state) {
    b2World world(b2Vec2(0.f, 0.f));
    for (int i = 0; i < kCoins; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = CoinAt(i);
        def.angularDamping = 0.f;
        b2Body* body = world.CreateBody(&def);
        Bench::PhysicsArena::AddSolidWithSensor(*body, kSolidRadius, 0.4f, 0.f, kPickupRadius);
        body->SetLinearVelocity(kDrift);
        body->ApplyAngularImpulse(kSpin, true);
    }
    for (int i = 0; i < kWarmFrames; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) {
        world.Step(kStep, 8, 3);
        benchmark::DoNotOptimize(world.GetBodyList());
    }
    state.counters["coin0.turns"] = world.GetBodyList()->GetAngle() / (2.f * b2_pi);
}
BENCHMARK(BM_PhysicsSync_BareBox2DSpinningCoins)->Iterations(3000)->Repetitions(5);

// Every trigger resized every frame: one rebuild per collider and frame, for scale.
void BM_PhysicsSync_HostResizedTriggers(benchmark::State& state) {
    RunHost(state, true);
}
BENCHMARK(BM_PhysicsSync_HostResizedTriggers)->Iterations(3000)->Repetitions(5);

}  // namespace
