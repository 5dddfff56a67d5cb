/*
 * Assembles the menu scene in one pass: the controller, a UI root with its pages, then the
 * presenter, which receives one view loader for each screen in the table. Pages are instantiated
 * at once from their templates, while a screen's loader gets just a template key. Keys requested
 * through the view asset loader are resolved in a coroutine that reports back by callback. The
 * last step links the controller to the presenter, once the presenter's fields are filled.
 */
#include "game/hub/boot/MenuScene.h"

#include <string>

#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/adventure/WorldMapLayout.h"
#include "game/hub/boot/NotifyConditions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework {

namespace {

using Menus::MenuScenePresenter;

// The screens' views come from the built-in templates, loaded on the frame loop.
class MenuTemplateViewAssets : public Tallowpine::UI::IViewAssetLoader {
public:
    // The task is detached, so the caller learns the outcome through `done` alone.
    void LoadTemplateAsync(const std::string& key, std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)> done) override {
        Load(key, std::move(done)).Forget();
    }
    void Release(const std::string&) override {}  // the registry keeps its templates for the run

private:
    // Both parameters are taken by value: the coroutine's frame must own them across the co_await,
    // when the caller's key may already be gone.
    static Host::Task<void> Load(std::string key, std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)> done) {
        Host::Handle<Host::GameObject> asset = co_await Host::TemplateRegistry::LoadAsync(key);
        if (!asset) Host::Log::Error("The menu has no view " + key);
        // `done` is called on failure too, with a null object, so a waiting caller is not left
        // hanging. The local handle is still held during the call.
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

// Pairs presenter members with template keys, so a new screen needs a line here and a matching
// kMenuScreenCount. Too many lines do not compile, but a missing one leaves a null member pointer
// and a null key, which BuildMenuScene would then use.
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

void BuildMenuScene(Host::Scene& scene) {
    // A loader that is already set stays in use; the template loader is just the default.
    if (!Tallowpine::UI::ViewAssets::Current()) Tallowpine::UI::ViewAssets::SetCurrent(std::make_shared<MenuTemplateViewAssets>());
    // The controller first: the hub enters the first controller among the roots.
    auto& controller = Host::GameObject::Create("MenuSceneController", scene).AddComponent<MenuSceneController>();
    auto& ui = Host::GameObject::CreateWithRect("MenuUI", scene);
    Host::Transform& root = ui.transform();
    // A missing page or component skips this step and the build goes on.
    if (Host::GameObject* page = MenuScenePage(MenuSceneContent::kMainView, root))
        if (auto* view = page->GetComponent<Menus::MainView>()) Menus::AddMainPageNotifyConditions(*view);
    MenuScenePage(MenuSceneContent::kTopBarView, root);
    LayOutWorldMap(ui);
    MenuScenePage(MenuSceneContent::kStageDetailView, root);
    SettingsView::Create(root);
    Menus::CommunityView::Create(root);
    Host::GameObject* panel = MenuScenePage(MenuSceneContent::kLoadingPanel, root);
    if (panel) panel->SetActive(false);

    auto& presenter = ui.AddComponent<MenuScenePresenter>();
    presenter._loadingPanel = panel;
    for (const auto& [field, key] : MenuSceneContent::ScreenViews()) {
        // substr(3) drops the "ui/" prefix, so "ui/ShopView" names its object "ShopViewLoader".
        // Every key in the table must keep a prefix of that length.
        auto& loader = Host::GameObject::CreateWithRect(std::string(key).substr(3) + "Loader", &root).AddComponent<Tallowpine::UI::AsyncViewLoader>();
        loader._viewAssetReference = key;
        // Writes through the member pointer, so this one loop fills differently named presenter
        // fields.
        presenter.*field = &loader;
    }
    presenter.playerFigureTemplate = Host::TemplateRegistry::Get(MenuSceneContent::kPlayerFigure);
    presenter.petFigureTemplate = Host::TemplateRegistry::Get(MenuSceneContent::kPetFigure);
    controller._scenePresenter = &presenter;
}

}  // namespace Framework
