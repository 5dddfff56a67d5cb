/*
 * Builds the callback tables through which the stage detail and map selection screens reach the
 * hub, plus the lookup for map rewards. The tables hold no game data: their callbacks fetch
 * databases and managers when called. The hub is reached through a HubHandle and the menu scene
 * through a handle tested at each use, so a callback that outlives the menu does nothing.
 */
#include "game/hub/wiring/AdventureScreenServices.h"

#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/GameDatabases.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/wiring/MenuScreenHookParts.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"

namespace Framework {

// The shop action comes from the caller because it depends on the scene: the adventure scene
// passes one that leaves for the menu's shop.
StageDetailServices MakeStageDetailServices(GameSceneManager& hub, std::function<void(bool)> openItemShop) {
    StageDetailServices services;
    services.ShowOk = [](const std::string& text) { DialogHelper::ShowOkDialog(text); };
    services.ShowNotEnough = [](const std::string& what, std::function<void()> getMore) {
        DialogHelper::ShowNotEnoughAndBuyMore(what, std::move(getMore));
    };
    services.ShowBuyStamina = [] { DialogHelper::ShowBuyStaminaEnergy(); };
    services.ShowRewardedAdsOffer = AdsRewardsOffer(hub);
    services.OpenItemShop = std::move(openItemShop);
    services.ItemIcon = [hub = HubHandle(hub)](const std::string& key) {
        // What comes back is the key itself, not a picture. A key the database has an icon for
        // returns unchanged; an unknown one becomes an empty string, meaning no icon.
        return hub->IconDatabase().GetIcon(key, IconDatabase::ItemTag, false) ? key : std::string();
    };
    services.CreateLocalPlayerData = [hub = HubHandle(hub)] {
        return CreateLocalPlayerData(*hub);
    };
    // The scene table knows the game's controller class, not the stage controller's base.
    services.LoadAdventureScene = [hub = HubHandle(hub)] {
        hub->LoadSceneAsync<Stages::AdventureSceneControllerGame>();
    };
    return services;
}

MapSelectionServices MakeMapSelectionServices(GameSceneManager& hub, Menus::MenuScenePresenter& scene) {
    MapSelectionServices services;
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    // The second string is ignored. Only the dialog used in the first branch takes a close
    // callback, so an empty onClose goes to the plain one.
    services.ShowOk = [](const std::string& text, const std::string&, std::function<void()> onClose) {
        if (onClose)
            DialogHelper::ShowTrickOkDialog(text, std::move(onClose));
        else
            DialogHelper::ShowOkDialog(text);
    };
    services.OpenMenuScreen = [menu](const std::string& name) {
        auto* open = menu.get();
        if (!open) return;
        // The screens are opened by load calls that hand the view to this callback, so Show is
        // called there and not right after the request.
        const auto show = [](Tallowpine::UI::BaseViewPresenter& screen, bool) { screen.Show(); };
        // Names are compared exactly, case included, and one that matches none of the three is
        // ignored.
        if (name == "Inventory")
            open->LoadInventoryView(show);
        else if (name == "WeaponMastery")
            open->LoadWeaponMasteryView(show);
        else if (name == "Storage")
            open->LoadStorageView(show);
    };
    services.ShowRewardPopup = [hub = HubHandle(hub)](const LootPtr& loot) {
        if (hub->RewardsEffectManager) hub->RewardsEffectManager->QueueLoot(loot);
    };
    services.SaveGameAsync = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync({});
    };
    // The map covers the home page: the bar's back control leads back to it.
    services.ShowBackControl = [menu](bool shown) {
        auto* open = menu.get();
        // The top bar can be missing even while the menu exists, so both are checked.
        if (auto topBar = open ? open->TopBar() : nullptr) topBar->SetActiveBackControl(shown, false, false);
    };
    services.SetTopBarTitle = [menu](const std::string& title) {
        auto* open = menu.get();
        if (auto topBar = open ? open->TopBar() : nullptr) topBar->SetViewName(title);
    };
    services.ShowMenuHome = [menu](bool shown) {
        auto* open = menu.get();
        if (!open) return;
        // The player graphic and the home background change together, so the map never covers just
        // half of the home page.
        open->SetActivePlayerGraphic(shown);
        open->SetActiveHomeBackground(shown);
    };
    // The map's own red dots are among the game's badges.
    services.ValidateNotifies = RedDotRefresh(hub);
    return services;
}

MapRewardLookup MakeMapRewardLookup(GameSceneManager& hub) {
    return [hub = HubHandle(hub)](Data::Difficulty difficulty,
                                  int mapId) -> const std::vector<MapRewardInstance>& {
        // The lookup returns a reference, so the empty case needs a vector that outlives the call;
        // a local one would leave the caller with a dangling reference. The explicit return type
        // matters too, since a deduced one would return a copy.
        static const std::vector<MapRewardInstance> kNone;
        return hub->MapRewardDatabase ? hub->MapRewardDatabase->GetMapRewards(difficulty, mapId) : kNone;
    };
}

}  // namespace Framework
