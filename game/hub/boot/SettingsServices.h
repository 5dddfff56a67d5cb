#pragma once
// What every scene's settings panel gets of the hub: its dialogs, the account and the developer
// operations.

#include "game/features/menus/SettingsPresenter.h"

namespace Framework {

class GameSceneManager;

SettingsServices MakeSettingsServices(GameSceneManager& hub);

}  // namespace Framework
