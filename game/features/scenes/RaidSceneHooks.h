#pragma once
// What the raid scene and its screens need of the hub, which sits a floor above: the hub fills
// these from a static initialiser (game/hub/boot/RaidScene.cpp); a missing one does nothing, so a
// test without the hub runs the scene alone. The menu shortcuts and the yes/no dialog are the
// adventure's (AdventureHooks).

#include <functional>
#include <memory>

namespace Host {
class Behaviour;
class Transform;
}
namespace Tallowpine::UI {
class BaseScenePresenter;
class BaseViewPresenter;
}  // namespace Tallowpine::UI
namespace Framework::AI {
class INewMonsterFactory;
}

namespace Framework::Stages {

struct RaidSceneHooks {
    // The raid's monster factory over the hub's second-generation monster database and affixes.
    std::function<std::shared_ptr<AI::INewMonsterFactory>()> makeMonsterFactory;
    // Saves the whole game at once, and in the background.
    std::function<void()> saveGame;
    std::function<void()> saveGameAsync;
    // Loads the menu scene, and the raid scene again.
    std::function<void(Host::Behaviour* sceneManager)> loadMenu;
    std::function<void(Host::Behaviour* sceneManager)> loadRaidScene;
    // The menus' settings screen over the hub's settings and profile (the menus sit beside the
    // scenes, out of their reach); none without them.
    std::function<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Tallowpine::UI::BaseScenePresenter&, Host::Transform&)>
        makeSettings;
};
RaidSceneHooks& RaidHooks();

}  // namespace Framework::Stages
