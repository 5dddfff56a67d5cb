#pragma once
// The stat preset a demonstration hero is equipped with in the try, tutorial and test stages: a
// named list of stat values, shipped as a built-in data asset per hero.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Data {

struct PlayTestStat {
    struct Stat {
        std::string Name;
        float Value = 0.f;
        bool operator==(const Stat&) const = default;
    };
    std::vector<Stat> Stats;

    // The first stat of that name.
    std::optional<float> Get(std::string_view name) const {
        for (const auto& s : Stats)
            if (s.Name == name) return s.Value;
        return std::nullopt;
    }
};

}  // namespace Framework::Data
