/*
 * Declares the area damage step, which is set up through the fields named in DeclareFields and can
 * be armed by a projectile through the IAreaDamageStep overrides. The RuntimeOnly members hold
 * what waking, starting and running build up.
 */
#pragma once
// A circle of damage around a point: dealt once, on an animation event, or every period for a
// duration. Riding on a projectile it hits for the projectile's owner with its dealer.

#include <string>

#include "game/battle/combat/projectiles/IAreaDamageStep.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/AuthoredEvent.h"
#include "host/physics/Physics2D.h"

namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

// IAreaDamageStep lets a projectile hand over a caster and reach the dealer without knowing this
// class.
class AreaDamageTask : public SkillTask, public Damage::IAreaDamageStep {
public:
    AreaDamageTask() = default;

    void StagehostAwake() override;
    void StagehostStart() override;
    void Begin() override;
    void Run() override;

    Host::Physics::LayerMask EnemyMask() const { return _enemyMask; }
    void SetEnemyMask(Host::Physics::LayerMask mask) { _enemyMask = mask; }
    int TargetNumber() const { return _targetNumber; }
    // Has an effect only before the step wakes, since the target buffer gets its length there.
    void SetTargetNumber(int number) { _targetNumber = number; }
    Damage::DamageDealer& DamageDealer() { return StepRulesDealer(); }
    // Armed by a projectile's adapter: its owner hits with its damage.
    void SetStepCaster(Character::Actor* caster) override { SetCaster(caster); }
    Damage::DamageDealer& StepDamageDealer() override { return StepRulesDealer(); }
    Host::AuthoredEvent<>& OnAttack() { return _onAttack; }
    Host::AuthoredEvent<>& OnHit() { return _onHit; }

    static void DeclareFields(Host::TypeBuilder<AreaDamageTask>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& StepRulesDealer();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void DamagePass();

    Host::Handle<Host::GameObject> _hitEffect;
    // Replaces _hitEffect on a hit that reports LastHit; when empty, _hitEffect is used for that
    // hit too.
    Host::Handle<Host::GameObject> _lastHitEffect;
    bool _targetAllies = false;
    // Begin overwrites this whenever there is a caster.
    Host::Physics::LayerMask _enemyMask = 0;
    Host::Handle<SkillDamageDealer> _damageDealer;
    // Middle of the circle; when empty, the step's own position is used.
    Host::Handle<Host::Transform> _center;
    float _radius = 1.f;
    int _targetNumber = 10;
    std::string _animationName;
    std::string _eventName;
    // Ignored when _animationName is set.
    float _duration = 0.f;
    float _period = 0.f;
    bool _usingMaskOfBullet = false;
    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;

    Host::AuthoredEvent<> _onAttack;
    Host::AuthoredEvent<> _onHit;
    // Filled anew by each DamagePass, so the pointers should not be kept or read between passes.
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _targets;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    // True while OnAnimationEvent is subscribed on the caster.
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
    Host::RuntimeOnly<float> _periodTimer;
    Host::RuntimeOnly<float> _durationTimer;
};

}  // namespace Framework::Skills
