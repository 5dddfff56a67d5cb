#pragma once
// The defender's damage calculator: refuses hits while the defender is invincible or immune, rolls
// evasion, block, piercing, critical and hurt, applies armor and the stat multipliers of both sides,
// lowers the defender's health, marks a kill and announces "begincal", "damresult", "crit" (a critical
// hit), "dtd" (damage that reached health) and "killby".
// Damage effects add temporary modifiers for exactly one calculation.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/core/IDamageCalculator.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Damage {

class DamageCalculator : public Host::Behaviour, public IDamageCalculator {
public:
    static constexpr float MinDamage = 1.f;  // the smallest damage a physical hit deals

    // Modifiers that go on one actor's stats for one calculation; the first one per name wins
    // until the holder is cleared. Storage is kept across hits.
    class TemporaryModifier {
    public:
        TemporaryModifier() { _tempDict.reserve(8); }
        TemporaryModifier(const TemporaryModifier&) : TemporaryModifier() {}
        TemporaryModifier& operator=(const TemporaryModifier&) = delete;

        void AddModifier(Attributes::StatKey name, Attributes::StatModifierPtr mod);
        // Each modifier on its stat with this holder as source; names the group lacks are skipped.
        void ApplyModifiers(Attributes::IStatGroup& stats);
        // Takes them off the group again and forgets them.
        void Clear(Attributes::IStatGroup& stats);
        bool Empty() const { return _tempDict.empty(); }
        std::size_t Count() const { return _tempDict.size(); }

    private:
        std::vector<std::pair<Attributes::StatKey, Attributes::StatModifierPtr>> _tempDict;
    };

    DamageCalculator();

    // The reflect dealer hits as REFLECT; earlier immune settings are dropped.
    void Initialize(Character::Actor& actor) override;
    void SetImmuneDamageType(DamageType type, bool immune) override;
    void SetImmuneDamageMethod(MethodType method, bool immune) override;
    bool IsImmune(DamageType type) const;
    bool IsImmune(MethodType method) const;
    HitResult CalculateDamage(Character::Actor& defender, Character::Actor& attacker, DamageSource& source,
                              const Tallowpine::Tag::ITagger* tagger) override;
    void AddAttackerTemporaryModifier(std::string_view modName, Tallowpine::Stat::StatModifierPtr mod) override;
    void AddDefenderTemporaryModifier(std::string_view modName, Tallowpine::Stat::StatModifierPtr mod) override;

    const TemporaryModifier& AttackerTemporaryModifiers() const { return _attackerTempMods; }
    const TemporaryModifier& DefenderTemporaryModifiers() const { return _defenderTempMods; }
    DamageDealer& ReflectDamageDealer() { return _reflectDamageDealer; }

private:
    struct Flags {
        bool success = true;
        bool critical = false;
        bool hurt = false;
        bool evade = false;
        bool block = false;
    };
    float PhysicalStep(Character::Actor& defender, Character::Actor& attacker, DamageSource& source,
                       const Tallowpine::Tag::ITagger* tagger, Flags& flags);
    float MagicStep(Character::Actor& defender, Character::Actor& attacker, DamageSource& source);
    static float RawStep(Character::Actor& defender, const DamageSource& source);
    HitResult Refuse(Character::Actor& defender, Character::Actor& attacker, DamageSource& source);
    static void RollHurt(Character::Actor& defender, float chance);

    std::array<bool, 3> _immuneDict{};        // by DamageType
    std::array<bool, 6> _immuneMethodDict{};  // by MethodType
    Host::RuntimeOnly<TemporaryModifier> _attackerTempMods;
    Host::RuntimeOnly<TemporaryModifier> _defenderTempMods;
    DamageDealer _reflectDamageDealer;
};

}  // namespace Framework::Damage
