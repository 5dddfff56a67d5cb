/*
 * Builds the menu's mission screen and puts it in the scene. The builder copies the shared
 * callbacks into the achievement tab, hands them to the daily quest tab, then gives both tabs to
 * the mission presenter that the scene receives. The go buttons are closures that outlive the
 * build, so they reach the menu through a handle and the mode manager through a weak pointer,
 * testing each when pressed. The icon database is held by plain pointer and has to outlive the
 * screen.
 */
#include "game/hub/wiring/MissionScreenHooks.h"

#include "framework/ui/TransitionMap.h"
#include "game/core/GameModeManager.h"
#include "game/core/ServiceLocator.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/AchievementScreens.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/MissionPresenter.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/wiring/MenuScreenHookParts.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveContracts.h"
#include "host/log/Log.h"

namespace Framework {

namespace MissionScreenHooksFile {

using Menus::MainMenuPresenter;
using Menus::MenuScenePresenter;


// Back to the main page (the forced return to the presenter below), then the page's own handler.
std::function<void()> OnMainPage(Host::Handle<MenuScenePresenter> menu, void (MainMenuPresenter::*press)()) {
    // The forced return runs before the handle is tested, so it happens even if the scene is gone
    // or holds no main page; the press is then dropped. For the shop button, press is OnClickShop,
    // called on whichever main page the scene holds at that moment.
    return [menu, press] {
        Tallowpine::UI::TransitionMap::ForceGoBackPresenter();
        auto* scene = menu.get();
        if (!scene) return;
        if (auto main = scene->GetViewPresenter<MainMenuPresenter>()) ((*main).*press)();
    };
}

// False in three cases: the manager is gone, it has no entry for the mode, or the mode is still
// locked. The locked shared pointer lives until the return, so the manager cannot be freed between
// the lookup and the question to the gate.
bool ModeOpen(const std::weak_ptr<GameModeManager>& modes, GameMode mode) {
    auto manager = modes.lock();
    const IGameMode* gate = manager ? manager->GetGameMode(mode) : nullptr;
    return gate && gate->Unlocked();
}

// The closures run long after this call, so they capture the handle or weak pointers and not the
// two reference parameters.
Quests::MissionRedirects Redirects(MenuScenePresenter& scene, GameSceneManager& hub) {
    const Host::Handle<MenuScenePresenter> menu(&scene);
    Quests::MissionRedirects r;
    r.openRaidDialog = [] { DialogHelper::ShowRaidMode(); };
    r.openShop = OnMainPage(menu, &MainMenuPresenter::OnClickShop);
    r.openChestShop = OnMainPage(menu, &MainMenuPresenter::OnClickChestShop);
    r.pressAdventure = OnMainPage(menu, &MainMenuPresenter::OnClickAdventureBut);
    r.openSignIn = [] {
        Tallowpine::UI::TransitionMap::ForceGoBackPresenter();
        DialogHelper::ShowLoginDialog({});
    };
    r.openAdRewards = AdsRewardsOffer(hub);
    r.openMastery = OnMainPage(menu, &MainMenuPresenter::OnClickWeaponMastery);
    r.openInventory = OnMainPage(menu, &MainMenuPresenter::OnClickInventoryBut);
    r.openSaveGame = [] { DialogHelper::ShowSaveGameDialog(); };
    r.openArena = OnMainPage(menu, &MainMenuPresenter::OnClickArena);
    // The black market opens from the top bar, so OnMainPage, which takes a main page method, does
    // not fit; the same return and the same tests are repeated here.
    r.openBlackMarket = [menu] {
        Tallowpine::UI::TransitionMap::ForceGoBackPresenter();
        if (auto* scene = menu.get())
            if (auto topBar = scene->GetViewPresenter<Menus::TopBarPresenter>()) topBar->ShowBlackMarket();
    };
    r.isSignedIn = [] { return Save::Account::IsLogin(); };
    // Asked anew at each call, so a mode unlocked while the screen is open is seen. The weak
    // pointer stays with the manager the hub held at build time.
    r.arenaUnlocked = [modes = std::weak_ptr(hub.GameModeManager)] { return ModeOpen(modes, GameMode::Arena); };
    r.blackMarketUnlocked = [modes = std::weak_ptr(hub.GameModeManager)] { return ModeOpen(modes, GameMode::BlackMarket); };
    r.showLockedNotice = [](const std::string& key) { DialogHelper::ShowAutoHideNotificationDialog(ServiceLocatorUtils::Localize(key)); };
    return r;
}

Quests::MissionScreenServices Services(MenuScenePresenter& scene, GameSceneManager& hub) {
    const Host::Handle<MenuScenePresenter> menu(&scene);
    Quests::MissionScreenServices s;
    s.ShowTopBar = MenuTopBarTitle(scene);
    s.ShowPlayerFigure = [menu](bool shown) {
        if (auto* open = menu.get()) open->SetActivePlayerGraphic(shown);
    };
    s.ShowHomeBackground = [menu] {
        if (auto* open = menu.get()) open->SetActiveHomeBackground(true);
    };
    s.SaveGame = AsyncGameSave(hub);
    s.FillIconSlot = GeneralIconFiller(hub);
    IconDatabase* icons = &hub.IconDatabase();
    s.QuestIcon = [icons](const std::string& key) { return icons->GetQuestIcon(key); };
    // Falls back to level 1 when the player data has been freed, so callers get a usable level
    // without a test of their own.
    s.PlayerLevel = [player = std::weak_ptr(hub.PlayerData)] {
        auto data = player.lock();
        return data ? data->PlayerLevel() : 1;
    };
    s.Redirects = Redirects(scene, hub);
    return s;
}

// When one of these is null, the error is logged and the scene gets no mission presenter. The test
// has to come first, since three of them are dereferenced below.
void BuildMenuMissionScreen(GameSceneManager& hub, MenuScenePresenter& scene, Host::Transform& view) {
    if (!hub.PlayerData || !hub.DailyQuestManager || !hub.AchievementDatabase || !hub.LootFactory) {
        Host::Log::Error("The mission screen needs the hub's daily quests, achievements and loot factory");
        return;
    }
    Quests::MissionScreenServices services = Services(scene, hub);
    Quests::AchievementScreenServices achievementServices;
    achievementServices.SaveGame = services.SaveGame;
    achievementServices.ShowPlayerFigure = services.ShowPlayerFigure;
    achievementServices.ShowHomeBackground = services.ShowHomeBackground;
    IconDatabase* icons = &hub.IconDatabase();
    achievementServices.AchievementIcon = [icons](const std::string& key) { return icons->GetAchievementIcon(key); };
    achievementServices.FillIconSlot = services.FillIconSlot;
    auto achievements = std::make_shared<Quests::AchievementPresenter>(scene, view, *hub.AchievementDatabase,
                                                                       std::move(achievementServices));
    auto quests = std::make_shared<Quests::DailyQuestPresenter>(scene, view, *hub.DailyQuestManager,
                                                                *hub.LootFactory, services);
    // The move empties the services, so it must stay their last use: the achievement callbacks
    // were copied and the quest tab was built before it.
    auto mission = std::make_shared<Quests::MissionPresenter>(scene, view, achievements, quests, std::move(services));
    mission->AllowBackTransition();
    scene.AddViewPresenter(mission);
}

}  // namespace MissionScreenHooksFile

void AddMenuMissionScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub) {
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Mission)] =
        OverHub(hub, &MissionScreenHooksFile::BuildMenuMissionScreen);
}

}  // namespace Framework
