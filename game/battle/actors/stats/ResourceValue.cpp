#include "game/battle/actors/stats/ResourceValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/log/Log.h"

namespace Framework {

ResourceValue::ResourceValue(float maxValue) : MaxValue(maxValue), _gainCalculator(1.f) {
    _gainCalculator.SetConstraintMax(maxValue);
}

int ResourceValue::TotalAmount() const {
    // Saturates: a total past the int range (a table-less maximum) must not overflow the cast.
    const float up = std::ceil(_totalAmount);
    if (up >= 2147483647.f) return std::numeric_limits<int>::max();
    return static_cast<int>(up);
}

void ResourceValue::RemoveModifierFromSource(const StatModifierPtr& /*mod*/, ModifierSource source) {
    _gainCalculator.RemoveAllModifiersFromSource(source);
}

void ResourceValue::RemoveListenter(const StatListener& callback) {
    const auto it = std::find(_listeners.begin(), _listeners.end(), callback);
    if (it != _listeners.end()) _listeners.erase(it);
}

void ResourceValue::InvokeListeners() {
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        const StatListener listener = _listeners[i];  // a listener may remove itself
        listener(_totalAmount);
    }
}

void ResourceValue::SetAmount(float amount, bool invokeEvent) {
    if (std::isnan(amount)) amount = 0.f;
    _totalAmount = std::clamp(amount, 0.f, std::max(0.f, MaxValue));
    if (invokeEvent) InvokeListeners();
}

void ResourceValue::Add(float amount, bool invokeEvent) {
    if (!(amount >= 0.f)) {  // a NaN is refused with the negative amounts
        Host::Log::Error("Added amount need to be greater than 0");
        return;
    }
    _gainCalculator.SetBaseValue(amount);
    _totalAmount = std::min(_totalAmount + _gainCalculator.Value(), MaxValue);
    if (invokeEvent) InvokeListeners();
}

void ResourceValue::Substract(float amount, bool invokeEvent) {
    if (!(amount >= 0.f)) {
        Host::Log::Error("Substracted amount need to be greater than 0");
        return;
    }
    _totalAmount = std::max(0.f, _totalAmount - amount);
    if (invokeEvent) InvokeListeners();
}

float ResourceValue::PredictAdd(float amount) const {
    // The amount goes through the gain stat exactly as Add would pass it (its base clamped to the
    // stat's limits), not through the final value left by the previous addition.
    const float base = std::clamp(amount, _gainCalculator.ConstraintMin(), _gainCalculator.ConstraintMax());
    return std::min(_totalAmount + _gainCalculator.CalculateTemporaryValue(base), MaxValue);
}

}  // namespace Framework
