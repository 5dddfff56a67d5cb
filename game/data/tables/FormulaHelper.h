#pragma once
// The built-in price and cost formulas of items, costumes, runes, skills, charge upgrades, monster
// gold and pet feeding. Single-precision arithmetic, products left to right as written.

#include "game/data/tables/GameEnums.h"

namespace Framework::Data {

struct FormulaHelper {
    static float GetItemBasePrice(int itemLevel, float equipmentTypeMul, float rarityMul);
    static float GetItemEnhanceBasePrice(int itemLevel, float equipmentTypeMul, float rarityMul);
    static float GetItemEnhancePrice(float basePrice, int enhanceLevel);
    static float GetItemPrice(float basePrice, int enhanceLevel);
    static float GetCostumePrice(float basePrice, int enhanceLevel);
    static float GetRuneRemovePrice(int level);
    static CurrencyType GetRuneCurrencyCostType(int level);
    static float GetRuneCombineGoldPrice(int level);
    static float GetRuneCombineGemPrice(int level);
    static float GetRunePrice(int level);
    static float GetGoldDropMonster(int monsterLevel);
    static int GetChargeUpgradeCost(float basePrice, int level);
    static float GetSkillUpgradeCost(CurrencyType currencyType, float basePrice, int level);
    static float GetItemExpForPet(int itemLevel, ItemRarity rarity, int enhanceLevel);
    static float GetItemGoldCostForPet(ItemRarity rarity);
};

}  // namespace Framework::Data
