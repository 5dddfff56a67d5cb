// A save interrupted at any step, by a crash (a real kill of a child process) or by a failing
// disk, leaves a folder whose next load gives the profile before the save or the one after.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

class SaveCrashSafetyTest : public SaveFixture {
protected:
    // Save-2 and its last-good copy hold "Before"; the save under test writes "After".
    void Baseline() {
        fs::remove_all(folder_);
        NewRun();
        manager_->Load();
        Rename("Before");
        manager_->Save();
        manager_->Save();
        Rename("After");
    }
    std::string NextLoadsName() {
        NewRun();
        manager_->Load();
        return HeroName();
    }
};

TEST_F(SaveCrashSafetyTest, AKillAtAnyStepOfASaveLeavesTheProfileBeforeOrAfter) {
    Baseline();
    std::vector<std::string> steps;
    SaveStore::SetStepHook([&](std::string_view step, std::string_view name) {
        steps.push_back(std::string(step) + " " + std::string(name));
    });
    manager_->Save();
    SaveStore::SetStepHook(nullptr);
    // Every operation, before and after, and each step inside: the recovery copy as a link, the
    // write, the rename of the copy to the last-good one, and one flush of the folder.
    ASSERT_EQ(steps, (std::vector<std::string>{
                         "before-copy Save-2-Recovery", "link Save-2-Recovery", "after-copy Save-2-Recovery",
                         "before-write Save-2", "write Save-2", "fsync Save-2", "rename Save-2", "after-write Save-2",
                         "before-move LastGood-2", "replace LastGood-2", "after-move LastGood-2", "fsync-folder "}));

    for (std::size_t stop = 0; stop < steps.size(); ++stop) {
        Baseline();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::size_t seen = 0;
            SaveStore::SetStepHook([&](std::string_view, std::string_view) {
                if (seen++ == stop) ::kill(::getpid(), SIGKILL);
            });
            manager_->Save();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed at " << steps[stop];
        const std::string name = NextLoadsName();
        EXPECT_TRUE(name == "Before" || name == "After") << "killed at " << steps[stop] << ": loaded " << name;
        // And the folder is whole again: the next save and load go through.
        Rename("Again");
        manager_->Save();
        EXPECT_EQ(NextLoadsName(), "Again") << "after a kill at " << steps[stop];
    }
}

TEST_F(SaveCrashSafetyTest, AFailingDiskAtAnyStepOfASaveLeavesTheProfileBeforeOrAfter) {
    Baseline();
    std::size_t count = 0;
    SaveStore::SetStepHook([&](std::string_view, std::string_view) { ++count; });
    manager_->Save();
    SaveStore::SetStepHook(nullptr);

    for (std::size_t stop = 0; stop < count; ++stop) {
        for (int code : {ENOSPC, EIO}) {
            Baseline();
            std::size_t seen = 0;
            SaveStore::SetStepHook([&](std::string_view step, std::string_view name) {
                if (seen++ == stop)
                    throw Host::FileError(Host::FileErrorKind::Io, std::string(name),
                                          "cannot " + std::string(step) + ": failing disk", code);
            });
            try {
                manager_->Save();
            } catch (const Host::FileError&) {
                // A delete that fails after the write passes to the caller; the files stay whole.
            }
            SaveStore::SetStepHook(nullptr);
            const std::string name = NextLoadsName();
            EXPECT_TRUE(name == "Before" || name == "After") << "failed at step " << stop << ": loaded " << name;
        }
    }
}

}  // namespace
}  // namespace SaveTest
