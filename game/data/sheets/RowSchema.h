#pragma once
// How a sheet row class binds to its columns. C++ has no reflection, so every row class lists its
// members once, by exact column name, as properties or fields:
//
//   struct MonsterData {
//       std::string Id;
//       std::vector<LootParams> Rewards;
//       static Framework::Data::RowSchema<MonsterData> Describe() {
//           return Framework::Data::RowSchema<MonsterData>("Framework.MonsterData")
//               .Property("Id", &MonsterData::Id)
//               .Field("Rewards", &MonsterData::Rewards);
//       }
//   };
//
// The full name is what a sheet description's target class names (the game's convention:
// "Framework." + the class name). A row class needs a public parameterless constructor.
//
// Reading a row fills every property first, then every field, each in the order listed here, from
// the column of the same name (letter case counts); a column that names no member is ignored and a
// member without a column keeps its constructor value. An empty cell stores the member's zero value
// (std::nullopt for std::optional members). A cell that breaks its format fails the asset's parse.
// Storing is where the two kinds differ: a property whose store fails (a setter that throws, an id
// cell with no value) is logged and the row goes on; the same failure of a field fails the parse.
// The member named "id" in any letter case gives the row id.
//
// A column may also carry a rule its stored value must keep (Require): a cell that breaks it fails
// the parse as a malformed one does, property or field; a row without the column is not asked.
//
// Each member is bound twice: once to the game's converter, chosen at compile time by the member's
// type (the path the game reads with), and once to any IRSDConverter through the member's
// CellType, for serializers given another converter. Both follow the rules above.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/sheets/CellType.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "host/log/Log.h"

namespace Framework::Data {

enum class MemberKind { Property, Field };

namespace RowSchemaDetail {

// The text form of an id value, as the duplicate rule and look-ups by id compare it.
template <class V>
std::string IdText(const V& value) {
    if constexpr (std::is_same_v<V, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<V>) {
        return Tallowpine::Util::EnumToString(value);
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        return ec == std::errc{} ? std::string(buffer, end) : std::string();
    } else {
        throw std::logic_error("an id member must be text, a number, a bool or an enum");
    }
}

inline bool IsIdName(std::string_view name) {
    return name.size() == 2 && (name[0] == 'i' || name[0] == 'I') && (name[1] == 'd' || name[1] == 'D');
}

}  // namespace RowSchemaDetail

template <class Row>
class RowSchema {
public:
    // Stores one cell into a row; `id` receives the id text when the member is the id member.
    using Store = std::function<void(Row& row, std::string_view cell, std::string& id)>;
    // The same through a run-time converter.
    using StoreWith =
        std::function<void(Row& row, std::string_view cell, const IRSDConverter& converter, std::string& id)>;

    // What is wrong with the row's stored value of one column; empty when it keeps its rule.
    using Rule = std::function<std::string(const Row& row)>;

    struct Member {
        std::string name;
        MemberKind kind;
        bool isId;
        Store store;
        const CellType* type;
        StoreWith storeWith;
        Rule rule;
    };

    explicit RowSchema(std::string fullName) : fullName_(std::move(fullName)) {
        const auto dot = fullName_.rfind('.');
        shortName_ = dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
    }

    // A property bound to a data member.
    template <class M, class C>
        requires std::is_base_of_v<C, Row>
    RowSchema& Property(std::string name, M C::*member) {
        return AddProperty<M>(std::move(name), [member](Row& row, M&& value) { row.*member = std::move(value); });
    }
    // A property whose setter runs on store (e.g. to rebuild a lookup from the cell).
    template <class V, class C>
        requires std::is_base_of_v<C, Row>
    RowSchema& Property(std::string name, void (C::*setter)(V)) {
        using M = std::remove_cvref_t<V>;
        return AddProperty<M>(std::move(name), [setter](Row& row, M&& value) { (row.*setter)(std::move(value)); });
    }
    // A property stored by any callable setter(Row&, M).
    template <class M, class F>
    RowSchema& PropertyWith(std::string name, F setter) {
        return AddProperty<M>(std::move(name),
                              [setter = std::move(setter)](Row& row, M&& value) { setter(row, std::move(value)); });
    }

    // A field bound to a data member.
    template <class M, class C>
        requires std::is_base_of_v<C, Row>
    RowSchema& Field(std::string name, M C::*member) {
        const bool isId = RowSchemaDetail::IsIdName(name);
        auto storeField = [member, isId](Row& row, Converted<M>&& value, std::string& id) {
            if (isId) id = IdOf<M>(value);
            row.*member = ToStored<M>(std::move(value));
        };
        members_.push_back(Member{std::move(name), MemberKind::Field, isId,
                                  [storeField](Row& row, std::string_view cell, std::string& id) {
                                      storeField(row, ConvertMember<M>(cell), id);
                                  },
                                  &CellTypeOf<M>(),
                                  [storeField](Row& row, std::string_view cell, const IRSDConverter& converter,
                                               std::string& id) {
                                      storeField(row, FromCarrier<M>(converter.Convert(cell, CellTypeOf<M>())), id);
                                  }});
        return *this;
    }

    // The rule of every member bound to `column` (listed before); a rule it had is replaced.
    RowSchema& Require(std::string_view column, Rule rule) {
        bool bound = false;
        for (Member& m : members_)
            if (m.name == column) {
                m.rule = rule;
                bound = true;
            }
        if (!bound)
            throw std::logic_error("a rule for the column '" + std::string(column) +
                                   "', which no member binds");
        return *this;
    }

    const std::string& FullName() const { return fullName_; }
    const std::string& ShortName() const { return shortName_; }
    // Properties first, then fields, each in the order they were listed.
    const std::vector<Member>& Members() const { return members_; }

private:
    template <class M>
    using Converted = std::conditional_t<CellTraits::IsOptional<M>::value, M, std::optional<M>>;

    template <class M>
    static Converted<M> ConvertMember(std::string_view cell) {
        if constexpr (CellTraits::IsOptional<M>::value)
            return RSDConverterStagehostAOT::Convert<typename CellTraits::IsOptional<M>::Value>(cell);
        else
            return RSDConverterStagehostAOT::Convert<M>(cell);
    }
    // A run-time converter's value as ConvertMember would give it; a value of another type
    // throws CellFormatError.
    template <class M>
    static Converted<M> FromCarrier(std::any&& value) {
        if constexpr (CellTraits::IsOptional<M>::value)
            return CellValue::Take<M>(std::move(value));
        else
            return CellValue::TakeOptional<M>(std::move(value));
    }
    template <class M>
    static M ToStored(Converted<M>&& value) {
        if constexpr (CellTraits::IsOptional<M>::value)
            return std::move(value);
        else
            return value ? std::move(*value) : M{};
    }
    template <class M>
    static std::string IdOf(const Converted<M>& value) {
        if (!value) throw CellFormatError("the id cell converted to no value");
        return RowSchemaDetail::IdText(*value);
    }

    template <class M, class Setter>
    RowSchema& AddProperty(std::string name, Setter set) {
        const bool isId = RowSchemaDetail::IsIdName(name);
        // Conversion is outside the guard (a malformed cell fails the parse); taking the value,
        // storing it and reading the id are inside.
        auto storeProperty = [set = std::move(set), isId, shortName = shortName_](Row& row, auto&& take,
                                                                                  std::string& id) {
            try {
                Converted<M> value = take();
                std::string idText;
                const bool hasId = isId && static_cast<bool>(value);
                if (hasId) idText = RowSchemaDetail::IdText(*value);
                set(row, ToStored<M>(std::move(value)));
                if (isId) {
                    if (!hasId) throw CellFormatError("the id cell converted to no value");
                    id = std::move(idText);
                }
            } catch (const std::exception& e) {
                Host::Log::Error("Cannot parse Id of data type " + shortName + ": " + e.what() + " ");
            }
        };
        Member m{std::move(name), MemberKind::Property, isId,
                 [storeProperty](Row& row, std::string_view cell, std::string& id) {
                     auto value = ConvertMember<M>(cell);
                     storeProperty(row, [&value] { return std::move(value); }, id);
                 },
                 &CellTypeOf<M>(),
                 [storeProperty](Row& row, std::string_view cell, const IRSDConverter& converter, std::string& id) {
                     auto carrier = converter.Convert(cell, CellTypeOf<M>());
                     storeProperty(row, [&carrier] { return FromCarrier<M>(std::move(carrier)); }, id);
                 }};
        members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(propertyCount_), std::move(m));
        ++propertyCount_;
        return *this;
    }

    std::string fullName_;
    std::string shortName_;
    std::vector<Member> members_;
    std::size_t propertyCount_ = 0;
};

// A row class: parameterless construction and a static Describe() giving its schema.
template <class T>
concept SheetRowClass = std::is_default_constructible_v<T> && requires {
    { T::Describe() } -> std::convertible_to<RowSchema<T>>;
};

}  // namespace Framework::Data
