/*
 * Builds, copies and prints modifiers, parses their type names, and passes a changed value on to
 * the stat that holds the modifier.
 */
#include "framework/stat/StatModifier.h"

#include "framework/stat/Stat.h"
#include "framework/util/TextFormat.h"

namespace Tallowpine::Stat {

StatModifier::StatModifier(float value, StatModType type, int order, ModifierSource source)
    : Order(order), Source(source), _value(value), _type(type) {}

StatModifier::StatModifier(float value, StatModType type, ModifierSource source)
    : StatModifier(value, type, static_cast<int>(type), source) {}

void StatModifier::SetValue(float value) {
    _value = value;
    // The anchor can outlive its stat, so both are checked: lock() for the anchor, then the stat
    // pointer inside it.
    if (auto anchor = _boundStat.lock(); anchor && anchor->stat) anchor->stat->RecalculateValue();
}

std::shared_ptr<StatModifier> StatModifier::Clone() const {
    return std::make_shared<StatModifier>(_value, _type, Source);
}

StatModType StatModifier::StringToType(std::string_view text) {
    if (text == "PercentAdd") return StatModType::PercentAdd;
    // ToString(StatModType) writes this type without the final t, and that spelling read here
    // gives Flat.
    if (text == "PercentMult") return StatModType::PercentMul;
    return StatModType::Flat;
}

std::string StatModifier::ToString() const {
    return Util::Format("{0}: {1}, {2}: {3}, {4}: {5}", "_value", _value, "_type", Tallowpine::Stat::ToString(_type), "Order",
                        Order);
}

}  // namespace Tallowpine::Stat
