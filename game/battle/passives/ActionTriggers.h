#pragma once
// A small kit for passive effects composed in templates: an action is begun and ended for an
// owner; a trigger is an action that, once begun, listens to one event and begins its children
// each time the event meets its condition (the health-threshold trigger also ends them after that
// hit). A root holds an owner's top-level actions. Roots are begun and ended with their owner by
// events bound in templates; nothing in code starts one.

#include <string>
#include <vector>

#include "framework/actionchain/ActionChain.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/passives/PassiveSupport.h"
#include "game/battle/passives/HitPassives.h"
#include "host/deferred/RoutineHandle.h"

namespace Framework {
class ChargeNode;
}
namespace Framework::Character {
class PlayerActor;
}
namespace Framework::Status {
class BaseStatus;
}

namespace Framework {


class ActorAction : public Host::Behaviour, public Tallowpine::ActionChain::IAction<Character::Actor*> {
public:
    void Begin(Character::Actor* owner) override = 0;
    void End(Character::Actor* owner) override = 0;
};

class ActorActionRoot : public Host::Behaviour, public Tallowpine::ActionChain::IActionRoot<Character::Actor*> {
public:
    Character::Actor* Owner() const override { return _owner.get(); }
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    static void DeclareFields(Host::TypeBuilder<ActorActionRoot>& t);

private:
    std::vector<Host::Handle<ActorAction>> _actions;  // authored, by path in the template
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
};

// Listening registrations of an action: each Begin adds one and each End takes the last one
// off, so an action begun twice listens twice.
using ActionListeners = Host::RuntimeOnly<std::vector<Passive::Subscription>>;

// What every trigger has: its children and the owner its last Begin gave.
class ActorTrigger : public ActorAction {
public:
    Character::Actor* Owner() const { return _owner.get(); }
    static void DeclareFields(Host::TypeBuilder<ActorTrigger>& t);

protected:
    void KeepOwner(Character::Actor* owner) { _owner = owner ? Host::Handle<Character::Actor>(*owner) : Host::Handle<Character::Actor>(); }
    void BeginChildren();
    void EndChildren();
    ActionListeners _listeners;

private:
    std::vector<Host::Handle<ActorAction>> _actions;  // authored, by path in the template
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
};

class TriggerOnChargeUp : public ActorTrigger {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    void OnChargeUp(Character::PlayerActor* hero, ChargeNode* node);
};

class TriggerOnDistance : public ActorTrigger {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    void AfterHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    static void DeclareFields(Host::TypeBuilder<TriggerOnDistance>& t);

private:
    float _distance = 0.f;
    bool _above = false;
};

class TriggerOnHit : public ActorTrigger {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    void AfterHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    static void DeclareFields(Host::TypeBuilder<TriggerOnHit>& t);

private:
    std::vector<std::string> _tagFilter;
};

class TriggerOnTargetHpThreshold : public ActorTrigger {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    void BeforeHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource);
    void AfterHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    static void DeclareFields(Host::TypeBuilder<TriggerOnTargetHpThreshold>& t);

private:
    float _healthPercentage = 0.f;
    bool _above = false;
    Host::RuntimeOnly<bool> _valid;
};

class ApplyStatModifier : public ActorAction {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    const Attributes::ModifierData& ModifierData() const { return _modifierData; }
    static void DeclareFields(Host::TypeBuilder<ApplyStatModifier>& t);

private:
    Attributes::OwnModifierData _modifierData;
};

// Every status the owner inflicts lasts differently, except those of the listed classes.
class ApplyStatusDurationModifier : public ActorAction {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    void OnAddStatus(Character::Actor* source, Character::Actor* target, Status::BaseStatus* status);
    static void DeclareFields(Host::TypeBuilder<ApplyStatusDurationModifier>& t);

private:
    std::vector<std::string> _statusTypes;  // registered class names, compared exactly
    Tallowpine::Stat::OwnModifierPtr _modifier;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
    ActionListeners _listeners;
};

class ApllyStackableStatOnKill : public ActorAction {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    void OnKilled(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    double Tick();
    static void DeclareFields(Host::TypeBuilder<ApllyStackableStatOnKill>& t);

private:
    float _duration = 0.f;
    int _maxStack = 20;
    float _buffPercentage = 0.f;
    Attributes::OwnModifierData _buffData;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
    Host::RuntimeOnly<int> _currentStack;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<Host::RoutineHandle> _timingCor;
    ActionListeners _listeners;
};

class ApplyCritChanceOvertime : public ActorAction {
public:
    void Begin(Character::Actor* owner) override;
    void End(Character::Actor* owner) override;
    void AfterHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    double Grow();
    const Passive::StatModifierPtr& Modifier() const { return _mod; }
    static void DeclareFields(Host::TypeBuilder<ApplyCritChanceOvertime>& t);

private:
    float _buffPercentage = 0.f;
    float _period = 1.f;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
    Host::RuntimeOnly<Passive::StatModifierPtr> _mod;
    Host::RuntimeOnly<Host::RoutineHandle> _growthCor;
    ActionListeners _listeners;
};

}  // namespace Framework
