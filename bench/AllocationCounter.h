#pragma once
// Counts every global operator new of the bench executable, so a benchmark can show that its
// path allocates nothing. One replacement per program: reuse this, don't add another.

#include <cstddef>

namespace Bench {

class AllocationCounter {
public:
    // Allocations since the program started.
    static std::size_t count();
};

}  // namespace Bench
