#pragma once
// What every caller sees of an actor's stats. A name the group lacks is never an error: reads give
// the caller's default, writes are ignored. Names come as StatKeys (texts convert, interned once).

#include <span>

#include "framework/localization/Keyword.h"
#include "framework/stat/Stat.h"
#include "game/core/stats/StatKey.h"

namespace Framework::Attributes {

using Tallowpine::Stat::ModifierSource;
using Tallowpine::Stat::StatListener;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModifierPtr;

class IStatGroup {
public:
    virtual ~IStatGroup() = default;

    virtual std::span<const StatKey> StatNames() const = 0;
    virtual void AddStat(StatKey statName, float baseValue, float min, float max) = 0;
    virtual void AddListener(StatKey statName, StatListener callback) = 0;
    virtual void RemoveListener(StatKey statName, const StatListener& callback) = 0;
    // callUpdater has no effect; it stays for the callers that pass it.
    virtual IStatGroup& SetBaseValue(StatKey statName, float value, bool callUpdater = true) = 0;
    virtual IStatGroup& SetMinValue(StatKey statName, float min) = 0;
    virtual IStatGroup& SetMaxValue(StatKey statName, float max) = 0;
    virtual float GetBaseValue(StatKey statName, float defaultValue) const = 0;
    virtual float GetValue(StatKey statName, float defaultValue) const = 0;
    virtual float GetLastValue(StatKey statName, float defaultValue) const = 0;
    virtual float GetMinConstraint(StatKey statName) const = 0;
    virtual float GetMaxConstraint(StatKey statName) const = 0;
    virtual std::span<const StatModifierPtr> GetModifiers(StatKey statName) const = 0;
    virtual void AddModifier(StatKey statName, const StatModifierPtr& mod, ModifierSource source) = 0;
    virtual void RemoveModifier(StatKey statName, const StatModifierPtr& mod) = 0;
    virtual void RemoveModifiersFromSource(ModifierSource source) = 0;
    virtual void ClearAllModifiers() = 0;
    virtual int CountModifierFromSource(StatKey statName, ModifierSource source) const = 0;
    virtual bool HasStat(StatKey statName) const = 0;
    virtual bool HasModifier(StatKey statName, const StatModifierPtr& modifier) const = 0;
    virtual void Copy(const IStatGroup& statGroup, float percentage) = 0;
    virtual void Copy(const IStatGroup& statGroup, std::span<const Tallowpine::Localization::Keyword> ignoreKeys,
                      float percentage) = 0;
    virtual void CalculateStats() = 0;
};

}  // namespace Framework::Attributes
