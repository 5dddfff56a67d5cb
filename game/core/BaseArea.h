#pragma once
// Zones of the stage that units should get out of (the ground where an attack is about to land):
// a group (the owner's team) and a score, below 0 meaning dangerous. An area registers with the
// scene's AreaManager on its first frame; while switched off it contains no point.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host {
class Transform;
template <class T> class TypeBuilder;
namespace Physics {
class BoxCollider2D;
class CircleCollider2D;
}  // namespace Physics
}  // namespace Host

namespace Framework::Stages {

class BaseArea : public Host::Behaviour {
public:
    // Its object is active in the scene.
    bool IsActive() const;
    int GroupId() const { return _groupId; }
    void SetGroupId(int groupId) { _groupId = groupId; }
    float Score() const { return _score; }
    void SetScore(float score) { _score = score; }
    Host::Transform* OwnerTransform() const;
    void SetOwnerTransform(Host::Transform* owner);
    Host::Vector3 SourcePosition() const { return _sourcePosition; }
    void SetSourcePosition(Host::Vector3 position) { _sourcePosition = position; }
    Host::Vector3 Direction() const { return _direction; }
    void SetDirection(Host::Vector3 direction) { _direction = direction; }
    Host::Transform& CachedTransform() const { return *_cachedTransform; }

    virtual bool Contains(Host::Vector3 position) const = 0;
    // The unit vector along which a point inside leaves the area soonest.
    virtual Host::Vector3 ClosestGetOutDirection(Host::Vector3 position, Host::Vector3 avoidPosition) const = 0;

    static void DeclareFields(Host::TypeBuilder<BaseArea>& builder);

protected:
    void Awake() override;
    void Start() override;

private:
    int _groupId = 0;
    float _score = 0.f;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _ownerTransform;
    Host::RuntimeOnly<Host::Vector3> _sourcePosition;
    Host::RuntimeOnly<Host::Vector3> _direction;
    Host::RuntimeOnly<Host::Transform*> _cachedTransform;  // its own: lives as long as the area
};

// On a box collider of the same object; the box's rotation is not applied.
class BoxArea : public BaseArea {
public:
    bool Contains(Host::Vector3 position) const override;
    // Leaves across the nearer long side: vertically from a wide box, horizontally from a tall one.
    Host::Vector3 ClosestGetOutDirection(Host::Vector3 position, Host::Vector3 avoidPosition) const override;

private:
    Host::Physics::BoxCollider2D* Box() const;
};

class CircleArea : public BaseArea {
public:
    bool Contains(Host::Vector3 position) const override;
    // Away from the centre; from the centre itself, a quarter turn from the avoided point.
    Host::Vector3 ClosestGetOutDirection(Host::Vector3 position, Host::Vector3 avoidPosition) const override;

private:
    Host::Physics::CircleCollider2D* Circle() const;
};

}  // namespace Framework::Stages
