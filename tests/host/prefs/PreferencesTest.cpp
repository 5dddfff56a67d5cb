/*
 * Drives the key-value preferences through their static interface and then looks at what reached
 * the file and the log. The state is shared by the whole process, so the fixture resets it around
 * each case and gives the case a folder of its own. Reopen stands for a restart: values in memory
 * are dropped and the next access loads from the file. Most cases use real files, while read and
 * rename failures are staged with an in-memory source. The thread through the failure cases is
 * that a file which could not be loaded is either moved aside whole or left alone, and then Save
 * refuses.
 */
#include "host/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/core/Engine.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "tests/host/io/DeepJson.h"

namespace {

using Host::Preferences;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Many cases provoke errors on purpose. This keeps them off the console, while a
        // LogCapture still receives entries of level Error.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // The test's name is part of the path, so different cases run in parallel processes do not
        // share a folder.
        folder_ = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left its folder behind; removing a folder that is not there is
        // no error.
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
        // The reset drops what is in memory without saving it, so a case sees after this only what
        // an earlier save put in the file.
        Preferences::Reset();
        Preferences::SetFolder(folder_);
    }
    void WriteFile(const std::string& name, const std::string& text) {
        fs::create_directories(folder_);
        // The stream is a temporary and closes at the end of the statement, so the text is in the
        // file before the next call reads it.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> FilesInFolder() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
        // A directory iterator gives names in no set order; sorting lets callers compare with a
        // fixed list, where names with a leading dot come before "preferences.json".
        std::sort(names.begin(), names.end());
        return names;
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
    // The comparison is exact on purpose: the number written to the file must carry enough digits
    // to give the same float back.
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.35f);
    EXPECT_EQ(Preferences::GetString("ENABLE DEBUG MODE"), "yes");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    // Another kind reads as the default.
    EXPECT_EQ(Preferences::GetFloat("GameSelectedCharacter", -1.f), -1.f);
    // The stored 0.35 is not cut down to 0: a value of another kind counts as missing for this
    // getter.
    EXPECT_EQ(Preferences::GetInt("Volume", -1), -1);
    EXPECT_EQ(Preferences::GetString("Missing", "none"), "none");
}

// A write cut short by a kill leaves its temporary: the next start removes its own, never a
// file of another program in the folder.
TEST_F(PreferencesTest, TheTemporaryOfAnInterruptedWriteIsRemovedAtTheNextStart) {
    WriteFile("preferences.json", R"({"Volume": 0.5})");
    WriteFile(".preferences.json.AbC123", R"({"Volume": 0.)");
    WriteFile(".preferences.json.bak", "theirs");
    WriteFile(".notes.AbC123", "theirs");
    Reopen();
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    // Only .preferences.json.AbC123 goes. The .bak file has the right name but a three-letter
    // ending, and .notes.AbC123 has a fitting ending but belongs to another file name.
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{".notes.AbC123", ".preferences.json.bak", "preferences.json"}));
}

TEST_F(PreferencesTest, UnsavedChangesAreNotWrittenButPauseSavesThem) {
    Preferences::SetInt("Level", 3);
    // Level 3 was set but not saved, so this restart loses it; the second round differs only in
    // the pause sent before the restart.
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("Level"));
    Preferences::SetInt("Level", 4);
    // No Save call follows: the pause alone has to write the file, since a paused app may be
    // killed without further notice.
    Host::Engine::SendApplicationPause(true);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
}

TEST_F(PreferencesTest, ADamagedFileIsReportedByPositionAndKindNeverByItsText) {
    fs::create_directories(folder_);
    struct Case {
        const char* text;
        const char* why;
    };
    // The first text stops where a value is due, which is a syntax error with a byte position. The
    // second is well-formed JSON, but 1e999 is beyond the largest double (about 1.8e308), so it
    // fails for its range and needs a reason of its own.
    for (const Case& c : {Case{R"({"CloudDeviceSecret:dev": "s3cr3t-value", "x": })", "parse error at byte "},
                          Case{R"({"CloudDeviceSecret:dev": "s3cr3t-value", "x": 1e999})", "a number out of range"}}) {
        std::ofstream(folder_ / "preferences.json", std::ios::trunc) << c.text;
        // The round before left its broken file under this name; removing it lets each round start
        // with the name free.
        fs::remove(folder_ / "preferences.json.bad");
        Reopen();
        Host::LogCapture log;
        EXPECT_EQ(Preferences::GetString("CloudDeviceSecret:dev"), "");
        // Fatal on purpose, because the next line takes the first element.
        ASSERT_EQ(log.texts(Host::LogLevel::Error).size(), 1u) << c.why;
        const std::string text = log.texts(Host::LogLevel::Error)[0];
        EXPECT_NE(text.find("preferences.json"), std::string::npos) << text;
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        // The value stands well before the damage in both texts, so a message that quoted the
        // document around the fault could carry it into the log.
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    }
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndReported) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "preferences.json") << "{ not json";
    Host::LogCapture log;
    // The fixture named the folder before this file existed, so the load must happen at the first
    // access and not in SetFolder. The caller gets its default, as for a missing key.
    EXPECT_EQ(Preferences::GetInt("Level", 7), 7);
    EXPECT_TRUE(log.ContainsSubstring("is unreadable"));
    EXPECT_TRUE(fs::exists(folder_ / "preferences.json.bad"));
    // Once the broken file is out of the way its name is free, so saving works again. Compare the
    // cases below where the move aside fails and Save has to refuse.
    Preferences::SetInt("Level", 1);
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
}

// Each broken file goes to the next free name; an earlier kept copy is never replaced.
TEST_F(PreferencesTest, BrokenFilesAreKeptAsideUnderTheNextFreeName) {
    WriteFile("preferences.json.bad", "kept from an earlier run");
    // Three ways to fail: a syntax error, nesting past the limit, and "[1, 2]", which parses well
    // but has no keys to hold preferences.
    const std::string broken[] = {"{ not json", HostTest::DeepJson(), "[1, 2]"};
    const char* reasons[] = {"parse error", "the document is nested deeper than 256 levels", "not a JSON object"};
    for (int i = 0; i < 3; ++i) {
        WriteFile("preferences.json", broken[i]);
        Reopen();
        Host::LogCapture log;
        EXPECT_EQ(Preferences::GetInt("Level", 7), 7);
        // The plain .bad name is taken from the start, so round 0 gets .bad.1, round 1 gets .bad.2
        // and round 2 gets .bad.3.
        const fs::path aside = folder_ / ("preferences.json.bad." + std::to_string(i + 1));
        ASSERT_EQ(log.entries().size(), 1u);
        const std::string& text = log.entries()[0].text;
        EXPECT_NE(text.find("is unreadable ("), std::string::npos) << text;
        EXPECT_NE(text.find(reasons[i]), std::string::npos) << text;
        EXPECT_NE(text.find("kept as " + aside.string() + ", starting empty"), std::string::npos) << text;
        // The kept copy must match byte for byte, so that whoever looks into the damage finds the
        // file as it was.
        EXPECT_EQ(ReadFile(aside.filename().string()), broken[i]);
    }
    EXPECT_EQ(ReadFile("preferences.json.bad"), "kept from an earlier run");
    Preferences::SetInt("Level", 2);
    EXPECT_TRUE(Preferences::Save());
}

// The same file system rules as a player's phone, without root's power to read anything: the
// in-memory source fails the read, and then the move aside.
TEST_F(PreferencesTest, AFileThatWasNotReadIsNeverOverwritten) {
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("preferences.json", R"({"Level": 9})");
    files->SetFailure("preferences.json", "Permission denied");
    // The failure is set before the source is handed over, so the first access already meets it.
    Preferences::SetSource(files);
    {
        Host::LogCapture log;
        EXPECT_EQ(Preferences::GetInt("Level", 1), 1);
        EXPECT_TRUE(log.Contains("Preferences file memory:preferences.json cannot be read (Permission denied); "
                                 "starting empty, and the file will not be overwritten"));
        Preferences::SetInt("Level", 2);
        // Memory holds only Level 2 at this point. Writing that out would replace a file whose
        // contents, Level 9 here, were never seen.
        EXPECT_FALSE(Preferences::Save());
        EXPECT_TRUE(log.ContainsSubstring("Preferences not saved: memory:preferences.json could not be read"));
    }
    files->ClearFailure("preferences.json");
    EXPECT_EQ(files->Content("preferences.json"), R"({"Level": 9})");

    // Broken, and the move aside fails: the log does not claim a place, and nothing is replaced.
    files->Add("preferences.json", "{ broken");
    // This is the first name the move aside would take, so the load finds a broken file and has no
    // place to put it.
    files->SetFailure("preferences.json.bad", "Read-only file system");
    // Handing over the same source again makes the preferences load afresh; without it the changed
    // file would not be looked at.
    Preferences::SetSource(files);
    Host::LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("Level"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("could not be kept aside (Read-only file system)"), std::string::npos);
    EXPECT_EQ(log.entries()[0].text.find("; kept as "), std::string::npos);
    Preferences::SetInt("Level", 3);
    // The broken text is still the only copy, so Save must refuse here just as after a failed
    // read.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(files->Content("preferences.json"), "{ broken");
}

TEST_F(PreferencesTest, AFileWithoutReadPermissionIsReportedAndKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; the in-memory case covers this";
    WriteFile("preferences.json", R"({"Level": 9})");
    fs::permissions(folder_ / "preferences.json", fs::perms::none);
    Host::LogCapture log;
    EXPECT_EQ(Preferences::GetInt("Level", 1), 1);
    EXPECT_TRUE(log.ContainsSubstring("cannot be read (cannot open: Permission denied)"));
    Preferences::SetInt("Level", 2);
    EXPECT_FALSE(Preferences::Save());
    // Read permission has to come back before the comparison, or the test's own ReadFile could not
    // open the file and would return an empty text.
    fs::permissions(folder_ / "preferences.json", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile("preferences.json"), R"({"Level": 9})");
}

TEST_F(PreferencesTest, AFifoInPlaceOfTheFileNeitherBlocksNorIsReplaced) {
    fs::create_directories(folder_);
    // Opening a FIFO for reading normally waits until some process opens it for writing. None does
    // here, so a plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder_ / "preferences.json").c_str(), 0600), 0);
    Host::LogCapture log;
    EXPECT_EQ(Preferences::GetString("Name", "none"), "none");
    EXPECT_TRUE(log.ContainsSubstring("is a FIFO, not a regular file); starting empty"));
    Preferences::SetString("Name", "Hero");
    EXPECT_FALSE(Preferences::Save());
    // A save that renames a temporary onto this path would leave a regular file, which this check
    // would catch.
    EXPECT_TRUE(fs::is_fifo(folder_ / "preferences.json"));
}

TEST_F(PreferencesTest, SaveRefusesTextThatIsNotUtf8WithoutThrowingAndWritesAtomically) {
    Preferences::SetString("Name", "Hero");
    ASSERT_TRUE(Preferences::Save());
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, so this string cannot be written as
    // JSON text.
    Preferences::SetString("Name", "\xff\xfe broken");
    Host::LogCapture log;
    // Starts as true, so that the false below can only come from Save's own return value.
    bool saved = true;
    EXPECT_NO_THROW(saved = Preferences::Save());
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.ContainsSubstring("Preferences not saved: "));
    EXPECT_TRUE(log.ContainsSubstring("UTF-8"));
    Reopen();
    // The refused save left the earlier file whole, so the restart finds the last value that was
    // saved.
    EXPECT_EQ(Preferences::GetString("Name"), "Hero");
    Preferences::SetString("Name", "Mage");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"preferences.json"});  // no temporary left

    auto files = std::make_shared<Host::MemoryFileSource>();
    Preferences::SetSource(files);
    Preferences::SetInt("Level", 5);
    ASSERT_TRUE(Preferences::Save());
    // The name "Mage" set before the switch is absent: changing the source drops the values in
    // memory and starts from what the new source holds, which is nothing. The text is indented by
    // two spaces and ends in a newline.
    EXPECT_EQ(files->Content("preferences.json"), "{\n  \"Level\": 5\n}\n");
}

}  // namespace
