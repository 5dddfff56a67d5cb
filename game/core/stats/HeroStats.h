/*
 * Lays out a compile-time table in which a row's position is also the stat's number. The name
 * table interns the rows from first to last, and the StatKeys constants carry the same positions,
 * so moving or inserting a row means renumbering them; a static_assert on each name stops the
 * build on a mismatch. Nothing here applies the limits.
 */
#pragma once
// The hero's 50 stats with their defaults and limits: the stat vocabulary of items, runes,
// statuses and the damage calculator. Their names are interned first, so StatKeys::Hp ... are
// constants and naming a hero stat never hashes.

#include <array>
#include <limits>
#include <string_view>

namespace Framework::Attributes {

// Rows are filled by position, and the last three members are all floats, so swapping them would
// compile and silently change the meaning of each row. For example, CritChance starts at 0.08 and
// is bounded by 0 and 1.
struct HeroStatRow {
    std::string_view name;
    float base;
    float min;
    float max;
};

// The largest finite float, used as "no upper limit"; its negative serves as "no lower limit",
// since numeric_limits<float>::min() is a tiny positive number and would not do.
inline constexpr float kStatMax = std::numeric_limits<float>::max();

// In the order the hero's stats are added. "Hp"'s base is PlayerStat's _baseHp.
inline constexpr std::array<HeroStatRow, 50> kHeroStats{{
    {"Hp", 88.f, 1.f, kStatMax},
    {"Damage", 0.f, 0.f, kStatMax},
    {"Armor", 0.f, 0.f, kStatMax},
    {"CritChance", 0.08f, 0.f, 1.f},
    {"CritDamageMul", 1.5f, 0.f, kStatMax},
    {"DmgAgainstBossMul", 1.f, 0.f, kStatMax},
    {"DmgAgainstEliteMul", 1.f, 0.f, kStatMax},
    {"DmgAgainstMiniEliteMul", 1.f, 0.f, kStatMax},
    {"PiercingArmorChance", 0.f, 0.f, 1.f},
    {"ReflectDmgPercentage", 0.f, 0.f, 1.f},
    {"SkillDamage", 0.f, 0.f, kStatMax},
    {"DmgAgainstMonster", 1.f, 0.f, kStatMax},
    {"PlayerDmgMul", 1.f, 0.f, kStatMax},
    {"HpRegen", 0.f, -kStatMax, kStatMax},
    {"HpGainOnHit", 0.f, -kStatMax, kStatMax},
    {"HpGainOnKill", 0.f, -kStatMax, kStatMax},
    {"LifeSteal", 0.f, -kStatMax, kStatMax},
    {"ChargeGainOnHit", 0.f, 0.f, kStatMax},
    {"ChargeGainOnKill", 0.f, 0.f, kStatMax},
    {"BlockChance", 0.f, 0.f, 0.75f},
    {"BlockReduction", 0.f, 0.f, kStatMax},
    {"DmgReduction", 0.f, -kStatMax, 0.9f},
    {"BossDmgReduction", 0.f, -kStatMax, 0.9f},
    {"EliteDmgReduction", 0.f, -kStatMax, 0.9f},
    {"MiniEliteDmgReduction", 0.f, -kStatMax, 0.9f},
    {"MeleeDmgReduction", 0.f, -kStatMax, 0.9f},
    {"RangeDmgReduction", 0.f, -kStatMax, 0.9f},
    {"CritDmgReduction", 0.f, -kStatMax, 0.9f},
    {"Evasion", 0.05f, 0.f, 0.75f},
    {"MonsterDmgReduction", 0.f, -kStatMax, 0.9f},
    {"PlayerDmgReduction", 0.f, -kStatMax, 0.9f},
    {"MoveSpeed", 4.5f, 0.3f, 7.f},
    {"AttackSpeed", 1.f, 0.3f, kStatMax},
    {"HurtChance", 1.f, 0.f, 1.f},
    {"CdMod", 1.f, -kStatMax, kStatMax},
    {"BleedingChance", 0.05f, 0.f, 1.f},
    {"BleedingDuration", 5.f, 0.f, kStatMax},
    {"BleedingDamageMul", 1.f, 0.f, kStatMax},
    {"StunChance", 0.f, 0.f, 1.f},
    {"StunDuration", 2.f, 0.f, kStatMax},
    {"KnockbackChance", 0.f, 0.f, 1.f},
    {"KnockdownChance", 0.f, 0.f, 1.f},
    {"GoldFindMul", 1.f, 0.f, kStatMax},
    {"GemFindMul", 1.f, 0.f, kStatMax},
    {"CharacterExpGain", 0.f, 0.f, kStatMax},
    {"MasteryExpGain", 0.f, 0.f, kStatMax},
    {"ItemRarityMul", 1.f, 0.f, kStatMax},
    {"ItemQuantityMul", 1.f, 0.f, kStatMax},
    {"PetExpGain", 1.f, 0.f, kStatMax},
    {"EnhanceCostReduction", 1.f, 0.f, kStatMax},
}};

}  // namespace Framework::Attributes
