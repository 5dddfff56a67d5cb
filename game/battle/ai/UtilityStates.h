#pragma once
// The other states brains and skills switch AI-driven actors into: standing idle, following a
// transform, walking to a target, going home, collecting loot, a one-shot animation, fainting,
// celebrating a win, and the neutral state held while a skill drives the actor.

#include <string>

#include "game/battle/ai/AIState.h"
#include "game/core/engines/CountedLock.h"
#include "host/core/AuthoredEvent.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeRegistry.h"
#include "host/pathfinding/StablePriorityQueue.h"

namespace Host {
class Transform;
}
namespace Tallowpine::TaskManagement {
class TaskRunner;
}

namespace Framework::AI {

// Calls the template binds, then callbacks code binds on a live state (a copy starts with none).
using StateCallbacks = Host::AuthoredEvent<>;

class ActorIdleState : public AIState {
public:
    std::string _idleAnimation = "idle";
    bool forceAnim = false;

    void Enter() override;
    static void DeclareFields(Host::TypeBuilder<ActorIdleState>& t);
};

// Runs to `Target` until within `_radius`, then waits at least 1 s before following again.
class ActorFollowState : public AIState {
public:
    Host::Handle<Host::Transform> Target;
    float _radius = 0.f;

    void Enter() override;
    void Execute() override;
    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<ActorFollowState>& t);

private:
    Host::RuntimeOnly<bool> _stop;
    Host::RuntimeOnly<float> _stopTimer;
};

class ActorMoveToTargetState : public AIState {
public:
    std::string animationName = "run";

    Host::Transform* Target() const { return _target.get(); }
    void SetTarget(Host::Transform* target) { _target = Host::Handle<Host::Transform>(target); }

    void Enter() override;
    void Execute() override;
    void Exit() override;
    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<ActorMoveToTargetState>& t);

private:
    Host::Handle<Host::Transform> _target;
};

// Runs back to the actor it guards; its cooldown starts on entry, so the brain does not send it
// home again at once.
class ActorComeHomeState : public AIState {
public:
    float _cooldown = 0.f;
    float _interruptRadius = 3.f;
    Host::RuntimeOnly<bool> IsCoodowning;

    Character::Actor* Home() const { return _homeActor.get(); }
    void SetHome(Character::Actor* home) { _homeActor = Host::Handle<Character::Actor>(home); }

    void Enter() override;
    void Execute() override;
    void Exit() override;
    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<ActorComeHomeState>& t);

protected:
    void Update() override;

private:
    Host::Handle<Character::Actor> _homeActor;
    Host::RuntimeOnly<float> _cooldownTimer;
};

// Visits loot nearest-first, as measured when each item was added, skipping items gone meanwhile.
class ActorLootState : public AIState {
public:
    float _cooldown = 0.f;
    Host::RuntimeOnly<bool> IsLooting;

    void AddItem(Host::Transform& item);
    bool HasLootAround() const { return !_itemQueue.Empty(); }
    bool IsCooldowning() const { return _isCooldowning; }

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorLootState>& t);

protected:
    void Update() override;

private:
    void NextPoint();

    Host::RuntimeOnly<Host::Pathfinding::StablePriorityQueue<Host::Handle<Host::Transform>, float>> _itemQueue;
    Host::RuntimeOnly<Host::Vector3> _currentPoint;
    Host::RuntimeOnly<bool> _isCooldowning;
    Host::RuntimeOnly<float> _timer;
};

class ActorAutoLootState : public ActorLootState {};

// Plays `_animation` once, then goes to `_nextState` (a state class name, or none).
class ActorRunAnimationState : public AIState {
public:
    std::string _animation;
    std::string _nextState;
    StateCallbacks _onEnter;
    StateCallbacks _onExit;

    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorRunAnimationState>& t);

private:
    Host::RuntimeOnly<bool> _complete;
};

class ActorFaintState : public AIState {
public:
    bool _invincible = false;
    bool _resetHealth = true;
    Host::Handle<Tallowpine::TaskManagement::TaskRunner> _taskRunner;
    StateCallbacks _onEnter;
    StateCallbacks _onExit;

    void Enter() override;
    void Exit() override;
    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<ActorFaintState>& t);

private:
    Character::LockHolds _holds;
};

// While current the actor cannot be hurt, moved, steered, cast or given statuses.
class ActorWinState : public AIState {
public:
    std::string _animation;

    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorWinState>& t);

private:
    Character::LockHolds _holds;
};

// A monster thrown into the air comes down under gravity and, on its bound's floor, goes back to
// its default state (the hero's falling state would hand it to landing states it lacks).
class ActorFallState : public AIState {
public:
    std::string _animation = "X2";

    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorFallState>& t);
};

// Held while another system (a skill) drives the actor; no behaviour of its own.
class ActorCastSkillState : public AIState {};

}  // namespace Framework::AI
