/*
 * Exercises the file sources: the one over a real folder, the one in memory, and the global access
 * point that holds the current one. Folder tests work on real files, links and a FIFO in a
 * temporary directory of their own. Memory tests with asynchronous reads step the engine, because
 * those reads finish as frames pass. Refusals arrive as FileError, whose kind, path and reason are
 * compared where the distinction matters.
 */
#include "host/io/FolderFileSource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/core/Engine.h"
#include "host/deferred/TaskLoop.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"

namespace {

using namespace Host;
namespace fs = std::filesystem;

// Gives each test an empty root folder on the real file system and removes it afterwards.
class FolderFileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart, and the test name
        // keeps the tests of one program apart.
        root_ = fs::temp_directory_path() /
                ("files-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id and test name may have left.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // next line can read it. It makes no folders: the parent must exist.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name, std::ios::binary) << text; }
    // A directory iterator has no defined order, hence the sort. Folders and leftovers are
    // included, since nothing is filtered.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

// What a data file can be besides a good one; each read is refused with the path and the reason,
// and none of them blocks (a FIFO without a writer would, opened the ordinary way).
TEST_F(FolderFileSourceTest, ReadsRegularFilesOnlyAndNamesThePathAndTheReason) {
    Write("good.json", "{}");
    Write("empty.json", "");
    // One byte over the limit of 64 given to the source below, so the smallest size that must be
    // refused.
    Write("big.json", std::string(65, 'x'));
    fs::create_directories(root_ / "dir.json");
    // Mode 0600 lets the owner open the FIFO, so a refusal comes from its type and not from its
    // permissions.
    ASSERT_EQ(::mkfifo((root_ / "fifo.json").c_str(), 0600), 0);
    // The expected reason speaks of a device, so the type is judged on the target of the link.
    // Reading /dev/zero would never reach an end.
    fs::create_symlink("/dev/zero", root_ / "device.json");
    const FolderFileSource source(root_, 64);

    EXPECT_EQ(source.ReadText("good.json"), "{}");
    // An empty file is an error unless the caller allows it; the same file without the flag is
    // among the cases below.
    EXPECT_EQ(source.ReadText("empty.json", EmptyFile::Allowed), "");
    struct Case {
        const char* path;
        FileErrorKind kind;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.json", FileErrorKind::NotFound, "cannot open: No such file or directory"},
        {"empty.json", FileErrorKind::Empty, "is empty"},
        {"big.json", FileErrorKind::TooLarge, "is 65 bytes, over the limit of 64"},
        {"dir.json", FileErrorKind::NotRegularFile, "is a directory, not a file"},
        {"fifo.json", FileErrorKind::NotRegularFile, "is a FIFO, not a regular file"},
        {"device.json", FileErrorKind::NotRegularFile, "is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        try {
            (void)source.ReadText(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.path;
            EXPECT_EQ(e.path(), (root_ / c.path).string());
            EXPECT_EQ(e.reason(), c.reason) << c.path;
            EXPECT_EQ(std::string(e.what()), e.path() + ": " + e.reason());
        }
        // Exists goes by the type of the file, not by whether ReadText would accept it: the empty
        // and the oversized file exist, while the directory, the FIFO and the device count as
        // absent.
        const bool regular = c.kind == FileErrorKind::Empty || c.kind == FileErrorKind::TooLarge;
        EXPECT_EQ(source.Exists(c.path), regular) << c.path;
    }
    EXPECT_TRUE(source.Exists("good.json"));
    // The listing is sorted and holds regular files only, whatever their size, so big.json and
    // empty.json appear but dir.json, fifo.json and device.json do not.
    EXPECT_EQ(source.List(""), (std::vector<std::string>{"big.json", "empty.json", "good.json"}));
}

TEST_F(FolderFileSourceTest, PathsFromOutsideNeverLeaveTheRoot) {
    fs::create_directories(root_ / "inner");
    Write("inner/x.json", "1");
    // The root is the inner folder and x.json really exists in it. Spellings such as "./x.json"
    // would therefore find a file if they were tidied up first; they are refused as written.
    const FolderFileSource source(root_ / "inner");
    for (const char* path : {"../x.json", "a/../../x.json", "/etc/passwd", "", "a//b", "./x.json", "a\\..\\b", "x.json/"}) {
        try {
            (void)source.ReadText(path);
            ADD_FAILURE() << path << " was read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileErrorKind::InvalidPath) << path;
            // The error carries the path as the caller gave it, without the root in front, unlike
            // the failed reads of the test above.
            EXPECT_EQ(e.path(), path);
        }
        EXPECT_FALSE(source.Exists(path));
        // Writing goes by the same path rules as reading, here with a source rooted one folder
        // higher.
        EXPECT_THROW(FolderFileSource(root_).WriteAtomic(path, "x"), FileError) << path;
    }
    // This path leads back into the root and to an existing file, yet the ".." alone is enough to
    // refuse it.
    try {
        (void)source.ReadText("../inner/x.json");
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "../inner/x.json: \"..\" is refused: a path may not leave the root");
    }
    EXPECT_EQ(source.ReadText("x.json"), "1");
}

TEST_F(FolderFileSourceTest, AtomicWriteReplacesMakesFoldersAndLeavesNoTemporary) {
    // Neither "saves" nor "slot" exists yet; the first write has to make both.
    FolderFileSource source(root_ / "saves");
    source.WriteAtomic("slot/one.json", "first");
    source.WriteAtomic("slot/one.json", "second");
    EXPECT_EQ(source.ReadText("slot/one.json"), "second");
    EXPECT_EQ(source.List("slot"), std::vector<std::string>{"one.json"});
    // Looks at the disk directly, so a temporary that List might leave out would still show up.
    for (const auto& e : fs::directory_iterator(root_ / "saves" / "slot")) EXPECT_EQ(e.path().filename(), "one.json");

    // A directory in the way: the rename fails, the error says so and no temporary is left.
    fs::create_directories(root_ / "saves" / "taken" / "child");
    try {
        source.WriteAtomic("taken", "x");
        FAIL() << "written over a directory";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileErrorKind::Io);
        // The text after the colon is left open, because it depends on which error the system
        // reports for the rename.
        EXPECT_NE(e.reason().find("cannot replace: "), std::string::npos) << e.what();
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(root_ / "saves")) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    // The failed write aimed at this folder, so a temporary left behind would be a third entry
    // here.
    EXPECT_EQ(left, (std::vector<std::string>{"slot", "taken"}));
}

TEST_F(FolderFileSourceTest, MoveNeverReplaces) {
    Write("a", "A");
    Write("b", "B");
    FolderFileSource source(root_);
    try {
        source.Move("a", "b");
        FAIL() << "moved over a file";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileErrorKind::Exists);
    }
    // The refused move must leave the target's bytes alone; the source file is still there too, or
    // the next move would fail.
    EXPECT_EQ(source.ReadText("b"), "B");
    source.Move("a", "c");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(source.ReadText("c"), "A");
}

// A link is the cheap copy of a file about to be replaced: the replace renames a new file over
// the name, so the link keeps the old bytes. Deferred changes flush their folder only when asked.
TEST_F(FolderFileSourceTest, ALinkKeepsTheBytesAFileHadBeforeItIsReplaced) {
    FolderFileSource source(root_);
    std::vector<std::string> steps;
    // Records each step with its path in the order it happens, so the order of writes and flushes
    // can be compared as one list below.
    source.SetStepHook([&](std::string_view step, std::string_view path) {
        steps.push_back(std::string(step) + " " + std::string(path));
    });
    source.WriteAtomic("main", "old");
    source.Link("main", "copy", FolderSync::Deferred);
    source.WriteAtomic("main", "new", FolderSync::Deferred);
    // Renames the link, so the old bytes now go by the name "kept" and "copy" is gone.
    source.Replace("copy", "kept", FolderSync::Deferred);
    source.SyncFolder("");
    EXPECT_EQ(source.ReadText("main"), "new");
    EXPECT_EQ(source.ReadText("kept"), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept", "main"}));
    // Each write flushes the file before renaming it, deferred or not, so the name never points at
    // unflushed bytes. Only the first write, with the default sync, flushes its folder at once;
    // the link, the second write and the replace share the one flush that SyncFolder does at the
    // end.
    EXPECT_EQ(steps, (std::vector<std::string>{"write main", "fsync main", "rename main", "fsync-folder main",
                                               "link copy", "write main", "fsync main", "rename main", "replace kept",
                                               "fsync-folder "}));

    // A link never takes a name; a replace does, and either from a missing file says so.
    Write("other", "other");
    struct Case {
        const char* what;
        std::function<void()> call;
        FileErrorKind kind;
    };
    const Case cases[] = {
        {"a link over a file", [&] { source.Link("main", "other"); }, FileErrorKind::Exists},
        {"a link of a missing file", [&] { source.Link("missing", "x"); }, FileErrorKind::NotFound},
        {"a replace of a missing file", [&] { source.Replace("missing", "main"); }, FileErrorKind::NotFound},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " went through";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
        }
    }
    // The target exists here and is overwritten, where Link was refused with Exists. The old name
    // "other" disappears, as the listing shows.
    source.Replace("other", "main");
    EXPECT_EQ(source.ReadText("main"), "other");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept", "main"}));
}

class MemoryFileSourceTest : public ::testing::Test {
protected:
    // Resetting the engine also puts the default file source back, so a source or data root set by
    // one test does not reach the next.
    void TearDown() override { Engine::Reset(); }
};

TEST_F(MemoryFileSourceTest, AsyncReadsWaitTheirDelayAndFailuresHoldForEveryCall) {
    MemoryFileSource source;
    source.Add("a/frames.txt", "F");
    source.Add("a/seconds.txt", "S");
    source.Add("a/b/deeper.txt", "D");
    // One delay counts frames and the other engine time, so the steps below can finish them at
    // different moments.
    source.SetDelayFrames("a/frames.txt", 3);
    source.SetDelaySeconds("a/seconds.txt", 0.5);
    auto frames = TaskLoop::Run(source.ReadTextAsync("a/frames.txt"));
    auto seconds = TaskLoop::Run(source.ReadTextAsync("a/seconds.txt"));
    EXPECT_EQ(source.ReadText("a/frames.txt"), "F");  // a synchronous read does not wait
    // After two steps of 0.1 s the read with a delay of three frames is still waiting. The third
    // step completes it at 0.3 s, short of the 0.5 s the other one needs.
    Engine::StepFrames(2, 0.1f);
    EXPECT_FALSE(frames.IsDone());
    Engine::Step(0.1f);
    ASSERT_TRUE(frames.IsCompleted());
    EXPECT_EQ(frames.Result(), "F");
    EXPECT_FALSE(seconds.IsDone());
    // Three more steps bring the time to 0.6 s. The extra step past 0.5 s keeps rounding in the
    // sum of 0.1f steps from deciding the result.
    Engine::StepFrames(3, 0.1f);
    ASSERT_TRUE(seconds.IsCompleted());
    EXPECT_EQ(seconds.Result(), "S");
    // Names are relative to the listed folder, and a/b/deeper.txt is left out because the listing
    // does not go into subfolders.
    EXPECT_EQ(source.List("a"), (std::vector<std::string>{"frames.txt", "seconds.txt"}));

    source.SetFailure("a/frames.txt", "Permission denied");
    EXPECT_FALSE(source.Exists("b.txt"));
    EXPECT_THROW((void)source.ReadText("a/frames.txt"), FileError);
    EXPECT_THROW(source.WriteAtomic("a/frames.txt", "x"), FileError);
    auto failed = TaskLoop::Run(source.ReadTextAsync("a/frames.txt"));
    // The delay of three frames set earlier still applies to this path. The failure ends up in the
    // task instead of being thrown at the call.
    Engine::StepFrames(3, 0.1f);
    ASSERT_TRUE(failed.IsFailed());
    // Rethrowing is the way to get at the type and text behind an exception_ptr.
    try {
        std::rethrow_exception(failed.Exception());
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "memory:a/frames.txt: Permission denied");
    }
    source.ClearFailure("a/frames.txt");
    source.WriteAtomic("a/frames.txt", "G");
    EXPECT_EQ(source.Content("a/frames.txt"), "G");
}

TEST_F(MemoryFileSourceTest, TheDataRootIsSettableAndGoesBackToTheDefaultOnEngineReset) {
    auto memory = std::make_shared<MemoryFileSource>();
    Files::SetSource(memory);
    EXPECT_EQ(Files::Source(), memory);
    Engine::Reset();
    // The cast succeeds only if the reset replaced the memory source with one over a folder; the
    // assertion keeps the next line from dereferencing null.
    auto folder = std::dynamic_pointer_cast<FolderFileSource>(Files::Source());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->Root(), Files::DefaultDataRoot());
    // Describe only joins the root and the name, so the folder does not have to exist.
    Files::SetDataRoot("/somewhere/data");
    EXPECT_EQ(Files::Source()->Describe("sheets/sheets.json"), "/somewhere/data/sheets/sheets.json");
}

}  // namespace

namespace {

// The listing that the opponent cache orders by age: a file's time is its last write, a rewrite
// moves it, and the names come sorted whatever the times.
TEST_F(FolderFileSourceTest, ListingCarriesEachFilesLastWriteTime) {
    FolderFileSource source(root_);
    source.WriteAtomic("cache/b", "1");
    source.WriteAtomic("cache/a", "2");
    // The file's time is set through the file clock but compared with the system clock, so this
    // also covers the conversion between the two.
    const auto old = std::chrono::system_clock::now() - std::chrono::hours(3);
    fs::last_write_time(root_ / "cache" / "b", fs::file_time_type::clock::now() - std::chrono::hours(3));
    // A folder among the files, which the expected count of two leaves out.
    fs::create_directories(root_ / "cache" / "sub");
    const auto entries = source.ListWithWriteTimes("cache");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_LT(entries[1].writeTime, entries[0].writeTime);
    // The five seconds absorb the gap between the two clock readings and the precision of the
    // stored time.
    EXPECT_LT(std::chrono::abs(entries[1].writeTime - old), std::chrono::seconds(5));
    EXPECT_THROW(source.ListWithWriteTimes("../x"), FileError);
}

TEST(MemoryFileSourceWriteTimes, WritesCountUpRenamesKeepTheirTimeAndTestsMaySetOne) {
    MemoryFileSource source;
    source.WriteAtomic("c/x", "1");
    source.Add("c/y", "2");
    // x was written before y, and its time goes along to the name z. That is why z is older than y
    // below, although the rename came last.
    source.Replace("c/x", "c/z");
    auto entries = source.ListWithWriteTimes("c");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "y");
    EXPECT_EQ(entries[1].name, "z");
    EXPECT_LT(entries[1].writeTime, entries[0].writeTime);
    source.WriteAtomic("c/z", "3");
    entries = source.ListWithWriteTimes("c");
    EXPECT_GT(entries[1].writeTime, entries[0].writeTime);
    // One hour after the clock's epoch already beats the fresh write of z, so the source counts
    // its write times up from near the epoch and does not take them from the wall clock.
    source.SetWriteTime("c/y", std::chrono::system_clock::time_point(std::chrono::hours(1)));
    EXPECT_GT(source.ListWithWriteTimes("c")[0].writeTime, source.ListWithWriteTimes("c")[1].writeTime);
}

}  // namespace
