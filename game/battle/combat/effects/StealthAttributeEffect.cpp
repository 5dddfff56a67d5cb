/*
 * Steals a share of a stat from each target hit: the target gets a negative percentage modifier
 * and the attacker a flat one worth the same share of the target's base value. Apply creates or
 * stacks one entry per target, keyed by the object's instance id, and ApplySteal recomputes both
 * modifiers from the stack count. Update gives the stat back when an entry's timer runs out, and
 * the "hzero" event does so when a target or the attacker dies. Every path back goes through
 * Return, which takes off the same modifier objects that Apply added.
 */
#include "game/battle/combat/effects/StealthAttributeEffect.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "host/core/TypeRegistry.h"
#include "host/core/GameObject.h"
#include "host/events/Callback.h"
#include "host/random/Random.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Damage {

namespace {
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;
// Spares early allocations in Update; it is not a limit, as the vector grows beyond it.
constexpr int kTimeOutRoom = 5;
}  // namespace

StealthAttributeEffect::StealthAttributeEffect() { _timeOutInstances.reserve(kTimeOutRoom); }

// Only settings are copied. Running steals, the attacker and the subscription stay with the
// original, whose modifiers are the ones on the actors.
StealthAttributeEffect::StealthAttributeEffect(const StealthAttributeEffect& other)
    : BaseDamageEffect(other),
      _attributeName(other._attributeName),
      _totalGainCap(other._totalGainCap),
      _maxStack(other._maxStack),
      _refreshDuration(other._refreshDuration),
      _percentageGainPerStack(other._percentageGainPerStack),
      _duration(other._duration),
      _returnStatDelay(other._returnStatDelay) {
    _timeOutInstances.reserve(kTimeOutRoom);
}

void StealthAttributeEffect::Apply(Character::Actor& attacker, Character::Actor& defender) {
    if (Host::Random::value() > Chance()) return;
    // The first attacker is kept, and its stats receive the gains for as long as the handle holds.
    if (!_attacker) _attacker = &attacker;
    const Attributes::StatKey key(_attributeName.fullPath());
    const int id = defender.gameObject().GetInstanceID();
    auto found = _instanceDict.find(id);
    if (found != _instanceDict.end()) {
        StealInstance& instance = found->second;
        // At full stacks the hit adds nothing; without `_refreshDuration` the timer keeps running,
        // so the steal still expires on time.
        if (instance.StackCount >= _maxStack) {
            if (_refreshDuration) instance.Timer = 0.f;
            return;
        }
        ++instance.StackCount;
        ApplySteal(instance);
        return;
    }
    StealInstance instance;
    // The base value is read once, on the first steal, and leaves later changes to it out of the
    // gain per stack.
    const float base = defender.Stats().GetBaseValue(key, 0.f);
    instance.DefModifier = std::make_shared<StatModifier>(-_percentageGainPerStack, StatModType::PercentAdd, this);
    defender.Stats().AddModifier(key, instance.DefModifier, this);
    instance.AtkModifier = std::make_shared<StatModifier>(base * _percentageGainPerStack, StatModType::Flat, this);
    // Even without a living thief the modifier stays in the entry, so ApplySteal and TotalGain can
    // use it unchecked.
    if (Character::Actor* thief = _attacker.get()) thief->Stats().AddModifier(key, instance.AtkModifier, this);
    instance.GainPerStack = base * _percentageGainPerStack;
    instance.Target = &defender;
    instance.StackCount = 1;
    instance.AttackerOriginalValue = attacker.Stats().GetBaseValue(key, 0.f);
    ApplySteal(_instanceDict.emplace(id, std::move(instance)).first->second);
}

// Sets totals instead of adding steps. With a base of 100, 0.1 per stack and 3 stacks, the target
// gets -0.3 and the thief +30, or +25 under a cap of 25. The cap holds per target, and 0 or less
// turns it off.
void StealthAttributeEffect::ApplySteal(StealInstance& instance) const {
    instance.Timer = 0.f;
    instance.DefModifier->SetValue(-_percentageGainPerStack * static_cast<float>(instance.StackCount));
    float gain = instance.GainPerStack * static_cast<float>(instance.StackCount);
    if (_totalGainCap > 0.f) gain = std::clamp(gain, 0.f, _totalGainCap);
    instance.AtkModifier->SetValue(gain);
}

float StealthAttributeEffect::TotalGain() const {
    float total = 0.f;
    for (const auto& [id, instance] : _instanceDict) total += instance.AtkModifier->Value();
    return total;
}

const StealthAttributeEffect::StealInstance* StealthAttributeEffect::GetStealInstance(int id) const {
    const auto found = _instanceDict.find(id);
    return found == _instanceDict.end() ? nullptr : &found->second;
}

// Either actor may be gone, so each side is undone on its own. `_attributeName` must not change
// while steals run, or the key no longer matches the one used in Apply. The entry itself stays in
// the dictionary.
void StealthAttributeEffect::Return(const StealInstance& instance) {
    const Attributes::StatKey key(_attributeName.fullPath());
    if (Character::Actor* target = instance.Target.get()) target->Stats().RemoveModifier(key, instance.DefModifier);
    if (Character::Actor* thief = _attacker.get()) thief->Stats().RemoveModifier(key, instance.AtkModifier);
}

void StealthAttributeEffect::ReturnAll() {
    for (const auto& [id, instance] : _instanceDict) Return(instance);
}

// An unknown id is ignored, because a delayed return may come after the entry has already timed
// out or been reset.
void StealthAttributeEffect::ReturnAndForget(int id) {
    const auto found = _instanceDict.find(id);
    if (found == _instanceDict.end()) return;
    Return(found->second);
    _instanceDict.erase(found);
}

void StealthAttributeEffect::Reset() {
    ReturnAll();
    _instanceDict.clear();
}

void StealthAttributeEffect::Update() {
    const float dt = Host::Time::deltaTime();
    for (auto& [id, instance] : _instanceDict) {
        instance.Timer += dt;
        if (instance.Timer >= _duration) {
            instance.Timer = 0.f;
            // Ids are collected first because erasing an entry inside this loop would invalidate
            // its iterator.
            _timeOutInstances.push_back(id);
        }
    }
    for (const int id : _timeOutInstances) ReturnAndForget(id);
    _timeOutInstances.clear();
}

void StealthAttributeEffect::OnHealthZero(int objectId) {
    if (_instanceDict.contains(objectId)) {
        if (_returnStatDelay > 0.f) {
            // The delayed call holds a handle, not `this`, so it does nothing if the effect is
            // gone by then.
            Host::Handle<StealthAttributeEffect> self(*this);
            Host::Tweens::DelayedCall(_returnStatDelay, [self, objectId] {
                if (StealthAttributeEffect* effect = self.get()) effect->ReturnAndForget(objectId);
            });
        } else {
            ReturnAndForget(objectId);
        }
        return;
    }
    const Character::Actor* thief = _attacker.get();
    // When the thief dies, all targets get their stat back at once, without `_returnStatDelay`.
    if (thief != nullptr && thief->gameObject().GetInstanceID() == objectId) Reset();
}

void StealthAttributeEffect::OnEnable() {
    _healthZero = Tallowpine::EventSystem::Subscription(
        "hzero", Host::Callback<int>::Bind<&StealthAttributeEffect::OnHealthZero>(*this));
}

void StealthAttributeEffect::OnDisable() {
    _healthZero.Reset();
    ReturnAll();
}

}  // namespace Framework::Damage

using Framework::Damage::StealthAttributeEffect;
HOST_REGISTER_TYPE(Framework::Damage::StealthAttributeEffect, Framework::Damage::BaseDamageEffect)
    .Field("_totalGainCap", &StealthAttributeEffect::_totalGainCap)
    .Field("_maxStack", &StealthAttributeEffect::_maxStack)
    .Field("_refreshDuration", &StealthAttributeEffect::_refreshDuration)
    .Field("_percentageGainPerStack", &StealthAttributeEffect::_percentageGainPerStack)
    .Field("_duration", &StealthAttributeEffect::_duration)
    .Field("_returnStatDelay", &StealthAttributeEffect::_returnStatDelay);
