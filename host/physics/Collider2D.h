#pragma once
// Shapes in the 2D physics world: box, circle, capsule and edge, solid or trigger. A collider hangs
// on the Rigidbody2D of its object or of the nearest parent that has one; without one it is
// static. Sizes are in the object's local space and follow its transform's scale and facing.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host::Physics {

class Rigidbody2D;
namespace detail {
struct ColliderRecord;
class ShapeBuilder;
class World2D;
}  // namespace detail

// Surface of a solid collider. Friction and bounciness mix as the larger of the two sides' values
// for bounciness and the geometric mean for friction (Box2D's rules).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    PhysicsMaterial2D sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2D material);

    // The body it hangs on (nullptr when static or disabled).
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside (or on) the shape, where the physics world has it.
    bool OverlapPoint(Vector2 point) const;

    // Creation order in the physics world: the tie-break of every ordering it makes.
    std::uint32_t physicsSerial() const;

protected:
    Collider2D();
    Collider2D(const Collider2D& other);  // defaulted where the record is complete

    void OnEnable() override;
    void OnDisable() override;

    // Shapes in the object's local space; the world maps them through the transform.
    virtual void DescribeShape(detail::ShapeBuilder& builder) const = 0;
    // Geometry changed: the world rebuilds the shapes before its next use.
    void MarkShapeChanged();

private:
    friend class detail::World2D;

    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsMaterial2D material_;
    Host::RuntimeOnly<std::unique_ptr<detail::ColliderRecord>> record_;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void DescribeShape(detail::ShapeBuilder& builder) const override;

private:
    Vector2 size_{1.f, 1.f};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void DescribeShape(detail::ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void DescribeShape(detail::ShapeBuilder& builder) const override;

private:
    Vector2 size_{0.5f, 1.f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A line through two or more points (open; one-sided contacts are not modelled).
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void DescribeShape(detail::ShapeBuilder& builder) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

}  // namespace Host::Physics
