// The game's program (app/) started on data or a save folder a test prepares through the store:
// a damaged record or a data file the reader refuses is reported by name, and the run still
// boots into the next scene with exit status 0, never stalls or ends the program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/save/SaveSettings.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/hub/RoadKit.h"

namespace {

namespace fs = std::filesystem;
using Host::SaveGame::SaveStore;

// Beside the test executable in the build tree: <build>/tests/game_tests and <build>/app/game.
fs::path Program() {
    if (const char* given = std::getenv("RPG_GAME_PROGRAM")) return given;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "game";
}

struct ProgramRun {
    int status = -1;
    std::string report;
};

// A stalled program is stopped after two minutes (exit 124); the boot itself takes seconds.
ProgramRun Start(const std::string& args) {
    const std::string command = "timeout 120 '" + Program().string() + "' " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe))
        run.report.append(chunk.data(), got);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class MainProgramBadDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Program())) GTEST_SKIP() << "the game program is not built: " << Program();
        folder_ =
            fs::temp_directory_path() / ("main-program-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        SaveStore::Reset();
        fs::remove_all(folder_);
    }
    std::string SaveDir() const { return "--save-dir '" + (folder_ / "saves").string() + "'"; }
    fs::path folder_;
};

TEST_F(MainProgramBadDataTest, ATowerRecordTwoBillionFloorsUpIsClampedWithAWarningThatNamesIt) {
    // A file of that one record: every other record reads as empty, as in a file written before it existed.
    SaveStore::SetFolder(folder_ / "saves");
    nlohmann::ordered_json root;
    root["TowerSave"]["CurrentFloorId"] = 2000000000;
    root["TowerSave"]["FloorSaves"] = nlohmann::ordered_json::array();
    SaveStore::Write("Save-2", root, Framework::Save::SettingsForVersion(2));

    const ProgramRun damaged = Start(SaveDir());
    EXPECT_EQ(damaged.status, 0) << damaged.report;
    EXPECT_NE(damaged.report.find("TowerSave: CurrentFloorId 2000000000 is outside the tower's floors 0 to "),
              std::string::npos)
        << damaged.report;
    EXPECT_NE(damaged.report.find("loaded Save-2"), std::string::npos) << damaged.report;
}

TEST_F(MainProgramBadDataTest, AnEmptySoundGroupsFileIsReportedByNameAndTheGameStarts) {
    const fs::path data = folder_ / "data";
    fs::copy(BootTest::BuiltInData(), data, fs::copy_options::recursive);
    std::ofstream(data / "audio" / "SoundGroups.json", std::ios::trunc).flush();
    const ProgramRun run = Start("--data '" + data.string() + "' " + SaveDir());
    EXPECT_EQ(run.status, 0) << run.report;
    EXPECT_NE(run.report.find("Sound groups \"audio/SoundGroups.json\": "), std::string::npos) << run.report;
    EXPECT_EQ(run.report.find("terminate called"), std::string::npos) << run.report;
}

}  // namespace
