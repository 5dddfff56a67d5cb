/*
 * JSON documents are parsed into typed rows, and the tests pin how tabs, rows, ids and cells are
 * matched, what is merely logged and what fails the whole parse. A row class describes its columns
 * in a schema, a registry holds the classes by name, the serializer reads through the registry,
 * and the asset joins a document to its sheet descriptions. Classes must be registered before a
 * document with their rows is parsed, and Init must run before rows are asked for. Faults in the
 * data arrive as SheetDataError, which carries the asset, tab, row and column; asking for a row
 * that is not there gives null and, in several cases, a log entry.
 */
#include "game/data/sheets/RSDAsset.h"

#include <gtest/gtest.h>

#include "game/data/sheets/RSDSerializerDefaultLit.h"
#include "game/data/sheets/RSDSerializerDefaultMini.h"
#include "tests/host/io/DeepJson.h"

namespace {

using namespace Framework::Data;

// Level and Note start with values other than zero and empty text, so a cell that was never stored
// can be told from one that was stored as 0 or as nothing.
struct MonsterRow {
    std::string Id;
    int Level = 1;
    float Speed = 0.f;
    std::vector<LootParams> Rewards;
    std::string Note = "unset";

    static RowSchema<MonsterRow> Describe() {
        return RowSchema<MonsterRow>("Framework.MonsterRow")
            .Field("Note", &MonsterRow::Note)
            .Property("Id", &MonsterRow::Id)
            .Property("Level", &MonsterRow::Level)
            .Property("Speed", &MonsterRow::Speed)
            .Field("Rewards", &MonsterRow::Rewards);
    }
};

struct PlainRow {  // no id member: keyed by position
    std::string Name;
    static RowSchema<PlainRow> Describe() { return RowSchema<PlainRow>("Framework.PlainRow").Field("Name", &PlainRow::Name); }
};

class RSDAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto registry = std::make_shared<RowTypeRegistry>();
        registry->Register<MonsterRow>();
        registry->Register<PlainRow>();
        serializer = std::make_shared<RSDSerializerDefaultLit>(registry);
    }
    // Only builds the asset; the test calls Init itself, so it can check the result or catch the
    // error. The Plain tab is described too but may be missing from the document.
    RSDAsset Make(std::string json) {
        return RSDAsset("Monster", {RSDSheetDesc("Monsters", "Framework.MonsterRow"), RSDSheetDesc("Plain", "Framework.PlainRow")},
                        std::move(json));
    }
    std::shared_ptr<RSDSerializerDefaultLit> serializer;
    Host::LogCapture log;
};

TEST_F(RSDAssetTest, ReadsRowsInOrderWithTypedCells) {
    // Cells may be text or JSON numbers, and the three rows mix both. The comma after the last
    // reward does not add a third, empty one.
    auto asset = Make(R"({"Monsters":[
        {"Id":"goblin","Level":"3","Speed":"1.5","Rewards":"(Currency;Gold;100),(Stamina;5),"},
        {"Id":"orc","Level":7,"Speed":2.25},
        {"Id":"elf","Level":4.0,"Speed":1e1}]})");
    ASSERT_TRUE(asset.Init(serializer));
    const auto rows = asset.GetSheet<MonsterRow>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Id, "goblin");
    EXPECT_EQ(rows[0]->Level, 3);
    EXPECT_FLOAT_EQ(rows[0]->Speed, 1.5f);
    ASSERT_EQ(rows[0]->Rewards.size(), 2u);
    EXPECT_EQ(rows[0]->Rewards[1], LootParams(LootType::Stamina, "5"));
    EXPECT_EQ(rows[0]->Note, "unset");
    EXPECT_EQ(rows[1]->Level, 7);
    EXPECT_EQ(rows[2]->Level, 4);  // a whole JSON float reaches an int column as its integer text
    EXPECT_FLOAT_EQ(rows[2]->Speed, 10.f);
    // The pointers are compared: looking a row up by id gives the very object that the list holds,
    // not a copy.
    EXPECT_EQ(asset.GetFromSheet<MonsterRow>("orc"), rows[1]);
    // The names come from the cells of the last row without its first column: Id, Level, Speed
    // leaves Level and Speed. Rewards, which only the first row has, is not among them.
    EXPECT_EQ(asset.GetFieldNames<MonsterRow>(), (std::vector<std::string>{"Level", "Speed"}));
}

// Deeper than any sheet: refused by both serializers with the asset named, before the parser
// could overflow the stack, also when the text breaks its syntax before it nests that deep.
TEST_F(RSDAssetTest, ADocumentNestedTooDeepIsRefused) {
    auto registry = std::make_shared<RowTypeRegistry>();
    registry->Register<MonsterRow>();
    const std::shared_ptr<IRSDSerializer> serializers[] = {serializer, std::make_shared<RSDSerializerDefaultMini>(registry)};
    for (const auto& s : serializers) {
        // The second text has a syntax error at x and then opens 300 lists, more than the 256
        // levels allowed. The depth must be reported even though the syntax breaks earlier.
        for (const std::string& text : {HostTest::DeepJson(100000, "Monsters"),
                                        R"({"Monsters":[{"Id":x}],"Deep":)" + std::string(300, '[')}) {
            RSDAsset asset = Make(text);
            try {
                asset.Init(s);
                // Unlike FAIL, this records the failure and lets the loop go on to the remaining
                // texts and serializers.
                ADD_FAILURE() << "parsed";
            } catch (const SheetDataError& e) {
                EXPECT_STREQ(e.what(),
                             "Sheet data error in asset 'Monster': the document is nested deeper than 256 levels");
            }
        }
    }
}

TEST_F(RSDAssetTest, RowsKeepTheirClassesWhenALaterInitFailsWithAnotherSerializer) {
    auto asset = Make(R"({"Monsters":[{"Id":"goblin","Level":"3"}]})");
    ASSERT_TRUE(asset.Init(serializer));
    serializer.reset();  // the asset alone holds the first serializer and its row classes now
    // A serializer that knows no row class cannot read the stored rows: the parse fails.
    EXPECT_THROW(asset.Init(std::make_shared<RSDSerializerDefaultLit>(std::make_shared<RowTypeRegistry>())),
                 SheetDataError);
    const auto rows = asset.GetSheet<MonsterRow>();  // the earlier rows, still typed
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Level, 3);
}

}  // namespace

namespace {

using namespace Framework::Data;

struct UpperId {
    std::string ID;
    static RowSchema<UpperId> Describe() { return RowSchema<UpperId>("Framework.UpperId").Property("ID", &UpperId::ID); }
};
// The id is an int here, yet the row is looked up by the text of its cell.
struct LowerId {
    int id = 0;
    static RowSchema<LowerId> Describe() { return RowSchema<LowerId>("Framework.LowerId").Property("id", &LowerId::id); }
};
// The id is bound with Field, not Property, and this decides what an empty id cell does: as a
// field it fails the parse, as a property it is logged and the row takes its position as key.
struct FieldId {
    std::string Id;
    static RowSchema<FieldId> Describe() { return RowSchema<FieldId>("Framework.FieldId").Field("Id", &FieldId::Id); }
};
struct Tagged {
    std::vector<std::string> tags;
    std::string Name;
    // The check comes before the move, so a refused list leaves tags as they were.
    void SetTags(std::vector<std::string> value) {
        if (value.size() > 2) throw std::invalid_argument("too many tags");
        tags = std::move(value);
    }
    static RowSchema<Tagged> Describe() {
        return RowSchema<Tagged>("Framework.Tagged").Property("Tags", &Tagged::SetTags).Property("Name", &Tagged::Name);
    }
};

// A rule on a property and on a field: a cell that breaks either fails the parse, as a malformed one does.
struct Capped {
    // The default of 0 breaks the rule on purpose: a row without the cell can load only if the
    // rule is not asked about missing cells.
    int Cap = 0;
    int Floor = 0;
    // Empty text means the value is accepted; anything else becomes the reason in the error.
    static std::string AtLeastOne(int value) {
        return value >= 1 ? std::string() : "needs at least 1, not " + std::to_string(value);
    }
    // Each Require follows the column it names, because a rule for a column not yet described
    // throws std::logic_error.
    static RowSchema<Capped> Describe() {
        return RowSchema<Capped>("Framework.Capped")
            .Property("Cap", &Capped::Cap)
            .Require("Cap", [](const Capped& r) { return AtLeastOne(r.Cap); })
            .Field("Floor", &Capped::Floor)
            .Require("Floor", [](const Capped& r) { return AtLeastOne(r.Floor); });
    }
};

class RowRulesTest : public ::testing::Test {
protected:
    // The serializer shares the registry with the fixture, so a test can still register another
    // class after this point.
    RowRulesTest() : registry(std::make_shared<RowTypeRegistry>()) {
        registry->Register<MonsterRow>();
        registry->Register<UpperId>();
        registry->Register<LowerId>();
        registry->Register<FieldId>();
        registry->Register<Tagged>();
        registry->Register<Capped>();
        serializer = std::make_shared<RSDSerializerDefaultLit>(registry);
    }
    // The result of Init is dropped, so this suits documents that should load; a SheetDataError
    // passes through to the test. Tests that inspect the error build their own asset.
    RSDAsset Parse(std::vector<RSDSheetDesc> sheets, std::string json) {
        RSDAsset asset("Core", std::move(sheets), std::move(json));
        asset.Init(serializer);
        return asset;
    }
    std::shared_ptr<RowTypeRegistry> registry;
    std::shared_ptr<RSDSerializerDefaultLit> serializer;
    Host::LogCapture log;
};

TEST_F(RowRulesTest, IdMemberInAnyLetterCaseKeysTheRow) {
    // Three spellings of the member, Id, ID and id, each key their row.
    auto asset = Parse({{"A", "Framework.MonsterRow"}, {"B", "Framework.UpperId"}, {"C", "Framework.LowerId"}},
                       R"({"A":[{"Id":"x"}],"B":[{"ID":"y"}],"C":[{"id":"7"}]})");
    EXPECT_NE(asset.GetFromSheet<MonsterRow>("x"), nullptr);
    EXPECT_NE(asset.GetFromSheet<UpperId>("y"), nullptr);
    EXPECT_EQ(asset.GetFromSheet<LowerId>("7")->id, 7);
}

TEST_F(RowRulesTest, RowsWithoutIdAreKeyedByPosition) {
    // PlainRow is registered late, and the serializer made earlier still finds it through the
    // shared registry.
    registry->Register<PlainRow>();
    auto plain = Parse({{"P", "Framework.PlainRow"}}, R"({"P":[{"Name":"a"},{"Name":"b"}]})");
    // Positions count from 0, so the key "1" is the second row.
    EXPECT_EQ(plain.GetFromSheet<PlainRow>(std::string_view("1"))->Name, "b");
    EXPECT_EQ(plain.GetFromSheet<PlainRow>(0)->Name, "a");
    // An index below zero or past the end gives null instead of reading outside the list.
    EXPECT_EQ(plain.GetFromSheet<PlainRow>(-1), nullptr);
    EXPECT_EQ(plain.GetFromSheet<PlainRow>(2), nullptr);
}

TEST_F(RowRulesTest, EmptyIdFallsBackToPositionAndMayCollide) {
    // The second row has no id and takes its position as key, "1", which the first row already
    // holds, so it is dropped. The third takes "2" and stays. Positions count rows of the
    // document, including dropped ones; counting only kept rows would have given the third the key
    // "1" as well.
    auto asset = Parse({{"A", "Framework.MonsterRow"}}, R"({"A":[{"Id":"1","Level":"1"},{"Id":"","Level":"2"},{"Id":"","Level":"3"}]})");
    EXPECT_TRUE(log.Contains("Cannot parse Id of data type MonsterRow: the id cell converted to no value "));
    const auto rows = asset.GetSheet<MonsterRow>();
    ASSERT_EQ(rows.size(), 2u);  // the second row's position "1" collides with the first row's id
    EXPECT_EQ(asset.GetFromSheet<MonsterRow>("2")->Level, 3);
    EXPECT_TRUE(log.Contains("Duplicated Id. Sheet A has already contained id 1"));
}

TEST_F(RowRulesTest, RepeatedIdKeepsTheFirstRow) {
    auto asset = Parse({{"Monsters", "Framework.MonsterRow"}},
                       R"({"Monsters":[{"Id":"orc","Level":"1"},{"Id":"elf"},{"Id":"orc","Level":"9"}]})");
    const auto rows = asset.GetSheet<MonsterRow>();
    // The later orc is dropped whole, and its Level of 9 does not overwrite the first row's 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Level, 1);
    EXPECT_EQ(rows[1]->Id, "elf");
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              std::vector<std::string>{"Duplicated Id. Sheet Monsters has already contained id orc"});
}

TEST_F(RowRulesTest, ColumnNamesMatchExactly) {
    auto asset = Parse({{"A", "Framework.MonsterRow"}}, R"({"A":[{"Id":"x","level":"5","Unknown":"1"}]})");
    // The column "level" does not match Level, so the default of 1 stays, and the unknown column
    // does no harm.
    EXPECT_EQ(asset.GetSheet<MonsterRow>()[0]->Level, 1);
}

TEST_F(RowRulesTest, FailedPropertyStoreIsLoggedAndTheRowGoesOn) {
    // Three tags are one more than SetTags accepts. What it throws is caught and logged for that
    // cell, and the Name cell after it is still read.
    auto asset = Parse({{"T", "Framework.Tagged"}}, R"({"T":[{"Tags":"a,b,c","Name":"kept"}]})");
    const auto rows = asset.GetSheet<Tagged>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->tags.empty());
    EXPECT_EQ(rows[0]->Name, "kept");
    EXPECT_TRUE(log.ContainsSubstring("Cannot parse Id of data type Tagged: too many tags"));
}

TEST_F(RowRulesTest, EmptyIdFieldFailsTheParse) {
    RSDAsset asset("Core", {{"F", "Framework.FieldId"}}, R"({"F":[{"Id":"a"},{"Id":""}]})");
    try {
        asset.Init(serializer);
        FAIL() << "expected the parse to fail";
    } catch (const SheetDataError& e) {
        EXPECT_EQ(e.asset(), "Core");
        EXPECT_EQ(e.tab(), "F");
        // Rows are counted from 0, so this is the second row.
        EXPECT_EQ(e.rowIndex(), 1);
        EXPECT_EQ(e.column(), "Id");
    }
    // The first row was valid, but a failed parse leaves no part of the document behind.
    EXPECT_FALSE(asset.HasData());
}

TEST_F(RowRulesTest, ACellThatBreaksItsColumnsRuleFailsTheParseNamingTheCellAndAMissingCellIsNotAsked) {
    struct Case {
        const char* json;
        int row;
        const char* column;  // empty: the rows load
    };
    // An empty cell is present and therefore asked: in the second case it reads as a number below
    // 1 and breaks the rule. In the last case the second row has no cells at all, so neither rule
    // is asked and the rows load.
    for (const Case& c : {Case{R"({"C":[{"Cap":"2","Floor":"1"},{"Cap":"0","Floor":"1"}]})", 1, "Cap"},
                          Case{R"({"C":[{"Cap":"","Floor":"1"}]})", 0, "Cap"},
                          Case{R"({"C":[{"Cap":"3","Floor":"-4"}]})", 0, "Floor"},
                          Case{R"({"C":[{"Cap":"1"},{}]})", -1, ""}}) {
        SCOPED_TRACE(c.json);
        RSDAsset asset("Core", {{"C", "Framework.Capped"}}, c.json);
        try {
            asset.Init(serializer);
            // Reached only when Init did not throw, which is right only for the case with no
            // column named.
            EXPECT_STREQ(c.column, "") << "expected a SheetDataError";
        } catch (const SheetDataError& e) {
            EXPECT_EQ(e.tab(), "C");
            EXPECT_EQ(e.rowIndex(), c.row);
            EXPECT_EQ(e.column(), c.column);
            // The start of the reason shows that the rule refused the value, rather than the
            // conversion of the cell.
            EXPECT_EQ(e.reason().rfind("needs at least 1, not ", 0), 0u) << e.reason();
        }
    }
    // Cap has not been described in this schema when the rule is added, so the mistake shows as
    // soon as the schema is built.
    EXPECT_THROW(
        RowSchema<Capped>("Framework.Capped").Require("Cap", [](const Capped&) { return std::string(); }),
        std::logic_error);
}

TEST_F(RowRulesTest, DataErrorsNameAssetTabRowAndColumn) {
    struct Bad {
        const char* json;
        const char* tab;
        int row;
        const char* column;
    };
    // The position is as exact as the fault allows. A bad cell names its row and column, a row
    // that is no object has no column, a tab that is no list has row -1, and a document that is
    // broken or no object has no tab either.
    for (const auto& bad : std::vector<Bad>{
             {R"j({"A":[{"Id":"x"},{"Id":"y","Rewards":"(currency;Gold;1)"}]})j", "A", 1, "Rewards"},
             {R"({"A":[{"Id":"x","Level":null}]})", "A", 0, "Level"},
             {R"({"A":[{"Id":"x","Rewards":[1]}]})", "A", 0, "Rewards"},
             {R"({"A":[{"Id":"x"},{"Id":"y","Level":{"a":[1]}}]})", "A", 1, "Level"},
             {R"({"A":[5]})", "A", 0, ""},
             {R"({"A":{"Id":"x"}})", "A", -1, ""},
             {R"({"A":[{"Id":"x"})", "", -1, ""},
             {R"([1,2])", "", -1, ""},
         }) {
        SCOPED_TRACE(bad.json);
        RSDAsset asset("Monster", {{"A", "Framework.MonsterRow"}}, bad.json);
        try {
            asset.Init(serializer);
            ADD_FAILURE() << "expected a SheetDataError";
        } catch (const SheetDataError& e) {
            EXPECT_EQ(e.asset(), "Monster");
            EXPECT_EQ(e.tab(), bad.tab);
            EXPECT_EQ(e.rowIndex(), bad.row);
            EXPECT_EQ(e.column(), bad.column);
            EXPECT_NE(std::string(e.what()).find("Monster"), std::string::npos);
        }
    }
}

TEST_F(RowRulesTest, ReadingAsAStreamKeepsWhatTheWholeDocumentSays) {
    // Bad syntax anywhere wins over a fault in an earlier row, as when the document was read whole.
    RSDAsset broken("Monster", {{"A", "Framework.MonsterRow"}}, R"({"A":[{"Id":"x","Level":null}],"B":[)");
    try {
        broken.Init(serializer);
        ADD_FAILURE() << "expected a SheetDataError";
    } catch (const SheetDataError& e) {
        // The null Level in the first row would have been reported as row 0; -1 shows that the
        // unfinished list at the end of the text was reported in its place.
        EXPECT_EQ(e.rowIndex(), -1);
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }

    struct Case {
        const char* json;
        std::vector<std::pair<std::string, int>> rows;  // id, level
    };
    // Each case has a single described tab, A, and lists the ids and levels that must come out. An
    // A nested inside another tab must not be taken for the tab itself.
    for (const Case& c : std::vector<Case>{
             // Tabs nobody described are passed over whatever they hold.
             {R"({"Skip":[{"a":[1,{"b":[2,3]}]},7],"A":[{"Id":"x","Level":"3"}],"Z":{"A":[]}})", {{"x", 3}}},
             // A column named twice keeps its place and its last value.
             {R"({"A":[{"Id":"x","Level":"2","Level":"5"},{"Id":"y"}]})", {{"x", 5}, {"y", 1}}},
             // A tab named twice is read from its last array.
             {R"({"A":[{"Id":"x"}],"A":[{"Id":"y","Level":"4"}]})", {{"y", 4}}},
             // What an unbound column holds is passed over, however it nests.
             {R"({"A":[{"Id":"x","More":{"Level":"9","a":[1,{"b":null}]},"Level":"3"}]})", {{"x", 3}}},
         }) {
        SCOPED_TRACE(c.json);
        auto asset = Parse({{"A", "Framework.MonsterRow"}}, c.json);
        const auto rows = asset.GetSheet<MonsterRow>();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->Id, c.rows[i].first);
            EXPECT_EQ(rows[i]->Level, c.rows[i].second);
        }
    }
}

// Rows of a tab usually repeat their columns in place; one that moves, drops or repeats a column
// still reads as its own cells say.
TEST_F(RowRulesTest, RowsThatMoveOrRepeatTheirColumnsReadAsTheySay) {
    // The second row swaps its columns and leaves Speed out, and the third names both its columns
    // twice. Cells must be matched by name in each row, since taking the first row's order would
    // store "3" as an id.
    auto moved = Parse({{"A", "Framework.MonsterRow"}}, R"({"A":[
        {"Id":"a","Level":"2","Speed":"1"},
        {"Level":"3","Id":"b"},
        {"Level":"4","Level":"5","Id":"c","Id":"d"}]})");
    auto rows = moved.GetSheet<MonsterRow>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->Id, "b");
    EXPECT_EQ(rows[1]->Level, 3);
    // Speed must not carry over the 1 of the row before; a missing cell leaves the default.
    EXPECT_FLOAT_EQ(rows[1]->Speed, 0.f);
    // The last of the repeated cells wins, for the id as well: "d" and not "c".
    EXPECT_EQ(rows[2]->Id, "d");
    EXPECT_EQ(rows[2]->Level, 5);
    // The last row's distinct columns are Level and Id, and leaving out the first gives Id alone.
    EXPECT_EQ(moved.GetFieldNames<MonsterRow>(), std::vector<std::string>{"Id"});

    // A short row between two long ones: the last row has one column, named twice.
    auto shortened = Parse({{"A", "Framework.MonsterRow"}},
                           R"({"A":[{"Id":"a","Level":"2"},{"Level":"3"},{"Level":"4","Level":"5"}]})");
    rows = shortened.GetSheet<MonsterRow>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->Level, 5);
    // Neither of the last two rows has an Id cell, so they are keyed by position, "1" and "2".
    EXPECT_EQ(shortened.GetFromSheet<MonsterRow>("2"), rows[2]);
    // The last row has the one column Level, named twice but counted once, so nothing is left
    // after the first column is taken off.
    EXPECT_TRUE(shortened.GetFieldNames<MonsterRow>().empty());
}

TEST_F(RowRulesTest, UnknownClassIsLoggedAndFailsOnlyWhenItHasRows) {
    auto asset = Parse({{"A", "Framework.MonsterRow"}, {"Ghost", "Framework.Nowhere"}}, R"({"A":[{"Id":"x"}]})");
    // The class is not registered. That is logged when the descriptions are read, but the document
    // has no Ghost tab, so the other tab loads as usual.
    EXPECT_TRUE(log.Contains("Error    Ghost Framework.Nowhere"));
    EXPECT_EQ(asset.GetSheet<MonsterRow>().size(), 1u);

    // Now the tab has a row and no class to read it with, so the parse fails.
    RSDAsset failing("Core", {{"Ghost", "Framework.Nowhere"}}, R"({"Ghost":[{"Id":"x"}]})");
    EXPECT_THROW(failing.Init(serializer), SheetDataError);
}

TEST_F(RowRulesTest, TabsBindByDescriptionAndByName) {
    auto asset = Parse({{"First", "Framework.MonsterRow"}, {"Second", "Framework.MonsterRow"}},
                       R"({"Second":[{"Id":"b"}],"First":[{"Id":"a"}],"Other":[{"Id":"z"}]})");
    // Without a tab name the first described tab of the class is used. The document lists Second
    // before First, so the order of the descriptions decides, not that of the document.
    EXPECT_EQ(asset.GetSheet<MonsterRow>()[0]->Id, "a");
    EXPECT_EQ(asset.GetSheet<MonsterRow>("Second")[0]->Id, "b");
    EXPECT_EQ(asset.GetFromSheet<MonsterRow>("Second", "b")->Id, "b");
    EXPECT_EQ(asset.GetAllSheets<MonsterRow>().size(), 2u);

    // Other has rows in the document, but no description names it, so its rows were not kept.
    EXPECT_TRUE(asset.GetSheet<MonsterRow>("Other").empty());
    EXPECT_TRUE(log.Contains("[RSDAsset] GetSheet : Cannot to find 'Other' in cached data ..."));
    EXPECT_TRUE(asset.GetSheet<UpperId>().empty());
    EXPECT_TRUE(log.Contains("[RSDAsset] GetSheet : no type 'Framework.UpperId' in cached data ..."));
    EXPECT_EQ(asset.GetFromSheet<MonsterRow>("nope"), nullptr);
    EXPECT_TRUE(log.Contains("[RSDAsset] GetFromSheet : Cannot to find 'nope' in 'sheet' ...Framework.MonsterRow"));
    EXPECT_EQ(asset.GetFromSheet<MonsterRow>("Missing", "a"), nullptr);
    EXPECT_TRUE(log.Contains("[RSDAsset] GetFromSheet : Cannot to find 'Missing' in cached data ..."));
    // Asking a tab for a class it was not read as is an error of the caller, so it throws instead
    // of giving null or an empty list.
    EXPECT_THROW(asset.GetSheet<UpperId>("First"), std::logic_error);
    // The same message was already logged above; without this the last check would pass even if
    // the look-up by index logged nothing.
    log.Clear();
    EXPECT_EQ(asset.GetFromSheet<UpperId>(0), nullptr);  // by index reads as GetSheet<T>()[index]
    EXPECT_TRUE(log.Contains("[RSDAsset] GetSheet : no type 'Framework.UpperId' in cached data ..."));
}

TEST_F(RowRulesTest, EmptyAssetOrMissingSerializerParsesNothing) {
    RSDAsset empty("Core", {{"A", "Framework.MonsterRow"}}, "");
    // Empty text counts as having no document: Init returns false and does not throw.
    EXPECT_FALSE(empty.Init(serializer));
    EXPECT_TRUE(empty.GetSheet<MonsterRow>().empty());

    RSDAsset noSerializer("Core", {{"A", "Framework.MonsterRow"}}, R"({"A":[]})");
    // Init was not called, so the asset has no serializer yet, and the call reports this through
    // the log and its result.
    EXPECT_FALSE(noSerializer.DeserializeData(noSerializer.CachedJsonData()));
    EXPECT_TRUE(log.Contains("[RSDAsset] DeserializeData : _serialized is null"));
}

TEST_F(RowRulesTest, RowWithoutCellsIsLoggedAndKeyedByPosition) {
    auto asset = Parse({{"A", "Framework.MonsterRow"}}, R"({"A":[{}]})");
    // The row is logged as having no field names but is still made with its defaults, and without
    // an id its key is its position, "0".
    EXPECT_TRUE(log.ContainsSubstring("Error parsing sheet A -1. Field names missing\n"));
    EXPECT_NE(asset.GetFromSheet<MonsterRow>("0"), nullptr);
}

}  // namespace
