#pragma once
// A counted lock read from and written to templates as a bool: the data value is the lock's direct
// setting, so a template can start an engine or a skill locked and a holder's hold never reaches
// the data.
//   .Field("_lockMovement", DirectLockField(&Engine::_lockMovement), DirectLockValue(&Engine::_lockMovement))

#include <nlohmann/json.hpp>

#include "game/core/engines/CountedLock.h"

namespace Framework::Character {

template <class T> auto DirectLockField(CountedLock T::*member) {
    return [member](T& owner, const nlohmann::json& j) { (owner.*member).Set(j.get<bool>()); };
}

template <class T> auto DirectLockValue(CountedLock T::*member) {
    return [member](const T& owner) { return nlohmann::json((owner.*member).DirectlyLocked()); };
}

}  // namespace Framework::Character
