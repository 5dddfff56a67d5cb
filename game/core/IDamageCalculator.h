#pragma once
// The defender's damage calculator: resolves a hit into a HitResult and holds the one-hit
// temporary modifiers that damage effects and statuses add before it runs.

#include <string_view>

#include "framework/stat/StatModifier.h"
#include "game/core/HitRecords.h"

namespace Tallowpine::Tag {
class ITagger;
}
namespace Framework::Character {
class Actor;
}

namespace Framework::Damage {

class IDamageCalculator {
public:
    virtual ~IDamageCalculator() = default;

    virtual void Initialize(Character::Actor& actor) = 0;
    virtual void SetImmuneDamageType(DamageType type, bool immune) = 0;
    virtual void SetImmuneDamageMethod(MethodType method, bool immune) = 0;
    virtual HitResult CalculateDamage(Character::Actor& defender, Character::Actor& attacker, DamageSource& source,
                                      const Tallowpine::Tag::ITagger* tagger) = 0;
    virtual void AddAttackerTemporaryModifier(std::string_view modName, Tallowpine::Stat::StatModifierPtr mod) = 0;
    virtual void AddDefenderTemporaryModifier(std::string_view modName, Tallowpine::Stat::StatModifierPtr mod) = 0;
};

}  // namespace Framework::Damage
