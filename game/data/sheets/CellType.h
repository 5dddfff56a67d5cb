#pragma once
// A run-time description of a row member's type, so converters picked at run time can fill any
// member a row schema accepts. CellTypeOf<T>() gives the one descriptor of each type; they are
// constants, built at compile time.
//
// Values travel as std::any holding exactly the member's value type (an int64 member gets an
// int64, never an int); an empty std::any is "no value". A std::optional<T> member is kind
// Optional with item T and carries a T, so converters treat it as its T and "no value" stays
// std::nullopt when stored.

#include <any>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "game/data/sheets/RSDConverterStagehostAOT.h"

namespace Framework::Data {

enum class CellKind {
    Text, Bool, Integer, Real, Enum,
    List,      // List<T>: a growable list
    Array,     // std::vector<T>
    Optional,  // std::optional<T>
    Formula, LootParams, LootDropParams, IconLootParams, AffixParams, StageEventParams, WaveMonsterInfo, ConfigData,
    Vector2, Vector2Int, Vector3, Color,
};

struct CellEnumMember {
    std::string_view name;
    std::int64_t value;
};

struct CellType {
    CellKind kind;
    std::string_view name;  // as messages name the type
    const CellType* item = nullptr;  // List, Array and Optional: the item type
    std::span<const CellEnumMember> enumMembers;  // Enum: the members in declaration order
    bool enumFlags = false;                       // Enum: a bit set ("A, B" combine)
    // The type's zero value: T{}, or no value for Optional.
    std::any (*zero)() = nullptr;
    // The platform's own text-to-type conversion, for text, bool, numbers and enums (and Optional
    // of those): trimmed number texts, "true"/"false" in any case, enum names in any case, numbers
    // or bit sets. False when the text does not read. Null for the types that have none.
    bool (*parse)(std::string_view text, std::any& out) = nullptr;
    // List and Array: the container of these items; an item with no value takes the item type's
    // zero value (std::nullopt for optional items). Throws CellFormatError on an item of another type.
    std::any (*collect)(std::vector<std::any>& items) = nullptr;
    // The game's cell rules (RSDConverterStagehostAOT) for this type.
    std::any (*gameRules)(std::string_view text) = nullptr;
};

template <class T>
const CellType& CellTypeOf();

namespace CellValue {

// The stored form of a converted value: no value -> T{} (std::nullopt for an optional T).
// Throws CellFormatError when the value is not of T's value type.
template <class T>
struct Carried : std::type_identity<T> {};
template <class T>
struct Carried<std::optional<T>> : std::type_identity<T> {};

template <class T>
T Take(std::any&& value) {
    using V = typename Carried<T>::type;
    if (!value.has_value()) return T{};
    if (auto* typed = std::any_cast<V>(&value)) return T(std::move(*typed));
    throw CellFormatError("the converter gave a value of another type than " + std::string(CellTypeOf<T>().name));
}

// As Take, keeping "no value" apart: std::nullopt, or the value.
template <class V>
std::optional<V> TakeOptional(std::any&& value) {
    if (!value.has_value()) return std::nullopt;
    return Take<V>(std::move(value));
}

}  // namespace CellValue

// --- descriptors --------------------------------------------------------------------------------

namespace CellTypeDetail {

template <class T>
std::any Zero() {
    return T{};
}
inline std::any NoValue() { return {}; }

template <class T>
std::any GameRules(std::string_view text) {
    if constexpr (std::is_same_v<T, IconLootParams>) {
        throw CellFormatError("IconLootParams cells are read as std::vector<IconLootParams>");
    } else {
        auto value = RSDConverterStagehostAOT::Convert<T>(text);
        return value ? std::any(std::move(*value)) : std::any();
    }
}

bool ParseBool(std::string_view text, bool& out);

template <class T>
bool Parse(std::string_view text, std::any& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(text);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        auto value = Tallowpine::Util::EnumParse<T>(text, /*ignoreCase=*/true);
        if (value) out = *value;
        return value.has_value();
    } else if constexpr (std::is_same_v<T, bool>) {
        bool value = false;
        if (!ParseBool(text, value)) return false;
        out = value;
        return true;
    } else {
        auto value = RSDConverterStagehostAOT::ParseStrict<T>(text);
        if (value) out = *value;
        return value.has_value();
    }
}

template <class C>
std::any Collect(std::vector<std::any>& items) {
    C out;
    out.reserve(items.size());
    for (auto& item : items) out.push_back(CellValue::Take<typename C::value_type>(std::move(item)));
    return out;
}

template <class E>
inline constexpr auto kEnumTable = [] {
    constexpr auto members = Tallowpine::Util::EnumMembers<E>();
    std::array<CellEnumMember, members.size()> table{};
    for (std::size_t i = 0; i < members.size(); ++i)
        table[i] = CellEnumMember{members[i].name, static_cast<std::int64_t>(members[i].value)};
    return table;
}();

template <class I>
constexpr std::string_view IntegerName() {
    constexpr bool s = std::is_signed_v<I>;
    switch (sizeof(I)) {
        case 2: return s ? "int16" : "uint16";
        case 4: return s ? "int32" : "uint32";
        default: return s ? "int64" : "uint64";
    }
}

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
struct Holder;

template <class T>
constexpr CellType Make() {
    using namespace CellTraits;
    if constexpr (std::is_same_v<T, std::string>) {
        return {CellKind::Text, "string", nullptr, {}, false, &Zero<T>, &Parse<T>, nullptr, &GameRules<T>};
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Tallowpine::Util::ReflectedEnum<T>, "declare the enum's names with TALLOWPINE_ENUM");
        return {CellKind::Enum, "enum", nullptr, kEnumTable<T>, Tallowpine::Util::IsFlagsEnum<T>(), &Zero<T>,
                &Parse<T>, nullptr, &GameRules<T>};
    } else if constexpr (std::is_same_v<T, bool>) {
        return {CellKind::Bool, "bool", nullptr, {}, false, &Zero<T>, &Parse<T>, nullptr, &GameRules<T>};
    } else if constexpr (kIsInteger<T>) {
        return {CellKind::Integer, IntegerName<T>(), nullptr, {}, false, &Zero<T>, &Parse<T>, nullptr, &GameRules<T>};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {CellKind::Real, std::is_same_v<T, float> ? "float" : "double", nullptr, {}, false, &Zero<T>, &Parse<T>,
                nullptr, &GameRules<T>};
    } else if constexpr (IsList<T>::value) {
        return {CellKind::List, "List", &Holder<typename IsList<T>::Item>::value, {}, false, &Zero<T>, nullptr,
                &Collect<T>, &GameRules<T>};
    } else if constexpr (IsVector<T>::value) {
        return {CellKind::Array, "array", &Holder<typename IsVector<T>::Item>::value, {}, false, &Zero<T>, nullptr,
                &Collect<T>, &GameRules<T>};
    } else if constexpr (IsOptional<T>::value) {
        using V = typename IsOptional<T>::Value;
        return {CellKind::Optional, "optional", &Holder<V>::value, {}, false, &NoValue,
                Holder<V>::value.parse, nullptr, &GameRules<V>};
    } else {
        CellKind kind{};
        std::string_view name;
        if constexpr (std::is_same_v<T, Data::Formula>) kind = CellKind::Formula, name = "Formula";
        else if constexpr (std::is_same_v<T, Data::LootParams>) kind = CellKind::LootParams, name = "LootParams";
        else if constexpr (std::is_same_v<T, Data::LootDropParams>) kind = CellKind::LootDropParams, name = "LootDropParams";
        else if constexpr (std::is_same_v<T, Data::IconLootParams>) kind = CellKind::IconLootParams, name = "IconLootParams";
        else if constexpr (std::is_same_v<T, Data::AffixParams>) kind = CellKind::AffixParams, name = "AffixParams";
        else if constexpr (std::is_same_v<T, Data::StageEventParams>) kind = CellKind::StageEventParams, name = "StageEventParams";
        else if constexpr (std::is_same_v<T, Data::WaveMonsterInfo>) kind = CellKind::WaveMonsterInfo, name = "WaveMonsterInfo";
        else if constexpr (std::is_same_v<T, Data::ConfigData>) kind = CellKind::ConfigData, name = "ConfigData";
        else if constexpr (std::is_same_v<T, Host::Vector2>) kind = CellKind::Vector2, name = "Vector2";
        else if constexpr (std::is_same_v<T, Host::Vector2Int>) kind = CellKind::Vector2Int, name = "Vector2Int";
        else if constexpr (std::is_same_v<T, Host::Vector3>) kind = CellKind::Vector3, name = "Vector3";
        else if constexpr (std::is_same_v<T, Host::Color>) kind = CellKind::Color, name = "Color";
        else static_assert(kUnsupported<T>, "no cell rule for this member type");
        return {kind, name, nullptr, {}, false, &Zero<T>, nullptr, nullptr, &GameRules<T>};
    }
}

template <class T>
struct Holder {
    static constexpr CellType value = Make<T>();
};

}  // namespace CellTypeDetail

template <class T>
const CellType& CellTypeOf() {
    return CellTypeDetail::Holder<T>::value;
}

// Converts every item of a list or array cell with `converter`: blanks removed, split at ",",
// empty pieces kept (they reach the converter as empty text).
std::any ConvertEachItem(const IRSDConverter& converter, std::string_view text, const CellType& type);

}  // namespace Framework::Data
