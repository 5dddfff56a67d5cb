#pragma once
// What the monster brain's states share: the actor they move, the way back to its default state,
// the frame time, and the state a template names by class ("" for none).

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/state_machine/State.h"
#include "game/battle/actors/Actor.h"
#include "host/math/Vector.h"

namespace Framework::AI {

class AIState : public Tallowpine::StateMachine::TypedState<Character::Actor> {
protected:
    Character::Actor& Self() const { return *Machine(); }
    void BackToDefaultState() const { Machine()->BackToDefaultState(); }
    Character::IMovementEngine& Movement() const { return Self().MovementEngine(); }
    Character::IAnimationEngine& Animation() const { return Self().AnimationEngine(); }
    Skills::ISkillEngine& SkillsOf() const { return Self().SkillEngine(); }
    Host::Vector3 Position() const;
    static float Delta();
};

// A registered state class by its name; none for "" or a name the registry does not know.
std::optional<std::type_index> StateClassNamed(const std::string& name);

// Whether the actor holds a status of the registered class of that name (none when unregistered).
bool HoldsStatusNamed(const Character::Actor& actor, std::string_view statusClass);

// `v` turned about the depth axis by `degrees` (counter-clockwise).
Host::Vector3 RotateAroundDepth(Host::Vector3 v, float degrees);

}  // namespace Framework::AI
