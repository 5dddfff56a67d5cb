/*
 * Builds the presenters behind the menu's blacksmith, storage, crafting, costume upgrade and pet
 * screens, and fills their hooks with calls into the hub, the dialogs and the menu's top bar.
 * AddMenuUpgradeScreenBuilders stores builders for the first three, which run later with the scene
 * and view; the costume upgrade and the pet tabs are instead returned to the caller, which gets
 * null if a needed hub part is missing. Tutorials load in detached coroutines that recheck their
 * targets after the wait. Hooks that reach the menu go through a handle and find its top bar or
 * inventory at the time of the call.
 */
#include "game/hub/wiring/MenuUpgradeScreenHooks.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/hub/wiring/MenuScreenHookParts.h"
#include "game/hub/wiring/SceneHookFillers.h"

#include "framework/ui/StockDialogs.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "game/features/items/ui/RuneStoragePresenter.h"
#include "game/features/menus/BlacksmithScreen.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/PetTabs.h"
#include "game/features/menus/StorageScreen.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/CostumeScreens.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/blacksmith/EnhanceResultDialog.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/progression/crafting/CraftingScreen.h"
#include "game/features/scenes/TutorialOverlay.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/features/progression/blacksmith/EnhanceResultDialog.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"

namespace Framework {

namespace {

// The manager is locked at each call, so a save asked for after it is gone does nothing, and a
// screen holding this callback does not prolong the manager's life.
std::function<void()> UpgradeScreensSave(GameSceneManager& hub) {
    return [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
}

// The overlay loaded, spawned and started; its step advance handed to the screen.
Host::Task<void> SpawnUpgradeTutorial(std::string address, Host::Handle<Host::Transform> parent,
                                      std::function<void(std::function<void()>)> ready) {
    // The parent comes as a handle and the address by value because the coroutine can outlast the
    // call that started it. A parent already gone ends the task before anything is loaded.
    Host::Transform* under = parent.get();
    if (!under) co_return;
    Host::Handle<Stages::TutorialController> tutorial =
        co_await Stages::TutorialController::SpawnTut(address, *under, &Stages::ShowSceneLoadingDialog);
    // The controller may be missing after the wait, either because the spawn failed or because it
    // was destroyed meanwhile. In that case ready is not called, so the screen gets no step
    // callback.
    Stages::TutorialController* shown = tutorial.get();
    if (!shown) co_return;
    shown->StartTutorial();
    // The screen receives the advance callback only once the tutorial has started. It captures the
    // handle, not the raw pointer, so advancing after the tutorial is destroyed does nothing.
    if (ready) ready([tutorial] {
        if (auto* t = tutorial.get()) t->MoveNextTutorial();
    });
}

// Unlike SpawnUpgradeTutorial, this does not start the tutorial: it hands the screen a set of step
// controls together with the completion event, and the screen decides when to call start.
Host::Task<void> SpawnCraftingTutorial(
    std::string address, Host::Handle<Host::Transform> parent,
    std::function<void(Progression::CraftingScreenServices::Tutorial, Host::MulticastEvent<>&)> ready) {
    Host::Transform* under = parent.get();
    if (!under) co_return;
    Host::Handle<Stages::TutorialController> tutorial =
        co_await Stages::TutorialController::SpawnTut(address, *under, &Stages::ShowSceneLoadingDialog);
    Stages::TutorialController* shown = tutorial.get();
    // With no ready callback nobody could start the tutorial, so a missing callback ends the task
    // just as a missing controller does.
    if (!shown || !ready) co_return;
    Progression::CraftingScreenServices::Tutorial steps;
    steps.start = [tutorial] {
        if (auto* t = tutorial.get()) t->StartTutorial();
    };
    steps.currentStep = [tutorial] {
        auto* t = tutorial.get();
        // A result of -1 means the tutorial is gone, which keeps it apart from step 0, a live
        // tutorial at its first index.
        return t ? t->currentTutorialIndex.get() : -1;
    };
    steps.nextStep = [tutorial] {
        if (auto* t = tutorial.get()) t->MoveNextTutorial();
    };
    // The event is passed by reference and belongs to the controller, so it is valid only while
    // the controller lives; a receiver should subscribe to it, not keep its address.
    ready(std::move(steps), shown->OnCompleteTutorial);
}

// Returns a borrowed pointer that may be null. The hooks fetch it afresh on each call and drop it
// afterwards, since the local shared pointer ends here and gives the caller no ownership.
Menus::TopBarPresenter* UpgradeScreensTopBar(Menus::MenuScenePresenter& scene) {
    auto topBar = scene.GetViewPresenter<Menus::TopBarPresenter>();
    return topBar.get();
}

// Makes the four tab presenters first, then the blacksmith presenter that takes them all. Only
// that outer presenter is added to the scene; the tabs are reached through it.
void BuildMenuBlacksmithScreen(GameSceneManager& hub, Menus::MenuScenePresenter& scene,
                               Host::Transform& view) {
    // These three parts are dereferenced below, so a missing one stops the build before any
    // presenter exists. TutorialSave is not required: it is passed on as a pointer that may be
    // null.
    if (!hub.PlayerData || !hub.ItemFactory || !hub.BlacksmithDatabase) {
        Host::Log::Error("The blacksmith screen needs the hub's player, item factory and blacksmith tables");
        return;
    }
    auto upgrade = std::make_shared<Menus::UpgradeRarityPresenter>(
        scene, view, *hub.PlayerData, hub.IconDatabase(), *hub.ItemFactory, *hub.BlacksmithDatabase);
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    upgrade->ShowNotEnoughAndBuyMore = [](const std::string& text, std::function<void()> getMore) {
        DialogHelper::ShowNotEnoughAndBuyMore(text, std::move(getMore));
    };
    // Captures the menu by handle rather than the scene reference, because the button can be
    // pressed long after this builder has returned.
    upgrade->ShowBlackMarket = [menu] {
        if (auto* open = menu.get())
            if (auto* topBar = UpgradeScreensTopBar(*open)) topBar->ShowBlackMarket();
    };
    // One set of services is made and copied into the enhance, reforge and reroll tabs. The rarity
    // upgrade does not take it and has its own two hooks set above.
    const Menus::BlacksmithTabServices tabs = MakeBlacksmithTabServices(scene);
    auto enhance = std::make_shared<Menus::EnhancePresenter>(scene, view, *hub.PlayerData, hub.IconDatabase(),
                                                             *hub.ItemFactory, *hub.BlacksmithDatabase);
    auto reforge = std::make_shared<Menus::ReforgePresenter>(scene, view, *hub.PlayerData, hub.IconDatabase(),
                                                             *hub.ItemFactory);
    auto reroll = std::make_shared<Menus::RerollPresenter>(scene, view, *hub.PlayerData, hub.IconDatabase(),
                                                           *hub.ItemFactory);
    enhance->Services = tabs;
    reforge->Services = tabs;
    reroll->Services = tabs;
    auto blacksmith = std::make_shared<Menus::BlacksmithPresenter>(
        scene, view, reforge, enhance, reroll, upgrade, *hub.PlayerData, hub.TutorialSave.get());
    blacksmith->SaveGame = UpgradeScreensSave(hub);
    blacksmith->ShowOkDialog = [](const std::string& text) { DialogHelper::ShowOkDialog(text); };
    // The parent reference is turned into a handle before the coroutine starts, so the task can
    // tell after a wait whether the transform still exists. Forget detaches it, and the result
    // comes back through ready.
    blacksmith->SpawnTutorial = [](const std::string& address, Host::Transform& parent, std::function<void(std::function<void()>)> ready) {
        SpawnUpgradeTutorial(address, Host::Handle<Host::Transform>(&parent), std::move(ready)).Forget();
    };
    blacksmith->AllowBackTransition();
    scene.AddViewPresenter(blacksmith);
}

// Builds the material and rune tabs, then the storage presenter that takes both, and adds only the
// storage presenter to the scene.
void BuildMenuStorageScreen(GameSceneManager& hub, Menus::MenuScenePresenter& scene, Host::Transform& view) {
    Tallowpine::UI::ModalDialogManager* dialogs = hub.DialogManager();
    // The dialog manager is checked along with the hub's parts because both tabs take it by
    // reference and could not be made without it.
    if (!hub.PlayerData || !hub.Storage || !hub.ItemSlotFactory || !dialogs) {
        Host::Log::Error("The storage screen needs the hub's player, storage, cells and dialogs");
        return;
    }
    PlayerData& player = *hub.PlayerData;
    auto materials = std::make_shared<MaterialStoragePresenter>(
        scene, view, player.MaterialBag, *hub.ItemSlotFactory, player.CurrencyBag, *dialogs);
    auto runes = std::make_shared<RuneStoragePresenter>(scene, view, player.RuneBag, *hub.ItemSlotFactory,
                                                        player.CurrencyBag, *dialogs, hub.IconDatabase());
    auto storage =
        std::make_shared<Menus::StoragePresenter>(scene, view, materials, runes, player, *hub.Storage);
    storage->SaveGame = UpgradeScreensSave(hub);
    storage->HasEnoughGem = [](float gems) { return DialogHelper::HasEnoughGem(gems); };
    storage->ShowYesNoDialog = [] { return DialogHelper::ShowYesNoDialog(); };
    storage->ShowOkDialog = [](const std::string& text) { DialogHelper::ShowOkDialog(text); };
    // The storage presenter is handed the materials tab, so a strong pointer back from the tab's
    // hook could make the two keep each other alive. The weak one avoids that cycle.
    std::weak_ptr<Menus::StoragePresenter> weak = storage;
    // Copies the callback set on the storage presenter above, so this line has to stay after that
    // assignment; before it, the tab would copy an empty function.
    materials->SaveGame = storage->SaveGame;
    materials->UpdateCapacityText = [weak] {
        if (auto open = weak.lock()) open->UpdateCapacity();
    };
    storage->AllowBackTransition();
    scene.AddViewPresenter(storage);
}

}  // namespace

// Needs the scene but no hub: the dialogs are reached through static helpers, and the menu through
// a handle. That lets the result be copied freely between tabs.
Menus::BlacksmithTabServices MakeBlacksmithTabServices(Menus::MenuScenePresenter& scene) {
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    Menus::BlacksmithTabServices tabs;
    // The tabs count gold as an int while the dialog helper works in float, hence the cast.
    tabs.hasEnoughGold = [](int gold) { return DialogHelper::HasEnoughGold(static_cast<float>(gold)); };
    tabs.showNotEnoughAndBuyMore = [](const std::string& text, std::function<void()> getMore) {
        DialogHelper::ShowNotEnoughAndBuyMore(text, std::move(getMore));
    };
    tabs.showBlackMarket = [menu] {
        if (auto* open = menu.get())
            if (auto* topBar = UpgradeScreensTopBar(*open)) topBar->ShowBlackMarket();
    };
    // Shows the success or failure dialog and returns its effect delay for the tab to use. If no
    // dialog came up the result is -1: a dialog with effectDelay 1.5 gives 1.5, a null one gives
    // -1.
    tabs.showEnhanceResult = [](bool success, const Items::ItemPtr& before, const Items::ItemPtr& after) {
        auto* dialog = success ? DialogHelper::ShowEnhanceResultSuccess(before, after)
                               : DialogHelper::ShowEnhanceResultFail(before, after);
        return dialog ? dialog->effectDelay : -1.f;
    };
    return tabs;
}

// Collects what the crafting screen asks of the world around it. The hub is captured only weakly
// or by handle, so the services can be stored in a presenter without owning hub parts.
Progression::CraftingScreenServices MakeCraftingScreenServices(GameSceneManager& hub,
                                                               Menus::MenuScenePresenter& scene) {
    Progression::CraftingScreenServices services;
    services.saveGame = UpgradeScreensSave(hub);
    services.hasEnoughGold = [](float gold) { return DialogHelper::HasEnoughGold(gold); };
    services.hasEnoughGem = [](float gems) { return DialogHelper::HasEnoughGem(gems); };
    services.notice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    services.showConfirmCraftItem = [](const std::string& title, const std::string& description, const std::string& itemTitle,
                                       const std::string& time) {
        return DialogHelper::ShowConfirmCraftItem(title, description, itemTitle, time);
    };
    // The text and the callback are set on the dialog after it is shown. If no dialog can be
    // shown, onYes is dropped without being called, so a failure never counts as consent.
    services.showYesNo = [](const std::string& text, std::function<void()> onYes) {
        if (auto* dialog = DialogHelper::ShowYesNoDialog()) {
            dialog->SetContentText(text);
            dialog->SetYesCallback(std::move(onYes));
        }
    };
    services.goldText = [](int amount) { return TextMeshIconKey::ToCurrencyRichText(amount, Data::CurrencyType::Gold); };
    services.gemText = [](int amount) { return TextMeshIconKey::ToCurrencyRichText(amount, Data::CurrencyType::Gem); };
    services.energyText = [](int amount) { return TextMeshIconKey::ToCraftEnergyRichText(amount); };
    services.refreshNotifications = RedDotRefresh(hub);
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    // Called with true when the crafting screen takes over the bar and with false when it gives it
    // back. Only true touches the back control and title; with false both are left for the next
    // screen to set.
    services.topBar = [menu](bool shown, const std::string& title) {
        auto* open = menu.get();
        Menus::TopBarPresenter* topBar = open ? UpgradeScreensTopBar(*open) : nullptr;
        if (!topBar) return;
        if (shown) {
            topBar->SetActiveBackControl(true, false, false);
            topBar->SetViewName(title);
        }
        // The two energy bars are kept opposite: shown = true turns crafting energy on and
        // ordinary energy off, and shown = false swaps them back. Changing one call without the
        // other would show both or neither.
        topBar->SetActiveCraftingEnergyBar(shown);
        topBar->SetActiveEnergyBar(!shown);
    };
    // Makes the item for a preview on demand, with a processor that lives for this one call. The
    // four hub parts are tested at call time, and null is returned if one is missing, so callers
    // must accept a null item.
    services.previewItem = [hub = HubHandle(hub)](const Progression::CraftItemLoot& loot) -> Items::ItemPtr {
        if (!hub->ItemFactory || !hub->equipment || !hub->ItemDatabase || !hub->CraftingManager)
            return nullptr;
        return Progression::CraftItemLootProcessor(*hub->ItemFactory, *hub->equipment, *hub->ItemDatabase, *hub->CraftingManager)
            .CreateCraftItem(loot);
    };
    // The coroutine gets a handle made from the parent and its own copy of the address, so neither
    // reference needs to outlive this call.
    services.spawnTutorial = [](const std::string& address, Host::Transform& parent,
                                std::function<void(Progression::CraftingScreenServices::Tutorial, Host::MulticastEvent<>&)> ready) {
        SpawnCraftingTutorial(address, Host::Handle<Host::Transform>(&parent), std::move(ready)).Forget();
    };
    return services;
}

namespace {

void BuildMenuCraftingScreen(GameSceneManager& hub, Menus::MenuScenePresenter& scene, Host::Transform& view) {
    // The player and the three crafting and store parts are dereferenced below. StoreDatabase and
    // TutorialSave are optional here and go to the presenter as pointers that may be null.
    if (!hub.PlayerData || !hub.CraftingDatabase || !hub.CraftingManager || !hub.StoreManager) {
        Host::Log::Error("The crafting screen needs the hub's crafting tables and manager");
        return;
    }
    auto crafting = std::make_shared<Progression::CraftingPresenter>(
        scene, view, *hub.CraftingDatabase, *hub.CraftingManager, hub.PlayerData->MaterialBag,
        hub.PlayerData->CurrencyBag, *hub.StoreManager, hub.StoreDatabase.get(), hub.TutorialSave.get(),
        MakeCraftingScreenServices(hub, scene));
    // This hook and the next sit on the hub's crafting manager, not on the presenter, so they stay
    // after the screen closes and a later build replaces them. They must therefore capture nothing
    // of the scene or view.
    hub.CraftingManager->ShowReward = [weak = std::weak_ptr(hub.RewardsEffectManager)](const LootPtr& loot) {
        if (auto rewards = weak.lock()) rewards->QueueLoot(loot);
    };
    hub.CraftingManager->ShowNotice = [](const std::string& text) {
        DialogHelper::ShowAutoHideNotificationDialog(text, 4.f);
    };
    crafting->AllowBackTransition();
    scene.AddViewPresenter(crafting);
}

// The running enhance walk, shared by the inventory's start, step and finish hooks.
struct InventoryEnhanceWalk {
    // Empty until the spawn has finished and again after finishTutorial. The start hook reads it
    // to decide whether a walk is already up.
    Host::Handle<Stages::TutorialController> tutorial;
    // Kept so that finishTutorial can detach the done callback from the controller's completion
    // event.
    Host::EventSubscription completed;
};

// Takes the walk weakly so that a pending load does not keep the inventory's shared state alive
// once the hooks that own it are gone.
Host::Task<void> SpawnInventoryEnhanceWalk(std::weak_ptr<InventoryEnhanceWalk> walk, Host::Handle<Host::Transform> parent,
                                           std::function<void()> done) {
    Host::Transform* under = parent.get();
    if (!under) co_return;
    Host::Handle<Stages::TutorialController> tutorial = co_await Stages::TutorialController::SpawnTut(
        "Tutorial_Inventory_Enhance", *under, &Stages::ShowSceneLoadingDialog);
    Stages::TutorialController* shown = tutorial.get();
    // Locked only after the wait, because the hooks may have been dropped during the load. Without
    // the state there is nowhere to store the controller and no way to step or finish it, so the
    // walk is not started.
    auto state = walk.lock();
    if (!shown || !state) {
        Host::Log::Error("The inventory's enhance walk could not be spawned");
        co_return;
    }
    // The handle is stored and the completion subscribed before the start. If StartTutorial
    // advances or completes at once, the step hook already finds the controller and done is
    // already listening.
    state->tutorial = tutorial;
    state->completed = shown->OnCompleteTutorial.Subscribe(std::move(done));
    shown->StartTutorial();
}

}  // namespace

// Returns the presenter without adding it to the scene or allowing the back transition; both are
// left to the caller, which must also handle a null result when the hub lacks a needed table.
std::shared_ptr<Progression::CostumeUpgradePresenter> BuildInventoryCostumeUpgrade(Menus::MenuScenePresenter& scene, Host::Transform& view,
                                                                                   GameSceneManager& hub) {
    if (!hub.CostumeDatabase || !hub.CostumeFactory || !hub.PlayerData) {
        Host::Log::Error("The costume upgrade screen needs the hub's costume tables and factory");
        return nullptr;
    }
    PlayerData& player = *hub.PlayerData;
    auto upgrade = std::make_shared<Progression::CostumeUpgradePresenter>(scene, view, *hub.CostumeDatabase, *hub.CostumeFactory,
                                                                         player.EquipmentBag, player.CurrencyBag);
    upgrade->AutoHideNotice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    upgrade->HasEnoughGold = [](int gold) { return DialogHelper::HasEnoughGold(static_cast<float>(gold)); };
    upgrade->SaveGame = UpgradeScreensSave(hub);
    // A plain pointer into the hub, unlike the handles and weak pointers of the hooks, so the
    // hub's icon database has to outlive this presenter.
    upgrade->IconSource = &hub.IconDatabase();
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    upgrade->OpenCostumeShop = [menu] {
        if (auto* open = menu.get())
            if (auto* topBar = UpgradeScreensTopBar(*open)) topBar->ShowCostumeShop();
    };
    // The inventory is made after its children: it is looked up when the screen hides.
    upgrade->RefreshPlayerStats = [menu] {
        if (auto* open = menu.get())
            if (auto inventory = open->GetViewPresenter<Menus::InventoryPresenter>()) inventory->RefreshPlayerStats();
    };
    // Finds the inventory on each call, as RefreshPlayerStats does, and does nothing if the menu
    // is closed or has no inventory presenter.
    upgrade->RefreshCurrentTab = [menu] {
        if (auto* open = menu.get())
            if (auto inventory = open->GetViewPresenter<Menus::InventoryPresenter>()) inventory->RefreshCurrentTab();
    };
    return upgrade;
}

// Fills only the upgrade-related hooks of the inventory's services and leaves the other fields as
// the caller set them. The hooks stay usable if the costume upgrade is absent: an expired or empty
// pointer turns the hand-over into a no-op.
void AddInventoryUpgradeServices(GameSceneManager& hub, Menus::InventoryScreenServices& services,
                                 std::weak_ptr<Progression::CostumeUpgradePresenter> costumeUpgrade) {
    services.handCostumeToUpgrade = [costumeUpgrade =
                                         std::move(costumeUpgrade)](const Items::ItemPtr& costume) {
        if (auto open = costumeUpgrade.lock()) open->RefreshInfoView(costume);
    };
    // A hub without the costume tables prices no reforge (-1) and rolls nothing.
    services.costumeReforgeCost = [weak = std::weak_ptr(hub.CostumeDatabase)](Data::ItemRarity rarity) {
        auto database = weak.lock();
        return database ? database->GetReforgeCost(rarity) : -1;
    };
    services.rerollCostumeAffixes = [weak =
                                         std::weak_ptr(hub.CostumeFactory)](Items::EquipableItem& costume) {
        if (auto factory = weak.lock()) factory->ReRollCostumeAffix(costume);
    };
    // The three tutorial hooks share this state by strong pointer, so it lives as long as one of
    // them does. The spawning coroutine gets only a weak reference to it.
    auto walk = std::make_shared<InventoryEnhanceWalk>();
    services.startEnhanceTutorial = [walk](Host::Transform& parent, std::function<void()> done) {
        if (walk->tutorial.get()) return false;  // one walk at a time
        SpawnInventoryEnhanceWalk(walk, Host::Handle<Host::Transform>(&parent), std::move(done)).Forget();
        // True means that a spawn was requested, not that the tutorial is on screen: a failed
        // spawn is only logged, and done is then never subscribed. On false the new done callback
        // is dropped.
        return true;
    };
    services.nextTutorialStep = [walk] {
        if (auto* tutorial = walk->tutorial.get()) tutorial->MoveNextTutorial();
    };
    services.finishTutorial = [walk] {
        // Finishing comes before unsubscribing, so that a completion event raised by
        // FinishTutorial can still reach done.
        if (auto* tutorial = walk->tutorial.get()) tutorial->FinishTutorial();
        walk->completed.Unsubscribe();
        // Clearing the handle lets the next start through even if the finished controller has not
        // been destroyed yet.
        walk->tutorial = {};
    };
}

// Each screen's enum value is its index into screenBuilders, so the array needs a slot for each of
// the three. Nothing is built here: OverHub stores the hub handle and the function pointer, and
// the hub's parts are checked when a builder runs.
void AddMenuUpgradeScreenBuilders(Menus::MenuSceneServices& services, GameSceneManager& hub) {
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Blacksmith)] =
        OverHub(hub, &BuildMenuBlacksmithScreen);
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Storage)] =
        OverHub(hub, &BuildMenuStorageScreen);
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Crafting)] =
        OverHub(hub, &BuildMenuCraftingScreen);
}

// Makes the four middle tabs itself and joins them with the main and bonus tabs made by the
// caller. The result is returned without being added to the scene, and is null if the player or
// one of the pet parts is missing.
std::shared_ptr<PetPresenter> BuildMenuPetTabs(Menus::MenuScenePresenter& scene, Host::Transform& view, GameSceneManager& hub,
                                               std::shared_ptr<PetMainPresenter> main, std::shared_ptr<PetBonusPresenter> bonus) {
    if (!hub.PlayerData || !hub.PetManager || !hub.PetDatabase || !hub.PetFactory) {
        Host::Log::Error("The pet screen's tabs need the hub's player and pets");
        return nullptr;
    }
    PlayerData& player = *hub.PlayerData;
    const PetTabServices services = MakePetTabServices(scene);
    // Made before the feeding tab, which takes it by reference. PetPresenter receives both, so the
    // level-up presenter must stay alive as long as the feeding tab uses it.
    auto levelUp = std::make_shared<PetLevelUpPresenter>(scene, view, hub.IconDatabase(), *hub.PetDatabase,
                                                         *hub.PetManager);
    // The slot factory is passed as a pointer that may be null, so its absence does not stop the
    // pet screen, whereas the storage screen refuses to build without it.
    auto feeding = std::make_shared<PetItemTabPresenter>(scene, view, player, hub.ItemSlotFactory.get(),
                                                         player.CurrencyBag, *hub.PetFactory, *levelUp);
    auto reforge = std::make_shared<PetReforgePresenter>(scene, view, *hub.PetFactory, *hub.PetDatabase,
                                                         player.CurrencyBag);
    auto upgrade = std::make_shared<PetUpgradeRarityPresenter>(scene, view, *hub.PetFactory, *hub.PetDatabase,
                                                               player.CurrencyBag);
    // The level-up presenter takes no services; the other three tabs each get their own copy.
    feeding->Services = services;
    reforge->Services = services;
    upgrade->Services = services;
    return std::make_shared<PetPresenter>(scene, view, std::move(main), levelUp, feeding, reforge, upgrade,
                                          std::move(bonus));
}

PetTabServices MakePetTabServices(Menus::MenuScenePresenter& scene) {
    PetTabServices services;
    services.hasEnoughGold = [](float gold) { return DialogHelper::HasEnoughGold(gold); };
    services.hasEnoughGem = [](float gems) { return DialogHelper::HasEnoughGem(gems); };
    services.notice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    services.showReachMaxLevel = [] { DialogHelper::ShowReachMaxLevel(); };
    services.showItemPreviewFull = [] { DialogHelper::ShowItemPreviewFull(); };
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    services.openShop = [menu](int tab) {
        auto* open = menu.get();
        Menus::TopBarPresenter* topBar = open ? UpgradeScreensTopBar(*open) : nullptr;
        if (!topBar) return;
        // Tab 0 opens the weapon shop and 1 the armor shop. Every other value, such as 2 or -1,
        // falls through to the accessory shop, so a new tab number needs its own branch.
        if (tab == 0) topBar->ShowWeaponShop();
        else if (tab == 1) topBar->ShowArmorShop();
        else topBar->ShowAccessoryShop();
    };
    return services;
}

}  // namespace Framework
