/*
 * Ties a summoned unit to its master: it reports the master's death, derives its stats from the
 * master's and walks it to the master's next area. The two attribute setters are alternatives that
 * write into the minion's stat group and only read the master's. The movement state works in two
 * parts: OnStartMovingNextWave prepares bound and destination, and Enter, Execute and Exit carry
 * out the walk.
 */
#include "game/battle/skills/active/Minion.h"

#include <nlohmann/json.hpp>

#include "game/battle/actors/Actor.h"
#include "game/core/CombatEvents.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"

namespace Framework::Skills {

// ---- Minion

Character::Actor* Minion::SummonMaster() const { return Master.get(); }

void Minion::OnEnable() {
    // Listens only between enable and disable; OnDisable drops the subscription, so a disabled
    // minion does not react.
    _zeroListener = Tallowpine::EventSystem::Subscription("hzero", Host::Callback<int>::Bind<&Minion::OnHealthZero>(*this));
}

void Minion::OnDisable() { _zeroListener.Reset(); }

void Minion::OnHealthZero(int instanceId) {
    // The event carries only an id, so it is matched against the master's game object, not its
    // Actor component. Without a master nothing matches.
    if (Character::Actor* master = Master.get(); master && master->gameObject().GetInstanceID() == instanceId)
        _onMasterDie.Invoke();
}

void Minion::DeclareFields(Host::TypeBuilder<Minion>& t) {
    t.Field("_master", &Minion::Master)
        .Field("SummonSkillId", &Minion::SummonSkillId);
    Host::EventField(t, "_onMasterDie", &Minion::_onMasterDie);
}

// ---- MinionAttributeOverride

void MinionAttributeOverride::SetAttributes(Character::Actor& minion, Character::Actor& master) {
    // A null list in the template means the minion keeps its own stats. An empty list is
    // different: the master's base values are still copied, with nothing replaced afterwards.
    if (!_hasOverrides) return;
    Attributes::IStatGroup& own = minion.Stats();
    const Attributes::IStatGroup& from = master.Stats();
    for (const Attributes::StatKey key : from.StatNames())
        if (own.HasStat(key)) own.SetBaseValue(key, from.GetBaseValue(key, 0.f));
    // Runs after the copy so that the overrides win: with a master's base of 120 and an entry of
    // 50, the minion ends at 50. Stats the minion lacks are skipped in both loops.
    for (const AttributeInspectorData& entry : _overrideAttributes) {
        const Attributes::StatKey key(entry.Name);
        if (own.HasStat(key)) own.SetBaseValue(key, entry.Value.BaseValue());
    }
}

void MinionAttributeOverride::DeclareFields(Host::TypeBuilder<MinionAttributeOverride>& t) {
    t.Field(
        "_overrideAttributes",
        [](MinionAttributeOverride& s, const nlohmann::json& j) {
            s._overrideAttributes.clear();
            // Remembers null apart from an empty array, since SetAttributes treats them
            // differently; the writer below gives null back for the same reason.
            s._hasOverrides = !j.is_null();
            if (!j.is_array()) return;
            for (const auto& e : j)
                s._overrideAttributes.push_back({e.value("Name", std::string()), Tallowpine::Stat::Stat(e.value("Value", 0.f))});
        },
        [](const MinionAttributeOverride& s) -> nlohmann::json {
            if (!s._hasOverrides) return nullptr;
            nlohmann::json list = nlohmann::json::array();
            for (const auto& e : s._overrideAttributes) list.push_back({{"Name", e.Name}, {"Value", e.Value.BaseValue()}});
            return list;
        });
}

// ---- MinionAttributePercentage

bool MinionAttributePercentage::IsIgnore(std::string_view key) const {
    if (!_hasIgnoreKeys) return false;
    for (const auto& keyword : _ignoreKeys)
        if (keyword.name() == key) return true;
    return false;
}

// Works in two modes. With an ignore list, even an empty one, it only rescales stats the minion
// already has. Without one it also adds missing stats and passes on the master's modifiers. The
// entries in `_mods` come last and replace the base value set before.
void MinionAttributePercentage::SetAttributes(Character::Actor& minion, Character::Actor& master) {
    Attributes::IStatGroup& own = minion.Stats();
    const Attributes::IStatGroup& from = master.Stats();
    for (const Attributes::StatKey key : from.StatNames()) {
        const float base = from.GetBaseValue(key, 0.f);
        if (_hasIgnoreKeys) {
            // The base value leaves the master's modifiers out: a base of 200 at a percentage of
            // 0.5 gives 100.
            if (!IsIgnore(key.name()) && own.HasStat(key)) own.SetBaseValue(key, base * _globalPercentage, false);
            continue;
        }
        if (own.HasStat(key)) {
            own.SetBaseValue(key, base * _globalPercentage, false);
        } else {
            // A stat new to the minion comes over with the master's full base and limits; the
            // percentage is not applied to it.
            own.AddStat(key, base, from.GetMinConstraint(key), from.GetMaxConstraint(key));
        }
        for (const auto& mod : from.GetModifiers(key))
            if (mod) own.AddModifier(key, mod, mod->Source);
    }
    for (const MinionAttributeModifier& entry : _mods) {
        const std::string_view name = entry.ModifierName.name();
        if (IsIgnore(name)) continue;
        const Attributes::StatKey key(name);
        // Taken from GetValue, not from the base: a master's value of 300 at 0.2 gives a base of
        // 60. Modifiers added above stay in place on top of it.
        own.SetBaseValue(key, from.GetValue(key, 0.f) * entry.Percentage);
    }
}

void MinionAttributePercentage::DeclareFields(Host::TypeBuilder<MinionAttributePercentage>& t) {
    t.Field("_globalPercentage", &MinionAttributePercentage::_globalPercentage)
        .Field(
            "_mods",
            [](MinionAttributePercentage& s, const nlohmann::json& j) {
                s._mods.clear();
                // A null value simply leaves the list empty, as iterating null JSON yields
                // nothing.
                for (const auto& e : j)
                    s._mods.push_back({Tallowpine::Localization::Keyword(e.value("ModifierName", std::string())),
                                       e.value("Percentage", 0.f)});
            },
            [](const MinionAttributePercentage& s) {
                nlohmann::json list = nlohmann::json::array();
                for (const auto& e : s._mods)
                    list.push_back({{"ModifierName", e.ModifierName.fullPath()}, {"Percentage", e.Percentage}});
                return list;
            })
        .Field(
            "_ignoreKeys",
            [](MinionAttributePercentage& s, const nlohmann::json& j) {
                s._ignoreKeys.clear();
                // Set for an empty array too, which alone switches SetAttributes to its narrower
                // mode.
                s._hasIgnoreKeys = !j.is_null();
                if (!j.is_array()) return;
                for (const auto& e : j) s._ignoreKeys.emplace_back(e.get<std::string>());
            },
            [](const MinionAttributePercentage& s) -> nlohmann::json {
                if (!s._hasIgnoreKeys) return nullptr;
                nlohmann::json list = nlohmann::json::array();
                for (const auto& k : s._ignoreKeys) list.push_back(k.fullPath());
                return list;
            });
}

// ---- MinionMoveNextWaveState

void MinionMoveNextWaveState::InitializeStateMachine() {
    TypedState::InitializeStateMachine();
    _minion = gameObject().GetComponent<Minion>();
}

// Reacts only to the minion's own master and does not enter the state itself; it must run before
// Execute, which walks to the `_dest` set here.
void MinionMoveNextWaveState::OnStartMovingNextWave(Character::Actor* actor) {
    Minion* minion = _minion.get();
    Character::Actor* self = gameObject().GetComponent<Character::Actor>();
    if (!minion || !actor || !self || minion->Master.get() != actor) return;
    _isMovingNextWave = true;
    Character::IMovementEngine& movement = self->MovementEngine();
    movement.SetUsingHorizontalBound(false);
    const Host::Bound2D& bound = actor->MovementEngine().MovementBound();
    movement.MovementBound() = bound;
    // The middle of the master's bound: YLow -2 and YHigh 4 give y = 1.
    _dest = Host::Vector3{bound.CenterX(), (bound.YLow + bound.YHigh) * 0.5f, 0.f};
}

void MinionMoveNextWaveState::Enter() {
    TypedState::Enter();
    // The same state object is entered again for later waves, so the time from the last walk must
    // go.
    _timer = 0.f;
}

void MinionMoveNextWaveState::Execute() {
    TypedState::Execute();
    Character::Actor* self = Machine();
    if (!self) return;
    self->AnimationEngine().ChangeAnimation("run", true, false);
    Character::IMovementEngine& movement = self->MovementEngine();
    movement.MoveTo(_dest.value());
    // Time counts only while inside the bound, and stepping out pauses it without a reset. With a
    // delay of 0.5 s and frames of 0.125 s, the fourth frame inside ends the state; a delay of 0
    // ends it on the first Execute, wherever the minion stands.
    if (movement.MovementBound().Contains(self->CachedTransform().position())) _timer = _timer + Host::Time::deltaTime();
    if (_timer >= _delayBackToDefault) self->BackToDefaultState();
}

void MinionMoveNextWaveState::Exit() {
    TypedState::Exit();
    _isMovingNextWave = false;
    if (Character::Actor* self = Machine()) {
        // Takes back the switch made in OnStartMovingNextWave; the bound copied from the master
        // stays.
        self->MovementEngine().SetUsingHorizontalBound(true);
        self->AnimationEngine().ChangeAnimation("idle", true, false);
    }
}

void MinionMoveNextWaveState::DeclareFields(Host::TypeBuilder<MinionMoveNextWaveState>& t) {
    t.Field("_delayBackToDefault", &MinionMoveNextWaveState::_delayBackToDefault);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::Minion, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::MinionAttributeOverride, Framework::Attributes::BaseMinionAttributeSetter);
HOST_REGISTER_TYPE(Framework::Skills::MinionAttributePercentage, Framework::Attributes::BaseMinionAttributeSetter);
HOST_REGISTER_TYPE(Framework::Skills::MinionMoveNextWaveState, Tallowpine::StateMachine::State);
