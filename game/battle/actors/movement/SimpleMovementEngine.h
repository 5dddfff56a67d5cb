#pragma once
// The free-moving engine: position on the battle plane (moves put z at 0), facing shown by turning
// the graphic half a turn about the vertical axis, speed, a movement bound clamped per axis, and
// the flags that forbid moving (LockMovement blocks steps, Static blocks tweened shoves).

#include "game/core/engines/IMovementEngine.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host {
class Transform;
template <class T> class TypeBuilder;
}  // namespace Host

namespace Framework::Character {

class SimpleMovementEngine : public Host::Behaviour, public IMovementEngine {
public:
    float DirectionSign() const override { return _directionSign; }
    Host::Vector3 FacingDirection() const override { return {_directionSign, 0.f, 0.f}; }
    void SetSpeed(float speed) override { _speed = speed; }
    float Speed() const override { return _speed; }
    CountedLock& MovementLock() override { return _lockMovement; }
    const CountedLock& MovementLock() const override { return _lockMovement; }
    Host::Bound2D& MovementBound() override { return _movementBound; }
    const Host::Bound2D& MovementBound() const { return _movementBound; }
    void SetUsingHorizontalBound(bool on) override { _horizontalBound = on; }
    bool UsingHorizontalBound() const override { return _horizontalBound; }
    void SetUsingVerticalBound(bool on) override { _verticalBound = on; }
    bool UsingVerticalBound() const override { return _verticalBound; }
    // Writing false also points CurrentDirection along the facing.
    void SetIsMoving(bool moving) override;
    bool IsMoving() const override { return _isMoving; }
    CountedLock& StaticLock() override { return _static; }
    const CountedLock& StaticLock() const override { return _static; }
    // Read the bound whether or not clamping is on.
    bool ReachBoundLeft() const override;
    bool ReachBoundRight() const override;
    bool ReachBoundTop() const override;
    bool ReachBoundBottom() const override;
    bool ReachBound() const override;
    Host::Vector3 CurrentDirection() const override { return _currentDirection; }
    Host::Vector3 CurrentPosition() const override;
    void Initialize(Actor& actor) override;
    void Teleport(Host::Vector3 position) override;  // no bound, no lock
    void SyncGraphicRotation(Host::Vector3 direction) override;
    void FlipFacingDirection() override;
    void LookAt(Host::Vector3 position) override;
    Host::Vector3 Bound(Host::Vector3 position) const override;
    void Bound() override;
    int MoveTweening(Host::Vector3 position, float duration, std::function<void()> onComplete, bool checkingObstacle,
                     bool syncGraphicDirection, Host::EaseType easeType) override;
    bool MoveTo(Host::Vector3 position) override { return MoveTo(position, _speed); }
    bool MoveDirection(Host::Vector3 direction) override { return MoveDirection(direction, _speed); }
    void Tick() override {}
    void CopyState(const IMovementEngine& other) override;
    bool MoveTo(Host::Vector3 position, float speed) override;
    bool MoveDirection(Host::Vector3 direction, float speed) override;

    bool CheckingPositionAvailable(Host::Vector3 position) const { return _movementBound.Contains(position); }
    CountedLock& FacingLock() { return _lockFacingDirection; }
    void SetLockFacingDirection(bool locked) { _lockFacingDirection.Set(locked); }
    void SetLockFacingDirection(LockHolds& holder, bool locked) { _lockFacingDirection.Set(holder, locked); }
    bool LockFacingDirection() const { return _lockFacingDirection.IsLocked(); }
    Host::Vector3 LastGoodPosition() const { return _lastGoodPos; }

    static void DeclareFields(Host::TypeBuilder<SimpleMovementEngine>& builder);

protected:
    // The grid engines walk on the same rules and add their own; they reach these.
    void SetPosition(Host::Vector3 position);
    void ShowFacing();
    // Whether a step records where it started; a grid engine keeps the last place off blocked cells.
    virtual bool TakesLastGoodPosition() const { return true; }

    float _speed = 0.f;
    CountedLock _lockFacingDirection;
    CountedLock _lockMovement;
    bool _horizontalBound = true;
    bool _verticalBound = true;
    Host::Bound2D _movementBound;
    bool _isMoving = false;
    Host::Handle<Host::Transform> _graphicTrans;
    Host::Vector3 _lastGoodPos{};
    float _directionSign = 1.f;
    CountedLock _static;
    Host::Vector3 _currentDirection{};
};

// Facing comparisons between movement engines.
namespace MovementEngineExtension {
// The two do not face the same way (the dot product of their facings is not about 1).
bool IsInFrontOf(const IMovementEngine& movementEngine, const IMovementEngine& target);
// The unsigned angle between the facing and the way to `center` lies in [angleMin, angleMax].
bool IsInAngleOf(const IMovementEngine& movementEngine, Host::Vector3 center, float angleMin, float angleMax);
// The target is level with the engine or behind its back; false when either is missing.
bool IsBehindOf(const IMovementEngine* movementEngine, const IMovementEngine* target);
}  // namespace MovementEngineExtension

}  // namespace Framework::Character
