/*
 * Fires bullets from animation events, or at once when a step has no animation or event to wait
 * for. EventShotStep subscribes to the caster's animation engine at start, drops events that are
 * not its own, and passes the rest through OnShotEvent to Attack; the steps built on it differ in
 * where their bullets start and aim, and their Run decides when the step is over. RangeComboTask
 * has its own listener and walks through a list of clips, with flags set by Attack and Run and
 * used up by NextCombo. A bullet is spawned, then aimed, then started, in that order.
 */
#include "game/battle/skills/steps/RangeSteps.h"

#include "framework/util/MathUtils.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/StepRules.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

using Tallowpine::Bullet2D::Bullet2D;

namespace {

// The shot starts at the fire point, turned as it is; at the caster without one.
Host::Vector3 RangeMuzzlePosition(const Host::Transform* firePoint, const Character::Actor& caster) {
    return firePoint ? firePoint->position() : caster.CachedTransform().position();
}
// Without a fire point the rotation is identity, not the caster's own.
Host::Rotation RangeMuzzleRotation(const Host::Transform* firePoint) {
    return firePoint ? firePoint->rotation() : Host::Rotation::identity();
}

// Homing on the current target's `point`, heading for its position; nothing without a target.
void AimAtCurrentTarget(Bullet2D& bullet, Character::Actor& caster, bool atCentre, bool setPosition) {
    // `atCentre` chooses only the transform to follow; the target position is read from the
    // target's CachedTransform in either case. Without a target, Target is cleared but
    // TargetPosition is left untouched.
    Character::Actor* target = caster.TargetFinder().CurrentTargetEnemy();
    bullet.Target = target ? (atCentre ? &target->CenterTransform() : &target->CachedTransform()) : nullptr;
    if (target && setPosition) bullet.TargetPosition = target->CachedTransform().position();
}

}  // namespace

// ---- the shared event-driven shot

Damage::DamageDealer& EventShotStep::StepDealerRef() { return StepRules::StepDealer(*this, _damageDealer); }

void EventShotStep::StagehostAwake() {
    SkillTask::StagehostAwake();
    if (_poolingBullet) StepRules::PrepareBulletPool(_bulletTemplate.get(), _preAllocation);
}

void EventShotStep::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    if (FollowsCasterDamage()) StepRules::FollowCasterDamage(*caster, StepDealerRef(), _dealerFollowsCaster.get());
    // The cast state is looked up by its registered name and kept as a type index. If no such type
    // is registered the optional stays empty, and LostItsShot then skips its state test.
    if (!_castStateType.has_value())
        if (const Host::TypeInfo* state = Host::TypeRegistry::Find("Framework::AI::ActorCastSkillState"))
            _castStateType = state->type;
    // A step without an event name never subscribes, which fits the Begin methods that fire at
    // once in that case. `_listening` keeps a second start from subscribing twice.
    if (_eventName.empty() || _listening) return;
    _eventData = caster->AnimationEngine().FindEvent(_eventName);
    caster->AnimationEngine().SubscribeEvent(Character::AnimationEventCallback::Bind<&EventShotStep::OnAnimationEvent>(*this));
    _listening = true;
}

void EventShotStep::OnDestroy() {
    Character::Actor* caster = Caster();
    // The callback is bound to the same method and object as in StagehostStart, so that the engine
    // can match it to the one subscribed.
    if (caster && _listening)
        caster->AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Bind<&EventShotStep::OnAnimationEvent>(*this));
    StepRules::ReleaseCasterDamage(caster, StepDealerRef(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

void EventShotStep::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    // The subscription lasts from start to destroy, not just while the step runs, so events that
    // arrive between casts are turned away here.
    if (!IsRunning || !caster || !StepRules::IsStepEvent(*caster, e, _eventData, _animation)) return;
    OnShotEvent();
}

// The default reaction to an accepted event. The Begin methods that fire at once call Attack
// directly, so `_onSpawnBullet` is not invoked on that path.
void EventShotStep::OnShotEvent() {
    _onSpawnBullet.Invoke();
    Attack();
}

void EventShotStep::End() {
    SkillTask::End();
    RestoreSpeed();
    if (Character::Actor* caster = Caster()) caster->AnimationEngine().ChangeAnimation("idle", true, false);
}

// Sets the time scale to a flat 1, not to whatever it was before the step began, and only for
// steps that sync it.
void EventShotStep::RestoreSpeed() {
    if (Character::Actor* caster = Caster(); caster && _syncTimeScale) caster->AnimationEngine().SetTimeScale(1.f);
}

// An AI caster loses its shot when no enemy is in sight, whatever `checkCastState` says. For a
// player the shot is lost only if the caller asks for the state check, the state type was found,
// and the caster has left that state; with `checkCastState` false a player never loses it.
bool EventShotStep::LostItsShot(Character::Actor& caster, bool checkCastState) const {
    if (caster.EnableAI()) return !caster.TargetFinder().HasEnemyInSight();
    const std::optional<std::type_index>& castState = _castStateType;
    return checkCastState && castState && !caster.IsCurrentState(*castState);
}

// Stamps the skill id on the step's dealer, then spawns. The result can be null, and the bullet is
// not under way yet: the caller still has to aim it and call StartBullet with that same dealer.
Bullet2D* EventShotStep::Launch(Character::Actor& caster, Host::Vector3 at, Host::Rotation rotation) {
    StepDealerRef().DamageSource().SkillId = SkillId();
    return StepRules::SpawnBullet(_bulletTemplate.get(), caster, at, rotation);
}

void EventShotStep::DeclareFields(Host::TypeBuilder<EventShotStep>& t) {
    StepRules::PrefabField(t, "_bulletTemplate", &EventShotStep::_bulletTemplate);
    t.Field("_animation", &EventShotStep::_animation)
        .Field("_eventName", &EventShotStep::_eventName)
        .Field("_damageDealer", &EventShotStep::_damageDealer)
        .Field("_syncTimeScale", &EventShotStep::_syncTimeScale)
        .Field("_poolingBullet", &EventShotStep::_poolingBullet)
        .Field("_preAllocation", &EventShotStep::_preAllocation);
    Host::EventField(t, "_onSpawnBullet", &EventShotStep::_onSpawnBullet);
}

// ---- RangeTask

void RangeTask::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // If either name is missing no event can trigger the shot, so it is fired here and the step
    // completes at once.
    if (_animation.empty() || _eventName.empty()) {
        Attack();
        SetIsCompleted(true);
    }
    // After an immediate shot: it leaves the way the caster faced before turning.
    if (_lootAtTarget) StepRules::FaceTargetAtBegin(*caster);
}

// Adds a random turn between `_noiseAngle.x` and `_noiseAngle.y` to the bullet's z rotation and
// wraps the sum. Equal limits give a fixed turn, and two zeros leave the heading alone. It runs
// before StartBullet, so the bullet starts with the turned heading.
void RangeTask::AddNoise(Bullet2D& bullet) const {
    Host::Rotation rotation = bullet.transform().rotation();
    rotation.z = Host::Rotation::Normalize(rotation.z + Host::Random::Range(_noiseAngle.x, _noiseAngle.y));
    bullet.transform().SetRotation(rotation);
}

void RangeTask::Attack() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    const Host::Vector3 at = RangeMuzzlePosition(_firePoint.get(), *caster);
    const Host::Rotation rotation = RangeMuzzleRotation(_firePoint.get());
    Damage::DamageDealer& dealer = StepDealerRef();
    // With an aim transform set, the current enemy is ignored: each child gets one bullet, all
    // leaving from the same muzzle. Three children mean three bullets, and an aim without children
    // means none, since the branch returns either way.
    if (Host::Transform* aim = _aimTrans.get()) {
        aim->gameObject().SetActive(true);
        for (int i = 0; i < aim->childCount(); ++i) {
            Host::Transform& point = aim->GetChild(i);
            Bullet2D* bullet = Launch(*caster, at, rotation);
            // A failed spawn skips only this child; the remaining ones still get their bullets.
            if (!bullet) continue;
            bullet->Target = &point;
            bullet->TargetPosition = point.position();
            AddNoise(*bullet);
            StepRules::StartBullet(*bullet, &dealer);
        }
        return;
    }
    Bullet2D* bullet = Launch(*caster, at, rotation);
    if (!bullet) return;
    // The bullet follows the target's centre, while its target position is the target's
    // CachedTransform position.
    AimAtCurrentTarget(*bullet, *caster, true, true);
    AddNoise(*bullet);
    StepRules::StartBullet(*bullet, &dealer);
}

void RangeTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    StepRules::ApplyAttackSpeed(*caster, false);
    // Ends on a cancelling turn or once the clip has played out. Unlike the sibling steps it
    // doesn't ask LostItsShot, so losing sight of the enemy doesn't cut this step short.
    if (StepRules::TurnCancels(*caster, SkillId()) || (!_animation.empty() && StepRules::PlayedToEnd(*caster, _animation)))
        SetIsCompleted(true);
}

void RangeTask::DeclareFields(Host::TypeBuilder<RangeTask>& t) {
    t.Field("_firePoint", &RangeTask::_firePoint)
        .Field("_aimTrans", &RangeTask::_aimTrans)
        .Field("_noiseAngle", &RangeTask::_noiseAngle)
        .Field("_lootAtTarget", &RangeTask::_lootAtTarget);
}

// ---- RangeMultipleFirePoints

void RangeMultipleFirePoints::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    if (_animation.empty() || _eventName.empty()) {
        Attack();
        SetIsCompleted(true);
    }
    // Runs on both paths. When Attack has already fired above, its bullets took their positions
    // and rotations from the fire points before this turn.
    StepRules::FaceTargetAtBegin(*caster);
}

void RangeMultipleFirePoints::Attack() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    // One bullet per fire point, each with that point's own position and rotation. Empty handles
    // in the list are skipped.
    for (const Host::Handle<Host::Transform>& muzzle : _firePoints) {
        const Host::Transform* point = muzzle.get();
        if (!point) continue;
        Bullet2D* bullet = Launch(*caster, point->position(), point->rotation());
        if (!bullet) continue;
        // Follows the target's CachedTransform rather than its centre, and leaves TargetPosition
        // as it was.
        AimAtCurrentTarget(*bullet, *caster, false, false);
        bullet->ShareMovementBound(*caster);  // the caster's own bound, not a copy
        StepRules::StartBullet(*bullet, &StepDealerRef());
    }
}

void RangeMultipleFirePoints::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    if (_syncTimeScale) StepRules::ApplyAttackSpeed(*caster, true);
    // The cast state is not checked here, so a player's step ends only when the clip does, while
    // an AI caster also ends it by losing sight of its enemies.
    if ((!_animation.empty() && StepRules::PlayedToEnd(*caster, _animation)) || LostItsShot(*caster, false))
        SetIsCompleted(true);
}

void RangeMultipleFirePoints::DeclareFields(Host::TypeBuilder<RangeMultipleFirePoints>& t) {
    StepRules::HandleListField(t, "_firePoints", &RangeMultipleFirePoints::_firePoints);
}

// ---- RangeRandomPosition

void RangeRandomPosition::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // Same rule as in the other steps: with no clip or no event, the shot is fired now and the
    // step completes.
    if (_animation.empty() || _eventName.empty()) {
        Attack();
        SetIsCompleted(true);
    }
    StepRules::FaceTargetAtBegin(*caster);
}

void RangeRandomPosition::Attack() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    Character::IMovementEngine& movement = caster->MovementEngine();
    const Host::Vector3 at = RangeMuzzlePosition(_firePoint.get(), *caster);
    const Host::Rotation rotation = RangeMuzzleRotation(_firePoint.get());
    // The bullets share one muzzle; the scatter lies in their target positions, drawn anew for
    // each bullet.
    for (int i = 0; i < _bulletPerAttack; ++i) {
        Host::Vector3 aim;
        if (_global) {
            aim = Tallowpine::Math::MathUtils::RandomPointInBound2D(movement.MovementBound());
        } else {
            // The circle lies around the caster, not the muzzle. With a radius of 3, a draw of
            // (0.5, -0.5) and the caster at (10, 4), the aim is (11.5, 2.5) before the movement
            // bound is applied.
            const Host::Vector2 offset = Host::Random::insideUnitCircle() * _radius;
            const Host::Vector3 own = caster->CachedTransform().position();
            aim = movement.Bound({own.x + offset.x, own.y + offset.y, 0.f});
        }
        aim.z = 0.f;
        Bullet2D* bullet = Launch(*caster, at, rotation);
        if (!bullet) continue;
        // Cleared so that the drawn point is the only aim the bullet is given.
        bullet->Target = nullptr;
        bullet->TargetPosition = aim;
        StepRules::StartBullet(*bullet, &StepDealerRef());
    }
}

void RangeRandomPosition::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    if (_syncTimeScale) StepRules::ApplyAttackSpeed(*caster, true);
    // The cast state counts here: a player who leaves it ends the step before the clip is over.
    if ((!_animation.empty() && StepRules::PlayedToEnd(*caster, _animation)) || LostItsShot(*caster, true))
        SetIsCompleted(true);
}

void RangeRandomPosition::DeclareFields(Host::TypeBuilder<RangeRandomPosition>& t) {
    t.Field("_firePoint", &RangeRandomPosition::_firePoint)
        .Field("_bulletPerAttack", &RangeRandomPosition::_bulletPerAttack)
        .Field("_global", &RangeRandomPosition::_global)
        .Field("_radius", &RangeRandomPosition::_radius);
}

// ---- RangeSpawnAtPattern

void RangeSpawnAtPattern::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // The test is turned round compared with the other steps: the event-driven case comes first
    // and returns. The index starts at -1 because OnShotEvent raises it before use, so the first
    // event spawns child 0.
    if (!_animation.empty() && !_eventName.empty()) {
        StepRules::FaceTargetAtBegin(*caster);
        _currentIndex = -1;
        return;
    }
    // Without an event to wait for, every child of the pattern gets its bullet at once and the
    // caster isn't turned. A missing aim transform just completes the step.
    if (const Host::Transform* aim = _aimTrans.get())
        for (int i = 0; i < aim->childCount(); ++i) SpawnAt(i);
    SetIsCompleted(true);
}

void RangeSpawnAtPattern::SpawnAt(int child) {
    Character::Actor* caster = Caster();
    Host::Transform* aim = _aimTrans.get();
    if (!caster || !aim) return;
    // Invoked once per pattern point, before the spawn and even if the spawn then fails. As it
    // sits here and not in OnShotEvent, the immediate path in Begin raises it too.
    _onSpawnBullet.Invoke();
    // There is no range check here; both callers keep the index below the child count.
    Host::Transform& point = aim->GetChild(child);
    Bullet2D* bullet = Launch(*caster, point.position(), Host::Rotation::identity());
    if (!bullet) return;
    // The bullet appears on the point and has that same point as its target.
    bullet->Target = &point;
    StepRules::StartBullet(*bullet, &StepDealerRef());
}

// Each event spawns the next child in order. With three children the first three events spawn 0, 1
// and 2, and later ones spawn nothing, as the index doesn't wrap; only Begin sets it back.
void RangeSpawnAtPattern::OnShotEvent() {
    _currentIndex = _currentIndex + 1;
    if (const Host::Transform* aim = _aimTrans.get(); aim && _currentIndex < aim->childCount()) SpawnAt(_currentIndex);
}

void RangeSpawnAtPattern::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    if (_syncTimeScale) StepRules::ApplyAttackSpeed(*caster, true);
    if ((!_animation.empty() && StepRules::PlayedToEnd(*caster, _animation)) || LostItsShot(*caster, true))
        SetIsCompleted(true);
}

// Calls SkillTask::End directly instead of the EventShotStep version, so the speed is restored but
// the caster isn't switched to "idle".
void RangeSpawnAtPattern::End() {
    SkillTask::End();
    RestoreSpeed();
}

void RangeSpawnAtPattern::DeclareFields(Host::TypeBuilder<RangeSpawnAtPattern>& t) {
    t.Field("_aimTrans", &RangeSpawnAtPattern::_aimTrans);
}

// ---- RangeComboTask

Damage::DamageDealer& RangeComboTask::StepDealerRef() { return StepRules::StepDealer(*this, _damageDealer); }

void RangeComboTask::StagehostAwake() { SkillTask::StagehostAwake(); }

void RangeComboTask::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster || _listening) return;
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    // One callback serves three events: the named one fires the bullets, "move" shifts the caster
    // forward, and "chuyen" asks for the next clip. OnAnimationEvent tells them apart by the data
    // looked up here.
    _attackEventData = animation.FindEvent(_eventName);
    _moveEventData = animation.FindEvent("move");
    _comboEventData = animation.FindEvent("chuyen");
    animation.SubscribeEvent(Character::AnimationEventCallback::Bind<&RangeComboTask::OnAnimationEvent>(*this));
    _listening = true;
}

void RangeComboTask::OnDestroy() {
    if (Character::Actor* caster = Caster(); caster && _listening)
        caster->AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Bind<&RangeComboTask::OnAnimationEvent>(*this));
    SkillTask::OnDestroy();
}

void RangeComboTask::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // With no clips the caster turns first and then fires, so the bullets leave from the muzzle as
    // it stands after the turn; the other steps in this family fire first.
    if (_animations.empty()) {
        StepRules::FaceTargetAtBegin(*caster);
        Attack();
        SetIsCompleted(true);
        return;
    }
    // State left from an earlier cast is cleared, so a combo restarts at the first clip with
    // nothing yet earned towards the next one.
    _endCombo = false;
    _canCombo = false;
    _canCheckingCombo = false;
    _currentAnimationIndex = 0;
    _currentAnimation = _animations.front();
    caster->MovementEngine().SetIsMoving(false);
    StepRules::FaceTargetAtBegin(*caster);
}

void RangeComboTask::Attack() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    // From this hit on, Run may accept a request for the next clip; input held before the hit
    // doesn't count.
    _canCheckingCombo = true;
    const Host::Vector3 at = RangeMuzzlePosition(_firePoint.get(), *caster);
    const Host::Rotation rotation = RangeMuzzleRotation(_firePoint.get());
    Damage::DamageDealer& dealer = StepDealerRef();
    dealer.DamageSource().SkillId = SkillId();
    // A column: each further bullet 0.2 below the one before.
    for (int i = 0; i < _bulletNumber; ++i) {
        // The offset is along world y, so the column stays vertical however the muzzle is turned.
        // Three bullets from a muzzle at y 1 start at 1, 0.8 and 0.6.
        Bullet2D* bullet = StepRules::SpawnBullet(_bulletTemplate.get(), *caster, at - Host::Vector3{0.f, 0.2f * static_cast<float>(i), 0.f}, rotation);
        if (!bullet) continue;
        AimAtCurrentTarget(*bullet, *caster, false, true);
        StepRules::StartBullet(*bullet, &dealer);
    }
    // Raised once per hit after the whole column, not once per bullet.
    _endPerComboHit.Invoke();
}

// Decides what follows the current clip. OnAnimationEvent has already checked the caster, which is
// used here without a check of its own.
void RangeComboTask::NextCombo() {
    Character::Actor* caster = Caster();
    // Nobody asked to go on since the last hit, so the combo stops here, without waiting for the
    // clip to play out.
    if (!_canCombo) {
        SetIsCompleted(true);
        return;
    }
    const int last = static_cast<int>(_animations.size()) - 1;
    // An AI caster doesn't loop: on the last clip it only marks the combo as over, and Run
    // completes the step once that clip has played to its end.
    if (caster->EnableAI() && _currentAnimationIndex == last) {
        _endCombo = true;
        return;
    }
    // Both flags are cleared so that each clip needs its own hit and its own request before
    // another can follow.
    _canCombo = false;
    _canCheckingCombo = false;
    // Moves on and wraps round: with three clips a player who keeps going runs through 0, 1, 2 and
    // back to 0.
    _currentAnimationIndex = _currentAnimationIndex < last ? _currentAnimationIndex + 1 : 0;
    _currentAnimation = _animations[static_cast<std::size_t>(_currentAnimationIndex.get())];
    if (BaseSkill* skill = Skill()) skill->InvokeCastingSkill();
}

void RangeComboTask::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    if (!IsRunning || !caster) return;
    const std::string& current = _currentAnimation.value();
    // The events are matched against the clip the combo is on now, which NextCombo changes. At
    // most one branch runs per event.
    if (StepRules::IsStepEvent(*caster, e, _attackEventData, current)) {
        Attack();
    } else if (StepRules::IsStepEvent(*caster, e, _comboEventData, current)) {
        NextCombo();
    } else if (StepRules::IsStepEvent(*caster, e, _moveEventData, current)) {
        Character::IMovementEngine& movement = caster->MovementEngine();
        // The destination is measured from where the caster stands when the event arrives: at x 5,
        // facing (-1, 0) with a distance of 2, it heads for x 3.
        movement.MoveTweening(caster->CachedTransform().position() + movement.FacingDirection() * _moveForwardDistance, 0.1f,
                              nullptr, true, false, Host::EaseType::Linear);
    }
}

void RangeComboTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    if (_syncTimeScale) StepRules::ApplyAttackSpeed(*caster, true);
    const int skillId = SkillId();
    if (StepRules::TurnCancels(*caster, skillId)) {
        SetIsCompleted(true);
        return;
    }
    // The request latches: once set it stays until NextCombo uses it or the step ends, so a player
    // may let go of the button after a single frame. An AI caster always asks to go on.
    if (_canCheckingCombo && (caster->EnableAI() || caster->InputHandler().IsHoldingAttackButton())) _canCombo = true;
    const std::string& current = _currentAnimation.value();
    if (current.empty() || !StepRules::PlayedToEnd(*caster, current)) return;
    // A player's attack with skill id -1 isn't ended by reaching the last clip, because NextCombo
    // may wrap it round to the first; it ends there when no request was made, or on a cancelling
    // turn. Others complete once the last clip, recognised by its name, has played out.
    const bool playerBasic = skillId == -1 && !caster->EnableAI();
    if (_endCombo || (!playerBasic && current == _animations.back())) SetIsCompleted(true);
}

void RangeComboTask::RestoreSpeed() {
    if (Character::Actor* caster = Caster(); caster && _syncTimeScale) caster->AnimationEngine().SetTimeScale(1.f);
}

void RangeComboTask::End() {
    SkillTask::End();
    _canCombo = false;
    if (Character::Actor* caster = Caster())
        caster->AnimationEngine().ChangeAnimation(caster->InputHandler().IsUsingJoystick() ? "run" : "idle", true, false);
    RestoreSpeed();
}

// An interrupt puts back the speed but, unlike End, doesn't choose a follow-up animation.
void RangeComboTask::Interrupt() {
    SkillTask::Interrupt();
    RestoreSpeed();
}

// This step derives from SkillTask and not from EventShotStep, so it has to declare the bullet
// template, event name, dealer and sync flag itself.
void RangeComboTask::DeclareFields(Host::TypeBuilder<RangeComboTask>& t) {
    StepRules::PrefabField(t, "_bulletTemplate", &RangeComboTask::_bulletTemplate);
    t.Field("_animations", &RangeComboTask::_animations)
        .Field("_moveForwardDistance", &RangeComboTask::_moveForwardDistance)
        .Field("_firePoint", &RangeComboTask::_firePoint)
        .Field("_eventName", &RangeComboTask::_eventName)
        .Field("_damageDealer", &RangeComboTask::_damageDealer)
        .Field("_syncTimeScale", &RangeComboTask::_syncTimeScale)
        .Field("_bulletNumber", &RangeComboTask::_bulletNumber);
    Host::EventField(t, "_endPerComboHit", &RangeComboTask::_endPerComboHit);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::EventShotStep, Framework::Skills::SkillTask);
// The four event-driven steps name EventShotStep as their base, and their own DeclareFields list
// only what they add to it.
HOST_REGISTER_TYPE(Framework::Skills::RangeTask, Framework::Skills::EventShotStep);
HOST_REGISTER_TYPE(Framework::Skills::RangeMultipleFirePoints, Framework::Skills::EventShotStep);
HOST_REGISTER_TYPE(Framework::Skills::RangeRandomPosition, Framework::Skills::EventShotStep);
HOST_REGISTER_TYPE(Framework::Skills::RangeSpawnAtPattern, Framework::Skills::EventShotStep);
HOST_REGISTER_TYPE(Framework::Skills::RangeComboTask, Framework::Skills::SkillTask);
