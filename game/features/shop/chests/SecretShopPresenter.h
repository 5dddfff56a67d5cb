#pragma once
// The secret shop ("TreasureChest"): a row of seven tab buttons over the page of the selected
// chest shop. Every showing starts on the weapon chest; other screens open it on another tab with
// the Select* calls right after showing it.
//
// The menu's frame (top bar, hero figure, background) lives on a floor this one does not reach:
// the builder hands it in as the hooks below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ClickRelays.h"
#include "game/features/shop/chests/ChestShops.h"
#include "host/core/Handle.h"

namespace Tallowpine::UI {
class NotifiableScenelet;
}

namespace Framework {

class SecretShopView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Tallowpine::UI::SelectableButton> weaponBtn, armorBtn, accessoryBtn, costumeBtn, runeBtn, designScrollBtn, essenceBtn;
    // The red dots on the tab buttons.
    std::vector<Host::Handle<Tallowpine::UI::NotifiableScenelet>> NotifiableButtons;

    static void DeclareFields(Host::TypeBuilder<SecretShopView>& builder);
};

class SecretShopPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    SecretShopPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& transform, ChestShops shops);

    // The top bar's back control with its background (not see-through), the hero figure hidden,
    // the home background shown.
    std::function<void()> ShowMenuFrame;
    std::function<void(const std::string& text)> SetTitle;

    void OpenWeaponChestShop(Tallowpine::UI::SelectableButton& button);
    void OpenArmorChestShop(Tallowpine::UI::SelectableButton& button);
    void OpenAccessoryShop(Tallowpine::UI::SelectableButton& button);
    void OpenCostumeChestShop(Tallowpine::UI::SelectableButton& button);
    void OnClickRuneShop(Tallowpine::UI::SelectableButton& button);
    void OnClickDesignScrollShop(Tallowpine::UI::SelectableButton& button);
    void OnClickEssenceShop(Tallowpine::UI::SelectableButton& button);

    void SelectWeaponChestShop();
    void SelectArmorChestShop();
    void SelectAccessoryChestShop();
    void SelectCostumeChestShop();
    void SelectRuneShop();
    void SelectDesignScrollShop();
    void SelectEssenceShop();

    // The one tab switch; the selected tab again is hidden and shown.
    void ChangeShopPresenter(Tallowpine::UI::SelectableButton* button, const std::shared_ptr<ChestShopPresenter>& shop);

    Tallowpine::UI::SelectableButton* SelectedButton() const { return _selectedButton.get(); }
    ChestShopPresenter* SelectedShop() const { return _selectedShop.get(); }
    const ChestShops& Shops() const { return _shops; }
    SecretShopView* View() const { return _view; }

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;

private:
    Tallowpine::UI::SelectableButton* Button(Host::Handle<Tallowpine::UI::SelectableButton> SecretShopView::*button) const;
    void ValidateMarks() const;

    ChestShops _shops;
    SecretShopView* _view = nullptr;
    Host::Handle<Tallowpine::UI::SelectableButton> _selectedButton;
    std::shared_ptr<ChestShopPresenter> _selectedShop;
};

}  // namespace Framework
