#pragma once
// An actor's health: current, maximum and minimum values, invincibility, and who hears changes.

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
    virtual void SetInvincible(bool invincible) = 0;
    virtual bool Invincible() const = 0;
    virtual float HealthPercentage() const = 0;
    virtual void Initialize() = 0;
    virtual void Reset() = 0;
    virtual void Damage(float damage, Damage::DamageType type) = 0;
    virtual void Healing(float amount) = 0;
    virtual void SubscribeRecieveDamageEvent(const ReceiveDamageCallback& callback) = 0;
};

}  // namespace Framework::Character
