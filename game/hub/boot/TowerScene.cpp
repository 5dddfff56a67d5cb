// The tower scene's hooks over the hub: its monster factory, the save, the reward
// popup, the interstitial and the roads to the menu and back into the tower.
#include "game/hub/boot/TowerScene.h"
#include "game/hub/boot/HeroLoadouts.h"
#include "game/hub/boot/HubHandle.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/TowerSceneHooks.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/SceneHookFillers.h"
#include "game/hub/boot/SettingsServices.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Screen.h"

namespace {

// Null when there is no scene manager or when it is of another type, so the result needs a check
// before use.
Framework::GameSceneManager* TowerHub() {
    return dynamic_cast<Framework::GameSceneManager*>(Framework::ServiceLocator::SceneManager());
}

}  // namespace

namespace Framework::Stages {

TowerSceneHooks MakeTowerSceneHooks(GameSceneManager& hub) {
    TowerSceneHooks hooks;
    // Uses MonsterDatabase and MonsterFactory, not the new-monster pair of the raid and test
    // scenes. The return type is spelled out because the body returns both nullptr and a concrete
    // factory pointer, which a lambda can't deduce to one type.
    hooks.makeMonsterFactory = [hub = HubHandle(hub)]() -> std::shared_ptr<AI::IMonsterFactory> {
        if (!hub->MonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Monsters::MonsterFactory>(*hub->MonsterDatabase, *hub->AffixFactory);
    };
    hooks.saveGame = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    hooks.showInterstitial = [hub = HubHandle(hub)](const std::string& placement) {
        // The ads manager is fetched at the time of the call; without one no ad is shown and the
        // caller isn't told.
        if (hub->AdsManager()) hub->AdsManager()->ShowInterstitialAd(placement);
    };
    hooks.queueRewardPopup = [hub = HubHandle(hub)](std::shared_ptr<ILoot> loot) {
        // Ownership of the loot moves into the queue. With no effect manager the popup is dropped,
        // and nothing else happens to the loot here.
        if (hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(std::move(loot));
    };
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    hooks.loadTowerScene = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(TowerSceneControllerGame)); };
    hooks.createLocalPlayerData = [hub = HubHandle(hub)] { return CreateLocalPlayerData(*hub); };
    // A plain function serves as the hook because making the settings needs no hub.
    hooks.makeSettings = &MakeSceneSettings;
    return hooks;
}

namespace {

// The tower screen's presenters over the tower views under `views`, registered with the menu's
// screens. The menu's top bar is the menu's own: it takes the screen's title and back control, and
// the screens' canvas shows over the tower while the tower shows.
std::shared_ptr<TowerSelectionPresenter> RegisterMenuTowerScreen(Tallowpine::UI::BaseScenePresenter& presenter, Host::Transform& views,
                                                                 GameSceneManager& hub) {
    // Unlike the hooks, the icon handler, the loot factory, the tower table and the progress are
    // taken as raw pointers right now. They have to be in place before the screen is registered
    // and must outlive its presenters, and one replaced later isn't picked up.
    const GeneralItemIconSlotHandler* icons = hub.IconSlotHandler ? hub.IconSlotHandler->General.get() : nullptr;
    auto detail = std::make_shared<FloorDetailPresenter>(
        presenter, views, std::make_shared<const TowerSceneHooks>(MakeTowerSceneHooks(hub)),
        hub.TowerDatabase.get(), hub.LootFactory.get(), icons);
    TowerTopBar topBar;
    Host::Transform& root = presenter.transform();
    // Holds the canvas by handle, so a call after the canvas is gone does nothing. True draws the
    // screens as an overlay on top of the tower, false returns them to the camera's space.
    topBar.setOverlayCanvas = [canvas = Host::Handle<Host::UI::Canvas>(root.gameObject().GetComponent<Host::UI::Canvas>())](bool overlay) {
        if (Host::UI::Canvas* c = canvas.get())
            c->renderMode = overlay ? Host::UI::RenderMode::ScreenSpaceOverlay : Host::UI::RenderMode::ScreenSpaceCamera;
    };
    // Only the menu's own presenter has this top bar. Under any other presenter the two callbacks
    // stay unset, and the canvas switch is the only one filled.
    if (auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(&presenter)) {
        const Host::Handle<Menus::MenuScenePresenter> handle(menu);
        topBar.setActiveBackControl = [handle](bool active, bool background, bool blur) {
            // The top bar is looked up on every call, so it may be added to the menu after the
            // tower screen; until then the call is ignored.
            if (Menus::MenuScenePresenter* open = handle.get(); open && open->HasViewPresenter<Menus::TopBarPresenter>())
                open->GetViewPresenter<Menus::TopBarPresenter>()->SetActiveBackControl(active, background, blur);
        };
        topBar.setTitle = [handle](const std::string& title) {
            if (Menus::MenuScenePresenter* open = handle.get(); open && open->HasViewPresenter<Menus::TopBarPresenter>())
                open->GetViewPresenter<Menus::TopBarPresenter>()->SetViewName(title);
        };
    }
    // The selection gets the detail presenter directly, and only the selection is added to the
    // scene presenter here.
    auto selection = std::make_shared<TowerSelectionPresenter>(presenter, views, detail, hub.TowerDatabase.get(), hub.towerProgress.get(),
                                                               std::move(topBar));
    // Set before the presenter is added, so the scene presenter never holds it without this
    // setting.
    selection->AllowBackTransition();
    presenter.AddViewPresenter(selection);
    return selection;
}

// Has the plain function shape the menu's builder table takes, with no room for a captured hub, so
// the hub is looked up through the service locator. Without it the error is logged and no
// presenter is registered.
void BuildMenuTowerScreen(Menus::MenuScenePresenter& scene, Host::Transform& view) {
    if (GameSceneManager* hub = TowerHub()) RegisterMenuTowerScreen(scene, view, *hub);
    else Host::Log::Error("The tower screen needs the hub's tower table and progress");
}

}  // namespace

void AddMenuTowerScreenBuilder(Menus::MenuSceneServices& services) {
    // One index serves both tables: the builder and the presenter type it produces must sit in the
    // same slot, or the menu would pair the tower with another screen's entry.
    const auto slot = static_cast<std::size_t>(Menus::MenuScreen::Tower);
    services.screenBuilders[slot] = &BuildMenuTowerScreen;
    services.screenPresenterTypes[slot] = std::type_index(typeid(TowerSelectionPresenter));
}

// Three cases are handled in order: a registered screen is just shown, missing views are built
// first, and existing views without a presenter only get one registered. Repeated calls therefore
// don't stack up screens.
void OpenTowerScreenOverMenu(MenuSceneController& menu) {
    auto* hub = dynamic_cast<GameSceneManager*>(menu.SceneManager());
    Tallowpine::UI::BaseScenePresenter* presenter = menu.ScenePresenter();
    // Silently does nothing if the menu runs under another scene manager or has no presenter yet.
    if (!hub || !presenter) return;
    if (presenter->HasViewPresenter<TowerSelectionPresenter>()) {
        presenter->GetViewPresenter<TowerSelectionPresenter>()->Show();
        return;
    }
    // The menu's scene carries no tower views yet: they are added under its screens' root.
    Host::Transform& root = presenter->transform();
    // The true argument includes inactive objects, so a hidden tower view counts as present and
    // isn't built twice.
    if (!root.gameObject().GetComponentInChildren<TowerSelectionView>(true)) {
        auto& object = Host::GameObject::CreateWithRect("TowerSelectionView", &root);
        object.AddComponent<Host::UI::Canvas>();
        auto& view = object.AddComponent<TowerSelectionView>();
        // The field takes a layer mask, so the layer number 5 is turned into its bit first.
        view.floorClickLayers = Host::Physics::LayerBit(kTowerFloorClickLayer);
        view.towerTemplate = Host::TemplateRegistry::Get(kTowerTemplate);
        view.markEffectTemplate = Host::TemplateRegistry::Get(kTowerMarkTemplate);
        // Built together with the tower view, so finding that view is taken to mean the floor
        // detail is there too.
        BuildFloorDetailView(root);
    }
    // The presenter looks for its views under this root, so registering has to follow the building
    // above.
    RegisterMenuTowerScreen(*presenter, root, *hub)->Show();
}

void BuildTowerScene(Host::Scene& scene, TowerSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("TowerSceneController", scene);
    auto& controller = root.AddComponent<TowerSceneControllerGame>();
    // The hooks are moved in here and can't be used again further down.
    controller.SetSceneHooks(std::move(hooks));
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("TowerUI", scene);
    // Connects the controller to its screens. The views are then built under the same UI root,
    // with the settings view beside them.
    controller._scenePresenter = &ui.AddComponent<TowerScenePresenter>();
    TowerScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TowerSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController);
