/*
 * Turns members of a step into named JSON fields by pairing a reader with a writer for each kind
 * of value. The field helpers capture a pointer to member, not an object, so one declaration
 * serves all instances of the type. Input of the wrong JSON kind mostly gives an empty value
 * instead of an error, while easing kinds keep what the member already held. Handles to objects
 * inside the template need a third function, which redirects them when the template is copied.
 */
#pragma once
// Template data of the rig steps and summons as their .cpp files declare it: other templates by
// key, handle lists by path, modifiers, bounds and easing kinds. Only for registering .cpp files:
// it parses JSON.

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/stat/StatModifier.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/TypeFields.h"
#include "host/math/Bound2D.h"
#include "host/math/Ease.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Skills::StepFields {

// A template named by its key ("monsters/Goblin"); null or anything else leaves none.
inline Host::Handle<Host::GameObject> ReadTemplate(const nlohmann::json& j) {
    return j.is_string() ? Host::TemplateRegistry::Get(j.get<std::string>()) : Host::Handle<Host::GameObject>();
}
// Writes the object's name as the key, so reading it back finds the same template only if it is
// registered under that name.
inline nlohmann::json WriteTemplate(const Host::Handle<Host::GameObject>& handle) {
    return handle ? nlohmann::json(handle->name()) : nlohmann::json();
}

template <class T>
void TemplateField(Host::TypeBuilder<T>& t, const char* name, Host::Handle<Host::GameObject> T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ReadTemplate(j); },
        [member](const T& s) { return WriteTemplate(s.*member); });
}

template <class T>
void TemplateListField(Host::TypeBuilder<T>& t, const char* name, std::vector<Host::Handle<Host::GameObject>> T::*member) {
    t.Field(
        name,
        [member](T& s, const nlohmann::json& j) {
            (s.*member).clear();
            // A null or non-string entry still adds an empty handle, so positions match the JSON:
            // ["a", null] gives two entries. Anything but an array leaves the list empty.
            if (j.is_array())
                for (const auto& key : j) (s.*member).push_back(ReadTemplate(key));
        },
        [member](const T& s) {
            // Starting from an explicit array makes an empty list come out as [] rather than null.
            nlohmann::json out = nlohmann::json::array();
            for (const auto& h : s.*member) out.push_back(WriteTemplate(h));
            return out;
        });
}

// A component of the template by its object's path; null for none.
template <class U>
Host::Handle<U> ReadPath(const nlohmann::json& j, const Host::FieldContext& context) {
    if (!j.is_string()) return {};
    Host::Transform& t = Host::detail::ResolveTemplatePath(context, j.get<std::string>());
    // Objects and transforms aren't looked up as components, so they get their own compile-time
    // branches. For the other types, the result is whatever GetComponent finds on the object at
    // the path.
    if constexpr (std::is_same_v<U, Host::GameObject>) return Host::Handle<U>(&t.gameObject());
    else if constexpr (std::is_same_v<U, Host::Transform>) return Host::Handle<U>(&t);
    else return Host::Handle<U>(t.gameObject().template GetComponent<U>());
}
template <class U>
nlohmann::json WritePath(const Host::Component& owner, const Host::Handle<U>& handle) {
    return handle ? Host::detail::PathFromRoot(owner, handle.id()) : nlohmann::json();
}

// A list of handles to objects (or components) of the template, pointed into each copy.
template <class T, class U>
void PathListField(Host::TypeBuilder<T>& t, const char* name, std::vector<Host::Handle<U>> T::*member) {
    t.Field(
        name,
        std::function<void(T&, const nlohmann::json&, const Host::FieldContext&)>(
            [member](T& s, const nlohmann::json& j, const Host::FieldContext& context) {
                (s.*member).clear();
                if (j.is_array())
                    for (const auto& path : j) (s.*member).push_back(ReadPath<U>(path, context));
            }),
        std::function<nlohmann::json(const T&)>([member](const T& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& h : s.*member) out.push_back(WritePath(s, h));
            return out;
        }),
        std::function<void(T&, const Host::HandleRemap&)>([member](T& s, const Host::HandleRemap& map) {
            // A fresh copy's handles still name the template's own objects; without this step the
            // copy would act on the template.
            for (auto& h : s.*member) map.Remap(h);
        }));
}

// {"_value": 0.2, "_type": "PercentAdd" or 1, "Order": 1}; null for none.
inline Tallowpine::Stat::StatModifierPtr ReadModifier(const nlohmann::json& j) {
    using Tallowpine::Stat::StatModType;
    // Reads leniently: a missing "_type", or a number outside 0 to 2 such as 7, leaves Flat. The
    // range check keeps the cast from making an enum value that doesn't exist.
    if (!j.is_object()) return nullptr;
    StatModType type = StatModType::Flat;
    if (const auto k = j.find("_type"); k != j.end()) {
        if (k->is_string()) type = Tallowpine::Stat::StatModifier::StringToType(k->get<std::string>());
        else if (k->is_number_integer() && k->get<int>() >= 0 && k->get<int>() <= 2) type = static_cast<StatModType>(k->get<int>());
    }
    // "Order" defaults to the type's number, so {"_value": 0.2, "_type": 1} gets Order 1. The
    // source stays null here, as the steps pass themselves when they add the modifier.
    return std::make_shared<Tallowpine::Stat::StatModifier>(j.value("_value", 0.f), type, j.value("Order", static_cast<int>(type)),
                                                            nullptr);
}
inline nlohmann::json WriteModifier(const Tallowpine::Stat::StatModifierPtr& mod) {
    if (!mod) return nullptr;
    // The library turns this list of string-first pairs into an object, not an array. The type is
    // written as a number, which ReadModifier accepts.
    return {{"_value", mod->Value()}, {"_type", static_cast<int>(mod->Type())}, {"Order", mod->Order}};
}

// [xLow, xHigh, yLow, yHigh]
inline Host::Bound2D ReadBound(const nlohmann::json& j) {
    // Anything but exactly four entries gives a default bound. An entry that isn't a number makes
    // get<float> throw.
    if (!j.is_array() || j.size() != 4) return {};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}
inline nlohmann::json WriteBound(const Host::Bound2D& b) { return {b.XLow, b.XHigh, b.YLow, b.YHigh}; }

template <class T>
void BoundField(Host::TypeBuilder<T>& t, const char* name, Host::Bound2D T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ReadBound(j); },
        [member](const T& s) { return WriteBound(s.*member); });
}

// An easing kind by name ("Linear", "OutQuad") or number.
template <class T>
void EaseField(Host::TypeBuilder<T>& t, const char* name, Host::EaseType T::*member) {
    t.Field(
        name,
        [member](T& s, const nlohmann::json& j) {
            // An unknown name leaves the member's present value, so the default from the class
            // survives a typo.
            if (j.is_string()) {
                if (auto ease = Host::EaseFromName(j.get<std::string>())) s.*member = *ease;
            } else if (j.is_number_integer()) {
                // Clamped to the enum's ends before the cast: -3 becomes 0, and 99 becomes
                // OutBounce.
                s.*member = static_cast<Host::EaseType>(std::clamp(j.get<int>(), 0, static_cast<int>(Host::EaseType::OutBounce)));
            }
        },
        [member](const T& s) { return nlohmann::json(static_cast<int>(s.*member)); });
}

}  // namespace Framework::Skills::StepFields
