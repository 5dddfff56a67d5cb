#pragma once
// The shop's small gem-purchase pieces shared by its tabs and the offer popups: the buy question
// with a picture, the quick-buy popup with its rows (stamina, craft energy), the shop row itself,
// and the gem button of an offer popup.
//
// A gem purchase runs: the wallet test (which shows its own notice), a confirmation, then the
// gems taken with a location and product tag, the row granted, "buinshop". The wallet test and
// the dialogs live on the hub's floor; whoever opens these hands them in as ShopGemPurchase.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "game/core/Hook.h"
#include "game/data/sheets/CellRecords.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

class StoreDatabase;
struct ShopItemData;
namespace Items {
class CurrencyBag;
class ISlotIconSource;
}  // namespace Items

// What a gem purchase of a shop row needs of the floors above (the dialog facade's GemPurchase).
struct ShopGemPurchase {
    StoreDatabase* storeDatabase = nullptr;
    Items::CurrencyBag* currencyBag = nullptr;
    Items::ISlotIconSource* icons = nullptr;
    // The shared wallet test: false after it showed the not-enough notice and offer.
    Hook<bool(float gems)> hasEnoughGem{"hasEnoughGem"};
    // "Noti_BuyConfirmGem" with the price, "BUY" and "Cancel".
    Hook<Tallowpine::UI::YesNoDialog*(int gems)> confirmWithGems{"confirmWithGems"};
    // A plain yes/no question.
    Hook<Tallowpine::UI::YesNoDialog*()> yesNoDialog{"yesNoDialog"};
    // The info popup of a reward.
    Hook<void(const Data::LootParams& reward)> showPreview{"showPreview"};

    // The confirmed purchase: gems out with their tags, the row granted as a purchase, "buinshop".
    // False, and nothing changed, when the wallet no longer holds the price (it may have changed
    // while the question was open) or the row is unknown.
    bool Complete(const std::string& rowId, int gems, const std::string& gameLocation, const std::string& gameProduct) const;
};

// The shop purchase question: a yes/no dialog with a picture and an amount line.
class ShopBuyDialog : public Tallowpine::UI::YesNoDialog {
public:
    Host::Handle<Host::UI::Image> image;
    Host::Handle<Host::UI::Text> titleText;

    void SetImage(const std::string& icon);
    // The amount line.
    void SetTitleText(const std::string& text);

    static void DeclareFields(Host::TypeBuilder<ShopBuyDialog>& builder);
};

// A shop row with a buy and a preview button; each click raises its event with the row.
class ShopItemCurrency : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> buyButton, previewButton;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> amountText, bonusText, priceText;

    Host::RuntimeOnly<Host::MulticastEvent<ShopItemCurrency&>> OnClickBuy, OnClickPreview;

    // "(+n)"; the bonus line hides at 0.
    void SetBonusText(int bonus);
    void SetAmountText(const std::string& text);
    void SetPriceText(const std::string& text);
    void SetIcon(const std::string& sprite);

    virtual void ClickBuy();
    void ClickPreview();

    static void DeclareFields(Host::TypeBuilder<ShopItemCurrency>& builder);

protected:
    void Awake() override { SetupButtons(); }
    // The buttons to their clicks; a derived row may wire its own.
    virtual void SetupButtons();
};

// The quick-buy popup: a title over rows of store rows sold for gems. Each opening starts with no
// rows; the caller appends exactly the rows it wants, and one tap on a row buys once.
class DialogPopupBuyShopItem : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    struct Entry {
        std::string id, gameLocation, gameProduct;
    };

    Host::Handle<Host::UI::Text> title;
    Host::Handle<ShopItemCurrency> rowTemplate;
    Host::Handle<Host::Transform> root;

    // Filled by whoever opens the popup.
    Host::RuntimeOnly<ShopGemPurchase> purchase;

    // One more visible row for the store row with that id.
    void AppendContent(const std::string& id, const std::string& gameLocation, const std::string& gameProduct);
    template <class T> void AppendContent(const std::string& gameLocation, const std::string& gameProduct) {
        AppendContent(T().ItemId(), gameLocation, gameProduct);
    }
    // The rows of this opening, in order.
    const std::vector<Entry>& Entries() const { return entries_; }
    // The visible row objects, in order (as many as entries when the layout has a row template).
    std::vector<ShopItemCurrency*> Rows() const;

    static void DeclareFields(Host::TypeBuilder<DialogPopupBuyShopItem>& builder);

protected:
    // A new opening: every row hidden and unwired.
    void OnEnable() override;
    void OnHideComplete() override;

private:
    void SetupRow(ShopItemCurrency& row, const Entry& entry);
    void Buy(const Entry& entry);
    void ClearContent();

    Host::RuntimeOnly<std::vector<Entry>> entries_;
    Host::RuntimeOnly<std::vector<Host::Handle<ShopItemCurrency>>> rows_;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> rowClicks_;
};

// The gem button of an offer popup: sells the popup's row for its DynamicValue in gems. A row
// whose DynamicValue is no whole number has no gem button.
class TryBuyItemWithGem : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> buyButton;
    Host::Handle<Host::UI::Text> priceText;

    static constexpr char kHideOffer[] = "hideOffer";

    Host::RuntimeOnly<ShopGemPurchase> purchase;
    // Closes the offer popup after a purchase; the popup that holds the button fills it.
    Host::RuntimeOnly<Hook<void()>, kHideOffer> hideOffer;

    // Reads the price and shows or hides the button.
    void Setup(const std::shared_ptr<ShopItemData>& row);
    void OnClickBuy();
    bool HasPrice() const { return price_.get() >= 0; }
    int Price() const { return price_.get(); }

    static void DeclareFields(Host::TypeBuilder<TryBuyItemWithGem>& builder);

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<std::shared_ptr<ShopItemData>> row_;
    Host::RuntimeOnly<int, -1> price_;
};

// The layouts of the quick-buy popup (dialog id GenericOk) and the buy question (GenericYesNo),
// registered again after an engine reset, and the dialog table's rows that serve them.
struct ShopBuyDialogTemplates {
    static constexpr const char* kQuickBuyKey = "dialogs/DialogPopupBuyShopItem";
    static constexpr const char* kShopBuyKey = "dialogs/ShopBuyDialog";
    static void Register();
    static std::vector<Tallowpine::UI::ModalDialogData> Table();
};

}  // namespace Framework
