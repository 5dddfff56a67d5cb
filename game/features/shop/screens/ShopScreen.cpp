/*
 * Runs the tabs of the shop screen. AddViews wires the tab buttons and AddChildren attaches the
 * tab presenters that were handed in; after that, each selection, by tap or from code, ends in
 * ChangeShopPresenter. That method alone moves the shared state, the selected button and the
 * selected tab, and keeps the arena ticket panel in step with the item tab. Buttons and tabs may
 * both be missing, so a tab can be shown without a button to light up.
 */
#include "game/features/shop/screens/ShopScreen.h"

#include <utility>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/NotifiableScenelet.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

using Tallowpine::UI::SelectableButton;

// ---- ShopView ----

void ShopView::DeclareFields(Host::TypeBuilder<ShopView>& builder) {
    builder.Field("BundleButton", &ShopView::BundleButton)
        .Field("GemButton", &ShopView::GemButton)
        .Field("GoldButton", &ShopView::GoldButton)
        .Field("MaterialButton", &ShopView::MaterialButton)
        .Field("ItemButton", &ShopView::ItemButton)
        .Field("ItemsButton", &ShopView::ItemsButton)
        .Field("BoosterButton", &ShopView::BoosterButton)
        .Field("StaminaButton", &ShopView::StaminaButton)
        .Field("CostumeButton", &ShopView::CostumeButton)
        .Field("PetButton", &ShopView::PetButton)
        .Field("HotButton", &ShopView::HotButton)
        .Field("GrowthFund1", &ShopView::GrowthFund1)
        .Field("PiggyBank", &ShopView::PiggyBank);
}

// ---- BaseShopView ----

Tallowpine::Pooling::Spawned BaseShopView::CreateShopItem() {
    Host::GameObject* row = shopItemTemplate.get();
    // A view without a row template gives back an empty result, so callers have to be ready for
    // one.
    if (!row) return {};
    return Tallowpine::Pooling::PoolFactory::Spawn(*row, root.get());
}

void BaseShopView::DeclareFields(Host::TypeBuilder<BaseShopView>& builder) {
    builder.Field("shopItemTemplate", &BaseShopView::shopItemTemplate).Field("root", &BaseShopView::root);
}

// ---- ShopPresenter ----

ShopPresenter::ShopPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, ShopTabs tabs)
    : BaseViewPresenter(scenePresenter, transform), _tabs(std::move(tabs)) {}

void ShopPresenter::AddViews() {
    _view = AddView<ShopView>(true);
    // Without a view no button is wired, but tabs can still be selected from code, because
    // Button() then returns null and ChangeShopPresenter accepts that.
    if (!_view) return;
    // The click handlers are stored in the buttons, so they hold the presenter weakly and do not
    // keep it alive. This needs the presenter to be owned by a shared_ptr; otherwise the lock
    // fails and taps do nothing.
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    const auto wire = [&weak](Host::Handle<SelectableButton>& handle, void (ShopPresenter::*handler)(SelectableButton&)) {
        SelectableButton* button = handle.get();
        if (!button) return;
        button->SetActiveHighlightImage(false);  // no tab is selected before the first showing
        // The inner handler copies the weak pointer. The outer lambda holds it by reference, which
        // is enough because it is used only within this method.
        button->OnClick = [weak, handler](SelectableButton& clicked) {
            if (auto shop = std::dynamic_pointer_cast<ShopPresenter>(weak.lock())) ((*shop).*handler)(clicked);
        };
    };
    wire(_view->BundleButton, &ShopPresenter::OnClickBundleShop);
    wire(_view->GemButton, &ShopPresenter::OnClickGemShop);
    wire(_view->GoldButton, &ShopPresenter::OnClickGoldShop);
    wire(_view->MaterialButton, &ShopPresenter::OnClickMaterialShop);
    wire(_view->ItemButton, &ShopPresenter::OnClickItemShop);
    // ItemButton and ItemsButton open the same tab; the one that was tapped gets the highlight.
    wire(_view->ItemsButton, &ShopPresenter::OnClickItemShop);
    wire(_view->BoosterButton, &ShopPresenter::OnClickBoosterShop);
    wire(_view->StaminaButton, &ShopPresenter::OnClickStaminaShop);
    wire(_view->CostumeButton, &ShopPresenter::OnClickCostumeShop);
    wire(_view->PetButton, &ShopPresenter::OnClickPetShop);
    wire(_view->HotButton, &ShopPresenter::OnClickHotShop);
    wire(_view->GrowthFund1, &ShopPresenter::OnClickGrowthFund1);
    wire(_view->PiggyBank, &ShopPresenter::OnClickPiggyBank);
}

void ShopPresenter::AddChildren() {
    // The list holds pointers to the tab slots, so the shared pointers are not copied, and an
    // empty slot is skipped. The arena ticket panel has no button, yet it is attached here as a
    // child like the tabs.
    for (const auto* tab : {&_tabs.bundle, &_tabs.gem, &_tabs.gold, &_tabs.material, &_tabs.item, &_tabs.booster, &_tabs.stamina,
                            &_tabs.costume, &_tabs.pet, &_tabs.hot, &_tabs.growthFund1, &_tabs.piggyBank, &_tabs.arenaTicket})
        if (*tab) AddChild(*tab, false);
}

void ShopPresenter::OnShow() {
    if (ShowMenuFrame) ShowMenuFrame();
    // Each showing starts on the bundle tab, whichever tab was open before. The notifications are
    // validated after that, with the tab already selected.
    SelectBundleShop();
    Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager()));
}

void ShopPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    if (SetTitle) SetTitle(GetLocalizedString("Shop"));
}

SelectableButton* ShopPresenter::Button(Host::Handle<SelectableButton> ShopView::*button) const {
    // Null means either no view or no such button in the layout, and callers need not tell them
    // apart.
    return _view ? (_view->*button).get() : nullptr;
}

void ShopPresenter::ChangeShopPresenter(SelectableButton* button, const std::shared_ptr<Tallowpine::UI::BaseViewPresenter>& tab) {
    // Must run before _selectedTab changes, as it asks which tab is being left. From item to gem
    // the panel is hidden here; from item to item it is left to the end of the method.
    if (_tabs.arenaTicket && _selectedTab == _tabs.item && tab != _tabs.item) _tabs.arenaTicket->Hide();
    if (SelectableButton* selected = _selectedButton.get()) {
        // The old tab is hidden before the new one is shown. Selecting the current tab again
        // therefore hides and shows it, and its highlight goes off and on.
        if (_selectedTab) _selectedTab->Hide();
        selected->SetActiveHighlightImage(false);
    } else if (_selectedTab) {
        _selectedTab->Hide();  // a tab selected through a button the layout lacks
    }
    // A null button empties the handle, and the next change then finds the old tab through the
    // else branch above.
    _selectedButton = Host::Handle<SelectableButton>(button);
    if (button) button->SetActiveHighlightImage(true);
    _selectedTab = tab;
    // With an empty tab slot the button still lights up and the previous tab is gone, but nothing
    // takes its place.
    if (_selectedTab) _selectedTab->Show();
    // The test of tab itself matters: with no item tab, an empty tab would equal the empty slot
    // and bring up the panel.
    if (_tabs.arenaTicket && tab && tab == _tabs.item) {
        // The selected tab again is hidden and shown; so is the panel beside it.
        _tabs.arenaTicket->Hide();
        _tabs.arenaTicket->Show();
    }
}

// The tap handlers pass the button that was tapped, so the highlight goes where the player
// touched.
void ShopPresenter::OnClickBundleShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.bundle); }
void ShopPresenter::OnClickGemShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.gem); }
void ShopPresenter::OnClickGoldShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.gold); }
void ShopPresenter::OnClickMaterialShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.material); }
void ShopPresenter::OnClickItemShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.item); }
void ShopPresenter::OnClickBoosterShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.booster); }
void ShopPresenter::OnClickStaminaShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.stamina); }
void ShopPresenter::OnClickCostumeShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.costume); }
void ShopPresenter::OnClickPetShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.pet); }
void ShopPresenter::OnClickHotShop(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.hot); }
void ShopPresenter::OnClickGrowthFund1(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.growthFund1); }
void ShopPresenter::OnClickPiggyBank(SelectableButton& button) { ChangeShopPresenter(&button, _tabs.piggyBank); }

// Selection from code has no tapped button, so it looks up the one to highlight and may pass null.
void ShopPresenter::SelectBundleShop() { ChangeShopPresenter(Button(&ShopView::BundleButton), _tabs.bundle); }
void ShopPresenter::SelectGemShop() { ChangeShopPresenter(Button(&ShopView::GemButton), _tabs.gem); }
// Of the two buttons for the item tab, this one lights ItemsButton.
void ShopPresenter::SelectOtherMiscShop() { ChangeShopPresenter(Button(&ShopView::ItemsButton), _tabs.item); }
void ShopPresenter::SelectStaminaShop() { ChangeShopPresenter(Button(&ShopView::StaminaButton), _tabs.stamina); }
void ShopPresenter::SelectCostumeShop() { ChangeShopPresenter(Button(&ShopView::CostumeButton), _tabs.costume); }
void ShopPresenter::SelectPetShop() { ChangeShopPresenter(Button(&ShopView::PetButton), _tabs.pet); }

void ShopPresenter::ShowStorePopup(const std::string& shopItemId) {
    // The popup is opened by a callback; while none is set, the request is dropped.
    if (ShowOfferPopup) ShowOfferPopup(shopItemId);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ShopView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::BaseShopView, Tallowpine::UI::BaseView);
