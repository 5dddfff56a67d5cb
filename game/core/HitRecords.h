#pragma once
// The records every hit is described by: what a dealer carries (how much damage, of which type,
// delivered how) and what the defender's calculator answers.

#include <string>
#include <string_view>

#include "framework/stat/Stat.h"

namespace Framework::Damage {

enum class DamageType : int { PHYSICAL = 0, MAGIC = 1, RAW = 2 };
enum class MethodType : int { NONE = 0, MELEE = 1, RANGE = 2, AOE = 3, OVERTIME = 4, REFLECT = 5 };
enum class HitEffectApplyOrder : int { BEFORE = 0, AFTER = 1 };

std::string_view ToString(DamageType type);
std::string_view ToString(MethodType method);
std::string_view ToString(HitEffectApplyOrder order);

class DamageSource {
public:
    DamageSource() = default;

    // The damage stat's final value; setting it sets the stat's base (kept at 0 or more).
    float Value() const { return _damage.Value(); }
    void SetValue(float value) { _damage.SetBaseValue(value); }
    Tallowpine::Stat::Stat& DamageStat() { return _damage; }
    const Tallowpine::Stat::Stat& DamageStat() const { return _damage; }

    // Extra damage as a fraction of the defender's maximum health (0.05 = +5 % of it).
    float DamageHealthPercentage = 0.f;
    DamageType Type = DamageType::PHYSICAL;
    MethodType Method = MethodType::MELEE;
    bool CannotEvade = false;  // the hit skips the evasion roll
    bool CannotHurt = false;   // the hit never makes the defender hurt
    // The skill whose move deals this damage; set by the skill or move that owns the dealer, so
    // effects that watch the hit events can tell their own skill's hits apart. Unstamped damage
    // (a status's, a trap's) reads as no skill (-999), never as the basic attack (-1).
    int SkillId = -999;

    void AddModifier(Tallowpine::Stat::StatModifierPtr mod) { _damage.AddModifier(std::move(mod)); }
    void RemoveModifier(const Tallowpine::Stat::StatModifierPtr& mod) { _damage.RemoveModifier(mod); }

private:
    Tallowpine::Stat::Stat _damage;
};

// Passed by value; a failed hit is the shared FailedResult().
class HitResult {
public:
    constexpr HitResult() = default;
    constexpr HitResult(bool success, bool immune, bool critical, bool lastHit, bool hurt, bool evade, bool block,
                        float damage, Damage::DamageType damageType)
        : success_(success),
          immune_(immune),
          critical_(critical),
          lastHit_(lastHit),
          hurt_(hurt),
          evade_(evade),
          block_(block),
          damage_(damage),
          damageType_(damageType) {}

    // Every flag false, damage 0, PHYSICAL.
    static const HitResult& FailedResult();
    // Refused: Immune, nothing else.
    static const HitResult& InvincibleHitResult();

    // False when evaded, blocked or refused, the defender was dead or has no calculator.
    bool Success() const { return success_; }
    bool Immune() const { return immune_; }
    bool Critical() const { return critical_; }
    bool LastHit() const { return lastHit_; }
    bool Hurt() const { return hurt_; }
    bool Evade() const { return evade_; }
    bool Block() const { return block_; }
    float Damage() const { return damage_; }  // for the defender, before shields
    Damage::DamageType DamageType() const { return damageType_; }

    std::string ToString() const;
    bool operator==(const HitResult&) const = default;

private:
    bool success_ = false;
    bool immune_ = false;
    bool critical_ = false;
    bool lastHit_ = false;
    bool hurt_ = false;
    bool evade_ = false;
    bool block_ = false;
    float damage_ = 0.f;
    Damage::DamageType damageType_ = Damage::DamageType::PHYSICAL;
};

}  // namespace Framework::Damage
