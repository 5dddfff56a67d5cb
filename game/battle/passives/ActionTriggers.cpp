/*
 * Builds passive effects out of small parts that refer to one another. A root begins its listed
 * actions for an actor; triggers among them subscribe to combat events, test each event against
 * the owner kept from Begin, and begin their own children when it qualifies, while the Apply
 * actions change the owner's stats or the statuses it inflicts. Begin and End have to pair up,
 * since End takes back subscriptions, stat modifiers and running routines that Begin put in place.
 * Lists of children are read from JSON as template paths and held as handles, and a handle that
 * yields nothing is passed over.
 */
#include "game/battle/passives/ActionTriggers.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/status/StatusEngine.h"
#include "game/core/CombatEvents.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"

namespace Framework {

namespace {

using Character::Actor;
using Passive::StatModifierPtr;
using Passive::IsOwnHit;
using Passive::Subscription;

void ActionsBegin(const std::vector<Host::Handle<ActorAction>>& actions, Actor* owner) {
    for (const auto& action : actions)
        if (ActorAction* a = action.get()) a->Begin(owner);
}

void ActionsEnd(const std::vector<Host::Handle<ActorAction>>& actions, Actor* owner) {
    for (const auto& action : actions)
        if (ActorAction* a = action.get()) a->End(owner);
}

// The emptiness test makes an End without a matching Begin harmless, as pop_back on an empty
// vector is undefined behaviour.
void DropLastListener(ActionListeners& listeners) {
    if (!listeners.empty()) listeners.pop_back();
}

Host::Handle<Actor> HandleOf(Actor* owner) { return owner ? Host::Handle<Actor>(*owner) : Host::Handle<Actor>(); }

// Anything but an object gives empty data, and a missing "_modifier" gives a null one, which the
// actions below test for before touching the owner's stats. A "_attributeName" that is present but
// not a string makes the JSON library throw.
Attributes::ModifierData ActionModifierDataFromJson(const nlohmann::json& j) {
    if (!j.is_object()) return {};
    return Attributes::ModifierData(j.value("_attributeName", std::string()),
                                    j.contains("_modifier") ? Character::MoveFields::ReadModifier(j.at("_modifier")) : nullptr);
}

nlohmann::json ActionModifierDataToJson(const Attributes::ModifierData& data) {
    return {{"_attributeName", data.AttributeName()}, {"_modifier", Character::MoveFields::WriteModifier(data.Modifier())}};
}

// An authored list of actions, each named by its path in the template.
template <class T>
void ActionListField(Host::TypeBuilder<T>& t, std::vector<Host::Handle<ActorAction>> T::*member) {
    // Three callbacks make up the field: read paths into handles, write handles back as paths
    // relative to the component's root, and pass each handle through a remap so that it can be
    // pointed at another object.
    t.Field(
        "_actions",
        [member](T& s, const nlohmann::json& j, const Host::FieldContext& context) {
            auto& list = s.*member;
            // Clearing comes before the array test, so reading a value that is not an array leaves
            // an empty list instead of the earlier one.
            list.clear();
            if (!j.is_array()) return;
            for (const auto& path : j) {
                if (!path.is_string()) continue;
                Host::Transform& at = Host::detail::ResolveTemplatePath(context, path.get<std::string>());
                auto* action = at.gameObject().GetComponent<ActorAction>();
                // A path that leads to an object without an ActorAction stops the load with an
                // error naming the path, whereas an entry that is not a string is skipped
                // silently. An ActorActionRoot does not count, because it does not derive from
                // ActorAction.
                if (action == nullptr) throw std::runtime_error("no action at \"" + path.get<std::string>() + "\"");
                list.emplace_back(*action);
            }
        },
        [member](const T& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& action : s.*member) out.push_back(Host::detail::PathFromRoot(s, action.id()));
            return out;
        },
        [member](T& s, const Host::HandleRemap& remap) {
            for (auto& action : s.*member) remap.Remap(action);
        });
}

template <class T>
void ActionModifierDataField(Host::TypeBuilder<T>& t, const char* name, Attributes::OwnModifierData T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ActionModifierDataFromJson(j); },
        [member](const T& s) { return ActionModifierDataToJson(s.*member); });
}

}  // namespace

// ---- root and trigger frame

void ActorActionRoot::Begin(Actor* owner) {
    // Kept before the actions begin, so Owner() already answers if one of them asks the root while
    // it is beginning.
    _owner = HandleOf(owner);
    ActionsBegin(_actions, owner);
}

void ActorActionRoot::End(Actor* owner) { ActionsEnd(_actions, owner); }

void ActorActionRoot::DeclareFields(Host::TypeBuilder<ActorActionRoot>& t) { ActionListField(t, &ActorActionRoot::_actions); }


// Children get the owner from the trigger's last Begin, read through its handle at the time of the
// event and not from the event's arguments.
void ActorTrigger::BeginChildren() { ActionsBegin(_actions, Owner()); }
void ActorTrigger::EndChildren() { ActionsEnd(_actions, Owner()); }
void ActorTrigger::DeclareFields(Host::TypeBuilder<ActorTrigger>& t) { ActionListField(t, &ActorTrigger::_actions); }

// ---- triggers

void TriggerOnChargeUp::Begin(Actor* owner) {
    KeepOwner(owner);
    _listeners.emplace_back(Character::HeroEvents::ChargeUp,
                            Host::Callback<Character::PlayerActor*, ChargeNode*>::Bind<&TriggerOnChargeUp::OnChargeUp>(*this));
}

void TriggerOnChargeUp::End(Actor*) { DropLastListener(_listeners); }

void TriggerOnChargeUp::OnChargeUp(Character::PlayerActor* hero, ChargeNode*) {
    // The null test has to stay: once the owner's handle yields null, a null hero would compare
    // equal to it and begin the children for nobody.
    if (hero != nullptr && static_cast<Actor*>(hero) == Owner()) BeginChildren();
}

void TriggerOnDistance::Begin(Actor* owner) {
    KeepOwner(owner);
    _listeners.emplace_back(Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&TriggerOnDistance::AfterHit>(*this));
}

void TriggerOnDistance::End(Actor*) { DropLastListener(_listeners); }

void TriggerOnDistance::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult hitResult) {
    // IsOwnHit comes before the distance test because the next line dereferences both actors.
    if (!hitResult.Success() || !IsOwnHit(Owner(), attacker, defender)) return;
    // DistanceHolds receives the squared distance next to _distance as authored; _above picks
    // which side of the limit counts.
    if (Passive::DistanceHolds(Passive::SquaredDistance(*attacker, *defender), _distance, _above)) BeginChildren();
}

void TriggerOnDistance::DeclareFields(Host::TypeBuilder<TriggerOnDistance>& t) {
    t.Field("_distance", &TriggerOnDistance::_distance).Field("_above", &TriggerOnDistance::_above);
}

void TriggerOnHit::Begin(Actor* owner) {
    KeepOwner(owner);
    _listeners.emplace_back(Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&TriggerOnHit::AfterHit>(*this));
}

void TriggerOnHit::End(Actor*) { DropLastListener(_listeners); }

void TriggerOnHit::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult hitResult) {
    if (!hitResult.Success() || !IsOwnHit(Owner(), attacker, defender)) return;
    // The defender must carry all the listed tags: with a filter of two, a target that has just
    // one of them begins nothing. An empty filter lets every successful own hit through.
    for (const auto& tag : _tagFilter)
        if (!defender->Tags().HasTag(tag)) return;
    BeginChildren();
}

void TriggerOnHit::DeclareFields(Host::TypeBuilder<TriggerOnHit>& t) { t.Field("_tagFilter", &TriggerOnHit::_tagFilter); }

void TriggerOnTargetHpThreshold::Begin(Actor* owner) {
    KeepOwner(owner);
    // Two subscriptions bracket a hit, one before its damage is worked out and one at its result.
    // End therefore drops two, and the counts must change together.
    _listeners.emplace_back(Damage::Events::BeginCalculation,
                            Damage::BeginCalculationCallback::Bind<&TriggerOnTargetHpThreshold::BeforeHit>(*this));
    _listeners.emplace_back(Damage::Events::DamageResult,
                            Damage::DamageResultCallback::Bind<&TriggerOnTargetHpThreshold::AfterHit>(*this));
}

void TriggerOnTargetHpThreshold::End(Actor*) {
    DropLastListener(_listeners);
    DropLastListener(_listeners);
}

void TriggerOnTargetHpThreshold::BeforeHit(Actor* attacker, Actor* defender, Damage::DamageSource&) {
    if (!IsOwnHit(Owner(), attacker, defender)) return;
    // Overwritten at the start of each own hit, so the answer belongs to the hit in progress.
    // Children begin here, ahead of the damage calculation, to be in force while it runs.
    _valid = Passive::ShareHolds(Passive::HealthShare(*defender), _healthPercentage, _above);
    if (_valid) BeginChildren();
}

// Success is deliberately not asked for: children begun in BeforeHit must end even when the hit
// came to nothing, or their effect would carry over to later hits.
void TriggerOnTargetHpThreshold::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult) {
    if (!IsOwnHit(Owner(), attacker, defender) || !_valid) return;
    // Cleared so that a further result without a new BeforeHit cannot end the children a second
    // time.
    _valid = false;
    EndChildren();
}

void TriggerOnTargetHpThreshold::DeclareFields(Host::TypeBuilder<TriggerOnTargetHpThreshold>& t) {
    t.Field("_healthPercentage", &TriggerOnTargetHpThreshold::_healthPercentage)
        .Field("_above", &TriggerOnTargetHpThreshold::_above);
}

// ---- actions

void ApplyStatModifier::Begin(Actor* owner) {
    const Attributes::ModifierData& data = _modifierData;
    // The action passes itself as the modifier's source. Without an owner or a modifier both Begin
    // and End do nothing, so the pair stays balanced.
    if (owner && data.Modifier()) owner->Stats().AddModifier(data.AttributeKey(), data.Modifier(), this);
}

void ApplyStatModifier::End(Actor* owner) {
    const Attributes::ModifierData& data = _modifierData;
    // Removal names the same key and the same modifier object that Begin added, so neither may be
    // swapped while the action is in force.
    if (owner && data.Modifier()) owner->Stats().RemoveModifier(data.AttributeKey(), data.Modifier());
}

void ApplyStatModifier::DeclareFields(Host::TypeBuilder<ApplyStatModifier>& t) {
    ActionModifierDataField(t, "_modifierData", &ApplyStatModifier::_modifierData);
}

void ApplyStatusDurationModifier::Begin(Actor* owner) {
    _owner = HandleOf(owner);
    _listeners.emplace_back(Status::Events::AddStatus,
                            Status::AddStatusCallback::Bind<&ApplyStatusDurationModifier::OnAddStatus>(*this));
}

void ApplyStatusDurationModifier::End(Actor*) { DropLastListener(_listeners); }

void ApplyStatusDurationModifier::OnAddStatus(Actor* source, Actor*, Status::BaseStatus* status) {
    // The source is checked for null first because an owner that is gone also reads as null, and
    // the two would match.
    if (source == nullptr || source != _owner.get() || status == nullptr || !_modifier.value()) return;
    // The name comes from the status's runtime class. A class derived from a listed one has
    // another name, so it is not exempt and still gets the duration modifier.
    const std::string type = Host::TypeRegistry::ShortName(typeid(*status));
    for (const auto& kept : _statusTypes)
        if (kept == type) return;
    status->AddDurationModifier(_modifier.value());
}

void ApplyStatusDurationModifier::DeclareFields(Host::TypeBuilder<ApplyStatusDurationModifier>& t) {
    t.Field("_statusTypes", &ApplyStatusDurationModifier::_statusTypes);
    t.Field(
        "_modifier",
        [](ApplyStatusDurationModifier& s, const nlohmann::json& j) { s._modifier = Character::MoveFields::ReadModifier(j); },
        [](const ApplyStatusDurationModifier& s) { return Character::MoveFields::WriteModifier(s._modifier.value()); });
}

void ApllyStackableStatOnKill::Begin(Actor* owner) {
    _owner = HandleOf(owner);
    // The modifier goes onto the owner once, here; kills and expiry afterwards change its value in
    // place, and no further modifiers are added per stack.
    _listeners.emplace_back(Damage::Events::KilledBy, Damage::DamageResultCallback::Bind<&ApllyStackableStatOnKill::OnKilled>(*this));
    const Attributes::ModifierData& data = _buffData;
    if (owner && data.Modifier()) owner->Stats().AddModifier(data.AttributeKey(), data.Modifier(), this);
    _timingCor = Passive::StartPerkRoutine<ApllyStackableStatOnKill, &ApllyStackableStatOnKill::Tick>(*this);
}

void ApllyStackableStatOnKill::End(Actor*) {
    DropLastListener(_listeners);
    // The routine is stopped before the modifier is taken off, so Tick no longer runs for an
    // action that has ended.
    _timingCor.Kill();
    const Attributes::ModifierData& data = _buffData;
    // Uses the owner remembered from Begin, not the argument, and skips the stats if that actor no
    // longer exists.
    if (Actor* owner = _owner.get(); owner && data.Modifier()) owner->Stats().RemoveModifier(data.AttributeKey(), data.Modifier());
}

void ApllyStackableStatOnKill::OnKilled(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult) {
    // At the cap a kill changes nothing at all, the timer included.
    if (!IsOwnHit(_owner.get(), attacker, defender) || _currentStack >= _maxStack) return;
    _active = true;
    _timer = 0.f;
    _currentStack = _currentStack + 1;
    const Attributes::ModifierData& data = _buffData;
    // The value is computed from the stack count, not added to the old value. With _buffPercentage
    // 0.05, the third kill sets 0.05 * 3 = 0.15.
    Passive::SetValueOf(data.Modifier(), _buffPercentage * static_cast<float>(_currentStack));
}

// Runs down one shared timer, which each counted kill sets back to zero. With _duration 5, five
// seconds without a counted kill drop all stacks at once, not one by one. While no stack is active
// it leaves the timer alone.
double ApllyStackableStatOnKill::Tick() {
    if (!_active) return 0.0;
    _timer = _timer + Host::Time::deltaTime();
    if (_timer >= _duration) {
        _active = false;
        _timer = 0.f;
        _currentStack = 0;
        const Attributes::ModifierData& data = _buffData;
        Passive::SetValueOf(data.Modifier(), 0.f);
    }
    return 0.0;
}

void ApllyStackableStatOnKill::DeclareFields(Host::TypeBuilder<ApllyStackableStatOnKill>& t) {
    t.Field("_duration", &ApllyStackableStatOnKill::_duration)
        .Field("_maxStack", &ApllyStackableStatOnKill::_maxStack)
        .Field("_buffPercentage", &ApllyStackableStatOnKill::_buffPercentage);
    ActionModifierDataField(t, "_buffData", &ApllyStackableStatOnKill::_buffData);
}

void ApplyCritChanceOvertime::Begin(Actor* owner) {
    _owner = HandleOf(owner);
    _listeners.emplace_back(Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&ApplyCritChanceOvertime::AfterHit>(*this));
    // A fresh modifier per Begin, already worth one step of _buffPercentage. The action keeps a
    // shared pointer to it so that Grow and AfterHit can change the value while it sits in the
    // owner's stats.
    _mod = std::make_shared<Tallowpine::Stat::StatModifier>(_buffPercentage, Passive::StatModType::PercentAdd, this);
    if (owner) owner->Stats().AddModifier("CritChance", _mod, this);
    _growthCor = Passive::StartPerkRoutine<ApplyCritChanceOvertime, &ApplyCritChanceOvertime::Grow>(*this);
}

void ApplyCritChanceOvertime::End(Actor*) {
    DropLastListener(_listeners);
    _growthCor.Kill();
    if (Actor* owner = _owner.get(); owner && _mod) owner->Stats().RemoveModifier("CritChance", _mod);
}

// Adds one step and hands _period back to the routine. With _buffPercentage 0.02 the value goes
// 0.02, 0.04, 0.06 and on, with no upper limit here, until a critical hit sets it to 0; the next
// step then brings it to 0.02.
double ApplyCritChanceOvertime::Grow() {
    if (_mod) _mod->SetValue(_mod->Value() + _buffPercentage);
    return _period;
}

void ApplyCritChanceOvertime::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult hitResult) {
    // Only the owner's own successful critical hit resets the bonus. The modifier stays in the
    // stats at zero, so growth goes on from there without being added again.
    if (IsOwnHit(_owner.get(), attacker, defender) && hitResult.Success() && hitResult.Critical() && _mod) _mod->SetValue(0.f);
}

void ApplyCritChanceOvertime::DeclareFields(Host::TypeBuilder<ApplyCritChanceOvertime>& t) {
    t.Field("_buffPercentage", &ApplyCritChanceOvertime::_buffPercentage).Field("_period", &ApplyCritChanceOvertime::_period);
}

}  // namespace Framework

// Each class is registered with its base, and a base stands above the classes that name it.
HOST_REGISTER_TYPE(Framework::ActorAction, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ActorActionRoot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::ActorTrigger, Framework::ActorAction);
HOST_REGISTER_TYPE(Framework::TriggerOnChargeUp, Framework::ActorTrigger);
HOST_REGISTER_TYPE(Framework::TriggerOnDistance, Framework::ActorTrigger);
HOST_REGISTER_TYPE(Framework::TriggerOnHit, Framework::ActorTrigger);
HOST_REGISTER_TYPE(Framework::TriggerOnTargetHpThreshold, Framework::ActorTrigger);
HOST_REGISTER_TYPE(Framework::ApplyStatModifier, Framework::ActorAction);
HOST_REGISTER_TYPE(Framework::ApplyStatusDurationModifier, Framework::ActorAction);
HOST_REGISTER_TYPE(Framework::ApllyStackableStatOnKill, Framework::ActorAction);
HOST_REGISTER_TYPE(Framework::ApplyCritChanceOvertime, Framework::ActorAction);
