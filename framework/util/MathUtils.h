#pragma once
// The game's random choices (weighted roulette picks, chance rolls, distinct draws) and its small
// numeric and plane-geometry helpers. Every draw comes from Host::Random; the number and order of
// draws of each member is fixed, because seeded rolls replay them.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/util/Bound2D.h"
#include "framework/util/Weighting.h"
#include "host/math/Interpolation.h"
#include "host/math/Vector.h"
#include "host/random/Random.h"

namespace Tallowpine::Math {

namespace detail {
template <class T>
concept PairLike = requires(const T& t) {
    t.first;
    static_cast<float>(t.second);
};
template <class T>
float WeightOf(const T& item) {
    if constexpr (requires { item.Weight(); }) {
        return item.Weight();
    } else {
        return item->Weight();  // pointers and shared handles
    }
}
template <class T>
concept Weighted = requires(const T& t) { static_cast<float>(t.Weight()); } ||
                   requires(const T& t) { static_cast<float>(t->Weight()); };
}  // namespace detail

class MathUtils {
public:
    // ---- roulette ----

    // The entry the roulette lands on for a draw r: entries of weight not above 0 are skipped, a
    // value on a boundary goes to the earlier entry; none matching gives entry 0.
    template <class Range, class WeightFn>
    static int RouletteIndex(const Range& entries, WeightFn weightOf, float r) {
        float start = 0.f;
        int index = 0;
        for (const auto& entry : entries) {
            const float w = weightOf(entry);
            if (w > 0.f) {
                if (r >= start && r <= start + w) return index;
                start += w;
            }
            ++index;
        }
        return 0;
    }

    // One draw between 0 and the sum of all weights (non-positive ones included), then the walk.
    template <class Range, class WeightFn>
    static int SpinRoulette(const Range& entries, WeightFn weightOf) {
        float total = 0.f;
        for (const auto& entry : entries) total += weightOf(entry);
        return RouletteIndex(entries, weightOf, Host::Random::Range(0.f, total));
    }

    static int RandomIndexWeighted(std::span<const float> chances);
    static int RandomIndexWeighted(std::span<const int> chances);  // an element below 1 is skipped
    // The chosen weight itself; the list must not be empty (std::out_of_range after the draw).
    static float RandomWeightedValue(std::span<const float> weightables);
    static int RandomWeightedValue(std::span<const int> weightables);

    // Index of the item chosen by Weight(); items are objects or pointers to IWeightable-likes.
    template <std::ranges::input_range R>
        requires detail::Weighted<std::ranges::range_value_t<R>>
    static int RandomWeighted(const R& weightables) {
        return SpinRoulette(weightables, [](const auto& item) { return detail::WeightOf(item); });
    }

    // The key of the chosen (key, weight) pair; the sequence must not be empty.
    template <std::ranges::input_range R>
        requires detail::PairLike<std::ranges::range_value_t<R>>
    static auto RandomWeighted(const R& pairs) {
        std::vector<std::ranges::range_value_t<R>> list(std::ranges::begin(pairs), std::ranges::end(pairs));
        const int index = SpinRoulette(list, [](const auto& p) { return static_cast<float>(p.second); });
        return list.at(static_cast<std::size_t>(index)).first;
    }

    // Picks a range by weight (one draw), then a value inside it (a second draw); must not be empty
    // (std::out_of_range after the first draw).
    static float RandomWeightedRange(std::span<const WeightDistribution> distribution);

    // ---- chance rolls ----

    static bool RandomBoolean(float trueChance);
    static bool RandomBoolean() { return RandomBoolean(0.5f); }
    static int RandomSign(float chancePositive);
    static float RandomSignFloat(float chancePositive);
    // A random multiple of `step` from `min` up to `max`; logs and returns `min` when min > max.
    static float RandomStep(float min, float max, float step);
    // Declared for old callers; they make no draw and only tell whether value is above 0.
    static bool RollChance(float value, float min, float max);
    static bool RollSuccessChance(float value, float min, float max);

    // 10 slots of indices, each chance taking ceil(chance x 10) slots; throws std::out_of_range when
    // the chances take more than 10.
    static std::vector<int> GetChanceArray(std::span<const float> chanceArray);

    // ---- distinct draws ----

    // `amount` distinct integers of [min, max] in draw order, or none when impossible.
    static std::optional<std::vector<int>> RandomDistinctNumber(int min, int max, int amount);
    // The same draw over the caller's pool (left permuted); a result longer than the pool throws
    // std::out_of_range before any draw.
    static std::span<int> RandomDistinctNumberNonAlloc(std::span<int> domainArray, std::span<int> resultArray);
    static std::optional<std::vector<int>> RandomSubIntArray(std::span<const int> arr, int subLength);

    template <class T>
    static std::optional<std::vector<T>> RandomSubComponentArray(std::span<const T> components, int amount) {
        if (amount < 1 || amount > static_cast<int>(components.size())) return std::nullopt;
        const auto indices = RandomDistinctNumber(0, static_cast<int>(components.size()) - 1, amount);
        std::vector<T> result;
        result.reserve(indices->size());
        for (const int i : *indices) result.push_back(components[static_cast<std::size_t>(i)]);
        return result;
    }

    // The array must not be empty (std::out_of_range, after the draw).
    template <class T>
    static const T& GetRandomArrayElement(std::span<const T> array) {
        const int at = Host::Random::Range(0, static_cast<int>(array.size()));
        if (array.empty()) throw std::out_of_range("GetRandomArrayElement of an empty array");
        return array[static_cast<std::size_t>(at)];
    }

    // A fresh seed for a repeatable roll (e.g. a crafted item's); never touches Host::Random.
    static std::int32_t NextSeed();

    // ---- geometry ----

    static Host::Vector3 RandomPointInBound2D(const Bound2D& bound);
    static Host::Vector3 RandomPointInBound2D(const Bound2D& bound, float offsetXLow, float offsetXHigh,
                                              float offsetYLow, float offsetYHigh);
    // vec clamped into the bound with its edges moved by the offsets; z kept.
    static Host::Vector3 ClampToBound2D(Host::Vector3 vec, const Bound2D& bound, float offsetXLow = 0.f,
                                        float offsetXHigh = 0.f, float offsetYLow = 0.f, float offsetYHigh = 0.f);
    static Host::Vector2 RandomInsideCircle(Host::Vector2 center, float radius);
    // Distance uniform in [max(innerRadius, 0.01), outerRadius], then the angle.
    static Host::Vector2 RandomInsideCircle(Host::Vector2 center, float innerRadius, float outerRadius);
    static Host::Vector3 AddNoiseDirectionVector(Host::Vector3 v, Host::Vector3 axis, float angleDegrees);
    static std::vector<Host::Vector3> GetPositionsInCircle(Host::Vector3 center, float radius, int length);

    // The platform's clamp (Host::Clamp): a reversed range keeps a point left of it on its lower edge.
    static float Clamp(float value, float min, float max) { return Host::Clamp(value, min, max); }

    static bool IsNegativeSign(float a) { return a < 0.f; }
    static bool IsPositiveSign(float a) { return a > 0.f; }
    static bool IsSameSign(float a, float b) { return a * b >= 0.f; }
    static bool IsSameSignPositive(float a, float b) { return a >= 0.f && b >= 0.f; }
    static bool IsSameSignNegative(float a, float b) { return a < 0.f && b < 0.f; }

    // ---- numbers ----

    static std::string ToRomanNumber(int number);
    static int GreatestCommonDivisor(int a, int b);
    static int GCD(int a, int b) { return GreatestCommonDivisor(a, b); }
    // The smallest multiple of 10^rightDecimalPoints at or above value.
    static int RoundUp(float value, int rightDecimalPoints);
    static int GetNumberOfDigits(float d);

    static constexpr int digitsValues[13] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
    static constexpr const char* romanDigits[13] = {"I",  "IV", "V",  "IX", "X",  "XL", "L",
                                                    "XC", "C",  "CD", "D",  "CM", "M"};
};

}  // namespace Tallowpine::Math
