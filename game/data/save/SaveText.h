#pragma once
// Writes save records straight to the text their JSON tree would dump to (compact, keys in field
// order, text that is not UTF-8 replaced), without building the tree: a full save is mostly
// items, and making and freeing a node per field cost several times the write itself. The bytes
// are the tree's exactly (a test compares both), so files and readers see no difference.
//
// Field values follow the records' own rules (SaveJsonFields.h: optionals as null, maps keyed by
// an enum as objects with decimal keys); values inside lists and maps follow the JSON library's
// conversions, as in the tree. A type neither knows is converted through the library itself.

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/save/SaveJson.h"

namespace Framework::Save {

class SaveTextWriter {
public:
    SaveTextWriter();
    // The library's writer points at this writer's text.
    SaveTextWriter(const SaveTextWriter&) = delete;
    SaveTextWriter& operator=(const SaveTextWriter&) = delete;

    const std::string& Text() const { return _text; }
    // Starts a new text in the same buffer.
    void Clear() { _text.clear(); }

    // A record declared with FRAMEWORK_SAVE_RECORD, as its to_json writes it.
    template <class Record>
    void WriteRecord(const Record& record) {
        _text += '{';
        bool first = true;
        VisitSaveFields(record, [&](const char* key, const auto& value) {
            FieldKey(key, first);
            WriteField(value);
        });
        // A record whose to_json adds fields only when present (QuestSave) writes them the same way.
        if constexpr (requires { WriteFieldsWhenPresent(*this, record, first); })
            WriteFieldsWhenPresent(*this, record, first);
        _text += '}';
    }

    void OpenObject() { _text += '{'; }
    void CloseObject() { _text += '}'; }
    // Starts the next member of an object being written; `first` tracks the comma.
    void Key(std::string_view key, bool& first) {
        if (!first) _text += ',';
        first = false;
        String(key);
        _text += ':';
    }

    // A record field's name: an identifier, so nothing in it needs escaping.
    void FieldKey(std::string_view key, bool& first) {
        if (!first) _text += ',';
        first = false;
        _text += '"';
        _text.append(key);
        _text.append("\":", 2);
    }

    // A value as a record field holds it (detail::WriteValue's rules).
    template <class T>
    void WriteField(const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (value) WriteField(*value);
            else _text += "null";
        } else if constexpr (IsEnumKeyedMap<T>::value) {
            _text += '{';
            bool first = true;
            for (const auto& [key, inner] : value) {
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits,
                                               static_cast<std::underlying_type_t<typename T::key_type>>(key)).ptr;
                Key(std::string_view(digits, static_cast<std::size_t>(end - digits)), first);
                WriteField(inner);
            }
            _text += '}';
        } else {
            WriteConverted(value);
        }
    }

    // A value as the JSON library converts it (`json = value`).
    template <class T>
    void WriteConverted(const T& value) {
        if constexpr (std::is_same_v<T, Json>) {
            Dump(value);
        } else if constexpr (IsRecord<T>) {
            WriteRecord(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            String(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            _text += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            Integer(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            Integer(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            Dump(Json(static_cast<double>(value)));
        } else if constexpr (IsList<T>::value) {
            _text += '[';
            bool first = true;
            for (const auto& inner : value) {
                if (!first) _text += ',';
                first = false;
                WriteConverted(inner);
            }
            _text += ']';
        } else if constexpr (IsTextKeyedMap<T>::value) {
            _text += '{';
            bool first = true;
            for (const auto& [key, inner] : value) {
                Key(key, first);
                WriteConverted(inner);
            }
            _text += '}';
        } else {
            Dump(Json(value));
        }
    }

    // Quoted and escaped as the library dumps it.
    void String(std::string_view text);
    // Any tree, as the library dumps it.
    void Dump(const Json& value);

private:
    template <class T>
    static constexpr bool IsRecord = requires(const T& r) { VisitSaveFields(r, [](const char*, const auto&) {}); };
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsEnumKeyedMap : std::false_type {};
    template <class K, class V>
    struct IsEnumKeyedMap<std::map<K, V>> : std::bool_constant<std::is_enum_v<K>> {};
    template <class T>
    struct IsTextKeyedMap : std::false_type {};
    template <class V>
    struct IsTextKeyedMap<std::map<std::string, V>> : std::true_type {};
    template <class T>
    struct IsList : std::false_type {};
    template <class T>
    struct IsList<std::vector<T>> : std::bool_constant<!std::is_same_v<T, bool>> {};

    template <class I>
    void Integer(I value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        _text.append(digits, end);
    }

    std::string _text;
    nlohmann::detail::serializer<Json> _serializer;
};

}  // namespace Framework::Save
