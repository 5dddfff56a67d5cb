/*
 * Computes prices, drops and experience as pure functions of their arguments, with no shared state
 * and no order of calls. Growth is mostly exponential in a level, and linear for costumes, charge
 * upgrades, skills and gem combining. Monster gold and pet experience come back unrounded; the
 * other computed amounts are rounded up.
 */
#include "game/data/tables/FormulaHelper.h"

#include <algorithm>
#include <cmath>

namespace Framework::Data {
namespace {
float Pow(float base, float exponent) { return std::pow(base, exponent); }
float F(int v) { return static_cast<float>(v); }
}  // namespace

// Both multipliers are exponents, so raising rarityMul by 1 adds 20 percent. With 1 for all three
// arguments: 1.1 * 7 * 1.2 * 1.03 = 9.517, rounded up to 10.
float FormulaHelper::GetItemBasePrice(int itemLevel, float equipmentTypeMul, float rarityMul) {
    return std::ceil(Pow(1.1f, equipmentTypeMul) * 7.f * Pow(1.2f, rarityMul) * Pow(1.03f, F(itemLevel)));
}
float FormulaHelper::GetItemEnhanceBasePrice(int itemLevel, float equipmentTypeMul, float rarityMul) {
    return std::ceil(Pow(1.1f, equipmentTypeMul) * 100.f * Pow(1.2f, rarityMul) * Pow(1.03f, F(itemLevel)));
}
float FormulaHelper::GetItemEnhancePrice(float basePrice, int enhanceLevel) {
    return std::ceil(Pow(1.3f, F(enhanceLevel)) * basePrice);
}
float FormulaHelper::GetItemPrice(float basePrice, int enhanceLevel) {
    return std::ceil(Pow(1.15f, F(enhanceLevel)) * basePrice);
}
float FormulaHelper::GetCostumePrice(float basePrice, int enhanceLevel) {
    return std::ceil((F(enhanceLevel) * 0.05f + 1.f) * basePrice);
}
float FormulaHelper::GetRuneRemovePrice(int level) { return std::ceil(Pow(1.5f, F(level - 1)) * 100.f); }
CurrencyType FormulaHelper::GetRuneCurrencyCostType(int level) {
    // Level 5 is still paid in gold; level 6 is the first in gems.
    return level > 5 ? CurrencyType::Gem : CurrencyType::Gold;
}
float FormulaHelper::GetRuneCombineGoldPrice(int level) { return std::ceil(Pow(2.f, F(level - 1)) * 1000.f); }
// Positive from level 6, where GetRuneCurrencyCostType turns to gems: level 6 costs 100, level 7
// costs 200.
float FormulaHelper::GetRuneCombineGemPrice(int level) { return std::ceil(F(level - 5) * 100.f); }
float FormulaHelper::GetRunePrice(int level) { return std::ceil(Pow(1.2f, F(level - 1)) * 100.f); }
float FormulaHelper::GetGoldDropMonster(int monsterLevel) {
    // Growth stops at level 60: a level 80 monster drops what a level 60 one does. Level 1 gives
    // 13.
    return Pow(1.03f, F(std::min(monsterLevel, 60) - 1)) * 13.f;
}
int FormulaHelper::GetChargeUpgradeCost(float basePrice, int level) {
    return static_cast<int>(std::ceil(F(level - 1) * 50.f + basePrice));
}
float FormulaHelper::GetSkillUpgradeCost(CurrencyType currencyType, float basePrice, int level) {
    const float step = currencyType == CurrencyType::Gold ? 50.f : 100.f;
    return std::ceil(step * F(level - 1) + basePrice);
}
float FormulaHelper::GetItemExpForPet(int itemLevel, ItemRarity rarity, int enhanceLevel) {
    float factor = 1.f;
    switch (rarity) {
        case ItemRarity::Magic: factor = 2.f; break;
        case ItemRarity::Rare: factor = 4.f; break;
        case ItemRarity::Legendary: factor = 10.f; break;
        default: break;
    }
    // The flat 100 is added last, so rarity and enhancement don't scale it: Rare, item level 10,
    // unenhanced gives 4 * 1 * 5 * 10 + 100 = 300.
    return factor * Pow(1.2f, F(enhanceLevel)) * 5.f * F(itemLevel) + 100.f;
}
float FormulaHelper::GetItemGoldCostForPet(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Normal: return 200.f;
        case ItemRarity::Magic: return 500.f;
        case ItemRarity::Rare: return 1000.f;
        case ItemRarity::Legendary: return 5000.f;
        default: return 9999.f;
    }
}

}  // namespace Framework::Data
