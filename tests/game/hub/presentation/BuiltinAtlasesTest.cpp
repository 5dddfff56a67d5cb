// The icon atlases in data/ against the built-in data: every device class has a full set, sprite
// keys are unique across the atlases of a set (the icon cache is keyed by the key alone), every
// icon the sheets name, or the icon database builds, resolves through its own lookup, and every
// sprite key a shipped template names ("atlas/name") is an entry of a shipped atlas.

#include <gmock/gmock.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "framework/util/EnumNames.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/scenes/GameplayScene.h"
#include "host/assets/Assets.h"
#include "host/core/Engine.h"
#include "host/sprites/SpriteAtlas.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using Framework::DeviceClass;
using Framework::IconDatabase;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path ResourcesDir() { return RowsTest::SheetsDir().parent_path() / "resources"; }

std::vector<std::string> Column(const nlohmann::json& core, const char* tab, const char* column) {
    std::vector<std::string> out;
    for (const auto& row : core.at(tab))
        if (row.contains(column) && row[column].is_string() && !row[column].get<std::string>().empty())
            out.push_back(row[column].get<std::string>());
    return out;
}

// The layout fields an image's sprite is set from, as "atlas/name" keys (empty for none). "Image"
// is a sprite key only in the shop tabs' offer rows ("DataItems"); elsewhere it may name a child.
const std::set<std::string>& SpriteKeyFields() {
    static const std::set<std::string> fields{"_tickSprite",    "_crossSprite",     "_greenArrowSprite", "_redArrowSprite",
                                              "_ticketSprite",  "DoneImage",        "weaponSprite",      "normalSprite",
                                              "availableSprite", "collectedSprite", "difficultyIcons",   "mapBackgrounds",
                                              "originalSpriteFrame"};
    return fields;
}

// Every sprite key of one template, with where it was found: the values of the fields above, an
// Image component's "sprite", and any text that starts with an atlas tag's prefix. `field` is the
// key the node sits under, `parent` the key its object sits under, `imageFields` whether that
// object is an Image component's fields.
void CollectTemplateSpriteKeys(const nlohmann::json& node, const std::string& where, const std::string& field,
                               const std::string& parent, bool imageFields,
                               std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        const bool keyField = SpriteKeyFields().count(field) > 0 || (field == "Image" && parent == "DataItems") ||
                              (field == "sprite" && imageFields);
        if (keyField ? !text.empty() : text.rfind("SpriteAt_", 0) == 0) out.emplace_back(text, where + " " + field);
        return;
    }
    if (node.is_array()) {
        for (const auto& item : node) CollectTemplateSpriteKeys(item, where, field, parent, imageFields, out);
        return;
    }
    if (!node.is_object()) return;
    const auto type = node.find("type");
    const bool image = type != node.end() && *type == "Image";
    for (const auto& [key, value] : node.items())
        CollectTemplateSpriteKeys(value, where, key, field, key == "fields" && image, out);
}

class BuiltinAtlasesTest : public ::testing::TestWithParam<DeviceClass> {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        database._atlasSets = IconDatabase::BuiltinAtlasSets();
        for (const auto& set : database._atlasSets)
            for (const auto& loader : set._atlasLoaders) {
                const auto path = ResourcesDir() / loader->AtlasResourcePath();
                ASSERT_TRUE(std::filesystem::exists(path)) << path;
                Host::Assets::RegisterResource(loader->AtlasResourcePath(), ReadText(path));
            }
        database.Initialize(GetParam(), std::make_shared<Framework::ResourceAssetCache>());
    }
    void TearDown() override { Host::Engine::Reset(); }
    IconDatabase database;
};

TEST_P(BuiltinAtlasesTest, TheSetHasEveryTagAndItsSpriteKeysAreUniqueAcrossAtlases) {
    const IconDatabase::AtlasSet* set = database.ChosenSet();
    ASSERT_NE(set, nullptr);
    std::map<std::string, std::string> owner;
    for (const std::string& tag : IconDatabase::AllTags()) {
        ASSERT_TRUE(set->HasAtlasLoader(tag)) << tag;
        const Host::SpriteAtlasPtr& atlas = set->GetSpriteLoader(tag).Atlas();
        ASSERT_NE(atlas, nullptr) << tag;
        EXPECT_EQ(atlas->tag(), tag);
        for (const auto& entry : atlas->entries()) {
            auto [it, fresh] = owner.emplace(entry.name, tag);
            EXPECT_TRUE(fresh) << entry.name << " is in " << it->second << " and " << tag;
        }
    }
}

// Runes and materials take their pictures by type from the shipped atlases, and a rune drop finds
// the frame its rune stack names.
TEST_P(BuiltinAtlasesTest, RunesAndMaterialsTakeTheirPicturesByTypeAndADropFindsTheRunesFrame) {
    using Framework::Data::RuneType;
    ItemsTest::TestRuneBag runes(
        {{RuneType::Power, 1}, {RuneType::Reality, 1}, {RuneType::Space, 2}, {RuneType::Time, 1}}, false,
        &database);
    Framework::Stages::IconDatabaseDropIcons<IconDatabase> drops(database);
    for (const auto& rune : runes.bag->RuneItems()) {
        const std::string type = Tallowpine::Util::EnumToString(rune->Type());
        EXPECT_EQ(rune->Icon(), "SpriteAt_Rune/" + type);
        EXPECT_EQ(rune->Effect()->Icon(), rune->Icon());
        EXPECT_EQ(rune->Frame(), "SpriteAt_Rune/Img_KhungRune_" + type);
        const Host::SpritePtr frame = drops.RuneFrame(rune->Frame());
        ASSERT_NE(frame, nullptr) << type;
        EXPECT_EQ(frame->name(), "Img_KhungRune_" + type);
    }
    using Framework::Data::MaterialType;
    const Framework::Items::MaterialBag materials(
        database, ItemsTest::MaterialRows({{MaterialType::Regal, {}}, {MaterialType::Ore_Weapon, {}}}));
    EXPECT_EQ(materials.MaterialItems().at(0)->Icon(), "SpriteAt_Material/Regal");
    EXPECT_EQ(materials.MaterialItems().at(1)->Icon(), "SpriteAt_Material/Ore_Weapon");
}

TEST_P(BuiltinAtlasesTest, EveryIconTheDataNamesResolvesThroughItsLookup) {
    const auto core = nlohmann::json::parse(ReadText(RowsTest::SheetsDir() / "Core.json"));
    auto expectFound = [](const Host::SpritePtr& sprite, const std::string& key) { EXPECT_NE(sprite, nullptr) << key; };
    for (const auto& key : Column(core, "ShopItemData", "ShopIconName")) expectFound(database.GetShopIcon(key), key);
    for (const auto& key : Column(core, "AchievementRankData", "IconName")) expectFound(database.GetAchievementIcon(key), key);
    for (const auto& key : Column(core, "AchievementSeriesData", "IconName")) expectFound(database.GetAchievementIcon(key), key);
    for (const auto& key : Column(core, "ArenaRankData", "IconName")) expectFound(database.GetRankIcon(key), key);
    for (const auto& key : Column(core, "ArenaRankRewardData", "RankIcon")) expectFound(database.GetRankIcon(key), key);
    for (const auto& key : Column(core, "BoosterData", "IconName")) expectFound(database.GetBoosterIcon(key), key);
    for (const auto& key : Column(core, "BoosterData", "Id")) expectFound(database.GetBoosterIconByBoosterId(key), key);
    for (const auto& key : Column(core, "ChargeSkillModel", "IconName")) expectFound(database.GetChargeSkillIcon(key), key);
    for (const auto& key : Column(core, "DailyQuestData", "QuestIcon")) expectFound(database.GetQuestIcon(key), key);
    for (const auto& key : Column(core, "DailyReward", "OverrideIcon")) expectFound(database.GetDailyRewardIcon(key), key);
    for (const auto& key : Column(core, "DailyRewardFirstMonth", "OverrideIcon")) expectFound(database.GetDailyRewardIcon(key), key);
    for (const auto& key : Column(core, "PetData", "IconName")) expectFound(database.GetPetIcon(key), key);
    for (const auto& key : Column(core, "PetData", "SkillIcon")) expectFound(database.GetPetSkillIcon(key), key);
    for (const auto& key : Column(core, "WeaponMasteryModel", "IconName")) expectFound(database.GetMasteryIcon(key), key);
    for (const auto& key : Column(core, "SkillModel", "IconName")) {
        const bool passive = key.find("_passive_") != std::string::npos;
        expectFound(passive ? database.GetPassiveSkillIcon(key) : database.GetActiveSkillIcon(key), key);
    }

    using namespace Framework::Data;
    for (CurrencyType type : EnumCollection::CurrencyTypes()) expectFound(database.GetCurrencyIcon(type), "currency");
    for (RuneType type : {RuneType::Power, RuneType::Reality, RuneType::Space, RuneType::Time}) {
        expectFound(database.GetRuneIcon(type), "rune");
        expectFound(database.GetRuneFrameIcon(type), "rune frame");
    }
    for (int m = 0; m <= 30; ++m)
        if (Tallowpine::Util::EnumName(static_cast<MaterialType>(m)) != std::string_view())
            expectFound(database.GetMaterialIcon(static_cast<MaterialType>(m)), "material " + std::to_string(m));
    for (ItemRarity rarity : {ItemRarity::Normal, ItemRarity::Magic, ItemRarity::Rare, ItemRarity::Legendary, ItemRarity::Ancient})
        expectFound(database.GetItemSlotFrame(rarity), "frame");
    for (CharacterType hero : {CharacterType::Warrior, CharacterType::Witch, CharacterType::Fighter, CharacterType::None})
        expectFound(database.GetAvatar(hero), IconDatabase::GetAvatarKey(hero));
    for (ItemType mastery : {ItemType::GreatSword, ItemType::Bow, ItemType::Hammer, ItemType::Orb, ItemType::Fighter})
        expectFound(database.GetMasteryIcon(mastery), "mastery");
    expectFound(database.GetVipIcon(), "vip");
    expectFound(database.GetRandomRuneIcon(), "random rune");
    expectFound(database.GetGoldTicketIcon(), "gold ticket");
    expectFound(database.GetStaminaIcon(), "stamina");
    expectFound(database.GetCraftEnergyIcon(), "craft energy");
    expectFound(database.GetExpIcon(), "exp");
    expectFound(database.GetArenaTicketIcon(), "arena ticket");
}

// Every item the sheets can make shows its icon: equipment of every set (or none) and base row, a weapon drop
// of every set and weapon type (the set followed by the type, as the drop asks), and every costume.
// The keys are built as the item and costume factories build them.
TEST_P(BuiltinAtlasesTest, EveryBuiltinItemFindsItsIcon) {
    const auto core = nlohmann::json::parse(ReadText(RowsTest::SheetsDir() / "Core.json"));
    std::set<std::string> weaponTypes;
    std::vector<const nlohmann::json*> equipment;
    for (const auto& row : core.at("BaseEquipmentData")) {
        const std::string tags = row.value("Tags", "");
        if (tags.find("Costume") != std::string::npos || row.value("ItemType", "") == "Pet") continue;
        equipment.push_back(&row);
        if (row.value("Slot", "") == "Weapon") weaponTypes.insert(row.value("ItemType", ""));
    }
    ASSERT_FALSE(equipment.empty());
    ASSERT_EQ(weaponTypes.size(), 5u);
    auto expectFound = [this](const std::string& key) { EXPECT_NE(database.GetItemIcon(key), nullptr) << key; };
    // An item made without a set (the starting gear) has no prefix.
    std::vector<std::string> prefixes{""};
    for (const auto& set : core.at("EquipmentSetData")) {
        const std::string graphic = set.value("GraphicSetId", "");
        prefixes.push_back(graphic.empty() ? set.value("Id", "") : graphic);
        prefixes.push_back(set.value("Id", ""));
    }
    for (const std::string& prefix : prefixes) {
        for (const auto* row : equipment) expectFound(prefix + row->value("BaseName", ""));
        for (const auto& weapon : weaponTypes) expectFound(prefix + weapon);
    }
    for (const auto& costume : core.at("CostumeData")) expectFound(costume.value("SetId", "") + costume.value("ItemType", ""));
}

// A key names the atlas by its tag and the sprite by its name; a bare name, an unknown tag or a
// name the atlas lacks shows nothing on the phone.
TEST_P(BuiltinAtlasesTest, EverySpriteAShippedTemplateNamesIsInItsAtlas) {
    const std::filesystem::path root = RowsTest::SheetsDir().parent_path() / "templates";
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string where = std::filesystem::relative(entry.path(), root).generic_string();
        CollectTemplateSpriteKeys(nlohmann::json::parse(ReadText(entry.path())), where, "", "", false, keys);
    }
    // The cells and lines the game builds in code rather than from a file.
    Framework::Items::ItemSlotTemplates::Register();
    Framework::ItemInfoTemplates::Register();
    const auto slot = Host::TemplateRegistry::Get(Framework::Items::ItemSlotFactory::InventorySlotPath);
    const auto setLine = Host::TemplateRegistry::Get(Framework::ItemInfoTemplates::SetLinePath);
    ASSERT_TRUE(slot && setLine);
    const auto* inventorySlot = slot->GetComponent<Framework::InventorySlot>();
    const auto* setAffix = setLine->GetComponent<Framework::SetAffixView>();
    ASSERT_TRUE(inventorySlot && setAffix);
    for (const std::string* key : {&inventorySlot->_greenArrowSprite, &inventorySlot->_redArrowSprite,
                                   &setAffix->_tickSprite, &setAffix->_crossSprite})
        keys.emplace_back(*key, "built in code");

    // The walk must reach the known users, or a renamed field would pass unseen.
    auto named = [&keys](const std::string& key) {
        return std::any_of(keys.begin(), keys.end(), [&key](const auto& k) { return k.first == key; });
    };
    EXPECT_TRUE(named("SpriteAt_General/Icon_Tick"));
    EXPECT_TRUE(named("SpriteAt_Material/Divine"));
    std::vector<std::string> missing;
    for (const auto& [key, where] : keys) {
        const std::size_t slash = key.find('/');
        const std::string tag = slash == std::string::npos ? std::string() : key.substr(0, slash);
        const bool found = !tag.empty() && database.ChosenSet()->HasAtlasLoader(tag) &&
                           database.GetIcon(key.substr(slash + 1), tag, false) != nullptr;
        if (!found) missing.push_back(key + " (" + where + ")");
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceClass, BuiltinAtlasesTest,
                         ::testing::Values(DeviceClass::LowEnd, DeviceClass::MidEnd, DeviceClass::HighEnd),
                         [](const auto& info) { return std::string(Framework::ToString(info.param)); });

}  // namespace
