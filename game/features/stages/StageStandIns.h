#pragma once
// Thin stand-ins for the game modes and stages module, with the names the rest of the game uses:
// the spawner and adventure scene a bot's tree reads (the tower's progress, which the player data
// holds, is in stages/tower). When the module lands, delete this file.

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
#include "game/features/stages/tower/TowerProgression.h"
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
