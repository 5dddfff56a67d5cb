/*
 * Builds the menu scene: the camera, the pages made at once from templates, and one loader for
 * each screen in the ScreenViews table. BuildMenuScene creates the controller first, lays the
 * pages under one UI root, and then ties loaders, figures and services to the presenter, which the
 * controller receives last. Screen views are asked for by key through the view asset loader, which
 * gets them from the template registry. A missing page is logged and the build goes on without it.
 */
#include "game/hub/scenes/MenuScene.h"

#include <string>

#include "game/core/HookWalk.h"
#include "game/features/effects/CameraScripts.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/WorldMapLayout.h"
#include "game/hub/rules/NotifyConditions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Screen.h"

namespace Framework {

namespace {

using Menus::MenuScenePresenter;

// The screens' views come from the built-in templates, loaded on the frame loop.
class MenuTemplateViewAssets : public Tallowpine::UI::IViewAssetLoader {
public:
    // Starts the load and returns without waiting; the outcome reaches the caller through done
    // alone.
    void LoadTemplateAsync(const std::string& key, std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)> done) override {
        Load(key, std::move(done)).Forget();
    }
    void Release(const std::string&) override {}  // the registry keeps its templates for the run

private:
    // The key and callback are taken by value because the coroutine can outlive the call that
    // started it; references could dangle after the wait.
    static Host::Task<void> Load(std::string key, std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)> done) {
        Host::Handle<Host::GameObject> asset = co_await Host::TemplateRegistry::LoadAsync(key);
        if (!asset) Host::Log::Error("The menu has no view " + key);
        // The callback runs on failure too, with Failed and a null object, so a waiting caller is
        // not left hanging.
        if (done) done(asset ? Tallowpine::UI::AsyncOperationStatus::Succeeded : Tallowpine::UI::AsyncOperationStatus::Failed, asset.get());
    }
};

// A page from its template under the UI root; none (logged) when the template is missing.
Host::GameObject* MenuScenePage(const char* key, Host::Transform& root) {
    const Host::Handle<Host::GameObject> page = Host::TemplateRegistry::Get(key);
    if (!page) {
        Host::Log::Error(std::string("The menu scene has no page ") + key);
        return nullptr;
    }
    return &Host::Instantiate(*page, root);
}

}  // namespace

// The menu camera: fitted to the screen's height by its shape, and framing the hero while the
// inventory is open. The figures stand left of the centre, at about (-1.5, -1).
void BuildMenuCamera(Host::Scene& scene) {
    using namespace CameraScripts;
    // Two profiles share one CameraFit: fitProfile holds the home framing, and target holds the
    // closer view of the hero with fitProfile as its default.
    auto& object = Host::GameObject::Create("Main Camera", scene);
    object.SetTag("MainCamera");
    object.transform().SetPosition({0.f, 0.f, -10.f});
    object.AddComponent<Host::Camera>().orthographic = true;
    auto& fit = object.AddComponent<CameraFit>();
    fit.constraint = CameraFit::Constraint::Portrait;
    auto& fitProfile = object.AddComponent<CameraFitProfile>();
    fitProfile.cameraFit = &fit;
    // The ratio is derived from the size so the two cannot disagree: 2340 by 1080 gives about
    // 2.17, 1920 by 1080 about 1.78 and 2048 by 1536 about 1.33.
    const auto shape = [](const char* name, float width, float height) {
        Tallowpine::UI::CanvasProfile profile;
        profile.name = name;
        profile.screenSize = {width, height};
        profile.aspectRatio = width / height;
        return profile;
    };
    // Taller screens see more height, so the home scene keeps about 16 units of width.
    const struct {
        Tallowpine::UI::CanvasProfile shape;
        // The first size frames the home scene, the second the hero. On the tablet shape 12 units
        // of height give 12 x 1.33, or 16 units of width, where 10 would give just 13.3.
        float units, heroUnits;
    } shapes[] = {{shape("Wide", 2340.f, 1080.f), 10.f, 7.f}, {shape("HD", 1920.f, 1080.f), 10.f, 7.f}, {shape("Tablet", 2048.f, 1536.f), 12.f, 8.5f}};
    auto& target = object.AddComponent<CameraTargetPlayerProfile>();
    target.cameraFit = &fit;
    target.defaultProfile = &fitProfile;
    for (const auto& entry : shapes) {
        CameraFitProfile::Profile fitted;
        // The cast assigns just the shared shape part (name, size and ratio); the fields the
        // profile adds are set separately below.
        static_cast<Tallowpine::UI::CanvasProfile&>(fitted) = entry.shape;
        fitted.unitSize = entry.units;
        fitProfile.profiles.push_back(fitted);
        CameraTargetPlayerProfile::CameraProfile hero;
        static_cast<Tallowpine::UI::CanvasProfile&>(hero) = entry.shape;
        hero.unitSize = entry.heroUnits;
        // The aim lies between the centre and the figures, and keeps the camera's own depth of
        // -10.
        hero.targetPosition = {-1.f, -0.5f, -10.f};
        target.profiles.push_back(hero);
    }
}

// Pairs each loader field of the presenter with the key of its view. The rows must match
// kMenuScreenCount: too many do not compile, while too few leave null pairs that BuildMenuScene
// would then use.
const std::array<std::pair<MenuSceneContent::LoaderField, const char*>, Menus::kMenuScreenCount>& MenuSceneContent::ScreenViews() {
    using P = MenuScenePresenter;
    static const std::array<std::pair<LoaderField, const char*>, Menus::kMenuScreenCount> views{{
        {&P::_inventoryLoader, "ui/InventoryView"},
        {&P::_weaponMasteryLoader, "ui/WeaponMasteryScreen"},
        {&P::_blacksmithLoader, "ui/BlacksmithView"},
        {&P::_shopLoader, "ui/ShopView"},
        {&P::_secretShopLoader, "ui/SecretShopView"},
        {&P::_storageLoader, "ui/StorageView"},
        {&P::_towerLoader, "ui/TowerView"},
        {&P::_arenaLoader, "ui/ArenaView"},
        {&P::_petLoader, "ui/PetScreen"},
        {&P::_vipLoader, "ui/VipView"},
        {&P::craftingViewLoader, "ui/CraftingView"},
        {&P::characterSelectionLoader, "ui/CharacterSelectionView"},
        {&P::specialEventLoader, "ui/SpecialEventView"},
        {&P::missionViewLoader, "ui/MissionView"},
    }};
    return views;
}

void BuildMenuScene(Host::Scene& scene, Menus::MenuSceneServices services) {
    // Checked before anything is created, and before the services are moved away at the end.
    RequireHooks(services, "MenuSceneServices");
    // A loader that is already set is kept; the one set here stays current after this build.
    if (!Tallowpine::UI::ViewAssets::Current()) Tallowpine::UI::ViewAssets::SetCurrent(std::make_shared<MenuTemplateViewAssets>());
    // The controller first: the hub enters the first controller among the roots.
    auto& controller = Host::GameObject::Create("MenuSceneController", scene).AddComponent<MenuSceneController>();
    BuildMenuCamera(scene);
    auto& ui = Host::GameObject::CreateWithRect("MenuUI", scene);
    Host::Transform& root = ui.transform();
    // A missing page or a page without a MainView just skips the notify conditions.
    if (Host::GameObject* page = MenuScenePage(MenuSceneContent::kMainView, root))
        if (auto* view = page->GetComponent<Menus::MainView>()) Menus::AddMainPageNotifyConditions(*view);
    MenuScenePage(MenuSceneContent::kTopBarView, root);
    if (MapSelectionView* map = LayOutWorldMap(ui).map) Menus::AddWorldMapNotifyConditions(*map);
    MenuScenePage(MenuSceneContent::kStageDetailView, root);
    SettingsView::Create(root);
    Menus::CommunityView::Create(root);
    // The panel starts hidden. It may be null when its template is missing, and the presenter is
    // then given that null.
    Host::GameObject* panel = MenuScenePage(MenuSceneContent::kLoadingPanel, root);
    if (panel) panel->SetActive(false);

    auto& presenter = ui.AddComponent<MenuScenePresenter>();
    presenter._loadingPanel = panel;
    for (const auto& [field, key] : MenuSceneContent::ScreenViews()) {
        // Dropping the first three characters removes "ui/", so "ui/ShopView" names its object
        // "ShopViewLoader". A key without that prefix would lose part of its name.
        auto& loader = Host::GameObject::CreateWithRect(std::string(key).substr(3) + "Loader", &root).AddComponent<Tallowpine::UI::AsyncViewLoader>();
        // The loader is given the key, not the view, so a wrong key does not show up in this loop.
        loader._viewAssetReference = key;
        presenter.*field = &loader;
    }
    // The figures are kept as templates and not placed in the scene here; unlike a missing page, a
    // missing figure is not logged.
    presenter.playerFigureTemplate = Host::TemplateRegistry::Get(MenuSceneContent::kPlayerFigure);
    presenter.petFigureTemplate = Host::TemplateRegistry::Get(MenuSceneContent::kPetFigure);
    presenter.SetServices(std::move(services));
    // The controller exists from the start but has no presenter from this build until here, once
    // the loaders and services are in place.
    controller._scenePresenter = &presenter;
}

}  // namespace Framework
