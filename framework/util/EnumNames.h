#pragma once
// Member names of enumerations, declared once next to the enum with TALLOWPINE_ENUM (or
// TALLOWPINE_FLAGS for bit sets). Sheet cells, save texts and localization keys all name enum
// members, and C++ cannot list them on its own.
//
//   enum class CharacterType : int { None = 0, Warrior = 1, Witch = 2, Fighter = 4, All = -1 };
//   TALLOWPINE_FLAGS(CharacterType, None, Warrior, Witch, Fighter, All)
//
// The macro goes in the enum's own namespace (it defines functions found by argument lookup).

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tallowpine::Util {

template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* tag) {
    { TallowpineEnumMembers(tag) };
    { TallowpineEnumIsFlags(tag) } -> std::same_as<bool>;
};

namespace detail {
template <class E>
inline constexpr auto kEnumMembers = TallowpineEnumMembers(static_cast<E*>(nullptr));

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool NamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ignoreCase ? AsciiLower(a[i]) != AsciiLower(b[i]) : a[i] != b[i]) return false;
    }
    return true;
}

constexpr std::string_view TrimBlanks(std::string_view s) {
    constexpr std::string_view kWhite = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kWhite) - first + 1);
}
}  // namespace detail

// Every member in declaration order.
template <ReflectedEnum E>
constexpr std::span<const EnumMember<E>> EnumMembers() {
    return detail::kEnumMembers<E>;
}

template <ReflectedEnum E>
constexpr bool IsFlagsEnum() {
    return TallowpineEnumIsFlags(static_cast<E*>(nullptr));
}

template <ReflectedEnum E>
constexpr bool IsDefined(E value) {
    for (const auto& m : EnumMembers<E>())
        if (m.value == value) return true;
    return false;
}

// The declared name of the first member with this value; empty when no member has it.
template <ReflectedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& m : EnumMembers<E>())
        if (m.value == value) return m.name;
    return {};
}

// The text a value is shown and keyed by: its member name; for a bit set that no single member
// names, the names of its set members joined by ", "; otherwise its number.
template <ReflectedEnum E>
std::string EnumToString(E value) {
    using U = std::underlying_type_t<E>;
    if (auto name = EnumName(value); !name.empty()) return std::string(name);
    if constexpr (IsFlagsEnum<E>()) {
        const auto bits = static_cast<std::make_unsigned_t<U>>(value);
        std::make_unsigned_t<U> covered = 0;
        std::string out;
        for (const auto& m : EnumMembers<E>()) {
            const auto mb = static_cast<std::make_unsigned_t<U>>(m.value);
            if (mb != 0 && (bits & mb) == mb && (covered & mb) != mb) {
                if (!out.empty()) out += ", ";
                out += m.name;
                covered |= mb;
            }
        }
        if (covered == bits && !out.empty()) return out;
    }
    return std::to_string(static_cast<std::conditional_t<std::is_signed_v<U>, long long, unsigned long long>>(
        static_cast<U>(value)));
}

// Reads a member name (surrounding blanks ignored) or a member's number. A bit set also takes
// several names (or numbers) separated by "," and combines them; any number fits a bit set.
template <ReflectedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase) {
    using U = std::underlying_type_t<E>;
    auto parseOne = [&](std::string_view piece) -> std::optional<E> {
        piece = detail::TrimBlanks(piece);
        if (piece.empty()) return std::nullopt;
        const char c = piece.front();
        if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
            if (c == '+') piece.remove_prefix(1);
            U number{};
            const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
            if (ec != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
            const E value = static_cast<E>(number);
            if (IsFlagsEnum<E>() || IsDefined(value)) return value;
            return std::nullopt;
        }
        for (const auto& m : EnumMembers<E>())
            if (detail::NamesEqual(m.name, piece, ignoreCase)) return m.value;
        return std::nullopt;
    };
    if constexpr (!IsFlagsEnum<E>()) {
        return parseOne(text);
    } else {
        U combined{};
        std::size_t start = 0;
        while (true) {
            const auto comma = text.find(',', start);
            const auto one = parseOne(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
            if (!one) return std::nullopt;
            combined = static_cast<U>(combined | static_cast<U>(*one));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        return static_cast<E>(combined);
    }
}

}  // namespace Tallowpine::Util

// --- declaration macros -------------------------------------------------------------------------

#define TALLOWPINE_ENUM_PARENS ()
#define TALLOWPINE_ENUM_EXPAND(...) TALLOWPINE_ENUM_EXPAND3(TALLOWPINE_ENUM_EXPAND3(TALLOWPINE_ENUM_EXPAND3(TALLOWPINE_ENUM_EXPAND3(__VA_ARGS__))))
#define TALLOWPINE_ENUM_EXPAND3(...) TALLOWPINE_ENUM_EXPAND2(TALLOWPINE_ENUM_EXPAND2(TALLOWPINE_ENUM_EXPAND2(TALLOWPINE_ENUM_EXPAND2(__VA_ARGS__))))
#define TALLOWPINE_ENUM_EXPAND2(...) TALLOWPINE_ENUM_EXPAND1(TALLOWPINE_ENUM_EXPAND1(TALLOWPINE_ENUM_EXPAND1(TALLOWPINE_ENUM_EXPAND1(__VA_ARGS__))))
#define TALLOWPINE_ENUM_EXPAND1(...) __VA_ARGS__
#define TALLOWPINE_ENUM_FOR_EACH(E, ...) __VA_OPT__(TALLOWPINE_ENUM_EXPAND(TALLOWPINE_ENUM_HELPER(E, __VA_ARGS__)))
#define TALLOWPINE_ENUM_HELPER(E, a1, ...) \
    ::Tallowpine::Util::EnumMember<E>{#a1, E::a1}, __VA_OPT__(TALLOWPINE_ENUM_AGAIN TALLOWPINE_ENUM_PARENS(E, __VA_ARGS__))
#define TALLOWPINE_ENUM_AGAIN() TALLOWPINE_ENUM_HELPER

#define TALLOWPINE_ENUM_DECLARE(E, flags, ...)                                              \
    [[maybe_unused]] constexpr auto TallowpineEnumMembers(E*) {                             \
        return std::array{TALLOWPINE_ENUM_FOR_EACH(E, __VA_ARGS__)};                        \
    }                                                                                       \
    [[maybe_unused]] constexpr bool TallowpineEnumIsFlags(E*) { return flags; }

// An ordinary enumeration: one name per value.
#define TALLOWPINE_ENUM(E, ...) TALLOWPINE_ENUM_DECLARE(E, false, __VA_ARGS__)
// A bit set: texts may combine names with ",", and any number is a value.
#define TALLOWPINE_FLAGS(E, ...) TALLOWPINE_ENUM_DECLARE(E, true, __VA_ARGS__)
