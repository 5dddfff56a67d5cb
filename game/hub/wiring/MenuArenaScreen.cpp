// The menu's arena screen, built over the loaded view with what it needs of the hub: the account,
// the hero's record and power, the trackers, the save, the shared dialogs, the icons and the way
// into the arena scene.
#include "game/hub/wiring/MenuArenaScreen.h"

#include "game/core/HookWalk.h"

#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/StockDialogs.h"
#include "game/core/DeviceInfo.h"
#include "game/core/TryStageMemories.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/arena/ArenaPresenter.h"
#include "game/features/menus/arena/ArenaShopPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveContracts.h"
#include "host/app/Application.h"
#include "host/log/Log.h"

namespace Framework {

namespace {

using Menus::ArenaScreenServices;

// Shows or hides the shared loading dialog of a fight request; the one opened is the one closed.
std::function<void(bool)> ArenaLoadingDialogSwitch() {
    // The handle sits behind a shared pointer because std::function copies its closure. All copies
    // then see the same dialog, and one copy can close what another opened.
    return [open = std::make_shared<Host::Handle<UI::LoadingDialog>>()](bool shown) {
        if (shown) {
            *open = DialogHelper::ShowLoadingDialog();
        } else if (auto* dialog = open->get()) {
            // The handle is cleared after hiding, so a second call with false does nothing.
            dialog->Hide();
            *open = nullptr;
        }
    };
}

// Fills the screen's own callbacks first and the nested statistics afterwards, as the latter copy
// several of the former. Callbacks reach the hub through a HubHandle, the save manager through a
// weak pointer and the menu through a handle, so they can outlast a screen change. The arena
// manager is a raw pointer taken now and must outlive the screen.
ArenaScreenServices MakeMenuArenaScreenServices(GameSceneManager& hub, Menus::MenuScenePresenter& scene) {
    ArenaScreenServices services;
    services.arenaManager = hub.ArenaManager.get();
    services.arenaId = [] { return Save::Account::ArenaId(); };
    services.userName = [] { return Save::Account::UserName(); };
    services.currentCharacter = [] { return Data::Constant::CurrentCharacter; };
    services.playerPower = [hub = HubHandle(hub)] { return hub->PlayerData ? hub->PlayerData->Power() : 0; };
    services.appVersion = [] { return Host::Application::version(); };
    services.createOwnRecord = [hub = HubHandle(hub)] { return Arena::ArenaData::CreateFromGameScene(*hub); };
    services.getStatistic = [](std::string_view name) { return Quests::Statistic::GetFloatValueFromTracker(name); };
    services.setStatistic = [](std::string_view name, float value, bool notify) { Quests::Statistic::SetFloatValueToTracker(name, value, notify); };
    // Passes false for the event flag, so these additions change the tracker without sending an
    // event; setStatistic leaves that choice to its caller.
    services.addStatistic = [](std::string_view name, float amount) { Quests::Statistic::AddFloatValueToTracker(name, amount, false); };
    // Two ways to save are offered: this one calls Save directly, while saveAsync below starts the
    // save without a completion callback. Both do nothing once the save manager is gone.
    services.save = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->Save();
    };
    services.saveAsync = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    // The result says whether the dialog opened, not whether the player closed it.
    services.showOkDialog = [](const std::string& content) { return DialogHelper::ShowOkDialog(content) != nullptr; };
    services.autoHideNotice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    // If the dialog does not open, `yes` is dropped and the action it confirms does not happen.
    services.showYesNo = [](const std::string& content, const std::string& yesText, std::function<void()> yes) {
        if (auto* dialog = DialogHelper::ShowYesNoDialog()) {
            dialog->SetContentText(content);
            dialog->SetYesText(yesText);
            dialog->SetYesCallback(std::move(yes));
        }
    };
    services.toast = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text, 2.f); };
    services.setLoadingDialog = ArenaLoadingDialogSwitch();
    // The callbacks may be called after the menu scene has gone, for example when a server reply
    // comes late. They check this handle, and do nothing or return null in that case.
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    services.setLoadingPanel = [menu](bool shown) {
        if (auto* m = menu.get()) m->SetActiveLoadingPanel(shown);
    };
    // The menu keeps ownership of the top bar; ask for it again each time instead of storing the
    // pointer.
    services.topBar = [menu]() -> Menus::TopBarPresenter* {
        auto* m = menu.get();
        return m ? m->TopBar().get() : nullptr;
    };
    services.setActivePlayerFigure = [menu](bool active) {
        if (auto* m = menu.get()) m->SetActivePlayerGraphic(active);
    };
    services.heroOfId = [](std::string_view id) { return Save::Account::ExtractCharacterFromId(id); };
    services.heroAvatar = [hub = HubHandle(hub)](Data::CharacterType hero) {
        return Items::SpriteKey(hub->IconDatabase().GetAvatar(hero));
    };
    // The id arrives as a view, which need not end in a null character, so it is copied into a
    // string for the icon lookup.
    services.avatarById = [hub = HubHandle(hub)](std::string_view id) {
        return Items::SpriteKey(hub->IconDatabase().GetAvatar(std::string(id)));
    };
    services.rankIcon = [hub = HubHandle(hub)](std::string_view name) {
        return Items::SpriteKey(hub->IconDatabase().GetIcon(std::string(name), IconDatabase::RankTag, false));
    };
    services.countryFlag = [hub = HubHandle(hub)](std::string_view region) {
        return Items::SpriteKey(hub->IconDatabase().GetCountryFlag(std::string(region)));
    };
    // Rebuilds the opponent's equipment from the snapshot and reduces it to icon key, socket
    // number and rarity. The entries are copies, so they remain valid when the rebuilt equipment
    // is destroyed at the return. Empty slots are skipped: six slots with two empty give four
    // entries, which is why the socket number is stored and not implied by position.
    services.snapshotItems = [hub = HubHandle(hub)](const Arena::ArenaPlayerCompleteInfo& snapshot) {
        std::vector<ArenaScreenServices::PreviewItem> items;
        Arena::ArenaStatAndEquipment worn = Arena::ArenaUtils::CreateTupleStatAndEquipment(snapshot, *hub);
        // A snapshot without equipment gives an empty list, not an error.
        if (!worn.Equipment) return items;
        for (const auto& item : worn.Equipment->EquipedItems()) {
            if (!item) continue;
            items.push_back({Items::SpriteKey(hub->IconDatabase().GetItemIcon(*item)), item->SocketNumber(),
                             item->Rarity});
        }
        return items;
    };
    // Builds the player's battle data from the hub as it is now and leaves it in the short-term
    // memory. It has to be called before loadArenaScene, which does not store the data itself.
    // Changes to the loadout after this call are not in the stored copy.
    services.rememberLocalPlayer = [hub = HubHandle(hub)] {
        if (auto* memory = hub->GetShortTermMemory())
            memory->Remember(Stages::LocalPlayerMemory(CreateLocalPlayerData(*hub)));
    };
    services.loadArenaScene = [] { return Stages::TryScenes::Load(Menus::kArenaSceneName); };

    // A reference into `services`, so the assignments below fill the object that is returned.
    Menus::ArenaStatServices& statistics = services.statistics;
    statistics.arenaManager = hub.ArenaManager.get();
    // Null if the icon handler is missing at this moment; it is not looked up again later.
    statistics.iconSlotHandler = hub.IconSlotHandler ? hub.IconSlotHandler->General.get() : nullptr;
    statistics.playerLevel = [hub = HubHandle(hub)] {
        return hub->PlayerData ? hub->PlayerData->PlayerLevel() : 0;
    };
    statistics.playerName = [hub = HubHandle(hub)] {
        return hub->PlayerData ? hub->PlayerData->PlayerName() : std::string();
    };
    statistics.playerPower = [hub = HubHandle(hub)] {
        return hub->PlayerData ? static_cast<float>(hub->PlayerData->Power()) : 0.f;
    };
    // Copies callbacks that were set above. Moving these lines before those assignments would copy
    // empty functions, and calling one would throw.
    statistics.arenaId = services.arenaId;
    statistics.getStatistic = services.getStatistic;
    statistics.setStatistic = services.setStatistic;
    statistics.saveGameAsync = services.saveAsync;
    statistics.avatarIcon = [hub = HubHandle(hub)](Data::CharacterType hero) {
        return Items::SpriteKey(hub->IconDatabase().GetAvatar(hero));
    };
    statistics.rankIcon = [hub = HubHandle(hub)](const std::string& name) {
        return Items::SpriteKey(hub->IconDatabase().GetIcon(name, IconDatabase::RankTag, false));
    };
    // False means that no dialog opened and onHidden will not be called, so the caller has to
    // carry on by itself. An empty onHidden is not registered, so the dialog never calls an empty
    // function.
    statistics.showOk = [](const std::string& text, std::function<void()> onHidden) {
        auto* dialog = DialogHelper::ShowOkDialog(text);
        if (!dialog) return false;
        if (onHidden) dialog->AddOnHideAction(std::move(onHidden));
        return true;
    };
    // Shares the menu handle with the screen's own callback, so both stop working together when
    // the menu goes.
    statistics.setLoadingPanel = services.setLoadingPanel;
    // The community button opens the player group, in the social network's app where it is installed.
    const Host::ApplicationSettings& app = Host::Application::Settings();
    // The addresses and the app id are copied from the settings once, when the screen is built.
    statistics.communityAddress = app.groupAddress;
    statistics.communityAppAddress = app.groupAppLink;
    statistics.communityAppId = app.socialAppBundleId;
    statistics.isAppInstalled = [](const std::string& appId) { return AppHelper().CheckAppInstalled(appId); };
    statistics.openAddress = [](const std::string& address) { Host::Application::Platform().OpenURL(address); };
    return services;
}

}  // namespace

// Makes the builder in the unnamed namespace available to other files through the header.
ArenaScreenServices MakeArenaScreenServices(GameSceneManager& hub, Menus::MenuScenePresenter& scene) {
    return MakeMenuArenaScreenServices(hub, scene);
}

// The hub must already have a player profile: its currency bag is addressed here without a test.
// BuildMenuArenaShop makes that check before calling. Both profile pointers are raw, so the
// profile must outlive the shop screen.
Menus::ArenaShopServices MakeArenaShopServices(GameSceneManager& hub) {
    Menus::ArenaShopServices services;
    services.playerData = hub.PlayerData.get();
    services.currencyBag = &hub.PlayerData->CurrencyBag;
    services.isSignedIn = [] { return Save::Account::IsLogin(); };
    services.arenaId = [] { return Save::Account::ArenaId(); };
    services.openSignIn = [] { DialogHelper::ShowLoginDialog({}); };
    services.hasEnoughGem = [](int gems) { return DialogHelper::HasEnoughGem(static_cast<float>(gems)); };
    // Returns the dialog itself, so the shop sets its texts and callbacks and has to handle null.
    // The item-package hook of the same name fills the dialog on its own.
    services.showShopBuyDialog = [] { return DialogHelper::ShowShopBuyDialog(); };
    services.showOkDialog = [](const std::string& content) { return DialogHelper::ShowOkDialog(content) != nullptr; };
    services.save = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->Save();
    };
    // The loot is taken by value and moved on, so the queue receives the caller's reference
    // without another copy.
    services.queueLoot = [weak = std::weak_ptr(hub.RewardsEffectManager)](LootPtr loot) {
        if (auto rewards = weak.lock()) rewards->QueueLoot(std::move(loot));
    };
    RequireHooks(services, "ArenaShopServices");
    return services;
}

// Creates the arena presenter over the loaded view and registers it with the menu scene. Without
// an arena manager it logs an error and adds nothing, so later lookups of the arena presenter must
// allow for its absence.
void BuildMenuArenaScreen(GameSceneManager& hub, Menus::MenuScenePresenter& scene, Host::Transform& view) {
    if (!hub.ArenaManager) {
        Host::Log::Error("The arena screen needs the hub's arena manager");
        return;
    }
    auto arena = std::make_shared<Menus::ArenaPresenter>(scene, view, MakeArenaScreenServices(hub, scene));
    // Set before the presenter is registered, so the scene receives it with back navigation
    // already allowed.
    arena->AllowBackTransition();
    scene.AddViewPresenter(arena);
}

// Unlike the arena screen, the shop presenter is returned and not added to the scene, so
// registering it is up to the caller. Null means that the hub has no player profile yet, and the
// check must stay ahead of MakeArenaShopServices, which relies on it.
std::shared_ptr<Tallowpine::UI::BaseViewPresenter> BuildMenuArenaShop(GameSceneManager& hub,
                                                                      Menus::MenuScenePresenter& scene,
                                                                      Host::Transform& view) {
    if (!hub.PlayerData) return nullptr;
    return std::make_shared<Menus::ArenaShopPresenter>(scene, view, MakeArenaShopServices(hub), &scene);
}

}  // namespace Framework
