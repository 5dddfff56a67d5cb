/*
 * Answers stage lookups and works out which stage follows which, for two generations of tables.
 * The first generation is indexed into maps at construction, when each stage's modifiers are also
 * rolled, so their values stay fixed for the database's life. The second keeps its rows as a list
 * searched in order and fetches a map's spawn sheet on request. Map and stage ids count from 0.
 * Both databases hold a reference to their asset, which must outlive them.
 */
#include "game/features/stages/adventure/AdventureMapDatabase.h"

#include <stdexcept>

#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/Weighting.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "host/log/Log.h"

namespace Framework::Stages {

namespace {
// Takes the stage that was looked for, not the one the search started from.
void LogMissingNextAdventureStage(int mapId, int stageId, Difficulty difficulty) {
    Host::Log::Error("Map Id " + std::to_string(mapId) + " StageId " + std::to_string(stageId) + " Difficulty " +
                     Tallowpine::Util::EnumToString(difficulty) + " does not exist");
}
}  // namespace

// Each call draws a fresh random value from the row's weighted ranges, so two calls with the same
// id can give different modifiers.
std::shared_ptr<const Attributes::TeamModifier> MapModManager::CreateTeamModifier(const std::string& mapModId) const {
    const std::shared_ptr<MapModData> row = _table.GetFromSheet<MapModData>(mapModId);
    if (!row) return nullptr;
    std::vector<Tallowpine::Math::WeightDistribution> ranges;
    ranges.reserve(row->WeightDistribution.size());
    for (const auto& text : row->WeightDistribution) ranges.emplace_back(text);
    const float value = Tallowpine::Math::MathUtils::RandomWeightedRange(ranges);
    return std::make_shared<const Attributes::TeamModifier>(row->Id, row->TeamId, row->Attribute,
                                                          static_cast<Tallowpine::Stat::StatModType>(row->ModType), value);
}

AdventureMapDatabase::AdventureMapDatabase(const Data::RSDAsset& core) : _mapModManager(core) {
    // A second row for the same difficulty stops construction with an exception, unlike a repeated
    // stage row, which is skipped.
    for (auto& row : core.GetSheet<DifficultyData>())
        if (!_difficulties.emplace(row->Difficulty, row).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        Tallowpine::Util::EnumToString(row->Difficulty));
    for (auto& row : core.GetSheet<AdventureLevelData>()) {
        const StageLookupData key{row->Difficulty, row->MapId, row->StageId};
        if (_stages.contains(key)) continue;  // the first row of a stage wins
        // Cleared so that the roll replaces whatever the row carried instead of adding to it.
        row->MapModifiers.clear();
        // An id without a modifier row is left out, so a stage can end up with fewer modifiers
        // than ids.
        for (const auto& id : row->MapMods())
            if (auto modifier = _mapModManager.CreateTeamModifier(id)) row->MapModifiers.push_back(std::move(modifier));
        _stages.emplace(key, std::move(row));
    }
    _safeZones = core.GetSheet<SafeZoneData>();
}

std::shared_ptr<const AdventureLevelData> AdventureMapDatabase::LevelRow(Difficulty difficulty, int mapId,
                                                                         int stageId) const {
    // A miss is logged here, so `GetLevelData`, which goes through this method, reports it too.
    const auto it = _stages.find({difficulty, mapId, stageId});
    if (it != _stages.end()) return it->second;
    Host::Log::Error("Stage does not exist in map " + Tallowpine::Util::EnumToString(difficulty) + " " +
                     std::to_string(mapId) + " " + std::to_string(stageId));
    return nullptr;
}

bool AdventureMapDatabase::TryGetNextStage(Difficulty difficulty, int mapId, int stageId, int& nextMapId,
                                           int& nextStageId) const {
    // The step never leaves the difficulty: map 0, stage 11 leads to map 1, stage 0, while map 2,
    // stage 11 leads to map 3, stage 0, and the row lookup decides whether that exists. The
    // outputs are set even when the result is false.
    nextMapId = IsLastStageOfMap(stageId) ? mapId + 1 : mapId;
    nextStageId = IsLastStageOfMap(stageId) ? 0 : stageId + 1;
    if (HasStage(difficulty, nextMapId, nextStageId)) return true;
    LogMissingNextAdventureStage(nextMapId, nextStageId, difficulty);
    return false;
}

bool AdventureMapDatabase::HasNextAvailableStage(Difficulty difficulty, int mapId, int stageId) const {
    // Below the last difficulty another stage always follows, in this difficulty or the next.
    if (difficulty < Difficulty::Master) return true;
    // Any stage id from 11 up moves on to stage 0 of the next map. Reaching the end of the last
    // difficulty returns false and also writes an error to the log.
    const bool nextMap = stageId >= NumberOfStagesPerMap() - 1;
    const int nextMapId = nextMap ? mapId + 1 : mapId;
    const int nextStageId = nextMap ? 0 : stageId + 1;
    if (HasStage(Difficulty::Master, nextMapId, nextStageId)) return true;
    LogMissingNextAdventureStage(nextMapId, nextStageId, difficulty);
    return false;
}

// The reference points into a row this database owns, so it must not outlive the database.
const DifficultyData& AdventureMapDatabase::GetDifficultyData(Difficulty difficulty) const {
    const auto it = _difficulties.find(difficulty);
    if (it == _difficulties.end())
        throw std::out_of_range("The given key '" + Tallowpine::Util::EnumToString(difficulty) +
                                "' was not present in the dictionary.");
    return *it->second;
}

// The first zone in sheet order that contains the level wins, which matters if ranges overlap. The
// pointer is borrowed from this database and is set to null on a miss.
bool AdventureMapDatabase::TryGetSafeZoneData(int playerLevel, const SafeZoneData*& row) const {
    for (const auto& zone : _safeZones)
        if (zone->Contains(playerLevel)) {
            row = zone.get();
            return true;
        }
    row = nullptr;
    return false;
}

// ---- second generation ----

NewAdventureMapDatabase::NewAdventureMapDatabase(const Data::RSDAsset& adventure)
    : _table(adventure), _rows(adventure.GetSheet<MapData>()) {}

// A linear search where the first match wins; the returned pointer is borrowed from `_rows`.
const NewAdventureMapDatabase::MapData* NewAdventureMapDatabase::GetMapDetail(Difficulty difficulty, int mapId,
                                                                              int stageId) const {
    for (const auto& row : _rows)
        if (row->Difficulty == difficulty && row->MapId == mapId && row->StageId == stageId) return row.get();
    return nullptr;
}

const NewAdventureMapDatabase::MapData* NewAdventureMapDatabase::GetMapDetail(const std::string& mapName) const {
    for (const auto& row : _rows)
        if (row->MapName == mapName) return row.get();
    return nullptr;
}

std::optional<NewAdventureMapDatabase::SpawnRows> NewAdventureMapDatabase::GetMonstersSpawnData(Difficulty difficulty,
                                                                                               int mapId,
                                                                                               int stageId) const {
    return GetMonstersSpawnData(GetMapDetail(difficulty, mapId, stageId));
}

std::optional<NewAdventureMapDatabase::SpawnRows> NewAdventureMapDatabase::GetMonstersSpawnData(const MapData* row) const {
    // An empty optional means the map itself is unknown, which callers can tell apart from a known
    // map whose rows are empty.
    if (!row) return std::nullopt;
    return _table.GetSheet<NewData::MonsterMapData>(row->MapName);
}

// Carries like digits, stage into map and map into difficulty: map 2, stage 11 becomes map 0,
// stage 0 one difficulty up, while map 1, stage 11 becomes map 2, stage 0 in the same one.
bool NewAdventureMapDatabase::TryGetNextStage(Difficulty difficulty, int mapId, int stageId, int& nextMapId,
                                              int& nextStageId, Difficulty& nextDifficulty) const {
    int stage = stageId + 1;
    int map = mapId;
    int level = static_cast<int>(difficulty);
    if (stage > NumberOfStagesPerMap() - 1) {
        stage = 0;
        ++map;
    }
    // Has to follow the stage carry, which may just have pushed the map past the last one.
    if (map > NumberOfMaps() - 1) {
        ++level;
        map = 0;
    }
    nextMapId = map;
    nextStageId = stage;
    nextDifficulty = static_cast<Difficulty>(level);
    // The carry itself has no upper limit on difficulty, so this row lookup is what ends the
    // sequence.
    if (GetMapDetail(nextDifficulty, map, stage)) return true;
    LogMissingNextAdventureStage(map, stage, nextDifficulty);
    return false;
}

}  // namespace Framework::Stages
