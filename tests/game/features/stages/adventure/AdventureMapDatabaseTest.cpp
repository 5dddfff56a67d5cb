// The adventure's map data: which stage follows which, the rolled map modifiers, safe zones, and
// the second generation's crossing into the next map and difficulty.

#include "game/features/stages/adventure/AdventureMapDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/battle/actors/stats/StatRecords.h"
#include "host/log/Log.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using Data::RSDAsset;
using Stages::AdventureMapDatabase;
using Stages::NewAdventureMapDatabase;

// Builds one stage row as JSON text; StageRow("Hard", 1, 5) gets the Id "Hard1_5". The extra text
// is pasted in just before the closing brace, so it has to bring its own leading comma.
std::string StageRow(const char* difficulty, int map, int stage, const std::string& extra = "") {
    return R"({"Id":")" + std::string(difficulty) + std::to_string(map) + "_" + std::to_string(stage) + R"(","Difficulty":")" +
           difficulty + R"(","MapId":")" + std::to_string(map) + R"(","StageId":")" + std::to_string(stage) +
           R"(","MonsterLevel":"1","Stamina":"4")" + extra + "}";
}

// Hard maps 0-2 and Master maps 0-1, 12 stages each, plus the rows a test adds.
RSDAsset CoreSheet(const std::string& moreStages = "", const std::string& difficulties = "") {
    std::string stages;
    // Writes 3 * 12 Hard rows and 2 * 12 Master rows, 60 in all, each followed by a comma. The
    // list is therefore valid JSON only because the next statement puts one more row behind it.
    for (const char* d : {"Hard", "Master"})
        for (int map = 0; map < (std::string(d) == "Hard" ? 3 : 2); ++map)
            for (int stage = 0; stage < 12; ++stage) stages += StageRow(d, map, stage) + ",";
    // The caller's rows replace the Normal 0/0 row instead of joining it, and must neither start
    // nor end with a comma.
    stages += moreStages.empty() ? StageRow("Normal", 0, 0) : moreStages;
    // The j delimiter is needed because the weight text contains a bracket followed by a quote,
    // which would end a plain raw string. The added difficulties come straight after D1, so they
    // start with a comma. The two safe zones overlap from level 5 to 10 on purpose.
    const std::string text = R"j({"DifficultyData":[{"Id":"D0","Difficulty":"Normal"},{"Id":"D1","Difficulty":"Hard"})j" + difficulties +
                             R"j(],"AdventureLevelData":[)j" + stages +
                             R"j(],"SafeZoneData":[{"Id":"SZ_0","LevelMin":"1","LevelMax":"10","SafeZone":"3"},
                                {"Id":"SZ_1","LevelMin":"5","LevelMax":"20","SafeZone":"5"}],
                             "MapModData":[{"Id":"MM_Sure","TeamId":"1","Attribute":"Hp","ModType":"PercentAdd",
                                "WeightDistribution":"(1;2;0),( 5 ; 5 ; 1 )"}]})j";
    RSDAsset asset("Core",
                   {{"DifficultyData", "Framework.DifficultyData"}, {"AdventureLevelData", "Framework.AdventureLevelData"},
                    {"SafeZoneData", "Framework.SafeZoneData"}, {"MapModData", "Framework.MapModData"}},
                   text);
    asset.Init(RowsTest::MakeSerializer());
    return asset;
}

class AdventureMapDatabaseTest : public ::testing::Test {
protected:
    // The tests provoke warnings and errors, so the console is quietened; a LogCapture still
    // receives them.
    void SetUp() override { Host::Log::SetConsoleLevel(Host::LogLevel::Exception); }
    // The log level is shared by the whole process and would otherwise carry over into the next
    // test.
    void TearDown() override { Host::Log::Reset(); }
};

TEST_F(AdventureMapDatabaseTest, TheNextStageStaysInItsDifficultyAndLogsAMissingOne) {
    const RSDAsset core = CoreSheet();
    const AdventureMapDatabase db(core);
    // Neither -1 is a valid answer, so a 0 found later must have been written by the call.
    int map = -1, stage = -1;
    // Stage 11 is the last of a map's 12, so the step wraps to stage 0 of map 2.
    EXPECT_TRUE(db.TryGetNextStage(Difficulty::Hard, 1, 11, map, stage));
    EXPECT_EQ(map, 2);
    EXPECT_EQ(stage, 0);
    EXPECT_TRUE(db.TryGetNextStage(Difficulty::Hard, 0, 4, map, stage));
    EXPECT_EQ(map, 0);
    EXPECT_EQ(stage, 5);

    Host::LogCapture log;
    // Hard ends at map 2. The outputs still receive the candidate that was looked up, 3 and 0, so
    // a caller has to test the returned bool before using them.
    EXPECT_FALSE(db.TryGetNextStage(Difficulty::Hard, 2, 11, map, stage));
    EXPECT_EQ(map, 3);
    EXPECT_EQ(stage, 0);
    EXPECT_TRUE(log.Contains("Map Id 3 StageId 0 Difficulty Hard does not exist"));
}

TEST_F(AdventureMapDatabaseTest, OnlyMasterCanRunOutOfStages) {
    const RSDAsset core = CoreSheet();
    const AdventureMapDatabase db(core);
    Host::LogCapture log;
    EXPECT_TRUE(db.HasNextAvailableStage(Difficulty::Expert, 2, 11));  // Expert has no rows at all here
    EXPECT_TRUE(db.HasNextAvailableStage(Difficulty::Master, 0, 11));
    // The empty log shows that the true for Expert came without reporting its absent rows.
    EXPECT_TRUE(log.entries().empty());
    // The sheet gives Master maps 0 and 1 only, so the step after 1/11 is 2/0, which is not there.
    EXPECT_FALSE(db.HasNextAvailableStage(Difficulty::Master, 1, 11));
    EXPECT_TRUE(log.Contains("Map Id 2 StageId 0 Difficulty Master does not exist"));
}

TEST_F(AdventureMapDatabaseTest, TheFirstRowOfAStageWinsAndAMissingStageIsLogged) {
    // These rows take the place of the default Normal row: two for stage 0/0, told apart by their
    // Ids, and one for 0/1 without modifiers.
    const RSDAsset core = CoreSheet(StageRow("Normal", 0, 0, R"(,"MapMods":"MM_Sure,MM_Gone")") + "," +
                                    R"({"Id":"Later","Difficulty":"Normal","MapId":"0","StageId":"0","Stamina":"9"})" + "," +
                                    StageRow("Normal", 0, 1));
    // Opened before the database is built, so that a warning raised during construction is caught
    // too.
    Host::LogCapture log;
    const AdventureMapDatabase db(core);
    const AdventureLevelData* first = db.GetLevelData(Difficulty::Normal, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, "Normal0_0");
    // The known mod is drawn from its only weighted range; the unknown one is skipped after the lookup's warning.
    ASSERT_EQ(first->MapModifiers.size(), 1u);
    EXPECT_EQ(first->MapModifiers[0]->MapModId(), "MM_Sure");
    EXPECT_EQ(first->MapModifiers[0]->TeamId(), 1);
    EXPECT_EQ(first->MapModifiers[0]->AttributeName(), "Hp");
    // The range (1;2;0) has weight 0 and (5;5;1) starts and ends at 5, so the roll gives 5
    // whatever the random state. The spaces inside the brackets do no harm.
    EXPECT_FLOAT_EQ(first->MapModifiers[0]->Modifier()->Value(), 5.f);
    EXPECT_TRUE(log.ContainsSubstring("MM_Gone"));
    EXPECT_TRUE(db.GetLevelData(Difficulty::Normal, 0, 1)->MapModifiers.empty());
    // Rolled once: every read of the stage sees the same modifier.
    EXPECT_EQ(db.GetLevelData(Difficulty::Normal, 0, 0)->MapModifiers[0], first->MapModifiers[0]);

    log.Clear();
    // A missing stage gives null and a log entry, not an exception, so callers have to check the
    // pointer.
    EXPECT_EQ(db.GetLevelData(Difficulty::Expert, 1, 3), nullptr);
    EXPECT_TRUE(log.Contains("Stage does not exist in map Expert 1 3"));
}

TEST_F(AdventureMapDatabaseTest, SafeZonesAndDifficultyRows) {
    const RSDAsset core = CoreSheet();
    const AdventureMapDatabase db(core);
    const SafeZoneData* zone = nullptr;
    // Level 7 fits both SZ_0 (1 to 10) and SZ_1 (5 to 20); the earlier row answers.
    ASSERT_TRUE(db.TryGetSafeZoneData(7, zone));
    EXPECT_EQ(zone->Id, "SZ_0");
    // The upper level belongs to the zone: 20 still matches and 21 does not.
    ASSERT_TRUE(db.TryGetSafeZoneData(20, zone));
    EXPECT_EQ(zone->Id, "SZ_1");
    EXPECT_FALSE(db.TryGetSafeZoneData(21, zone));
    // A failed lookup clears the pointer, which still held SZ_1 from the call before.
    EXPECT_EQ(zone, nullptr);

    EXPECT_EQ(db.GetDifficultyData(Difficulty::Hard).Id, "D1");
    // Master has stages in this sheet but no difficulty row; this lookup throws where the stage
    // lookup returns null.
    EXPECT_THROW(db.GetDifficultyData(Difficulty::Master), std::out_of_range);
    const RSDAsset twice = CoreSheet("", R"(,{"Id":"D2","Difficulty":"Hard"})");
    // A second row for the same difficulty is refused in the constructor, unlike a repeated stage,
    // where the first row is kept.
    EXPECT_THROW(AdventureMapDatabase{twice}, std::invalid_argument);
}

TEST_F(AdventureMapDatabaseTest, TheSecondGenerationCrossesMapsAndDifficulties) {
    std::string rows;
    // Puts the comma before each row except the first, so the calls can follow one another in any
    // number.
    const auto row = [&](const char* name, const char* d, int map, int stage) {
        rows += std::string(rows.empty() ? "" : ",") + R"({"MapName":")" + name + R"(","Difficulty":")" + d + R"(","MapId":")" +
                std::to_string(map) + R"(","StageId":")" + std::to_string(stage) + R"(","Stamina":"4"})";
    };
    row("Expert_Last", "Expert", 2, 11);
    row("Master_First", "Master", 0, 0);
    row("Master_Last", "Master", 2, 11);
    row("Master_First", "Master", 1, 1);  // a repeated name: the first row answers
    // The second table is named after the MapName of the Master 0/0 row, which links that stage to
    // its spawn rows.
    RSDAsset asset("Adventure",
                   {{"AdventureMapData", "Framework.NewData.AdventureMapData"}, {"Master_First", "Framework.NewData.MonsterMapData"}},
                   R"({"AdventureMapData":[)" + rows +
                       R"(],"Master_First":[{"SpawnPoint":"1","Wave":"0","Turn":"0","EnemyId":"slime","EliteId":"0","Level":"3"}]})");
    asset.Init(RowsTest::MakeSerializer());
    const NewAdventureMapDatabase db(asset);

    int map = -1, stage = -1;
    Difficulty next = Difficulty::Normal;
    // Map 2, stage 11 is the end of a difficulty, so map and stage both return to 0 and the
    // difficulty moves up by one.
    EXPECT_TRUE(db.TryGetNextStage(Difficulty::Expert, 2, 11, map, stage, next));
    EXPECT_EQ(next, Difficulty::Master);
    EXPECT_EQ(map, 0);
    EXPECT_EQ(stage, 0);
    Host::LogCapture log;
    EXPECT_FALSE(db.TryGetNextStage(Difficulty::Master, 2, 11, map, stage, next));
    // Past Master the output holds 4, which has no enumerator, so it is compared as an int and the
    // log prints the number. As above, the bool must be tested first.
    EXPECT_EQ(static_cast<int>(next), 4);
    EXPECT_TRUE(log.Contains("Map Id 0 StageId 0 Difficulty 4 does not exist"));

    EXPECT_TRUE(NewAdventureMapDatabase::IsLastGameStage(*db.GetMapDetail("Master_Last")));
    // Being last in a difficulty is not enough: only Master's 2/11 ends the game, while Expert's
    // leads on to Master.
    EXPECT_FALSE(NewAdventureMapDatabase::IsLastGameStage(Difficulty::Expert, 2, 11));
    EXPECT_EQ(db.GetMapDetail("Master_First")->MapId, 0);
    const auto spawns = db.GetMonstersSpawnData(Difficulty::Master, 0, 0);
    ASSERT_TRUE(spawns);
    ASSERT_EQ(spawns->size(), 1u);
    EXPECT_EQ((*spawns)[0]->EnemyId, "slime");
    // Normal 0/0 has no row here, and the result is empty instead of a list of size zero.
    EXPECT_FALSE(db.GetMonstersSpawnData(Difficulty::Normal, 0, 0));
}

}  // namespace
