#pragma once
// The movement engine: owns the actor's position on the battle plane, its facing, speed, movement
// bound and the flags that forbid moving. Everything that displaces an actor goes through it.

#include <functional>

#include "game/core/engines/CountedLock.h"
#include "host/math/Bound2D.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"

namespace Framework::Character {

class Actor;

// Squared distance at which a mover counts as arrived.
inline constexpr float kArrivedSqrDistance = 0.0001f;

class IMovementEngine {
public:
    virtual ~IMovementEngine() = default;

    virtual float DirectionSign() const = 0;           // +1 facing right, -1 facing left
    virtual Host::Vector3 FacingDirection() const = 0;  // right times DirectionSign
    virtual void SetSpeed(float speed) = 0;             // world units per second
    virtual float Speed() const = 0;
    // Counted, as every engine lock: the plain form is the shared direct holder.
    virtual CountedLock& MovementLock() = 0;
    virtual const CountedLock& MovementLock() const = 0;
    void SetLockMovement(bool locked) { MovementLock().Set(locked); }
    void SetLockMovement(LockHolds& holder, bool locked) { MovementLock().Set(holder, locked); }
    bool LockMovement() const { return MovementLock().IsLocked(); }
    // Callers may copy another bound into it (a summon copying its caster's).
    virtual Host::Bound2D& MovementBound() = 0;
    virtual void SetUsingHorizontalBound(bool on) = 0;
    virtual bool UsingHorizontalBound() const = 0;
    virtual void SetUsingVerticalBound(bool on) = 0;
    virtual bool UsingVerticalBound() const = 0;
    virtual void SetIsMoving(bool moving) = 0;
    virtual bool IsMoving() const = 0;
    // Blocks tweened shoves only; counted like the movement lock.
    virtual CountedLock& StaticLock() = 0;
    virtual const CountedLock& StaticLock() const = 0;
    void SetStatic(bool isStatic) { StaticLock().Set(isStatic); }
    void SetStatic(LockHolds& holder, bool isStatic) { StaticLock().Set(holder, isStatic); }
    bool Static() const { return StaticLock().IsLocked(); }
    virtual bool ReachBoundLeft() const = 0;
    virtual bool ReachBoundRight() const = 0;
    virtual bool ReachBoundTop() const = 0;
    virtual bool ReachBoundBottom() const = 0;
    virtual bool ReachBound() const = 0;
    virtual Host::Vector3 CurrentDirection() const = 0;
    virtual Host::Vector3 CurrentPosition() const = 0;
    virtual void Initialize(Actor& actor) = 0;
    virtual void Teleport(Host::Vector3 position) = 0;
    virtual void SyncGraphicRotation(Host::Vector3 direction) = 0;
    virtual void FlipFacingDirection() = 0;
    virtual void LookAt(Host::Vector3 position) = 0;
    virtual Host::Vector3 Bound(Host::Vector3 position) const = 0;
    virtual void Bound() = 0;
    // A timed shove; returns the tween id, -1 when none started.
    virtual int MoveTweening(Host::Vector3 position, float duration, std::function<void()> onComplete,
                             bool checkingObstacle, bool syncGraphicDirection, Host::EaseType easeType) = 0;
    virtual bool MoveTo(Host::Vector3 position) = 0;
    virtual bool MoveDirection(Host::Vector3 direction) = 0;
    virtual void Tick() = 0;
    virtual void CopyState(const IMovementEngine& other) = 0;
    virtual bool MoveTo(Host::Vector3 position, float speed) = 0;
    virtual bool MoveDirection(Host::Vector3 direction, float speed) = 0;
};

}  // namespace Framework::Character
