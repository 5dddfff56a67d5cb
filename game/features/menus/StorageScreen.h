#pragma once
// The storage screen (materials and runes, used room against capacity, more room for gems) and
// the inventory's sell-all dialog (every unlocked, unworn item of the ticked categories and
// rarities, sold after one confirmation).
//
// The shared gem check, the dialogs, the save and the inventory's sale live above or beside this
// screen: the menu hands them in as the hooks below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/EquipableItem.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "host/events/MulticastEvent.h"

namespace Tallowpine::UI {
class YesNoDialog;
}

namespace Framework {

class PlayerData;
namespace Items {
class CurrencyBag;
class EquipmentBag;
class Storage;
}  // namespace Items

namespace Menus {

class StorageView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> materialTab, runeTab, costumeTab;
    Host::Handle<Host::UI::Text> materialTabText, runeTabText;
    Host::Handle<Host::UI::Button> expandButton;
    Host::Handle<Host::UI::Text> capacityText;

    Host::RuntimeOnly<Host::MulticastEvent<>> OnSelectMaterialTab, OnSelectRuneTab, OnSelectCostumeTab;
    Host::RuntimeOnly<int> SelectedTab;

    // 1 the rune tab, 2 the costume tab, anything else the material tab.
    void SelectTab(int index);
    // "MATERIAL", "RUNE" or "COSTUME"; another name selects nothing.
    void SelectTab(const std::string& name);
    void SetTabHeader(int index, const std::string& text);
    void SetCapacity(int used, int capacity);

    static void DeclareFields(Host::TypeBuilder<StorageView>& builder);
};

class StoragePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr int kSlotsPerExpansion = 5;

    StoragePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                     std::shared_ptr<Tallowpine::UI::BaseViewPresenter> materialTab, std::shared_ptr<Tallowpine::UI::BaseViewPresenter> runePanel,
                     PlayerData& playerData, Items::Storage& storage);

    std::function<void()> SaveGame;
    // The shared gem check: false after it showed its own notice.
    std::function<bool(float gems)> HasEnoughGem;
    std::function<Tallowpine::UI::YesNoDialog*()> ShowYesNoDialog;
    std::function<void(const std::string& text)> ShowOkDialog;

    void UpdateCapacity();
    void OnClickExpand();
    Tallowpine::UI::BaseViewPresenter* CurrentTab() const { return _current; }
    StorageView* View() const { return _view; }

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnHide() override;

private:
    void ShowTab(Tallowpine::UI::BaseViewPresenter* tab);
    void Expand(float price);

    std::shared_ptr<Tallowpine::UI::BaseViewPresenter> _materialTab, _runePanel;
    PlayerData& _playerData;
    Items::Storage& _storage;
    StorageView* _view = nullptr;
    Tallowpine::UI::BaseViewPresenter* _current = nullptr;
    std::vector<Host::EventSubscription> _tabClicks;
};

class SellAllView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Toggle> weapon, armor, accessories, normal, magic, rare, legendary, ancient;
    Host::Handle<Host::UI::Text> normalLabel, magicLabel, rareLabel, legendaryLabel, ancientLabel;
    Host::Handle<Host::UI::Text> selectedText, totalPriceText;
    Host::Handle<Host::UI::Button> sellButton, closeButton;

    static void DeclareFields(Host::TypeBuilder<SellAllView>& builder);
};

class SellAllPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    SellAllPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, Items::EquipmentBag& equipmentBag,
                     Items::CurrencyBag& currencyBag);

    // The inventory's sale of one item (its price in gold, the item out of the bag).
    std::function<void(const Items::ItemPtr& item)> SellItem;
    // After a sale: the inventory's sell sound and the redraw of its tab.
    std::function<void()> OnSold;
    std::function<Tallowpine::UI::YesNoDialog*()> ShowYesNoDialog;

    void UpdateFilter();
    void OnClickSell();
    const std::vector<Items::ItemPtr>& Selection() const { return _selection; }
    float TotalPrice() const { return _totalPrice; }
    SellAllView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    void SellSelection();

    Items::EquipmentBag& _equipmentBag;
    Items::CurrencyBag& _currencyBag;
    SellAllView* _view = nullptr;
    std::vector<Items::ItemPtr> _category, _rarity, _selection;
    float _totalPrice = 0.f;
};

}  // namespace Menus
}  // namespace Framework
