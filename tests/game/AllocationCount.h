#pragma once
// Counts every global operator new of the game test executable, so a test can show that a
// per-frame path allocates nothing. Sanitizer builds bring their own operator new: there the
// count is unavailable and such tests skip themselves. One replacement per program: use this one.

namespace GameTest {

// False under AddressSanitizer.
bool CanCountAllocations();
// Allocations since the program started.
long AllocationCount();

}  // namespace GameTest

// Skips the current test where allocations cannot be counted.
#define GAME_TEST_REQUIRE_ALLOCATION_COUNT()                                              \
    do {                                                                                  \
        if (!::GameTest::CanCountAllocations()) GTEST_SKIP() << "operator new is the sanitizer's"; \
    } while (0)
