#pragma once
// Steals a share of one stat from each defender for a while: the defender loses
// `_percentageGainPerStack` per stack (PercentAdd), the first attacker gains that share of the
// defender's base (Flat, capped by `_totalGainCap` when it is set). A steal lasts `_duration`
// seconds after its last application and is handed back when the defender or the attacker dies.
#include <unordered_map>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/localization/Keyword.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/combat/DamageDealer.h"

namespace Framework::Damage {

class StealthAttributeEffect : public BaseDamageEffect {
public:
    struct StealInstance {
        Tallowpine::Stat::StatModifierPtr DefModifier;
        Tallowpine::Stat::StatModifierPtr AtkModifier;
        Host::Handle<Character::Actor> Target;  // whose stat group lost the share
        float AttackerOriginalValue = 0.f;
        float GainPerStack = 0.f;
        int StackCount = 0;
        float Timer = 0.f;
        bool OutOfTime = false;
    };

    StealthAttributeEffect();
    StealthAttributeEffect(const StealthAttributeEffect& other);  // the settings; no instances

    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;

    float TotalGain() const;
    const StealInstance* GetStealInstance(int id) const;
    // Hands every steal back and forgets them.
    void Reset();

    void OnHealthZero(int objectId);

    Tallowpine::Localization::Keyword _attributeName;
    float _totalGainCap = 0.f;
    int _maxStack = 1;
    // At the maximum stack a new hit restarts the steal's timer (and changes nothing else).
    bool _refreshDuration = false;
    float _percentageGainPerStack = 0.f;
    float _duration = 0.f;
    float _returnStatDelay = 0.f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplySteal(StealInstance& instance) const;
    void Return(const StealInstance& instance);
    void ReturnAll();
    void ReturnAndForget(int id);

    std::unordered_map<int, StealInstance> _instanceDict;
    std::vector<int> _timeOutInstances;
    Host::Handle<Character::Actor> _attacker;
    Tallowpine::EventSystem::Subscription _healthZero;
};

}  // namespace Framework::Damage
