// Installs the physics world as a host service: one simulation step in every fixed step, the
// contact callbacks right after it, and a reset with the engine.

#include "host/core/Listeners.h"
#include "host/core/Service.h"
#include "host/physics/Physics3D.h"
#include "host/physics/detail/World2D.h"
#include "host/physics/detail/World3D.h"

HOST_REGISTER_LISTENER(Host::Physics::ITriggerListener2D);
HOST_REGISTER_LISTENER(Host::Physics::ICollisionListener2D);
HOST_REGISTER_LISTENER(Host::Physics::ITriggerListener3D);

namespace Host::Physics::detail {
namespace {

ServiceSpec PhysicsService() {
    return {.name = "physics",
            .order = ServiceOrder::Services + 10,
            .reset =
                [] {
                    // Events of the 3D layer carry tag ids interned by World2D, so both worlds are
                    // emptied together.
                    World2D::Get().Reset();
                    World3D::Reset();
                },
            .hooks = {{FramePhase::FixedStep,
                       [](const FrameTime& time) {
                           // The 2D step comes first because it writes moved bodies back to their
                           // transforms, and the 3D overlap test reads transforms. The 3D step
                           // takes no time value, as it only compares placements.
                           World2D::Get().Step(time.deltaTime);
                           World3D::Step();
                       }},
                      {FramePhase::AfterFixedStep, [](const FrameTime&) {
                           World2D::Get().Deliver();
                           World3D::Deliver();
                       }}}};
}
HOST_INSTALL_SERVICE(PhysicsService);

}  // namespace

// Builds the contact as one side sees it, with toA choosing which side is self, and passes the
// same contact to each target object. Layer, tag id and instance id come from the event rather
// than from the live objects.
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
    // Direction depends on the viewer: a normal of (0, 1) for side a is (0, -1) for side b, and
    // the relative velocity flips in the same way.
    contact.normal = toA ? event.normal : -event.normal;
    contact.relativeVelocity = toA ? event.relativeVelocity : -event.relativeVelocity;

    // The collider's object, then its body's object when that is another (a parent).
    for (const Handle<GameObject>* target : {&self.object, &self.bodyObject}) {
        // Each handle is resolved just before its own notification, because a callback on the
        // first object may have destroyed the second.
        GameObject* go = target->get();
        if (!go) continue;
        // Triggers have a stay event here, while collisions are passed on only as enter and exit.
        switch (event.kind) {
            case EventKind::TriggerEnter:
                go->Notify<ITriggerListener2D>([&](ITriggerListener2D& l) { l.OnTriggerEnter2D(contact); });
                break;
            case EventKind::TriggerStay:
                go->Notify<ITriggerListener2D>([&](ITriggerListener2D& l) { l.OnTriggerStay2D(contact); });
                break;
            case EventKind::TriggerExit:
                go->Notify<ITriggerListener2D>([&](ITriggerListener2D& l) { l.OnTriggerExit2D(contact); });
                break;
            case EventKind::CollisionEnter:
                go->Notify<ICollisionListener2D>(
                    [&](ICollisionListener2D& l) { l.OnCollisionEnter2D(contact); });
                break;
            case EventKind::CollisionExit:
                go->Notify<ICollisionListener2D>(
                    [&](ICollisionListener2D& l) { l.OnCollisionExit2D(contact); });
                break;
        }
    }
}

}  // namespace Host::Physics::detail
