/*
 * Computes a stat's value from a base value and a sorted list of shared modifiers, and tells
 * listeners when it has moved far enough. Changes to the base or the list end in RecalculateValue,
 * which combines the modifiers, clamps the result and compares it with the value last announced.
 * Modifiers refer back to their stat through a shared anchor that follows the stat when it moves
 * and is emptied when it dies.
 */
#include "framework/stat/Stat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/util/TextFormat.h"
#include "host/log/Log.h"

namespace Tallowpine::Stat {

Stat::Stat() = default;

Stat::Stat(float baseValue) : Stat() { SetBaseValue(baseValue); }

Stat::Stat(float baseValue, float min, float max) : Stat() {
    SetBaseValue(baseValue);
    SetConstraintMin(min);
    SetConstraintMax(max);
}

// Modifiers are cloned and bound to this stat's own anchor, so the two stats share none. Listeners
// are not copied, and the values are taken as they stand without recalculating.
Stat::Stat(const Stat& other)
    : LastValue(other.LastValue),
      _baseValue(other._baseValue),
      _value(other._value),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      _lastValue(other._lastValue) {
    if (other.attributeModifiers.empty()) return;
    EnsureAnchor();
    attributeModifiers.reserve(other.attributeModifiers.size());
    for (const StatModifierPtr& mod : other.attributeModifiers) {
        auto copy = std::make_shared<StatModifier>(mod->Value(), mod->Type(), mod->Order, mod->Source);
        copy->_boundStat = _anchor;
        attributeModifiers.push_back(std::move(copy));
    }
}

Stat& Stat::operator=(const Stat& other) {
    if (this == &other) return *this;
    // Cloning happens before anything here is touched, so an exception during it leaves this stat
    // unchanged.
    Stat copy(other);
    copy._listeners = std::move(_listeners);  // who listens to this stat still does
    return *this = std::move(copy);
}

Stat::Stat(Stat&& other) noexcept
    : LastValue(other.LastValue),
      _baseValue(other._baseValue),
      _value(other._value),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      attributeModifiers(std::move(other.attributeModifiers)),
      _lastValue(other._lastValue),
      _listeners(std::move(other._listeners)),
      _anchor(std::move(other._anchor)) {
    // Bound modifiers share the anchor, so changing this one pointer redirects them together. The
    // source's anchor is now null, so its destructor cannot undo this.
    if (_anchor) _anchor->stat = this;
}

Stat& Stat::operator=(Stat&& other) noexcept {
    if (this == &other) return *this;
    if (_anchor) _anchor->stat = nullptr;  // modifiers bound to the overwritten stat lose it
    LastValue = other.LastValue;
    _baseValue = other._baseValue;
    _value = other._value;
    _minValue = other._minValue;
    _maxValue = other._maxValue;
    attributeModifiers = std::move(other.attributeModifiers);
    _lastValue = other._lastValue;
    _listeners = std::move(other._listeners);
    _anchor = std::move(other._anchor);
    if (_anchor) _anchor->stat = this;
    return *this;
}

// Modifiers are shared and may outlive the stat; they then find a null pointer instead of a dead
// object.
Stat::~Stat() {
    if (_anchor) _anchor->stat = nullptr;
}

// An unchanged base skips the recalculation, so listeners hear nothing.
void Stat::SetBaseValue(float value) {
    const float clamped = Clamp(value);
    // A NaN fails this test and is refused.
    if (std::abs(clamped - _baseValue) > std::numeric_limits<float>::denorm_min()) {
        _baseValue = clamped;
        RecalculateValue();
    }
}

void Stat::SetConstraintMin(float min) {
    // Equal limits are accepted. A refused limit leaves the old one in force.
    if (_maxValue < min) {
        Host::Log::Error(Util::Format("Min value {0} cannot be greater than Max value  {1}", min, _maxValue));
        return;
    }
    _minValue = min;
}

void Stat::SetConstraintMax(float max) {
    if (_minValue > max) {
        Host::Log::Error(Util::Format("Max value {0} cannot be smaller than Min value  {1}", max, _minValue));
        return;
    }
    _maxValue = max;
}

// The new listener is called at once with the current value, so it need not wait for a change to
// learn it.
void Stat::AddListener(StatListener callback) {
    _listeners.push_back(std::move(callback));
    StatListener now = _listeners.back();  // the listener may remove itself while it runs
    now(_value);
}

// Takes out the first match only; a callback added twice stays registered once.
void Stat::RemoveListener(const StatListener& callback) {
    const auto it = std::find(_listeners.begin(), _listeners.end(), callback);
    if (it != _listeners.end()) _listeners.erase(it);
}

// The size is read again at each step, so a listener added during the walk is reached by it too.
void Stat::InvokeListeners() {
    // By index over a copy of each entry: a listener that removes one (itself included) must not
    // pull the list from under the walk.
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        const StatListener listener = _listeners[i];
        listener(_value);
    }
}

// The reference points into the list, so adding or removing modifiers can invalidate it.
const StatModifierPtr& Stat::GetModifier(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= attributeModifiers.size())
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return attributeModifiers[static_cast<std::size_t>(index)];
}

// Made when first needed, so a stat without modifiers allocates none. An existing anchor must be
// kept, because bound modifiers refer to it.
void Stat::EnsureAnchor() {
    if (!_anchor) _anchor = std::make_shared<detail::StatAnchor>(detail::StatAnchor{this});
}

// Null is ignored, but duplicates are not checked: the same modifier added twice counts twice, and
// RemoveModifier takes off one entry per call.
void Stat::AddModifier(StatModifierPtr mod) {
    if (!mod) return;
    EnsureAnchor();
    // Rebinding to the same stat would only churn the reference counts.
    if (mod->_boundStat.owner_before(_anchor) || _anchor.owner_before(mod->_boundStat)) mod->_boundStat = _anchor;
    // The list is always sorted, so placing the new one after its equals sorts the whole list.
    const auto at = std::upper_bound(
        attributeModifiers.begin(), attributeModifiers.end(), mod,
        [this](const StatModifierPtr& a, const StatModifierPtr& b) { return CompareModifierOrder(*a, *b) < 0; });
    // With orders 100, 200, 200 in the list, a new 200 goes in at index 3, so equal orders keep
    // the sequence in which they were added.
    attributeModifiers.insert(at, std::move(mod));
    RecalculateValue();
}

bool Stat::RemoveModifier(const StatModifierPtr& mod) {
    const auto it = std::find(attributeModifiers.begin(), attributeModifiers.end(), mod);
    if (it == attributeModifiers.end()) return false;
    attributeModifiers.erase(it);
    RecalculateValue();
    return true;
}

bool Stat::HasModifier(const StatModifierPtr& mod) const {
    return std::find(attributeModifiers.begin(), attributeModifiers.end(), mod) != attributeModifiers.end();
}

void Stat::ClearModifiers() {
    attributeModifiers.clear();
    RecalculateValue();
}

// Two empty sources compare equal, so passing an empty one removes the modifiers that have no
// applier.
bool Stat::RemoveAllModifiersFromSource(const ModifierSource& source) {
    bool removed = false;
    // Backwards, so an erase shifts only entries that were already checked.
    for (std::size_t i = attributeModifiers.size(); i-- > 0;) {
        if (attributeModifiers[i]->Source == source) {
            attributeModifiers.erase(attributeModifiers.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    RecalculateValue();
    return removed;
}

int Stat::CountModifiersFromSource(const ModifierSource& source) const {
    return static_cast<int>(std::count_if(attributeModifiers.begin(), attributeModifiers.end(),
                                          [&](const StatModifierPtr& m) { return m->Source == source; }));
}

int Stat::CompareModifierOrder(const StatModifier& a, const StatModifier& b) const {
    if (a.Order < b.Order) return -1;
    if (a.Order > b.Order) return 1;
    return 0;
}

float Stat::CalculateFinalValue(float baseValue) const {
    float v = baseValue;
    float sumPercentAdd = 0.f;
    for (std::size_t i = 0; i < attributeModifiers.size(); ++i) {
        const StatModifier& mod = *attributeModifiers[i];
        switch (mod.Type()) {
            case StatModType::Flat: v += mod.Value(); break;
            case StatModType::PercentAdd:
                sumPercentAdd += mod.Value();
                // A run of PercentAdd is applied once, at its last member. Side by side, 0.1 and
                // 0.2 give a factor of 1.3; split by another type they give 1.1 * 1.2 = 1.32.
                if (i + 1 >= attributeModifiers.size() || attributeModifiers[i + 1]->Type() != StatModType::PercentAdd) {
                    v *= 1.f + sumPercentAdd;
                    sumPercentAdd = 0.f;
                }
                break;
            case StatModType::PercentMul: v *= 1.f + mod.Value(); break;
        }
    }
    // Two decimals, halves to the even neighbour (the default rounding mode).
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
}

// Sums each kind first, so list order does not matter, and does not round. Base 100 with Flat 10,
// PercentAdd 0.1 and 0.2, PercentMul 0.5, 0.5 and -0.2 gives 110 * 1.3 = 143, then * 2 = 286, then
// * 0.8 = 228.8.
float Stat::CalculateFinalValuePOE(float baseValue) const {
    float flat = 0.f, percentAdd = 0.f, mulUp = 0.f, mulDown = 0.f;
    for (const StatModifierPtr& mod : attributeModifiers) {
        const float value = mod->Value();
        switch (mod->Type()) {
            case StatModType::Flat: flat += value; break;
            case StatModType::PercentAdd: percentAdd += value; break;
            // Gains and losses are summed apart, so 0.5 and -0.5 do not cancel out: 1.5 * 0.5 =
            // 0.75.
            case StatModType::PercentMul: (value >= 0.f ? mulUp : mulDown) += value; break;
        }
    }
    return (1.f + mulDown) * ((1.f + mulUp) * ((baseValue + flat) * (1.f + percentAdd)));
}

// Runs another base through the current modifiers and limits without storing the result or telling
// listeners.
float Stat::CalculateTemporaryValue(float baseValue) const { return Clamp(CalculateFinalValuePOE(baseValue)); }

void Stat::RecalculateValue() {
    // LastValue is the value before this recalculation, while _lastValue is the one last
    // announced. Comparing with the latter lets small steps add up until they pass the threshold.
    LastValue = _value;
    _value = Clamp(CalculateFinalValuePOE(_baseValue));
    if (std::abs(static_cast<double>(_value) - static_cast<double>(_lastValue)) > kNotifyThreshold) {
        // Stored before the calls, so a listener that changes this stat is compared with the value
        // being announced, not an older one.
        _lastValue = _value;
        InvokeListeners();
    }
}

std::string Stat::ToString() const {
    return Util::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8} count: {9}", "_baseValue", _baseValue, "_value",
                        _value, "_minValue", _minValue, "_maxValue", _maxValue, "attributeModifiers",
                        attributeModifiers.size());
}

}  // namespace Tallowpine::Stat
