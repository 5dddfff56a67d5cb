/*
 * Builds a team's modifier record and converts the stat preset to a map or back to its defaults.
 */
#include "game/battle/actors/stats/StatRecords.h"

#include "framework/util/TextFormat.h"

namespace Framework::Attributes {

// Members are initialised in the order they are declared, so _key is made from the stored
// _attributeName; the parameter has already been moved from by then.
TeamModifier::TeamModifier(std::string mapModId, int teamId, std::string attributeName,
                           Tallowpine::Stat::StatModType modType, float value)
    : _mapModId(std::move(mapModId)),
      _teamId(teamId),
      _attributeName(std::move(attributeName)),
      _key(_attributeName),
      _modifier(std::make_shared<StatModifier>(value, modType, this)) {}

std::string TeamModifier::ToString() const {
    return Tallowpine::Util::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "_mapModId", _mapModId,
                                    "_attributeName", _attributeName, "_teamId", _teamId, "_modifier",
                                    _modifier->ToString());
}

std::map<std::string, float, std::less<>> StatScriptableObject::StatsValues() const {
    std::map<std::string, float, std::less<>> values;
    // Stat here is the preset's nested name and value pair, not the stat class StatGroup stores.
    for (const Stat& stat : Stats) values.emplace(stat.Name, stat.Value);
    return values;
}

void StatScriptableObject::Reset() {
    Stats.clear();
    Stats.reserve(kHeroStats.size());
    for (const HeroStatRow& row : kHeroStats) {
        float value = row.base;
        if (row.name == "Hp") value = 100.f;
        if (row.name == "Damage") value = 10.f;
        Stats.push_back({std::string(row.name), value});
    }
}

const AttributeInspectorData& AttributeInspectorData::NullAttribute() {
    // The shared instance has empty names and a null stat pointer, so callers must check GetStat()
    // before using it.
    static const AttributeInspectorData instance;
    return instance;
}

}  // namespace Framework::Attributes
