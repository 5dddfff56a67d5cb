/*
 * Carries the dash through the cast cycle: OnCasting fixes the end point and takes the input hold,
 * OnExecuting moves towards that point or waits, and OnExit undoes the cast. Two flags link them:
 * _startDash lets the run begin and _blinked tells that the teleport has happened. They are set at
 * the cast when no event is named, otherwise by OnDashEvent when the animation event arrives.
 * Endings decided here go through SetIsExecuting(false), which leads to OnExit.
 */
#include "game/battle/skills/Dash.h"

#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonAfterImage.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

using Character::Actor;

void Dash::StagehostStart() {
    BaseSkill::StagehostStart();
    if (Actor* caster = Caster())
        _casterEvents.Listen(*caster, _eventName, Character::AnimationEventCallback::Bind<&Dash::OnDashEvent>(*this));
}

void Dash::OnDestroy() {
    // The callback is bound to this object, so listening stops before the base class tears it
    // down.
    _casterEvents.Stop();
    BaseSkill::OnDestroy();
}

void Dash::OnCasting() {
    BaseSkill::OnCasting();
    Actor* caster = Caster();
    if (!caster) return;
    // Flags left from the previous cast would let this one run, or count as blinked, before its
    // own event.
    _startDash = false;
    _blinked = false;
    _inputHold.Take(caster->Lock(Character::LockKind::Input));
    _startingPos = caster->CachedTransform().position();
    Character::IMovementEngine& movement = caster->MovementEngine();
    // Read before SetIsMoving(false) below, because the choice between movement and facing depends
    // on IsMoving.
    Host::Vector3 direction = movement.IsMoving() ? movement.CurrentDirection() : movement.FacingDirection();
    // A depth component would use up part of the length once normalized. From (2, 0, 0) facing (1,
    // 0, 0) with Distance 3, the end is (5, 0, 0) before Bound limits it.
    direction.z = 0.f;
    movement.SetIsMoving(false);
    _destination = movement.Bound(static_cast<Host::Vector3>(_startingPos) + direction.normalized() * Distance);
    if (auto* ghost = _ghostEffect.get()) ghost->SetGhosting(true);
    if (!_eventName.empty()) return;
    // Without an event the dash starts at once; a blink lands at its cast.
    _startDash = true;
    if (_blink) Teleport(*caster);
}

void Dash::Teleport(Actor& caster) {
    caster.MovementEngine().Teleport(_destination);
    _blinked = true;
}

void Dash::OnExecuting() {
    Actor* caster = Caster();
    if (!caster) {
        SetIsExecuting(false);
        return;
    }
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    animation.ChangeAnimation(CastingAnimation(), true, false);
    if (_blink) {
        // A blink is over once its casting animation has played out after the teleport.
        if (_blinked && (CastingAnimation().empty() ||
                         (animation.IsPlaying(CastingAnimation()) && animation.IsCurrentAnimationComplete())))
            SetIsExecuting(false);
        return;
    }
    if (!_startDash) return;
    // The run ends on arrival or as soon as MoveTo reports no movement, so a caster that can get
    // no closer does not stay in the skill.
    const bool moving = caster->MovementEngine().MoveTo(_destination, _speed);
    if (!moving || (caster->CachedTransform().position() - _destination).sqrMagnitude() <= Character::kArrivedSqrDistance)
        SetIsExecuting(false);
}

void Dash::OnDashEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor* caster = Caster();
    if (!caster || IsLocked() || !_casterEvents.IsCastEvent(*this, e)) return;
    if (_blink) Teleport(*caster);
    else _startDash = true;
}

// The exit event comes first; the clean-up after it.
void Dash::OnExit() {
    BaseSkill::OnExit();
    if (auto* ghost = _ghostEffect.get()) ghost->SetGhosting(false);
    _inputHold.Release();
    if (Actor* caster = Caster()) {
        caster->AnimationEngine().ChangeAnimation("idle", true, false);
        caster->BackToDefaultState();
    }
}

void Dash::DeclareFields(Host::TypeBuilder<Dash>& t) {
    // The built-in monsters name the distance as the dodge and pursuit states read it.
    t.Field("_distance", &Dash::Distance)
        .Field("Distance", &Dash::Distance)
        .Field("_blink", &Dash::_blink)
        .Field("_speed", &Dash::_speed)
        .Field("_eventName", &Dash::_eventName)
        .Field("_ghostEffect", &Dash::_ghostEffect);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::Dash, Framework::Skills::BaseSkill);
