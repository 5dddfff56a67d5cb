/*
 * Gives a family of hero perks one implementation, so that a new perk is little more than a class
 * name and a stat name. The base class holds the modifier and the hero, while the macros below
 * stamp out the subclasses that answer ModifierName. Initialize must come before Apply, which has
 * no hero to act on until then.
 */
#pragma once
// The simplest hero perks: one authored modifier on one named stat of the hero, on from Apply to
// Remove. Each stat perk is its own class (and template); two on one stat add two modifiers.

#include <span>
#include <string_view>

#include "framework/stat/StatModifier.h"
#include "game/core/IPassive.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Framework::Character {
// A forward declaration is enough, as the header handles the hero by reference and through a
// handle; the .cpp includes the full type.
class Actor;
}

namespace Framework::Passive {

class ApplyStatPassive : public Host::Behaviour, public IPassive {
public:
    // Keeps a handle to the hero and changes no stat yet.
    void Initialize(Character::Actor& owner) override;
    void Apply() override;
    void Remove() override;
    // The modifier's value := values[0] / 100; its type and order stay as authored.
    void SetUpgradeValues(std::span<const float> values) override;

    // Must be a stat name the hero's stats know, and stay constant, because adding and removing
    // both go through it.
    virtual std::string_view ModifierName() const = 0;
    // Refers to the perk's own pointer, not to a copy of the modifier, so a later upgrade shows
    // through it.
    const Tallowpine::Stat::StatModifierPtr& StatModifier() const { return _statModifier.value(); }

    static void DeclareFields(Host::TypeBuilder<ApplyStatPassive>& t);

private:
    Tallowpine::Stat::OwnModifierPtr _statModifier;
    // Not among the declared fields: it is set by Initialize, not by authored data.
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
};

}  // namespace Framework::Passive

namespace Framework {

#define FRAMEWORK_STAT_PERK(Name, StatName)                                           \
    class Name : public Passive::ApplyStatPassive {                                   \
    public:                                                                           \
        std::string_view ModifierName() const override { return StatName; }           \
    };
// Same perk with its own SetUpgradeValues override, which just forwards to the base, so both
// macros behave alike.
#define FRAMEWORK_STAT_PERK_OWN_UPGRADE(Name, StatName)                               \
    class Name : public Passive::ApplyStatPassive {                                   \
    public:                                                                           \
        std::string_view ModifierName() const override { return StatName; }           \
        void SetUpgradeValues(std::span<const float> values) override {               \
            ApplyStatPassive::SetUpgradeValues(values);                               \
        }                                                                             \
    };

// A perk added here also needs its registration line in the .cpp.
FRAMEWORK_STAT_PERK(Carnage, "Damage")
FRAMEWORK_STAT_PERK(Endurance, "Hp")
FRAMEWORK_STAT_PERK(EscapeArtist, "Evasion")
FRAMEWORK_STAT_PERK(FinalBlow, "CritDamageMul")
FRAMEWORK_STAT_PERK_OWN_UPGRADE(Haste, "CdMod")
FRAMEWORK_STAT_PERK(IronSkin, "Armor")
FRAMEWORK_STAT_PERK(Lucky, "CritChance")
FRAMEWORK_STAT_PERK(Overload, "SkillDamage")
FRAMEWORK_STAT_PERK(Overpower, "CritDamageMul")
FRAMEWORK_STAT_PERK(PassiveFighterCritDmg, "CritDamageMul")
FRAMEWORK_STAT_PERK(PassiveFighterIncreaseDamage, "Damage")
FRAMEWORK_STAT_PERK(PassiveFighterReduceDamage, "DmgReduction")
FRAMEWORK_STAT_PERK(PowerUp, "Damage")
FRAMEWORK_STAT_PERK(Precision, "PiercingArmorChance")
FRAMEWORK_STAT_PERK(ProlongedPain, "BleedingDuration")
FRAMEWORK_STAT_PERK(SuddenDeath, "CritChance")
FRAMEWORK_STAT_PERK(Swiftness, "Evasion")
FRAMEWORK_STAT_PERK_OWN_UPGRADE(TimeUp, "CdMod")

#undef FRAMEWORK_STAT_PERK
#undef FRAMEWORK_STAT_PERK_OWN_UPGRADE

}  // namespace Framework
