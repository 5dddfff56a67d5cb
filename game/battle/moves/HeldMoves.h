#pragma once
// Named moves that keep listening to the controls while they run: the charged blow, held to climb
// its levels of damage and released by the attack button or at the top, and the blade vortex, a
// timed spin hitting around the hero every period while the joystick steers it.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/NamedMove.h"

namespace Framework::Character {

// Hold phase: level k (of `_numberOfCharges`, 0 included) after k periods, each level's bonus on
// the hero's "Damage"; one more period at the top, or the Attack control, starts the release,
// which strikes with the bonus reached. `_animation` is the release animation.
class ChargedBlow : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    // Read and written by the AI's action node: whether the release has begun.
    bool ReleaseAttack() const { return _releaseAttack; }
    void SetReleaseAttack(bool release) { _releaseAttack = release; }
    // The level reached as a percentage of the level count (never 100: release starts over at 0).
    float ChargeCounterPercentage() const;
    int ChargeCounter() const { return _chargeCounter; }
    float CurrentBonus() const { return _buffMod.value() ? _buffMod.value()->Value() : 0.f; }

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    // Bound to the Attack control while the move runs.
    void OnManualyReleaseAttack();

    static void DeclareFields(Host::TypeBuilder<ChargedBlow>& builder);

protected:
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnDestroy() override;

    std::vector<std::string> _screamSounds;
    float _chargePointGain = 0.f;
    std::vector<std::string> _holdAnimations;
    int _numberOfCharges = 1;
    float _perChargeDuration = 1.f;
    float _range = 1.f;
    float _radius = 1.f;
    std::vector<float> _buffs;
    Tallowpine::Stat::OwnModifierPtr _criticalChanceModifier;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _buffMod;
    Host::RuntimeOnly<bool> _releaseAttack;
    Host::RuntimeOnly<float> _chargeTimer;
    Host::RuntimeOnly<int> _chargeCounter;
    Host::RuntimeOnly<std::string> _currentHoldAnimation;
};

// A looping spin for `_duration` seconds hitting around the hero every `_damagePeriod` (the
// remainder dropped at each hit, the first hit one period in); the hero takes less damage and is
// steered by the Move control. Cast in the air, it ends the fall on the ground line.
class BladeVortex : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    float Duration() const { return _duration; }

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void OnLanding() override;
    // Bound to the Move control while the move runs.
    void OnMove();

    static void DeclareFields(Host::TypeBuilder<BladeVortex>& builder);

protected:
    // Only "rung" is heard.
    void OnMove(const Host::Skeleton::Event&) override {}

    float _chargePointGain = 0.f;
    float _duration = 1.f;
    float _damagePeriod = 0.5f;
    float _radius = 1.f;
    float _damageTakenReduction = 0.f;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _damageTakenReductionModifier;
    Host::RuntimeOnly<float> _durationTimer;
    Host::RuntimeOnly<float> _damageTimer;
};

}  // namespace Framework::Character
