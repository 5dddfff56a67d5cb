#pragma once
// Thin stand-ins for the game modes and stages module, with the names the rest of the game uses:
// the tower progress the player data holds, and the spawner and adventure scene a
// bot's tree reads. When the module lands, delete this file.

#include <algorithm>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/util/DateTimeExtension.h"
#include "game/battle/actors/input/AIVariableWatcher.h"
#include "game/data/rows/RowEnums.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/features/stages/adventure/AdventureProgression.h"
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
