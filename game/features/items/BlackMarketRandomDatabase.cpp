/*
 * Turns a weapon level into a black-market price by evaluating a curve and rounding the result up.
 * GetWeaponPrice picks the curve by rarity and forwards to the per-rarity methods, which the
 * logging helper calls directly.
 */
#include "game/features/items/BlackMarketRandomDatabase.h"

#include <string>

#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/TextFormat.h"
#include "host/log/Log.h"

namespace Framework::Items {

float PriceCurve::Evaluate(float time) const {
    // Without keys the price is 0; front() and back() below need at least one key.
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The last key is later than time here, so the search ends inside the vector, with a.time <
    // time <= b.time.
    std::size_t i = 1;
    while (keys[i].time < time) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the factor span on their weights. Keys (0, 100)
    // and (10, 200) with zero tangents give, at time 5, s = 0.5 and h00 = h01 = 0.5, so 150.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f, h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int BlackMarketRandomDatabase::GetWeaponPrice(Data::ItemRarity rarity, float level, int roundRightDecimal) const {
    switch (rarity) {
        case Data::ItemRarity::Rare: return GetRareWeaponPrice(level, roundRightDecimal);
        case Data::ItemRarity::Magic: return GetMagicWeaponPrice(level, roundRightDecimal);
        default: throw std::out_of_range("no black-market price curve for rarity " + Tallowpine::Util::EnumToString(rarity));
    }
}

int BlackMarketRandomDatabase::GetMagicWeaponPrice(float level, int roundRightDecimal) const {
    return Tallowpine::Math::MathUtils::RoundUp(magicWeaponRandomPrice.Evaluate(level), roundRightDecimal);
}

int BlackMarketRandomDatabase::GetRareWeaponPrice(float level, int roundRightDecimal) const {
    return Tallowpine::Math::MathUtils::RoundUp(rareWeaponRandomPrice.Evaluate(level), roundRightDecimal);
}

void BlackMarketRandomDatabase::TestPriceWeaponLv(float level) const {
    const std::string lv = Tallowpine::Util::ToInvariantString(level);
    Host::Log::Info("level " + lv + " magic weapon " + std::to_string(GetMagicWeaponPrice(level, 1)));
    Host::Log::Info("level " + lv + " rare weapon " + std::to_string(GetRareWeaponPrice(level, 1)));
}

}  // namespace Framework::Items
