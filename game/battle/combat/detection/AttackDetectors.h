#pragma once
// The hit detectors of weapon moves, skills and statuses: each wraps one 2D physics query into a
// buffer sized once, and hits every actor the query returns, in the query's order. Nothing is
// sorted or de-duplicated, so an actor with two colliders in range is hit twice by one call (the
// second hit may find it dead and fail). Entries without an actor (walls on the mask) are skipped.
#include <functional>
#include <span>
#include <vector>

#include "game/battle/combat/DamageDealer.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"
#include "host/physics/Physics2D.h"

namespace Host::Physics {
class Collider2D;
}

namespace Framework {

namespace Detail {
// What the four detectors share: the buffer, the dealer, the attacker and the callbacks.
template <class Entry>
class AttackDetector {
public:
    using HitSuccessDelegate = std::function<void(Character::Actor& target, Host::Vector3 hitPoint, bool critical, bool lastHit)>;
    using HitFailedDelegate = std::function<void(Character::Actor& target)>;

    AttackDetector(Character::Actor* actor, BaseDamageDealer* damageDealer, int maxTargetNumber);

    HitSuccessDelegate OnSuccess;
    // A hit the dealer refused (evaded, blocked, a body already dead); no attack listens to it yet.
    HitFailedDelegate OnFailed;

protected:
    void Clear();
    // Hits the actor on each filled entry; `hitPoint(entry, target)` gives the point for OnSuccess.
    template <class HitPoint>
    void HitEntries(int found, HitPoint&& hitPoint);
    std::span<Entry> Buffer() { return _hits; }

    std::vector<Entry> _hits;
    BaseDamageDealer* _damageDealer = nullptr;  // the creator's (an attack state's), which outlives it
    Host::Handle<Character::Actor> _actor;
};
}  // namespace Detail

// Colliders overlapping the axis-aligned box with corners (p1.x, p1.y) and (p2.x, p2.y); the hit
// point is the target's graphic position.
class AttackOverlapArea : public Detail::AttackDetector<Host::Physics::Collider2D*> {
public:
    AttackOverlapArea(Character::Actor* actor, BaseDamageDealer* damageDealer, int maxTargetNumber)
        : AttackDetector(actor, damageDealer, maxTargetNumber) {}
    void DealDamage(Host::Vector3 p1, Host::Vector3 p2, Host::Physics::LayerMask mask);
    void SetAttacker(Character::Actor* attacker) { _actor = attacker; }
};

// Colliders overlapping the circle; the hit point is the target's graphic position.
class AttackOverlapCircle : public Detail::AttackDetector<Host::Physics::Collider2D*> {
public:
    AttackOverlapCircle(Character::Actor* actor, BaseDamageDealer* damageDealer, int maxTargetNumber)
        : AttackDetector(actor, damageDealer, maxTargetNumber) {}
    virtual ~AttackOverlapCircle() = default;
    virtual void DealDamage(Host::Vector3 center, float radius, Host::Physics::LayerMask mask);
    void SetAttacker(Character::Actor* attacker) { _actor = attacker; }
};

// A circle swept from start along direction for `range`; the hit point is the contact point.
class AttackCircleCast2D : public Detail::AttackDetector<Host::Physics::RaycastHit2D> {
public:
    AttackCircleCast2D(Character::Actor* actor, BaseDamageDealer* damageDealer, int maxTargetNumber)
        : AttackDetector(actor, damageDealer, maxTargetNumber) {}
    void DealDamage(Host::Vector3 start, Host::Vector3 direction, float radius, float range,
                    Host::Physics::LayerMask mask);
};

// A ray from start along direction for `range`; the hit point is the contact point.
class AttackRaycast2D : public Detail::AttackDetector<Host::Physics::RaycastHit2D> {
public:
    AttackRaycast2D(Character::Actor* actor, BaseDamageDealer* damageDealer, int maxTargetNumber)
        : AttackDetector(actor, damageDealer, maxTargetNumber) {}
    void DealDamage(Host::Vector3 start, Host::Vector3 direction, float range, Host::Physics::LayerMask mask);
};

}  // namespace Framework
