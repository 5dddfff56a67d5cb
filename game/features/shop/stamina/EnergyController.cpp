/*
 * Refills a meter by one unit per elapsed period, through an Update that does nothing until
 * StartUpdate. The last restart and the next due time move together while it runs; once the due
 * time is reached, units go straight into the resource value, whose listener passes the new amount
 * on with the capacity. A change of the capacity stat restarts the wait. Times are UTC, so a
 * stretch without updates is paid out by the next one.
 */
#include "game/features/shop/stamina/EnergyController.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "host/log/Log.h"

namespace Framework {

using Tallowpine::Util::DateTimeExtension;

EnergyController::EnergyController(Tallowpine::Stat::Stat& capacity, TimeSpan rechargePeriod)
    : _rechargePeriod(rechargePeriod), _capacityStat(capacity) {
    _energy.AddListener(Host::Callback<float>::Bind<&EnergyController::OnUpdateValue>(*this));
    _capacityStat.AddListener(Host::Callback<float>::Bind<&EnergyController::OnCapacityChange>(*this));
}

EnergyController::~EnergyController() {
    // The stat outlives the meter, so a listener left on it would call into a destroyed object.
    _capacityStat.RemoveListener(Host::Callback<float>::Bind<&EnergyController::OnCapacityChange>(*this));
}

EnergyController::TimeSpan EnergyController::RemainingTimeToNextRecharge() const {
    return _nextRechargeTime - DateTimeExtension::UtcNow();
}

EnergyController::TimeSpan EnergyController::CalculateRemainingTimeToFull() const {
    if (FullCapacity()) return TimeSpan::zero();
    // The unit in progress needs only its remaining time, the others a whole period each: at 27 of
    // 30 with 5-minute periods and 2 minutes left, 2 + 5 * 2 = 12 minutes.
    return RemainingTimeToNextRecharge() + _rechargePeriod * (Capacity() - CurrentEnergy() - 1);
}

int EnergyController::CalculateEnergyFromLastTime(DateTime now, DateTime lastRechargeTime) const {
    const double elapsed = std::chrono::duration<double>(now - lastRechargeTime).count();
    const double period = std::chrono::duration<double>(_rechargePeriod).count();
    if (!(period > 0.0)) return 0;  // a zero period would divide by zero
    return static_cast<int>(std::trunc(elapsed / period));
}

void EnergyController::SetEnergy(int amount) { _energy.SetAmount(static_cast<float>(amount), true); }

void EnergyController::AddEnergy(int amount) {
    _energy.Add(static_cast<float>(amount), true);
    Tallowpine::EventSystem::Messenger::Broadcast("addStamina", static_cast<float>(amount));
}

void EnergyController::UseEnergy(int amount) {
    _energy.Substract(static_cast<float>(amount), true);
    Tallowpine::EventSystem::Messenger::Broadcast("consumeStamina", static_cast<float>(amount));
}

void EnergyController::SetCapacity(int capacity) {
    if (capacity < 0) {
        Host::Log::Error("Capacity cannot be less than zero");
        return;
    }
    _capacityStat.SetBaseValue(static_cast<float>(capacity));
}

// Integer division: levels 6 and 7 both give 23.
void EnergyController::SetBaseCapacityBasedOnLevel(int level) { _capacityStat.SetBaseValue(static_cast<float>(level / 2 + 20)); }

void EnergyController::StartUpdate() {
    _update = true;
    RecalculateNextRechargeTime();
}

void EnergyController::Update() {
    if (!_update) return;
    if (CurrentEnergy() >= Capacity()) {
        // Time spent full earns nothing: the flag makes the first update below the capacity start
        // a whole new period, as the old due time may be long past.
        isOverCapacityLastFrame = true;
        return;
    }
    if (isOverCapacityLastFrame) {
        RecalculateNextRechargeTime();
        isOverCapacityLastFrame = false;
    }
    const DateTime now = DateTimeExtension::UtcNow();
    if (now < _nextRechargeTime) return;
    // Frames stopped in the background leave the due time far behind: every whole period waited
    // since the last restart counts, up to the capacity, and the part of a period already waited
    // stays waited. In play this is one unit.
    const int periods = std::max(1, CalculateEnergyFromLastTime(now, _lastRechargeTime));
    // The meter is below the capacity here, so at least one unit is added. Adding to _energy
    // directly tells the listeners without the addStamina broadcast.
    const int units = std::min(periods, Capacity() - CurrentEnergy());
    _energy.Add(static_cast<float>(units), true);
    if (periods > 1 && CurrentEnergy() < Capacity()) {
        // Three 5-minute periods paid at minute 17 put the last recharge at 15 and the next at 20,
        // keeping the 2 minutes waited.
        _lastRechargeTime += _rechargePeriod * periods;
        _nextRechargeTime = _lastRechargeTime + _rechargePeriod;
    } else {
        RecalculateNextRechargeTime();
    }
}

void EnergyController::RecalculateNextRechargeTime() {
    _lastRechargeTime = DateTimeExtension::UtcNow();
    _nextRechargeTime = _lastRechargeTime + _rechargePeriod;
}

void EnergyController::OnUpdateValue(float value) {
    if (OnValueChanged.HasListeners()) OnValueChanged.Invoke(static_cast<int>(value), Capacity());
}

void EnergyController::OnCapacityChange(float) { RecalculateNextRechargeTime(); }

}  // namespace Framework
