/*
 * Runs a hero's basic attack as a chain of animation clips. Enter binds the controls and starts at
 * the first clip; Execute waits for the clip to finish, then moves to the next one if _canCombo is
 * set, or else sheathes the weapon. While a clip plays, its events trigger the attack, movement,
 * camera shake and voice through OnAnimationEvent. Hits from shots arrive at HitTarget, which
 * grants charge and applies statuses. InitializeStateMachine has to run before Enter, and Exit
 * undoes what Enter bound and changed.
 */
#include "game/battle/moves/BasicAttackState.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/moves/MoveMechanics.h"
#include "game/battle/status/BaseStatus.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/core/stats/StatKey.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonData.h"
#include "host/tween/Tween.h"

namespace Framework::Character {

template <> std::type_index AttackStateKey<BasicAttackState>() { return typeid(BasicAttackState); }

namespace {
namespace Keys = Attributes::StatKeys;
constexpr int kBasicAttackSkillId = -1;  // what perks watching basic attacks look for

// One roll of a uniform number in [0, 1] against the chance; a chance of 0 never passes.
bool Roll(float chance) {
    const float roll = Host::Random::value();
    // Without the first test a roll of exactly 0 would pass a chance of 0. A chance of 0.25 passes
    // a roll of 0.25 but not one of 0.26, and a chance of 1 passes every roll.
    return chance > 0.f && roll <= chance;
}
}  // namespace

// Wraps at the end: with three clips the index goes 0, 1, 2, 0, and with one it stays at 0. An
// empty list also gives 0, which is then no valid index.
int BasicAttackState::FindNextComboIndex(int currentIndex) const {
    return currentIndex + 1 < static_cast<int>(_animations.size()) ? currentIndex + 1 : 0;
}

// Call it before InitializeStateMachine if the templates are to have their pools warmed there. A
// null template turns that status off, as each use checks for it.
void BasicAttackState::SetStatuses(Host::GameObject* hurt, Host::GameObject* bleeding, Host::GameObject* knockback,
                                   Host::GameObject* knockdown) {
    _hurtStatus = hurt;
    _bleedingStatus = bleeding;
    _knockbackStatus = knockback;
    _knockdownStatus = knockdown;
}

// Silent when the list covers every clip; two entries for three clips are reported. It only logs
// and does not pad the list.
void BasicAttackState::WarnShortList(std::string_view listName, std::size_t size) const {
    if (size >= _animations.size()) return;
    Host::Log::Warning(std::string(listName) + " of " + gameObject().name() + " has " + std::to_string(size) +
                       " entries for " + std::to_string(_animations.size()) +
                       " combo animations: the last entry serves the rest");
}

void BasicAttackState::InitializeStateMachine() {
    BaseCharacterState::InitializeStateMachine();
    Actor& hero = Hero();
    // The flag pairs this Initialize with the Release in OnDestroy, so running the setup again
    // does not attach the dealer to the stats twice.
    if (!_dealerFollowsHero) {
        _damageDealer.Initialize(hero.Stats());
        _dealerFollowsHero = true;
    }
    _damageDealer.DamageSource().SkillId = kBasicAttackSkillId;
    IAnimationEngine& animation = hero.AnimationEngine();
    // The events are looked up once, before subscribing, so OnAnimationEvent has them to compare
    // with from the first event on. The camera shake goes by the name "rung" in the animation
    // data.
    _attackEventData = animation.FindEvent("attack");
    _moveEventData = animation.FindEvent("move");
    _shakeEventData = animation.FindEvent("rung");
    _voiceEventData = animation.FindEvent("voice");
    SubscribeAnimationEvents();
    // Warming the pools now spares the first hits the cost of creating statuses. Templates that
    // are not set are skipped.
    for (const auto* status : {&_bleedingStatus, &_knockdownStatus, &_knockbackStatus, &_hurtStatus})
        if (Host::GameObject* t = status->get()) Tallowpine::Pooling::PoolFactory::WarmPool(*t, 2);
    // Only a warning: Enter then sets an empty clip name, and Execute leaves the state when it
    // sees it.
    if (_animations.empty()) Host::Log::Warning("The basic attack " + gameObject().name() + " has no combo animation");
}

void BasicAttackState::Enter() {
    BaseCharacterState::Enter();
    Actor& hero = Hero();
    IInputHandler& input = Input();
    // Each binding from here on has its match in Exit, with the same control code and method. A
    // control added here must be removed there too, or it would keep calling this state after it
    // is left.
    input.SubscribeControl(ControlCode::Attack, ControlAction::Bind<&BasicAttackState::OnClickAttack>(*this));
    input.SubscribeControl(ControlCode::HoldingAttack, ControlAction::Bind<&BasicAttackState::OnHoldingAttack>(*this));
    input.SubscribeControl(ControlCode::Jump, ControlAction::Bind<&BaseCharacterState::ToJumpState>(*this));
    input.SubscribeControl(ControlCode::Dash, ControlAction::Bind<&BaseCharacterState::ToDashState>(*this));
    input.SubscribeControl(ControlCode::Skill1, ControlAction::Bind<&BaseCharacterState::ToFirstSkillState>(*this));
    input.SubscribeControl(ControlCode::Skill2, ControlAction::Bind<&BaseCharacterState::ToSecondSkillState>(*this));
    input.SubscribeControl(ControlCode::Skill3, ControlAction::Bind<&BaseCharacterState::ToThirdSkillState>(*this));
    input.SubscribeControl(ControlCode::Skill4, ControlAction::Bind<&BaseCharacterState::ToFourthSkillState>(*this));
    // Every entry starts the combo from the first clip, whatever step the last one reached.
    _currentAnimationIndex = 0;
    _currentAnimation = _animations.empty() ? std::string() : _animations.front();
    hero.MovementEngine().SetIsMoving(false);
    if (_atkSpeedMod.value()) hero.Stats().AddModifier(Keys::AttackSpeed, _atkSpeedMod.value(), this);
    // Read after the modifier is added, so the first clip already plays at the modified speed.
    // Without the stat the scale is 1.
    hero.AnimationEngine().SetTimeScale(hero.Stats().GetValue(Keys::AttackSpeed, 1.f));
}

void BasicAttackState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    IInputHandler& input = Input();
    const Host::Vector2 joystick = input.JoystickDirection();
    // Negative when the stick points away from the facing: stick x of -0.6 while facing 1 gives
    // -0.6. A purely vertical push gives 0 and counts as no turn.
    const float against = joystick.x * hero.MovementEngine().CurrentDirection().x;
    if (against < 0.f) hero.MovementEngine().SyncGraphicRotation({joystick.x, joystick.y, 0.f});
    // A push against the facing breaks the combo off; with the button held the hero only turns.
    if (!input.IsHoldingAttackButton() && against < 0.f) ToMoveState();
    IAnimationEngine& animation = hero.AnimationEngine();
    // Read again on each run, so a change of attack speed takes effect in the middle of a clip.
    animation.SetTimeScale(hero.Stats().GetValue(Keys::AttackSpeed, 1.f));
    if (_currentAnimation.empty()) {
        ToSheathWeaponState();
        return;
    }
    if (!PlayedOnce(hero, _currentAnimation.value())) return;
    // Checked only once the clip is over, so a flag raised earlier never cuts the clip short.
    if (_canCombo) NextComboAttack();
    else ToSheathWeaponState();
}

void BasicAttackState::NextComboAttack() {
    // Cleared at each step, so the combo goes on only if the flag is raised again during the new
    // clip.
    _canCombo = false;
    _currentAnimationIndex = FindNextComboIndex(_currentAnimationIndex);
    // Needs a non-empty list. Execute has returned by then when there is no current clip.
    _currentAnimation = _animations[static_cast<std::size_t>(*_currentAnimationIndex)];
    // Raised after the index and the clip are set, so listeners already see the new step.
    OnComboEvent.Invoke(*_currentAnimationIndex);
}

void BasicAttackState::Exit() {
    BaseCharacterState::Exit();
    Actor& hero = Hero();
    // A movement started by a clip's move event would otherwise carry on into the next state.
    Host::Tweens::Kill(_moveTweenId);
    if (_atkSpeedMod.value()) hero.Stats().RemoveModifier(Keys::AttackSpeed, _atkSpeedMod.value());
    // The time scale belongs to the whole animation engine, so attack speed would otherwise carry
    // over into later animations.
    hero.AnimationEngine().SetTimeScale(1.f);
    IInputHandler& input = Input();
    input.UnsubscribeControl(ControlCode::Attack, ControlAction::Bind<&BasicAttackState::OnClickAttack>(*this));
    input.UnsubscribeControl(ControlCode::HoldingAttack, ControlAction::Bind<&BasicAttackState::OnHoldingAttack>(*this));
    input.UnsubscribeControl(ControlCode::Jump, ControlAction::Bind<&BaseCharacterState::ToJumpState>(*this));
    input.UnsubscribeControl(ControlCode::Dash, ControlAction::Bind<&BaseCharacterState::ToDashState>(*this));
    input.UnsubscribeControl(ControlCode::Skill1, ControlAction::Bind<&BaseCharacterState::ToFirstSkillState>(*this));
    input.UnsubscribeControl(ControlCode::Skill2, ControlAction::Bind<&BaseCharacterState::ToSecondSkillState>(*this));
    input.UnsubscribeControl(ControlCode::Skill3, ControlAction::Bind<&BaseCharacterState::ToThirdSkillState>(*this));
    input.UnsubscribeControl(ControlCode::Skill4, ControlAction::Bind<&BaseCharacterState::ToFourthSkillState>(*this));
}

// An event counts only if it belongs to the current clip, as IsOwnEvent is given its name. At most
// one branch runs for an event.
void BasicAttackState::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor& hero = Hero();
    if (IsOwnEvent(hero, e, _attackEventData, _currentAnimation.value())) {
        Attack(e);
    } else if (IsOwnEvent(hero, e, _moveEventData, _currentAnimation.value())) {
        // The id is kept so that Exit can stop the movement.
        _moveTweenId = AnimateMovement(e);
        OnMove(e);
    } else if (IsOwnEvent(hero, e, _shakeEventData, _currentAnimation.value())) {
        ShakeCamera(_shakePreset);
        OnCameraShake(e);
    } else if (IsOwnEvent(hero, e, _voiceEventData, _currentAnimation.value())) {
        OnVoice(e);
    }
}

void BasicAttackState::HitTarget(Actor& target) {
    Actor& hero = Hero();
    // Charge and the hit effect come with every hit, before any roll or tag check.
    GainHeroCharge(hero, _chargePointGain);
    SpawnHeroHitEffect(hero, target.CenterPosition());
    IStatusEngine& statuses = target.StatusEngine();
    const Attributes::IStatGroup& stats = hero.Stats();
    if (Roll(stats.GetValue(Keys::BleedingChance, 0.f))) {
        StatusHandle bleeding;
        // The start is deferred so that the duration can be set first; StartStatus must follow, or
        // the added status would not be started here.
        if (Host::GameObject* t = _bleedingStatus.get(); t && statuses.TryAddStatusDeferredStart(&hero, *t, bleeding, false)) {
            if (BaseStatus* status = bleeding.get()) {
                // Falls back to the status's own duration when the hero has no bleeding duration
                // stat.
                status->SetDuration(stats.GetValue(Keys::BleedingDuration, status->Duration()));
                status->StartStatus();
            }
        }
    }
    // Elites and mini elites can bleed, as that roll is above, but are spared the hurt, knockdown
    // and knockback below.
    if (target.Tags().HasTag("Elite") || target.Tags().HasTag("MiniElite")) return;
    if (Host::GameObject* t = _hurtStatus.get()) statuses.AddStatus(&hero, *t, false);
    // The two rolls are independent, so one hit can cause both: chances of 0.2 and 0.3 give both
    // in about 6 hits of 100.
    if (Roll(stats.GetValue(Keys::KnockdownChance, 0.f)))
        if (Host::GameObject* t = _knockdownStatus.get()) statuses.AddStatus(&hero, *t, false);
    if (Roll(stats.GetValue(Keys::KnockbackChance, 0.f)))
        if (Host::GameObject* t = _knockbackStatus.get()) statuses.AddStatus(&hero, *t, false);
}

void BasicAttackState::FireBasicShot(Host::GameObject& shotTemplate, const Host::Transform& muzzle) {
    // The shot may outlive this state, so the callback holds a handle instead of a pointer; once
    // the state is gone, a hit does nothing here.
    const Host::Handle<BasicAttackState> self(*this);
    auto* shot = FireShot(shotTemplate, muzzle, Hero(), [self](Tallowpine::Bullet2D::Bullet2D&, Actor& target) {
        if (BasicAttackState* state = self.get()) state->HitTarget(target);
    });
    if (!shot) return;
    // The damage value is set before StartBullet, so it is in place by the time the shot can hit.
    // A shot without a dealer is started all the same.
    if (Damage::DamageDealer* dealer = shot->DamageDealer()) dealer->DamageSource().SetValue(_damageDealer.DamageSource().Value());
    shot->StartBullet();
}

void BasicAttackState::OnDestroy() {
    if (_dealerFollowsHero) {
        // The hero may be gone already, and then there are no stats to release from. This comes
        // before the base class's OnDestroy, while the state can still ask for its hero.
        if (Actor* hero = Machine()) _damageDealer.Release(hero->Stats());
        _dealerFollowsHero = false;
    }
    BaseCharacterState::OnDestroy();
}

void BasicAttackState::DeclareFields(Host::TypeBuilder<BasicAttackState>& t) {
    using namespace MoveFields;
    // Builds the reader and writer for one template field. The inner lambdas capture the member
    // pointer by value, since they are called after this function has returned; t is captured by
    // reference because it is used only during the call.
    auto templateField = [&t](const char* name, Host::Handle<Host::GameObject> BasicAttackState::*member) {
        t.Field(
            name, [member](BasicAttackState& s, const nlohmann::json& j) { ReadTemplate(s.*member, j); },
            [member](const BasicAttackState& s) { return WriteTemplate(s.*member); });
    };
    t.Field("_chargePointGain", &BasicAttackState::_chargePointGain)
        .Field("_animations", &BasicAttackState::_animations)
        .Field("_shakePreset", &BasicAttackState::_shakePreset);
    templateField("_hurtStatus", &BasicAttackState::_hurtStatus);
    templateField("_bleedingStatus", &BasicAttackState::_bleedingStatus);
    templateField("_knockbackStatus", &BasicAttackState::_knockbackStatus);
    templateField("_knockdownStatus", &BasicAttackState::_knockdownStatus);
    // These fields need converters of their own: the dealer is read in place, the tags are stored
    // as a list of strings, and the modifier goes through ReadModifier and WriteModifier. The
    // names are the keys of the stored data, so renaming one loses the values saved under it.
    t.Field(
         "_damageDealer", [](BasicAttackState& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
         [](const BasicAttackState& s) { return Damage::DealerData(s._damageDealer); })
        .Field(
            "_tagger", [](BasicAttackState& s, const nlohmann::json& j) { s._tagger.Deserialize(j.get<std::vector<std::string>>()); },
            [](const BasicAttackState& s) { return nlohmann::json(s._tagger.Tags()); })
        .Field(
            "_atkSpeedMod", [](BasicAttackState& s, const nlohmann::json& j) { s._atkSpeedMod = ReadModifier(j); },
            [](const BasicAttackState& s) { return WriteModifier(s._atkSpeedMod.value()); });
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::BasicAttackState, Framework::Character::BaseCharacterState);
