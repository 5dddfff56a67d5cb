/*
 * Runs three skill steps on frame timers: a chained strike on enemies in range, a bolt for each
 * enemy inside a trigger, and a field that gives enemies statuses and changes the speed of other
 * objects. Begin resets the timers, Run adds the frame's delta time, and End undoes what the step
 * holds on others. The two damaging steps tie their damage dealer to the caster's stats between
 * Begin and End. The two trigger steps learn who is inside only from enter and exit callbacks, so
 * their lists are the state that Run and End work from.
 */
#include "game/battle/moves/LightningSteps.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/status/BaseStatus.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/effects/Effects.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/time/Time.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::Pooling::PoolFactory;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

namespace {

// A bolt from its pool at `at`, its path emptied; nullptr without a template or a path.
Host::Effects::LightningBoltPath* SpawnLightningBolt(const Host::Handle<Host::GameObject>& bolt, Host::Vector3 at) {
    // The pool lookup needs a live template, and the path is emptied because a pooled bolt may
    // still hold the points of its last use. Callers add the points themselves, in the order the
    // bolt should pass through them.
    Host::GameObject* boltTemplate = bolt.get();
    if (!boltTemplate) return nullptr;
    Host::GameObject* spawned = PoolFactory::Spawn(*boltTemplate, at, Host::Rotation::identity()).get();
    auto* path = spawned ? spawned->GetComponent<Host::Effects::LightningBoltPath>() : nullptr;
    if (path) path->ClearPath();
    return path;
}

void SpawnLightningHitEffect(const Host::Handle<Host::GameObject>& effect, const Actor& target) {
    if (Host::GameObject* t = effect.get()) PoolFactory::Spawn(*t, target.CenterPosition(), Host::Rotation::identity());
}

// An unset template is skipped, so a step may have a bolt without a hit effect or the reverse.
void WarmLightningPools(const Host::Handle<Host::GameObject>& a, const Host::Handle<Host::GameObject>& b, int size) {
    for (const auto* h : {&a, &b})
        if (Host::GameObject* t = h->get()) PoolFactory::WarmPool(*t, size);
}

// The dealer follows the caster's stats from Begin to End, once whatever the calls.
void FollowCasterStats(Damage::DamageDealer& dealer, Host::Handle<Actor>& follows, Actor* caster) {
    // A second Begin with the same caster stops here, so the dealer is not initialized twice on
    // the same stats. With a new caster the old stats are released first. An old caster that no
    // longer resolves has nothing to release.
    if (follows.get() == caster) return;
    if (Actor* old = follows.get()) dealer.Release(old->Stats());
    follows = caster ? Host::Handle<Actor>(*caster) : Host::Handle<Actor>();
    if (caster) dealer.Initialize(caster->Stats());
}

// Clearing the handle makes a second call do nothing, which lets both End and OnDestroy call this
// in either order.
void StopFollowingCaster(Damage::DamageDealer& dealer, Host::Handle<Actor>& follows) {
    if (Actor* old = follows.get()) dealer.Release(old->Stats());
    follows = {};
}

// Left squared to spare a square root, so it must be compared with a squared range. With a range
// of 5 the limit is 25, and an offset of (3, 4, 0) gives 9 + 16 = 25, which still counts as in
// range. A difference in z adds to the distance too.
float LightningSquaredDistance(Host::Vector3 a, Host::Vector3 b) {
    const Host::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// ---- OrbTurretAttack ----

void OrbTurretAttack::StagehostAwake() {
    SkillTask::StagehostAwake();
    // Made once and kept for the life of the step. The starting value hardly matters, since Strike
    // sets it anew before each chained hit.
    if (!_chainDamageMod.value())
        _chainDamageMod = std::make_shared<StatModifier>(-_damagePercentageReductionPerChain, StatModType::PercentAdd, this);
    WarmLightningPools(_lightning, _hitEffect, kWarmPool);
}

// Clears the completed flag so that it does not carry over to the next time the object is enabled.
void OrbTurretAttack::StagehostDisable() {
    SkillTask::StagehostDisable();
    SetIsCompleted(false);
}

void OrbTurretAttack::Begin() {
    SkillTask::Begin();
    FollowCasterStats(_damageDealer, _dealerFollows, Caster());
    _atkTimer = _chainAttackPeriod;  // the first strike comes on the first run
}

void OrbTurretAttack::End() {
    SkillTask::End();
    StopFollowingCaster(_damageDealer, _dealerFollows);
}

// Covers a step destroyed without End. It runs before the base class tears down, while the dealer
// can still be released from the caster's stats.
void OrbTurretAttack::OnDestroy() {
    StopFollowingCaster(_damageDealer, _dealerFollows);
    SkillTask::OnDestroy();
}

void OrbTurretAttack::Run() {
    SkillTask::Run();
    // Time beyond the period is not carried over. With a period of 1 and frames of 0.3, the timer
    // reads 0.3, 0.6, 0.9, 1.2; the strike comes at 1.2 and counting restarts from 0, not 0.2.
    _atkTimer = _atkTimer + Host::Time::deltaTime();
    if (_atkTimer < _chainAttackPeriod) return;
    if (Actor* caster = Caster()) Strike(*caster);
    _atkTimer = 0.f;  // also when no one was in range: the next try is a whole period away
}

void OrbTurretAttack::StrikeOne(Actor& caster, Actor& target) {
    _damageDealer.DealDamage(caster, target);
    SpawnLightningHitEffect(_hitEffect, target);
}

// Takes the first enemy in list order that is within range, not the nearest one. Damage does not
// depend on the bolt: without a bolt template the hits still land, only unseen.
void OrbTurretAttack::Strike(Actor& caster) {
    const Character::ActorList& enemies = caster.TargetFinder().Enemies();
    const Host::Vector3 at = caster.CachedTransform().position();
    const float reach = _range * _range;
    auto inRange = [&](const Actor& enemy) { return LightningSquaredDistance(enemy.CachedTransform().position(), at) <= reach; };
    Actor* first = nullptr;
    for (const Character::ActorHandle& handle : enemies)
        if (Actor* enemy = handle.get(); enemy && inRange(*enemy)) {
            first = enemy;
            break;
        }
    // Leaves before a bolt is spawned, so none appears without a target.
    if (!first) return;
    Host::Effects::LightningBoltPath* bolt = SpawnLightningBolt(_lightning, first->CachedTransform().position());
    if (bolt) {
        // The fire point has to be the first path point, since the bolt runs through its points in
        // order. Without one the path begins at the first target.
        if (Host::GameObject* from = _firePointGO.get()) bolt->AddPathPoint(*from);
        bolt->AddPathPoint(first->CenterTransform().gameObject());
    }
    // Dealt before the chain modifier is added, so the first target takes full damage.
    StrikeOne(caster, *first);
    // List positions 1 on, whatever the first target's place: as the links are walked.
    Damage::DamageSource& source = _damageDealer.DamageSource();
    // One modifier is added for the whole chain and only its value changes per link. Adding one
    // per link would stack the reductions.
    source.AddModifier(_chainDamageMod.value());
    // The bound on i + 1 keeps the index inside the list, so an empty or one-enemy list gives no
    // links. With _chainTargetNumber at 2 and five enemies, positions 1 and 2 are visited.
    for (int i = 0; i < _chainTargetNumber && i + 1 < static_cast<int>(enemies.size()); ++i) {
        Actor* enemy = enemies[static_cast<std::size_t>(i + 1)].get();
        // An enemy that is gone or out of range uses up its position; the chain does not reach
        // further down the list to replace it.
        if (!enemy || !inRange(*enemy)) continue;
        if (bolt) bolt->AddPathPoint(enemy->CenterTransform().gameObject());
        // The reduction follows the list position, not the number of hits so far. At 0.2 per
        // chain, position 1 gets -0.2 and position 2 gets -0.4, even when position 1 was skipped.
        // It must be set before StrikeOne, which deals the damage.
        _chainDamageMod.value()->SetValue(-static_cast<float>(i + 1) * _damagePercentageReductionPerChain);
        StrikeOne(caster, *enemy);
    }
    // Without this the next strike's first hit would carry the last link's reduction.
    source.RemoveModifier(_chainDamageMod.value());
}

// The timer, the chain modifier and the followed caster are not declared here, as Awake, Begin and
// Run set them up.
void OrbTurretAttack::DeclareFields(Host::TypeBuilder<OrbTurretAttack>& t) {
    using Character::MoveFields::TemplateField;
    TemplateField(t, "_hitEffect", &OrbTurretAttack::_hitEffect);
    TemplateField(t, "_lightning", &OrbTurretAttack::_lightning);
    t.Field("_chainAttackPeriod", &OrbTurretAttack::_chainAttackPeriod)
        .Field("_chainTargetNumber", &OrbTurretAttack::_chainTargetNumber)
        .Field("_damagePercentageReductionPerChain", &OrbTurretAttack::_damagePercentageReductionPerChain)
        .Field("_range", &OrbTurretAttack::_range)
        .Field("_firePointGO", &OrbTurretAttack::_firePointGO)
        .Field(
            "_damageDealer", [](OrbTurretAttack& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
            [](const OrbTurretAttack& s) { return Damage::DealerData(s._damageDealer); });
}

// ---- ChainLightningTask ----

void ChainLightningTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    // Only capacity is reserved; the list may grow past it.
    _targets.reserve(GravityAncessionTask::kTargets);
    WarmLightningPools(_lightning, _hitEffect, OrbTurretAttack::kWarmPool);
}

void ChainLightningTask::StagehostDisable() {
    SkillTask::StagehostDisable();
    SetIsCompleted(false);
}

// The timer starts full, so the first Run already fires. The list starts empty, so only enemies
// whose enter is reported after this point are struck.
void ChainLightningTask::Begin() {
    SkillTask::Begin();
    FollowCasterStats(_damageDealer, _dealerFollows, Caster());
    _atkTimer = _chainAttackPeriod;
    _targets.clear();
}

void ChainLightningTask::End() {
    SkillTask::End();
    StopFollowingCaster(_damageDealer, _dealerFollows);
}

void ChainLightningTask::OnDestroy() {
    StopFollowingCaster(_damageDealer, _dealerFollows);
    SkillTask::OnDestroy();
}

// Each enter adds an entry, with no check for an actor already listed, and each exit takes one
// away. The two must stay paired for the list to match who is inside.
void ChainLightningTask::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Actor* caster = Caster();
    Host::GameObject* other = contact.otherGameObject.get();
    if (!caster || !other || !Host::Physics::MaskContains(caster->EnemyLayerMask(), contact.otherLayer)) return;
    if (Actor* actor = other->GetComponent<Actor>()) _targets.emplace_back(*actor);
}

// Needs neither the caster nor a layer check: an actor that was never listed is simply not found.
void ChainLightningTask::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    Host::GameObject* other = contact.otherGameObject.get();
    Actor* actor = other ? other->GetComponent<Actor>() : nullptr;
    if (!actor) return;
    const auto it = std::find(_targets.begin(), _targets.end(), Host::Handle<Actor>(*actor));
    if (it != _targets.end()) _targets.erase(it);
}

void ChainLightningTask::Run() {
    SkillTask::Run();
    _atkTimer = _atkTimer + Host::Time::deltaTime();
    // The timer also restarts when the list is empty, so an enemy entering just after that waits
    // almost a whole period.
    if (_atkTimer < _chainAttackPeriod) return;
    Actor* caster = Caster();
    for (const Host::Handle<Actor>& handle : _targets) {
        // Handles that no longer resolve are passed over and stay listed until the next Begin or
        // their exit.
        Actor* target = handle.get();
        if (!caster || !target) continue;
        // Each target gets a separate bolt from this object to its centre. A missing bolt does not
        // hold back the damage.
        if (auto* bolt = SpawnLightningBolt(_lightning, target->CachedTransform().position())) {
            bolt->AddPathPoint(gameObject());
            bolt->AddPathPoint(target->CenterTransform().gameObject());
        }
        _damageDealer.DealDamage(*caster, *target);
        SpawnLightningHitEffect(_hitEffect, *target);
    }
    _atkTimer = 0.f;
}

void ChainLightningTask::DeclareFields(Host::TypeBuilder<ChainLightningTask>& t) {
    using Character::MoveFields::TemplateField;
    TemplateField(t, "_hitEffect", &ChainLightningTask::_hitEffect);
    TemplateField(t, "_lightning", &ChainLightningTask::_lightning);
    t.Field("_chainAttackPeriod", &ChainLightningTask::_chainAttackPeriod)
        .Field(
            "_damageDealer", [](ChainLightningTask& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
            [](const ChainLightningTask& s) { return Damage::DealerData(s._damageDealer); });
}

// ---- GravityAncessionTask ----

void GravityAncessionTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    _targets.reserve(kTargets);
    _speedMods.reserve(kTargets);
}

// The lists are emptied before the collider is switched on, so enters caused by switching it on
// are kept.
void GravityAncessionTask::Begin() {
    SkillTask::Begin();
    _targets.clear();
    _speedMods.clear();
    _timer = 0.f;
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(true);
}

void GravityAncessionTask::Run() {
    SkillTask::Run();
    _timer = _timer + Host::Time::deltaTime();
    // Only marks the step as completed. Statuses and speed changes are undone in End.
    if (_timer >= _duration) SetIsCompleted(true);
}

// Finds what can be slowed and whose movement it is; callers compare the source with the caster to
// spare the caster's own objects. Enter and exit both use this search, so a change to its rules
// affects what is removed as well as what is added.
GravityAncessionTask::SpeedPart GravityAncessionTask::FindSpeedPart(Host::GameObject& object, int layer) const {
    using Tallowpine::Bullet2D::ISpeedMod;
    if (layer != 8 && layer != 9 && layer != 10) return {};
    ISpeedMod* mod = layer == 10 ? object.GetComponent<ISpeedMod>() : object.GetComponentInChildren<ISpeedMod>();
    // The interface is cast across to Behaviour because the handle holds that type; ChangeSpeed
    // casts it back.
    if (mod) return {Host::Handle<Host::Behaviour>(dynamic_cast<Host::Behaviour*>(mod)), mod->ModSource()};
    if (layer == 10) return {};
    // The hero's dash: its movement belongs to the hero it dashes.
    if (auto* dash = object.GetComponentInChildren<Character::DashState>()) {
        Actor* owner = dash->gameObject().GetComponentInParent<Actor>();
        return {Host::Handle<Host::Behaviour>(*dash), owner ? &owner->gameObject() : &dash->gameObject()};
    }
    return {};
}

// Every part receives the same shared modifier, so removal can name exactly the one that was
// added. Without a modifier the field still tracks parts but leaves their speed alone.
void GravityAncessionTask::ChangeSpeed(Host::Behaviour& part, const Tallowpine::Stat::StatModifierPtr& modifier, bool add) {
    if (!modifier) return;
    if (auto* mod = dynamic_cast<Tallowpine::Bullet2D::ISpeedMod*>(&part)) {
        if (add) mod->AddSpeedModifier(modifier);
        else mod->RemoveSpeedModifier(modifier);
    } else if (auto* dash = dynamic_cast<Character::DashState*>(&part)) {
        if (add) dash->AddSpeedModifier(modifier);
        else dash->RemoveSpeedModifier(modifier);
    }
}

void GravityAncessionTask::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Actor* caster = Caster();
    Host::GameObject* other = contact.otherGameObject.get();
    if (!caster || !other) return;
    // The enemy mask is tested first and this branch returns, so an object on an enemy layer gets
    // statuses and is never slowed, even on layer 8, 9 or 10.
    if (Host::Physics::MaskContains(caster->EnemyLayerMask(), contact.otherLayer)) {
        Actor* actor = other->GetComponent<Actor>();
        if (!actor) return;
        _targets.emplace_back(*actor);
        for (const Host::Handle<Host::GameObject>& statusTemplate : _statuses) {
            const Host::GameObject* t = statusTemplate.get();
            if (!t) continue;
            Character::StatusHandle status = actor->StatusEngine().AddStatus(caster, *t, true);
            if (Status::BaseStatus* s = status.get()) {
                // The tag is how exit and End find these statuses again, as no status handles are
                // kept.
                s->Tagger().RemoveTag(kTag);  // once, whatever the template carried
                s->Tagger().AddTag(kTag);
            }
        }
        return;
    }
    const SpeedPart part = FindSpeedPart(*other, contact.otherLayer);
    Host::Behaviour* component = part.component.get();
    // Parts that move for the caster are left at full speed.
    if (!component || part.source == &caster->gameObject()) return;
    _speedMods.emplace_back(*component);
    ChangeSpeed(*component, _speedModifier, true);
}

void GravityAncessionTask::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    Actor* caster = Caster();
    Host::GameObject* other = contact.otherGameObject.get();
    if (!caster || !other) return;
    // Must sort objects the same way as the enter callback, or statuses and modifiers would be
    // taken from the wrong kind of object.
    if (Host::Physics::MaskContains(caster->EnemyLayerMask(), contact.otherLayer)) {
        Actor* actor = other->GetComponent<Actor>();
        if (!actor) return;
        const auto it = std::find(_targets.begin(), _targets.end(), Host::Handle<Actor>(*actor));
        if (it != _targets.end()) _targets.erase(it);
        actor->StatusEngine().ClearStatuses(std::string_view(kTag), true);
        return;
    }
    const SpeedPart part = FindSpeedPart(*other, contact.otherLayer);
    Host::Behaviour* component = part.component.get();
    if (!component || part.source == &caster->gameObject()) return;
    const auto it = std::find(_speedMods.begin(), _speedMods.end(), part.component);
    if (it != _speedMods.end()) _speedMods.erase(it);
    ChangeSpeed(*component, _speedModifier, false);
}

// Undoes the effects for whatever is still inside; those that left were handled on exit. It works
// from the lists alone and so does not need the caster, and handles that no longer resolve are
// skipped.
void GravityAncessionTask::End() {
    SkillTask::End();
    for (const Host::Handle<Actor>& handle : _targets)
        if (Actor* actor = handle.get()) actor->StatusEngine().ClearStatuses(std::string_view(kTag), true);
    for (const Host::Handle<Host::Behaviour>& handle : _speedMods)
        if (Host::Behaviour* part = handle.get()) ChangeSpeed(*part, _speedModifier, false);
    _targets.clear();
    _speedMods.clear();
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

void GravityAncessionTask::DeclareFields(Host::TypeBuilder<GravityAncessionTask>& t) {
    using Character::MoveFields::ReadModifier;
    using Character::MoveFields::ReadTemplates;
    using Character::MoveFields::WriteModifier;
    using Character::MoveFields::WriteTemplates;
    using Self = GravityAncessionTask;
    // A _speedModifier that is not a JSON object reads as null, which ChangeSpeed treats as no
    // change of speed.
    t.Field(
         "_statuses", [](Self& s, const nlohmann::json& j) { ReadTemplates(s._statuses, j); },
         [](const Self& s) { return WriteTemplates(s._statuses); })
        .Field(
            "_speedModifier", [](Self& s, const nlohmann::json& j) { s._speedModifier = ReadModifier(j); },
            [](const Self& s) { return WriteModifier(s._speedModifier); })
        .Field("_duration", &Self::_duration)
        .Field("_collider", &Self::_collider);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::OrbTurretAttack, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ChainLightningTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::GravityAncessionTask, Framework::Skills::SkillTask);
