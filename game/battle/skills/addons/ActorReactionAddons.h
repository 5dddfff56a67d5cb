#pragma once
// Add-ons that react to what happens to an actor rather than to a skill: hits its skill lands,
// health it sacrificed, low health, its death and the end of its limited life, the deaths of
// actors linked to it; and the pooled effect its death leaves behind. Bus listeners live from
// enable to disable unless said otherwise.

#include <vector>

#include "framework/events/Subscription.h"
#include "framework/stat/StatModifier.h"
#include "framework/tasks/TaskRunner.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/addons/AddonSupport.h"
#include "host/core/TypeLookup.h"
#include "host/physics/Physics2D.h"

namespace Host::Physics {
class Collider2D;
}
namespace Framework::Attributes {
class IStatGroup;
}

namespace Framework::Skills {

using Tallowpine::EventSystem::Subscription;

// Each hit its executing skill lands gives the caster a status.
class BuffOnHit : public Host::Behaviour {
public:
    void OnHitTag(Character::Actor* attacker, Character::Actor* target, int skillId);
    static void DeclareFields(Host::TypeBuilder<BuffOnHit>& t);

protected:
    void Awake() override;
    void OnDestroy() override { _hitListener.Reset(); }

private:
    Host::Handle<Host::GameObject> _status;
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<Subscription> _hitListener;
};

// Health its actor sacrificed ("sachealth") turns into flat damage on a dealer's source.
class BuffUsingSacrificeHealth : public Host::Behaviour {
public:
    const Tallowpine::Stat::StatModifierPtr& Modifier() const { return _mod.value(); }
    void OnSacrificeHealth(int objectId, float amount);
    static void DeclareFields(Host::TypeBuilder<BuffUsingSacrificeHealth>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _sacrificeListener.Reset(); }

private:
    Host::Handle<SkillDamageDealer> _damageDealer;
    float _percentage = 0.f;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _actor;
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _mod;
    Host::RuntimeOnly<Subscription> _sacrificeListener;
};

// Statuses once its actor's health first falls to a share, again only after a re-enable.
class StatusOnHealthBelow : public Host::Behaviour {
public:
    bool Active() const { return _active; }
    static void DeclareFields(Host::TypeBuilder<StatusOnHealthBelow>& t);

protected:
    void Awake() override;
    void OnEnable() override { _active = false; }
    void Update() override;

private:
    float _threshold = 0.f;
    std::vector<Host::Handle<Host::GameObject>> _statuses;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _actor;
    Host::RuntimeOnly<bool> _active;
};

// At its actor's death: a skill cast, pooled effects and objects left behind, task runners run.
class CastOnDeath : public Host::Behaviour {
public:
    void OnHealthZero(int objectId);
    static void DeclareFields(Host::TypeBuilder<CastOnDeath>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _zeroListener.Reset(); }

private:
    std::vector<Host::Handle<Host::GameObject>> _effectTemplates;
    std::vector<Host::Handle<Host::GameObject>> _templates;
    std::vector<Host::Handle<Tallowpine::TaskManagement::TaskRunner>> _taskRunners;
    Host::Handle<BaseSkill> _skill;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _actor;
    Host::RuntimeOnly<Subscription> _zeroListener;
};

// When its actor's limited life runs out: "conend", then pooled objects at the add-on.
class CastOnEndDuration : public Host::Behaviour {
public:
    void OnDurationEnd(int objectId);
    static void DeclareFields(Host::TypeBuilder<CastOnEndDuration>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _endListener.Reset(); }

private:
    std::vector<Host::Handle<Host::GameObject>> _templates;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _actor;
    Host::RuntimeOnly<Subscription> _endListener;
};

// Linked deaths: the owner's death kills every linked actor; two-way, the owner dies with the last.
class TogetherDie : public Host::Behaviour {
public:
    std::vector<Host::Handle<Character::Actor>>& LinkedActors() { return _linkedActors; }
    // Whoever builds the link calls it (template events, tests).
    void AddLinkedActor(Character::Actor& actor);
    void Initialize() {}
    void OnHealthZero(int objectId);
    static void DeclareFields(Host::TypeBuilder<TogetherDie>& t);

protected:
    void Awake() override;
    void OnDisable() override { _ids.clear(); }
    void OnDestroy() override { _zeroListener.Reset(); }

private:
    bool _twoWay = false;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _linkedActors;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _actor;
    Host::RuntimeOnly<std::vector<int>> _ids;
    Host::RuntimeOnly<Subscription> _zeroListener;
};

// A pooled effect left behind (by a death, say) that returns to its pool after its delay, when it
// is applied, or at any actor's death. It carries a hit description for its template; nothing
// here hits.
class SecondaryEffect : public Host::Behaviour {
public:
    int TargetNumber() const { return _targetNumber; }
    void SetTargetNumber(int number) { _targetNumber = number; }
    Host::Physics::LayerMask AffectLayer() const { return _affectLayer; }
    void SetAffectLayer(Host::Physics::LayerMask mask) { _affectLayer = mask; }
    SkillDamageDealer* DamageDealer() const { return _damageDealer.get(); }
    const std::vector<Host::Handle<Host::GameObject>>& Statuses() const { return _statuses; }
    int SourceSkillId() const { return _sourceSkillId; }
    void SetSourceSkillId(int id) { _sourceSkillId = id; }
    Attributes::IStatGroup* Stats() const { return _stats; }
    void SetStats(Attributes::IStatGroup* stats) { _stats = stats; }
    Character::Actor* Owner() const { return _owner.get(); }
    void SetOwner(Character::Actor* owner) { _owner = owner; }
    bool Activated() const { return _activate; }
    bool DelayRunning() const { return _startDelay; }

    void Activate();
    void ApplyEffect();
    void OnHealthZero(int objectId);
    static void DeclareFields(Host::TypeBuilder<SecondaryEffect>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _zeroListener.Reset(); }
    void Update() override;

private:
    void BackToPool();

    Host::Handle<Host::GameObject> _effect;
    float _radius = 0.f;
    int _targetNumber = 0;
    float _delay = 0.f;
    Host::Physics::LayerMask _affectLayer = 0;
    Host::Handle<SkillDamageDealer> _damageDealer;
    std::vector<Host::Handle<Host::GameObject>> _statuses;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _trans;
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _targets;
    Host::RuntimeOnly<float> _delayTimer;
    Host::RuntimeOnly<bool> _startDelay;
    int _sourceSkillId = NoSkillId;
    Host::RuntimeOnly<bool> _activate;
    Host::RuntimeOnly<bool> _explode;
    Host::RuntimeOnly<Attributes::IStatGroup*> _stats;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
    Host::RuntimeOnly<Subscription> _zeroListener;
};

}  // namespace Framework::Skills
