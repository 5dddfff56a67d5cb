/*
 * Declares the movement components a projectile can carry, along with the settings and flight
 * state each one keeps. The common pattern is a Set call that only stores values, a StartMovement
 * override that begins a flight, and an Update override that advances it. Movements that finish at
 * a point, lose a target or hit something expose a BulletEvent by reference, so other code
 * subscribes instead of polling. Speed changes from outside come in through ISpeedMod, either by
 * way of SpeedModMovement or implemented directly by the class.
 */
#pragma once
// The ways a projectile flies. Each moves its own transform once per frame while enabled, whether
// or not the projectile has started; the projectile starts and resets them.

#include "framework/stat/Stat.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/RuntimeOnly.h"
#include "host/physics/Contact2D.h"
#include "host/tween/Tween.h"

namespace Host::Physics {
class Rigidbody2D;
class Collider2D;
}  // namespace Host::Physics

namespace Tallowpine::Bullet2D {

// Shared by the three movements whose speed a slowing area can change.
class SpeedModMovement : public BaseBulletMovement, public ISpeedMod {
public:
    Host::GameObject* ModSource() const override;
    void AddSpeedModifier(Stat::StatModifierPtr modifier) override;
    void RemoveSpeedModifier(const Stat::StatModifierPtr& modifier) override;
    const Stat::Stat& SpeedStat() const { return _speedStat; }

protected:
    // Declaring the copy constructor below suppresses the implicit default constructor, so this
    // one must be written out for derived classes to be constructible. Both are protected because
    // the class is meant to exist only as a base.
    SpeedModMovement() = default;
    SpeedModMovement(const SpeedModMovement&) = default;
    // The empty body makes this an optional hook: a derived movement needs an override only if it
    // keeps something computed from the speed.
    virtual void OnSpeedChanged() {}
    // Starts from a base value of 0, so the stat gives no speed of its own until a derived class
    // supplies one.
    Stat::Stat _speedStat{0.f, 0.f, Stat::Stat::kMaxFloat};
};

// Keeps a configured speed of its own beside the inherited stat. The two are separate values, so
// code that changes one has to consider the other.
class MoveStraightForward : public SpeedModMovement {
public:
    MoveStraightForward() = default;
    void SetSpeed(float speed);
    static void DeclareFields(Host::TypeBuilder<MoveStraightForward>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    float _speed = 0.f;
};

// Does not derive from SpeedModMovement, so it has no speed stat and its speed is the plain number
// given to Set.
class MoveStraightDirection : public BaseBulletMovement {
public:
    // The direction is stored exactly as passed, with no normalising here, so a vector such as (3,
    // 4, 0) keeps its length of 5.
    void Set(float speed, Host::Vector3 direction) { _speed = speed; _direction = direction; }
    static void DeclareFields(Host::TypeBuilder<MoveStraightDirection>& t);

protected:
    void Update() override;

private:
    float _speed = 0.f;
    Host::Vector3 _direction;
};

class MoveStraightToTarget : public BaseBulletMovement {
public:
    void StartMovement() override;
    // Stores the three settings and leaves _dir and _targetPos alone; those belong to the flight
    // and not to the configuration.
    void Set(float speed, bool lookAt, float noiseAngle) { _speed = speed; _lookAt = lookAt; _noiseAngle = noiseAngle; }
    Host::Vector3 Direction() const { return _dir; }
    static void DeclareFields(Host::TypeBuilder<MoveStraightToTarget>& t);

protected:
    void Update() override;

private:
    float _speed = 0.f;
    bool _lookAt = false;
    float _noiseAngle = 0.f;
    Host::Vector3 _dir;
    // A point held by value, so it does not follow a target that moves after the point was taken.
    Host::Vector3 _targetPos;
};

// Combines a speed ramp with the inherited stat. Set writes only the three floats below and leaves
// _speedStat, with its modifiers, untouched.
class MoveStraightAccel : public SpeedModMovement {
public:
    void StartMovement() override;
    void Set(float baseSpeed, float targetSpeed, float accel) { _baseSpeed = baseSpeed; _targetSpeed = targetSpeed; _accel = accel; }
    static void DeclareFields(Host::TypeBuilder<MoveStraightAccel>& t);

protected:
    void Update() override;

private:
    float _baseSpeed = 0.f;
    float _targetSpeed = 0.f;
    float _accel = 0.f;
};

// An arc drawn over the horizontal distance, `arcHeight` above the straight line at mid-flight.
class MoveParabolic : public BaseBulletMovement {
public:
    void StartMovement() override;
    // The trailing underscores keep these parameters apart from the public members. Without them,
    // speed = speed would assign the parameter to itself and the member would keep its old value.
    void Set(float speed_, float arcHeight_, float minDistance) { speed = speed_; arcHeight = arcHeight_; _minDistance = minDistance; }
    BulletEvent& OnReachTarget() { return _onReachTarget; }
    Host::Vector3 TargetPos() const { return _targetPos; }
    bool ReachedTarget() const { return _reachTarget; }
    static void DeclareFields(Host::TypeBuilder<MoveParabolic>& t);

    // Public, unlike the settings of the other movements, so these two can also be changed
    // directly without going through Set, which would overwrite _minDistance as well.
    float speed = 10.f;
    float arcHeight = 1.f;

protected:
    void Update() override;

private:
    float _minDistance = 0.f;
    BulletEvent _onReachTarget;
    Host::Vector3 _startPos;
    Host::Vector3 _targetPos;
    bool _reachTarget = false;
};

// Overrides nothing, so it flies exactly as MoveParabolic does; the separate type only gives it an
// identity of its own.
class MoveParabolicFixedPosition : public MoveParabolic {};

// A ballistic throw on the body's gravity that lands on the target point after the duration.
class MoveParabolicPhysics : public BaseBulletMovement, public ISpeedMod {
public:
    MoveParabolicPhysics() = default;

    void StartMovement() override;
    Host::GameObject* ModSource() const override;
    void AddSpeedModifier(Stat::StatModifierPtr modifier) override;
    void RemoveSpeedModifier(const Stat::StatModifierPtr& modifier) override;

    // The flight is described by its length in time and not by a speed, so a farther target needs
    // a faster launch for the same duration. Until this is called the defaults apply: a duration
    // of 1, and stopping at the destination.
    void Set(float movingDuration, bool stopWhenReachDestination) {
        _movingDuration = movingDuration;
        _stopWhenReachDestination = stopWhenReachDestination;
    }
    // The graphic is held through a handle and is not owned by the movement.
    void SetLookAtGraphic(Host::Transform* graphic) { _lookAtGraphic = graphic; }
    BulletEvent& OnReachDestination() { return _onReachDestinationEvent; }
    Host::Vector2 LaunchVelocity() const { return _v; }
    static void DeclareFields(Host::TypeBuilder<MoveParabolicPhysics>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    float _movingDuration = 1.f;
    bool _stopWhenReachDestination = true;
    Host::Handle<Host::Transform> _lookAtGraphic;
    Host::RuntimeOnly<BulletEvent> _onReachDestinationEvent;
    Host::RuntimeOnly<Host::Handle<Host::Physics::Rigidbody2D>> _rigidbody2D;
    Host::RuntimeOnly<Host::Handle<Host::Physics::Collider2D>> _collider;
    Host::RuntimeOnly<Host::Vector2> _dest;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _reachTarget;
    Host::RuntimeOnly<Host::Vector3> _lastFramePos;
    // A separate stat is needed because this class implements ISpeedMod itself and does not
    // inherit the one in SpeedModMovement.
    Host::RuntimeOnly<Stat::Stat, 1, 0, 1> _speedMod;
    Host::RuntimeOnly<Host::Vector2> _v;
};

class MoveFollowTarget : public BaseBulletMovement {
public:
    void StartMovement() override;
    // Changes settings only; _target and _end are left as they are, so calling this does not begin
    // a new chase.
    void Set(float speed, float minDistance, bool despawnOnLostTarget) {
        _speed = speed;
        _minDistance = minDistance;
        _despawnOnLostTarget = despawnOnLostTarget;
    }
    BulletEvent& OnReachTarget() { return _onReachTarget; }
    // Kept apart from OnReachTarget so that a listener can tell a hit from a chase that ended
    // because the target was gone.
    BulletEvent& OnLostTarget() { return _onLostTarget; }
    static void DeclareFields(Host::TypeBuilder<MoveFollowTarget>& t);

protected:
    void Update() override;

private:
    float _speed = 0.f;
    float _minDistance = 0.f;
    BulletEvent _onReachTarget;
    BulletEvent _onLostTarget;
    bool _despawnOnLostTarget = false;
    // A handle to the transform and not a copied point, so the target's current position can be
    // read while it moves. The target may also disappear in mid-flight, so the handle has to be
    // checked before use.
    Host::Handle<Host::Transform> _target;
    bool _end = false;
};

// Flies to a stored destination, not to a live transform, so unlike MoveFollowTarget it has no
// lost-target event.
class FixedTargetMovement : public BaseBulletMovement {
public:
    void StartMovement() override;
    void SetSpeed(float speed) { _speed = speed; }
    BulletEvent& OnReachDestination() { return _onReachDestination; }
    static void DeclareFields(Host::TypeBuilder<FixedTargetMovement>& t);

protected:
    void Update() override;

private:
    float _speed = 10.f;
    BulletEvent _onReachDestination;
    Host::Vector3 _dest;
};

class MoveRandomInBound : public BaseBulletMovement {
public:
    void StartMovement() override;
    // Leaves _timer and _currentPos alone, so a call in mid-flight changes the pace without
    // discarding the current point.
    void Set(float changePositionPeriod, float speed) { _changePositionPeriod = changePositionPeriod; _speed = speed; }
    Host::Vector3 CurrentPoint() const { return _currentPos; }
    static void DeclareFields(Host::TypeBuilder<MoveRandomInBound>& t);

protected:
    void Update() override;

private:
    float _changePositionPeriod = 0.f;
    float _speed = 0.f;
    float _timer = 0.f;
    Host::Vector3 _currentPos;
};

class MoveSinWave : public BaseBulletMovement {
public:
    void StartMovement() override;
    void Set(float speed, float frequency, float magnitude) { _speed = speed; _frequency = frequency; _magnitude = magnitude; }
    // Also switches _randomInRange on. Set does not switch it off again, so the flag stays on
    // through later calls to Set.
    void SetRandomRanges(Host::Vector2 frequencyRange, Host::Vector2 magnitudeRange) {
        _randomInRange = true;
        _frequencyRange = frequencyRange;
        _magnitudeRange = magnitudeRange;
    }
    float Frequency() const { return _frequency; }
    float Magnitude() const { return _magnitude; }
    static void DeclareFields(Host::TypeBuilder<MoveSinWave>& t);

protected:
    void Update() override;

private:
    float _speed = 5.f;
    float _frequency = 20.f;
    float _magnitude = 0.5f;
    bool _randomInRange = false;
    Host::Vector2 _frequencyRange;
    Host::Vector2 _magnitudeRange;
    Host::Vector3 _axis;
    // Kept apart from the transform because a wave needs a centre line to swing around; adding the
    // swing to an already displaced position would build up from frame to frame.
    Host::Vector3 _pos;
};

class SpiralMovement : public BaseBulletMovement {
public:
    void StartMovement() override;
    void Set(float initRotSpeed, float targetRotSpeed, float lerpRotSpeed, float outwardSpeed) {
        _initRotSpeed = initRotSpeed;
        _targetRotSpeed = targetRotSpeed;
        _lerpRotSpeed = lerpRotSpeed;
        _outwardSpeed = outwardSpeed;
    }
    float RotSpeed() const { return _rotSpeed; }
    static void DeclareFields(Host::TypeBuilder<SpiralMovement>& t);

protected:
    void Update() override;

private:
    float _initRotSpeed = 100.f;
    float _targetRotSpeed = 300.f;
    float _lerpRotSpeed = 5.f;
    float _outwardSpeed = 0.1f;
    // The current rate, held apart from _initRotSpeed so that the configured starting value
    // survives while the rate moves towards the target.
    float _rotSpeed = 0.f;
};

// A physics projectile that bounces off walls; the bounce is the template's physics material.
class BounceMovement : public BaseBulletMovement, public Host::Physics::ICollisionListener2D {
public:
    void StartMovement() override;
    // Takes the tag by value and moves it into place, so a temporary string is not copied. There
    // is no parameter for _maxVelocity, which keeps its value; with the default of 20, a
    // minVelocity of 25 would lie above the maximum.
    void Set(float minVelocity, bool facingMovingDirection, std::string wallTag) {
        _minVelocity = minVelocity;
        _facingMovingDirection = facingMovingDirection;
        _wallTag = std::move(wallTag);
    }
    BulletEvent& OnBouncing() { return _onBouncing; }
    // Reached through ICollisionListener2D and not from Update, so it must not rely on running at
    // a particular point in the frame's movement.
    void OnCollisionEnter2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<BounceMovement>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    Host::Vector3 _initialVelocity;
    float _minVelocity = 10.f;
    float _maxVelocity = 20.f;
    bool _facingMovingDirection = false;
    std::string _wallTag;
    BulletEvent _onBouncing;
    Host::Handle<Host::Physics::Rigidbody2D> _rb;
};

// Template-only movements: they carry data and no behaviour.
class MoveToTargetPosition : public BaseBulletMovement {};
// Derives straight from Host::Behaviour, so it cannot be used through a BaseBulletMovement
// pointer. No setter reaches its private fields, which leaves DeclareFields as the one member able
// to expose them.
class BounceThrowMovement : public Host::Behaviour {
public:
    static void DeclareFields(Host::TypeBuilder<BounceThrowMovement>& t);

private:
    float _range = 0.f;
    int _steps = 0;
    float _initialStepX = 0.f;
    float _initialStepY = 0.f;
    float _xLossPerStep = 0.f;
    float _yLossPerStep = 0.f;
};

// Rolls its object a fixed distance away from where it was made, wired by a template.
class RollingMovingDirection : public Host::Behaviour {
public:
    // Has to be called explicitly: this class is not a BaseBulletMovement and so has no
    // StartMovement for a projectile to call.
    void Rolling();
    void Set(float duration, float distance) { _duration = duration; _distance = distance; }
    BulletEvent& OnComplete() { return _onComplete; }
    static void DeclareFields(Host::TypeBuilder<RollingMovingDirection>& t);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    float _duration = 0.f;
    float _distance = 0.f;
    BulletEvent _onComplete;
    Host::Vector3 _startPos;
    // Remembers which tween belongs to this object, so that it can still be addressed after
    // Rolling has returned.
    Host::TweenId _id = 0;
};

}  // namespace Tallowpine::Bullet2D
