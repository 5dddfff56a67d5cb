#pragma once
// An actor's health, in three kinds: hit points with per-type shields and a floor (Health), a
// life span that drains with time (HealthDuration) and a number of hits (HealthHit). Reaching zero
// and reaching full are announced once per crossing on the event bus ("hzero", "hfull", and
// "hduend" when a life span runs out), each with the instance id of the health's object.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/engines/IHealth.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Character {

// Base of the three kinds: shields, the floor, the damage callbacks and the value-changed event.
class BaseHealth : public Host::Behaviour, public IHealth {
public:
    BaseHealth() = default;

    void SubscribeOnValueChanged(const HealthChangedCallback& callback) override;
    void UnsubscribeOnValueChanged(const HealthChangedCallback& callback) override;
    void SetInitialized(bool initialized) override { _initialized = initialized; }
    bool Initialized() const override { return _initialized; }
    void SetMinHealth(float value) override { _runtimeMinHealth = value; }
    float MinHealth() const override { return _runtimeMinHealth; }
    void SubscribeRecieveDamageEvent(const ReceiveDamageCallback& callback) override;
    // The shields start at 0 for every damage type; the damage callbacks start empty.
    void Initialize() override;

    // The data floor of the current health (Health and HealthHit clamp to it).
    float MinHP() const { return _minHealth; }
    void SetMinHP(float value) { _minHealth = value; }

    void AddShieldDamageType(Damage::DamageType type, float amount) { Shield(type) += amount; }
    void SetShieldDamageType(Damage::DamageType type, float amount) { Shield(type) = amount; }
    float GetShieldDamageType(Damage::DamageType type) const;
    // What is left of the damage after the shield of that type took its share.
    float DamageShieldDamageType(Damage::DamageType type, float damage);

    void InvokeDamageEvent(float damage, Damage::DamageType type);
    void InvokeChangeValue();

    // While anyone holds this, the health is not invincible whatever holds its invincibility: a
    // status takes invincibility away for a while and gives back what the holders had.
    CountedLock& VulnerableLock() { return _vulnerable; }
    CountedLock& InvincibleLock() override { return _invincible; }
    bool Invincible() const override { return _invincible.IsLocked() && !_vulnerable.IsLocked(); }

    static void DeclareFields(Host::TypeBuilder<BaseHealth>& t);

protected:
    // Zero and full marks: each event is sent once per crossing.
    Host::RuntimeOnly<bool> _isZero;
    Host::RuntimeOnly<bool> _isFull;

    int InstanceId() const;
    // Joins the heal relay ("hchange"), leaves it on death.
    void Awake() override;
    void OnDestroy() override;
    void ClearMarks() {
        _isZero = false;
        _isFull = false;
    }
    // After the current health moved: settles it at 0 or the maximum and sends "hzero" or "hfull"
    // once per crossing; in between, the marks clear.
    void MarkEnds(float& current, float max);

private:
    float& Shield(Damage::DamageType type);

    float _minHealth = 0.f;
    Host::RuntimeOnly<bool> _initialized;
    Host::RuntimeOnly<float> _runtimeMinHealth;
    Host::RuntimeOnly<std::array<float, 3>> _shields;  // by DamageType: PHYSICAL, MAGIC, RAW
    Host::RuntimeOnly<float> _noShield;
    // Copy-on-write, so a listener may unsubscribe while the event is raised.
    Host::RuntimeOnly<std::shared_ptr<const std::vector<HealthChangedCallback>>> _onValueChanged;
    Host::RuntimeOnly<std::vector<ReceiveDamageCallback>> _onRecieveDamage;
    // Runtime-only: a copy starts with no holds.
    CountedLock _invincible;
    CountedLock _vulnerable;
};

// Ordinary hit points.
class Health : public BaseHealth {
public:
    Health() = default;
    Health(const Health&) = default;

    // Ignores a value that is not a number; clamps to [MinHP, max]; tells the listeners; sends
    // "hzero" / "hfull" once per crossing while initialised.
    void SetCurrentHealth(float value) override;
    float CurrentHealth() const override { return _currentHealth; }
    // A rise lifts the current health by the difference; a drop waits for the next change.
    void SetMaxHealth(float value) override;
    float MaxHealth() const override { return _maxHealth; }
    float HealthPercentage() const override { return _currentHealth / _maxHealth; }
    void Reset() override;
    // Shields first, never below MinHealth; the callbacks hear the damage before shields.
    void Damage(float damage, Damage::DamageType type) override;
    // Heals even while invincible.
    void Healing(float amount) override { SetCurrentHealth(_currentHealth + amount); }
    void Kill() { SetCurrentHealth(0.f); }

private:
    float _maxHealth = 0.f;
    float _currentHealth = 0.f;
};

// A life span in seconds that drains each frame unless invincible.
class HealthDuration : public BaseHealth {
public:
    HealthDuration() = default;
    HealthDuration(const HealthDuration&) = default;

    // No clamp. At zero (once): the forced-zero health is zeroed, then "hduend" and "hzero".
    // Sent whether or not initialised; no value-changed event.
    void SetCurrentHealth(float value) override;
    float CurrentHealth() const override { return _currentHealth; }
    void SetMaxHealth(float value) override { _maxHealth = value; }
    float MaxHealth() const override { return _maxHealth; }
    float HealthPercentage() const override { return _currentHealth / _maxHealth; }
    void Reset() override;
    // Also finds the health of the configured class on the same object.
    void Initialize() override;
    // A life span takes no hits and no heals: the calculator still calls both (every positive hit,
    // every physical hit's life steal), so they do nothing rather than fail the hit.
    void Damage(float, Damage::DamageType) override {}
    void Healing(float) override {}

    // Short type name of the health zeroed with this one ("Health", "HealthHit"); empty for none.
    std::string ForcedZeroHealthType;

protected:
    void Update() override;

private:
    float _maxHealth = 0.f;
    float _currentHealth = 0.f;
    Host::Handle<IHealth> _forcedZeroHealth;
};

// A number of hits: every hit takes one, every heal gives one.
class HealthHit : public BaseHealth {
public:
    HealthHit() = default;
    HealthHit(const HealthHit&) = default;

    // As Health, without the value-changed event.
    void SetCurrentHealth(float value) override;
    float CurrentHealth() const override { return _currentHealth; }
    void SetMaxHealth(float value) override { _maxHealth = value; }
    float MaxHealth() const override { return _maxHealth; }
    float HealthPercentage() const override { return _currentHealth / _maxHealth; }
    void Reset() override;
    void Damage(float damage, Damage::DamageType type) override;
    void Healing(float) override { SetCurrentHealth(_currentHealth + 1.f); }

private:
    float _maxHealth = 0.f;
    float _currentHealth = 0.f;
};

}  // namespace Framework::Character
