#pragma once
// Makes a roll repeatable: seeds the shared generator for the scope's life and puts the caller's
// generator state back on every exit path, exceptions included. Scopes nest.

#include <cstdint>

#include "host/random/Random.h"

namespace Tallowpine::Math {

class RandomStateScope {
public:
    explicit RandomStateScope(std::int32_t seed) : saved_(Host::Random::state()) { Host::Random::InitState(seed); }
    ~RandomStateScope() { Host::Random::setState(saved_); }
    RandomStateScope(const RandomStateScope&) = delete;
    RandomStateScope& operator=(const RandomStateScope&) = delete;

private:
    Host::RandomState saved_;
};

}  // namespace Tallowpine::Math
