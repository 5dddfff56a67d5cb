#pragma once
// A stat name interned once: groups index their stats by its number, so a lookup by key is two
// loads, and a lookup by text hashes it once without building a string. The hero's 50 names are
// interned first, in their table's order, and have constants here.
//
// The name table only grows; it holds no game state (a key means the same name for the whole run),
// so there is nothing for a reset to undo. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/stats/HeroStats.h"

namespace Framework::Attributes {

class StatKey {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    constexpr StatKey() = default;
    // Interns the name (a new name is copied into the table once). An empty name is no key.
    StatKey(std::string_view name);   // NOLINT: a name converts to its key
    StatKey(const char* name);        // NOLINT
    StatKey(const std::string& name);  // NOLINT
    static constexpr StatKey FromIndex(std::uint32_t index) { return StatKey(index, 0); }

    // The key of an already interned name, else no key; never adds to the table.
    static StatKey Find(std::string_view name);

    constexpr std::uint32_t index() const { return index_; }
    constexpr bool valid() const { return index_ != kNone; }
    std::string_view name() const;  // "" for no key

    friend constexpr bool operator==(StatKey a, StatKey b) { return a.index_ == b.index_; }

private:
    constexpr StatKey(std::uint32_t index, int) : index_(index) {}
    std::uint32_t index_ = kNone;
};

// How many names are interned so far (at least the 50 hero stats).
std::uint32_t InternedStatNameCount();

namespace StatKeys {
#define FRAMEWORK_HERO_STAT_KEY(NAME, INDEX)                 \
    static_assert(kHeroStats[INDEX].name == #NAME);         \
    inline constexpr StatKey NAME = StatKey::FromIndex(INDEX);
FRAMEWORK_HERO_STAT_KEY(Hp, 0)
FRAMEWORK_HERO_STAT_KEY(Damage, 1)
FRAMEWORK_HERO_STAT_KEY(Armor, 2)
FRAMEWORK_HERO_STAT_KEY(CritChance, 3)
FRAMEWORK_HERO_STAT_KEY(CritDamageMul, 4)
FRAMEWORK_HERO_STAT_KEY(DmgAgainstBossMul, 5)
FRAMEWORK_HERO_STAT_KEY(DmgAgainstEliteMul, 6)
FRAMEWORK_HERO_STAT_KEY(DmgAgainstMiniEliteMul, 7)
FRAMEWORK_HERO_STAT_KEY(PiercingArmorChance, 8)
FRAMEWORK_HERO_STAT_KEY(ReflectDmgPercentage, 9)
FRAMEWORK_HERO_STAT_KEY(SkillDamage, 10)
FRAMEWORK_HERO_STAT_KEY(DmgAgainstMonster, 11)
FRAMEWORK_HERO_STAT_KEY(PlayerDmgMul, 12)
FRAMEWORK_HERO_STAT_KEY(HpRegen, 13)
FRAMEWORK_HERO_STAT_KEY(HpGainOnHit, 14)
FRAMEWORK_HERO_STAT_KEY(HpGainOnKill, 15)
FRAMEWORK_HERO_STAT_KEY(LifeSteal, 16)
FRAMEWORK_HERO_STAT_KEY(ChargeGainOnHit, 17)
FRAMEWORK_HERO_STAT_KEY(ChargeGainOnKill, 18)
FRAMEWORK_HERO_STAT_KEY(BlockChance, 19)
FRAMEWORK_HERO_STAT_KEY(BlockReduction, 20)
FRAMEWORK_HERO_STAT_KEY(DmgReduction, 21)
FRAMEWORK_HERO_STAT_KEY(BossDmgReduction, 22)
FRAMEWORK_HERO_STAT_KEY(EliteDmgReduction, 23)
FRAMEWORK_HERO_STAT_KEY(MiniEliteDmgReduction, 24)
FRAMEWORK_HERO_STAT_KEY(MeleeDmgReduction, 25)
FRAMEWORK_HERO_STAT_KEY(RangeDmgReduction, 26)
FRAMEWORK_HERO_STAT_KEY(CritDmgReduction, 27)
FRAMEWORK_HERO_STAT_KEY(Evasion, 28)
FRAMEWORK_HERO_STAT_KEY(MonsterDmgReduction, 29)
FRAMEWORK_HERO_STAT_KEY(PlayerDmgReduction, 30)
FRAMEWORK_HERO_STAT_KEY(MoveSpeed, 31)
FRAMEWORK_HERO_STAT_KEY(AttackSpeed, 32)
FRAMEWORK_HERO_STAT_KEY(HurtChance, 33)
FRAMEWORK_HERO_STAT_KEY(CdMod, 34)
FRAMEWORK_HERO_STAT_KEY(BleedingChance, 35)
FRAMEWORK_HERO_STAT_KEY(BleedingDuration, 36)
FRAMEWORK_HERO_STAT_KEY(BleedingDamageMul, 37)
FRAMEWORK_HERO_STAT_KEY(StunChance, 38)
FRAMEWORK_HERO_STAT_KEY(StunDuration, 39)
FRAMEWORK_HERO_STAT_KEY(KnockbackChance, 40)
FRAMEWORK_HERO_STAT_KEY(KnockdownChance, 41)
FRAMEWORK_HERO_STAT_KEY(GoldFindMul, 42)
FRAMEWORK_HERO_STAT_KEY(GemFindMul, 43)
FRAMEWORK_HERO_STAT_KEY(CharacterExpGain, 44)
FRAMEWORK_HERO_STAT_KEY(MasteryExpGain, 45)
FRAMEWORK_HERO_STAT_KEY(ItemRarityMul, 46)
FRAMEWORK_HERO_STAT_KEY(ItemQuantityMul, 47)
FRAMEWORK_HERO_STAT_KEY(PetExpGain, 48)
FRAMEWORK_HERO_STAT_KEY(EnhanceCostReduction, 49)
#undef FRAMEWORK_HERO_STAT_KEY
}  // namespace StatKeys

}  // namespace Framework::Attributes
