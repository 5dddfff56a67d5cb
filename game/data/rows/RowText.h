#pragma once
// Text forms the rows' debug descriptions share: numbers as their shortest decimal form, flags as
// "True"/"False" and enum members by name.

#include <charconv>
#include <string>
#include <type_traits>

#include "framework/util/EnumNames.h"

namespace Framework::RowText {

template <class V>
std::string Of(const V& value) {
    if constexpr (std::is_same_v<V, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<V>) {
        return Tallowpine::Util::EnumToString(value);
    } else if constexpr (std::is_arithmetic_v<V>) {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return ec == std::errc{} ? std::string(buffer, end) : std::string();
    } else {
        static_assert(!sizeof(V), "no text form for this type");
    }
}

// "name: value" pairs joined by ", ", the form of the settings and recipe rows.
inline void AppendPair(std::string& out, const char* name, const std::string& value) {
    if (!out.empty()) out += ", ";
    out += name;
    out += ": ";
    out += value;
}

}  // namespace Framework::RowText
