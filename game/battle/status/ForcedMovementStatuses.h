#pragma once
// Statuses that move an actor against its will or take its body out of its own control: shoves
// driven by the hit animations' "move" events, falls under physics, tosses, drags, slides and a
// reversed joystick. Each knock is accepted or refused by the target's posture tags ("OnStanding",
// "OnAir", "OnGrounded", "OnRecovering", "Monster").

#include <cstdint>
#include <string>

#include "game/core/engines/CountedLock.h"
#include "game/battle/status/BaseStatus.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/TypeRegistry.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Status {

// The target falls under physics while it runs: a dynamic body with gravity 2, stopped on landing
// (height below 0) and kept within the horizontal bound. A subclass's Execute runs this fall step
// first and does nothing more in a frame in which the step has stopped the status.
class AllowFallStatus : public BaseStatus {
public:
    bool boundHorizontal = true;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<AllowFallStatus>& t);

protected:
    void Execute() override;
    void End() override;
};

// Thrown into the air by one impulse away from the source; ends on landing.
class ThrowUp : public AllowFallStatus {
public:
    float _horizontalForce = 2.f;
    float _verticalForce = 4.f;
    std::string _animation;

    bool ValidateAddingCondition(Actor* owner, Actor* target) override;
    void StartStatus() override;
    void OnOverride() override;
    void ForceUp();
    static void DeclareFields(Host::TypeBuilder<ThrowUp>& t);

protected:
    void Execute() override;
    void End() override;
};

// A physics toss with its own sequence: rise, hang, drop hard, land ("X3"), lie ("knockDown"),
// stand up ("up").
class TossUp : public BaseStatus {
public:
    TossUp();

    float _horizontalForce = 0.f;
    float _verticalForce = 0.f;
    float _layingDuration = 0.f;

    void StartStatus() override;
    void UnlockGravity();
    void OnEndLaying();
    static void DeclareFields(Host::TypeBuilder<TossUp>& t);

    bool OnAir() const { return _onAir; }
    bool OnGround() const { return _onGround; }
    bool LayStill() const { return _layStill; }
    bool Falling() const { return _falling; }
    bool IsStandUp() const { return _isStandUp; }

protected:
    void Execute() override;
    void End() override;

private:
    void CancelDelays();

    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<bool> _onAir;
    Host::RuntimeOnly<bool> _onGround;
    Host::RuntimeOnly<bool> _layStill;
    Host::RuntimeOnly<bool> _falling;
    Host::RuntimeOnly<bool> _isStandUp;
    Host::RuntimeOnly<int> _delayTweenId;
    Host::RuntimeOnly<int> _delayFallingTweenId;
};

// A shove driven by the "knock-back" animation's "move" events, facing the source.
class Knockback : public BaseStatus {
public:
    Knockback() = default;

    bool ValidateAddingCondition(Actor* owner, Actor* target) override;
    void StartStatus() override;
    void OnOverride() override;
    void OnMove(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    int AnimateMovement(const Host::Skeleton::Event& e);

protected:
    void Execute() override;
    void End() override;

private:
    Host::RuntimeOnly<int> _tweenId;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;  // owned by the target's skeleton data
    Host::RuntimeOnly<Host::Vector3> _dir;
    Host::RuntimeOnly<bool> _subscribed;
    Character::LockHolds _holds;  // the input lock
};

// Falls ("knock-down-1" standing, "knock-down-2" already down), lies for _layingDuration, stands
// up ("up").
class Knockdown : public BaseStatus {
public:
    Knockdown() = default;

    float _layingDuration = 0.f;

    bool ValidateAddingCondition(Actor* owner, Actor* target) override;
    void StartStatus() override;
    void OnOverride() override;
    void OnMove(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void OnStandUp();
    static void DeclareFields(Host::TypeBuilder<Knockdown>& t);

    bool IsStandingUp() const { return _isStandingUp; }
    bool LayDown() const { return _layDown; }
    const std::string& Animation() const { return _animation; }

protected:
    void Execute() override;
    void End() override;

private:
    Host::RuntimeOnly<bool> _isStandingUp;
    Host::RuntimeOnly<bool> _layDown;
    Host::RuntimeOnly<int> _waitId;
    Host::RuntimeOnly<std::string> _animation;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;  // owned by the target's skeleton data
    Host::RuntimeOnly<bool> _subscribed;
};

// Bounces on the ground ("bound"), lies for _layingDuration, stands up ("up"); only on a target
// already off its feet.
class Knockout : public BaseStatus {
public:
    Knockout() = default;

    float _layingDuration = 0.f;

    bool ValidateAddingCondition(Actor* owner, Actor* target) override;
    void StartStatus() override;
    void OnStandUp();
    static void DeclareFields(Host::TypeBuilder<Knockout>& t);

    bool IsStandingUp() const { return _isStandingUp; }
    bool LayDown() const { return _layDown; }

protected:
    void Execute() override;
    void End() override;

private:
    Host::RuntimeOnly<bool> _isStandingUp;
    Host::RuntimeOnly<bool> _layDown;
    Host::RuntimeOnly<int> _waitId;
};

// Pulled towards its source, one movement step a frame, until it reaches it or the source is gone.
class DragToSource : public BaseStatus {
public:
    float _speed = 3.f;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<DragToSource>& t);

protected:
    void Execute() override;
};

// Pushed along its current direction every frame.
class Slide : public BaseStatus {
public:
    Slide() = default;

    float _slideSpeed = 0.f;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Slide>& t);

protected:
    void Execute() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// The joystick steers the opposite way while it runs.
class FlipMovementDirection : public BaseStatus {
public:
    FlipMovementDirection() = default;

    void StartStatus() override;

protected:
    void Execute() override;
    void End() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

}  // namespace Framework::Status
