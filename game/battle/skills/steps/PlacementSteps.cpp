/*
 * Small skill steps that place, turn, scale or move a transform. Most do their work in Begin and
 * complete there, so the next step need not wait; those that start a tween complete from its
 * callback, and the ground bounce loops until End stops it. Steps that need the caster's target
 * derive from SkillTask, the others from the plain Task. Unset handles are tested before use, and
 * the steps that finish in Begin complete even when there was nothing to move.
 */
#include "game/battle/skills/steps/PlacementSteps.h"

#include <cmath>

#include "framework/util/MathUtils.h"
#include "game/battle/actors/movement/BaseGridMovementEngine.h"
#include "game/battle/skills/steps/StepFields.h"
#include "host/core/GameObject.h"
#include "host/core/Rotation.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::Math::MathUtils;

namespace {
constexpr float kRadiansToDegrees = 57.29577951308232f;

// Gives a pointer to the engine's own bound, or null when no engine is set, so callers can test
// bound and transform in one condition.
Host::Bound2D* BoundOf(const Host::Handle<Character::BaseGridMovementEngine>& engine) {
    Character::BaseGridMovementEngine* e = engine.get();
    return e ? &e->MovementBound() : nullptr;
}
}  // namespace

// Without a target or a transform nothing moves, and the transform stays where it was last put.
void SetPositionAtTarget::Place() {
    Actor* caster = Caster();
    Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    if (target && _trans) _trans->SetPosition(target->CachedTransform().position() + _offset);
}

void SetPositionAtTarget::Begin() {
    SkillTask::Begin();
    Place();
    SetIsCompleted(true);
}

// Begin has already marked the step complete, yet each Run places the transform again, so it
// follows the target for as long as the step is run.
void SetPositionAtTarget::Run() {
    SkillTask::Run();
    Place();
}

void SetPositionAtTarget::DeclareFields(Host::TypeBuilder<SetPositionAtTarget>& t) {
    t.Field("_trans", &SetPositionAtTarget::_trans).Field("_offset", &SetPositionAtTarget::_offset);
}

void SetPositionRandomInBound::Begin() {
    Task::Begin();
    if (Host::Bound2D* bound = BoundOf(gridMovementEngine); bound && _transform)
        _transform->SetPosition(MathUtils::RandomPointInBound2D(*bound));
    SetIsCompleted(true);
}

void SetPositionRandomInBound::DeclareFields(Host::TypeBuilder<SetPositionRandomInBound>& t) {
    t.Field("gridMovementEngine", &SetPositionRandomInBound::gridMovementEngine).Field("_transform", &SetPositionRandomInBound::_transform);
}

void SetLocalPosition::Begin() {
    Task::Begin();
    if (_transform) _transform->SetLocalPosition(_localPosition);
    SetIsCompleted(true);
}

void SetLocalPosition::DeclareFields(Host::TypeBuilder<SetLocalPosition>& t) {
    t.Field("_transform", &SetLocalPosition::_transform).Field("_localPosition", &SetLocalPosition::_localPosition);
}

// Copies the world position, so the two transforms may have different parents.
void SyncPosition::Begin() {
    Task::Begin();
    if (_source && _target) _target->SetPosition(_source->position());
    SetIsCompleted(true);
}

void SyncPosition::DeclareFields(Host::TypeBuilder<SyncPosition>& t) {
    t.Field("_source", &SyncPosition::_source).Field("_target", &SyncPosition::_target);
}

// The offset reaches the random pick as pairs of opposite sign, x before y: an offset of (1, 2) is
// passed as 1, -1, 2, -2.
void RandomPosition::Begin() {
    Task::Begin();
    if (Host::Bound2D* bound = BoundOf(gridMovementEngine); bound && _transform)
        _transform->SetPosition(MathUtils::RandomPointInBound2D(*bound, _offset.x, -_offset.x, _offset.y, -_offset.y));
    SetIsCompleted(true);
}

void RandomPosition::DeclareFields(Host::TypeBuilder<RandomPosition>& t) {
    t.Field("gridMovementEngine", &RandomPosition::gridMovementEngine)
        .Field("_transform", &RandomPosition::_transform)
        .Field("_offset", &RandomPosition::_offset);
}

void RandomOffsetInBound::Begin() {
    Task::Begin();
    if (Host::Transform* trans = _trans.get()) {
        // Going back to the parent's origin first keeps offsets from adding up: each use picks a
        // point around the parent, not around the place chosen last time.
        trans->SetLocalPosition({});
        trans->SetPosition(trans->position() + MathUtils::RandomPointInBound2D(_offsetBound));
    }
    SetIsCompleted(true);
}

void RandomOffsetInBound::DeclareFields(Host::TypeBuilder<RandomOffsetInBound>& t) {
    t.Field("_trans", &RandomOffsetInBound::_trans);
    StepFields::BoundField(t, "_offsetBound", &RandomOffsetInBound::_offsetBound);
}

// Only the height changes; x and z are read from the current position and written back.
void RandomY::Begin() {
    Task::Begin();
    if (Host::Transform* trans = _transform.get()) {
        Host::Vector3 p = trans->position();
        p.y = Host::Random::Range(_minY, _maxY);
        trans->SetPosition(p);
    }
    SetIsCompleted(true);
}

void RandomY::DeclareFields(Host::TypeBuilder<RandomY>& t) {
    t.Field("_transform", &RandomY::_transform).Field("_minY", &RandomY::_minY).Field("_maxY", &RandomY::_maxY);
}

void LookAtTarget2D::Begin() {
    SkillTask::Begin();
    Actor* caster = Caster();
    Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    if (Host::Transform* trans = _transform.get(); trans && target) {
        const Host::Vector3 from = trans->position();
        const Host::Vector3 to = target->CachedTransform().position();
        // Points the transform's x axis at the target: from (0, 0) to a target at (0, 2) the angle
        // is 90 degrees, and to one at (-3, 0) it is 180.
        trans->SetRotation(Host::Rotation::Euler(std::atan2(to.y - from.y, to.x - from.x) * kRadiansToDegrees));
    }
    SetIsCompleted(true);
}

void LookAtTarget2D::DeclareFields(Host::TypeBuilder<LookAtTarget2D>& t) { t.Field("_transform", &LookAtTarget2D::_transform); }

void SetRotationTask::Begin() {
    Task::Begin();
    // The editor's order: z first, then x, then y. On the battle plane a turn about x or y is a
    // half turn or none (the nearest one is taken): about y it mirrors, about x it mirrors and
    // turns upside down.
    if (Host::Transform* trans = _trans.get()) {
        // Drops the sign and whole turns, then asks whether the angle is nearer to 180 than to 0
        // or 360. 170 and -200 count as a half turn; 90 and 450 do not, because the comparison is
        // strict at exactly 90 away.
        const auto halfTurn = [](float degrees) {
            const float a = std::fmod(std::fabs(degrees), 360.f);
            return std::fabs(a - 180.f) < 90.f;
        };
        Host::Rotation rotation = Host::Rotation::Euler(_angle.z);
        // Each further turn is multiplied on the left, so it acts after those already in the
        // rotation. Swapping these lines or the operands would change the order of turns.
        if (halfTurn(_angle.x)) rotation = Host::Rotation(true, 180.f) * rotation;
        if (halfTurn(_angle.y)) rotation = Host::Rotation::Flip() * rotation;
        trans->SetRotation(rotation);
    }
    SetIsCompleted(true);
}

void SetRotationTask::DeclareFields(Host::TypeBuilder<SetRotationTask>& t) {
    t.Field("_angle", &SetRotationTask::_angle).Field("_trans", &SetRotationTask::_trans);
}

// A duration of zero or less sets the scale at once and completes. Otherwise the step stays open
// until the tween ends.
void SetScaleTask::Begin() {
    Task::Begin();
    Host::Transform* trans = _transform.get();
    if (!trans || _duration <= 0.f) {
        if (trans) trans->SetLocalScale(_scale);
        SetIsCompleted(true);
        return;
    }
    // The callback holds a handle and not a bare pointer, because the tween may finish after the
    // step is gone; an empty handle then skips the completion.
    Host::Tweens::Scale(*trans, _scale, _duration).OnComplete([self = Host::Handle<SetScaleTask>(this)] {
        if (SetScaleTask* step = self.get()) step->SetIsCompleted(true);
    });
}

void SetScaleTask::DeclareFields(Host::TypeBuilder<SetScaleTask>& t) {
    t.Field("_transform", &SetScaleTask::_transform).Field("_scale", &SetScaleTask::_scale).Field("_duration", &SetScaleTask::_duration);
}

void MoveLocalTask::Begin() {
    Task::Begin();
    StartMove();
}

// Kept apart from Begin because it is also registered as a message, so the move can be started by
// name. With no transform it completes, so a sequence is not held up.
void MoveLocalTask::StartMove() {
    Host::Transform* trans = transform_.get();
    if (!trans) {
        SetIsCompleted(true);
        return;
    }
    // The move begins at the authored start, wherever the transform was before, so repeated uses
    // follow the same line.
    trans->SetLocalPosition(startLocalPosition);
    Host::Tweens::LocalMove(*trans, endLocalPosition, time).SetEase(TweenType).OnComplete([self = Host::Handle<MoveLocalTask>(this)] {
        if (MoveLocalTask* step = self.get()) step->SetIsCompleted(true);
    });
}

void MoveLocalTask::DeclareFields(Host::TypeBuilder<MoveLocalTask>& t) {
    // The declared name is "transform", without the trailing underscore of the member.
    t.Field("transform", &MoveLocalTask::transform_)
        .Field("startLocalPosition", &MoveLocalTask::startLocalPosition)
        .Field("endLocalPosition", &MoveLocalTask::endLocalPosition)
        .Field("time", &MoveLocalTask::time);
    StepFields::EaseField(t, "TweenType", &MoveLocalTask::TweenType);
}

// The buffer has two places more than the authored path: one for the starting point and one for
// the repeated last point.
void FollowPathTask::StagehostAwake() {
    Task::StagehostAwake();
    _path.assign(_localPath.size() + 2, Host::Vector3{});
}

void FollowPathTask::Begin() {
    Task::Begin();
    Host::Transform* trans = _transform.get();
    if (!trans) {
        SetIsCompleted(true);
        return;
    }
    const std::size_t n = _localPath.size();
    // Sizes the buffer again if the authored path has changed length since it was made; the writes
    // below go up to index n + 1.
    if (_path.size() != n + 2) _path.assign(n + 2, Host::Vector3{});
    const Host::Vector3 start = trans->position();
    _path[0] = start;
    // Authored points are offsets from the starting position, not from each other. Starting at (2,
    // 0, 0) with offsets (1, 0, 0) and (3, 1, 0), the buffer becomes (2, 0, 0), (3, 0, 0), (5, 1,
    // 0), (5, 1, 0). With no offsets it holds the start twice.
    for (std::size_t i = 1; i <= n; ++i) _path[i] = _localPath[i - 1] + start;
    _path[n + 1] = _path[n];
    // The ease is the tween engine's default, as nothing sets one.
    Host::Tweens::Path(*trans, _path.value(), _duration).OnComplete([self = Host::Handle<FollowPathTask>(this)] {
        if (FollowPathTask* step = self.get()) step->SetIsCompleted(true);
    });
}

void FollowPathTask::DeclareFields(Host::TypeBuilder<FollowPathTask>& t) {
    t.Field("_transform", &FollowPathTask::_transform)
        .Field("_bouncingPathRoot", &FollowPathTask::_bouncingPathRoot)
        .Field("_duration", &FollowPathTask::_duration)
        .Field("_localPath", &FollowPathTask::_localPath);
}

// Never completes by itself, since the tween loops forever; whatever runs the step has to end it.
// The local position is cleared first so that the bounce swings between 0 and _bounceHeight.
void BounceGroundTask::Begin() {
    Task::Begin();
    Host::Transform* trans = _transform.get();
    if (!trans) return;
    trans->SetLocalPosition({});
    _tweenId = Host::Tweens::LocalMoveY(*trans, _bounceHeight, _bounceDuration)
                   .SetEase(_easeType)
                   .SetLoops(Host::kLoopForever, Host::LoopType::Yoyo)
                   .id();
}

// The endless tween is killed before the position is cleared, or it would go on moving the
// transform. Clearing matters because the kill can come at any height of the bounce.
void BounceGroundTask::End() {
    Task::End();
    Host::Tweens::Kill(_tweenId);
    if (Host::Transform* trans = _transform.get()) trans->SetLocalPosition({});
}

void BounceGroundTask::DeclareFields(Host::TypeBuilder<BounceGroundTask>& t) {
    t.Field("_transform", &BounceGroundTask::_transform)
        .Field("_bounceHeight", &BounceGroundTask::_bounceHeight)
        .Field("_bounceDuration", &BounceGroundTask::_bounceDuration);
    StepFields::EaseField(t, "_easeType", &BounceGroundTask::_easeType);
}

}  // namespace Framework::Skills

// The base named here matches the one each class derives from; this step and LookAtTarget2D need
// SkillTask for Caster.
HOST_REGISTER_TYPE(Framework::Skills::SetPositionAtTarget, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::SetPositionRandomInBound, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetLocalPosition, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SyncPosition, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::RandomPosition, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::RandomOffsetInBound, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::RandomY, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::LookAtTarget2D, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::SetRotationTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetScaleTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::MoveLocalTask, Tallowpine::TaskManagement::Task)
    .Message("StartMove", &Framework::Skills::MoveLocalTask::StartMove);
HOST_REGISTER_TYPE(Framework::Skills::FollowPathTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::BounceGroundTask, Tallowpine::TaskManagement::Task);
