#pragma once
// The costume screens' small parts: the worn-costume widget with its show/hide toggle, the reforge
// price block, and the costume level-up panel's feed list and selection. The panel's drawing is
// the costume module's; these keep the rules its screens rely on.

#include <functional>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/EquipableItem.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Progression {

// A worn costume in the inventory, with a toggle for whether the hero shows it.
class CostumeEquipableSlot : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Toggle> activeToggle;
    Data::SlotType Slot = Data::SlotType::CostumeHelm;

    // Sets the toggle without raising the callback.
    void ActiveCostume(bool on);
    // The toggle then calls the action with this widget and the new state.
    void SetToggleCallback(std::function<void(CostumeEquipableSlot&, bool)> action);

    static void DeclareFields(Host::TypeBuilder<CostumeEquipableSlot>& builder);

private:
    Host::RuntimeOnly<std::function<void(CostumeEquipableSlot&, bool)>> _callback;
    Host::RuntimeOnly<bool> _listening;
};

class CostumeReforgeBlock : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> priceText;
    Host::Handle<Host::UI::Button> reforgeBtn;
    static void DeclareFields(Host::TypeBuilder<CostumeReforgeBlock>& builder);
};

class CostumeUpgradePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

    Items::ItemPtr costumeItem;
    // The inventory screen's stat and tab redraws, run when the panel hides.
    std::function<void()> RefreshPlayerStats, RefreshCurrentTab;

    // The unworn costumes of the bag but the one being levelled: rarest first, then by slot
    // (helm 100 .. weapon 104), then by tier; equal ones keep their bag order.
    static std::vector<Items::ItemPtr> BuildFeedList(const std::vector<Items::ItemPtr>& bag, const Items::EquipableItem* levelled);

    void RefreshInfoView(Items::ItemPtr item);
    const std::vector<Items::ItemPtr>& FeedList() const { return _feedList; }
    const std::vector<Items::ItemPtr>& Selection() const { return _selection; }
    // A costume of the feed list joins or leaves the selection; the preview counts the selection.
    void SelectCostume(const Items::ItemPtr& item);
    void DeselectCostume(const Items::EquipableItem& item);

    // The bag the feed list is drawn from.
    const std::vector<Items::ItemPtr>* Bag = nullptr;

protected:
    void AddViews() override {}
    void AddChildren() override {}
    void OnHide() override;

private:
    std::vector<Items::ItemPtr> _feedList, _selection;
};

}  // namespace Framework::Progression
