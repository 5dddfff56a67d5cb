#pragma once
// What a skill pays to be cast, a component beside the skill that its `_skillCost` names. A skill
// without one is always payable.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Framework::Character {
class Actor;
class IHealth;
}  // namespace Framework::Character

namespace Framework::Skills {

class BaseSkill;

class BaseSkillCost : public Host::Behaviour {
public:
    // Whether the cost can be paid now.
    virtual bool CanCast() = 0;
    // Pays it; whether it did.
    virtual bool Consume() = 0;
    // The skill this cost belongs to has woken (its caster is known).
    virtual void Bind(BaseSkill&) {}
};

}  // namespace Framework::Skills

// Pays with health: a share of the maximum plus a flat amount, never down to zero. The health is
// its skill's caster's, taken when the skill wakes.
class BloodMagicCost : public Framework::Skills::BaseSkillCost {
public:
    float HealthPercentageCost() const { return _percentage; }
    void SetHealthPercentageCost(float share) { _percentage = share; }
    float HealthFlatCost() const { return _flatHealth; }
    void SetHealthFlatCost(float amount) { _flatHealth = amount; }
    // The health that pays, or none before the skill woke.
    Framework::Character::IHealth* Health() const;
    void SetHealth(Framework::Character::Actor* owner) { _health = owner; }

    bool CanCast() override;
    bool Consume() override;
    void Bind(Framework::Skills::BaseSkill& skill) override;

    static void DeclareFields(Host::TypeBuilder<BloodMagicCost>& t);

private:
    float Price() const;

    // The actor whose health pays: held by handle, since the payer may die before its skill.
    Host::RuntimeOnly<Host::Handle<Framework::Character::Actor>> _health;
    float _percentage = 0.f;
    float _flatHealth = 0.f;
};
