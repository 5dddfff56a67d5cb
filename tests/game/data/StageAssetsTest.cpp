// The built-in stages' assets: every monster and boss that the tutorial's and map 0's stage rows
// name has its template, and each stage's map has a room for every wave.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/battle/actors/npc/NpcActor.h"
#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/rows/StageRows.h"
#include "game/features/scenes/MapRooms.h"
#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;

// RPG_DATA_DIR replaces the data directory of the source tree when it is set.
std::filesystem::path StageDataDir() {
    if (const char* dir = std::getenv("RPG_DATA_DIR")) return dir;
    return std::filesystem::path(RPG_SOURCE_DIR) / "data";
}

TEST(StageAssetsTest, TheTutorialAndMapZeroNameOnlyAssetsThatExist) {
    Host::Engine::Reset();
    Host::Files::SetDataRoot(StageDataDir());
    // One capture spans the sheet loading and all the template building; its entries are judged at
    // the end.
    Host::LogCapture log;
    Data::RSDAsset core;
    // Only Core is initialised and kept. It is moved out of the loop's list, which is gone once
    // the loop ends.
    for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
        if (asset.SheetName == "Core") {
            ASSERT_TRUE(asset.Init(RowsTest::MakeSerializer()));
            core = std::move(asset);
        }
    std::map<std::string, std::string> prefabs;
    for (const auto& monster : core.GetSheet<MonsterData>()) prefabs[monster->Id] = monster->PrefabPath;
    int stages = 0;
    for (const auto& stage : core.GetSheet<AdventureLevelData>()) {
        // A negative MapId is the tutorial and 0 is the first map; later maps are not checked
        // here.
        if (stage->MapId > 0) continue;
        ++stages;
        // A copy, so that the boss can be added without changing the row.
        std::vector<std::string> ids = stage->MonsterIds;
        if (!stage->BossId.empty()) ids.push_back(stage->BossId);
        for (const std::string& id : ids) {
            // Checked before prefabs[id], which would insert an empty path for an unknown id.
            ASSERT_TRUE(prefabs.contains(id)) << stage->Id << " names " << id;
            const auto monster = Host::TemplateRegistry::Get(prefabs[id]);
            ASSERT_TRUE(monster) << stage->Id << ": " << prefabs[id];
            EXPECT_NE(monster->GetComponent<AI::NpcActor>(), nullptr) << prefabs[id];
        }
        // Each stage needs a normal and a low-end map: MapId 0 gives "Map_0" and "Map_LowEnd_0",
        // while the tutorial gives "Map_Tutorial" both times.
        for (const std::string& map : {stage->MapId < 0 ? std::string("Map_Tutorial") : "Map_" + std::to_string(stage->MapId),
                                      stage->MapId < 0 ? std::string("Map_Tutorial") : "Map_LowEnd_" + std::to_string(stage->MapId)}) {
            const auto asset = Host::TemplateRegistry::Get(map);
            ASSERT_TRUE(asset) << stage->Id << ": " << map;
            const auto* rooms = asset->GetComponent<Stages::MapRooms>();
            ASSERT_NE(rooms, nullptr) << map;
            // A stage with 3 waves needs 3 rooms or more; spare rooms are fine.
            EXPECT_GE(rooms->roomCount, stage->NumberOfWaves()) << stage->Id;
        }
    }
    // Without matching rows the loop above would pass without checking anything.
    EXPECT_GE(stages, 2);
    for (const auto& e : log.entries()) EXPECT_LT(e.level, Host::LogLevel::Warning) << e.text;
    Host::Engine::Reset();
}

}  // namespace
