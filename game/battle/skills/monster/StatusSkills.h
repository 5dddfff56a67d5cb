#pragma once
// Monster skills that hand out statuses: a buff for the caster or the actors around it, an aura
// that follows who stands in its circle and takes the caster's statuses back as they leave, and
// a shield that answers every hit on the caster with statuses on the attacker.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "game/core/engines/CountedLock.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Contact2D.h"

namespace Host::Skeleton {
class TrackEntry;
struct Event;
}  // namespace Host::Skeleton

namespace Framework::Skills {

class Buff : public BaseSkill {
public:
    Buff() = default;
    const MonsterStatusTemplates& Statuses() const { return _statuses; }
    // The template at `index`, or nullptr out of range.
    Host::GameObject* GetStatus(int index) const;
    bool HoldsCasterMovement() const { return !_casterHolds.Empty(); }

    void StagehostAwake() override;
    void StagehostStart() override;
    static void DeclareFields(Host::TypeBuilder<Buff>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;
    void OnDestroy() override;

private:
    void OnBuffEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Buffing();

    std::string _eventName;
    Host::Handle<Host::GameObject> _effect;
    bool _selfBuff = false;
    bool _targetEnemy = false;
    float _radius = 0.f;
    bool _usingTagFilter = false;
    std::string _tag;
    bool _usingIdFilter = false;
    int _targetId = 0;
    MonsterStatusTemplates _statuses;

    Host::RuntimeOnly<CasterEventListener> _casterEvents;
    Host::RuntimeOnly<std::vector<const Host::GameObject*>> _templates;
    Character::LockHolds _casterHolds;
};

class Aura : public BaseSkill, public Host::Physics::ITriggerListener2D {
public:
    Aura() = default;
    float Radius() const;
    void SetRadius(float radius);
    const MonsterStatusTemplates& AllyStatuses() const { return _allyStatuses; }
    const MonsterStatusTemplates& EnemyStatuses() const { return _enemyStatuses; }
    const std::vector<Host::Handle<Character::Actor>>& AffectedActors() const { return _affectedActors; }
    Host::Physics::CircleCollider2D* Trigger() const { return _trigger.get(); }
    bool HoldsCasterMovement() const { return !_casterHolds.Empty(); }
    // Every status the caster gave to the tracked actors (or, self-only, to itself) is cleared.
    void RemoveAllStatuses();

    void StagehostAwake() override;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<Aura>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;

private:
    void ReleaseCasting();

    float _radius = 1.f;
    bool _selfCastOnly = false;
    MonsterStatusTemplates _allyStatuses;
    MonsterStatusTemplates _enemyStatuses;

    Host::RuntimeOnly<Host::Handle<Host::Physics::CircleCollider2D>> _trigger;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _affectedActors;
    Host::RuntimeOnly<std::vector<const Host::GameObject*>> _allyTemplates;
    Host::RuntimeOnly<std::vector<const Host::GameObject*>> _enemyTemplates;
    Character::LockHolds _casterHolds;
};

class StatusShield : public BaseSkill {
public:
    StatusShield() = default;
    void StagehostAwake() override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<StatusShield>& t);

private:
    void OnHitTag(Character::Actor* attacker, Character::Actor* target, int skillId);

    MonsterStatusTemplates _statuses;
    bool _onlyNormalAttack = false;
    float _radius = 0.f;

    Host::RuntimeOnly<std::vector<const Host::GameObject*>> _templates;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _hitListener;
};

}  // namespace Framework::Skills
