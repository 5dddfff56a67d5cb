#pragma once
// The menu scene's presenter: the hub between battles. Every menu screen reaches it for the home
// background and the hero and pet figures standing on it, and for the mastery screens it builds.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "framework/ui/BaseScenePresenter.h"
#include "game/core/AssetHandles.h"
#include "game/core/DeviceInfo.h"
#include "game/features/menus/CharacterSelection.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "game/core/Hook.h"

namespace Host {
class GameObject;
class Transform;
}  // namespace Host
namespace Tallowpine::UI {
class AsyncViewLoader;
class BaseViewPresenter;
class ModalDialogManager;
}  // namespace Tallowpine::UI
namespace Tallowpine::SceneManagement {
class ShortTermMemory;
}

namespace Framework {
class PlayerData;
struct ChestShopServices;
class VipManager;
namespace Shop {
class LevelUpPackagePresenter1;
}
class WeaponMasteryPresenter;
class MapSelectionPresenter;
class SelectStageTutorialPresenter;
namespace Character {
class Actor;
class SkinEquipmentMixer;
}  // namespace Character
namespace Items {
class EquipmentHandler;
}
namespace Save {
struct TutorialSave;
}
namespace CameraScripts {
class CameraTargetPlayerProfile;
}
namespace Progression {
class CostumeHandler;
class PetManager;
class PetRuntime;
class WeaponMasteryRuntime;
}  // namespace Progression
}  // namespace Framework

namespace Framework::Menus {

struct MasteryScreenServices;

// The big screens the menu loads on first use, one loader each.
enum class MenuScreen {
    Inventory,
    WeaponMastery,
    Blacksmith,
    Shop,
    SecretShop,
    Storage,
    Tower,
    Arena,
    Pet,
    VIP,
    Crafting,
    CharacterSelection,
    SpecialEvent,
    Mission,
};
inline constexpr int kMenuScreenCount = 14;

class MenuScenePresenter;
class MenuSceneController;
// Builds a loaded screen's presenters on its view (children first) and registers the main one.
using MenuScreenBuilder = Hook<void(MenuScenePresenter& scene, Host::Transform& view)>;
// The hub's builders, one per screen: required where only the hub can build the screen; the menu
// builds the weapon mastery, the shops and the hero screen itself while the hub leaves theirs unset.
inline std::array<MenuScreenBuilder, kMenuScreenCount> HubScreenBuilders() {
    using Own = OptionalHook<void(MenuScenePresenter&, Host::Transform&)>;
    const auto own = [](MenuScenePresenter&, Host::Transform&) {};  // the menu checks and builds its own
    return {MenuScreenBuilder{"buildInventory"}, Own{"buildWeaponMastery", own}, MenuScreenBuilder{"buildBlacksmith"},
            Own{"buildShop", own},               Own{"buildSecretShop", own},    MenuScreenBuilder{"buildStorage"},
            MenuScreenBuilder{"buildTower"},     MenuScreenBuilder{"buildArena"}, MenuScreenBuilder{"buildPet"},
            MenuScreenBuilder{"buildVip"},       MenuScreenBuilder{"buildCrafting"}, Own{"buildCharacterSelection", own},
            MenuScreenBuilder{"buildSpecialEvent"}, MenuScreenBuilder{"buildMission"}};
}

// What the menu scene takes from the hub; the hub fills it (game/hub/wiring/MenuSceneHooks.cpp).
struct MenuSceneServices {
    PlayerData* playerData = nullptr;
    Progression::PetManager* petManager = nullptr;
    // The equipped pet's skeleton; unset, the scene loads the pet's skeleton file through the asset
    // loader itself (the scene checks, so the default here is never awaited).
    OptionalHook<Host::Task<SkeletonDataHandle>(const Progression::PetRuntime&)> loadPetSkeleton{
        "loadPetSkeleton", [](const Progression::PetRuntime&) { return Host::Task<SkeletonDataHandle>(); }};
    Save::TutorialSave* tutorialSave = nullptr;
    // The hub's builder per screen; without one the menu builds the screens it can itself (the
    // shops, the heroes, the weapon mastery with masteryServices) and logs for the others.
    std::array<MenuScreenBuilder, kMenuScreenCount> screenBuilders = HubScreenBuilders();
    // The main presenter class a hub builder registers where the menu cannot name it (a screen
    // whose presenter lives on a floor the menu does not reach, as the tower's).
    std::array<std::optional<std::type_index>, kMenuScreenCount> screenPresenterTypes;
    Hook<bool(MasteryScreenServices&)> masteryServices{"masteryServices"};
    // What the hero screen reads and opens.
    CharacterSelectionServices characterSelection;
    // What the top bar opens on the hub's floor.
    TopBarServices topBar;
    // What the main page reads and opens.
    MainMenuServices mainMenu;
    // The offer popup of a shop item, opened from the shop (the store manager's).
    Hook<void(const std::string& shopItemId)> showOfferPopup{"showOfferPopup"};
    // The shop's tab pages over its loaded view; without it the shop frame has no pages (and logs).
    Hook<ShopTabs(MenuScenePresenter& scene, Host::Transform& view)> buildShopTabs{"buildShopTabs"};
    // The shop's arena ticket panel over the shop's view (the hub's); none: the shop has no such panel.
    Hook<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(MenuScenePresenter&, Host::Transform& view)> buildArenaShop{"buildArenaShop"};
    // The shop's growth-fund tab gets the store and the hub it shows.
    Hook<void(Shop::LevelUpPackagePresenter1&)> bindGrowthFund{"bindGrowthFund"};
    // What the secret shop's chest shops reach; without it they sell nothing.
    Hook<ChestShopServices()> secretShopServices{"secretShopServices"};
    // Opens the tower screen over the menu, as the menu enters back from the tower's result screens.
    Hook<void(MenuSceneController& menu)> openTowerScreen{"openTowerScreen"};

    // ---- the scene's set-up ----
    DeviceClass deviceClass = DeviceClass::MidEnd;
    VipManager* vipManager = nullptr;
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    // Quitting: the save first, then the platform's quit.
    Hook<void()> saveGame{"saveGame"};
    Hook<void()> quit{"quit"};
    // The permanent presenters that need the hub: the settings (handed to the top bar and the
    // main page), the world map with its stage detail and map reward, and the top bar. Each is
    // required; a builder that answers none leaves its presenter out.
    Hook<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(MenuScenePresenter&)> buildSettings{"buildSettings"};
    Hook<std::shared_ptr<MapSelectionPresenter>(MenuScenePresenter&)> buildMapSelection{"buildMapSelection"};
    Hook<std::shared_ptr<TopBarPresenter>(MenuScenePresenter&, std::shared_ptr<Tallowpine::UI::BaseViewPresenter> settings)> buildTopBar{"buildTopBar"};
};

class MenuScenePresenter : public Tallowpine::UI::BaseScenePresenter {
public:
    MenuScenePresenter() = default;
    MenuScenePresenter(const MenuScenePresenter&) = default;

    // The figure templates: the hero with a player animation engine (and, where wanted, a
    // MenuActorReposition), the pet with a spine graphic engine.
    Host::Handle<Host::GameObject> playerFigureTemplate;
    Host::Handle<Host::GameObject> petFigureTemplate;
    // The menu camera's framing the inventory moves onto the hero and back; when the scene leaves
    // it unset it is taken from the main camera as the presenter starts.
    Host::Handle<CameraScripts::CameraTargetPlayerProfile> cameraTargetPlayerProfile;
    CameraScripts::CameraTargetPlayerProfile* CameraTargetPlayer() const;

    // Set before the scene starts (the hub's BuildMenuScene hands them over); a scene started
    // without them builds only what needs no hub.
    void SetServices(MenuSceneServices services) { _services = std::move(services); }
    const MenuSceneServices& Services() const { return _services; }

    // The weapon mastery screen with its swap-skill and charge children and their tutorials, built
    // from the views under this presenter; none when the scene holds no weapon mastery view.
    std::shared_ptr<WeaponMasteryPresenter> InitializeWeaponMasteryView(const MasteryScreenServices& services);

    // ---- the scene's life ----
    // Builds the permanent presenters, shows the first screen (the hero's naming on a first run),
    // reopens what the scene memories ask for, then the patch code and the VIP compensation.
    void Initialize(Host::Behaviour& sceneController) override;
    // The presenters' frame, then Escape with nothing to go back to asks to close the game.
    void Execute() override;
    // The presenters exit, then the screen loaders are released.
    void Exit() override;
    static const char* HomeBackgroundPath(DeviceClass deviceClass);
    std::shared_ptr<TopBarPresenter> TopBar() const { return _topBar; }
    std::shared_ptr<MainMenuPresenter> MainMenu() const { return _mainMenu; }
    std::shared_ptr<MapSelectionPresenter> MapSelection() const { return _mapSelection; }
    // The memories other scenes left, in their fixed order; each found hides pageToHide first.
    void ProcessSceneMemories(Tallowpine::UI::BaseViewPresenter* pageToHide);
    void ShowCloseGameDialog();
    // The overlay leading a new player from the adventure button into stage 1-1.
    void StartSelectStageTutorial();

    // ---- home background ----
    // The two markers where the figures stand: the background's first and second child.
    void SetHomeBackground(Host::GameObject* background);
    void SetActiveHomeBackground(bool active);
    Host::RuntimeOnly<bool> HomeBackgroundShown;

    // ---- hero and pet figures ----
    // Spawns the hero figure on first need and dresses it for the current hero and weapon.
    Host::Task<void> LoadPlayerUI();
    // Dresses the figure for that mastery's hero and weapon; only a warning before the figure
    // exists (the first run names the hero before it loads).
    Host::Task<void> ReloadPlayerSkinMenu(Progression::WeaponMasteryRuntime& mastery);
    // Default skins, then the worn items, then the active costumes over them.
    void RefreshCostumes(const Items::EquipmentHandler& equipment, const Progression::CostumeHandler& costumes);
    // Spawns the pet figure on first need and gives it the equipped pet's look; with no pet
    // equipped the figure is switched off and onComplete is not called.
    void LoadPetUI(std::function<void()> onComplete);
    // Both figures, each only if it exists; the pet only while one is equipped, so an unequipped
    // pet never shows its old look.
    void SetActivePlayerGraphic(bool active);
    void SetActivePetGraphic(bool active);
    Character::Actor* PlayerUI() const;
    Character::Actor* PetUI() const;
    Character::SkinEquipmentMixer* EquipmentMixer() const { return _equipmentMixer.get(); }
    Host::RuntimeOnly<bool, true> PlayerGraphicShown;

    // ---- loading panel and the big screens ----
    // Shown while a screen loads or a server request runs; back navigation is off while it shows.
    void SetActiveLoadingPanel(bool active);
    bool IsLoadingPanelActive() const;

    // Called with the screen's main presenter; firstLoad is true when this call loaded it. A
    // failed load calls nothing. A request while the screen is loading waits for that load.
    using LoadCompleted = std::function<void(Tallowpine::UI::BaseViewPresenter& presenter, bool firstLoad)>;
    void LoadInventoryView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Inventory, std::move(onComplete)); }
    void LoadWeaponMasteryView(LoadCompleted onComplete) { LoadScreen(MenuScreen::WeaponMastery, std::move(onComplete)); }
    void LoadBlacksmithView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Blacksmith, std::move(onComplete)); }
    void LoadShopView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Shop, std::move(onComplete)); }
    void LoadSecretShopView(LoadCompleted onComplete) { LoadScreen(MenuScreen::SecretShop, std::move(onComplete)); }
    void LoadStorageView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Storage, std::move(onComplete)); }
    void LoadTowerView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Tower, std::move(onComplete)); }
    void LoadArenaView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Arena, std::move(onComplete)); }
    void LoadPetView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Pet, std::move(onComplete)); }
    void LoadVIPView(LoadCompleted onComplete) { LoadScreen(MenuScreen::VIP, std::move(onComplete)); }
    void LoadCraftingView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Crafting, std::move(onComplete)); }
    void LoadCharacterSelectionView(LoadCompleted onComplete) { LoadScreen(MenuScreen::CharacterSelection, std::move(onComplete)); }
    void LoadCharacterSpecialEventView(LoadCompleted onComplete) { LoadScreen(MenuScreen::SpecialEvent, std::move(onComplete)); }
    void LoadMissionView(LoadCompleted onComplete) { LoadScreen(MenuScreen::Mission, std::move(onComplete)); }
    void LoadScreen(MenuScreen screen, LoadCompleted onComplete);
    // The registered main presenter class of each screen.
    std::type_index ScreenPresenterType(MenuScreen screen) const;
    // At scene exit, after the presenters have exited: every loader, the VIP one last.
    void ReleaseScreenLoaders();

    Host::Handle<Host::GameObject> _loadingPanel;
    Host::Handle<Tallowpine::UI::AsyncViewLoader> _inventoryLoader, _weaponMasteryLoader, _blacksmithLoader, _shopLoader, _secretShopLoader,
        _storageLoader, _towerLoader, _arenaLoader, _petLoader, _vipLoader, craftingViewLoader, characterSelectionLoader, specialEventLoader,
        missionViewLoader;
    Tallowpine::UI::AsyncViewLoader* ScreenLoader(MenuScreen screen) const;

    static void DeclareFields(Host::TypeBuilder<MenuScenePresenter>& t);

private:
    Tallowpine::SceneManagement::ShortTermMemory* Memory() const;
    Host::Task<void> NameHero();
    Host::Task<void> OpenSelectStageTutorial();
    void UpdatePatchCode();

    Host::RuntimeOnly<std::shared_ptr<TopBarPresenter>> _topBar;
    Host::RuntimeOnly<std::shared_ptr<MainMenuPresenter>> _mainMenu;
    Host::RuntimeOnly<std::shared_ptr<MapSelectionPresenter>> _mapSelection;
    Host::RuntimeOnly<std::shared_ptr<SelectStageTutorialPresenter>> _selectStageTutorial;
    // The hero screen's hiding during this visit; kept until the scene goes.
    Host::RuntimeOnly<Host::EventSubscription> _characterSelectionHidden;

    void OnScreenLoaded(MenuScreen screen, Host::GameObject* view);
    void BuildScreen(MenuScreen screen, Host::Transform& view);

    Character::Actor* SpawnFigure(Host::GameObject* figureTemplate, const Host::Handle<Host::Transform>& marker, const char* what);
    Host::Task<void> LoadPetSkeleton(std::shared_ptr<Progression::PetRuntime> pet, std::function<void()> onComplete);
    bool PetEquipped() const;

    Host::RuntimeOnly<MenuSceneServices> _services;
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> _homeBackground;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _playerPositionTrans, _petPositionTrans;
    Host::RuntimeOnly<Host::LifeHandle<Character::Actor>> _playerUI, _petUI;
    Host::RuntimeOnly<std::shared_ptr<Character::SkinEquipmentMixer>> _equipmentMixer;

    // The mastery tutorials' show hooks (weapon first, then charge) and the weapon walk's exit.
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _masteryTutorialHooks;
    Host::RuntimeOnly<bool> _weaponTutorialOpen, _chargeTutorialOpen;
    // The callbacks waiting for each screen's load; empty while it is not loading.
    Host::RuntimeOnly<std::array<std::vector<LoadCompleted>, kMenuScreenCount>> _pendingLoads;
    Host::RuntimeOnly<std::array<bool, kMenuScreenCount>> _loadingScreens;
};

}  // namespace Framework::Menus
