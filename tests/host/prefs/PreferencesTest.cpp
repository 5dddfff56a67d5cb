#include "host/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/Engine.h"
#include "host/log/Log.h"

namespace {

using Host::Preferences;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        folder_ = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        Preferences::Reset();
        Preferences::SetFolder(folder_);
    }
    void TearDown() override {
        Preferences::Reset();
        fs::remove_all(folder_);
        Host::Log::Reset();
    }
    // A fresh process reading the same folder.
    void Reopen() {
        Preferences::Reset();
        Preferences::SetFolder(folder_);
    }
    fs::path folder_;
};

TEST_F(PreferencesTest, ValuesRoundTripThroughTheFileAndKeepTheirKind) {
    Preferences::SetInt("GameSelectedCharacter", 2);
    Preferences::SetFloat("Volume", 0.35f);
    Preferences::SetString("ENABLE DEBUG MODE", "yes");
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(folder_ / "preferences.json.tmp"));

    Reopen();
    EXPECT_EQ(Preferences::GetInt("GameSelectedCharacter"), 2);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.35f);
    EXPECT_EQ(Preferences::GetString("ENABLE DEBUG MODE"), "yes");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    // Another kind reads as the default.
    EXPECT_EQ(Preferences::GetFloat("GameSelectedCharacter", -1.f), -1.f);
    EXPECT_EQ(Preferences::GetInt("Volume", -1), -1);
    EXPECT_EQ(Preferences::GetString("Missing", "none"), "none");
}

TEST_F(PreferencesTest, UnsavedChangesAreNotWrittenButPauseSavesThem) {
    Preferences::SetInt("Level", 3);
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("Level"));
    Preferences::SetInt("Level", 4);
    Host::Engine::SendApplicationPause(true);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndReported) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "preferences.json") << "{ not json";
    Host::LogCapture log;
    EXPECT_EQ(Preferences::GetInt("Level", 7), 7);
    EXPECT_TRUE(log.ContainsSubstring("is unreadable"));
    EXPECT_TRUE(fs::exists(folder_ / "preferences.json.bad"));
    Preferences::SetInt("Level", 1);
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
}

}  // namespace
