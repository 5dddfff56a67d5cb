#pragma once
// Small steps of monster and boss chains: damage on contact, once or over time, a blow to the
// current target, an effect added to a dealer, a push back after every few hits taken, a charge
// along the caster's animation that hurts what it runs through, and a teleport beside the target.

#include <string>

#include "framework/events/Subscription.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/physics/Contact2D.h"

namespace Host::Physics {
class Collider2D;
}
namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton
namespace Framework::Damage {
class BaseDamageEffect;
}

namespace Framework::Skills {

// Hits each enemy of the caster that enters the step's trigger while the step runs.
class TriggerDamage : public SkillTask, public Host::Physics::ITriggerListener2D {
public:
    TriggerDamage() = default;
    void StagehostStart() override;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<TriggerDamage>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    Host::Handle<SkillDamageDealer> _damageDealer;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

// Every `_period` of the fixed physics clock, hits the caster's enemies inside the step's collider,
// for `_duration`.
class TriggerDamageOvertime : public SkillTask {
public:
    TriggerDamageOvertime() = default;
    void StagehostAwake() override;
    void Begin() override;
    void Run() override;
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<TriggerDamageOvertime>& t);

private:
    Damage::DamageDealer& OwnDealer();
    void DamagePass(Character::Actor& caster);

    float _duration = 1.f;
    float _period = 0.25f;
    Host::Handle<SkillDamageDealer> _damageDealer;
    Host::RuntimeOnly<Host::Handle<Host::Physics::Collider2D>> _col;
    Host::RuntimeOnly<float> _durationTimer;
    Host::RuntimeOnly<float> _periodTimer;
};

// One blow to the current target, if any.
class DealDamageTask : public SkillTask {
public:
    DealDamageTask() = default;
    void Begin() override;
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<DealDamageTask>& t);

private:
    Damage::DamageDealer& OwnDealer();
    Host::Handle<SkillDamageDealer> _damageDealer;
};

// Adds its effect to the dealer it names, once: every step sharing that dealer hits with it from
// then on, in later casts too.
class ApplyDamageEffect : public SkillTask {
public:
    ApplyDamageEffect() = default;
    void Begin() override;
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<ApplyDamageEffect>& t);

private:
    Damage::DamageDealer& OwnDealer();
    Host::Handle<SkillDamageDealer> _damageDealer;
    Host::Handle<Damage::BaseDamageEffect> _damageEffect;
};

// While running, every `_hitNumberPeriod`-th reported hit on the caster pushes it away from its
// attacker.
class KnockbackOnHitTask : public SkillTask {
public:
    KnockbackOnHitTask() = default;
    void StagehostEnable() override;
    void StagehostDisable() override;
    void Begin() override;
    int HitCounter() const { return _hitCounter; }
    static void DeclareFields(Host::TypeBuilder<KnockbackOnHitTask>& t);

private:
    void OnHitTag(Character::Actor* attacker, Character::Actor* target, int skillId);

    int _hitNumberPeriod = 1;
    float _distance = 1.f;
    float _knockbackDuration = 0.1f;
    Host::RuntimeOnly<int> _hitCounter;
    Host::RuntimeOnly<Host::Vector3> _dest;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _hitTag;
};

// The caster charges along its animation's "move" events; the step's trigger hurts the enemies it
// runs through.
class AnimatedCharge : public SkillTask, public Host::Physics::ITriggerListener2D {
public:
    AnimatedCharge() = default;
    void StagehostStart() override;
    void Begin() override;
    void End() override;
    void Run() override;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<AnimatedCharge>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Listen(bool on);

    Host::Handle<SkillDamageDealer> _damageDealer;
    Host::Handle<Host::GameObject> _hitEffect;
    std::string _animation;
    Host::Handle<Host::Physics::Collider2D> _collider;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;
    Host::RuntimeOnly<int, -1> _tweenId;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

// Puts the caster in front of (or behind) its target, at once or on its animation's event.
class TeleporNextToEnemy : public SkillTask {
public:
    TeleporNextToEnemy() = default;
    void StagehostStart() override;
    void Begin() override;
    void Run() override;
    static void DeclareFields(Host::TypeBuilder<TeleporNextToEnemy>& t);

protected:
    void OnDestroy() override;

private:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Teleport();

    std::string _animation;
    std::string _eventName;
    bool _front = true;
    bool _lookAtTarget = false;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _target;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _eventData;
    Host::RuntimeOnly<bool> _listening;
};

}  // namespace Framework::Skills
