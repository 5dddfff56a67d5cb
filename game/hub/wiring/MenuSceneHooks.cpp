// What the menu scene is handed by the hub that builds it: its screens' builders, and what the
// mastery screens reach (the player, the registries, the tutorial record, the shared dialogs, the
// save).
#include "framework/localization/LocalizationService.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/stat/Stat.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "game/battle/actors/Actor.h"
#include "game/core/DeviceInfo.h"
#include "game/core/TryStageMemories.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "game/features/items/ui/RuneStoragePresenter.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/menus/CharacterSelection.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/CommunityPresenter.h"
#include "game/features/menus/DetailPresenter.h"
#include "game/features/menus/EquipRunePresenter.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/ItemDetailPanels.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/menus/StorageScreen.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/WeaponMasteryTutorialPresenter.h"
#include "game/features/menus/adventure/AdventureMenu.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/CostumeScreens.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/blacksmith/EnhanceResultDialog.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/GameStoreAdsManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/PriceSliderDialog.h"
#include "game/features/shop/blackmarket/BlackMarketScreen.h"
#include "game/features/shop/chests/ChestShops.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/hub/wiring/AdventureScreenServices.h"
#include "game/hub/wiring/DailyRewardDialogHooks.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/wiring/MenuArenaScreen.h"
#include "game/hub/scenes/MenuScene.h"
#include "game/hub/wiring/MenuScreenHookParts.h"
#include "game/hub/wiring/MenuUpgradeScreenHooks.h"
#include "game/hub/wiring/MissionScreenHooks.h"
#include "game/hub/wiring/SecretShopServices.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/hub/wiring/ShopTabHooks.h"
#include "game/hub/scenes/TowerScene.h"
#include "game/hub/wiring/VipScreenHooks.h"
#include "game/hub/wiring/XmasScreenHooks.h"
#include "game/hub/wiring/MenuTowerScreen.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/SaveContracts.h"
#include "host/app/Application.h"
#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/wiring/MenuScreenHookParts.h"

namespace {

using Framework::Menus::MasteryScreenServices;

// A mastery screen's walk: its view template, then `start` lays the walk over the screen (null when
// the screen or the menu has gone meanwhile). `done(false)` when it could not be opened, `done(true)`
// once it exits.
Host::Task<void> OpenMasteryWalk(const char* viewAsset, std::function<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(Host::GameObject&)> start,
                                 std::function<void(bool)> done) {
    // Loading may suspend this coroutine for some time. `start` and `done` are taken by value, so
    // they live in the coroutine frame across the wait. `viewAsset` is a bare pointer whose
    // characters must outlive the load, so callers pass a constant such as `kViewAsset`.
    Host::Handle<Host::GameObject> asset = co_await Host::TemplateRegistry::LoadAsync(viewAsset);
    if (!asset) Host::Log::Error(std::string("Cannot load the tutorial overlay ") + viewAsset);
    // Two failures meet in a null `walk`: the template did not load, which was logged just above,
    // or `start` found its screen gone, which is not logged. Both end in `done(false)`.
    auto walk = asset ? start(*asset) : nullptr;
    if (!walk) {
        if (done) done(false);  // the screen works without its walk
        co_return;
    }
    // The holder is made empty first because the handler has to capture the subscription that
    // `Subscribe` has yet to return. The handler's own copy of the pointer keeps the holder alive
    // after this coroutine has finished.
    auto exited = std::make_shared<Host::EventSubscription>();
    *exited = walk->OnExiting.Subscribe([done, exited] {
        // `done` runs before `Unsubscribe`, since dropping the subscription may destroy this
        // handler together with the captures it is still using.
        if (done) done(true);
        exited->Unsubscribe();
    });
}

// True means the dialog is open and the answer will come through `yes`. False means no dialog was
// obtained, a null manager included, and then neither `changed` nor `yes` is ever called, so the
// caller has to treat false as "no purchase asked".
bool OpenMasteryPriceSlider(Tallowpine::UI::ModalDialogManager* manager, float min, float max, float price,
                            const std::string& content, std::function<std::string(float)> changed,
                            std::function<void(float)> yes) {
    Framework::PriceSliderDialog* dialog = nullptr;
    if (!manager || !manager->TryShowModalDialog<Framework::PriceSliderDialog>(Framework::DialogId::GenericSliderValue, dialog) || !dialog)
        return false;
    // The cast drops the fraction, so a price of 12.9 is stored as 12. The slider's range and the
    // value later given to `yes` stay floats and are not rounded here.
    dialog->Price = static_cast<int>(price);
    dialog->SetSliderRange(min, max);
    dialog->SetContentText(content);
    // Both callbacks below are kept by the dialog and run later, so they reach it through a handle
    // and check it at that moment instead of trusting the raw pointer from the opening.
    Host::Handle<Framework::PriceSliderDialog> shown(dialog);
    // `content` is the text at opening; from the first reported change on, the text is whatever
    // `changed` returns for the new value. An empty `changed` leaves the opening text in place.
    dialog->SetChangeValueCallback([shown, changed = std::move(changed)](float value) {
        if (auto* open = shown.get(); open && changed) open->SetContentText(changed(value));
    });
    // The value is read from the slider when Yes is pressed, so `yes` receives the player's choice
    // and not the `price` the dialog was opened with.
    dialog->SetYesCallback([shown, yes = std::move(yes)] {
        if (auto* open = shown.get(); open && yes) yes(open->Value());
    });
    // Optional step: without a current localization service the button keeps the text it already
    // has, and the dialog still counts as opened.
    if (auto localization = Tallowpine::Localization::LocalizationService::Current())
        dialog->SetYesButtonText(localization->GetLocalizedString("BUY"));
    return true;
}

// Fills the callbacks and borrowed managers that the mastery screens use. The four required
// managers are tested before anything is written, so a false return leaves `services` exactly as
// it was passed in.
bool FillMasteryScreenServices(Framework::GameSceneManager& hub, MasteryScreenServices& services) {
    if (!hub.PlayerData || !hub.WeaponMasteryDatabase || !hub.ChargeMasteryDatabase || !hub.TutorialSave)
        return false;
    // These four are raw pointers into objects the hub owns. Nothing here extends their lifetime,
    // so the screens may use them no longer than the hub keeps those objects.
    services.playerData = hub.PlayerData.get();
    services.weaponMasteries = hub.WeaponMasteryDatabase.get();
    services.chargeMasteries = hub.ChargeMasteryDatabase.get();
    services.tutorialSave = hub.TutorialSave.get();
    // The facade's check shows the not-enough notice when the wallet is short.
    services.notEnoughNotice = [](Framework::Data::CurrencyType currency, float amount) { Framework::DialogHelper::HasEnough(currency, amount); };
    services.autoHideNotice = [](const std::string& text) { Framework::DialogHelper::ShowAutoHideNotificationDialog(text); };
    // The result tells the caller whether the question was asked at all. On false, `yes` has been
    // dropped and will not run; on true, it waits for the player's answer.
    services.showYesNo = [](const std::string& content, const std::string& yesText, std::function<void()> yes) {
        auto* dialog = Framework::DialogHelper::ShowYesNoDialog();
        if (!dialog) return false;
        dialog->SetContentText(content);
        dialog->SetYesText(yesText);
        dialog->SetYesCallback(std::move(yes));
        return true;
    };
    // The dialog manager is asked of the hub at each call and not captured, so the slider opens on
    // the manager the hub has at that time. A null one makes the call return false.
    services.openPriceSlider = [hub = Framework::HubHandle(hub)](float min, float max, float price,
                                                                 const std::string& content,
                                                                 std::function<std::string(float)> changed,
                                                                 std::function<void(float)> yes) {
        return OpenMasteryPriceSlider(hub->DialogManager(), min, max, price, content, std::move(changed),
                                      std::move(yes));
    };
    // The weak pointer keeps this callback from extending the save manager's life: once the
    // manager is gone, a save request does nothing. The lock holds it alive for the length of the
    // call. The same pattern serves the pet, inventory and hero screens.
    services.saveGame = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    // `tutorialSave` and `saveGame` are copied out of `services` as this lambda is created, so
    // both must be assigned above it. Moved higher, it would hold a copy of whatever the fields
    // contained before, and later assignments would not reach it. The charge walk below depends on
    // the same order.
    services.openWeaponTutorial = [tutorialSave = services.tutorialSave, save = services.saveGame](
                                      Framework::Menus::MenuScenePresenter& scene, std::weak_ptr<Framework::WeaponMasteryPresenter> mastery,
                                      std::function<void(bool)> done) {
        // The template load can outlast the menu, so the scene reference is turned into a handle
        // before the wait begins.
        const Host::Handle<Framework::Menus::MenuScenePresenter> menu(&scene);
        // Runs after the load and looks everything up again: the mastery presenter through its
        // weak pointer, the menu through its handle. The local `screen` then keeps the presenter
        // alive until the walk has been started. If either is gone the lambda returns null, which
        // `OpenMasteryWalk` reports as `done(false)`.
        auto start = [menu, mastery = std::move(mastery), tutorialSave, save](Host::GameObject& asset) {
            auto screen = mastery.lock();
            auto* shown = menu.get();
            return screen && shown && tutorialSave ? Framework::StartWeaponMasteryTutorial(*shown, asset, *tutorialSave, save, *screen) : nullptr;
        };
        // Nobody awaits the task, so `done` is the one way the caller learns how the walk went.
        OpenMasteryWalk(Framework::WeaponMasteryTutorialPresenter::kViewAsset, std::move(start), std::move(done)).Forget();
    };
    // Works as the weapon walk does, except that the charge screen is given as a view and not as a
    // presenter, so it is followed by a handle in place of a weak pointer.
    services.openChargeTutorial = [tutorialSave = services.tutorialSave, save = services.saveGame](
                                      Framework::Menus::MenuScenePresenter& scene, Framework::ChargeMasteryView& view, std::function<void(bool)> done) {
        const Host::Handle<Framework::Menus::MenuScenePresenter> menu(&scene);
        const Host::Handle<Framework::ChargeMasteryView> book(&view);
        auto start = [menu, book, tutorialSave, save](Host::GameObject& asset) {
            auto* shown = menu.get();
            auto* charge = book.get();
            return shown && charge && tutorialSave ? Framework::StartChargeMasteryTutorial(*shown, asset, *tutorialSave, save, *charge) : nullptr;
        };
        OpenMasteryWalk(Framework::ChargeMasteryTutorialPresenter::kViewAsset, std::move(start), std::move(done)).Forget();
    };
    return true;
}

// The pet screen: its main page and bonus page over the pet manager, and its working tabs.
void BuildMenuPetScreen(Framework::GameSceneManager& hub, Framework::Menus::MenuScenePresenter& scene,
                        Host::Transform& view) {
    using namespace Framework;
    // Without a pet manager nothing is built and no presenter is added to the scene; the log line
    // is the only trace. The check must stay ahead of the two presenters, which take the manager
    // by reference.
    if (!hub.PetManager) {
        Host::Log::Error("The pet screen needs the hub's pet manager");
        return;
    }
    // The main and bonus pages come first because the tabs are built from them. If the tabs then
    // come back null, the function returns before wiring any callback or registering a screen.
    auto main = std::make_shared<PetMainPresenter>(scene, view, *hub.PetManager, hub.IconDatabase());
    auto bonus = std::make_shared<PetBonusPresenter>(scene, view, *hub.PetManager);
    auto pets = BuildMenuPetTabs(scene, view, hub, main, bonus);
    if (!pets) return;
    pets->SaveGame = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    // The icon database is reached through the hub at each lookup, so no reference to it is stored
    // in the main page.
    main->PetSkillIcon = [icons = HubHandle(hub)](const std::string& skillIconId) {
        return Items::SpriteKey(icons->IconDatabase().GetPetSkillIcon(skillIconId));
    };
    // `main` stores this callback and `pets` was built from `main`. A shared pointer to `pets` in
    // here could therefore close an ownership cycle in which neither is ever freed, hence the weak
    // one.
    main->OpenPetShop = [menu = Host::Handle<Menus::MenuScenePresenter>(&scene), screen = std::weak_ptr(pets)] {
        // The pet screen is hidden before the shop is requested, and the two steps are
        // independent: a pet screen that is already gone does not stop the shop from opening,
        // while a missing menu does.
        if (auto shown = screen.lock()) shown->Hide();
        if (auto* open = menu.get())
            open->LoadShopView([](Tallowpine::UI::BaseViewPresenter& presenter, bool) {
                // Whatever presenter the menu delivers is shown; the pet tab is then picked only
                // if it really is a `ShopPresenter`. Any other type stays on the page it opens
                // with.
                presenter.Show();
                if (auto* shop = dynamic_cast<ShopPresenter*>(&presenter)) shop->SelectPetShop();
            });
    };
    pets->AllowBackTransition();
    // Registration comes last, so the scene receives the screen with its save, icon and shop
    // callbacks already in place.
    scene.AddViewPresenter(pets);
}

// Shows or hides the shared loading dialog; the dialog opened is the one closed, even when another
// loading dialog opened meanwhile.
std::function<void(bool)> MenuLoadingDialogSwitch() {
    // The handle sits behind a shared pointer because a `std::function` may be copied: every copy
    // then closes the dialog that another copy opened. Each call of `MenuLoadingDialogSwitch`
    // makes a separate handle, so the inventory and the hero screen do not close one another's
    // dialog.
    return [open = std::make_shared<Host::Handle<Framework::UI::LoadingDialog>>()](bool shown) {
        if (shown) {
            *open = Framework::DialogHelper::ShowLoadingDialog();
        } else if (auto* dialog = open->get()) {
            // Reached only while the remembered dialog still exists. Passing false with nothing
            // open, or after the dialog has been destroyed, does nothing.
            dialog->Hide();
            *open = nullptr;
        }
    };
}

// The inventory's reach above its floor: the facade's dialogs and checks, the save and the icons.
Framework::Menus::InventoryScreenServices InventoryDialogServices(Framework::GameSceneManager& hub) {
    using namespace Framework;
    // This is the part that depends on the hub alone. `MakeInventoryScreenServices` adds the equip
    // animation and the upgrade services on top of it, so the result is not complete by itself.
    Menus::InventoryScreenServices services;
    // The facade compares floats, so the whole amount is converted first. Integers up to
    // 16,777,216 convert to a 32-bit float exactly.
    services.hasEnoughGold = [](int amount) { return DialogHelper::HasEnoughGold(static_cast<float>(amount)); };
    services.hasEnoughGem = [](int amount) { return DialogHelper::HasEnoughGem(static_cast<float>(amount)); };
    services.showYesNo = [](const std::string& content, const std::string& yesText, std::function<void()> yes) {
        auto* dialog = DialogHelper::ShowYesNoDialog();
        if (!dialog) return false;
        dialog->SetContentText(content);
        dialog->SetYesText(yesText);
        dialog->SetYesCallback(std::move(yes));
        return true;
    };
    services.showOk = [](const std::string& content) { DialogHelper::ShowOkDialog(content); };
    services.autoHideNotice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    services.showNotEnoughAndBuyMore = [](const std::string& missing, std::function<void()> more) {
        DialogHelper::ShowNotEnoughAndBuyMore(missing, std::move(more));
    };
    // Returns the dialog's effect delay so the inventory can time what follows. When no dialog
    // opened the result is -1, a negative value that callers must tell apart from a real delay of
    // zero or more.
    services.showEnhanceResult = [](bool success, const Items::ItemPtr& before, const Items::ItemPtr& after) {
        auto* dialog = success ? DialogHelper::ShowEnhanceResultSuccess(before, after) : DialogHelper::ShowEnhanceResultFail(before, after);
        return dialog ? dialog->effectDelay : -1.f;
    };
    services.setLoadingDialog = MenuLoadingDialogSwitch();
    // `onHidden` is attached to the opened dialog, so it can run only if there is one. With the
    // manager gone the function returns before asking for a dialog. The locked pointer keeps the
    // manager alive while the dialog is being opened.
    services.showXmasSockOpen = [xmas = std::weak_ptr(hub.XmasManager)](std::function<void()> onHidden) {
        auto manager = xmas.lock();
        if (!manager) return;
        if (auto* dialog = DialogHelper::ShowXmasSockOpen(*manager)) dialog->OnHidden = std::move(onHidden);
    };
    services.saveGame = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    services.currencyRichText = [](int amount, Data::CurrencyType currency) { return TextMeshIconKey::ToCurrencyRichText(amount, currency); };
    return services;
}

// The menu hero's flourish after an equip: "attack1", "attack2" and "attack-to-idle" once each,
// then "idle" looping. A new one stops the one still running; it ends with the figure.
std::function<void()> MenuEquipAnimation(Framework::Menus::MenuScenePresenter& scene) {
    using namespace Framework;
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    // One routine handle is shared by all copies of the returned function, so an equip made
    // through any copy can stop the flourish that another copy started.
    auto running = std::make_shared<Host::RoutineHandle>();
    return [menu, running] {
        // The old flourish is stopped before the hero is looked up, so it ends even when the hero
        // turns out to be missing or inactive and no new one starts. On the first call the handle
        // is still empty.
        running->Kill();
        auto* open = menu.get();
        Character::Actor* hero = open ? open->PlayerUI() : nullptr;
        if (!hero || !hero->gameObject().activeInHierarchy()) return;
        *running = hero->StartCoroutine([figure = Host::Handle<Character::Actor>(hero)]() -> Host::Task<void> {
            // The steps run strictly in this order, and a step is left only when its animation is
            // complete. Equipping again during "attack2" kills this routine, and the new one
            // begins at "attack1".
            for (const char* step : {"attack1", "attack2", "attack-to-idle"}) {
                // Asked every frame, as another state may take the track meanwhile.
                for (;;) {
                    // The figure may have been destroyed during the frame just waited for, so it
                    // is fetched again on each pass, and neither the pointer nor the engine
                    // reference is carried across the wait.
                    Character::Actor* actor = figure.get();
                    if (!actor) co_return;
                    Character::IAnimationEngine& animation = actor->AnimationEngine();
                    // Completion is asked about only after `EnsureSetAnimation` has returned true
                    // for this step, so the finished state of the previous step is not taken for
                    // this one. The `break` skips the wait below: when "attack1" is complete,
                    // "attack2" is requested within the same frame.
                    if (animation.EnsureSetAnimation(step, false, false) && animation.IsCurrentAnimationComplete()) break;
                    co_await Host::NextFrame();
                }
            }
            // Reached only after all three steps have finished. A routine that was killed, or
            // whose figure vanished, never gets here.
            if (Character::Actor* actor = figure.get()) actor->AnimationEngine().ForceEnsureSetAnimation("idle", true, false);
        });
    };
}

// The inventory's rune, material and sell-all panels. The inventory is made after them: their
// redraws and the sale look it up in the menu scene when they run.
void AddInventoryBagPanels(Framework::Menus::MenuScenePresenter& scene, Host::Transform& view, Framework::GameSceneManager& hub,
                           Framework::Menus::InventoryChildren& children) {
    using namespace Framework;
    // The caller must have checked `hub.PlayerData`, which is dereferenced here without a test;
    // `BuildMenuInventoryScreen` does so before it calls.
    PlayerData& player = *hub.PlayerData;
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    // Gives null when the menu is gone or holds no inventory presenter yet. Each callback below
    // that uses it has to handle that case, as these panels exist before the inventory does.
    const auto inventoryOf = [menu]() -> std::shared_ptr<Menus::InventoryPresenter> {
        auto* open = menu.get();
        return open ? open->GetViewPresenter<Menus::InventoryPresenter>() : nullptr;
    };
    const auto redraw = [inventoryOf] {
        if (auto inventory = inventoryOf()) inventory->RefreshCurrentTab();
    };
    const auto save = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    // The rune panel needs both a dialog manager and the slot factory by reference. If either is
    // missing, `children.runePanel` is left untouched, while the material and sell-all panels
    // below are still made.
    if (Tallowpine::UI::ModalDialogManager* dialogs = hub.DialogManager(); dialogs && hub.ItemSlotFactory) {
        auto runes = std::make_shared<RuneStoragePresenter>(scene, view, player.RuneBag, *hub.ItemSlotFactory, player.CurrencyBag, *dialogs,
                                                            hub.IconDatabase());
        runes->SaveGame = save;
        // Gem is the one currency with a check of its own here; every other currency value is
        // measured against the player's gold.
        runes->HasEnough = [](Data::CurrencyType currency, float price) {
            return currency == Data::CurrencyType::Gem ? DialogHelper::HasEnoughGem(price) : DialogHelper::HasEnoughGold(price);
        };
        runes->RedrawCurrentTab = redraw;
        // The rune shop is opened through the top bar, which is looked up at the tap. Without a
        // menu or a top bar the tap does nothing.
        runes->ShowRuneShop = [menu] {
            auto* open = menu.get();
            if (auto topBar = open ? open->GetViewPresenter<Menus::TopBarPresenter>() : nullptr) topBar->ShowRuneShop();
        };
        children.runePanel = runes;
    }
    auto materials = std::make_shared<MaterialSellPresenter>(scene, view, player.CurrencyBag);
    materials->SaveGame = save;
    materials->ShowYesNoDialog = [] { return DialogHelper::ShowYesNoDialog(); };
    materials->RedrawCurrentTab = redraw;
    children.materialPanel = materials;
    auto sellAll = std::make_shared<Menus::SellAllPresenter>(scene, view, player.EquipmentBag, player.CurrencyBag);
    sellAll->ShowYesNoDialog = [] { return DialogHelper::ShowYesNoDialog(); };
    // The inventory's own sale: a worn item comes off first.
    sellAll->SellItem = [inventoryOf, bag = &player.EquipmentBag, wallet = &player.CurrencyBag](const Items::ItemPtr& item) {
        if (auto inventory = inventoryOf()) {
            inventory->SellItem(item);
        } else {
            // Fallback for when the menu has no inventory presenter: the gold is credited first
            // and the item leaves the bag last, so the price is read before the removal. `bag` and
            // `wallet` point into the player's data, which must outlive this panel.
            wallet->AddAmount(Data::CurrencyType::Gold, item->Price(), "Inventory", "SellItem");
            bag->RemoveItemFromInventory(item);
        }
    };
    // The sound and the redraw need the inventory and are skipped without it. The save stands
    // outside that test because the sale has changed the bag and the wallet either way.
    sellAll->OnSold = [inventoryOf, save] {
        if (auto inventory = inventoryOf()) {
            if (auto* view = inventory->View()) view->PlaySellSound();
            inventory->RefreshCurrentTab();
        }
        save();
    };
    children.sellAll = sellAll;
}

// The rank preview reads the hub's achievements and achievement icons.
Framework::Menus::PlayerInfoAchievementView::Sources PlayerInfoAchievementSources(
    Framework::GameSceneManager& hub) {
    Framework::Menus::PlayerInfoAchievementView::Sources sources;
    // May be null when the hub has no achievement database; the pointer is passed on without a
    // test.
    sources.achievements = hub.AchievementDatabase.get();
    // The explicit return type lets both branches yield a sprite pointer: the icon for the key, or
    // null once the hub is gone.
    sources.icon = [hub = Framework::HubHandle(hub)](const std::string& key) -> Host::SpritePtr {
        return hub ? hub->IconDatabase().GetAchievementIcon(key) : nullptr;
    };
    return sources;
}

// The inventory screen: its panels first, then the screen over them.
void BuildMenuInventoryScreen(Framework::GameSceneManager& hub, Framework::Menus::MenuScenePresenter& scene,
                              Host::Transform& view) {
    using namespace Framework;
    // Each object tested here is dereferenced further down, and `PlayerData` has to come before
    // `Stat()`, which is called through it. The pet manager and the ads manager are left out
    // because they are passed on as pointers that may be null. The same message is logged when the
    // tutorial record, the set bonuses or the player's stats are what is missing.
    if (!hub.PlayerData || !hub.ItemFactory || !hub.BlacksmithDatabase || !hub.TutorialSave ||
        !hub.SetBonusManager || !hub.PlayerData->Stat()) {
        Host::Log::Error("The inventory screen needs the hub's player, item factory and blacksmith");
        return;
    }
    PlayerData& player = *hub.PlayerData;
    Menus::InventoryChildren children;
    children.bagItemPanel = std::make_shared<Menus::InventoryItemDetailPresenter>(
        scene, view, hub.IconDatabase(), player, *hub.SetBonusManager);
    children.wornItemPanel = std::make_shared<Menus::EquipItemDetailPresenter>(
        scene, view, hub.IconDatabase(), player, *hub.SetBonusManager);
    children.runeSocketing = std::make_shared<Menus::EquipRunePresenter>(
        scene, view, player.RuneBag, player.CurrencyBag, *player.Stat(), hub.GameStoreAdsManager.get(),
        hub.TutorialSave.get());
    children.detailStats = std::make_shared<Menus::DetailPresenter>(scene, view, player);
    // `children` shares ownership of the upgrade panel, while the services below receive it as a
    // weak pointer, so the callbacks do not keep the panel alive.
    auto upgrade = BuildInventoryCostumeUpgrade(scene, view, hub);
    children.costumeUpgrade = upgrade;
    auto services = MakeInventoryScreenServices(hub, scene, upgrade);
    AddInventoryBagPanels(scene, view, hub, children);
    // `children` and `services` are moved into the presenter, so every panel and callback must
    // have been filled in by this point. Anything added to the two locals afterwards would be
    // lost.
    auto inventory = std::make_shared<Menus::InventoryPresenter>(
        scene, view, player, *hub.ItemFactory, *hub.BlacksmithDatabase, *hub.TutorialSave,
        hub.PetManager.get(), std::move(children), std::move(services));
    // Set after construction because it is optional: without the hub's slot handler the presenter
    // keeps the default value of `IconSlots`.
    if (hub.IconSlotHandler) inventory->IconSlots = hub.IconSlotHandler->General;
    // The rank previews are components already lying in the view, not presenters made here, so
    // they are searched for and each is given its own copy of the sources.
    for (auto* rank : view.gameObject().GetComponentsInChildren<Menus::PlayerInfoAchievementView>(true))
        rank->sources = PlayerInfoAchievementSources(hub);
    inventory->AllowBackTransition();
    // From here on the bag panels' lookups can find the inventory, so their redraws and sales go
    // through it.
    scene.AddViewPresenter(inventory);
}

// The menu's permanent presenters, each only when the scene holds its view (the menu's content
// lays them out).
template <class TView>
bool MenuSceneHolds(Framework::Menus::MenuScenePresenter& scene) {
    return scene.gameObject().GetComponentInChildren<TView>(true) != nullptr;
}

// The system opens the address; the headless platform records it.
void OpenMenuWebPage(const std::string& address) { Host::Application::Platform().OpenURL(address); }

// Returns null if the scene has no community view or the hub lacks one of the managers needed.
// `BuildMenuSettings` passes the result on unchecked, so a missing community page does not prevent
// the settings from being built.
std::shared_ptr<Framework::Menus::CommunityPresenter> BuildMenuCommunity(Framework::Menus::MenuScenePresenter& scene,
                                                                         Framework::GameSceneManager& hub) {
    using namespace Framework;
    if (!MenuSceneHolds<Menus::CommunityView>(scene) || !hub.PlayerData || !hub.SaveLoadManager || !hub.RewardsEffectManager ||
        !hub.IconSlotHandler)
        return nullptr;
    return std::make_shared<Menus::CommunityPresenter>(
        scene, scene.transform(), hub.PlayerData->PlayerInfo, hub.PlayerData->CurrencyBag,
        *hub.SaveLoadManager, *hub.RewardsEffectManager, *hub.IconSlotHandler, MakeCommunityServices(hub));
}

// Null when the scene has no settings view or a needed manager is absent. `hub.PlayerData` is
// dereferenced without a test: `MakeMenuSceneServices` installs this builder only after it has
// found the player. The world map and top bar builders lean on the same guarantee.
std::shared_ptr<Tallowpine::UI::BaseViewPresenter> BuildMenuSettings(
    Framework::GameSceneManager& hub, Framework::Menus::MenuScenePresenter& scene) {
    if (!MenuSceneHolds<Framework::SettingsView>(scene) || !hub.SettingSave || !hub.LootFactory ||
        !hub.LootHandler || !hub.RewardsEffectManager)
        return nullptr;
    Framework::SettingsServices services = Framework::MakeSettingsServices(hub);
    // A gift-code request covers the whole menu.
    services.setLoadingPanel = [menu = Host::Handle<Framework::Menus::MenuScenePresenter>(&scene)](bool shown) {
        // The settings can outlive a request's menu, so the panel is switched only if the menu
        // still exists when the callback runs.
        if (auto* open = menu.get()) open->SetActiveLoadingPanel(shown);
    };
    return std::make_shared<Framework::Menus::MainMenuSettingsPresenter>(
        scene, scene.transform(), *hub.SettingSave, hub.PlayerData->PlayerInfo, *hub.LootFactory,
        *hub.LootHandler, *hub.RewardsEffectManager, &OpenMenuWebPage, std::move(services),
        BuildMenuCommunity(scene, hub));
}

// The main page's managers from the hub, and the hub-floor dialogs it opens.
void FillMainMenuServices(Framework::GameSceneManager& hub, Framework::Menus::MainMenuServices& page) {
    using namespace Framework;
    // The managers are handed over as borrowed pointers, null where the hub has none. No test is
    // made here, so a pointer being present in `page` says nothing about the manager being
    // available.
    page.playerData = hub.PlayerData.get();
    page.gameModeManager = hub.GameModeManager.get();
    page.vipManager = hub.VipManager.get();
    page.storeManager = hub.StoreManager.get();
    page.setupBlackMarket = [hub = HubHandle(hub)](BlackMarketModalDialog& dialog) {
        SetupBlackMarketDialog(*hub, dialog);
    };
    page.setupDailyReward = [hub = HubHandle(hub)](Quests::DailyRewardDialogBase& dialog) {
        // The dialog's services are built anew and replaced each time the page sets the dialog up,
        // so they come from the hub as it is then.
        dialog.Services() = MakeDailyRewardDialogServices(*hub);
    };
    page.storeDatabase = hub.StoreDatabase.get();
    // A callable and not a number, so the configured value is read whenever the page asks and not
    // frozen while the menu is being wired.
    page.skipInterstitialAdsPackage = [] { return static_cast<int>(FirebaseConfig::SkipInterstitialAdsPackage()); };
    page.gameStoreAdsManager = hub.GameStoreAdsManager.get();
    page.adsManager = hub.AdsManager();
    page.tutorialSave = hub.TutorialSave.get();
    page.dialogManager = hub.DialogManager();
    // A duration of zero or less means "use the notice's own": 2.5 is passed through as given,
    // while 0 takes the overload without a duration.
    page.autoHideNotice = [](const std::string& text, float duration) {
        if (duration > 0.f) DialogHelper::ShowAutoHideNotificationDialog(text, duration);
        else DialogHelper::ShowAutoHideNotificationDialog(text);
    };
    page.isSignedIn = [] { return Save::Account::IsLogin(); };
    page.userId = [] { return Save::Account::UserId(); };
    page.openSignIn = [] { DialogHelper::ShowLoginDialog({}); };
    page.showAdsRewards = AdsRewardsOffer(hub);
    page.showRaidMode = [] { DialogHelper::ShowRaidMode(); };
    // An empty `onHidden` is not attached, because calling an empty `std::function` throws. The
    // notice itself is shown either way.
    page.showOkDialog = [](const std::string& content, std::function<void()> onHidden) {
        auto* dialog = DialogHelper::ShowOkDialog(content);
        if (dialog && onHidden) dialog->AddOnHideAction(std::move(onHidden));
    };
    // Only the dialog is essential. The OK text is set first, so with no store manager the player
    // still gets the message and the button, just without gift icons.
    page.showSignInGift = [hub = HubHandle(hub)](const std::string& content, const std::string& okText,
                                                 std::function<void()> onOk) {
        auto* dialog = DialogHelper::ShowTrickOkGiftDialog(content, std::move(onOk));
        if (!dialog) return;
        dialog->SetOkButtonText(okText);
        const GeneralItemIconSlotHandler* slots =
            hub->IconSlotHandler ? hub->IconSlotHandler->General.get() : nullptr;
        if (!hub->StoreManager) return;
        // Each loot entry of the free login gift gets a slot in the dialog, so two entries spawn
        // two slots. A slot is filled only if the entry is set and the hub has a general icon
        // handler.
        for (const auto& loot : hub->StoreManager->GetLoot<Shop::FreeLoginGift>())
            if (auto* slot = dialog->SpawnIconSlot<GeneralItemIconSlot>(); slot && loot && slots)
                slots->SetupIconFromLoot(*slot, *loot);
    };
    // The address of the caller's vector is passed on and no copy is made here, so the vector must
    // stay alive at least for the duration of this call.
    page.queueRewards = [weak = std::weak_ptr(hub.RewardsEffectManager)](const std::vector<LootPtr>& rewards) {
        if (auto effects = weak.lock()) effects->QueueLoot(&rewards);
    };
    // A mistyped remote switch reads as the event being off, never as a failed page.
    page.xmasEventEnabled = &FirebaseConfig::XmasEventEnabledOrOff;
    page.openUrl = &OpenMenuWebPage;
    // Read when the page shows: the memory of that moment.
    page.takeTryCharacterMemory = [hub = HubHandle(hub)] {
        // Reading consumes the memory. If a try-character memory is held, the first call forgets
        // it and returns true, and the next returns false until a new one is stored. Having no
        // short-term memory at all also reads as false.
        Tallowpine::SceneManagement::ShortTermMemory* memory = hub->GetShortTermMemory();
        if (!memory || !memory->HasMemory<Stages::TryCharacterMemory>()) return false;
        memory->Forget<Stages::TryCharacterMemory>();
        return true;
    };
}

// The hero screen's managers from the hub, and the hub-floor dialogs and saves it uses.
void FillCharacterSelectionServices(Framework::GameSceneManager& hub, Framework::Menus::CharacterSelectionServices& heroes) {
    using namespace Framework;
    heroes.playerData = hub.PlayerData.get();
    heroes.gameModeManager = hub.GameModeManager.get();
    heroes.weaponMasteries = hub.WeaponMasteryDatabase.get();
    heroes.storeManager = hub.StoreManager.get();
    heroes.storeDatabase = hub.StoreDatabase.get();
    heroes.tutorialSave = hub.TutorialSave.get();
    heroes.petManager = hub.PetManager.get();
    // The hero screen gets both ways of saving, `SaveAsync` here and `Save` just below, and
    // chooses between them at each place where it saves.
    heroes.saveAsync = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->SaveAsync(nullptr);
    };
    heroes.save = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->Save();
    };
    heroes.hasEnoughGem = [](float amount) { return DialogHelper::HasEnoughGem(amount); };
    // Unlike the yes/no callbacks of the mastery and inventory services, this one reports nothing
    // back: if no dialog opens, `yes` is dropped and the caller is not told. It also sets no Yes
    // text, so the button keeps its own.
    heroes.showYesNo = [](const std::string& content, std::function<void()> yes) {
        if (auto* dialog = DialogHelper::ShowYesNoDialog()) {
            dialog->SetContentText(content);
            dialog->SetYesCallback(std::move(yes));
        }
    };
    heroes.autoHideNotice = [](const std::string& text) { DialogHelper::ShowAutoHideNotificationDialog(text); };
    heroes.setLoadingDialog = MenuLoadingDialogSwitch();
    heroes.currencyRichText = [](int amount, Data::CurrencyType currency) { return TextMeshIconKey::ToCurrencyRichText(amount, currency); };
}

std::shared_ptr<Framework::MapSelectionPresenter> BuildMenuWorldMap(
    Framework::GameSceneManager& hub, Framework::Menus::MenuScenePresenter& scene) {
    using namespace Framework;
    // Everything tested here is dereferenced while the presenters are built, so one missing
    // manager means no world map at all and a null result. The short-term memory is included
    // because the stage detail takes it by reference.
    if (!MenuSceneHolds<MapSelectionView>(scene) || !hub.BoosterDatabase || !hub.AdventureMapDatabase ||
        !hub.EnergyController || !hub.ItemDatabase || !hub.VipManager || !hub.LootHandler || !hub.Storage ||
        !hub.GameModeManager || !hub.AdsManager() || !hub.GetShortTermMemory())
        return nullptr;
    const Host::Handle<Menus::MenuScenePresenter> menu(&scene);
    // The booster shortcut opens the shop over the menu.
    auto detail = std::make_shared<StageDetailPresenter>(
        scene, scene.transform(), *hub.PlayerData, *hub.BoosterDatabase, *hub.AdventureMapDatabase,
        hub.PlayerData->AdventureProgression, *hub.EnergyController, *hub.ItemDatabase, *hub.VipManager,
        *hub.GetShortTermMemory(), MakeStageDetailServices(hub, [menu](bool) {
            if (auto* open = menu.get())
                open->LoadShopView([](Tallowpine::UI::BaseViewPresenter& shop, bool) { shop.Show(); });
        }));
    // One lookup serves both the reward presenter and the map itself, so the two work from the
    // same source of rewards.
    const MapRewardLookup rewards = MakeMapRewardLookup(hub);
    // The reward page is optional: `reward` stays null when the scene holds no reward view, and
    // the map is built with that null pointer.
    std::shared_ptr<MapRewardPresenter> reward;
    if (MenuSceneHolds<MapRewardView>(scene))
        reward = std::make_shared<MapRewardPresenter>(
            scene, scene.transform(), rewards, [](const ILoot&) { return std::string(); },
            hub.PlayerData->AdventureProgression);
    return std::make_shared<MapSelectionPresenter>(
        scene, scene.transform(), detail, reward, *hub.PlayerData, *hub.AdventureMapDatabase,
        hub.PlayerData->AdventureProgression, rewards, *hub.LootHandler, *hub.Storage, *hub.GameModeManager,
        *hub.AdsManager(), MakeMapSelectionServices(hub, scene));
}

// `settings` is passed through without a test and may be null, since `BuildMenuSettings` can
// return null. The top bar itself is null when its view, the energy controller or the crafting
// manager is missing.
std::shared_ptr<Framework::Menus::TopBarPresenter> BuildMenuTopBar(
    Framework::GameSceneManager& hub, Framework::Menus::MenuScenePresenter& scene,
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> settings) {
    using namespace Framework;
    if (!MenuSceneHolds<Menus::TopBarView>(scene) || !hub.EnergyController || !hub.CraftingManager)
        return nullptr;
    // The last argument comes from the scene's own services, whose `topBar` callbacks
    // `MakeMenuSceneServices` sets. They must be in place before the scene runs this builder.
    return std::make_shared<Menus::TopBarPresenter>(
        scene, scene.transform(), *hub.PlayerData, *hub.EnergyController, std::move(settings),
        hub.CraftingManager->CraftEnergy, scene.Services().topBar);
}

}  // namespace

namespace Framework {

Menus::InventoryScreenServices MakeInventoryScreenServices(
    GameSceneManager& hub, Menus::MenuScenePresenter& scene,
    std::weak_ptr<Progression::CostumeUpgradePresenter> costumeUpgrade) {
    // This call returns a whole new struct, so it has to come before the two additions below; run
    // after them, its assignment would discard what they had filled in.
    Menus::InventoryScreenServices services = InventoryDialogServices(hub);
    services.playEquipAnimation = MenuEquipAnimation(scene);
    AddInventoryUpgradeServices(hub, services, std::move(costumeUpgrade));
    return services;
}

// Each callback made here tests the hub's handle first and then the manager it needs, at the time
// of the call. If either is gone, the reward, the save or the icon is skipped silently.
Menus::CommunityServices MakeCommunityServices(GameSceneManager& hub) {
    const Host::Handle<GameSceneManager> handle = &hub;
    Menus::CommunityServices services;
    services.queueGemReward = [handle](int gems) {
        if (GameSceneManager* h = handle.get(); h && h->RewardsEffectManager)
            h->RewardsEffectManager->QueueCurrency(Data::CurrencyType::Gem, gems);
    };
    services.saveAsync = [handle] {
        if (GameSceneManager* h = handle.get(); h && h->SaveLoadManager) h->SaveLoadManager->SaveAsync({});
    };
    // The slot is drawn from a loot description built on the spot, with the amount as text: 50
    // gems become a currency loot with the id "Gem" and the amount "50". Nothing is granted here;
    // `queueGemReward` is the callback that queues the gems.
    services.fillGemIcon = [handle](GeneralItemIconSlot& slot, int gems) {
        if (GameSceneManager* h = handle.get(); h && h->IconSlotHandler && h->IconSlotHandler->General)
            h->IconSlotHandler->General->SetupIconFromLoot(
                slot, LootParams(Data::LootType::Currency, "Gem", std::to_string(gems)));
    };
    const Host::ApplicationSettings& app = Host::Application::Settings();
    // The links are filled by position, so this order has to match the order of the struct's
    // fields: bundle id, then link and address of the fan page, then link and address of the
    // group.
    services.links = {app.socialAppBundleId, app.fanpageAppLink, app.fanpageAddress, app.groupAppLink,
                      app.groupAddress};
    return services;
}

// Collects what the hub lends the menu scene. Most entries are callbacks that run later, when a
// screen is opened, and reach the hub through a handle; the pointers are read now and remain owned
// by the hub.
Menus::MenuSceneServices MakeMenuSceneServices(GameSceneManager& hub) {
    Menus::MenuSceneServices services;
    // Without a player the services come back in their default state, with no builder installed.
    // The builders below count on this, as several of them dereference the player without testing
    // it.
    if (!hub.PlayerData) return services;
    services.playerData = hub.PlayerData.get();
    services.petManager = hub.PetManager.get();
    services.tutorialSave = hub.TutorialSave.get();
    services.masteryServices = [hub = HubHandle(hub)](MasteryScreenServices& mastery) {
        return FillMasteryScreenServices(*hub, mastery);
    };
    // The builder table is indexed by the `MenuScreen` value itself, so each screen has a single
    // entry and a second assignment to the same index would replace the first.
    services.screenBuilders[static_cast<std::size_t>(Framework::Menus::MenuScreen::Pet)] =
        OverHub(hub, &BuildMenuPetScreen);
    services.screenBuilders[static_cast<std::size_t>(Framework::Menus::MenuScreen::Inventory)] =
        OverHub(hub, &BuildMenuInventoryScreen);
    services.screenBuilders[static_cast<std::size_t>(Framework::Menus::MenuScreen::Arena)] =
        OverHub(hub, &BuildMenuArenaScreen);
    // Kept outside the builder table because it returns a presenter to its caller, whereas the pet
    // and inventory builders return nothing and register their screens themselves.
    services.buildArenaShop = [hub = HubHandle(hub)](Menus::MenuScenePresenter& scene,
                                                     Host::Transform& view) {
        return BuildMenuArenaShop(*hub, scene, view);
    };
    Framework::AddMenuUpgradeScreenBuilders(services, hub);
    Framework::AddMenuMissionScreenBuilder(services, hub);
    Framework::AddMenuXmasScreenBuilder(services, hub);
    Framework::AddMenuVipScreenBuilder(services, hub);
    Framework::AddMenuShopTabsBuilder(services, hub);
    Framework::Stages::AddMenuTowerScreenBuilder(services, hub);
    // With no device information, `deviceClass` keeps the default it was constructed with.
    if (hub.DeviceInfo) services.deviceClass = hub.DeviceInfo->GetDeviceClass();
    services.vipManager = hub.VipManager.get();
    services.dialogManager = hub.DialogManager();
    // The menu's general save calls `Save`, not the `SaveAsync` used by the mastery, pet and
    // inventory callbacks. Swapping one for the other changes what callers may assume once the
    // call returns.
    services.saveGame = [weak = std::weak_ptr(hub.SaveLoadManager)] {
        if (auto manager = weak.lock()) manager->Save();
    };
    services.quit = [] { Framework::AppHelper().Quit(); };
    services.showOfferPopup = [weak = std::weak_ptr(hub.StoreManager)](const std::string& shopItemId) {
        if (auto store = weak.lock()) store->ShowPopup(shopItemId);
    };
    // Without a store manager the tab is left unbound. The test is made when the tab asks, so it
    // reflects the hub at that moment.
    services.bindGrowthFund = [hub = HubHandle(hub)](Framework::Shop::LevelUpPackagePresenter1& tab) {
        if (hub->StoreManager) tab.Bind(*hub->StoreManager, *hub);
    };
    services.secretShopServices = [hub = HubHandle(hub)] { return Framework::MakeChestShopServices(*hub); };
    FillMainMenuServices(hub, services.mainMenu);
    FillCharacterSelectionServices(hub, services.characterSelection);
    // This and the next two builders run later, on the scene they are given, and may return null
    // when that scene lacks the matching view. The scene has to check the result.
    services.buildSettings = [hub = HubHandle(hub)](Menus::MenuScenePresenter& scene) {
        return BuildMenuSettings(*hub, scene);
    };
    services.buildMapSelection = [hub = HubHandle(hub)](Menus::MenuScenePresenter& scene) {
        return BuildMenuWorldMap(*hub, scene);
    };
    services.buildTopBar = [hub = HubHandle(hub)](
                               Menus::MenuScenePresenter& scene,
                               std::shared_ptr<Tallowpine::UI::BaseViewPresenter> settings) {
        return BuildMenuTopBar(*hub, scene, std::move(settings));
    };
    // The gold package is chosen by its type, whereas `showOfferPopup` above chooses by the shop
    // item's id. Both do nothing once the store manager is gone.
    services.topBar.showGoldPackage = [store = std::weak_ptr(hub.StoreManager)] {
        if (auto manager = store.lock()) manager->ShowPopup<Framework::Shop::GoldPackageGroupStoreItem>();
    };
    services.topBar.buyCraftEnergy = [] { Framework::DialogHelper::ShowWorkshopBuyCraftEnergy(); };
    services.topBar.showBlackMarket = [hub = HubHandle(hub)] {
        Framework::BlackMarketModalDialog* dialog = nullptr;
        auto* dialogs = hub->DialogManager();
        if (!dialogs || !dialogs->TryShowModalDialogDelayShow(Framework::DialogId::GenericOk, dialog)) return;
        // The dialog was obtained without being shown, so it can be set up first and shown after.
        // Showing it before this step would put an unfilled black market on screen.
        Framework::SetupBlackMarketDialog(*hub, *dialog);
        dialog->Show();
    };
    // Signed in: the cloud save; signed out: the sign-in dialog, and the player taps again after.
    services.topBar.openSaveLoadGame = [] {
        if (Framework::Save::Account::IsLogin()) Framework::DialogHelper::ShowSaveGameDialog();
        else Framework::DialogHelper::ShowLoginDialog({});
    };
    return services;
}

}  // namespace Framework
