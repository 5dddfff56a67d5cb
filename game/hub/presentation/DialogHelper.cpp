#include "game/features/stages/raid/RaidModeManager.h"
#include "game/hub/presentation/DialogHelper.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/LanguageDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "framework/scenes/BaseSceneManager.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/menus/DialogNotEnoughMoney.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/AdsRewardsDialog.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/presentation/DialogTexts.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/progression/blacksmith/EnhanceResultDialog.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/progression/crafting/ConfirmCraftItemDialog.h"
#include "game/features/quests/DailyRewardDialogs.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/services/LoginModalDialog.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/scenes/PauseDialogs.h"
#include "host/app/Application.h"
#include "host/assets/Assets.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"
#include "host/ui/Text.h"
#include "host/ui/Widgets.h"

namespace Framework {

namespace {

using Tallowpine::UI::ModalDialogManager;

// The facade object whose constructor set the services up, while it lives.
const DialogHelper*& Owner() {
    static const DialogHelper* owner = nullptr;
    return owner;
}

DialogHelperServices& Services() {
    static DialogHelperServices services;
    return services;
}

// The reward step of the not-enough dialog's ad, while that ad may still complete. One at a time:
// a later ad step replaces it, so an ad that never completed cannot pay on a later ad.
std::optional<Host::EventSubscription>& PendingAdReward() {
    static std::optional<Host::EventSubscription> pending;
    return pending;
}

// The dialog manager is a scene component: held by handle, it reads as absent once destroyed.
Host::Handle<ModalDialogManager>& ManagerHandle() {
    static Host::Handle<ModalDialogManager> handle;
    return handle;
}

const bool kDialogHelperJoinsEngineReset = [] {
    Host::Engine::AddResetListener("dialog-helper", [] { DialogHelper::Reset(); });
    return true;
}();

ModalDialogManager* Manager() {
    ModalDialogManager* manager = ManagerHandle().get();
    if (!manager) Host::Log::Error("DialogHelper: no dialog manager (the hub has not set the facade up)");
    return manager;
}

// A service an operation needs; logs when the facade was set up without it.
template <class T> T* Need(T* service, const char* name) {
    if (!service) Host::Log::Error(std::string("DialogHelper: no ") + name);
    return service;
}

template <class T> T* OpenNow(DialogId id) {
    T* dialog = nullptr;
    if (ModalDialogManager* manager = Manager(); manager && manager->TryShowModalDialog<T>(id, dialog)) return dialog;
    return nullptr;
}

template <class T> T* OpenFilledFirst(DialogId id) {
    T* dialog = nullptr;
    if (ModalDialogManager* manager = Manager(); manager && manager->TryShowModalDialogDelayShow<T>(id, dialog))
        return dialog;
    return nullptr;
}

std::string L(std::string_view key) { return DialogTexts::Localize(key); }
std::string LF(std::string_view key, const Tallowpine::Util::FormatArg& arg) { return DialogTexts::LocalizeFormat(key, arg); }

template <class T> void SetLabel(const Host::Handle<T>& label, const std::string& text) {
    if (T* l = label.get()) l->SetText(text);
}
void SetLabel(std::string& label, const std::string& text) { label = text; }

}  // namespace

DialogHelper::DialogHelper(Tallowpine::UI::ModalDialogManager& dialogManager, Items::CurrencyBag& currencyBag,
                           StoreManager& storeManager, IconSlotHandler& iconSlotHandler, EnergyController& staminaEnergy,
                           EnergyController& craftEnergy, StoreDatabase& storeDatabase,
                           Stages::RaidModeManager& raidModeManager, PlayerData& playerData, IAdsManager& adsManager,
                           LootFactory& lootFactory, LootHandler& lootHandler,
                           RewardsEffectManager& rewardsEffectManager) {
    SetUp({.dialogManager = &dialogManager,
           .currencyBag = &currencyBag,
           .storeManager = &storeManager,
           .iconSlotHandler = &iconSlotHandler,
           .staminaEnergy = &staminaEnergy,
           .craftEnergy = &craftEnergy,
           .storeDatabase = &storeDatabase,
           .raidModeManager = &raidModeManager,
           .playerData = &playerData,
           .adsManager = &adsManager,
           .lootFactory = &lootFactory,
           .lootHandler = &lootHandler,
           .rewardsEffectManager = &rewardsEffectManager});
    Owner() = this;
}

DialogHelper::DialogHelper(const DialogHelperServices& services) {
    SetUp(services);
    Owner() = this;
}

DialogHelper::~DialogHelper() {
    if (Owner() == this) Reset();
}

void DialogHelper::SetUp(const DialogHelperServices& services) {
    Owner() = nullptr;
    PendingAdReward().reset();
    Services() = services;
    ManagerHandle() = services.dialogManager ? Host::Handle<ModalDialogManager>(*services.dialogManager)
                                             : Host::Handle<ModalDialogManager>{};
    Services().dialogManager = nullptr;  // read through the handle only
}

void DialogHelper::Reset() {
    Owner() = nullptr;
    PendingAdReward().reset();
    Services() = {};
    ManagerHandle() = {};
}

bool DialogHelper::IsSetUp() { return ManagerHandle().get() != nullptr; }

ModalDialogManager* DialogHelper::Dialogs() { return Manager(); }

// ---- Notices and questions ----

Tallowpine::UI::NotificationOkDialog* DialogHelper::ShowOkDialog(const std::string& contentText) {
    auto* dialog = OpenNow<Tallowpine::UI::NotificationOkDialog>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->SetContentText(contentText);
    dialog->SetButtonText(L("OK"));
    return dialog;
}

Tallowpine::UI::NotificationOkTrickDialog* DialogHelper::ShowTrickOkDialog(const std::string& contentText, Action onclick) {
    auto* dialog = OpenNow<Tallowpine::UI::NotificationOkTrickDialog>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->SetContentText(contentText);
    dialog->SetOkButtonText(L("OK"));
    dialog->AddOnClickOkAction(std::move(onclick));
    return dialog;
}

Tallowpine::UI::NotificationOkConfirmGift* DialogHelper::ShowTrickOkGiftDialog(const std::string& contentText,
                                                                               Action onConfirm) {
    auto* dialog = OpenNow<Tallowpine::UI::NotificationOkConfirmGift>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->SetContentText(contentText);
    dialog->SetOkButtonText(L("OK"));
    dialog->AddOnClickOkAction(std::move(onConfirm));  // an empty action is ignored
    return dialog;
}

Tallowpine::UI::YesNoDialog* DialogHelper::ShowYesNoDialog() {
    auto* dialog = OpenNow<Tallowpine::UI::YesNoDialog>(DialogId::GenericYesNo);
    if (!dialog) return nullptr;
    dialog->SetYesText(L("OK"));
    dialog->SetNoText(L("Cancel"));
    return dialog;
}

Tallowpine::UI::YesNoDialog* DialogHelper::ShowConfirmBuyUsingGemDialog(int gemPrice) {
    auto* dialog = OpenNow<Tallowpine::UI::YesNoDialog>(DialogId::GenericYesNo);
    if (!dialog) return nullptr;
    dialog->SetYesText(L("BUY"));
    dialog->SetNoText(L("Cancel"));
    dialog->SetContentText(LF("Noti_BuyConfirmGem", gemPrice));
    return dialog;
}

AutoHideNotificationDialog* DialogHelper::ShowToastFilledFirst(const std::string& text, const float* duration) {
    auto* toast = OpenFilledFirst<AutoHideNotificationDialog>(DialogId::GenericAutoHide);
    if (!toast) return nullptr;
    toast->SetText(text);
    if (duration) toast->SetDuration(*duration);
    toast->Show();
    return toast;
}

AutoHideNotificationDialog* DialogHelper::ShowAutoHideNotificationDialog(const std::string& text) {
    return ShowToastFilledFirst(text, nullptr);
}

AutoHideNotificationDialog* DialogHelper::ShowAutoHideNotificationDialog(const std::string& text, float duration) {
    return ShowToastFilledFirst(text, &duration);
}

void DialogHelper::ShowToastNow(const std::string& text) {
    if (auto* toast = OpenNow<AutoHideNotificationDialog>(DialogId::GenericAutoHide)) toast->SetText(text);
}

ShopBuyDialog* DialogHelper::ShowShopBuyDialog() {
    auto* dialog = OpenNow<ShopBuyDialog>(DialogId::GenericYesNo);
    if (dialog) dialog->SetYesText(L("OK"));
    return dialog;
}

Tallowpine::UI::YesNoDialog* DialogHelper::ShowNotEnoughAndBuyMore(const std::string& missingItem, Action getmoreAction) {
    auto* dialog = OpenNow<Tallowpine::UI::YesNoDialog>(DialogId::GenericYesNo);
    if (!dialog) return nullptr;
    dialog->SetContentText(LF("Noti_NotEnough", missingItem));
    dialog->SetYesCallback(std::move(getmoreAction));
    dialog->SetYesText(L("GetMore"));
    dialog->SetNoText(L("Cancel"));
    return dialog;
}

// ---- Currency and energy checks ----

bool DialogHelper::HasEnough(Data::CurrencyType currencyType, float amount) {
    switch (currencyType) {
        case Data::CurrencyType::Gem: return HasEnoughGem(amount);
        case Data::CurrencyType::Gold: return HasEnoughGold(amount);
        default:
            throw std::out_of_range("currencyType: " + Tallowpine::Util::EnumToString(currencyType) +
                                    " is neither Gold nor Gem");
    }
}

bool DialogHelper::HasEnoughGold(float amount) { return HasEnoughCurrency(Data::CurrencyType::Gold, amount); }
bool DialogHelper::HasEnoughGem(float amount) { return HasEnoughCurrency(Data::CurrencyType::Gem, amount); }

bool DialogHelper::HasEnoughCurrency(Data::CurrencyType currency, float amount) {
    Items::CurrencyBag* bag = Need(Services().currencyBag, "currency bag");
    if (!bag) return false;
    if (bag->HasEnough(currency, amount)) return true;

    const bool gold = currency == Data::CurrencyType::Gold;
    // The toast names the whole amount asked for; the dialog below names the shortfall.
    ShowToastNow(LF(gold ? "Noti_NotEnoughGold" : "Noti_NotEnoughGem", static_cast<int>(amount)));

    auto* presenter = Host::FindObjectOfType<Tallowpine::UI::BaseScenePresenter>();
    if (auto* menu = dynamic_cast<Menus::MenuScenePresenter*>(presenter)) {
        const int shortfall = static_cast<int>(amount - static_cast<float>(bag->GetCurrency(currency).TotalAmount()));
        // The shop is opened later, from the dialog: the menu may be gone by then.
        Action goToShop = [menuHandle = Host::Handle<Menus::MenuScenePresenter>(menu), gold] {
            auto* menuNow = menuHandle.get();
            if (!menuNow) return;
            auto topBar = menuNow->GetViewPresenter<Menus::TopBarPresenter>();
            if (!topBar) return;
            if (gold)
                topBar->ShowGoldPackage();
            else
                topBar->ShowGemShop();
        };
        ShowNotEnoughAndBuyMoreDialog(currency, shortfall, std::move(goToShop));
        return false;
    }

    // Away from the menu: go there and open the shop on its gem page, for gold as for gems.
    auto* sceneManager = DialogTexts::SceneManager();
    if (!sceneManager) {
        Host::Log::Error("DialogHelper: no scene manager to go back to the menu's shop");
        return false;
    }
    if (auto* memory = sceneManager->GetShortTermMemory())
        memory->Remember(Menus::MemoryOpenShop([](ShopPresenter& shop) { shop.SelectGemShop(); }));
    sceneManager->LoadSceneAsync<Menus::MenuSceneController>();
    return false;
}

Menus::DialogNotEnoughMoney* DialogHelper::ShowNotEnoughAndBuyMoreDialog(Data::CurrencyType currency, int amount,
                                                                         Action goToShop) {
    auto* dialog = OpenFilledFirst<Menus::DialogNotEnoughMoney>(DialogId::GenericYesNo);
    if (!dialog) return nullptr;
    std::string placement = "unknown_need";
    LootPtr reward;
    const char* key = nullptr;
    int rewardAmount = 0;
    switch (currency) {
        case Data::CurrencyType::Gold:
            key = "Noti_NotEnoughGold";
            placement = "need_gold";
            rewardAmount = 2000;
            break;
        case Data::CurrencyType::Gem:
            key = "Noti_NotEnoughGem";
            placement = "need_gem";
            rewardAmount = 10;
            break;
        default: break;
    }
    if (key) {
        // The ad always offers the same top-up, whatever the shortfall.
        SetLabel(dialog->descText, LF(key, amount));
        SetLabel(dialog->adsText, "+" + TextMeshIconKey::ToCurrencyRichText(rewardAmount, currency));
        reward = std::make_shared<CurrencyLoot>(currency, rewardAmount);
    }
    dialog->OnOk = std::move(goToShop);
    dialog->onAdsREward = [placement, reward] { WatchAdForReward(placement, reward); };
    dialog->Show();
    return dialog;
}

void DialogHelper::WatchAdForReward(const std::string& placement, LootPtr reward) {
    IAdsManager* ads = Need(Services().adsManager, "ads manager");
    if (!ads || !ads->IsRewardedAdReady()) return;
    auto& pending = PendingAdReward();
    pending = ads->RewardedAdCompleted.Subscribe([reward, ads, placement = std::string(placement)] {
        // Another screen's ad pays nothing here.
        if (ads->LastRewardedPlacement() != placement) return;
        // Unsubscribe first: one completion grants once.
        PendingAdReward().reset();
        if (!reward) return;
        if (LootHandler* handler = Need(Services().lootHandler, "loot handler")) handler->HandleLoot(*reward);
        if (RewardsEffectManager* popup = Need(Services().rewardsEffectManager, "reward popup queue"))
            popup->QueueLoot(reward);
    });
    // A refused ad (none ready, the placement capped) never completes: its step must not wait
    // for the next ad the player watches elsewhere.
    if (!ads->TryShowRewardedAd(placement)) pending.reset();
}

bool DialogHelper::HasEnoughEnergy(float amount) {
    EnergyController* stamina = Need(Services().staminaEnergy, "stamina controller");
    const int n = static_cast<int>(amount);
    if (stamina && stamina->HasEnough(n)) return true;
    ShowToastNow(LF("Noti_NotEnoughStamina", n));
    return false;
}

bool DialogHelper::HasEnoughCraftEnergy(int amount) {
    EnergyController* energy = Need(Services().craftEnergy, "crafting-energy controller");
    if (energy && energy->HasEnough(amount)) return true;
    ShowToastNow(LF("Noti_NotEnough", TextMeshIconKey::ToCraftEnergyRichText(amount)));
    return false;
}

// ---- Short notices ----

void DialogHelper::ShowPatchNotes() {
    auto* dialog = OpenNow<Tallowpine::UI::NotificationOkDialog>(DialogId::PatchNotes);
    if (!dialog) return;
    auto* label = Host::UI::FindWidget<Host::UI::RichText>(dialog->gameObject(), "VersionText");
    if (!label) return;
    label->SetText("Version: " + Host::Application::version());
    try {
        const Host::AssetPtr buildInfo = Host::Assets::LoadResource("BuildInfo");
        if (!buildInfo) throw std::runtime_error("ShowPatchNotes: no text resource \"BuildInfo\"");
        const std::string& text = buildInfo->text;
        const auto firstBreak = text.find('\n');
        if (firstBreak == std::string::npos)
            throw std::out_of_range("ShowPatchNotes: \"BuildInfo\" has no second line");
        const auto secondBreak = text.find('\n', firstBreak + 1);
        label->SetText(text.substr(firstBreak + 1, secondBreak == std::string::npos ? std::string::npos
                                                                                     : secondBreak - firstBreak - 1));
    } catch (const std::exception& e) {
        Host::Log::Exception(e.what());
    }
}

void DialogHelper::ShowLockItem() { ShowToastNow(L("Locked")); }
void DialogHelper::ShowReachMaxLevel() { ShowToastNow(L("ReachMaxLevel")); }
void DialogHelper::ShowItemPreviewFull() { ShowToastNow(L("Noti_CannotSelectMoreItem")); }

Framework::UI::LoadingDialog* DialogHelper::ShowLoadingDialog() {
    return OpenNow<Framework::UI::LoadingDialog>(DialogId::GenericOk);
}

// ---- Feature dialogs ----

LoginModalDialog* DialogHelper::ShowLoginDialog(std::function<void(bool)> onLogin) {
    auto* dialog = OpenNow<LoginModalDialog>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    StoreManager* store = Need(Services().storeManager, "store manager");
    dialog->SetAccountCalls(Services().loginCalls);
    dialog->openLoadingDialog = []() -> Tallowpine::UI::BaseModalDialog* { return ShowLoadingDialog(); };
    dialog->playerName = []() -> std::optional<std::string> {
        PlayerData* player = Services().playerData;
        if (!player) return std::nullopt;
        try {
            return player->PlayerName();
        } catch (const std::out_of_range&) {
            return std::nullopt;  // a profile without a hero yet
        }
    };
    dialog->onLogin = [onLogin = std::move(onLogin)](bool success) {
        if (onLogin) onLogin(success);
        Tallowpine::EventSystem::Messenger::Broadcast("openGameWithAccount");
        StoreManager* storeNow = Services().storeManager;
        if (!storeNow) return;
        // The gift is granted only while an account is signed in (the store item checks).
        if (auto* gift = storeNow->GetStoreItem<Shop::FreeLoginGift>(); gift && !gift->Owned())
            storeNow->TakeItem<Shop::FreeLoginGift>();
    };
    GeneralItemIconSlot* slot = dialog->signInGift.get();
    IconSlotHandler* slots = Services().iconSlotHandler;
    if (slot && store) {
        const std::vector<LootPtr> loots = store->GetLoot<Shop::FreeLoginGift>();
        if (!loots.empty() && loots.front() && slots && slots->General)
            slots->General->SetupIconFromLoot(*slot, *loots.front());
        else
            slot->Reset();
    }
    return dialog;
}

Progression::ConfirmCraftItemDialog* DialogHelper::ShowConfirmCraftItem(const std::string& title,
                                                                        const std::string& descriptionText,
                                                                        const std::string& itemTitle,
                                                                        const std::string& timeLeft) {
    auto* dialog = OpenNow<Progression::ConfirmCraftItemDialog>(DialogId::GenericYesNo);
    if (!dialog) return nullptr;
    SetLabel(dialog->titleText, title);
    SetLabel(dialog->descText, descriptionText);
    SetLabel(dialog->itemTitle, itemTitle);
    SetLabel(dialog->timeText, timeLeft);
    return dialog;
}

Progression::EnhanceResultDialog* DialogHelper::ShowEnhanceResult(bool success, const Items::ItemPtr& before,
                                                                  const Items::ItemPtr& after) {
    auto* dialog = OpenNow<Progression::EnhanceResultDialog>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    if (success)
        dialog->ShowSuccessItem(before, after);
    else
        dialog->ShowFailItem(before, after);
    IconSlotHandler* slots = Services().iconSlotHandler;
    if (auto* slot = dynamic_cast<InventorySlot*>(dialog->itemSlot.get()); slot && slots && slots->General) {
        auto general = slots->General;
        // The dialog is pooled: a listener of an earlier result must not show its item too.
        slot->ClearOnClickListener();
        slot->AddOnClickListener([general, before](InventorySlot&) { general->ShowItemPopupInfo(before, true); });
        general->SetupItemToInventorySlot(before, true, *slot);
        dialog->FillSlot = [general, shown = Host::Handle<InventorySlot>(slot)](const Items::ItemPtr& item) {
            if (auto* open = shown.get()) general->SetupItemToInventorySlot(item, true, *open);
        };
    }
    return dialog;
}

Progression::EnhanceResultDialog* DialogHelper::ShowEnhanceResultSuccess(const Items::ItemPtr& before,
                                                                         const Items::ItemPtr& after) {
    return ShowEnhanceResult(true, before, after);
}

Progression::EnhanceResultDialog* DialogHelper::ShowEnhanceResultFail(const Items::ItemPtr& before,
                                                                      const Items::ItemPtr& after) {
    return ShowEnhanceResult(false, before, after);
}

Tallowpine::UI::InputDialog* DialogHelper::ShowInputDialog(const std::string& content,
                                                           std::function<void(const std::string&)> OnEnter) {
    auto* dialog = OpenNow<Tallowpine::UI::InputDialog>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    SetLabel(dialog->contentText, content);
    dialog->OnOk = std::move(OnEnter);
    return dialog;
}

Stages::ResurrectDialog* DialogHelper::ShowRessurectDialog(Action payGem, Action watchAds, Action cancelAction,
                                                           Action hideAction) {
    auto* dialog = OpenNow<Stages::ResurrectDialog>(DialogId::GenericYesNo);
    if (!dialog) return nullptr;
    if (hideAction) dialog->SetHideEvent(std::move(hideAction));
    if (payGem) dialog->SetPayGemCallback(std::move(payGem));
    if (watchAds) dialog->SetWatchAdsCallback(std::move(watchAds));
    if (cancelAction) dialog->SetCancelEvent(std::move(cancelAction));
    return dialog;
}

::UI::Dialog::LanguageDialog* DialogHelper::ShowLanguageDialog(std::function<void(const std::string&)> onApplyLanguage) {
    auto* dialog = OpenNow<::UI::Dialog::LanguageDialog>(DialogId::GenericOk);
    if (dialog) dialog->onApplyLanguage = std::move(onApplyLanguage);
    return dialog;
}

void DialogHelper::ShowSaveGameDialog() {
    Services().showSaveGameDialog();
}

ShopGemPurchase DialogHelper::GemPurchase() {
    ShopGemPurchase purchase;
    purchase.storeDatabase = Services().storeDatabase;
    purchase.currencyBag = Services().currencyBag;
    purchase.icons = Services().icons;
    purchase.hasEnoughGem = [](float gems) { return HasEnoughGem(gems); };
    purchase.confirmWithGems = [](int gems) { return ShowConfirmBuyUsingGemDialog(gems); };
    purchase.yesNoDialog = [] { return ShowYesNoDialog(); };
    purchase.showPreview = [](const Data::LootParams& reward) {
        LootFactory* factory = Services().lootFactory;
        IconSlotHandler* slots = Services().iconSlotHandler;
        if (!factory || !slots || !slots->General) return;
        if (LootPtr loot = factory->CreateLoot(reward)) slots->General->ShowInfoFromLoot(*loot);
    };
    return purchase;
}

DialogPopupBuyShopItem* DialogHelper::ShowWorkshopBuyCraftEnergy() {
    auto* dialog = OpenNow<DialogPopupBuyShopItem>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->purchase = GemPurchase();
    SetLabel(dialog->title, L("CraftingEnergy"));
    // Location and product are analytics tags, passed as they are.
    dialog->AppendContent<Shop::CraftEnergyX10>("Workshop", "CraftingEnergy");
    dialog->AppendContent<Shop::CraftEnergyX50>("Workshop", "CraftingEnergy");
    dialog->AppendContent<Shop::CraftEnergyX100>("Workshop", "CraftingEnergy");
    return dialog;
}

DialogPopupBuyShopItem* DialogHelper::ShowBuyStaminaEnergy() {
    StoreDatabase* database = Need(Services().storeDatabase, "store database");
    StoreManager* store = Need(Services().storeManager, "store manager");
    std::vector<std::string> shown;
    if (database && store)
        for (const auto& row : database->GetItems(Data::ShopCategory::Stamina)) {
            if (!row) continue;
            const Shop::IStoreItem* item = store->GetStoreItem(row->Id);
            if (item && item->CanShow()) shown.push_back(row->Id);
        }
    // The last three showable packs, in table order.
    if (shown.size() > 3) shown.erase(shown.begin(), shown.end() - 3);

    auto* dialog = OpenNow<DialogPopupBuyShopItem>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->purchase = GemPurchase();
    SetLabel(dialog->title, L("Currency_Stamina_Name"));
    for (const std::string& id : shown) dialog->AppendContent(id, "Adventure", "Stamina");
    return dialog;
}

AdsRewardsDialog* DialogHelper::ShowAdsRewards(AdsGiftManager& giftManager, Action saveAsync) {
    auto* dialog = OpenFilledFirst<AdsRewardsDialog>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->Setup(AdsRewardsServices(giftManager, std::move(saveAsync)));
    dialog->Show();
    return dialog;
}

AdsRewardsDialog::Services DialogHelper::AdsRewardsServices(AdsGiftManager& giftManager, Action saveAsync) {
    AdsRewardsDialog::Services services{.adsManager = Services().adsManager, .giftManager = &giftManager};
    services.queueReward = [](const LootPtr& loot) {
        if (RewardsEffectManager* popup = Need(Services().rewardsEffectManager, "reward popup queue")) popup->QueueLoot(loot);
    };
    services.saveAsync = std::move(saveAsync);
    services.fillSlot = [](AdsGiftRewardSlot& slot, const LootPtr& loot) {
        IconSlotHandler* slots = Services().iconSlotHandler;
        if (GeneralItemIconSlot* icon = slot.iconSlot.get(); icon && loot && slots && slots->General)
            slots->General->SetupIconFromLoot(*icon, *loot);
    };
    return services;
}

void DialogHelper::ShowRaidMode() {
    auto* dialog = OpenFilledFirst<Stages::RaidModeDialogPresenter>(DialogId::GenericOk);
    if (!dialog) return;
    dialog->raidModeManager = Services().raidModeManager;
    dialog->iconSlotHandler = Services().iconSlotHandler;
    dialog->playerData = Services().playerData;
    dialog->services = Services().raidDialog;
    dialog->Show();
}

Quests::XmasSockOpenDialog* DialogHelper::ShowXmasSockOpen(Quests::XmasManager& xmas) {
    auto* dialog = OpenFilledFirst<Quests::XmasSockOpenDialog>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->xmas = &xmas;
    dialog->FillIconSlot = [](GeneralItemIconSlot& slot, const ILoot& loot) {
        IconSlotHandler* icons = Services().iconSlotHandler;
        if (icons && icons->General) icons->General->SetupIconFromLoot(slot, loot);
    };
    dialog->Show();
    return dialog;
}

GeneralLootPreviewDialog* DialogHelper::ShowPreviewSlots(
    const std::vector<std::function<void(GeneralItemIconSlot&)>>& setups) {
    auto* dialog = OpenFilledFirst<GeneralLootPreviewDialog>(DialogId::ReceiveLootPopup);
    if (!dialog) return nullptr;
    Host::GameObject* slotTemplate = dialog->iconSlotTemplate.get();
    Host::Transform* content = dialog->rootContent.get();
    if (slotTemplate && content)
        for (const auto& setup : setups) {
            // A plain copy, not from the pools: the preview's slots go with the preview.
            Host::GameObject& copy = Host::Instantiate(*slotTemplate, *content);
            copy.SetActive(true);
            if (auto* slot = copy.GetComponent<GeneralItemIconSlot>()) setup(*slot);
        }
    dialog->Show();
    return dialog;
}

GeneralLootPreviewDialog* DialogHelper::ShowPreviewLoots(const std::vector<LootPtr>& loots) {
    IconSlotHandler* slots = Services().iconSlotHandler;
    std::vector<std::function<void(GeneralItemIconSlot&)>> setups;
    for (const LootPtr& loot : loots)
        setups.emplace_back([slots, loot](GeneralItemIconSlot& slot) {
            if (slots && slots->General && loot) slots->General->SetupIconFromLoot(slot, *loot);
        });
    return ShowPreviewSlots(setups);
}

GeneralLootPreviewDialog* DialogHelper::ShowPreviewLoots(const std::vector<LootParams>& loots) {
    // Each parameter set is shown as the loot it makes.
    LootFactory* factory = Need(Services().lootFactory, "loot factory");
    std::vector<LootPtr> made;
    for (const LootParams& params : loots) made.push_back(factory ? factory->CreateLoot(params) : nullptr);
    return ShowPreviewLoots(made);
}

Quests::CollectDailyRewardsX2* DialogHelper::showCollectDailyRewardsX2(const LootPtr& reward, Action onOkBtn,
                                                                       Action onX2Btn) {
    auto* dialog = OpenFilledFirst<Quests::CollectDailyRewardsX2>(DialogId::GenericOk);
    if (!dialog) return nullptr;
    dialog->OnOkReward = std::move(onOkBtn);
    dialog->OnX2Reward = std::move(onX2Btn);
    IconSlotHandler* slots = Services().iconSlotHandler;
    if (auto* slot = dialog->iconSlot.get(); slot && reward && slots && slots->General)
        slots->General->SetupIconFromLoot(*slot, *reward);
    dialog->Show();
    return dialog;
}

}  // namespace Framework
