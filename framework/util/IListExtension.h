#pragma once
// Generic operations the game calls on its lists and arrays: random picks and shuffles drawn from
// Host::Random, stack-like access, cloning and subset tests.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "host/random/Random.h"

namespace Tallowpine::Util {

struct IListExtension {
    // For i from 0 to n - 2 swaps element i with one drawn from [i, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n - 1; ++i) {
            const int j = Host::Random::Range(i, n);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // Shuffles [startIndex, endIndex] in place; std::invalid_argument unless the range lies in the list.
    template <class T>
    static void ShuffleRange(std::vector<T>& list, int startIndex, int endIndex) {
        const int count = static_cast<int>(list.size());
        if (startIndex < 0 || startIndex >= count || endIndex < 0 || endIndex >= count || endIndex < startIndex) {
            throw std::invalid_argument("ShuffleRange: the range must lie inside the list");
        }
        for (int i = startIndex; i < endIndex; ++i) {
            const int j = Host::Random::Range(i, endIndex + 1);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    // The default value for an empty list, without drawing.
    template <class T>
    static T RandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(list.size())))];
    }

    // Any sequence: counts it and draws once, also when it is empty.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> RandomElementOf(const R& sequence) {
        const auto count = static_cast<int>(std::ranges::distance(sequence));
        const int at = Host::Random::Range(0, count);
        if (count == 0) return {};
        auto it = std::ranges::begin(sequence);
        std::advance(it, at);
        return *it;
    }

    template <class T, class Pred>
    static T Find(const std::vector<T>& list, Pred predicate) {
        for (const T& item : list) {
            if (predicate(item)) return item;
        }
        return T{};
    }

    template <class T>
    static void CleanUp(std::vector<T>& list) {
        std::fill(list.begin(), list.end(), T{});
    }

    // The list must not be empty (std::out_of_range).
    template <class T>
    static const T& Last(const std::vector<T>& list) {
        return list.at(list.size() - 1);
    }

    // Duplicates do not matter: true when no element of a is missing from b.
    template <class T>
    static bool IsSubsetOf(const std::vector<T>& a, const std::vector<T>& b) {
        return std::all_of(a.begin(), a.end(), [&](const T& x) { return std::find(b.begin(), b.end(), x) != b.end(); });
    }

    // Wraps around; a negative index wraps from the end. The list must not be empty (std::out_of_range).
    template <class T>
    static const T& NextItemClosedLoop(const std::vector<T>& list, int index) {
        if (list.empty()) throw std::out_of_range("NextItemClosedLoop on an empty list");
        const int n = static_cast<int>(list.size());
        return list[static_cast<std::size_t>(((index % n) + n) % n)];
    }

    // Every element gets a key in [-99999, 99999); a stable sort by key; the first elementCount.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int elementCount) {
        std::vector<std::pair<int, std::size_t>> keyed;
        keyed.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) keyed.emplace_back(Host::Random::Range(-99999, 99999), i);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        const std::size_t take = std::min(keyed.size(), static_cast<std::size_t>(std::max(elementCount, 0)));
        result.reserve(take);
        for (std::size_t i = 0; i < take; ++i) result.push_back(list[keyed[i].second]);
        return result;
    }

    // The default value for an empty list; otherwise removes and returns the last element.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // Each element's own copy (Clone()), in order; a null element stays null.
    template <class T>
    static std::vector<std::shared_ptr<T>> Clone(const std::vector<std::shared_ptr<T>>& list) {
        std::vector<std::shared_ptr<T>> result;
        result.reserve(list.size());
        for (const auto& item : list) result.push_back(item ? item->Clone() : nullptr);
        return result;
    }
};

struct ArrayExtension {
    // The array must not be empty (std::out_of_range).
    template <class T>
    static const T& RandomElement(std::span<const T> array) {
        const int at = Host::Random::Range(0, static_cast<int>(array.size()));
        if (array.empty()) throw std::out_of_range("RandomElement of an empty array");
        return array[static_cast<std::size_t>(at)];
    }
};

}  // namespace Tallowpine::Util
