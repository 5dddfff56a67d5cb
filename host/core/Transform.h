#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy. World values are
// computed through the parent chain, so a parent's change moves its children at once.

#include <string_view>

#include "host/core/Component.h"
#include "host/core/Rotation.h"
#include "host/math/Vector.h"

namespace Host {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Rotation localRotation() const { return localRotation_; }
    void SetLocalRotation(Rotation r) { localRotation_ = r; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Rotation rotation() const;
    void SetRotation(Rotation r);
    // Product of the scales up the chain (rotations ignored, as the engine's lossy scale).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Rotation r) { SetPosition(p); SetRotation(r); }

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

private:
    friend class GameObject;
    Transform() = default;

    Vector3 localPosition_{};
    Rotation localRotation_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
};

}  // namespace Host
