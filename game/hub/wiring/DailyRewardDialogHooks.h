#pragma once
// The login calendar's dialogs over the hub: the main page hands them these as it opens one.

#include "game/features/quests/DailyRewardDialogs.h"

namespace Framework {

class GameSceneManager;

// The hub's calendar, ads, loot handler, reward popup, save and icon fillers.
Quests::DailyRewardDialogServices MakeDailyRewardDialogServices(GameSceneManager& hub);

}  // namespace Framework
