/*
 * Lets skill add-ons answer events around an actor with statuses, damage, casts and spawned
 * objects. Handlers are subscribed in Awake or OnEnable and check that an event concerns their own
 * actor or skill before acting; StatusOnHealthBelow polls health in Update instead, and
 * SecondaryEffect answers any death. The actor is cached through ActorAbove, which is called again
 * on use because Awake may run before there is an actor to find. CastOnDeath feeds
 * SecondaryEffect: it spawns a pooled copy, sets its layer and activates it, and the effect later
 * releases itself to the pool.
 */
#include "game/battle/skills/addons/ActorReactionAddons.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/skills/addons/AddonFields.h"
#include "game/core/engines/IStatusEngine.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Framework::Skills {

using Tallowpine::EventSystem::Messenger;
using Tallowpine::Pooling::PoolManager;

namespace {

// An empty handle is skipped, so a list entry that named no template does no harm; the others each
// ask the pool for one object at the same point, with a default rotation.
void SpawnEach(const std::vector<Host::Handle<Host::GameObject>>& templates, Host::Vector3 at) {
    for (const auto& prefab : templates)
        if (Host::GameObject* p = prefab.get()) PoolManager::SpawnObject(*p, at, Host::Rotation());
}

}  // namespace

// ---- BuffOnHit

void BuffOnHit::Awake() {
    // The skill is looked up on this object, without the climb through the parents that ActorAbove
    // makes. Listening starts here and ends in OnDestroy, so disabling the component does not drop
    // the subscription.
    _skill = gameObject().GetComponent<BaseSkill>();
    _hitListener = Subscription(Events::HitTag, HitTagCallback::Bind<&BuffOnHit::OnHitTag>(*this));
}

void BuffOnHit::OnHitTag(Character::Actor* attacker, Character::Actor*, int skillId) {
    BaseSkill* skill = _skill.get();
    Host::GameObject* status = _status.get();
    // The attacker and the skill id must both match, and the skill must still be executing, so a
    // hit that lands after execution has ended gives nothing. Without the null test on the
    // attacker, a skill with no caster would match a null attacker and the call below would
    // dereference it.
    if (!skill || !status || !skill->IsExecuting() || !attacker || attacker != skill->Caster() || skillId != skill->Id())
        return;
    attacker->StatusEngine().AddStatus(attacker, *status, false);
}

void BuffOnHit::DeclareFields(Host::TypeBuilder<BuffOnHit>& t) { AddonFields::TemplateField(t, "_status", &BuffOnHit::_status); }

// ---- BuffUsingSacrificeHealth

void BuffUsingSacrificeHealth::Awake() {
    ActorAbove(_actor, *this);
    // Created in Awake so that the modifier exists before OnEnable subscribes the handler that
    // sets its value.
    _mod = std::make_shared<Tallowpine::Stat::StatModifier>(0.f, Tallowpine::Stat::StatModType::Flat, this);
}

void BuffUsingSacrificeHealth::OnEnable() {
    _sacrificeListener = Subscription(Events::SacrificeHealth,
                                      Host::Callback<int, float>::Bind<&BuffUsingSacrificeHealth::OnSacrificeHealth>(*this));
}

// The same modifier goes on again at every sacrifice, as the sheet's designers tuned it.
void BuffUsingSacrificeHealth::OnSacrificeHealth(int objectId, float amount) {
    SkillDamageDealer* dealer = _damageDealer.get();
    if (!dealer || !IsActorObject(ActorAbove(_actor, *this), objectId)) return;
    // _percentage is a plain factor, not a number out of a hundred: 0.5 with 40 health sacrificed
    // gives 20 flat damage. The value is set first, so the damage source is handed a modifier that
    // already holds the current amount.
    _mod.value()->SetValue(_percentage * amount);
    dealer->DamageDealer().DamageSource().AddModifier(_mod.value());
}

void BuffUsingSacrificeHealth::DeclareFields(Host::TypeBuilder<BuffUsingSacrificeHealth>& t) {
    t.Field("_damageDealer", &BuffUsingSacrificeHealth::_damageDealer).Field("_percentage", &BuffUsingSacrificeHealth::_percentage);
}

// ---- StatusOnHealthBelow

void StatusOnHealthBelow::Awake() { ActorAbove(_actor, *this); }

void StatusOnHealthBelow::Update() {
    Character::Actor* actor = ActorAbove(_actor, *this);
    // Health exactly at the threshold already triggers, since only a greater value returns. While
    // no actor is found _active stays false, so the check is repeated on the next update.
    if (_active || !actor || actor->Health().HealthPercentage() > _threshold) return;
    _active = true;
    for (const auto& status : _statuses)
        if (Host::GameObject* s = status.get()) actor->StatusEngine().AddStatus(actor, *s, false);
}

void StatusOnHealthBelow::DeclareFields(Host::TypeBuilder<StatusOnHealthBelow>& t) {
    t.Field("_threshold", &StatusOnHealthBelow::_threshold);
    AddonFields::TemplateListField(t, "_statuses", &StatusOnHealthBelow::_statuses);
}

// ---- CastOnDeath

void CastOnDeath::Awake() { ActorAbove(_actor, *this); }

void CastOnDeath::OnEnable() {
    _zeroListener = Subscription(Events::HealthZero, ObjectIdCallback::Bind<&CastOnDeath::OnHealthZero>(*this));
}

void CastOnDeath::OnHealthZero(int objectId) {
    Character::Actor* actor = ActorAbove(_actor, *this);
    // IsActorObject is false for a null actor, so the code below can use the pointer without a
    // test of its own.
    if (!IsActorObject(actor, objectId)) return;
    if (BaseSkill* skill = _skill.get()) skill->Cast();
    const Host::Vector3 at = actor->CachedTransform().position();
    for (const auto& prefab : _effectTemplates) {
        Host::GameObject* p = prefab.get();
        Host::GameObject* copy = p ? PoolManager::SpawnObject(*p, at, Host::Rotation()).get() : nullptr;
        SecondaryEffect* effect = copy ? copy->GetComponent<SecondaryEffect>() : nullptr;
        // A copy that has no SecondaryEffect is passed over here but stays spawned.
        if (!effect) continue;
        // The layer must be set before Activate, because an effect without a delay goes back to
        // the pool inside that call.
        effect->SetAffectLayer(actor->EnemyLayerMask());
        effect->Activate();
    }
    // These objects appear at the actor's centre, while the effects above use its transform
    // position.
    SpawnEach(_templates, actor->CenterPosition());
    for (const auto& runner : _taskRunners)
        if (auto* r = runner.get()) r->RunTask();
}

void CastOnDeath::DeclareFields(Host::TypeBuilder<CastOnDeath>& t) {
    AddonFields::TemplateListField(t, "_effectTemplates", &CastOnDeath::_effectTemplates);
    AddonFields::TemplateListField(t, "_templates", &CastOnDeath::_templates);
    // Task runners belong to this template's own tree and are named by path, whereas the two lists
    // above name other templates by key.
    AddonFields::HandleListField(t, "_taskRunners", &CastOnDeath::_taskRunners);
    t.Field("_skill", &CastOnDeath::_skill);
}

// ---- CastOnEndDuration

void CastOnEndDuration::Awake() { ActorAbove(_actor, *this); }

void CastOnEndDuration::OnEnable() {
    _endListener = Subscription(Events::HealthDurationEnd, ObjectIdCallback::Bind<&CastOnEndDuration::OnDurationEnd>(*this));
}

void CastOnEndDuration::OnDurationEnd(int objectId) {
    Character::Actor* actor = ActorAbove(_actor, *this);
    if (!IsActorObject(actor, objectId)) return;
    // The event is broadcast before anything spawns. The objects then appear at the add-on's own
    // transform, not at the actor's.
    Messenger::Broadcast<Host::GameObject*>(Events::EndDuration, &actor->gameObject());
    SpawnEach(_templates, transform().position());
}

void CastOnEndDuration::DeclareFields(Host::TypeBuilder<CastOnEndDuration>& t) {
    AddonFields::TemplateListField(t, "_templates", &CastOnEndDuration::_templates);
}

// ---- TogetherDie

void TogetherDie::Awake() {
    _zeroListener = Subscription(Events::HealthZero, ObjectIdCallback::Bind<&TogetherDie::OnHealthZero>(*this));
    ActorAbove(_actor, *this);
    // Both lists start empty here, so links have to be added after Awake; earlier ones are
    // dropped.
    _linkedActors.clear();
    _ids.clear();
}

void TogetherDie::AddLinkedActor(Character::Actor& actor) {
    _linkedActors.emplace_back(actor);
    // The id is recorded only if _twoWay is already set, and OnHealthZero ignores a linked death
    // whose id is not in the list. Stored as a plain number, it can be matched without a live
    // actor.
    if (_twoWay) _ids.push_back(actor.gameObject().GetInstanceID());
}

void TogetherDie::OnHealthZero(int objectId) {
    Character::Actor* self = ActorAbove(_actor, *this);
    if (!self) return;
    if (self->gameObject().GetInstanceID() == objectId) {
        auto& linked = _linkedActors.value();
        // Killing one may answer at once with its own "hzero": walk a list that may change.
        for (std::size_t i = linked.size(); i-- > 0;) {
            // With three linked actors in two-way mode, killing index 2 may run this handler again
            // for that actor, which erases it and leaves indices 0 and 1 to visit. If nested calls
            // remove more than that, this test skips the indices now past the end.
            if (i >= linked.size()) continue;
            if (Character::Actor* other = linked[i].get()) {
                other->Health().SetInvincible(false);
                other->Health().SetCurrentHealth(0.f);
            }
        }
        _linkedActors.clear();
        return;
    }
    if (!_twoWay) return;
    auto& ids = _ids.value();
    const auto id = std::find(ids.begin(), ids.end(), objectId);
    if (id == ids.end()) return;
    // With the id gone first, a repeated event for the same actor ends at the search above.
    ids.erase(id);
    auto& linked = _linkedActors.value();
    for (std::size_t i = linked.size(); i-- > 0;) {
        const Character::Actor* other = linked[i].get();
        if (other && other->gameObject().GetInstanceID() == objectId) {
            linked.erase(linked.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // With A and B linked, A's death leaves B in the list and the owner lives on; B's death
    // empties the list and takes the owner's health to zero.
    if (linked.empty()) self->Health().SetCurrentHealth(0.f);
}

void TogetherDie::DeclareFields(Host::TypeBuilder<TogetherDie>& t) { t.Field("_twoWay", &TogetherDie::_twoWay); }

// ---- SecondaryEffect

void SecondaryEffect::Awake() {
    _trans = &transform();
    // A negative number is raised to 0 before the cast, since -1 as a size_t would ask for an
    // enormous vector.
    _targets.assign(static_cast<std::size_t>(std::max(_targetNumber, 0)), nullptr);
    // A dealer named by the template wins; the one on this object is only the fallback.
    if (!_damageDealer) _damageDealer = gameObject().GetComponent<SkillDamageDealer>();
}

void SecondaryEffect::OnEnable() {
    _zeroListener = Subscription(Events::HealthZero, ObjectIdCallback::Bind<&SecondaryEffect::OnHealthZero>(*this));
}

// Restarts the countdown from zero, because a pooled object can come back with the fields of its
// last use. A delay of zero or less skips the countdown altogether.
void SecondaryEffect::Activate() {
    _activate = true;
    _explode = false;
    _delayTimer = 0.f;
    if (_delay <= 0.f) {
        BackToPool();
        return;
    }
    _startDelay = true;
}

void SecondaryEffect::Update() {
    if (!_startDelay) return;
    _delayTimer += Host::Time::deltaTime();
    // With a delay of 0.5 and updates 0.2 apart, the timer reads 0.2, 0.4 and then 0.6, so the
    // release comes on the third update.
    if (_delayTimer < _delay) return;
    // Lowered before the release, so that a reused object waits for its next Activate instead of
    // counting on.
    _startDelay = false;
    _delayTimer = 0.f;
    BackToPool();
}

void SecondaryEffect::ApplyEffect() { BackToPool(); }

// Any actor's death ends every active bomb, as the effect's designers asked.
void SecondaryEffect::OnHealthZero(int) {
    const Host::Transform* parent = transform().parent();
    Host::Log::Info("Bomb " + (parent ? parent->gameObject().name() : gameObject().name()));
    _startDelay = false;
    BackToPool();
}

void SecondaryEffect::BackToPool() {
    // The listener is dropped before the release, so a death announced meanwhile does not come
    // back here; OnEnable subscribes again when the object is reused.
    _zeroListener.Reset();
    PoolManager::ReleaseObject(gameObject());
}

void SecondaryEffect::DeclareFields(Host::TypeBuilder<SecondaryEffect>& t) {
    t.Field("_effect", &SecondaryEffect::_effect)
        .Field("_radius", &SecondaryEffect::_radius)
        .Field("_targetNumber", &SecondaryEffect::_targetNumber)
        .Field("_delay", &SecondaryEffect::_delay)
        .Field("_affectLayer", &SecondaryEffect::_affectLayer)
        .Field("_damageDealer", &SecondaryEffect::_damageDealer);
    AddonFields::TemplateListField(t, "_statuses", &SecondaryEffect::_statuses);
    t.Field("_sourceSkillId", &SecondaryEffect::_sourceSkillId);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::BuffOnHit, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::BuffUsingSacrificeHealth, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::StatusOnHealthBelow, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::CastOnDeath, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::CastOnEndDuration, Host::Behaviour);
// Messages are bound by string, so renaming the method alone leaves the message name as it is.
HOST_REGISTER_TYPE(Framework::Skills::TogetherDie, Host::Behaviour)
    .Message("Initialize", &Framework::Skills::TogetherDie::Initialize);
HOST_REGISTER_TYPE(Framework::Skills::SecondaryEffect, Host::Behaviour)
    .Message("Activate", &Framework::Skills::SecondaryEffect::Activate)
    .Message("ApplyEffect", &Framework::Skills::SecondaryEffect::ApplyEffect);
