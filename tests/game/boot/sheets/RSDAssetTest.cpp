/*
 * Parses a small JSON text into typed rows and checks the cells, the lookup by id and the reported
 * field names. The row structs describe their own columns, the fixture registers them with a
 * serializer, and Make ties each tab name to a registered schema name. Rows can be read only once
 * Init has been given that serializer.
 */
#include "game/boot/sheets/RSDAsset.h"

#include <gtest/gtest.h>

#include "game/boot/sheets/RSDSerializerDefaultLit.h"

namespace {

using namespace Framework::Data;

struct MonsterRow {
    std::string Id;
    int Level = 1;
    float Speed = 0.f;
    std::vector<LootParams> Rewards;
    // The default differs from an empty string, so the test can tell a column that was never
    // filled from one read as empty.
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
    RSDAsset Make(std::string json) {
        return RSDAsset("Monster", {RSDSheetDesc("Monsters", "Framework.MonsterRow"), RSDSheetDesc("Plain", "Framework.PlainRow")},
                        std::move(json));
    }
    std::shared_ptr<RSDSerializerDefaultLit> serializer;
    Host::LogCapture log;
};

TEST_F(RSDAssetTest, ReadsRowsInOrderWithTypedCells) {
    // Level comes once as text and once as a number, and both must give an int. The comma that
    // ends Rewards must not add a third entry.
    auto asset = Make(R"({"Monsters":[
        {"Id":"goblin","Level":"3","Speed":"1.5","Rewards":"(Currency;Gold;100),(Stamina;5),"},
        {"Id":"orc","Level":7,"Speed":2.25}]})");
    // The JSON has no "Plain" tab although the asset describes one, and Init must still succeed.
    ASSERT_TRUE(asset.Init(serializer));
    const auto rows = asset.GetSheet<MonsterRow>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Id, "goblin");
    EXPECT_EQ(rows[0]->Level, 3);
    EXPECT_FLOAT_EQ(rows[0]->Speed, 1.5f);
    ASSERT_EQ(rows[0]->Rewards.size(), 2u);
    EXPECT_EQ(rows[0]->Rewards[1], LootParams(LootType::Stamina, "5"));
    EXPECT_EQ(rows[0]->Note, "unset");
    EXPECT_EQ(rows[1]->Level, 7);
    // Compares pointers, so the lookup must return the same row object, not an equal copy.
    EXPECT_EQ(asset.GetFromSheet<MonsterRow>("orc"), rows[1]);
    EXPECT_EQ(asset.GetFieldNames<MonsterRow>(), (std::vector<std::string>{"Level", "Speed"}));
}

}  // namespace
