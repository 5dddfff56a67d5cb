#pragma once
// An area-damage skill step as a projectile's adapter arms it (AreaDamageAdapter.h); the step
// implements it in the skills area, which combat does not include.

namespace Framework::Character {
class Actor;
}

namespace Framework::Damage {

class DamageDealer;

class IAreaDamageStep {
public:
    virtual ~IAreaDamageStep() = default;
    virtual void SetStepCaster(Character::Actor* caster) = 0;
    virtual DamageDealer& StepDamageDealer() = 0;
};

}  // namespace Framework::Damage
