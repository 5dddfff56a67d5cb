#pragma once
// The kinds of reward a loot description names. The member names are the cell vocabulary of loot
// texts (exact letter case).

#include "framework/util/EnumNames.h"

namespace Framework::Data {

enum class LootType : int {
    Null = -1,
    Currency = 0,
    Item = 1,
    Rune = 2,
    Material = 3,
    Booster = 4,
    RandomRune = 5,
    Stamina = 6,
    Chest = 7,
    ItemLvOne = 8,
    CustomItem = 9,
    Costume = 10,
    Pet = 11,
    Arena = 12,
    VipPoint = 13,
    RangeCurrency = 14,
    RangeMaterial = 15,
    RandomCostume = 16,
    CraftItem = 17,
    CraftEnergy = 18,
    EquipableItemLoot = 19,
    Exp = 20,
    CostumeSet = 21,
    MultipleLoots = 22,
    Data = 99,
};
TALLOWPINE_ENUM(LootType, Null, Currency, Item, Rune, Material, Booster, RandomRune, Stamina, Chest, ItemLvOne,
                CustomItem, Costume, Pet, Arena, VipPoint, RangeCurrency, RangeMaterial, RandomCostume, CraftItem,
                CraftEnergy, EquipableItemLoot, Exp, CostumeSet, MultipleLoots, Data)

}  // namespace Framework::Data
