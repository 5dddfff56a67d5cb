#pragma once
// A summoned actor's side of a summon: its master and the skill that called it, the setters that
// give it its master's stats at spawn, and the state that walks it after its master into the next
// room.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/localization/Keyword.h"
#include "framework/stat/Stat.h"
#include "framework/state_machine/State.h"
#include "game/battle/actors/stats/LevelUpgraders.h"
#include "game/battle/combat/effects/HitEffectTargets.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/AuthoredEvent.h"
#include "host/math/Vector.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

inline constexpr int kNoSummonSkillId = -999;

class Minion : public Host::Behaviour, public Damage::ISummonedUnit {
public:
    Minion() = default;

    Host::Handle<Character::Actor> Master;      // none until a summon sets it
    Character::Actor* SummonMaster() const override;
    int SummonSkillId = kNoSummonSkillId;       // the id of the skill that summoned it
    Host::AuthoredEvent<>& OnMasterDie() { return _onMasterDie; }

    static void DeclareFields(Host::TypeBuilder<Minion>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealthZero(int instanceId);

    Host::AuthoredEvent<> _onMasterDie;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _zeroListener;
};

// A stat name and the stat whose base value replaces the minion's.
struct AttributeInspectorData {
    std::string Name;
    Tallowpine::Stat::Stat Value;
};

// The minion takes its master's base values, then the listed ones.
class MinionAttributeOverride : public Attributes::BaseMinionAttributeSetter {
public:
    MinionAttributeOverride() = default;
    void SetAttributes(Character::Actor& minion, Character::Actor& master) override;

    // Absent (no list at all) leaves the minion untouched.
    bool HasOverrides() const { return _hasOverrides; }
    void SetOverrides(std::vector<AttributeInspectorData> overrides) {
        _overrideAttributes = std::move(overrides);
        _hasOverrides = true;
    }

    static void DeclareFields(Host::TypeBuilder<MinionAttributeOverride>& t);

private:
    std::vector<AttributeInspectorData> _overrideAttributes;
    bool _hasOverrides = false;
};

struct MinionAttributeModifier {
    Tallowpine::Localization::Keyword ModifierName;
    float Percentage = 0.f;
};

// The minion takes a share of its master's base values, then shares of its master's final values.
class MinionAttributePercentage : public Attributes::BaseMinionAttributeSetter {
public:
    MinionAttributePercentage() = default;
    void SetAttributes(Character::Actor& minion, Character::Actor& master) override;
    // True when an ignore keyword's last segment is exactly `key`; false without a list.
    bool IsIgnore(std::string_view key) const;

    float GlobalPercentage() const { return _globalPercentage; }
    void SetGlobalPercentage(float value) { _globalPercentage = value; }
    const std::vector<MinionAttributeModifier>& Modifiers() const { return _mods; }
    void SetModifiers(std::vector<MinionAttributeModifier> mods) { _mods = std::move(mods); }
    void SetIgnoreKeys(std::vector<Tallowpine::Localization::Keyword> keys) {
        _ignoreKeys = std::move(keys);
        _hasIgnoreKeys = true;
    }

    static void DeclareFields(Host::TypeBuilder<MinionAttributePercentage>& t);

private:
    float _globalPercentage = 1.f;
    std::vector<MinionAttributeModifier> _mods;
    std::vector<Tallowpine::Localization::Keyword> _ignoreKeys;
    bool _hasIgnoreKeys = false;  // an empty list still counts as a list
};

// Walks a minion into its master's new bound when the master moves on to the next wave, then back
// to the default state once it has spent a while inside.
class MinionMoveNextWaveState : public Tallowpine::StateMachine::TypedState<Character::Actor> {
public:
    MinionMoveNextWaveState() = default;

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    // Starts the walk when `actor` is this minion's master.
    void OnStartMovingNextWave(Character::Actor* actor);

    bool IsMovingNextWave() const { return _isMovingNextWave; }
    Host::Vector3 Destination() const { return _dest; }

    static void DeclareFields(Host::TypeBuilder<MinionMoveNextWaveState>& t);

private:
    float _delayBackToDefault = 2.f;
    Host::RuntimeOnly<Host::Handle<Minion>> _minion;
    Host::RuntimeOnly<Host::Vector3> _dest;
    Host::RuntimeOnly<bool> _isMovingNextWave;
    Host::RuntimeOnly<float> _timer;
};

}  // namespace Framework::Skills
