#include "game/battle/actors/stats/PlayerStat.h"

#include <cmath>
#include <limits>

namespace Framework {

using Attributes::StatKeys::Armor;
using Attributes::StatKeys::Hp;

PlayerStat::PlayerStat() {
    (void)_armorPerMasteryLevel;
    (void)_lifePerMasteryLevel;
    (void)_damagePerMasteryLevel;
}

std::unique_ptr<PlayerStat> PlayerStat::DefaultPlayerStat() {
    auto stats = std::make_unique<PlayerStat>();
    for (std::size_t i = 0; i < Attributes::kHeroStats.size(); ++i) {
        const Attributes::HeroStatRow& row = Attributes::kHeroStats[i];
        const float base = i == Hp.index() ? stats->_baseHp : row.base;
        stats->AddStat(Attributes::StatKey::FromIndex(static_cast<std::uint32_t>(i)), base, row.min, row.max);
    }
    const PlayerStat* self = stats.get();
    auto makeFlat = [self] { return std::make_shared<Attributes::StatModifier>(0.f, Tallowpine::Stat::StatModType::Flat, 0, self); };
    stats->_lifeLevelScaleMod = makeFlat();
    stats->_lifeMasteryScaleMod = makeFlat();
    stats->_damageLevelScaleMod = makeFlat();
    stats->_damageMasteryScaleMod = makeFlat();
    stats->_armorMasteryScaleMod = makeFlat();
    stats->AddModifier(Hp, stats->_lifeLevelScaleMod, self);
    stats->AddModifier(Hp, stats->_lifeMasteryScaleMod, self);
    stats->AddModifier(Attributes::StatKeys::Damage, stats->_damageLevelScaleMod, self);
    stats->AddModifier(Attributes::StatKeys::Damage, stats->_damageMasteryScaleMod, self);
    stats->AddModifier(Armor, stats->_armorMasteryScaleMod, self);
    return stats;
}

void PlayerStat::SetCharacterStatBasedLevel(int totalLevel) {
    // An empty group (not made by DefaultPlayerStat) has no level modifiers to move.
    if (_lifeLevelScaleMod) _lifeLevelScaleMod->SetValue(_lifePerLevel * static_cast<float>(totalLevel));
    if (_damageLevelScaleMod) _damageLevelScaleMod->SetValue(_damagePerLevel * static_cast<float>(totalLevel));
    SetBaseValue(Hp, _baseHp);
    SetBaseValue(Attributes::StatKeys::Damage, 0.f);
    // Copy binds the shared level modifiers to the battle actor's stats, so moving them above no
    // longer recomputes this group: without this its "Hp" and "Damage" would keep the old level.
    if (auto* hp = Find(Hp)) hp->RecalculateValue();
    if (auto* damage = Find(Attributes::StatKeys::Damage)) damage->RecalculateValue();
}

int GameCalculator::CalculatePower(const Attributes::IStatGroup& stats) {
    return CalculatePower(stats.GetValue(Attributes::StatKeys::Damage, 0.f), stats.GetValue(Attributes::StatKeys::CritDamageMul, 0.f),
                          stats.GetValue(Armor, 0.f), stats.GetValue(Hp, 0.f));
}

int GameCalculator::CalculatePower(float damage, float critMul, float armor, float hp) {
    const float crit = critMod * critMul * 100.f;
    const float attack = damageMod * damage + crit;
    const float defence = armorModd * armor + attack;
    const float total = std::ceil(hpMod * hp + defence);
    // Saturates at the int range: stats may reach the largest float, the cast must not overflow.
    if (!(total < 2147483647.f)) return total > 0.f ? std::numeric_limits<int>::max() : 0;
    if (total <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(total);
}

}  // namespace Framework
