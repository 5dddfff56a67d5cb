/*
 * Carries out what a hit leaves on an actor, from the flinch to the delayed blast and the paused
 * cooldowns. StartStatus calls the base version first and then reaches for an actor; what it takes
 * there, such as a lock, a stat link, an event subscription or a stopped timer, is given back when
 * the status ends. The hit listeners compare the actors passed to them with the one remembered at
 * the start and do nothing on a mismatch. Actors, skills and prefabs are kept as handles and
 * tested before use, because they can be gone by the time an event or the end arrives.
 */
#include "game/battle/status/HitReactionStatuses.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/core/CombatEvents.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/skills/BaseSkill.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonData.h"
#include "host/tween/Tween.h"

namespace Framework::Status {

using Character::AnimationEventCallback;
using Tallowpine::EventSystem::Subscription;

namespace {

// These strings are matched at run time against skeleton animations and events, actor tags and a
// messenger event, so a changed spelling breaks the link without a compile error.
constexpr const char* kHit = "hit";
constexpr const char* kHitOnAir = "hit-on-air";
constexpr const char* kKnockMoveEvent = "move";
constexpr const char* kOnGrounded = "OnGrounded";
constexpr const char* kHealthZero = "hzero";
// Above this the target is still in the air when its hurt ends, and falls.
constexpr float kFallHeight = 0.05f;
constexpr int kExplodeTargets = 10;

// An empty handle spawns nothing, so an effect left unset in data is allowed.
void SpawnAt(const Host::Handle<Host::GameObject>& effect, Host::Vector3 position) {
    if (auto* prefab = effect.get())
        Tallowpine::Pooling::PoolManager::SpawnObject(*prefab, position, Host::Rotation::identity());
}

// Empty entries are skipped because calling an empty std::function throws.
void Invoke(const StatusCallbacks& callbacks) {
    for (const auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace

// ---- Hurt

Hurt::~Hurt() {
    // The subscribed callback is bound to this object, so it must be gone before the object is;
    // this also covers a status destroyed without reaching its end.
    Unsubscribe();
    CancelTween();
}

// A target already on the ground refuses the hurt. A null target is accepted here, and StartStatus
// then leaves early.
bool Hurt::ValidateAddingCondition(Actor*, Actor* target) { return !(target && target->Tags().HasTag(kOnGrounded)); }

void Hurt::StartStatus() {
    BaseStatus::StartStatus();
    Actor* target = Target();
    if (!target) return;
    Actor* source = Source();
    Host::Vector3 direction = target->MovementEngine().FacingDirection();
    if (source) {
        const Host::Vector3 d = source->CachedTransform().position() - target->CachedTransform().position();
        // Closer than the target's own width, the line between the two says little about the side
        // the hit came from, and at distance zero it has no direction at all. The reverse of the
        // source's facing is used instead: with width 1 and distance 0.4, a source facing (1, 0,
        // 0) turns the target to (-1, 0, 0).
        direction = d.magnitude() >= target->Width() ? d.normalized() : source->MovementEngine().FacingDirection() * -1.f;
    }
    // Cleared before the choice below so that a hit in the air ignores move events even when a
    // subscription from an earlier ground hit is still in place.
    _moveEventData = nullptr;
    if (target->CachedTransform().position().y > 0.f) {
        _animation = kHitOnAir;
    } else {
        _animation = kHit;
        _moveEventData = target->AnimationEngine().FindEvent(kKnockMoveEvent);
        // A restart on the same target keeps its subscription, since a second one would deliver
        // the same event twice; a different target first loses the old one.
        if (_subscribed.get() != target) {
            Unsubscribe();
            target->AnimationEngine().SubscribeEvent(AnimationEventCallback::Bind<&Hurt::OnAnimationEvent>(*this));
            _subscribed = Host::Handle<Actor>(*target);
        }
    }
    target->MovementEngine().SyncGraphicRotation(direction);
}

void Hurt::Execute() {
    Actor* target = Target();
    if (!target || target->IsDead()) {
        Stop();
        return;
    }
    // Repeated every frame, so a skill or state begun during the hurt is cut off again on the next
    // step.
    target->SkillEngine().InterrupAllSkills();
    target->ChangeToEmptyState();
    target->SetIsHurt(true);
    auto& animation = target->AnimationEngine();
    // The order matters: completion is asked for only once the call reports true for the hit
    // animation, so the end of some other clip isn't taken for the end of the hurt.
    if (animation.ForceEnsureSetAnimation(_animation, false, false) && animation.IsCurrentAnimationComplete()) Stop();
}

void Hurt::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor* target = Target();
    // The event is recognised by the identity of its data pointer, which StartStatus looked up in
    // this target's skeleton, and not by comparing names.
    if (!allowMoveBack || !target || !_moveEventData || e.data != _moveEventData) return;
    auto& animation = target->AnimationEngine();
    if (!animation.IsPlaying(kHit)) return;
    // A clip may raise the event more than once; the earlier shove is dropped so that two tweens
    // don't pull at the same position.
    CancelTween();
    // The event's integer is a length in frames and its float an unscaled distance along the
    // facing direction. A value of 12 therefore lasts as long as 12 frames of the animation take.
    const float duration = animation.FrameToSeconds(e.intValue);
    const float distance = e.floatValue * Character::SkeletonAnimationEngineBase::DistanceScale;
    auto& movement = target->MovementEngine();
    const Host::Vector3 to = target->CachedTransform().position() + movement.FacingDirection() * distance;
    _tweenId = movement.MoveTweening(to, duration, nullptr, false, false, Host::EaseType::OutBack);
}

// Turns the target to the source, leaves the hit clip for idle and drops the running shove. The
// event subscription stays, and StartStatus recognises it by the target.
void Hurt::OnOverride() {
    Actor* target = Target();
    if (!target) return;
    if (Actor* source = Source())
        target->MovementEngine().SyncGraphicRotation(
            (source->CachedTransform().position() - target->CachedTransform().position()).normalized());
    target->AnimationEngine().ForceEnsureSetAnimation("idle", false, false);
    CancelTween();
}

// Clears the hurt flag and stops listening before the state change, then picks the next state by
// death first and height second. A living target at height 0.3 goes to a fall state if it has one;
// at 0.03, below the 0.05 limit, it goes back to its default state. With the target gone, only the
// tween is left to cancel.
void Hurt::End() {
    if (Actor* target = Target()) {
        target->SetIsHurt(false);
        Unsubscribe();
        // A dead target goes to its death, never back to standing: the death's own entry clears
        // this status, and a hurt target's emptied machine would not notice the death itself.
        if (target->IsDead() && target->HasState<Character::DeathState>()) {
            if (!target->IsCurrentState(typeid(Character::DeathState))) target->ChangeState<Character::DeathState>();
        } else if (target->HasState<AI::ActorFallState>() && target->CachedTransform().position().y > kFallHeight) {
            target->ChangeState<AI::ActorFallState>();
        } else if (target->HasState<Character::FallingState>() && target->CachedTransform().position().y > kFallHeight)
            target->ChangeState<Character::FallingState>();
        else
            target->BackToDefaultState();
    }
    CancelTween();
}

// An id of -1 means no tween, so repeated calls are harmless.
void Hurt::CancelTween() {
    if (_tweenId >= 0) Host::Tweens::Kill(_tweenId);
    _tweenId = -1;
}

// Goes by the actor that was subscribed to and not by Target(), which may have changed or gone
// since.
void Hurt::Unsubscribe() {
    if (Actor* subscribed = _subscribed.get())
        subscribed->AnimationEngine().UnsubcribeEvent(AnimationEventCallback::Bind<&Hurt::OnAnimationEvent>(*this));
    _subscribed.reset();
}

void Hurt::DeclareFields(Host::TypeBuilder<Hurt>& t) { t.Field("allowMoveBack", &Hurt::allowMoveBack); }

// ---- DeathMark

DeathMark::~DeathMark() = default;

// The actor is remembered here because End must clear the flag on the same death state that was
// told to skip its animation.
void DeathMark::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    if (Actor* actor = _actor.get())
        if (auto* death = actor->GetState<Character::DeathState>()) death->SetIgnoreDeathAnimation(true);
}

void DeathMark::End() {
    if (Actor* actor = _actor.get())
        if (auto* death = actor->GetState<Character::DeathState>()) death->SetIgnoreDeathAnimation(false);
}

// The subscription follows the component being enabled and not the status running, which is why
// the handler tests IsRunning itself.
void DeathMark::OnEnable() {
    _hzero = Subscription(kHealthZero, Host::Callback<int>::Bind<&DeathMark::OnHealthZero>(*this));
}

void DeathMark::OnDisable() {
    _hzero.Reset();
}

// Any health-zero event prompts the check. The mark stops when the identity is that of its
// source's game object, or when the source turns out to be gone.
void DeathMark::OnHealthZero(int identity) {
    if (!IsRunning()) return;
    Actor* source = Source();
    if (!source || identity == source->gameObject().GetInstanceID()) Stop();
}

void DeathMark::OnKilledBy(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult) {
    // The null test on the attacker comes before the comparison because a missing source would
    // otherwise equal a missing attacker and count as the mark's kill.
    if (!IsRunning() || !attacker || attacker != Source()) return;
    Actor* actor = _actor.get();
    if (!actor || defender != actor) return;
    SpawnAt(deathEffect, actor->CenterPosition());
    Invoke(onActivateMark);
}

void DeathMark::DeclareFields(Host::TypeBuilder<DeathMark>& t) { t.Field("_deathEffect", &DeathMark::deathEffect); }

// ---- DelayExplode

DelayExplode::DelayExplode() : _damageDealer(std::make_unique<Damage::DamageDealer>()) { MakeAreaDamage(); }

// The dealer is copied, but the area damage is built anew: it holds a raw pointer to its dealer
// and a callback capturing this, and both must belong to the copy. The remembered stats owner
// starts empty.
DelayExplode::DelayExplode(const DelayExplode& other)
    : BaseStatus(other),
      explodeEffect(other.explodeEffect),
      hitEffect(other.hitEffect),
      radius(other.radius),
      onExplode(other.onExplode),
      _damageDealer(std::make_unique<Damage::DamageDealer>(*other._damageDealer)) {
    MakeAreaDamage();
}

DelayExplode::~DelayExplode() { ReleaseDealer(); }

// Needs _damageDealer to exist already. That member is also declared before _areaDamage, so it is
// destroyed after it and the raw pointer never outlives the dealer.
void DelayExplode::MakeAreaDamage() {
    _areaDamage = std::make_unique<AttackOverlapCircle>(nullptr, _damageDealer.get(), kExplodeTargets);
    _areaDamage->OnSuccess = [this](Actor& struck, Host::Vector3, bool, bool) { SpawnAt(hitEffect, struck.CenterPosition()); };
}

// Forgetting the owner afterwards makes a second call do nothing, so the start, the end and the
// destructor can all call it.
void DelayExplode::ReleaseDealer() {
    if (Actor* owner = _dealerStats.get()) _damageDealer->Release(owner->Stats());
    _dealerStats.reset();
}

void DelayExplode::StartStatus() {
    BaseStatus::StartStatus();
    Actor* source = Source();
    _areaDamage->SetAttacker(source);
    ReleaseDealer();  // a life that never reached its end
    if (source) {
        _damageDealer->Initialize(source->Stats());
        _dealerStats = Host::Handle<Actor>(*source);
    }
}

void DelayExplode::Execute() {
    if (!Source()) Stop();
}

// The effect appears even without a source or target, while the damage needs both. The dealer lets
// go of the source's stats only after dealing, and the callbacks run last.
void DelayExplode::End() {
    SpawnAt(explodeEffect, CachedTransform().position());
    Actor* source = Source();
    if (Actor* target = Target(); source && target)
        _areaDamage->DealDamage(target->CenterPosition(), radius, source->EnemyLayerMask());
    ReleaseDealer();
    Invoke(onExplode);
}

void DelayExplode::DeclareFields(Host::TypeBuilder<DelayExplode>& t) {
    t.Field("_explodeEffect", &DelayExplode::explodeEffect)
        .Field("_hitEffect", &DelayExplode::hitEffect)
        .Field("_radius", &DelayExplode::radius);
}

// ---- Contagion

Contagion::~Contagion() = default;

void Contagion::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

// The remembered actor isn't cleared at the end of this status, so the IsRunning test is what
// keeps later blows from spreading it.
void Contagion::OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult result) {
    if (!IsRunning() || !attacker || !defender || attacker != _actor.get()) return;
    // The result arrives after the damage went in: a finishing blow left the defender at zero.
    if (!result.Success() || defender->Health().CurrentHealth() > 0.f) return;
    if (auto* prefab = status.get()) defender->StatusEngine().AddStatus(attacker, *prefab, true);
}

void Contagion::DeclareFields(Host::TypeBuilder<Contagion>& t) { t.Field("_status", &Contagion::status); }

// ---- CauseStatusOnHit

CauseStatusOnHit::~CauseStatusOnHit() = default;

void CauseStatusOnHit::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    if (Actor* actor = _actor.get()) MoveAboveHead(*actor);
}

// Clearing the handle is what silences OnHitTag, which doesn't test IsRunning.
void CauseStatusOnHit::End() { _actor.reset(); }

void CauseStatusOnHit::OnHitTag(Actor* attacker, Actor* defender, int skillId) {
    Actor* actor = _actor.get();
    if (!actor || defender != actor || !attacker) return;
    if (onlyNormalAttack && skillId != Skills::BasicAttackId) return;
    // A radius of zero or less means no limit. With radius 3, an attacker at distance 3 still gets
    // the status and one at 3.1 doesn't.
    if (radius > 0.f && (attacker->CachedTransform().position() - actor->CachedTransform().position()).magnitude() > radius)
        return;
    // The roles turn round here: the struck actor is passed as the giver and its attacker receives
    // the status.
    if (auto* prefab = status.get()) attacker->StatusEngine().AddStatus(actor, *prefab, false);
}

void CauseStatusOnHit::DeclareFields(Host::TypeBuilder<CauseStatusOnHit>& t) {
    t.Field("_status", &CauseStatusOnHit::status)
        .Field("_onlyNormalAttack", &CauseStatusOnHit::onlyNormalAttack)
        .Field("_radius", &CauseStatusOnHit::radius);
}

// ---- EndOfLife

void EndOfLife::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

void EndOfLife::End() {
    if (Actor* actor = _actor.get()) {
        // Invincibility is lifted before the health is set, so the drop to zero isn't made on a
        // protected actor.
        actor->Health().SetInvincible(false);
        actor->Health().SetCurrentHealth(0.f);
    }
}

void EndOfLife::DeclareFields(Host::TypeBuilder<EndOfLife>&) {}

// ---- Silence, Disarm, Shock

void Silence::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

// Called from outside, once per skill handed over; the locks gather in _holds and go together in
// End.
void Silence::HoldSkill(Skills::BaseSkill& skill) { _holds.Take(skill.Lock()); }

void Silence::End() { _holds.Release(); }

void Silence::DeclareFields(Host::TypeBuilder<Silence>&) {}

void Disarm::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // The lock is recorded in _holds, so End can release it without looking up the actor or the
    // skill again.
    if (Actor* actor = _actor.get()) actor->SkillEngine().SetLockSkill(Skills::BasicAttackId, _holds, true);
}

void Disarm::End() { _holds.Release(); }

void Disarm::DeclareFields(Host::TypeBuilder<Disarm>&) {}

void Shock::StartStatus() {
    BaseStatus::StartStatus();
    if (Actor* actor = ParentActor()) MoveAboveHead(*actor);
}

void Shock::DeclareFields(Host::TypeBuilder<Shock>&) {}

// ---- Break

Break::~Break() = default;

void Break::StartStatus() {
    // The composite's hand-out without its leaving: the break stays to hold the cooldowns.
    BaseStatus::StartStatus();
    if (Actor* target = Target()) {
        auto& engine = target->StatusEngine();
        // The handed-out statuses name this status's source as their giver, not the break itself;
        // empty prefab handles are passed over.
        for (const auto& prefab : statusPrefabs)
            if (auto* go = prefab.get()) engine.AddStatus(Source(), *go, false);
    }
    _actor = ParentActor();
    // Starts from an empty list so that End can't resume skills noted in an earlier run. Of a
    // ready skill, one cooling down and one whose timer already stands still, only the second is
    // paused and noted.
    _paused.clear();
    if (Actor* actor = _actor.get()) {
        for (Skills::BaseSkill* skill : actor->SkillEngine().ActiveSkills()) {
            // A timer someone else holds stays theirs to resume.
            if (!skill || !skill->IsCooldowning() || !skill->IsCooldownTimerRunning()) continue;
            skill->SetActiveCooldownTimer(false);
            _paused.emplace_back(*skill);
        }
    }
}

// Skills that have disappeared meanwhile are skipped, and the list is emptied even when the actor
// is gone.
void Break::End() {
    if (_actor.get())
        for (const auto& paused : _paused)
            if (auto* skill = paused.get()) skill->SetActiveCooldownTimer(true);
    _paused.clear();
}

void Break::DeclareFields(Host::TypeBuilder<Break>&) {}

}  // namespace Framework::Status

HOST_REGISTER_TYPE(Framework::Status::Hurt, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::DeathMark, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::DelayExplode, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Contagion, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::CauseStatusOnHit, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::EndOfLife, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Silence, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Disarm, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Shock, Framework::Status::BaseStatus);
// The second argument repeats the C++ base class, which for the break is the composite and not
// BaseStatus.
HOST_REGISTER_TYPE(Framework::Status::Break, Framework::Status::CompositeStatus);
