#pragma once
// The game test executable's allocation counter: the host tests' one, compiled into this
// executable too (tests/game/AllocationCount.cpp), under the names game tests use.

#include "tests/host/AllocationCount.h"

namespace GameTest {
using HostTest::AllocationCount;
using HostTest::CanCountAllocations;
}  // namespace GameTest

#define GAME_TEST_REQUIRE_ALLOCATION_COUNT() HOST_TEST_REQUIRE_ALLOCATION_COUNT()
