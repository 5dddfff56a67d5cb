/*
 * Registers the fields that named moves share with the type builder of a concrete move T, under
 * names the move may change or drop. A move's DeclareFields calls one of the two overloads and
 * then adds its own fields.
 */
#pragma once
// The template fields of NamedMove, for the .cpp files that register the moves.

#include <string>

#include "game/battle/combat/DamageDealerData.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/moves/NamedMove.h"
#include "host/core/TypeFields.h"

namespace Framework::Character {

template <class Base>
template <class T>
void NamedMove<Base>::DeclareMoveFields(Host::TypeBuilder<T>& t, FieldNames names) {
    using Move = NamedMove<Base>;
    // The member belongs to NamedMove, so the cast turns its pointer into one of T, the type being
    // registered. This name is not tested for null, so it has to be a real one.
    t.Field(names.animation, static_cast<std::string T::*>(&Move::_animation));
    if (names.shake)
        t.Field(
            names.shake, [](T& s, const nlohmann::json& j) { MoveFields::ReadShakePreset(s._shakePreset, j); },
            [](const T& s) { return MoveFields::WriteShakePreset(s._shakePreset); });
    if (names.scream) t.Field(names.scream, static_cast<std::string T::*>(&Move::_screamSound));
    if (names.attack) t.Field(names.attack, static_cast<std::string T::*>(&Move::_attackSound));
    if (names.dealer)
        t.Field(
            names.dealer, [](T& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
            [](const T& s) { return Damage::DealerData(s._damageDealer); });
}

template <class Base>
template <class T>
void NamedMove<Base>::DeclareMoveFields(Host::TypeBuilder<T>& t) {
    DeclareMoveFields(t, FieldNames{});
}

}  // namespace Framework::Character
