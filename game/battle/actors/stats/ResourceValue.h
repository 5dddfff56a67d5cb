#pragma once
// An amount between 0 and a maximum whose gains pass through a stat, so modifiers can scale them
// (currencies, experience). Subtractions do not pass through it.

#include <span>
#include <vector>

#include "framework/stat/Stat.h"

namespace Framework {

using Tallowpine::Stat::ModifierSource;
using Tallowpine::Stat::StatListener;
using Tallowpine::Stat::StatModifierPtr;

class ResourceValue {
public:
    explicit ResourceValue(float maxValue);
    ResourceValue(const ResourceValue&) = delete;
    ResourceValue& operator=(const ResourceValue&) = delete;
    virtual ~ResourceValue() = default;

    float TotalAmountFloat() const { return _totalAmount; }
    int TotalAmount() const;  // rounded up
    float MaxValue = 0.f;

    std::span<const StatModifierPtr> Modifiers() const { return _gainCalculator.Modifiers(); }
    void AddModifier(StatModifierPtr mod) { _gainCalculator.AddModifier(std::move(mod)); }
    void RemoveModifier(const StatModifierPtr& mod) { _gainCalculator.RemoveModifier(mod); }
    void ClearModifiers() { _gainCalculator.ClearModifiers(); }
    // Every gain modifier of `source` (the modifier argument is not used).
    void RemoveModifierFromSource(const StatModifierPtr& mod, ModifierSource source);
    // The gain stat's maximum (not MaxValue).
    void SetConstrainMax(float max) { _gainCalculator.SetConstraintMax(max); }

    void AddListener(StatListener callback) { _listeners.push_back(std::move(callback)); }
    void RemoveListenter(const StatListener& callback);
    void ClearListeners() { _listeners.clear(); }

    // Total = amount clamped to [0, MaxValue].
    virtual void SetAmount(float amount, bool invokeEvent);
    // The gain stat's final value for `amount` is added, up to MaxValue. Negative: logged, no change.
    virtual void Add(float amount, bool invokeEvent);
    // Total - amount, down to 0. Negative: logged, no change.
    virtual void Substract(float amount, bool invokeEvent);
    // What Add(amount) would make the total, changing nothing.
    virtual float PredictAdd(float amount) const;

protected:
    const Tallowpine::Stat::Stat& GainCalculator() const { return _gainCalculator; }
    void InvokeListeners();

private:
    float _totalAmount = 0.f;
    Tallowpine::Stat::Stat _gainCalculator;
    std::vector<StatListener> _listeners;
};

}  // namespace Framework
