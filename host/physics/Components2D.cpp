// Rigidbody2D and the colliders: settings live on the component and reach the Box2D body at once
// when it exists; enabling and disabling register with the physics world.

#include "host/physics/detail/World2D.h"

#include <cmath>

#include "host/core/TypeRegistry.h"

namespace Host::Physics {

using detail::World2D;

namespace {
// Box2D works in radians, the component in degrees; the conversion happens only where a value
// crosses to or from the body.
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// Null unless the record exists and is registered. The accessors below branch on this: with a body
// they use its live state, without one they fall back to the component's fields or the transform.
b2Body* BodyOf(const std::unique_ptr<detail::BodyRecord>& record) {
    return record && record->registered ? record->body : nullptr;
}
}  // namespace

// ---- Rigidbody2D ----

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) = default;

Rigidbody2D::~Rigidbody2D() {
    // A component destroyed after the world has nothing left to unregister from, so Alive is asked
    // before Get.
    if (World2D::Alive()) World2D::Get().RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    World2D::Get().AddBody(*this);
}
void Rigidbody2D::OnDisable() {
    World2D::Get().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    World2D::Get().ApplySettings(*this);
}

// While a body exists SetVelocity does not write velocity_, so code that needs the current speed
// must come through here rather than read the field.
Vector2 Rigidbody2D::velocity() const {
    if (b2Body* body = BodyOf(record_)) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (b2Body* body = BodyOf(record_)) {
        body->SetLinearVelocity({velocity.x, velocity.y});
    } else {
        velocity_ = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* body = BodyOf(record_)) return body->GetAngularVelocity() * kRadToDeg;
    return angularVelocity_;
}

// 180 degrees per second reaches the body as about 3.14 radians per second; without a body the
// field keeps the 180 in degrees.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = BodyOf(record_)) {
        body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

// Unlike velocity, this is a setting: the field is written in either case, and the body, if there
// is one, gets the same value.
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = BodyOf(record_)) body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    // A negative drag would speed the body up, so it becomes 0.
    drag_ = std::max(drag, 0.f);
    if (b2Body* body = BodyOf(record_)) body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    if (b2Body* body = BodyOf(record_)) body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses become a tiny positive one, because AddForce divides by mass_.
    mass_ = mass > 0.f ? mass : 1e-4f;
    World2D::Get().ApplySettings(*this);
}

// Speed along a newly frozen axis is removed at once: (3, -2) with FreezePositionY becomes (3, 0).
// Only a live body is treated so; velocity_ keeps its value.
void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (b2Body* body = BodyOf(record_)) {
        b2Vec2 v = body->GetLinearVelocity();
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.f;
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.f;
        body->SetLinearVelocity(v);
    }
    World2D::Get().ApplySettings(*this);
}

// Changes the rotation bit alone, so frozen position axes stay frozen, and goes through
// SetConstraints to reach the body.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    const auto bits = static_cast<std::uint8_t>(constraints_);
    const auto flag = static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(freeze ? bits | flag : bits & ~flag));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic) return;  // only dynamic bodies answer forces
    if (b2Body* body = BodyOf(record_)) {
        if (mode == ForceMode2D::Impulse) {
            // The true argument wakes a sleeping body, which would otherwise not respond.
            body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        } else {
            body->ApplyForceToCenter({force.x, force.y}, true);
        }
    } else if (mode == ForceMode2D::Impulse) {
        // With no body, an impulse still has a definite result, force over mass: (6, 0) on mass 2
        // adds (3, 0) to the stored velocity. A continuous force needs a step to act over and is
        // dropped.
        velocity_ += force / mass_;
    }
}

// Torque acts on a live body only; with none, both modes leave angularVelocity_ as it is.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic) return;
    if (b2Body* body = BodyOf(record_)) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyAngularImpulse(torque, true);
        } else {
            body->ApplyTorque(torque, true);
        }
    }
}

// With a body this is where Box2D has it, even if the transform has been moved in the meantime.
Vector2 Rigidbody2D::position() const {
    if (b2Body* body = BodyOf(record_)) return {body->GetPosition().x, body->GetPosition().y};
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    // The angle is passed on without wrapping, so it is not limited to one turn.
    if (b2Body* body = BodyOf(record_)) return body->GetAngle() * kRadToDeg;
    return transform().rotation().z;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = BodyOf(record_);
    return body && body->IsAwake();
}

// ---- Collider2D ----

Collider2D::Collider2D() = default;
Collider2D::Collider2D(const Collider2D& other) = default;

Collider2D::~Collider2D() {
    // Normally OnDisable has unregistered it already; the object is half gone here, so no exits.
    if (World2D::Alive()) World2D::Get().RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    World2D::Get().AddCollider(*this);
}
void Collider2D::OnDisable() {
    World2D::Get().RemoveCollider(*this);
}

// Only marks the record, so several setters in a row do not each rebuild the shapes. Without a
// record nothing is marked; DescribeShape reads the fields as they stand whenever it is called.
void Collider2D::MarkShapeChanged() {
    if (record_ && World2D::Alive()) World2D::Get().MarkDirty(*record_);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D material) {
    material_ = material;
    if (!record_) return;
    // Friction and bounciness can be set on existing fixtures, so no rebuild is asked for, unlike
    // a change of trigger state or offset.
    for (b2Fixture* f : record_->fixtures) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!record_ || !record_->registered) return nullptr;
    // Pending structure changes are applied first, since they may alter which body the collider
    // hangs on.
    World2D::Get().EnsureStructure();
    return record_->body ? record_->body->rigidbody : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!record_ || !record_->registered) return false;
    // Brings marked shapes up to date before the fixtures are tested. A collider may own several
    // fixtures, and a hit on one is enough.
    World2D::Get().EnsureStructure();
    for (const b2Fixture* f : record_->fixtures) {
        if (f->TestPoint({point.x, point.y})) return true;
    }
    return false;
}

// 0 when the collider is not registered.
std::uint32_t Collider2D::physicsSerial() const {
    return record_ && record_->registered ? record_->serial : 0;
}

void BoxCollider2D::SetSize(Vector2 size) {
    if (size_ == size) return;
    size_ = size;
    MarkShapeChanged();
}
void BoxCollider2D::DescribeShape(detail::ShapeBuilder& builder) const {
    // The centre is passed as zero: none of the DescribeShape overrides adds offset_ itself.
    builder.Box({}, size_);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    MarkShapeChanged();
}
void CircleCollider2D::DescribeShape(detail::ShapeBuilder& builder) const {
    builder.Circle({}, radius_);
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    if (size_ == size) return;
    size_ = size;
    MarkShapeChanged();
}
void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    MarkShapeChanged();
}
void CapsuleCollider2D::DescribeShape(detail::ShapeBuilder& builder) const {
    builder.Capsule({}, size_, direction_ == CapsuleDirection2D::Vertical);
}

// Does not compare with the old points, so each call marks the shape as changed.
void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}
void EdgeCollider2D::DescribeShape(detail::ShapeBuilder& builder) const {
    // A single point becomes an edge of no length. Otherwise n points give n - 1 segments, three
    // points giving 0-1 and 1-2, and an empty list describes no shape.
    if (points_.size() == 1) builder.Edge(points_[0], points_[0]);
    for (std::size_t i = 1; i < points_.size(); ++i) builder.Edge(points_[i - 1], points_[i]);
}

}  // namespace Host::Physics
