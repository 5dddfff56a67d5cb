/*
 * Exercises the save store, which keeps named JSON roots as files, either as plain text or encoded
 * with a password and a version. A write goes to a temporary, is flushed and is then renamed onto
 * its name, so a failure on the way leaves the old save in place. The cases watch this from
 * outside through the step hook, planned failures and the raw bytes in the folder. Store, planned
 * failures and source are static, so the fixture starts with an empty folder and ends with the
 * engine's reset. The cipher is also tested by itself at the end.
 */
#include "host/save/SaveGameStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "host/core/Engine.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"

namespace {

using namespace Host::SaveGame;
namespace fs = std::filesystem;

// 32 hex digits, the one length the cipher accepts; the cases at the end pin that rule.
constexpr const char* kPassword = "0123456789ABCDEF0123456789ABCDEF";

// Reading needs the same password and version as writing, so the cases build both from this one
// helper and vary one part when they want a refusal.
SaveSettings Encoded(int version) { return {.encode = true, .password = kPassword, .saveVersion = version}; }

// The keys are out of alphabetical order on purpose: a store that went through plain
// nlohmann::json would sort them to Alpha, Mid, Zeta and fail the comparison of the dumps.
nlohmann::ordered_json Root() {
    nlohmann::ordered_json root;
    root["Zeta"] = 1;
    root["Alpha"] = {{"UserId", "u-42"}, {"Name", "Nameless"}};
    root["Mid"] = nlohmann::ordered_json::array({1, 2, 3});
    return root;
}

class SaveGameStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        folder_ = fs::temp_directory_path() /
                  ("save-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an aborted run left, since the cases compare the whole list of saves.
        fs::remove_all(folder_);
        SaveStore::Reset();
        SaveStore::SetFolder(folder_);
    }
    void TearDown() override {
        // The engine's reset also takes the store's folder, source and planned failures with it,
        // so nothing set here reaches the next test.
        Host::Engine::Reset();
        fs::remove_all(folder_);
        Host::Log::Reset();
    }
    fs::path folder_;
};

TEST_F(SaveGameStoreTest, PlainAndEncodedRootsComeBackWithTheirKeyOrder) {
    SaveStore::Write("Save-0", Root(), {});
    SaveStore::Write("Save-2", Root(), Encoded(2));
    EXPECT_EQ(SaveStore::Read("Save-0", {}), Root());
    // Compared as text, which pins the order of the keys as well as their values.
    EXPECT_EQ(SaveStore::Read("Save-2", Encoded(2)).dump(), Root().dump());
    EXPECT_EQ(SaveStore::ReadText("Save-2", Encoded(2)), Root().dump());
    // Encoded bytes show nothing of the text, the user id least of all.
    const std::string raw = SaveStore::ReadRaw("Save-2");
    EXPECT_EQ(raw.find("u-42"), std::string::npos);
    // The encoded file starts with a readable tag, which is no valid start of JSON, so the two
    // forms cannot be mistaken for each other.
    EXPECT_EQ(raw.substr(0, 4), "RPGS");
    EXPECT_EQ(SaveStore::List(), (std::vector<std::string>{"Save-0", "Save-2"}));
}

TEST_F(SaveGameStoreTest, DamagedCutOrForeignFilesNeverDecode) {
    SaveStore::Write("Save-2", Root(), Encoded(2));
    const std::string good = SaveStore::ReadRaw("Save-2");
    // Writes behind the store's back, replacing the whole file. The folder is there because the
    // store has already written Save-2 into it.
    auto put = [&](const std::string& bytes) { std::ofstream(folder_ / "Save-2", std::ios::binary | std::ios::trunc) << bytes; };

    struct Case {
        const char* what;
        std::string bytes;
        SaveSettings settings;
    };
    std::string flipped = good;
    // Flipping a bit with XOR changes the byte whatever it was; writing a fixed value might by
    // chance leave it equal.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x01);
    std::string headerFlipped = good;
    headerFlipped[10] = static_cast<char>(headerFlipped[10] ^ 0x80);
    // Three groups: damaged bytes under the right settings, good bytes under the wrong settings,
    // and plain text that is broken or of the wrong shape. The 20-character cut leaves
    // {"Zeta":1,"Alpha":{" and so ends just inside a key. The version case differs from a valid
    // read only in saveVersion, so the version has to be part of what decoding checks.
    const Case cases[] = {
        {"one bit of the text", flipped, Encoded(2)},
        {"one bit of the nonce", headerFlipped, Encoded(2)},
        {"cut short", good.substr(0, good.size() - 7), Encoded(2)},
        {"only the header", good.substr(0, 12), Encoded(2)},
        {"empty", "", Encoded(2)},
        {"another version's file", good, Encoded(1)},
        {"another password", good, {.encode = true, .password = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", .saveVersion = 2}},
        {"plain JSON read as encoded", Root().dump(), Encoded(2)},
        {"encoded read as plain", good, {}},
        {"plain JSON cut short", Root().dump().substr(0, 20), {}},
        {"JSON that is no object", "[1,2]", {}},
    };
    for (const Case& c : cases) {
        put(c.bytes);
        // All of these give the same exception type, so a caller needs one handler to treat a save
        // as damaged.
        EXPECT_THROW(SaveStore::Read("Save-2", c.settings), SaveDecodeError) << c.what;
    }
    // The messages name the file and never quote it.
    put(R"({"UserId": "u-42", oops})");
    try {
        SaveStore::Read("Save-2", {});
        FAIL();
    } catch (const SaveDecodeError& e) {
        EXPECT_EQ(std::string(e.what()).find("u-42"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Save-2"), std::string::npos);
    }
}

TEST_F(SaveGameStoreTest, CopyAndMoveDoNothingWithoutASourceAndCopyReplaces) {
    // Nothing has been written yet. All three calls must return quietly, so a save sequence can
    // run the same steps for a first save as for a later one.
    SaveStore::Copy("Save-2", "Save-2-Recovery");
    SaveStore::Move("Save-2", "Save-2-backup");
    SaveStore::Delete("Save-2");
    EXPECT_TRUE(SaveStore::List().empty());

    SaveStore::Write("Save-2", Root(), Encoded(2));
    // nlohmann reads a list of string and value pairs as an object, so this is {"old":true}. It is
    // plain while Save-2 is encoded, so the copy has to replace both contents and form.
    SaveStore::Write("Save-2-Recovery", {{"old", true}}, {});
    SaveStore::Copy("Save-2", "Save-2-Recovery");
    // Equal raw bytes show that Copy does not decode and encode again, as a second encoding would
    // differ by its nonce.
    EXPECT_EQ(SaveStore::ReadRaw("Save-2-Recovery"), SaveStore::ReadRaw("Save-2"));
    SaveStore::Move("Save-2-Recovery", "Save-2-backup");
    EXPECT_FALSE(SaveStore::Exists("Save-2-Recovery"));
    // Save-2 still exists here. Copy and Replace overwrite their target, Move throws instead.
    EXPECT_THROW(SaveStore::Move("Save-2-backup", "Save-2"), Host::FileError);  // never replaces
    EXPECT_EQ(SaveStore::Read("Save-2-backup", Encoded(2)), Root());
}

TEST_F(SaveGameStoreTest, EachOperationCanBeMadeToFailOnceWithAChosenError) {
    SaveStore::Write("Save-2", Root(), Encoded(2));
    const std::string before = SaveStore::ReadRaw("Save-2");
    struct Case {
        StoreOp op;
        int code;
        std::function<void()> call;
        bool diskFull;
    };
    // The Fsync failure is reached through Write, which flushes as one of its steps. ENOSPC and
    // EDQUOT, a full disk and a used-up quota, both count as disk full; EIO and EACCES do not,
    // since freeing space would not cure them.
    const Case cases[] = {
        {StoreOp::Write, ENOSPC, [] { SaveStore::Write("Save-2", {{"new", 1}}, {}); }, true},
        {StoreOp::Fsync, EDQUOT, [] { SaveStore::Write("Save-2", {{"new", 1}}, {}); }, true},
        {StoreOp::Copy, EIO, [] { SaveStore::Copy("Save-2", "Save-2-Recovery"); }, false},
        {StoreOp::Move, ENOSPC, [] { SaveStore::Move("Save-2", "Save-2-backup"); }, true},
        {StoreOp::Delete, EACCES, [] { SaveStore::Delete("Save-2"); }, false},
    };
    for (const Case& c : cases) {
        // Planned just before the call that takes it: a failure waits for the next operation of
        // its kind.
        SaveStore::FailNext(c.op, c.code);
        try {
            c.call();
            // Not fatal, so an operation that wrongly succeeds is reported and the remaining cases
            // still run.
            ADD_FAILURE() << "no failure";
        } catch (const Host::FileError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(IsDiskFull(e), c.diskFull);
        }
        // Only once, and the file is as it was: no torn write, no temporary left.
        EXPECT_EQ(SaveStore::ReadRaw("Save-2"), before);
        // Also shows that the failed Copy and Move made no new name.
        EXPECT_EQ(SaveStore::List(), std::vector<std::string>{"Save-2"});
        EXPECT_EQ(SaveStore::RemoveLeftoverTemporaries(), 0);
    }
    // The same call that failed in the first two rounds now works, so no planned failure is left
    // over.
    SaveStore::Write("Save-2", {{"new", 1}}, {});
    EXPECT_EQ(SaveStore::Read("Save-2", {}), (nlohmann::ordered_json{{"new", 1}}));
    // The wording of a message does not count: an ordinary runtime_error carries no error code to
    // judge by.
    EXPECT_FALSE(IsDiskFull(std::runtime_error("disk full")));
}

TEST_F(SaveGameStoreTest, StepsAreReportedAroundEveryOperation) {
    std::vector<std::string> steps;
    SaveStore::SetStepHook([&](std::string_view step, std::string_view name) {
        // The views are copied into strings, because they need not stay valid once the hook
        // returns.
        steps.push_back(std::string(step) + " " + std::string(name));
    });
    SaveStore::Write("Save-2", Root(), Encoded(2));
    SaveStore::Copy("Save-2", "Save-2-Recovery");
    SaveStore::Delete("Save-2-Recovery");
    // The order is what makes a write survive a power cut. The file is flushed before the rename,
    // so the name does not come to point at half-written data, and the folder is flushed after it,
    // so the new name itself reaches the disk. Copy takes the same path and reports the target's
    // name, not the source's.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "before-write Save-2", "write Save-2", "fsync Save-2", "rename Save-2", "fsync-folder Save-2",
                         "after-write Save-2", "before-copy Save-2-Recovery", "write Save-2-Recovery",
                         "fsync Save-2-Recovery", "rename Save-2-Recovery", "fsync-folder Save-2-Recovery",
                         "after-copy Save-2-Recovery", "before-delete Save-2-Recovery", "delete Save-2-Recovery",
                         "fsync-folder Save-2-Recovery", "after-delete Save-2-Recovery"}));
}

TEST_F(SaveGameStoreTest, ABatchFlushesTheFolderOnceAfterAllItsChanges) {
    SaveStore::Write("Save-2", Root(), Encoded(2));
    SaveStore::Write("Save-2-Recovery", {{"old", true}}, {});  // left by an interrupted save
    std::vector<std::string> steps;
    SaveStore::SetStepHook([&](std::string_view step, std::string_view name) {
        steps.push_back(std::string(step) + " " + std::string(name));
    });
    auto flushes = [&] { return std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s.starts_with("fsync-folder"); }); };
    {
        SaveStore::Batch batch;
        // Save-2-Recovery now stands for the old root. The Write below does not disturb it,
        // because it renames a new file onto Save-2 and leaves the old bytes alone; Replace then
        // turns the recovery copy into LastGood-2.
        EXPECT_TRUE(SaveStore::Link("Save-2", "Save-2-Recovery"));  // over the leftover copy
        EXPECT_FALSE(SaveStore::Link("Save-9", "Save-9-Recovery"));
        SaveStore::Write("Save-2", {{"new", 1}}, {});
        EXPECT_TRUE(SaveStore::Replace("Save-2-Recovery", "LastGood-2"));
        // The first Replace took the source away, so the same call now finds nothing and says so
        // with false.
        EXPECT_FALSE(SaveStore::Replace("Save-2-Recovery", "LastGood-2"));
        // Outside a batch the changes above would each have flushed the folder; inside one they
        // leave it to the batch.
        EXPECT_EQ(flushes(), 0);
        batch.Commit();
    }
    // Counted after the batch has gone out of scope, so a destructor that flushed again after
    // Commit would give 2.
    EXPECT_EQ(flushes(), 1);
    // The batch's flush belongs to no single save, so the name is empty and the recorded text ends
    // in the space the hook adds.
    EXPECT_EQ(steps.back(), "fsync-folder ");
    EXPECT_EQ(SaveStore::Read("Save-2", {}), (nlohmann::ordered_json{{"new", 1}}));
    EXPECT_EQ(SaveStore::Read("LastGood-2", Encoded(2)), Root());
    EXPECT_EQ(SaveStore::List(), (std::vector<std::string>{"LastGood-2", "Save-2"}));

    // A batch that an error ends flushes what was done all the same.
    steps.clear();
    try {
        SaveStore::Batch batch;
        SaveStore::Delete("LastGood-2");
        // Commit is not reached; the flush comes from the batch's destructor as the exception
        // leaves the block.
        throw std::runtime_error("the save failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"before-delete LastGood-2", "delete LastGood-2", "after-delete LastGood-2",
                                               "fsync-folder "}));
}

TEST_F(SaveGameStoreTest, LeftoverTemporariesAreNotSavesAndCanBeCleared) {
    SaveStore::Write("Save-2", Root(), {});
    // The shape of the store's own temporary: a dot, the save's name, another dot and six letters
    // or digits.
    std::ofstream(folder_ / ".Save-2.a1b2c3") << "half a save";
    EXPECT_EQ(SaveStore::List(), std::vector<std::string>{"Save-2"});
    EXPECT_EQ(SaveStore::RemoveLeftoverTemporaries(), 1);
    EXPECT_FALSE(fs::exists(folder_ / ".Save-2.a1b2c3"));
}

// Each name in the first list misses the pattern in one respect. ".Save-2.abc" has too short an
// ending, ".Save-2.a1b2c3d" too long a one, and ".Save-2.a1-2c3" has a hyphen in it. The word
// "backup" does have six letters, so ".Save-mine.backup" is spared only because "mine" is no
// number.
TEST_F(SaveGameStoreTest, OnlyTheStoresOwnTemporariesAreRemovedFromASharedFolder) {
    // A --save-dir may be a folder the player keeps other things in.
    const char* theirs[] = {".bashrc",
                            ".gitignore",
                            ".Save-2",
                            ".Save-2.abc",
                            ".Save-2.a1b2c3d",
                            ".notes.a1b2c3",
                            ".Save-.a1b2c3",
                            ".Save-2.a1-2c3",
                            ".Save-mine.backup",
                            ".Save-2-old.a1b2c3",
                            ".Damaged-notes.a1b2c3"};
    const char* ours[] = {".Save-2.Xy09Zq", ".Save-2-Recovery.000000", ".LastGood-2.abcdef", ".Damaged-Save-2.1.QWERTY"};
    // The store has written nothing in this case, and a file stream does not make missing folders.
    fs::create_directories(folder_);
    for (const char* name : theirs) std::ofstream(folder_ / name) << "keep me";
    for (const char* name : ours) std::ofstream(folder_ / name) << "half a save";
    EXPECT_EQ(SaveStore::RemoveLeftoverTemporaries(), 4);
    for (const char* name : theirs) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    for (const char* name : ours) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
}

TEST_F(SaveGameStoreTest, TheEnginesResetDropsTheSeamsAndTheFolder) {
    auto memory = std::make_shared<Host::MemoryFileSource>();
    SaveStore::SetSource(memory);
    SaveStore::FailNext(StoreOp::Write, ENOSPC);
    // Takes the first planned failure, which shows that it works with the in-memory source too.
    EXPECT_THROW(SaveStore::Write("Save-2", Root(), {}), Host::FileError);
    // Planned and left untaken: only the reset can remove it before the last Write, which would
    // throw otherwise.
    SaveStore::FailNext(StoreOp::Write, ENOSPC);
    Host::Engine::Reset();
    EXPECT_NE(SaveStore::Source(), memory);
    SaveStore::SetSource(memory);
    SaveStore::Write("Save-2", Root(), {});
    // A plain save is the compact dump with no newline added.
    EXPECT_EQ(memory->Content("Save-2"), Root().dump());
}

TEST(SaveCipherTest, PasswordsMustBe32HexDigits) {
    EXPECT_TRUE(SaveCipher::IsValidPassword(kPassword));
    EXPECT_TRUE(SaveCipher::IsValidPassword("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(SaveCipher::IsValidPassword("0123456789ABCDEF"));
    // The right length, but the last character is G, so the digits are checked as well as the
    // count.
    EXPECT_FALSE(SaveCipher::IsValidPassword("0123456789ABCDEF0123456789ABCDEG"));
    EXPECT_THROW(SaveCipher::Encode("{}", "short", 2), std::invalid_argument);
    // Lower and upper case are the same key; two encodings of one text differ (fresh nonce).
    const std::string a = SaveCipher::Encode("{}", kPassword, 2);
    EXPECT_EQ(SaveCipher::Decode(a, "0123456789abcdef0123456789abcdef", 2, "x"), "{}");
    // Encoded bytes therefore cannot tell whether two saves hold the same contents; compare the
    // decoded text for that.
    EXPECT_NE(SaveCipher::Encode("{}", kPassword, 2), a);
}

}  // namespace
