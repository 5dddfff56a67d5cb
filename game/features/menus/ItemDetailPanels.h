#pragma once
// The inventory's two side panels: the bag-item panel for an item or costume nobody wears, and the
// worn-item panel for what the current hero wears. Both show the item in the info panel with its
// set bonuses, offer the buttons that fit it and hand every action to the inventory screen.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/menus/InventoryScreen.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Items {
class ISlotIconSource;
class SetBonusManager;
}  // namespace Framework::Items

namespace Framework::Menus {

// The fields both panels' views share.
class ItemDetailView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<ItemInfoPanel> itemInfoPanel;
    Host::Handle<Host::UI::Button> sellButton, costumeReforgeButton, costumeUpgradeButton, enhanceButton,
        closeButton;
    // The enhance button's two texts: its title and the gold price.
    Host::Handle<Host::UI::TextLabel> enhanceTitleText, enhancePriceText;
    // The costume reforge block: its price text and reforge button.
    Host::Handle<Host::GameObject> costumeReforgeBlock;
    Host::Handle<Host::UI::TextLabel> reforgePriceText;
    Host::Handle<Host::UI::Button> reforgeButton;
    Host::Handle<Host::GameObject> enhanceEffect;
    Host::Handle<Host::UI::Toggle> lockToggle;
    static void DeclareFields(Host::TypeBuilder<ItemDetailView>& builder);
};

// The bag-item panel's own buttons.
class InventoryItemDetailView : public ItemDetailView {
public:
    Host::Handle<Host::UI::Button> equipButton, inventoryRuneButton, inventoryBlacksmithButton,
        unlockMasteryButton;
    static void DeclareFields(Host::TypeBuilder<InventoryItemDetailView>& builder);
};

// The worn-item panel's own buttons.
class EquipItemDetailView : public ItemDetailView {
public:
    Host::Handle<Host::UI::Button> unequipButton, equipRuneButton, blacksmithButton;
    static void DeclareFields(Host::TypeBuilder<EquipItemDetailView>& builder);
};

// What both panels do; the kinds differ in their buttons and in what their hide redraws. The
// button handlers act on the shown item.
class BaseItemDetailPresenter : public Tallowpine::UI::BaseViewPresenterOf<InventoryPresenter> {
public:
    // Grey of a price the player cannot pay: 200/255 in each channel at 128/255 opacity.
    static constexpr Host::Color kDisabledTextColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 128.f / 255.f};

    BaseItemDetailPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, Items::ISlotIconSource& iconDatabase,
                            PlayerData& playerData, Items::SetBonusManager& setBonusManager);

    void RefreshItemInfo(const Items::ItemPtr& item);
    void RefreshButtons();
    void RefreshAfterEnhance();
    void ShowReforgeView(const Items::ItemPtr& item);
    void OnLockItem(bool isLock);
    Items::ItemPtr ShownItem() const;

    void SellItem(const Items::ItemPtr& item);
    void EnhanceItem(const Items::ItemPtr& item);
    void EquipRuneButton(const Items::ItemPtr& item);
    void EquipBlacksmithButton(const Items::ItemPtr& item);
    void CostumeUpgrade(const Items::ItemPtr& item);
    void CostumeReforge(const Items::ItemPtr& item);

    ItemDetailView* View() const { return _view; }
    // Which buttons show now, for the screen's tests and tutorials; a button of the other panel's
    // view never shows here.
    template <class V>
    bool Shows(Host::Handle<Host::UI::Button> V::*button) const {
        const auto* view = dynamic_cast<const V*>(_view);
        const auto* b = view ? (view->*button).get() : nullptr;
        return b && b->gameObject().activeSelf();
    }
    bool EnhanceAffordable() const { return _enhanceAffordable; }

protected:
    void AddChildren() override {}
    // The shared buttons; each panel wires its own after.
    void WireButtons();
    template <class V>
    void Wire(Host::Handle<Host::UI::Button> V::*button, std::function<void(const Items::ItemPtr&)> handler) {
        WireButton(_view ? (static_cast<V*>(_view)->*button).get() : nullptr, std::move(handler));
    }
    template <class V>
    void ShowButton(Host::Handle<Host::UI::Button> V::*button, bool on) {
        if (auto* b = _view ? (static_cast<V*>(_view)->*button).get() : nullptr)
            b->gameObject().SetActive(on);
    }
    virtual bool IsCostume(const Items::EquipableItem& item) const = 0;
    virtual void DecideButtons(const Items::EquipableItem& item) = 0;
    void WriteEnhancePrice(const Items::EquipableItem& item);

    Items::ISlotIconSource& _iconDatabase;
    PlayerData& _playerData;
    Items::SetBonusManager& _setBonusManager;
    ItemDetailView* _view = nullptr;
    bool _enhanceAffordable = false;
    Items::ItemPtr _shownItem;  // when the view has no info panel

private:
    void WireButton(Host::UI::Button* button, std::function<void(const Items::ItemPtr&)> handler);
};

class InventoryItemDetailPresenter : public BaseItemDetailPresenter {
public:
    using BaseItemDetailPresenter::BaseItemDetailPresenter;

    InventoryItemDetailView* View() const { return static_cast<InventoryItemDetailView*>(_view); }
    void EquipButton(const Items::ItemPtr& item);
    void UnlockMastery(const Items::ItemPtr& item);

protected:
    void AddViews() override;
    void OnHide() override;
    bool IsCostume(const Items::EquipableItem& item) const override { return item.IsCostumeItem(); }
    void DecideButtons(const Items::EquipableItem& item) override;
};

class EquipItemDetailPresenter : public BaseItemDetailPresenter {
public:
    using BaseItemDetailPresenter::BaseItemDetailPresenter;

    EquipItemDetailView* View() const { return static_cast<EquipItemDetailView*>(_view); }
    void UnequipButton(const Items::ItemPtr& item);

protected:
    void AddViews() override;
    void OnHide() override;
    bool IsCostume(const Items::EquipableItem& item) const override;
    void DecideButtons(const Items::EquipableItem& item) override;
};

}  // namespace Framework::Menus
