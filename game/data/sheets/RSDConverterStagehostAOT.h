#pragma once
// The game's cell converter: turns one sheet cell's text into a value of the row member's type.
// Convert<T> gives std::nullopt for "no value" (the member then takes its zero value); cells that
// break a record grammar throw CellFormatError, which fails the asset's parse.
//
// Member types and their cell rules, first match wins:
//   empty text                 -> no value
//   std::string                -> the text unchanged
//   enum with TALLOWPINE_ENUM  -> member name, letter case ignored, or its number; bit sets
//                                 (TALLOWPINE_FLAGS) combine "A, B"; anything else -> no value
//   bool                       -> "true"/"false" any case, blanks around allowed; else false
//   16/32/64-bit integers      -> sign and digits, blanks around allowed; else 0
//   float, double              -> "." decimal, exponent allowed; else 0
//   List<T>                    -> blanks removed, split at ","; each item by these rules; an empty
//                                 item fails unless T is std::string or std::optional
//   std::vector<LootParams|LootDropParams|AffixParams|IconLootParams|StageEventParams|
//               WaveMonsterInfo> -> the record list rules (see the .cpp)
//   std::vector<T>             -> blanks and line feeds removed, split at ","; an empty item is T{}
//   Formula                    -> blanks removed, compiled (a bad expression fails the parse)
//   StageEventParams, WaveMonsterInfo, LootParams, LootDropParams, AffixParams, ConfigData
//                              -> their record grammars
//   Vector2, Vector2Int, Vector3 -> "(x;y[;z])", too few parts fails
//   Color                      -> #RRGGBB or #RRGGBBAA, "#" optional; a bad text fails
//   std::optional<T>           -> as T, kept as "no value" instead of T{}
// Any other member type does not compile.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/util/EnumNames.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/Formula.h"
#include "game/data/sheets/IRSDConverter.h"
#include "game/data/sheets/List.h"
#include "game/data/sheets/Result.h"
#include "game/data/sheets/SheetErrors.h"
#include "host/math/Vector.h"

namespace Framework::Data {

namespace CellTraits {
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<List<T>> : std::true_type { using Item = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Item = T; };
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Value = T; };

template <class T>
inline constexpr bool kIsInteger = std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
                                   std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint16_t> ||
                                   std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::uint64_t> ||
                                   std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long> ||
                                   std::is_same_v<T, long> || std::is_same_v<T, unsigned long>;
template <class T>
inline constexpr bool kIsRecord = std::is_same_v<T, LootParams> || std::is_same_v<T, LootDropParams> ||
                                  std::is_same_v<T, AffixParams> || std::is_same_v<T, IconLootParams> ||
                                  std::is_same_v<T, StageEventParams> || std::is_same_v<T, WaveMonsterInfo>;
// List items that may be empty: the rest fail the parse on an empty item.
template <class T>
inline constexpr bool kCanHoldNone = std::is_same_v<T, std::string> || IsOptional<T>::value;
template <class>
inline constexpr bool kUnsupported = false;
}  // namespace CellTraits

class RSDConverterStagehostAOT : public IRSDConverter {
public:
    template <class T>
    static std::optional<T> Convert(std::string_view text);
    // The same rules for a type known only at run time. Serializers given this converter still
    // take the compile-time path above.
    std::any Convert(std::string_view text, const CellType& type) const override;

    // Record grammars. They throw CellFormatError on a text that breaks the grammar, except the
    // wave entry, which logs "Error parsing WaveMonsterInfo: <text>" and gives NullInstance.
    static LootParams ParseLootParams(std::string_view text);
    static LootDropParams ParseLootDropParams(std::string_view text);
    static AffixParams ParseAffixParams(std::string_view text);
    static IconLootParams ParseIconLootParams(std::string_view text);
    static StageEventParams ParseStageEventData(std::string_view text);
    static WaveMonsterInfo ParseWaveMonsterInfo(std::string_view text);
    // No value when no piece remains.
    static std::optional<ConfigData> ParseConfigDataParams(std::string_view text);

    // A loot description that arrives from outside (server replies): a bad text is a failure
    // value for the caller to refuse, never an exception.
    static Result<LootParams> TryParseLootParams(std::string_view text) noexcept;
    // A cell of several loot descriptions separated by "," (parentheses allowed), as tables hold.
    static Result<std::vector<LootParams>> TryParseLootParamsList(std::string_view text) noexcept;

    // Scalar rules, exposed for callers that read such texts elsewhere.
    static bool ParseBool(std::string_view text);
    template <class I>
    static I ParseInteger(std::string_view text);  // 0 when it does not parse or is out of range
    template <class F>
    static F ParseReal(std::string_view text);  // 0 when it does not parse
    static Host::Color HexToColor(std::string_view text);  // throws CellFormatError
    // The whole text (blanks around allowed, optional sign) as a number, or no value.
    template <class N>
    static std::optional<N> ParseStrict(std::string_view text);

    // The array rules of the record types (exposed for tests and the fuzz target).
    static std::vector<LootParams> ParseLootParamsArray(std::string_view text);
    static std::vector<LootDropParams> ParseLootDropParamsArray(std::string_view text);
    static std::vector<AffixParams> ParseAffixParamsArray(std::string_view text);
    static std::vector<IconLootParams> ParseIconLootParamsArray(std::string_view text);
    static std::vector<StageEventParams> ParseStageEventParamsArray(std::string_view text);
    static std::vector<WaveMonsterInfo> ParseWaveMonsterInfoArray(std::string_view text);

    // Text helpers shared by the rules.
    static std::string RemoveChar(std::string_view text, char c);
    static std::string RemoveLineBreaks(std::string_view text);  // CR LF pairs and lone LFs
    static std::vector<std::string_view> Split(std::string_view text, char separator);  // keeps empty pieces
    static std::string_view Trim(std::string_view text);

private:
    template <class T>
    static std::vector<T> ConvertArray(std::string_view text);
    template <class T>
    static List<T> ConvertList(std::string_view text);
    template <class N>
    static std::vector<N> VectorParts(std::string_view text, std::size_t count);
};

// --- templates ----------------------------------------------------------------------------------

template <class N>
std::optional<N> RSDConverterStagehostAOT::ParseStrict(std::string_view text) {
    auto t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty() || t.front() == '+') return std::nullopt;
    // Keeps "inf" and "nan" out: cells hold plain decimal numbers.
    if (std::is_floating_point_v<N> && t.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    N value{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

template <class I>
I RSDConverterStagehostAOT::ParseInteger(std::string_view text) {
    return ParseStrict<I>(text).value_or(I{0});
}

template <class F>
F RSDConverterStagehostAOT::ParseReal(std::string_view text) {
    return ParseStrict<F>(text).value_or(F{0});
}

template <class N>
std::vector<N> RSDConverterStagehostAOT::VectorParts(std::string_view text, std::size_t count) {
    std::string compact;
    for (char c : text)
        if (c != '(' && c != ')' && c != ' ') compact.push_back(c);
    const auto pieces = Split(compact, ';');
    if (pieces.size() < count)
        throw CellFormatError("vector '" + std::string(text) + "' needs " + std::to_string(count) + " parts");
    std::vector<N> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(ParseStrict<N>(pieces[i]).value_or(N{0}));
    return out;
}

template <class T>
std::optional<T> RSDConverterStagehostAOT::Convert(std::string_view text) {
    using namespace CellTraits;
    if (text.empty()) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Tallowpine::Util::ReflectedEnum<T>, "declare the enum's names with TALLOWPINE_ENUM");
        return Tallowpine::Util::EnumParse<T>(text, /*ignoreCase=*/true);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else if constexpr (kIsInteger<T>) {
        return ParseInteger<T>(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ParseReal<T>(text);
    } else if constexpr (IsList<T>::value) {
        return ConvertList<typename IsList<T>::Item>(text);
    } else if constexpr (IsVector<T>::value) {
        return ConvertArray<typename IsVector<T>::Item>(text);
    } else if constexpr (std::is_same_v<T, Formula>) {
        try {
            return Formula(RemoveChar(text, ' '));
        } catch (const FormulaError& e) {
            throw CellFormatError(e.what());
        }
    } else if constexpr (std::is_same_v<T, StageEventParams>) {
        return ParseStageEventData(text);
    } else if constexpr (std::is_same_v<T, WaveMonsterInfo>) {
        return ParseWaveMonsterInfo(text);
    } else if constexpr (std::is_same_v<T, LootParams>) {
        return ParseLootParams(text);
    } else if constexpr (std::is_same_v<T, LootDropParams>) {
        return ParseLootDropParams(text);
    } else if constexpr (std::is_same_v<T, AffixParams>) {
        return ParseAffixParams(text);
    } else if constexpr (std::is_same_v<T, IconLootParams>) {
        // No single-cell rule exists for an icon entry; its array rule is the only form.
        static_assert(kUnsupported<T>, "IconLootParams cells are read as std::vector<IconLootParams>");
    } else if constexpr (std::is_same_v<T, ConfigData>) {
        return ParseConfigDataParams(text);
    } else if constexpr (std::is_same_v<T, Host::Vector2>) {
        const auto p = VectorParts<float>(text, 2);
        return Host::Vector2{p[0], p[1]};
    } else if constexpr (std::is_same_v<T, Host::Vector2Int>) {
        const auto p = VectorParts<int>(text, 2);
        return Host::Vector2Int{p[0], p[1]};
    } else if constexpr (std::is_same_v<T, Host::Vector3>) {
        const auto p = VectorParts<float>(text, 3);
        return Host::Vector3{p[0], p[1], p[2]};
    } else if constexpr (std::is_same_v<T, Host::Color>) {
        return HexToColor(text);
    } else {
        static_assert(kUnsupported<T>, "no cell rule for this member type");
    }
}

template <class T>
List<T> RSDConverterStagehostAOT::ConvertList(std::string_view text) {
    const std::string compact = RemoveChar(text, ' ');
    List<T> items;
    for (auto piece : Split(compact, ',')) {
        if constexpr (CellTraits::IsOptional<T>::value) {
            items.push_back(Convert<typename CellTraits::IsOptional<T>::Value>(piece));
        } else {
            auto value = Convert<T>(piece);
            if (!value) {
                if constexpr (CellTraits::kCanHoldNone<T>) {
                    items.emplace_back();
                } else {
                    throw CellFormatError("list item " + std::to_string(items.size()) + " of '" + std::string(text) +
                                          "' is empty or has no value");
                }
            } else {
                items.push_back(std::move(*value));
            }
        }
    }
    return items;
}

template <class T>
std::vector<T> RSDConverterStagehostAOT::ConvertArray(std::string_view text) {
    if constexpr (std::is_same_v<T, LootParams>) {
        return ParseLootParamsArray(text);
    } else if constexpr (std::is_same_v<T, LootDropParams>) {
        return ParseLootDropParamsArray(text);
    } else if constexpr (std::is_same_v<T, AffixParams>) {
        return ParseAffixParamsArray(text);
    } else if constexpr (std::is_same_v<T, IconLootParams>) {
        return ParseIconLootParamsArray(text);
    } else if constexpr (std::is_same_v<T, StageEventParams>) {
        return ParseStageEventParamsArray(text);
    } else if constexpr (std::is_same_v<T, WaveMonsterInfo>) {
        return ParseWaveMonsterInfoArray(text);
    } else {
        const std::string compact = RemoveChar(RemoveChar(text, ' '), '\n');
        std::vector<T> items;
        for (auto piece : Split(compact, ',')) {
            if constexpr (CellTraits::IsOptional<T>::value) {
                items.push_back(Convert<typename CellTraits::IsOptional<T>::Value>(piece));
            } else {
                auto value = Convert<T>(piece);
                items.push_back(value ? std::move(*value) : T{});
            }
        }
        return items;
    }
}

}  // namespace Framework::Data
