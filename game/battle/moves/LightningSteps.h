#pragma once
// Skill steps of the summoned attackers: the lightning tower's chained strike, the bolts that hit
// everything inside a trigger area each period, and the gravity field that gives enemies inside
// statuses tagged "ga" and slows speed-modifiable objects of other layers until they leave.

#include <vector>

#include "framework/stat/StatModifier.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/physics/Contact2D.h"

namespace Host::Physics {
class Collider2D;
}

namespace Framework::Skills {

// Every `_chainAttackPeriod` the first enemy in range is struck by a bolt from `_firePointGO`; the
// bolt goes on through list positions 1 to `_chainTargetNumber` of the caster's enemies, each link
// `_damagePercentageReductionPerChain` weaker than the one before.
class OrbTurretAttack : public SkillTask {
public:
    static constexpr int kWarmPool = 5;
    void StagehostDisable() override;
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    void Run() override;
    Damage::DamageDealer& DamageDealer() { return _damageDealer; }
    static void DeclareFields(Host::TypeBuilder<OrbTurretAttack>& t);

protected:
    void OnDestroy() override;

private:
    void Strike(Character::Actor& caster);
    void StrikeOne(Character::Actor& caster, Character::Actor& target);

    Host::Handle<Host::GameObject> _hitEffect;
    Host::Handle<Host::GameObject> _lightning;
    float _chainAttackPeriod = 1.f;
    int _chainTargetNumber = 2;
    float _damagePercentageReductionPerChain = 0.2f;
    float _range = 5.f;
    Host::Handle<Host::GameObject> _firePointGO;
    Damage::DamageDealer _damageDealer;
    Host::RuntimeOnly<float> _atkTimer;
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _chainDamageMod;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _dealerFollows;
};

// Every `_chainAttackPeriod` each enemy inside the step's trigger takes its own bolt.
class ChainLightningTask : public SkillTask, public Host::Physics::ITriggerListener2D {
public:
    void StagehostDisable() override;
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    void Run() override;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;
    Damage::DamageDealer& DamageDealer() { return _damageDealer; }
    static void DeclareFields(Host::TypeBuilder<ChainLightningTask>& t);

protected:
    void OnDestroy() override;

private:
    Host::Handle<Host::GameObject> _hitEffect;
    Host::Handle<Host::GameObject> _lightning;
    float _chainAttackPeriod = 1.f;
    Damage::DamageDealer _damageDealer;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _targets;
    Host::RuntimeOnly<float> _atkTimer;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _dealerFollows;
};

// A field open for `_duration` seconds. Enemies inside carry `_statuses` (tagged "ga", forced);
// on layers 8 and 9 the first speed-modifiable component of an object or its children, on layer
// 10 the object's own, is slowed by `_speedModifier` unless it moves for the caster itself.
class GravityAncessionTask : public SkillTask, public Host::Physics::ITriggerListener2D {
public:
    static constexpr const char* kTag = "ga";
    static constexpr int kTargets = 10;
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    void Run() override;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;
    const std::vector<Host::Handle<Host::GameObject>>& Statuses() const { return _statuses; }
    static void DeclareFields(Host::TypeBuilder<GravityAncessionTask>& t);

private:
    // A speed-modifiable part of an object by the layer rule, with its owner's object.
    struct SpeedPart {
        Host::Handle<Host::Behaviour> component;
        Host::GameObject* source = nullptr;
    };
    SpeedPart FindSpeedPart(Host::GameObject& object, int layer) const;
    static void ChangeSpeed(Host::Behaviour& part, const Tallowpine::Stat::StatModifierPtr& modifier, bool add);

    std::vector<Host::Handle<Host::GameObject>> _statuses;
    Tallowpine::Stat::OwnModifierPtr _speedModifier;
    float _duration = 3.f;
    Host::Handle<Host::Physics::Collider2D> _collider;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _targets;
    Host::RuntimeOnly<std::vector<Host::Handle<Host::Behaviour>>> _speedMods;
    Host::RuntimeOnly<float> _timer;
};

}  // namespace Framework::Skills
