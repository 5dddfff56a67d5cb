#pragma once
// The hero's stat group: the 50 hero stats, with the level scaling carried by two Flat modifiers
// the group applies itself. And the combat-power number shown to players.

#include <memory>

#include "game/battle/actors/stats/StatGroup.h"

namespace Framework {

class PlayerStat : public Attributes::StatGroup {
public:
    PlayerStat();  // an empty group

    // The 50 hero stats in table order, the level modifiers (and the unused mastery ones) on
    // "Hp", "Damage" and "Armor", all from the new group itself. Held by pointer: the group is
    // its modifiers' source by address.
    static std::unique_ptr<PlayerStat> DefaultPlayerStat();

    // "Hp" 88 + 12 x level and "Damage" = level, with nothing else applied.
    void SetCharacterStatBasedLevel(int totalLevel);

    float BaseHp() const { return _baseHp; }
    float LifePerLevel() const { return _lifePerLevel; }
    float DamagePerLevel() const { return _damagePerLevel; }

private:
    float _baseHp = 88.f;
    float _lifePerLevel = 12.f;
    float _damagePerLevel = 1.f;
    // Per-mastery-level amounts nothing reads yet.
    float _armorPerMasteryLevel = 1.f;
    float _lifePerMasteryLevel = 2.f;
    float _damagePerMasteryLevel = 1.f;
    Attributes::StatModifierPtr _lifeLevelScaleMod, _damageLevelScaleMod;
    Attributes::StatModifierPtr _lifeMasteryScaleMod, _damageMasteryScaleMod, _armorMasteryScaleMod;
};

struct GameCalculator {
    static constexpr float damageMod = 5.6f;
    static constexpr float critMod = 1.5f;
    static constexpr float hpMod = 2.5f;
    static constexpr float armorModd = 1.f;

    // Of the final "Damage", "CritDamageMul", "Armor" and "Hp" (0 when missing).
    static int CalculatePower(const Attributes::IStatGroup& stats);
    // ceil(hpMod x hp + (armorModd x armor + (damageMod x damage + critMod x critMul x 100))), in
    // single precision in that order.
    static int CalculatePower(float damage, float critMul, float armor, float hp);
};

}  // namespace Framework
