/*
 * Carries out skill steps that hurt enemies or shift the caster, driven by step calls, physics
 * contacts and subscribed events. The steps that strike get their dealer from
 * StepRules::StepDealer and write their skill id into its damage source just before the blow,
 * because steps can share one dealer. TriggerDamage and AnimatedCharge tie the dealer to the
 * caster's damage at start and release it on destroy, handing the same flag to both calls. Event
 * subscriptions are paired too: enable with disable, Begin with End, or start with destroy, so
 * that no callback outlives its step.
 */
#include "game/battle/skills/steps/ContactSteps.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/skills/steps/StepRules.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Skills {

namespace {

// Compares addresses over the caster's current enemy list, so the cost grows with that list. A
// handle whose actor is gone yields null and matches nothing.
bool ContactStepIsCastersEnemy(const Character::Actor& caster, const Character::Actor& actor) {
    for (const Character::ActorHandle& enemy : caster.TargetFinder().Enemies())
        if (enemy.get() == &actor) return true;
    return false;
}

// Looks for the actor on the touching object itself, not on its parents. Null means the object is
// gone or carries no actor, and callers ignore such contacts.
Character::Actor* ContactStepActor(const Host::Physics::Contact2D& contact) {
    Host::GameObject* other = contact.otherGameObject.get();
    return other ? other->GetComponent<Character::Actor>() : nullptr;
}

}  // namespace

// ---- TriggerDamage

Damage::DamageDealer& TriggerDamage::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

void TriggerDamage::StagehostStart() {
    SkillTask::StagehostStart();
    if (Character::Actor* caster = Caster()) StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
}

// Releases the dealer while the step is still intact, before the base teardown. The caster goes in
// as a pointer because it may already be gone.
void TriggerDamage::OnDestroy() {
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

// Contacts can be reported while the step is idle, hence the IsRunning test. No record of past
// hits is kept, so an enemy that leaves the trigger and enters again is hit again.
void TriggerDamage::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Character::Actor* caster = Caster();
    Character::Actor* actor = ContactStepActor(contact);
    if (!IsRunning || !caster || !actor || !ContactStepIsCastersEnemy(*caster, *actor)) return;
    OwnDealer().DamageSource().SkillId = SkillId();
    OwnDealer().DealDamage(*caster, *actor);
}

// Here and in the steps below, only the settings are declared; the RuntimeOnly members are left
// out.
void TriggerDamage::DeclareFields(Host::TypeBuilder<TriggerDamage>& t) { t.Field("_damageDealer", &TriggerDamage::_damageDealer); }

// ---- TriggerDamageOvertime

Damage::DamageDealer& TriggerDamageOvertime::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

// Caches the collider found on the step's own object. Without one the timers still run and the
// step still completes, but DamagePass hits nobody.
void TriggerDamageOvertime::StagehostAwake() {
    SkillTask::StagehostAwake();
    _col = gameObject().GetComponent<Host::Physics::Collider2D>();
}

// Both timers start at zero, so the first pass comes after a full period, not at the start of the
// step.
void TriggerDamageOvertime::Begin() {
    SkillTask::Begin();
    _durationTimer = 0.f;
    _periodTimer = 0.f;
}

void TriggerDamageOvertime::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    // The fixed physics step, whatever the frame rate.
    const float step = Host::Time::fixedDeltaTime();
    _durationTimer = _durationTimer + step;
    _periodTimer = _periodTimer + step;
    // Decided before the pass but acted on after it, so a period that ends together with the
    // duration still hits. With a step of 0.25, a period of 0.5 and a duration of 1, the second
    // and fourth Run both deal damage, and the fourth then completes.
    const bool done = _durationTimer >= _duration;
    if (done) _durationTimer = 0.f;
    if (_periodTimer >= _period) {
        // The overshoot is dropped, not carried over. With a fixed step of 0.02 and the default
        // period of 0.25, a pass comes every 13 Runs (0.26), so the default duration of 1 fits
        // three passes, not four.
        _periodTimer = 0.f;
        DamagePass(*caster);
    }
    if (done) SetIsCompleted(true);
}

void TriggerDamageOvertime::DamagePass(Character::Actor& caster) {
    const Host::Physics::Collider2D* col = _col.get();
    if (!col) return;
    Damage::DamageDealer& dealer = OwnDealer();
    dealer.DamageSource().SkillId = SkillId();
    for (const Character::ActorHandle& enemy : caster.TargetFinder().Enemies()) {
        Character::Actor* actor = enemy.get();
        if (!actor) continue;
        const Host::Vector3 at = actor->CachedTransform().position();
        // Tests the enemy's position as a single point. An enemy whose body reaches into the
        // collider while its position lies outside is not hit.
        if (col->OverlapPoint({at.x, at.y})) dealer.DealDamage(caster, *actor);
    }
}

void TriggerDamageOvertime::DeclareFields(Host::TypeBuilder<TriggerDamageOvertime>& t) {
    t.Field("_duration", &TriggerDamageOvertime::_duration)
        .Field("_period", &TriggerDamageOvertime::_period)
        .Field("_damageDealer", &TriggerDamageOvertime::_damageDealer);
}

// ---- DealDamageTask

Damage::DamageDealer& DealDamageTask::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

// Finishes within Begin whether or not a caster and target exist, so a missing target costs the
// blow but does not hold up the step.
void DealDamageTask::Begin() {
    SkillTask::Begin();
    if (Character::Actor* caster = Caster())
        if (Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy()) {
            OwnDealer().DamageSource().SkillId = SkillId();
            OwnDealer().DealDamage(*caster, *target);
        }
    SetIsCompleted(true);
}

void DealDamageTask::DeclareFields(Host::TypeBuilder<DealDamageTask>& t) { t.Field("_damageDealer", &DealDamageTask::_damageDealer); }

// ---- ApplyDamageEffect

Damage::DamageDealer& ApplyDamageEffect::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

// With no effect set the dealer stays as it was, and the step completes all the same.
void ApplyDamageEffect::Begin() {
    SkillTask::Begin();
    if (Damage::BaseDamageEffect* effect = _damageEffect.get()) OwnDealer().AddEffect(*effect);  // once per dealer
    SetIsCompleted(true);
}

void ApplyDamageEffect::DeclareFields(Host::TypeBuilder<ApplyDamageEffect>& t) {
    t.Field("_damageDealer", &ApplyDamageEffect::_damageDealer).Field("_damageEffect", &ApplyDamageEffect::_damageEffect);
}

// ---- KnockbackOnHitTask

void KnockbackOnHitTask::StagehostEnable() {
    // The subscription lasts as long as the step is enabled, not just while it runs, so OnHitTag
    // has to check IsRunning itself.
    SkillTask::StagehostEnable();
    _hitTag = Tallowpine::EventSystem::Subscription("hittag", HitTagCallback::Bind<&KnockbackOnHitTask::OnHitTag>(*this));
}

void KnockbackOnHitTask::StagehostDisable() {
    _hitTag.Reset();
    SkillTask::StagehostDisable();
}

// Hits from an earlier run do not count towards the next push.
void KnockbackOnHitTask::Begin() {
    SkillTask::Begin();
    _hitCounter = 0;
}

void KnockbackOnHitTask::OnHitTag(Character::Actor* attacker, Character::Actor* target, int) {
    Character::Actor* caster = Caster();
    // The event reports hits on other actors too, so those whose target is not this caster are
    // dropped. Hits without an attacker are not counted either, as there would be no direction to
    // push in.
    if (!IsRunning || !attacker || !caster || target != caster) return;
    _hitCounter = _hitCounter + 1;
    // With a period of 3, the first two hits only count, and the third pushes and starts again
    // from 0. A period of 0 or less is never matched, because the counter is at least 1 here, so
    // it turns the push off.
    if (_hitCounter != _hitNumberPeriod) return;
    _hitCounter = 0;
    const Host::Vector3 own = caster->CachedTransform().position();
    // The push runs along the line from attacker to caster. With the caster at (5, 0), the
    // attacker at (3, 0) and a distance of 1, the caster ends at (6, 0).
    _dest = own + (own - attacker->CachedTransform().position()).normalized() * _distance;
    caster->MovementEngine().MoveTweening(_dest, _knockbackDuration, nullptr, true, false, Host::EaseType::Linear);
}

void KnockbackOnHitTask::DeclareFields(Host::TypeBuilder<KnockbackOnHitTask>& t) {
    t.Field("_hitNumberPeriod", &KnockbackOnHitTask::_hitNumberPeriod)
        .Field("_distance", &KnockbackOnHitTask::_distance)
        .Field("_knockbackDuration", &KnockbackOnHitTask::_knockbackDuration);
}

// ---- AnimatedCharge

Damage::DamageDealer& AnimatedCharge::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

void AnimatedCharge::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
    _moveEventData = caster->AnimationEngine().FindEvent("move");
    // Kept off until Begin. OnTriggerEnter2D has no IsRunning test and relies on this switch to
    // keep an idle step from hurting anyone.
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

// Does nothing when already in the wanted state, so End followed by OnDestroy unsubscribes once
// and a repeated Begin cannot subscribe twice. The handler is built the same way for both
// branches, so removal names the same object and method as the subscription.
void AnimatedCharge::Listen(bool on) {
    Character::Actor* caster = Caster();
    if (!caster || _listening == on) return;
    const auto handler = Character::AnimationEventCallback::Bind<&AnimatedCharge::OnAnimationEvent>(*this);
    if (on) caster->AnimationEngine().SubscribeEvent(handler);
    else caster->AnimationEngine().UnsubcribeEvent(handler);
    _listening = on;
}

// A step destroyed in mid-charge may not have had its End, and the animation engine would keep a
// callback into a dead object.
void AnimatedCharge::OnDestroy() {
    Listen(false);
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

void AnimatedCharge::Begin() {
    SkillTask::Begin();
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(true);
    Listen(true);
}

void AnimatedCharge::End() {
    SkillTask::End();
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
    Listen(false);
}

// The animation sets the length of the charge: the step completes once it has played to its end,
// however far the strides have carried the caster.
void AnimatedCharge::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (caster && !IsCompleted() && StepRules::PlayedToEnd(*caster, _animation)) SetIsCompleted(true);
}

void AnimatedCharge::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    if (!caster || !StepRules::IsStepEvent(*caster, e, _moveEventData, _animation)) return;
    // A new stride replaces the rest of the last one.
    Host::Tweens::Kill(_tweenId);
    Character::IMovementEngine& movement = caster->MovementEngine();
    // Stride length and time both come from the event. At time scale 1, a float value of 150 and
    // an int value of 30 move the caster 2 units forward in 0.5. The start is where the caster
    // stands now, even if the last stride was cut short.
    const Host::Vector3 to = caster->CachedTransform().position() + movement.FacingDirection() * (e.floatValue / 75.f);
    const float duration = static_cast<float>(e.intValue) / 60.f * caster->AnimationEngine().TimeScale();
    _tweenId = movement.MoveTweening(to, duration, nullptr, false, false, Host::EaseType::Linear);
}

void AnimatedCharge::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Character::Actor* caster = Caster();
    Character::Actor* actor = ContactStepActor(contact);
    // Enemies are told by layer here, not by the target finder's list as in TriggerDamage.
    if (!caster || !actor || !Host::Physics::MaskContains(caster->EnemyLayerMask(), contact.otherLayer)) return;
    if (Host::GameObject* effect = _hitEffect.get())
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, actor->CenterPosition(), Host::Rotation::identity());
    OwnDealer().DamageSource().SkillId = SkillId();
    OwnDealer().DealDamage(*caster, *actor);
}

void AnimatedCharge::DeclareFields(Host::TypeBuilder<AnimatedCharge>& t) {
    t.Field("_damageDealer", &AnimatedCharge::_damageDealer)
        .Field("_hitEffect", &AnimatedCharge::_hitEffect)
        .Field("_animation", &AnimatedCharge::_animation)
        .Field("_collider", &AnimatedCharge::_collider);
}

// ---- TeleporNextToEnemy

void TeleporNextToEnemy::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    // With no event name there is nothing to wait for, and Begin teleports directly. Otherwise the
    // subscription holds until OnDestroy, across all runs of the step.
    if (!caster || _eventName.empty() || _listening) return;
    _eventData = caster->AnimationEngine().FindEvent(_eventName);
    caster->AnimationEngine().SubscribeEvent(Character::AnimationEventCallback::Bind<&TeleporNextToEnemy::OnAnimationEvent>(*this));
    _listening = true;
}

void TeleporNextToEnemy::OnDestroy() {
    if (Character::Actor* caster = Caster(); caster && _listening)
        caster->AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Bind<&TeleporNextToEnemy::OnAnimationEvent>(*this));
    SkillTask::OnDestroy();
}

void TeleporNextToEnemy::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    caster->MovementEngine().SetIsMoving(false);
    // The shared direct setting: the caster's states release it, never this step.
    caster->MovementEngine().SetLockMovement(true);
    // A named event leaves the teleport to OnAnimationEvent. Without one it happens now, and the
    // step completes at once unless Run has an animation to wait for.
    if (!_eventName.empty()) return;
    Teleport();
    if (_animation.empty()) SetIsCompleted(true);
}

void TeleporNextToEnemy::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (caster && !IsCompleted() && !_animation.empty() && StepRules::PlayedToEnd(*caster, _animation)) SetIsCompleted(true);
}

void TeleporNextToEnemy::Teleport() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy();
    _target = target;
    if (!target) return;
    // Half the caster's width is added beyond the target's edge so the two stand side by side.
    // With a caster 2 wide and a target facing (1, 0), a front position of (5, 0) gives (6, 0),
    // and a rear position of (3, 0) gives (2, 0).
    const Host::Vector3 facing = target->MovementEngine().FacingDirection() * (caster->Width() * 0.5f);
    const Host::Vector3 to = _front ? target->FrontPosition() + facing : target->RearPosition() - facing;
    caster->MovementEngine().Teleport(to);
    // Must follow the teleport, since the side on which the target lies depends on the new
    // position.
    if (_lookAtTarget) caster->MovementEngine().LookAt(target->CachedTransform().position());
}

void TeleporNextToEnemy::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    // Whenever the animation plays, in the step or not.
    Character::Actor* caster = Caster();
    if (caster && StepRules::IsStepEvent(*caster, e, _eventData, _animation)) Teleport();
}

void TeleporNextToEnemy::DeclareFields(Host::TypeBuilder<TeleporNextToEnemy>& t) {
    t.Field("_animation", &TeleporNextToEnemy::_animation)
        .Field("_eventName", &TeleporNextToEnemy::_eventName)
        .Field("_front", &TeleporNextToEnemy::_front)
        .Field("_lookAtTarget", &TeleporNextToEnemy::_lookAtTarget);
}

}  // namespace Framework::Skills

// Each step is registered with SkillTask as its base; the trigger listener interface of
// TriggerDamage and AnimatedCharge is not named here.
HOST_REGISTER_TYPE(Framework::Skills::TriggerDamage, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::TriggerDamageOvertime, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::DealDamageTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ApplyDamageEffect, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::KnockbackOnHitTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::AnimatedCharge, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::TeleporNextToEnemy, Framework::Skills::SkillTask);
