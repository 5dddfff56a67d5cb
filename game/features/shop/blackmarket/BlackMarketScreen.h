#pragma once
// The black market's screen: eight slots over the market's stock (its offers for gems, the next
// locked slot for sale, the rest locked and "Empty"), a paid refresh of the whole stock and the
// countdown to the timed one. The market itself is BlackMarketManager; the wallet test, the
// questions, the reward popup and the save live on the hub's floor and come in as
// BlackMarketServices from whoever opens the dialog.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {

class BlackMarketManager;
class GeneralItemIconSlotHandler;
class ItemLoot;
namespace Items {
class CurrencyBag;
class MaterialBag;
class ISlotIconSource;
}  // namespace Items

// What the market's screen and its slot handler reach above their floor. An unset hook refuses
// what needs it.
struct BlackMarketServices {
    BlackMarketManager* manager = nullptr;
    Items::CurrencyBag* currencyBag = nullptr;
    LootHandler* lootHandler = nullptr;
    Items::MaterialBag* materialBag = nullptr;
    Items::ISlotIconSource* icons = nullptr;
    // The default set-ups of the loot kinds.
    std::shared_ptr<GeneralItemIconSlotHandler> general;
    // The shared wallet test: false after it told the player.
    Hook<bool(float gems)> hasEnoughGem{"hasEnoughGem"};
    // The shop's buy question: title, picture, "Noti_BuyConfirmGem" with the price, and yes.
    Hook<void(const std::string& title, const std::string& icon, int price, std::function<void()> onYes)> askConfirmBuy{"askConfirmBuy"};
    // A yes/no question with its texts.
    Hook<void(const std::string& content, const std::string& yes, const std::string& no, std::function<void()> onYes)> askYesNo{"askYesNo"};
    // The item comparison popup of an offer.
    Hook<void(const Items::ItemPtr& item)> showPreview{"showPreview"};
    // The reward popup.
    Hook<void(const LootPtr&)> queueLoot{"queueLoot"};
    Hook<void(const Items::ItemPtr&)> queueItem{"queueItem"};
    // An item into the inventory (the item loot processor's).
    Hook<void(const Items::ItemPtr&)> takeItem{"takeItem"};
    Hook<void()> saveGame{"saveGame"};
    // A gem amount in the currency rich-text form.
    Hook<std::string(int gems)> gemRichText{"gemRichText"};
};

// One slot: an offer, the next slot on sale, or a locked slot.
class BlackMarketIconSlot : public GeneralItemIconSlot {
public:
    Host::Handle<Host::UI::Button> buyButton;
    Host::Handle<Host::GameObject> itemGo, priceGroup, unlockSlotWith, unlockPreviousSlot, buyGroup, purchaseComplete, saleObject;
    Host::Handle<Host::UI::Text> numberText, titleText, priceText, levelText, saleText;
    // The socket marks; the first n show.
    Host::Handle<Host::Transform> socketRoot;

    int ItemSeedIndex = 0;
    int CachePrice = 0;
    // The manager's window the slot was last drawn from (-1: none).
    int DrawnWindow = -1;
    Host::RuntimeOnly<std::function<void()>> onClickBuyItem;

    void ShowItem();
    void ShowLockItem();
    void ShowUnlockableItem();
    void ShowBuyButton();
    void ShowPurchasedComplete();
    void SetPrice(int price);
    void SetAmount(const std::string& text);
    void SetLevelText(const std::string& text);
    void SetTittleText(const std::string& text);
    void SetFrame(const std::string& sprite);
    void SetSocket(int count);
    void SetSaleText(const std::string& text);
    void OnClickBuy();
    std::string MainIconSprite() const;
    std::string Title() const;
    int SocketCount() const { return socketCount_.get(); }
    void Reset() override;

    static void DeclareFields(Host::TypeBuilder<BlackMarketIconSlot>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<int> socketCount_;
};

// Fills a black-market slot from an offer's loot, with its price and its buy action.
class BlackMarketIconSlotHandler {
public:
    BlackMarketServices services;

    void SetupIconFromLoot(BlackMarketIconSlot& slot, const LootPtr& loot) const;
    void ItemOnClickBuyItem(int slotNumber, BlackMarketIconSlot& slot, int price, const Items::ItemPtr& item) const;
    void ConfirmBuyItem(int slotNumber, BlackMarketIconSlot& slot, const LootPtr& loot) const;

private:
    void Item(BlackMarketIconSlot& slot, const ItemLoot& loot) const;
    void Stamina(BlackMarketIconSlot& slot, const LootPtr& loot) const;
    void RandomRune(BlackMarketIconSlot& slot, const LootPtr& loot) const;
    void Material(BlackMarketIconSlot& slot, const LootPtr& loot) const;
    void Currency(BlackMarketIconSlot& slot, const LootPtr& loot) const;
    void WireGenericBuy(BlackMarketIconSlot& slot, const LootPtr& loot) const;
};

// The market's page: rows are copies of the slot template.
class BlackMarketView : public BaseShopView {
public:
    Host::Handle<Host::UI::Button> refreshButton, adRefreshButton, backButton;
    Host::Handle<Host::UI::Text> countdownText, refreshText;

    void SetRefreshText(const std::string& text);
    Host::ListenerToken SetAdRefreshButtonCallback(std::function<void()> action);
    void SetActiveAdRefreshButton(bool active);
    BlackMarketIconSlot* SpawnBlackMarketItem();
    void TryGoBack();

    static void DeclareFields(Host::TypeBuilder<BlackMarketView>& builder);
};

class BlackMarketModalDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<BlackMarketView> view;

    // Once per dialog object (it is pooled): the collaborators and the eight slots.
    // A handler given is the one filled and used (the hub's); else the dialog makes its own.
    void Setup(BlackMarketServices services, std::shared_ptr<BlackMarketIconSlotHandler> handler = nullptr);
    void Show() override;
    void Hide() override;
    void RollNewItem();
    void BuyNextSlot();
    void RefreshAdCount();
    void OnClickAdRefresh() {}
    void Redraw();

    const std::vector<Host::Handle<BlackMarketIconSlot>>& Items() const { return items_; }

    static void DeclareFields(Host::TypeBuilder<BlackMarketModalDialog>& builder);
    // The layout (its slot template included), again after an engine reset; the dialog table's row
    // (GenericOk) serving it.
    static constexpr const char* kTemplateKey = "dialogs/BlackMarketModalDialog";
    static Tallowpine::UI::ModalDialogData DialogData();

protected:
    void Update() override;
    void OnHideComplete() override;

private:
    Host::RuntimeOnly<BlackMarketServices> services_;
    Host::RuntimeOnly<std::shared_ptr<BlackMarketIconSlotHandler>> handler_;
    Host::RuntimeOnly<std::vector<Host::Handle<BlackMarketIconSlot>>> items_;
    Host::RuntimeOnly<long long, -1> shownSeconds_;
};

}  // namespace Framework
