#pragma once
// The menu scene as the game builds it: the controller, the UI root with its scene presenter, the
// main page, the top bar, the settings, the world map with its stage detail, the loading panel,
// one loader per big screen and the two figure templates. The pages come from the built-in
// templates (tools/templates_menuscene.py); the world map is laid out in code.

#include <array>
#include <utility>

#include "framework/ui/AsyncViewLoader.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MenuScenePresenter.h"

namespace Host {
class Scene;
}

namespace Framework {

class GameSceneManager;
namespace Progression {
class CostumeUpgradePresenter;
}

struct MenuSceneContent {
    static constexpr const char* kMainView = "ui/MainView";
    static constexpr const char* kTopBarView = "ui/TopBarView";
    static constexpr const char* kLoadingPanel = "ui/MenuLoadingPanel";
    static constexpr const char* kStageDetailView = "ui/StageDetailView";
    static constexpr const char* kPlayerFigure = "ui/MenuPlayerFigure";
    static constexpr const char* kPetFigure = "ui/MenuPetFigure";
    using LoaderField = Host::Handle<Tallowpine::UI::AsyncViewLoader> Menus::MenuScenePresenter::*;
    // Each big screen's loader and the view it loads.
    static const std::array<std::pair<LoaderField, const char*>, Menus::kMenuScreenCount>& ScreenViews();
};

// The scene with the services the hub made for it (every required hook set, or the build
// throws UnsetHookError naming the missing ones).
void BuildMenuScene(Host::Scene& scene, Menus::MenuSceneServices services);
// What the menu scene reaches of the hub: its screens' builders, dialogs and records.
Menus::MenuSceneServices MakeMenuSceneServices(GameSceneManager& hub);
// The inventory screen's dialogs, save, sounds, walk and costume paths; a costume the inventory
// hands on reaches costumeUpgrade while that screen lives.
Menus::InventoryScreenServices MakeInventoryScreenServices(
    GameSceneManager& hub, Menus::MenuScenePresenter& scene,
    std::weak_ptr<Progression::CostumeUpgradePresenter> costumeUpgrade);
// The settings' community page: the gem reward's popup and icon, the save, the links.
Menus::CommunityServices MakeCommunityServices(GameSceneManager& hub);
// The menu's camera alone: fitted to the screen, and framing the hero while the inventory is open.
void BuildMenuCamera(Host::Scene& scene);

}  // namespace Framework
