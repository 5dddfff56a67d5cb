#include "tests/game/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)

namespace GameTest {
bool CanCountAllocations() { return false; }
long AllocationCount() { return 0; }
}  // namespace GameTest

#else

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace GameTest {
bool CanCountAllocations() { return true; }
long AllocationCount() { return g_allocations.load(); }
}  // namespace GameTest

#endif
