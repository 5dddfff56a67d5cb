#pragma once
// What the tower's screens and scene need of the hub, which sits a floor above: the hub fills
// these as it builds the tower scene or the menu's tower screen (MakeTowerSceneHooks,
// game/hub/wiring/SceneHookFillers.h), and the controller hands them to its screens.

#include <functional>
#include <memory>
#include <string>

#include "game/core/Hook.h"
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
    // The floor's monster factory over the hub's monster database and affixes; none without them.
    Hook<std::shared_ptr<AI::IMonsterFactory>()> makeMonsterFactory{"makeMonsterFactory"};
    // Saves the whole game.
    Hook<void()> saveGame{"saveGame"};
    Hook<void(const std::string& placement)> showInterstitial{"showInterstitial"};
    // Queues the loot in the reward popup.
    Hook<void(std::shared_ptr<ILoot> loot)> queueRewardPopup{"queueRewardPopup"};
    // Loads the menu scene, and the tower scene.
    Hook<void()> loadMenu{"loadMenu"};
    Hook<void()> loadTowerScene{"loadTowerScene"};
    // The local player's battle loadout, as the hub makes it now.
    Hook<PlayerGameplayData()> createLocalPlayerData{"createLocalPlayerData"};
    // The settings panel over the hub's settings save and profile (the menus sit beside the
    // scenes, out of their reach); none when the hub has no settings record yet.
    Hook<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Tallowpine::UI::BaseScenePresenter&,
                                                            Host::Transform&)>
        makeSettings{"makeSettings"};
};

}  // namespace Framework::Stages
