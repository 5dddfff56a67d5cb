#pragma once
// A recharging meter (stamina, craft energy): one unit per recharge period while below a capacity
// that follows a stat, spent and refilled by the game, pushed above the capacity by rewards. The
// capacity stat must outlive the meter.

#include <chrono>

#include "framework/stat/Stat.h"
#include "framework/util/DateTimeExtension.h"
#include "game/battle/actors/stats/ResourceValue.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class EnergyController {
public:
    using TimeSpan = Tallowpine::Util::Ticks;
    using DateTime = Tallowpine::Util::DateTime;

    EnergyController(Tallowpine::Stat::Stat& capacity, TimeSpan rechargePeriod);
    ~EnergyController();
    EnergyController(const EnergyController&) = delete;
    EnergyController& operator=(const EnergyController&) = delete;

    int CurrentEnergy() const { return _energy.TotalAmount(); }
    // The capacity stat's value (modifiers included), truncated.
    int Capacity() const { return static_cast<int>(_capacityStat.Value()); }
    int BaseCapacity() const { return static_cast<int>(_capacityStat.BaseValue()); }
    Tallowpine::Stat::Stat& CapacityStat() { return _capacityStat; }
    const Tallowpine::Stat::Stat& CapacityStat() const { return _capacityStat; }
    bool FullCapacity() const { return CurrentEnergy() >= Capacity(); }
    bool HasEnough(int amount) const { return CurrentEnergy() >= amount; }
    // Negative once overdue; meaningless while full.
    TimeSpan RemainingTimeToNextRecharge() const;
    TimeSpan RechargePeriod() const { return _rechargePeriod; }
    DateTime LastRechargeTime() const { return _lastRechargeTime; }
    TimeSpan CalculateRemainingTimeToFull() const;
    // Whole periods between the two times, truncated toward zero (negative for a later `last`).
    int CalculateEnergyFromLastTime(DateTime now, DateTime lastRechargeTime) const;
    bool IsUpdating() const { return _update; }

    // Clamped to 0 and up; listeners told, nothing broadcast.
    void SetEnergy(int amount);
    // No cap at the capacity; broadcasts "addStamina" with the amount, also for a refused negative one.
    void AddEnergy(int amount);
    // Never below 0; broadcasts "consumeStamina" with the amount, also for a refused negative one.
    void UseEnergy(int amount);
    void SetCapacity(int capacity);
    void SetBaseCapacityBasedOnLevel(int level);
    void StartUpdate();
    void StopUpdate() { _update = false; }
    void Update();
    // The saved last recharge, so a save made before the timer restarts keeps it.
    void RestoreLastRechargeTime(DateTime time) { _lastRechargeTime = time; }

    // (current, capacity) on every set, addition or subtraction, also one that leaves it equal.
    Host::MulticastEvent<int, int> OnValueChanged;

private:
    void RecalculateNextRechargeTime();
    void OnUpdateValue(float value);
    void OnCapacityChange(float value);

    ResourceValue _energy{Tallowpine::Stat::Stat::kMaxFloat};
    TimeSpan _rechargePeriod;
    DateTime _nextRechargeTime{};
    DateTime _lastRechargeTime{};
    bool _update = false;
    Tallowpine::Stat::Stat& _capacityStat;
    bool isOverCapacityLastFrame = false;
};

}  // namespace Framework
