#pragma once
// The static facade through which screens and managers open the game's shared dialogs: OK
// notices, yes/no questions, toasts, the not-enough-currency flow with its shop redirection and
// rewarded-ad top-up, the sign-in dialog and its gift, the loading overlay, reward previews and a
// few feature dialogs. It fills each dialog with localized texts and returns it, so a caller can
// add its own texts and callbacks. The hub builds it once with the services; every operation is
// static after that.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ModalDialogManager.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/Loot.h"
#include "game/features/scenes/RaidModeDialogPresenter.h"
#include "game/features/services/LoginModalDialog.h"
#include "game/features/shop/AdsRewardsDialog.h"
#include "host/core/Handle.h"

namespace Tallowpine::UI {
class NotificationOkDialog;
class NotificationOkTrickDialog;
class NotificationOkConfirmGift;
class YesNoDialog;
class InputDialog;
}  // namespace Tallowpine::UI
namespace Framework::UI {
class LoadingDialog;
}
namespace UI::Dialog {
class LanguageDialog;
}

namespace Framework {

class AutoHideNotificationDialog;
class GeneralItemIconSlot;
class IconSlotHandler;
class PlayerData;
class RewardsEffectManager;
class EnergyController;
class StoreManager;
class StoreDatabase;
class IAdsManager;
class ShopBuyDialog;
class DialogPopupBuyShopItem;
struct ShopGemPurchase;
class AdsRewardsDialog;
class AdsGiftManager;
class LoginModalDialog;
class GeneralLootPreviewDialog;
namespace Items {
class ISlotIconSource;
class CurrencyBag;
class EquipableItem;
using ItemPtr = std::shared_ptr<EquipableItem>;
}  // namespace Items
namespace Stages {
class RaidModeManager;
class ResurrectDialog;
}  // namespace Stages
namespace Menus {
class DialogNotEnoughMoney;
}
namespace Progression {
class ConfirmCraftItemDialog;
class EnhanceResultDialog;
}  // namespace Progression
namespace Quests {
class XmasSockOpenDialog;
class XmasManager;
class CollectDailyRewardsX2;
}  // namespace Quests

// What the facade reaches. The hub fills all of it; a test fills what it exercises, and an
// operation whose service is missing logs and opens nothing.
struct DialogHelperServices {
    Tallowpine::UI::ModalDialogManager* dialogManager = nullptr;
    Items::CurrencyBag* currencyBag = nullptr;
    StoreManager* storeManager = nullptr;
    IconSlotHandler* iconSlotHandler = nullptr;
    EnergyController* staminaEnergy = nullptr;
    EnergyController* craftEnergy = nullptr;
    StoreDatabase* storeDatabase = nullptr;
    Stages::RaidModeManager* raidModeManager = nullptr;
    PlayerData* playerData = nullptr;
    IAdsManager* adsManager = nullptr;
    LootFactory* lootFactory = nullptr;
    LootHandler* lootHandler = nullptr;
    RewardsEffectManager* rewardsEffectManager = nullptr;
    // The icons of shop rows.
    Items::ISlotIconSource* icons = nullptr;
    // The raid dialog's loadout and scene load; the notice and the reward icons come from here.
    Stages::RaidDialogServices raidDialog;
    // The account's sign-ins, handed to each login dialog opened.
    LoginAccountCalls loginCalls;
    // Opens the cloud-save dialog with what it needs of the hub, when an account is signed in
    // (the dialog sits on the save floor above).
    Hook<void()> showSaveGameDialog{"showSaveGameDialog"};
};

class DialogHelper {
public:
    using Action = std::function<void()>;

    // The hub's one call: keeps the services for every later static call. The object itself
    // carries nothing.
    DialogHelper(Tallowpine::UI::ModalDialogManager& dialogManager, Items::CurrencyBag& currencyBag,
                 StoreManager& storeManager, IconSlotHandler& iconSlotHandler, EnergyController& staminaEnergy,
                 EnergyController& craftEnergy, StoreDatabase& storeDatabase, Stages::RaidModeManager& raidModeManager,
                 PlayerData& playerData, IAdsManager& adsManager, LootFactory& lootFactory, LootHandler& lootHandler,
                 RewardsEffectManager& rewardsEffectManager);
    // The same from a set of services, some of which may be missing (no ads service yet).
    explicit DialogHelper(const DialogHelperServices& services);
    // The services go with the hub's data: the facade forgets them when the object that set
    // them up goes (not when an older one does).
    ~DialogHelper();
    DialogHelper(const DialogHelper&) = delete;
    DialogHelper& operator=(const DialogHelper&) = delete;
    static void SetUp(const DialogHelperServices& services);
    // Forgets every service and drops a pending ad reward; the engine reset calls it.
    static void Reset();
    // A dialog manager is set and alive.
    static bool IsSetUp();
    // The dialog manager the facade opens with (an error when it is not set up): for dialogs of
    // the floor above, opened through their openers.
    static Tallowpine::UI::ModalDialogManager* Dialogs();

    // ---- Notices and questions ----
    static Tallowpine::UI::NotificationOkDialog* ShowOkDialog(const std::string& contentText);
    static Tallowpine::UI::NotificationOkTrickDialog* ShowTrickOkDialog(const std::string& contentText, Action onclick);
    static Tallowpine::UI::NotificationOkConfirmGift* ShowTrickOkGiftDialog(const std::string& contentText,
                                                                            Action onConfirm);
    static Tallowpine::UI::YesNoDialog* ShowYesNoDialog();
    static Tallowpine::UI::YesNoDialog* ShowConfirmBuyUsingGemDialog(int gemPrice);
    static AutoHideNotificationDialog* ShowAutoHideNotificationDialog(const std::string& text);
    static AutoHideNotificationDialog* ShowAutoHideNotificationDialog(const std::string& text, float duration);
    static ShopBuyDialog* ShowShopBuyDialog();
    static Tallowpine::UI::YesNoDialog* ShowNotEnoughAndBuyMore(const std::string& missingItem, Action getmoreAction);

    // ---- Currency and energy checks: true when there is enough, else the player is told ----
    // Gold or gems only; any other type is a std::out_of_range naming "currencyType".
    static bool HasEnough(Data::CurrencyType currencyType, float amount);
    static bool HasEnoughGold(float amount);
    static bool HasEnoughGem(float amount);
    static Menus::DialogNotEnoughMoney* ShowNotEnoughAndBuyMoreDialog(Data::CurrencyType currency, int amount,
                                                                      Action goToShop);
    static bool HasEnoughEnergy(float amount);
    static bool HasEnoughCraftEnergy(int amount);

    // ---- Short notices ----
    static void ShowPatchNotes();
    static void ShowLockItem();
    static void ShowReachMaxLevel();
    static void ShowItemPreviewFull();
    static Framework::UI::LoadingDialog* ShowLoadingDialog();

    // ---- Feature dialogs ----
    static LoginModalDialog* ShowLoginDialog(std::function<void(bool)> onLogin);
    static Progression::ConfirmCraftItemDialog* ShowConfirmCraftItem(const std::string& title,
                                                                     const std::string& descriptionText,
                                                                     const std::string& itemTitle,
                                                                     const std::string& timeLeft);
    static Progression::EnhanceResultDialog* ShowEnhanceResultSuccess(const Items::ItemPtr& before,
                                                                      const Items::ItemPtr& after);
    static Progression::EnhanceResultDialog* ShowEnhanceResultFail(const Items::ItemPtr& before,
                                                                   const Items::ItemPtr& after);
    static Tallowpine::UI::InputDialog* ShowInputDialog(const std::string& content,
                                                        std::function<void(const std::string&)> OnEnter);
    static Stages::ResurrectDialog* ShowRessurectDialog(Action payGem, Action watchAds, Action cancelAction,
                                                        Action hideAction);
    static ::UI::Dialog::LanguageDialog* ShowLanguageDialog(std::function<void(const std::string&)> onApplyLanguage);
    static void ShowSaveGameDialog();
    static DialogPopupBuyShopItem* ShowWorkshopBuyCraftEnergy();
    static DialogPopupBuyShopItem* ShowBuyStaminaEnergy();
    // The ad-gift dialog over the hub's gift chain; closing it saves through saveAsync.
    static AdsRewardsDialog* ShowAdsRewards(AdsGiftManager& giftManager, Action saveAsync);
    // What that dialog is set up with: the ads, the gift chain, the reward popup and the icons.
    static AdsRewardsDialog::Services AdsRewardsServices(AdsGiftManager& giftManager, Action saveAsync);
    // What the shop's gem purchases take from the facade: the wallet test, the questions, the preview.
    static ShopGemPurchase GemPurchase();
    static void ShowRaidMode();
    // Over the event's manager, whose socks it opens.
    static Quests::XmasSockOpenDialog* ShowXmasSockOpen(Quests::XmasManager& xmas);
    static GeneralLootPreviewDialog* ShowPreviewLoots(const std::vector<LootPtr>& loots);
    static GeneralLootPreviewDialog* ShowPreviewLoots(const std::vector<LootParams>& loots);
    static Quests::CollectDailyRewardsX2* showCollectDailyRewardsX2(const LootPtr& reward, Action onOkBtn,
                                                                    Action onX2Btn);

private:
    static bool HasEnoughCurrency(Data::CurrencyType currency, float amount);
    static void ShowToastNow(const std::string& text);
    static AutoHideNotificationDialog* ShowToastFilledFirst(const std::string& text, const float* duration);
    static Progression::EnhanceResultDialog* ShowEnhanceResult(bool success, const Items::ItemPtr& before,
                                                               const Items::ItemPtr& after);
    static void WatchAdForReward(const std::string& placement, LootPtr reward);
    static GeneralLootPreviewDialog* ShowPreviewSlots(
        const std::vector<std::function<void(GeneralItemIconSlot&)>>& setups);
};

}  // namespace Framework
