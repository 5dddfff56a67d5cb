/*
 * Runs a row of tab buttons that each bring up one chest shop, with the current choice held in the
 * pair _selectedButton and _selectedShop. AddViews wires the buttons and AddChildren attaches the
 * shops. After that, clicks and the Select* calls both end in ChangeShopPresenter, which hides the
 * old shop, shows the new one and refreshes the notification marks. The view, single buttons and
 * single shops may all be missing, and switching still works with what is there.
 */
#include "game/features/shop/chests/SecretShopPresenter.h"

#include <utility>

#include "framework/events/Messenger.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/NotifiableScenelet.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

using Tallowpine::UI::SelectableButton;

void SecretShopView::DeclareFields(Host::TypeBuilder<SecretShopView>& builder) {
    builder.Field("weaponBtn", &SecretShopView::weaponBtn)
        .Field("armorBtn", &SecretShopView::armorBtn)
        .Field("accessoryBtn", &SecretShopView::accessoryBtn)
        .Field("costumeBtn", &SecretShopView::costumeBtn)
        .Field("runeBtn", &SecretShopView::runeBtn)
        .Field("designScrollBtn", &SecretShopView::designScrollBtn)
        .Field("essenceBtn", &SecretShopView::essenceBtn);
}

SecretShopPresenter::SecretShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& transform, ChestShops shops)
    : BaseViewPresenter(scene, transform), _shops(std::move(shops)) {}

void SecretShopPresenter::AddViews() {
    _view = AddView<SecretShopView>(true);
    if (!_view) return;
    // The buttons keep these closures, so they hold the presenter weakly; a strong pointer would
    // let a button keep its own presenter alive. weak_from_this needs the presenter to be owned by
    // a shared_ptr by now.
    const std::weak_ptr<BaseViewPresenter> weak = weak_from_this();
    const auto wire = [&weak](Host::Handle<SelectableButton>& handle, void (SecretShopPresenter::*handler)(SelectableButton&)) {
        SelectableButton* button = handle.get();
        // A button absent from the layout is skipped; its shop can still be opened through the
        // matching Select* call.
        if (!button) return;
        button->SetActiveHighlightImage(false);
        button->OnClick = [weak, handler](SelectableButton& clicked) {
            // The locked pointer keeps the presenter alive until the handler returns. Once the
            // presenter is gone the lock yields null and the click does nothing.
            if (auto shop = std::dynamic_pointer_cast<SecretShopPresenter>(weak.lock())) ((*shop).*handler)(clicked);
        };
    };
    wire(_view->weaponBtn, &SecretShopPresenter::OpenWeaponChestShop);
    wire(_view->armorBtn, &SecretShopPresenter::OpenArmorChestShop);
    wire(_view->accessoryBtn, &SecretShopPresenter::OpenAccessoryShop);
    wire(_view->costumeBtn, &SecretShopPresenter::OpenCostumeChestShop);
    wire(_view->runeBtn, &SecretShopPresenter::OnClickRuneShop);
    wire(_view->designScrollBtn, &SecretShopPresenter::OnClickDesignScrollShop);
    wire(_view->essenceBtn, &SecretShopPresenter::OnClickEssenceShop);
}

void SecretShopPresenter::AddChildren() {
    // The loop runs over pointers to the members, so no shared_ptr is copied just to be tested.
    // Empty entries are not added as children.
    for (const auto* shop : {&_shops.weapon, &_shops.armor, &_shops.accessory, &_shops.costume, &_shops.rune, &_shops.designScroll,
                             &_shops.essence})
        if (*shop) AddChild(*shop, false);
}

void SecretShopPresenter::OnShow() {
    if (ShowMenuFrame) ShowMenuFrame();
    // Leaving on the rune tab and coming back therefore hides the rune shop and shows the weapon
    // shop. This also refreshes the marks through ValidateMarks, before the view's own marks are
    // validated one by one below.
    SelectWeaponChestShop();
    if (_view)
        for (const auto& mark : _view->NotifiableButtons)
            if (auto* badge = mark.get()) badge->Validate(dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager()));
}

void SecretShopPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    // The title is set here rather than in OnShow, so that it is read again whenever localizing
    // runs.
    if (SetTitle) SetTitle(GetLocalizedString("TreasureChest"));
}

// Takes a pointer to member so that callers can name a button without first checking that the view
// exists. Null means no view or an empty handle, and ChangeShopPresenter accepts that.
SelectableButton* SecretShopPresenter::Button(Host::Handle<SelectableButton> SecretShopView::*button) const {
    return _view ? (_view->*button).get() : nullptr;
}

void SecretShopPresenter::ValidateMarks() const {
    Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(dynamic_cast<Tallowpine::SceneManagement::BaseSceneManager*>(SceneManager()));
}

// Going from weapon to rune hides the weapon shop, drops its highlight, stores and lights the rune
// button, then stores and shows the rune shop. The old shop must be hidden before _selectedShop is
// overwritten, as nothing else here remembers it. A null shop leaves the page empty with the
// button still lit.
void SecretShopPresenter::ChangeShopPresenter(SelectableButton* button, const std::shared_ptr<ChestShopPresenter>& shop) {
    if (SelectableButton* selected = _selectedButton.get()) {
        if (_selectedShop) _selectedShop->Hide();
        selected->SetActiveHighlightImage(false);
    } else if (_selectedShop) {
        _selectedShop->Hide();  // a tab selected through a button the layout lacks
    }
    // A null button is stored as well, which clears the previous one; the next switch then goes
    // through the else branch above.
    _selectedButton = Host::Handle<SelectableButton>(button);
    if (button) button->SetActiveHighlightImage(true);
    _selectedShop = shop;
    if (_selectedShop) _selectedShop->Show();
    ValidateMarks();
}

void SecretShopPresenter::OpenWeaponChestShop(SelectableButton& button) { ChangeShopPresenter(&button, _shops.weapon); }
void SecretShopPresenter::OpenArmorChestShop(SelectableButton& button) { ChangeShopPresenter(&button, _shops.armor); }
void SecretShopPresenter::OpenAccessoryShop(SelectableButton& button) { ChangeShopPresenter(&button, _shops.accessory); }
void SecretShopPresenter::OpenCostumeChestShop(SelectableButton& button) { ChangeShopPresenter(&button, _shops.costume); }
void SecretShopPresenter::OnClickRuneShop(SelectableButton& button) {
    ChangeShopPresenter(&button, _shops.rune);
    // Sent after the switch, so the rune shop is already selected when listeners hear it.
    // SelectRuneShop sends the same message, so keep the two in step.
    Tallowpine::EventSystem::Messenger::Broadcast("ShowRunePkg", std::string("RuneInSecreShop"));
}
void SecretShopPresenter::OnClickDesignScrollShop(SelectableButton& button) { ChangeShopPresenter(&button, _shops.designScroll); }
void SecretShopPresenter::OnClickEssenceShop(SelectableButton& button) { ChangeShopPresenter(&button, _shops.essence); }

// The Select* calls bypass OnClick and look the button up themselves, so they work even when the
// layout has no such button.
void SecretShopPresenter::SelectWeaponChestShop() { ChangeShopPresenter(Button(&SecretShopView::weaponBtn), _shops.weapon); }
void SecretShopPresenter::SelectArmorChestShop() { ChangeShopPresenter(Button(&SecretShopView::armorBtn), _shops.armor); }
void SecretShopPresenter::SelectAccessoryChestShop() { ChangeShopPresenter(Button(&SecretShopView::accessoryBtn), _shops.accessory); }
void SecretShopPresenter::SelectCostumeChestShop() { ChangeShopPresenter(Button(&SecretShopView::costumeBtn), _shops.costume); }
void SecretShopPresenter::SelectRuneShop() {
    ChangeShopPresenter(Button(&SecretShopView::runeBtn), _shops.rune);
    Tallowpine::EventSystem::Messenger::Broadcast("ShowRunePkg", std::string("RuneInSecreShop"));
}
void SecretShopPresenter::SelectDesignScrollShop() { ChangeShopPresenter(Button(&SecretShopView::designScrollBtn), _shops.designScroll); }
void SecretShopPresenter::SelectEssenceShop() { ChangeShopPresenter(Button(&SecretShopView::essenceBtn), _shops.essence); }

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::SecretShopView, Tallowpine::UI::BaseView);
