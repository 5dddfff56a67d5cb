#pragma once
// Rows that say where and against what the player fights: adventure stages with their waves,
// rewards, map modifiers, difficulties and level bands ("Core"), tower floors ("Core" and "Tower"),
// raid levels and their spawn rules ("Raid") and the new-generation wave maps ("Adventure").

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/List.h"
#include "game/data/sheets/RowSchema.h"
#include "host/math/Vector.h"

namespace Framework {

namespace Attributes {
class TeamModifier;  // a stat modifier of one team (the stat model's type)
}

// A spawner lets monsters out while fewer than its row's MaxAtOnce are alive: below 1 it would
// wait for ever, so such a row is refused as it loads. Empty for a cap that lets one out.
std::string MaxAtOnceFault(int maxAtOnce);

// The monsters and turns a stage or floor spawns, shared by stages and tower floors.
struct WaveColumns {
    int MonsterLevel = 0;
    int TotalMonsterNumber = 0;
    int MaxAtOnce = 0;
    std::vector<std::string> MonsterIds;
    std::string BossId;  // empty: no boss
    std::vector<Data::WaveMonsterInfo> MonsterWave1, MonsterWave2, MonsterWave3;
    // Turns: x monsters spawned, then y seconds before the next turn. A wave exists when its cell is.
    std::vector<Host::Vector2> Wave1, Wave2, Wave3;
    bool HasWave1 = false, HasWave2 = false, HasWave3 = false;

    // The present waves form a leading run (wave 1, 1-2 or 1-3).
    int NumberOfWaves() const { return HasWave1 ? (HasWave2 ? (HasWave3 ? 3 : 2) : 1) : 0; }
    // Wave 1..3; empty outside that range.
    std::span<const Data::WaveMonsterInfo> MonstersOfWave(int wave) const;
    std::span<const Host::Vector2> TurnsOfWave(int wave) const;
    const std::vector<Data::StageEventParams>& Events() const { return events_; }
    void SetEvents(Data::List<Data::StageEventParams> events) { events_.assign(events.begin(), events.end()); }

    template <class T>
    static Data::RowSchema<T>& DescribeWaves(Data::RowSchema<T>& s);

private:
    std::vector<Data::StageEventParams> events_;
};

// One adventure stage (also the tutorial and try stages).
struct AdventureLevelData : WaveColumns {
    std::string Id;
    Framework::Difficulty Difficulty = Framework::Difficulty::Normal;
    int MapId = 0;
    int StageId = 0;
    int Stamina = 0;
    // Filled by the adventure map database, one modifier per MapMods entry.
    std::vector<std::shared_ptr<const Attributes::TeamModifier>> MapModifiers;

    const std::vector<std::string>& MapMods() const { return mapMods_; }
    void SetMapMods(Data::List<std::string> mods) { mapMods_.assign(mods.begin(), mods.end()); }
    static Data::RowSchema<AdventureLevelData> Describe();

private:
    std::vector<std::string> mapMods_;
};

struct AdventureRewardData {
    std::string Id;
    Framework::Difficulty Difficulty = Framework::Difficulty::Normal;
    int MapId = 0;
    std::vector<Data::LootParams> Rewards;  // the k-th needs k x (stages per map) stars
    static Data::RowSchema<AdventureRewardData> Describe();
};

struct MapModData {
    std::string Id;
    bool Spawnable = false;
    int TeamId = 0;
    std::string Attribute;
    StatModType ModType = StatModType::Flat;
    float MinValue = 0.f, MaxValue = 0.f;
    std::vector<std::string> WeightDistribution;  // "(min;max;weight)" ranges
    std::string Description;
    static Data::RowSchema<MapModData> Describe();
};

struct DifficultyData {
    std::string Id;
    Framework::Difficulty Difficulty = Framework::Difficulty::Normal;
    static Data::RowSchema<DifficultyData> Describe();
};

// A player-level band and the level gap it tolerates without an experience penalty.
struct SafeZoneData {
    std::string Id;
    int LevelMin = 0, LevelMax = 0;
    int SafeZone = 0;

    bool Contains(int playerLevel) const { return LevelMin <= playerLevel && playerLevel <= LevelMax; }
    // max(0.01, ((L+5) / (max(|L-M| - SafeZone, 0)^2.5 + (L+5)))^1.5) for player level L and
    // monster level M.
    float ExpMultiplier(int playerLevel, int monsterLevel) const;
    std::string ToString() const;
    static Data::RowSchema<SafeZoneData> Describe();
};

struct TowerFloorData : WaveColumns {
    std::string Id;
    bool Usable = false;
    int FloorId = 0;
    Data::LootParams Reward;
    static Data::RowSchema<TowerFloorData> Describe();
};

// One raid level (no id: keyed by position).
struct RaidModeData {
    RaidModeType RaidType = RaidModeType::Exp;
    std::string RaidId;
    int PowerRequired = 0;
    Data::List<Data::LootParams> Rewards;
    std::string SpawnMapData;  // tab of the "Raid" sheet holding this level's spawn rules
    float DefMod = 0.f, HpMod = 0.f;
    float DefAdd = 0.f, HpAdd = 0.f;
    float DefSec = 0.f, HpSec = 0.f;
    static Data::RowSchema<RaidModeData> Describe();
};

struct RaidMonsterData {
    std::string MonsterId;
    float SpawnFrequency = 0.f;  // > 0 seconds between spawns, < 0 the boss, 0 never
    int Level = 0;
    int NumberSpawn = 0;
    bool IsBoss() const { return SpawnFrequency < 0.f; }
    static Data::RowSchema<RaidMonsterData> Describe();
};

namespace NewData {

struct AdventureMapData {
    std::string MapName;  // also the tab of its spawn entries
    Framework::Difficulty Difficulty = Framework::Difficulty::Normal;
    int MapId = 0;
    int StageId = 0;
    int Stamina = 0;
    int MaxAtOnce = 0;
    std::vector<Data::StageEventParams> Events;
    int ItemRewardPlayerLevel = 0;
    static Data::RowSchema<AdventureMapData> Describe();
};

struct TowerMapData {
    std::string FloorName;
    int FloorId = 0;
    int MaxAtOnce = 0;
    std::vector<Data::StageEventParams> Events;
    Data::LootParams Reward;
    bool Usable = false;
    static Data::RowSchema<TowerMapData> Describe();
};

}  // namespace NewData

template <class T>
Data::RowSchema<T>& WaveColumns::DescribeWaves(Data::RowSchema<T>& s) {
    s.Property("MonsterLevel", &T::MonsterLevel)
        .Property("TotalMonsterNumber", &T::TotalMonsterNumber)
        .Property("MaxAtOnce", &T::MaxAtOnce)
        .Require("MaxAtOnce", [](const T& r) { return MaxAtOnceFault(r.MaxAtOnce); })
        .Property("MonsterIds", &T::MonsterIds)
        .Property("BossId", &T::BossId)
        .Property("MonsterWave1", &T::MonsterWave1)
        .Property("MonsterWave2", &T::MonsterWave2)
        .Property("MonsterWave3", &T::MonsterWave3);
    // A wave's presence is its cell's (an empty cell is no wave), so the turn setters note it.
    using Turns = std::optional<std::vector<Host::Vector2>>;
    s.template PropertyWith<Turns>("Wave1", [](T& r, Turns v) {
        r.HasWave1 = v.has_value();
        r.Wave1 = v ? std::move(*v) : std::vector<Host::Vector2>{};
    });
    s.template PropertyWith<Turns>("Wave2", [](T& r, Turns v) {
        r.HasWave2 = v.has_value();
        r.Wave2 = v ? std::move(*v) : std::vector<Host::Vector2>{};
    });
    s.template PropertyWith<Turns>("Wave3", [](T& r, Turns v) {
        r.HasWave3 = v.has_value();
        r.Wave3 = v ? std::move(*v) : std::vector<Host::Vector2>{};
    });
    s.template PropertyWith<Data::List<Data::StageEventParams>>(
        "Events", [](T& r, Data::List<Data::StageEventParams> v) { r.SetEvents(std::move(v)); });
    return s;
}

}  // namespace Framework
