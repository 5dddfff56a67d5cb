#pragma once
// Thin stand-ins for the game modes and stages module, with the names the rest of the game uses:
// the adventure and tower progress the player data holds, and the spawner and adventure scene a
// bot's tree reads. When the module lands, delete this file.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/util/DateTimeExtension.h"
#include <functional>
#include "game/boot/tables/GameEnums.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Bound2D.h"

namespace Framework {
class VipManager;
class IconSlotHandler;
class PlayerData;
namespace Data {
class RSDAsset;
}
}  // namespace Framework

namespace Framework::Stages {

class AdventureProgression {
public:
    // ---- Unlocked stages, as the hub's snapshot and the unlock modes read them ----
    // Per difficulty, per map (0-based), whether each stage (0-based) is unlocked.
    std::map<Data::Difficulty, std::vector<std::vector<bool>>> Unlocked;
    void UnlockStage(Data::Difficulty difficulty, int mapId, int stageId) {
        auto& maps = Unlocked[difficulty];
        if (static_cast<int>(maps.size()) <= mapId) maps.resize(static_cast<std::size_t>(mapId) + 1);
        auto& stages = maps[static_cast<std::size_t>(mapId)];
        if (static_cast<int>(stages.size()) <= stageId) stages.resize(static_cast<std::size_t>(stageId) + 1, false);
        stages[static_cast<std::size_t>(stageId)] = true;
    }
    bool IsStageUnlocked(Data::Difficulty difficulty, int mapId, int stageId) const {
        auto it = Unlocked.find(difficulty);
        if (it == Unlocked.end() || mapId < 0 || mapId >= static_cast<int>(it->second.size())) return false;
        const auto& stages = it->second[static_cast<std::size_t>(mapId)];
        return stageId >= 0 && stageId < static_cast<int>(stages.size()) && stages[static_cast<std::size_t>(stageId)];
    }
    // The last difficulty with an unlocked stage; Normal when none.
    Data::Difficulty HighestUnlockedDifficulty() const {
        Data::Difficulty highest = Data::Difficulty::Normal;
        for (const auto& [difficulty, maps] : Unlocked)
            if (IsStageUnlocked(difficulty, 0, 0)) highest = difficulty;
        return highest;
    }
    // The last map before the first whose first stage is locked (the last map when none is); 0 without maps.
    int GetHighestUnlockedMapId(Data::Difficulty difficulty) const {
        auto it = Unlocked.find(difficulty);
        if (it == Unlocked.end() || it->second.empty()) return 0;
        const int maps = static_cast<int>(it->second.size());
        for (int m = 0; m < maps; ++m)
            if (!IsStageUnlocked(difficulty, m, 0)) return std::max(0, m - 1);
        return maps - 1;
    }
    // The last unlocked stage of the map; 0 when the map does not exist or has none.
    int GetHighestStageUnlockedId(Data::Difficulty difficulty, int mapId) const {
        auto it = Unlocked.find(difficulty);
        if (it == Unlocked.end() || mapId < 0 || mapId >= static_cast<int>(it->second.size())) return 0;
        const auto& stages = it->second[static_cast<std::size_t>(mapId)];
        for (int s = static_cast<int>(stages.size()) - 1; s >= 0; --s)
            if (stages[static_cast<std::size_t>(s)]) return s;
        return 0;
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

// ---- Databases and managers start-up builds ----

class AdventureMapDatabase {
public:
    explicit AdventureMapDatabase(const Data::RSDAsset& core) : core_(core) {}
    static int NumberOfStagesPerMap() { return 12; }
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
    VipManager& vipManager_;
    const Data::RSDAsset& asset_;
};

// ---- Dialogs the dialog facade opens ----

class ResurrectDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    void SetHideEvent(std::function<void()> action) { HideEvents.push_back(std::move(action)); }
    void SetPayGemCallback(std::function<void()> action) { PayGemCallbacks.push_back(std::move(action)); }
    void SetWatchAdsCallback(std::function<void()> action) { WatchAdsCallbacks.push_back(std::move(action)); }
    void SetCancelEvent(std::function<void()> action) { CancelEvents.push_back(std::move(action)); }
    std::vector<std::function<void()>> HideEvents, PayGemCallbacks, WatchAdsCallbacks, CancelEvents;
};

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
