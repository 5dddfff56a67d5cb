#pragma once
// Small records that name a stat and a modifier: what statuses, damage effects and map modifiers
// apply, the stat preset asset of test and trial scenes, and the editor's stat pairing.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/actors/stats/StatGroup.h"

namespace Framework::Attributes {

// A modifier for one named stat, filled from data.
class ModifierData {
public:
    ModifierData() = default;
    ModifierData(std::string attributeName, StatModifierPtr modifier)
        : _attributeName(std::move(attributeName)), _key(_attributeName), _modifier(std::move(modifier)) {}

    const std::string& AttributeName() const { return _attributeName; }
    StatKey AttributeKey() const { return _key; }  // interned with the record, not per use
    const StatModifierPtr& Modifier() const { return _modifier; }
    // The same attribute with its own copy of the modifier.
    static ModifierData WithOwnModifier(const ModifierData& data) {
        return ModifierData(data._attributeName, Tallowpine::Stat::CopyModifier(data._modifier));
    }

private:
    std::string _attributeName;
    StatKey _key;
    StatModifierPtr _modifier;
};

// Modifier data a component holds for itself: each copy of the component gets its own modifier.
using OwnModifierData = Host::CopiedBy<ModifierData, &ModifierData::WithOwnModifier>;

// A map modifier's change to every member of one team; the record itself is its modifier's source.
class TeamModifier {
public:
    TeamModifier(std::string mapModId, int teamId, std::string attributeName, Tallowpine::Stat::StatModType modType,
                 float value);
    TeamModifier(const TeamModifier&) = delete;  // the source of its modifier by address
    TeamModifier& operator=(const TeamModifier&) = delete;

    const std::string& MapModId() const { return _mapModId; }
    int TeamId() const { return _teamId; }
    const std::string& AttributeName() const { return _attributeName; }
    StatKey AttributeKey() const { return _key; }
    const StatModifierPtr& Modifier() const { return _modifier; }

    std::string ToString() const;

private:
    std::string _mapModId;
    int _teamId;
    std::string _attributeName;
    StatKey _key;
    StatModifierPtr _modifier;
};

// The stat preset asset: stat name -> value, in the designer's order.
class StatScriptableObject {
public:
    struct Stat {
        std::string Name;
        float Value = 0.f;
        bool operator==(const Stat&) const = default;
    };
    std::vector<Stat> Stats;

    // A plain map copy (name -> value); a repeated name keeps its first value.
    std::map<std::string, float, std::less<>> StatsValues() const;
    // The editor's reset: the 50 hero stats at their defaults, but "Hp" 100 and "Damage" 10.
    void Reset();
};

struct BaseStatData {
    BaseStatData(float hp, float damage, float armor) : Hp(hp), Damage(damage), Armor(armor) {}
    const float Hp;
    const float Damage;
    const float Armor;
};

// An editing tool's pairing of a stat name and a stat (not owned).
class AttributeInspectorData {
public:
    AttributeInspectorData() = default;
    AttributeInspectorData(std::string name, Tallowpine::Stat::Stat* stat) : _editorName(name), _name(std::move(name)), stat(stat) {}

    static const AttributeInspectorData& NullAttribute();

    const std::string& Name() const { return _name; }
    Tallowpine::Stat::Stat* GetStat() const { return stat; }

private:
    std::string _editorName;
    std::string _name;
    Tallowpine::Stat::Stat* stat = nullptr;
};

}  // namespace Framework::Attributes
