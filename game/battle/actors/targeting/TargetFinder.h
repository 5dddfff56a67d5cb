#pragma once
// Target finders and target queries: an AI-driven actor's finder holds its team's live enemy and
// ally lists and, each frame while AI is on, asks the query on its object for the current enemy.
// The finder is also where dead and despawned actors leave the shared enemies list. The scene's
// global finder makes actors re-target when their target leaves the region in sight.

#include <unordered_map>
#include <vector>

#include "framework/singletons/SingletonScenelet.h"
#include "game/core/engines/ITargetFinder.h"
#include "host/core/Component.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework::Character {

// Present and active in the scene (a despawned pooled actor is inactive).
bool IsPresent(const Actor* actor);

class TargetFinder : public Host::Behaviour, public ITargetFinder {
public:
    bool HasEnemyInSight() const override { return !Enemies().empty(); }
    bool HasAllyInSight() const override { return !Allies().empty(); }
    void SetIsUpdatingTargetEnemy(bool updating) override { _isUpdatingTargetEnemy = updating; }
    bool IsUpdatingTargetEnemy() const override { return _isUpdatingTargetEnemy; }
    const ActorList& Enemies() const override;
    const ActorList& Allies() const override;
    void SetCurrentTargetEnemy(Actor* target) override { _currentTargetEnemy = target; }
    Actor* CurrentTargetEnemy() const override { return _currentTargetEnemy.get(); }
    int NumberOfEnemyInSight() const override { return static_cast<int>(Enemies().size()); }
    void Initialize(Actor& actor, ActorList& enemies, ActorList& allies) override;
    void Tick() override;
    void UpdateTarget() override;
    void ForceUpdateTarget() override;
    void Reset() override { _currentTargetEnemy.reset(); }

    ITargetQuery* TargetQuery() const { return _targetQuery; }

private:
    Host::Handle<Actor> _actor;
    ITargetQuery* _targetQuery = nullptr;  // a component of this object; re-read while it lives
    Host::Handle<Host::Component> _queryComponent;
    bool _isUpdatingTargetEnemy = true;
    Host::Handle<Actor> _currentTargetEnemy;
    // The team model's own lists, which outlive the actor's hold on them (the actor keeps its model).
    ActorList* _enemies = nullptr;
    ActorList* _allies = nullptr;
    ITargetQuery* Query() const { return _targetQuery && _queryComponent ? _targetQuery : nullptr; }
};

// The closest enemy along the ground (x distance only), held for a cooldown once chosen.
class ClosestTargetQuery : public Host::Behaviour, public ITargetQuery {
public:
    Actor* GetTarget(const ActorList& targets) override;
    void Initialize(Actor& actor) override { _actor = &actor; }
    void ForceUpdateTarget() override;
    void Tick() override;

    bool UsingTagFilter() const { return _usingTagFilter; }
    void SetUsingTagFilter(bool on) { _usingTagFilter = on; }
    void SetTagFilter(std::string tag) { _tagFilter = std::move(tag); }
    void SetCooldown(float seconds) { _cooldown = seconds; }

    static void DeclareFields(Host::TypeBuilder<ClosestTargetQuery>& builder);

private:
    Actor* Choose(const ActorList& targets) const;

    bool _usingTagFilter = false;
    std::string _tagFilter;
    float _cooldown = 0.f;
    Host::Handle<Actor> _actor;
    Host::Handle<Actor> _target;
    float _timer = 0.f;
    bool _isCooldown = false;
};

// The first enemy of the owner's list within a radius, kept while it lives.
class LockedTargetQuery : public Host::Behaviour, public ITargetQuery {
public:
    Actor* GetTarget(const ActorList& targets) override;
    void Initialize(Actor& actor) override { _actor = &actor; }
    void ForceUpdateTarget() override { _currentTarget = RadiusSearch(); }
    void Tick() override {}

    void SetRadius(float radius) { _radius = radius; }

    static void DeclareFields(Host::TypeBuilder<LockedTargetQuery>& builder);

private:
    Actor* RadiusSearch() const;

    float _radius = 20.f;
    Host::Handle<Actor> _actor;
    Host::Handle<Actor> _currentTarget;
};

// A random enemy, drawn anew on a timer; a hit can make the attacker the target.
class RandomTargetQuery : public Host::Behaviour, public ITargetQuery {
public:
    Actor* GetTarget(const ActorList& targets) override;
    void Initialize(Actor&) override {}
    void ForceUpdateTarget() override;
    void Tick() override;
    // The arguments of the "hittag" event; the query does not register for it itself.
    void OnHit(Actor* attacker, Actor* target, int skillId);

    void SetChangeTargetCooldown(float seconds) { _changeTargetCooldown = seconds; }
    void SetChangeOnHitCooldown(float seconds) { _changeOnHitCooldown = seconds; }

    static void DeclareFields(Host::TypeBuilder<RandomTargetQuery>& builder);

protected:
    void Start() override {
        _change = true;
        _canChangeOnHit = true;
    }

private:
    float _changeTargetCooldown = 0.f;
    float _changeOnHitCooldown = 3.f;
    Host::Handle<Actor> _currentTarget;
    float _timer = 0.f;
    float _hitTimer = 0.f;
    bool _change = false;
    bool _canChangeOnHit = false;
};

// The scene's register of actors inside its trigger area, by team.
class GlobalTargetFinder : public Tallowpine::Singletons::SingletonScenelet<GlobalTargetFinder>,
                           public Host::Physics::ITriggerListener2D {
public:
    // Nullptr for a team it does not track.
    const ActorList* GetTeamActors(int teamId) const;
    bool IsActorInSight(int instanceId) const { return _actorDict.contains(instanceId); }
    void Remove(int teamId, Actor& actor);
    void Remove(Actor& actor);
    void SetActive(bool active);

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;

    Host::Physics::LayerMask actorMask = Host::Physics::kAllLayers;
    int teamNumber = 2;

    static void DeclareFields(Host::TypeBuilder<GlobalTargetFinder>& builder);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    ActorList* TeamList(int teamId);

    Host::Handle<Host::Physics::Collider2D> _collider;
    std::unordered_map<int, ActorList> _teamDict;
    std::unordered_map<int, Host::Handle<Actor>> _actorDict;       // object instance id -> actor
    std::unordered_map<int, int> _colliderToObject;                 // so a destroyed one can still leave
    std::vector<Host::Handle<Actor>> _removedActors;
};

// A step of an actor-list filter chain; the game defines no concrete one.
class ActorFilter : public Host::Behaviour {
public:
    virtual ActorList GetOutput(const ActorList& input) = 0;
};

template <class T>
class IFilterApplier {
public:
    virtual ~IFilterApplier() = default;
    virtual std::vector<Host::Handle<T>> ApplyFilters(const std::vector<Host::Handle<T>>& input) = 0;
};

class ActorFilterApplier : public Host::Behaviour, public IFilterApplier<Actor> {
public:
    ActorList ApplyFilters(const ActorList& input) override;
    std::vector<Host::Handle<ActorFilter>> filters;
};

}  // namespace Framework::Character
