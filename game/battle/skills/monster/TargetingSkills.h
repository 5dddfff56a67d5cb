#pragma once
// Monster skills that pick their targets or act on a timer: marks on random enemies, a chain
// repeated next to one enemy after another, a rage fixed on one tagged enemy, and a countdown
// that ends in an explosion; beside them, a target query that answers one actor set from outside.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "game/core/engines/ITargetFinder.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Host {
class Transform;
}
namespace Host::UI {
class TextLabel;
}
namespace Host::Skeleton {
class TrackEntry;
struct Event;
}  // namespace Host::Skeleton
namespace Tallowpine::TaskManagement {
class TaskRunner;
}

namespace Framework::Skills {

// Picks enemies at random (one may be picked twice) and marks them at the casting animation's event.
class MarkingTarget : public BaseSkill {
public:
    MarkingTarget() = default;
    const Character::ActorList& SelectedTargets() const { return _selectedList; }

    void StagehostAwake() override;
    void StagehostStart() override;
    static void DeclareFields(Host::TypeBuilder<MarkingTarget>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;
    void OnDestroy() override;

private:
    void OnMarkEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Mark();

    Host::Handle<Host::GameObject> _markStatus;
    int _targetNumber = 1;
    std::string _eventName;
    Damage::DamageDealer _damageDealer;
    bool _hasDamageDealer = false;  // whether the template gives the marks damage data
    Host::Handle<Host::GameObject> _effect;
    Host::Handle<Host::Transform> _effectPivot;

    Host::RuntimeOnly<Character::ActorList> _domainList;
    Host::RuntimeOnly<Character::ActorList> _selectedList;
    Host::RuntimeOnly<CasterEventListener> _casterEvents;
};

// Runs its chain where the caster stands, then next to one random enemy of the cast after
// another for `_executeTime` more passes (-1: until every enemy was visited).
class MultiTargetSkill : public BaseSkill {
public:
    MultiTargetSkill() = default;
    int ExecuteCount() const { return _executeCount; }

    void Reset() override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    void StagehostAwake() override;
    static void DeclareFields(Host::TypeBuilder<MultiTargetSkill>& t);

protected:
    void OnCasting() override;

private:
    void OnPassEnd();
    void TeleportNextTo(Character::Actor& caster, Character::Actor& target);

    int _executeTime = 1;
    Host::RuntimeOnly<Host::Handle<Tallowpine::TaskManagement::TaskRunner>> _taskRunner;
    Host::RuntimeOnly<int> _executeCount;
    Host::RuntimeOnly<Character::ActorList> _possibleTargets;
    Host::RuntimeOnly<Host::EventSubscription> _passListener;
};

// A rage: the "rage" animation set, one enemy of a tag, and the companion attack cast again and
// again, chasing the enemy while it is out of the attack's range.
class FocusAttack : public BaseSkill {
public:
    FocusAttack() = default;
    Character::Actor* CurrentTarget() const { return _currentTarget.get(); }

    static void DeclareFields(Host::TypeBuilder<FocusAttack>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;

private:
    Host::Handle<BaseSkill> _attackSkill;
    float _duration = 5.f;
    std::string _targetTag;
    float _delayIdle = 0.1f;

    Host::RuntimeOnly<float> _durationTimer;
    Host::RuntimeOnly<float> _delayTimer;
    Host::RuntimeOnly<float> _sqrRange;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _currentTarget;
};

// Counts down over the caster, then hits up to 5 enemies around it and kills it.
class CountdownExplode : public BaseSkill {
public:
    CountdownExplode() = default;
    Damage::DamageDealer& Dealer() { return _damageDealer; }

    void StagehostStart() override;
    static void DeclareFields(Host::TypeBuilder<CountdownExplode>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnDestroy() override;

private:
    void ShowCount(float seconds);

    float _duration = 3.f;
    Host::Handle<Host::UI::TextLabel> _countdownText;
    float _radius = 2.f;
    Host::Handle<Host::GameObject> _explodeEffect;
    Damage::DamageDealer _damageDealer;

    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _followsCaster;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _attackOverlap;  // made at start
};

// A target query that always answers `Target`, whoever installs it sets that.
class FocusSingleTargetQuery : public Host::Behaviour, public Character::ITargetQuery {
public:
    FocusSingleTargetQuery() = default;
    Character::Actor* Target() const { return _target.get(); }
    void SetTarget(Character::Actor* target) { _target = Host::Handle<Character::Actor>(target); }

    Character::Actor* GetTarget(const Character::ActorList& targets) override;
    void Initialize(Character::Actor& actor) override;
    void ForceUpdateTarget() override {}
    void Tick() override {}

private:
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _target;
};

}  // namespace Framework::Skills
