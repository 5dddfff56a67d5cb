#pragma once
// The hero's states with a cooldown (the dash, the weapon switch and the weapon skills), the bases
// every named move is built on, the base types the attack states register under, and the
// skill-slot markers.

#include <memory>
#include <typeindex>

#include "framework/stat/Stat.h"
#include "framework/stat/StatModifier.h"
#include "framework/tags/Tagger.h"
#include "game/battle/actors/states/BaseCharacterState.h"
#include "game/core/engines/CountedLock.h"
#include "host/deferred/RoutineHandle.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework::Character {

class BaseSkillState : public BaseCharacterState {
public:
    BaseSkillState();
    // A copy keeps the template's cooldown and id; its modifier and timer start fresh.
    ~BaseSkillState() override;

    int SkillId = 0;
    Host::RuntimeOnly<bool> IsCooldowning;
    bool DisableCooldown = false;

    Tallowpine::Stat::Stat& Cooldown() { return _cooldown; }
    const Tallowpine::Stat::Stat& Cooldown() const { return _cooldown; }
    // The scene writes the skill's base cooldown here before the hero initializes its states.
    void SetCooldown(float seconds) { _cooldown.SetBaseValue(seconds); }
    Tallowpine::Tag::Tagger& SkillTagger() { return _tagger; }

    // Remaining seconds, within [0, the cooldown's value].
    float CooldownTimer() const;
    // CooldownTimer over the cooldown's value; 0 for a skill without cooldown.
    float RemaningCooldownProgress() const;

    // Adds the hero's cooldown reduction ("CdMod") to the cooldown and follows its changes.
    void InitializeStateMachine() override;
    // Starts the cooldown (unless disabled) and announces "castskill".
    void Enter() override;
    // The full cooldown from now; a running one starts over.
    void StartCooldowning();
    virtual void SetUpgradeValue(float value) = 0;

    static void DeclareFields(Host::TypeBuilder<BaseSkillState>& builder);

protected:
    void OnDestroy() override;

    Tallowpine::Tag::Tagger _tagger;
    Host::CopiedBy<Tallowpine::Stat::Stat, &Tallowpine::Stat::Stat::WithoutModifiers> _cooldown;
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _cooldownModifier;
    Host::RuntimeOnly<float> _cooldownTimer;

private:
    void OnCooldownReductionChanged(float cdMod);
    void StopListening();
    Host::RuntimeOnly<Host::RoutineHandle> _cooldownRoutine;
    Host::RuntimeOnly<Host::Handle<Actor>> _listenedActor;
};

// What every named move does while it runs: the hero is immune to crowd control, takes no new
// status and, outside the arena, no damage. Leaving writes those off rather than restoring them,
// so a move also ends an invincibility or a status lock set directly by someone else; holds that
// other holders took on the counted locks stay theirs.
class SharedSkillState : public BaseSkillState {
public:
    void Enter() override;
    void Exit() override;

protected:
    // Runs after the cooldown and "castskill" and before the lock: a move gives itself its own
    // statuses here, while the status engine still takes them.
    virtual void ApplySelfStatuses() {}
    // Gives back the entry's invincibility before the move ends (a shot's hit moment).
    void EndInvincibility();

private:
    LockHolds _holds;  // the status lock and the invincibility, from Enter to Exit
};

// The Fighter's moves cost health when they start, paid before the move's invincibility and never
// below 2 health points.
class FighterSkillState : public SharedSkillState {
public:
    float HealthCostPercentage = 0.05f;
    void Enter() override;
    static void DeclareFields(Host::TypeBuilder<FighterSkillState>& builder);
};

// The hero's attack states (each weapon's basic, jump and landing attack) live with the weapon
// moves in game/battle/moves, which builds on the actors and on the hits. The character states ask
// for them by these keys, the states' own types, which that area defines.
class BasicAttackState;
class BaseJumpAttackState;
class BaseLandingAttackState;
template <class AttackState> std::type_index AttackStateKey();
template <> std::type_index AttackStateKey<BasicAttackState>();
template <> std::type_index AttackStateKey<BaseJumpAttackState>();
template <> std::type_index AttackStateKey<BaseLandingAttackState>();

// Skill states that can be cast again within a window.
class IRecastableSkill {
public:
    virtual ~IRecastableSkill() = default;
    virtual bool IsRecastCooldowning() const = 0;
    virtual float RecastTimerPercentage() const = 0;  // 0 to 1
};

// The hero's skill slots 1 to 3 and the ultimate: a skill state is registered under one of these.
class IFirstSkill {
public:
    virtual ~IFirstSkill() = default;
};
class ISecondSkill {
public:
    virtual ~ISecondSkill() = default;
};
class IThirdSkill {
public:
    virtual ~IThirdSkill() = default;
};
class IFourthSkill {
public:
    virtual ~IFourthSkill() = default;
    // The arena starts both heroes' ultimates cooling down.
    virtual void ForceStartingCooldown() = 0;
};

}  // namespace Framework::Character
