#pragma once
// What every scene's settings panel gets of the hub: its dialogs, the account and the developer
// operations.

#include <functional>
#include <memory>

#include "game/features/menus/SettingsPresenter.h"

namespace Framework {

class GameSceneManager;

SettingsServices MakeSettingsServices(GameSceneManager& hub);

// A battle scene's settings panel over the hub's settings save and profile; none before the hub
// has them.
std::shared_ptr<SettingsPresenter> MakeSceneSettings(GameSceneManager& hub,
                                                     Tallowpine::UI::BaseScenePresenter& scene,
                                                     Host::Transform& root);
// The panel maker a battle scene's hooks carry, over the hub by handle.
std::function<std::shared_ptr<SettingsPresenter>(Tallowpine::UI::BaseScenePresenter&, Host::Transform&)>
SceneSettingsMaker(GameSceneManager& hub);

}  // namespace Framework
