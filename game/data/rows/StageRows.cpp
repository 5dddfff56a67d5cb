/*
 * Couples the column names of the stage, tower, raid and map rows with the members of their
 * structs, and supplies the few computations those rows need. Each Describe builds a schema from
 * the row's type name and pairs of a column with a field or setter. Stages and tower floors also
 * pass their schema through the shared DescribeWaves, so both get the same wave columns and the
 * same MaxAtOnce check. Filled rows then hand out their waves by number, and SafeZoneData turns a
 * level gap into an experience factor.
 */
#include "game/data/rows/StageRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Framework {

using Data::RowSchema;

// An empty result passes the row and any other text is the reason to refuse it: 1 gives no text, 0
// gives "MaxAtOnce 0 lets no monster out" and so on.
std::string MaxAtOnceFault(int maxAtOnce) {
    if (maxAtOnce >= 1) return {};
    return "MaxAtOnce " + std::to_string(maxAtOnce) +
           " lets no monster out and the stage would wait for ever; at least 1 is needed";
}

// The span views the row's own vector without copying, so it is valid only while the row lives and
// that vector is unchanged. Waves count from 1: 0 or 4 gives an empty span, not an error.
std::span<const Data::WaveMonsterInfo> WaveColumns::MonstersOfWave(int wave) const {
    switch (wave) {
        case 1: return MonsterWave1;
        case 2: return MonsterWave2;
        case 3: return MonsterWave3;
        default: return {};
    }
}

// An empty span does not tell a missing wave from one without turns; the HasWave flags do.
std::span<const Host::Vector2> WaveColumns::TurnsOfWave(int wave) const {
    switch (wave) {
        case 1: return Wave1;
        case 2: return Wave2;
        case 3: return Wave3;
        default: return {};
    }
}

RowSchema<AdventureLevelData> AdventureLevelData::Describe() {
    using T = AdventureLevelData;
    // The schema needs a name here because DescribeWaves takes it by non-const reference, which a
    // temporary cannot bind to.
    RowSchema<T> s("Framework.AdventureLevelData");
    s.Property("Id", &T::Id)
        .Property("Difficulty", &T::Difficulty)
        .Property("MapId", &T::MapId)
        .Property("StageId", &T::StageId)
        .Property("Stamina", &T::Stamina);
    DescribeWaves(s);
    // Bound to the setter, not a field, because the names are kept in a private vector that
    // SetMapMods fills from the list.
    return s.Property("MapMods", &T::SetMapMods);
}

RowSchema<AdventureRewardData> AdventureRewardData::Describe() {
    using T = AdventureRewardData;
    return RowSchema<T>("Framework.AdventureRewardData")
        .Property("Id", &T::Id)
        .Property("Difficulty", &T::Difficulty)
        .Property("MapId", &T::MapId)
        .Property("Rewards", &T::Rewards);
}

RowSchema<MapModData> MapModData::Describe() {
    using T = MapModData;
    return RowSchema<T>("Framework.MapModData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("TeamId", &T::TeamId)
        .Property("Attribute", &T::Attribute)
        .Property("ModType", &T::ModType)
        .Property("MinValue", &T::MinValue)
        .Property("MaxValue", &T::MaxValue)
        .Property("WeightDistribution", &T::WeightDistribution)
        .Property("Description", &T::Description);
}

RowSchema<DifficultyData> DifficultyData::Describe() {
    using T = DifficultyData;
    return RowSchema<T>("Framework.DifficultyData").Property("Id", &T::Id).Property("Difficulty", &T::Difficulty);
}

float SafeZoneData::ExpMultiplier(int playerLevel, int monsterLevel) const {
    // Grows with the player's level, so the same excess costs less later: 4 levels over the zone
    // give about 0.18 at level 10 but about 0.66 at level 95.
    const float l5 = static_cast<float>(playerLevel + 5);
    // The absolute gap penalises weaker and stronger monsters alike. Without the clamp to 0, a gap
    // inside the zone would raise a negative number to 2.5, which is NaN, and the outer max would
    // then yield 0.01 instead of the full 1.
    const float over = static_cast<float>(std::max(std::abs(playerLevel - monsterLevel) - SafeZone, 0));
    // Player 10 against monster 20 with SafeZone 6: over is 4, 4^2.5 is 32, and (15 / 47)^1.5 is
    // about 0.18. Against monster 36, over is 20 and the power falls below 0.001, so the floor of
    // 0.01 applies.
    return std::max(0.01f, std::pow(l5 / (std::pow(over, 2.5f) + l5), 1.5f));
}

std::string SafeZoneData::ToString() const {
    return "Id: " + Id + ", Level Min: " + std::to_string(LevelMin) + ", Level Max: " + std::to_string(LevelMax) +
           ", Safe Zone: " + std::to_string(SafeZone);
}

RowSchema<SafeZoneData> SafeZoneData::Describe() {
    using T = SafeZoneData;
    return RowSchema<T>("Framework.SafeZoneData")
        .Property("Id", &T::Id)
        .Property("LevelMin", &T::LevelMin)
        .Property("LevelMax", &T::LevelMax)
        .Property("SafeZone", &T::SafeZone);
}

RowSchema<TowerFloorData> TowerFloorData::Describe() {
    using T = TowerFloorData;
    RowSchema<T> s("Framework.TowerFloorData");
    s.Property("Id", &T::Id).Property("Usable", &T::Usable).Property("FloorId", &T::FloorId);
    DescribeWaves(s);
    return s.Property("Reward", &T::Reward);
}

RowSchema<RaidModeData> RaidModeData::Describe() {
    using T = RaidModeData;
    return RowSchema<T>("Framework.RaidModeData")
        .Field("RaidType", &T::RaidType)
        .Field("RaidId", &T::RaidId)
        .Field("PowerRequired", &T::PowerRequired)
        .Field("Rewards", &T::Rewards)
        .Field("SpawnMapData", &T::SpawnMapData)
        .Field("DefMod", &T::DefMod)
        .Field("HpMod", &T::HpMod)
        .Field("DefAdd", &T::DefAdd)
        .Field("HpAdd", &T::HpAdd)
        .Field("DefSec", &T::DefSec)
        .Field("HpSec", &T::HpSec);
}

RowSchema<RaidMonsterData> RaidMonsterData::Describe() {
    using T = RaidMonsterData;
    return RowSchema<T>("Framework.RaidMonsterData")
        .Field("MonsterId", &T::MonsterId)
        .Field("SpawnFrequency", &T::SpawnFrequency)
        .Field("Level", &T::Level)
        .Field("NumberSpawn", &T::NumberSpawn);
}

namespace NewData {

// This row does not derive from WaveColumns, so it lists MaxAtOnce and attaches the check itself
// instead of getting both from DescribeWaves.
RowSchema<AdventureMapData> AdventureMapData::Describe() {
    using T = AdventureMapData;
    return RowSchema<T>("Framework.NewData.AdventureMapData")
        .Field("MapName", &T::MapName)
        .Field("Difficulty", &T::Difficulty)
        .Field("MapId", &T::MapId)
        .Field("StageId", &T::StageId)
        .Field("Stamina", &T::Stamina)
        .Field("MaxAtOnce", &T::MaxAtOnce)
        .Require("MaxAtOnce", [](const T& r) { return MaxAtOnceFault(r.MaxAtOnce); })
        .Field("Events", &T::Events)
        .Field("ItemRewardPlayerLevel", &T::ItemRewardPlayerLevel);
}

RowSchema<TowerMapData> TowerMapData::Describe() {
    using T = TowerMapData;
    return RowSchema<T>("Framework.NewData.TowerMapData")
        .Field("FloorName", &T::FloorName)
        .Field("FloorId", &T::FloorId)
        .Field("MaxAtOnce", &T::MaxAtOnce)
        .Field("Events", &T::Events)
        .Field("Reward", &T::Reward)
        .Field("Usable", &T::Usable);
}

}  // namespace NewData
}  // namespace Framework
