// Wires the physics world into the frame loop: the fixed steps of each frame, then the contact
// callbacks, and the reset with the engine. The one place that knows how the engine calls us.

#include <algorithm>
#include <vector>

#include "host/core/Engine.h"
#include "host/core/World.h"
#include "host/physics/detail/World3D.h"
#include "host/physics/detail/World2D.h"
#include "host/time/Time.h"

namespace Host::Physics::detail {
namespace {

constexpr float kFixedStep = 0.02f;
constexpr int kMaxStepsPerFrame = 8;

struct Wiring {
    float accumulator = 0.f;
    bool hooked = false;
};

Wiring& TheWiring() {
    static Wiring wiring;
    return wiring;
}

void FixedSteps() {
    Wiring& w = TheWiring();
    w.accumulator += Time::deltaTime();
    int steps = 0;
    while (w.accumulator >= kFixedStep && steps < kMaxStepsPerFrame) {
        w.accumulator -= kFixedStep;
        ++steps;
        World2D::Get().Step(kFixedStep);
        World3D::Step();
        World2D::Get().Deliver();
        World3D::Deliver();
    }
    // A long hitch is not made up for later.
    if (steps == kMaxStepsPerFrame) w.accumulator = std::min(w.accumulator, kFixedStep);
}

struct Installer {
    Installer() {
        Engine::AddResetListener("physics", [] {
            World2D::Get().Reset();
            World3D::Reset();
            TheWiring() = {};
        });
    }
} installer;

// Every listener of type L on the object that is running, called in component order.
template <class L, class F>
void NotifyObject(GameObject& go, F&& call) {
    static thread_local std::vector<L*> listeners;
    const std::size_t base = listeners.size();
    go.GetComponents<L>(listeners);
    for (std::size_t i = base; i < listeners.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(listeners[i]);
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        L* listener = listeners[i];
        Host::detail::World::Guard([&] { call(*listener); });
    }
    listeners.resize(base);
}

}  // namespace

void EnsureWired() {
    Wiring& w = TheWiring();
    if (w.hooked) return;
    w.hooked = true;
    // Engine::Reset drops hooks: the next body or collider after it wires again.
    Engine::AddFrameHook(FramePhase::BeforeUpdate, "physics", FixedSteps);
}

void World2D::Send(const ContactEvent& event, bool toA) {
    const Side& self = toA ? event.a : event.b;
    const Side& other = toA ? event.b : event.a;
    Contact2D contact;
    contact.collider = self.collider;
    contact.otherCollider = other.collider;
    contact.otherGameObject = other.object;
    contact.otherRigidbody = other.rigidbody;
    contact.otherLayer = other.layer;
    contact.otherTag = Get().TagText(other.tagId);
    contact.otherInstanceId = other.instanceId;
    contact.point = event.point;
    contact.normal = toA ? event.normal : -event.normal;
    contact.relativeVelocity = toA ? event.relativeVelocity : -event.relativeVelocity;

    for (const Handle<GameObject>& target : {self.object, self.bodyObject}) {
        GameObject* go = target.get();
        if (!go) continue;
        switch (event.kind) {
            case EventKind::TriggerEnter:
                NotifyObject<ITriggerListener2D>(*go, [&](ITriggerListener2D& l) { l.OnTriggerEnter2D(contact); });
                break;
            case EventKind::TriggerStay:
                NotifyObject<ITriggerListener2D>(*go, [&](ITriggerListener2D& l) { l.OnTriggerStay2D(contact); });
                break;
            case EventKind::TriggerExit:
                NotifyObject<ITriggerListener2D>(*go, [&](ITriggerListener2D& l) { l.OnTriggerExit2D(contact); });
                break;
            case EventKind::CollisionEnter:
                NotifyObject<ICollisionListener2D>(*go, [&](ICollisionListener2D& l) { l.OnCollisionEnter2D(contact); });
                break;
            case EventKind::CollisionExit:
                NotifyObject<ICollisionListener2D>(*go, [&](ICollisionListener2D& l) { l.OnCollisionExit2D(contact); });
                break;
        }
    }
}

}  // namespace Host::Physics::detail
