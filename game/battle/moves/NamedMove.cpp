/*
 * Carries a named move from set-up to its end. InitializeStateMachine ties the move's damage
 * dealer to the hero's stats and looks up the event definitions. Skeleton events then reach
 * OnAnimationEvent, which hands them on to the virtual hooks, while Execute watches the animation
 * and calls Finish once it is over. OnDestroy undoes the tie to the stats.
 */
#include "game/battle/moves/NamedMove.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/battle/moves/MoveMechanics.h"
#include "host/core/GameObject.h"
#include "host/tween/Tween.h"

namespace Framework::Character {

template <class Base>
void NamedMove<Base>::InitializeStateMachine() {
    Base::InitializeStateMachine();
    Actor& hero = this->Hero();
    // The flag lets set-up run again without tying the dealer to the stats a second time;
    // OnDestroy clears it.
    if (!_dealerFollowsHero) {
        _damageDealer.Initialize(hero.Stats());
        _dealerFollowsHero = true;
    }
    // The scene has written the slot's id by now; every hit of the move reports it.
    _damageDealer.DamageSource().SkillId = this->SkillId;
    IAnimationEngine& animation = hero.AnimationEngine();
    _moveEventData = animation.FindEvent("move");
    _shakeEventData = animation.FindEvent("rung");
    _attackEventData = animation.FindEvent("attack");
    _animationFound = CheckMoveAnimation(hero, _animation, this->gameObject().name());
    if (HearsEventsForLife()) this->SubscribeAnimationEvents();
}

template <class Base>
void NamedMove<Base>::Execute() {
    // Names BaseCharacterState's step directly, so an Execute of Base itself would not run here.
    BaseCharacterState::Execute();
    if (MoveFinished(this->Hero(), _animation, _animationFound)) Finish();
}

template <class Base>
void NamedMove<Base>::SetUpgradeValue(float value) {
    // A value of 150 becomes a modifier of +0.5, and 100 becomes 0, which leaves the damage
    // unchanged.
    ApplyUpgradeValue(_damageDealer, _upgradeModifier, value, this);
}

template <class Base>
bool NamedMove<Base>::Own(const Host::Skeleton::Event& e, EventDefinition definition) const {
    return IsOwnEvent(this->Hero(), e, definition, _animation);
}

template <class Base>
void NamedMove<Base>::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    // The first match wins, so one event reaches one hook. Events of the hero's other animations
    // fail all three tests and end in OnOtherEvent too, so its overrides must filter for
    // themselves.
    if (Own(e, _moveEventData)) OnMove(e);
    else if (Own(e, _shakeEventData)) OnCameraShake(e);
    else if (Own(e, _attackEventData)) OnAttack(e);
    else OnOtherEvent(e);
}

template <class Base>
void NamedMove<Base>::OnDestroy() {
    if (_dealerFollowsHero) {
        if (Actor* hero = this->Machine()) _damageDealer.Release(hero->Stats());
        _dealerFollowsHero = false;
    }
    Base::OnDestroy();
}

template <class Base>
void NamedMove<Base>::ShakeWithPreset() const {
    ShakeCamera(_shakePreset);
}

template <class Base>
void NamedMove<Base>::CancelMoveTween() {
    Host::Tweens::Kill(_moveTweenId);
}

template <class Base>
void NamedMove<Base>::HoldCrowdControlImmunity(bool immune) {
    this->Hero().StatusEngine().SetImmune(std::string_view(Tags::CrowdControl), immune);
}

template <class Base>
Host::Vector3 NamedMove<Base>::CentreAhead(float forward, float up) const {
    Actor& hero = this->Hero();
    Host::Vector3 c = hero.CenterPosition();
    c.x += hero.MovementEngine().DirectionSign() * forward;
    c.y += up;
    return c;
}

template <class Base>
Host::Vector3 NamedMove<Base>::CentreOf(const Actor& actor) {
    return actor.CenterPosition();
}

// The bodies above live in this .cpp, so a move built on another Base needs its own instantiation
// here to link.
template class NamedMove<SharedSkillState>;
template class NamedMove<FighterSkillState>;

}  // namespace Framework::Character
