#pragma once
// What a contact callback receives, and the listener interfaces a Behaviour implements to get
// them. Contacts are found by the physics step and delivered right after it, in a fixed order.

#include <string_view>

#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Host::Physics {

class Collider2D;
class Rigidbody2D;

// One side's view of a contact. The other side's layer, tag and instance id are copied when the
// contact is recorded, so an exit caused by destroying the other object still says who it was;
// its handles then read as absent.
struct Contact2D {
    Handle<Collider2D> collider;  // the receiving side's collider
    Handle<Collider2D> otherCollider;
    Handle<GameObject> otherGameObject;
    Handle<Rigidbody2D> otherRigidbody;  // absent for a collider without a body
    int otherLayer = 0;
    std::string_view otherTag;  // valid until the physics world is reset
    int otherInstanceId = 0;    // the other collider's instance id

    // Solid contacts only: a contact point, the normal pointing from this side to the other, and
    // the other side's velocity relative to this one.
    Vector2 point;
    Vector2 normal;
    Vector2 relativeVelocity;

    bool CompareTag(std::string_view tag) const { return otherTag == tag; }
};

// Trigger contacts: enter once, stay once per physics step while overlapping, exit when they part
// or either side is disabled or destroyed.
struct ITriggerListener2D {
    virtual ~ITriggerListener2D() = default;
    virtual void OnTriggerEnter2D(const Contact2D& contact) { (void)contact; }
    virtual void OnTriggerStay2D(const Contact2D& contact) { (void)contact; }
    virtual void OnTriggerExit2D(const Contact2D& contact) { (void)contact; }
};

// Solid contacts between colliders where at least one side has a dynamic body.
struct ICollisionListener2D {
    virtual ~ICollisionListener2D() = default;
    virtual void OnCollisionEnter2D(const Contact2D& contact) { (void)contact; }
    virtual void OnCollisionExit2D(const Contact2D& contact) { (void)contact; }
};

}  // namespace Host::Physics
