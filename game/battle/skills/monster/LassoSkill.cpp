/*
 * Runs a lasso cast as a small state machine whose flags are polled on each OnExecuting. OnCasting
 * picks the target and starts the casting animation, and an event in that animation leads to
 * Throw, which hands the loop to a tween. The tween's end only raises a flag; OnExecuting then
 * calls Land, which chooses between dragging the target and reeling the loop in. Either branch
 * ends the cast through SetIsExecuting(false), and OnExit clears the flags and timers so that the
 * next cast starts from nothing.
 */
#include "game/battle/skills/monster/LassoSkill.h"

#include <span>

#include "framework/util/MathUtils.h"
#include "game/battle/combat/projectiles/ProjectileMath.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/SkeletonAnimationExtension.h"
#include "game/battle/skills/monster/MonsterFields.h"
#include "game/battle/skills/steps/StepFields.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/effects/LineRenderer.h"
#include "host/skeleton/Skeleton.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Skills {

using Character::Actor;

namespace {

// Unity-style equality of two points: within 0.00001 of each other.
bool LassoSamePoint(Host::Vector3 a, Host::Vector3 b) { return (a - b).sqrMagnitude() <= 1e-10f; }

void ShowLassoPart(const Host::Handle<Host::Transform>& part, bool shown) {
    if (Host::Transform* t = part.get()) t->gameObject().SetActive(shown);
}

}  // namespace

void LassoSkill::StagehostAwake() {
    BaseSkill::StagehostAwake();
    _pts = std::array<Host::Vector3, 5>{};
    // Remembers the authored draw order, because Land lowers it on a miss and OnCasting has to put
    // it back.
    if (const Host::Effects::LineRenderer* rope = _lineRenderer.get()) _lassoSortingLayer = rope->sortingOrder;
    ShowRope(false);  // drawn only from a throw to the end of the cast
}

void LassoSkill::StagehostStart() {
    BaseSkill::StagehostStart();
    if (Actor* caster = Caster())
        _casterEvents.Listen(*caster, _eventThrowName, Character::AnimationEventCallback::Bind<&LassoSkill::OnThrow>(*this));
}

// The callback is bound to this very object, so it has to leave the caster's animation engine
// before the skill is gone.
void LassoSkill::OnDestroy() {
    _casterEvents.Stop();
    BaseSkill::OnDestroy();
}

// The target is fixed here for the whole cast; later steps read the handle and do not search
// again. With no current enemy the cast ends at once, before the caster's state or animation is
// touched.
void LassoSkill::OnCasting() {
    BaseSkill::OnCasting();
    Actor* caster = Caster();
    if (!caster) return;
    Actor* target = caster->TargetFinder().CurrentTargetEnemy();
    _target = Host::Handle<Actor>(target);
    if (Host::Effects::LineRenderer* rope = _lineRenderer.get()) rope->sortingOrder = _lassoSortingLayer;
    if (!target) {
        SetIsExecuting(false);
        return;
    }
    MonsterSkillRules::ChangeToCastSkillState(*caster);
    caster->MovementEngine().SyncGraphicRotation(target->CachedTransform().position() - caster->CachedTransform().position());
    caster->AnimationEngine().ChangeAnimation(CastingAnimation(), false, false);
}

// The caster's engine reports events of its other animations too, so only the one belonging to
// this cast may throw.
void LassoSkill::OnThrow(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (_casterEvents.IsCastEvent(*this, e)) Throw();
}

void LassoSkill::Throw() {
    Actor* caster = Caster();
    Actor* target = _target.get();
    Host::Transform* loop = _bulletLasso.get();
    Host::Transform* firePoint = _firePoint.get();
    if (!caster || !target || !loop || !firePoint) return;
    // The aim point is taken once. The loop does not follow the target during the flight, which is
    // why Land has to measure the distance again.
    _destination = target->CenterPosition();
    const Host::Vector3 from = firePoint->position();
    const Host::Vector3 to = _destination;
    loop->SetPosition(from);
    // The loop's art faces left: a throw to the right (or straight up) mirrors it.
    loop->SetRotation((to - from).normalized().x >= 0.f ? Host::Rotation::Flip() : Host::Rotation::identity());
    loop->gameObject().SetActive(true);
    ShowRope(true);
    Character::SkeletonAnimationExtension::ChangeAnimation(_lassoAnim.get(), "start", false, false);
    _isThrowing = true;
    // The arc rises above the fire point by the fire point's own height over the caster; the
    // doubled ends only shape the spline.
    const Host::Vector3 top{(from.x + to.x) / 2.f, from.y + (from.y - caster->CachedTransform().position().y), from.z};
    // With the fire point at (0, 1.5), the caster's position at height 0 and the target's centre
    // at (4, 1), top is (2, 3): halfway across, and 1.5 above the fire point.
    _pts = std::array<Host::Vector3, 5>{from, from, top, to, to};
    // The tween may finish after the skill is destroyed, so the callback holds a handle and checks
    // it instead of capturing this.
    const Host::Handle<LassoSkill> self(this);
    _tweenId = Host::Tweens::Path(*loop, std::span<const Host::Vector3>(_pts.data(), _pts.size()), _throwingDuration)
                   .SetEase(_tweeningType)
                   .OnComplete([self] {
                       if (LassoSkill* skill = self.get()) skill->_reachDest = true;
                   })
                   .id();
}

// A bone's world coordinates are relative to its skeleton, so the root transform turns them into a
// scene position. Without the root or the bone the fire point stands in, and without that the
// caster's own position.
Host::Vector3 LassoSkill::HandPosition(Actor& caster) {
    Host::Transform* root = _rootTrans.get();
    if (const Host::Skeleton::Bone* bone = root ? caster.AnimationEngine().FindBone(_handBoneName) : nullptr)
        return root->TransformPoint({bone->worldX(), bone->worldY(), 0.f});
    if (const Host::Transform* firePoint = _firePoint.get()) return firePoint->position();
    return caster.CachedTransform().position();
}

void LassoSkill::ShowRope(bool shown) {
    if (Host::Effects::LineRenderer* rope = _lineRenderer.get()) rope->SetEnabled(shown);
}

void LassoSkill::OnExecuting() {
    Actor* caster = Caster();
    Actor* target = _target.get();
    // Either actor can vanish between two updates; the cast then ends here, before anything below
    // dereferences them.
    if (!caster || !target) {
        ShowRope(false);
        SetIsExecuting(false);
        return;
    }
    Host::Transform* loop = _bulletLasso.get();
    const Host::Vector3 hand = HandPosition(*caster);
    if (Host::Effects::LineRenderer* rope = _lineRenderer.get()) {
        rope->SetPosition(0, hand);
        if (loop) rope->SetPosition(1, loop->position());
    }
    if (_isPullingStringBack) {
        // The step is speed times frame time: at speed 10 and a frame of 0.02 s the loop moves up
        // to 0.2 towards the hand, wherever the hand is now. Without a loop the result is the hand
        // itself, so the reeling ends at once.
        const Host::Vector3 back = loop ? Tallowpine::Bullet2D::ProjectileMath::MoveTowards(loop->position(), hand, _pullingBackSpeed * Host::Time::deltaTime()) : hand;
        if (loop) loop->SetPosition(back);
        if (LassoSamePoint(back, hand)) {
            _isPullingStringBack = false;
            SetIsExecuting(false);
            return;
        }
    }
    // Land clears _isThrowing, so it runs once per throw even though _reachDest stays set until
    // OnExit. After a catch the first Drag follows in this same update; after a miss the reeling
    // begins with the next one.
    if (_isThrowing && _reachDest) Land(*caster, *target);
    if (_success && !Drag(*caster, *target)) {
        _timer = 0.f;
        SetIsExecuting(false);
    }
}

void LassoSkill::Land(Actor& caster, Actor& target) {
    Host::Transform* loop = _bulletLasso.get();
    const Host::Vector3 landed = loop ? loop->position() : static_cast<Host::Vector3>(_destination);
    _isThrowing = false;
    // Compares squares to avoid a root. With an allowed offset of 0.5, a target 0.4 from the loop
    // is caught (0.16 against 0.25) and one 0.6 away is missed (0.36).
    if ((target.CenterPosition() - landed).sqrMagnitude() <= _allowTargetOffset * _allowTargetOffset) {
        _success = true;
        _isMoving = true;
        _currentMoveDest = Tallowpine::Math::MathUtils::RandomPointInBound2D(caster.MovementEngine().MovementBound());
        ShowLassoPart(_bulletLasso, false);
        ShowLassoPart(_successLasso, true);
        // The caught loop is scaled evenly by the target's width, so its art should be drawn for a
        // target of width 1.
        if (Host::Transform* caught = _successLasso.get()) caught->SetLocalScale(Host::Vector3{1.f, 1.f, 1.f} * target.Width());
        caster.AnimationEngine().ChangeAnimation("run", true, false);
        MonsterSkillRules::PutOnCaster(&caster, _modData, this);
        return;
    }
    caster.AnimationEngine().ChangeAnimation(_pullBackAnimationName, true, false);
    _isPullingStringBack = true;
    // Reeling in, the rope passes behind the caster.
    if (Host::Effects::LineRenderer* rope = _lineRenderer.get()) rope->sortingOrder = _lassoSortingLayer - 2;
    Character::SkeletonAnimationExtension::ChangeAnimation(_lassoAnim.get(), "thuday", true, false);
}

// Each call advances one update: first the catch time, then the leash, then the caster's dash or
// rest. The leash is applied during rests as well.
bool LassoSkill::Drag(Actor& caster, Actor& target) {
    const float dt = Host::Time::deltaTime();
    _timer = _timer + dt;
    if (_timer >= _lassoDuration) return false;
    const Host::Vector3 centre = target.CenterPosition();
    // The flying loop is hidden by now but still has to follow the target, since OnExecuting takes
    // the rope's far end from its position.
    if (Host::Transform* loop = _bulletLasso.get()) loop->SetPosition(centre);
    if (Host::Transform* caught = _successLasso.get()) caught->SetPosition(centre);
    const Host::Vector3 from = caster.CachedTransform().position();
    const Host::Vector3 offset = target.CachedTransform().position() - from;
    // Beyond the leash the target is put back on its edge in the same direction. With a maximum of
    // 3 and an offset of (6, 8), the unit direction is (0.6, 0.8) and the target lands at (1.8,
    // 2.4) from the caster.
    if (offset.sqrMagnitude() > _maxDistance * _maxDistance)
        target.MovementEngine().Teleport(from + offset.normalized() * _maxDistance);
    Character::IMovementEngine& movement = caster.MovementEngine();
    if (_isMoving) {
        movement.MoveTo(_currentMoveDest);
        // Arrival ends the dash; the rest is counted from the next update on.
        if (LassoSamePoint(caster.CachedTransform().position(), _currentMoveDest)) {
            _isMoving = false;
            caster.AnimationEngine().ChangeAnimation("idle", true, false);
        }
        return true;
    }
    movement.SetIsMoving(false);
    _restTimer = _restTimer + dt;
    // The rest is over: the timer goes back to zero for the next rest, and a new random point in
    // the movement bound starts another dash.
    if (_restTimer >= _restDuration) {
        _restTimer = 0.f;
        _isMoving = true;
        caster.AnimationEngine().ChangeAnimation("run", true, false);
        _currentMoveDest = Tallowpine::Math::MathUtils::RandomPointInBound2D(movement.MovementBound());
    }
    return true;
}

void LassoSkill::OnExit() {
    BaseSkill::OnExit();
    // A flight cut short must not finish later: its callback would raise _reachDest after the
    // reset below, and the next throw would land as soon as it began.
    Host::Tweens::Kill(_tweenId);
    _tweenId = 0;
    _timer = 0.f;
    _restTimer = 0.f;
    ShowLassoPart(_bulletLasso, false);
    ShowLassoPart(_successLasso, false);
    ShowRope(false);
    _isThrowing = false;
    _success = false;
    _isPullingStringBack = false;
    _reachDest = false;
    Actor* caster = Caster();
    // Takes off the modifier that Land put on; without this the bonus would outlast the cast. The
    // call is made after a miss as well.
    MonsterSkillRules::TakeOffCaster(caster, _modData);
    if (caster) caster->BackToDefaultState();
}

void LassoSkill::DeclareFields(Host::TypeBuilder<LassoSkill>& t) {
    // The strings are the keys under which template data is read, so renaming one breaks existing
    // templates. The RuntimeOnly members are left out.
    t.Field("_handBoneName", &LassoSkill::_handBoneName)
        .Field("_rootTrans", &LassoSkill::_rootTrans)
        .Field("_firePoint", &LassoSkill::_firePoint)
        .Field("_lineRenderer", &LassoSkill::_lineRenderer)
        .Field("_bulletLasso", &LassoSkill::_bulletLasso)
        .Field("_lassoAnim", &LassoSkill::_lassoAnim)
        .Field("_successLasso", &LassoSkill::_successLasso)
        .Field("_lassoDuration", &LassoSkill::_lassoDuration)
        .Field("_throwingDuration", &LassoSkill::_throwingDuration);
    StepFields::EaseField(t, "_tweeningType", &LassoSkill::_tweeningType);
    t.Field("_pullingBackSpeed", &LassoSkill::_pullingBackSpeed)
        .Field("_maxDistance", &LassoSkill::_maxDistance)
        .Field("_allowTargetOffset", &LassoSkill::_allowTargetOffset)
        .Field("_eventThrowName", &LassoSkill::_eventThrowName)
        .Field("_pullBackAnimationName", &LassoSkill::_pullBackAnimationName)
        .Field("_restDuration", &LassoSkill::_restDuration);
    MonsterFields::ModifierDataField(t, "_modData", &LassoSkill::_modData);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::LassoSkill, Framework::Skills::BaseSkill);
