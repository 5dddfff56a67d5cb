#pragma once
// An actor's health: current, maximum and minimum values, invincibility, and who hears changes.

#include "game/core/engines/CountedLock.h"
#include "game/core/HitRecords.h"
#include "host/events/Callback.h"

namespace Framework::Character {

class IHealth;
using HealthChangedCallback = Host::Callback<IHealth&>;
using ReceiveDamageCallback = Host::Callback<float, Damage::DamageType>;

class IHealth {
public:
    virtual ~IHealth() = default;

    virtual void SubscribeOnValueChanged(const HealthChangedCallback& callback) = 0;
    virtual void UnsubscribeOnValueChanged(const HealthChangedCallback& callback) = 0;
    virtual void SetInitialized(bool initialized) = 0;
    virtual bool Initialized() const = 0;
    virtual void SetCurrentHealth(float value) = 0;
    virtual float CurrentHealth() const = 0;
    virtual void SetMaxHealth(float value) = 0;
    virtual float MaxHealth() const = 0;
    virtual void SetMinHealth(float value) = 0;
    virtual float MinHealth() const = 0;
    // Counted: the plain form is the shared direct holder, the other a holder's own hold.
    virtual CountedLock& InvincibleLock() = 0;
    void SetInvincible(bool invincible) { InvincibleLock().Set(invincible); }
    void SetInvincible(LockHolds& holder, bool invincible) { InvincibleLock().Set(holder, invincible); }
    // Held and not suppressed (a health may let holders take its invincibility away for a while).
    virtual bool Invincible() const = 0;
    virtual float HealthPercentage() const = 0;
    virtual void Initialize() = 0;
    virtual void Reset() = 0;
    virtual void Damage(float damage, Damage::DamageType type) = 0;
    virtual void Healing(float amount) = 0;
    virtual void SubscribeRecieveDamageEvent(const ReceiveDamageCallback& callback) = 0;
};

}  // namespace Framework::Character
