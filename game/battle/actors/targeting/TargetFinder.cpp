/*
 * Picks the enemy an actor aims at and tracks which actors are inside the scene's trigger area.
 * Each Tick of a finder advances its query's timers, asks the query for a target from the team's
 * enemy list, then prunes that list. The queries differ in how they choose and how long they hold
 * a choice; ForceUpdateTarget makes them give it up. The global finder keeps team lists of its
 * own, separate from the team models' lists, and when an actor leaves the area it forces finders
 * aiming at that actor to choose again.
 */
#include "game/battle/actors/targeting/TargetFinder.h"

#include <algorithm>
#include <limits>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Character {

// Presence says nothing about life: a dead actor whose object is still active counts as present,
// so callers that need a living one also test IsDead.
bool IsPresent(const Actor* actor) { return actor && actor->gameObject().activeInHierarchy(); }

namespace {
const ActorList& EmptyActors() {
    static const ActorList empty;
    return empty;
}

// The finder reads its lists only while they are still its actor's team model's own: the actor
// keeps that model alive, while a model it has let go (its scene gone, another team) may be freed.
const Combat::TeamModel* ModelOf(const Actor* actor) {
    return actor ? actor->TeamModel().get() : nullptr;
}
}  // namespace

// ---- finder ----

const ActorList& TargetFinder::Enemies() const {
    const Combat::TeamModel* model = ModelOf(_actor.get());
    // The stored pointer is only compared with the address of the model's list and is read only
    // when they match. After a change of team model the finder therefore sees an empty list until
    // Initialize is called again.
    return model && _enemies == &model->Enemies() ? *_enemies : EmptyActors();
}
const ActorList& TargetFinder::Allies() const {
    const Combat::TeamModel* model = ModelOf(_actor.get());
    return model && _allies == &model->Allies() ? *_allies : EmptyActors();
}

void TargetFinder::Initialize(Actor& actor, ActorList& enemies, ActorList& allies) {
    _actor = &actor;
    _enemies = &enemies;
    _allies = &allies;
    _targetQuery = gameObject().GetComponent<ITargetQuery>();
    // The interface pointer alone cannot tell whether the component still exists. The handle to
    // the same object can, and Query checks it before each use.
    _queryComponent = dynamic_cast<Host::Component*>(_targetQuery);
    if (ITargetQuery* query = Query()) query->Initialize(actor);
}

void TargetFinder::UpdateTarget() {
    ITargetQuery* query = Query();
    // An empty list or a lost query clears the target rather than leaving the last one in place.
    _currentTargetEnemy = HasEnemyInSight() && query ? query->GetTarget(Enemies()) : nullptr;
}

void TargetFinder::ForceUpdateTarget() {
    // Only the query's choice is affected; CurrentTargetEnemy keeps its value until the next
    // UpdateTarget.
    if (ITargetQuery* query = Query()) query->ForceUpdateTarget();
}

void TargetFinder::Tick() {
    const Actor* actor = _actor.get();
    // While AI or updating is off, the current target stays as it was and the enemy list is not
    // pruned from here.
    if (!actor || !actor->EnableAI() || !_isUpdatingTargetEnemy) return;
    ITargetQuery* query = Query();
    // Timers advance before the choice, so a cooldown that runs out in this frame already allows a
    // new target in this frame.
    if (query) query->Tick();
    UpdateTarget();
    // The dead target remains current for the rest of this frame; the query is only told to choose
    // afresh on the next update.
    if (const Actor* target = _currentTargetEnemy.get(); target && target->IsDead() && query) query->ForceUpdateTarget();
    // The list is the team's: pruning here drops dead and despawned actors for every holder.
    const Combat::TeamModel* model = ModelOf(actor);
    // The loop below writes through the raw list pointer, so it needs the same ownership test that
    // Enemies() makes.
    if (!model || _enemies != &model->Enemies()) return;
    // Going backwards, an erase shifts only entries already checked, so none is skipped. The order
    // of the rest is kept, which matters to queries that prefer earlier entries.
    for (std::size_t i = _enemies->size(); i-- > 0;) {
        if (!IsPresent((*_enemies)[i].get())) _enemies->erase(_enemies->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- closest ----

Actor* ClosestTargetQuery::GetTarget(const ActorList& targets) {
    // During the cooldown the held target is returned while it is present, even if it has died or
    // another is now closer.
    if (_isCooldown) {
        if (Actor* held = _target.get(); IsPresent(held)) return held;
    }
    // The timer is not restarted here, so a replacement gets only the time left: with a cooldown
    // of 2 seconds and a target lost at 1.5, the next one is held for 0.5. If nothing is found,
    // the following call searches again.
    _isCooldown = true;
    _target = Choose(targets);
    return _target.get();
}

Actor* ClosestTargetQuery::Choose(const ActorList& targets) const {
    const Actor* self = _actor.get();
    const float x = self ? self->CachedTransform().position().x : 0.f;
    Actor* best = nullptr;
    // With the owner at x 2 and candidates at -1, 5 and 3, the distances are 3, 3 and 1, so the
    // third wins; without it the first would, as the strict comparison keeps the earlier of two
    // equals.
    float bestDistance = std::numeric_limits<float>::max();
    for (const ActorHandle& handle : targets) {
        Actor* candidate = handle.get();
        if (!IsPresent(candidate) || candidate->IsDead()) continue;
        if (_usingTagFilter && !candidate->gameObject().CompareTag(_tagFilter)) continue;
        const float distance = std::fabs(candidate->CachedTransform().position().x - x);
        if (distance < bestDistance) {  // ties keep the earlier entry
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

void ClosestTargetQuery::Tick() {
    if (!_isCooldown) return;
    _timer += Host::Time::deltaTime();
    // With the default cooldown of 0 the first Tick after a choice ends the hold, so the closest
    // enemy is chosen again each time the finder updates.
    if (_timer >= _cooldown) {
        _timer = 0.f;
        _isCooldown = false;
    }
}

void ClosestTargetQuery::ForceUpdateTarget() {
    _target.reset();
    _timer = 0.f;
    _isCooldown = false;
}

void ClosestTargetQuery::DeclareFields(Host::TypeBuilder<ClosestTargetQuery>& builder) {
    builder.Field("_usingTagFilter", &ClosestTargetQuery::_usingTagFilter)
        .Field("_tagFilter", &ClosestTargetQuery::_tagFilter)
        .Field("_cooldown", &ClosestTargetQuery::_cooldown);
}

// ---- locked ----

Actor* LockedTargetQuery::GetTarget(const ActorList& targets) {
    (void)targets;  // the owner's own finder's list is searched instead
    Actor* current = _currentTarget.get();
    // The radius is not tested again here, so a locked target is kept after it moves out of range.
    if (IsPresent(current) && !current->IsDead()) return current;
    _currentTarget = RadiusSearch();
    return _currentTarget.get();
}

Actor* LockedTargetQuery::RadiusSearch() const {
    const Actor* self = _actor.get();
    if (!self) return nullptr;
    const Host::Vector3 p = self->CachedTransform().position();
    // Squared values are compared to avoid a square root. At the default radius of 20 the limit is
    // 400, so an offset of (12, 16, 0) gives 144 + 256 = 400 and is just inside.
    const float radiusSquared = _radius * _radius;
    for (const ActorHandle& handle : self->TargetFinder().Enemies()) {
        Actor* candidate = handle.get();
        if (!IsPresent(candidate)) continue;  // dead ones are not skipped: first in list order
        const Host::Vector3 d = candidate->CachedTransform().position() - p;
        if (d.x * d.x + d.y * d.y + d.z * d.z <= radiusSquared) return candidate;
    }
    return nullptr;
}

void LockedTargetQuery::DeclareFields(Host::TypeBuilder<LockedTargetQuery>& builder) {
    builder.Field("_radius", &LockedTargetQuery::_radius);
}

// ---- random ----

Actor* RandomTargetQuery::GetTarget(const ActorList& targets) {
    // Returning before _change is cleared also keeps a due draw pending until there is something
    // to draw from.
    if (targets.empty()) return nullptr;  // the stored target stays for later
    if (_change) {
        _change = false;
        _currentTarget = targets[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(targets.size())))];
    }
    // Between draws the stored target is returned without a check. The finder's Tick covers a dead
    // one by calling ForceUpdateTarget, which makes a new draw due.
    return _currentTarget.get();
}

void RandomTargetQuery::Tick() {
    const float dt = Host::Time::deltaTime();
    _timer += dt;
    // A draw replaces the target whatever set it, so an attacker taken on in OnHit lasts only
    // until the next draw.
    if (_timer >= _changeTargetCooldown) {
        _timer = 0.f;
        _change = true;
    }
    if (!_canChangeOnHit) {
        _hitTimer += dt;
        if (_hitTimer >= _changeOnHitCooldown) {
            _hitTimer = 0.f;
            _canChangeOnHit = true;
        }
    }
}

void RandomTargetQuery::ForceUpdateTarget() {
    _currentTarget.reset();
    _timer = 0.f;
    _hitTimer = 0.f;
    _change = true;
    // Hits cannot change the target again until the full hit cooldown has passed, 3 seconds by
    // default; Start, by contrast, allows it at once.
    _canChangeOnHit = false;
}

void RandomTargetQuery::OnHit(Actor* attacker, Actor* target, int skillId) {
    (void)skillId;
    if (!attacker || !target) {
        Host::Log::Error("Error remove OnHit event " + gameObject().name());
        return;
    }
    // Hits on other objects are ignored, as are hits on this one during the hit cooldown.
    if (!isActiveAndEnabled() || &target->gameObject() != &gameObject() || !_canChangeOnHit) return;
    _currentTarget = attacker;
    _canChangeOnHit = false;
}

void RandomTargetQuery::DeclareFields(Host::TypeBuilder<RandomTargetQuery>& builder) {
    builder.Field("_changeTargetCooldown", &RandomTargetQuery::_changeTargetCooldown)
        .Field("_changeOnHitCooldown", &RandomTargetQuery::_changeOnHitCooldown);
}

// ---- global ----

void GlobalTargetFinder::Awake() {
    Tallowpine::Singletons::SingletonScenelet<GlobalTargetFinder>::Awake();
    _collider = gameObject().GetComponent<Host::Physics::Collider2D>();
    _actorDict.reserve(20);
    _removedActors.reserve(20);
    // Indexing creates the empty list. With the default teamNumber of 2, teams 0 and 1 exist, and
    // actors of any other team are not registered.
    for (int id = 0; id < teamNumber; ++id) _teamDict[id];
}

ActorList* GlobalTargetFinder::TeamList(int teamId) {
    const auto it = _teamDict.find(teamId);
    return it == _teamDict.end() ? nullptr : &it->second;
}

const ActorList* GlobalTargetFinder::GetTeamActors(int teamId) const {
    const auto it = _teamDict.find(teamId);
    return it == _teamDict.end() ? nullptr : &it->second;
}

void GlobalTargetFinder::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Host::GameObject* other = contact.otherGameObject.get();
    if (!other || !Host::Physics::MaskContains(actorMask, contact.otherLayer)) return;
    const int id = other->GetInstanceID();
    // The register is keyed by object, so a second collider of the same object does not add its
    // actor twice.
    if (_actorDict.contains(id)) return;
    Actor* actor = other->GetComponent<Actor>();
    if (!actor) return;
    // The team is looked up before anything is written, so a refused actor leaves no partial entry
    // in the register.
    ActorList* team = TeamList(actor->TeamId());
    if (!team) return;
    _actorDict.emplace(id, actor);
    _colliderToObject[contact.otherInstanceId] = id;
    team->emplace_back(actor);
}

void GlobalTargetFinder::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    int id = 0;
    if (const Host::GameObject* other = contact.otherGameObject.get()) {
        // A destroyed object can no longer give its id, so the id noted for its collider on entry
        // is used instead.
        id = other->GetInstanceID();
    } else if (const auto known = _colliderToObject.find(contact.otherInstanceId); known != _colliderToObject.end()) {
        id = known->second;
    }
    const auto it = _actorDict.find(id);
    if (it == _actorDict.end()) return;
    // The handle is copied because erasing the entry destroys the one the iterator points to. The
    // team list still holds the actor until LateUpdate.
    const Host::Handle<Actor> actor = it->second;
    _actorDict.erase(it);
    _colliderToObject.erase(contact.otherInstanceId);
    // A destroyed actor leaves the register at once; its handle in the team list reads as absent.
    _removedActors.push_back(actor);
}

void GlobalTargetFinder::LateUpdate() {
    for (std::size_t i = _removedActors.size(); i-- > 0;) {
        const Host::Handle<Actor> removed = _removedActors[i];
        for (auto& [teamId, list] : _teamDict) {
            const auto it = std::find(list.begin(), list.end(), removed);
            if (it != list.end()) {
                list.erase(it);
                break;
            }
        }
        // Only actors still in the register are told to choose again.
        for (auto& [id, handle] : _actorDict) {
            Actor* registered = handle.get();
            if (!registered) continue;
            ITargetFinder& finder = registered->TargetFinder();
            Actor* target = finder.CurrentTargetEnemy();
            if (target && Host::Handle<Actor>(target) == removed) finder.ForceUpdateTarget();
        }
        _removedActors.erase(_removedActors.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GlobalTargetFinder::Remove(int teamId, Actor& actor) {
    ActorList* team = TeamList(teamId);
    // For an untracked team this returns with the register untouched, while a tracked team that
    // lacks the actor still has its register entry erased. Unlike LateUpdate, neither Remove tells
    // other finders to choose again.
    if (!team) return;
    const Host::Handle<Actor> handle(&actor);
    const auto it = std::find(team->begin(), team->end(), handle);
    if (it != team->end()) team->erase(it);
    _actorDict.erase(actor.gameObject().GetInstanceID());
}

void GlobalTargetFinder::Remove(Actor& actor) {
    const Host::Handle<Actor> handle(&actor);
    for (auto& [teamId, list] : _teamDict) {
        const auto it = std::find(list.begin(), list.end(), handle);
        if (it != list.end()) {
            list.erase(it);
            break;
        }
    }
    // This runs whether or not a team list held the actor, so IsActorInSight turns false either
    // way.
    _actorDict.erase(actor.gameObject().GetInstanceID());
}

void GlobalTargetFinder::SetActive(bool active) {
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(active);
}

void GlobalTargetFinder::DeclareFields(Host::TypeBuilder<GlobalTargetFinder>& builder) {
    builder.Field("_actorMask", &GlobalTargetFinder::actorMask).Field("_teamNumber", &GlobalTargetFinder::teamNumber);
}

// ---- filters ----

ActorList ActorFilterApplier::ApplyFilters(const ActorList& input) {
    ActorList current = input;
    for (const Host::Handle<ActorFilter>& handle : filters) {
        // Each filter works on the output of the one before, so their order can change the result.
        // Destroyed filters are skipped, and with none left the input comes back as a copy.
        if (ActorFilter* filter = handle.get()) current = filter->GetOutput(current);
    }
    return current;
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::TargetFinder, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::ClosestTargetQuery, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::LockedTargetQuery, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::RandomTargetQuery, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::GlobalTargetFinder, Host::Behaviour);
// ActorFilter is abstract, so only a class that implements GetOutput can be created and placed in
// the chain.
HOST_REGISTER_TYPE(Framework::Character::ActorFilter, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::ActorFilterApplier, Host::Behaviour);
