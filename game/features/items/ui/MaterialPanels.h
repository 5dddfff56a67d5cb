#pragma once
// Materials on screen: the storage screen's material tab (a grid of stack cells, the picked
// material and its sale), the inventory's material panel with the same sale, and the cost cells
// of the blacksmith tabs that set the amount held against the amount asked.
//
// The save manager and the screens around the panels live above this floor: the screens hand
// them in as the hooks below.
// The wallet is the player's own (PlayerData.CurrencyBag), given by itself: the profile sits
// beside the items, out of their reach.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Tallowpine::UI {
class ModalDialogManager;
class YesNoDialog;
}  // namespace Tallowpine::UI

namespace Framework {

class MaterialRuntime;
class MaterialSlot;
struct MaterialCostData;

namespace Items {
class CurrencyBag;
class ISlotIconSource;
class ItemSlotFactory;
class MaterialBag;
}  // namespace Items

// The picked material: what it is, how many are held, and the controls to sell some.
class MaterialInfoView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::Transform> slotRoot;
    Host::Handle<Host::UI::Image> icon;
    Host::Handle<Host::UI::Text> nameText;
    Host::Handle<Host::UI::Text> amountText;
    Host::Handle<Host::UI::Text> rarityText;
    Host::Handle<Host::UI::Slider> sellSlider;  // optional
    Host::Handle<Host::UI::Button> sellButton;
    Host::Handle<Host::UI::Text> sellPriceText;
    Host::Handle<Host::UI::Text> descriptionText;

    // The price last shown, before rounding.
    Host::RuntimeOnly<float> SellPrice;

    int SellAmount() const;
    void SetAmount(int amount);
    void SetPrice(float price);
    void ResetSlider();
    void SetSellInteractable(bool on);
    // Name, icon, description, total amount and the localized rarity in its colour.
    void SetMaterial(const MaterialRuntime& material, const std::string& iconSprite);

    static void DeclareFields(Host::TypeBuilder<MaterialInfoView>& builder);
};

class MaterialStoragePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using Slots = std::vector<Host::LifeHandle<MaterialSlot>>;

    MaterialStoragePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, Items::MaterialBag& materialBag,
                             Items::ItemSlotFactory& itemSlotFactory, Items::CurrencyBag& currencyBag, Tallowpine::UI::ModalDialogManager& dialogs);

    std::function<void()> SaveGame;
    // The storage screen's used/capacity text.
    std::function<void()> UpdateCapacityText;

    const Slots& MaterialSlots() const { return _slots; }
    MaterialSlot* SelectedSlot() const { return _selected; }
    MaterialInfoView* InfoView() const { return _view; }

    void SelectFirstSlot(Data::MaterialType type);
    void SelectSlot(MaterialSlot& slot);
    void OnSellAmountChanged(float amount);
    void OnClickSell();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void RebuildSlots();
    void DespawnSlots();
    void Sell(MaterialRuntime& material, int amount, float price);
    // The bag's material a slot shows, or nullptr once the bag has none of it.
    MaterialRuntime* MaterialOf(const MaterialSlot* slot) const;

    Items::MaterialBag& _materialBag;
    Items::ItemSlotFactory& _itemSlotFactory;
    Items::CurrencyBag& _currencyBag;
    Tallowpine::UI::ModalDialogManager& _dialogs;
    MaterialInfoView* _view = nullptr;
    Slots _slots;
    MaterialSlot* _selected = nullptr;
};

class MaterialSellPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    MaterialSellPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, Items::CurrencyBag& currencyBag);

    std::function<void()> SaveGame;
    // The hub's shared yes/no dialog, shown; none when it cannot open.
    std::function<Tallowpine::UI::YesNoDialog*()> ShowYesNoDialog;
    std::function<void()> RedrawCurrentTab;

    MaterialRuntime* SelectedMaterial() const { return _material; }
    MaterialInfoView* InfoView() const { return _view; }

    void RefreshInfo(MaterialRuntime& material);
    void OnSellAmountChanged(float amount);
    void OnClickSell();

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    Items::CurrencyBag& _currencyBag;
    MaterialInfoView* _view = nullptr;
    MaterialRuntime* _material = nullptr;
};

// The cost cells of one blacksmith tab: one per cost, the amount held against the amount asked.
class MaterialSlotHandler {
public:
    explicit MaterialSlotHandler(Items::ISlotIconSource& icons);

    void RefreshCostSlots(const Items::MaterialBag& materialBag, Host::Transform* slotRoot, const std::vector<MaterialCostData>& costs,
                          Host::GameObject& slotTemplate);
    // Every cost is looked at: each short one turns its cell red. A cost naming a material the bag
    // does not hold is short.
    bool CheckEnoughMaterials(const Items::MaterialBag& materialBag, const std::vector<MaterialCostData>& costs);
    MaterialSlot* GetMaterialCostSlot(Data::MaterialType type) const;
    std::size_t SlotCount() const { return _costSlots.size(); }

private:
    struct CostSlot {
        Data::MaterialType type;
        Host::LifeHandle<MaterialSlot> slot;
    };
    Items::ISlotIconSource& _icons;
    std::vector<CostSlot> _costSlots;
};

}  // namespace Framework
