// The menu's lazy loading of its big screens: a screen's view is loaded the first time it is
// asked for, its presenters are built on it and the main one registered, and every later request
// finds that presenter at once.
#include <stdexcept>
#include <string>

#include "framework/ui/AsyncViewLoader.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/BlacksmithScreen.h"
#include "game/features/menus/CharacterSelection.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/StorageScreen.h"
#include "game/features/progression/crafting/CraftingScreen.h"
#include "game/features/quests/MissionPresenter.h"
#include "game/features/quests/xmas/SpecialEventPresenter.h"
#include "game/features/menus/WeaponMasteryPresenter.h"
#include "game/features/menus/arena/ArenaPresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/vip/VipPresenter.h"
#include "game/features/shop/chests/SecretShopPresenter.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace Framework::Menus {

using Progression::CraftingPresenter;

namespace {

// The slot indexes the pending loads, loading flags, builders and registered types.
// ReleaseScreenLoaders turns 0 to kMenuScreenCount - 1 back into screens, so the enum's values
// have to stay contiguous from zero.
std::size_t ScreenSlot(MenuScreen screen) { return static_cast<std::size_t>(screen); }

// A shop screen's hooks into the menu's frame: the top bar's back control with its background (not
// see-through), the hero figure hidden, the home background shown, and the bar's title.
template <class Shop>
void HandMenuFrame(MenuScenePresenter& scene, Shop& shop) {
    // The hooks are stored in the shop and may be called after the scene has gone, when they do
    // nothing. The top bar is looked up at each call, so a menu without one is accepted.
    const Host::Handle<MenuScenePresenter> menu(&scene);
    shop.ShowMenuFrame = [menu] {
        MenuScenePresenter* open = menu.get();
        if (!open) return;
        if (auto topBar = open->GetViewPresenter<TopBarPresenter>()) topBar->SetActiveBackControl(true, true, false);
        open->SetActivePlayerGraphic(false);
        open->SetActiveHomeBackground(true);
    };
    shop.SetTitle = [menu](const std::string& text) {
        if (MenuScenePresenter* open = menu.get())
            if (auto topBar = open->GetViewPresenter<TopBarPresenter>()) topBar->SetViewName(text);
    };
}

// The shop frame over its twelve tab pages (none without the hub's builder), in the menu's frame.
void RegisterShopScreen(MenuScenePresenter& scene, Host::Transform& view) {
    const auto& buildTabs = scene.Services().buildShopTabs;
    ShopTabs tabs;
    // Without the builder the shop is still registered, over empty tabs, and the error is logged.
    if (buildTabs) tabs = buildTabs(scene, view);
    else Host::Log::Error("The shop's tab pages are built by the hub's builder");
    // Set after the tabs are built, so it replaces whatever ticket page the tab builder may have
    // put there.
    if (const auto& buildArenaShop = scene.Services().buildArenaShop) tabs.arenaTicket = buildArenaShop(scene, view);
    // The cast gives null for an absent page or one of another type, and the binding is then
    // skipped. It has to happen before the tabs are moved into the shop below.
    if (auto growthFund = std::dynamic_pointer_cast<Shop::LevelUpPackagePresenter1>(tabs.growthFund1);
        growthFund && scene.Services().bindGrowthFund)
        scene.Services().bindGrowthFund(*growthFund);
    auto shop = std::make_shared<ShopPresenter>(scene, view, std::move(tabs));
    HandMenuFrame(scene, *shop);
    shop->ShowOfferPopup = scene.Services().showOfferPopup;
    shop->AllowBackTransition();
    // Registered last, with its hooks already set, because the callbacks waiting for this load may
    // show the shop right after the build.
    scene.AddViewPresenter(shop);
}

// The secret shop over its seven chest shops, in the menu's frame.
void RegisterSecretShopScreen(MenuScenePresenter& scene, Host::Transform& view) {
    // With no provider the chest shops are built over default services instead of the screen being
    // refused.
    const ChestShopServices services = scene.Services().secretShopServices ? scene.Services().secretShopServices() : ChestShopServices{};
    auto shop = std::make_shared<SecretShopPresenter>(scene, view, MakeChestShops(scene, view, services));
    HandMenuFrame(scene, *shop);
    shop->AllowBackTransition();
    scene.AddViewPresenter(shop);
}

}  // namespace

// This type is the key by which LoadScreen sees that a screen is built and OnScreenLoaded finds
// its presenter. It has to match what BuildScreen registers: a mismatch would make every request
// load the view again.
std::type_index MenuScenePresenter::ScreenPresenterType(MenuScreen screen) const {
    // A type registered by the services wins over the switch. A list too short for the slot, or an
    // empty entry, falls through to the defaults.
    if (const std::size_t slot = ScreenSlot(screen); slot < _services.screenPresenterTypes.size())
        if (const auto& registered = _services.screenPresenterTypes[slot]) return *registered;
    switch (screen) {
        case MenuScreen::Inventory: return typeid(InventoryPresenter);
        case MenuScreen::WeaponMastery: return typeid(WeaponMasteryPresenter);
        case MenuScreen::Blacksmith: return typeid(BlacksmithPresenter);
        case MenuScreen::Shop: return typeid(ShopPresenter);
        case MenuScreen::SecretShop: return typeid(SecretShopPresenter);
        case MenuScreen::Storage: return typeid(StoragePresenter);
        // No presenter has this type, so until a type is registered the tower counts as not built.
        // OnScreenLoaded asks again after the build and so picks up a type named during it.
        case MenuScreen::Tower: return typeid(void);  // the hub names the tower screen's presenter when it builds it
        case MenuScreen::Arena: return typeid(ArenaPresenter);
        case MenuScreen::Pet: return typeid(PetPresenter);
        case MenuScreen::VIP: return typeid(Framework::VipPresenter);
        case MenuScreen::Crafting: return typeid(CraftingPresenter);
        case MenuScreen::CharacterSelection: return typeid(CharacterSelectionPresenter);
        case MenuScreen::SpecialEvent: return typeid(Quests::SpecialEventPresenter);
        case MenuScreen::Mission: return typeid(Quests::MissionPresenter);
    }
    // Reached for a value that is none of the enumerators. LoadScreen asks for the type first, so
    // such a value throws there before it can index the slots.
    throw std::out_of_range("Unknown menu screen " + std::to_string(static_cast<int>(screen)));
}

// Null stands both for a loader that is not set and for an unknown screen. Callers test for it.
Tallowpine::UI::AsyncViewLoader* MenuScenePresenter::ScreenLoader(MenuScreen screen) const {
    switch (screen) {
        case MenuScreen::Inventory: return _inventoryLoader.get();
        case MenuScreen::WeaponMastery: return _weaponMasteryLoader.get();
        case MenuScreen::Blacksmith: return _blacksmithLoader.get();
        case MenuScreen::Shop: return _shopLoader.get();
        case MenuScreen::SecretShop: return _secretShopLoader.get();
        case MenuScreen::Storage: return _storageLoader.get();
        case MenuScreen::Tower: return _towerLoader.get();
        case MenuScreen::Arena: return _arenaLoader.get();
        case MenuScreen::Pet: return _petLoader.get();
        case MenuScreen::VIP: return _vipLoader.get();
        case MenuScreen::Crafting: return craftingViewLoader.get();
        case MenuScreen::CharacterSelection: return characterSelectionLoader.get();
        case MenuScreen::SpecialEvent: return specialEventLoader.get();
        case MenuScreen::Mission: return missionViewLoader.get();
    }
    return nullptr;
}

// Each call with true needs a later one with false, or back navigation stays disabled. LoadScreen
// makes the first call and OnScreenLoaded the second.
void MenuScenePresenter::SetActiveLoadingPanel(bool active) {
    if (auto* panel = _loadingPanel.get()) panel->SetActive(active);
    // The panel and back navigation move together: nothing goes back under a load.
    if (active) Tallowpine::UI::TransitionMap::Disable();
    else Tallowpine::UI::TransitionMap::Enable();
}

bool MenuScenePresenter::IsLoadingPanelActive() const {
    const auto* panel = _loadingPanel.get();
    return panel && panel->activeInHierarchy();
}

void MenuScenePresenter::LoadScreen(MenuScreen screen, LoadCompleted onComplete) {
    if (HasViewPresenter(ScreenPresenterType(screen))) {
        // A built screen answers inside this call, without the panel, so a caller must be ready
        // for its callback to run before LoadScreen returns. The false says that this is not the
        // first opening.
        if (onComplete) onComplete(*GetViewPresenter(ScreenPresenterType(screen)), false);
        return;
    }
    const std::size_t slot = ScreenSlot(screen);
    // Queued before the check for a running load, so a request made during the load is answered
    // with the others. An empty callback is queued too and skipped later.
    _pendingLoads[slot].push_back(std::move(onComplete));
    if (_loadingScreens[slot]) return;  // the load under way answers this request too
    Tallowpine::UI::AsyncViewLoader* loader = ScreenLoader(screen);
    if (!loader) {
        Host::Log::Error("The menu scene has no loader for screen " + std::to_string(static_cast<int>(screen)));
        // The requests are dropped, so they cannot fire on some later load.
        _pendingLoads[slot].clear();
        return;
    }
    // The flag and the panel are set before Load, because a load that finishes at once runs
    // OnScreenLoaded inside that call. Set afterwards, they would stay on with nothing left to
    // clear them.
    _loadingScreens[slot] = true;
    SetActiveLoadingPanel(true);
    // The loader may finish after the scene is gone. The handle then gives null and the result is
    // ignored.
    loader->SetLoadAction([self = Host::Handle<MenuScenePresenter>(this), screen](Tallowpine::UI::AsyncOperationStatus, Host::GameObject* view) {
        if (MenuScenePresenter* scene = self.get()) scene->OnScreenLoaded(screen, view);
    });
    loader->Load();
}

void MenuScenePresenter::OnScreenLoaded(MenuScreen screen, Host::GameObject* view) {
    const std::size_t slot = ScreenSlot(screen);
    _loadingScreens[slot] = false;
    // The queue is moved out first, since a callback may itself call LoadScreen and must not
    // change the list being walked. The clear gives the moved-from vector a definite empty state.
    std::vector<LoadCompleted> waiting = std::move(_pendingLoads[slot]);
    _pendingLoads[slot].clear();
    // Done before the callbacks, because it enables back navigation. A callback that disables it,
    // as the hero naming does, would otherwise be undone.
    SetActiveLoadingPanel(false);
    // The waiting callbacks are dropped without being called. This is why a memory that is
    // forgotten in its callback survives a failed load.
    if (!view) return;  // back to not loaded: the next request loads again
    BuildScreen(screen, view->transform());
    const auto presenter = GetViewPresenter(ScreenPresenterType(screen));  // logs when the build registered none
    if (!presenter) return;
    bool first = true;
    // With three requests queued during one load, the first gets true and the other two false. An
    // empty callback in front still uses up the true.
    for (auto& callback : waiting) {
        if (callback) callback(*presenter, first);
        first = false;
    }
    // Later requests are answered by the registered presenter and do not need the loader again. If
    // the build registered none, the return above skips this.
    if (auto* loader = ScreenLoader(screen)) loader->Unload();
}

void MenuScenePresenter::BuildScreen(MenuScreen screen, Host::Transform& view) {
    // A builder from the services replaces the whole built-in case. The cases that merely log
    // register nothing, so the requests waiting for that screen go unanswered.
    if (const auto& builder = _services.screenBuilders[ScreenSlot(screen)]) {
        builder(*this, view);
    } else {
        switch (screen) {
            case MenuScreen::Inventory: Host::Log::Error("The inventory screen is built by the hub's builder"); break;
            case MenuScreen::WeaponMastery: {
                MasteryScreenServices services;
                // When the services cannot be filled in, no presenter is built, and OnScreenLoaded
                // stops at its lookup.
                if (_services.masteryServices(services)) InitializeWeaponMasteryView(services);
                break;
            }
            case MenuScreen::Blacksmith: Host::Log::Error("The blacksmith screen is built by the hub's builder"); break;
            case MenuScreen::Shop: RegisterShopScreen(*this, view); break;
            case MenuScreen::SecretShop: RegisterSecretShopScreen(*this, view); break;
            case MenuScreen::Storage: Host::Log::Error("The storage screen is built by the hub's builder"); break;
            case MenuScreen::Tower: Host::Log::Error("The tower screen is built by the hub's builder"); break;
            case MenuScreen::Arena: Host::Log::Error("The arena screen is built by the hub's builder"); break;
            case MenuScreen::Pet: Host::Log::Error("The pet screen is built by the hub's builder"); break;
            case MenuScreen::VIP: Host::Log::Error("The VIP screen is built by the hub's builder"); break;
            case MenuScreen::Crafting: Host::Log::Error("The crafting screen is built by the hub's builder"); break;
            case MenuScreen::CharacterSelection: {
                auto heroes = std::make_shared<CharacterSelectionPresenter>(*this, view, _services.characterSelection);
                heroes->AllowBackTransition();
                // Registered under its own class, which is the type ScreenPresenterType gives for
                // this screen by default.
                AddViewPresenter(heroes);
                break;
            }
            case MenuScreen::SpecialEvent: Host::Log::Error("The event screen is built by the hub's builder"); break;
            case MenuScreen::Mission: Host::Log::Error("The mission screen is built by the hub's builder"); break;
        }
    }
    // Opening the inventory counts as the rune-equip walk's end, rune or not.
    if (screen == MenuScreen::Inventory && _services.tutorialSave && !_services.tutorialSave->CompleteEquipRune)
        _services.tutorialSave->CompleteEquipRune = true;
}

void MenuScenePresenter::ReleaseScreenLoaders() {
    for (int i = 0; i < kMenuScreenCount; ++i) {
        const auto screen = static_cast<MenuScreen>(i);
        // VIP is passed over here and unloaded after the loop, which makes it the last one
        // whatever its place in the enum.
        if (screen == MenuScreen::VIP) continue;
        // A screen that was opened has already had its loader unloaded by OnScreenLoaded, so
        // Unload has to accept a second call.
        if (auto* loader = ScreenLoader(screen)) loader->Unload();
    }
    if (auto* loader = ScreenLoader(MenuScreen::VIP)) loader->Unload();
}

}  // namespace Framework::Menus
