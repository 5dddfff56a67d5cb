/*
 * Shields an actor, or strips its shield, for as long as a status runs. StartStatus remembers the
 * parent actor or its health and takes an immunity or a lock, and End gives the same thing back.
 * Effects that other code may undo, such as class immunities, the hurt flag, the collider and the
 * transparency, are set again in Execute every frame. The front guard and the invisibility also
 * react to hit or cast callbacks, which test IsRunning before acting. The type void stands for "no
 * class" wherever a status class is read from data.
 */
#include "game/battle/status/ProtectionStatuses.h"

#include <nlohmann/json.hpp>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/core/CombatEvents.h"
#include "game/battle/combat/Health.h"
#include "game/core/IDamageCalculator.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/status/ControlStatuses.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"

namespace Framework::Status {

namespace {

using Tallowpine::EventSystem::Subscription;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

constexpr const char* kDmgReduction = "DmgReduction";
constexpr float kFrontReduction = 10.f;
constexpr float kInvisibleAlpha = 0.1f;

// A status class named in data by its registered type name; none (logged) when unknown.
std::type_index ClassNamed(const nlohmann::json& name, const char* owner) {
    // The name must be a JSON string, since get throws on another type; the reader of a single
    // class tests for that first. An unknown name is logged and comes back as void, which Known
    // rejects.
    const auto text = name.get<std::string>();
    if (const auto* info = Host::TypeRegistry::Find(text)) return info->type;
    std::string message = owner;
    message += ": unknown status class ";
    message += text;
    Host::Log::Error(message);
    return typeid(void);
}

// Void is written as null, which the single-class reader turns back into void, so an unset class
// survives saving and loading.
nlohmann::json NameOf(std::type_index type) {
    return type == std::type_index(typeid(void)) ? nlohmann::json() : nlohmann::json(Host::TypeRegistry::ShortName(type));
}

bool Known(std::type_index type) { return type != std::type_index(typeid(void)); }

// Only when no entry is left (someone else's release took ours): a class still immune gets none.
void Rearm(Actor& actor, std::type_index type) {
    // Adding an entry every frame would pile up more of them than the single release in End takes
    // away, so the immunity is tested first.
    auto& engine = actor.StatusEngine();
    if (!engine.IsImmune(type)) engine.SetImmune(type, true);
}

}  // namespace

// ---- class immunities

void ImmuneStatusType::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    if (auto* actor = _actor.get(); actor && Known(type)) actor->StatusEngine().SetImmune(type, true);
}

// Another status ending may have removed the immunity this one still needs; it is back by the next
// frame step.
void ImmuneStatusType::Execute() {
    if (auto* actor = _actor.get(); actor && Known(type)) Rearm(*actor, type);
}

void ImmuneStatusType::End() {
    if (auto* actor = _actor.get(); actor && Known(type)) actor->StatusEngine().SetImmune(type, false);
}

void ImmuneStatusType::DeclareFields(Host::TypeBuilder<ImmuneStatusType>& t) {
    t.Field(
        "_type",
        [](ImmuneStatusType& s, const nlohmann::json& j) {
            // Null or any other non-string value leaves the class unset, and the start, the frame
            // step and the end then all do nothing.
            s.type = j.is_string() ? ClassNamed(j, "ImmuneStatusType") : std::type_index(typeid(void));
        },
        [](const ImmuneStatusType& s) { return NameOf(s.type); });
}

void ImmuneStatusTypes::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    auto* actor = _actor.get();
    if (!actor) return;
    // Sets one entry per list element and End releases one per element, so a class listed twice
    // stays balanced.
    for (const auto& type : types) actor->StatusEngine().SetImmune(type, true);
}

void ImmuneStatusTypes::Execute() {
    auto* actor = _actor.get();
    if (!actor) return;
    for (const auto& type : types) Rearm(*actor, type);
}

void ImmuneStatusTypes::End() {
    auto* actor = _actor.get();
    if (!actor) return;
    for (const auto& type : types) actor->StatusEngine().SetImmune(type, false);
}

void ImmuneStatusTypes::DeclareFields(Host::TypeBuilder<ImmuneStatusTypes>& t) {
    t.Field(
        "_type",
        [](ImmuneStatusTypes& s, const nlohmann::json& j) {
            // Replaces whatever the list held before instead of adding to it. Unknown names are
            // logged and dropped: three names with one unknown give two entries.
            s.types.clear();
            for (const auto& name : j) {
                const auto type = ClassNamed(name, "ImmuneStatusTypes");
                if (Known(type)) s.types.push_back(type);
            }
        },
        [](const ImmuneStatusTypes& s) {
            nlohmann::json names = nlohmann::json::array();
            for (const auto& type : s.types) names.push_back(NameOf(type));
            return names;
        });
}

// ---- tag immunity

void ImmuneStatusTag::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // The release in End passes the tag again, so it must not change while the status runs. Unlike
    // the class immunities, this one isn't renewed each frame.
    if (auto* actor = _actor.get()) actor->StatusEngine().SetImmune(std::string_view(tag), true);
}

void ImmuneStatusTag::End() {
    if (auto* actor = _actor.get()) actor->StatusEngine().SetImmune(std::string_view(tag), false);
}

void ImmuneStatusTag::DeclareFields(Host::TypeBuilder<ImmuneStatusTag>& t) { t.Field("_tag", &ImmuneStatusTag::tag); }

// ---- taunt immunity

void Purity::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // Names the taunt class at compile time, so no data field or registry lookup is involved.
    if (auto* actor = _actor.get()) actor->StatusEngine().SetImmune<Taunt>(true);
}

void Purity::End() {
    if (auto* actor = _actor.get()) actor->StatusEngine().SetImmune<Taunt>(false);
}

// ---- hurt reaction

void ImmuneHurt::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    if (auto* actor = _actor.get()) actor->SetIsHurt(false);
}

void ImmuneHurt::Execute() {
    // Only the flag is cleared; a hurt status isn't stopped or refused here. Nothing is held, so
    // there is nothing to undo at the end.
    if (auto* actor = _actor.get()) actor->SetIsHurt(false);
}

// ---- front damage

ImmuneFrontDamage::ImmuneFrontDamage() : _mod(std::make_shared<StatModifier>(kFrontReduction, StatModType::Flat, this)) {}

// Makes its own modifier instead of sharing the other's, because a modifier carries the status it
// came from and this one must name the copy.
ImmuneFrontDamage::ImmuneFrontDamage(const ImmuneFrontDamage& other)
    : BaseStatus(other),
      Damage::IHitListener(other),
      _mod(std::make_shared<StatModifier>(kFrontReduction, StatModType::Flat, this)) {}

// Runs for a damage calculation and adds the modifier as a temporary one, so no removal is needed
// here. An attacker in front of the defender meets a flat 10 more reduction; one behind it changes
// nothing.
void ImmuneFrontDamage::OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource&) {
    if (!IsRunning() || attacker == nullptr || defender == nullptr || defender != Target()) return;
    if (!Character::MovementEngineExtension::IsInFrontOf(attacker->MovementEngine(), defender->MovementEngine())) return;
    defender->DamageCalculator().AddDefenderTemporaryModifier(kDmgReduction, _mod);
}

// ---- invincibility

void Invincible::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // The hold is kept in _holds, so End gives back this status's own claim without needing the
    // actor.
    if (auto* actor = _actor.get()) actor->HoldLocks(_holds, {Character::LockKind::Invincible});
}

void Invincible::End() { _holds.Release(); }

void RemoveInvincible::StartStatus() {
    BaseStatus::StartStatus();
    // Looks for the health upwards from the status's own object and takes the lock from it
    // directly. Without a health nothing is taken, and the release has nothing to give back.
    auto* health = gameObject().GetComponentInParent<Character::BaseHealth>(true);
    _health = health ? Host::Handle<Character::BaseHealth>(*health) : Host::Handle<Character::BaseHealth>();
    if (health) _holds.Take(health->VulnerableLock());
}

void RemoveInvincible::End() { _holds.Release(); }

// ---- zombie

void Zombie::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    auto* actor = _actor.get();
    if (!actor) return;
    actor->HoldLocks(_holds, {Character::LockKind::Invincible, Character::LockKind::Status});
    // The finder may not exist, for instance outside a running battle, and the actor then needs no
    // removal.
    if (auto* finder = Character::GlobalTargetFinder::Instance()) finder->Remove(*actor);
}

void Zombie::Execute() {
    // Switched off every frame, so a collider that other code turns on again is off after the next
    // step.
    if (auto* actor = _actor.get()) actor->SetActiveCollider(false);
}

// The actor stays out of the targeting register: it joins again only by entering its area anew.
void Zombie::End() {
    auto* actor = _actor.get();
    if (!actor) return;
    _holds.Release();
    actor->SetActiveCollider(true);
}

// ---- invisibility

void Invisible::OnEnable() {
    // Listening follows the enabled state, so casts can arrive before the start or after the end;
    // OnCast filters those out.
    _cast = Subscription(Skills::Events::Cast, Skills::SkillCallback::Bind<&Invisible::OnCast>(*this));
}

void Invisible::OnDisable() {
    _cast.Reset();
}

void Invisible::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

void Invisible::Execute() {
    if (auto* actor = _actor.get()) actor->GraphicEngine().SetGraphicAlpha(kInvisibleAlpha);
}

void Invisible::End() {
    // Returns to full opacity, not to the value from before the start.
    if (auto* actor = _actor.get()) actor->GraphicEngine().SetGraphicAlpha(1.f);
}

void Invisible::OnHitTag(Actor*, Actor* defender, int) {
    auto* actor = _actor.get();
    // Being hit is enough, whoever the attacker is. The actor is tested for null first so that a
    // missing actor can't match a missing defender.
    if (IsRunning() && actor && actor == defender) Stop();
}

void Invisible::OnCast(Actor* caster, Skills::BaseSkill*) {
    auto* actor = _actor.get();
    // Any cast by the hidden actor reveals it, whichever skill it is.
    if (IsRunning() && actor && actor == caster) Stop();
}

}  // namespace Framework::Status

// ClassNamed finds classes through this registry, so a status must be registered before data can
// name it in an immunity.
HOST_REGISTER_TYPE(Framework::Status::ImmuneStatusType, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ImmuneStatusTypes, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ImmuneStatusTag, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Purity, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ImmuneHurt, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ImmuneFrontDamage, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Invincible, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::RemoveInvincible, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Zombie, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Invisible, Framework::Status::BaseStatus);
