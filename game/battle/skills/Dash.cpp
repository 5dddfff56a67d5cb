#include "game/battle/skills/Dash.h"

#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

void Dash::OnCasting() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    _inputHold.Take(caster->Lock(Character::LockKind::Input));
    Character::IMovementEngine& movement = caster->MovementEngine();
    Host::Vector3 direction = movement.IsMoving() ? movement.CurrentDirection() : movement.FacingDirection();
    direction.z = 0.f;
    const Host::Vector3 from = caster->CachedTransform().position();
    movement.Teleport(movement.Bound(from + direction.normalized() * Distance));
}

// The move is one step: the dash is over on the skill's next tick.
void Dash::OnExecuting() { SetIsExecuting(false); }

void Dash::OnExit() {
    _inputHold.Release();
    if (Character::Actor* caster = Caster()) {
        caster->AnimationEngine().ChangeAnimation("idle", true, false);
        caster->BackToDefaultState();
    }
    BaseSkill::OnExit();
}

void Dash::DeclareFields(Host::TypeBuilder<Dash>& t) { t.Field("Distance", &Dash::Distance); }

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::Dash, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::MinionMoveNextWaveState, Tallowpine::StateMachine::State);
