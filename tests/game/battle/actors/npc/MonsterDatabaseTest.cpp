// Both monster tables: the first generation's lookups by id, tags, level and grade, the second's
// maps built from a small "Monster" sheet, with their warnings and the construction's refusals.
#include "game/battle/actors/npc/MonsterDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/sheets/RSDAsset.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using Framework::MonsterAffixData;
using Framework::MonsterData;
using Framework::MonsterExpData;
using Framework::MonsterRarity;
using Framework::Monsters::MonsterDatabase;
using Framework::Monsters::NewMonsterDatabase;
using Framework::NewData::MonsterMapData;

// Builds a row with just the two fields the first generation's lookups read here, its id and its
// tags.
std::shared_ptr<MonsterData> Monster(std::string id, std::vector<std::string> tags) {
    auto row = std::make_shared<MonsterData>();
    row->Id = std::move(id);
    row->Tags = std::move(tags);
    return row;
}

// An empty tags list asks nothing of the monster, which is how "MA_Any" comes to fit the slime as
// well as the chief.
std::shared_ptr<MonsterAffixData> Affix(std::string id, MonsterRarity rarity, std::vector<std::string> tags) {
    auto row = std::make_shared<MonsterAffixData>();
    row->Id = std::move(id);
    row->MonsterRarity = rarity;
    row->MonsterTags = std::move(tags);
    return row;
}

// Keeps the order of the rows it is given, so the comparisons below check the order of a lookup's
// result as well as its content.
std::vector<std::string> Ids(const auto& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row->Id);
    return ids;
}

// The engine is reset before and after each test so nothing carries over between them. The log
// capture is a member, so it is already listening when a test builds its database.
class MonsterDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }

    // The tags are picked to tell the lookups apart: "king" has Boss and Elite, "chief" has Boss
    // without Elite, "knight" lists the same two tags as "king" in the opposite order, and "slime"
    // has neither. The affixes "MA_Boss" and "MA_boss" differ just in the case of their tag.
    MonsterDatabase Make() {
        std::vector<std::shared_ptr<MonsterExpData>> experience;
        // Row i lands at position i - 1, so level 0 reads 10 and 1, and level 4 reads 50 and 5.
        for (int i = 1; i <= 5; ++i) {
            auto row = std::make_shared<MonsterExpData>();
            row->Id = "999";  // ids play no part: rows count by position
            row->PlayerExp = 10.f * static_cast<float>(i);
            row->MasteryExp = static_cast<float>(i);
            experience.push_back(row);
        }
        return MonsterDatabase({Monster("slime", {"Monster"}), Monster("king", {"Monster", "Boss", "Elite"}),
                                Monster("chief", {"Monster", "Boss"}), Monster("knight", {"Elite", "Boss"})},
                               {Affix("MA_Any", MonsterRarity::Rare, {}), Affix("MA_Boss", MonsterRarity::Rare, {"Boss"}),
                                Affix("MA_Magic", MonsterRarity::Magic, {}), Affix("MA_boss", MonsterRarity::Rare, {"boss"})},
                               experience);
    }
    Host::LogCapture log;
};

TEST_F(MonsterDatabaseTest, ExperienceRowsServeTheLevelOfTheirPosition) {
    MonsterDatabase db = Make();
    EXPECT_EQ(db.GetMonsterExpData(0).PlayerExp, 10.f);
    EXPECT_EQ(db.GetMonsterExpData(4).PlayerExp, 50.f);
    EXPECT_EQ(db.GetMonsterExpData(4).MasteryExp, 5.f);
    // With five rows the valid levels are 0 to 4, so 5 is the first one past the end. 999 is the
    // id carried by every row, and it would find one if the lookup went by id.
    for (int level : {5, -1, 999}) {
        // Compares addresses: a level out of range gives the one shared null row by reference, so
        // callers can read its zeros without a null check.
        EXPECT_EQ(&db.GetMonsterExpData(level), &MonsterExpData::NullInstance()) << level;
        EXPECT_EQ(db.GetMonsterExpData(level).PlayerExp, 0.f);
        EXPECT_EQ(db.GetMonsterExpData(level).MasteryExp, 0.f);
    }
}

TEST_F(MonsterDatabaseTest, LooksMonstersUpByIdAndByEveryTagExactly) {
    MonsterDatabase db = Make();
    EXPECT_EQ(db.GetMonsterData(std::string("chief"))->Id, "chief");
    // Ids are case-sensitive. A miss gives a null pointer and leaves a message in the log.
    EXPECT_EQ(db.GetMonsterData(std::string("Chief")), nullptr);
    EXPECT_TRUE(log.Contains("Monster Id does not exist Chief"));

    // A monster must carry all the tags asked for, in any order: "king" and "knight" have both,
    // while "chief" lacks Elite and drops out. Asking for no tags rules nobody out, and "boss" in
    // lower case matches no row.
    const std::vector<std::string> bossElite{"Boss", "Elite"}, none, lower{"boss"};
    EXPECT_EQ(Ids(db.GetMonsterData(bossElite)), (std::vector<std::string>{"king", "knight"}));
    EXPECT_EQ(Ids(db.GetMonsterData(none)), (std::vector<std::string>{"slime", "king", "chief", "knight"}));
    EXPECT_TRUE(db.GetMonsterData(lower).empty());
}

TEST_F(MonsterDatabaseTest, AffixesFitByGradeAndByTheMonstersTags) {
    MonsterDatabase db = Make();
    // Without a monster the grade alone decides, so both spellings of the boss affix stay in and
    // "MA_Magic" falls out.
    EXPECT_EQ(Ids(db.GetAvailableMonsterAffixData(MonsterRarity::Rare)),
              (std::vector<std::string>{"MA_Any", "MA_Boss", "MA_boss"}));
    // The chief's tags are Monster and Boss: "MA_Any" asks for none, "MA_Boss" matches exactly,
    // and "MA_boss" fails on its case.
    EXPECT_EQ(Ids(db.GetAvailableMonsterAffixData("chief", MonsterRarity::Rare)),
              (std::vector<std::string>{"MA_Any", "MA_Boss"}));
    EXPECT_EQ(Ids(db.GetAvailableMonsterAffixData("slime", MonsterRarity::Rare)), (std::vector<std::string>{"MA_Any"}));
    EXPECT_EQ(Ids(db.GetAvailableMonsterAffixData("slime", MonsterRarity::Magic)), (std::vector<std::string>{"MA_Magic"}));
    // No affix has this grade, and the answer is an empty list.
    EXPECT_TRUE(db.GetAvailableMonsterAffixData("slime", MonsterRarity::Legendary).empty());
}

// Reuses the engine resets and the log capture, with sheets written as JSON text in place of rows
// built by hand.
class NewMonsterDatabaseTest : public MonsterDatabaseTest {
protected:
    // Both arguments are spliced into the JSON as they are, so each must be a complete array. The
    // default elites have ids 0 and 2 and leave 1 free for the test of misses.
    Framework::Data::RSDAsset Parse(std::string levelTab, std::string elites = R"([{"IDElite": "0", "HP": "1"}, {"IDElite": "2", "HP": "3"}])") {
        using Framework::Data::RSDSheetDesc;
        // "m1_mob" is both the Id of the prefab row and the name of the tab with its levels, and
        // the tests look levels up by it. A rename has to change the tab's description, the row
        // and the JSON key together.
        Framework::Data::RSDAsset asset(
            "Monster",
            {RSDSheetDesc("MonsterPrefabData", "Framework.NewData.MonsterPrefabData"),
             RSDSheetDesc("m1_mob", "Framework.NewData.NewMonsterData"),
             RSDSheetDesc("EliteSettingData", "Framework.NewData.EliteSettingData"),
             RSDSheetDesc("DifficultyModifierData", "Framework.NewData.DifficultyModifierData")},
            R"({"MonsterPrefabData": [{"Id": "m1_mob", "Prefab": "monsters/Mob", "Prefab_MiniElite": "monsters/MobMini",
                                        "Prefab_Elite": "monsters/MobElite"}],
                "m1_mob": )" + levelTab + R"(,
                "EliteSettingData": )" + elites + R"(,
                "DifficultyModifierData": [{"DifficultyId": "0", "HP": "1"}]})");
        // The asset is initialised with a serializer before it goes to a database, so the
        // constructor receives a sheet that is ready to read.
        asset.Init(RowsTest::MakeSerializer());
        return asset;
    }
    // Fixes the level tab at a single valid row, so that a failure can come from the elites alone.
    Framework::Data::RSDAsset ParseWithElites(std::string elites) { return Parse(R"([{"Level": "1"}])", std::move(elites)); }
};

TEST_F(NewMonsterDatabaseTest, KeysTemplatesLevelsElitesAndDifficulties) {
    NewMonsterDatabase db(Parse(R"([{"Level": "1", "HP": "50"}, {"Level": "2", "HP": "60"}])"));
    EXPECT_EQ(db.GetMonsterData("m1_mob", 2)->HP, 60.f);
    EXPECT_EQ(db.GetEliteSettingData(2)->HP, 3.f);
    EXPECT_EQ(db.GetDifficultyMod("0")->HP, 1.f);
    // Counts templates and not rows: the two levels of "m1_mob" make one monster type.
    EXPECT_EQ(db.MonsterTypeDatabase().size(), 1u);

    struct Case { int elite; const char* prefab; };
    // Elite 1 takes the mini-elite prefab and elite 2 the elite one. Both 0 and 3 give the plain
    // prefab, so an elite id without a prefab of its own falls back and does not fail.
    for (Case c : {Case{0, "monsters/Mob"}, Case{1, "monsters/MobMini"}, Case{2, "monsters/MobElite"}, Case{3, "monsters/Mob"}}) {
        MonsterMapData entry;
        entry.EnemyId = "m1_mob";
        entry.EliteId = c.elite;
        EXPECT_EQ(db.GetMonsterPrefab(entry), c.prefab) << c.elite;
    }
    EXPECT_EQ(db.GetDefaultMonsterPrefab("m1_mob"), "monsters/Mob");
    MonsterMapData unknown;
    unknown.EnemyId = "m9_ghost";
    // An unknown enemy throws here, unlike the row lookups, which warn and give null.
    EXPECT_THROW(db.GetMonsterPrefab(unknown), std::out_of_range);
}

// The sheet has level 1 of "m1_mob" and elites 0 and 2, so the four lookups miss by level, by
// monster, by elite and by difficulty in turn.
TEST_F(NewMonsterDatabaseTest, MissesWarnWithTheirTextsAndGiveNothing) {
    NewMonsterDatabase db(Parse(R"([{"Level": "1", "HP": "50"}])"));
    EXPECT_EQ(db.GetMonsterData("m1_mob", 7), nullptr);
    EXPECT_EQ(db.GetMonsterData("m9_ghost", 1), nullptr);
    EXPECT_EQ(db.GetEliteSettingData(1), nullptr);
    EXPECT_EQ(db.GetDifficultyMod("Hell"), nullptr);
    // Compares the whole list of warnings in order, so an extra warning fails the test too. The
    // texts must match to the character, with the blank that ends the two monster messages.
    EXPECT_EQ(log.texts(Host::LogLevel::Warning),
              (std::vector<std::string>{"Missing mosnter Id: m1_mob, level 7 ", "Missing mosnter Id: m9_ghost, level 1 ",
                                        "Missing EliteSettingData Id: 1", "Missing DifficultyModifierData Id: Hell"}));
}

TEST_F(NewMonsterDatabaseTest, ARepeatedKeyFailsTheConstruction) {
    // Two rows for level 1 of the same monster collide, while the default elites stay distinct.
    // The next line turns this round, with one level and elite 2 given twice. A duplicate is
    // refused outright; neither row silently wins.
    EXPECT_THROW(NewMonsterDatabase(Parse(R"([{"Level": "1"}, {"Level": "1"}])")), std::invalid_argument);
    EXPECT_THROW(NewMonsterDatabase(ParseWithElites(R"([{"IDElite": "2"}, {"IDElite": "2"}])")), std::invalid_argument);
}

}  // namespace
