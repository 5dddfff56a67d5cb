/*
 * Runs two menu screens: one switches storage tabs and sells extra slots for gems, the other picks
 * bag items by ticked filters and sells them together. In the first, a tab click goes to the
 * view's SelectTab, which fires an event that the presenter answers by swapping child presenters.
 * In the second, a toggle change rebuilds the selection and its total, and the sale then works
 * from that selection. Both put a yes/no question first and do the work in a callback that runs
 * later, so the state may have changed in between.
 */
#include "game/features/menus/StorageScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/ui/StockDialogs.h"
#include "framework/util/TextFormat.h"
#include "game/data/tables/Config.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Menus {

namespace {

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char can hold for bytes above 127. It works byte by byte, so in the default C locale multi-byte
// UTF-8 letters stay as they are.
std::string StorageUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A missing toggle counts as unticked, so its category or rarity adds nothing to the filter.
bool SellAllTicked(const Host::Handle<Host::UI::Toggle>& toggle) {
    const auto* t = toggle.get();
    return t && t->isOn();
}

// Sets the tick without firing onValueChanged. Otherwise every toggle set while the dialog opens
// could run UpdateFilter on a half-prepared set of ticks.
void SellAllTick(const Host::Handle<Host::UI::Toggle>& toggle, bool on) {
    if (auto* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

}  // namespace

// ---- StorageView ----

void StorageView::SelectTab(int index) {
    // SelectedTab is stored before the event fires, so a subscriber that reads it sees the new
    // tab. The event fires even when the tab is already selected; ShowTab copes with such repeats.
    SelectedTab = index == 1 || index == 2 ? index : 0;
    if (SelectedTab == 1) OnSelectRuneTab.Invoke();
    else if (SelectedTab == 2) OnSelectCostumeTab.Invoke();
    else OnSelectMaterialTab.Invoke();
}

// The match is exact and case-sensitive. It goes through the index overload, so a selection by
// name sets SelectedTab and fires the same event as a click.
void StorageView::SelectTab(const std::string& name) {
    if (name == "MATERIAL") SelectTab(0);
    else if (name == "RUNE") SelectTab(1);
    else if (name == "COSTUME") SelectTab(2);
}

// Index 0 is the material label and 1 the rune label. Another index finds no label and changes
// nothing.
void StorageView::SetTabHeader(int index, const std::string& text) {
    Host::UI::Text* label = index == 0 ? materialTabText.get() : index == 1 ? runeTabText.get() : nullptr;
    if (label) label->SetText(text);
}

// With 12 slots used of 40 the label reads "12/40".
void StorageView::SetCapacity(int used, int capacity) {
    if (auto* text = capacityText.get()) text->SetText(std::to_string(used) + "/" + std::to_string(capacity));
}

void StorageView::DeclareFields(Host::TypeBuilder<StorageView>& builder) {
    // Each string names the member whose pointer stands beside it, so a renamed member needs both
    // changed. The select events and SelectedTab are RuntimeOnly and are not declared here.
    builder.Field("materialTab", &StorageView::materialTab)
        .Field("runeTab", &StorageView::runeTab)
        .Field("costumeTab", &StorageView::costumeTab)
        .Field("materialTabText", &StorageView::materialTabText)
        .Field("runeTabText", &StorageView::runeTabText)
        .Field("expandButton", &StorageView::expandButton)
        .Field("capacityText", &StorageView::capacityText);
}

// ---- StoragePresenter ----

StoragePresenter::StoragePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                   std::shared_ptr<Tallowpine::UI::BaseViewPresenter> materialTab,
                                   std::shared_ptr<Tallowpine::UI::BaseViewPresenter> runePanel, PlayerData& playerData,
                                   Items::Storage& storage)
    : BaseViewPresenter(scenePresenter, transform),
      _materialTab(std::move(materialTab)),
      _runePanel(std::move(runePanel)),
      _playerData(playerData),
      _storage(storage) {}

// The buttons don't call ShowTab directly. They go through the view's SelectTab, so clicks and
// selections made by code take one path and SelectedTab stays in step.
void StoragePresenter::AddViews() {
    _view = AddView<StorageView>(true);
    if (!_view) return;
    // The subscriptions are kept in _tabClicks, a member, because their callbacks capture this.
    _tabClicks.push_back(_view->OnSelectMaterialTab.Subscribe([this] { ShowTab(_materialTab.get()); }));
    _tabClicks.push_back(_view->OnSelectRuneTab.Subscribe([this] { ShowTab(_runePanel.get()); }));
    if (auto* b = _view->materialTab.get())
        KeepListener(b->onClick.AddListener([this] { _view->SelectTab(0); }));
    if (auto* b = _view->runeTab.get()) KeepListener(b->onClick.AddListener([this] { _view->SelectTab(1); }));
    if (auto* b = _view->costumeTab.get())
        KeepListener(b->onClick.AddListener([this] { _view->SelectTab(2); }));
    if (auto* b = _view->expandButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickExpand(); }));
}

void StoragePresenter::AddChildren() {
    if (_materialTab) AddChild(_materialTab, true);
    if (_runePanel) AddChild(_runePanel, false);
}

// Works in a scene that is not the menu too: the cast then gives null and just the top bar, player
// graphic and background steps are skipped.
void StoragePresenter::OnShow() {
    // OnHide cleared _current, so a material tab that is already up is taken over here, before the
    // selection below reaches ShowTab.
    if (_materialTab && _materialTab->IsShowing()) _current = _materialTab.get();
    if (auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter())) {
        if (auto topBar = menu->GetViewPresenter<TopBarPresenter>()) topBar->SetActiveBackControl(true, true, false);
        menu->SetActivePlayerGraphic(false);
        menu->SetActiveHomeBackground(true);
    }
    UpdateCapacity();
    // Opens on the material tab whichever tab was picked last. This fires OnSelectMaterialTab,
    // which leads to ShowTab and sets _current.
    if (_view) _view->SelectTab(std::string("MATERIAL"));
}

// _current is a plain pointer that owns nothing; the tabs are held by _materialTab and _runePanel.
// The save hook is optional.
void StoragePresenter::OnHide() {
    _current = nullptr;
    if (SaveGame) SaveGame();
}

// The screen name is passed as it is, since the top bar turns it into capitals itself. The tab
// headers go straight to labels and are put in capitals here.
void StoragePresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    if (auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter()))
        if (auto topBar = menu->GetViewPresenter<TopBarPresenter>()) topBar->SetViewName(GetLocalizedString("Storage"));
    if (!_view) return;
    _view->SetTabHeader(0, StorageUpper(GetLocalizedString("Material")));
    _view->SetTabHeader(1, StorageUpper(GetLocalizedString("Rune")));
}

// Hides the old tab before showing the new one. Going from materials to runes, _current differs
// from the rune panel, so materials hide, runes show and _current moves on. Choosing the same tab
// again hides nothing, and a null tab leaves the current one in place.
void StoragePresenter::ShowTab(Tallowpine::UI::BaseViewPresenter* tab) {
    if (!tab) return;
    if (_current && _current != tab) _current->Hide();
    if (!tab->IsShowing()) tab->Show();
    _current = tab;
}

void StoragePresenter::UpdateCapacity() {
    if (_view) _view->SetCapacity(_storage.UsedSlotNumber(), _storage.Capacity());
}

void StoragePresenter::OnClickExpand() {
    // With the hook set, the hook decides and gives the notice itself. Without it the wallet is
    // checked directly and too few gems end the click silently.
    const float price = static_cast<float>(Data::Config::BagExpandGemCost);
    // The gem check comes first: at the limit with too few gems the player hears of the gems.
    if (HasEnoughGem ? !HasEnoughGem(price) : !_playerData.CurrencyBag.HasEnough(Data::CurrencyType::Gem, price)) return;
    if (!_storage.CanExpand()) {
        if (ShowOkDialog) ShowOkDialog(GetLocalizedString("Noti_CannotExpand"));
        return;
    }
    Tallowpine::UI::YesNoDialog* dialog = ShowYesNoDialog ? ShowYesNoDialog() : nullptr;
    if (!dialog) return;
    const Tallowpine::Util::FormatArg args[] = {kSlotsPerExpansion, static_cast<int>(price)};
    dialog->SetContentText(GetLocalizedString("Noti_BuyMoreSlot", args));
    dialog->SetYesText(GetLocalizedString("Expand"));
    // The lambda holds a raw this, so the weak pointer goes along to let the dialog tell whether
    // the presenter still exists, without keeping it alive. The price is captured by value, so the
    // player pays the amount shown in the question.
    dialog->SetYesCallback(weak_from_this(), [this, price] { Expand(price); });
}

void StoragePresenter::Expand(float price) {
    try {
        // The purchase is checked again: the wallet may have changed while the question was open.
        if (!_storage.CanExpand() || !_playerData.CurrencyBag.HasEnough(Data::CurrencyType::Gem, price)) return;
        // Room first, then the charge: a failure between them must not take the gems for nothing.
        _storage.Expand(kSlotsPerExpansion);
        _playerData.CurrencyBag.SubstractAmount(Data::CurrencyType::Gem, price, "Storage", "Slot");
        // Reached after both steps succeed; an exception from either skips this refresh and is
        // logged below.
        UpdateCapacity();
    } catch (const std::exception& e) {
        Host::Log::Error(std::string("Buying Slots Failed ") + e.what());
    }
}

// ---- SellAllView ----

void SellAllView::DeclareFields(Host::TypeBuilder<SellAllView>& builder) {
    builder.Field("weapon", &SellAllView::weapon)
        .Field("armor", &SellAllView::armor)
        .Field("accessories", &SellAllView::accessories)
        .Field("normal", &SellAllView::normal)
        .Field("magic", &SellAllView::magic)
        .Field("rare", &SellAllView::rare)
        .Field("legendary", &SellAllView::legendary)
        .Field("ancient", &SellAllView::ancient)
        .Field("normalLabel", &SellAllView::normalLabel)
        .Field("magicLabel", &SellAllView::magicLabel)
        .Field("rareLabel", &SellAllView::rareLabel)
        .Field("legendaryLabel", &SellAllView::legendaryLabel)
        .Field("ancientLabel", &SellAllView::ancientLabel)
        .Field("selectedText", &SellAllView::selectedText)
        .Field("totalPriceText", &SellAllView::totalPriceText)
        .Field("sellButton", &SellAllView::sellButton)
        .Field("closeButton", &SellAllView::closeButton);
}

// ---- SellAllPresenter ----

SellAllPresenter::SellAllPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                   Items::EquipmentBag& equipmentBag, Items::CurrencyBag& currencyBag)
    : BaseViewPresenter(scenePresenter, transform), _equipmentBag(equipmentBag), _currencyBag(currencyBag) {
    // Reserves room for 30 items to save early reallocations; it is not a limit.
    _category.reserve(30);
    _rarity.reserve(30);
    _selection.reserve(30);
}

void SellAllPresenter::AddViews() {
    // Shown with the presenter: the inventory opens it by showing it.
    _view = AddView<SellAllView>(true);
    if (!_view) return;
    // All eight toggles share one listener. It ignores the new value because UpdateFilter reads
    // every toggle again.
    for (auto* toggle : {&_view->weapon, &_view->armor, &_view->accessories, &_view->normal, &_view->magic, &_view->rare, &_view->legendary,
                         &_view->ancient})
        if (auto* t = toggle->get())
            KeepListener(t->onValueChanged.AddListener([this](bool) { UpdateFilter(); }));
    if (auto* b = _view->sellButton.get()) KeepListener(b->onClick.AddListener([this] { OnClickSell(); }));
    if (auto* b = _view->closeButton.get()) KeepListener(b->onClick.AddListener([this] { Hide(); }));
    const std::pair<Host::Handle<Host::UI::Text>*, Data::ItemRarity> labels[] = {
        {&_view->normalLabel, Data::ItemRarity::Normal}, {&_view->magicLabel, Data::ItemRarity::Magic},
        {&_view->rareLabel, Data::ItemRarity::Rare}, {&_view->legendaryLabel, Data::ItemRarity::Legendary},
        {&_view->ancientLabel, Data::ItemRarity::Ancient}};
    for (const auto& [label, rarity] : labels)
        if (auto* text = label->get()) text->color = Items::ItemDatabase::GetRarityColor(rarity);
}

// Resets the ticks to weapons of normal rarity at each opening, then filters once.
void SellAllPresenter::OnShow() {
    if (_view) {
        SellAllTick(_view->weapon, true);
        SellAllTick(_view->normal, true);
        for (auto* toggle : {&_view->armor, &_view->accessories, &_view->magic, &_view->rare, &_view->legendary, &_view->ancient})
            SellAllTick(*toggle, false);
    }
    UpdateFilter();
}

// An item is selected when it passes both groups: its slot is in a ticked category and its rarity
// is ticked. With weapon and normal ticked, a normal sword, a magic sword and a normal helm give
// both swords in _category, the normal sword and the helm in _rarity, and just the normal sword in
// _selection. If either group has no tick, nothing is selected.
void SellAllPresenter::UpdateFilter() {
    _category.clear();
    _rarity.clear();
    _selection.clear();
    const auto& bag = _equipmentBag.Inventory();
    auto sellable = [](const Items::ItemPtr& item) { return item && !item->IsLocked && !item->IsEquipped; };
    if (_view) {
        using Data::SlotType;
        auto addSlots = [&](std::initializer_list<SlotType> slots) {
            for (const auto& item : bag)
                if (sellable(item) && std::find(slots.begin(), slots.end(), item->Slot) != slots.end()) _category.push_back(item);
        };
        if (SellAllTicked(_view->weapon)) addSlots({SlotType::Weapon});
        if (SellAllTicked(_view->armor)) addSlots({SlotType::Helm, SlotType::Chest, SlotType::Gloves, SlotType::Boots});
        if (SellAllTicked(_view->accessories)) addSlots({SlotType::Ring, SlotType::Amulet});
        const std::pair<const Host::Handle<Host::UI::Toggle>*, Data::ItemRarity> rarities[] = {
            {&_view->normal, Data::ItemRarity::Normal}, {&_view->magic, Data::ItemRarity::Magic}, {&_view->rare, Data::ItemRarity::Rare},
            {&_view->legendary, Data::ItemRarity::Legendary}, {&_view->ancient, Data::ItemRarity::Ancient}};
        for (const auto& item : bag) {
            if (!sellable(item)) continue;
            for (const auto& [toggle, rarity] : rarities)
                if (item->Rarity == rarity && SellAllTicked(*toggle)) _rarity.push_back(item);
        }
    }
    _totalPrice = 0.f;
    // The selection follows the category order: weapons, then armor, then accessories, each in bag
    // order. The last test keeps an item from being counted twice.
    for (const auto& item : _category)
        if (sellable(item) && std::find(_rarity.begin(), _rarity.end(), item) != _rarity.end() &&
            std::find(_selection.begin(), _selection.end(), item) == _selection.end()) {
            _selection.push_back(item);
            _totalPrice += item->Price();
        }
    if (!_view) return;
    // The total is rounded up once, after summing: prices of 1.2 and 2.3 make 3.5 and show as 4.
    if (auto* text = _view->totalPriceText.get()) text->SetText(std::to_string(static_cast<long long>(std::ceil(_totalPrice))));
    const Tallowpine::Util::FormatArg count[] = {static_cast<int>(_selection.size())};
    if (auto* text = _view->selectedText.get()) text->SetText(GetLocalizedString("ItemSelected", count));
}

void SellAllPresenter::OnClickSell() {
    Tallowpine::UI::YesNoDialog* dialog = ShowYesNoDialog ? ShowYesNoDialog() : nullptr;
    if (!dialog) return;
    const Tallowpine::Util::FormatArg args[] = {static_cast<int>(_selection.size()), static_cast<long long>(std::ceil(_totalPrice))};
    dialog->SetContentText(GetLocalizedString("Noti_SellAll", args));
    dialog->SetYesCallback(weak_from_this(), [this] { SellSelection(); });
}

void SellAllPresenter::SellSelection() {
    // The sale works on its own copy: the inventory's redraw may rebuild the selection.
    const std::vector<Items::ItemPtr> selling = _selection;
    for (const auto& item : selling) {
        // The hook replaces both steps below, so an item is either sold by the inventory or paid
        // and removed here, not both.
        if (SellItem) {
            SellItem(item);
        } else {
            _currencyBag.AddAmount(Data::CurrencyType::Gold, item->Price(), "Inventory", "SellItem");
            _equipmentBag.RemoveItemFromInventory(item);
        }
    }
    _selection.clear();
    if (OnSold) OnSold();
    Hide();
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::StorageView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::SellAllView, Tallowpine::UI::BaseView);
