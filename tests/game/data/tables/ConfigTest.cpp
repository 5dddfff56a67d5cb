/*
 * Checks how Config turns the key and value rows of three sheets into static typed values, and how
 * play-test presets are loaded. The fixture builds fresh sheets for each test; constructing a
 * Config publishes the values, which are then mostly read through the class and not the object.
 * That state outlives the object, so the fixture resets it after each test. A constructor that
 * throws must leave the published values as they were. The preset tests cover two sources,
 * registered factories and resource files.
 */
#include "game/data/tables/Config.h"

#include <gtest/gtest.h>

#include "framework/singletons/BuiltInDataAssets.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include <nlohmann/json.hpp>

namespace {

using namespace Framework::Data;

// A complete, readable set for the sheet Core: the failure tests rename or spoil a single row and
// rely on the rest being valid. ExpandBagValue is also reached by its index, 3, so the order of
// the pairs matters.
std::vector<std::pair<std::string, std::string>> CoreKeys() {
    return {{"ArenaAdsReward", "10"},          {"MaxArenaAds", "5"},
            {"StaringBagCapacity", "40"},      {"ExpandBagValue", "25"},
            {"MaximumBagCapacity", "100"},     {"ExpandBagGemCost", "50"},
            {"GoldRewardGainPerLevel", "0.5"}, {"GemRewardGainPerLevel", "0.1"},
            {"StaminaRewardGainPerLevel", "0"}, {"MaxMasteryBuyPoints", "3"},
            {"MasteryPointPrice", " 200 "},    {"RaidModeUnlockStage", "12"}};
}
std::vector<std::pair<std::string, std::string>> RaidKeys() {
    return {{"RaidWinTimeCondition", "60"}, {"MaxRaidMonster", "30"}, {"MinimumSpawnTimeInterval", "0.75"}};
}
std::vector<std::pair<std::string, std::string>> XmasKeys() {
    return {{"MissLoginGemPrice", "20"},         {"NormalMapWinSock", "1"},          {"HardMapWinSock", "2"},
            {"ExpertMapWinSock", "3"},           {"MasterMapWinSock", "4"},          {"ChargeEvent_NormalMonster", "1"},
            {"ChargeEvent_EliteMonster", "3"},   {"ChargeEvent_BossMonster", "10"},  {"ChargeEvent_WinRaid", "5"},
            {"ChargeEvent_WinArena", "7"}};
}

// Each row is its own shared object, so a test can change a key or a value in place through sheets
// before it builds a Config.
ConfigSheet Sheet(std::string name, const std::vector<std::pair<std::string, std::string>>& keys) {
    ConfigSheet sheet{std::move(name), {}};
    for (const auto& [k, v] : keys) sheet.rows.push_back(std::make_shared<GeneralConfig>(GeneralConfig{k, v}));
    return sheet;
}

class ConfigTest : public ::testing::Test {
protected:
    void TearDown() override { Config::Reset(); }
    std::vector<ConfigSheet> sheets{Sheet("Core", CoreKeys()), Sheet("Raid", RaidKeys()), Sheet("Xmas", XmasKeys())};
    int level = 7;
    // Captures this and reads level at each call, so a test can change the field after the Config
    // is built.
    Config::PlayerLevelSource levelSource = [this] { return level; };
};

TEST_F(ConfigTest, ReadsTypedValuesAndKeepsOtherKeysAsText) {
    Config config(sheets, levelSource);
    EXPECT_EQ(Config::StartingEquipmentBagCapacity, 40);
    // The sheet holds this number as " 200 ", so spaces around a value must not make it
    // unreadable.
    EXPECT_EQ(Config::MasteryPointPrice, 200);
    EXPECT_FLOAT_EQ(Config::MinimumSpawnTimeInterval, 0.75f);
    // The sock wins are kept per difficulty as text, hence "4" and not 4.
    EXPECT_EQ(Config::XmasSockWin->at(Difficulty::Master), "4");
    EXPECT_EQ(Config::ChargeEvent_WinArena, 7);
    // A key without a typed check here can still be asked for by name, and its text comes back
    // unchanged; an unknown key gives nullopt and does not throw.
    EXPECT_EQ(config.GetConfigValue("RaidModeUnlockStage"), "12");
    EXPECT_EQ(config.GetConfigValue("Nope"), std::nullopt);
    EXPECT_EQ(Config::EquipmentBagMaxExpandCount(), 2);  // (100 - 40) / 25
}

TEST_F(ConfigTest, RewardScalingFollowsThePlayerLevel) {
    Config config(sheets, levelSource);
    EXPECT_EQ(Config::ScaleCurrencyToPlayerLevel(CurrencyType::Gold, 10), 13);  // 0.5 x 7 + 10 = 13.5
    EXPECT_EQ(Config::ScaleToPlayerLevel(10, 0.5f), 13);
    // The stamina gain in the sheet is 0, so 0 x 7 + 5 leaves the amount as it was.
    EXPECT_EQ(Config::ScaleStaminaToPlayerLevel(5), 5);
    // None of the sheets has a gain for this currency, and asking for one throws instead of
    // returning the amount unscaled.
    EXPECT_THROW(Config::ScaleCurrencyToPlayerLevel(CurrencyType::GoldDungeonTicket, 1), std::out_of_range);
    EXPECT_EQ(Config::ArenaAdsGemAmount(), 13);
    // Nothing is rebuilt after this change: the smaller amount below shows that the level is asked
    // for at each call and not stored when the Config is made.
    level = 1;
    EXPECT_EQ(Config::ArenaAdsGemAmount(), 10);
}

TEST_F(ConfigTest, RepeatedKeyAcrossSheetsFailsNamingKeyAndSheets) {
    // Core already has MaxArenaAds with 5. A different value must not simply win by coming later,
    // so the repeat is an error.
    sheets[2].rows.push_back(std::make_shared<GeneralConfig>(GeneralConfig{"MaxArenaAds", "9"}));
    try {
        Config config(sheets, levelSource);
        FAIL();
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "Config key 'MaxArenaAds' appears twice: in sheet 'Core' and in sheet 'Xmas'");
    }
}

TEST_F(ConfigTest, MissingOrUnreadableKeyFailsAndKeepsEarlierValues) {
    // The reader looks for the spelling "StaringBagCapacity", as the sheets have it, so a row with
    // the other spelling counts as missing.
    for (auto& row : sheets[0].rows)
        if (row->ConfigName == "StaringBagCapacity") row->ConfigName = "StartingBagCapacity";
    try {
        Config config(sheets, levelSource);
        FAIL();
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "Config key 'StaringBagCapacity' is missing from the sheets Core, Raid, Xmas");
    }
    // ExpandBagValue is present and holds 25, yet the old 1 is still in force: one missing key
    // keeps the readable ones from being published too.
    EXPECT_EQ(Config::EquipmentBagExpandValue, 1);

    // The renamed row is still in the old list, so the sheets are built again; otherwise the
    // second failure would have the first one's cause.
    sheets = {Sheet("Core", CoreKeys()), Sheet("Raid", RaidKeys()), Sheet("Xmas", XmasKeys())};
    // Row 0 of Raid is RaidWinTimeCondition. The trailing letter makes the whole text unreadable;
    // it is not cut down to 60.
    sheets[1].rows[0]->ConfigValue = "60s";
    EXPECT_THROW(Config(sheets, levelSource), ConfigError);
    // The Raid sheet gives 30 here, so 0 shows that nothing of the failed Config was published.
    EXPECT_EQ(Config::MaxRaidMonster, 0);
}

TEST_F(ConfigTest, ExpandValueZeroGivesNoExpansions) {
    // Row 3 is ExpandBagValue, the divisor in (100 - 40) / 25. With 0 the count has to be answered
    // without dividing.
    sheets[0].rows[3]->ConfigValue = "0";
    Config config(sheets, levelSource);
    EXPECT_EQ(Config::EquipmentBagMaxExpandCount(), 0);
}

TEST_F(ConfigTest, ReadsTheGeneralConfigRowsOfThreeAssets) {
    auto registry = std::make_shared<RowTypeRegistry>();
    registry->Register<GeneralConfig>();
    auto serializer = std::make_shared<RSDSerializerDefaultLit>(registry);
    auto asset = [&](const char* name, const std::vector<std::pair<std::string, std::string>>& keys) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        // The braces make one JSON object per row, because each inner pair starts with a string;
        // the explicit array above keeps a sheet without rows an array as well.
        for (const auto& [k, v] : keys) rows.push_back({{"ConfigName", k}, {"ConfigValue", v}});
        // "GeneralConfig" names the sheet both in the type map and in the JSON, so the two have to
        // match.
        RSDAsset a(name, {{"GeneralConfig", "Framework.GeneralConfig"}}, nlohmann::ordered_json{{"GeneralConfig", rows}}.dump());
        // Init has to run before the asset is handed on, since it is what reads the text into rows
        // with the serializer.
        a.Init(serializer);
        return a;
    };
    // Gives the same results as sheets built by hand, but by way of JSON text, row types and the
    // serializer.
    const auto config = Config::FromAssets(asset("Core", CoreKeys()), asset("Raid", RaidKeys()), asset("Xmas", XmasKeys()),
                                           levelSource);
    EXPECT_EQ(Config::MaxRaidMonster, 30);
    EXPECT_EQ(config.GetConfigValue("RaidModeUnlockStage"), "12");
}

}  // namespace

namespace {

using namespace Framework::Data;

TEST(ConfigPlayTestStatTest, LoadsTheHerosPresetByMemberName) {
    using Tallowpine::Singletons::BuiltInDataAssets;
    // The key is a path ending in the hero's member name, which is how
    // LoadPlayTestStat(CharacterType::Warrior) arrives at this factory.
    BuiltInDataAssets::Register<PlayTestStat>("ScriptableObjects/PlayTestStat_Warrior", [] {
        return std::make_shared<PlayTestStat>(PlayTestStat{{{"Attack", 120.f}, {"Defense", 40.f}}});
    });
    const auto warrior = Config::LoadPlayTestStat(CharacterType::Warrior);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->Get("Attack"), 120.f);
    // A stat that the preset lacks gives nullopt, so it can be told from a stat of 0.
    EXPECT_EQ(warrior->Get("Speed"), std::nullopt);
    // The next test expects Warrior to come from a file, so the registered preset must not stay
    // behind.
    BuiltInDataAssets::Reset();
}

// Unregistered, a preset comes from the data's resources; a hero without a file has none, and a
// file in another shape is refused with the file named.
TEST(ConfigPlayTestStatTest, ReadsTheDatasPresetFileAndRefusesAMalformedOne) {
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("resources/ScriptableObjects/PlayTestStat_Warrior.json",
               R"({"Stats": [{"Name": "Hp", "Value": 90}, {"Name": "Damage", "Value": 11.5}]})");
    // The value is the text "90" and not a number. It is refused rather than converted, and the
    // whole preset becomes null.
    files->Add("resources/ScriptableObjects/PlayTestStat_Witch.json",
               R"({"Stats": [{"Name": "Hp", "Value": "90"}]})");
    // Valid JSON, but an array at the top, so there is no object to hold a "Stats" list.
    files->Add("resources/ScriptableObjects/PlayTestStat_Fighter.json", R"([1, 2])");
    Host::Files::SetSource(files);
    Host::LogCapture log;
    const auto warrior = Config::LoadPlayTestStat(CharacterType::Warrior);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->Stats, (std::vector<PlayTestStat::Stat>{{"Hp", 90.f}, {"Damage", 11.5f}}));
    EXPECT_EQ(Config::LoadPlayTestStat(CharacterType::Witch), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("resources/ScriptableObjects/PlayTestStat_Witch.json: a stat needs"));
    EXPECT_EQ(Config::LoadPlayTestStat(CharacterType::Fighter), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("PlayTestStat_Fighter.json hold no \"Stats\" list"));
    EXPECT_EQ(Config::LoadPlayTestStat(CharacterType::None), nullptr);
    // Puts back the usual file source; without this the loop below would still read the three
    // files held in memory.
    Host::Files::Reset();

    // The built-in data has one for each hero.
    for (const CharacterType hero : {CharacterType::Warrior, CharacterType::Witch, CharacterType::Fighter})
        EXPECT_NE(Config::LoadPlayTestStat(hero), nullptr) << Tallowpine::Util::EnumToString(hero);
}

}  // namespace
