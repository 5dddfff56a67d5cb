#pragma once
// How save records become JSON: keys in declaration order (ordered_json), enums as their numbers,
// maps keyed by an enum as objects with decimal keys, "absent" fields (std::optional) as null. A
// key that is missing or null reads as the record's default, so a file written before a field
// existed still loads.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Framework::Save {

using Json = nlohmann::ordered_json;
// A text that may be absent (written as null), as records keep ids and versions.
using NullableString = std::optional<std::string>;

// A map keyed by an enumeration, written as an object whose keys are the members' numbers.
template <class E, class V>
using EnumMap = std::map<E, V>;

namespace detail {

// Declared first so that each form finds the others inside optionals and maps.
template <class T>
void WriteValue(Json& j, const T& value);
template <class T>
void WriteValue(Json& j, const std::optional<T>& value);
template <class E, class V>
    requires std::is_enum_v<E>
void WriteValue(Json& j, const std::map<E, V>& map);
template <class T>
void ReadValue(const Json& j, T& value);
template <class T>
void ReadValue(const Json& j, std::optional<T>& value);
template <class E, class V>
    requires std::is_enum_v<E>
void ReadValue(const Json& j, std::map<E, V>& map);

template <class T>
void WriteValue(Json& j, const T& value) {
    j = value;
}
template <class T>
void WriteValue(Json& j, const std::optional<T>& value) {
    if (value) WriteValue(j, *value);
    else j = nullptr;
}
template <class E, class V>
    requires std::is_enum_v<E>
void WriteValue(Json& j, const std::map<E, V>& map) {
    j = Json::object();
    for (const auto& [key, value] : map) WriteValue(j[std::to_string(static_cast<std::underlying_type_t<E>>(key))], value);
}

template <class T>
void ReadValue(const Json& j, T& value) {
    j.get_to(value);
}
template <class T>
void ReadValue(const Json& j, std::optional<T>& value) {
    if (j.is_null()) {
        value.reset();
        return;
    }
    T inner{};
    ReadValue(j, inner);
    value = std::move(inner);
}
template <class E, class V>
    requires std::is_enum_v<E>
void ReadValue(const Json& j, std::map<E, V>& map) {
    map.clear();
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a map keyed by number must be an object", &j);
    for (const auto& [key, value] : j.items()) {
        V v{};
        ReadValue(value, v);
        map[static_cast<E>(std::stoi(key))] = std::move(v);
    }
}

}  // namespace detail

template <class T>
void WriteField(Json& j, const char* key, const T& value) {
    detail::WriteValue(j[key], value);
}

template <class T>
void ReadField(const Json& j, const char* key, T& value) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;  // the default stays
    detail::ReadValue(*it, value);
}

}  // namespace Framework::Save

#define FRAMEWORK_SAVE_WRITE(field) ::Framework::Save::WriteField(j, #field, r.field);
#define FRAMEWORK_SAVE_READ(field) ::Framework::Save::ReadField(j, #field, r.field);

// Declares the JSON form of a record: its written fields, in the order given.
#define FRAMEWORK_SAVE_RECORD(Type, ...)                                                          \
    inline void to_json(::Framework::Save::Json& j, const Type& r) {                              \
        j = ::Framework::Save::Json::object();                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(FRAMEWORK_SAVE_WRITE, __VA_ARGS__))              \
    }                                                                                             \
    inline void from_json(const ::Framework::Save::Json& j, Type& r) {                            \
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, #Type " must be an object", &j); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(FRAMEWORK_SAVE_READ, __VA_ARGS__))               \
    }
