#pragma once
// The input engine: what drives the actor fires control codes at the states subscribed to them,
// and keeps a few level values (joystick, attack held) that states read on their ticks.

#include "game/core/engines/ControlCode.h"
#include "game/core/engines/CountedLock.h"
#include "host/events/Callback.h"
#include "host/math/Vector.h"

namespace Framework::Character {

class Actor;
using ControlAction = Host::Callback<>;

class IInputHandler {
public:
    virtual ~IInputHandler() = default;

    virtual void SetActive(bool active) = 0;
    virtual bool Active() const = 0;
    // Counted: the plain form is the shared direct holder, the other a holder's own hold.
    virtual CountedLock& InputLock() = 0;
    virtual const CountedLock& InputLock() const = 0;
    void SetLock(bool locked) { InputLock().Set(locked); }
    void SetLock(LockHolds& holder, bool locked) { InputLock().Set(holder, locked); }
    bool Lock() const { return InputLock().IsLocked(); }
    virtual void SetIsHoldingAttackButton(bool holding) = 0;
    virtual bool IsHoldingAttackButton() const = 0;
    virtual void SetIsUsingJoystick(bool using_) = 0;
    virtual bool IsUsingJoystick() const = 0;
    virtual void SetJoystickDirection(Host::Vector2 direction) = 0;
    virtual Host::Vector2 JoystickDirection() const = 0;
    virtual void SetJoystickDirectionScalar(float scalar) = 0;
    virtual float JoystickDirectionScalar() const = 0;
    virtual void Initialize(Actor& actor) = 0;
    virtual void Tick() = 0;
    virtual void SubscribeControl(ControlCode code, const ControlAction& action) = 0;
    virtual void UnsubscribeControl(ControlCode code, const ControlAction& action) = 0;
    virtual void InvokeControl(ControlCode code) = 0;
};

}  // namespace Framework::Character
