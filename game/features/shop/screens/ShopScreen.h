#pragma once
// The shop screen: a frame with a row of tab buttons over the page of the selected tab. Other
// screens open it on a tab with the Select* calls right after showing it; every showing starts on
// the bundle tab.
//
// The menu scene's frame (top bar, hero figure, background) and the offer popups live on floors
// this one does not reach: whoever builds the screen hands them in as the hooks below.

#include <functional>
#include <memory>
#include <string>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ClickRelays.h"
#include "host/core/Handle.h"

namespace Framework {

class ShopView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Tallowpine::UI::SelectableButton> BundleButton, GemButton, GoldButton, MaterialButton, ItemButton, ItemsButton,
        BoosterButton, StaminaButton, CostumeButton, PetButton, HotButton, GrowthFund1, PiggyBank;

    static void DeclareFields(Host::TypeBuilder<ShopView>& builder);
};

// The view base of a tab page: rows are copies of the row template under the root.
class BaseShopView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::GameObject> shopItemTemplate;
    Host::Handle<Host::Transform> root;

    // A pooled copy of the row template under the root; absent without a template.
    Tallowpine::Pooling::Spawned CreateShopItem();

    static void DeclareFields(Host::TypeBuilder<BaseShopView>& builder);
};

// The twelve tab pages the shop is built with.
struct ShopTabs {
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> bundle, gem, gold, material, item, booster, stamina, costume, pet, hot,
        growthFund1, piggyBank;
    // The arena ticket panel, shown beside the item tab whenever that tab is (may be absent).
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> arenaTicket;
};

class ShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    ShopPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, ShopTabs tabs);

    // The menu's frame around the shop: the top bar's back control with its background (not
    // see-through), the hero figure hidden, the home background shown.
    std::function<void()> ShowMenuFrame;
    // The top bar's title.
    std::function<void(const std::string& text)> SetTitle;
    // The offer popup of a shop item (the store manager's).
    std::function<void(const std::string& shopItemId)> ShowOfferPopup;

    void OnClickBundleShop(Tallowpine::UI::SelectableButton& button);
    void OnClickGemShop(Tallowpine::UI::SelectableButton& button);
    void OnClickGoldShop(Tallowpine::UI::SelectableButton& button);
    void OnClickMaterialShop(Tallowpine::UI::SelectableButton& button);
    void OnClickItemShop(Tallowpine::UI::SelectableButton& button);
    void OnClickBoosterShop(Tallowpine::UI::SelectableButton& button);
    void OnClickStaminaShop(Tallowpine::UI::SelectableButton& button);
    void OnClickCostumeShop(Tallowpine::UI::SelectableButton& button);
    void OnClickPetShop(Tallowpine::UI::SelectableButton& button);
    void OnClickHotShop(Tallowpine::UI::SelectableButton& button);
    void OnClickGrowthFund1(Tallowpine::UI::SelectableButton& button);
    void OnClickPiggyBank(Tallowpine::UI::SelectableButton& button);

    void SelectBundleShop();
    void SelectGemShop();
    // The item tab, through ItemsButton.
    void SelectOtherMiscShop();
    void SelectStaminaShop();
    void SelectCostumeShop();
    void SelectPetShop();
    void ShowStorePopup(const std::string& shopItemId);

    // The one tab switch; the selected tab again is hidden and shown, which refreshes it.
    void ChangeShopPresenter(Tallowpine::UI::SelectableButton* button, const std::shared_ptr<Tallowpine::UI::BaseViewPresenter>& tab);

    Tallowpine::UI::SelectableButton* SelectedButton() const { return _selectedButton.get(); }
    Tallowpine::UI::BaseViewPresenter* SelectedTab() const { return _selectedTab.get(); }
    const ShopTabs& Tabs() const { return _tabs; }
    ShopView* View() const { return _view; }

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;

private:
    Tallowpine::UI::SelectableButton* Button(Host::Handle<Tallowpine::UI::SelectableButton> ShopView::*button) const;

    ShopTabs _tabs;
    ShopView* _view = nullptr;
    Host::Handle<Tallowpine::UI::SelectableButton> _selectedButton;
    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> _selectedTab;
};

}  // namespace Framework
