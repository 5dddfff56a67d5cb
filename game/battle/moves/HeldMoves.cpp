/*
 * Runs two moves that last for as long as their own timers say. One climbs through charge levels
 * while held, each level setting the value of a damage modifier, until the top level runs out or
 * the Attack control releases the blow. The other spins for a fixed time, hitting around the hero
 * at intervals while the Move control steers it. Both subscribe to a control and add modifiers in
 * Enter, and both rely on Exit to undo this, however the move ends.
 */
#include "game/battle/moves/HeldMoves.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "game/core/stats/StatKey.h"
#include "host/audio/Audio.h"
#include "host/physics/Rigidbody2D.h"
#include "host/time/Time.h"

namespace Framework::Character {

namespace HeldMoveKeys = Attributes::StatKeys;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

// ---- ChargedBlow ----

float ChargedBlow::ChargeCounterPercentage() const {
    // A blow set to 4 charges reads 0, 25, 50 and at most 75, because the counter stops at
    // `_numberOfCharges` - 1; it drops back to 0 on release. Without charges it is 0 rather than a
    // division by zero.
    return _numberOfCharges > 0 ? static_cast<float>(_chargeCounter) / static_cast<float>(_numberOfCharges) * 100.f : 0.f;
}

void ChargedBlow::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargePointGain);
    // Stays on "Damage" for the battle; only its value follows the level, and is 0 outside a cast.
    if (!_buffMod.value()) {
        // Starts at 0, so it adds nothing until a level sets it. The check above keeps a repeated
        // set-up from putting a second modifier on the stat.
        _buffMod = std::make_shared<StatModifier>(0.f, StatModType::PercentAdd, this);
        Hero().Stats().AddModifier(HeldMoveKeys::Damage, _buffMod.value(), this);
    }
}

void ChargedBlow::Enter() {
    SharedNamedMove::Enter();
    Actor& hero = Hero();
    if (_criticalChanceModifier.value()) hero.Stats().AddModifier(HeldMoveKeys::CritChance, _criticalChanceModifier.value(), this);
    HoldCrowdControlImmunity(true);
    _chargeTimer = 0.f;
    _chargeCounter = 0;
    _releaseAttack = false;
    SubscribeControl(ControlCode::Attack, ControlAction::Bind<&ChargedBlow::OnManualyReleaseAttack>(*this));
    if (!_screamSounds.empty()) PlayStateSound(_screamSounds.front());
    _currentHoldAnimation = _holdAnimations.empty() ? std::string() : _holdAnimations.front();
}

void ChargedBlow::Execute() {
    // Calls BaseCharacterState directly, not SharedNamedMove, and decides below when the move
    // ends.
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    IAnimationEngine& animation = hero.AnimationEngine();
    // Once released, nothing charges any more: each frame only waits for the release animation to
    // have played.
    if (_releaseAttack) {
        if (PlayedOnce(hero, _animation)) ToSheathWeaponState();
        return;
    }
    IMovementEngine& movement = hero.MovementEngine();
    const Host::Vector2 joystick = Input().JoystickDirection();
    // The product is negative only when the stick points against the facing: -0.5 against 1 turns
    // the hero, while a centred or purely vertical stick gives 0 and leaves the facing alone.
    if (joystick.x * movement.CurrentDirection().x < 0.f) movement.SyncGraphicRotation({joystick.x, joystick.y, 0.f});
    if (!_currentHoldAnimation.empty()) animation.EnsureSetAnimation(_currentHoldAnimation.value(), true, false);
    _chargeTimer = _chargeTimer + Host::Time::deltaTime();
    if (_chargeTimer < _perChargeDuration) return;
    _chargeTimer = 0.f;
    // Tested before the level rises, so the top level gets a full period of its own. With 4
    // charges, 4 bonuses and a period of 1 second, levels 1, 2 and 3 come at 1, 2 and 3 seconds
    // and the blow releases itself at 4, still with `_buffs[3]`.
    if (_chargeCounter == _numberOfCharges - 1) {  // the top level held for one more period
        _chargeCounter = 0;
        _releaseAttack = true;
        return;
    }
    // Past the last bonus the level stops rising, and only the Attack control releases.
    const int lastBuff = std::max(0, static_cast<int>(_buffs.size()) - 1);
    _chargeCounter = std::clamp(_chargeCounter + 1, 0, lastBuff);
    const auto level = static_cast<std::size_t>(*_chargeCounter);
    // The three lists may differ in length: past the end of one, its last value stays in force
    // while the others go on.
    if (level < _buffs.size()) _buffMod.value()->SetValue(_buffs[level]);
    if (level < _holdAnimations.size()) _currentHoldAnimation = _holdAnimations[level];
    if (level < _screamSounds.size()) PlayStateSound(_screamSounds[level]);
}

// Leaves the move in the same state as the timed release in Execute. A further press during the
// release changes nothing.
void ChargedBlow::OnManualyReleaseAttack() {
    // The level's bonus stays on until exit, so the release strikes with it.
    _chargeTimer = 0.f;
    _chargeCounter = 0;
    _releaseAttack = true;
}

void ChargedBlow::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    // The circle's centre lies halfway along `_range`, so a range of 3 with a radius of 2 strikes
    // from 0.5 behind the hero's centre to 3.5 ahead.
    _areaDamage.value()->DealDamage(CentreAhead(_range * 0.5f), _radius, Hero().EnemyLayerMask());
}

void ChargedBlow::Exit() {
    SharedNamedMove::Exit();
    Actor& hero = Hero();
    if (_criticalChanceModifier.value()) hero.Stats().RemoveModifier(HeldMoveKeys::CritChance, _criticalChanceModifier.value());
    HoldCrowdControlImmunity(false);
    // Only zeroed, not removed, as the modifier stays on the stat between casts; without this the
    // last level's bonus would raise all later damage.
    _buffMod.value()->SetValue(0.f);
    UnsubscribeControl(ControlCode::Attack, ControlAction::Bind<&ChargedBlow::OnManualyReleaseAttack>(*this));
}

void ChargedBlow::OnDestroy() {
    // The one place the lasting modifier comes off. The hero may already be gone here, hence the
    // check.
    if (Actor* hero = Machine(); hero && _buffMod.value()) hero->Stats().RemoveModifier(HeldMoveKeys::Damage, _buffMod.value());
    SharedNamedMove::OnDestroy();
}

void ChargedBlow::DeclareFields(Host::TypeBuilder<ChargedBlow>& t) {
    DeclareMoveFields(t, {.animation = "_releaseAnimation", .scream = nullptr});
    t.Field("_screamSounds", &ChargedBlow::_screamSounds)
        .Field("_chargePointGain", &ChargedBlow::_chargePointGain)
        .Field("_holdAnimations", &ChargedBlow::_holdAnimations)
        .Field("_numberOfCharges", &ChargedBlow::_numberOfCharges)
        .Field("_perChargeDuration", &ChargedBlow::_perChargeDuration)
        .Field("_range", &ChargedBlow::_range)
        .Field("_radius", &ChargedBlow::_radius)
        .Field("_buffs", &ChargedBlow::_buffs)
        .Field(
            "_criticalChanceModifier",
            [](ChargedBlow& s, const nlohmann::json& j) { s._criticalChanceModifier = MoveFields::ReadModifier(j); },
            [](const ChargedBlow& s) { return MoveFields::WriteModifier(s._criticalChanceModifier.value()); });
}

// ---- BladeVortex ----

void BladeVortex::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargePointGain);
    // Takes the value of `_damageTakenReduction` at set-up, so a later change to the field has no
    // effect until the next set-up.
    _damageTakenReductionModifier = std::make_shared<StatModifier>(_damageTakenReduction, StatModType::PercentAdd, this);
}

void BladeVortex::Enter() {
    SharedNamedMove::Enter();
    Actor& hero = Hero();
    PlayStateSound(_screamSound);
    PlayStateSound(_attackSound);
    HoldCrowdControlImmunity(true);
    hero.Stats().AddModifier(HeldMoveKeys::DmgReduction, _damageTakenReductionModifier.value(), this);
    // The cast picks the OnMove without arguments from its overloads; Exit has to bind the same
    // one to unsubscribe it.
    SubscribeControl(ControlCode::Move, ControlAction::Bind<static_cast<void (BladeVortex::*)()>(&BladeVortex::OnMove)>(*this));
    hero.AnimationEngine().ChangeAnimation(_animation, true, false);
    _durationTimer = 0.f;
    _damageTimer = 0.f;
}

void BladeVortex::Execute() {
    BaseCharacterState::Execute();
    const float dt = Host::Time::deltaTime();
    _durationTimer = _durationTimer + dt;
    _damageTimer = _damageTimer + dt;
    // The timer starts at 0, so the first hit comes a full period after entry. With a period of
    // 0.25 and frames of 0.1 seconds, hits land every 0.3 seconds.
    if (_damageTimer >= _damagePeriod) {
        _damageTimer = 0.f;  // the remainder is dropped: hits come at least a period apart
        Actor& hero = Hero();
        _areaDamage.value()->DealDamage(hero.CenterPosition(), _radius, hero.EnemyLayerMask());
    }
    // Checked after the damage, so a hit due on the last frame still lands.
    if (_durationTimer >= _duration) {
        _durationTimer = 0.f;
        ToSheathWeaponState();
    }
}

void BladeVortex::OnMove() {
    Actor& hero = Hero();
    const Host::Vector2 joystick = Input().JoystickDirection();
    hero.MovementEngine().MoveDirection({joystick.x, joystick.y, 0.f});
}

void BladeVortex::OnLanding() {
    SharedNamedMove::OnLanding();
    ChangeToRigidBody();
    SetPositionOnGround();
}

void BladeVortex::Exit() {
    SharedNamedMove::Exit();
    Actor& hero = Hero();
    HoldCrowdControlImmunity(false);
    hero.Stats().RemoveModifier(HeldMoveKeys::DmgReduction, _damageTakenReductionModifier.value());
    // The sound was started once on entry and may outlast the spin, so it is cut here.
    if (!_attackSound.empty()) Host::Audio::Current().StopGroup(_attackSound);
    UnsubscribeControl(ControlCode::Move, ControlAction::Bind<static_cast<void (BladeVortex::*)()>(&BladeVortex::OnMove)>(*this));
}

void BladeVortex::DeclareFields(Host::TypeBuilder<BladeVortex>& t) {
    DeclareMoveFields(t);
    t.Field("_chargePointGain", &BladeVortex::_chargePointGain)
        .Field("_duration", &BladeVortex::_duration)
        .Field("_damagePeriod", &BladeVortex::_damagePeriod)
        .Field("_radius", &BladeVortex::_radius)
        .Field("_damageTakenReduction", &BladeVortex::_damageTakenReduction);
}

}  // namespace Framework::Character

#define HELD_MOVE_BASES                                                                                            \
    Framework::Character::SharedSkillState, Framework::Character::IFirstSkill, Framework::Character::ISecondSkill, \
        Framework::Character::IThirdSkill
HOST_REGISTER_TYPE(Framework::Character::ChargedBlow, HELD_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::BladeVortex, HELD_MOVE_BASES);
#undef HELD_MOVE_BASES
