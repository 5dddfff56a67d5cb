/*
 * Runs a 2D physics query and strikes the actors it finds. Each DealDamage empties the shared
 * buffer, lets the query fill it and hands the count to HitEntries, which asks the damage dealer
 * for each hit and reports through the callbacks. The emptying must come first, since HitEntries
 * walks the whole buffer.
 */
#include "game/battle/combat/detection/AttackDetectors.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "host/core/GameObject.h"
#include "host/physics/Collider2D.h"

namespace Framework {

namespace Detail {

// A negative target number becomes an empty buffer; cast directly, -1 would turn into an enormous
// size.
template <class Entry>
AttackDetector<Entry>::AttackDetector(Character::Actor* actor, BaseDamageDealer* damageDealer, int maxTargetNumber)
    : _hits(static_cast<std::size_t>(std::max(0, maxTargetNumber))), _damageDealer(damageDealer), _actor(actor) {}

// An empty entry has a null collider, which HitEntries skips. Without this, targets of the
// previous query would be struck again.
template <class Entry>
void AttackDetector<Entry>::Clear() {
    std::fill(_hits.begin(), _hits.end(), Entry{});
}

namespace {
// These two overloads let one loop serve both plain colliders and ray hits.
Host::Physics::Collider2D* ColliderOf(Host::Physics::Collider2D* entry) { return entry; }
Host::Physics::Collider2D* ColliderOf(const Host::Physics::RaycastHit2D& entry) { return entry.collider; }
}  // namespace

template <class Entry>
template <class HitPoint>
void AttackDetector<Entry>::HitEntries(int found, HitPoint&& hitPoint) {
    if (found < 1) return;
    // The count only decides whether to start. With 8 slots and 3 found, the other 5 are passed
    // over by the null test.
    for (const Entry& entry : _hits) {
        Host::Physics::Collider2D* collider = ColliderOf(entry);
        if (collider == nullptr) continue;
        auto* target = collider->gameObject().template GetComponent<Character::Actor>();
        if (target == nullptr) continue;
        // Looked up again for every entry, because a hit just dealt may have removed the attacker.
        Character::Actor* attacker = _actor.get();
        if (attacker == nullptr || _damageDealer == nullptr) return;  // nobody left to strike with
        const Damage::HitResult result = _damageDealer->DealDamage(*attacker, *target);
        if (result.Success()) {
            if (OnSuccess) OnSuccess(*target, hitPoint(entry, *target), result.Critical(), result.LastHit());
        } else if (OnFailed) {
            OnFailed(*target);
        }
    }
}

// The template bodies live here, so a detector with another entry type needs its own line.
template class AttackDetector<Host::Physics::Collider2D*>;
template class AttackDetector<Host::Physics::RaycastHit2D>;

}  // namespace Detail

namespace {
// An overlap query yields colliders without a contact point, so the target's graphic stands in.
Host::Vector3 GraphicPoint(Host::Physics::Collider2D*, Character::Actor& target) {
    return target.GraphicTransform().position();
}
Host::Vector3 ContactPoint(const Host::Physics::RaycastHit2D& hit, Character::Actor&) {
    return {hit.point.x, hit.point.y, 0.f};
}
}  // namespace

void AttackOverlapArea::DealDamage(Host::Vector3 p1, Host::Vector3 p2, Host::Physics::LayerMask mask) {
    Clear();
    const int found = Host::Physics::Physics2D::OverlapArea({p1.x, p1.y}, {p2.x, p2.y}, Buffer(), mask);
    HitEntries(found, GraphicPoint);
}

void AttackOverlapCircle::DealDamage(Host::Vector3 center, float radius, Host::Physics::LayerMask mask) {
    Clear();
    const int found = Host::Physics::Physics2D::OverlapCircle({center.x, center.y}, radius, Buffer(), mask);
    HitEntries(found, GraphicPoint);
}

void AttackCircleCast2D::DealDamage(Host::Vector3 start, Host::Vector3 direction, float radius, float range,
                                    Host::Physics::LayerMask mask) {
    Clear();
    // Radius comes before the direction and range after the buffer; both are floats, so a swap
    // would still compile.
    const int found = Host::Physics::Physics2D::CircleCast({start.x, start.y}, radius, {direction.x, direction.y},
                                                           Buffer(), range, mask);
    HitEntries(found, ContactPoint);
}

void AttackRaycast2D::DealDamage(Host::Vector3 start, Host::Vector3 direction, float range,
                                 Host::Physics::LayerMask mask) {
    Clear();
    const int found =
        Host::Physics::Physics2D::Raycast({start.x, start.y}, {direction.x, direction.y}, Buffer(), range, mask);
    HitEntries(found, ContactPoint);
}

}  // namespace Framework
