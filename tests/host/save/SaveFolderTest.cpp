// The start's check of the save folder: made when missing and left without its probe; a folder the
// game cannot list or write in, or a file in its place, gives the reason naming it. The refusals
// come through the check's seam, so the cases hold where the tests run as root (who passes every
// permission bit); tests/CMakeLists.txt runs the program on real folders too.

#include "host/save/SaveFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "host/core/Engine.h"

namespace {

using namespace Host::SaveGame;
namespace fs = std::filesystem;

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("save-folder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
    }
    void TearDown() override {
        Host::Engine::Reset();
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(SaveFolderTest, AMissingFolderIsMadeAndAnUnusableOneIsRefusedWithItsReason) {
    const fs::path saves = root_ / "a" / "saves";
    EXPECT_EQ(CheckSaveFolder(saves), std::nullopt);
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_TRUE(fs::is_empty(saves));

    const struct {
        SaveFolderStep step;
        int error;
        const char* reason;
    } refusals[] = {{SaveFolderStep::List, EACCES, " cannot be read: Permission denied"},
                    {SaveFolderStep::Write, EROFS, " cannot be written: Read-only file system"},
                    {SaveFolderStep::Write, EACCES, " cannot be written: Permission denied"}};
    for (const auto& refusal : refusals) {
        FailNextSaveFolderCheck(refusal.step, refusal.error);
        EXPECT_EQ(CheckSaveFolder(saves), "the save folder " + saves.string() + refusal.reason);
        EXPECT_TRUE(fs::is_empty(saves));
    }
    // Each refusal was taken once: the folder serves again.
    EXPECT_EQ(CheckSaveFolder(saves), std::nullopt);

    // A probe a killed run left is no fault, and goes.
    std::ofstream(saves / ".write-probe") << "";
    EXPECT_EQ(CheckSaveFolder(saves), std::nullopt);
    EXPECT_TRUE(fs::is_empty(saves));

    const fs::path file = root_ / "a" / "file";
    std::ofstream(file) << "x";
    EXPECT_EQ(CheckSaveFolder(file), "the save folder " + file.string() + " is a file, not a folder");
    const auto under = CheckSaveFolder(file / "saves");
    ASSERT_TRUE(under);
    EXPECT_EQ(under->rfind("the save folder " + (file / "saves").string() + " cannot be made: ", 0), 0u)
        << *under;
}

// A refusal planned and not taken does not outlive the engine's reset.
TEST_F(SaveFolderTest, APlannedRefusalEndsWithTheEnginesReset) {
    FailNextSaveFolderCheck(SaveFolderStep::Write, EROFS);
    Host::Engine::Reset();
    EXPECT_EQ(CheckSaveFolder(root_), std::nullopt);
}

}  // namespace
