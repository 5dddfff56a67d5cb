#pragma once
// What the raid scene and its screens need of the hub, which sits a floor above: the hub fills
// these as it builds the scene (MakeRaidSceneHooks, game/hub/wiring/SceneHookFillers.h) and the
// controller hands them to its screens.

#include <functional>
#include <memory>

#include "game/core/Hook.h"
#include "game/features/scenes/BattleMenuHooks.h"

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
    // The retreat's yes/no dialog and the defeat screen's roads into the menu.
    BattleMenuHooks menu;
    // The raid's monster factory over the hub's second-generation monster database and affixes;
    // none without them.
    Hook<std::shared_ptr<AI::INewMonsterFactory>()> makeMonsterFactory{"makeMonsterFactory"};
    // Saves the whole game at once, and in the background.
    Hook<void()> saveGame{"saveGame"};
    Hook<void()> saveGameAsync{"saveGameAsync"};
    // Loads the menu scene, and the raid scene again.
    Hook<void()> loadMenu{"loadMenu"};
    Hook<void()> loadRaidScene{"loadRaidScene"};
    // The menus' settings screen over the hub's settings and profile (the menus sit beside the
    // scenes, out of their reach); none when the hub has no settings record yet.
    Hook<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Tallowpine::UI::BaseScenePresenter&,
                                                            Host::Transform&)>
        makeSettings{"makeSettings"};
};

}  // namespace Framework::Stages
