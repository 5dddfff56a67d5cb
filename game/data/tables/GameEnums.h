/*
 * Defines scoped int enumerations and hands each one's member names to a reflection macro, which
 * is what lets code such as EnumCollection::AllMembers walk them. Plain enumerations use
 * TALLOWPINE_ENUM; the two bit sets use TALLOWPINE_FLAGS. A new member has to be added both to the
 * enum and to its macro line, since a macro sees just the names it is given.
 */
#pragma once
// The enumerations shared across the game's data: item and slot types, heroes, difficulties,
// rarities, currencies, runes, materials and shop categories. Their numbers are stored in saves
// and compared, so they never change.

#include "framework/util/EnumNames.h"

namespace Framework::Data {

// The numbers have gaps (7, 9 and 14 to 99), so a value can't serve as a dense array index, nor
// can a loop count from the first to the last member.
enum class ItemType : int {
    Helm = 0, Chest = 1, Boots = 2, Gloves = 3, Ring = 4, Amulet = 5, GreatSword = 6, Bow = 8, Hammer = 10,
    Orb = 11, Staff = 12, Fighter = 13, Pet = 100,
};
TALLOWPINE_ENUM(ItemType, Helm, Chest, Boots, Gloves, Ring, Amulet, GreatSword, Bow, Hammer, Orb, Staff, Fighter, Pet)

enum class SlotType : int {
    // Numbered independently of ItemType: Boots is 4 here but 2 there, and Chest is 2 here but 1
    // there. Convert through the EnumCollection mappings, not by a cast. The costume slots must
    // stay within 100 to 104, the range SlotTypeHelper::IsCostumeType tests.
    Helm = 0, Chest = 2, Gloves = 3, Boots = 4, Weapon = 5, Ring = 6, Amulet = 7, CostumeHelm = 100,
    CostumeChest = 101, CostumeGloves = 102, CostumeBoots = 103, CostumeWeapon = 104, Pet = 200,
};
TALLOWPINE_ENUM(SlotType, Helm, Chest, Gloves, Boots, Weapon, Ring, Amulet, CostumeHelm, CostumeChest, CostumeGloves,
                CostumeBoots, CostumeWeapon, Pet)

// A bit set of heroes.
enum class CharacterType : int { None = 0, Warrior = 1, Witch = 2, Fighter = 4, All = -1 };
// All is -1, which has every bit set, so masking it with any hero leaves that hero's bit; None
// shares no bit with anything.
TALLOWPINE_FLAGS(CharacterType, None, Warrior, Witch, Fighter, All)
constexpr CharacterType operator|(CharacterType a, CharacterType b) {
    // A scoped enum has no built-in bit operators, hence the trip through int. Warrior | Fighter
    // is 1 | 4 = 5, a valid value although no member bears that number.
    return static_cast<CharacterType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CharacterType operator&(CharacterType a, CharacterType b) {
    return static_cast<CharacterType>(static_cast<int>(a) & static_cast<int>(b));
}

enum class Difficulty : int { Normal = 0, Hard = 1, Expert = 2, Master = 3 };
TALLOWPINE_ENUM(Difficulty, Normal, Hard, Expert, Master)

enum class ItemRarity : int { Normal = 0, Magic = 1, Rare = 2, Legendary = 3, Ancient = 4 };
TALLOWPINE_ENUM(ItemRarity, Normal, Magic, Rare, Legendary, Ancient)

enum class ChargeLevel : int { Level1 = 0, Level2 = 1, Level3 = 2 };
TALLOWPINE_ENUM(ChargeLevel, Level1, Level2, Level3)

enum class CurrencyType : int { Gold = 0, Gem = 1, GoldDungeonTicket = 2 };
TALLOWPINE_ENUM(CurrencyType, Gold, Gem, GoldDungeonTicket)

enum class RuneType : int { Power = 0, Reality = 1, Space = 2, Time = 3 };
TALLOWPINE_ENUM(RuneType, Power, Reality, Space, Time)

enum class DamageType : int { PHYSICAL = 0, MAGIC = 1, RAW = 2 };
TALLOWPINE_ENUM(DamageType, PHYSICAL, MAGIC, RAW)

enum class SkillSlotType : int { Active_1 = 1, Active_2 = 2, Active_3 = 3 };
// Counts from 1, so a zero-initialized value is none of the members.
TALLOWPINE_ENUM(SkillSlotType, Active_1, Active_2, Active_3)

enum class AchievementCategory : int {
    // None is negative, so AllMembers, which compares as unsigned, puts it after Production.
    None = -1, Character = 0, Adventure = 1, Challenge = 2, Collection = 3, Blacksmith = 4, Arena = 5, Production = 6,
};
TALLOWPINE_ENUM(AchievementCategory, None, Character, Adventure, Challenge, Collection, Blacksmith, Arena, Production)

// A bit set of shop tabs.
enum class ShopCategory : int {
    // Each tab is a distinct power of two, so tabs combine without overlap: Cash with Pet is 1 + 4
    // = 5. A new tab needs the next free bit, 512.
    None = 0, Cash = 1, Costume = 2, Pet = 4, Bundle = 8, Popup = 16, Chest = 32, Hot = 64, Items = 128, Stamina = 256,
};
TALLOWPINE_FLAGS(ShopCategory, None, Cash, Costume, Pet, Bundle, Popup, Chest, Hot, Items, Stamina)

enum class MaterialType : int {
    Alteration = 0, Divine = 1, Chaos = 2, Transmutation = 3, Regal = 4, Blessed = 5, Jeweller = 6, Bone = 7,
    Heart = 8, Ess_Chaos = 9, Ess_Light = 10, Ess_Dark = 11, Ore_Weapon = 12, Ore_Armor = 13, Ore_Accessory = 14,
    HQ_Ore_Weapon = 15, HQ_Ore_Armor = 16, HQ_Ore_Accessory = 17, DS_Rip = 18, DS_Weapon = 19, DS_Helm = 20,
    // The numbers jump from 25 to 30, so 26 to 29 name no material.
    DS_Armor = 21, DS_Gloves = 22, DS_Boots = 23, DS_Ring = 24, DS_Amulet = 25, XmasSock = 30,
};
TALLOWPINE_ENUM(MaterialType, Alteration, Divine, Chaos, Transmutation, Regal, Blessed, Jeweller, Bone, Heart,
                Ess_Chaos, Ess_Light, Ess_Dark, Ore_Weapon, Ore_Armor, Ore_Accessory, HQ_Ore_Weapon, HQ_Ore_Armor,
                HQ_Ore_Accessory, DS_Rip, DS_Weapon, DS_Helm, DS_Armor, DS_Gloves, DS_Boots, DS_Ring, DS_Amulet,
                XmasSock)

}  // namespace Framework::Data
