/*
 * Backs the global operator new and delete with malloc and free, counting the calls to this new on
 * the way.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if HOST_TESTS_COUNT_ALLOCATIONS
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would pass for a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long HostTest::AllocationCount() { return g_allocations.load(); }
#else
long HostTest::AllocationCount() { return 0; }
#endif
