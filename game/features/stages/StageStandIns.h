#pragma once
// Thin stand-ins for the game modes and stages module, with the names the rest of the game uses:
// the adventure and tower progress the player data holds, and the spawner and adventure scene a
// bot's tree reads. When the module lands, delete this file.

#include <algorithm>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/stages/AdventureSceneController.h"
#include "host/log/Log.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Bound2D.h"

namespace Framework {
namespace AI {
class BaseMonsterSpawner;
}
struct AdventureLevelData;
class VipManager;
class IconSlotHandler;
class PlayerData;
namespace Data {
class RSDAsset;
}
}  // namespace Framework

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
    int TotalStage() const { return static_cast<int>(Stages.size()); }
    // Unlocked stages with at least one star.
    int GetFinishStages() const {
        return static_cast<int>(std::count_if(Stages.begin(), Stages.end(), [](const auto& s) { return !s.Locked && s.StarNumber > 0; }));
    }
};

class AdventureProgression {
public:
    // ---- Unlocked stages, as the hub's snapshot and the unlock modes read them (over the maps below) ----
    // Unlocks the stage (and so its difficulty), adding its map and stage when the progress has none.
    void UnlockStage(Data::Difficulty difficulty, int mapId, int stageId) {
        UnlockDifficulty(difficulty);
        AdventureMapProgression* map = GetMapProgression(difficulty, mapId);
        if (!map) {
            AddMapProgression(difficulty, AdventureMapProgression(mapId, {}, {}));
            map = GetMapProgression(difficulty, mapId);
        }
        for (auto& s : map->Stages)
            if (s.StageId == stageId) {
                s.Locked = false;
                return;
            }
        map->Stages.push_back({.StageId = stageId, .Locked = false});
    }
    bool IsStageUnlocked(Data::Difficulty difficulty, int mapId, int stageId) const {
        if (const auto* maps = GetMapProgressions(difficulty))
            for (const auto& m : *maps)
                if (m.MapId == mapId)
                    for (const auto& s : m.Stages)
                        if (s.StageId == stageId) return !s.Locked;
        return false;
    }
    // Resets the replay-reward multipliers once the UTC time reaches their reset time.
    void UpdateXRewardTime() {
        if (Tallowpine::Util::DateTimeExtension::UtcNow() < ResetXRewardTime) return;
        XPlayerExpCount = XMasteryExpCount = XGoldCount = XItemCount = 0;
    }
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
    int NumberOfStagesFinish(int mapId, Data::Difficulty difficulty) {
        const AdventureMapProgression* map = GetMapProgression(difficulty, mapId);
        return map ? map->GetFinishStages() : 0;
    }
    // Stars over every map of every difficulty.
    int GetTotalStarNumber() const {
        int stars = 0;
        for (const auto& [difficulty, maps] : Maps)
            for (const auto& m : maps)
                for (const auto& s : m.Stages) stars += s.StarNumber;
        return stars;
    }
    int GetHighestStageUnlockedId(Data::Difficulty difficulty, int mapId) const {
        int best = 0;
        if (const auto* maps = GetMapProgressions(difficulty))
            for (const auto& m : *maps)
                if (m.MapId == mapId)
                    for (const auto& s : m.Stages)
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
    TowerProgression() = default;
    // One floor progression per floor of the database, sorted.
    template <class TowerDatabaseT>
    explicit TowerProgression(const TowerDatabaseT& towerDatabase) {
        for (const auto& floor : towerDatabase.Floors()) Floors.push_back({.FloorId = floor->FloorId, .Complete = false});
        std::sort(Floors.begin(), Floors.end(), [](const auto& a, const auto& b) { return a.FloorId < b.FloorId; });
    }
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
// ---- Databases and managers start-up builds ----

class AdventureMapDatabase {
public:
    explicit AdventureMapDatabase(const Data::RSDAsset& core) : core_(core) {}
    static int NumberOfStagesPerMap() { return 12; }
    // The stage row; null (and an error naming it) when there is none.
    std::shared_ptr<AdventureLevelData> GetLevelData(Data::Difficulty difficulty, int mapId, int stageId) const;
    const Data::RSDAsset& core_;
};

class NewAdventureMapDatabase {
public:
    explicit NewAdventureMapDatabase(const Data::RSDAsset& adventure) : asset_(adventure) {}
    const Data::RSDAsset& asset_;
};

class RaidModeManager {
public:
    RaidModeManager(VipManager& vipManager, const Data::RSDAsset& raid) : vipManager_(vipManager), asset_(raid) {}
    void ResetRaidTimer() { ++TimerResets; }
    int TimerResets = 0;
    // The raid record's state: the day of the last reset and the runs of each mode since.
    Tallowpine::Util::DateTime LastResetDate{};
    std::map<RaidModeType, int> RaidCounter{{RaidModeType::Exp, 0}, {RaidModeType::Gold, 0}, {RaidModeType::Material, 0}};
    int MaxRaidCount = 3;
    VipManager& vipManager_;
    const Data::RSDAsset& asset_;
};

// ---- Dialogs the dialog facade opens ----

class RaidModeDialogPresenter : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    IconSlotHandler* iconSlotHandler = nullptr;
    RaidModeManager* raidModeManager = nullptr;
    PlayerData* playerData = nullptr;
    void Show() override {
        if (raidModeManager) raidModeManager->ResetRaidTimer();
        Tallowpine::UI::SimpleAnimModalDialog::Show();
    }
};

}  // namespace Framework::Stages
