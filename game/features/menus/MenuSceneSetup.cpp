// The menu scene's entry: its permanent presenters, the first screen, the scene memories, the
// patch code and the VIP compensation; then the back key and the close-game question.
#include <typeindex>

#include "framework/localization/LocalizationService.h"
#include "framework/scenes/BaseSceneController.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/effects/CameraScripts.h"
#include "game/features/menus/CharacterSelection.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopMenuRewardPresenter.h"
#include "game/features/menus/TryStageReturn.h"
#include "game/features/menus/WeaponMasteryPresenter.h"
#include "game/features/menus/adventure/AdventureMenu.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Screen.h"

namespace Framework::Menus {

using Tallowpine::UI::BaseViewPresenter;
using Tallowpine::UI::TransitionMap;

namespace {

constexpr const char* kSelectStageTutorialView = "Tutorial_SelectStageView";

// With no localization service the key itself comes back, so the close-game dialog would read
// "CloseGame", "Cancel" and "OK" instead of ending up blank.
std::string MenuSceneText(const std::string& key) {
    auto localization = Tallowpine::Localization::LocalizationService::Current();
    return localization ? localization->GetLocalizedString(key) : key;
}

// Loads a screen, shows it, runs then; the memory is forgotten only once the screen shows, so a
// failed load leaves it for the next entry.
template <class TMemory>
void ReopenOnShow(MenuScenePresenter& scene, MenuScreen screen, std::function<void(BaseViewPresenter&)> then = {}) {
    // The callback can run long after this call, or at once if the screen is already built, so it
    // holds a handle and checks it before touching the scene. If any link from the scene to its
    // short-term memory is missing, the screen still shows and nothing is forgotten.
    scene.LoadScreen(screen, [scene = Host::Handle<MenuScenePresenter>(&scene), then = std::move(then)](BaseViewPresenter& presenter, bool) {
        presenter.Show();
        if (then) then(presenter);
        auto* menu = scene.get();
        if (auto* memory = menu && menu->SceneControllerBase() ? dynamic_cast<Tallowpine::SceneManagement::BaseSceneController*>(menu->SceneControllerBase()) : nullptr;
            memory && memory->SceneManager() && memory->SceneManager()->GetShortTermMemory())
            memory->SceneManager()->GetShortTermMemory()->Forget<TMemory>();
    });
}

void ShowLoadedScreen(BaseViewPresenter& presenter, bool) { presenter.Show(); }

}  // namespace

const char* MenuScenePresenter::HomeBackgroundPath(DeviceClass deviceClass) {
    return deviceClass == DeviceClass::LowEnd ? "UI/UI_Menu_Background_LowEnd" : "UI/UI_Menu_Background";
}

// Null when the controller is of another kind, has no scene manager, or that manager has no
// memory, so callers have to test the result.
Tallowpine::SceneManagement::ShortTermMemory* MenuScenePresenter::Memory() const {
    auto* controller = dynamic_cast<Tallowpine::SceneManagement::BaseSceneController*>(SceneControllerBase());
    auto* manager = controller ? controller->SceneManager() : nullptr;
    return manager ? manager->GetShortTermMemory() : nullptr;
}

CameraScripts::CameraTargetPlayerProfile* MenuScenePresenter::CameraTargetPlayer() const { return cameraTargetPlayerProfile.get(); }

void MenuScenePresenter::Initialize(Host::Behaviour& sceneController) {
    BaseScenePresenter::Initialize(sceneController);
    // A profile that is already set is kept. The lookup comes before the controller check below,
    // so a screen driven from a bare behaviour gets its camera target too.
    if (!cameraTargetPlayerProfile)
        if (Host::Camera* camera = Host::Camera::main())
            cameraTargetPlayerProfile = camera->GetComponent<CameraScripts::CameraTargetPlayerProfile>();
    // Screens tested on their own drive this presenter from a bare behaviour: no scene set-up.
    if (!dynamic_cast<MenuSceneController*>(&sceneController)) return;
    MenuSceneServices& services = _services;

    // The background carries the figures' markers: the hero first, the pet second.
    if (Host::Handle<Host::GameObject> background = Host::TemplateRegistry::Get(HomeBackgroundPath(services.deviceClass)))
        SetHomeBackground(&Host::Instantiate(*background, Host::Vector3{}, Host::Rotation::identity()));
    else
        Host::Log::Error(std::string("The menu has no home background ") + HomeBackgroundPath(services.deviceClass));

    Host::Transform& root = transform();
    // One settings presenter is shared by the top bar and the main menu, so it is built before
    // either of them.
    std::shared_ptr<BaseViewPresenter> settings = services.buildSettings(*this);
    // The builder may return nothing. Each later use of the map, like that of the top bar, tests
    // for it first.
    _mapSelection = services.buildMapSelection(*this);
    if (_mapSelection.get()) _mapSelection->AllowBackTransition();
    _topBar = services.buildTopBar(*this, settings);
    _mainMenu = std::make_shared<MainMenuPresenter>(*this, root, services.mainMenu, settings, std::make_shared<TopMenuRewardPresenter>(
        *this, root, TopMenuRewardServices{.storeManager = services.mainMenu.storeManager, .storeDatabase = services.mainMenu.storeDatabase,
                                           .skipInterstitialAdsPackage = services.mainMenu.skipInterstitialAdsPackage}));
    _mainMenu->AllowBackTransition();
    TransitionMap::SetBaseActivePresenter(*_mainMenu.get());

    // Registration has to come before ProcessSceneMemories below, which looks up the page to
    // reopen among the registered presenters.
    if (_topBar.get()) AddViewPresenter(_topBar);
    AddViewPresenter(_mainMenu);
    if (_mapSelection.get()) AddViewPresenter(_mapSelection);

    Save::TutorialSave* tutorial = services.tutorialSave;
    // A missing tutorial save takes the same road as an unfinished character creation: the pages
    // are hidden and the hero is named first.
    if (tutorial && tutorial->CompleteCharacterCreation) {
        if (_topBar.get()) _topBar->Show();
        _mainMenu->Show();
        // The walk reads the main menu's view and the map selection, so it can start once both are
        // built.
        if (!tutorial->CompleteSelectStage) StartSelectStageTutorial();
    } else {
        for (const auto& presenter : ActivePresenter()) presenter->Hide();
        // The naming runs as a detached task. Initialize does not wait for it and goes on to the
        // scene memories and the patch code.
        Detach(NameHero());
    }

    // Comes after the main menu's Show above, since a remembered screen hides that page again. In
    // the other order the page would end up on top of the decision made here.
    ProcessSceneMemories(_mainMenu.get());
    UpdatePatchCode();
}

Host::Task<void> MenuScenePresenter::NameHero() {
    // Taken before the first wait: the scene may be destroyed while the task is suspended, and the
    // members must not be touched after that.
    const Host::Handle<MenuScenePresenter> self(this);
    co_await LoadPlayerUI();
    if (!self) co_return;
    TransitionMap::Disable();
    LoadCharacterSelectionView([self](BaseViewPresenter& presenter, bool) {
        auto* menu = self.get();
        if (!menu) return;
        // Set before Show, so the screen already knows it is in tutorial mode when it appears.
        if (auto* selection = dynamic_cast<CharacterSelectionPresenter*>(&presenter)) selection->IsTutorialMode = true;
        presenter.Show();
        if (auto bar = menu->_topBar.get()) bar->Hide();
        // Disabled a second time because a load made through LoadScreen enables navigation again
        // just before it runs its callbacks. Without this line the back key would work during the
        // naming.
        TransitionMap::Disable();
        // Every hiding in this visit brings the bar back; the first one also starts the stage walk.
        menu->_characterSelectionHidden = presenter.OnHiding.Subscribe([self] {
            auto* scene = self.get();
            if (!scene) return;
            if (auto bar = scene->_topBar.get()) bar->Show();
            TransitionMap::Enable();
            // Once CompleteSelectStage is set, a later hiding restores the bar and navigation and
            // starts nothing.
            if (scene->_services.tutorialSave && !scene->_services.tutorialSave->CompleteSelectStage) scene->StartSelectStageTutorial();
        });
    });
}

void MenuScenePresenter::StartSelectStageTutorial() {
    if (_selectStageTutorial.get()) return;  // already up
    Detach(OpenSelectStageTutorial());
}

Host::Task<void> MenuScenePresenter::OpenSelectStageTutorial() {
    const Host::Handle<MenuScenePresenter> self(this);
    Host::Handle<Host::GameObject> asset = co_await Host::TemplateRegistry::LoadAsync(kSelectStageTutorialView);
    if (!self) co_return;
    // The page, map and save are read after the wait, when the scene is known to be alive, and not
    // carried across it.
    MainView* page = _mainMenu ? _mainMenu->View() : nullptr;
    MapSelectionPresenter* map = _mapSelection.get();
    Save::TutorialSave* tutorial = _services.tutorialSave;
    // All four are needed. When one is missing _selectStageTutorial stays empty, so a later
    // StartSelectStageTutorial call can try again.
    if (!asset || !page || !map || !tutorial) {
        Host::Log::Error(std::string("Cannot open the stage-selection walk ") + kSelectStageTutorialView);
        co_return;
    }
    // A copy is moved into the walk, which leaves the service's own callback intact for the
    // close-game dialog.
    std::function<void()> save = _services.saveGame;
    _selectStageTutorial = Framework::StartSelectStageTutorial(*this, *asset, *tutorial, true, std::move(save), *page, *map);
    // The type is black-listed only if a walk was really created.
    if (_selectStageTutorial.get()) TransitionMap::BlackListType<SelectStageTutorialPresenter>();
}

// The checks below are not exclusive. Several memories may be waiting, and each is handled in this
// order, so the page can be told to hide more than once.
void MenuScenePresenter::ProcessSceneMemories(BaseViewPresenter* pageToHide) {
    Tallowpine::SceneManagement::ShortTermMemory* memory = Memory();
    if (!memory) return;
    const auto hidePage = [pageToHide] {
        if (pageToHide) pageToHide->Hide();
    };
    if (const auto shown = memory->RetrieveMemory<MainShowViewMemory>()) {
        hidePage();
        // Forgotten before the lookup, so a presenter that cannot be found is logged once and not
        // tried again at the next entry.
        memory->Forget<MainShowViewMemory>();
        if (auto presenter = GetViewPresenter(shown->Presenter)) presenter->Show();
        else Host::Log::Error("The menu has no presenter to reopen for MainShowViewMemory");
    }
    if (memory->HasMemory<OpenArenaMemory>()) {
        hidePage();
        // The memory is left in place here. ReopenOnShow drops it when the arena shows.
        ReopenOnShow<OpenArenaMemory>(*this, MenuScreen::Arena);
    }
    // OpenTowerMemory: the controller hands it to the tower's own opener after this set-up.
    if (memory->HasMemory<MemoryOpenSkillMastery>()) {
        hidePage();
        // Unlike the arena and the shop, this memory goes before the load starts, so a failed load
        // is not repeated at the next entry. The inventory and chest shop below do the same.
        memory->Forget<MemoryOpenSkillMastery>();
        LoadWeaponMasteryView(&ShowLoadedScreen);
    }
    if (memory->HasMemory<MemoryOpenInventory>()) {
        hidePage();
        memory->Forget<MemoryOpenInventory>();
        LoadInventoryView(&ShowLoadedScreen);
    }
    if (memory->HasMemory<MemoryOpenChestShop>()) {
        hidePage();
        memory->Forget<MemoryOpenChestShop>();
        LoadSecretShopView(&ShowLoadedScreen);
    }
    // The page is hidden only if the return from a try stage reports that it took place.
    if (ReturnFromTryStage(*memory, TryStageRoadsOf(*this))) hidePage();
    if (const auto shop = memory->RetrieveMemory<MemoryOpenShop>()) {
        hidePage();
        // The openShop action is copied into the callback, because the memory it came from may be
        // gone by the time the shop has loaded. It runs after Show, on the shop that was opened.
        ReopenOnShow<MemoryOpenShop>(*this, MenuScreen::Shop, [openShop = shop->openShop](BaseViewPresenter& presenter) {
            if (auto* opened = dynamic_cast<ShopPresenter*>(&presenter); opened && openShop) openShop(*opened);
        });
    }
}

void MenuScenePresenter::UpdatePatchCode() {
    PlayerData* player = _services.playerData;
    Save::TutorialSave* tutorial = _services.tutorialSave;
    if (!player || !tutorial) return;
    // Kept until every walk is done, so the patch notes wait for a player who has seen the game.
    const std::string patchCode = MenuSceneText("PatchCode");
    // For example, with "A" saved and "B" in the texts, a player with an unfinished walk keeps "A"
    // at each entry, and the first entry after the last walk stores "B".
    if (patchCode != player->PlayerInfo.PatchCode && tutorial->IsFinishAllTut()) player->PlayerInfo.PatchCode = patchCode;
}

void MenuScenePresenter::Execute() {
    BaseScenePresenter::Execute();
    // The order of the tests matters, since TryGoBack itself moves back. It is reached only on an
    // Escape press with navigation enabled, so the key does nothing under the loading panel or
    // during the naming. The question appears when there was nothing to go back to.
    if (Host::Input::GetKeyDown(Host::KeyCode::Escape) && TransitionMap::IsEnable() && !TransitionMap::TryGoBack()) ShowCloseGameDialog();
}

void MenuScenePresenter::ShowCloseGameDialog() {
    Tallowpine::UI::ModalDialogManager* dialogs = _services.dialogManager;
    Tallowpine::UI::YesNoDialog* dialog = nullptr;
    if (!dialogs || !dialogs->TryShowModalDialog(DialogId::GenericYesNo, dialog) || !dialog) return;
    dialog->SetContentText(MenuSceneText("CloseGame"));
    dialog->SetNoText(MenuSceneText("Cancel"));
    dialog->SetYesText(MenuSceneText("OK"));
    // Saving comes before quitting, or the last changes would be lost. Both actions are captured
    // by value, so the dialog does not reach back into this presenter.
    dialog->SetYesCallback([save = _services.saveGame, quit = _services.quit] {
        if (save) save();
        if (quit) quit();
    });
    // Runs on every close: the page comes back if a screen had hidden it.
    dialog->SetNoCallback([page = std::weak_ptr<MainMenuPresenter>(_mainMenu)] {
        // The weak pointer keeps an open dialog from holding the page alive. A page that is
        // already showing is left alone.
        if (auto shown = page.lock(); shown && !shown->IsShowing()) shown->Show();
    });
}

void MenuScenePresenter::Exit() {
    BaseScenePresenter::Exit();
    // Any screen loader still holding something is let go with the scene.
    ReleaseScreenLoaders();
}

}  // namespace Framework::Menus
