#pragma once
// The rules every damage step of a monster's chain shares: which animation events are its own, a
// one-shot animation, the player's turn that cancels a basic attack, facing at begin, the hit
// report, the step motion on "move" and the dealer kept on the step's own object.

#include <string_view>

#include "game/battle/actors/Actor.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "host/core/Rotation.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

class SkillTask;

namespace StepRules {

// The event is the definition found at start and the caster's current animation is `animation`.
bool IsStepEvent(const Character::Actor& caster, const Host::Skeleton::Event& e, const Host::Skeleton::EventData* definition,
                 std::string_view animation);
// Ensures `animation` (no loop, no restart); true once it is current and complete.
bool PlayedToEnd(Character::Actor& caster, std::string_view animation);
// A player's basic attack (-1) with the stick pushed against the caster's way.
bool TurnCancels(const Character::Actor& caster, int skillId);
// An AI caster with a current target looks at it.
void FaceTargetAtBegin(Character::Actor& caster);
// "hittag" for one successful hit of the step, with the id the step reports.
void ReportHit(const SkillTask& step, Character::Actor& caster, Character::Actor& target);
// The caster moves along its facing by the event's float / 75 over its frames / 60 scaled by the
// animation speed, checking obstacles, linear; the tween id.
int StepMotion(Character::Actor& caster, const Host::Skeleton::Event& e);
// The dealer the step hits with: the one it names, else the one on its own object (made there
// when missing), so statuses and other steps reach it.
Damage::DamageDealer& StepDealer(SkillTask& step, Host::Handle<SkillDamageDealer>& named);
// Right along +x when `from` is left of (or level with) `to`, else along -x.
Host::Rotation FacingRotation(float from, float to);

}  // namespace StepRules
}  // namespace Framework::Skills
