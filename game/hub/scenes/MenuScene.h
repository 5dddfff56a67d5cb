#pragma once
// The menu scene as the game builds it: the controller, the UI root with its scene presenter, the
// main page, the top bar, the settings, the world map with its stage detail, the loading panel,
// one loader per big screen and the two figure templates. The pages come from the built-in
// templates (tools/templates_menuscene.py); the world map is laid out in code.

#include <array>
#include <utility>

#include "framework/ui/AsyncViewLoader.h"
#include "game/features/menus/MenuScenePresenter.h"

namespace Host {
class Scene;
}

namespace Framework {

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

void BuildMenuScene(Host::Scene& scene);
// The menu's camera alone: fitted to the screen, and framing the hero while the inventory is open.
void BuildMenuCamera(Host::Scene& scene);

}  // namespace Framework
