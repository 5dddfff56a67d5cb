/*
 * Holds the hero's states on the ground: standing, running, turning, the entrance, the ways back
 * from an attack and the weapon switch's effect. The looping and turning states run the base step,
 * set their animation and ask for the next state when it completes or the stick changes. Controls
 * are bound from Enter to Exit, while animation events stay subscribed from initialization until
 * the state is destroyed, so their handlers check which animation is playing.
 */
#include "game/battle/actors/states/GroundStates.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonData.h"
#include "host/tween/Tween.h"

namespace Framework::Character {

// ---- standing ----

void IdleState::Enter() {
    Actor& hero = Hero();
    hero.Tagger().AddTag(Tags::OnStanding);
    SubscribeStandardControls(true);
    hero.AnimationEngine().ChangeAnimation("idle", true, false);
    ChangeToRigidBody();
    // Puts the hero on the line at once, even when it was entered from above, instead of waiting
    // for a step that only lifts a hero from below.
    SetPositionOnGround();
}

void IdleState::Execute() {
    BaseCharacterState::Execute();
    if (IsUsingJoystick()) ToMoveState();
}

void IdleState::Exit() {
    Hero().Tagger().RemoveTag(Tags::OnStanding);
    // The flag must match the one used in Enter, or the holding control stays bound.
    UnsubscribeStandardControls(true);
}

// ---- running ----

void MoveState::InitializeStateMachine() {
    BaseCharacterState::InitializeStateMachine();
    // Looked up once, so the handler can compare pointers instead of names on each event.
    _footstepEventData = Hero().AnimationEngine().FindEvent("foot-step");
    SubscribeAnimationEvents();
}

void MoveState::Enter() {
    Hero().Tagger().AddTag(Tags::OnStanding);
    SubscribeStandardControls(true);
}

void MoveState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    IAnimationEngine& animation = hero.AnimationEngine();
    // Letting go of the stick plays the stop inside this state, and standing is requested when
    // that animation completes. Pushing the stick again before then simply returns to the run,
    // with no state change in between.
    if (IsUsingJoystick()) {
        animation.ChangeAnimation("run", true, false);
        hero.MovementEngine().MoveDirection(JoystickDirection3());
    } else if (animation.EnsureSetAnimation("run-to-idle", false, false) && animation.IsCurrentAnimationComplete()) {
        ToIdleState();
    }
}

void MoveState::Exit() {
    Hero().Tagger().RemoveTag(Tags::OnStanding);
    UnsubscribeStandardControls(true);
}

void MoveState::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    // The null test matters when the skeleton has no such event: without it, an event with no data
    // would match the missing one. The animation test keeps steps silent while another state is
    // active.
    if (e.data == _footstepEventData && _footstepEventData && Hero().AnimationEngine().IsPlaying("run"))
        PlayStateSound(_footStepSound);
}

void MoveState::DeclareFields(Host::TypeBuilder<MoveState>& builder) {
    builder.Field("_footStepSound", &MoveState::_footStepSound);
}

// ---- the turn ----

void QuickTurnState::InitializeStateMachine() {
    BaseCharacterState::InitializeStateMachine();
    _moveEventData = Hero().AnimationEngine().FindEvent("move");
    SubscribeAnimationEvents();
}

void QuickTurnState::Enter() { SubscribeStandardControls(true); }

void QuickTurnState::Execute() {
    BaseCharacterState::Execute();
    IAnimationEngine& animation = Hero().AnimationEngine();
    // Completion is asked for only after EnsureSetAnimation has returned true, so the end of an
    // earlier animation isn't taken for the end of the turn.
    if (animation.EnsureSetAnimation("run-turn", false, false) && animation.IsCurrentAnimationComplete()) ToMoveState();
}

void QuickTurnState::Exit() { UnsubscribeStandardControls(true); }

void QuickTurnState::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (!_moveEventData || e.data != _moveEventData || !Hero().AnimationEngine().IsPlaying("run-turn")) return;
    // Stops the previous shove first, so two tweens don't pull the hero towards different targets.
    Host::Tweens::Kill(_tweenId);
    _tweenId = AnimateMovement(e);
}

// ---- the entrance ----

void CharacterStartState::Enter() {
    // The state object is kept between entries, so the latch has to be opened again here.
    _end = false;
    PlayStateSound(_startSound);
}

void CharacterStartState::Execute() {
    BaseCharacterState::Execute();
    // Comes after the base step, so the ground snap and death check go on while the delay runs.
    // The latch makes sure the delay is set up once per entry.
    if (_end) return;
    IAnimationEngine& animation = Hero().AnimationEngine();
    if (!animation.HasAnimation("start")) {
        _end = true;
        ToIdleState();
        return;
    }
    // Not set yet: the latch stays open and the next step tries again.
    if (!animation.EnsureSetAnimation("start", false, false)) return;
    _end = true;
    Host::Tweens::Kill(_toIdleCall);
    // The delayed call can outlive the state, so it holds a handle instead of a bare pointer. The
    // machine is tested too, because ToIdleState dereferences it.
    const Host::Handle<CharacterStartState> self(this);
    _toIdleCall = Host::Tweens::DelayedCall(kToIdleDelay, [self] {
                      CharacterStartState* state = self.get();
                      if (state && state->Machine()) state->ToIdleState();
                  })
                      .SetTarget(gameObject())
                      .id();
}

void CharacterStartState::Exit() {
    // If the hero leaves early, for example by dying, a pending call would otherwise pull it out
    // of the later state into standing.
    Host::Tweens::Kill(_toIdleCall);
    _toIdleCall = 0;
}

void CharacterStartState::OnDestroy() {
    Host::Tweens::Kill(_toIdleCall);
    BaseCharacterState::OnDestroy();
}

void CharacterStartState::DeclareFields(Host::TypeBuilder<CharacterStartState>& builder) {
    builder.Field("_startSound", &CharacterStartState::_startSound);
}

// ---- back from an attack ----

void SheathWeaponToIdleState::Enter() { SubscribeStandardControls(false); }

void SheathWeaponToIdleState::Execute() {
    BaseCharacterState::Execute();
    if (IsUsingJoystick()) {
        ToMoveState();
        // Without this return, an animation completing in the same step would request standing and
        // replace the request to run.
        return;
    }
    IAnimationEngine& animation = Hero().AnimationEngine();
    if (animation.EnsureSetAnimation("attack-to-idle", false, false) && animation.IsCurrentAnimationComplete())
        ToIdleState();
}

// Holding attack isn't bound in this state, unlike in the running version, so false is passed on
// both sides.
void SheathWeaponToIdleState::Exit() { UnsubscribeStandardControls(false); }

void SheathWeaponToRunState::Enter() { SubscribeStandardControls(true); }

void SheathWeaponToRunState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    IAnimationEngine& animation = hero.AnimationEngine();
    if (animation.EnsureSetAnimation("attack-to-run", false, false) && animation.IsCurrentAnimationComplete())
        ToMoveState();
    // The hero keeps moving while the weapon is put away, and the direction is read anew on each
    // step.
    hero.MovementEngine().MoveDirection(JoystickDirection3());
    if (!IsUsingJoystick()) ToIdleState();  // the later request wins
}

void SheathWeaponToRunState::Exit() { UnsubscribeStandardControls(true); }

// ---- the weapon switch ----

void SwitchWeaponState::InitializeStateMachine() {
    BaseSkillState::InitializeStateMachine();
    // The pool gets one instance ahead of time, so the first switch needn't create it during the
    // fight. Without a prefab, both this and the spawn do nothing.
    if (Host::GameObject* effect = effPrefab.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 1);
}

void SwitchWeaponState::SpawnEffect() {
    if (Host::GameObject* effect = effPrefab.get())
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, &Hero().GraphicTransform());
}

void SwitchWeaponState::RemapHandles(const Host::HandleRemap& remap) {
    BaseSkillState::RemapHandles(remap);
    // The base can't know the handles declared in this class; a new handle field here needs its
    // own line.
    remap.Remap(effPrefab);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::IdleState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::MoveState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::QuickTurnState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::CharacterStartState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::SheathWeaponToIdleState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::SheathWeaponToRunState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::SwitchWeaponState, Framework::Character::BaseSkillState);
HOST_REGISTER_TYPE(Framework::Character::EventState, Tallowpine::StateMachine::State);
