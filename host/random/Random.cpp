/*
 * Draws pseudo-random numbers from four-word xorshift states, so the same seed and the same
 * sequence of calls give the same results. The Random functions all forward to one shared stream,
 * while RandomStreams keeps a separate stream per name, so draws on one do not disturb another.
 * SeedGenerator supplies seeds in two ways: a running sequence, and a hash of a name with the
 * start seed. The service registered at the end resets all three together.
 */
#include "host/random/Random.h"

#include "host/core/Service.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <numbers>

namespace Host {
namespace {

// The + 1 keeps the state from being all zero, which xorshift could never leave: seed 0 gives s0 =
// 0 but s1 = 1.
RandomState Seeded(std::int32_t seed) {
    RandomState s;
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

RandomStream& Shared() {
    static RandomStream stream(Random::kDefaultSeed);
    return stream;
}

std::uint64_t& SeedState() {
    static std::uint64_t state = SeedGenerator::kDefaultSeed;
    return state;
}

// Kept apart from SeedState, which Next advances, so that SeedFor does not depend on how many
// seeds were drawn before.
std::uint64_t& StartSeed() {
    static std::uint64_t seed = SeedGenerator::kDefaultSeed;
    return seed;
}

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

RandomStream::RandomStream(std::int32_t seed) : state_(Seeded(seed)) {}

void RandomStream::InitState(std::int32_t seed) { state_ = Seeded(seed); }

std::uint32_t RandomStream::NextUInt() {
    RandomState& s = state_;
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

// Keeps 23 bits, which a float holds exactly, and divides by the largest such value, so both 0 and
// 1 can come out.
float RandomStream::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) * (1.0f / 8388607.0f); }

float RandomStream::Range(float min, float max) {
    const float t = value();
    // Written so that t = 0 gives min and t = 1 gives max exactly.
    return max * t + min * (1.0f - t);
}

int RandomStream::Range(int min, int max) {
    // Drawn before the equality check, so an empty range advances the stream too and later numbers
    // do not shift with the bounds.
    const std::uint32_t draw = NextUInt();
    if (min == max) return min;
    if (max > min) {
        // max is excluded. The span is taken in 64 bits because max - min can overflow an int.
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
    }
    // Reversed bounds count down from min, with max still excluded: Range(5, 2) has span 3 and
    // gives 5, 4 or 3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(draw % span));
}

Vector2 RandomStream::insideUnitCircle() {
    const float angle = value() * 2.0f * std::numbers::pi_v<float>;
    // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, and
    // that inner circle holds a quarter of the area.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::InitState(std::int32_t seed) { Shared().InitState(seed); }
std::int32_t Random::SeedValue() {
    const RandomState s = Shared().state();
    // Folds the current state without drawing, so the result changes as the stream advances and is
    // not the number given to InitState.
    return static_cast<std::int32_t>((s.s0 ^ s.s1 ^ s.s2 ^ s.s3) & 0x7FFFFFFFu);
}

RandomState Random::state() { return Shared().state(); }
void Random::setState(const RandomState& state) { Shared().setState(state); }
void Random::Reset() { InitState(kDefaultSeed); }
std::uint32_t Random::NextUInt() { return Shared().NextUInt(); }
float Random::value() { return Shared().value(); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
Vector2 Random::insideUnitCircle() { return Shared().insideUnitCircle(); }

std::int32_t SeedGenerator::Next() {
    // splitmix64: small, fast and well mixed; only seeds come from here.
    const std::uint64_t z = Mix(SeedState() += 0x9E3779B97F4A7C15ULL);
    return static_cast<std::int32_t>(z & 0x7FFFFFFFu);
}

std::int32_t SeedGenerator::SeedFor(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a of the name, mixed with the start seed
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ULL;
    return static_cast<std::int32_t>(Mix(h ^ StartSeed()) & 0x7FFFFFFFu);
}

void SeedGenerator::Reset(std::uint64_t seed) {
    SeedState() = seed;
    StartSeed() = seed;
}

namespace {
std::map<std::string, std::unique_ptr<RandomStream>, std::less<>>& Streams() {
    static std::map<std::string, std::unique_ptr<RandomStream>, std::less<>> streams;
    return streams;
}
}  // namespace

RandomStream& RandomStreams::Get(std::string_view name) {
    auto& streams = Streams();
    auto it = streams.find(name);
    if (it == streams.end()) {
        it = streams.emplace(std::string(name), std::make_unique<RandomStream>(SeedGenerator::SeedFor(name))).first;
    }
    return *it->second;
}

// Destroys the streams, so references obtained from Get must not be used afterwards; the next Get
// seeds a new one from the current start seed.
void RandomStreams::Reset() { Streams().clear(); }

namespace {
ServiceSpec RandomService() {
    return {.name = "random", .order = ServiceOrder::Basics + 20, .reset = [] {
                Random::Reset();
                SeedGenerator::Reset();
                RandomStreams::Reset();
            }};
}
HOST_INSTALL_SERVICE(RandomService);
}  // namespace

}  // namespace Host
