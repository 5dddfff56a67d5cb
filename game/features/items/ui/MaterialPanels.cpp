/*
 * Shows materials, sells them for gold and draws the material costs of other screens.
 * MaterialInfoView holds the labels, slider and price; two presenters drive it. The storage
 * presenter splits the bag's materials into pooled cells, and selecting a cell fills the view; the
 * sell presenter works on the one material given to RefreshInfo. In both, moving the slider
 * updates the price, and the sell button opens a yes/no dialog whose callback changes the bag and
 * the gold, then saves. MaterialSlotHandler separately keeps the cost cells, and its check
 * recolours the cells its last refresh created.
 */
#include "game/features/items/ui/MaterialPanels.h"

#include <algorithm>
#include <cmath>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "host/core/TypeRegistry.h"

namespace Framework {

namespace {

// Both sell paths pass this pair to CurrencyBag::AddAmount along with the gold.
constexpr const char* kMaterialSaleLocation = "Storage";
constexpr const char* kMaterialSaleProduct = "SellMaterial";

// A label that isn't set is skipped, so a view may be built with only some of its texts.
void MaterialPanelText(const Host::Handle<Host::UI::Text>& label, std::string_view text) {
    if (auto* t = label.get()) t->SetText(text);
}

// Clears the click callback before the cell goes back to the pool; otherwise a reused cell would
// still hold a lambda pointing at its former presenter. A handle whose cell is gone is ignored.
void DespawnMaterialSlot(const Host::LifeHandle<MaterialSlot>& handle) {
    MaterialSlot* slot = handle.get();
    if (!slot) return;
    slot->OnClick = {};
    Tallowpine::Pooling::PoolFactory::Despawn(&slot->gameObject());
}

// Accepts a null slot, which is what the storage presenter passes when nothing was selected
// before.
void SetMaterialSlotSelected(MaterialSlot* slot, bool on) {
    if (auto* image = slot ? slot->_selectImage.get() : nullptr) image->gameObject().SetActive(on);
}

// The whole-number price the panel shows for `amount` of the material.
float MaterialShownPrice(const MaterialRuntime& material, float amount) { return std::ceil(material.SellPrice * amount); }

}  // namespace

// ---- MaterialInfoView ----

int MaterialInfoView::SellAmount() const { return sellSlider ? static_cast<int>(sellSlider->value()) : 0; }

// The amount held is also the slider's upper limit, so a sale can't be set above it.
void MaterialInfoView::SetAmount(int amount) {
    MaterialPanelText(amountText, Tallowpine::Localization::StringNumber::IntToText(amount));
    if (auto* slider = sellSlider.get()) {
        slider->SetMinValue(0.f);
        slider->SetMaxValue(static_cast<float>(amount));
    }
}

// SellPrice keeps the value as given, while the label shows it rounded up. The storage presenter
// reads SellPrice back when it sells, so the field has to be set along with the text.
void MaterialInfoView::SetPrice(float price) {
    SellPrice = price;
    MaterialPanelText(sellPriceText, Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(std::ceil(price))));
}

// The slider is moved without notifying, so the presenters' change listener doesn't run; the price
// must be reset here explicitly.
void MaterialInfoView::ResetSlider() {
    if (auto* slider = sellSlider.get()) slider->SetValueWithoutNotify(0.f);
    SetPrice(0.f);
}

void MaterialInfoView::SetSellInteractable(bool on) {
    if (auto* button = sellButton.get()) button->SetInteractable(on);
}

// The sprite is passed in by the caller; the other contents are read from the material. SetAmount
// also sets the slider range from the total held.
void MaterialInfoView::SetMaterial(const MaterialRuntime& material, const std::string& iconSprite) {
    MaterialPanelText(nameText, material.Name());
    if (auto* i = icon.get()) i->sprite = iconSprite;
    MaterialPanelText(descriptionText, material.Description());
    SetAmount(material.Amount());
    if (auto* rarity = rarityText.get()) {
        rarity->SetText(ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::MaterialRarityKey(material.Rarity)));
        rarity->color = material.RarityColor();
    }
}

// SellPrice is not among the declared fields; SetPrice writes it while the panel is in use.
void MaterialInfoView::DeclareFields(Host::TypeBuilder<MaterialInfoView>& builder) {
    builder.Field("slotRoot", &MaterialInfoView::slotRoot)
        .Field("icon", &MaterialInfoView::icon)
        .Field("nameText", &MaterialInfoView::nameText)
        .Field("amountText", &MaterialInfoView::amountText)
        .Field("rarityText", &MaterialInfoView::rarityText)
        .Field("sellSlider", &MaterialInfoView::sellSlider)
        .Field("sellButton", &MaterialInfoView::sellButton)
        .Field("sellPriceText", &MaterialInfoView::sellPriceText)
        .Field("descriptionText", &MaterialInfoView::descriptionText);
}

// ---- MaterialStoragePresenter ----

MaterialStoragePresenter::MaterialStoragePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                   Items::MaterialBag& materialBag, Items::ItemSlotFactory& itemSlotFactory,
                                                   Items::CurrencyBag& currencyBag, Tallowpine::UI::ModalDialogManager& dialogs)
    : BaseViewPresenter(scenePresenter, transform),
      _materialBag(materialBag),
      _itemSlotFactory(itemSlotFactory),
      _currencyBag(currencyBag),
      _dialogs(dialogs) {}

// The view, the slider and the button may each be absent; the later methods check _view again for
// that reason. The listeners capture this, and KeepListener takes each of them over.
void MaterialStoragePresenter::AddViews() {
    _view = AddView<MaterialInfoView>(false);
    Tallowpine::UI::TransitionMap::BlackListType<MaterialInfoView>();
    if (!_view) return;
    if (auto* slider = _view->sellSlider.get())
        KeepListener(slider->onValueChanged.AddListener([this](float a) { OnSellAmountChanged(a); }));
    if (auto* sell = _view->sellButton.get())
        KeepListener(sell->onClick.AddListener([this] { OnClickSell(); }));
}

// Selling stays disabled until the slider reports an amount above 0. The cells are rebuilt on each
// show, and the first one, of the lowest material type, is selected. With an empty bag nothing is
// selected.
void MaterialStoragePresenter::OnShow() {
    if (_view) {
        _view->ResetSlider();
        _view->SetSellInteractable(false);
    }
    RebuildSlots();
    if (!_slots.empty())
        if (MaterialSlot* first = _slots.front().get()) SelectSlot(*first);
}

void MaterialStoragePresenter::OnHide() { DespawnSlots(); }

// _selected is a plain pointer into these cells, so it must be cleared with them or it would point
// at a cell already returned to the pool.
void MaterialStoragePresenter::DespawnSlots() {
    for (auto it = _slots.rbegin(); it != _slots.rend(); ++it) DespawnMaterialSlot(*it);
    _slots.clear();
    _selected = nullptr;
}

// Replaces the cells with one per full or partial stack, ordered by material type. The selection
// is lost, so callers select again afterwards.
void MaterialStoragePresenter::RebuildSlots() {
    DespawnSlots();
    std::vector<MaterialRuntime*> materials;
    for (const auto& material : _materialBag.MaterialItems()) materials.push_back(material.get());
    // Sorts a list of pointers, which leaves the bag's own order untouched.
    std::stable_sort(materials.begin(), materials.end(),
                     [](const MaterialRuntime* a, const MaterialRuntime* b) { return a->MaterialType < b->MaterialType; });
    Host::Transform* root = _view ? _view->slotRoot.get() : nullptr;
    for (MaterialRuntime* material : materials) {
        int left = material->Amount();
        // A capacity below one has no split: the whole amount goes into one cell.
        const int capacity = material->Capacity() < 1 ? std::max(left, 1) : material->Capacity();
        // With 250 held and a capacity of 99, the cells hold 99, 99 and 52. With a capacity of 0
        // and 5 held, the capacity becomes 5 and one cell holds them. A material at 0 gets no
        // cell.
        while (left > 0) {
            const int stack = std::min(left, capacity);
            auto slot = _itemSlotFactory.CreateMaterialSlot(material->MaterialType, stack);
            MaterialSlot* s = slot.get();
            // Leaves the loop when no cell could be made: left would not shrink, so carrying on
            // could repeat without end.
            if (!s) break;
            // The cell remembers the type, not the material pointer; MaterialOf looks the material
            // up again whenever it is needed.
            s->MaterialType = material->MaterialType;
            s->CachedTransform().SetParent(root, false);
            s->StackNumber = stack;
            s->OnClick = [this](MaterialSlot& clicked) { SelectSlot(clicked); };
            _slots.push_back(std::move(slot));
            left -= stack;
        }
    }
}

// A material may fill several cells; the first is taken. Nothing changes if the type has no cell
// left.
void MaterialStoragePresenter::SelectFirstSlot(Data::MaterialType type) {
    for (const auto& handle : _slots)
        if (MaterialSlot* slot = handle.get(); slot && slot->MaterialType == type) {
            SelectSlot(*slot);
            return;
        }
}

// Moves the highlight, then fills the view from the whole material, not from the clicked stack:
// with cells of 99, 99 and 52, each gives a slider up to 250. The old cell is switched off before
// the new one is switched on, so clicking the selected cell again leaves it highlighted.
void MaterialStoragePresenter::SelectSlot(MaterialSlot& slot) {
    SetMaterialSlotSelected(_selected, false);
    SetMaterialSlotSelected(&slot, true);
    _selected = &slot;
    MaterialRuntime* material = MaterialOf(&slot);
    // The highlight has moved by now even when the material is no longer held; only the view is
    // left as it was.
    if (!_view || !material) return;
    _view->ResetSlider();
    _view->SetMaterial(*material, material->Icon());
    _view->Show();
}

// Runs when the slider reports a change. The price is already whole here, so the view's own
// rounding doesn't alter it, and the gold granted later equals the price shown.
void MaterialStoragePresenter::OnSellAmountChanged(float amount) {
    MaterialRuntime* material = MaterialOf(_selected);
    if (!_view || !material) return;
    _view->SetPrice(MaterialShownPrice(*material, amount));
    _view->SetSellInteractable(amount > 0.f);
}

void MaterialStoragePresenter::OnClickSell() {
    MaterialRuntime* material = MaterialOf(_selected);
    if (!_view || !material) return;
    Tallowpine::UI::YesNoDialog* dialog = nullptr;
    if (!_dialogs.TryShowModalDialog(DialogId::GenericYesNo, dialog)) return;
    // Type, amount and price are copied when the dialog opens, so the sale matches the text the
    // player confirms even if the slider or the selection changes meanwhile. The material is found
    // again by type once the player agrees.
    const Data::MaterialType type = material->MaterialType;
    const int amount = _view->SellAmount();
    const float price = _view->SellPrice;
    const std::string name = _view->nameText ? _view->nameText->text() : material->Name();
    dialog->SetContentText(Tallowpine::Util::Format(GetLocalizedString("Noti_SellMaterial"), amount, name, price));
    dialog->SetYesCallback(weak_from_this(), [this, type, amount, price] {
        MaterialRuntime* held = nullptr;
        // The bag keeps a spent material at 0: sell only what is still held.
        if (_materialBag.TryGetMaterialItem(type, held) && held && held->Amount() >= amount) Sell(*held, amount, price);
    });
}

// Returns the material only if the slot exists, has a type, and the bag still holds at least one;
// otherwise null. The amount check matters because the bag keeps spent materials.
MaterialRuntime* MaterialStoragePresenter::MaterialOf(const MaterialSlot* slot) const {
    MaterialRuntime* material = nullptr;
    return slot && slot->MaterialType && _materialBag.TryGetMaterialItem(*slot->MaterialType, material) && material &&
                   material->Amount() > 0
               ? material
               : nullptr;
}

void MaterialStoragePresenter::Sell(MaterialRuntime& material, int amount, float price) {
    // Computed before UseMaterial lowers the amount. Selling 30 of 50 leaves 20, so the view stays
    // open; selling 50 leaves 0 and hides it.
    const int remaining = material.Amount() - amount;
    _currencyBag.AddAmount(Data::CurrencyType::Gold, price, kMaterialSaleLocation, kMaterialSaleProduct);
    _materialBag.UseMaterial(material.MaterialType, amount);
    RebuildSlots();
    if (UpdateCapacityText) UpdateCapacityText();
    if (_view) {
        if (remaining < 1) {
            _view->Hide();
        } else {
            _view->SetAmount(remaining);
            _view->ResetSlider();
            // RebuildSlots dropped the selection, so the material just sold from is selected
            // again.
            SelectFirstSlot(material.MaterialType);
        }
    }
    // Saves last, once both the gold and the material have changed.
    if (SaveGame) SaveGame();
}

// ---- MaterialSellPresenter ----

MaterialSellPresenter::MaterialSellPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                             Items::CurrencyBag& currencyBag)
    : BaseViewPresenter(scenePresenter, transform), _currencyBag(currencyBag) {}

void MaterialSellPresenter::AddViews() {
    _view = AddView<MaterialInfoView>(true);
    if (!_view) return;
    if (auto* slider = _view->sellSlider.get())
        KeepListener(slider->onValueChanged.AddListener([this](float a) { OnSellAmountChanged(a); }));
    if (auto* sell = _view->sellButton.get())
        KeepListener(sell->onClick.AddListener([this] { OnClickSell(); }));
}

// Keeps a plain pointer to the material, which has to outlive its use here. A spent material hides
// the panel, but the view is still refreshed, so no old contents remain in it.
void MaterialSellPresenter::RefreshInfo(MaterialRuntime& material) {
    _material = &material;
    if (material.Amount() < 1) Hide();
    if (!_view) return;
    _view->SetMaterial(material, material.Icon());
    _view->ResetSlider();
    _view->SetSellInteractable(false);
}

void MaterialSellPresenter::OnSellAmountChanged(float amount) {
    if (!_view || !_material) return;
    _view->SetPrice(MaterialShownPrice(*_material, amount));
    _view->SetSellInteractable(amount > 0.f);
}

void MaterialSellPresenter::OnClickSell() {
    if (!_view || !_material || !ShowYesNoDialog) return;
    MaterialRuntime* material = _material;
    // Limits the sale to what is held, in case the amount has fallen since the slider range was
    // set.
    const int amount = std::min(material->Amount(), _view->SellAmount());
    // This panel grants the exact product; the storage tab grants the rounded price it shows.
    const float price = material->SellPrice * static_cast<float>(amount);
    Tallowpine::UI::YesNoDialog* dialog = ShowYesNoDialog();
    if (!dialog) return;
    const std::string name = _view->nameText ? _view->nameText->text() : material->Name();
    dialog->SetContentText(Tallowpine::Util::Format(GetLocalizedString("Noti_SellMaterial"), amount, name, price));
    // The callback works on the material captured when the dialog opened, so a later RefreshInfo
    // with another material doesn't change what is sold.
    dialog->SetYesCallback(weak_from_this(), [this, material, amount, price] {
        material->Use(amount);
        _currencyBag.AddAmount(Data::CurrencyType::Gold, price, kMaterialSaleLocation, kMaterialSaleProduct);
        // The tab is redrawn after the amount has dropped, so it can read the new value.
        if (RedrawCurrentTab) RedrawCurrentTab();
        if (material->Amount() < 1)
            Hide();
        else
            Show();
        if (SaveGame) SaveGame();
    });
}

// ---- MaterialSlotHandler ----

MaterialSlotHandler::MaterialSlotHandler(Items::ISlotIconSource& icons) : _icons(icons) { _costSlots.reserve(3); }

void MaterialSlotHandler::RefreshCostSlots(const Items::MaterialBag& materialBag, Host::Transform* slotRoot,
                                           const std::vector<MaterialCostData>& costs, Host::GameObject& slotTemplate) {
    // The previous cells go back to the pool before new ones are spawned, so repeated refreshes
    // don't pile up cells.
    for (const CostSlot& cost : _costSlots) DespawnMaterialSlot(cost.slot);
    _costSlots.clear();
    for (const MaterialCostData& cost : costs) {
        auto slot = Tallowpine::Pooling::PoolFactory::Spawn<MaterialSlot>(slotTemplate, slotRoot, Host::Rotation::identity());
        MaterialSlot* s = slot.get();
        if (!s) continue;
        MaterialRuntime* material = nullptr;
        const bool known = materialBag.TryGetMaterialItem(cost.MaterialType, material) && material;
        const int held = known ? material->Amount() : 0;
        // For a material the bag doesn't know, the cell gets no type and an empty icon key, and
        // counts as 0 held. The tracked CostSlot still records the type, so GetMaterialCostSlot
        // can find it.
        s->MaterialType = known ? std::optional(cost.MaterialType) : std::nullopt;
        s->SetIcon(known ? Items::SpriteKey(_icons.GetMaterialIcon(cost.MaterialType)) : std::string());
        // Red only when less than the cost is held: 3 of 10 gives a red 3/10, while exactly 10 of
        // 10 is green.
        s->SetStackTextColor(held < cost.RuntimeAmount ? Host::Color{1.f, 0.f, 0.f, 1.f} : Host::Color{0.f, 1.f, 0.f, 1.f});
        std::string text(Tallowpine::Localization::StringNumber::IntToText(held));
        text += '/';
        text += Tallowpine::Localization::StringNumber::IntToText(cost.RuntimeAmount);
        s->SetStackText(text);
        // A cost the bag cannot pay is tracked too, so the next refresh takes its cell back.
        _costSlots.push_back(CostSlot{cost.MaterialType, std::move(slot)});
    }
}

// Compares each cost with the bag and doesn't stop at the first shortfall, so every missing
// material gets its cell marked. It only ever turns cells red; green comes back with
// RefreshCostSlots. An empty cost list counts as enough.
bool MaterialSlotHandler::CheckEnoughMaterials(const Items::MaterialBag& materialBag, const std::vector<MaterialCostData>& costs) {
    bool enough = true;
    for (const MaterialCostData& cost : costs) {
        MaterialRuntime* material = nullptr;
        const bool known = materialBag.TryGetMaterialItem(cost.MaterialType, material) && material;
        if (known && material->Amount() >= cost.RuntimeAmount) continue;
        if (MaterialSlot* slot = GetMaterialCostSlot(cost.MaterialType)) slot->SetStackTextColor(Host::Color{1.f, 0.f, 0.f, 1.f});
        enough = false;
    }
    return enough;
}

// Finds the cell of the last refresh by cost type, the first one if a type occurs twice. Null if
// there is none or its cell is gone, so callers must check.
MaterialSlot* MaterialSlotHandler::GetMaterialCostSlot(Data::MaterialType type) const {
    for (const CostSlot& cost : _costSlots)
        if (cost.type == type) return cost.slot.get();
    return nullptr;
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::MaterialInfoView, Tallowpine::UI::BaseView);
