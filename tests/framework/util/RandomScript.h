#pragma once
// Test helper: puts the shared generator in a state whose next raw draws are the given numbers, so a
// test can land a draw exactly on an edge (value() of 0 or 1, the top of an integer range).

#include <cstdint>
#include <initializer_list>

#include "host/random/Random.h"

namespace TestSupport {

// The generator's step is out = s3 ^ (s3 >> 19) ^ t ^ (t >> 8) with t = s0 ^ (s0 << 11); both
// xor-shifts are invertible, so each of the first three outputs can be chosen through s0, s1, s2.
inline void ScriptNextDraws(std::initializer_list<std::uint32_t> outputs) {
    auto undoShiftRight8 = [](std::uint32_t y) { return y ^ (y >> 8) ^ (y >> 16) ^ (y >> 24); };
    auto undoShiftLeft11 = [](std::uint32_t y) { return y ^ (y << 11) ^ (y << 22); };
    std::uint32_t s[4] = {0, 0, 0, 0};
    std::uint32_t previous = 0;  // s3 starts at 0
    int k = 0;
    for (const std::uint32_t out : outputs) {
        if (k == 3) break;
        const std::uint32_t t = undoShiftRight8(out ^ previous ^ (previous >> 19));
        s[k++] = undoShiftLeft11(t);
        previous = out;
    }
    Host::Random::setState({s[0], s[1], s[2], s[3]});
}

// Raw draws that make value() give exactly 0 and exactly 1.
constexpr std::uint32_t kUnitZero = 0;
constexpr std::uint32_t kUnitOne = 0x7FFFFF;

}  // namespace TestSupport
