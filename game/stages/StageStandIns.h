#pragma once
// Thin stand-ins for the game modes and stages module, with the names the rest of the game uses:
// the adventure and tower progress the player data holds, and the spawner and adventure scene a
// bot's tree reads. When the module lands, delete this file.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/boot/rows/RowEnums.h"
#include "game/boot/tables/EnumCollection.h"
#include "game/boot/tables/GameEnums.h"
#include "host/log/Log.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Bound2D.h"

namespace Framework::Stages {

struct AdventureStageProgression {
    int StarNumber = 0;
    int StageId = 0;
    bool Locked = true;
    bool Usable = true;
};

class AdventureMapProgression {
public:
    AdventureMapProgression(int mapId, std::vector<AdventureStageProgression> stages, std::vector<bool> rewardProgressions)
        : MapId(mapId), RewardProgressions(std::move(rewardProgressions)), Stages(std::move(stages)) {}
    int MapId;
    std::vector<bool> RewardProgressions;
    std::vector<AdventureStageProgression> Stages;
    void UnlockStage(int stageId) {
        for (auto& s : Stages)
            if (s.StageId == stageId) s.Locked = false;
    }
};

class AdventureProgression {
public:
    Data::Difficulty CurrentDifficulty = Data::Difficulty::Normal;
    int CurrentMapId = 0, CurrentStageId = 0;
    int XPlayerExpCount = 0, XMasteryExpCount = 0, XGoldCount = 0, XItemCount = 0;
    Tallowpine::Util::DateTime ResetXRewardTime{};

    // ---- the maps per difficulty and the unlocked difficulties, as the adventure record keeps them ----
    std::vector<Data::Difficulty> UnlockedDifficulties;  // kept sorted
    std::map<Data::Difficulty, std::vector<AdventureMapProgression>> Maps;

    const std::vector<Data::Difficulty>& Difficulties() const { return Data::EnumCollection::Difficulties(); }
    void ClearMapProgression() {
        Maps.clear();
        UnlockedDifficulties.clear();
    }
    void AddMapProgression(Data::Difficulty difficulty, AdventureMapProgression map) { Maps[difficulty].push_back(std::move(map)); }
    void UnlockDifficulty(Data::Difficulty difficulty) {
        if (difficulty > Data::Difficulty::Master) {
            Host::Log::Error("unlock difficulty bigger than allowed: " + std::string(Tallowpine::Util::EnumName(difficulty)));
            return;
        }
        if (std::find(UnlockedDifficulties.begin(), UnlockedDifficulties.end(), difficulty) != UnlockedDifficulties.end()) return;
        UnlockedDifficulties.push_back(difficulty);
        std::sort(UnlockedDifficulties.begin(), UnlockedDifficulties.end());
    }
    Data::Difficulty HighestUnlockedDifficulty() const {
        return UnlockedDifficulties.empty() ? Data::Difficulty::Normal : UnlockedDifficulties.back();
    }
    const std::vector<AdventureMapProgression>* GetMapProgressions(Data::Difficulty difficulty) const {
        auto it = Maps.find(difficulty);
        return it == Maps.end() ? nullptr : &it->second;
    }
    AdventureMapProgression* GetMapProgression(Data::Difficulty difficulty, int mapId) {
        auto it = Maps.find(difficulty);
        if (it == Maps.end()) return nullptr;
        for (auto& m : it->second)
            if (m.MapId == mapId) return &m;
        return nullptr;
    }
    // The highest map with an unlocked stage; 0 when none.
    int GetHighestUnlockedMapId(Data::Difficulty difficulty) const {
        int best = 0;
        if (const auto* maps = GetMapProgressions(difficulty))
            for (const auto& m : *maps)
                for (const auto& s : m.Stages)
                    if (!s.Locked) best = std::max(best, m.MapId);
        return best;
    }
    int GetHighestStageUnlockedId(Data::Difficulty difficulty, int mapId) {
        int best = 0;
        if (const auto* map = GetMapProgression(difficulty, mapId))
            for (const auto& s : map->Stages)
                if (!s.Locked) best = std::max(best, s.StageId);
        return best;
    }
    void SetLastPlayedMapStage(Data::Difficulty difficulty, int mapId, int stageId) {
        if (difficulty > Data::Difficulty::Master) {
            Host::Log::Error("Cannot Set Difficulty bigger than Master");
            difficulty = Data::Difficulty::Master;
        }
        CurrentDifficulty = difficulty;
        CurrentMapId = mapId;
        CurrentStageId = stageId;
    }
    void ResetXReward() {
        XPlayerExpCount = XMasteryExpCount = XGoldCount = XItemCount = 0;
        ResetXRewardTime = Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(24);
    }
};

struct TowerFloorProgression {
    int FloorId = 0;
    bool Complete = false;
};

class TowerProgression {
public:
    bool Unlock = false;
    std::vector<TowerFloorProgression> Floors;
    void SetFloorCompletion(int floorId, bool complete) {
        for (auto& f : Floors)
            if (f.FloorId == floorId) f.Complete = complete;
    }
    // The first floor not complete, else the last; null without floors.
    const TowerFloorProgression* CurrentFloor() const {
        for (const auto& f : Floors)
            if (!f.Complete) return &f;
        return Floors.empty() ? nullptr : &Floors.back();
    }
};

// The raid: tickets left per raid kind, refilled daily.
class RaidModeManager {
public:
    Tallowpine::Util::DateTime LastResetDate{};
    std::map<RaidModeType, int> RaidCounter{{RaidModeType::Exp, 0}, {RaidModeType::Gold, 0}, {RaidModeType::Material, 0}};
    int MaxRaidCount = 3;
};

// A stage's monster spawner: whether every wave of its stage has been cleared.
class MonsterSpawner : public Host::Behaviour {
public:
    bool IsStageClear() const { return stageClear; }
    bool stageClear = false;  // set by the stage flow (tests set it directly)
};

// The adventure scene's controller: its spawner, whether a wave is being entered, the map bound.
class AdventureSceneController : public Host::Behaviour {
public:
    MonsterSpawner* Spawner() const { return spawner.get(); }
    bool IsEnteringWave() const { return enteringWave; }
    const Host::Bound2D& MapBound() const { return mapBound; }

    Host::Handle<MonsterSpawner> spawner;
    bool enteringWave = false;
    Host::Bound2D mapBound;
};

}  // namespace Framework::Stages
