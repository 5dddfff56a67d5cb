#pragma once
// What the hub's data managers built at start-up reach back on the hub's floor: the arena manager's
// reward popup and statistics, the store database's reward popup, cash statistic, save and record.

#include <memory>

#include "game/features/arena/ArenaManager.h"
#include "game/features/shop/store/StoreDatabase.h"

namespace Framework {

class GameSceneManager;
class RewardsEffectManager;

Arena::ArenaManagerServices MakeArenaManagerServices(const std::shared_ptr<RewardsEffectManager>& rewards);
// Reads and makes the hub's shop record when asked.
StoreDatabase::Services MakeStoreDatabaseServices(GameSceneManager& hub);

}  // namespace Framework
