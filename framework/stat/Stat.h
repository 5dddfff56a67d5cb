#pragma once
// A number items, levels, buffs and statuses can change: a base, ordered modifiers, and the final
// value computed from both when either changes and clamped to [min, max]. Reading the value is a
// plain load; listeners hear it when they subscribe and whenever it has moved more than 0.0001 from
// the value they last heard.

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/events/Callback.h"
#include "framework/stat/StatModifier.h"

namespace Tallowpine::Stat {

using StatListener = Host::Callback<float>;

namespace detail {
// What a modifier's recalculate action reaches: the stat's current address, or none once it died.
struct StatAnchor {
    Stat* stat = nullptr;
};
}  // namespace detail

class Stat {
public:
    static constexpr float kMaxFloat = std::numeric_limits<float>::max();
    static constexpr double kNotifyThreshold = 0.0001;

    Stat();
    explicit Stat(float baseValue);
    // The base is set before the limits, so it is clamped to [0, largest float], not to [min, max].
    Stat(float baseValue, float min, float max);
    // A copy (a component copied from its template) is independent: the same base, limits and
    // values, its own copies of the modifiers (same value, type, order and source) bound to it, and
    // no listeners (an assigned stat keeps its own).
    Stat(const Stat& other);
    Stat& operator=(const Stat& other);
    // Moving keeps the bound modifiers pointing at the stat in its new place.
    Stat(Stat&& other) noexcept;
    Stat& operator=(Stat&& other) noexcept;
    virtual ~Stat();
    // The same base and limits, no modifiers: for owners whose modifiers are what a running copy
    // picked up (a status's duration, a skill's cooldown), never template data.
    static Stat WithoutModifiers(const Stat& stat) { return Stat(stat._baseValue, stat._minValue, stat._maxValue); }

    float BaseValue() const { return _baseValue; }
    // Clamped to the limits; recomputes only when the clamped value really differs from the base.
    void SetBaseValue(float value);
    float Value() const { return _value; }
    float LastValue = 0.f;  // the final value before the latest recomputation
    float ConstraintMin() const { return _minValue; }
    float ConstraintMax() const { return _maxValue; }
    std::span<const StatModifierPtr> Modifiers() const { return attributeModifiers; }

    // Neither limit change re-clamps anything until the next recomputation; a conflicting limit is
    // logged and the old one kept.
    void SetConstraintMin(float min);
    void SetConstraintMax(float max);

    // Appends, then calls the new listener at once with the final value.
    void AddListener(StatListener callback);
    void RemoveListener(const StatListener& callback);  // one registration
    void ClearAllListeners() { _listeners.clear(); }
    void InvokeListeners();

    // Throws std::out_of_range outside the list.
    virtual const StatModifierPtr& GetModifier(int index) const;
    // Binds the modifier to this stat, sorts it in by Order (after its equals) and recomputes. A null
    // modifier is ignored.
    virtual void AddModifier(StatModifierPtr mod);
    // Removes the first occurrence and recomputes; false (and no recomputation) when absent. The
    // modifier stays bound to this stat.
    virtual bool RemoveModifier(const StatModifierPtr& mod);
    bool HasModifier(const StatModifierPtr& mod) const;
    void ClearModifiers();
    // Removes every modifier of that source, last first, then recomputes even when none was there.
    virtual bool RemoveAllModifiersFromSource(const ModifierSource& source);
    virtual int CountModifiersFromSource(const ModifierSource& source) const;
    virtual int CompareModifierOrder(const StatModifier& a, const StatModifier& b) const;

    // The ordered form: runs of PercentAdd apply as one factor, PercentMul multiply one by one, the
    // result rounded to 2 decimals (halves to even). The stat itself never uses it.
    virtual float CalculateFinalValue(float baseValue) const;
    // The stat's own formula: (1 + M-) x (1 + M+) x (base + F) x (1 + A), unrounded.
    virtual float CalculateFinalValuePOE(float baseValue) const;
    // What the modifiers would make of `baseValue`, clamped; changes nothing.
    float CalculateTemporaryValue(float baseValue) const;

    void RecalculateValue();

    virtual std::string ToString() const;

private:
    float Clamp(float value) const { return value < _minValue ? _minValue : (value > _maxValue ? _maxValue : value); }
    void EnsureAnchor();

    float _baseValue = 0.f;
    float _value = 0.f;
    float _minValue = 0.f;
    float _maxValue = kMaxFloat;
    std::vector<StatModifierPtr> attributeModifiers;
    float _lastValue = 0.f;  // the final value last sent to the listeners
    std::vector<StatListener> _listeners;
    std::shared_ptr<detail::StatAnchor> _anchor;
};

}  // namespace Tallowpine::Stat
