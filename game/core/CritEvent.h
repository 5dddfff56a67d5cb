#pragma once
// "crit" (attacker, defender): broadcast by the defender's damage calculator right after the
// "damresult" of every successful critical hit, for skills that react to the attacker's crits.

#include "host/events/Callback.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Damage {

using CritCallback = Host::Callback<Character::Actor*, Character::Actor*>;

namespace Events {
inline constexpr const char* Crit = "crit";
}  // namespace Events

}  // namespace Framework::Damage
