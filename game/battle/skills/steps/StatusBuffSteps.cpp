/*
 * Runs the chain steps that give or take statuses, locks, immunities and stat modifiers. Except
 * for a periodic ApplyStatus, each step does its work in Begin and marks itself completed there,
 * even when its caster, actor or engine is missing. An effect can therefore outlive its step and
 * needs its own way back: BuffTask uses the "hzero" event, SetBuffSpeed uses RemoveBuff, and
 * AddAttributeMod relies on a RemoveAttributeMod that names it. StagehostAwake must run before
 * Begin where a step has one, since it fills the template pointers and sizes the query buffers.
 */
#include "game/battle/skills/steps/StatusBuffSteps.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/StepFields.h"
#include "game/core/stats/StatKey.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/physics/Collider2D.h"
#include "host/time/Time.h"

namespace Framework::Skills {

using Character::Actor;

namespace {

// Flattens the handles into raw pointers for AddStatuses and leaves out empty ones, so the result
// can be shorter than the field's list. The pointers own nothing, and a later change to the
// handles isn't seen until this runs again.
void TemplatePointers(const StatusTemplates& from, std::vector<const Host::GameObject*>& to) {
    to.clear();
    for (const auto& h : from)
        if (const Host::GameObject* go = h.get()) to.push_back(go);
}

// Returns the number of hits, and callers read only that many entries. Old entries are nulled
// first so that no collider from an earlier query, perhaps destroyed since, stays behind. Z is
// dropped because the query is 2D.
int QueryCircle(Host::Vector3 center, float radius, std::vector<Host::Physics::Collider2D*>& buffer, Host::Physics::LayerMask mask) {
    for (auto& c : buffer) c = nullptr;
    return Host::Physics::Physics2D::OverlapCircle({center.x, center.y}, radius, buffer, mask);
}

// Null both for an empty handle and for an object without an engine, so callers need a single
// check.
Character::IStatusEngine* StatusEngineOn(const Host::Handle<Host::GameObject>& holder) {
    Host::GameObject* go = holder.get();
    return go ? go->GetComponent<Character::IStatusEngine>() : nullptr;
}

template <class T>
void ModifierDataField(Host::TypeBuilder<T>& t, const char* name, Attributes::OwnModifierData T::*member) {
    // Stores the name and the modifier as one nested object. A missing "_attributeName" becomes an
    // empty string and a missing "_modifier" a null pointer; AddAttributeMod adds nothing in
    // either case.
    t.Field(
        name,
        [member](T& s, const nlohmann::json& j) {
            s.*member = Attributes::ModifierData(j.value("_attributeName", std::string()),
                                                 j.contains("_modifier") ? StepFields::ReadModifier(j.at("_modifier")) : nullptr);
        },
        [member](const T& s) {
            const Attributes::ModifierData& d = s.*member;
            return nlohmann::json{{"_attributeName", d.AttributeName()}, {"_modifier", StepFields::WriteModifier(d.Modifier())}};
        });
}

}  // namespace

// ---- BuffTask

void BuffTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    TemplatePointers(_statuses, _templates);
    // Waking again keeps the active subscription, so one event doesn't reach this step twice.
    if (!_zeroListener.active())
        _zeroListener = Tallowpine::EventSystem::Subscription("hzero", Host::Callback<int>::Bind<&BuffTask::OnHealthZero>(*this));
    // Reserves room only; the list can still grow past it. Without the clamp, a negative number
    // cast to size_t would ask for a huge block.
    if (!_selfBuff) _buffedTargets.reserve(static_cast<std::size_t>(std::max(_targetNumber, 0)));
}

void BuffTask::Begin() {
    SkillTask::Begin();
    Actor* caster = Caster();
    if (caster) {
        const Host::Vector3 at = caster->CachedTransform().position();
        if (Host::GameObject* effect = _effect.get()) Tallowpine::Pooling::PoolFactory::Spawn(*effect, at, Host::Rotation::identity());
        if (_selfBuff) {
            caster->StatusEngine().AddStatuses(caster, _templates);
        } else {
            // The list describes the latest run alone. OnHealthZero reads it later to know whose
            // statuses to clear.
            _buffedTargets.clear();
            const Character::ActorList& candidates = _targetEnemy ? caster->TargetFinder().Enemies() : caster->TargetFinder().Allies();
            // Walking from the end keeps the remaining indexes valid if giving a status drops the
            // current actor from the list.
            for (std::size_t i = candidates.size(); i-- > 0;) {
                Actor* actor = candidates[i].get();
                // An actor exactly on the edge is still in: with _radius 3, a distance of 3 passes
                // and 3.1 doesn't.
                if (!actor || (actor->CachedTransform().position() - at).magnitude() > _radius) continue;
                if (_usingTagFilter && !actor->Tags().HasTag(_tag)) continue;
                actor->StatusEngine().AddStatuses(caster, _templates);
                _buffedTargets.emplace_back(actor);
            }
        }
    }
    SetIsCompleted(true);
}

// Reacts only when the reported id is that of the caster's own object. Self-buffs are left alone,
// as they never enter _buffedTargets. Targets that no longer exist come back null from their
// handles and are skipped; for the others the caster is passed, the same source that AddStatuses
// was given.
void BuffTask::OnHealthZero(int instanceId) {
    Actor* caster = Caster();
    if (!caster || _selfBuff || caster->gameObject().GetInstanceID() != instanceId) return;
    for (const auto& entry : _buffedTargets)
        if (Actor* actor = entry.get()) actor->StatusEngine().ClearStatuses(caster, false);
}

// The strings are the keys used in template data, so renaming one breaks the templates that carry
// it. The runtime members are left out because StagehostAwake and Begin rebuild them.
void BuffTask::DeclareFields(Host::TypeBuilder<BuffTask>& t) {
    StepFields::TemplateField(t, "_effect", &BuffTask::_effect);
    t.Field("_selfBuff", &BuffTask::_selfBuff)
        .Field("_targetEnemy", &BuffTask::_targetEnemy)
        .Field("_targetNumber", &BuffTask::_targetNumber)
        .Field("_radius", &BuffTask::_radius)
        .Field("_usingTagFilter", &BuffTask::_usingTagFilter)
        .Field("_tag", &BuffTask::_tag);
    StepFields::TemplateListField(t, "_statuses", &BuffTask::_statuses);
}

// ---- ApplyStatus

void ApplyStatus::StagehostAwake() {
    Task::StagehostAwake();
    // Sized once here and reused by each query; zero or a negative number gives an empty buffer.
    _targets.assign(static_cast<std::size_t>(std::max(_targetNumber, 0)), nullptr);
    TemplatePointers(_statuses, _templates);
}

// A period of zero applies once and completes. With a positive period nothing is given yet: the
// first dose comes from Run after a full period, and neither method marks the step completed.
void ApplyStatus::Begin() {
    Task::Begin();
    if (_period != 0.f) {
        _timer = 0.f;
        return;
    }
    Apply();
    SetIsCompleted(true);
}

void ApplyStatus::Run() {
    Task::Run();
    if (_period <= 0.f) return;
    _timer = _timer + Host::Time::deltaTime();
    if (_timer < _period) return;
    Apply();
    // Overshoot is dropped, not carried over. With _period 0.5 and frames of 0.2 s the timer reads
    // 0.2, 0.4, 0.6, applies and restarts from 0, so doses come every 0.6 s. A very long frame
    // still gives one dose.
    _timer = 0.f;
}

// Looks the source up anew for each dose, so a change of parent or projectile owner is picked up.
// If neither is found, the source is passed on as null.
void ApplyStatus::Apply() {
    // The source is the actor the step rides on, else the owner of its projectile.
    Actor* source = gameObject().GetComponentInParent<Actor>(true);
    if (!source)
        if (auto* bullet = gameObject().GetComponentInParent<Tallowpine::Bullet2D::Bullet2D>(true)) source = bullet->Owner();
    const int found = QueryCircle(transform().position(), _hitRadius, _targets, _targetLayerMask);
    for (int i = 0; i < found; ++i) {
        Host::Physics::Collider2D* collider = _targets[static_cast<std::size_t>(i)];
        if (auto* engine = collider ? collider->GetComponent<Character::IStatusEngine>() : nullptr) engine->AddStatuses(source, _templates);
    }
}

void ApplyStatus::DeclareFields(Host::TypeBuilder<ApplyStatus>& t) {
    t.Field("_hitRadius", &ApplyStatus::_hitRadius)
        .Field("_targetNumber", &ApplyStatus::_targetNumber)
        .Field("_targetLayerMask", &ApplyStatus::_targetLayerMask)
        .Field("_period", &ApplyStatus::_period);
    StepFields::TemplateListField(t, "_statuses", &ApplyStatus::_statuses);
}

// ---- clears, immunities, the engine's lock

void ClearAllStatus::Begin() {
    Task::Begin();
    if (Character::IStatusEngine* engine = StatusEngineOn(_statusEngine)) engine->ClearAllStatus(false);
    SetIsCompleted(true);
}

void ClearAllStatus::DeclareFields(Host::TypeBuilder<ClearAllStatus>& t) { t.Field("_statusEngine", &ClearAllStatus::_statusEngine); }

void ClearAllStatusOfTag::StagehostAwake() {
    Task::StagehostAwake();
    _hits.assign(static_cast<std::size_t>(std::max(_maxNumber, 0)), nullptr);
}

void ClearAllStatusOfTag::Begin() {
    Task::Begin();
    const int found = QueryCircle(transform().position(), _radius, _hits, _layerMask);
    for (int i = 0; i < found; ++i) {
        Host::Physics::Collider2D* collider = _hits[static_cast<std::size_t>(i)];
        // The tag is checked after the query, so colliders with other tags still take places in
        // the buffer that _maxNumber sizes.
        if (!collider || collider->gameObject().tag() != _tag) continue;
        if (auto* engine = collider->GetComponent<Character::IStatusEngine>()) engine->ClearAllStatus(false);
    }
    SetIsCompleted(true);
}

void ClearAllStatusOfTag::DeclareFields(Host::TypeBuilder<ClearAllStatusOfTag>& t) {
    t.Field("_tag", &ClearAllStatusOfTag::_tag)
        .Field("_layerMask", &ClearAllStatusOfTag::_layerMask)
        .Field("_maxNumber", &ClearAllStatusOfTag::_maxNumber)
        .Field("_radius", &ClearAllStatusOfTag::_radius);
}

void SetImmuneStatusTag::Begin() {
    SkillTask::Begin();
    if (Actor* caster = Caster())
        for (const std::string& tag : _tags) caster->StatusEngine().SetImmune(std::string_view(tag), _immune);
    SetIsCompleted(true);
}

void SetImmuneStatusTag::DeclareFields(Host::TypeBuilder<SetImmuneStatusTag>& t) {
    t.Field("_immune", &SetImmuneStatusTag::_immune).Field("_tags", &SetImmuneStatusTag::_tags);
}

void SetLockStatus::Begin() {
    Task::Begin();
    // The lock is set through the hold object found for this step, not on the engine directly.
    if (Character::IStatusEngine* engine = StatusEngineOn(_statusEngine)) ChainLockHolds::Of(*this).Set(engine->StatusLock(), _lock);
    SetIsCompleted(true);
}

void SetLockStatus::DeclareFields(Host::TypeBuilder<SetLockStatus>& t) {
    t.Field("_statusEngine", &SetLockStatus::_statusEngine).Field("_lock", &SetLockStatus::_lock);
}

// ---- modifiers

void SetBuffSpeed::Begin() {
    SkillTask::Begin();
    const Tallowpine::Stat::StatModifierPtr& mod = _mod;
    // The modifier stays on after the step completes. RemoveBuff hands over the same pointer, so
    // replacing _mod in between would make the removal name a different object.
    if (Actor* caster = Caster(); caster && mod) caster->Stats().AddModifier(Attributes::StatKeys::MoveSpeed, mod, this);
    SetIsCompleted(true);
}

void SetBuffSpeed::RemoveBuff() {
    const Tallowpine::Stat::StatModifierPtr& mod = _mod;
    if (Actor* caster = Caster(); caster && mod) caster->Stats().RemoveModifier(Attributes::StatKeys::MoveSpeed, mod);
}

void SetBuffSpeed::DeclareFields(Host::TypeBuilder<SetBuffSpeed>& t) {
    t.Field(
        "_mod", [](SetBuffSpeed& s, const nlohmann::json& j) { s._mod = StepFields::ReadModifier(j); },
        [](const SetBuffSpeed& s) { return StepFields::WriteModifier(s._mod); });
}

void AddAttributeMod::Begin() {
    Task::Begin();
    const Attributes::ModifierData& data = _mod;
    Actor* owner = statGroup.get();
    // Adds only to a stat the actor already has, so an unknown name changes nothing. `this` is
    // recorded as the source, which is what RemoveAttributeMod later searches by.
    if (owner && data.Modifier() && !data.AttributeName().empty() && owner->Stats().HasStat(data.AttributeKey()))
        owner->Stats().AddModifier(data.AttributeKey(), data.Modifier(), this);
    SetIsCompleted(true);
}

void AddAttributeMod::DeclareFields(Host::TypeBuilder<AddAttributeMod>& t) {
    t.Field("statGroup", &AddAttributeMod::statGroup);
    ModifierDataField(t, "_mod", &AddAttributeMod::_mod);
}

void RemoveAttributeMod::Begin() {
    Task::Begin();
    // Removes by source rather than by modifier. Both steps must name the same actor, since only
    // this statGroup's stats are searched.
    if (Actor* owner = statGroup.get(); owner && _addAttributeTask) owner->Stats().RemoveModifiersFromSource(_addAttributeTask.get());
    SetIsCompleted(true);
}

void RemoveAttributeMod::DeclareFields(Host::TypeBuilder<RemoveAttributeMod>& t) {
    t.Field("_addAttributeTask", &RemoveAttributeMod::_addAttributeTask).Field("statGroup", &RemoveAttributeMod::statGroup);
}

}  // namespace Framework::Skills

// The second argument repeats the base from the class declaration, so the two must change
// together.
HOST_REGISTER_TYPE(Framework::Skills::BuffTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ApplyStatus, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::ClearAllStatus, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::ClearAllStatusOfTag, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::SetImmuneStatusTag, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::SetLockStatus, Tallowpine::TaskManagement::Task);
// Events find the method by this string, so changing it cuts off the templates that use it.
HOST_REGISTER_TYPE(Framework::Skills::SetBuffSpeed, Framework::Skills::SkillTask)
    .Message("RemoveBuff", &Framework::Skills::SetBuffSpeed::RemoveBuff);
HOST_REGISTER_TYPE(Framework::Skills::AddAttributeMod, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::RemoveAttributeMod, Tallowpine::TaskManagement::Task);
