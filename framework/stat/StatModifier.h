#pragma once
// One change to a stat: an amount, how it applies, where it sorts, and who applied it. Shared by
// the applier and every stat it was added to; a change of its value recomputes the last stat it
// was added to at once.

#include <memory>
#include <string>
#include <string_view>

#include "framework/stat/ModifierSource.h"
#include "framework/stat/StatModType.h"
#include "host/core/RuntimeOnly.h"

namespace Tallowpine::Stat {

class Stat;
namespace detail {
struct StatAnchor;
}

class StatModifier {
public:
    StatModifier(float value, StatModType type, int order, ModifierSource source);
    // Order = the type's number (Flat 0, PercentAdd 1, PercentMul 2).
    StatModifier(float value, StatModType type, ModifierSource source = nullptr);
    StatModifier(const StatModifier&) = delete;  // a modifier is known by its identity
    StatModifier& operator=(const StatModifier&) = delete;
    virtual ~StatModifier() = default;

    float Value() const { return _value; }
    // Stores the value, then recomputes the stat the modifier was last added to, if it still lives.
    void SetValue(float value);
    StatModType Type() const { return _type; }

    int Order = 0;
    ModifierSource Source;

    std::string SourceString() const { return Source.ToString(); }
    // Same value, type and source, Order = the type's number, bound to no stat.
    std::shared_ptr<StatModifier> Clone() const;

    // "Flat", "PercentAdd", "PercentMult" (the data's spelling); anything else is Flat.
    static StatModType StringToType(std::string_view text);

    virtual std::string ToString() const;

private:
    friend class Stat;

    float _value;
    StatModType _type;
    // The recalculate action: the last stat this was added to. Weak, so a stat that is gone is
    // simply not recomputed; binding copies a pointer pair and allocates nothing.
    std::weak_ptr<detail::StatAnchor> _boundStat;
};

using StatModifierPtr = std::shared_ptr<StatModifier>;

// A new modifier with the same value, type, order and source (Clone resets the order), unbound.
inline StatModifierPtr CopyModifier(const StatModifierPtr& mod) {
    return mod ? std::make_shared<StatModifier>(mod->Value(), mod->Type(), mod->Order, mod->Source) : nullptr;
}
// A modifier a component holds for itself: each copy of the component gets its own, so two
// copies of one template never change one modifier object.
using OwnModifierPtr = Host::CopiedBy<StatModifierPtr, &CopyModifier>;

}  // namespace Tallowpine::Stat
