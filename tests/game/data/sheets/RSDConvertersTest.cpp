/*
 * Compares four cell converters on the same cells, then checks how the two sheet serializers use a
 * converter to fill row objects. Converters answer with a std::any, which the Show helpers turn
 * into text so that results of unrelated types fit in one table of strings. The serializer tests
 * register small row types, read JSON through an RSDAsset and look at the rows and the captured
 * log. The last group covers Init without a serializer, which goes through the process-wide
 * default registry and therefore resets it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "game/data/sheets/CellType.h"
#include "game/data/tables/GameEnums.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDConverterAOT.h"
#include "game/data/sheets/RSDConverterDefault.h"
#include "game/data/sheets/RSDConverterStagehostJIT.h"
#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "game/data/sheets/RSDSerializerDefaultMini.h"
#include "host/log/Log.h"

namespace {

using namespace Framework::Data;

// --- showing converted values -------------------------------------------------------------------

std::string Show(const std::string& v) { return "'" + v + "'"; }
// Needed beside the arithmetic template, which would also accept bool but then call std::to_chars,
// whose bool overload is deleted.
std::string Show(bool v) { return v ? "true" : "false"; }
// std::to_chars ignores the locale and writes the shortest text that reads back to the same
// floating-point value, so 2.5f shows as "2.5" and 1000.0 as "1000". The expected strings in the
// tables depend on that.
template <class N>
    requires std::is_arithmetic_v<N>
std::string Show(N v) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
template <class E>
    requires std::is_enum_v<E>
std::string Show(E v) {
    return Tallowpine::Util::EnumToString(v);
}
// The type comes first and each parameter follows a semicolon, as in "Currency;Gold;100". A zero
// value has no parameters and shows as "Null" alone.
std::string Show(const LootParams& v) {
    std::string out = Tallowpine::Util::EnumToString(v.LootType);
    for (const auto& p : v.Params) out += ";" + p;
    return out;
}
// Weight and loot are parted by a colon, so "50:Item;Sword" can't be mistaken for a cell text. A
// zero value shows as "0:Null".
std::string Show(const LootDropParams& v) { return Show(v.Weight) + ":" + Show(v.LootParams); }
std::string Show(const Host::Vector2& v) { return "(" + Show(v.x) + ";" + Show(v.y) + ")"; }
std::string Show(const Host::Color& v) { return "rgba(" + Show(v.r) + "," + Show(v.g) + "," + Show(v.b) + "," + Show(v.a) + ")"; }
std::string Show(const Formula& v) { return "f'" + v.Expression() + "'"; }
std::string Show(const ConfigData& v) {
    // Copied into an ordered map so that the text doesn't depend on the order in which Dict is
    // walked.
    std::map<std::string, std::string> sorted(v.Dict.begin(), v.Dict.end());
    std::string out = "{";
    for (const auto& [k, val] : sorted) {
        // The opening brace is the first character, so a longer text means that a pair has already
        // been written.
        if (out.size() > 1) out += ',';
        out.append(k).append("=").append(val);
    }
    out += '}';
    return out;
}
// Keep this below the other Show overloads. They sit in an unnamed namespace, where
// argument-dependent lookup won't find them for types such as int or LootParams, so an overload
// declared later would not be seen by the call in the loop.
template <class T>
std::string Show(const std::vector<T>& items) {
    std::string out = "[";
    for (const auto& i : items) {
        // This takes each item's text to be non-empty. Quoted strings meet that even when empty:
        // {"", "b"} gives "['','b']".
        if (out.size() > 1) out += ',';
        out += Show(i);
    }
    out += ']';
    return out;
}

// A converted value as text: "none", or the value as the member would hold it.
template <class T>
std::string ShowCarried(const std::any& value) {
    // An empty std::any is how a converter says that it has no value, which differs from carrying
    // a zero.
    if (!value.has_value()) return "none";
    using V = typename CellValue::Carried<T>::type;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // carrier shows up as "wrong type" in the comparison. The match must be exact: an int isn't
    // found when asking for a std::int64_t.
    const auto* typed = std::any_cast<V>(&value);
    if (!typed) return "wrong type";
    // A List goes through the vector overload, so lists and arrays have the same text form.
    if constexpr (CellTraits::IsList<V>::value)
        return Show(static_cast<const std::vector<typename CellTraits::IsList<V>::Item>&>(*typed));
    else
        return Show(*typed);
}

// Type-erased, so that rows for different cell types share one vector. The type is held by pointer
// and must outlive the case.
struct ConverterCase {
    std::string cell;
    const CellType* type;
    std::function<std::string(const std::any&)> show;
    // Expected per converter; "throws" for a cell that fails the parse.
    std::string aot, byDefault, jit, game;
};

// T sets both the type the converter is asked for and the type its answer is read back as, so the
// two can't drift apart. The four expectations are plain strings in the order AOT, Default, JIT,
// game; swapping two still compiles.
template <class T>
ConverterCase Row(std::string cell, std::string aot, std::string byDefault, std::string jit, std::string game) {
    return ConverterCase{std::move(cell), &CellTypeOf<T>(), &ShowCarried<T>, std::move(aot), std::move(byDefault),
                std::move(jit), std::move(game)};
}

// Folds the outcomes into one string: a shown value, "none" or "throws". Exceptions other than
// CellFormatError pass through and fail the test.
std::string ConvertWith(const IRSDConverter& converter, const ConverterCase& c) {
    try {
        return c.show(converter.Convert(c.cell, *c.type));
    } catch (const CellFormatError&) {
        return "throws";
    }
}

// Each converter's rules side by side with the game's; the differences are the point.
TEST(RSDConvertersTest, RulesOfEachConverter) {
    Host::LogCapture log;
    const RSDConverterAOT aot;
    const RSDConverterDefault byDefault;
    const RSDConverterStagehostJIT jit;
    const RSDConverterStagehostAOT game;
    using Heroes = CharacterType;
    // The rows show how failure differs. For "12abc" as int, Default has no value while the others
    // give 0. For an empty cell only JIT gives a zero value, and only the game converter throws.
    // AOT and Default know no LootParams but still cut the array at its commas:
    // "(Currency;Gold;100),(Stamina;5)" is two pieces, hence "[Null,Null]". JIT gives up a whole
    // array for one unreadable piece, hence "[]". Its zero colour is black with alpha 1.
    const std::vector<ConverterCase> cases = {
        //              cell                     AOT          Default      JIT          game
        Row<int>("", "none", "none", "0", "none"),
        Row<std::string>("", "none", "none", "''", "none"),
        Row<std::string>(" a b ", "' a b '", "' a b '", "' a b '", "' a b '"),
        Row<int>(" -12 ", "-12", "-12", "-12", "-12"),
        Row<int>("12abc", "0", "none", "0", "0"),
        Row<std::int64_t>("9000000000", "9000000000", "9000000000", "9000000000", "9000000000"),
        Row<std::uint16_t>("70000", "0", "none", "0", "0"),
        Row<bool>(" TRUE ", "true", "true", "true", "true"),
        Row<bool>("yes", "false", "none", "false", "false"),
        Row<float>("2.5", "2.5", "2.5", "2.5", "2.5"),
        Row<double>("1e3", "1000", "1000", "1000", "1000"),
        Row<Heroes>("warrior", "Warrior", "Warrior", "Warrior", "Warrior"),
        Row<Heroes>("Warrior, Witch", "Warrior, Witch", "Warrior, Witch", "Warrior, Witch", "Warrior, Witch"),
        Row<Heroes>("Knight", "none", "none", "None", "none"),
        Row<std::optional<int>>("x", "0", "none", "none", "0"),
        Row<std::optional<int>>("", "none", "none", "none", "none"),
        Row<List<int>>("1, 2,3", "[1,2,3]", "[1,2,3]", "[1,2,3]", "[1,2,3]"),
        Row<List<int>>("1,,2", "[1,0,2]", "[1,0,2]", "[1,0,2]", "throws"),
        Row<std::vector<std::string>>("a, b,", "['a','b','']", "['a','b','']", "['a','b','']", "['a','b','']"),
        Row<std::vector<LootParams>>("(Currency;Gold;100),(Stamina;5)", "[Null,Null]", "[Null,Null]",
                                     "[Currency;Gold;100,Stamina;5]", "[Currency;Gold;100,Stamina;5]"),
        // The game drops a trailing empty piece; JIT keeps it, cannot read it, and gives the zero value.
        Row<std::vector<LootParams>>("(Stamina;5),", "[Null,Null]", "[Null,Null]", "[]", "[Stamina;5]"),
        Row<std::vector<LootParams>>("(stamina;5)", "[Null]", "[Null]", "[]", "throws"),
        Row<std::vector<LootDropParams>>("(50;Item;Sword),(2.5;Stamina)", "[0:Null,0:Null]", "[0:Null,0:Null]",
                                         "[50:Item;Sword,2.5:Stamina]", "[50:Item;Sword,2.5:Stamina]"),
        Row<LootParams>("Currency;Gold", "none", "none", "Null", "Currency;Gold"),
        Row<Formula>("baseVal * 2", "none", "none", "f'baseVal * 2'", "f'baseVal*2'"),
        Row<Formula>("baseVal *", "none", "none", "f''", "throws"),
        Row<Host::Vector2>("(1.5; 2)", "none", "none", "(1.5;2)", "(1.5;2)"),
        Row<Host::Vector2>("(1.5)", "none", "none", "(0;0)", "throws"),
        Row<Host::Color>("#FF0000", "none", "none", "rgba(0,0,0,1)", "rgba(1,0,0,1)"),
        Row<ConfigData>("A=1", "none", "none", "{}", "{A=1}"),
    };
    // Every converter runs on every row, and the message after each comparison names the one that
    // differed.
    for (const auto& c : cases) {
        SCOPED_TRACE("cell '" + c.cell + "' as " + std::string(c.type->name));
        EXPECT_EQ(ConvertWith(aot, c), c.aot) << "RSDConverterAOT";
        EXPECT_EQ(ConvertWith(byDefault, c), c.byDefault) << "RSDConverterDefault";
        EXPECT_EQ(ConvertWith(jit, c), c.jit) << "RSDConverterStagehostJIT";
        EXPECT_EQ(ConvertWith(game, c), c.game) << "RSDConverterStagehostAOT";
    }
}

TEST(RSDConvertersTest, DefaultConverterWarnsForTypesWithoutConversion) {
    Host::LogCapture log;
    const RSDConverterDefault converter;
    EXPECT_FALSE(converter.Convert("(1;2)", CellTypeOf<Host::Vector2>()).has_value());
    EXPECT_FALSE(converter.Convert("Currency;Gold", CellTypeOf<LootParams>()).has_value());
    EXPECT_FALSE(converter.Convert("12abc", CellTypeOf<int>()).has_value());  // has one; it just fails
    // Compares the full list of warnings, so it also proves that the failed "12abc" logged none: a
    // missing conversion warns, an unreadable cell doesn't.
    EXPECT_EQ(log.texts(Host::LogLevel::Warning),
              (std::vector<std::string>{"[RSDConverter] ConvertValue : Failed to find converter for 'Vector2'",
                                        "[RSDConverter] ConvertValue : Failed to find converter for 'LootParams'"}));

    // GetDefault gives the zero value a member would take. For an optional that is an empty
    // carrier, not a carried 0.
    EXPECT_EQ(std::any_cast<int>(RSDConverterDefault::GetDefault(CellTypeOf<int>())), 0);
    EXPECT_EQ(std::any_cast<LootParams>(RSDConverterDefault::GetDefault(CellTypeOf<LootParams>())), LootParams{});
    EXPECT_FALSE(RSDConverterDefault::GetDefault(CellTypeOf<std::optional<int>>()).has_value());
}

TEST(RSDConvertersTest, JitWarnsWhenARecordCellIsLost) {
    Host::LogCapture log;
    // The returned array is dropped; only the warning matters here. The message calls the type
    // 'array' and doesn't name the item type.
    RSDConverterStagehostJIT().Convert("(stamina;5)", CellTypeOf<std::vector<LootParams>>());
    EXPECT_TRUE(log.Contains("[RSDConverterStagehostJIT] Convert : Cannot read '(stamina;5)' as 'array', using its "
                             "zero value"));
}

// --- serializers with a run-time converter ------------------------------------------------------

struct HeroRow {
    std::string Id;
    // Defaults in this row differ from the zero values on purpose of the checks below: 7 means
    // that the member was left alone, 0 that a cell was converted to zero. Bonus, Heroes and Pos
    // work the same way.
    int Level = 7;
    std::optional<int> Bonus = 1;
    CharacterType Heroes = CharacterType::All;
    List<int> Tags;
    Formula Damage;
    Host::Vector2 Pos{9.f, 9.f};
    // Stays "kept" as long as the sheet has no column of this name.
    std::string Untouched = "kept";

    static RowSchema<HeroRow> Describe() {
        // Pos and Damage are registered ahead of the properties, so the order test below can tell
        // "properties before fields" from plain registration order. Moving them down would weaken
        // that test.
        return RowSchema<HeroRow>("Framework.HeroRow")
            .Field("Pos", &HeroRow::Pos)
            .Field("Damage", &HeroRow::Damage)
            .Property("Id", &HeroRow::Id)
            .Property("Level", &HeroRow::Level)
            .Property("Bonus", &HeroRow::Bonus)
            .Property("Heroes", &HeroRow::Heroes)
            .Property("Tags", &HeroRow::Tags)
            .Field("Untouched", &HeroRow::Untouched);
    }
};

// Has no Id member, so its rows are looked up by their position written as text, counting from
// zero.
struct NoIdRow {
    std::string Name;
    static RowSchema<NoIdRow> Describe() {
        return RowSchema<NoIdRow>("Framework.NoIdRow").Field("Name", &NoIdRow::Name);
    }
};

// Records what it is asked and answers with a fixed carrier.
class ScriptedConverter : public IRSDConverter {
public:
    // Must be set before the first conversion; calling an empty std::function throws
    // std::bad_function_call.
    std::function<std::any(std::string_view, const CellType&)> answer;
    // Mutable because Convert is const in the interface, yet has to record its calls.
    mutable std::vector<std::string> asked;
    std::any Convert(std::string_view text, const CellType& type) const override {
        // Copied into a string, since the view needn't stay valid after the call.
        asked.push_back(std::string(text));
        return answer(text, type);
    }
};

class ConverterSerializerTest : public ::testing::Test {
protected:
    // The log member is already built when this body runs, so it captures from the start of each
    // test. GoogleTest makes a new fixture, and with it a new registry, for every test.
    ConverterSerializerTest() : registry(std::make_shared<RowTypeRegistry>()) {
        registry->Register<HeroRow>();
        registry->Register<NoIdRow>();
    }
    // Declares both sheets whatever the JSON holds; a test that supplies Heroes alone still gets
    // its rows. An exception from Init leaves this function, so tests that expect one build the
    // asset themselves.
    RSDAsset Read(std::shared_ptr<const IRSDSerializer> serializer, std::string json) {
        RSDAsset asset("Core", {{"Heroes", "Framework.HeroRow"}, {"Names", "Framework.NoIdRow"}}, std::move(json));
        asset.Init(std::move(serializer));
        return asset;
    }
    std::shared_ptr<RowTypeRegistry> registry;
    Host::LogCapture log;
};

TEST_F(ConverterSerializerTest, JitConverterFillsEveryMatchedMember) {
    auto asset = Read(std::make_shared<RSDSerializerDefaultLit>(registry, std::make_shared<RSDConverterStagehostJIT>()),
                      R"j({"Heroes":[{"Id":"a","Level":"","Bonus":"x","Heroes":"witch,warrior","Tags":"1,,3",
                                     "Damage":"baseVal + 1","Pos":"(1;2)"}]})j");
    const auto row = asset.GetFromSheet<HeroRow>("a");
    // The lookup returns null for an id it can't find, so this has to stop the test before the row
    // is used.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Level, 0);                    // empty cell: the zero value
    EXPECT_EQ(row->Bonus, std::nullopt);         // unreadable optional: no value
    EXPECT_EQ(row->Heroes, CharacterType::Warrior | CharacterType::Witch);
    EXPECT_EQ(row->Tags, (List<int>{1, 0, 3}));  // the game's converter refuses the empty item
    // JIT keeps the blanks in a formula; the game converter would give "baseVal+1".
    EXPECT_EQ(row->Damage.Expression(), "baseVal + 1");
    EXPECT_EQ(row->Pos, (Host::Vector2{1.f, 2.f}));
    EXPECT_EQ(row->Untouched, "kept");
}

TEST_F(ConverterSerializerTest, ConverterIsAskedOncePerMatchedCellInMemberOrder) {
    auto converter = std::make_shared<ScriptedConverter>();
    // Answers with the zero value of whichever type is asked for, so every assignment fits its
    // member and only the calls are under test.
    converter->answer = [](std::string_view, const CellType& type) { return type.zero(); };
    Read(std::make_shared<RSDSerializerDefaultLit>(registry, converter),
         R"j({"Heroes":[{"Pos":"p","Id":"i","Unknown":"u","Level":"l"}]})j");
    // Properties before fields, whatever the column order.
    EXPECT_EQ(converter->asked, (std::vector<std::string>{"i", "l", "p"}));
}

TEST_F(ConverterSerializerTest, WrongValueTypeIsLoggedForPropertiesAndFailsForFields) {
    auto converter = std::make_shared<ScriptedConverter>();
    // The return type is spelled out because the two return statements yield different types,
    // std::string and std::any.
    converter->answer = [](std::string_view text, const CellType& type) -> std::any {
        if (text == "bad") return std::string("not a number");
        // Text cells must come back as themselves, or the row would get an empty Id and the lookup
        // of "a" would fail.
        return type.kind == CellKind::Text ? std::any(std::string(text)) : type.zero();
    };
    auto serializer = std::make_shared<RSDSerializerDefaultLit>(registry, converter);
    auto asset = Read(serializer, R"j({"Heroes":[{"Id":"a","Level":"bad","Untouched":"u"}]})j");
    // Level is a property, so the mismatched value is dropped and the member keeps its default 7;
    // the row itself is still added.
    EXPECT_EQ(asset.GetFromSheet<HeroRow>("a")->Level, 7);
    EXPECT_TRUE(log.ContainsSubstring("Cannot parse Id of data type HeroRow: the converter gave a value of another "
                                      "type than int32"));

    // Pos is a field, and there the same mismatch throws SheetDataError out of Init. No data is
    // left in the asset afterwards.
    RSDAsset failing("Core", {{"Heroes", "Framework.HeroRow"}}, R"j({"Heroes":[{"Id":"a","Pos":"bad"}]})j");
    EXPECT_THROW(failing.Init(serializer), SheetDataError);
    EXPECT_FALSE(failing.HasData());
}

TEST_F(ConverterSerializerTest, NoConverterGivenMeansTheDefaultOne) {
    // An explicit null converter selects RSDConverterDefault. That isn't the same as leaving the
    // argument out, which reads by the game's rules, as the next test shows.
    auto serializer = std::make_shared<RSDSerializerDefaultLit>(registry, nullptr);
    EXPECT_TRUE(log.Contains("[RSDSerializerDefaultLit] Creating default converter 'RSDConverterDefault' ..."));
    EXPECT_NE(dynamic_cast<const RSDConverterDefault*>(serializer->Converter().get()), nullptr);

    auto asset = Read(serializer, R"j({"Heroes":[{"Id":"a","Bonus":"12abc","Pos":"(1;2)"}]})j");
    const auto row = asset.GetFromSheet<HeroRow>("a");
    // Both members are overwritten although no value came back: Bonus loses its default 1, and Pos
    // goes from (9, 9) to the zero vector. A cell without a value therefore doesn't mean that the
    // default is kept.
    EXPECT_EQ(row->Bonus, std::nullopt);
    EXPECT_EQ(row->Pos, Host::Vector2{});
    EXPECT_TRUE(log.Contains("[RSDConverter] ConvertValue : Failed to find converter for 'Vector2'"));
}

TEST_F(ConverterSerializerTest, GameConverterGivenAtRunTimeReadsAsTheGamePath) {
    const std::string json = R"j({"Heroes":[{"Id":"a","Bonus":"12abc","Tags":"1, 2","Damage":"baseVal * 2"}]})j";
    auto viaInterface = Read(std::make_shared<RSDSerializerDefaultLit>(registry, std::make_shared<RSDConverterStagehostAOT>()), json);
    // With no converter argument the serializer uses its built-in game path, which has to give the
    // same rows as the game converter passed through the interface.
    auto gamePath = Read(std::make_shared<RSDSerializerDefaultLit>(registry), json);
    const auto a = viaInterface.GetFromSheet<HeroRow>("a");
    const auto b = gamePath.GetFromSheet<HeroRow>("a");
    // Pinned to 0 first, the game's result for "12abc". Comparing the two paths alone would also
    // pass if both gave no value.
    EXPECT_EQ(a->Bonus, 0);
    EXPECT_EQ(a->Bonus, b->Bonus);
    EXPECT_EQ(a->Tags, b->Tags);
    EXPECT_EQ(a->Damage.Expression(), "baseVal*2");
}

TEST_F(ConverterSerializerTest, MiniReadsBySortedNamesAndFindsTheIdByName) {
    auto asset = Read(std::make_shared<RSDSerializerDefaultMini>(registry),
                      R"j({"Names":[{"Name":"b"},{"Name":"a"}],
                          "Heroes":[{"Level":"3","Id":"orc","Tags":"1"},{"Id":"elf"},{"Level":"9","Id":"orc"}]})j");
    const auto heroes = asset.GetSheet<HeroRow>();
    // Three rows go in and two stay: the second "orc" is logged as a duplicate and dropped, so its
    // Level 9 doesn't replace the 3.
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0]->Id, "orc");  // rows keep their order; the first of an id wins
    EXPECT_EQ(heroes[0]->Level, 3);
    EXPECT_EQ(heroes[1]->Id, "elf");
    EXPECT_TRUE(log.Contains("Duplicated Id. Sheet Heroes has already contained id orc"));
    // The last row's columns in name order, the id column left out wherever it stood.
    EXPECT_EQ(asset.GetFieldNames<HeroRow>(), (std::vector<std::string>{"Level"}));

    // "1" is a position, not a stored id: the rows are "b" at 0 and "a" at 1.
    EXPECT_EQ(asset.GetFromSheet<NoIdRow>(std::string_view("1"))->Name, "a");
    EXPECT_EQ(asset.GetFieldNames<NoIdRow>(), (std::vector<std::string>{"Name"}));  // no id column to drop
}

TEST_F(ConverterSerializerTest, MiniWithAConverterAndItsErrors) {
    // A null converter means the default one here too, as with RSDSerializerDefaultLit.
    auto serializer = std::make_shared<RSDSerializerDefaultMini>(registry, nullptr);
    EXPECT_TRUE(log.Contains("[RSDSerializerDefaultMini] Creating default converter 'RSDConverterDefault' ..."));
    auto asset = Read(serializer, R"j({"Heroes":[{"Id":"a","Bonus":"x"}]})j");
    // No value rather than 0 shows that the default converter did the reading, since the game's
    // rules turn an unreadable optional int into 0.
    EXPECT_EQ(asset.GetFromSheet<HeroRow>("a")->Bonus, std::nullopt);

    // A JSON null isn't treated like an empty cell: it makes Init throw.
    RSDAsset bad("Core", {{"Heroes", "Framework.HeroRow"}}, R"j({"Heroes":[{"Id":null}]})j");
    EXPECT_THROW(bad.Init(serializer), SheetDataError);
}

// --- Init without a serializer ------------------------------------------------------------------

class DefaultSerializerTest : public ::testing::Test {
protected:
    // The default registry is shared by the whole process. Resetting it before and after each test
    // keeps row types registered elsewhere out of these tests, and theirs out of others, whatever
    // the run order.
    void SetUp() override { RowTypeRegistry::ResetDefault(); }
    void TearDown() override { RowTypeRegistry::ResetDefault(); }
    Host::LogCapture log;
};

TEST_F(DefaultSerializerTest, InitWithoutSerializerReadsWithTheDefaultRegistryAndConverter) {
    // Registration has to come before Init, which looks the row types up. NoIdRow is left out so
    // that its sheet fails.
    RowTypeRegistry::Default()->Register<HeroRow>();
    RSDAsset asset("Core", {{"Heroes", "Framework.HeroRow"}, {"Names", "Framework.NoIdRow"}},
                   R"j({"Heroes":[{"Id":"a","Bonus":"12abc","Level":"4"}]})j");
    // Init still succeeds although the Names sheet can't be resolved; that sheet is reported in
    // the log and Heroes is read.
    ASSERT_TRUE(asset.Init(nullptr));
    // The whole list is compared in order: the serializer is announced first, then the converter
    // it creates for itself.
    EXPECT_EQ(log.texts(Host::LogLevel::Info),
              (std::vector<std::string>{"[RSDAsset] Init : Initializing default RSD serializer 'RSDSerializerDefaultLit'",
                                        "[RSDSerializerDefaultLit] Creating default converter 'RSDConverterDefault' ..."}));
    EXPECT_TRUE(log.Contains("Error    Names Framework.NoIdRow"));  // not in the default registry
    const auto row = asset.GetFromSheet<HeroRow>("a");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Level, 4);
    EXPECT_EQ(row->Bonus, std::nullopt);  // the default converter, not the game's (which gives 0)
}

TEST_F(DefaultSerializerTest, ResetGivesANewRegistryAndKeepsReadRowsValid) {
    RowTypeRegistry::Default()->Register<NoIdRow>();
    RSDAsset asset("Core", {{"Names", "Framework.NoIdRow"}}, R"j({"Names":[{"Name":"x"}]})j");
    ASSERT_TRUE(asset.Init(nullptr));
    RowTypeRegistry::ResetDefault();
    // Default() now returns a new registry, so the earlier registration is gone and has to be
    // repeated before another Init can use the type.
    EXPECT_EQ(RowTypeRegistry::Default()->Find<NoIdRow>(), nullptr);
    EXPECT_EQ(asset.GetSheet<NoIdRow>()[0]->Name, "x");  // the asset's serializer keeps its registry
}

}  // namespace
