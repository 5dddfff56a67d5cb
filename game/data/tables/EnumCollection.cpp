/*
 * Supplies fixed lists of enum members, maps item types to slots, tags and heroes, and keeps track
 * of the hero being played. The lists are built on first use and handed out by reference, while
 * the mappings are plain switches that mostly throw std::out_of_range for a value they do not
 * cover. CurrentWeaponTypes and CurrentItemTypes depend on Constant::CurrentCharacter, so a single
 * hero must be set before they are called. Constant::Reset clears that hero, and the engine's
 * reset runs it through a listener.
 */
#include "game/data/tables/EnumCollection.h"

#include <algorithm>
#include <stdexcept>

#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"

namespace Framework::Data {
namespace {
// Who is played and the shops' last seeds belong to one run: a new game starts without them.
const bool kEnumCollectionJoinsEngineReset = [] {
    // The lambda runs during static initialisation, and the constant is there only to trigger it.
    Host::Engine::AddResetListener("constant", [] { Constant::Reset(); });
    return true;
}();
using IT = ItemType;
using ST = SlotType;
// Being noreturn, it can end a function that returns a value without a dummy return after it. The
// argument name becomes the start of the exception text.
[[noreturn]] void OutOfRange(const char* argument) {
    throw std::out_of_range(std::string(argument) + ": value outside the mapping's domain");
}
}  // namespace

// Each expansion defines one getter around a function-local static, so the list is built once, on
// the first call, and the returned reference stays valid until the program shuts down.
#define ALL_MEMBERS(Name, E)                                       \
    const std::vector<E>& EnumCollection::Name() {                 \
        static const std::vector<E> list = AllMembers<E>();        \
        return list;                                               \
    }
// These lists come from AllMembers, whereas the FIXED_LIST ones below are written by hand and need
// an edit when an enum member should join them.
ALL_MEMBERS(Difficulties, Difficulty)
ALL_MEMBERS(ItemRarities, ItemRarity)
ALL_MEMBERS(SlotTypes, SlotType)
ALL_MEMBERS(ChargeLevels, ChargeLevel)
ALL_MEMBERS(CurrencyTypes, CurrencyType)
ALL_MEMBERS(RuneTypes, RuneType)
ALL_MEMBERS(MaterialTypes, MaterialType)
ALL_MEMBERS(AchievementCategories, AchievementCategory)
ALL_MEMBERS(DamageTypes, DamageType)
ALL_MEMBERS(ShopCategories, ShopCategory)
ALL_MEMBERS(SkillSlotTypes, SkillSlotType)
#undef ALL_MEMBERS

#define FIXED_LIST(Name, E, ...)                          \
    const std::vector<E>& EnumCollection::Name() {        \
        static const std::vector<E> list = {__VA_ARGS__}; \
        return list;                                      \
    }
FIXED_LIST(EquipmentSlotTypes, SlotType, ST::Amulet, ST::Ring, ST::Chest, ST::Gloves, ST::Helm, ST::Weapon, ST::Boots)
FIXED_LIST(CostumeSlotTypes, SlotType, ST::CostumeBoots, ST::CostumeChest, ST::CostumeGloves, ST::CostumeHelm,
           ST::CostumeWeapon)
FIXED_LIST(AllItemTypes, ItemType, IT::Amulet, IT::Ring, IT::Boots, IT::Chest, IT::Gloves, IT::Helm, IT::GreatSword,
           IT::Bow, IT::Hammer, IT::Orb, IT::Fighter)
FIXED_LIST(WarriorItemTypes, ItemType, IT::Amulet, IT::Ring, IT::Boots, IT::Chest, IT::Gloves, IT::Helm,
           IT::GreatSword, IT::Bow, IT::Hammer)
FIXED_LIST(WitchItemTypes, ItemType, IT::Amulet, IT::Ring, IT::Boots, IT::Chest, IT::Gloves, IT::Helm, IT::Orb)
FIXED_LIST(FighterItemTypes, ItemType, IT::Amulet, IT::Ring, IT::Boots, IT::Chest, IT::Gloves, IT::Helm, IT::Fighter)
FIXED_LIST(WarriorWeaponTypes, ItemType, IT::GreatSword, IT::Bow, IT::Hammer)
FIXED_LIST(WitchWeaponTypes, ItemType, IT::Orb)
FIXED_LIST(FighterWeaponTypes, ItemType, IT::Fighter)
FIXED_LIST(WeaponTypes, ItemType, IT::GreatSword, IT::Bow, IT::Hammer, IT::Orb, IT::Fighter)
FIXED_LIST(ArmorTypes, ItemType, IT::Boots, IT::Chest, IT::Gloves, IT::Helm)
FIXED_LIST(AllCharacterTypes, CharacterType, CharacterType::Warrior, CharacterType::Witch, CharacterType::Fighter)
FIXED_LIST(CraftType, std::string_view, "Weapon", "Armor", "Accessory", "Alchemy")
#undef FIXED_LIST

const std::vector<std::pair<ItemType, std::string_view>>& EnumCollection::ItemSlotMapping() {
    // A vector of pairs keeps the written order for callers that walk it. Ring and Amulet have no
    // entry, so a search for them must allow for finding nothing.
    static const std::vector<std::pair<ItemType, std::string_view>> map = {
        {IT::Helm, HelmSlotNames},         {IT::Chest, ChestSlotNames},   {IT::Gloves, GloveSlotNames},
        {IT::Boots, BootSlotNames},        {IT::GreatSword, OHSwordSlotNames}, {IT::Bow, BowSlotNames},
        {IT::Hammer, HammerSlotNames},     {IT::Orb, OrbSlotNames},       {IT::Staff, StaffSlotNames},
        {IT::Fighter, FighterSlotNames}};
    return map;
}

// Counts Staff as a weapon, which WeaponTypes does not list. The tag and slot mappings use this
// test, so ToSlotType(Staff) gives Weapon while IsWeaponType(Staff) is false.
static bool IsAnyWeapon(ItemType t) {
    return t == IT::GreatSword || t == IT::Bow || t == IT::Hammer || t == IT::Orb || t == IT::Staff || t == IT::Fighter;
}

// Tags are coarser than slots: Helm and Boots both give "Armor". A type in none of the three
// groups, such as Pet, throws.
std::string_view EnumCollection::ToItemTypeTag(ItemType t) {
    if (t == IT::Helm || t == IT::Chest || t == IT::Boots || t == IT::Gloves) return "Armor";
    if (t == IT::Ring || t == IT::Amulet) return "Accessory";
    if (IsAnyWeapon(t)) return "Weapon";
    OutOfRange("itemType");
}

// Differs from ToItemTypeTag only for rings and amulets, which become "Jewelry" instead of
// "Accessory"; the rest, including the throw, is passed on.
std::string_view EnumCollection::ToItemTypeTagBaseEquipment(ItemType t) {
    if (t == IT::Ring || t == IT::Amulet) return "Jewelry";
    return ToItemTypeTag(t);
}

// Many to one for weapons: GreatSword, Bow and Orb all land in the Weapon slot.
SlotType EnumCollection::ToSlotType(ItemType t) {
    switch (t) {
        case IT::Helm: return ST::Helm;
        case IT::Chest: return ST::Chest;
        case IT::Boots: return ST::Boots;
        case IT::Gloves: return ST::Gloves;
        case IT::Ring: return ST::Ring;
        case IT::Amulet: return ST::Amulet;
        // When the test fails, control leaves the switch and reaches the throw below.
        default: if (IsAnyWeapon(t)) return ST::Weapon;
    }
    OutOfRange("itemType");
}

// Rings and amulets have no costume slot, so unlike in ToSlotType they throw here.
SlotType EnumCollection::ToCostumeSlotType(ItemType t) {
    switch (t) {
        case IT::Helm: return ST::CostumeHelm;
        case IT::Chest: return ST::CostumeChest;
        case IT::Boots: return ST::CostumeBoots;
        case IT::Gloves: return ST::CostumeGloves;
        default: if (IsAnyWeapon(t)) return ST::CostumeWeapon;
    }
    OutOfRange("itemType");
}

// Not a true inverse of ToSlotType, because a weapon slot does not tell which weapon it holds: Bow
// maps to Weapon, and Weapon maps back to GreatSword. The costume weapon slot has its own
// representative, Staff.
ItemType EnumCollection::ToItemType(SlotType s) {
    switch (s) {
        case ST::Helm: case ST::CostumeHelm: return IT::Helm;
        case ST::Chest: case ST::CostumeChest: return IT::Chest;
        case ST::Gloves: case ST::CostumeGloves: return IT::Gloves;
        case ST::Boots: case ST::CostumeBoots: return IT::Boots;
        case ST::Weapon: return IT::GreatSword;
        case ST::Ring: return IT::Ring;
        case ST::Amulet: return IT::Amulet;
        case ST::CostumeWeapon: return IT::Staff;
        default: OutOfRange("slotType");
    }
}

// Slots without a costume twin, such as Ring, come back unchanged, and so do costume slots;
// applying it twice is therefore harmless.
SlotType EnumCollection::EquipmentToCostumeSlot(SlotType s) {
    switch (s) {
        case ST::Helm: return ST::CostumeHelm;
        case ST::Chest: return ST::CostumeChest;
        case ST::Gloves: return ST::CostumeGloves;
        case ST::Boots: return ST::CostumeBoots;
        case ST::Weapon: return ST::CostumeWeapon;
        default: return s;
    }
}

// Reverses EquipmentToCostumeSlot for the five paired slots and leaves other values as they are.
SlotType EnumCollection::CostumeToEquipmentSlot(SlotType s) {
    switch (s) {
        case ST::CostumeHelm: return ST::Helm;
        case ST::CostumeChest: return ST::Chest;
        case ST::CostumeGloves: return ST::Gloves;
        case ST::CostumeBoots: return ST::Boots;
        case ST::CostumeWeapon: return ST::Weapon;
        default: return s;
    }
}

// Membership follows the WeaponTypes list, so adding a type there changes this answer but not
// IsAnyWeapon.
bool EnumCollection::IsWeaponType(ItemType t) {
    const auto& w = WeaponTypes();
    return std::find(w.begin(), w.end(), t) != w.end();
}

// Defined for weapons only; armour and jewellery belong to no single hero and throw.
CharacterType EnumCollection::ToCharacter(ItemType t) {
    switch (t) {
        case IT::GreatSword: case IT::Bow: case IT::Hammer: return CharacterType::Warrior;
        case IT::Orb: case IT::Staff: return CharacterType::Witch;
        case IT::Fighter: return CharacterType::Fighter;
        default: OutOfRange("itemType");
    }
}

// Expects exactly one hero: None, or a value that is not one of the three cases, throws.
ItemType EnumCollection::DefaultWeapon(CharacterType c) {
    switch (c) {
        case CharacterType::Warrior: return IT::GreatSword;
        case CharacterType::Witch: return IT::Orb;
        case CharacterType::Fighter: return IT::Fighter;
        default: OutOfRange("characterType");
    }
}

// Only the weapons listed here tie an item to a hero; other types return true whatever heroes
// holds. For a listed weapon, None in heroes means no restriction, so None with Orb is accepted.
bool EnumCollection::CanEquip(CharacterType heroes, ItemType t) {
    CharacterType needed;
    switch (t) {
        case IT::GreatSword: case IT::Bow: case IT::Hammer: needed = CharacterType::Warrior; break;
        case IT::Orb: needed = CharacterType::Witch; break;
        case IT::Fighter: needed = CharacterType::Fighter; break;
        default: return true;
    }
    return heroes == CharacterType::None || CharacterTypeExtensions::HasFlagFast(heroes, needed);
}

// Throws while no hero is chosen, which is the state Reset leaves behind.
const std::vector<ItemType>& EnumCollection::CurrentWeaponTypes() {
    switch (Constant::CurrentCharacter) {
        case CharacterType::Warrior: return WarriorWeaponTypes();
        case CharacterType::Witch: return WitchWeaponTypes();
        case CharacterType::Fighter: return FighterWeaponTypes();
        default: OutOfRange("CurrentCharacter");
    }
}

// The same precondition as CurrentWeaponTypes, but the list also holds the hero's armour and
// jewellery types.
const std::vector<ItemType>& EnumCollection::CurrentItemTypes() {
    switch (Constant::CurrentCharacter) {
        case CharacterType::Warrior: return WarriorItemTypes();
        case CharacterType::Witch: return WitchItemTypes();
        case CharacterType::Fighter: return FighterItemTypes();
        default: OutOfRange("CurrentCharacter");
    }
}

// A weapon's own hero overrides the value passed in: Warrior with Orb gives Witch. Rings, amulets
// and pets give None, which CanEquip reads as no restriction, and remaining types such as Helm
// keep the caller's value.
CharacterType CharacterTypeExtensions::GetAllowEquipCharacter(CharacterType value, ItemType t) {
    switch (t) {
        case IT::Ring: case IT::Amulet: case IT::Pet: return CharacterType::None;
        case IT::GreatSword: case IT::Bow: case IT::Hammer: return CharacterType::Warrior;
        case IT::Orb: case IT::Staff: return CharacterType::Witch;
        case IT::Fighter: return CharacterType::Fighter;
        default: return value;
    }
}

// Gives -1 instead of throwing when no single hero is set, so check the result before using it as
// an index.
int Constant::CurrentCharacterId() {
    switch (CurrentCharacter) {
        case CharacterType::Warrior: return 0;
        case CharacterType::Witch: return 1;
        case CharacterType::Fighter: return 2;
        default: return -1;
    }
}

// Falls back to Warrior with a warning rather than failing. Empty text and "0" are caught before
// parsing, so they get their own message; matching is case-sensitive, so the name must be spelled
// as the enum member is.
CharacterType Constant::ParseSelectedCharacter(std::string_view storedText) {
    if (storedText.empty() || storedText == "0") {
        Host::Log::Warning("Current Character is null. Use default safe");
        return CharacterType::Warrior;
    }
    if (auto parsed = Tallowpine::Util::EnumParse<CharacterType>(storedText, /*ignoreCase=*/false)) return *parsed;
    Host::Log::Warning("Current Character '" + std::string(storedText) + "' is not a hero. Use default safe");
    return CharacterType::Warrior;
}

// Passing "Warrior" as the default means an unset preference parses normally and does not log the
// empty-text warning.
CharacterType Constant::CurrentCharacterPlayerPref() {
    return ParseSelectedCharacter(Host::Preferences::GetString(SelectedCharacterPreferenceKey, "Warrior"));
}

// The hero becomes None and is not reloaded from the preference, so the caller has to set
// CurrentCharacter again before asking for the current lists.
void Constant::Reset() {
    IsArenaMode = false;
    LastShopRandomSeed = LastBlacksmithRandomSeed = LastPetRandomSeed = 0;
    CurrentCharacter = CharacterType::None;
}

}  // namespace Framework::Data
