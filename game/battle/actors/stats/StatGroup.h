#pragma once
// An actor's stats by name, in the order they were added. A read by key is two loads and never
// recomputes; stats are never removed, so a Stat& from CreateStat stays valid for the group's life.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"

namespace Framework::Attributes {

using Tallowpine::Stat::Stat;

class StatGroup : public IStatGroup {
public:
    StatGroup() = default;
    // A group is the source of modifiers by its address (PlayerStat's level modifiers): it stays put.
    StatGroup(const StatGroup&) = delete;
    StatGroup& operator=(const StatGroup&) = delete;

    std::span<const StatKey> StatNames() const override { return _names; }
    // The base is set before the limits (so it is clamped to [0, largest float] only); nothing when
    // the name exists.
    void AddStat(StatKey statName, float baseValue, float min, float max) override;
    void AddListener(StatKey statName, StatListener callback) override;
    void RemoveListener(StatKey statName, const StatListener& callback) override;
    IStatGroup& SetBaseValue(StatKey statName, float value, bool callUpdater = true) override;
    IStatGroup& SetMinValue(StatKey statName, float min) override;
    IStatGroup& SetMaxValue(StatKey statName, float max) override;
    float GetBaseValue(StatKey statName, float defaultValue) const override;
    float GetValue(StatKey statName, float defaultValue) const override {
        const Stat* stat = Find(statName);
        return stat ? stat->Value() : defaultValue;
    }
    float GetLastValue(StatKey statName, float defaultValue) const override;
    float GetMinConstraint(StatKey statName) const override;
    float GetMaxConstraint(StatKey statName) const override;
    std::span<const StatModifierPtr> GetModifiers(StatKey statName) const override;
    void AddModifier(StatKey statName, const StatModifierPtr& mod, ModifierSource source) override;
    void RemoveModifier(StatKey statName, const StatModifierPtr& mod) override;
    void RemoveModifiersFromSource(ModifierSource source) override;
    void ClearAllModifiers() override;
    int CountModifierFromSource(StatKey statName, ModifierSource source) const override;
    bool HasStat(StatKey statName) const override { return Find(statName) != nullptr; }
    bool HasModifier(StatKey statName, const StatModifierPtr& modifier) const override;
    // Bases of names this group has are scaled by `percentage`; names it lacks are added with the
    // source's unscaled base and limits. Every modifier is shared (not cloned) and bound to this
    // group's stat.
    void Copy(const IStatGroup& statGroup, float percentage) override;
    // Only scales the bases of names both groups have and no key names; adds nothing.
    void Copy(const IStatGroup& statGroup, std::span<const Tallowpine::Localization::Keyword> ignoreKeys,
              float percentage) override;
    void CalculateStats() override;

    int TotalStat() const { return static_cast<int>(_names.size()); }
    // As AddStat, returning the new stat; null when the name exists.
    Stat* CreateStat(StatKey statName, float baseValue, float min, float max);
    // What the named stat's modifiers would make of baseValue, clamped; baseValue for a missing name.
    float GetTemporaryValue(StatKey statName, float baseValue) const;
    // Name -> final value, in stat order: the arena's stat record.
    std::vector<std::pair<std::string, float>> ConvertToDictionary() const;

    // The stat itself, for owners that hold on to it (null for a missing name).
    Stat* Find(StatKey statName) {
        return statName.index() < _byKey.size() ? _byKey[statName.index()] : nullptr;
    }
    const Stat* Find(StatKey statName) const {
        return statName.index() < _byKey.size() ? _byKey[statName.index()] : nullptr;
    }

private:
    std::deque<Stat> _attrDict;     // in the order of adding; a deque keeps each stat in place
    std::vector<StatKey> _names;    // same order
    std::vector<Stat*> _byKey;      // by key index into _attrDict; null where the group lacks it
    std::vector<StatModifierPtr> _copyBuffer;  // Copy's snapshot of a modifier list
};

// The shared stand-in of an actor without stats: every query answers with a default.
class NullStatGroup final : public IStatGroup {
public:
    static NullStatGroup& Instance();

    std::span<const StatKey> StatNames() const override { return {}; }
    void AddStat(StatKey, float, float, float) override {}
    void AddListener(StatKey, StatListener) override {}
    void RemoveListener(StatKey, const StatListener&) override {}
    IStatGroup& SetBaseValue(StatKey, float, bool = true) override { return *this; }
    IStatGroup& SetMinValue(StatKey, float) override { return *this; }
    IStatGroup& SetMaxValue(StatKey, float) override { return *this; }
    float GetBaseValue(StatKey, float defaultValue) const override { return defaultValue; }
    float GetValue(StatKey, float defaultValue) const override { return defaultValue; }
    float GetLastValue(StatKey, float) const override { return 0.f; }  // whatever the default
    float GetMinConstraint(StatKey) const override { return 0.f; }
    float GetMaxConstraint(StatKey) const override { return Stat::kMaxFloat; }
    std::span<const StatModifierPtr> GetModifiers(StatKey) const override { return {}; }
    void AddModifier(StatKey, const StatModifierPtr&, ModifierSource) override {}
    void RemoveModifier(StatKey, const StatModifierPtr&) override {}
    void RemoveModifiersFromSource(ModifierSource) override {}
    void ClearAllModifiers() override {}
    int CountModifierFromSource(StatKey, ModifierSource) const override { return 0; }
    bool HasStat(StatKey) const override { return false; }
    bool HasModifier(StatKey, const StatModifierPtr&) const override { return false; }
    void Copy(const IStatGroup&, float) override {}
    void Copy(const IStatGroup&, std::span<const Tallowpine::Localization::Keyword>, float) override {}
    void CalculateStats() override {}
};

}  // namespace Framework::Attributes
