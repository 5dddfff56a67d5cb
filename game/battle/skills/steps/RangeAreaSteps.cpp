/*
 * Fires bullets into an area over time, and fits out bullets that the host's pattern kit spawns.
 * RangeAOE works out its spawn interval at awake, fixes its centre at begin, then counts time in
 * Run and calls Fire for each bullet; with no duration, Begin fires them all and completes.
 * RangePatternTask listens to the kit's shot while enabled, starts and stops the shot routine at
 * begin and end, and passes each spawned bullet through PrepareBullet. Both write the current
 * skill id into the step's dealer before a bullet takes its damage from it.
 */
#include "game/battle/skills/steps/RangeAreaSteps.h"

#include "framework/util/MathUtils.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/StepRules.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Skills {

using Tallowpine::Bullet2D::Bullet2D;

// ---- RangeAOE

Damage::DamageDealer& RangeAOE::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

void RangeAOE::StagehostAwake() {
    // Sets the interval between spawn steps: 2 seconds over 4 steps gives one every 0.5 seconds.
    // It is worked out once here, so a later change of the duration or the step count would not
    // reach the timer.
    SkillTask::StagehostAwake();
    // No spawn step at all fires nothing: no division by it reaches the timer.
    _spawnStep = _spawnNumner >= 1 ? _duration / static_cast<float>(_spawnNumner) : 0.f;
    if (_poolingBullet) StepRules::PrepareBulletPool(_bulletTemplate.get(), _preAllocation);
}

void RangeAOE::StagehostStart() {
    SkillTask::StagehostStart();
    // The flag handed over here is the same one OnDestroy passes on release, so the two calls must
    // stay paired on it.
    if (Character::Actor* caster = Caster()) StepRules::FollowCasterDamage(*caster, OwnDealer(), _dealerFollowsCaster.get());
}

void RangeAOE::OnDestroy() {
    // Released before the base teardown, while the step can still ask for its caster and dealer.
    StepRules::ReleaseCasterDamage(Caster(), OwnDealer(), _dealerFollowsCaster.get());
    SkillTask::OnDestroy();
}

void RangeAOE::Begin() {
    SkillTask::Begin();
    _spawnCount = 0;
    const Host::Vector3 center = _centerAOE ? _centerAOE->position() : transform().position();
    // The centre is copied once per cast, so the area stays put even if the centre transform moves
    // while bullets are still falling.
    _center = Host::Vector2{center.x, center.y};
    if (_duration == 0.f) {
        for (int i = 0; i < _spawnNumner; ++i) Fire();
        SetIsCompleted(true);
    }
}

void RangeAOE::Run() {
    SkillTask::Run();
    if (IsCompleted()) return;
    // Tested before the timer, so the step completes on the Run after its last bullets rather than
    // in the same frame. A step count of zero completes on the first Run.
    if (_spawnCount >= _spawnNumner) {
        SetIsCompleted(true);
        return;
    }
    _timer = _timer + Host::Time::deltaTime();
    if (_timer < _spawnStep) return;
    // Back to zero, not reduced by the interval: with a 0.5 interval and frames of 0.2, the step
    // fires on the third frame at 0.6 and the extra 0.1 is dropped. At most one spawn step happens
    // per Run, however long the frame was.
    _timer = 0.f;
    _spawnCount = _spawnCount + 1;
    for (int i = 0; i < _bulletNumberPerStep; ++i) Fire();
}

void RangeAOE::Fire() {
    Character::Actor* caster = Caster();
    if (_firePoint || !caster) return;
    Character::IMovementEngine& movement = caster->MovementEngine();
    Host::Vector3 point;
    if (_global) {
        // The global case draws from the caster's whole movement bound; centre and radius play no
        // part.
        point = Tallowpine::Math::MathUtils::RandomPointInBound2D(movement.MovementBound());
    } else {
        const Host::Vector2 center = _center;
        const Host::Vector2 spot = center + Host::Random::insideUnitCircle() * _radius + _startOffset;
        point = {spot.x, spot.y, 0.f};
    }
    point = movement.Bound(point);
    Damage::DamageDealer& dealer = OwnDealer();
    dealer.DamageSource().SkillId = SkillId();
    Bullet2D* bullet = StepRules::SpawnBullet(_bulletTemplate.get(), *caster, {point.x + _startOffset.x, point.y + _startOffset.y, 0.f},
                                              Host::Rotation::identity());
    if (!bullet) return;
    Character::Actor* target = caster->TargetFinder().CurrentTargetEnemy();
    // Without a current enemy the target is cleared and the bullet still starts.
    bullet->Target = target ? &target->CachedTransform() : nullptr;
    bullet->StartBullet();
    Damage::DamageDealer* own = bullet->DamageDealer();
    if (!own) return;
    own->CopyData(dealer);
    // Works on the bullet's own dealer after the copy, so the step's dealer keeps the full value
    // and repeated shots don't divide it again. A value of 100 with `_spawnNumner` at 4 leaves 25
    // on the bullet.
    if (_distributeDamagePerBullet && _spawnNumner >= 1)
        own->DamageSource().SetValue(own->DamageSource().Value() / static_cast<float>(_spawnNumner));
}

void RangeAOE::DeclareFields(Host::TypeBuilder<RangeAOE>& t) {
    StepRules::PrefabField(t, "_bulletTemplate", &RangeAOE::_bulletTemplate);
    t.Field("_global", &RangeAOE::_global)
        .Field("_centerAOE", &RangeAOE::_centerAOE)
        .Field("_radius", &RangeAOE::_radius)
        .Field("_duration", &RangeAOE::_duration)
        .Field("_spawnNumner", &RangeAOE::_spawnNumner)
        .Field("_bulletNumberPerStep", &RangeAOE::_bulletNumberPerStep)
        .Field("_firePoint", &RangeAOE::_firePoint)
        .Field("_startOffset", &RangeAOE::_startOffset)
        .Field("_damageDealer", &RangeAOE::_damageDealer)
        .Field("_distributeDamagePerBullet", &RangeAOE::_distributeDamagePerBullet)
        .Field("_poolingBullet", &RangeAOE::_poolingBullet)
        .Field("_preAllocation", &RangeAOE::_preAllocation);
}

// ---- RangePatternTask

Damage::DamageDealer& RangePatternTask::OwnDealer() { return StepRules::StepDealer(*this, _damageDealer); }

void RangePatternTask::StagehostEnable() {
    SkillTask::StagehostEnable();
    Host::Shots::PatternShot* shot = _shot.get();
    // A shot set directly wins; the controller's shot is only the fallback. With neither, nothing
    // is subscribed.
    if (!shot && _shotController) shot = _shotController->Shot();
    if (shot) _bulletSpawned = shot->OnBulletSpawned().Subscribe([this](Host::GameObject& bullet) { PrepareBullet(bullet); });
}

void RangePatternTask::StagehostDisable() {
    // The subscribed lambda captures this step, so it must be dropped whenever the step is
    // disabled.
    _bulletSpawned.Unsubscribe();
    SkillTask::StagehostDisable();
}

void RangePatternTask::Begin() {
    SkillTask::Begin();
    if (Host::Shots::ShotController* controller = _shotController.get()) controller->StartShotRoutine();
}

void RangePatternTask::End() {
    SkillTask::End();
    if (Host::Shots::ShotController* controller = _shotController.get()) controller->StopShotRoutine();
}

// The kit creates these bullets itself, so enemy layer and owner are set here, before StartBullet.
// Spawned objects without a Bullet2D are left as they are.
void RangePatternTask::PrepareBullet(Host::GameObject& spawned) {
    Character::Actor* caster = Caster();
    Bullet2D* bullet = spawned.GetComponent<Bullet2D>();
    if (!caster || !bullet) return;
    bullet->SetEnemyLayer(caster->EnemyLayerMask());
    bullet->SetOwner(caster);
    Damage::DamageDealer& dealer = OwnDealer();
    dealer.DamageSource().SkillId = SkillId();
    StepRules::StartBullet(*bullet, &dealer);
}

void RangePatternTask::DeclareFields(Host::TypeBuilder<RangePatternTask>& t) {
    t.Field("_shotController", &RangePatternTask::_shotController)
        .Field("_shot", &RangePatternTask::_shot)
        .Field("_damageDealer", &RangePatternTask::_damageDealer);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::RangeAOE, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::RangePatternTask, Framework::Skills::SkillTask);
