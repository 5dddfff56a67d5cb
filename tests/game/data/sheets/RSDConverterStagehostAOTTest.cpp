/*
 * Checks the cell rules of RSDConverterStagehostAOT by feeding it literal cell texts and comparing
 * the typed results. A single table drives the bulk of it: each entry pairs a cell with a check
 * that calls Convert for one target type, and one loop runs them all under a trace naming the
 * rule. Three outcomes are kept apart throughout: a value, no value (nullopt), and a
 * CellFormatError. Further tests cover the empty cell, the TryParse functions that report failure
 * in their result instead of throwing, and the debug text of the parameter records.
 */
#include "game/data/sheets/RSDConverterStagehostAOT.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/data/tables/GameEnums.h"
#include "host/log/Log.h"

namespace {

using namespace Framework::Data;
using C = RSDConverterStagehostAOT;

// The target type lives only inside check, so cells for unrelated types can share one table. The
// expectation text is never compared; it only labels a failure.
struct CellCase {
    const char* cell;
    const char* expectation;
    std::function<void(std::string_view)> check;
};

// Builds a check that passes only if the conversion throws CellFormatError; returning a value,
// returning nullopt or throwing another type all fail it. T can't be deduced and must be written
// out at the call.
template <class T>
auto Fails() {
    return [](std::string_view cell) { EXPECT_THROW(C::Convert<T>(cell), CellFormatError) << cell; };
}

// Every example cell of the converter's rules, each converted or failed as the rules say.
TEST(RSDConverterStagehostAOTTest, ConvertsEveryDocumentedCell) {
    // Neighbouring entries often hold nearly the same cell, because the rules change with the
    // target type: "1,,3" fails as List<int> but gives {1, 0, 3} as std::vector<int>. When a rule
    // changes, look at its counterpart for the other container too.
    const std::vector<CellCase> cases = {
        {"Currency;Gold;100", "LootParams", [](auto cell) {
             EXPECT_EQ(*C::Convert<LootParams>(cell), LootParams(LootType::Currency, "Gold", "100"));
         }},
        {"currency;Gold;100", "loot type letter case counts", Fails<LootParams>()},
        {"Currency ; Gold ; 100", "blanks removed", [](auto cell) {
             EXPECT_EQ(*C::Convert<LootParams>(cell), LootParams(LootType::Currency, "Gold", "100"));
         }},
        {"1;Gold;5", "loot type by number", [](auto cell) {
             EXPECT_EQ(C::Convert<LootParams>(cell)->LootType, LootType::Item);
         }},
        {"Stamina", "loot without parameters", [](auto cell) {
             EXPECT_EQ(*C::Convert<LootParams>(cell), LootParams(LootType::Stamina, std::vector<std::string>{}));
         }},
        {"(Currency;Gold;100),(Stamina;5),", "array of LootParams, trailing comma adds nothing", [](auto cell) {
             EXPECT_EQ(*C::Convert<std::vector<LootParams>>(cell),
                       (std::vector<LootParams>{{LootType::Currency, "Gold", "100"}, {LootType::Stamina, "5"}}));
         }},
        {"(Currency;Gold;100)\n(Stamina;5)", "line feeds are not separators", [](auto cell) {
             // The line feed and parentheses vanish without leaving a separator, so the cell
             // becomes "Currency;Gold;100Stamina;5". Cut at the semicolons, that is one entry
             // whose second parameter is "100Stamina", not two entries.
             EXPECT_EQ(*C::Convert<std::vector<LootParams>>(cell),
                       (std::vector<LootParams>{{LootType::Currency, "Gold", "100Stamina", "5"}}));
         }},
        {"(Currency;Gold;1),,(Stamina;5)", "an empty middle loot piece fails", Fails<std::vector<LootParams>>()},
        {"50;Item;Sword", "LootDropParams", [](auto cell) {
             // The first part is the weight and the rest is read as an ordinary loot entry: 50,
             // then "Item;Sword".
             const auto drop = *C::Convert<LootDropParams>(cell);
             EXPECT_FLOAT_EQ(drop.Weight, 50.f);
             EXPECT_EQ(drop.LootParams, LootParams(LootType::Item, "Sword"));
         }},
        {"heavy;Item;Sword", "drop weight must be a number", Fails<LootDropParams>()},
        {"50", "drop needs weight and type", Fails<LootDropParams>()},
        {"(10;Item;Sword),(5.5;Currency;Gold;3),", "array of drops", [](auto cell) {
             const auto drops = *C::Convert<std::vector<LootDropParams>>(cell);
             // ASSERT_EQ returns from this lambda only. It stops the indexing below when the size
             // is wrong, while the loop still goes on to the next case.
             ASSERT_EQ(drops.size(), 2u);
             EXPECT_FLOAT_EQ(drops[1].Weight, 5.5f);
         }},
        {"(x2;IconGold;Currency;Gold;100), (x1;IconGem;Currency;Gem;5)", "array of icon loot", [](auto cell) {
             const auto icons = *C::Convert<std::vector<IconLootParams>>(cell);
             ASSERT_EQ(icons.size(), 2u);
             EXPECT_EQ(icons[1], IconLootParams("x1", "IconGem", {LootType::Currency, "Gem", "5"}));
         }},
        {"(x2;IconGold)", "icon loot needs a loot type", Fails<std::vector<IconLootParams>>()},
        {"(Stat; Hp; Flat; 1; 5),\r\n(Socket;1),", "array of affixes: blanks and line breaks removed", [](auto cell) {
             // In an array the blanks inside each piece go as well, so " Hp" becomes "Hp". The
             // single affix in the next case keeps that blank.
             const auto affixes = *C::Convert<std::vector<AffixParams>>(cell);
             ASSERT_EQ(affixes.size(), 2u);
             EXPECT_EQ(affixes[0].Params, (std::vector<std::string>{"Stat", "Hp", "Flat", "1", "5"}));
         }},
        {"Stat; Hp", "a single affix keeps its blanks", [](auto cell) {
             EXPECT_EQ(C::Convert<AffixParams>(cell)->Params, (std::vector<std::string>{"Stat", " Hp"}));
         }},
        {"(Elite;3;Orc), (Chest)", "array of stage events", [](auto cell) {
             const auto events = *C::Convert<std::vector<StageEventParams>>(cell);
             ASSERT_EQ(events.size(), 2u);
             EXPECT_EQ(events[0], (StageEventParams{"Elite", {"3", "Orc"}}));
             // A piece with a name alone is valid and gets an empty parameter list.
             EXPECT_EQ(events[1], (StageEventParams{"Chest", {}}));
         }},
        {"warrior", "enum letter case ignored", [](auto cell) {
             EXPECT_EQ(C::Convert<CharacterType>(cell), CharacterType::Warrior);
         }},
        {"Warrior, Witch", "flags combine", [](auto cell) {
             EXPECT_EQ(C::Convert<CharacterType>(cell), CharacterType::Warrior | CharacterType::Witch);
         }},
        {"2", "enum by number", [](auto cell) { EXPECT_EQ(C::Convert<ItemRarity>(cell), ItemRarity::Rare); }},
        {"Knight", "unknown enum name: no value, no log", [](auto cell) {
             // The capture has to exist before the conversion, so that the check below sees what
             // this one call logged.
             Host::LogCapture log;
             EXPECT_EQ(C::Convert<CharacterType>(cell), std::nullopt);
             EXPECT_TRUE(log.entries().empty());
         }},
        {"12abc", "int", [](auto cell) { EXPECT_EQ(C::Convert<int>(cell), 0); }},
        {" -42 ", "int with sign and blanks", [](auto cell) { EXPECT_EQ(C::Convert<int>(cell), -42); }},
        {"70000", "out of range for 16 bits", [](auto cell) { EXPECT_EQ(C::Convert<std::int16_t>(cell), 0); }},
        {"9000000000", "64-bit", [](auto cell) { EXPECT_EQ(C::Convert<std::int64_t>(cell), 9000000000LL); }},
        {"yes", "bool", [](auto cell) { EXPECT_EQ(C::Convert<bool>(cell), false); }},
        {" TRUE ", "bool any case", [](auto cell) { EXPECT_EQ(C::Convert<bool>(cell), true); }},
        {"2.5", "float", [](auto cell) { EXPECT_EQ(C::Convert<float>(cell), 2.5f); }},
        {"1e3", "double with exponent", [](auto cell) { EXPECT_EQ(C::Convert<double>(cell), 1000.0); }},
        {"2,5", "comma is no decimal point", [](auto cell) { EXPECT_EQ(C::Convert<float>(cell), 0.f); }},
        {"Goblin", "wave entry without number", [](auto cell) {
             Host::LogCapture log;
             // Unlike loot, an unreadable wave entry doesn't throw: it yields the null instance
             // and logs an error quoting the cell.
             EXPECT_EQ(*C::Convert<WaveMonsterInfo>(cell), WaveMonsterInfo::NullInstance());
             EXPECT_TRUE(log.Contains("Error parsing WaveMonsterInfo: Goblin"));
         }},
        {"(Goblin;3),", "wave array keeps the empty piece", [](auto cell) {
             // The comma cuts the cell into "(Goblin;3)" and an empty piece, and the empty piece
             // becomes a null instance. Loot arrays drop such a trailing piece, so the two
             // splitting rules can't be merged without changing results.
             EXPECT_EQ(*C::Convert<std::vector<WaveMonsterInfo>>(cell),
                       (std::vector<WaveMonsterInfo>{{"Goblin", 3}, WaveMonsterInfo::NullInstance()}));
         }},
        {"(Goblin;3),(Orc;2)", "two wave entries", [](auto cell) {
             EXPECT_EQ(*C::Convert<std::vector<WaveMonsterInfo>>(cell),
                       (std::vector<WaveMonsterInfo>{{"Goblin", 3}, {"Orc", 2}}));
         }},
        {" , ", "config of a comma and blanks", [](auto cell) { EXPECT_EQ(C::Convert<ConfigData>(cell), std::nullopt); }},
        {"A=1,A=2", "config repeated key", Fails<ConfigData>()},
        {"A=1,B", "config piece without =", Fails<ConfigData>()},
        {"MaxLevel=10,\r\nBonus=a=b", "config cut at the first =", [](auto cell) {
             // The line break after the comma must go before the key is stored, or the lookup of
             // "Bonus" would miss. Cutting at the first = leaves "a=b" whole as the value.
             const auto config = *C::Convert<ConfigData>(cell);
             EXPECT_EQ(config.GetValue("MaxLevel"), "10");
             EXPECT_EQ(config.GetValue("Bonus"), "a=b");
             EXPECT_EQ(config.GetValue("Missing"), std::nullopt);
         }},
        {"(1.5;2)", "Vector2", [](auto cell) { EXPECT_EQ(*C::Convert<Host::Vector2>(cell), Host::Vector2(1.5f, 2.f)); }},
        {"(1;x)", "Vector2 unreadable part is 0", [](auto cell) {
             // Two parts are present, so the cell is accepted and the unreadable one counts as 0.
             // A wrong number of parts, as in "(1.5)", throws instead.
             EXPECT_EQ(*C::Convert<Host::Vector2>(cell), Host::Vector2(1.f, 0.f));
         }},
        {"(3; 9)", "Vector2Int", [](auto cell) { EXPECT_EQ(*C::Convert<Host::Vector2Int>(cell), (Host::Vector2Int{3, 9})); }},
        {"(1;2;3)", "Vector3", [](auto cell) { EXPECT_EQ(*C::Convert<Host::Vector3>(cell), Host::Vector3(1, 2, 3)); }},
        {"(1.5)", "Vector2 with one part", Fails<Host::Vector2>()},
        {"(1;2)", "Vector3 with two parts", Fails<Host::Vector3>()},
        {"#FF8000", "colour", [](auto cell) {
             // Each pair of hex digits is divided by 255: FF gives 1 and 80 is 128, so 128 / 255
             // is about 0.50196, hence the tolerance. With six digits alpha is 1.
             const auto c = *C::Convert<Host::Color>(cell);
             EXPECT_FLOAT_EQ(c.r, 1.f);
             EXPECT_NEAR(c.g, 0.502f, 1e-3);
             EXPECT_FLOAT_EQ(c.a, 1.f);
         }},
        {"00000080", "colour with alpha, no #", [](auto cell) { EXPECT_NEAR(C::Convert<Host::Color>(cell)->a, 0.502f, 1e-3); }},
        {"#GG0000", "colour with a non-hex digit", Fails<Host::Color>()},
        {"#FFF", "colour too short", Fails<Host::Color>()},
        {"1, 2,3", "growable list of int", [](auto cell) { EXPECT_EQ(*C::Convert<List<int>>(cell), (List<int>{1, 2, 3})); }},
        {"1,,3", "list item with no value", Fails<List<int>>()},
        {"a,,c", "text list keeps an empty item", [](auto cell) {
             EXPECT_EQ(*C::Convert<List<std::string>>(cell), (List<std::string>{"a", "", "c"}));
         }},
        {"Currency;Gold;1,Stamina;5", "list of loot without parentheses", [](auto cell) {
             // A List is cut at every comma and parentheses aren't stripped, so this cell gives
             // "Currency;Gold;1" and "Stamina;5".
             EXPECT_EQ(C::Convert<List<LootParams>>(cell)->size(), 2u);
         }},
        {"(Currency;Gold;1)", "list of loot keeps parentheses", Fails<List<LootParams>>()},
        {"1,,3", "array item with no value is zero", [](auto cell) {
             EXPECT_EQ(*C::Convert<std::vector<int>>(cell), (std::vector<int>{1, 0, 3}));
         }},
        {"Rare, legendary,Bogus", "array of enums", [](auto cell) {
             // Letter case is ignored for enum names, and the unknown "Bogus" turns into Normal
             // instead of failing the array. A single cell with an unknown enum name gives no
             // value.
             EXPECT_EQ(*C::Convert<std::vector<ItemRarity>>(cell),
                       (std::vector<ItemRarity>{ItemRarity::Rare, ItemRarity::Legendary, ItemRarity::Normal}));
         }},
        {"a b, c", "array of text loses blanks", [](auto cell) {
             EXPECT_EQ(*C::Convert<std::vector<std::string>>(cell), (std::vector<std::string>{"ab", "c"}));
         }},
        {"  keep  blanks ", "text unchanged", [](auto cell) { EXPECT_EQ(*C::Convert<std::string>(cell), cell); }},
        {"baseVal * (1 + tier)", "formula loses its blanks", [](auto cell) {
             EXPECT_EQ(C::Convert<Formula>(cell)->Expression(), "baseVal*(1+tier)");
         }},
        {"baseVal * (", "a formula that does not parse fails", Fails<Formula>()},
    };
    // An EXPECT failure doesn't end the loop, so one run reports every broken rule. An exception
    // that escapes a check does end the test.
    for (const auto& c : cases) {
        // The trace lasts for one iteration and is added to failures raised inside the check,
        // whose own line number wouldn't tell which rule was being tested.
        SCOPED_TRACE(std::string(c.expectation) + ": " + c.cell);
        c.check(c.cell);
    }
}

// An empty cell is nullopt, not an error, even for types such as Vector2 that throw on too few
// parts. It is also nullopt for text, whereas an empty item inside a List<std::string> is kept as
// "".
TEST(RSDConverterStagehostAOTTest, EmptyCellIsNoValueForEveryType) {
    EXPECT_EQ(C::Convert<std::string>(""), std::nullopt);
    EXPECT_EQ(C::Convert<int>(""), std::nullopt);
    EXPECT_EQ(C::Convert<LootParams>(""), std::nullopt);
    EXPECT_EQ(C::Convert<std::vector<LootParams>>(""), std::nullopt);
    EXPECT_EQ(C::Convert<Host::Vector2>(""), std::nullopt);
    EXPECT_EQ(C::Convert<WaveMonsterInfo>(""), std::nullopt);
}

TEST(RSDConverterStagehostAOTTest, ServerLootTextsFailAsValuesNotExceptions) {
    const auto good = C::TryParseLootParams("Currency;Gem;50");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value(), LootParams(LootType::Currency, "Gem", "50"));

    // These cover an empty text, wrong letter case, an unknown name, a number that is refused
    // although "1" is accepted in the table above, and separators with nothing between them.
    for (const char* bad : {"", "currency;Gem;50", "Gems;1", "1000;x", ";;;"}) {
        const auto result = C::TryParseLootParams(bad);
        EXPECT_FALSE(result.ok()) << bad;
        EXPECT_FALSE(result.error().empty());
        // Reading the value of a failed result throws, so callers must test ok() first. The cast
        // to void marks the result as deliberately dropped.
        EXPECT_THROW((void)result.value(), std::logic_error);
    }
    EXPECT_EQ(C::TryParseLootParamsList("(Currency;Gold;1),(Stamina;5)").value().size(), 2u);
    // One unreadable entry fails the whole list; the good first entry isn't returned on its own.
    EXPECT_FALSE(C::TryParseLootParamsList("(Currency;Gold;1),(stamina;5)").ok());
}

// Compares the markup character for character, including the blank after each parameter and the
// closing line feed. An affix takes its type from its first parameter and lists that parameter
// again, so "Stat" shows up twice.
TEST(RSDConverterStagehostAOTTest, LootParamsDebugText) {
    EXPECT_EQ(LootParams(LootType::Currency, "Gold", "100").ToString(),
              "<b>--- Loot Params ---</b>\n<b>LootType:</b> Currency\n<b>Param:</b> Gold <b>Param:</b> 100 \n");
    EXPECT_EQ((AffixParams{{"Stat", "Hp"}}).ToString(),
              "<b>--- Affix Params ---</b>\n<b>Affix Type:</b> Stat\n<b>Param:</b> Stat <b>Param:</b> Hp \n");
}

}  // namespace
