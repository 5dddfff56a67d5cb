#pragma once
// How save records become JSON: keys in declaration order (ordered_json), enums as their numbers,
// maps keyed by an enum as objects with decimal keys, "absent" fields (std::optional) as null. A
// key that is missing or null reads as the record's default, so a file written before a field
// existed still loads.
//
// A records header only declares each record's conversions (FRAMEWORK_SAVE_RECORD); its .cpp
// defines them once (FRAMEWORK_SAVE_RECORD_JSON, in SaveJsonFields.h), so the JSON library's
// templates are instantiated there and not in every file that includes the records.

#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace Framework::Save {

using Json = nlohmann::ordered_json;
// A text that may be absent (written as null), as records keep ids and versions.
using NullableString = std::optional<std::string>;

// A map keyed by an enumeration, written as an object whose keys are the members' numbers.
template <class E, class V>
using EnumMap = std::map<E, V>;

}  // namespace Framework::Save

// Calls macro(argument) for each further argument.
#define FRAMEWORK_SAVE_FOR_EACH(macro, ...) \
    __VA_OPT__(FRAMEWORK_SAVE_EXPAND(FRAMEWORK_SAVE_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define FRAMEWORK_SAVE_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(FRAMEWORK_SAVE_FOR_EACH_AGAIN FRAMEWORK_SAVE_PARENS(macro, __VA_ARGS__))
#define FRAMEWORK_SAVE_FOR_EACH_AGAIN() FRAMEWORK_SAVE_FOR_EACH_STEP
#define FRAMEWORK_SAVE_PARENS ()
#define FRAMEWORK_SAVE_EXPAND(...) FRAMEWORK_SAVE_EXPAND3(FRAMEWORK_SAVE_EXPAND3(FRAMEWORK_SAVE_EXPAND3(__VA_ARGS__)))
#define FRAMEWORK_SAVE_EXPAND3(...) FRAMEWORK_SAVE_EXPAND2(FRAMEWORK_SAVE_EXPAND2(FRAMEWORK_SAVE_EXPAND2(__VA_ARGS__)))
#define FRAMEWORK_SAVE_EXPAND2(...) FRAMEWORK_SAVE_EXPAND1(FRAMEWORK_SAVE_EXPAND1(FRAMEWORK_SAVE_EXPAND1(__VA_ARGS__)))
#define FRAMEWORK_SAVE_EXPAND1(...) __VA_ARGS__

#define FRAMEWORK_SAVE_VISIT(field) visit(#field, r.field);

// Declares the JSON form of a record: its written fields, in the order given. The field list is a
// template, so it costs an includer nothing until the records' .cpp defines the conversions.
#define FRAMEWORK_SAVE_RECORD(Type, ...)                                                \
    void to_json(::Framework::Save::Json& j, const Type& r);                            \
    void from_json(const ::Framework::Save::Json& j, Type& r);                          \
    template <class Record, class Visit>                                                \
        requires std::is_same_v<std::remove_const_t<Record>, Type>                      \
    void VisitSaveFields(Record& r, Visit&& visit) {                                    \
        FRAMEWORK_SAVE_FOR_EACH(FRAMEWORK_SAVE_VISIT, __VA_ARGS__)                      \
    }
