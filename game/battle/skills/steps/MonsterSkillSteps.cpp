/*
 * Drives three monster attack steps from two sides: Run polls how far an animation has played and
 * decides when the step is complete, while skeleton events reaching a subscribed handler do the
 * striking. StagehostStart looks up the event data and ties the step's dealer to the caster's
 * damage, Begin resets the state of one use, and OnDestroy undoes the subscription and the damage
 * link. The helpers at the top are shared by the steps and accept unset effects, sounds and
 * presets, so the steps need no tests of their own. LaserAimRange and StormCall listen from start
 * to destruction; DoubleFireWave listens only during a use.
 */
#include "game/battle/skills/steps/MonsterSkillSteps.h"

#include <algorithm>
#include <cmath>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/AimLaser.h"
#include "game/battle/skills/steps/StepRules.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"

namespace Framework::Skills {

namespace MonsterStepHelpers {

// A negative preset means no shake, which is why the steps default to -1; 0 is a real preset and
// does shake. Without a camera manager the call does nothing.
void Shake(int preset) {
    if (preset < 0) return;
    if (auto camera = ServiceLocator::CameraManager()) camera->Shake(preset);
}

void PlayOnce(const std::string& sound) {
    if (!sound.empty()) Host::Audio::Current().Play(sound, 1.f);
}

// Spawned from its pool where it stands, unturned; nothing without a template.
void SpawnEffectAt(const Host::Handle<Host::GameObject>& effect, Host::Vector3 at) {
    if (Host::GameObject* prefab = effect.get()) Tallowpine::Pooling::PoolFactory::Spawn(*prefab, at, Host::Rotation::identity());
}

// A count of zero or less warms nothing, so StormCall can pass the size of its mark list without
// checking for an empty one.
void WarmEffect(const Host::Handle<Host::GameObject>& effect, int size) {
    if (Host::GameObject* prefab = effect.get(); prefab && size > 0) Tallowpine::Pooling::PoolFactory::WarmPool(*prefab, size);
}

// The target's spot on the ground line.
Host::Vector3 GroundUnder(Host::Vector3 at) { return {at.x, 0.f, at.z}; }

// Steps at most maxStep along the line and never overshoots: with the goal 3 away and a step of
// 0.5 it covers a sixth of the way, and with the goal 0.4 away it lands exactly on it. The second
// test matters when the points coincide and maxStep is negative, where the division below would be
// by zero.
Host::Vector3 MoveTowards(Host::Vector3 from, Host::Vector3 to, float maxStep) {
    const Host::Vector3 d = to - from;
    const float length = d.magnitude();
    if (length <= maxStep || length <= 0.f) return to;
    return from + d * (maxStep / length);
}

// The flag belongs to the calling step and records whether its handler is attached. Asking for the
// state it already has does nothing, so repeated calls neither subscribe twice nor remove a
// handler that was not added.
void Subscribe(Character::Actor& caster, const Character::AnimationEventCallback& handler, bool on, bool& listening) {
    if (listening == on) return;
    if (on) caster.AnimationEngine().SubscribeEvent(handler);
    else caster.AnimationEngine().UnsubcribeEvent(handler);
    listening = on;
}

}  // namespace MonsterStepHelpers

namespace MonsterStep = MonsterStepHelpers;

// ---- LaserAimRange

Damage::DamageDealer& LaserAimRange::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

// Even with an attack number of zero or less the pool is prepared for one bullet.
void LaserAimRange::StagehostAwake() {
    SkillTask::StagehostAwake();
    StepRules::PrepareBulletPool(_bulletTemplate.get(), std::max(_attackNumber, 1));
}

// Needs a caster: without one the event data stays null, nothing is subscribed and the dealer is
// not linked to any damage.
void LaserAimRange::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    _attackEventData = caster->AnimationEngine().FindEvent("attack");
    // This subscription lasts for the life of the step, not for one use, so the handler has to
    // check IsRunning itself.
    MonsterStep::Subscribe(*caster, Character::AnimationEventCallback::Bind<&LaserAimRange::OnAnimationEvent>(*this), true, _listening.get());
    StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
}

// The callback is bound to this object, so it is removed before the step goes away. The damage
// link is released here too, while the dealer can still be reached, and the base class is torn
// down last.
void LaserAimRange::OnDestroy() {
    if (Character::Actor* caster = Caster())
        MonsterStep::Subscribe(*caster, Character::AnimationEventCallback::Bind<&LaserAimRange::OnAnimationEvent>(*this), false, _listening.get());
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

// Returns to the charge phase for the next shot. It leaves _attackCount alone, because Run calls
// it between shots of the same use; only Begin sets the count back to zero.
void LaserAimRange::RestartAttack() {
    if (AimLaser* laser = _laser.get()) laser->ResetLaser();
    _start = true;
    _doneAttack = false;
    _aimTimer = 0.f;
}

// Without a target the step completes at once, before the charge effect or the laser is shown.
// Otherwise both are placed at the muzzle, which is the fire point or, if none is set, the
// caster's center.
void LaserAimRange::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    Character::Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    if (!target) {
        SetIsCompleted(true);
        return;
    }
    _attackCount = 0;
    const Host::Transform* firePoint = _firePoint.get();
    const Host::Vector3 muzzle = firePoint ? firePoint->position() : caster->CenterPosition();
    if (Host::Transform* charge = _chargeEffect.get()) {
        charge->SetPosition(muzzle);
        charge->gameObject().SetActive(true);
    }
    if (AimLaser* laser = _laser.get()) {
        laser->SetRootPosition(muzzle);
        laser->SetAimPosition(MonsterStep::GroundUnder(target->CachedTransform().position()));
        laser->SetActiveEffect(true);
    }
    RestartAttack();
}

// Each shot passes through two phases: the start animation, during which the laser tracks, then
// the attack animation, whose event fires. With _attackNumber at 2 the order is charge, attack,
// count 1, charge, attack, count 2, complete. Losing the target in any phase completes the step
// early, and an attack number of 0 completes it on the first Run, as 0 >= 0 already holds.
void LaserAimRange::Run() {
    SkillTask::Run();
    if (IsCompleted()) return;
    Character::Actor* caster = Caster();
    Character::Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    if (!target) {
        SetIsCompleted(true);
        return;
    }
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    if (_start) {
        if (StepRules::PlayedToEnd(*caster, _startAnimation)) {
            _start = false;
        } else if (animation.CurrentAnimationName() == _startAnimation) {
            // Time counts only while the start animation is really the current one, so a delay
            // before it begins uses up none of the tracking time.
            const float dt = Host::Time::deltaTime();
            _aimTimer = _aimTimer + dt;
            // Once the timer reaches _aimDuration the laser stops following and keeps its last aim
            // for the rest of the charge. Until then it chases at a limited speed: at _aimSpeed 5
            // and a frame of 0.02 s the aim moves at most 0.1 units, so a fast target can outrun
            // it.
            if (AimLaser* laser = _laser.get(); laser && _aimTimer < _aimDuration) {
                laser->SetAimTargetPosition(MonsterStep::GroundUnder(target->CenterPosition()));
                laser->SetAimPosition(MonsterStep::MoveTowards(laser->CurrentAimPosition(), laser->AimTargetPosition(), _aimSpeed * dt));
            }
        }
    } else if (!_doneAttack && StepRules::PlayedToEnd(*caster, _attackAnimation)) {
        // Fire switched the laser off for the shot; it comes back here for the next charge. This
        // also happens after the last shot, and HideLaser in End then puts it out.
        if (AimLaser* laser = _laser.get()) laser->SetActiveEffect(true);
        _doneAttack = true;
    }
    // The flag set just above is consumed in the same Run, since RestartAttack clears it, so one
    // finished attack animation is counted once.
    if (_doneAttack) {
        _attackCount = _attackCount + 1;
        RestartAttack();
        // Comes after the reset in RestartAttack, so the new charge starts from where the target
        // stands now and not from the previous aim.
        if (AimLaser* laser = _laser.get()) laser->SetAimPosition(MonsterStep::GroundUnder(target->CachedTransform().position()));
    }
    if (_attackCount >= _attackNumber) SetIsCompleted(true);
}

// IsRunning turns away events that arrive while this step is not in use, as the subscription
// outlives each use. Shots follow events but the count follows finished animations: an attack
// animation with two matching events would fire twice and count as one.
void LaserAimRange::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    if (IsRunning && caster && StepRules::IsStepEvent(*caster, e, _attackEventData, _attackAnimation)) Fire();
}

// Uses the caster without a test, so call it only after checking for one, as OnAnimationEvent
// does. The fire point is turned before its position and rotation are read, so that the bullet
// leaves along the laser.
void LaserAimRange::Fire() {
    Character::Actor* caster = Caster();
    AimLaser* laser = _laser.get();
    if (laser) laser->SetActiveEffect(false);
    MonsterStep::PlayOnce(_fireSound);
    MonsterStep::Shake(_cameraShakePreset);
    Host::Transform* firePoint = _firePoint.get();
    if (firePoint && laser) {
        const Host::Vector3 d = laser->AimDirection();
        // atan2 gives radians and the factor turns them into degrees: a direction of (1, 1)
        // becomes 45 and (-1, 0) becomes 180. A zero direction has no angle, so the fire point
        // then keeps its rotation.
        if (d.x != 0.f || d.y != 0.f) firePoint->SetRotation(Host::Rotation::Euler(std::atan2(d.y, d.x) * 57.29577951308232f));
    }
    const Host::Vector3 muzzle = firePoint ? firePoint->position() : caster->CenterPosition();
    const Host::Rotation turn = firePoint ? firePoint->rotation() : Host::Rotation::identity();
    Tallowpine::Bullet2D::Bullet2D* bullet = StepRules::SpawnBullet(_bulletTemplate.get(), *caster, muzzle, turn);
    // With no bullet to send, the shot ends here; its sound and shake have already played.
    if (!bullet) return;
    Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy();
    // Assigned even when there is no target, so the bullet does not go on with a target left from
    // an earlier use.
    bullet->Target = target ? &target->CachedTransform() : nullptr;
    if (target) bullet->TargetPosition = target->CachedTransform().position();
    // The skill id goes into the damage source before the bullet starts, so the dealer it is given
    // already names this skill.
    OwnDealer().DamageSource().SkillId = SkillId();
    StepRules::StartBullet(*bullet, &OwnDealer());
}

// Shared by End and Interrupt, so both ways out switch off the laser and the charge effect.
void LaserAimRange::HideLaser() {
    if (AimLaser* laser = _laser.get()) {
        laser->SetActiveEffect(false);
        laser->ResetLaser();
    }
    if (Host::Transform* charge = _chargeEffect.get()) charge->gameObject().SetActive(false);
}

void LaserAimRange::End() {
    SkillTask::End();
    HideLaser();
}

// Interrupting drops the shots that are left; StormCall does the opposite and delivers them.
void LaserAimRange::Interrupt() { HideLaser(); }

// Only the settings are declared; counters, timers and flags stay out because Begin or
// StagehostStart sets them up again. A new setting needs its own entry here.
void LaserAimRange::DeclareFields(Host::TypeBuilder<LaserAimRange>& t) {
    StepRules::PrefabField(t, "_bulletTemplate", &LaserAimRange::_bulletTemplate);
    t.Field("_cameraShakePreset", &LaserAimRange::_cameraShakePreset)
        .Field("_attackNumber", &LaserAimRange::_attackNumber)
        .Field("_startAnimation", &LaserAimRange::_startAnimation)
        .Field("_attackAnimation", &LaserAimRange::_attackAnimation)
        .Field("_aimSpeed", &LaserAimRange::_aimSpeed)
        .Field("_aimDuration", &LaserAimRange::_aimDuration)
        .Field("_firePoint", &LaserAimRange::_firePoint)
        .Field("_chargeEffect", &LaserAimRange::_chargeEffect)
        .Field("_fireSound", &LaserAimRange::_fireSound)
        .Field("_laser", &LaserAimRange::_laser)
        .Field("_damageDealer", &LaserAimRange::_damageDealer);
}

// ---- StormCall

Damage::DamageDealer& StormCall::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

// One strike effect is warmed for each mark because an interruption can strike several marks
// within a single call; the staff effect gets one.
void StormCall::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
    _attackOverlapArea = std::make_unique<AttackOverlapArea>(caster, &OwnDealer(), 3);
    _attackEventData = caster->AnimationEngine().FindEvent("attack");
    MonsterStep::Subscribe(*caster, Character::AnimationEventCallback::Bind<&StormCall::OnAnimationEvent>(*this), true, _listening.get());
    MonsterStep::WarmEffect(_staffEffect, 1);
    MonsterStep::WarmEffect(_strikeEffect, static_cast<int>(_aimMarks.size()));
}

void StormCall::OnDestroy() {
    if (Character::Actor* caster = Caster())
        MonsterStep::Subscribe(*caster, Character::AnimationEventCallback::Bind<&StormCall::OnAnimationEvent>(*this), false, _listening.get());
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

// No target is needed to begin, since Run does the waiting. The animation speed changes for the
// caster's whole engine, so End has to set it back.
void StormCall::Begin() {
    SkillTask::Begin();
    _start = true;
    _createMark = true;
    _currentMarkIndex = 0;
    _attackCount = 0;
    _strikesMade = 0;
    _markTargetTimer = 0.f;
    if (Character::Actor* caster = Caster()) caster->AnimationEngine().SetTimeScale(_timeScale);
}

void StormCall::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    Character::Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    // Without a target the storm waits for one.
    if (IsCompleted() || !target) return;
    const int marks = static_cast<int>(_aimMarks.size());
    if (_start) {
        if (StepRules::PlayedToEnd(*caster, _startAnim)) {
            _start = false;
        } else if (_createMark && caster->AnimationEngine().CurrentAnimationName() == _startAnim) {
            _markTargetTimer = _markTargetTimer + Host::Time::deltaTime();
            // At most one mark is placed per frame, and the timer restarts from zero each time.
            // With a period of 0.3 s and three marks they appear about 0.3, 0.6 and 0.9 s into the
            // start animation, each where the target stands at that moment.
            if (_markTargetTimer >= _markTargetPeriod && _currentMarkIndex < marks) {
                _markTargetTimer = 0.f;
                if (Host::Transform* mark = _aimMarks[static_cast<std::size_t>(_currentMarkIndex.get())].get()) {
                    mark->SetPosition(MonsterStep::GroundUnder(target->CachedTransform().position()));
                    mark->gameObject().SetActive(true);
                }
                // An empty entry in the list still uses up its turn, so the index keeps matching
                // the list that Strike reads.
                _currentMarkIndex = _currentMarkIndex + 1;
                if (_currentMarkIndex >= marks) _createMark = false;
            }
        }
    } else if (StepRules::PlayedToEnd(*caster, _attackAnim)) {
        // The count is also the index of the mark that the next attack strikes: 0 during the first
        // attack animation, 1 during the second. It must rise only once an animation has ended, or
        // an event would strike the wrong mark.
        _attackCount = _attackCount + 1;
        // Off the attack for a frame, so the next ensure starts it again.
        caster->AnimationEngine().ForceChangeAnimation("idle-1", true, false);
    }
    // There is one attack animation per mark. With an empty list 0 >= 0 holds, and the step
    // completes on its first Run that has a target.
    if (_attackCount >= marks) SetIsCompleted(true);
}

void StormCall::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    if (IsRunning && caster && StepRules::IsStepEvent(*caster, e, _attackEventData, _attackAnim)) Strike(_attackCount);
}

// Strikes one mark, whether called for an animation event or from Interrupt. The range test covers
// an event that arrives after the last mark has been counted.
void StormCall::Strike(int index) {
    Character::Actor* caster = Caster();
    if (!caster || index < 0 || index >= static_cast<int>(_aimMarks.size())) return;
    // Taking the maximum keeps a repeated event honest: striking index 0 twice leaves the value at
    // 1, so Interrupt still begins with mark 1.
    _strikesMade = std::max(_strikesMade.get(), index + 1);
    MonsterStep::PlayOnce(_fireSound);
    MonsterStep::Shake(_cameraShakePreset);
    Host::Transform* mark = _aimMarks[static_cast<std::size_t>(index)].get();
    // An entry without a transform still strikes, at the caster's own position.
    const Host::Vector3 at = mark ? mark->position() : caster->CachedTransform().position();
    if (mark) mark->gameObject().SetActive(false);
    const Host::Transform* firePoint = _firePoint.get();
    MonsterStep::SpawnEffectAt(_staffEffect, firePoint ? firePoint->position() : caster->CenterPosition());
    MonsterStep::SpawnEffectAt(_strikeEffect, at);
    if (AttackOverlapArea* area = _attackOverlapArea.get()) {
        OwnDealer().DamageSource().SkillId = SkillId();
        // The area is centered on the mark's x and rises from the ground line, whatever the mark's
        // own y: a mark at x 4 with a size of (1, 1) covers x 3.5 to 4.5 and y 0 to 1.
        area->DealDamage({at.x - _damageAreaSize.x * 0.5f, 0.f, 0.f}, {at.x + _damageAreaSize.x * 0.5f, _damageAreaSize.y, 0.f},
                         caster->EnemyLayerMask());
    }
}

void StormCall::End() {
    SkillTask::End();
    if (Character::Actor* caster = Caster()) caster->AnimationEngine().SetTimeScale(1.f);
}

// Delivers every strike still owed in one go: with four marks and one struck, marks 1, 2 and 3
// follow at once. The start index is read before the loop because Strike raises _strikesMade as it
// goes; when all marks are struck the loop does nothing.
void StormCall::Interrupt() {
    for (int i = _strikesMade; i < static_cast<int>(_aimMarks.size()); ++i) Strike(i);
}

void StormCall::DeclareFields(Host::TypeBuilder<StormCall>& t) {
    StepRules::PrefabField(t, "_staffEffect", &StormCall::_staffEffect);
    StepRules::PrefabField(t, "_strikeEffect", &StormCall::_strikeEffect);
    StepRules::HandleListField(t, "_aimMarks", &StormCall::_aimMarks);
    t.Field("_timeScale", &StormCall::_timeScale)
        .Field("_cameraShakePreset", &StormCall::_cameraShakePreset)
        .Field("_startAnim", &StormCall::_startAnim)
        .Field("_attackAnim", &StormCall::_attackAnim)
        .Field("_markTargetPeriod", &StormCall::_markTargetPeriod)
        .Field("_firePoint", &StormCall::_firePoint)
        .Field("_fireSound", &StormCall::_fireSound)
        .Field("_damageAreaSize", &StormCall::_damageAreaSize)
        .Field("_damageDealer", &StormCall::_damageDealer);
}

}  // namespace Framework::Skills

namespace Framework::Skill {

namespace MonsterStep = Skills::MonsterStepHelpers;
namespace StepRules = Skills::StepRules;

// ---- DoubleFireWave

Damage::DamageDealer& DoubleFireWave::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

// FireWave spawns a bullet at each fire point in the same call, so the pool is prepared for that
// many.
void DoubleFireWave::StagehostAwake() {
    SkillTask::StagehostAwake();
    StepRules::PrepareBulletPool(_bulletTemplate.get(), static_cast<int>(_firePoints.size()));
}

// Looks up both events but does not subscribe; Begin does that for each use.
void DoubleFireWave::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
    _attackEventData = caster->AnimationEngine().FindEvent("attack");
    _rungEventData = caster->AnimationEngine().FindEvent("rung");
}

// May be called in either state, as Subscribe compares the flag first. Without a caster nothing
// happens and the flag keeps its value.
void DoubleFireWave::Listen(bool on) {
    if (Character::Actor* caster = Caster())
        MonsterStep::Subscribe(*caster, Character::AnimationEventCallback::Bind<&DoubleFireWave::OnAnimationEvent>(*this), on, _listening.get());
}

// Listening stops here as well as in End, which covers a step destroyed in the middle of a use.
void DoubleFireWave::OnDestroy() {
    Listen(false);
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

// The caster turns to the target once, at the start, and does not follow it afterwards. A missing
// target does not stop the step: the wave is fired without one.
void DoubleFireWave::Begin() {
    SkillTask::Begin();
    _waitFireWave = false;
    Listen(true);
    Character::Actor* caster = Caster();
    if (Character::Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr)
        caster->MovementEngine().LookAt(target->CachedTransform().position());
}

// Completion depends on the animation alone, not on whether a bullet was fired.
void DoubleFireWave::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (caster && !IsCompleted() && StepRules::PlayedToEnd(*caster, _animation)) SetIsCompleted(true);
}

void DoubleFireWave::End() {
    SkillTask::End();
    Listen(false);
}

// No IsRunning test is needed as in the other two steps, because the handler is attached only
// between Begin and End. An event that matches the shake is not tested as an attack.
void DoubleFireWave::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    if (!caster) return;
    if (StepRules::IsStepEvent(*caster, e, _rungEventData, _animation)) MonsterStep::Shake(_cameraShakePreset);
    else if (StepRules::IsStepEvent(*caster, e, _attackEventData, _animation)) FireWave();
}

// The handler has already checked the caster. The target is looked up once, so every bullet of the
// wave gets the same one, or null.
void DoubleFireWave::FireWave() {
    Character::Actor* caster = Caster();
    Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy();
    OwnDealer().DamageSource().SkillId = SkillId();
    for (const Host::Handle<Host::Transform>& point : _firePoints) {
        const Host::Transform* at = point.get();
        if (!at) continue;
        Tallowpine::Bullet2D::Bullet2D* bullet = StepRules::SpawnBullet(_bulletTemplate.get(), *caster, at->position(), at->rotation());
        // A failed spawn skips this fire point only; the others still fire.
        if (!bullet) continue;
        bullet->Target = target ? &target->CachedTransform() : nullptr;
        // Target and movement bound are set before StartBullet, so the bullet has both when it
        // sets off.
        bullet->SetMovementBound(caster->MovementEngine().MovementBound());
        StepRules::StartBullet(*bullet, &OwnDealer());
    }
}

void DoubleFireWave::DeclareFields(Host::TypeBuilder<DoubleFireWave>& t) {
    StepRules::PrefabField(t, "_bulletTemplate", &DoubleFireWave::_bulletTemplate);
    StepRules::HandleListField(t, "_firePoints", &DoubleFireWave::_firePoints);
    t.Field("_animation", &DoubleFireWave::_animation)
        .Field("_cameraShakePreset", &DoubleFireWave::_cameraShakePreset)
        .Field("_damageDealer", &DoubleFireWave::_damageDealer);
}

}  // namespace Framework::Skill

// The names carry the full namespace, and DoubleFireWave lives in Framework::Skill while the other
// two are in Framework::Skills.
HOST_REGISTER_TYPE(Framework::Skills::LaserAimRange, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::StormCall, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skill::DoubleFireWave, Framework::Skills::SkillTask);
