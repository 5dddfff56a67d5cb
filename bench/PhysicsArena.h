// The arena both physics benches run: 200 static boxes walling in 50 dynamic balls with triggers,
// built once through the host and once in Box2D alone, in the same order so both simulate alike.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"

namespace Bench::PhysicsArena {

using namespace Host;
using namespace Host::Physics;

inline constexpr int kDynamic = 50;
inline constexpr int kStatic = 200;
inline constexpr int kQueries = 500;
inline constexpr float kStep = 0.02f;

// Placement of everything, shared by both worlds.

// A round body's two circles, as the host makes a drop or a ball: the solid one and the sensor
// around it, with the mass set to 1 (the host's dynamic bodies weigh 1).
inline void AddSolidWithSensor(b2Body& body, float solidRadius, float friction, float restitution, float sensorRadius) {
    b2CircleShape solid;
    solid.m_radius = solidRadius;
    b2FixtureDef fd;
    fd.shape = &solid;
    fd.density = 1.f;
    fd.friction = friction;
    fd.restitution = restitution;
    body.CreateFixture(&fd);
    b2CircleShape sensor;
    sensor.m_radius = sensorRadius;
    b2FixtureDef td;
    td.shape = &sensor;
    td.isSensor = true;
    td.density = 1.f;
    body.CreateFixture(&td);
    b2MassData mass;
    body.GetMassData(&mass);
    mass.I *= 1.f / mass.mass;
    mass.mass = 1.f;
    body.SetMassData(&mass);
}

struct Layout {
    std::vector<b2Vec2> statics;  // 1 x 1 boxes
    std::vector<b2Vec2> bodies;
    std::vector<b2Vec2> velocities;
};

inline Layout MakeLayout() {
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

inline void BuildHostWorld(const Layout& l, bool withBodies) {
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
        for (b2Body* body : balls) AddSolidWithSensor(*body, 0.3f, 0.f, 1.f, 1.f);
    }
};

inline std::vector<b2Vec2> QueryPoints() {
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

}  // namespace Bench::PhysicsArena
