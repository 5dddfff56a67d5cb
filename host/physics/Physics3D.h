#pragma once
// A minimal 3D trigger layer: box and sphere trigger volumes that report enter and exit to each
// other, and a sphere overlap into a caller's buffer. No 3D engine: the few gun-style bullets and
// 3D task triggers only need overlaps. Boxes are axis-aligned in world space (the object's
// rotation is not applied); sizes follow the transform's scale. Pairs obey the same 32-layer
// matrix as 2D physics. Contacts are found once per physics step and delivered after it.

#include <cstdint>
#include <span>
#include <string_view>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/physics/Physics2D.h"

namespace Host::Physics {

class Collider3D : public Behaviour {
public:
    ~Collider3D() override;
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    std::uint32_t physicsSerial() const { return registered_ ? serial_ : 0; }

    // World-space placement, computed from the transform now.
    virtual bool OverlapsSphere(Vector3 center, float radius) const = 0;
    // Distance from a world point to the volume (0 inside).
    virtual float DistanceTo(Vector3 point) const = 0;

protected:
    Collider3D() = default;
    void OnEnable() override;
    void OnDisable() override;
    Vector3 WorldCenter() const;
    float ScaleMax() const;

private:
    friend struct World3DAccess;
    Vector3 center_;
    Host::RuntimeOnly<std::uint32_t> serial_;
    Host::RuntimeOnly<bool> registered_;
};

class BoxCollider3D : public Collider3D {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    bool OverlapsSphere(Vector3 center, float radius) const override;
    float DistanceTo(Vector3 point) const override;
    // World box as lower and upper corners.
    void WorldBox(Vector3& lower, Vector3& upper) const;

private:
    Vector3 size_{1.f, 1.f, 1.f};
};

class SphereCollider3D : public Collider3D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    bool OverlapsSphere(Vector3 center, float radius) const override;
    float DistanceTo(Vector3 point) const override;
    Vector3 worldCenter() const { return WorldCenter(); }
    float worldRadius() const;

private:
    float radius_ = 0.5f;
};

struct Contact3D {
    Handle<Collider3D> collider;
    Handle<Collider3D> otherCollider;
    Handle<GameObject> otherGameObject;
    int otherLayer = 0;
    std::string_view otherTag;
    int otherInstanceId = 0;
};

struct ITriggerListener3D {
    virtual ~ITriggerListener3D() = default;
    virtual void OnTriggerEnter(const Contact3D& contact) { (void)contact; }
    virtual void OnTriggerExit(const Contact3D& contact) { (void)contact; }
};

class Physics3D {
public:
    // Volumes overlapping the sphere, nearest first (ties by enable order), at most results.size().
    static int OverlapSphere(Vector3 center, float radius, std::span<Collider3D*> results,
                             LayerMask mask = kAllLayers);
};

}  // namespace Host::Physics
