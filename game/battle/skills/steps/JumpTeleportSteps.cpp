/*
 * Moves the caster by arc jumps and by teleports. For a jump, the concrete step works out a
 * landing point in Begin and hands it to the shared Jump, which starts a path tween; the tween's
 * completion callback then completes the step, with no work in Run. The teleport has two triggers:
 * without an event name it happens in Begin, otherwise the caster's animation event causes it. Its
 * completion is separate from the move and waits for the animation when there is one.
 */
#include "game/battle/skills/steps/JumpTeleportSteps.h"

#include "framework/util/MathUtils.h"
#include "game/battle/skills/steps/StepFields.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

using Character::Actor;

// ---- the arc

void ArcJumpStep::StagehostAwake() {
    SkillTask::StagehostAwake();
    // Gives Points() a zeroed array to return before the first jump.
    _pts = std::array<Host::Vector3, 5>{};
}

void ArcJumpStep::Jump(Actor& caster, Host::Vector3 landing) {
    const Host::Vector3 start = caster.CachedTransform().position();
    auto& pts = _pts.value();
    // The peak is measured from the start, not from the landing. From (0, 0, 0) to (4, 1, 0) with
    // _height 2 the middle point is (2, 2, 0). It keeps the start's z, so a change in depth
    // happens in the second half of the arc.
    pts = {start, start, Host::Vector3{(start.x + landing.x) * 0.5f, start.y + _height, start.z}, landing, landing};
    // The id is kept so that Interrupt can cancel this tween. The callback holds a plain pointer
    // to the step, so the step must stay alive until the tween has finished or been killed.
    _tweenId = Host::Tweens::Path(caster.CachedTransform(), pts, _duration)
                   .SetEase(_tweeningType)
                   .OnComplete([this] { SetIsCompleted(true); })
                   .id();
}

void ArcJumpStep::Interrupt() {
    SkillTask::Interrupt();
    // Kills the tween before completing, so it no longer moves the caster after the interrupt. The
    // step completes itself here instead of relying on the callback, and the id is cleared so that
    // a second interrupt does not name the old tween.
    Host::Tweens::Kill(_tweenId);
    _tweenId = 0;
    SetIsCompleted(true);
}

void ArcJumpStep::DeclareFields(Host::TypeBuilder<ArcJumpStep>& t) {
    t.Field("_duration", &ArcJumpStep::_duration).Field("_height", &ArcJumpStep::_height).Field("_peakOffset", &ArcJumpStep::_peakOffset);
    StepFields::EaseField(t, "_tweeningType", &ArcJumpStep::_tweeningType);
}

void JumpToOffsetPosition::Begin() {
    ArcJumpStep::Begin();
    Actor* caster = Caster();
    if (!caster) return;
    Character::IMovementEngine& movement = caster->MovementEngine();
    const Host::Vector3 start = caster->CachedTransform().position();
    // Only x follows the facing; y and z are added as authored. With a sign of -1, a start at x 5
    // and an offset of 3, the wanted x is 2, which Bound may then adjust.
    const Host::Vector3 landing =
        movement.Bound({start.x + _offset.x * movement.DirectionSign(), start.y + _offset.y, start.z + _offset.z});
    // Uses the landing after Bound, so the graphic is turned along the path really taken and not
    // towards the raw offset.
    if (_syncGraphicDirection) movement.SyncGraphicRotation((landing - start).normalized());
    Jump(*caster, landing);
}

// Lists only what this step adds; duration, height and ease are declared by ArcJumpStep, its
// registered base.
void JumpToOffsetPosition::DeclareFields(Host::TypeBuilder<JumpToOffsetPosition>& t) {
    t.Field("_offset", &JumpToOffsetPosition::_offset).Field("_syncGraphicDirection", &JumpToOffsetPosition::_syncGraphicDirection);
}

void JumpingToTarget::Begin() {
    ArcJumpStep::Begin();
    Actor* caster = Caster();
    if (!caster) return;
    const Host::Vector3 start = caster->CachedTransform().position();
    // The target is read once, at begin. If it moves during the jump, the caster still lands where
    // it stood.
    Actor* target = caster->TargetFinder().CurrentTargetEnemy();
    // Unclamped: the target's own place. Without one it jumps in place.
    const Host::Vector3 landing = target ? target->CachedTransform().position() : start;
    caster->MovementEngine().SyncGraphicRotation((landing - start).normalized());
    Jump(*caster, landing);
}

// ---- ActorRandomTeleportTask

void ActorRandomTeleportTask::StagehostStart() {
    CasterEventStep::StagehostStart();
    ListenCasterEvent(_eventName);
}

void ActorRandomTeleportTask::Begin() {
    CasterEventStep::Begin();
    Actor* caster = Caster();
    if (!caster) return;
    caster->MovementEngine().SetIsMoving(false);
    // Kept after the step, as the chain's own hold: a later setter of the chain lets go.
    ChainLockHolds::Of(*this).Set(caster->MovementEngine().MovementLock(), true);
    // With an event name set, the teleport is left to OnCasterEvent. Without one the caster moves
    // now, and the step completes at once only if there is no animation; otherwise Run completes
    // it when the animation ends.
    if (!_eventName.empty()) return;
    Teleport(*caster);
    if (_animation.empty()) SetIsCompleted(true);
}

void ActorRandomTeleportTask::OnCasterEvent(const Host::Skeleton::Event&) {
    // Not bound to the run: the event and the animation decide.
    Actor* caster = Caster();
    // The same event can be raised by another of the caster's animations, so it counts only while
    // this step's own animation is playing.
    if (caster && caster->AnimationEngine().IsPlaying(_animation)) Teleport(*caster);
}

void ActorRandomTeleportTask::Run() {
    CasterEventStep::Run();
    Actor* caster = Caster();
    if (!caster || _animation.empty()) return;
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    animation.ChangeAnimation(_animation, false, false);
    // The completion flag belongs to whatever is playing, so the name is checked first; otherwise
    // the end of another animation could complete the step.
    if (animation.IsPlaying(_animation) && animation.IsCurrentAnimationComplete()) SetIsCompleted(true);
}

void ActorRandomTeleportTask::Teleport(Actor& caster) {
    if (_randomPosition) {
        // The drawn point replaces _destination, so Destination() reports the latest draw. With
        // _randomPosition off, the authored value stays and is used every time.
        _destination = Tallowpine::Math::MathUtils::RandomPointInBound2D(caster.MovementEngine().MovementBound());
        _destination.z = 0.f;
    }
    // The offset is added after the draw and is not stored: a destination of (2, 1, 0) with an
    // offset of (0, 0.5, 0) puts the caster at (2, 1.5, 0), while Destination() still gives (2, 1,
    // 0).
    caster.CachedTransform().SetPosition(_destination + _offset);
}

void ActorRandomTeleportTask::DeclareFields(Host::TypeBuilder<ActorRandomTeleportTask>& t) {
    t.Field("_animation", &ActorRandomTeleportTask::_animation)
        .Field("_eventName", &ActorRandomTeleportTask::_eventName)
        .Field("_destination", &ActorRandomTeleportTask::_destination)
        .Field("_randomPosition", &ActorRandomTeleportTask::_randomPosition)
        .Field("_offset", &ActorRandomTeleportTask::_offset);
    StepFields::BoundField(t, "_bound", &ActorRandomTeleportTask::_bound);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::ArcJumpStep, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::JumpToOffsetPosition, Framework::Skills::ArcJumpStep);
HOST_REGISTER_TYPE(Framework::Skills::JumpingToTarget, Framework::Skills::ArcJumpStep);
HOST_REGISTER_TYPE(Framework::Skills::ActorRandomTeleportTask, Framework::Skills::CasterEventStep);
