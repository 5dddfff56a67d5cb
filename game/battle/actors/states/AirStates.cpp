/*
 * Carries the hero through the air and back to the ground: a rise started by one impulse, a fall
 * with its own gravity scale, and a landing that leads to running or to idling. The usual path
 * goes from JumpState to FallingState at the top of the jump, then to one of the two landing
 * states depending on the joystick, while attack, dash and skill controls branch off along the
 * way. Rising and falling both set the on-air tag and crowd-control immunity in Enter and clear
 * them in Exit, so neither state relies on the other for them. Steering in the air is done by
 * rewriting the body's velocity.
 */
#include "game/battle/actors/states/AirStates.h"

#include <algorithm>
#include <cmath>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Rigidbody2D.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

namespace {
// Enter and Exit both build their bindings through this helper, so a subscription and its removal
// must name the same Method on the same object. S is the state's own class even when Method
// belongs to a base, as with ToJumpAttackState on a JumpState.
template <auto Method, class S>
ControlAction Action(S& state) {
    return ControlAction::Bind<Method>(state);
}
// A hero without a body reads as standing still, and SetVelocity then does nothing, so the callers
// need no null tests of their own.
Host::Vector2 Velocity(Actor& hero) {
    const Host::Physics::Rigidbody2D* body = hero.Rigidbody();
    return body ? body->velocity() : Host::Vector2{0.f, 0.f};
}
void SetVelocity(Actor& hero, Host::Vector2 velocity) {
    if (Host::Physics::Rigidbody2D* body = hero.Rigidbody()) body->SetVelocity(velocity);
}
}  // namespace

// ---- rising ----

void JumpState::Enter() {
    Actor& hero = Hero();
    PlayStateSound(_jumpSound);
    hero.Tagger().AddTag(Tags::OnAir);
    hero.StatusEngine().SetImmune(std::string_view(Tags::CrowdControl), true);
    SubscribeControl(ControlCode::Attack, Action<&BaseCharacterState::ToJumpAttackState>(*this));
    SubscribeControl(ControlCode::HoldingAttack, Action<&BaseCharacterState::ToJumpAttackState>(*this));
    SubscribeControl(ControlCode::Dash, Action<&JumpState::DashCheck>(*this));
    _top = false;
    // Forces act on dynamic bodies only, so this has to come before the impulse.
    ChangeToDynamicBody();
    // With the stick in use the jump leans the way the hero faces: _jumpSpeedX 3 and a sign of -1
    // give -3. Otherwise it goes straight up.
    const float x = IsUsingJoystick() ? _jumpSpeedX * hero.MovementEngine().DirectionSign() : 0.f;
    if (Host::Physics::Rigidbody2D* body = hero.Rigidbody())
        body->AddForce({x, _jumpSpeedY}, Host::Physics::ForceMode2D::Impulse);
    hero.AnimationEngine().ChangeAnimation("jump-up", false, false);
}

void JumpState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    IMovementEngine& movement = hero.MovementEngine();
    Host::Vector2 velocity = Velocity(hero);
    // The limit is a world height and not a height gained since take-off. _top lets the change to
    // falling be requested once per jump.
    if (!_top && hero.CachedTransform().position().y >= _jumpHeight) {
        _top = true;
        ToFallingState();
    }
    if (IsUsingJoystick()) {
        const Host::Vector2 stick = Input().JoystickDirection();
        // The graphic is turned to the stick first, because the sign read below decides which way
        // the new speed points.
        movement.SyncGraphicRotation({stick.x, stick.y, 0.f});
        // Almost no sideways speed means a jump that went straight up or was stopped at a bound,
        // so the stick can still set it moving at full _jumpSpeedX.
        if (std::fabs(velocity.x) < 0.001f) {
            velocity.x = _jumpSpeedX * movement.DirectionSign();
        } else if (velocity.x * stick.x < 0.f) {
            // A negative product means stick and motion disagree: speed 3 with stick -0.5 gives
            // -1.5, and the hero turns in mid-air. The turn has a speed of at least 1, even when
            // _jumpSpeedX is smaller.
            velocity.x = std::max(1.f, _jumpSpeedX) * movement.DirectionSign();
        }
    }
    const float sign = movement.DirectionSign();
    // Only the bound the hero faces stops him, so he can still steer away from it. The sign is
    // read after the steering above to take a turn into account.
    if ((movement.ReachBoundLeft() && sign < 0.f) || (movement.ReachBoundRight() && sign >= 0.f)) velocity.x = 0.f;
    SetVelocity(hero, velocity);
}

void JumpState::Exit() {
    Actor& hero = Hero();
    hero.Tagger().RemoveTag(Tags::OnAir);
    hero.StatusEngine().SetImmune(std::string_view(Tags::CrowdControl), false);
    UnsubscribeControl(ControlCode::Attack, Action<&BaseCharacterState::ToJumpAttackState>(*this));
    UnsubscribeControl(ControlCode::HoldingAttack, Action<&BaseCharacterState::ToJumpAttackState>(*this));
    UnsubscribeControl(ControlCode::Dash, Action<&JumpState::DashCheck>(*this));
    // Leaving in mid-air, as on the way to FallingState, keeps the body dynamic and moving. Only
    // an exit on the ground snaps the hero to it and ends the physics of the jump.
    if (_isOnGround) {
        SetPositionOnGround();
        ChangeToRigidBody();
    }
}

void JumpState::DashCheck() {
    if (!Hero().IsPreviousState<DashState>()) ToDashState();
}

void JumpState::DeclareFields(Host::TypeBuilder<JumpState>& builder) {
    builder.Field("_jumpSound", &JumpState::_jumpSound)
        .Field("_jumpHeight", &JumpState::_jumpHeight)
        .Field("_jumpSpeedY", &JumpState::_jumpSpeedY)
        .Field("_jumpSpeedX", &JumpState::_jumpSpeedX);
}

// ---- falling ----

void FallingState::Enter() {
    Actor& hero = Hero();
    hero.StatusEngine().SetImmune(std::string_view(Tags::CrowdControl), true);
    hero.Tagger().AddTag(Tags::OnAir);
    SubscribeControl(ControlCode::Attack, Action<&FallingState::AttackCheck>(*this));
    SubscribeControl(ControlCode::Dash, Action<&FallingState::DashCheck>(*this));
    hero.AnimationEngine().ChangeAnimation("jump-down", false, false);
    if (Host::Physics::Rigidbody2D* body = hero.Rigidbody()) {
        // Set here as well as in JumpState, because a fall can also follow a dash that ended in
        // the air.
        body->SetBodyType(Host::Physics::RigidbodyType2D::Dynamic);
        body->SetGravityScale(kGravityScale);
    }
}

void FallingState::OnLanding() {
    // Stops a repeated call from subscribing twice, and tells Exit whether these five controls
    // have to be removed. Until this call the fall answers to attack and dash alone.
    if (_landingControls) return;
    _landingControls = true;
    SubscribeControl(ControlCode::Jump, Action<&BaseCharacterState::ToJumpState>(*this));
    SubscribeControl(ControlCode::Skill1, Action<&BaseCharacterState::ToFirstSkillState>(*this));
    SubscribeControl(ControlCode::Skill2, Action<&BaseCharacterState::ToSecondSkillState>(*this));
    SubscribeControl(ControlCode::Skill3, Action<&BaseCharacterState::ToThirdSkillState>(*this));
    SubscribeControl(ControlCode::Skill4, Action<&BaseCharacterState::ToFourthSkillState>(*this));
}

void FallingState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    if (_isOnGround) {
        PlayStateSound(_landingSound);
        SetPositionOnGround();
        if (IsUsingJoystick()) {
            ToLandingToRunState();
        } else {
            ToLandingToIdleState();
        }
        return;
    }
    IMovementEngine& movement = hero.MovementEngine();
    const Host::Vector2 velocity = Velocity(hero);
    // At either bound the sideways speed is dropped whichever way the hero faces, while the
    // vertical speed is kept so that he goes on falling.
    if (movement.ReachBoundLeft() || movement.ReachBoundRight()) {
        SetVelocity(hero, {0.f, velocity.y});
    } else if (velocity.x * Input().JoystickDirection().x < 0.f) {
        // A stick held against the motion mirrors it: velocity (2, -5) with stick x -1 becomes
        // (-2, -5). A fall without sideways speed gives a product of 0 and stays straight, so the
        // stick can turn a fall but not start one moving sideways.
        SetVelocity(hero, {-velocity.x, velocity.y});
        movement.SyncGraphicRotation({-velocity.x, velocity.y, 0.f});
    }
}

void FallingState::Exit() {
    Actor& hero = Hero();
    hero.StatusEngine().SetImmune(std::string_view(Tags::CrowdControl), false);
    hero.Tagger().RemoveTag(Tags::OnAir);
    // Takes 1 as the body's normal gravity scale; the value from before the fall is not saved.
    if (Host::Physics::Rigidbody2D* body = hero.Rigidbody()) body->SetGravityScale(1.f);
    UnsubscribeControl(ControlCode::Attack, Action<&FallingState::AttackCheck>(*this));
    UnsubscribeControl(ControlCode::Dash, Action<&FallingState::DashCheck>(*this));
    if (!_landingControls) return;
    _landingControls = false;
    UnsubscribeControl(ControlCode::Jump, Action<&BaseCharacterState::ToJumpState>(*this));
    UnsubscribeControl(ControlCode::Skill1, Action<&BaseCharacterState::ToFirstSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill2, Action<&BaseCharacterState::ToSecondSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill3, Action<&BaseCharacterState::ToThirdSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill4, Action<&BaseCharacterState::ToFourthSkillState>(*this));
}

namespace {
// Whether the registered class `type` is `base` or derives from it, through the registry's bases.
bool IsOrDerivesFrom(std::type_index type, std::type_index base) {
    if (type == base) return true;
    const Host::TypeInfo* info = Host::TypeRegistry::Find(type);
    // An unregistered class ends its branch of the search, so a weapon's attack state is
    // recognised only if it is registered along with its bases.
    if (!info) return false;
    for (const std::type_index& b : info->bases)
        if (IsOrDerivesFrom(b, base)) return true;
    return false;
}

// A weapon's jump attack came before (its class lives with the weapon moves, known here by key).
bool CameFromJumpAttack(const Actor& hero) {
    const auto* previous = hero.PreviousState();
    // typeid on the dereferenced pointer gives the class of the actual object, so a weapon's own
    // subclass is seen. The null test comes first because typeid throws on a null pointer.
    return previous && IsOrDerivesFrom(std::type_index(typeid(*previous)), AttackStateKey<BaseJumpAttackState>());
}
}  // namespace

void FallingState::AttackCheck() {
    // One fall does not repeat the jump attack: after jump attack and fall, the next press gives
    // the landing attack instead.
    if (CameFromJumpAttack(Hero())) {
        ToLandingAttackState();
    } else {
        ToJumpAttackState();
    }
}

void FallingState::DashCheck() {
    // An air dash ends in this state, so without the test the hero could string dashes together
    // and never come down.
    if (!Hero().IsPreviousState<DashState>()) ToDashState();
}

void FallingState::DeclareFields(Host::TypeBuilder<FallingState>& builder) {
    builder.Field("_landingSound", &FallingState::_landingSound);
}

// ---- landing ----

void LandingState::InitializeStateMachine() {
    BaseCharacterState::InitializeStateMachine();
    // Fetched before subscribing, since OnAnimationEvent compares each event with it and stays
    // silent while it is null.
    _footstepEventData = Hero().AnimationEngine().FindEvent("foot-step");
    SubscribeAnimationEvents();
}

void LandingState::Enter() {
    // Any of these controls may cut the landing short. No animation is started here; the Execute
    // of each landing state does that through EnsureSetAnimation.
    SubscribeControl(ControlCode::Attack, Action<&BaseCharacterState::ToBasicAttackState>(*this));
    SubscribeControl(ControlCode::Dash, Action<&BaseCharacterState::ToDashState>(*this));
    SubscribeControl(ControlCode::Jump, Action<&BaseCharacterState::ToJumpState>(*this));
    SubscribeControl(ControlCode::Skill1, Action<&BaseCharacterState::ToFirstSkillState>(*this));
    SubscribeControl(ControlCode::Skill2, Action<&BaseCharacterState::ToSecondSkillState>(*this));
    SubscribeControl(ControlCode::Skill3, Action<&BaseCharacterState::ToThirdSkillState>(*this));
    SubscribeControl(ControlCode::Skill4, Action<&BaseCharacterState::ToFourthSkillState>(*this));
}

void LandingState::Exit() {
    UnsubscribeControl(ControlCode::Attack, Action<&BaseCharacterState::ToBasicAttackState>(*this));
    UnsubscribeControl(ControlCode::Dash, Action<&BaseCharacterState::ToDashState>(*this));
    UnsubscribeControl(ControlCode::Jump, Action<&BaseCharacterState::ToJumpState>(*this));
    UnsubscribeControl(ControlCode::Skill1, Action<&BaseCharacterState::ToFirstSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill2, Action<&BaseCharacterState::ToSecondSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill3, Action<&BaseCharacterState::ToThirdSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill4, Action<&BaseCharacterState::ToFourthSkillState>(*this));
}

void LandingState::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    // AnimationName tells the landing states apart, so a footstep in another animation, such as
    // the run, makes no sound here.
    if (_footstepEventData && e.data == _footstepEventData && Hero().AnimationEngine().IsPlaying(AnimationName()))
        PlayStateSound(_footStepSound);
}

void LandingToIdleState::Execute() {
    BaseCharacterState::Execute();
    if (IsUsingJoystick()) ToMoveState();
    IAnimationEngine& animation = Hero().AnimationEngine();
    if (animation.EnsureSetAnimation(AnimationName(), false, false) && animation.IsCurrentAnimationComplete())
        ToIdleState();  // wins over the run
}

void LandingToRunState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    IAnimationEngine& animation = hero.AnimationEngine();
    if (!animation.EnsureSetAnimation(AnimationName(), false, false)) return;  // the landing frame holds still
    // Called on each update once the landing animation is set, so the hero keeps travelling with
    // the stick while it plays.
    hero.MovementEngine().MoveDirection(JoystickDirection3());
    // Goes on to MoveState even if the stick has been let go by now; this state does not choose
    // idle itself.
    if (animation.IsCurrentAnimationComplete()) ToMoveState();
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::JumpState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::FallingState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::LandingState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::LandingToIdleState, Framework::Character::LandingState);
HOST_REGISTER_TYPE(Framework::Character::LandingToRunState, Framework::Character::LandingState);
