#pragma once
// What the raid's screens take from the hub: the loadout of the current profile and the load of
// the raid scene.

#include "game/features/scenes/RaidModeDialogPresenter.h"

namespace Framework {

class GameSceneManager;

Stages::RaidDialogServices MakeRaidDialogHooks(GameSceneManager& hub);

}  // namespace Framework
