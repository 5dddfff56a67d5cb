/*
 * Moves actors against their will: throws, knocks, drags, slides and reversed steering, each as a
 * status on one actor. StartStatus turns the target, takes immunities and tags, and may push the
 * body; Execute then advances the phases; End gives back what was taken and usually picks the next
 * state. Knockback, Knockdown and Knockout share a scheme: an animation drives the phase, posture
 * tags decide which status may follow, and the first two turn "move" events into tweened shoves.
 * Delayed calls only set flags, tags or gravity, and Execute acts on them later.
 */
#include "game/battle/status/ForcedMovementStatuses.h"

#include <algorithm>
#include <cmath>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Status {

namespace {

namespace Tags {
// Posture tags. Knockdown takes a standing target from OnStanding to OnAir, OnGrounded,
// OnRecovering and back to OnStanding; the ValidateAddingCondition checks read them, so a tag left
// behind changes which statuses the target accepts afterwards.
constexpr const char* OnStanding = "OnStanding";
constexpr const char* OnAir = "OnAir";
constexpr const char* OnGrounded = "OnGrounded";
constexpr const char* OnRecovering = "OnRecovering";
constexpr const char* Monster = "Monster";
}  // namespace Tags

// Looked up once at the start of a status; OnMove then compares the event's data with that result
// instead of the name.
constexpr const char* kMoveEvent = "move";
// A "move" event's float value is in 1/75 world units.
constexpr float kMoveUnitsPerWorldUnit = 75.f;

bool Has(Actor& actor, const char* tag) { return actor.Tagger().HasTag(tag); }

// The target turns towards the source (nothing without a source).
void FaceSource(Actor& target, const Actor* source) {
    if (!source) return;
    target.MovementEngine().SyncGraphicRotation(
        (source->CachedTransform().position() - target.CachedTransform().position()).normalized());
}

// Requests the animation; true once it was already playing and has completed.
bool PlayedOut(Actor& actor, const char* name) {
    // Meant to be called each frame. Completion is read only after EnsureSetAnimation returns
    // true, so the end of the previous animation is not taken for the end of this one.
    auto& animation = actor.AnimationEngine();
    return animation.EnsureSetAnimation(name, false, false) && animation.IsCurrentAnimationComplete();
}

// Skills stopped and the brain's state machine held empty.
void HoldStill(Actor& actor) {
    // Execute repeats this, so a skill or state started between two frames does not last.
    actor.SkillEngine().InterrupAllSkills();
    actor.ChangeToEmptyState();
}

// Random strength factor. Each axis takes its own draw, so the angle of a throw varies as well as
// its force: a force of 10 becomes something between 8 and 15.
float Draw() { return Host::Random::Range(0.8f, 1.5f); }

// The shove of a "move" event: float value / 75 units along the facing direction, over the
// event's integer value in animation frames, linear, with no obstacle check and no turning.
int ShoveByMoveEvent(Actor& target, const Host::Skeleton::Event& e) {
    // The facing is read when the event fires. A value of 150 moves the target 2 units forward,
    // and -75 moves it 1 unit backward, which is away from a source it faces. The returned tween
    // id lets the caller cancel the shove.
    auto& movement = target.MovementEngine();
    const float duration = target.AnimationEngine().FrameToSeconds(e.intValue);
    const float distance = e.floatValue / kMoveUnitsPerWorldUnit;
    return movement.MoveTweening(target.CachedTransform().position() + movement.FacingDirection() * distance, duration,
                                 nullptr, false, false, Host::EaseType::Linear);
}

// Zero means no tween. The id is cleared through the reference, so a second call does nothing.
void KillTween(int& id) {
    if (id > 0) Host::Tweens::Kill(id);
    id = 0;
}

// The counted immunities these statuses hold, and the clears, by class.
template <class T> void Immune(Actor& target, bool immune) { target.StatusEngine().SetImmune<T>(immune); }
template <class T> void Clear(Actor& target) { target.StatusEngine().ClearStatuses<T>(true); }

void ImmuneHurt(Actor& target, bool immune) { Immune<Hurt>(target, immune); }
void ClearHurt(Actor& target) { Clear<Hurt>(target); }
void ImmuneStun(Actor& target, bool immune) { Immune<Stun>(target, immune); }

}  // namespace

// ---- AllowFallStatus

void AllowFallStatus::StartStatus() {
    // The body changed here is changed back in End, so the two calls must stay paired.
    BaseStatus::StartStatus();
    ChangeToDynamicBody();
}

void AllowFallStatus::Execute() {
    BaseStatus::Execute();
    Actor* target = Target();
    if (!target) return;
    auto& trans = target->CachedTransform();
    // The floor is y = 0. The test is strict, so a target that starts standing at exactly 0 is not
    // stopped before it has left the ground. At y = -0.3 the status stops and the height is set
    // back to 0.
    if (trans.position().y < 0.f) {
        Stop();
        auto p = trans.position();
        p.y = 0.f;
        trans.SetPosition(p);
    }
    // std::clamp is undefined when its low limit is above its high one, hence the std::max: with
    // XLow 5 and XHigh 3 the target is held at 5.
    if (boundHorizontal) {
        const auto& bound = target->MovementEngine().MovementBound();
        auto p = trans.position();
        p.x = std::clamp(p.x, bound.XLow, std::max(bound.XLow, bound.XHigh));
        trans.SetPosition(p);
    }
}

void AllowFallStatus::End() {
    BaseStatus::End();
    ChangeToRigidBody();
}

void AllowFallStatus::DeclareFields(Host::TypeBuilder<AllowFallStatus>& t) {
    // Only the tuning value is declared under a name; the same holds for the other DeclareFields
    // here, which leave out the phase flags and tween ids.
    t.Field("boundHorizontal", &AllowFallStatus::boundHorizontal);
}

// ---- ThrowUp

bool ThrowUp::ValidateAddingCondition(Actor*, Actor* target) { return !(target && Has(*target, Tags::OnAir)); }

// The order matters: the base start changes the body first, then the target turns, and ForceUp
// comes last because it pushes against the direction the target has by then.
void ThrowUp::StartStatus() {
    AllowFallStatus::StartStatus();
    Actor* target = Target();
    if (!target) return;
    const Actor* source = Source();
    const Host::Vector3 at = target->CachedTransform().position();
    // Chosen once from the height at the start and kept, because Execute requests the same
    // animation every frame. A target at y = 0 gets "hit", one at 0.5 gets "hit-on-air".
    _animation = at.y > 0.f ? "hit-on-air" : "hit";
    if (source) {
        const Host::Vector3 toSource = source->CachedTransform().position() - at;
        // Too close to tell a side: face against the way the source looks.
        const Host::Vector3 turn = toSource.magnitude() >= target->Width() ? toSource.normalized()
                                                                          : -source->MovementEngine().FacingDirection();
        target->MovementEngine().SyncGraphicRotation(turn);
    }
    ForceUp();
}

void ThrowUp::ForceUp() {
    Actor* target = Target();
    if (!target) return;
    auto* body = target->Rigidbody();
    if (!body) return;
    // The horizontal push goes against the direction sign, so the target flies backwards: with
    // sign 1, _horizontalForce 4 and a draw of 1.25 the impulse is -5. A target without a body
    // gets no push.
    const float r1 = Draw();
    const float r2 = Draw();
    body->AddForce({-target->MovementEngine().DirectionSign() * _horizontalForce * r1, _verticalForce * r2},
                   Host::Physics::ForceMode2D::Impulse);
}

// Adds no new impulse of its own and keeps the animation chosen at the start; only the facing and
// the playback are renewed.
void ThrowUp::OnOverride() {
    AllowFallStatus::OnOverride();
    Actor* target = Target();
    if (!target) return;
    FaceSource(*target, Source());
    // The next frame starts the hit animation again.
    target->AnimationEngine().ForceEnsureSetAnimation("idle", false, false);
}

void ThrowUp::Execute() {
    AllowFallStatus::Execute();
    // The base step stops the status on landing. Without this check the same frame would go on to
    // mark the landed target as hurt and request the hit animation again.
    if (!IsRunning()) return;
    Actor* target = Target();
    if (!target) return;
    if (target->IsDead()) {
        Stop();
        return;
    }
    HoldStill(*target);
    // Set on every frame of the flight and cleared once in End.
    target->SetIsHurt(true);
    target->AnimationEngine().ForceEnsureSetAnimation(_animation, false, false);
}

void ThrowUp::End() {
    AllowFallStatus::End();
    Actor* target = Target();
    if (!target) return;
    target->SetIsHurt(false);
    if (target->HasState<AI::ActorFallState>())  // a monster lands through its own fall
        target->ChangeState<AI::ActorFallState>();
    else if (target->HasState(typeid(Character::FallingState)))
        target->ChangeState(typeid(Character::FallingState));
    else
        target->BackToDefaultState();
}

void ThrowUp::DeclareFields(Host::TypeBuilder<ThrowUp>& t) {
    // StartStatus overwrites _animation whenever there is a target, so a declared value for it
    // does not survive the start.
    t.Field("_horizontalForce", &ThrowUp::_horizontalForce)
        .Field("_verticalForce", &ThrowUp::_verticalForce)
        .Field("_animation", &ThrowUp::_animation);
}

// ---- TossUp

TossUp::TossUp() { SetExpirable(true); }

void TossUp::CancelDelays() {
    // Run at both start and end, so a delay from an earlier run cannot raise the gravity or make
    // the actor stand up in a later one.
    KillTween(_delayTweenId);
    KillTween(_delayFallingTweenId);
}

// Resets the phase flags that Execute follows: _onAir above the floor, _falling past the peak,
// _onGround after landing, _layStill once the landing animation is over, _isStandUp after the
// wait.
void TossUp::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (!actor) return;
    CancelDelays();
    _onAir = false;
    _onGround = false;
    _layStill = false;
    _falling = false;
    _isStandUp = false;
    if (auto* body = actor->Rigidbody()) {
        body->SetBodyType(Host::Physics::RigidbodyType2D::Dynamic);
        body->SetGravityScale(2.f);
        // Clears earlier motion, so the throw depends only on the impulse that follows.
        body->SetVelocity({0.f, 0.f});
        const float r1 = Draw();
        const float r2 = Draw();
        // Away from the way it faces; it is not turned first.
        body->AddForce({-actor->MovementEngine().DirectionSign() * _horizontalForce * r1, _verticalForce * r2},
                       Host::Physics::ForceMode2D::Impulse);
    }
}

void TossUp::UnlockGravity() {
    // Ends the short float at the peak: gravity goes from scale 1 to 6 and the actor drops fast.
    Actor* actor = _actor.get();
    if (!actor) return;
    if (auto* body = actor->Rigidbody()) body->SetGravityScale(6.f);
}

void TossUp::OnEndLaying() { _isStandUp = true; }

void TossUp::Execute() {
    BaseStatus::Execute();
    Actor* actor = _actor.get();
    if (!actor) return;
    auto* body = actor->Rigidbody();
    // Death cuts the toss short in any phase. Speed and gravity are zeroed so that the body does
    // not keep flying, and End then leaves the death state alone.
    if (actor->IsDead()) {
        actor->ChangeState(typeid(Character::DeathState));
        if (body) {
            body->SetVelocity({0.f, 0.f});
            body->SetGravityScale(0.f);
        }
        Stop();
        return;
    }
    HoldStill(*actor);
    auto& movement = actor->MovementEngine();
    auto& animation = actor->AnimationEngine();
    // The delayed calls hold a handle instead of `this` and check it, so a call that fires after
    // the status is gone does nothing.
    const Host::Handle<TossUp> self(this);
    // Tested first because _onGround and _layStill are still true while the actor stands up.
    if (_isStandUp) {
        if (PlayedOut(*actor, "up")) Stop();
        return;
    }
    // Runs until "X3" has played out, then once more to start the wait. _layStill keeps later
    // frames from starting a second wait.
    if (_onGround && !_layStill) {
        if (!PlayedOut(*actor, "X3")) return;
        _layStill = true;
        movement.SetUsingVerticalBound(true);
        animation.ChangeAnimation("knockDown", false, false);
        _delayTweenId = Host::Tweens::DelayedCall(_layingDuration, [self] {
                            if (TossUp* toss = self.get()) toss->OnEndLaying();
                        })
                            .SetTarget(gameObject())
                            .id();
        return;
    }
    if (_onAir) {
        movement.SetUsingVerticalBound(false);
        animation.ChangeAnimation("X1", false, false);
    }
    const float y = actor->CachedTransform().position().y;
    // The actor counts as airborne only above the floor. The toss may start at y = 0, where the
    // landing test below would otherwise pass at once.
    if (!_onAir && y > 0.f) _onAir = true;
    if (!_falling) {
        if (!_onAir) return;
        // Just before the peak already counts: a rise of 0.8 is enough, 1.5 is not. Zeroing the
        // velocity also stops the sideways motion, so the actor hangs for 0.15 seconds before the
        // drop.
        if (body && body->velocity().y <= 1.f) {
            animation.ChangeAnimation("X2", false, false);
            _falling = true;
            body->SetGravityScale(1.f);
            body->SetVelocity({0.f, 0.f});
            _delayFallingTweenId = Host::Tweens::DelayedCall(0.15f, [self] {
                                       if (TossUp* toss = self.get()) toss->UnlockGravity();
                                   })
                                       .SetTarget(gameObject())
                                       .id();
        }
    }
    if (y <= 0.f && _onAir && !_onGround) {
        _onAir = false;
        _onGround = true;
        if (body) {
            // A kinematic body ignores gravity but still moves by its velocity, so the velocity
            // has to be zeroed too.
            body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
            body->SetVelocity({0.f, 0.f});
            body->SetGravityScale(1.f);
        }
        // The vertical bound was off in the air and must be on again before Bound() is called.
        movement.SetUsingVerticalBound(true);
        movement.Bound();
    }
}

void TossUp::End() {
    BaseStatus::End();
    Actor* actor = _actor.get();
    if (!actor) return;
    CancelDelays();
    // A dead actor keeps the death state that Execute gave it.
    if (!actor->IsDead()) actor->BackToDefaultState();
}

void TossUp::DeclareFields(Host::TypeBuilder<TossUp>& t) {
    t.Field("_horizontalForce", &TossUp::_horizontalForce)
        .Field("_verticalForce", &TossUp::_verticalForce)
        .Field("_layingDuration", &TossUp::_layingDuration);
}

// ---- Knockback

namespace {
// Together with the status's address this identifies the subscription, so Unsubscribe can rebuild
// the key without keeping the lambda.
constexpr Host::CallbackKey kOnMoveKey = 1;

template <class S> Character::AnimationEventCallback OnMoveCallback(S& status) {
    const Host::Handle<S> self(&status);
    return Character::AnimationEventCallback::Lambda(
        &status, kOnMoveKey, [self](Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) {
            if (S* s = self.get()) s->OnMove(entry, e);
        });
}
template <class S> void Subscribe(Actor& target, S& status, bool& subscribed) {
    // The flag keeps a repeated start from subscribing twice, which would run OnMove twice for one
    // event.
    if (subscribed) return;
    target.AnimationEngine().SubscribeEvent(OnMoveCallback(status));
    subscribed = true;
}
template <class S> void Unsubscribe(Actor& target, S& status, bool& subscribed) {
    if (!subscribed) return;
    target.AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Key(&status, kOnMoveKey));
    subscribed = false;
}
}  // namespace

bool Knockback::ValidateAddingCondition(Actor*, Actor* target) {
    return !(target && Has(*target, Tags::OnAir) && Has(*target, Tags::OnGrounded));
}

void Knockback::StartStatus() {
    BaseStatus::StartStatus();
    Actor* target = Target();
    if (!target) return;
    const Actor* source = Source();
    // Points from the target to the source and is kept, because Execute applies it every frame.
    // Without a source the target keeps its present facing.
    _dir = source ? (source->CachedTransform().position() - target->CachedTransform().position()).normalized()
                  : target->MovementEngine().FacingDirection();
    // A running Hurt is cleared before the immunity blocks new ones; the immunity alone is not
    // relied on to end it.
    ClearHurt(*target);
    ImmuneHurt(*target, true);
    // _holds keeps the input lock until End releases it.
    target->HoldLocks(_holds, {Character::LockKind::Input});
    target->Tagger().RemoveTag(Tags::OnStanding);
    // A null result means there is no such event, and OnMove then ignores everything.
    _moveEventData = target->AnimationEngine().FindEvent(kMoveEvent);
    Subscribe(*target, *this, _subscribed);
}

void Knockback::Execute() {
    BaseStatus::Execute();
    Actor* target = Target();
    if (!target) return;
    if (target->IsDead()) {
        Stop();
        return;
    }
    target->MovementEngine().SyncGraphicRotation(_dir);
    HoldStill(*target);
    auto& animation = target->AnimationEngine();
    // The length of the animation sets the length of the knockback.
    if (animation.ForceEnsureSetAnimation("knock-back", false, false) && animation.IsCurrentAnimationComplete()) {
        Stop();
        return;
    }
    StatusHelper::RestrainAirFlyThroughFloor(*target);
}

void Knockback::OnMove(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor* target = Target();
    // Other events, and "move" events fired while another animation plays, are dropped. A new
    // shove replaces the one still running, so two tweens never pull on the target together.
    if (!target || !_moveEventData || e.data != _moveEventData) return;
    if (!target->AnimationEngine().IsPlaying("knock-back")) return;
    KillTween(_tweenId);
    _tweenId = AnimateMovement(e);
}

int Knockback::AnimateMovement(const Host::Skeleton::Event& e) {
    Actor* target = Target();
    return target ? ShoveByMoveEvent(*target, e) : 0;
}

void Knockback::OnOverride() {
    BaseStatus::OnOverride();
    Actor* target = Target();
    if (!target) return;
    // The immunity is counted, so this release pairs with the take below: the count stays the same
    // and End still needs only one release. The old shove is dropped, and without a source the old
    // direction stays.
    ImmuneHurt(*target, false);
    KillTween(_tweenId);
    if (const Actor* source = Source())
        _dir = (source->CachedTransform().position() - target->CachedTransform().position()).normalized();
    ClearHurt(*target);
    ImmuneHurt(*target, true);
}

void Knockback::End() {
    BaseStatus::End();
    Actor* target = Target();
    if (!target) return;
    ImmuneHurt(*target, false);
    Unsubscribe(*target, *this, _subscribed);
    target->BackToDefaultState();
    KillTween(_tweenId);
    _holds.Release();
}

// ---- Knockdown

bool Knockdown::ValidateAddingCondition(Actor*, Actor* target) {
    if (!target) return false;
    // Monsters always pass. Others need a posture tag: a player in the middle of a knockdown
    // carries only OnAir and is refused, but is accepted again once lying or getting up.
    return Has(*target, Tags::Monster) || Has(*target, Tags::OnRecovering) || Has(*target, Tags::OnStanding) ||
           Has(*target, Tags::OnGrounded);
}

void Knockdown::StartStatus() {
    BaseStatus::StartStatus();
    Actor* target = Target();
    if (!target) return;
    // Read before the clears below, because Knockout::End removes OnGrounded. A target already
    // lying gets the second animation and no OnAir tag.
    if (Has(*target, Tags::OnGrounded)) {
        _animation = "knock-down-2";
    } else {
        target->Tagger().AddTag(Tags::OnAir);
        _animation = "knock-down-1";
    }
    FaceSource(*target, Source());
    ClearHurt(*target);
    Clear<Knockback>(*target);
    Clear<Knockout>(*target);
    ImmuneHurt(*target, true);
    // Blocks a second knockdown during the fall; Execute lifts it once the target lies.
    Immune<Knockdown>(*target, true);
    ImmuneStun(*target, true);
    Immune<Knockback>(*target, true);
    Immune<Knockout>(*target, true);
    // Has to come after the clears, since Knockout::End adds OnStanding.
    target->Tagger().RemoveTag(Tags::OnStanding);
    _isStandingUp = false;
    _layDown = false;
    _moveEventData = target->AnimationEngine().FindEvent(kMoveEvent);
    Subscribe(*target, *this, _subscribed);
    StatusHelper::RestrainAirFlyThroughFloor(*target);
}

void Knockdown::Execute() {
    BaseStatus::Execute();
    Actor* target = Target();
    if (!target) return;
    if (target->IsDead()) {
        Stop();
        return;
    }
    // First phase: the fall plays out, then the tags change and one wait of _layingDuration
    // begins. After that the status idles until OnStandUp sets the flag, and it stops when "up"
    // has finished.
    if (!_layDown) {
        HoldStill(*target);
        if (!PlayedOut(*target, _animation.c_str())) return;
        target->Tagger().RemoveTag(Tags::OnAir);
        target->Tagger().AddTag(Tags::OnGrounded);
        // A lying target can be knocked down again.
        Immune<Knockdown>(*target, false);
        _layDown = true;
        const Host::Handle<Knockdown> self(this);
        KillTween(_waitId);
        _waitId = Host::Tweens::DelayedCall(_layingDuration, [self] {
                      if (Knockdown* knockdown = self.get()) knockdown->OnStandUp();
                  })
                      .SetTarget(gameObject())
                      .id();
        return;
    }
    if (_isStandingUp && PlayedOut(*target, "up")) Stop();
}

void Knockdown::OnStandUp() {
    _isStandingUp = true;
    if (Actor* target = Target()) {
        // From here on Knockout refuses the target, while Knockdown still accepts it.
        target->Tagger().RemoveTag(Tags::OnGrounded);
        target->Tagger().AddTag(Tags::OnRecovering);
    }
}

void Knockdown::OnMove(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor* target = Target();
    if (!target || !_moveEventData || e.data != _moveEventData) return;
    if (!target->AnimationEngine().IsPlaying(_animation)) return;
    ShoveByMoveEvent(*target, e);  // never cancelled: it runs out by itself
}

void Knockdown::OnOverride() {
    BaseStatus::OnOverride();
    Actor* target = Target();
    if (!target) return;
    FaceSource(*target, Source());
    _animation = "knock-down-2";
    target->Tagger().RemoveTag(Tags::OnStanding);
    ClearHurt(*target);
    Clear<Knockback>(*target);
    // Undoes the phase the target had reached. If it was still lying, Execute had lifted the
    // Knockdown immunity, so it is taken back for the new fall.
    if (_layDown) {
        if (_isStandingUp) {
            target->Tagger().RemoveTag(Tags::OnRecovering);
        } else {
            Immune<Knockdown>(*target, true);
            target->Tagger().RemoveTag(Tags::OnGrounded);
        }
    }
    _isStandingUp = false;
    _layDown = false;
    // Otherwise the old wait could make the target stand up in the middle of the new fall.
    KillTween(_waitId);
}

void Knockdown::End() {
    BaseStatus::End();
    Actor* target = Target();
    if (!target) return;
    Unsubscribe(*target, *this, _subscribed);
    Immune<Knockdown>(*target, false);
    ImmuneHurt(*target, false);
    ImmuneStun(*target, false);
    Immune<Knockback>(*target, false);
    Immune<Knockout>(*target, false);
    if (dynamic_cast<Character::PlayerActor*>(target))
        target->ChangeState(typeid(Character::SheathWeaponToIdleState));
    else
        target->BackToDefaultState();
    // The status can end in any phase, for example by death in mid-fall with OnAir still set, so
    // every phase tag is removed before OnStanding returns.
    auto& tags = target->Tagger();
    tags.RemoveTag(Tags::OnRecovering);
    tags.RemoveTag(Tags::OnAir);
    tags.RemoveTag(Tags::OnGrounded);
    tags.AddTag(Tags::OnStanding);
    KillTween(_waitId);
}

void Knockdown::DeclareFields(Host::TypeBuilder<Knockdown>& t) { t.Field("_layingDuration", &Knockdown::_layingDuration); }

// ---- Knockout

bool Knockout::ValidateAddingCondition(Actor*, Actor* target) {
    if (!target) return false;
    // Accepts a target that is neither standing nor getting up, such as one falling or lying from
    // a knockdown.
    return !Has(*target, Tags::OnRecovering) && !Has(*target, Tags::OnStanding);
}

void Knockout::StartStatus() {
    BaseStatus::StartStatus();
    Actor* target = Target();
    if (!target) return;
    FaceSource(*target, Source());
    ClearHurt(*target);
    Clear<Knockback>(*target);
    ImmuneHurt(*target, true);
    ImmuneStun(*target, true);
    Immune<Knockback>(*target, true);
    Immune<Knockdown>(*target, true);
    // Blocks a second knockout until End. The Knockdown immunity is lifted earlier, once the
    // target lies.
    Immune<Knockout>(*target, true);
    target->Tagger().RemoveTag(Tags::OnStanding);
    _isStandingUp = false;
    _layDown = false;
}

void Knockout::Execute() {
    BaseStatus::Execute();
    Actor* target = Target();
    if (!target) return;
    if (target->IsDead()) {
        Stop();
        return;
    }
    HoldStill(*target);
    // The same phases as Knockdown, but the target is held still while lying and standing up as
    // well.
    if (!_layDown) {
        if (PlayedOut(*target, "bound")) {
            target->Tagger().AddTag(Tags::OnGrounded);
            Immune<Knockdown>(*target, false);
            _layDown = true;
            const Host::Handle<Knockout> self(this);
            KillTween(_waitId);
            _waitId = Host::Tweens::DelayedCall(_layingDuration, [self] {
                          if (Knockout* knockout = self.get()) knockout->OnStandUp();
                      })
                          .SetTarget(gameObject())
                          .id();
        }
    } else if (_isStandingUp && PlayedOut(*target, "up")) {
        Stop();
    }
    StatusHelper::RestrainAirFlyThroughFloor(*target);
}

void Knockout::OnStandUp() {
    _isStandingUp = true;
    if (Actor* target = Target()) {
        target->Tagger().RemoveTag(Tags::OnGrounded);
        target->Tagger().AddTag(Tags::OnRecovering);
    }
}

void Knockout::End() {
    BaseStatus::End();
    Actor* target = Target();
    if (!target) return;
    ImmuneHurt(*target, false);
    ImmuneStun(*target, false);
    Immune<Knockback>(*target, false);
    Immune<Knockdown>(*target, false);
    Immune<Knockout>(*target, false);
    target->BackToDefaultState();
    target->Tagger().RemoveTag(Tags::OnRecovering);
    target->Tagger().RemoveTag(Tags::OnGrounded);
    target->Tagger().AddTag(Tags::OnStanding);
    KillTween(_waitId);
}

void Knockout::DeclareFields(Host::TypeBuilder<Knockout>& t) { t.Field("_layingDuration", &Knockout::_layingDuration); }

// ---- DragToSource

void DragToSource::StartStatus() { BaseStatus::StartStatus(); }

void DragToSource::Execute() {
    BaseStatus::Execute();
    Actor* target = Target();
    const Actor* source = Source();
    if (target && source) {
        // Read again every frame, so the target follows a source that moves.
        const Host::Vector3 to = source->CachedTransform().position();
        const Host::Vector3 gap = to - target->CachedTransform().position();
        // Compares squared lengths: 0.0001 is a distance of 0.01. A gap of 0.005 gives 0.000025
        // and ends the drag, as does a missing source or target.
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z > 0.0001f) {
            target->MovementEngine().MoveTo(to, _speed);
            return;
        }
    }
    Stop();
}

void DragToSource::DeclareFields(Host::TypeBuilder<DragToSource>& t) { t.Field("_speed", &DragToSource::_speed); }

// ---- Slide

void Slide::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

void Slide::Execute() {
    BaseStatus::Execute();
    if (Actor* actor = _actor.get()) {
        auto& movement = actor->MovementEngine();
        // Scaled by frame time, so the speed does not depend on the frame rate: speed 3 over 0.02
        // seconds moves 0.06 units along a unit direction.
        movement.MoveDirection(movement.CurrentDirection() * (_slideSpeed * Host::Time::deltaTime()));
    }
}

void Slide::DeclareFields(Host::TypeBuilder<Slide>& t) { t.Field("_slideSpeed", &Slide::_slideSpeed); }

// ---- FlipMovementDirection

void FlipMovementDirection::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

void FlipMovementDirection::Execute() {
    BaseStatus::Execute();
    Actor* actor = _actor.get();
    // Written every frame, so a handler that becomes active during the status is reversed too.
    if (actor && actor->InputHandler().Active()) actor->InputHandler().SetJoystickDirectionScalar(-1.f);
}

void FlipMovementDirection::End() {
    BaseStatus::End();
    // A handler switched off by now keeps steering reversed.
    Actor* actor = _actor.get();
    if (actor && actor->InputHandler().Active()) actor->InputHandler().SetJoystickDirectionScalar(1.f);
}

}  // namespace Framework::Status

// Each line names a type and the base it builds on. ThrowUp names AllowFallStatus, whose start,
// step and end it extends.
HOST_REGISTER_TYPE(Framework::Status::AllowFallStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ThrowUp, Framework::Status::AllowFallStatus);
HOST_REGISTER_TYPE(Framework::Status::TossUp, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Knockback, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Knockdown, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Knockout, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::DragToSource, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Slide, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::FlipMovementDirection, Framework::Status::BaseStatus);
