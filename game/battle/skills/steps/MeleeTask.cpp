/*
 * Runs a melee attack or a combo of them, timed by events in the caster's animations.
 * StagehostStart looks the events up and subscribes once; Begin picks the first animation, and
 * from then on the events trigger the hit sweep, the move to the next attack, the step motion and
 * the camera shake. Run polls for input and for the end of the current animation. The two sides
 * meet in a few flags: a sweep opens the combo window, Run records the wish to go on, and the
 * combo event acts on it. Without animations the whole attack is a single sweep inside Begin.
 */
#include "game/battle/skills/steps/MeleeTask.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/skills/steps/StepRules.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/core/stats/StatKey.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

namespace Keys = Attributes::StatKeys;

Damage::DamageDealer& MeleeTask::StepDealerRef() { return StepRules::StepDealer(*this, _damageDealer); }

void MeleeTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    // The size of this buffer is the limit on hits per sweep, as the cast writes into it. A
    // negative count is raised to 0 first, since casting it to size_t would ask for an enormous
    // array.
    _hits.assign(static_cast<std::size_t>(std::max(_targetNumber, 0)), {});
}

void MeleeTask::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // The base damage is written only while _dealerSet is false, so a repeated start does not
    // overwrite the dealer's value.
    if (!_dealerSet) {
        StepDealerRef().DamageSource().SetValue(caster->Stats().GetBaseValue(Keys::Damage, 0.f));
        _dealerSet = true;
    }
    // A second subscription would make every attack event sweep, and deal its damage, twice.
    if (_listening) return;
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    // The names must match the events in the caster's rig. "chuyen" leads to NextCombo and "rung"
    // to the camera shake, which is looked up only when a preset of 0 or more is set.
    _attackEventData = animation.FindEvent(_eventName);
    _moveEventData = animation.FindEvent("move");
    _comboEventData = animation.FindEvent("chuyen");
    _shakeEventData = _shakePreset >= 0 ? animation.FindEvent("rung") : nullptr;
    animation.SubscribeEvent(Character::AnimationEventCallback::Bind<&MeleeTask::OnAnimationEvent>(*this));
    _listening = true;
}

void MeleeTask::OnDestroy() {
    // The subscription is bound to this object, so it has to be removed before the object goes
    // away; binding the same method again identifies it.
    if (Character::Actor* caster = Caster(); caster && _listening)
        caster->AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Bind<&MeleeTask::OnAnimationEvent>(*this));
    SkillTask::OnDestroy();
}

void MeleeTask::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // With no animation there are no events to wait for, so the hit lands and the step completes
    // before the first tick.
    if (_animations.empty()) {
        if (_facingTarget) StepRules::FaceTargetAtBegin(*caster);
        Sweep();
        SetIsCompleted(true);
        return;
    }
    _endCombo = false;
    _canCombo = false;
    _canCheckingCombo = false;
    _currentAnimationIndex = 0;
    _currentAnimation = _animations.front();
    caster->MovementEngine().SetIsMoving(false);
    if (_facingTarget) StepRules::FaceTargetAtBegin(*caster);
}

void MeleeTask::Sweep() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    _onAttack.Invoke();
    // Opens the combo window: input held before the first sweep of an attack does not count
    // towards the next one.
    _canCheckingCombo = true;
    for (auto& hit : _hits) hit = {};
    const Character::IMovementEngine& movement = caster->MovementEngine();
    const Host::Vector3 at = caster->CachedTransform().position();
    // The circle starts one radius ahead of the caster at half its height, and travels _hitRange
    // minus the radius. With the caster at x 0 facing right, radius 0.5 and range 2, its centre
    // goes from 0.5 to 2, so the far edge reaches 2.5.
    const Host::Vector2 origin{at.x + _hitRadius * movement.DirectionSign(), at.y + caster->Height() * 0.5f};
    const Host::Vector3 facing = movement.FacingDirection();
    const int found = Host::Physics::Physics2D::CircleCast(origin, _hitRadius, {facing.x, facing.y}, _hits,
                                                           _hitRange - _hitRadius, caster->EnemyLayerMask());
    // Counts colliders found, before the actor and damage checks, so a blocked hit still counts as
    // contact when an AI caster decides whether to go on.
    _lastSweepFound = found > 0;
    Damage::DamageDealer& dealer = StepDealerRef();
    dealer.DamageSource().SkillId = SkillId();
    for (int i = 0; i < found; ++i) {
        const Host::Physics::RaycastHit2D& hit = _hits[static_cast<std::size_t>(i)];
        Character::Actor* target = hit.collider ? hit.collider->GetComponent<Character::Actor>() : nullptr;
        if (!target) continue;
        // A target that takes no damage is skipped without ending the loop; the hit event, the
        // report and the effect are for successful hits only.
        if (!dealer.DealDamage(*caster, *target).Success()) continue;
        _onHit.Invoke();
        StepRules::ReportHit(*this, *caster, *target);
        if (Host::GameObject* effect = _hitEffect.get())
            Tallowpine::Pooling::PoolFactory::Spawn(*effect, {hit.point.x, hit.point.y, 0.f},
                                                    StepRules::FacingRotation(origin.x, hit.point.x));
    }
}

void MeleeTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    // Set again on each tick, so a change in attack speed takes effect in the middle of a swing.
    caster->AnimationEngine().SetTimeScale(caster->Stats().GetValue(Keys::AttackSpeed, 1.f));
    const int skillId = SkillId();
    if (StepRules::TurnCancels(*caster, skillId)) {
        SetIsCompleted(true);
        return;
    }
    // The wish is latched: one tick with the button held inside the window is enough, even if it
    // is released before the combo event. An AI caster asks as soon as the window is open.
    if (_canCheckingCombo && (caster->EnableAI() || caster->InputHandler().IsHoldingAttackButton())) _canCombo = true;
    const std::string& current = _currentAnimation.value();
    if (current.empty() || !StepRules::PlayedToEnd(*caster, current)) return;
    // A player's basic attack, skill id -1, may loop, so reaching the last animation does not
    // complete it here. Other casts complete when the last animation has played out, and _endCombo
    // completes any of them after the current one.
    const bool playerBasic = skillId == -1 && !caster->EnableAI();
    if (_endCombo || (!playerBasic && current == _animations.back())) SetIsCompleted(true);
}

void MeleeTask::NextCombo() {
    Character::Actor* caster = Caster();
    // With no wish recorded, the step completes right at the combo event and the rest of the
    // animation is not waited for. OnAnimationEvent has already checked the caster.
    if (!_canCombo) {
        SetIsCompleted(true);
        return;
    }
    // An AI caster that hit nothing stops its combo, but _endCombo lets the current animation play
    // out first.
    if (caster->EnableAI() && !_lastSweepFound) {
        _endCombo = true;
        return;
    }
    const int last = static_cast<int>(_animations.size()) - 1;
    if (caster->EnableAI() && _currentAnimationIndex == last) {
        _endCombo = true;
        return;
    }
    _canCombo = false;
    _canCheckingCombo = false;
    // With three animations the index goes 0, 1, 2 and back to 0. An AI caster has already
    // returned at the last one, so only a caster without AI wraps round.
    _currentAnimationIndex = _currentAnimationIndex < last ? _currentAnimationIndex + 1 : 0;
    _currentAnimation = _animations[static_cast<std::size_t>(_currentAnimationIndex.get())];
    if (BaseSkill* skill = Skill()) skill->InvokeCastingSkill();
}

void MeleeTask::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    // The subscription outlasts each run, so events also arrive while the step is idle and must be
    // dropped.
    if (!IsRunning || !caster) return;
    const std::string& current = _currentAnimation.value();
    // At most one branch runs per event. This matters because NextCombo replaces the current
    // animation that the checks compare against.
    if (StepRules::IsStepEvent(*caster, e, _attackEventData, current)) {
        Sweep();
    } else if (StepRules::IsStepEvent(*caster, e, _comboEventData, current)) {
        NextCombo();
    } else if (StepRules::IsStepEvent(*caster, e, _moveEventData, current)) {
        StepRules::StepMotion(*caster, e);
    } else if (StepRules::IsStepEvent(*caster, e, _shakeEventData, current)) {
        if (auto camera = ServiceLocator::CameraManager()) camera->Shake(_shakePreset);
    }
}

void MeleeTask::RestoreSpeed() {
    if (Character::Actor* caster = Caster(); caster && _syncTimeScale) caster->AnimationEngine().SetTimeScale(1.f);
}

// Also clears the combo wish, then puts the caster in a moving or resting animation according to
// the joystick, so it does not stay in the attack pose.
void MeleeTask::End() {
    SkillTask::End();
    _canCombo = false;
    if (Character::Actor* caster = Caster())
        caster->AnimationEngine().ChangeAnimation(caster->InputHandler().IsUsingJoystick() ? "run" : "idle", true, false);
    RestoreSpeed();
}

// Unlike End, leaves the current animation as it is.
void MeleeTask::Interrupt() {
    SkillTask::Interrupt();
    RestoreSpeed();
}

void MeleeTask::DeclareFields(Host::TypeBuilder<MeleeTask>& t) {
    t.Field("_hitEffect", &MeleeTask::_hitEffect)
        .Field("_animations", &MeleeTask::_animations)
        .Field("_hitRange", &MeleeTask::_hitRange)
        .Field("_hitRadius", &MeleeTask::_hitRadius)
        .Field("_eventName", &MeleeTask::_eventName)
        .Field("_damageDealer", &MeleeTask::_damageDealer)
        .Field("_targetNumber", &MeleeTask::_targetNumber)
        .Field("_syncTimeScale", &MeleeTask::_syncTimeScale)
        .Field("_shakePreset", &MeleeTask::_shakePreset)
        .Field("_facingTarget", &MeleeTask::_facingTarget);
    Host::EventField(t, "_onAttack", &MeleeTask::_onAttack);
    Host::EventField(t, "_onHit", &MeleeTask::_onHit);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::MeleeTask, Framework::Skills::SkillTask);
