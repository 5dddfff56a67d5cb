#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy. World values are
// computed through the parent chain, so a parent's change moves its children at once. Its change
// counter tells readers (physics sync, layout, the camera) that the world placement may have moved.

#include <cstdint>
#include <string_view>

#include "host/core/Component.h"
#include "host/core/Rotation.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector.h"

namespace Host {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkChanged();
    }
    // The exact side-view rotation (z angle and facing flip). For an object given a full 3D
    // rotation this is its z angle with no flip.
    Rotation localRotation() const { return localRotation_; }
    void SetLocalRotation(Rotation r) {
        localRotation_ = r;
        has3d_ = false;
        MarkChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkChanged();
    }

    // Full 3D rotation. Angles a side-view rotation can say exactly ((0, 0 or 180, z)) are kept as
    // one, so 2D code stays exact; any other angle is carried as a quaternion for points and for
    // readers of the quaternion.
    void SetLocalEulerAngles3D(Vector3 degrees);
    Vector3 localEulerAngles3D() const;
    Quaternion localQuaternion() const;
    void SetLocalQuaternion(Quaternion q);
    Quaternion rotationQuaternion() const;  // world
    bool hasRotation3D() const { return has3d_; }

    // Moves whenever the world placement may have changed: own values, parent, any ancestor's
    // values. A writer that must not see its own write records it right after writing.
    std::uint32_t changeCount() const { return changeCount_; }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Rotation rotation() const;
    void SetRotation(Rotation r);
    // Product of the scales up the chain (rotations ignored, as the engine's lossy scale).
    Vector3 lossyScale() const;
    // Both at once: the subtree is marked once, not once per write (a pooled spawn does this).
    void SetPositionAndRotation(Vector3 p, Rotation r);

    Vector3 right() const { return rotation() * Vector3{1.f, 0.f, 0.f}; }
    Vector3 up() const { return rotation() * Vector3{0.f, 1.f, 0.f}; }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    // Hierarchy. SetParent keeps world position, rotation and scale unless told not to; a null
    // parent makes the object a root of its scene. Refused (error log) for cycles and for mixing
    // template assets with scene objects.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A descendant by a "Child/Grandchild" path of names; "" is this transform.
    Transform* Find(std::string_view path) const;

protected:
    friend class GameObject;
    friend struct detail::World;
    Transform() = default;

    // Bumps this counter and every descendant's.
    void MarkChanged();
    // A copy of another object's local placement (and, for rect transforms, its rect).
    virtual void CopyPlacementFrom(const Transform& other);

private:
    Vector3 Rotate(Vector3 v) const { return has3d_ ? local3d_ * v : localRotation_ * v; }
    Vector3 Unrotate(Vector3 v) const { return has3d_ ? local3d_.inverse() * v : localRotation_.inverse() * v; }

    Vector3 localPosition_{};
    Rotation localRotation_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
    Quaternion local3d_{};
    bool has3d_ = false;
    std::uint32_t changeCount_ = 0;
};

}  // namespace Host
