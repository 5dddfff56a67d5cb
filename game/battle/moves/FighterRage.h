#pragma once
// The Fighter's rage: a roar shielded from harm, then, once the roar has played through, a timed
// rage raising "AttackSpeed" and "Damage" and tagging the hero "FighterRage" while it drains a share
// of the hero's maximum health every tick, until its time is up or health falls to a threshold.
// The rage runs after the move has left, while the hero is open to hits.

#include <string>

#include "game/battle/moves/NamedMove.h"
#include "host/deferred/RoutineHandle.h"

namespace Framework::Character {

class FighterRage : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr const char* kRageTag = "FighterRage";

    FighterRage() { _screamSound = "SFX_Fighter_War Cry Voice"; }

    // Seconds of rage left; 0 while no rage runs.
    float BuffCooldown() const { return buffCooldown; }

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    // Twice each authored modifier plus value / 100, once, after the build.
    void SetUpgradeValue(float value) override;
    // The drain: `damage` straight off the hero's health as RAW, announced as a critical hit of
    // the hero on itself.
    void DealDamageToPlayer(float damage);

    static void DeclareFields(Host::TypeBuilder<FighterRage>& builder);

protected:
    void Finish() override;
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event&) override {}
    void OnOtherEvent(const Host::Skeleton::Event& e) override;
    void OnDestroy() override;

    std::string _voiceSound;
    Tallowpine::Stat::OwnModifierPtr atkSpeedBuff;
    Tallowpine::Stat::OwnModifierPtr atkDamageBuff;
    float hpLostPerSecond = 0.01f;
    float stopHpLostAtPercent = 0.1f;
    float buffTime = 5.f;
    float healthTick = 1.f;

private:
    void StartRage();
    void EndRage();

    Host::RuntimeOnly<const Host::Skeleton::EventData*> _voiceEventData;
    Host::RuntimeOnly<float> buffCooldown;
    Host::RuntimeOnly<bool> _raging;
    Host::RuntimeOnly<Host::RoutineHandle> _rageRoutine;
    LockHolds _roarHolds;  // the status lock and the invincibility of the roar
};

}  // namespace Framework::Character
