// Many tests drive the game into an error on purpose, and the host's log prints errors on the error
// stream. Each test's error stream goes to a file of its own and is printed after the test only if
// it failed: a passing run shows no expected error, a failing test shows everything it wrote.
// RPG_TEST_STDERR=all leaves the stream alone.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class ErrorStreamPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (!file_) return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) Close();
    }

    void OnTestEnd(const testing::TestInfo& info) override {
        if (!file_) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        if (info.result()->Failed() && std::ftell(file_) > 0) {
            std::fflush(stdout);
            std::fprintf(stderr, "--- the error stream of %s.%s ---\n", info.test_suite_name(), info.name());
            std::rewind(file_);
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) std::fwrite(buffer, 1, n, stderr);
            std::fflush(stderr);
        }
        Close();
    }

private:
    void Close() {
        if (saved_ >= 0) close(saved_);
        saved_ = -1;
        std::fclose(file_);
        file_ = nullptr;
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

[[maybe_unused]] const bool installed = [] {
    const char* mode = std::getenv("RPG_TEST_STDERR");
    if (mode && std::strcmp(mode, "all") == 0) return false;
    testing::UnitTest::GetInstance()->listeners().Append(new ErrorStreamPerTest);  // gtest owns it
    return true;
}();

}  // namespace
