/*
 * Exercises icon lookup from sprite name to atlas: which atlas is searched first, what is returned
 * when a sprite is absent, and when atlases are loaded, counted and released. The fixture
 * registers small JSON atlases with the host and gives the database loaders for them, keeping the
 * same loader objects so that the tests can read their reference counts. A lookup goes through the
 * shared asset cache, and only a fetch that misses it raises a count. At a scene change the cache
 * is cleared first, and then the atlases with a count of zero are unloaded. The last tests cover
 * the rich text tags and the cache on its own.
 */
#include "game/features/items/EquipableItem.h"
#include <gtest/gtest.h>

#include "game/features/items/ui/IconDatabase.h"
#include "host/assets/Assets.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/sprites/SpriteAtlas.h"

namespace {

using Framework::IconDatabase;
using Framework::ResourceAssetCache;
using Framework::SpriteAtlasLoader;

// Writes the atlas JSON by hand. For tag T with names A and B the sprites array holds two objects,
// one named A and one named B, parted by a comma that is left out while the text is still empty.
// Names are not escaped, so they must contain no quotes or backslashes.
std::string Atlas(const std::string& tag, std::initializer_list<const char*> names) {
    std::string sprites;
    for (const char* name : names) sprites += std::string(sprites.empty() ? "" : ",") + "{\"name\":\"" + name + "\"}";
    return "{\"tag\":\"" + tag + "\",\"sprites\":[" + sprites + "]}";
}

class IconDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        // The helm's plain name exists only in the costume atlas, as the basic atlas has it with a
        // suffix, so the atlas tag of a found sprite tells which atlas answered.
        Add(IconDatabase::CostumeItemTag, {"Icon_Helm_01"});
        Add(IconDatabase::ItemTag, {"Icon_Helm_01_basic", "Icon_Sword_01"});
        Add(IconDatabase::CurrencyTag, {"Icon_Currency_Gold"});
        Add(IconDatabase::RuneTag, {"Power"});
        // The LowEnd set has no loaders and stands first. If Initialize took the first set instead
        // of the one matching the device class, the lookups would find no atlas.
        IconDatabase::AtlasSet low;
        low._deviceClass = Framework::DeviceClass::LowEnd;
        database._atlasSets.push_back(low);
        // The set is copied into the database, while the loaders inside it are shared pointers.
        // Counts therefore show through the fixture's map, but an atlas added to the fixture's set
        // later does not reach the database by itself.
        database._atlasSets.push_back(set);
        database.Initialize(Framework::DeviceClass::HighEnd, cache);
    }
    void TearDown() override { Host::Engine::Reset(); }
    // Registers the JSON under the path the loader will ask for, then keeps one loader in two
    // places: in the set for the database and in the map for the assertions.
    void Add(const std::string& tag, std::initializer_list<const char*> names) {
        const std::string path = "atlases/HighEnd/" + tag + ".json";
        Host::Assets::RegisterResource(path, Atlas(tag, names));
        loaders[tag] = std::make_shared<SpriteAtlasLoader>(tag, path);
        set._atlasLoaders.push_back(loaders[tag]);
    }
    IconDatabase::AtlasSet set;
    std::map<std::string, std::shared_ptr<SpriteAtlasLoader>> loaders;
    std::shared_ptr<ResourceAssetCache> cache = std::make_shared<ResourceAssetCache>();
    IconDatabase database;
};

TEST_F(IconDatabaseTest, TheCostumeAtlasIsTriedBeforeTheBasicOne) {
    auto sprite = database.GetItemIcon("Icon_Helm_01");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->atlasTag(), IconDatabase::CostumeItemTag);
    // A hit in the costume atlas ends the search, so the basic atlas is not even loaded.
    EXPECT_FALSE(loaders[IconDatabase::ItemTag]->IsLoaded());
    auto basic = database.GetItemIcon("Icon_Sword_01");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->atlasTag(), IconDatabase::ItemTag);
    EXPECT_EQ(database.GetLootIcon("Power")->atlasTag(), IconDatabase::RuneTag);
    EXPECT_EQ(database.GetCurrencyIcon(Framework::Data::CurrencyType::Gold)->name(), "Icon_Currency_Gold");
}

TEST_F(IconDatabaseTest, ACacheHitLeavesEveryReferenceCountAlone) {
    auto first = database.GetIcon("Icon_Sword_01", IconDatabase::ItemTag, false);
    EXPECT_EQ(loaders[IconDatabase::ItemTag]->RefCount, 1);
    // The second call names another atlas, yet gets the first sprite back: the cache is keyed by
    // sprite name and the tag plays no part in a hit.
    auto again = database.GetIcon("Icon_Sword_01", IconDatabase::CurrencyTag, false);
    EXPECT_EQ(again, first);  // the cached object, not a new fetch
    EXPECT_EQ(loaders[IconDatabase::ItemTag]->RefCount, 1);
    EXPECT_EQ(loaders[IconDatabase::CurrencyTag]->RefCount, 0);
    EXPECT_EQ(Host::SpriteAtlases::loadCount("atlases/HighEnd/SpriteAt_ItemBasic.json"), 1);
}

TEST_F(IconDatabaseTest, AtSceneChangeAtlasesWithCountZeroAreReleasedAndLoadAgainWhenNeeded) {
    database.GetIcon("Icon_Sword_01", IconDatabase::ItemTag, false);
    database.GetIcon("Icon_Sword_01", IconDatabase::CurrencyTag, false);  // loads the currency atlas, counts nothing
    EXPECT_TRUE(loaders[IconDatabase::CurrencyTag]->IsLoaded());
    // The hub's scene change: temporary cache entries first, then the unused atlases.
    cache->Clear();
    // Clearing the cache does not lower the counts. The item atlas still has its 1 and stays
    // loaded, while the currency atlas has 0 and goes.
    database.ReleaseUnusedAtlases();
    EXPECT_FALSE(loaders[IconDatabase::CurrencyTag]->IsLoaded());
    EXPECT_TRUE(loaders[IconDatabase::ItemTag]->IsLoaded());
    database.GetCurrencyIcon(Framework::Data::CurrencyType::Gold);
    // The load count is cumulative: one load from the lookup that ended in a cache hit, and a
    // second after the release.
    EXPECT_EQ(Host::SpriteAtlases::loadCount("atlases/HighEnd/SpriteAt_Currency.json"), 2);
}

TEST_F(IconDatabaseTest, TheHostsAtlasRequestsAreAnsweredAndCounted) {
    Host::SpriteAtlasPtr given;
    // The callback runs before RequestAtlas returns, which is why the result can be checked on the
    // next line.
    EXPECT_TRUE(Host::SpriteAtlases::RequestAtlas(IconDatabase::RuneTag, [&](Host::SpriteAtlasPtr a) { given = a; }));
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(loaders[IconDatabase::RuneTag]->RefCount, 1);
    Host::LogCapture log;
    // An unknown tag still runs the callback, with null: the variable held the rune atlas until
    // now and is overwritten.
    Host::SpriteAtlases::RequestAtlas("SpriteAt_Flag", [&](Host::SpriteAtlasPtr a) { given = a; });
    EXPECT_EQ(given, nullptr);
    EXPECT_TRUE(log.Contains("There is no AtlasLoader of tag: SpriteAt_Flag"));
}

TEST_F(IconDatabaseTest, LookupsBuildTheirKeysAndFallBackInTheirOwnOrder) {
    using Framework::Data::CharacterType;
    using Framework::Data::ItemRarity;
    Add(IconDatabase::MenuUI, {"Icon_Avatar_Warrior", "Ach_Menu"});
    Add(IconDatabase::AchievementTag, {"Ach_Own"});
    Add(IconDatabase::ItemFrameTag, {"Rare", "Legendary", "Ancient"});
    Add(IconDatabase::MasteryTag, {"Icon_Mastery_GreatSword"});
    Add(IconDatabase::BoosterTag, {"Icon_Booster_Exp"});
    // The database works on its own copy of the set, so the extended set has to replace the
    // HighEnd entry at the back, and Initialize must run again to take in the new loaders.
    database._atlasSets.back() = set;
    database._defaultAvatar = std::make_shared<Host::Sprite>("Default", "", "", Host::SpriteRect{});
    database._ingameGoldIcon = std::make_shared<Host::Sprite>("Coin", "", "", Host::SpriteRect{});
    database.Initialize(Framework::DeviceClass::HighEnd, cache);

    EXPECT_EQ(IconDatabase::GetAvatarKey(static_cast<CharacterType>(3)), "Icon_Avatar_Khung");
    EXPECT_EQ(database.GetAvatar(CharacterType::Warrior)->name(), "Icon_Avatar_Warrior");
    EXPECT_EQ(database.GetAvatar(CharacterType::Witch), database._defaultAvatar);  // no sprite
    EXPECT_EQ(database.GetAvatar(std::string()), database._defaultAvatar);
    // Each name is in just one of the two atlases, so an achievement lookup has to reach both.
    EXPECT_EQ(database.GetAchievementIcon("Ach_Own")->atlasTag(), IconDatabase::AchievementTag);
    EXPECT_EQ(database.GetAchievementIcon("Ach_Menu")->atlasTag(), IconDatabase::MenuUI);
    // The costume frame for Ancient is the Rare one even though the atlas has an Ancient sprite;
    // the item frame below does use that sprite.
    EXPECT_EQ(database.GetCostumeSlotFrame(ItemRarity::Ancient)->name(), "Rare");
    EXPECT_EQ(database.GetCostumeSlotFrame(ItemRarity::Legendary)->name(), "Legendary");
    EXPECT_EQ(database.GetItemSlotFrame(ItemRarity::Ancient)->name(), "Ancient");
    EXPECT_EQ(database.GetMasteryIcon(Framework::Data::ItemType::GreatSword)->name(), "Icon_Mastery_GreatSword");
    EXPECT_EQ(database.GetBoosterIconByBoosterId("Exp")->name(), "Icon_Booster_Exp");
    EXPECT_EQ(database.GetQuestIcon(""), nullptr);
    EXPECT_EQ(database.GetCountryFlag("vn"), nullptr);  // no flag atlas in this set
    EXPECT_EQ(database.GetGoldInGameIcon(), database._ingameGoldIcon);
    EXPECT_EQ(database.CurrencyKeyLookup().at(Framework::Data::CurrencyType::GoldDungeonTicket),
              "Icon_Currency_GoldDungeonTicket");
    // A currency without an entry in the key table throws rather than giving a null sprite.
    EXPECT_THROW(database.GetCurrencyIcon(static_cast<Framework::Data::CurrencyType>(9)), std::out_of_range);

    // An item's set-specific icon wins over its own.
    const auto item = [](const char* setId) {
        // The set id doubles as the icon name. Icon_Helm_01 is a known sprite and wins, while Set9
        // matches nothing and the lookup falls back to the item's own Icon_Sword_01. This local
        // hides the fixture's member of the same name.
        auto set = std::make_shared<Framework::EquipmentSetData>();
        set->Id = setId;
        return Framework::Items::EquipableItem::Create(Framework::Data::ItemType::Helm, Framework::Data::SlotType::Helm,
                                                       "Icon_Sword_01", "", set, "", "", 1, 1, 1, Framework::Data::ItemRarity::Normal,
                                                       {}, 0.f, 0.f, 0, Framework::Data::CharacterType::None);
    };
    EXPECT_EQ(database.GetItemIcon(*item("Icon_Helm_01"))->name(), "Icon_Helm_01");
    EXPECT_EQ(database.GetItemIcon(*item("Set9"))->name(), "Icon_Sword_01");
}

TEST(TextMeshIconKeyTest, CurrencyAndEnergyTagsFollowTheAmount) {
    using Framework::TextMeshIconKey;
    using Framework::Data::CurrencyType;
    EXPECT_EQ(TextMeshIconKey::ToCurrencyRichText(12.9f, CurrencyType::Gem), "12<sprite=1>");
    // Fractions are cut toward zero, not floored: 12.9 gives 12, and -2.7 gives -2 rather than -3.
    EXPECT_EQ(TextMeshIconKey::ToCurrencyRichText(-2.7f, CurrencyType::Gem), "-2<sprite=1>");
    EXPECT_EQ(TextMeshIconKey::ToCurrencyRichText(5, CurrencyType::Gold), "5<sprite=0>");
    EXPECT_EQ(TextMeshIconKey::ToCurrencyRichText(std::string("x"), CurrencyType::GoldDungeonTicket), "x<sprite=5>");
    // A currency with no tag of its own falls back to the tag used for Gold.
    EXPECT_EQ(TextMeshIconKey::GetCurrencyIconKey(static_cast<CurrencyType>(7)), "<sprite=0>");
    EXPECT_EQ(TextMeshIconKey::ToStaminaRichText(3), "3<sprite=2>");
    EXPECT_EQ(TextMeshIconKey::ToArenaTicketRichText(3), "3<sprite=4>");
    EXPECT_EQ(TextMeshIconKey::ToGoldTicketRichText(3), "3<sprite=5>");
    EXPECT_EQ(TextMeshIconKey::ToCraftEnergyRichText(3), "3<sprite=6>");
}

TEST(AssetCacheTest, TemporaryEntriesGoAtClearAndMismatchesAreLogged) {
    Host::Engine::Reset();
    ResourceAssetCache cache;
    // The last argument decides whether an entry survives Clear: a is temporary and goes, b is
    // kept.
    cache.CacheAsset("a", std::make_shared<int>(1), false);
    cache.CacheAsset("b", std::make_shared<int>(2), true);
    Host::LogCapture log;
    // A second entry under a used id is logged and dropped, so b still reads 2 after the clear and
    // not 3.
    cache.CacheAsset("b", std::make_shared<int>(3), true);
    EXPECT_TRUE(log.Contains("Duplicate caching id b"));
    EXPECT_EQ(cache.GetCache<Host::Sprite>("b"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Cached asset id b expects type of "));
    cache.Clear();
    EXPECT_FALSE(cache.HasCache("a"));
    EXPECT_EQ(*cache.GetCache<int>("b"), 2);
    EXPECT_EQ(cache.GetCache<int>("never"), nullptr);
    EXPECT_TRUE(log.Contains("Duplicate caching id never"));
    std::shared_ptr<int> out;
    // A null asset never counts as a hit, even when it was cached as a lasting entry.
    cache.CacheAsset<int>("empty", nullptr, true);
    EXPECT_FALSE(cache.TryGetCache("empty", out));

    SpriteAtlasLoader loader("SpriteAt_Rune", "atlases/none.json");
    loader.RefCount = 3;
    loader.UnloadAtlas();  // never loaded: nothing changes
    EXPECT_EQ(loader.RefCount, 3);
}

}  // namespace
