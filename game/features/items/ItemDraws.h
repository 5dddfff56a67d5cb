#pragma once
// The items' uniform draw: one element of a non-empty list, from the game's shared generator, so a
// seeded creation repeats.

#include <cstddef>
#include <vector>

#include "host/random/Random.h"

namespace Framework::Items {

template <class T>
const T& Uniform(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace Framework::Items
