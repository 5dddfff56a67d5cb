/*
 * Moves a dealer's source settings between JSON and the live object. Reading overrides just the
 * keys present, so a template can change part of a dealer; writing uses names for the enums, which
 * reading accepts along with numbers.
 */
#include "game/battle/combat/DamageDealerData.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/actors/Actor.h"

namespace Framework::Damage {

namespace {
// Relies on enumerators numbered from 0 without gaps. With a count of 3, the number 2 is taken
// while 3, -1 and 2.0 give the fallback; names must match ToString exactly, including case.
template <class E> E EnumFrom(const nlohmann::json& j, int count, E fallback) {
    if (j.is_number_integer()) {
        const int value = j.get<int>();
        return value >= 0 && value < count ? static_cast<E>(value) : fallback;
    }
    if (!j.is_string()) return fallback;
    const auto text = j.get<std::string>();
    for (int i = 0; i < count; ++i)
        if (ToString(static_cast<E>(i)) == text) return static_cast<E>(i);
    return fallback;
}
// Both counts bound what EnumFrom accepts, so they have to grow with their enums, as do the
// calculator's immunity arrays.
constexpr int kDamageTypes = 3;
constexpr int kMethods = 6;
}  // namespace

DamageType ReadDamageType(const nlohmann::json& data, DamageType fallback) {
    return EnumFrom(data, kDamageTypes, fallback);
}

// An unknown Type or Method keeps the current one, but a string or null under "Value" makes get
// throw.
void ReadDealerData(DamageDealer& dealer, const nlohmann::json& j) {
    if (!j.is_object()) return;
    auto& source = dealer.DamageSource();
    if (j.contains("Value")) source.SetValue(j["Value"].get<float>());
    if (j.contains("DamageHealthPercentage")) source.DamageHealthPercentage = j["DamageHealthPercentage"].get<float>();
    if (j.contains("Type")) source.Type = EnumFrom(j["Type"], kDamageTypes, source.Type);
    if (j.contains("Method")) source.Method = EnumFrom(j["Method"], kMethods, source.Method);
    if (j.contains("CannotEvade")) source.CannotEvade = j["CannotEvade"].get<bool>();
    if (j.contains("CannotHurt")) source.CannotHurt = j["CannotHurt"].get<bool>();
    if (j.contains("Tags")) dealer.Tagger().Deserialize(j["Tags"].get<std::vector<std::string>>());
}

nlohmann::json DealerData(const DamageDealer& dealer) {
    const auto& source = dealer.DamageSource();
    // The base value is written, so modifiers on the stat are not baked into the data.
    return {{"Value", source.DamageStat().BaseValue()},
            {"DamageHealthPercentage", source.DamageHealthPercentage},
            {"Type", std::string(ToString(source.Type))},
            {"Method", std::string(ToString(source.Method))},
            {"CannotEvade", source.CannotEvade},
            {"CannotHurt", source.CannotHurt}};
}

}  // namespace Framework::Damage
