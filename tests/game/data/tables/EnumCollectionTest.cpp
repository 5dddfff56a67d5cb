/*
 * Pins the fixed enum lists, slot and item mappings and equip rules, then the choice of the
 * current hero. The mappings are pure lookups, while the hero lives in static state and in the
 * preferences, so the tests that touch those reset them before they end. The weapon list follows
 * the current hero, and a stored hero passes through the same fallback to Warrior as parsed text.
 */
#include "game/data/tables/EnumCollection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/tables/NameTables.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"

namespace {

using namespace Framework::Data;
using EC = EnumCollection;

TEST(EnumCollectionTest, ListsAndMappings) {
    // None stands last in the category list, so code that walks the list meets it after the real
    // categories.
    EXPECT_EQ(EC::AchievementCategories().front(), AchievementCategory::Character);
    EXPECT_EQ(EC::AchievementCategories().back(), AchievementCategory::None);
    EXPECT_EQ(EC::MaterialTypes().back(), MaterialType::XmasSock);
    EXPECT_EQ(EC::ToItemType(SlotType::Weapon), ItemType::GreatSword);
    // The two weapon slots give different item types: GreatSword for equipment and Staff for a
    // costume.
    EXPECT_EQ(EC::ToItemType(SlotType::CostumeWeapon), ItemType::Staff);
    // An item type without an entry throws; no default slot is returned for it.
    EXPECT_THROW(EC::ToCostumeSlotType(ItemType::Ring), std::out_of_range);
    EXPECT_THROW(EC::ToSlotType(ItemType::Pet), std::out_of_range);
    // Unlike ToCostumeSlotType, this mapping hands a slot without a costume counterpart back
    // unchanged.
    EXPECT_EQ(EC::EquipmentToCostumeSlot(SlotType::Ring), SlotType::Ring);
    EXPECT_EQ(EC::ToItemTypeTagBaseEquipment(ItemType::Amulet), "Jewelry");
    EXPECT_FALSE(EC::IsWeaponType(ItemType::Staff));
    // None sets no limit on the hero, so it may equip an Orb although Warrior alone may not.
    EXPECT_TRUE(EC::CanEquip(CharacterType::None, ItemType::Orb));
    EXPECT_FALSE(EC::CanEquip(CharacterType::Warrior, ItemType::Orb));
    // CharacterType is a set of flags, and one hero in the set who may use the item is enough:
    // Witch allows the Orb here, Warrior does not.
    EXPECT_TRUE(EC::CanEquip(CharacterType::Warrior | CharacterType::Witch, ItemType::Orb));
    EXPECT_TRUE(EC::CanEquip(CharacterType::Fighter, ItemType::Staff));
    EXPECT_EQ(CharacterTypeExtensions::GetAllowEquipCharacter(CharacterType::All, ItemType::Helm), CharacterType::All);
    EXPECT_TRUE(SlotTypeHelper::IsCostumeType(SlotType::CostumeWeapon));
    EXPECT_EQ(TrackerKey::DAILY_PLAY_RAID, "DAILY_PLAY_RAID");
    EXPECT_EQ(Tags::Stat_SkillDamage, "SkillDamage");
    EXPECT_EQ(Layers::IgnoreRaycast, "Ignore Raycast");
}

TEST(ConstantTest, CurrentHeroAndStoredSelection) {
    Host::LogCapture log;
    // Neither value is a single hero, so there is no id or weapon list to give: the id falls back
    // to -1, while the list throws.
    for (auto c : {CharacterType::None, CharacterType::All}) {
        Constant::CurrentCharacter = c;
        EXPECT_EQ(Constant::CurrentCharacterId(), -1);
        EXPECT_THROW(EC::CurrentWeaponTypes(), std::out_of_range);
    }
    Constant::CurrentCharacter = CharacterType::Witch;
    EXPECT_EQ(EC::CurrentWeaponTypes(), EC::WitchWeaponTypes());
    EXPECT_EQ(Constant::ParseSelectedCharacter("Witch"), CharacterType::Witch);
    // "0" is no hero, so the result is Warrior and the message checked below is logged; a number
    // alone is not the reason, as "2" gives Witch in the next test.
    EXPECT_EQ(Constant::ParseSelectedCharacter("0"), CharacterType::Warrior);
    EXPECT_TRUE(log.Contains("Current Character is null. Use default safe"));
    Constant::Reset();
    EXPECT_EQ(Constant::CurrentCharacter, CharacterType::None);
}

// The stored hero comes from the "GameSelectedCharacter" preference; nothing stored means Warrior.
TEST(ConstantTest, StoredHeroComesFromThePreference) {
    // A path that must not come into being: the last check shows that reading, SetString and Reset
    // all leave the disk alone.
    const auto folder = std::filesystem::temp_directory_path() / "constant-test-prefs-never-written";
    Host::Preferences::Reset();
    Host::Preferences::SetFolder(folder);
    Host::LogCapture log;
    EXPECT_EQ(Constant::CurrentCharacterPlayerPref(), CharacterType::Warrior);
    // Having nothing stored is the normal first start, so Warrior is returned without a warning.
    EXPECT_TRUE(log.entries().empty());
    const std::pair<const char*, CharacterType> stored[] = {
        {"Fighter", CharacterType::Fighter}, {"Witch", CharacterType::Witch}, {"2", CharacterType::Witch},
        {"witch", CharacterType::Warrior},  // exact letter case only
        {"0", CharacterType::Warrior},       {"", CharacterType::Warrior}};
    for (const auto& [text, hero] : stored) {
        Host::Preferences::SetString(Constant::SelectedCharacterPreferenceKey, text);
        EXPECT_EQ(Constant::CurrentCharacterPlayerPref(), hero) << text;
    }
    // Each fallback from a stored text logs a warning, while a text that names a hero logs none.
    EXPECT_EQ(log.texts(Host::LogLevel::Warning).size(), 3u);
    // The reset comes before the check on the folder, so it also covers a write that Reset itself
    // might make.
    Host::Preferences::Reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
