#pragma once
// States of the goblin bosses: a goblin leaving through its portal, a goblin bursting apart
// after a jump (a lost raid sends every monster there), and a run back and forth in the outer
// quarters of the arena.

#include <string>

#include "framework/state_machine/State.h"
#include "game/battle/actors/boss/BossActors.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Framework::Character {

class Actor;

class ActorJumpInPortalState : public Tallowpine::StateMachine::TypedState<GoblinActor> {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    static void DeclareFields(Host::TypeBuilder<ActorJumpInPortalState>& t);

    Host::Handle<Host::GameObject> effect;
    std::string animationName = "jump";
    Host::Handle<Host::GameObject> healthBar;
};

class GoblinJumpState : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    void Enter() override;
    void Execute() override;
    static void DeclareFields(Host::TypeBuilder<GoblinJumpState>& t);

    std::string _idleAnimation = "jump";
};

class RunningAroundBoundary : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    void Enter() override;
    void Execute() override;
    void Exit() override;
    Host::Vector3 CurrentTarget() const { return currentTarget; }
    // A point in the outer quarter of one side of the bound, on the ground line.
    void RandomTarget();
    static void DeclareFields(Host::TypeBuilder<RunningAroundBoundary>& t);

    std::string _movingAnimation = "run";

private:
    Host::RuntimeOnly<Host::Vector3> currentTarget;
};

}  // namespace Framework::Character
