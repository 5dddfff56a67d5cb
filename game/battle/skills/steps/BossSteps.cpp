/*
 * Runs three boss attacks from animation events: falling rocks, a hand that slams and sweeps, and
 * a tentacle that whips from below. Each step looks up its events at start, ties its dealer to the
 * caster's stats and compares incoming events by their data pointer. The rock and hand steps
 * subscribe in Begin and unsubscribe in End, while the tentacle step stays subscribed until
 * destroyed and filters events by its running state. Run mostly watches for the end of an
 * animation, and the damage itself is dealt in the event handlers or by the spawned rocks.
 */
#include "game/battle/skills/steps/BossSteps.h"

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/StepRules.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/random/Random.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"

namespace Framework::Skills {

namespace {

void ShakeBossCamera(int preset) {
    // A negative preset, the default in these steps, means no shake.
    if (preset < 0) return;
    if (auto camera = ServiceLocator::CameraManager()) camera->Shake(preset);
}

}  // namespace

// ---- GoblinFallRock

Damage::DamageDealer& GoblinFallRock::OwnDealer() { return StepRules::StepDealer(*this, damageDealer); }

void GoblinFallRock::StagehostAwake() {
    SkillTask::StagehostAwake();
    // One more than the random rocks, for the rock that falls on the target.
    StepRules::PrepareBulletPool(bulletTemplate.get(), extraRandomFallRock + 1);
    // With two random rocks this makes room for three points; a negative count still leaves room
    // for the target's one.
    targets.reserve(static_cast<std::size_t>(std::max(extraRandomFallRock, 0) + 1));
}

void GoblinFallRock::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // Looked up once here so that the handler can compare pointers and not names.
    _shakeEventData = caster->AnimationEngine().FindEvent("rung");
    _attackEventData = caster->AnimationEngine().FindEvent("attack");
    StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
}

// Does nothing when the state already matches, so Begin and End can call it freely and an End
// followed by OnDestroy unsubscribes once. The handler is bound again from the same method and
// object, which is what lets the removal match the subscription.
void GoblinFallRock::Listen(bool on) {
    Character::Actor* caster = Caster();
    if (!caster || _listening == on) return;
    const auto handler = Character::AnimationEventCallback::Bind<&GoblinFallRock::OnAnimationEvent>(*this);
    if (on) caster->AnimationEngine().SubscribeEvent(handler);
    else caster->AnimationEngine().UnsubcribeEvent(handler);
    _listening = on;
}

void GoblinFallRock::OnDestroy() {
    // Covers a step destroyed between Begin and End, whose handler would otherwise still point at
    // it.
    Listen(false);
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

void GoblinFallRock::Begin() {
    SkillTask::Begin();
    // Subscribed only for the length of a run, so events from the boss's other animations between
    // runs do not reach this step.
    Listen(true);
}

void GoblinFallRock::End() {
    SkillTask::End();
    Listen(false);
}

void GoblinFallRock::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (caster && !IsCompleted() && StepRules::PlayedToEnd(*caster, skillAnimation)) SetIsCompleted(true);
}

void GoblinFallRock::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    if (!caster) return;
    // The step's attack event is tried first; the shake is considered only for events that are not
    // it, and its data may be null when the skeleton has no such event.
    if (StepRules::IsStepEvent(*caster, e, _attackEventData, skillAnimation)) Volley();
    else if (cameraShakePreset >= 0 && _shakeEventData && e.data == _shakeEventData) ShakeBossCamera(cameraShakePreset);
}

// Chooses all the points first and spawns the rocks afterwards, because each random spot is
// compared with those before it. Without a target, only the random rocks fall.
void GoblinFallRock::Volley() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy();
    std::vector<Host::Vector3>& points = targets;
    points.clear();
    if (fallRockOnPlayer && target) {
        const Host::Vector3 at = target->CachedTransform().position();
        // The height is dropped so that the point lies on the ground even when the target is in
        // the air.
        points.push_back({at.x, 0.f, at.z});
    }
    for (int i = 0; i < extraRandomFallRock; ++i) {
        float x = Host::Random::Range(randomFallRange.x, randomFallRange.y);
        // One more draw at most: the new spot is taken even when it is close again.
        for (const Host::Vector3& point : points) {
            // The distance takes in z as well, which matters for the target's point. With a
            // minimum of 1 and a rock at x 2, a draw of 2.5 gives 0.25 and is drawn again, while 3
            // gives exactly 1 and stays.
            const Host::Vector3 d = point - Host::Vector3{x, 0.f, 0.f};
            if (d.sqrMagnitude() < minimumDistanceBetweenFall * minimumDistanceBetweenFall) {
                x = Host::Random::Range(randomFallRange.x, randomFallRange.y);
                break;
            }
        }
        // Added after the loop over the points, since growing the vector inside it could
        // invalidate the iteration.
        points.push_back({x, 0.f, 0.f});
    }
    Damage::DamageDealer& dealer = OwnDealer();
    dealer.DamageSource().SkillId = SkillId();
    for (const Host::Vector3& point : points) {
        Tallowpine::Bullet2D::Bullet2D* rock = StepRules::SpawnBullet(bulletTemplate.get(), *caster, point, Host::Rotation::identity());
        // A rock that could not be spawned is left out and the others still fall.
        if (!rock) continue;
        // Set before StartBullet, so the rock already has its target, or null, when it starts.
        rock->Target = target ? &target->CachedTransform() : nullptr;
        StepRules::StartBullet(*rock, &dealer);
    }
}

void GoblinFallRock::DeclareFields(Host::TypeBuilder<GoblinFallRock>& t) {
    StepRules::PrefabField(t, "bulletTemplate", &GoblinFallRock::bulletTemplate);
    t.Field("skillAnimation", &GoblinFallRock::skillAnimation)
        .Field("fallRockOnPlayer", &GoblinFallRock::fallRockOnPlayer)
        .Field("extraRandomFallRock", &GoblinFallRock::extraRandomFallRock)
        .Field("randomFallRange", &GoblinFallRock::randomFallRange)
        .Field("minimumDistanceBetweenFall", &GoblinFallRock::minimumDistanceBetweenFall)
        .Field("damageDealer", &GoblinFallRock::damageDealer)
        .Field("cameraShakePreset", &GoblinFallRock::cameraShakePreset);
}

// ---- GoblinHandSweep

Damage::DamageDealer& GoblinHandSweep::OwnDealer() { return StepRules::StepDealer(*this, damageDealer); }

void GoblinHandSweep::StagehostStart() {
    SkillTask::StagehostStart();
    _collider = gameObject().GetComponent<Host::Physics::Collider2D>();
    // The hand must not hurt by touch before the sweep, so its trigger stays off until a later
    // "attack" turns it on.
    EnableHand(false);
    // The slam's query writes into these three slots.
    _hits.assign(3, nullptr);
    Character::Actor* caster = Caster();
    if (!caster) return;
    _attackEventData = caster->AnimationEngine().FindEvent("attack");
    _endEventData = caster->AnimationEngine().FindEvent("end");
    _shakeEventData = caster->AnimationEngine().FindEvent("rung");
    StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
}

// A hand without a collider is allowed: the slam still works and the sweep then has nothing to
// touch with.
void GoblinHandSweep::EnableHand(bool on) {
    if (Host::Physics::Collider2D* hand = _collider.get()) hand->SetEnabled(on);
}

void GoblinHandSweep::Listen(bool on) {
    Character::Actor* caster = Caster();
    if (!caster || _listening == on) return;
    const auto handler = Character::AnimationEventCallback::Bind<&GoblinHandSweep::OnAnimationEvent>(*this);
    if (on) caster->AnimationEngine().SubscribeEvent(handler);
    else caster->AnimationEngine().UnsubcribeEvent(handler);
    _listening = on;
}

void GoblinHandSweep::OnDestroy() {
    Listen(false);
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

void GoblinHandSweep::Begin() {
    SkillTask::Begin();
    // Starts each run at the slam again; a count left from the last run would go straight to the
    // sweep.
    attackCount = 0;
    Listen(true);
    Character::Actor* caster = Caster();
    // The side is chosen once per run, so a target that crosses the middle later does not change
    // the animation. A target at exactly x 0 counts as left.
    const Character::Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    // No target sweeps as for one on the left half.
    attackAnim = target && target->CachedTransform().position().x > 0.f ? rightAtkAnim : leftAtkAnim;
}

void GoblinHandSweep::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (caster && !IsCompleted() && StepRules::PlayedToEnd(*caster, attackAnim.value())) SetIsCompleted(true);
}

void GoblinHandSweep::End() {
    SkillTask::End();
    Listen(false);
    // Turns the trigger off even when the run stops before the "end" event arrives.
    EnableHand(false);
}

void GoblinHandSweep::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (_attackEventData && e.data == _attackEventData) {
        // For the events "attack", "attack", "end" the count goes to 1 and slams, goes to 2 and
        // turns the hand on, and then the hand goes off. A further "attack" would turn it on
        // again.
        attackCount = attackCount + 1;
        if (attackCount == 1) Slam();
        else EnableHand(true);
    } else if (_endEventData && e.data == _endEventData) {
        EnableHand(false);
    } else if (_shakeEventData && e.data == _shakeEventData) {
        ShakeBossCamera(cameraShakePreset);
    }
}

void GoblinHandSweep::Slam() {
    Character::Actor* caster = Caster();
    if (!caster) return;
    std::vector<Host::Physics::Collider2D*>& hits = _hits;
    // Clears the slots so that no collider from an earlier slam is left in them.
    for (auto& hit : hits) hit = nullptr;
    const Host::Vector3 at = transform().position();
    const int found = Host::Physics::Physics2D::OverlapCircle({at.x, at.y}, _hitRadius, hits, caster->EnemyLayerMask());
    Damage::DamageDealer& dealer = OwnDealer();
    dealer.DamageSource().SkillId = SkillId();
    for (int i = 0; i < found; ++i) {
        Host::Physics::Collider2D* collider = hits[static_cast<std::size_t>(i)];
        Character::Actor* actor = collider ? collider->GetComponent<Character::Actor>() : nullptr;
        // Colliders without an actor are passed over, and only hits that succeed are reported.
        if (actor && dealer.DealDamage(*caster, *actor).Success()) StepRules::ReportHit(*this, *caster, *actor);
    }
}

// Deals the sweep's damage by touch. It needs a running step and an enabled hand, because the
// contact alone does not say whether the sweep is on.
void GoblinHandSweep::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Character::Actor* caster = Caster();
    const Host::Physics::Collider2D* hand = _collider.get();
    Host::GameObject* other = contact.otherGameObject.get();
    Character::Actor* actor = other ? other->GetComponent<Character::Actor>() : nullptr;
    if (!IsRunning || !caster || !hand || !hand->enabled() || !actor) return;
    // The touched actor must be among the caster's known enemies, where the slam relies on the
    // layer mask instead. Returning at the first match keeps it to one hit per contact.
    for (const Character::ActorHandle& enemy : caster->TargetFinder().Enemies()) {
        if (enemy.get() != actor) continue;
        OwnDealer().DealDamage(*caster, *actor);
        return;
    }
}

void GoblinHandSweep::DeclareFields(Host::TypeBuilder<GoblinHandSweep>& t) {
    t.Field("leftAtkAnim", &GoblinHandSweep::leftAtkAnim)
        .Field("rightAtkAnim", &GoblinHandSweep::rightAtkAnim)
        .Field("damageDealer", &GoblinHandSweep::damageDealer)
        .Field("cameraShakePreset", &GoblinHandSweep::cameraShakePreset)
        .Field("_hitRadius", &GoblinHandSweep::_hitRadius);
}

// ---- TentacleWhip

Damage::DamageDealer& TentacleWhip::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

void TentacleWhip::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // Subscribed once and kept until OnDestroy, unlike the rock and hand steps, so OnBossEvent has
    // to check for itself that the step is running.
    if (!_listening) {
        _attackEventData = caster->AnimationEngine().FindEvent("attack");
        _shakeEventData = caster->AnimationEngine().FindEvent("rung");
        caster->AnimationEngine().SubscribeEvent(Character::AnimationEventCallback::Bind<&TentacleWhip::OnBossEvent>(*this));
        _listening = true;
    }
    ListenToTentacle();
    StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
    // Holds pointers to the caster and the dealer. It is made only when there is a caster, so
    // OnTentacleEvent checks for it before use.
    _attackOverlapArea = std::make_unique<AttackOverlapArea>(caster, &OwnDealer(), 3);
}

// The tentacle's state is made when it first wakes (a hidden tentacle wakes at its first begin).
void TentacleWhip::ListenToTentacle() {
    Host::Skeleton::SkeletonAnimation* tentacle = _bulletSkeleton.get();
    Host::Skeleton::AnimationState* state = tentacle ? tentacle->state() : nullptr;
    // Called at start and at each Begin, this subscribes once per state. No state yet means the
    // tentacle has not woken, and the next Begin tries again.
    if (!state || state == _tentacleState.get()) return;
    _tentacleState = state;
    // The tentacle has a skeleton of its own, so its "attack" is a different event from the boss's
    // and must be looked up in its own data.
    _dealDamageEventData = state->data().FindEvent("attack");
    _tentacleEvents = state->onEvent.Subscribe(
        [this](Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) { OnTentacleEvent(entry, e); });
}

void TentacleWhip::OnDestroy() {
    if (Character::Actor* caster = Caster(); caster && _listening)
        caster->AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Bind<&TentacleWhip::OnBossEvent>(*this));
    // The subscribed lambda captures this step, so it has to be removed before the step is gone.
    _tentacleEvents.Unsubscribe();
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

// Takes x and z from the target and leaves the tentacle on the ground, even under a target that is
// in the air.
void TentacleWhip::PlaceUnder(const Character::Actor& target) {
    const Host::Vector3 at = target.CachedTransform().position();
    if (Host::Transform* tentacle = _bulletTransform.get()) tentacle->SetPosition({at.x, 0.f, at.z});
}

void TentacleWhip::Begin() {
    SkillTask::Begin();
    _tentacleTimer = 0.f;
    _startAttack = false;
    Character::Actor* caster = Caster();
    Character::Actor* target = caster ? caster->TargetFinder().CurrentTargetEnemy() : nullptr;
    // Kept for the whole run, so a change of the caster's current target does not move the
    // tentacle to another actor.
    _target = target;
    // Without a target the tentacle stays hidden and the first run ends the step.
    if (!target) return;
    PlaceUnder(*target);
    // Must come before ListenToTentacle, because a tentacle shown for the first time gets its
    // state only by waking.
    if (Host::Transform* tentacle = _bulletTransform.get()) tentacle->gameObject().SetActive(true);
    ListenToTentacle();
    if (Host::Skeleton::SkeletonAnimation* skeleton = _bulletSkeleton.get()) skeleton->SetAnimation("prepare", true);
    caster->AnimationEngine().ChangeAnimation(_animation, false, false);
}

void TentacleWhip::Run() {
    SkillTask::Run();
    if (IsCompleted()) return;
    const Character::Actor* target = _target.get();
    // Checked each frame, so losing the target at any point ends the step, even after the tentacle
    // has begun to rise.
    if (!target) {
        SetIsCompleted(true);
        return;
    }
    // The tentacle follows only until the boss's "attack". From then on its place is fixed, which
    // gives the target time to step away.
    if (!_startAttack) {
        PlaceUnder(*target);
        return;
    }
    _tentacleTimer = _tentacleTimer + Host::Time::deltaTime();
    Host::Skeleton::SkeletonAnimation* skeleton = _bulletSkeleton.get();
    // The delay counts from the boss's "attack". With a delay of 0.5 and frames of 0.25, the first
    // frame waits and the second starts the rise.
    if (_tentacleTimer < _delayTentacleUp || !skeleton || !skeleton->state()) return;
    Host::Skeleton::TrackEntry* current = skeleton->state()->GetCurrent(0);
    // The first frame past the delay switches to "start" and returns; later frames find it playing
    // and wait for it to complete.
    if (!current || current->animationName() != "start") {
        skeleton->SetAnimation("start", false);
        return;
    }
    if (current->IsComplete()) SetIsCompleted(true);
}

void TentacleWhip::OnBossEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    // Requires the step's own animation as well, since the boss may send events of the same name
    // from another one.
    if (!IsRunning || !caster || caster->AnimationEngine().CurrentAnimationName() != _animation) return;
    if (_attackEventData && e.data == _attackEventData) _startAttack = true;
    else if (_shakeEventData && e.data == _shakeEventData) ShakeBossCamera(_shakePreset);
}

void TentacleWhip::OnTentacleEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    const Host::Transform* tentacle = _bulletTransform.get();
    if (!IsRunning || !caster || !tentacle || !_dealDamageEventData || e.data != _dealDamageEventData) return;
    // An "attack" event fired from "prepare" or another animation does no damage.
    if (entry.animationName() != "start" || !_attackOverlapArea.get()) return;
    const float x = tentacle->position().x;
    OwnDealer().DamageSource().SkillId = SkillId();
    // The box is centred on the tentacle in x and reaches up from the ground. At x 2 with a size
    // of 1 by 1, it runs from (1.5, 0) to (2.5, 1).
    _attackOverlapArea.get()->DealDamage({x - _damageAreaSize.x * 0.5f, 0.f, 0.f}, {x + _damageAreaSize.x * 0.5f, _damageAreaSize.y, 0.f},
                                         caster->EnemyLayerMask());
}

void TentacleWhip::End() {
    SkillTask::End();
    // Hides the tentacle until the next Begin that finds a target.
    if (Host::Transform* tentacle = _bulletTransform.get()) tentacle->gameObject().SetActive(false);
}

void TentacleWhip::DeclareFields(Host::TypeBuilder<TentacleWhip>& t) {
    t.Field("_animation", &TentacleWhip::_animation)
        .Field("_shakePreset", &TentacleWhip::_shakePreset)
        .Field("_bulletSkeleton", &TentacleWhip::_bulletSkeleton)
        .Field("_bulletTransform", &TentacleWhip::_bulletTransform)
        .Field("_damageAreaSize", &TentacleWhip::_damageAreaSize)
        .Field("_delayTentacleUp", &TentacleWhip::_delayTentacleUp)
        .Field("_damageDealer", &TentacleWhip::_damageDealer);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::GoblinFallRock, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::GoblinHandSweep, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::TentacleWhip, Framework::Skills::SkillTask);
