#pragma once
// The black market's price curves and equipment templates: asset data of the random-settings
// template ("settings/RandomSettings"), beside the shop chests' weights.

#include <stdexcept>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/features/items/ItemFactory.h"

namespace Framework::Items {

// A smooth curve through keys (time, value) with a tangent on each side of every key; cubic
// Hermite between neighbouring keys, the end values outside them.
struct PriceCurve {
    struct Key {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;
        float outTangent = 0.f;
    };
    std::vector<Key> keys;  // ascending time

    float Evaluate(float time) const;
};

class BlackMarketRandomDatabase {
public:
    PriceCurve magicWeaponRandomPrice;
    PriceCurve rareWeaponRandomPrice;
    std::vector<EquipableItemObjectData> baseItems;

    // The curve's price at the level rounded up to a multiple of 10^roundRightDecimal; a rarity
    // other than Magic or Rare is out of range.
    int GetWeaponPrice(Data::ItemRarity rarity, float level, int roundRightDecimal) const;
    int GetMagicWeaponPrice(float level, int roundRightDecimal) const;
    int GetRareWeaponPrice(float level, int roundRightDecimal) const;
    // Developer aid: logs both prices at the level, in tens.
    void TestPriceWeaponLv(float level) const;
};

}  // namespace Framework::Items
