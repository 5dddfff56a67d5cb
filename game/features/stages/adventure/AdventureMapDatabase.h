#pragma once
// The adventure's static shape read once from the tables: the stage rows with their rolled map
// modifiers, the difficulty and safe-zone rows, and which stage follows which. The second
// generation's map rows ("Adventure") sit beside it for the wave scenes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/rows/MonsterRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/sheets/RSDAsset.h"

namespace Framework {
namespace Attributes {
class TeamModifier;
}
}

namespace Framework::Stages {

// The key of a stage row.
struct StageLookupData {
    Data::Difficulty Difficulty = Data::Difficulty::Normal;
    int MapId = 0;
    int StageId = 0;
    auto operator<=>(const StageLookupData&) const = default;
};

// Rolls a map modifier's value from its row's weighted ranges.
class MapModManager {
public:
    explicit MapModManager(const Data::RSDAsset& table) : _table(table) {}
    // Null (after the by-id lookup's warning) when the table has no such row.
    std::shared_ptr<const Attributes::TeamModifier> CreateTeamModifier(const std::string& mapModId) const;

private:
    const Data::RSDAsset& _table;
};

class AdventureMapDatabase {
public:
    explicit AdventureMapDatabase(const Data::RSDAsset& core);

    static int NumberOfMaps() { return 3; }
    static int NumberOfStagesPerMap() { return 12; }
    static int TotalStarNumberPerMap() { return 36; }
    static bool IsLastStageOfMap(int stageId) { return stageId == NumberOfStagesPerMap() - 1; }
    static bool IsLastMapOfDifficulty(int mapId) { return mapId == NumberOfMaps() - 1; }

    // Null, with an error log, for a stage without a row.
    const AdventureLevelData* GetLevelData(Difficulty difficulty, int mapId, int stageId) const {
        return LevelRow(difficulty, mapId, stageId).get();
    }
    // The same row shared, for a record that keeps it past the moment.
    std::shared_ptr<const AdventureLevelData> LevelRow(Difficulty difficulty, int mapId, int stageId) const;
    // The stage after (map, stage) in the same difficulty; true when it has a row.
    bool TryGetNextStage(Difficulty difficulty, int mapId, int stageId, int& nextMapId, int& nextStageId) const;
    // Whether any stage follows, the next difficulty counted.
    bool HasNextAvailableStage(Difficulty difficulty, int mapId, int stageId) const;
    // A difficulty without a row is a lookup error (std::out_of_range).
    const DifficultyData& GetDifficultyData(Difficulty difficulty) const;
    bool TryGetSafeZoneData(int playerLevel, const SafeZoneData*& row) const;

    const MapModManager& MapMods() const { return _mapModManager; }

private:
    bool HasStage(Difficulty difficulty, int mapId, int stageId) const { return _stages.contains({difficulty, mapId, stageId}); }

    MapModManager _mapModManager;
    std::map<Difficulty, std::shared_ptr<DifficultyData>> _difficulties;
    std::map<StageLookupData, std::shared_ptr<AdventureLevelData>> _stages;
    std::vector<std::shared_ptr<SafeZoneData>> _safeZones;
};

// The wave scenes' map rows, each with the spawn tab named after it.
class NewAdventureMapDatabase {
public:
    using MapData = NewData::AdventureMapData;
    using SpawnRows = Data::RSDAsset::Rows<NewData::MonsterMapData>;

    explicit NewAdventureMapDatabase(const Data::RSDAsset& adventure);

    static int NumberOfMaps() { return 3; }
    static int NumberOfStagesPerMap() { return 12; }
    static int TotalStarNumberPerMap() { return 36; }
    static bool IsLastStageOfMap(int stageId) { return stageId == NumberOfStagesPerMap() - 1; }
    static bool IsLastMap(int mapId) { return mapId == NumberOfMaps() - 1; }
    static bool IsLastDifficulty(Difficulty difficulty) { return difficulty == Difficulty::Master; }
    static bool IsLastGameStage(Difficulty difficulty, int mapId, int stageId) {
        return IsLastDifficulty(difficulty) && IsLastMap(mapId) && IsLastStageOfMap(stageId);
    }
    static bool IsLastGameStage(const MapData& row) { return IsLastGameStage(row.Difficulty, row.MapId, row.StageId); }

    const MapData* GetMapDetail(Difficulty difficulty, int mapId, int stageId) const;
    const MapData* GetMapDetail(const std::string& mapName) const;
    std::optional<SpawnRows> GetMonstersSpawnData(Difficulty difficulty, int mapId, int stageId) const;
    std::optional<SpawnRows> GetMonstersSpawnData(const MapData* row) const;
    // Crosses into the next map and the next difficulty; the outputs are set in any case.
    bool TryGetNextStage(Difficulty difficulty, int mapId, int stageId, int& nextMapId, int& nextStageId,
                         Difficulty& nextDifficulty) const;

    const Data::RSDAsset::Rows<MapData>& Rows() const { return _rows; }

private:
    const Data::RSDAsset& _table;
    Data::RSDAsset::Rows<MapData> _rows;
};

}  // namespace Framework::Stages
