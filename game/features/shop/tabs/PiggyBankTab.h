#pragma once
// The piggy-bank tab of the shop: the gold and the gem bank, each with its saved amount up to its
// capacity and a button that picks it; the confirmation panel shows what the bank pays and its
// price, and its button starts the bank's store purchase. A smashed bank shows as completed. The
// banks' filling and pay-out are the PiggyBankManager's.

#include <functional>
#include <string>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ProgressBar.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/shop/tabs/ShopTabServices.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework {

namespace Shop {
class IStoreItem;
}

// One bank on a screen.
class PiggyBox : public Host::Behaviour {
public:
    Host::Handle<Tallowpine::UI::ProgressBarTMP> ProgressBar;
    Host::Handle<Host::UI::Button> buyButton;
    Host::Handle<Host::UI::Text> buyButtonText;
    Host::Handle<Host::GameObject> completed;

    Host::ListenerToken AddBuyButtonListener(std::function<void()> action);
    void SetBuyButtonText(const std::string& text);
    // The buy button and the bar hidden, the completed marker shown.
    void SetComplete();
    void SetProgress(int current, int max, std::string progressText);

    static void DeclareFields(Host::TypeBuilder<PiggyBox>& builder);
};

class PiggyView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<PiggyBox> goldPigBox, gemPigBox;
    Host::Handle<Host::GameObject> confirmBox;
    Host::Handle<Host::UI::Button> confirmBuyBtn;
    Host::Handle<GeneralItemIconSlot> previewIconSlot;
    Host::Handle<Host::UI::Text> pricePreview;

    Host::RuntimeOnly<Shop::IStoreItem*> goldPiggyItem, gemPiggyItem;
    Host::RuntimeOnly<PiggyBankManager*> pigManager;
    // The store item id of the bank the player picked; empty before a pick.
    Host::RuntimeOnly<std::string> selectedPigId;

    void SetupItemData(const ShopTabServices& services);
    void Show() override;
    void SetupPriceTag();
    void ResetView();
    void SetupClickBuyButton();
    void ShowPreviewItem(Data::CurrencyType type, int amount);
    // The picked bank's store purchase.
    void ConfirmBuy();

    static void DeclareFields(Host::TypeBuilder<PiggyView>& builder);

private:
    std::string PriceOf(const Shop::IStoreItem* item) const;
    void ResetBox(PiggyBox* box, const Shop::IStoreItem* item, float saved, float max, Data::CurrencyType type);
    void Pick(const Shop::IStoreItem* item, Data::CurrencyType type, float saved);
    Host::RuntimeOnly<ShopTabServices> services_;
};

class PiggyBankPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    PiggyBankPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, ShopTabServices services);
    PiggyView* View() const { return view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    PiggyView* view = nullptr;
    ShopTabServices services_;
    Tallowpine::EventSystem::Subscription purchased_;
};

}  // namespace Framework
