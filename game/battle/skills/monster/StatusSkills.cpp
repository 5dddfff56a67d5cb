/*
 * Gives a caster's statuses to actors in three ways: once per cast, for as long as an actor stays
 * inside a circle, and in answer to a hit. On waking, each skill turns its declared status
 * templates into the pointer lists it later passes to an actor's status engine, so the wake hook
 * has to run before the first cast. Buff picks its receivers from the caster's target finder, Aura
 * lets trigger contacts add and drop them, and StatusShield reacts to a hit event. Buff and Aura
 * also hold the caster's movement lock and let go of it at the latest in their exit hooks.
 */
#include "game/battle/skills/monster/StatusSkills.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/steps/StepFields.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

using Character::Actor;

// ---- Buff

Host::GameObject* Buff::GetStatus(int index) const {
    // A negative index is refused before the cast to size_t, which would turn it into a huge one.
    // With 3 statuses, 0 to 2 are answered.
    if (index < 0 || index >= static_cast<int>(_statuses.size())) return nullptr;
    return _statuses[static_cast<std::size_t>(index)].get();
}

void Buff::StagehostAwake() {
    BaseSkill::StagehostAwake();
    MonsterSkillRules::StatusTemplatePointers(_statuses, _templates);
}

void Buff::StagehostStart() {
    BaseSkill::StagehostStart();
    if (Actor* caster = Caster())
        _casterEvents.Listen(*caster, _eventName, Character::AnimationEventCallback::Bind<&Buff::OnBuffEvent>(*this));
}

void Buff::OnDestroy() {
    // The callback is bound to this object, so listening stops before the base tears the skill
    // down.
    _casterEvents.Stop();
    BaseSkill::OnDestroy();
}

void Buff::OnCasting() {
    BaseSkill::OnCasting();
    if (Actor* caster = Caster()) {
        caster->MovementEngine().SetIsMoving(false);
        // The hold stays in _casterHolds until OnExit releases it, however the cast ends.
        _casterHolds.Take(caster->MovementEngine().MovementLock());
    }
    // With both an animation and an event name, the statuses wait for OnBuffEvent. With an
    // animation but no event name they are given now, and the skill runs on until the animation
    // has played out.
    if (!CastingAnimation().empty() && !_eventName.empty()) return;
    Buffing();
    // OnExecuting returns early without an animation, so nothing else in this class would end such
    // a cast.
    if (CastingAnimation().empty()) SetIsExecuting(false);
}

void Buff::OnExecuting() {
    Actor* caster = Caster();
    if (!caster || CastingAnimation().empty()) return;
    if (MonsterSkillRules::AnimationPlayedOut(*caster, CastingAnimation())) SetIsExecuting(false);
}

// The caster walks again once the buff is over.
void Buff::OnExit() {
    _casterHolds.Release();
    BaseSkill::OnExit();
}

void Buff::OnBuffEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (_casterEvents.IsCastEvent(*this, e)) Buffing();
}

// The effect spawns once at the skill's own position, whoever receives the statuses and even if
// nobody does.
void Buff::Buffing() {
    Actor* caster = Caster();
    if (!caster) return;
    if (Host::GameObject* effect = _effect.get())
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, transform().position(), Host::Rotation::identity());
    if (_selfBuff) {
        caster->StatusEngine().AddStatuses(caster, _templates);
        return;
    }
    const Character::ActorList& candidates = _targetEnemy ? caster->TargetFinder().Enemies() : caster->TargetFinder().Allies();
    // By index: a status given may change the lists.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Actor* actor = candidates[i].get();
        if (!actor) continue;
        // The caster, if the list holds it, skips all three filters. For others the filters add
        // up: with both id and tag switched on, an actor must match both and also be within reach.
        // The reach test has no switch of its own.
        if (actor != caster) {
            if (_usingIdFilter && actor->Id() != _targetId) continue;
            if (_usingTagFilter && !actor->gameObject().CompareTag(_tag)) continue;
            if (!MonsterSkillRules::WithinReach(*actor, *caster, _radius)) continue;
        }
        actor->StatusEngine().AddStatuses(caster, _templates);
    }
}

// Only authored values are declared. The template pointers, the event listener and the movement
// hold are runtime state that the hooks fill in.
void Buff::DeclareFields(Host::TypeBuilder<Buff>& t) {
    t.Field("_eventName", &Buff::_eventName);
    StepFields::TemplateField(t, "_effect", &Buff::_effect);
    t.Field("_selfBuff", &Buff::_selfBuff)
        .Field("_targetEnemy", &Buff::_targetEnemy)
        .Field("_radius", &Buff::_radius)
        .Field("_usingTagFilter", &Buff::_usingTagFilter)
        .Field("_tag", &Buff::_tag)
        .Field("_usingIdFilter", &Buff::_usingIdFilter)
        .Field("_targetId", &Buff::_targetId);
    StepFields::TemplateListField(t, "_statuses", &Buff::_statuses);
}

// ---- Aura

float Aura::Radius() const {
    // Once the trigger exists its own radius is the answer. Before waking, and for a self-only
    // aura, which gets no trigger, the declared value stands in.
    const Host::Physics::CircleCollider2D* trigger = _trigger.get();
    return trigger ? trigger->radius() : _radius;
}

void Aura::SetRadius(float radius) {
    // Kept in the field as well, so a radius set before waking still reaches the trigger when
    // StagehostAwake sets it up.
    _radius = radius;
    if (Host::Physics::CircleCollider2D* trigger = _trigger.get()) trigger->SetRadius(radius);
}

// A locked aura still wakes, so casting it once unlocked finds its caster and its trigger.
void Aura::StagehostAwake() {
    BaseSkill::StagehostAwake();
    MonsterSkillRules::StatusTemplatePointers(_allyStatuses, _allyTemplates);
    MonsterSkillRules::StatusTemplatePointers(_enemyStatuses, _enemyTemplates);
    // A self-only aura tracks nobody and leaves _trigger empty, which is why the other methods
    // test the handle before using it.
    if (_selfCastOnly) return;
    _affectedActors.clear();
    _affectedActors.reserve(10);
    auto* trigger = gameObject().GetComponent<Host::Physics::CircleCollider2D>();
    if (!trigger) trigger = &gameObject().AddComponent<Host::Physics::CircleCollider2D>();
    // Stays off until OnCasting enables it, so actors standing in the circle get nothing from an
    // aura that has not been cast.
    trigger->SetEnabled(false);
    trigger->SetIsTrigger(true);
    trigger->SetRadius(_radius);
    _trigger = Host::Handle<Host::Physics::CircleCollider2D>(trigger);
}

void Aura::OnCasting() {
    if (IsLocked()) return;
    BaseSkill::OnCasting();
    Actor* caster = Caster();
    if (!caster) return;
    if (!CastingAnimation().empty()) {
        // Only an animated cast blocks other skills and movement, and ReleaseCasting undoes both
        // together.
        SetLockOtherSkill(true);
        _casterHolds.Take(caster->MovementEngine().MovementLock());
    }
    if (!_selfCastOnly) {
        if (!_affectedActors.empty()) _affectedActors.clear();
        // The caster is listed before the trigger goes on. A contact with the caster itself then
        // finds it in the list and does not add the ally statuses again on top of those given
        // below.
        _affectedActors.emplace_back(caster);
        if (auto* trigger = _trigger.get()) trigger->SetEnabled(true);
    }
    caster->StatusEngine().AddStatuses(caster, _allyTemplates);
}

void Aura::OnExecuting() {
    // The hold doubles as the mark of the casting phase: once ReleaseCasting has emptied it, later
    // ticks leave here.
    if (IsLocked() || _selfCastOnly || CastingAnimation().empty() || _casterHolds.Empty()) return;
    Actor* caster = Caster();
    if (!caster) return;
    // The end of the animation frees the caster but does not end the skill, so the aura keeps
    // working while the caster moves.
    if (MonsterSkillRules::AnimationPlayedOut(*caster, CastingAnimation())) ReleaseCasting();
}

void Aura::ReleaseCasting() {
    // OnExit calls this even when the animation already released the caster. The test makes that
    // second call do nothing, and it also leaves the skill lock alone when the cast never took a
    // hold.
    if (_casterHolds.Empty()) return;
    SetLockOtherSkill(false);
    _casterHolds.Release();
}

void Aura::OnExit() {
    if (IsLocked()) return;
    BaseSkill::OnExit();
    // The trigger goes off before the list is emptied, so no later contact can add an actor to a
    // finished aura.
    if (!_selfCastOnly)
        if (auto* trigger = _trigger.get()) trigger->SetEnabled(false);
    RemoveAllStatuses();
    // A self-only aura never reaches the release of its executing hook.
    ReleaseCasting();
}

// Clearing needs the caster as the giver of the statuses, so without one the list is left as it
// is. When called while the aura runs, an actor still inside gets statuses again only through a
// new enter contact.
void Aura::RemoveAllStatuses() {
    Actor* caster = Caster();
    if (!caster) return;
    if (_selfCastOnly) {
        caster->StatusEngine().ClearStatuses(caster, false);
        return;
    }
    for (const auto& entry : _affectedActors)
        if (Actor* actor = entry.get()) actor->StatusEngine().ClearStatuses(caster, false);
    _affectedActors.clear();
}

// An actor stepping in gets what the caster gives its own side or the other.
void Aura::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    if (IsLocked()) return;
    Actor* caster = Caster();
    Host::GameObject* other = contact.otherGameObject.get();
    Actor* actor = other ? other->GetComponent<Actor>() : nullptr;
    if (!caster || !actor) return;
    for (const auto& entry : _affectedActors)
        if (entry.get() == actor) return;
    // Listed even if it turns out to be neither enemy nor ally; it then receives nothing but still
    // counts as affected.
    _affectedActors.emplace_back(actor);
    if (MonsterSkillRules::IsListedEnemy(*caster, *actor)) actor->StatusEngine().AddStatuses(caster, _enemyTemplates);
    else if (MonsterSkillRules::IsListedAlly(*caster, *actor)) actor->StatusEngine().AddStatuses(caster, _allyTemplates);
}

void Aura::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    if (IsLocked()) return;
    Actor* caster = Caster();
    Host::GameObject* other = contact.otherGameObject.get();
    Actor* actor = other ? other->GetComponent<Actor>() : nullptr;
    if (!actor) return;
    if (caster) actor->StatusEngine().ClearStatuses(caster, false);
    // Walks backwards so an erase does not shift entries still to be visited. With 3 entries i
    // takes 2, 1, 0; with none, the test fails before the decrement can matter.
    for (std::size_t i = _affectedActors.size(); i-- > 0;)
        if (_affectedActors[i].get() == actor) _affectedActors.erase(_affectedActors.begin() + static_cast<std::ptrdiff_t>(i));
}

void Aura::DeclareFields(Host::TypeBuilder<Aura>& t) {
    t.Field("_radius", &Aura::_radius).Field("_selfCastOnly", &Aura::_selfCastOnly);
    StepFields::TemplateListField(t, "_allyStatuses", &Aura::_allyStatuses);
    StepFields::TemplateListField(t, "_enemyStatuses", &Aura::_enemyStatuses);
}

// ---- StatusShield

void StatusShield::StagehostAwake() {
    BaseSkill::StagehostAwake();
    MonsterSkillRules::StatusTemplatePointers(_statuses, _templates);
}

void StatusShield::StagehostEnable() {
    BaseSkill::StagehostEnable();
    // The subscription lives from enable to disable, so a disabled shield hears no hits.
    _hitListener = Tallowpine::EventSystem::Subscription(Events::HitTag, HitTagCallback::Bind<&StatusShield::OnHitTag>(*this));
}

void StatusShield::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _hitListener.Reset();
}

// The event also reports hits on other actors, so only those on this skill's caster, while the
// skill is executing, are answered.
void StatusShield::OnHitTag(Actor* attacker, Actor* target, int skillId) {
    if (_onlyNormalAttack && skillId != BasicAttackId) return;
    if (IsLocked() || !attacker || !IsExecuting()) return;
    Actor* caster = Caster();
    if (!caster || target != caster) return;
    // A radius of 0 or less switches the reach test off, and attackers at any distance are
    // answered.
    if (_radius > 0.f && !MonsterSkillRules::WithinReach(*attacker, *caster, _radius)) return;
    if (!_templates.empty()) attacker->StatusEngine().AddStatuses(caster, _templates);
}

void StatusShield::DeclareFields(Host::TypeBuilder<StatusShield>& t) {
    StepFields::TemplateListField(t, "_statuses", &StatusShield::_statuses);
    t.Field("_onlyNormalAttack", &StatusShield::_onlyNormalAttack).Field("_radius", &StatusShield::_radius);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::Buff, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::Aura, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::StatusShield, Framework::Skills::BaseSkill);
