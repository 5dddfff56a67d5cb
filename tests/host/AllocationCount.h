#pragma once
// Counts every global operator new of the host test executable, so a test can show that a
// per-frame path allocates nothing. Sanitizer builds bring their own operator new: there the
// count is not kept and the tests that need it skip. One replacement per program: reuse this.

#if defined(__SANITIZE_ADDRESS__)
#define HOST_TESTS_COUNT_ALLOCATIONS 0
#else
#define HOST_TESTS_COUNT_ALLOCATIONS 1
#endif

namespace HostTest {

// Allocations since the program started (0 when not counted).
long AllocationCount();

}  // namespace HostTest
