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
#include "game/features/stages/raid/RaidModeManager.h"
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

}  // namespace Framework::Stages
