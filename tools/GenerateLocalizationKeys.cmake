# Writes the LocalizationId enumeration and the LocalizationIdConst constants from the key list.
# Usage: cmake -DINPUT=<keys.txt> -DOUTPUT=<LocalizationId.h> -P GenerateLocalizationKeys.cmake
cmake_policy(VERSION 3.25)
file(STRINGS "${INPUT}" lines)
set(enum_body "")
set(names_body "")
set(const_body "")
set(all_body "")
set(value -1)
set(members 0)
set(constant_count 0)
set(in_constants OFF)
foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    elseif(line MATCHES "^block ([0-9]+)$")
        set(value ${CMAKE_MATCH_1})
    elseif(line STREQUAL "constants")
        set(in_constants ON)
    elseif(NOT line MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${INPUT}: '${line}' is not a key name")
    else()
        if(NOT in_constants)
            if(value LESS 0)
                message(FATAL_ERROR "${INPUT}: '${line}' comes before any block")
            endif()
            string(APPEND enum_body "    ${line} = ${value},\n")
            string(APPEND names_body "        {\"${line}\", LocalizationId::${line}},\n")
            math(EXPR value "${value} + 1")
            math(EXPR members "${members} + 1")
        endif()
        string(APPEND const_body "    static constexpr std::string_view ${line} = \"${line}\";\n")
        string(APPEND all_body "        ${line},\n")
        math(EXPR constant_count "${constant_count} + 1")
    endif()
endforeach()

set(text "// Generated from data/localization/keys.txt by tools/GenerateLocalizationKeys.cmake; do not edit.
#pragma once
// The localization keys as names the compiler checks: LocalizationId for labels that pick a key
// (the member's name is the key), LocalizationIdConst for code (each constant holds its own name).

#include <array>
#include <string_view>

#include \"framework/util/EnumNames.h\"

namespace Tallowpine::Localization {

enum class LocalizationId : int {
${enum_body}};

constexpr auto TallowpineEnumMembers(LocalizationId*) {
    return std::array<Util::EnumMember<LocalizationId>, ${members}>{{
${names_body}    }};
}
constexpr bool TallowpineEnumIsFlags(LocalizationId*) { return false; }

struct LocalizationIdConst {
${const_body}
    static constexpr std::array<std::string_view, ${constant_count}> All() {
        return {
${all_body}        };
    }
};

}  // namespace Tallowpine::Localization
")
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
