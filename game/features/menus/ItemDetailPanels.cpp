/*
 * Drives the inventory's two item detail panels, from the moment an item is chosen to the action
 * its buttons start. RefreshItemInfo stores the item, fills the info panel and then runs
 * RefreshButtons, where the panel's own DecideButtons picks the buttons and the enhance price is
 * written. Button listeners are attached once, when the view is added, and look up the shown item
 * at each press. Most actions go to the parent inventory presenter, while the costume reforge and
 * the item lock are carried out here. The view and its widgets may be absent, so they are tested
 * before use.
 */
#include "game/features/menus/ItemDetailPanels.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Canvas.h"

namespace Framework::Menus {

namespace ItemDetailPanelsLocal {

void DetailPanelShowObject(Host::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Costumes and equipment follow different rules. A costume carries a bit mask of characters: a
// mask of 6 admits a hero whose bit is 2, since 6 & 2 is 2, and refuses one whose bit is 1, since
// 6 & 1 is 0; None admits everyone. The player's level plays no part for costumes. Other items
// need a type the hero can equip and a high enough level: with a requirement of 10, level 10
// passes and level 9 does not.
bool DetailPanelHeroMayUse(const PlayerData& player, const Items::EquipableItem& item) {
    const auto hero = Data::Constant::CurrentCharacter;
    if (item.IsCostumeItem())
        return item.AllowEquipCharacterType == Data::CharacterType::None ||
               (static_cast<int>(item.AllowEquipCharacterType) & static_cast<int>(hero)) != 0;
    return Data::EnumCollection::CanEquip(hero, item.ItemType) && player.PlayerLevel() >= item.LevelRequirement();
}

// Answers true unless there is a mastery record that says locked. Items that are not weapons, and
// weapons whose type has no record, therefore count as open and can be equipped without an unlock.
bool DetailPanelMasteryOpen(const PlayerData& player, const Items::EquipableItem& item) {
    if (!item.IsWeaponItem()) return true;
    Progression::WeaponMasteryRuntime* mastery = nullptr;
    if (!player.MasteryDatabase.TryGetMastery(item.ItemType, mastery) || !mastery) return true;
    return mastery->Unlocked;
}

}  // namespace ItemDetailPanelsLocal

using namespace ItemDetailPanelsLocal;

// Each string repeats its member's name as plain text that the compiler does not compare with the
// member, so renaming a member leaves its string unchanged.
void ItemDetailView::DeclareFields(Host::TypeBuilder<ItemDetailView>& builder) {
    builder.Field("itemInfoPanel", &ItemDetailView::itemInfoPanel)
        .Field("sellButton", &ItemDetailView::sellButton)
        .Field("costumeReforgeButton", &ItemDetailView::costumeReforgeButton)
        .Field("costumeUpgradeButton", &ItemDetailView::costumeUpgradeButton)
        .Field("enhanceButton", &ItemDetailView::enhanceButton)
        .Field("closeButton", &ItemDetailView::closeButton)
        .Field("enhanceTitleText", &ItemDetailView::enhanceTitleText)
        .Field("enhancePriceText", &ItemDetailView::enhancePriceText)
        .Field("costumeReforgeBlock", &ItemDetailView::costumeReforgeBlock)
        .Field("reforgePriceText", &ItemDetailView::reforgePriceText)
        .Field("reforgeButton", &ItemDetailView::reforgeButton)
        .Field("enhanceEffect", &ItemDetailView::enhanceEffect)
        .Field("lockToggle", &ItemDetailView::lockToggle);
}

// Lists just the fields this view adds; the shared ones are declared by ItemDetailView, named as
// its base in the registration at the end.
void InventoryItemDetailView::DeclareFields(Host::TypeBuilder<InventoryItemDetailView>& builder) {
    builder.Field("equipButton", &InventoryItemDetailView::equipButton)
        .Field("inventoryRuneButton", &InventoryItemDetailView::inventoryRuneButton)
        .Field("inventoryBlacksmithButton", &InventoryItemDetailView::inventoryBlacksmithButton)
        .Field("unlockMasteryButton", &InventoryItemDetailView::unlockMasteryButton);
}

void EquipItemDetailView::DeclareFields(Host::TypeBuilder<EquipItemDetailView>& builder) {
    builder.Field("unequipButton", &EquipItemDetailView::unequipButton)
        .Field("equipRuneButton", &EquipItemDetailView::equipRuneButton)
        .Field("blacksmithButton", &EquipItemDetailView::blacksmithButton);
}

BaseItemDetailPresenter::BaseItemDetailPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                                                 Items::ISlotIconSource& iconDatabase, PlayerData& playerData,
                                                 Items::SetBonusManager& setBonusManager)
    : BaseViewPresenterOf(scenePresenter, root), _iconDatabase(iconDatabase), _playerData(playerData), _setBonusManager(setBonusManager) {}

// The info panel's item wins whenever the panel exists, even if that item is null. The stored copy
// answers only when there is no view or the view has no panel.
Items::ItemPtr BaseItemDetailPresenter::ShownItem() const {
    if (_view && _view->itemInfoPanel) return _view->itemInfoPanel->Item;
    return _shownItem;
}

// The listener keeps the handler but not an item: ShownItem is asked at each press, so one wiring
// stays right while the panel moves from item to item. A press with nothing shown does nothing,
// and handlers can rely on a non-null item. A missing button is skipped.
void BaseItemDetailPresenter::WireButton(Host::UI::Button* button,
                                         std::function<void(const Items::ItemPtr&)> handler) {
    if (button)
        KeepListener(button->onClick.AddListener([this, handler = std::move(handler)] {
            if (auto item = ShownItem()) handler(item);
        }));
}

// Needs _view to be set already, so both AddViews call it straight after AddView.
void BaseItemDetailPresenter::WireButtons() {
    if (!_view) return;
    Wire(&ItemDetailView::sellButton, [this](const Items::ItemPtr& item) { SellItem(item); });
    Wire(&ItemDetailView::enhanceButton, [this](const Items::ItemPtr& item) { EnhanceItem(item); });
    Wire(&ItemDetailView::costumeUpgradeButton, [this](const Items::ItemPtr& item) { CostumeUpgrade(item); });
    Wire(&ItemDetailView::costumeReforgeButton, [this](const Items::ItemPtr& item) { CostumeReforge(item); });
    // Close and lock bypass Wire: closing has to work with no item shown, and the lock handler
    // needs the toggle's new value.
    if (auto* b = _view->closeButton.get()) KeepListener(b->onClick.AddListener([this] { Hide(); }));
    if (auto* t = _view->lockToggle.get())
        KeepListener(t->onValueChanged.AddListener([this](bool on) { OnLockItem(on); }));
}

void BaseItemDetailPresenter::SellItem(const Items::ItemPtr& item) {
    Parent().AskSellItem(item);
}
// The refresh is handed over as a callback, so the panel is redrawn when the parent reports back
// and not at the press.
void BaseItemDetailPresenter::EnhanceItem(const Items::ItemPtr& item) {
    Parent().EnhanceItem(item, [this] { RefreshAfterEnhance(); });
}
void BaseItemDetailPresenter::EquipRuneButton(const Items::ItemPtr& item) {
    Parent().ShowEquipRuneView(item);
}
// The worn flag travels with the item, which lets both panels share this handler.
void BaseItemDetailPresenter::EquipBlacksmithButton(const Items::ItemPtr& item) {
    Parent().ShowBlacksmithView(item, item->IsEquipped);
}
void BaseItemDetailPresenter::CostumeUpgrade(const Items::ItemPtr& item) {
    Parent().ShowUpgradeCostume(item);
}
// Nothing is rolled or charged yet; this opens the block whose own button does that.
void BaseItemDetailPresenter::CostumeReforge(const Items::ItemPtr& item) {
    ShowReforgeView(item);
}

// A null item leaves the panel as it was. The stored item is set before the view is tested, so
// ShownItem also works without a view.
void BaseItemDetailPresenter::RefreshItemInfo(const Items::ItemPtr& item) {
    if (!item) return;
    _shownItem = item;
    if (_view && _view->itemInfoPanel) {
        const bool costume = IsCostume(*item);
        const std::string frame =
            Items::SpriteKey(costume ? _iconDatabase.GetCostumeSlotFrame(item->Rarity) : _iconDatabase.GetItemSlotFrame(item->Rarity));
        const std::string icon = Items::SpriteKey(_iconDatabase.GetItemIcon(*item));
        // A costume's set counts the worn costumes, an item's the worn equipment.
        const Items::EquipmentHandler& wearer =
            costume ? static_cast<const Items::EquipmentHandler&>(_playerData.CurrentCostumeHandler()) : _playerData.CurrentEquipmentHandler();
        const int pieces = wearer.GetSetPieceNumber(item->SetId());
        const auto& bonuses = _setBonusManager.GetSetBonuses(item->SetId());
        // An item without set bonuses passes a null pointer instead of an empty list. The last
        // argument says whether the player's level meets the item's requirement.
        _view->itemInfoPanel->SetInfo(item, icon, frame, bonuses.empty() ? nullptr : &bonuses, pieces,
                                      _playerData.PlayerLevel() >= item->LevelRequirement());
    }
    // Comes after SetInfo, because RefreshButtons takes its item from the info panel.
    RefreshButtons();
}

void BaseItemDetailPresenter::RefreshButtons() {
    const Items::ItemPtr item = ShownItem();
    if (!item) return;
    DecideButtons(*item);
    if (_view) {
        // Each refresh closes the reforge block, so a price quoted for one costume does not stay
        // open over another item.
        DetailPanelShowObject(_view->costumeReforgeBlock.get(), false);
        // Set without notifying, as a plain change would fire the toggle's listener and run
        // OnLockItem merely because another item is shown.
        if (auto* t = _view->lockToggle.get()) t->SetIsOnWithoutNotify(item->IsLocked);
    }
    WriteEnhancePrice(*item);
}

void BaseItemDetailPresenter::WriteEnhancePrice(const Items::EquipableItem& item) {
    const auto [passed, gold, material, amount] = Parent().CanEnhanceItem(item);
    // Stored before the view test, so EnhanceAffordable answers even when there is no label to
    // colour.
    _enhanceAffordable = passed;
    if (!_view) return;
    const auto& services = Parent().Services();
    if (auto* price = _view->enhancePriceText.get())
        price->SetText(services.currencyRichText(gold, Data::CurrencyType::Gold));
    // Price and title share one colour, so the whole button reads as unaffordable when the check
    // fails.
    const Host::Color color = passed ? Host::Color::white() : kDisabledTextColor;
    if (auto* price = _view->enhancePriceText.get()) price->color = color;
    if (auto* title = _view->enhanceTitleText.get()) title->color = color;
}

void BaseItemDetailPresenter::ShowReforgeView(const Items::ItemPtr& item) {
    if (!item || !_view) return;
    const auto& services = Parent().Services();
    // The price is read once, for the rarity at opening, and both the label and the listener use
    // it, so the player is charged the amount displayed.
    const int price = services.costumeReforgeCost(item->Rarity);
    if (auto* text = _view->reforgePriceText.get())
        text->SetText(services.currencyRichText(price, Data::CurrencyType::Gem));
    if (auto* button = _view->reforgeButton.get()) {
        // This runs at every opening and adds a listener each time. Without the removal, a third
        // opening would leave three listeners, and one press would reroll and charge three times.
        button->onClick.RemoveAllListeners();
        KeepListener(button->onClick.AddListener([this, item, price] {
            const auto& s = Parent().Services();
            if (price < 0) return;  // no price for the rarity: refused, never free
            // The gem check is an optional hook; when it is not set, the reforge goes ahead
            // without asking.
            if (s.hasEnoughGem && !s.hasEnoughGem(price)) return;
            s.rerollCostumeAffixes(*item);
            _playerData.CurrencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price), "Costume", "Reforge");
            auto& costumes = _playerData.CurrentCostumeHandler();
            if (costumes.IsEquipped(*item)) {
                // Taken off and put on again, so the new affixes are the ones applied.
                costumes.Equip(item);
                Parent().RefreshPlayerStats();
            }
            // Redraws the new affixes, but through RefreshButtons it also hides the reforge block.
            // The next line shows the block again, so the player can reforge repeatedly without
            // reopening it.
            RefreshItemInfo(item);
            DetailPanelShowObject(_view->costumeReforgeBlock.get(), true);
        }));
    }
    if (auto* block = _view->costumeReforgeBlock.get()) {
        if (auto* canvas = block->GetComponent<Host::UI::Canvas>()) Tallowpine::UI::TransitionMap::PushBlockingSceneletCanvas(*canvas);
        block->SetActive(true);
    }
}

// Redraws the item with its new level, plays the effect on its slot, then brings the hero's stats
// up to date. The item is looked up afresh because this runs as a callback, when the panel may
// show something else or nothing.
void BaseItemDetailPresenter::RefreshAfterEnhance() {
    const Items::ItemPtr item = ShownItem();
    if (!item) return;
    RefreshItemInfo(item);
    if (_view && _view->enhanceEffect && _view->itemInfoPanel) {
        if (Host::Transform* slot = _view->itemInfoPanel->ItemSlotTransform())
            Tallowpine::Pooling::PoolFactory::Spawn(*_view->enhanceEffect, slot);
    }
    auto& handler = _playerData.CurrentEquipmentHandler();
    // Both tests must hold: the item is marked as worn and the current equipment really contains
    // it. Enhancing a bag item thus never puts it on. Equipping again comes before the stat
    // refresh, so the refresh sees the enhanced item.
    if (item->IsEquipped && handler.IsEquipped(*item)) handler.Equip(item);
    Parent().RefreshPlayerStats();
}

// The flag is written to the item first and does not depend on the view; the lock mark on the icon
// follows if there is a slot to draw it on.
void BaseItemDetailPresenter::OnLockItem(bool isLock) {
    const Items::ItemPtr item = ShownItem();
    if (!item) return;
    item->IsLocked = isLock;
    if (_view && _view->itemInfoPanel)
        if (auto* slot = _view->itemInfoPanel->ItemIconSlot()) slot->LockItem(isLock);
}

// ---- the bag-item panel ----

void InventoryItemDetailPresenter::AddViews() {
    // Set before any wiring, since Wire reads _view and casts it to the view class that owns the
    // button. That cast is unchecked, so only buttons of this view or its base may be named here.
    _view = AddView<InventoryItemDetailView>(true);
    WireButtons();
    using V = InventoryItemDetailView;
    Wire(&V::equipButton, [this](const Items::ItemPtr& item) { EquipButton(item); });
    Wire(&V::unlockMasteryButton, [this](const Items::ItemPtr& item) { UnlockMastery(item); });
    Wire(&V::inventoryRuneButton, [this](const Items::ItemPtr& item) { EquipRuneButton(item); });
    Wire(&V::inventoryBlacksmithButton, [this](const Items::ItemPtr& item) { EquipBlacksmithButton(item); });
}

void InventoryItemDetailPresenter::EquipButton(const Items::ItemPtr& item) {
    Parent().EquipItem(item);
}
void InventoryItemDetailPresenter::UnlockMastery(const Items::ItemPtr& item) {
    Parent().AskUnlockMastery(item);
}

// Clears the highlight around the chosen slot, then redraws the tab, so changes made in the panel
// appear in the list.
void InventoryItemDetailPresenter::OnHide() {
    if (auto* view = Parent().View()) view->SetActiveHighlightSlotEffect(false);
    Parent().RefreshCurrentTab();
}

void InventoryItemDetailPresenter::DecideButtons(const Items::EquipableItem& item) {
    const bool costume = item.IsCostumeItem();
    const bool usable = DetailPanelHeroMayUse(_playerData, item);
    const bool masteryOpen = DetailPanelMasteryOpen(_playerData, item);
    using V = InventoryItemDetailView;
    // Equip and unlock never show together. For a weapon the hero may use, locked mastery shows
    // unlock and open mastery shows equip; if the hero may not use it, neither appears. A costume
    // ignores mastery.
    ShowButton(&V::equipButton, costume ? usable : usable && masteryOpen);
    ShowButton(&V::unlockMasteryButton, !costume && usable && !masteryOpen);
    ShowButton(&V::inventoryRuneButton, !costume);
    ShowButton(&V::inventoryBlacksmithButton, !costume);
    ShowButton(&ItemDetailView::costumeReforgeButton, costume);
    ShowButton(&ItemDetailView::costumeUpgradeButton, costume);
    // A locked item cannot be sold from this panel, as its sell button is hidden.
    ShowButton(&ItemDetailView::sellButton, !item.IsLocked);
    ShowButton(&ItemDetailView::enhanceButton, !costume && !item.ReachMaxEnhanceLevel());
}

// ---- the worn-item panel ----

void EquipItemDetailPresenter::AddViews() {
    _view = AddView<EquipItemDetailView>(true);
    WireButtons();
    using V = EquipItemDetailView;
    Wire(&V::unequipButton, [this](const Items::ItemPtr& item) { UnequipButton(item); });
    Wire(&V::equipRuneButton, [this](const Items::ItemPtr& item) { EquipRuneButton(item); });
    Wire(&V::blacksmithButton, [this](const Items::ItemPtr& item) { EquipBlacksmithButton(item); });
}

void EquipItemDetailPresenter::UnequipButton(const Items::ItemPtr& item) {
    Parent().UnequipItem(item);
}

void EquipItemDetailPresenter::OnHide() { Parent().RefreshEquipsItemView(); }

// Decides by the slot the item occupies, where the bag panel asks the item itself. RefreshItemInfo
// uses the answer to choose the frame and the handler that counts set pieces.
bool EquipItemDetailPresenter::IsCostume(const Items::EquipableItem& item) const {
    return Data::SlotTypeHelper::IsCostumeType(item.Slot);
}

void EquipItemDetailPresenter::DecideButtons(const Items::EquipableItem& item) {
    const bool costume = IsCostume(item);
    const bool weapon = Data::EnumCollection::IsWeaponType(item.ItemType);
    // A worn weapon can only be replaced.
    using V = EquipItemDetailView;
    // The costume test comes first, so a costume can be taken off whatever its item type says.
    ShowButton(&V::unequipButton, costume || !weapon);
    ShowButton(&ItemDetailView::sellButton, !weapon);
    ShowButton(&V::equipRuneButton, !costume);
    ShowButton(&V::blacksmithButton, !costume);
    ShowButton(&ItemDetailView::costumeReforgeButton, costume);
    ShowButton(&ItemDetailView::costumeUpgradeButton, costume);
    // The button disappears at the cap: an item at level 5 of 5 has nothing left to enhance.
    ShowButton(&ItemDetailView::enhanceButton, !costume && item.EnhanceLevel() != item.MaxEnhanceLevel());
}

}  // namespace Framework::Menus

// The second argument names the base type, linking both panel views to the shared one. The macros
// stand outside the namespace, so the names are written in full.
HOST_REGISTER_TYPE(Framework::Menus::ItemDetailView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::InventoryItemDetailView, Framework::Menus::ItemDetailView);
HOST_REGISTER_TYPE(Framework::Menus::EquipItemDetailView, Framework::Menus::ItemDetailView);
