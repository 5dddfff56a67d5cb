#include "host/random/Random.h"

#include "host/core/Service.h"

#include <cmath>
#include <numbers>

namespace Host {
namespace {

RandomState Seeded(std::int32_t seed) {
    RandomState s;
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

RandomState& Shared() {
    static RandomState state = Seeded(Random::kDefaultSeed);
    return state;
}

std::uint64_t& SeedState() {
    static std::uint64_t state = SeedGenerator::kDefaultSeed;
    return state;
}

}  // namespace

void Random::InitState(std::int32_t seed) { Shared() = Seeded(seed); }
RandomState Random::state() { return Shared(); }
void Random::setState(const RandomState& state) { Shared() = state; }
void Random::Reset() { InitState(kDefaultSeed); }

std::uint32_t Random::NextUInt() {
    RandomState& s = Shared();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) * (1.0f / 8388607.0f); }

float Random::Range(float min, float max) {
    const float t = value();
    // Written so that t = 0 gives min and t = 1 gives max exactly.
    return max * t + min * (1.0f - t);
}

int Random::Range(int min, int max) {
    const std::uint32_t draw = NextUInt();
    if (min == max) return min;
    if (max > min) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(draw % span));
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * std::numbers::pi_v<float>;
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::int32_t SeedGenerator::Next() {
    // splitmix64: small, fast and well mixed; only seeds come from here.
    std::uint64_t z = (SeedState() += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<std::int32_t>(z & 0x7FFFFFFFu);
}

void SeedGenerator::Reset(std::uint64_t seed) { SeedState() = seed; }

namespace {
ServiceSpec RandomService() {
    return {.name = "random", .order = ServiceOrder::Basics + 20, .reset = [] {
                Random::Reset();
                SeedGenerator::Reset();
            }};
}
HOST_INSTALL_SERVICE(RandomService);
}  // namespace

}  // namespace Host
