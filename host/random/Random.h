#pragma once
// The one shared pseudo-random generator every game roll draws from (xorshift128), and the
// separate generator that only makes seeds. Callers that must replay a roll save the state, seed,
// draw and restore: the number and order of draws is part of their contract, so keep it stable.

#include <cstdint>
#include <string_view>

#include "host/math/Vector.h"

namespace Host {

struct RandomState {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const RandomState&) const = default;
};

// One xorshift128 generator. Random is the shared gameplay one; presentation (camera shake, audio
// variation, tween randomness) draws from streams of its own, so it never shifts a gameplay draw.
class RandomStream {
public:
    explicit RandomStream(std::int32_t seed = 0);
    void InitState(std::int32_t seed);
    RandomState state() const { return state_; }
    void setState(const RandomState& state) { state_ = state; }

    float value();                   // [0, 1], one draw
    float Range(float min, float max);  // [min, max], one draw
    int Range(int min, int max);     // [min, max), one draw
    Vector2 insideUnitCircle();      // two draws
    std::uint32_t NextUInt();

private:
    RandomState state_;
};

class Random {
public:
    static void InitState(std::int32_t seed);
    static RandomState state();
    static void setState(const RandomState& state);
    // A non-negative seed read from the current state, drawing nothing: seeding it back gives the
    // same sequence every time, so a roll can store where the next one starts.
    static std::int32_t SeedValue();

    // Uniform in [0, 1], both ends included. One draw.
    static float value();
    // Uniform in [min, max], both ends included. One draw.
    static float Range(float min, float max);
    // Uniform in [min, max), max excluded; equal bounds give min; reversed bounds give (max, min].
    // One draw, also when the bounds are equal.
    static int Range(int min, int max);
    // Uniform inside the unit circle: an angle draw, then a radius draw.
    static Vector2 insideUnitCircle();

    // The raw 32-bit step; every other draw is built on exactly one of these.
    static std::uint32_t NextUInt();

    // Start-up state: seeded with the default seed.
    static void Reset();
    static constexpr std::int32_t kDefaultSeed = 0;
};

// The general-purpose generator that only makes seeds (for repeatable rolls that need a fresh one).
class SeedGenerator {
public:
    // A non-negative seed.
    static std::int32_t Next();
    // The seed of a named stream: a function of the name and the generator's start seed, so
    // making a stream draws nothing.
    static std::int32_t SeedFor(std::string_view name);
    static void Reset(std::uint64_t seed = kDefaultSeed);
    static constexpr std::uint64_t kDefaultSeed = 0x5eed5eed5eedULL;
};

// Presentation streams by name ("camera-shake", "audio", "tween"), each seeded by SeedFor; reset
// with the engine, so a headless run repeats exactly.
class RandomStreams {
public:
    static RandomStream& Get(std::string_view name);
    static void Reset();
};

}  // namespace Host
