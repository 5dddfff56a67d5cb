#pragma once
// The balanced weighted spread: orders the keys of a weight table so that each key occurs in
// proportion to its weight, its occurrences spread out rather than bunched. Chests, the black
// market, costumes, runes and seasonal rolls replay it from seeds, so the draws it makes (one start
// and one step per place, key by key in table order) are part of its contract.

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/random/Random.h"

namespace Tallowpine::Math {

class SpotifyRandom {
public:
    template <class T>
    struct Weight {
        T key;
        float value;  // the key's place on the common line
        Weight(T k, float v) : key(std::move(k)), value(v) {}
    };

    // `pairs`: any sequence of (key, weight) pairs in table order (a vector of pairs, an ordered
    // table). Returns `limit` keys when the weights are non-negative and one is positive. Every key
    // of non-zero weight draws its start even when it gets no place (limit 0, negative weights), so
    // the draws that follow a roll do not depend on its size.
    template <std::ranges::input_range R>
    static auto ReturnRandomList(const R& pairs, int limit, float clusterRange) {
        using Pair = std::ranges::range_value_t<R>;
        using Key = std::remove_cvref_t<decltype(std::declval<const Pair&>().first)>;
        std::vector<Key> result;
        float sum = 0.f;
        int count = 0;
        for (const auto& pair : pairs) {
            sum += static_cast<float>(pair.second);
            ++count;
        }
        if (count == 0) return result;
        const float length = sum * static_cast<float>(limit) / static_cast<float>(count);

        std::vector<Weight<Key>> placements;
        std::vector<float> places;
        for (const auto& pair : pairs) {
            const float w = static_cast<float>(pair.second);
            // The engine's approximate comparison with zero.
            if (std::fabs(w) < std::numeric_limits<float>::denorm_min() * 8.f) continue;
            const int n = PlaceCount(std::ceil(w / sum * static_cast<float>(limit)));
            const float step = sum / w;
            const float h = step * clusterRange / 100.f;
            float p = Host::Random::Range(0.f, step + h);
            places.clear();
            for (int i = 0; i < n; ++i) {
                const float d = Host::Random::Range(step - h, step + h);
                places.push_back(p);
                p += d;
            }
            // Every key's places span the same length.
            const float rescale = length / p;
            for (const float q : places) placements.emplace_back(pair.first, q * rescale);
        }
        // Stable, so equal places keep table order on every platform.
        std::stable_sort(placements.begin(), placements.end(),
                         [](const Weight<Key>& a, const Weight<Key>& b) { return a.value < b.value; });
        const std::size_t take = std::min(placements.size(), static_cast<std::size_t>(std::max(limit, 0)));
        result.reserve(take);
        for (std::size_t i = 0; i < take; ++i) result.push_back(std::move(placements[i].key));
        return result;
    }

private:
    // A count that is not a number or does not fit an int (a zero or cancelling sum) gives no places,
    // as the platform's float-to-int conversion does (it yields the lowest int).
    static int PlaceCount(float n) {
        return n >= -2147483648.f && n < 2147483648.f ? static_cast<int>(n) : 0;
    }
};

}  // namespace Tallowpine::Math
