#pragma once
// Summons: a skill and two chain steps that bring minions into the battle for their caster, a step
// that kills them again, and an add-on that strengthens what a summon brings. Minions are ordinary
// pooled actors; the summons only keep a list of them, emptied as their "hzero" arrives.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/tasks/Task.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/stats/LevelUpgraders.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillTask.h"
#include "game/data/rows/RowEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/AuthoredEvent.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Bound2D.h"

namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

using MinionList = std::vector<Host::Handle<Character::Actor>>;

// One authored entry of what a summon spawns.
struct MinionTemplate {
    Host::Handle<Host::GameObject> _template;
    Host::Handle<Attributes::BaseMinionAttributeSetter> _attributeSetter;
    int _amount = 1;

    Host::GameObject* Template() const { return _template.get(); }
    Attributes::BaseMinionAttributeSetter* AttributeSetter() const { return _attributeSetter.get(); }
    int Amount() const { return _amount; }
};

// A monster of the monster table to spawn through the caster's wave spawner.
struct MinionTemplateId {
    std::string _monsterId;
    Host::Handle<Host::GameObject> _template;
    int _amount = 1;

    const std::string& MonsterId() const { return _monsterId; }
    Host::GameObject* Template() const { return _template.get(); }
    int Amount() const { return _amount; }
};

class ISummonSkill {
public:
    virtual ~ISummonSkill() = default;
    // The listed minions, in spawn order; entries of destroyed actors read as absent.
    virtual const MinionList& Minions() const = 0;
};

// The shared parts of the three summoners.
namespace SummonRules {
// A point of `localBound` around `pivot`, clamped into the caster's movement bound; the summon
// effect, when there is one, is spawned there.
Host::Vector3 SpawnPoint(Character::Actor& caster, const Host::Bound2D& localBound, Host::Vector3 pivot,
                         Host::GameObject* effect);
// Initializes the minion in the caster's team (joining the team's lists) so it fights for it.
void JoinCasterTeam(Character::Actor& minion, Character::Actor& caster);
// A step's bookkeeping of one death: the dead entry and inactive ones leave; true when the
// dead one was listed and the list is now empty.
bool ForgetDeadMinion(MinionList& minions, int instanceId);
// Health 0 for every listed minion that still exists, last first.
void KillListed(const MinionList& minions);
}  // namespace SummonRules

class Summon : public BaseSkill, public ISummonSkill {
public:
    using SummonMinion = Host::MulticastEvent<Character::Actor&>;
    using MinionDieDelegate = Host::MulticastEvent<Character::Actor&>;

    Summon() = default;

    const MinionList& Minions() const override { return _minions; }
    int LimitMinionNumber() const { return _limitMinionNumber; }
    const std::vector<MinionTemplate>& MinionTemplates() const { return _monsterTemplates; }
    // Right after each spawn, before its attribute setter.
    SummonMinion& OnSummonMinionEvent() { return _onSummonMinion; }
    // A minion the summon counts as dead.
    MinionDieDelegate& OnMinionDieEvent() { return _onMinionDie; }
    Host::AuthoredEvent<>& OnAllMinionDie() { return _onAllMinionDie; }
    // The caster's movement is held from the cast until the skill's execution ends (or the caster
    // dies, or its next life begins).
    bool HoldsCasterMovement() const { return !_casterHolds.Empty(); }

    virtual void MinionDie(Character::Actor&) {}
    virtual void AllMinionDie() {}

    void StagehostEnable() override;
    void StagehostDisable() override;
    void StagehostAwake() override;
    void StagehostStart() override;

    static void DeclareFields(Host::TypeBuilder<Summon>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;
    void OnDestroy() override;
    virtual void OnSummon(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);

private:
    void SummonAll();
    void OnHealthZero(int instanceId);
    void ReportDeath(Character::Actor& minion, std::size_t index);
    void ReleaseCaster();
    void RemoveAnimationListener();

    std::vector<MinionTemplate> _monsterTemplates;
    int _limitMinionNumber = 1;
    bool _killExistingMinions = false;
    bool _killMinionOnCasterDie = false;
    Host::Handle<Host::GameObject> _summonEffect;
    Host::Bound2D _localBound;
    std::string _eventName;
    bool _pooling = true;

    Host::AuthoredEvent<> _onAllMinionDie;
    Host::RuntimeOnly<SummonMinion> _onSummonMinion;
    Host::RuntimeOnly<MinionDieDelegate> _onMinionDie;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _summonEventData;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _listenedCaster;
    Host::RuntimeOnly<MinionList> _minions;
    Host::RuntimeOnly<std::vector<int>> _minionIds;  // a small flat set
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _zeroListener;
    Character::LockHolds _casterHolds;
};

// Adds its modifiers to every minion a given summon spawns, with itself as their source.
class EnhanceSummon : public BaseSkill {
public:
    EnhanceSummon() = default;

    const std::vector<Attributes::OwnModifierData>& BuffData() const { return _minionBuff; }
    void StagehostEnable() override;
    void StagehostDisable() override;
    void OnSummon(Character::Actor& minion);

    static void DeclareFields(Host::TypeBuilder<EnhanceSummon>& t);

private:
    Host::Handle<Summon> _summonSkill;
    std::vector<Attributes::OwnModifierData> _minionBuff;
    Host::RuntimeOnly<Host::EventSubscription> _subscription;
};

// A summon inside a chain: spawns its set at begin and completes at once.
class SummonTask : public SkillTask, public ISummonSkill {
public:
    SummonTask() = default;

    const MinionList& Minions() const override { return _minions; }
    Host::AuthoredEvent<>& OnAllMinionDie() { return _onAllMinionDie; }
    void StagehostEnable() override;
    void StagehostDisable() override;
    void StagehostAwake() override;
    void Begin() override;

    static void DeclareFields(Host::TypeBuilder<SummonTask>& t);

private:
    void OnHealthZero(int instanceId);

    Host::Handle<Host::GameObject> _summonEffect;
    std::vector<MinionTemplate> _monsterTemplates;
    Host::Handle<Host::Transform> _customPivot;
    Host::Bound2D _localBound;
    Host::AuthoredEvent<> _onAllMinionDie;
    Host::RuntimeOnly<MinionList> _minions;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _zeroListener;
};

// Spawns table monsters through the monster caster's wave spawner, so they count as wave monsters.
class SummonById : public SkillTask {
public:
    SummonById() = default;

    MinionList& Minions() { return _minions; }
    Host::AuthoredEvent<>& OnAllMinionDie() { return _onAllMinionDie; }
    void StagehostAwake() override;
    void Begin() override;

    static void DeclareFields(Host::TypeBuilder<SummonById>& t);

protected:
    void OnDestroy() override;

private:
    void OnHealthZero(int instanceId);

    Host::Handle<Host::GameObject> _summonEffect;
    std::vector<MinionTemplateId> _monsterTemplates;
    Framework::MonsterRarity _monsterRarity = Framework::MonsterRarity::Normal;
    Host::Handle<Host::Transform> _customPivot;
    Host::Bound2D _localBound;
    bool _resetMinion = false;
    Host::AuthoredEvent<> _onAllMinionDie;
    Host::RuntimeOnly<MinionList> _minions;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _zeroListener;
    Host::RuntimeOnly<bool> _toldNoMonsterCaster;
};

// Kills every minion of the summon on a given object.
class DestroyMinionsTask : public Tallowpine::TaskManagement::Task {
public:
    DestroyMinionsTask() = default;

    void StagehostAwake() override;
    void Begin() override;

    static void DeclareFields(Host::TypeBuilder<DestroyMinionsTask>& t);

private:
    Host::Handle<Host::GameObject> _summonSkillGO;
    Host::RuntimeOnly<ISummonSkill*> _summonSkill;
};

}  // namespace Framework::Skills
