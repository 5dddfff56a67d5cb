/*
 * Decides whether a point lies in a stage zone and which way leads out of it. Awake caches the
 * transform and Start hands the area to the scene's AreaManager, whose queries call Contains. Both
 * shapes fetch their collider anew on each call and ignore the z of the given position. Contains
 * tests in the area's local space, while the way out is worked out in world space.
 */
#include "game/core/BaseArea.h"

#include <algorithm>

#include "game/core/AreaManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"

namespace Framework::Stages {

// CachedTransform dereferences this pointer unchecked, so the geometry methods must not be used
// before Awake has run.
void BaseArea::Awake() { _cachedTransform = &transform(); }

void BaseArea::Start() {
    // The manager is looked up once; an area that starts before one exists is not added later by
    // this class.
    if (AreaManager* manager = AreaManager::Current()) manager->AddArea(*this);
}

Host::Transform* BaseArea::OwnerTransform() const { return _ownerTransform.get(); }
void BaseArea::SetOwnerTransform(Host::Transform* owner) { _ownerTransform = Host::Handle<Host::Transform>(owner); }

bool BaseArea::IsActive() const { return gameObject().activeInHierarchy(); }

void BaseArea::DeclareFields(Host::TypeBuilder<BaseArea>& builder) {
    builder.Field("_groupId", &BaseArea::_groupId).Field("_score", &BaseArea::_score);
}

Host::Physics::BoxCollider2D* BoxArea::Box() const { return GetComponent<Host::Physics::BoxCollider2D>(); }

bool BoxArea::Contains(Host::Vector3 position) const {
    const Host::Physics::BoxCollider2D* box = Box();
    if (!IsActive() || !box || !box->enabled()) return false;
    // In local space the collider's size and offset apply as they are. Edges count as inside: with
    // size 4 by 2 and no offset, local (2, -1) is in and (2.1, 0) is out.
    const Host::Vector3 local = CachedTransform().InverseTransformPoint({position.x, position.y, 0.f});
    const Host::Vector2 half = box->size() * 0.5f;
    const Host::Vector2 offset = box->offset();
    return local.x >= offset.x - half.x && local.x <= offset.x + half.x && local.y >= offset.y - half.y &&
           local.y <= offset.y + half.y;
}

Host::Vector3 BoxArea::ClosestGetOutDirection(Host::Vector3 position, Host::Vector3) const {
    const Host::Physics::BoxCollider2D* box = Box();
    if (!box) return {};
    const Host::Vector2 half = box->size() * 0.5f;
    const Host::Vector2 offset = box->offset();
    const Host::Vector3 a = CachedTransform().TransformPoint({offset.x - half.x, offset.y - half.y, 0.f});
    const Host::Vector3 b = CachedTransform().TransformPoint({offset.x + half.x, offset.y + half.y, 0.f});
    // A negative scale can swap the transformed corners, so they are sorted before being used as
    // edges.
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    Host::Vector3 exit{position.x, position.y, 0.f};
    // Only one coordinate of exit changes, so the way out runs along one axis. For a 4 by 2 box
    // centred on the origin, the point (1, 0.25) exits at y = 1 and gives (0, 1). A point exactly
    // in the middle goes to the top, or to the right in a tall box.
    if (right - left >= top - bottom) exit.y = position.y >= (top + bottom) * 0.5f ? top : bottom;
    else exit.x = position.x >= (left + right) * 0.5f ? right : left;
    return (exit - Host::Vector3{position.x, position.y, 0.f}).normalized();
}

Host::Physics::CircleCollider2D* CircleArea::Circle() const { return GetComponent<Host::Physics::CircleCollider2D>(); }

bool CircleArea::Contains(Host::Vector3 position) const {
    const Host::Physics::CircleCollider2D* circle = Circle();
    if (!IsActive() || !circle || !circle->enabled()) return false;
    // The radius is compared in local space, so the object's scale counts: radius 1 at a uniform
    // scale of 2 reaches 2 world units.
    const Host::Vector3 local = CachedTransform().InverseTransformPoint({position.x, position.y, 0.f});
    const float dx = local.x - circle->offset().x, dy = local.y - circle->offset().y;
    return dx * dx + dy * dy <= circle->radius() * circle->radius();
}

Host::Vector3 CircleArea::ClosestGetOutDirection(Host::Vector3 position, Host::Vector3 avoidPosition) const {
    const Host::Physics::CircleCollider2D* circle = Circle();
    // Without a collider the object's own position serves as the centre, whereas BoxArea returns a
    // zero vector in that case.
    const Host::Vector2 offset = circle ? circle->offset() : Host::Vector2{};
    const Host::Vector3 centre = CachedTransform().TransformPoint({offset.x, offset.y, 0.f});
    // At the exact centre there is no outward direction to normalize. Standing at (0, 0) and
    // avoiding (3, 0) gives (0, 1), a counter-clockwise quarter turn.
    if (position.x == centre.x && position.y == centre.y)
        return Host::Vector3{-(avoidPosition.y - position.y), avoidPosition.x - position.x, 0.f}.normalized();
    return Host::Vector3{position.x - centre.x, position.y - centre.y, 0.f}.normalized();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::BaseArea, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::BoxArea, Framework::Stages::BaseArea);
HOST_REGISTER_TYPE(Framework::Stages::CircleArea, Framework::Stages::BaseArea);
