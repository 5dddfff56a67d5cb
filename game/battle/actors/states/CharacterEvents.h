#pragma once
// The argument lists of the actor life events on the event bus; broadcaster and listeners both
// name these aliases so the types always agree.
//
//   "acdie"     the dying actor, before its IsDead flag is set
//   "endieanim" instance id of the dead actor's object, once its death has played out
//   "castskill" the hero and the skill state it entered

#include "host/events/Callback.h"

namespace Framework::Character {

class Actor;
class BaseSkillState;

using ActorDieCallback = Host::Callback<Actor*>;
using EndDieAnimationCallback = Host::Callback<int>;
using CastSkillCallback = Host::Callback<Actor*, BaseSkillState*>;

namespace Events {
inline constexpr const char* ActorDie = "acdie";
inline constexpr const char* EndDieAnimation = "endieanim";
inline constexpr const char* CastSkill = "castskill";
}  // namespace Events

namespace Tags {
inline constexpr const char* OnStanding = "OnStanding";
inline constexpr const char* OnAir = "OnAir";
inline constexpr const char* CrowdControl = "CrowdControl";
}  // namespace Tags

}  // namespace Framework::Character
