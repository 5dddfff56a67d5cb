#pragma once
// What every scene's settings panel gets of the hub: its dialogs, the account and the developer
// operations.

#include <memory>

#include "game/features/menus/SettingsPresenter.h"

namespace Framework {

class GameSceneManager;

SettingsServices MakeSettingsServices(GameSceneManager& hub);

// A battle scene's settings panel over the hub's settings save and profile; none before the hub
// has them.
std::shared_ptr<SettingsPresenter> MakeSceneSettings(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root);

}  // namespace Framework
