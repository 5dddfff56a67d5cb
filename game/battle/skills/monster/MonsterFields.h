#pragma once
// Template data of the monster skills as their .cpp files declare it: a modifier on a named stat,
// {"_attributeName": "Damage", "_modifier": {"_value": 0.2, "_type": "PercentAdd"}}. Only for
// registering .cpp files: it parses JSON.

#include <string>

#include <nlohmann/json.hpp>

#include "game/battle/actors/stats/StatRecords.h"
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

}  // namespace Framework::Skills::MonsterFields
