#pragma once
// What every hero-bot node shares: the fixed tree-variable names (AIVariableHelper), the shared
// variable kinds bot trees exchange, and the contract a bot drives its hero by: it writes the
// joystick and presses control codes on an input handler, never moving the hero itself. Heights
// take 0 as the floor; distances are horizontal.

#include <cmath>
#include <optional>
#include <typeindex>

#include "game/battle/actors/Actor.h"
#include "game/core/engines/ControlCode.h"
#include "game/core/engines/IInputHandler.h"
#include "host/behaviour/SharedVariable.h"
#include "host/behaviour/Tasks.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Tallowpine::SceneManagement {
class BaseSceneManager;
}
namespace Framework {
class PlayerData;
namespace Progression {
class WeaponMasteryRuntime;
}
}  // namespace Framework
namespace Framework::Character {
class BaseSkillState;
class BehaviourTreeInput;
class PlayerActor;
class SimpleMovementEngine;
}  // namespace Framework::Character

namespace Framework::Bots {

namespace bt = Host::BehaviourTrees;
using bt::BehaviourTree;
using bt::TaskStatus;
using Character::Actor;
using Character::ControlCode;
using Character::IInputHandler;

using SharedActor = bt::Shared<Actor*>;
using SharedBaseStateSkill = bt::Shared<Character::BaseSkillState*>;
using SharedBehaviourInputHandler = bt::Shared<Character::BehaviourTreeInput*>;
using SharedControlCode = bt::Shared<ControlCode>;
using SharedPlayerData = bt::Shared<PlayerData*>;
using SharedSimpleMovementEngine = bt::Shared<Character::SimpleMovementEngine*>;
using SharedTransform = bt::Shared<Host::Transform*>;
// A class of the program, such as a skill state's ("ChargedBlow"); none when unset.
using SharedType = bt::Shared<std::optional<std::type_index>>;
using SharedWeaponMastery = bt::Shared<Progression::WeaponMasteryRuntime*>;

class AIVariableHelper {
public:
    static constexpr const char* MyActor = "Actor";
    static constexpr const char* Input = "Input";
    static constexpr const char* PlayerData = "PlayerData";
    static constexpr const char* MovementEngine = "MovementEngine";

    static Actor* GetMyActor(const BehaviourTree& tree);
    static Framework::PlayerData* GetPlayerData(const BehaviourTree& tree);
    static Character::BehaviourTreeInput* GetTreeInputHandler(const BehaviourTree& tree);
    // The position holder of the actor's current target, asked afresh; nullptr without one.
    static Host::Transform* TargetTransform(const Actor* actor);
};

// ---- the hero and its target ----

// The hero's tree input: its handler when that is one, else the one its switching handler holds.
Character::BehaviourTreeInput* FindTreeInput(Actor& actor);
Actor* CurrentTarget(const Actor& actor);
inline Host::Vector3 PositionOf(const Actor& actor) { return actor.CachedTransform().position(); }
inline float HorizontalDistance(Host::Vector3 a, Host::Vector3 b) { return std::fabs(a.x - b.x); }
// +1 for zero and above, -1 below.
inline float SignOf(float value) { return value >= 0.f ? 1.f : -1.f; }
inline float FacingSign(const Actor& actor) { return actor.MovementEngine().DirectionSign(); }
inline bool SameSide(float a, float b) { return (a >= 0.f && b >= 0.f) || (a < 0.f && b < 0.f); }

template <class State> bool IsInState(const Actor& actor) { return actor.IsCurrentState(typeid(State)); }
// The current state when it is (or derives from) State.
template <class State> State* CurrentStateAs(const Actor& actor) { return dynamic_cast<State*>(actor.CurrentState()); }

// A target taken once, read while it lives.
class TargetPosition {
public:
    void Take(const Actor& hero) { target_ = CurrentTarget(hero); }
    void Clear() { target_ = nullptr; }
    Actor* get() const { return target_.get(); }
    explicit operator bool() const { return static_cast<bool>(target_); }
    Host::Vector3 position() const { return PositionOf(*target_); }

private:
    Host::Handle<Actor> target_;
};

// ---- the driving operations ----

inline void Press(IInputHandler& input, ControlCode code) { input.InvokeControl(code); }
inline void MoveAlong(IInputHandler& input, float x) {
    input.SetIsUsingJoystick(true);
    input.SetJoystickDirection({x, 0.f});
    Press(input, ControlCode::Move);
}
inline void MoveRight(IInputHandler& input) { MoveAlong(input, 1.f); }
inline void MoveLeft(IInputHandler& input) { MoveAlong(input, -1.f); }
inline void MoveTowardFacing(IInputHandler& input, const Actor& hero) { MoveAlong(input, FacingSign(hero)); }
inline void ReleaseJoystick(IInputHandler& input) {
    input.SetIsUsingJoystick(false);
    input.SetJoystickDirection({0.f, 0.f});
}
// Turns the hero's graphic toward a direction (unless its facing is locked).
inline void TurnToward(Actor& hero, Host::Vector3 direction) { hero.MovementEngine().SyncGraphicRotation(direction); }

// The base of the bot's actions and conditionals: the driven hero taken from "Actor" at load.
template <class Base> class BotNode : public Base {
public:
    void OnLoad(BehaviourTree& tree) override { hero_ = AIVariableHelper::GetMyActor(tree); }

protected:
    Actor* Hero() const { return hero_.get(); }
    IInputHandler* OwnInput() const { return hero_ ? &hero_->InputHandler() : nullptr; }

private:
    Host::Handle<Actor> hero_;
};
using BotAction = BotNode<bt::Action>;
using BotConditional = BotNode<bt::Conditional>;

}  // namespace Framework::Bots
