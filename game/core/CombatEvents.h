#pragma once
// The argument lists of the hit and health events on the event bus. A listener takes exactly the
// broadcaster's list, so both sides name these aliases. The hit events reach the two actors' own
// listeners first (HitEvents.h).
//
//   "begincal"  attacker, defender, source            an accepted hit is about to be computed
//   "damresult" attacker, defender, source, result    every hit a calculator resolved, refused ones too
//   "killby"    the same four                         right after "damresult" when the hit killed
//   "dtd"       attacker, defender, damage, source    right after "damresult" of a hit that hurt health
//   "hurt"      instance id of the defender's object, a zero vector
//   "hchange"   instance id of a health's object, amount to heal (the one way heals travel)
//   "hzero", "hfull", "hduend"  instance id of the health's object

#include "game/core/HitRecords.h"
#include "host/events/Callback.h"
#include "host/math/Vector.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Damage {

using BeginCalculationCallback = Host::Callback<Character::Actor*, Character::Actor*, DamageSource&>;
using DamageResultCallback = Host::Callback<Character::Actor*, Character::Actor*, DamageSource&, HitResult>;
using DamageToDefenderCallback = Host::Callback<Character::Actor*, Character::Actor*, float, DamageSource&>;
using HurtCallback = Host::Callback<int, Host::Vector3>;
using HealthChangeCallback = Host::Callback<int, float>;

namespace Events {
inline constexpr const char* BeginCalculation = "begincal";
inline constexpr const char* DamageResult = "damresult";
inline constexpr const char* KilledBy = "killby";
inline constexpr const char* DamageToDefender = "dtd";
inline constexpr const char* Hurt = "hurt";
inline constexpr const char* HealthChange = "hchange";
}  // namespace Events

}  // namespace Framework::Damage
