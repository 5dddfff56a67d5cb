/*
 * Converts add-on members to and from template JSON, registering a reader and a writer for each
 * field through the type builder. Readers are lenient about shape: a value of the wrong JSON kind
 * generally becomes an empty result, and a list is cleared first so that a new read replaces the
 * old content. Template fields are looked up by key in a global registry, while handle lists
 * resolve paths inside the template itself and therefore also need a context and a remap step.
 * Writers produce the form that the matching reader takes.
 */
#pragma once
// Template data of the add-ons and passive skills as their .cpp files declare it: status classes by
// registered name, lists of objects of the template, other templates by key, bound events. Only
// for the registering .cpp files: it parses JSON.

#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/stat/StatModifier.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/skills/addons/AddonSupport.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Skills::AddonFields {

// A status class named by its registered type name ("Stun"); null or an unknown name is none.
inline std::type_index ReadStatusClass(const nlohmann::json& j) {
    // typeid(void) stands for "no class", since a type_index has no empty state of its own.
    if (!j.is_string()) return typeid(void);
    if (const auto* info = Host::TypeRegistry::Find(j.get<std::string>())) return info->type;
    // An unknown name is only logged, so loading goes on and the field ends up as none.
    Host::Log::Warning("no status class named " + j.get<std::string>());
    return typeid(void);
}
inline nlohmann::json WriteStatusClass(std::type_index type) {
    // None is written as JSON null, which ReadStatusClass turns back into typeid(void).
    return type == std::type_index(typeid(void)) ? nlohmann::json() : nlohmann::json(Host::TypeRegistry::ShortName(type));
}

template <class T>
void StatusClassField(Host::TypeBuilder<T>& t, const char* name, std::type_index T::*member) {
    // The member pointer is captured by value because the builder may run these functions after
    // this call has returned, when the parameter no longer exists.
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ReadStatusClass(j); },
        [member](const T& s) { return WriteStatusClass(s.*member); });
}

// A template by its key ("statuses/Stun"); anything but a string is none.
inline void ReadTemplate(Host::Handle<Host::GameObject>& handle, const nlohmann::json& j) {
    handle = j.is_string() ? Host::TemplateRegistry::Get(j.get<std::string>()) : Host::Handle<Host::GameObject>();
}
inline nlohmann::json WriteTemplate(const Host::Handle<Host::GameObject>& handle) {
    // The object's name is written in place of the key, so reading it back depends on the template
    // being registered under that name. An empty handle becomes null.
    return handle ? nlohmann::json(handle->name()) : nlohmann::json();
}

template <class T>
void TemplateField(Host::TypeBuilder<T>& t, const char* name, Host::Handle<Host::GameObject> T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { ReadTemplate(s.*member, j); },
        [member](const T& s) { return WriteTemplate(s.*member); });
}

template <class T>
void TemplateListField(Host::TypeBuilder<T>& t, const char* name, std::vector<Host::Handle<Host::GameObject>> T::*member) {
    t.Field(
        name,
        [member](T& s, const nlohmann::json& j) {
            auto& list = s.*member;
            list.clear();
            if (!j.is_array()) return;
            // Each item keeps its place even when it names nothing: ["statuses/Stun", 5] gives two
            // entries, the second an empty handle. Code that walks such a list therefore has to
            // test each handle.
            for (const auto& item : j) ReadTemplate(list.emplace_back(), item);
        },
        [member](const T& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& h : s.*member) out.push_back(WriteTemplate(h));
            return out;
        });
}

// The component U on the object at `path` of the template (a GameObject: the object itself).
template <class U>
Host::Handle<U> ResolveHandle(const Host::FieldContext& context, const nlohmann::json& path) {
    // Anything but a string gives an empty handle, but a string is a promise: if its object lacks
    // the component, the throw below stops the read instead of leaving a silent gap.
    if (!path.is_string()) return {};
    Host::Transform& at = Host::detail::ResolveTemplatePath(context, path.get<std::string>());
    // A GameObject is not a component and cannot be fetched with GetComponent, so this case is
    // settled at compile time and takes the object itself.
    if constexpr (std::is_same_v<U, Host::GameObject>) {
        return Host::Handle<U>(&at.gameObject());
    } else {
        U* target = at.gameObject().template GetComponent<U>();
        if (!target) throw std::runtime_error("no such component at \"" + path.get<std::string>() + "\"");
        return Host::Handle<U>(target);
    }
}

// A list of objects or components of the template, each named by its path.
template <class T, class U>
void HandleListField(Host::TypeBuilder<T>& t, const char* name, std::vector<Host::Handle<U>> T::*member) {
    t.Field(
        name,
        [member](T& s, const nlohmann::json& j, const Host::FieldContext& context) {
            auto& list = s.*member;
            list.clear();
            if (!j.is_array()) return;
            // The list stays parallel to the JSON array, with an empty handle for an item that is
            // not a string. An exception from ResolveHandle leaves the entries read so far in the
            // list.
            for (const auto& path : j) list.push_back(ResolveHandle<U>(context, path));
        },
        [member](const T& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& h : s.*member) out.push_back(Host::detail::PathFromRoot(s, h.id()));
            return out;
        },
        [member](T& s, const Host::HandleRemap& remap) {
            // These handles point into the template's tree, so each one is passed through the
            // remap. The template lists above register no such step, as their handles come from
            // the registry.
            for (auto& h : s.*member) remap.Remap(h);
        });
}

// {"_attributeName": "Damage", "_modifier": {"_value": 0.2, "_type": "PercentAdd" or 1}}.
inline Attributes::ModifierData ReadModifierData(const nlohmann::json& j) {
    using Tallowpine::Stat::StatModType;
    // Has to come before the lookups by key, since value() on JSON that is not an object throws.
    if (!j.is_object()) return {};
    // Stays null when "_modifier" is absent or not an object, so the result can carry an attribute
    // name without a modifier.
    Tallowpine::Stat::StatModifierPtr modifier;
    if (const auto m = j.find("_modifier"); m != j.end() && m->is_object()) {
        StatModType type = StatModType::Flat;
        if (const auto t = m->find("_type"); t != m->end()) {
            // The range test keeps a number with no matching type out of the cast: 1 is cast to
            // the enum, while 7 leaves the type at Flat.
            if (t->is_string()) type = Tallowpine::Stat::StatModifier::StringToType(t->get<std::string>());
            else if (t->is_number_integer() && t->get<int>() >= 0 && t->get<int>() <= 2) type = static_cast<StatModType>(t->get<int>());
        }
        // A missing "_value" counts as 0, but one that is present and not a number makes value()
        // throw.
        modifier = std::make_shared<Tallowpine::Stat::StatModifier>(m->value("_value", 0.f), type);
    }
    return Attributes::ModifierData(j.value("_attributeName", std::string()), std::move(modifier));
}
inline nlohmann::json WriteModifierData(const Attributes::ModifierData& data) {
    const auto& mod = data.Modifier();
    // The type is written as its number, which the reader's integer branch accepts: the example
    // above comes back with "_type" 1 even if it was read from "PercentAdd". A null modifier is
    // written as JSON null and read back as null.
    return {{"_attributeName", data.AttributeName()},
            {"_modifier", mod ? nlohmann::json{{"_value", mod->Value()}, {"_type", static_cast<int>(mod->Type())}}
                              : nlohmann::json()}};
}

template <class T>
void ModifierDataField(Host::TypeBuilder<T>& t, const char* name, Attributes::OwnModifierData T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ReadModifierData(j); },
        [member](const T& s) { return WriteModifierData(s.*member); });
}

template <class T>
void ModifierDataListField(Host::TypeBuilder<T>& t, const char* name, std::vector<Attributes::OwnModifierData> T::*member) {
    t.Field(
        name,
        [member](T& s, const nlohmann::json& j) {
            auto& list = s.*member;
            list.clear();
            if (!j.is_array()) return;
            // An item that is not an object still adds an entry, built from a default
            // ModifierData.
            for (const auto& item : j) list.emplace_back(ReadModifierData(item));
        },
        [member](const T& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& data : s.*member) out.push_back(WriteModifierData(data));
            return out;
        });
}

}  // namespace Framework::Skills::AddonFields
