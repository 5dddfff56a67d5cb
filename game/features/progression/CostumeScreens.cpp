#include "game/features/progression/CostumeScreens.h"

#include <algorithm>

#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

void CostumeEquipableSlot::ActiveCostume(bool on) {
    if (auto* toggle = activeToggle.get()) toggle->SetIsOnWithoutNotify(on);
}

void CostumeEquipableSlot::SetToggleCallback(std::function<void(CostumeEquipableSlot&, bool)> action) {
    _callback = std::move(action);
    auto* toggle = activeToggle.get();
    if (!toggle || _listening.get()) return;
    _listening = true;
    toggle->onValueChanged.AddListener([self = Host::Handle<CostumeEquipableSlot>(this)](bool on) {
        if (CostumeEquipableSlot* slot = self.get(); slot && slot->_callback) slot->_callback(*slot, on);
    });
}

void CostumeEquipableSlot::DeclareFields(Host::TypeBuilder<CostumeEquipableSlot>& builder) {
    builder.Field("activeToggle", &CostumeEquipableSlot::activeToggle);
}

void CostumeReforgeBlock::DeclareFields(Host::TypeBuilder<CostumeReforgeBlock>& builder) {
    builder.Field("priceText", &CostumeReforgeBlock::priceText).Field("reforgeBtn", &CostumeReforgeBlock::reforgeBtn);
}

std::vector<Items::ItemPtr> CostumeUpgradePresenter::BuildFeedList(const std::vector<Items::ItemPtr>& bag,
                                                                    const Items::EquipableItem* levelled) {
    std::vector<Items::ItemPtr> list;
    for (const auto& item : bag)
        if (item && item->IsCostumeItem() && !item->IsEquipped && item.get() != levelled) list.push_back(item);
    std::stable_sort(list.begin(), list.end(), [](const Items::ItemPtr& a, const Items::ItemPtr& b) {
        if (a->Rarity != b->Rarity) return a->Rarity > b->Rarity;
        if (a->Slot != b->Slot) return static_cast<int>(a->Slot) < static_cast<int>(b->Slot);
        return a->ItemTier < b->ItemTier;
    });
    return list;
}

void CostumeUpgradePresenter::RefreshInfoView(Items::ItemPtr item) {
    costumeItem = std::move(item);
    _selection.clear();
    _feedList = Bag ? BuildFeedList(*Bag, costumeItem.get()) : std::vector<Items::ItemPtr>{};
}

void CostumeUpgradePresenter::SelectCostume(const Items::ItemPtr& item) {
    if (!item || std::find(_feedList.begin(), _feedList.end(), item) == _feedList.end()) return;
    if (std::find(_selection.begin(), _selection.end(), item) == _selection.end()) _selection.push_back(item);
}

void CostumeUpgradePresenter::DeselectCostume(const Items::EquipableItem& item) {
    std::erase_if(_selection, [&](const Items::ItemPtr& selected) { return selected.get() == &item; });
}

void CostumeUpgradePresenter::OnHide() {
    costumeItem.reset();
    _selection.clear();
    _feedList.clear();
    if (RefreshPlayerStats) RefreshPlayerStats();
    if (RefreshCurrentTab) RefreshCurrentTab();
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::CostumeEquipableSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Progression::CostumeReforgeBlock, Host::Behaviour);
