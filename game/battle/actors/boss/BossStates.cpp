/*
 * These states poll from Execute and do not wait for events. The portal and jump states watch for
 * their animation to complete and then hand the actor on, to the death state or to the empty
 * state. The run has no end of its own: it picks a new point whenever it reaches the last one,
 * until something else changes the state.
 */
#include "game/battle/actors/boss/BossStates.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/BoneExploder.h"
#include "game/battle/actors/states/ActionStates.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"

namespace Framework::Character {

// ---- ActorJumpInPortalState

void ActorJumpInPortalState::InitializeStateMachine() {
    // Pools three instances at set-up, ahead of the spawn at the end of the jump.
    if (Host::GameObject* prefab = effect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*prefab, 3);
}

void ActorJumpInPortalState::Enter() {
    GoblinActor& goblin = *Machine();
    goblin.SetActiveCollider(false);
    if (Host::GameObject* bar = healthBar.get()) bar->SetActive(false);
    const Host::Transform* target = goblin.Target.get();
    const Host::Vector3 from = target ? target->position() : Host::Vector3{};
    // Negating the point turns the goblin away from it: Target at x = 5 gives x = -5. Without a
    // target the zero vector is passed.
    goblin.MovementEngine().LookAt(Host::Vector3{} - from);
}

void ActorJumpInPortalState::Execute() {
    GoblinActor& goblin = *Machine();
    IAnimationEngine& animation = goblin.AnimationEngine();
    // Completion is asked only once EnsureSetAnimation has returned true, so the state keeps
    // waiting while it returns false.
    if (!animation.EnsureSetAnimation(animationName, false, false) || !animation.IsCurrentAnimationComplete()) return;
    // Gone through the portal: the death state counts the goblin out without playing a death.
    if (auto* death = goblin.GetComponent<DeathState>()) death->SetIgnoreDeathAnimation(true);
    // The effect appears at a fixed world point, wherever the goblin stands.
    if (Host::GameObject* prefab = effect.get())
        Tallowpine::Pooling::PoolFactory::Spawn(*prefab, Host::Vector3{0.f, 1.5f, 0.f}, Host::Rotation::identity());
    // Must follow the flag above, so that the death state finds it already set when entered.
    goblin.ChangeState(typeid(DeathState));
}

void ActorJumpInPortalState::DeclareFields(Host::TypeBuilder<ActorJumpInPortalState>& t) {
    t.Field("effect", &ActorJumpInPortalState::effect)
        .Field("animationName", &ActorJumpInPortalState::animationName)
        .Field("healthBar", &ActorJumpInPortalState::healthBar);
}

// ---- GoblinJumpState

void GoblinJumpState::Enter() {
    Actor& actor = *Machine();
    actor.MovementEngine().SetIsMoving(false);
    actor.AnimationEngine().ChangeAnimation(_idleAnimation, false, false);
}

void GoblinJumpState::Execute() {
    Actor& actor = *Machine();
    if (!actor.AnimationEngine().IsCurrentAnimationComplete()) return;
    // The state is left before the burst, so the completion check cannot run again next frame and
    // explode the actor twice. An actor without an exploder just ends in the empty state.
    actor.ChangeToEmptyState();
    if (auto* exploder = actor.GetComponent<BoneExploder>()) exploder->Explode(actor.CenterPosition());
}

void GoblinJumpState::DeclareFields(Host::TypeBuilder<GoblinJumpState>& t) { t.Field("_idleAnimation", &GoblinJumpState::_idleAnimation); }

// ---- RunningAroundBoundary

void RunningAroundBoundary::RandomTarget() {
    const Host::Bound2D& bound = Machine()->MovementEngine().MovementBound();
    // The integer range leaves out its upper end, so this is an even choice between 0 and 1, right
    // or left.
    const float edge = Host::Random::Range(0, 2) == 0 ? bound.XHigh : bound.XLow;
    // For a bound from -10 to 10, the right side gives edge 10 and halfway 5, so x falls between 5
    // and 10. On the left they are -10 and -5; min and max keep the lower limit first on both
    // sides.
    const float halfway = (edge + bound.CenterX()) * 0.5f;
    currentTarget = Host::Vector3{Host::Random::Range(std::min(edge, halfway), std::max(edge, halfway)), 0.f, 0.f};
}

void RunningAroundBoundary::Enter() {
    Machine()->AnimationEngine().EnsureSetAnimation(_movingAnimation, true, false);
    // Chosen on entry because the stored point is still zero on a first run, or left over from the
    // previous one.
    RandomTarget();
}

void RunningAroundBoundary::Execute() {
    Actor& actor = *Machine();
    // Within 0.01 counts as arrived, as a moving position seldom matches exactly. The next point
    // may lie on the same side again.
    if (Host::Vector3::Distance(actor.CachedTransform().position(), currentTarget) < 0.01f) RandomTarget();
    actor.AnimationEngine().ChangeAnimation(_movingAnimation, true, false);
    actor.MovementEngine().MoveTo(currentTarget);
}

// Clears the moving flag so the next state does not inherit it.
void RunningAroundBoundary::Exit() { Machine()->MovementEngine().SetIsMoving(false); }

void RunningAroundBoundary::DeclareFields(Host::TypeBuilder<RunningAroundBoundary>& t) {
    t.Field("_movingAnimation", &RunningAroundBoundary::_movingAnimation);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::ActorJumpInPortalState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::Character::GoblinJumpState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::Character::RunningAroundBoundary, Tallowpine::StateMachine::State);
