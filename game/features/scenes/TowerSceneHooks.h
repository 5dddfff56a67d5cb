#pragma once
// What the tower's screens and scene need of the hub, which sits a floor above: the hub fills
// these from a static initialiser (game/hub/boot/TowerScene.cpp); a missing one does nothing, so
// a test without the hub runs the screens alone.

#include <functional>
#include <memory>
#include <string>

#include "game/features/items/Loot.h"
#include "game/features/profile/PlayerGameplayData.h"

namespace Host {
class Behaviour;
class Transform;
}  // namespace Host
namespace Tallowpine::UI {
class BaseScenePresenter;
class BaseViewPresenter;
}  // namespace Tallowpine::UI
namespace Framework {
class ILoot;
}
namespace Framework::AI {
class IMonsterFactory;
}

namespace Framework::Stages {

struct TowerSceneHooks {
    // The floor's monster factory over the hub's monster database and affixes.
    std::function<std::shared_ptr<AI::IMonsterFactory>()> makeMonsterFactory;
    // Saves the whole game.
    std::function<void()> saveGame;
    std::function<void(const std::string& placement)> showInterstitial;
    // Queues the loot in the reward popup.
    std::function<void(std::shared_ptr<ILoot> loot)> queueRewardPopup;
    // Loads the menu scene, and the tower scene.
    std::function<void(Host::Behaviour* sceneManager)> loadMenu;
    std::function<void(Host::Behaviour* sceneManager)> loadTowerScene;
    // The local player's battle loadout, as the hub makes it now.
    std::function<PlayerGameplayData()> createLocalPlayerData;
    // The settings panel over the hub's settings save and profile (the menus sit beside the
    // scenes, out of their reach); none without them.
    std::function<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Tallowpine::UI::BaseScenePresenter&, Host::Transform&)>
        makeSettings;
};
TowerSceneHooks& TowerHooks();

}  // namespace Framework::Stages
