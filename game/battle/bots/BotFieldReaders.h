/*
 * Converts JSON values of bot trees into the game's types through specialisations of FieldReader,
 * which the field registration picks by member type. Registering files need these specialisations
 * visible before they register members of such types. Unknown enumeration and control code names
 * throw TreeFormatError, while an unknown class name gives an empty optional.
 */
#pragma once
// How bot tree files write the game's kinds: enumerations by member name (or number), control
// codes by name, a class by its registered name. Included by the .cpp files that register nodes.

#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "framework/util/EnumNames.h"
#include "game/core/engines/ControlCode.h"
#include "host/behaviour/TreeAsset.h"
#include "host/core/TypeLookup.h"

namespace Host::BehaviourTrees {

template <class E> struct FieldReader<E, std::enable_if_t<Tallowpine::Util::ReflectedEnum<E>>> {
    static E Read(const nlohmann::json& j) {
        // A number is cast without checking that the enumeration has such a member; just the name
        // path rejects unknown values.
        if (j.is_number_integer()) return static_cast<E>(j.get<int>());
        const std::string text = j.get<std::string>();
        if (const auto value = Tallowpine::Util::EnumParse<E>(text, false)) return *value;
        throw TreeFormatError("no member \"" + text + "\"");
    }
};

// A full specialisation, so it takes precedence over the general enumeration reader above.
template <> struct FieldReader<Framework::Character::ControlCode> {
    static Framework::Character::ControlCode Read(const nlohmann::json& j) {
        using Framework::Character::ControlCode;
        if (j.is_number_integer()) return static_cast<ControlCode>(j.get<int>());
        // A new control code needs a row here before trees can use it by name; until then it can
        // be given by number.
        static constexpr std::pair<const char*, ControlCode> kNames[] = {
            {"Move", ControlCode::Move},     {"Jump", ControlCode::Jump},     {"Attack", ControlCode::Attack},
            {"HoldingAttack", ControlCode::HoldingAttack}, {"Dash", ControlCode::Dash}, {"Skill1", ControlCode::Skill1},
            {"Skill2", ControlCode::Skill2}, {"Skill3", ControlCode::Skill3}, {"Skill4", ControlCode::Skill4},
            {"SwitchWeapon", ControlCode::SwitchWeapon}};
        const std::string text = j.get<std::string>();
        // The comparison is exact, so "jump" does not match "Jump" and ends in the throw below.
        for (const auto& [name, code] : kNames)
            if (text == name) return code;
        throw TreeFormatError("no control code \"" + text + "\"");
    }
};

template <> struct FieldReader<std::optional<std::type_index>> {
    static std::optional<std::type_index> Read(const nlohmann::json& j) {
        // Null and an unregistered name give the same empty result, so the caller cannot tell them
        // apart.
        if (j.is_null()) return std::nullopt;
        const TypeInfo* info = TypeRegistry::Find(j.get<std::string>());
        if (!info) return std::nullopt;
        return info->type;
    }
};

}  // namespace Host::BehaviourTrees
