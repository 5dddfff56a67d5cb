#pragma once
// Ordered member lists that screens and generators iterate, and the mappings between item types,
// equipment slots, costume slots and heroes. Values outside a mapping's domain are programming
// errors (std::out_of_range naming the argument).

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "host/math/Vector.h"

namespace Framework::Data {

struct EnumCollection {
    // Every member in ascending order of value compared as unsigned (a negative member comes last).
    template <Tallowpine::Util::ReflectedEnum E>
    static std::vector<E> AllMembers();

    static const std::vector<Difficulty>& Difficulties();
    static const std::vector<ItemRarity>& ItemRarities();
    static const std::vector<SlotType>& SlotTypes();
    static const std::vector<ChargeLevel>& ChargeLevels();
    static const std::vector<CurrencyType>& CurrencyTypes();
    static const std::vector<RuneType>& RuneTypes();
    static const std::vector<MaterialType>& MaterialTypes();
    static const std::vector<AchievementCategory>& AchievementCategories();
    static const std::vector<DamageType>& DamageTypes();
    static const std::vector<ShopCategory>& ShopCategories();
    static const std::vector<SkillSlotType>& SkillSlotTypes();
    static const std::vector<SlotType>& EquipmentSlotTypes();
    static const std::vector<SlotType>& CostumeSlotTypes();
    static const std::vector<ItemType>& AllItemTypes();
    static const std::vector<ItemType>& WarriorItemTypes();
    static const std::vector<ItemType>& WitchItemTypes();
    static const std::vector<ItemType>& FighterItemTypes();
    static const std::vector<ItemType>& WarriorWeaponTypes();
    static const std::vector<ItemType>& WitchWeaponTypes();
    static const std::vector<ItemType>& FighterWeaponTypes();
    static const std::vector<ItemType>& WeaponTypes();
    static const std::vector<ItemType>& ArmorTypes();
    static const std::vector<CharacterType>& AllCharacterTypes();
    static const std::vector<std::string_view>& CraftType();

    static constexpr std::string_view HelmSlotNames = "Head", ChestSlotNames = "Body", GloveSlotNames = "Hand",
                                      BootSlotNames = "Leg", OHSwordSlotNames = "Sword", BowSlotNames = "Bow",
                                      HammerSlotNames = "Hammer", OrbSlotNames = "Orb", StaffSlotNames = "Staff",
                                      FighterSlotNames = "Arm";
    // Skin slot name per item type, in fill order.
    static const std::vector<std::pair<ItemType, std::string_view>>& ItemSlotMapping();

    static std::string_view ToItemTypeTag(ItemType itemType);
    static std::string_view ToItemTypeTagBaseEquipment(ItemType itemType);
    static SlotType ToSlotType(ItemType itemType);
    static SlotType EquipmentToSlotType(ItemType itemType) { return ToSlotType(itemType); }
    static SlotType ToCostumeSlotType(ItemType itemType);
    static ItemType ToItemType(SlotType slotType);
    static SlotType EquipmentToCostumeSlot(SlotType slotType);
    static SlotType CostumeToEquipmentSlot(SlotType slotType);
    static bool IsWeaponType(ItemType itemType);
    static CharacterType ToCharacter(ItemType itemType);
    static ItemType DefaultWeapon(CharacterType character);
    static bool CanEquip(CharacterType heroes, ItemType itemType);
    // After Constant::CurrentCharacter.
    static const std::vector<ItemType>& CurrentWeaponTypes();
    static const std::vector<ItemType>& CurrentItemTypes();
};

struct CharacterTypeExtensions {
    static bool HasFlagFast(CharacterType value, CharacterType flag) {
        return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
    }
    static CharacterType GetAllowEquipCharacter(CharacterType value, ItemType itemType);
};
struct ShopCategoryExtensions {
    static bool HasFlagFast(ShopCategory value, ShopCategory flag) {
        return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
    }
};
struct SlotTypeHelper {
    static bool IsCostumeType(SlotType slot) { return static_cast<int>(slot) >= 100 && static_cast<int>(slot) <= 104; }
};

// Global constants and the little shared state of the current run (who is played, arena mode,
// the last seeds of the seeded shops). Reset() restores the start-up state.
struct Constant {
    static constexpr int PlayerTeamId = 0, MonsterTeamId = 1, OtherTeamId = 2;
    static constexpr std::string_view TagBoss = "Boss", TagObstacle = "Obstacle";
    static constexpr int StartingEnergy = 20, RateStagePeriod = 4, SetMaxPieceNumber = 4;
    static constexpr float NonEquippedPetStatEfficiency = 0.3f;
    static constexpr int RecommendMaxItemLevel = 111;
    static constexpr std::string_view SortingLayerDefaultName = "Default", SortingLayerCharacterName = "Character",
                                      SortingLayerOverlayUIName = "OverlayUI";

    static inline bool IsArenaMode = false;
    static inline int LastShopRandomSeed = 0, LastBlacksmithRandomSeed = 0, LastPetRandomSeed = 0;
    static inline CharacterType CurrentCharacter = CharacterType::None;

    // Warrior 0, Witch 1, Fighter 2, anything else -1.
    static int CurrentCharacterId();
    // The stored "GameSelectedCharacter" preference text (default "Warrior"): "0" or empty logs
    // "Current Character is null. Use default safe" and gives Warrior; otherwise an exact member
    // name or number. An unreadable text also gives Warrior, with a warning naming it.
    static CharacterType ParseSelectedCharacter(std::string_view storedText);
    static constexpr std::string_view SelectedCharacterPreferenceKey = "GameSelectedCharacter";
    // The hero stored in the preferences, as the save loaders restore it.
    static CharacterType CurrentCharacterPlayerPref();

    static void Reset();
};

struct ColorValue {
    static constexpr Host::Color White{1, 1, 1, 1}, Black{0, 0, 0, 1}, Gray{0.5f, 0.5f, 0.5f, 1},
        Yellow{1, 235.f / 255.f, 4.f / 255.f, 1}, Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, MAGENTA{1, 0, 1, 1},
        BLUE{0, 0, 1, 1}, BlueLight{0, 0.5f, 1, 1}, CYAN{0, 1, 1, 1}, ORANGE{1, 0.65f, 0, 1},
        ORANGE_DARK{1, 0.55f, 0, 1}, UnlockedAffix{54.f / 255.f, 238.f / 255.f, 87.f / 255.f, 1},
        LockedAffix{207.f / 255.f, 209.f / 255.f, 221.f / 255.f, 1},
        // Its authored blue channel is outside 0..1; clamped to 1.
        RedSky{1, 0.4858491f, 1, 1}, Invisible{1, 1, 1, 0};
};

template <Tallowpine::Util::ReflectedEnum E>
std::vector<E> EnumCollection::AllMembers() {
    std::vector<E> out;
    for (const auto& m : Tallowpine::Util::EnumMembers<E>()) out.push_back(m.value);
    std::stable_sort(out.begin(), out.end(), [](E a, E b) {
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        return static_cast<U>(a) < static_cast<U>(b);
    });
    return out;
}

}  // namespace Framework::Data
