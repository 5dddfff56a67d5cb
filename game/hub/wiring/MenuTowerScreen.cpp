// The menu's tower screen over the hub: its presenters take the hub's tower table, progress, loot
// factory and icons, and the tower scene's hooks for the floor detail, from the hub the menu
// scene's services were made with.
#include "game/hub/wiring/MenuTowerScreen.h"

#include "game/features/menus/TopBarPresenter.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "host/core/GameObject.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"

namespace Framework::Stages {

namespace {

// The tower screen's presenters over the tower views under `views`, registered with the menu's
// screens. The menu's top bar is the menu's own: it takes the screen's title and back control, and
// the screens' canvas shows over the tower while the tower shows.
std::shared_ptr<TowerSelectionPresenter> RegisterMenuTowerScreen(
    Tallowpine::UI::BaseScenePresenter& presenter, Host::Transform& views, GameSceneManager& hub) {
    const GeneralItemIconSlotHandler* icons =
        hub.IconSlotHandler ? hub.IconSlotHandler->General.get() : nullptr;
    auto detail = std::make_shared<FloorDetailPresenter>(
        presenter, views, std::make_shared<const TowerSceneHooks>(MakeTowerSceneHooks(hub)),
        hub.TowerDatabase.get(), hub.LootFactory.get(), icons);
    TowerTopBar topBar;
    Host::Transform& root = presenter.transform();
    topBar.setOverlayCanvas = [canvas = Host::Handle<Host::UI::Canvas>(
                                   root.gameObject().GetComponent<Host::UI::Canvas>())](bool overlay) {
        if (Host::UI::Canvas* c = canvas.get())
            c->renderMode =
                overlay ? Host::UI::RenderMode::ScreenSpaceOverlay : Host::UI::RenderMode::ScreenSpaceCamera;
    };
    if (auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(&presenter)) {
        const Host::Handle<Menus::MenuScenePresenter> handle(menu);
        topBar.setActiveBackControl = [handle](bool active, bool background, bool blur) {
            if (Menus::MenuScenePresenter* open = handle.get();
                open && open->HasViewPresenter<Menus::TopBarPresenter>())
                open->GetViewPresenter<Menus::TopBarPresenter>()->SetActiveBackControl(active, background,
                                                                                       blur);
        };
        topBar.setTitle = [handle](const std::string& title) {
            if (Menus::MenuScenePresenter* open = handle.get();
                open && open->HasViewPresenter<Menus::TopBarPresenter>())
                open->GetViewPresenter<Menus::TopBarPresenter>()->SetViewName(title);
        };
    }
    auto selection = std::make_shared<TowerSelectionPresenter>(
        presenter, views, detail, hub.TowerDatabase.get(), hub.towerProgress.get(), std::move(topBar));
    selection->AllowBackTransition();
    presenter.AddViewPresenter(selection);
    return selection;
}

}  // namespace

void AddMenuTowerScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub) {
    const auto slot = static_cast<std::size_t>(Menus::MenuScreen::Tower);
    services.screenBuilders[slot] = [hub = HubHandle(hub)](Menus::MenuScenePresenter& scene, Host::Transform& view) {
        RegisterMenuTowerScreen(scene, view, *hub);
    };
    services.screenPresenterTypes[slot] = std::type_index(typeid(TowerSelectionPresenter));
    services.openTowerScreen = [hub = HubHandle(hub)](MenuSceneController& menu) {
        OpenTowerScreenOverMenu(menu, *hub);
    };
}

void OpenTowerScreenOverMenu(MenuSceneController& menu, GameSceneManager& hub) {
    Tallowpine::UI::BaseScenePresenter* presenter = menu.ScenePresenter();
    if (!presenter) return;
    if (presenter->HasViewPresenter<TowerSelectionPresenter>()) {
        presenter->GetViewPresenter<TowerSelectionPresenter>()->Show();
        return;
    }
    // The menu's scene carries no tower views yet: they are added under its screens' root.
    Host::Transform& root = presenter->transform();
    if (!root.gameObject().GetComponentInChildren<TowerSelectionView>(true)) {
        auto& object = Host::GameObject::CreateWithRect("TowerSelectionView", &root);
        object.AddComponent<Host::UI::Canvas>();
        auto& view = object.AddComponent<TowerSelectionView>();
        view.floorClickLayers = Host::Physics::LayerBit(kTowerFloorClickLayer);
        view.towerTemplate = Host::TemplateRegistry::Get(kTowerTemplate);
        view.markEffectTemplate = Host::TemplateRegistry::Get(kTowerMarkTemplate);
        BuildFloorDetailView(root);
    }
    RegisterMenuTowerScreen(*presenter, root, hub)->Show();
}

}  // namespace Framework::Stages
