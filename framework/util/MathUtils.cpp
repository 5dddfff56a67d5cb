/*
 * Turns single random draws into weighted picks, stepped values, distinct sets and points, and
 * adds deterministic geometry and number formatting. Weighted picks go through the header's
 * roulette walk, which maps one draw to an index that is then looked up here. Distinct draws all
 * end in one partial shuffle over a pool. Nothing is kept between calls except the state of the
 * host's generators, so reordering or skipping a draw changes what later callers get.
 */
#include "framework/util/MathUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "host/log/Log.h"

namespace Tallowpine::Math {
namespace {

// A float that does not fit an int (or is not a number) saturates instead of being undefined.
int SaturatingInt(float v) {
    if (!(v == v)) return 0;
    // 2147483648 is the first float past the int range, as INT_MAX itself has no exact float;
    // hence >= here but a strict < for the lower limit, which is exact.
    if (v >= 2147483648.f) return std::numeric_limits<int>::max();
    if (v < -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The index argument is computed before this body runs, so an empty list has already used its draw
// when the throw happens. The check is needed because the roulette answers 0 for an empty list
// too.
template <class T>
T EntryOrThrow(std::span<const T> list, int index) {
    if (list.empty()) throw std::out_of_range("RandomWeightedValue of an empty list");
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// For weights {1, 0, 3} the draw lies between 0 and 4: a draw of 1 gives index 0, and 2.5 gives
// index 2.
int MathUtils::RandomIndexWeighted(std::span<const float> chances) {
    return SpinRoulette(chances, [](float w) { return w; });
}

int MathUtils::RandomIndexWeighted(std::span<const int> chances) {
    // Integer weights are summed as floats; one below 1 takes no part.
    return SpinRoulette(chances, [](int w) { return static_cast<float>(w); });
}

float MathUtils::RandomWeightedValue(std::span<const float> weightables) {
    return EntryOrThrow(weightables, RandomIndexWeighted(weightables));
}

int MathUtils::RandomWeightedValue(std::span<const int> weightables) {
    return EntryOrThrow(weightables, RandomIndexWeighted(weightables));
}

float MathUtils::RandomWeightedRange(std::span<const WeightDistribution> distribution) {
    float total = 0.f;
    for (const auto& d : distribution) {
        // Unlike SpinRoulette, negative weights are left out of the total: {2, -1, 3} sums to 5,
        // and a draw of 4 lands on the third entry.
        if (d.Weight() > 0.f) total += d.Weight();
    }
    const float r = Host::Random::Range(0.f, total);
    if (distribution.empty()) throw std::out_of_range("RandomWeightedRange of an empty distribution");
    const int index = RouletteIndex(distribution, [](const WeightDistribution& d) { return d.Weight(); }, r);
    const WeightDistribution& chosen = distribution[static_cast<std::size_t>(index)];
    return Host::Random::Range(chosen.Min(), chosen.Max());
}

// The comparison is inclusive: a draw equal to the chance counts as true. The two sign rolls below
// follow the same rule.
bool MathUtils::RandomBoolean(float trueChance) { return Host::Random::value() <= trueChance; }

int MathUtils::RandomSign(float chancePositive) { return Host::Random::value() <= chancePositive ? 1 : -1; }

float MathUtils::RandomSignFloat(float chancePositive) { return Host::Random::value() <= chancePositive ? 1.f : -1.f; }

float MathUtils::RandomStep(float min, float max, float step) {
    // A reversed range returns before any draw is made.
    if (min > max) {
        Host::Log::Error("Min cannot be greater than max");
        return min;
    }
    // A zero step gives an endless count: one draw over [0, 1), so `min` comes back.
    const float count = (max - min) / step;
    // The fraction is cut off, so the last step never passes max: 0 to 1 by 0.3 gives k = 3 and a
    // top value of 0.9. Capping k one below INT_MAX keeps k + 1 from overflowing.
    const int k = std::isfinite(count) ? std::min(SaturatingInt(count), std::numeric_limits<int>::max() - 1) : 0;
    const int i = Host::Random::Range(0, k + 1);
    return min + static_cast<float>(i) * step;
}

bool MathUtils::RollChance(float value, float, float) { return value > 0.f; }
bool MathUtils::RollSuccessChance(float value, float, float) { return value > 0.f; }

// Chances {0.25, 0.5} become 2.5 and 5 tenths, so index 0 takes three slots and index 1 takes
// five. The two slots left over keep their initial 0, which reads as index 0.
std::vector<int> MathUtils::GetChanceArray(std::span<const float> chanceArray) {
    std::vector<int> slots(10, 0);
    std::size_t write = 0;
    for (std::size_t index = 0; index < chanceArray.size(); ++index) {
        const float tenths = chanceArray[index] * 10.f;
        // Written as a negation so that NaN is skipped along with zero and negative chances.
        if (!(tenths > 0.f)) continue;
        const int take = static_cast<int>(std::ceil(tenths));
        // The checked at() is what throws once an eleventh slot is asked for.
        for (int k = 0; k < take; ++k) slots.at(write++) = static_cast<int>(index);
    }
    return slots;
}

std::optional<std::vector<int>> MathUtils::RandomDistinctNumber(int min, int max, int amount) {
    if (amount < 1) return std::nullopt;
    // Computed in 64 bits because max - min can exceed an int. A reversed range gives a size of 0
    // or less and is rejected by the next test.
    const std::int64_t size = static_cast<std::int64_t>(max) - min + 1;
    if (size < amount) return std::nullopt;
    // The pool holds the whole range, so memory grows with max - min and not with amount.
    std::vector<int> pool(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = min + static_cast<int>(i);
    std::vector<int> result(static_cast<std::size_t>(amount));
    RandomDistinctNumberNonAlloc(pool, result);
    return result;
}

// A partial shuffle with one draw per result slot. From {1, 2, 3, 4}, drawing i = 1 yields 2 and
// swaps it to the end, leaving {1, 4, 3} for the next draw; a value that was taken therefore can't
// come up again.
std::span<int> MathUtils::RandomDistinctNumberNonAlloc(std::span<int> domainArray, std::span<int> resultArray) {
    if (resultArray.size() > domainArray.size()) {
        throw std::out_of_range("RandomDistinctNumberNonAlloc: the result is longer than the pool");
    }
    int m = static_cast<int>(domainArray.size());
    for (int& slot : resultArray) {
        const int i = Host::Random::Range(0, m);
        slot = domainArray[static_cast<std::size_t>(i)];
        --m;
        std::swap(domainArray[static_cast<std::size_t>(i)], domainArray[static_cast<std::size_t>(m)]);
    }
    return resultArray;
}

// Returns positions in arr, not its elements; an empty arr makes the range [0, -1] and so gives
// nullopt.
std::optional<std::vector<int>> MathUtils::RandomSubIntArray(std::span<const int> arr, int subLength) {
    return RandomDistinctNumber(0, static_cast<int>(arr.size()) - 1, subLength);
}

std::int32_t MathUtils::NextSeed() { return Host::SeedGenerator::Next(); }

Host::Vector3 MathUtils::RandomPointInBound2D(const Bound2D& bound) { return RandomPointInBound2D(bound, 0, 0, 0, 0); }

Host::Vector3 MathUtils::RandomPointInBound2D(const Bound2D& bound, float offsetXLow, float offsetXHigh,
                                              float offsetYLow, float offsetYHigh) {
    // x is drawn before y; swapping the two would change the point a given seed produces.
    const float x = Host::Random::Range(bound.XLow + offsetXLow, bound.XHigh + offsetXHigh);
    const float y = Host::Random::Range(bound.YLow + offsetYLow, bound.YHigh + offsetYHigh);
    return {x, y, 0.f};
}

Host::Vector3 MathUtils::ClampToBound2D(Host::Vector3 vec, const Bound2D& bound, float offsetXLow, float offsetXHigh,
                                        float offsetYLow, float offsetYHigh) {
    vec.x = Clamp(vec.x, bound.XLow + offsetXLow, bound.XHigh + offsetXHigh);
    vec.y = Clamp(vec.y, bound.YLow + offsetYLow, bound.YHigh + offsetYHigh);
    return vec;
}

Host::Vector2 MathUtils::RandomInsideCircle(Host::Vector2 center, float radius) {
    return RandomInsideCircle(center, 0.01f, radius);
}

Host::Vector2 MathUtils::RandomInsideCircle(Host::Vector2 center, float innerRadius, float outerRadius) {
    // Distance, not area, is drawn uniformly, so points lie denser towards the inner radius.
    const float distance = Host::Random::Range(std::max(innerRadius, 0.01f), outerRadius);
    const float angle = Host::Random::value() * 2.f * std::numbers::pi_v<float>;
    return {center.x + distance * std::cos(angle), center.y + distance * std::sin(angle)};
}

// Makes no draw: it turns v by exactly the given angle. (1, 0, 0) about (0, 0, 2) by 90 degrees
// becomes (0, 1, 0).
Host::Vector3 MathUtils::AddNoiseDirectionVector(Host::Vector3 v, Host::Vector3 axis, float angleDegrees) {
    // Rodrigues' rotation about the normalised axis.
    const float length = axis.magnitude();
    // An axis this short has no usable direction and would make the division blow up, so v comes
    // back unchanged.
    if (length < 1e-6f) return v;
    const Host::Vector3 k = axis / length;
    const float a = angleDegrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const Host::Vector3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    const float dot = k.x * v.x + k.y * v.y + k.z * v.z;
    return v * c + cross * s + k * (dot * (1.f - c));
}

// Evenly spaced points on the circumference, starting at +x and going towards +y: four points sit
// at 0, 90, 180 and 270 degrees.
std::vector<Host::Vector3> MathUtils::GetPositionsInCircle(Host::Vector3 center, float radius, int length) {
    std::vector<Host::Vector3> points;
    if (length < 1) return points;
    points.reserve(static_cast<std::size_t>(length));
    const float stepDegrees = 360.f / static_cast<float>(length);
    for (int i = 0; i < length; ++i) {
        const float a = stepDegrees * static_cast<float>(i) * std::numbers::pi_v<float> / 180.f;
        points.emplace_back(center.x + std::cos(a) * radius, center.y + std::sin(a) * radius, center.z);
    }
    return points;
}

// Greedy: the largest table value that still fits is appended and subtracted, so 14 gives X, then
// IV. Zero and negative numbers give an empty string, and 4000 gives MMMM. Both tables must stay
// parallel and ascending.
std::string MathUtils::ToRomanNumber(int number) {
    std::string text;
    while (number >= 1) {
        int i = 12;
        while (i > 0 && number / digitsValues[i] < 1) --i;
        text += romanDigits[i];
        number -= digitsValues[i];
    }
    return text;
}

// Euclid's algorithm: 12 and 18 pass through (18, 12) and (12, 6) to 6. The sign is not
// normalised, so 4 and -6 give -2.
int MathUtils::GreatestCommonDivisor(int a, int b) {
    while (b != 0) {
        // INT_MIN % -1 is undefined in C++; its remainder is 0.
        const int r = b == -1 ? 0 : a % b;
        a = b;
        b = r;
    }
    return a;
}

// 123 with one place gives p = 10, and 12.3 rounds up to 13, hence 130. Negative values move
// towards zero: -15 becomes -10.
int MathUtils::RoundUp(float value, int rightDecimalPoints) {
    const int p = static_cast<int>(std::pow(10.f, static_cast<float>(rightDecimalPoints)));
    if (p == 0) return 0;  // a negative power: nothing to round to
    return SaturatingInt(std::ceil(value / static_cast<float>(p)) * static_cast<float>(p));
}

// Counts the digits before the decimal point, ignoring the sign: 250 has a logarithm of about 2.4,
// which gives 3. Magnitudes below 1 count as 0 digits.
int MathUtils::GetNumberOfDigits(float d) {
    const float magnitude = std::fabs(d);
    if (magnitude < 1.f) return 0;
    return SaturatingInt(std::log10(magnitude)) + 1;
}

// Reads minimum, maximum and weight from text such as "(1; 5; 2.5)"; parts after the third are
// ignored.
WeightDistribution::WeightDistribution(std::string_view text) {
    std::string clean;
    for (const char c : text) {
        if (c != '(' && c != ')' && c != ' ') clean += c;
    }
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = clean.find(';', start);
        // The parts are views into clean, which must stay alive and unmodified until they are
        // parsed.
        parts.push_back(std::string_view(clean).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() < 3) throw std::out_of_range("WeightDistribution needs three ';' parts: " + std::string(text));
    auto parse = [](std::string_view part) {
        float v = 0.f;
        const auto res = std::from_chars(part.data(), part.data() + part.size(), v);
        // A part must be a number to its last character; "2x" or an empty part becomes 0. A weight
        // of 0 keeps the entry out of the roulette.
        return res.ec == std::errc() && res.ptr == part.data() + part.size() ? v : 0.f;
    };
    _min = parse(parts[0]);
    _max = parse(parts[1]);
    _weight = parse(parts[2]);
}
}  // namespace Tallowpine::Math
