/*
 * Runs the step the hero's states share and turns their wishes into state changes requested from
 * the actor. A derived state calls Execute first, which settles the ground flag and may ask for
 * death, and then makes its own requests. Controls and animation events are bound to methods of
 * the state object itself, so a subscription lasts until the same method and state are handed to
 * the matching unsubscribe call. The body helpers are separate from the ground flag: they change
 * physics and position, while the flag follows at the next step.
 */
#include "game/battle/actors/states/BaseCharacterState.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "host/audio/Audio.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Rigidbody2D.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

void PlayStateSound(std::string_view sound) {
    if (!sound.empty()) Host::Audio::Current().Play(sound, 1.f);
}

// ---- the base step ----

void BaseCharacterState::SetIsOnGround(bool onGround) {
    // Only the change from air to ground lands: a hero resting at y = 0 for ten steps gets one
    // call, on the first. The flag starts false, so a new state's first grounded step counts as a
    // landing too. The base doesn't reset it on entry; a state that needs a landing each time must
    // write false itself.
    if (onGround && !_isOnGround) OnLanding();
    _isOnGround = onGround;
}

void BaseCharacterState::Execute() {
    Actor& hero = Hero();
    Host::Transform& trans = hero.CachedTransform();
    Host::Vector3 position = trans.position();
    if (position.y <= 0.f) {
        // At y = -0.3 the landing hook runs while the hero is still below the line, and the snap
        // to 0 follows. The position was copied before the hook, so the x and z written back are
        // the ones from before it.
        SetIsOnGround(true);
        // Only a hero below the line is written back: the body of one standing on it is left alone.
        if (position.y < 0.f) {
            position.y = 0.f;
            trans.SetPosition(position);
        }
    } else {
        // Taking off has no hook, so the flag is written directly. At exactly y = 0 the hero
        // counts as grounded and this branch isn't reached.
        _isOnGround = false;
    }
    // Checked after the ground snap and repeated on each run of this step, so the request is made
    // again as long as health stays at zero.
    if (hero.Health().HealthPercentage() <= 0.f) ToDeathState();
}

// ---- the body ----

void BaseCharacterState::ChangeToRigidBody() {
    // A hero without a body is left alone. The velocity is cleared along with the switch, because
    // a kinematic body isn't slowed by gravity and would drift on with the speed left from the
    // air.
    if (Host::Physics::Rigidbody2D* body = Hero().Rigidbody()) {
        body->SetVelocity({0.f, 0.f});
        body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        body->SetGravityScale(1.f);
    }
}

// Starts from rest as well: a state that wants an upward or sideways push must set its velocity
// after this call, or the push is wiped out.
void BaseCharacterState::ChangeToDynamicBody() {
    if (Host::Physics::Rigidbody2D* body = Hero().Rigidbody()) {
        body->SetVelocity({0.f, 0.f});
        body->SetBodyType(Host::Physics::RigidbodyType2D::Dynamic);
        body->SetGravityScale(2.f);
    }
}

// Stops the body before placing it, so no leftover fall pulls it off the line again. x and z are
// kept, and the ground flag isn't touched.
void BaseCharacterState::SetPositionOnGround() {
    ChangeToRigidBody();
    Host::Transform& trans = Hero().CachedTransform();
    Host::Vector3 position = trans.position();
    position.y = 0.f;
    trans.SetPosition(position);
}

int BaseCharacterState::AnimateMovement(const Host::Skeleton::Event& e) {
    Actor& hero = Hero();
    IMovementEngine& movement = hero.MovementEngine();
    // The target is measured from where the hero stands when the event fires. With a facing of
    // (-1, 0, 0) and an event distance of 2, x drops by 2 times DistanceScale; a negative distance
    // shoves backwards. The caller keeps the returned id to stop this tween before starting
    // another.
    const Host::Vector3 target =
        hero.CachedTransform().position() + movement.FacingDirection() * (e.floatValue * SkeletonAnimationEngineBase::DistanceScale);
    return movement.MoveTweening(target, hero.AnimationEngine().FrameToSeconds(e.intValue), nullptr, false, false,
                                 Host::EaseType::Linear);
}

int BaseCharacterState::AnimateMovement(const Host::Skeleton::Event& e, float y) {
    Actor& hero = Hero();
    IMovementEngine& movement = hero.MovementEngine();
    Host::Vector3 target =
        hero.CachedTransform().position() + movement.FacingDirection() * (e.floatValue * SkeletonAnimationEngineBase::DistanceScale);
    // Replaces the height that came from the current position, so the linear tween runs in a
    // straight slanted line from the hero's height to y.
    target.y = y;
    return movement.MoveTweening(target, hero.AnimationEngine().FrameToSeconds(e.intValue), nullptr, false, false,
                                 Host::EaseType::Linear);
}

// ---- input ----

IInputHandler& BaseCharacterState::Input() const { return Hero().InputHandler(); }
bool BaseCharacterState::IsUsingJoystick() const { return Input().IsUsingJoystick(); }
Host::Vector3 BaseCharacterState::JoystickDirection3() const {
    const Host::Vector2 d = Input().JoystickDirection();
    return {d.x, d.y, 0.f};
}

void BaseCharacterState::SubscribeControl(ControlCode code, const ControlAction& action) {
    Input().SubscribeControl(code, action);
}
void BaseCharacterState::UnsubscribeControl(ControlCode code, const ControlAction& action) {
    Input().UnsubscribeControl(code, action);
}

namespace {
template <auto Method>
ControlAction Action(BaseCharacterState& state) {
    // Built from the method and the state alone, so unsubscribing can build the action again and
    // no copy has to be stored.
    return ControlAction::Bind<Method>(state);
}
}  // namespace

// Holding the attack control leads to the same request as pressing it. A state must pass the same
// flag here and on leaving.
void BaseCharacterState::SubscribeStandardControls(bool withHoldingAttack) {
    IInputHandler& input = Input();
    input.SubscribeControl(ControlCode::Jump, Action<&BaseCharacterState::ToJumpState>(*this));
    input.SubscribeControl(ControlCode::Attack, Action<&BaseCharacterState::ToBasicAttackState>(*this));
    if (withHoldingAttack)
        input.SubscribeControl(ControlCode::HoldingAttack, Action<&BaseCharacterState::ToBasicAttackState>(*this));
    input.SubscribeControl(ControlCode::Dash, Action<&BaseCharacterState::ToDashState>(*this));
    input.SubscribeControl(ControlCode::Skill1, Action<&BaseCharacterState::ToFirstSkillState>(*this));
    input.SubscribeControl(ControlCode::Skill2, Action<&BaseCharacterState::ToSecondSkillState>(*this));
    input.SubscribeControl(ControlCode::Skill3, Action<&BaseCharacterState::ToThirdSkillState>(*this));
    input.SubscribeControl(ControlCode::Skill4, Action<&BaseCharacterState::ToFourthSkillState>(*this));
}

// Must mirror the subscription line by line. A control missing here would stay bound to a state
// that has been left, and could still change the hero's state from there.
void BaseCharacterState::UnsubscribeStandardControls(bool withHoldingAttack) {
    IInputHandler& input = Input();
    input.UnsubscribeControl(ControlCode::Jump, Action<&BaseCharacterState::ToJumpState>(*this));
    input.UnsubscribeControl(ControlCode::Attack, Action<&BaseCharacterState::ToBasicAttackState>(*this));
    if (withHoldingAttack)
        input.UnsubscribeControl(ControlCode::HoldingAttack, Action<&BaseCharacterState::ToBasicAttackState>(*this));
    input.UnsubscribeControl(ControlCode::Dash, Action<&BaseCharacterState::ToDashState>(*this));
    input.UnsubscribeControl(ControlCode::Skill1, Action<&BaseCharacterState::ToFirstSkillState>(*this));
    input.UnsubscribeControl(ControlCode::Skill2, Action<&BaseCharacterState::ToSecondSkillState>(*this));
    input.UnsubscribeControl(ControlCode::Skill3, Action<&BaseCharacterState::ToThirdSkillState>(*this));
    input.UnsubscribeControl(ControlCode::Skill4, Action<&BaseCharacterState::ToFourthSkillState>(*this));
}

// ---- animation events ----

void BaseCharacterState::SubscribeAnimationEvents() {
    // The flag keeps a repeated call, such as a second initialization, from subscribing twice and
    // handling an event two times.
    if (_listensToAnimation) return;
    _listensToAnimation = true;
    Hero().AnimationEngine().SubscribeEvent(AnimationEventCallback::Bind<&BaseCharacterState::OnAnimationEvent>(*this));
}

void BaseCharacterState::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event&) {}

void BaseCharacterState::UnsubscribeAnimationEvents() {
    if (!_listensToAnimation) return;
    _listensToAnimation = false;
    // The state can be destroyed after its hero is gone, so the machine is tested here instead of
    // using Hero(), which dereferences it unchecked.
    if (Actor* hero = Machine())
        hero->AnimationEngine().UnsubcribeEvent(AnimationEventCallback::Bind<&BaseCharacterState::OnAnimationEvent>(*this));
}

void BaseCharacterState::OnDestroy() { UnsubscribeAnimationEvents(); }

// ---- requests ----

void BaseCharacterState::ToIdleState() { Hero().ChangeState<IdleState>(); }
void BaseCharacterState::ToMoveState() { Hero().ChangeState<MoveState>(); }
void BaseCharacterState::ToQuickTurnState() { Hero().ChangeState<QuickTurnState>(); }
void BaseCharacterState::ToJumpState() { Hero().ChangeState<JumpState>(); }
void BaseCharacterState::ToFallingState() { Hero().ChangeState<FallingState>(); }
void BaseCharacterState::ToLandingToIdleState() { Hero().ChangeState<LandingToIdleState>(); }
void BaseCharacterState::ToLandingToRunState() { Hero().ChangeState<LandingToRunState>(); }
void BaseCharacterState::ToHurtState() { Hero().ChangeState<HurtState>(); }
void BaseCharacterState::ToDeathState() { Hero().ChangeState<DeathState>(); }
void BaseCharacterState::ToBasicAttackState() { Hero().ChangeState(AttackStateKey<BasicAttackState>()); }
void BaseCharacterState::ToJumpAttackState() { Hero().ChangeState(AttackStateKey<BaseJumpAttackState>()); }
void BaseCharacterState::ToLandingAttackState() { Hero().ChangeState(AttackStateKey<BaseLandingAttackState>()); }

void BaseCharacterState::ToDashState() {
    Actor& hero = Hero();
    // Looked up without the machine's "Missing State" log: the request itself logs a missing dash.
    if (hero.HasState<DashState>()) {
        // A request during the cooldown is dropped, not queued: the player has to ask again once
        // the dash is ready.
        if (auto* dash = hero.GetState<DashState>(); dash && dash->IsCooldowning) return;
    }
    hero.ChangeState<DashState>();
}

template <class Marker>
void BaseCharacterState::ToSkillState(bool needsSkillState) {
    Actor& hero = Hero();
    if (!hero.HasState<Marker>()) {
        hero.ChangeState<Marker>();  // logs the missing state and changes nothing
        return;
    }
    // The slot markers know nothing of cooldowns, so the state found under the marker is cast to
    // the skill base.
    auto* skill = dynamic_cast<BaseSkillState*>(hero.GetState(typeid(Marker)));
    // A skill state is refused while it cools down and entered otherwise. If the state isn't a
    // BaseSkillState, needsSkillState decides: slots 1 to 3 pass false and enter it, slot 4 passes
    // true and refuses.
    if (skill ? skill->IsCooldowning : needsSkillState) return;
    hero.ChangeState<Marker>();
}

void BaseCharacterState::ToFirstSkillState() { ToSkillState<IFirstSkill>(false); }
void BaseCharacterState::ToSecondSkillState() { ToSkillState<ISecondSkill>(false); }
void BaseCharacterState::ToThirdSkillState() { ToSkillState<IThirdSkill>(false); }
void BaseCharacterState::ToFourthSkillState() { ToSkillState<IFourthSkill>(true); }

void BaseCharacterState::ToSheathWeaponState() {
    // The stick is read at the moment of the request; releasing it afterwards is left to the state
    // entered.
    if (IsUsingJoystick()) {
        Hero().ChangeState<SheathWeaponToRunState>();
    } else {
        Hero().ChangeState<SheathWeaponToIdleState>();
    }
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::BaseCharacterState, Tallowpine::StateMachine::State);
