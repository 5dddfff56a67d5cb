#pragma once
// Monster skills that act around hits instead of through a cast: a bonus for the caster's hit, a
// lasting debuff on whoever it hits, damage reflected back, heals announced for allies from the
// caster's hits, and a minion's heal for its master.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/HitRecords.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
struct TypeInfo;
}

namespace Framework::Skills {

class Minion;

class BuffOnAttack : public BaseSkill {
public:
    BuffOnAttack() = default;
    const Attributes::ModifierData& BuffData() const { return _buff; }
    void StagehostAwake() override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<BuffOnAttack>& t);

private:
    void OnBeginCalculation(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source);

    bool _usingHealthThreshold = false;
    float _healthThreshold = 1.f;
    bool _aboveThreshold = false;
    std::string _requiredStatus;  // a status class by name; empty for none
    Attributes::OwnModifierData _buff;
    Host::RuntimeOnly<const Host::TypeInfo*> _requiredType;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _hitListener;
};

class DebuffOnAttack : public BaseSkill {
public:
    DebuffOnAttack() = default;
    const std::vector<Attributes::OwnModifierData>& ModeData() const { return _modData; }
    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<DebuffOnAttack>& t);

private:
    void OnBeginCalculation(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source);

    std::vector<Attributes::OwnModifierData> _modData;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _hitListener;
};

// Reflected hits carry the method REFLECT and are never reflected again, so two reflectors of one
// type facing each other stop after one bounce.
class ReflectDamage : public BaseSkill {
public:
    ReflectDamage() = default;
    float ReflectPercentage() const { return _reflectPercentage; }
    void SetReflectPercentage(float share) { _reflectPercentage = share; }
    Damage::DamageDealer& Dealer() { return _damageDealer; }
    void StagehostAwake() override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<ReflectDamage>& t);

private:
    void OnBeginCalculation(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source);

    Damage::DamageDealer _damageDealer;
    bool _reflectAround = false;
    float _radius = 0.f;
    float _reflectPercentage = 0.f;
    Damage::DamageType _reflectDamageType = Damage::DamageType::PHYSICAL;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _hitListener;
};

class HealthAlliesByDamage : public BaseSkill {
public:
    HealthAlliesByDamage() = default;
    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<HealthAlliesByDamage>& t);

private:
    void OnDamageResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result);

    float _range = 0.f;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _resultListener;
};

class HealthMaster : public BaseSkill {
public:
    HealthMaster() = default;
    void StagehostAwake() override;
    static void DeclareFields(Host::TypeBuilder<HealthMaster>& t);

protected:
    void OnCasting() override;

private:
    float _percentage = 0.f;
    Host::RuntimeOnly<Host::Handle<Minion>> _minion;
};

}  // namespace Framework::Skills
