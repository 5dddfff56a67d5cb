#pragma once
// Template data of the hero's moves as their .cpp files declare it: other templates by key (shots,
// effects, statuses), modifiers and lists. Only for the registering .cpp files: it parses JSON.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/stat/StatModifier.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/TypeFields.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Character::MoveFields {

// A template named by its key ("statuses/Stun"); null or anything else leaves none.
inline void ReadTemplate(Host::Handle<Host::GameObject>& handle, const nlohmann::json& j) {
    handle = j.is_string() ? Host::TemplateRegistry::Get(j.get<std::string>()) : Host::Handle<Host::GameObject>();
}
inline nlohmann::json WriteTemplate(const Host::Handle<Host::GameObject>& handle) {
    return handle ? nlohmann::json(handle->name()) : nlohmann::json();
}

inline void ReadTemplates(std::vector<Host::Handle<Host::GameObject>>& list, const nlohmann::json& j) {
    list.clear();
    if (!j.is_array()) return;
    for (const auto& item : j) ReadTemplate(list.emplace_back(), item);
}
inline nlohmann::json WriteTemplates(const std::vector<Host::Handle<Host::GameObject>>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& h : list) out.push_back(WriteTemplate(h));
    return out;
}

// A field naming another template by key.
template <class T>
void TemplateField(Host::TypeBuilder<T>& t, const char* name, Host::Handle<Host::GameObject> T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { ReadTemplate(s.*member, j); },
        [member](const T& s) { return WriteTemplate(s.*member); });
}

// {"_value": 0.2, "_type": "PercentAdd" or 1}; null for none.
inline Tallowpine::Stat::StatModifierPtr ReadModifier(const nlohmann::json& j) {
    using Tallowpine::Stat::StatModType;
    if (!j.is_object()) return nullptr;
    StatModType type = StatModType::Flat;
    if (const auto t = j.find("_type"); t != j.end()) {
        if (t->is_string()) type = Tallowpine::Stat::StatModifier::StringToType(t->get<std::string>());
        else if (t->is_number_integer() && t->get<int>() >= 0 && t->get<int>() <= 2) type = static_cast<StatModType>(t->get<int>());
    }
    return std::make_shared<Tallowpine::Stat::StatModifier>(j.value("_value", 0.f), type);
}
inline nlohmann::json WriteModifier(const Tallowpine::Stat::StatModifierPtr& mod) {
    if (!mod) return nullptr;
    return {{"_value", mod->Value()}, {"_type", static_cast<int>(mod->Type())}};
}

// A move's own camera shake: {"name", "strength": [x, y], "duration", "vibrato"}; a preset index
// (a number) or anything else leaves the defaults.
inline void ReadShakePreset(Host::CameraKit::ShakePreset& preset, const nlohmann::json& j) {
    preset = {};
    if (!j.is_object()) return;
    preset.name = j.value("name", std::string());
    if (const auto s = j.find("strength"); s != j.end() && s->is_array() && s->size() == 2)
        preset.strength = {(*s)[0].get<float>(), (*s)[1].get<float>()};
    preset.duration = j.value("duration", preset.duration);
    preset.vibrato = j.value("vibrato", preset.vibrato);
}
inline nlohmann::json WriteShakePreset(const Host::CameraKit::ShakePreset& preset) {
    return {{"name", preset.name},
            {"strength", {preset.strength.x, preset.strength.y}},
            {"duration", preset.duration},
            {"vibrato", preset.vibrato}};
}

}  // namespace Framework::Character::MoveFields
