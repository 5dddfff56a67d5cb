#pragma once
// Template data of the monster skills as their .cpp files declare it: a modifier on a named stat,
// {"_attributeName": "Damage", "_modifier": {"_value": 0.2, "_type": "PercentAdd"}}, and damage
// dealers. Only for registering .cpp files: it parses JSON.

#include <string>

#include <nlohmann/json.hpp>

#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/battle/skills/steps/StepFields.h"

namespace Framework::Skills::MonsterFields {

inline Attributes::ModifierData ReadModifierData(const nlohmann::json& j) {
    if (!j.is_object()) return {};
    return Attributes::ModifierData(j.value("_attributeName", std::string()),
                                    j.contains("_modifier") ? StepFields::ReadModifier(j.at("_modifier")) : nullptr);
}
inline nlohmann::json WriteModifierData(const Attributes::ModifierData& d) {
    return {{"_attributeName", d.AttributeName()}, {"_modifier", StepFields::WriteModifier(d.Modifier())}};
}

// A component's own modifier data, each copy with its own modifier.
template <class T>
void ModifierDataField(Host::TypeBuilder<T>& t, const char* name, Attributes::OwnModifierData T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ReadModifierData(j); },
        [member](const T& s) { return WriteModifierData(s.*member); });
}

// A dealer's data as the damage dealers write it.
template <class T>
void DealerField(Host::TypeBuilder<T>& t, const char* name, Damage::DamageDealer T::*dealer) {
    t.Field(
        name, [dealer](T& s, const nlohmann::json& j) { Damage::ReadDealerData(s.*dealer, j); },
        [dealer](const T& s) { return Damage::DealerData(s.*dealer); });
}

// The same for a dealer the template may leave out; `present` says whether it gave one.
template <class T>
void OptionalDealerField(Host::TypeBuilder<T>& t, const char* name, Damage::DamageDealer T::*dealer, bool T::*present) {
    t.Field(
        name,
        [dealer, present](T& s, const nlohmann::json& j) {
            s.*present = j.is_object();
            if (j.is_object()) Damage::ReadDealerData(s.*dealer, j);
        },
        [dealer, present](const T& s) { return s.*present ? Damage::DealerData(s.*dealer) : nlohmann::json(); });
}

}  // namespace Framework::Skills::MonsterFields
