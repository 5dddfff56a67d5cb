#pragma once
// The written forms of record fields (see SaveJson.h) and FRAMEWORK_SAVE_RECORD_JSON, which defines
// the conversions FRAMEWORK_SAVE_RECORD declared. For the records' .cpp files and the code that
// reads or writes single fields; it brings the whole JSON library.

#include <charconv>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/data/save/SaveJson.h"

namespace Framework::Save {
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
        // The key is the enumeration's number, written whole: anything else is a damaged file, as a
        // field of the wrong kind is (the message names no value, as the library's own do not).
        int number = 0;
        const char* end = key.data() + key.size();
        const auto [stop, error] = std::from_chars(key.data(), end, number);
        if (key.empty() || error != std::errc{} || stop != end)
            throw nlohmann::json::type_error::create(
                302, "a map keyed by number has a key that is not a whole number", &j);
        V v{};
        ReadValue(value, v);
        map[static_cast<E>(number)] = std::move(v);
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

// The members of an object, searched in the order a record reads its fields: each search starts
// after the member the last one found, so a file this game wrote (fields in that same order)
// finds each field at the first key it compares, and any other order still finds every one.
class FieldCursor {
public:
    explicit FieldCursor(const Json& object) {
        const auto& members = object.get_ref<const Json::object_t&>();
        first_ = members.begin();
        count_ = members.size();
    }

    const Json* Find(std::string_view key) {
        for (std::size_t step = 0, i = next_; step < count_; ++step, i = i + 1 == count_ ? 0 : i + 1) {
            const auto& member = first_[static_cast<std::ptrdiff_t>(i)];
            if (member.first != key) continue;
            next_ = i + 1 == count_ ? 0 : i + 1;
            return &member.second;
        }
        return nullptr;
    }

private:
    Json::object_t::const_iterator first_;
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

template <class T>
void ReadField(FieldCursor& fields, const char* key, T& value) {
    const Json* found = fields.Find(key);
    if (!found || found->is_null()) return;  // the default stays
    detail::ReadValue(*found, value);
}

}  // namespace Framework::Save

// Defines the conversions of a record FRAMEWORK_SAVE_RECORD declared, from its field list; once,
// in the .cpp beside the records header, in the records' namespace.
#define FRAMEWORK_SAVE_RECORD_JSON(Type)                                                                    \
    void to_json(::Framework::Save::Json& j, const Type& r) {                                               \
        j = ::Framework::Save::Json::object();                                                              \
        VisitSaveFields(                                                                                    \
            r, [&j](const char* key, const auto& value) { ::Framework::Save::WriteField(j, key, value); }); \
    }                                                                                                       \
    void from_json(const ::Framework::Save::Json& j, Type& r) {                                             \
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, #Type " must be an object", &j);  \
        ::Framework::Save::FieldCursor fields(j);                                                           \
        VisitSaveFields(r, [&fields](const char* key, auto& value) {                                        \
            ::Framework::Save::ReadField(fields, key, value);                                               \
        });                                                                                                 \
    }
