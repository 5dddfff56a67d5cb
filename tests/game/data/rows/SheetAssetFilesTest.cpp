// The sheet files as they may be found on a device or a developer's disk: each fault stops the
// read with the file and the reason, never blocks and never reads without bound.

#include "game/data/rows/SheetAssetFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/io/MemoryFileSource.h"
#include "tests/host/io/DeepJson.h"

namespace {

using namespace Framework;
namespace fs = std::filesystem;

// Names a single asset, Core, so a read goes on to Core.json, while a check for the start-up
// sheets fails on this index at Raid.
constexpr const char* kIndex = R"({"Core": {"file": "Core.json", "tabs": [{"tab": "Config", "class": "Framework.GeneralConfig"}]}})";

// Gives the text of a std::runtime_error, or "(read)" when nothing was thrown, so a fault that
// goes unnoticed shows up as a mismatch in EXPECT_EQ. An exception of another type passes through
// and fails the test.
std::string MessageOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(read)";
}

TEST(SheetAssetFilesTest, AnAssetFileThatIsNoRegularFileNamesThePathAndTheReason) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("sheet-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the index is on disk before the
    // first read.
    std::ofstream(dir / "sheets.json") << kIndex;
    const fs::path core = dir / "Core.json";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    // A plain open of a FIFO without a writer would block, and /dev/zero has no end, so these two
    // cases would hang or grow without bound if the file kind were not checked first.
    const Case cases[] = {
        {"empty", [&] { std::ofstream{core}; }, "is empty"},
        {"directory", [&] { fs::create_directories(core); }, "is a directory, not a file"},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(core.c_str(), 0600), 0); }, "is a FIFO, not a regular file"},
        {"device", [&] { fs::create_symlink("/dev/zero", core); }, "is a device, not a regular file"},
        {"missing", [] {}, "cannot open: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case made, since mkfifo and create_symlink fail on an existing
        // path. For the symlink only the link goes, not the device. The "missing" case depends on
        // this step alone.
        fs::remove_all(core);
        c.make();
        EXPECT_EQ(MessageOf([&] { (void)ReadSheetAssets(dir); }),
                  "cannot read sheet file " + core.string() + ": " + c.reason);
    }
    // The index itself as a FIFO.
    fs::remove(dir / "sheets.json");
    ASSERT_EQ(::mkfifo((dir / "sheets.json").c_str(), 0600), 0);
    // Core.json is still absent after the last case, so naming sheets.json here shows that the
    // index is opened first.
    EXPECT_EQ(MessageOf([&] { (void)ReadSheetAssets(dir); }),
              "cannot read sheet file " + (dir / "sheets.json").string() + ": is a FIFO, not a regular file");
    fs::remove_all(dir);
}

TEST(SheetAssetFilesTest, AnIndexWithoutAStartUpSheetOrNestedTooDeepSaysSo) {
    Host::MemoryFileSource files;
    files.Add("sheets/Core.json", "{}");
    files.Add("sheets/sheets.json", kIndex);
    EXPECT_EQ(ReadSheetAssets(files).size(), 1u);  // nothing required: any index will do
    EXPECT_EQ(MessageOf([&] { (void)ReadSheetAssets(files, "sheets", kStartUpSheets); }),
              "sheet index memory:sheets/sheets.json names no asset \"Raid\", which start-up needs");
    // The entries are empty objects: the missing name is reported before their lack of a "file"
    // matters.
    files.Add("sheets/sheets.json", R"({"Raid": {}, "Xmas": {}, "Localize": {}})");
    EXPECT_EQ(MessageOf([&] { (void)ReadSheetAssets(files, "sheets", kStartUpSheets); }),
              "sheet index memory:sheets/sheets.json names no asset \"Core\", which start-up needs");
    files.Add("sheets/sheets.json", R"({"Core": {}, "Raid": {}, "Xmas": {}})");
    EXPECT_EQ(MessageOf([&] { (void)ReadSheetAssets(files, "sheets", kStartUpSheets); }),
              "sheet index memory:sheets/sheets.json names no asset \"Localize\", which start-up needs");
    files.Add("sheets/sheets.json", HostTest::DeepJson(100000, "Core"));
    EXPECT_EQ(MessageOf([&] { (void)ReadSheetAssets(files); }),
              "sheet index memory:sheets/sheets.json is nested deeper than 256 levels");
}

}  // namespace
