#pragma once
// Weighted records of the random toolkit: items that take part in a weighted pick, weighted value
// ranges read from table cells, and template-and-chance records of spawning skills.

#include <string_view>
#include <utility>

namespace Tallowpine::Math {

class IWeightable {
public:
    virtual ~IWeightable() = default;
    virtual float Weight() const = 0;
};

// A value range [Min, Max] picked with the given weight.
class WeightDistribution {
public:
    WeightDistribution(float from, float to, float weight) : _min(from), _max(to), _weight(weight) {}
    // "(1; 5; 10)": min, max, weight; a part that does not parse stays 0. Fewer than three parts is a
    // data error and throws std::out_of_range.
    explicit WeightDistribution(std::string_view text);

    float Min() const { return _min; }
    float Max() const { return _max; }
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }

private:
    float _min = 0.f;
    float _max = 0.f;
    float _weight = 0.f;
};

// A spawnable template and the probability (0 to 1) of spawning it once picked.
template <class Prefab>
class ChanceData {
public:
    ChanceData() = default;
    ChanceData(Prefab prefab, float chance) : _prefab(std::move(prefab)), _chance(chance) {}
    const Prefab& GetPrefab() const { return _prefab; }
    float Chance() const { return _chance; }

private:
    Prefab _prefab{};
    float _chance = 0.f;
};

}  // namespace Tallowpine::Math
