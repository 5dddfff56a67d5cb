/*
 * Runs the inventory screen: four tabs of bag contents drawn into one shared pool of list cells,
 * the worn items beside them, and the actions that change either. A tab change passes through
 * SelectTab, which hides what the last tab left open and calls one refresh method to pool, reset
 * and fill the cells. Taps open detail panels, and equip, unequip, sell and enhance change the
 * player's data first and redraw from it afterwards, so the widgets are never the source of truth
 * for stats. Listeners on the player's stat and bag are taken in AddViews and given back in
 * OnExit. The tutorial flag, the last listed items and the selected cell are shared between these
 * paths.
 */
#include "game/features/menus/InventoryScreen.h"

#include "game/core/HookWalk.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolExtension.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/DialogEvent.h"
#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/TextCase.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/effects/CameraScripts.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/OpenItemPanelMemory.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "game/features/items/ui/RuneStoragePresenter.h"
#include "game/features/menus/DetailPresenter.h"
#include "game/features/menus/EquipRunePresenter.h"
#include "game/features/menus/InventoryBlacksmithRules.h"
#include "game/features/menus/ItemDetailPanels.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace Framework::Menus {

namespace InventoryScreenLocal {

using Data::ItemRarity;
using Data::SlotType;

// A null object is ignored, so callers can pass an unset scene reference without testing it first.
void InventorySetShown(Host::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the button's whole game object, so a hidden button takes up no taps, unlike one that is
// merely disabled.
void InventorySetShown(const Host::Handle<Host::UI::Button>& button, bool on) {
    if (auto* b = button.get()) b->gameObject().SetActive(on);
}
void InventorySetLabel(const Host::Handle<Host::UI::Text>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}
// Rounds up: a stat of 10.2 reads 11. A player without stats reads 0, as does a stat that is not
// found, through the 0 default.
int InventoryStatCeil(const PlayerData& player, const char* stat) {
    const auto* stats = player.Stat();
    return stats ? static_cast<int>(std::ceil(stats->GetValue(stat, 0.f))) : 0;
}
std::string InventoryPowerText(float power) { return Tallowpine::Util::Format("{0}", power); }
// Damage, armour and health as whole numbers, rounded up as the stat sheet shows them.
std::string InventoryWholeStatText(float value) { return std::to_string(static_cast<long long>(std::ceil(static_cast<double>(value)))); }

void InventoryTakeOffCostume(Progression::CostumeHandler& costumes, SlotType slot) {
    costumes.Unequip(slot);
}

// The action is taken by value because the coroutine outlives the call: its frame must own the
// callback until the delay is over.
Host::Task<void> InventoryCallAfterUnscaled(double seconds, std::function<void()> action) {
    co_await Host::DelayUnscaled(seconds);
    action();
}

// The keys of the list order, in order; the lists show the sort from its end.
bool InventoryOrderedBefore(bool usableA, const Items::EquipableItem& a, bool usableB, const Items::EquipableItem& b) {
    // False sorts before true here, so usable items land at the end and, as the lists are read
    // backwards, are shown first. Each later key decides only when all the earlier ones tie: a
    // usable common item is shown above an unusable legendary one, because rarity is not reached.
    if (usableA != usableB) return !usableA;
    if (a.Rarity != b.Rarity) return a.Rarity < b.Rarity;
    if (a.Slot != b.Slot) return static_cast<int>(a.Slot) < static_cast<int>(b.Slot);
    if (a.ItemType != b.ItemType) return static_cast<int>(a.ItemType) < static_cast<int>(b.ItemType);
    if (a.ItemTier != b.ItemTier) return a.ItemTier < b.ItemTier;
    // Reached only by items equal in rarity, slot, type and tier. Of two such swords at levels 3
    // and 5, the level 5 one sorts later and is shown first.
    if (a.EnhanceLevel() != b.EnhanceLevel()) return a.EnhanceLevel() < b.EnhanceLevel();
    return a.BaseStatValue() < b.BaseStatValue();
}

}  // namespace InventoryScreenLocal

using namespace InventoryScreenLocal;

// ---- widgets and views ----

void EquipItemView::Initialize() {
    BaseView::Initialize();
    // The maps are built once from the scene references, so the presenter can find a widget by
    // slot type. A reference left unset still gets an entry, holding an empty handle, which is why
    // lookups must test the pointer as well as the key.
    EquipableSlots = std::map<SlotType, Host::Handle<EquipableSlot>>{
        {SlotType::Helm, HelmSlot},     {SlotType::Chest, ChestSlot}, {SlotType::Weapon, WeaponSlot},
        {SlotType::Gloves, GlovesSlot}, {SlotType::Boots, BootsSlot}, {SlotType::Ring, RingSlot},
        {SlotType::Amulet, AmuletSlot}};
    // Costume slots have their own slot types and a map of their own. There is no entry for ring
    // or amulet, so a lookup of either finds nothing here.
    CostumeEquipableSlots = std::map<SlotType, Host::Handle<CostumeEquipableSlot>>{
        {SlotType::CostumeHelm, HelmCostumeSlot},     {SlotType::CostumeChest, ChestCostumeSlot},
        {SlotType::CostumeWeapon, WeaponCostumeSlot}, {SlotType::CostumeGloves, GlovesCostumeSlot},
        {SlotType::CostumeBoots, BootsCostumeSlot}};
}

// The two contents share the same place on the screen in turn: showing one has to hide the other,
// or both sets of slots would be active together.
void EquipItemView::ShowEquipItems() {
    InventorySetShown(equipContent.get(), true);
    InventorySetShown(costumeContent.get(), false);
}

void EquipItemView::ShowCostumeItems() {
    InventorySetShown(equipContent.get(), false);
    InventorySetShown(costumeContent.get(), true);
}

// Each string is the name the field is registered under and is independent of the C++ member name,
// so renaming the member alone leaves the registered name as it was.
void EquipItemView::DeclareFields(Host::TypeBuilder<EquipItemView>& builder) {
    builder.Field("equipContent", &EquipItemView::equipContent)
        .Field("costumeContent", &EquipItemView::costumeContent)
        .Field("HelmSlot", &EquipItemView::HelmSlot)
        .Field("ChestSlot", &EquipItemView::ChestSlot)
        .Field("GlovesSlot", &EquipItemView::GlovesSlot)
        .Field("BootsSlot", &EquipItemView::BootsSlot)
        .Field("WeaponSlot", &EquipItemView::WeaponSlot)
        .Field("RingSlot", &EquipItemView::RingSlot)
        .Field("AmuletSlot", &EquipItemView::AmuletSlot)
        .Field("HelmCostumeSlot", &EquipItemView::HelmCostumeSlot)
        .Field("ChestCostumeSlot", &EquipItemView::ChestCostumeSlot)
        .Field("GlovesCostumeSlot", &EquipItemView::GlovesCostumeSlot)
        .Field("BootsCostumeSlot", &EquipItemView::BootsCostumeSlot)
        .Field("WeaponCostumeSlot", &EquipItemView::WeaponCostumeSlot);
}

// Gives null for an index past the pool and for an emptied handle. With three pooled slots, index
// 3 is already out of range. Callers rely on this to skip cells when the pool is smaller than the
// list.
InventorySlot* InventoryView::CellAt(std::size_t i) const {
    if (i >= slots.size()) return nullptr;
    // The pooled object is the icon slot; the cell that shows the item and takes the taps is a
    // component on it or beneath it, so it is searched for on each call.
    auto* slot = slots[i].get();
    return slot ? slot->gameObject().GetComponentInChildren<InventorySlot>(true) : nullptr;
}

namespace {
// A missing button yields an empty token rather than an error, so the presenter can pass each
// result to KeepListener without a test.
Host::ListenerToken InventoryOnClick(const Host::Handle<Host::UI::Button>& button,
                                     std::function<void()> callback) {
    if (!button) return {};
    return button->onClick.AddListener(std::move(callback));
}
}  // namespace

// The callback receives the tab's index, which follows the order in which Initialize adds the
// tabs.
Host::ListenerToken InventoryView::SetSelectItemTabCallback(std::function<void(int)> callback) {
    if (!_tabs) return {};
    return _tabs->onTabSelected.AddListener(std::move(callback));
}
Host::ListenerToken InventoryView::SetAddMoreSlotCallback(std::function<void()> callback) {
    return InventoryOnClick(_addMoreSlotButton, std::move(callback));
}
// This setter is called again on each tab draw with a different shop, so the earlier listeners are
// removed first. Without that, one tap would open the shops of the tabs visited before as well.
// Listeners added to this button from elsewhere are dropped too.
Host::ListenerToken InventoryView::SetAddMoreCallback(std::function<void()> callback) {
    if (auto* more = _addMoreButton.get()) more->onClick.RemoveAllListeners();
    return InventoryOnClick(_addMoreButton, std::move(callback));
}
Host::ListenerToken InventoryView::SetDetailButtonCallback(std::function<void()> callback) {
    return InventoryOnClick(_detailButton, std::move(callback));
}
Host::ListenerToken InventoryView::SetSellAllCallback(std::function<void()> callback) {
    return InventoryOnClick(_sellAllButton, std::move(callback));
}
Host::ListenerToken InventoryView::SetAutoEquipCallback(std::function<void()> callback) {
    return InventoryOnClick(_autoEquipButton, std::move(callback));
}

void InventoryView::SetActiveSellAllButton(bool on) { InventorySetShown(_sellAllButton, on); }
void InventoryView::SetActiveAutoEquipButton(bool on) { InventorySetShown(_autoEquipButton, on); }
void InventoryView::SetActiveHighlightSlotEffect(bool on) { InventorySetShown(_highlightEquipSlotEffect.get(), on); }

// There is a single marker, moved from slot to slot by changing its parent. Moving it therefore
// also takes it away from the slot that was marked before; it does not switch the marker on.
void InventoryView::SetRootHighlightSlotEffect(Host::Transform& root) {
    if (auto* marker = _highlightEquipSlotEffect.get()) {
        marker->transform().SetParent(&root, false);
        // The anchored position exists only on a RectTransform, so a marker with a plain transform
        // is re-parented and not placed.
        if (auto* rect = dynamic_cast<Host::RectTransform*>(&marker->transform())) rect->SetAnchoredPosition(Host::Vector2{0.5f, 0.5f});
    }
}

// The two numbers are joined as they come, for example 37 and 50 as "37/50"; a count above the
// capacity is shown unchanged.
void InventoryView::SetCapacityText(int count, int capacity) {
    InventorySetLabel(_capacityText, std::to_string(count) + "/" + std::to_string(capacity));
}

void InventoryView::SetPower(float power) { InventorySetLabel(_powerText, InventoryPowerText(power)); }

// The array reference in the parameter fixes the length at four, so a caller with fewer headers
// does not compile.
void InventoryView::SetTabHeaders(const std::string (&headers)[4]) {
    for (int i = 0; i < 4; ++i) SetTabName(i, headers[i]);
}

void InventoryView::SetTabName(int index, const std::string& text) {
    // The order has to match the tab indices used by SelectTab: items, costumes, runes, materials.
    // An index outside 0 to 3 changes nothing.
    const Host::Handle<Host::UI::Text>* labels[] = {&itemTabText, &costumeTabText, &runeTabText, &materialTabText};
    if (index >= 0 && index < 4) InventorySetLabel(*labels[index], text);
}

// An empty sound name means silence, so a view without one configured can still be asked to play
// it.
void InventoryView::PlaySellSound() const {
    if (!_sellSound.empty()) Host::Audio::Current().Play(_sellSound, 1.f);
}

void InventoryView::PlayCraftingSound() const {
    if (!craftingSound.empty()) Host::Audio::Current().Play(craftingSound, 1.f);
}

void InventoryView::Initialize() {
    BaseView::Initialize();
    Host::UI::TabBar* tabs = _tabs.get();
    // A strip that already has tabs is left alone, so running this twice does not add the four
    // tabs a second time.
    if (!tabs || tabs->tabCount() > 0) return;
    const std::pair<Host::UI::Button*, Host::UI::Button*> pairs[] = {{itemTabOn.get(), itemTabOff.get()},
                                                                      {costumeTabOn.get(), costumeTabOff.get()},
                                                                      {runeTabOn.get(), runeTabOff.get()},
                                                                      {materialTabOn.get(), materialTabOff.get()}};
    for (const auto& [on, off] : pairs)
        if (!on || !off) return;  // a strip of some tabs only would shift the indices
    // Tabs are added in a second pass, after all four pairs have been checked, so the strip gets
    // either four tabs or none. The order here defines the index that SelectTab receives.
    for (const auto& [on, off] : pairs) tabs->AddTab(*on, *off);
    tabs->Select(0, false);
}

// The action is invoked after the base class has hidden the view, so its listeners already find
// the view hidden.
void InventoryView::Hide() {
    BaseView::Hide();
    hideAction.Invoke();
}

// The registered names include the leading underscore where the member has one; both spellings
// occur in this list, so a name has to be copied exactly.
void InventoryView::DeclareFields(Host::TypeBuilder<InventoryView>& builder) {
    builder.Field("_tabs", &InventoryView::_tabs)
        .Field("itemTabOn", &InventoryView::itemTabOn)
        .Field("itemTabOff", &InventoryView::itemTabOff)
        .Field("costumeTabOn", &InventoryView::costumeTabOn)
        .Field("costumeTabOff", &InventoryView::costumeTabOff)
        .Field("runeTabOn", &InventoryView::runeTabOn)
        .Field("runeTabOff", &InventoryView::runeTabOff)
        .Field("materialTabOn", &InventoryView::materialTabOn)
        .Field("materialTabOff", &InventoryView::materialTabOff)
        .Field("itemTabText", &InventoryView::itemTabText)
        .Field("costumeTabText", &InventoryView::costumeTabText)
        .Field("runeTabText", &InventoryView::runeTabText)
        .Field("materialTabText", &InventoryView::materialTabText)
        .Field("rootIcons", &InventoryView::rootIcons)
        .Field("iconSlotTemplate", &InventoryView::iconSlotTemplate)
        .Field("_highlightEquipSlotEffect", &InventoryView::_highlightEquipSlotEffect)
        .Field("_sellAllButton", &InventoryView::_sellAllButton)
        .Field("_autoEquipButton", &InventoryView::_autoEquipButton)
        .Field("_addMoreSlotButton", &InventoryView::_addMoreSlotButton)
        .Field("_addMoreButton", &InventoryView::_addMoreButton)
        .Field("_detailButton", &InventoryView::_detailButton)
        .Field("_capacityText", &InventoryView::_capacityText)
        .Field("_powerText", &InventoryView::_powerText)
        .Field("_sellSound", &InventoryView::_sellSound)
        .Field("craftingSound", &InventoryView::craftingSound)
        .Field("InventoryItemCanvas", &InventoryView::InventoryItemCanvas)
        .Field("PlayerInfoCanvas", &InventoryView::PlayerInfoCanvas)
        .Field("TutorialWeaponSlotCanvas", &InventoryView::TutorialWeaponSlotCanvas)
        .Field("TutorialBlacksmithButtonCanvas", &InventoryView::TutorialBlacksmithButtonCanvas)
        .Field("TutorialRuneButtonCanvas", &InventoryView::TutorialRuneButtonCanvas);
}

void AutoEquipView::Initialize() {
    BaseView::Initialize();
    // Closing the window is the view's own job. The presenter adds a second listener to the same
    // button, which puts back the items worn before.
    if (auto* close = _closeButton.get()) KeepListener(close->onClick.AddListener([this] { Hide(); }));
}

void AutoEquipView::DeclareFields(Host::TypeBuilder<AutoEquipView>& builder) {
    builder.Field("_closeButton", &AutoEquipView::_closeButton)
        .Field("_okButton", &AutoEquipView::_okButton)
        .Field("Hp", &AutoEquipView::Hp)
        .Field("Damage", &AutoEquipView::Damage)
        .Field("Armor", &AutoEquipView::Armor)
        .Field("Power", &AutoEquipView::Power);
}

// ---- the presenter ----

InventoryPresenter::InventoryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, PlayerData& playerData,
                                       Items::ItemFactory& itemFactory, Progression::BlacksmithDatabase& blacksmithDatabase,
                                       Save::TutorialSave& tutorialSave, Progression::PetManager* petManager, InventoryChildren children,
                                       InventoryScreenServices services)
    : BaseViewPresenter(scenePresenter, root),
      _playerData(playerData),
      _itemFactory(itemFactory),
      _blacksmithDatabase(blacksmithDatabase),
      _tutorialSave(tutorialSave),
      _petManager(petManager),
      _childPresenters(std::move(children)),
      _services(std::move(services)),
      _bareIconSlots(std::make_shared<GeneralItemIconSlotHandler>(nullptr)) {
    // The parameters have been moved from by now, so the body works on the members. Of the hooks,
    // reloadPlayerSkin is tested before it is used in this screen; the others are called or handed
    // on directly and must therefore be set.
    RequireHooks(_services, "InventoryScreenServices");
    // Child presenters are optional throughout this class: each use tests the pointer, so a screen
    // can be built without some of its panels.
    if (_childPresenters.detailStats) _childPresenters.detailStats->AllowBackTransition();
    if (_childPresenters.sellAll) _childPresenters.sellAll->AllowBackTransition();
}

// Creates the views and connects their buttons. Tokens go to KeepListener, while the stat listener
// and the bag subscription belong to objects outside the screen and are released by hand in
// OnExit.
void InventoryPresenter::AddViews() {
    playerInfoView = AddView<PlayerInfoView>(true);
    inventoryView = AddView<InventoryView>(true);
    equipItemView = AddView<EquipItemView>(true);
    autoEquipView = AddView<AutoEquipView>(false);
    // The four views may be null. Wiring is skipped for a missing one, and later methods test the
    // same pointers again.
    if (auto* view = inventoryView) {
        KeepListener(view->SetSelectItemTabCallback([this](int index) { SelectTab(index); }));
        KeepListener(view->SetAddMoreSlotCallback([this] { OnBuySlot(); }));
        KeepListener(view->SetDetailButtonCallback([this] {
            if (_childPresenters.detailStats) _childPresenters.detailStats->Show();
        }));
        KeepListener(view->SetSellAllCallback([this] { OpenSellAllView(); }));
        KeepListener(view->SetAutoEquipCallback([this] { OnAutoEquip(); }));
    }
    if (auto* view = autoEquipView) {
        // The confirm handler is a coroutine, so it is detached: the button callback returns while
        // the skin is still loading.
        if (auto* b = view->_okButton.get())
            KeepListener(b->onClick.AddListener([this] { Detach(OnOkAutoEquip()); }));
        // This undoes the change of items; hiding the window is done by the listener the view
        // added in its own Initialize.
        if (auto* b = view->_closeButton.get())
            KeepListener(b->onClick.AddListener([this] { OnCancelAutoEquip(); }));
    }
    // The capacity text follows the capacity stat and the bag's count.
    if (auto* stats = _playerData.Stat()) {
        _capacityStat = stats->Find("InventoryCap");
        // The callback is bound to a member function and not to a lambda, so that OnExit can build
        // an equal one and remove it.
        if (_capacityStat) _capacityStat->AddListener(Host::Callback<float>::Bind<&InventoryPresenter::OnCapacityChanged>(*this));
    }
    // The event delivers the new count, which is passed straight on to the text, with the capacity
    // read from the bag.
    _subscriptions.push_back(_playerData.EquipmentBag.OnItemCountChange.Subscribe([this](int count) { UpdateItemCountText(count); }));
}

// Adds the panels that exist and skips empty pointers, so the later code can keep testing for null
// instead of meeting a null child.
void InventoryPresenter::AddChildren() {
    const auto add = [this](const auto& child) {
        if (child) AddChild(child, false);
    };
    add(_childPresenters.detailStats);
    add(_childPresenters.sellAll);
    add(_childPresenters.costumeUpgrade);
    add(_childPresenters.wornItemPanel);
    add(_childPresenters.bagItemPanel);
    add(_childPresenters.materialPanel);
    add(_childPresenters.runePanel);
    add(_childPresenters.runeSocketing);
}

// Draws the screen from the player's current data on each opening. Stats are refreshed before the
// detail view, which reads them, and the tutorial starts last, when the items it refers to are
// already on screen.
void InventoryPresenter::OnShow() {
    // The cast gives null when another kind of scene presenter hosts the screen; the camera, top
    // bar and background are then left as they are.
    auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter());
    if (menu) {
        // The camera frames the hero while the inventory is open.
        if (auto* camera = menu->CameraTargetPlayer()) camera->MoveCameraToTarget();
        if (auto topBar = menu->TopBar()) topBar->SetActiveBackControl(true, false, false);
        menu->SetActivePlayerGraphic(true);
        menu->SetActiveHomeBackground(true);
    }
    // The marker may still be on the slot of an item tapped during the last visit, so it is
    // switched off before anything is drawn.
    SetActiveHighlight(false);
    RefreshEquipsItemView();
    RefreshPlayerStats();
    SwitchViewTab(0);
    RefreshDetailView();
    Detach(ShowTut());
}

// Undoes what OnShow did to the camera and saves the game, so changes made on this screen are kept
// when it closes.
void InventoryPresenter::OnHide() {
    if (auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter()))
        if (auto* camera = menu->CameraTargetPlayer()) camera->MoveBackToDefaultCamera();
    _services.saveGame();
    // Leaving in the middle of the tutorial ends it and counts it as completed, so ShowTut does
    // not begin it again on the next opening.
    if (_tutorialRunning) {
        _tutorialRunning = false;
        _services.finishTutorial();
        _tutorialSave.CompleteEnhanceItem = true;
    }
}

// Gives back what AddViews took from the player's data. That data outlives this screen, so a
// listener left behind would call into a destroyed presenter. With the pointer cleared and the
// list emptied, a second call finds nothing to do.
void InventoryPresenter::OnExit() {
    if (_capacityStat) _capacityStat->RemoveListener(Host::Callback<float>::Bind<&InventoryPresenter::OnCapacityChanged>(*this));
    _capacityStat = nullptr;
    for (auto& subscription : _subscriptions) subscription.Unsubscribe();
    _subscriptions.clear();
}

// Sets the texts that no redraw touches: the title in the top bar and the four tab headers. The
// headers are translated first and put into upper case afterwards, because the key itself must
// stay as it is for the lookup.
void InventoryPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    if (auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter()))
        if (auto topBar = menu->TopBar()) topBar->SetViewName(GetLocalizedString("Inventory"));
    if (!inventoryView) return;
    std::string headers[4];
    for (std::size_t i = 0; i < 4; ++i) headers[i] = Tallowpine::Util::TextCase::ToUpper(GetLocalizedString(InventoryView::kTabHeaderKeys[i]));
    inventoryView->SetTabHeaders(headers);
}

// ---- tabs ----

void InventoryPresenter::SelectTab(int index) {
    // Panels belonging to the last tab are closed before the new one is drawn. The rune and
    // material refreshes open their panel again when they have something to show, so this must
    // stay ahead of the switch.
    if (_childPresenters.materialPanel) _childPresenters.materialPanel->Hide();
    if (_childPresenters.runePanel) _childPresenters.runePanel->Hide();
    if (_childPresenters.runeSocketing) _childPresenters.runeSocketing->Hide();
    if (inventoryView) {
        // Both buttons start hidden on every tab. RefreshItemsTab is the one refresh that turns
        // them on again, since selling all and auto equip concern equipment.
        inventoryView->SetActiveSellAllButton(false);
        inventoryView->SetActiveAutoEquipButton(false);
    }
    Host::UI::Canvas* listCanvas = nullptr;
    if (inventoryView && inventoryView->rootIcons) listCanvas = inventoryView->rootIcons->gameObject().GetComponent<Host::UI::Canvas>();
    // The list's canvas is off while its cells are pooled, reset and filled, which keeps
    // half-drawn states off the screen and spares work on each change. It is optional: without one
    // the list is drawn in the open.
    if (listCanvas) listCanvas->SetEnabled(false);
    switch (index) {
        case 0: RefreshItemsTab(); break;
        case 1: RefreshCostumeTab(); break;
        case 2: RefreshRunesTab(); break;
        case 3: RefreshMaterialsTab(); break;
        default:
            // The canvas is switched on again before the throw; otherwise the list would stay
            // invisible after the error. The current index is not changed, so it still names the
            // last tab that was drawn.
            if (listCanvas) listCanvas->SetEnabled(true);
            throw std::logic_error("Inventory tab " + std::to_string(index) + " is not implemented");
    }
    // Stored after the draw, so code running inside a refresh still sees the previous index.
    _currentSelectTabIndex = index;
    if (listCanvas) listCanvas->SetEnabled(true);
}

void InventoryPresenter::SwitchViewTab(int index) {
    // The strip tells only changes, so the tab is drawn here whether it changed or not.
    if (inventoryView && inventoryView->_tabs) inventoryView->_tabs->Select(index, false);
    SelectTab(index);
}

namespace {

// The list slot's own parts the rune and material tabs fill (icon, amount, level, frame): every
// tab starts without them, so no picture stays behind from the tab drawn before.
void HideStackParts(GeneralItemIconSlot& slot) {
    slot.SetActiveIcon(false);
    slot.SetActiveText(false);
    if (auto* level = slot.runeLevel.get()) level->gameObject().SetActive(false);
    if (auto* frame = slot.frame.get()) frame->gameObject().SetActive(false);
}

}  // namespace

// Brings the shared pool to the wanted number of slots. If the view, the template or the root is
// missing it does nothing, and the pool may then be shorter than the list; the drawing loops check
// each index for that reason.
void InventoryPresenter::PoolListSlots(int count) {
    auto* view = inventoryView;
    if (!view || !view->iconSlotTemplate || !view->rootIcons) return;
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent<GeneralItemIconSlot>(view->slots, count, *view->iconSlotTemplate,
                                                                                *view->rootIcons);
}

// Returns a sorted copy and leaves the bag's own order alone. The result runs from least to most
// wanted, so a list that wants the best item first has to read it from the end.
std::vector<Items::ItemPtr> InventoryPresenter::OrderEquipableItems(const std::vector<Items::ItemPtr>& items) const {
    std::vector<std::pair<bool, Items::ItemPtr>> keyed;
    keyed.reserve(items.size());
    for (const auto& item : items)
        if (item) keyed.emplace_back(CanEquipItem(*item), item);
    // The sort is stable, so items equal in all keys keep their bag order. Read from the end, that
    // order is reversed: equal items A, B in the bag are shown as B, A.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return InventoryOrderedBefore(a.first, *a.second, b.first, *b.second); });
    std::vector<Items::ItemPtr> sorted;
    sorted.reserve(keyed.size());
    // The pointers can be moved out because the keyed list holds its own copies and is discarded
    // straight after.
    for (auto& [usable, item] : keyed) sorted.push_back(std::move(item));
    return sorted;
}

// Answers for the hero now in play. A costume is judged by its allowed heroes alone; equipment
// needs both the level and an item type the hero can wear. Mastery is not part of this answer and
// is asked separately through MasteryUnlocked.
bool InventoryPresenter::CanEquipItem(const Items::EquipableItem& item) const {
    const auto hero = Data::Constant::CurrentCharacter;
    if (item.IsCostumeItem())
        return (static_cast<int>(item.AllowEquipCharacterType) & static_cast<int>(hero)) != 0;
    // The limit itself is enough: at level 10 an item that requires 10 passes, and one that
    // requires 11 does not.
    if (_playerData.PlayerLevel() < item.LevelRequirement()) return false;
    return Data::EnumCollection::CanEquip(hero, item.ItemType);
}

// Draws either the costumes or the equipment of the bag, without the worn items, which appear in
// the slots beside the list. It also fills _listed in the order shown, so position i there belongs
// to cell i.
void InventoryPresenter::DrawItemList(bool costumes) {
    const auto& bag = _playerData.EquipmentBag.Inventory();
    int count = 0;
    // This count sizes the pool and must use the same test as the loop below. If the two differed,
    // there would be surplus cells or items without a cell.
    for (const auto& item : bag)
        if (item && item->IsCostumeItem() == costumes && !item->IsEquipped) ++count;
    PoolListSlots(count);
    _sortBuffer = OrderEquipableItems(bag);
    _listed.clear();
    const int level = _playerData.PlayerLevel();
    const auto& worn = _playerData.CurrentEquipmentHandler();
    // Reads the sorted buffer backwards so that usable and rarer items come first.
    for (auto it = _sortBuffer.rbegin(); it != _sortBuffer.rend(); ++it) {
        const Items::ItemPtr& item = *it;
        if (item->IsCostumeItem() != costumes || item->IsEquipped) continue;
        // The index is the number of items listed so far, not the position in the buffer, because
        // skipped items take no cell.
        const std::size_t i = _listed.size();
        _listed.push_back(item);
        // The item is recorded before this test, so ListedItems is right even when there is no
        // view to draw into.
        if (!inventoryView) continue;
        auto* icon = i < inventoryView->slots.size() ? inventoryView->slots[i].get() : nullptr;
        InventorySlot* cell = inventoryView->CellAt(i);
        // Only the icon's own parts: the cell below is reset and filled next, and stays shown.
        if (icon) {
            icon->UIIconSlot::Reset();
            HideStackParts(*icon);
        }
        if (!cell) continue;
        cell->Reset();
        // Cells are reused between draws and tabs. Without clearing, a tap would also run the
        // handler of whatever the cell showed before.
        cell->ClearOnClickListener();
        if (costumes) {
            if (icon) Slots().SetupCostume(*icon, *item);
            cell->SetItem(item, false);
        } else {
            Slots().SetupItemToInventorySlot(item, true, *cell);
            const auto wornItem = worn.GetEquipableItem(item->Slot);
            // An empty slot counts as 0, so the item's whole base stat appears as the gain. With
            // 120 against a worn 100.5, the difference is 19.5; a weaker item gives a negative
            // number.
            const float difference = item->BaseStatValue() - (wornItem ? wornItem->BaseStatValue() : 0.f);
            // Differences below one point in either direction are hidden: 100.4 against 100 shows
            // no comparison, and 99 against 100 shows -1.
            cell->SetActiveCompare(std::fabs(difference) >= 1.f);
            if (std::fabs(difference) >= 1.f) cell->SetComparisionText(difference);
            cell->LockItem(item->IsLocked);
            cell->ValidateLevelRequirement(level);
        }
        // A bound member, so a redraw adds no allocation per cell.
        cell->AddOnClickListener(InventorySlot::Listener::Bind<&InventoryPresenter::OnInventorySlotClick>(*this));
        // Done last, after the cell has been filled, and for both kinds of item. The cell stays
        // tappable, so an item the hero cannot use can still be opened in its panel.
        if (!CanEquipItem(*item)) cell->ShowCannotUseItem();
    }
    if (!inventoryView) return;
    // The button that leads to the shop appears when this tab has nothing to list.
    InventorySetShown(inventoryView->_addMoreButton, _listed.empty());
    // The kind of list is captured by value, since the tap comes long after this call has
    // returned.
    KeepListener(inventoryView->SetAddMoreCallback([this, costumes] {
        OpenTopBarShop(costumes ? &TopBarPresenter::ShowCostumeChestShop : &TopBarPresenter::ShowWeaponShop);
    }));
}

// Shows the equipment slots with the equipment list. The two buttons are turned on here because
// SelectTab has just hidden them.
void InventoryPresenter::RefreshItemsTab() {
    if (equipItemView) equipItemView->ShowEquipItems();
    if (inventoryView) {
        inventoryView->SetActiveSellAllButton(true);
        inventoryView->SetActiveAutoEquipButton(true);
    }
    DrawItemList(false);
}

// Swaps the slots to the costume side and leaves sell all and auto equip hidden, as SelectTab set
// them.
void InventoryPresenter::RefreshCostumeTab() {
    if (equipItemView) equipItemView->ShowCostumeItems();
    DrawItemList(true);
}

// Gives the items in the order shown, as a copy, so a caller can sell them while the screen
// redraws. The rune and material tabs, with indices above 1, give an empty list.
std::vector<Items::ItemPtr> InventoryPresenter::ListedItems() const {
    if (_currentSelectTabIndex > 1) return {};
    return _listed;
}

// Fills the cells with the runes held and lets the caller choose, by a pointer to a member, what a
// tap does: show the rune or put it into an item. The returned pointers belong to the rune bag and
// are good only as long as their entries stay there.
std::vector<Items::RuneRuntime*> InventoryPresenter::DrawRuneList(void (InventoryPresenter::*onTap)(Items::RuneRuntime&)) {
    std::vector<Items::RuneRuntime*> runes;
    // Entries with an amount of 0 can remain in the bag; they are skipped so that no empty stack
    // takes a cell.
    for (const auto& rune : _playerData.RuneBag.RuneItems())
        if (rune && rune->Amount() > 0) runes.push_back(rune.get());
    PoolListSlots(static_cast<int>(runes.size()));
    for (std::size_t i = 0; i < runes.size() && inventoryView; ++i) {
        Items::RuneRuntime* rune = runes[i];
        if (auto* icon = i < inventoryView->slots.size() ? inventoryView->slots[i].get() : nullptr) {
            // The slot may last have shown a material or another rune, so its parts are hidden
            // before the new ones are set.
            HideStackParts(*icon);
            Slots().SetupRune(*icon, *rune, rune->Amount());
        }
        InventorySlot* cell = inventoryView->CellAt(i);
        if (!cell) continue;
        cell->Reset();
        cell->SetFrameImage(std::string());  // the rune's own frame is the slot's
        cell->ClearOnClickListener();
        const Items::RuneType type = rune->Type();
        const int level = rune->Level();
        // Type and level are captured instead of the pointer, since together they are enough to
        // find the stack again. A tap on a stack that has been used up does nothing.
        cell->AddOnClickListener([this, type, level, onTap](InventorySlot&) {
            // The bag entry is looked up again: the bag may have let the stack go since the draw.
            Items::RuneRuntime* entry = nullptr;
            if (_playerData.RuneBag.TryGetRuneItem(type, level, entry) && entry && entry->Amount() > 0) (this->*onTap)(*entry);
        });
    }
    return runes;
}

void InventoryPresenter::ShowRuneInPanel(Items::RuneRuntime& rune) {
    if (_childPresenters.runePanel) _childPresenters.runePanel->UpdateInfoView(rune);
}

// The rune goes into the item first, and everything drawn afterwards reads the changed data: the
// worn slots, then the stats, then the detail view that depends on those stats.
void InventoryPresenter::PutRuneIntoItem(Items::RuneRuntime& rune) {
    if (_childPresenters.runeSocketing) _childPresenters.runeSocketing->OnEquipRune(rune);
    RefreshEquipsItemView();
    HideDetailPanels();
    RefreshPlayerStats();
    RefreshDetailView();
}

// Empties the item list, as this tab shows none, then draws the runes and opens the panel for one
// of them. With no runes the panel stays closed and the shop button is shown instead.
void InventoryPresenter::RefreshRunesTab() {
    _listed.clear();
    const std::vector<Items::RuneRuntime*> runes = DrawRuneList(&InventoryPresenter::ShowRuneInPanel);
    if (auto& panel = _childPresenters.runePanel; panel && !runes.empty()) {
        panel->Show();
        // The panel's last rune may be gone from the bag: it is looked up again, never read.
        Items::RuneRuntime* last = panel->LastSelectedRune();
        const bool held = last && std::find(runes.begin(), runes.end(), last) != runes.end();
        // Keeps the player's last choice while it is still held and otherwise falls back to the
        // first rune in the list.
        panel->UpdateInfoView(held ? *last : *runes.front());
    }
    if (!inventoryView) return;
    InventorySetShown(inventoryView->_addMoreButton, runes.empty());
    KeepListener(
        inventoryView->SetAddMoreCallback([this] { OpenTopBarShop(&TopBarPresenter::ShowRuneShop); }));
}

// Draws the same runes with a different tap action. It leaves the info panel and the shop button
// as the preceding draw of the rune tab set them.
void InventoryPresenter::RefreshEquipRunesTab() { DrawRuneList(&InventoryPresenter::PutRuneIntoItem); }

void InventoryPresenter::RefreshMaterialsTab() {
    _listed.clear();
    std::vector<MaterialRuntime*> materials;
    // As with runes, stacks at 0 are left out, so the list and the fallback choice below contain
    // only materials the player really holds.
    for (const auto& material : _playerData.MaterialBag.MaterialItems())
        if (material && material->Amount() > 0) materials.push_back(material.get());
    PoolListSlots(static_cast<int>(materials.size()));
    for (std::size_t i = 0; i < materials.size() && inventoryView; ++i) {
        MaterialRuntime* material = materials[i];
        if (auto* icon = i < inventoryView->slots.size() ? inventoryView->slots[i].get() : nullptr) {
            HideStackParts(*icon);
            Slots().SetupMaterial(*icon, material->MaterialType, material->Amount());
        }
        if (InventorySlot* cell = inventoryView->CellAt(i)) {
            cell->Reset();
            cell->SetFrameImage(std::string());
            cell->ClearOnClickListener();
            cell->AddOnClickListener([this, material](InventorySlot&) {
                // This material opens its own dialog instead of the info panel and returns early,
                // so a tap on it does not change the remembered selection.
                if (material->MaterialType == Data::MaterialType::XmasSock) {
                    // The dialog outlives scenes: it redraws the screen only while the screen lives.
                    std::weak_ptr<BaseViewPresenter> self = weak_from_this();
                    // The dialog may finish after the screen is gone, in which case lock() gives
                    // null and nothing is redrawn. While the screen lives, the redraw shows the
                    // amounts left after opening.
                    _services.showXmasSockOpen([self] {
                        if (auto screen = std::dynamic_pointer_cast<InventoryPresenter>(self.lock()))
                            screen->RefreshCurrentTab();
                    });
                    return;
                }
                lastSelectedMaterial = material;
                if (_childPresenters.materialPanel) {
                    _childPresenters.materialPanel->Show();
                    _childPresenters.materialPanel->RefreshInfo(*material);
                }
            });
        }
    }
    // On the first visit nothing is selected yet, so the first material is taken, which lets the
    // panel open with content.
    if (!materials.empty() && !lastSelectedMaterial) lastSelectedMaterial = materials.front();
    // A material let go by the bag is no longer in the list: forget it rather than read it.
    if (lastSelectedMaterial && std::find(materials.begin(), materials.end(), lastSelectedMaterial) == materials.end())
        lastSelectedMaterial = materials.empty() ? nullptr : materials.front();
    // With an empty list the selection is null by now, and the panel remains hidden as SelectTab
    // left it.
    if (lastSelectedMaterial && lastSelectedMaterial->Amount() > 0 && _childPresenters.materialPanel) {
        _childPresenters.materialPanel->Show();
        _childPresenters.materialPanel->RefreshInfo(*lastSelectedMaterial);
    }
    if (!inventoryView) return;
    InventorySetShown(inventoryView->_addMoreButton, materials.empty());
    KeepListener(
        inventoryView->SetAddMoreCallback([this] { OpenTopBarShop(&TopBarPresenter::ShowBlackMarket); }));
}

// Takes the shop to open as a pointer to a member of the top bar, so each tab can name its own.
// Outside the menu scene, or without a top bar, the tap has no effect.
void InventoryPresenter::OpenTopBarShop(void (TopBarPresenter::*open)()) {
    auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter());
    if (auto topBar = menu ? menu->TopBar() : nullptr) ((*topBar).*open)();
}

// ---- worn items, preview, stats ----

EquipableSlot* InventoryPresenter::GetEquipableSlot(SlotType slot) const {
    if (!equipItemView) return nullptr;
    const auto& slots = equipItemView->EquipableSlots;
    const auto found = slots.find(slot);
    return found == slots.end() ? nullptr : found->second.get();
}

CostumeEquipableSlot* InventoryPresenter::GetCostumeEquipableSlot(SlotType slot) const {
    if (!equipItemView) return nullptr;
    const auto& slots = equipItemView->CostumeEquipableSlots;
    const auto found = slots.find(slot);
    return found == slots.end() ? nullptr : found->second.get();
}

// Redraws all worn slots from the two handlers. Everything is reset first, since a slot whose item
// was taken off appears in neither list and would otherwise keep its old picture.
void InventoryPresenter::RefreshEquipsItemView() {
    if (inventoryView) inventoryView->SetCapacityText(ItemCount(), _playerData.EquipmentBag.Capacity());
    for (SlotType slot : Data::EnumCollection::EquipmentSlotTypes())
        if (auto* widget = GetEquipableSlot(slot)) widget->Reset();
    for (SlotType slot : Data::EnumCollection::CostumeSlotTypes())
        if (auto* widget = GetCostumeEquipableSlot(slot)) widget->Reset();
    for (const auto& item : _playerData.CurrentEquipmentHandler().EquipedItems()) SetEquipItemToUI(item);
    for (const auto& item : _playerData.CurrentCostumeHandler().EquipedItems()) SetEquipItemToUI(item);
}

// Puts one worn item into its widget and connects its taps. It does not equip anything: the
// handlers must already hold the item, or the next full redraw will clear it again.
void InventoryPresenter::SetEquipItemToUI(const Items::ItemPtr& item) {
    if (!item) return;
    const bool costume = item->IsCostumeItem();
    // A costume slot widget is also an ordinary slot widget, so both kinds share the code below;
    // what costumes need on top is done at the end.
    EquipableSlot* widget = costume ? GetCostumeEquipableSlot(item->Slot) : GetEquipableSlot(item->Slot);
    if (!widget) return;
    // The widget remembers the item, and EquipItemEquipment later reads it to learn what was worn
    // in the slot.
    widget->Item = item;
    if (auto* icon = widget->IconSlot.get()) {
        icon->gameObject().SetActive(true);
        if (costume) Slots().SetupCostume(*icon, *item);
    }
    if (auto* cell = widget->inventorySlot.get()) {
        // The widget's reset hid the cell with its icon slot; a worn item's cell takes the taps.
        cell->gameObject().SetActive(true);
        // The same widget is filled again on each refresh, so the old handler goes first;
        // otherwise one tap would open the panel for earlier items too.
        cell->ClearOnClickListener();
        Slots().SetupItemToInventorySlot(item, !costume, *cell);
        // The handler holds its own item pointer, so it does not depend on what the cell shows
        // later.
        cell->AddOnClickListener([this, item](InventorySlot&) {
            if (_childPresenters.wornItemPanel) {
                _childPresenters.wornItemPanel->Show();
                _childPresenters.wornItemPanel->RefreshItemInfo(item);
            }
            // Tapping the worn weapon is one of the steps the enhance tutorial waits for, so it
            // moves on once the panel is open.
            if (_tutorialRunning && item->IsWeaponItem()) AdvanceTutorial();
        });
    }
    // Costumes have a switch that shows or hides them while they stay worn. The switch is set from
    // the handler's state, so a costume hidden earlier is drawn as hidden.
    if (auto* costumeWidget = costume ? GetCostumeEquipableSlot(item->Slot) : nullptr) {
        costumeWidget->SetToggleCallback([this](CostumeEquipableSlot& w, bool on) { OnToggleCostume(w, on); });
        costumeWidget->ActiveCostume(_playerData.CurrentCostumeHandler().IsCostumeActive(item->Slot));
    }
}

// Opens the panel for a tapped bag item and marks the slot it would be worn in. AskUnlockMastery
// calls it as well, to show the selected item again after its state has changed.
void InventoryPresenter::OnInventorySlotClick(InventorySlot& slot) {
    // An own copy of the pointer is taken first, so the item stays the same even if the cell is
    // refilled during the calls below.
    const Items::ItemPtr item = slot.Item;
    if (!item) return;
    if (_childPresenters.bagItemPanel) {
        _childPresenters.bagItemPanel->Show();
        _childPresenters.bagItemPanel->RefreshItemInfo(item);
    }
    // The frame of the cell tapped before is switched off before the new cell replaces it, as its
    // handle is lost afterwards. The handle may be empty if that cell no longer exists.
    if (auto* before = _selectedInventorySlot.get()) before->SetActiveHighLightFrame(false);
    _selectedInventorySlot = &slot;
    HighLightSlot(*item);
    // Both sides are updated: the icon for now, and the bag so that the next redraw does not show
    // the item as new again.
    if (slot.IsNewItem()) {
        slot.SetActiveNewIcon(false);
        _playerData.EquipmentBag.MarkItemAsOld(*item);
    }
}

void InventoryPresenter::HighLightSlot(const Items::EquipableItem& item) {
    EquipableSlot* widget = item.IsCostumeItem() ? GetCostumeEquipableSlot(item.Slot) : GetEquipableSlot(item.Slot);
    if (!widget || !inventoryView) return;
    // The marker goes under the icon root when the widget has one and under the widget itself
    // otherwise.
    Host::Transform* root = widget->iconRoot ? widget->iconRoot.get() : &widget->transform();
    inventoryView->SetRootHighlightSlotEffect(*root);
    inventoryView->SetActiveHighlightSlotEffect(true);
}

void InventoryPresenter::SetActiveHighlight(bool on) {
    if (inventoryView) inventoryView->SetActiveHighlightSlotEffect(on);
}

// Dresses the menu's figure from both handlers as they are now, so they must be changed before
// this is called.
void InventoryPresenter::RefreshPlayerVisual() {
    if (auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter()))
        menu->RefreshCostumes(_playerData.CurrentEquipmentHandler(), _playerData.CurrentCostumeHandler());
}

// Switches a worn costume between shown and hidden without taking it off.
void InventoryPresenter::OnToggleCostume(CostumeEquipableSlot& widget, bool on) {
    const Items::ItemPtr costume = widget.Item;
    if (!costume) return;
    _playerData.CurrentCostumeHandler().SetActiveCostume(costume->Slot, on);
    // The figure is dressed again from scratch: equipment, then the costumes still shown, which
    // also brings back the worn item (or the default skin) under a costume switched off.
    RefreshPlayerVisual();
}

// Recomputes the stats after a change of items. The pet's modifiers go in first and the equipment
// and passive stats follow; the labels come last because they read the results.
void InventoryPresenter::RefreshPlayerStats() {
    if (_petManager && _playerData.Stat()) _petManager->RefreshPetModifierToPlayer(*_playerData.Stat());
    _playerData.RefreshEquipmentStatAndPassiveStat();
    RefreshPlayerInfo();
}

// Only draws what is already computed. After a change of equipment, call RefreshPlayerStats
// instead, or the labels will show the old numbers.
void InventoryPresenter::RefreshPlayerInfo() {
    if (inventoryView) inventoryView->SetPower(static_cast<float>(_playerData.Power()));
    PlayerInfoView* info = playerInfoView;
    if (!info) return;
    // A profile without the hero's entry (never created) shows no name rather than failing.
    const auto& heroes = _playerData.PlayerInfo.Players;
    // The map itself is optional and is tested first. An entry for the current hero or for the
    // Warrior is enough to ask for the name.
    const bool named = heroes && (heroes->contains(Data::Constant::CurrentCharacter) || heroes->contains(Data::CharacterType::Warrior));
    info->SetPlayerName(named ? _playerData.PlayerName() : std::string());
    info->SetLevel(_playerData.PlayerLevel());
    info->SetExpProgress(_playerData.ExpProgress());
    const auto* stats = _playerData.Stat();
    // A missing stat sheet and a missing stat both read as 0, so the labels are filled in either
    // case.
    const auto value = [stats](const char* name) { return stats ? stats->GetValue(name, 0.f) : 0.f; };
    info->SetDamageText(value("Damage"));
    info->SetArmorText(value("Armor"));
    info->SetCriticalChanceText(value("CritChance"));
    info->SetHpText(value("Hp"));
}

// The detail view is updated only while it is open.
void InventoryPresenter::RefreshDetailView() {
    if (auto& detail = _childPresenters.detailStats; detail && detail->IsShowing()) detail->UpdateDetailStats();
}

// For callers that know the new capacity; the count is read from the bag. UpdateItemCountText is
// its counterpart, taking the count and reading the capacity.
void InventoryPresenter::UpdateCapacityText(int capacity) {
    if (inventoryView) inventoryView->SetCapacityText(ItemCount(), capacity);
}

void InventoryPresenter::UpdateItemCountText(int count) {
    if (inventoryView) inventoryView->SetCapacityText(count, _playerData.EquipmentBag.Capacity());
}

int InventoryPresenter::ItemCount() const { return _playerData.EquipmentBag.InventoryCount(); }

void InventoryPresenter::PlayEquipAnimation() {
    _services.playEquipAnimation();
}

void InventoryPresenter::OpenSellAllView() {
    if (_childPresenters.sellAll) _childPresenters.sellAll->Show();
}

// Closes both item panels, because after an action it no longer matters whether the item came from
// the bag or from a worn slot.
void InventoryPresenter::HideDetailPanels() {
    if (_childPresenters.bagItemPanel) _childPresenters.bagItemPanel->Hide();
    if (_childPresenters.wornItemPanel) _childPresenters.wornItemPanel->Hide();
}

// ---- item actions ----

void InventoryPresenter::EquipItem(const Items::ItemPtr& item) {
    if (!item) return;
    if (item->IsCostumeItem()) EquipCostume(item);
    else Detach(EquipItemEquipment(item));
    SetEquipItemToUI(item);
    RedrawAfterWearing();
}

void InventoryPresenter::EquipCostume(const Items::ItemPtr& item) {
    auto& costumes = _playerData.CurrentCostumeHandler();
    // A costume that is already marked as worn is taken off and its widget cleared before it is
    // put on again, so the handler starts from an empty slot.
    if (item->IsEquipped) {
        InventoryTakeOffCostume(costumes, item->Slot);
        if (auto* widget = GetCostumeEquipableSlot(item->Slot)) widget->Reset();
    }
    costumes.Equip(item);
    if (_childPresenters.bagItemPanel) _childPresenters.bagItemPanel->Hide();
    RefreshPlayerInfo();
    SetActiveHighlight(false);
}

// The item is taken by value, since the coroutine can be suspended during the skin load and needs
// its own pointer after the caller has gone on.
Host::Task<void> InventoryPresenter::EquipItemEquipment(Items::ItemPtr item) {
    auto& handler = _playerData.CurrentEquipmentHandler();
    EquipableSlot* widget = GetEquipableSlot(item->Slot);
    // What was worn comes from the widget if there is one, and from the handler if not. It is read
    // before the change, because the comparison of weapon types below needs the old item.
    Items::ItemPtr before = widget ? Items::ItemPtr(widget->Item) : handler.GetEquipableItem(item->Slot);
    if (before) handler.Unequip(item->Slot);
    handler.Equip(item);
    auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter());
    // The skin is reloaded when one weapon type replaces another. A sword for a sword keeps the
    // skin, and so does a weapon put into an empty slot, as there is no earlier item to compare.
    if (item->IsWeaponItem() && before && before->ItemType != item->ItemType) {
        // A handle is kept across the wait because the menu may be destroyed in the meantime. It
        // is resolved again afterwards, and the loading panel is closed only if the menu still
        // exists.
        Host::Handle<MenuScenePresenter> scene(menu);
        if (menu) menu->SetActiveLoadingPanel(true);
        if (auto* mastery = _playerData.CurrentMasteryData()) {
            // The hook takes the place of the menu's own reload when it is set; without hook and
            // menu there is nothing to load.
            if (_services.reloadPlayerSkin) co_await _services.reloadPlayerSkin(*mastery);
            else if (menu) co_await menu->ReloadPlayerSkinMenu(*mastery);
        }
        if (auto* open = scene.get()) open->SetActiveLoadingPanel(false);
    }
    // Runs after the new item is in place, and also when no skin had to be loaded.
    _playerData.CurrentCostumeHandler().UpdateSetBonuses();
}

// Counterpart of EquipItem. The widget is cleared by the branch that is taken, and the common
// redraw follows for both kinds.
void InventoryPresenter::UnequipItem(const Items::ItemPtr& item) {
    if (!item) return;
    if (item->IsCostumeItem()) UnequipCostume(item);
    else UnequipEquipment(item);
    RedrawAfterWearing();
}

// The shared end of wearing and taking off. The tab is redrawn because the item has moved between
// the list and a slot, and the stats are recomputed before the detail view shows them.
void InventoryPresenter::RedrawAfterWearing() {
    RefreshPlayerVisual();
    RefreshCurrentTab();
    HideDetailPanels();
    RefreshPlayerStats();
    PlayEquipAnimation();
    RefreshDetailView();
    SetActiveHighlight(false);
}

void InventoryPresenter::UnequipCostume(const Items::ItemPtr& item) {
    // The widget is found through the item's slot and cleared; the handler call after it uses the
    // same slot, so the item passed in has to be the one worn there.
    if (auto* widget = GetCostumeEquipableSlot(item->Slot)) widget->Reset();
    InventoryTakeOffCostume(_playerData.CurrentCostumeHandler(), item->Slot);
}

void InventoryPresenter::UnequipEquipment(const Items::ItemPtr& item) {
    if (auto* widget = GetEquipableSlot(item->Slot)) widget->Reset();
    _playerData.CurrentEquipmentHandler().Unequip(item->Slot);
}

// Asks before selling and changes nothing itself. The whole sale happens in the callback for yes.
void InventoryPresenter::AskSellItem(const Items::ItemPtr& item) {
    if (!item) return;
    const std::string content =
        Tallowpine::Util::Format(GetLocalizedString("Noti_SellItem"), item->Name(), static_cast<int>(item->Price()));
    const auto onYes = [this, item] {
        SellItem(item);
        if (inventoryView) inventoryView->PlaySellSound();
        // The panel still shows the sold item, so it is closed before the list is drawn anew.
        if (_childPresenters.bagItemPanel) _childPresenters.bagItemPanel->Hide();
        RefreshCurrentTab();
    };
    _services.showYesNo(content, GetLocalizedString("Yes"),
                        Tallowpine::UI::OwnedAction(weak_from_this(), onYes));
}

// Sells without asking. The sold item's cell is hidden here, so the list is right even when the
// caller does not redraw the tab.
void InventoryPresenter::SellItem(const Items::ItemPtr& item) {
    if (!item) return;
    // A worn item is taken off first, so that the hero does not keep wearing something the bag no
    // longer has.
    if (item->IsEquipped) UnequipItem(item);
    _playerData.CurrencyBag.AddAmount(Data::CurrencyType::Gold, item->Price(), "Inventory", "SellItem");
    _playerData.EquipmentBag.RemoveItemFromInventory(item);
    if (!inventoryView) return;
    for (std::size_t i = 0; i < inventoryView->slots.size(); ++i) {
        InventorySlot* cell = inventoryView->CellAt(i);
        // Cells are matched by item and not by position, and the search ends at the first match,
        // as an item is listed once.
        if (cell && static_cast<const Items::ItemPtr&>(cell->Item) == item) {
            if (auto* slot = inventoryView->slots[i].get()) slot->gameObject().SetActive(false);
            break;
        }
    }
}

// Items that need no mastery count as unlocked: anything but a weapon, and a weapon type without
// an entry in the database.
bool InventoryPresenter::MasteryUnlocked(const Items::EquipableItem& item) const {
    if (!item.IsWeaponItem()) return true;
    Progression::WeaponMasteryRuntime* mastery = nullptr;
    if (!_playerData.MasteryDatabase.TryGetMastery(item.ItemType, mastery) || !mastery) return true;
    return mastery->Unlocked;
}

// Offers to unlock the mastery a weapon needs. It ends without a dialog when there is no mastery
// entry or the player lacks the gems.
void InventoryPresenter::AskUnlockMastery(const Items::ItemPtr& item) {
    if (!item) return;
    Progression::WeaponMasteryRuntime* mastery = nullptr;
    if (!_playerData.MasteryDatabase.TryGetMastery(item->ItemType, mastery) || !mastery) return;
    const int cost = mastery->UnlockCost;
    if (!_services.hasEnoughGem(cost)) return;
    const std::string content = Tallowpine::Util::Format(GetLocalizedString("Noti_UnlockWeaponMastery"),
                                                         GetLocalizedString(Tallowpine::Util::EnumToString(item->ItemType)), cost);
    // The cost is captured, so the amount taken is the one named in the dialog.
    const auto onYes = [this, mastery, cost] {
        _playerData.CurrencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(cost), "Inventory", "UnlockMastery");
        mastery->Unlock();
        // Handles the selected cell as if it had been tapped again, so the item panel is refreshed
        // with the mastery now unlocked.
        if (auto* slot = _selectedInventorySlot.get()) OnInventorySlotClick(*slot);
        _services.autoHideNotice(GetLocalizedString("Unlock") + " " + mastery->MasteryName());
    };
    _services.showYesNo(content, GetLocalizedString("Unlock"),
                        Tallowpine::UI::OwnedAction(weak_from_this(), onYes));
}

// Uses the same quote as the blacksmith, so both places agree on whether an enhance is possible.
// The values are passed by position and must follow the field order of EnhanceCheck.
InventoryPresenter::EnhanceCheck InventoryPresenter::CanEnhanceItem(const Items::EquipableItem& item) const {
    const EnhanceQuote quote = QuoteEnhance(_blacksmithDatabase, item, _playerData);
    return {quote.CanEnhance, quote.Gold, quote.Material, quote.Amount};
}

// Lets the enhancer do the work and pay from the player's purse, then turns its outcome into
// dialogs and a refresh. Outcomes that end early do not call the refresh, while a raised or failed
// enhance does.
void InventoryPresenter::EnhanceItem(const Items::ItemPtr& item, std::function<void()> refreshAfterLegendaryEnhance) {
    if (!item) return;
    if (inventoryView) inventoryView->PlayCraftingSound();
    const Progression::BlacksmithEnhancer enhancer(_itemFactory, _blacksmithDatabase);
    // The gold check is handed to the enhancer as a hook, so nothing about missing gold has to be
    // shown here; that outcome simply returns below.
    const Progression::EnhanceResult result = enhancer.Enhance(*item, BlacksmithPurseOf(_playerData), _services.hasEnoughGold);
    switch (result.Outcome) {
        case Progression::EnhanceOutcome::ShortOfMaterial:
            _services.showNotEnoughAndBuyMore(
                Progression::MissingOreText(result.MaterialAmount, result.Material),
                [this] { OpenTopBarShop(&TopBarPresenter::ShowBlackMarket); });
            return;
        case Progression::EnhanceOutcome::ShortOfGold:
            return;
        case Progression::EnhanceOutcome::Refused:
            // An ordinary item that passed the check (not at its top) is redrawn whatever the
            // factory made of it; a legendary gamble without a setting, or an item at its top, is not.
            if (result.Legendary || item->ReachMaxEnhanceLevel()) return;
            break;
        case Progression::EnhanceOutcome::Raised:
            // A successful enhance is the step the tutorial waits for; a failed one leaves it
            // where it is.
            if (_tutorialRunning) AdvanceTutorial();
            break;
        case Progression::EnhanceOutcome::Failed: break;
    }
    if (result.ShowResultDialog) {
        const float delay = _services.showEnhanceResult(result.ResultSuccess, result.Before, item);
        // A delay of 1.5 holds the refresh back for 1.5 seconds, so the result is not given away
        // behind the dialog. A negative delay falls through to the immediate refresh below.
        if (delay >= 0.f && refreshAfterLegendaryEnhance) {
            Detach(InventoryCallAfterUnscaled(delay, std::move(refreshAfterLegendaryEnhance)));
            // The callback has been moved into the delayed task, so the method must end here and
            // not go on to call it.
            return;
        }
    }
    if (refreshAfterLegendaryEnhance) refreshAfterLegendaryEnhance();
}

// The row is chosen by a pointer to a member, so one method serves all four rows; the flag decides
// between the old and the new value. A missing view or row is skipped.
void InventoryPresenter::ShowAutoEquipRow(AutoEquipView::Row AutoEquipView::*row, bool previous, const std::string& text) {
    if (!autoEquipView) return;
    Effects::StatUpgradeRow* target = (autoEquipView->*row).get();
    if (!target) return;
    if (previous)
        target->SetPreviousStat(text);
    else
        target->SetCurrentStat(text);
}

// Takes everything off first. A slot that was empty before auto equip and filled by it would
// otherwise keep the new item, because the saved list has nothing to replace it with.
void InventoryPresenter::RestoreItems(const std::vector<Items::ItemPtr>& items) {
    auto& handler = _playerData.CurrentEquipmentHandler();
    handler.UnequipAll();
    for (const auto& item : items) handler.Equip(item);
}

// Puts the best items on at once and shows old and new stats side by side. The window therefore
// previews a change that is already made: confirming redraws the screen, and cancelling restores
// the saved items.
void InventoryPresenter::OnAutoEquip() {
    if (autoEquipView) autoEquipView->Show();
    const int powerBefore = _playerData.Power();
    auto& handler = _playerData.CurrentEquipmentHandler();
    // The worn items are saved before any change, both for the comparison of power below and for a
    // later cancel.
    _beforeAutoEquipItems = handler.EquipedItems();
    // The old values have to be written now, because the stats are overwritten once the new items
    // are on.
    ShowAutoEquipRow(&AutoEquipView::Hp, true, std::to_string(InventoryStatCeil(_playerData, "Hp")));
    ShowAutoEquipRow(&AutoEquipView::Damage, true, std::to_string(InventoryStatCeil(_playerData, "Damage")));
    ShowAutoEquipRow(&AutoEquipView::Armor, true, std::to_string(InventoryStatCeil(_playerData, "Armor")));
    ShowAutoEquipRow(&AutoEquipView::Power, true, InventoryPowerText(static_cast<float>(powerBefore)));
    for (SlotType slot : Data::EnumCollection::EquipmentSlotTypes()) {
        Items::ItemPtr best = GetBestAutoItem(slot);
        // A slot without a suitable item keeps whatever it has.
        if (!best) continue;
        _playerData.EquipmentBag.MarkItemAsOld(*best);
        handler.Equip(best);
    }
    // Power is computed from the stats, so they are refreshed before it is read again.
    RefreshPlayerStats();
    const int powerAfter = _playerData.Power();
    // Items are picked slot by slot, which can lower the total. From 500 to 480 the old set comes
    // back and 500 is shown; at 500 to 500 the new set stays, as the old value must be strictly
    // greater.
    if (powerBefore > powerAfter) {
        RestoreItems(_beforeAutoEquipItems);
        RefreshPlayerStats();
        ShowAutoEquipRow(&AutoEquipView::Power, false, InventoryPowerText(static_cast<float>(powerBefore)));
    } else {
        ShowAutoEquipRow(&AutoEquipView::Power, false, InventoryPowerText(static_cast<float>(powerAfter)));
    }
    // Read after a possible restore, so these rows show the stats of the items really worn now.
    ShowAutoEquipRow(&AutoEquipView::Hp, false, std::to_string(InventoryStatCeil(_playerData, "Hp")));
    ShowAutoEquipRow(&AutoEquipView::Damage, false, std::to_string(InventoryStatCeil(_playerData, "Damage")));
    ShowAutoEquipRow(&AutoEquipView::Armor, false, std::to_string(InventoryStatCeil(_playerData, "Armor")));
}

// Looks through the whole bag, worn items included, so the item already in the slot competes too
// and can win. Returns null when nothing fits the slot, the hero and the unlocked masteries.
Items::ItemPtr InventoryPresenter::GetBestAutoItem(SlotType slot) const {
    const auto& handler = _playerData.CurrentEquipmentHandler();
    Items::ItemPtr best;
    for (const auto& item : _playerData.EquipmentBag.Inventory()) {
        if (!item || item->Slot != slot || !CanEquipItem(*item) || !MasteryUnlocked(*item)) continue;
        if (item->IsEquipped && !handler.IsEquipped(*item)) continue;  // another hero wears it
        // The first of the best, by base stat down, then rarity, tier, enhance level and sockets up.
        if (!best) {
            best = item;
            continue;
        }
        const auto key = [](const Items::EquipableItem& i) {
            // The base stat is negated so that the smallest key belongs to the strongest item: 95
            // and 80 become -95 and -80, and -95 is smaller. The later parts count only when the
            // base stats are equal.
            return std::make_tuple(-i.BaseStatValue(), static_cast<int>(i.Rarity), i.ItemTier, i.EnhanceLevel(), i.SocketNumber());
        };
        // The strict comparison keeps the item found first when two keys are the same.
        if (key(*item) < key(*best)) best = item;
    }
    return best;
}

// The items were already put on by OnAutoEquip; what is left is to load the matching skin and
// redraw. The loading dialog covers the wait and is closed at the very end.
Host::Task<void> InventoryPresenter::OnOkAutoEquip() {
    _services.setLoadingDialog(true);
    auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter());
    if (auto* mastery = _playerData.CurrentMasteryData()) {
        // Taken before the first wait, so that the menu can be checked again afterwards instead of
        // using a pointer that may have gone stale.
        Host::Handle<MenuScenePresenter> scene(menu);
        co_await mastery->GetSkeletonData();
        if (_services.reloadPlayerSkin) co_await _services.reloadPlayerSkin(*mastery);
        else if (auto* open = scene.get()) co_await open->ReloadPlayerSkinMenu(*mastery);
    }
    // Dresses the figure after the skin has been reloaded, so that the equipment and costumes go
    // onto the new skin.
    RefreshPlayerVisual();
    if (autoEquipView) autoEquipView->Hide();
    RefreshEquipsItemView();
    RefreshCurrentTab();
    RefreshPlayerInfo();
    PlayEquipAnimation();
    _services.setLoadingDialog(false);
}

// Puts back the items saved by OnAutoEquip and recomputes the stats. The list is then emptied, so
// the presenter no longer holds on to those items.
void InventoryPresenter::OnCancelAutoEquip() {
    RestoreItems(_beforeAutoEquipItems);
    _beforeAutoEquipItems.clear();
    RefreshPlayerStats();
}

// Sells more bag room for gems. The gem check comes first, so a player without enough gems sees
// neither of the two dialogs here.
void InventoryPresenter::OnBuySlot() {
    const int price = static_cast<int>(Data::Config::BagExpandGemCost);
    if (!_services.hasEnoughGem(price)) return;
    auto& bag = _playerData.EquipmentBag;
    if (bag.CanExpand()) {
        const int expand = static_cast<int>(Data::Config::EquipmentBagExpandValue);
        const std::string content =
            Tallowpine::Util::Format(GetLocalizedString("Noti_BuyMoreSlot"), expand, price);
        // The price is captured so that the charge matches the figure in the dialog.
        const auto onYes = [this, price] {
            try {
                // The room first, the gems after: a failed expansion charges nothing.
                _playerData.EquipmentBag.ExpandSlots();
                _playerData.CurrencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price),
                                                        "Inventory", "Slot");
                UpdateCapacityText(_playerData.EquipmentBag.Capacity());
            } catch (const std::exception& e) {
                Host::Log::Error(std::string(e.what()));
                Host::Log::Error("Buying Slots Failed ");
            }
        };
        _services.showYesNo(content, GetLocalizedString("Expand"),
                            Tallowpine::UI::OwnedAction(weak_from_this(), onYes));
    } else {
        _services.showOk(GetLocalizedString("Noti_CannotExpand"));
    }
    // Runs while the dialog may still be open, so it shows the present capacity; the callback
    // updates the text again after a purchase.
    UpdateCapacityText(bag.Capacity());
}

// Moves to the blacksmith and leaves a note about which item to come back to. Nothing happens
// without the menu scene or an item.
void InventoryPresenter::ShowBlacksmithView(const Items::ItemPtr& item, bool equipped) {
    auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter());
    if (!menu || !item) return;
    menu->LoadBlacksmithView([this, item, equipped](Tallowpine::UI::BaseViewPresenter& blacksmith, bool) {
        auto* manager = ServiceLocator::SceneManager();
        if (auto* memory = manager ? manager->GetShortTermMemory() : nullptr) {
            // The old note is forgotten first, so that at most one remains, and the new one
            // records whether the item was worn or in the bag.
            memory->Forget<OpenItemPanelMemory>();
            memory->Remember(std::make_shared<OpenItemPanelMemory>(item, equipped));
        }
        // The blacksmith is shown before this screen hides. The tutorial moves on afterwards, and
        // only if it is still running, since OnHide may have ended it.
        blacksmith.Show();
        Hide();
        if (_tutorialRunning) AdvanceTutorial();
    });
}

void InventoryPresenter::ShowEquipRuneView(const Items::ItemPtr& item) {
    if (!item) return;
    if (_childPresenters.bagItemPanel) _childPresenters.bagItemPanel->Hide();
    // Switching the tab hides the socketing panel and may open the rune info panel, so it has to
    // come before the panel is shown below.
    SwitchViewTab(2);
    if (_childPresenters.runeSocketing) {
        _childPresenters.runeSocketing->Show();
        _childPresenters.runeSocketing->UpdateItemInfo(item);
    }
    // The tab switch has just drawn the runes with the tap that shows their info. Drawing them
    // again replaces it with the tap that puts the rune into the item.
    RefreshEquipRunesTab();
}

void InventoryPresenter::ShowUpgradeCostume(const Items::ItemPtr& item) {
    HideDetailPanels();
    if (_childPresenters.materialPanel) _childPresenters.materialPanel->Hide();
    if (_childPresenters.runePanel) _childPresenters.runePanel->Hide();
    // The costume is handed over before the upgrade view opens, so the view already has its item
    // when it is shown.
    _services.handCostumeToUpgrade(item);
    if (_childPresenters.costumeUpgrade) _childPresenters.costumeUpgrade->Show();
}

void InventoryPresenter::AdvanceTutorial() {
    _services.nextTutorialStep();
}

// Starts the enhance tutorial when it is still due, and makes sure that the player can afford the
// enhance it teaches. Without a worn weapon or a view it does nothing, and a later opening tries
// again.
Host::Task<void> InventoryPresenter::ShowTut() {
    Items::ItemPtr weapon;
    for (const auto& item : _playerData.CurrentEquipmentHandler().EquipedItems())
        if (item && item->IsWeaponItem() && !item->IsCostumeItem()) {
            weapon = item;
            break;
        }
    // A weapon above level 1 or above normal rarity shows that the player has got past this
    // lesson, so it is marked as completed and saved at once.
    if (weapon && (weapon->EnhanceLevel() > 1 || weapon->Rarity != Data::ItemRarity::Normal)) {
        _tutorialSave.JustShowInventoryEnhanceTut = false;
        _tutorialSave.CompleteEnhanceItem = true;
        _services.saveGame();
    }
    if (_tutorialSave.CompleteEnhanceItem || !weapon || !inventoryView) co_return;
    auto& wallet = _playerData.CurrencyBag;
    const float price = weapon->EnhancePrice();
    // The full price is added, not the difference: with a price of 100 and 30 held, the player
    // ends up with 130.
    if (!wallet.HasEnough(Data::CurrencyType::Gold, price)) wallet.AddAmount(Data::CurrencyType::Gold, price, true);
    for (auto type : {Data::MaterialType::Transmutation, Data::MaterialType::Alteration, Data::MaterialType::Regal}) {
        MaterialRuntime* held = nullptr;
        // Each of the three materials is topped up to at least one piece; a stack of one or more
        // is left alone. A missing entry and an empty stack are treated alike.
        if (!_playerData.MaterialBag.TryGetMaterialItem(type, held) || !held || held->Amount() < 1) _playerData.MaterialBag.AddMaterial(type, 1);
    }
    _tutorialSave.JustShowInventoryEnhanceTut = true;
    Save::TutorialSave* save = &_tutorialSave;
    // The flag tells the tap, enhance and blacksmith paths to report their steps. The callback
    // clears it when the tutorial ends, so those paths stop advancing it.
    _tutorialRunning = _services.startEnhanceTutorial(inventoryView->transform(), [this, save] {
        save->CompleteEnhanceItem = true;
        _tutorialRunning = false;
    });
}

}  // namespace Framework::Menus

// The registrations stand outside the namespace and therefore use full names. Each gives the view
// together with its base type.
HOST_REGISTER_TYPE(Framework::Menus::EquipItemView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::InventoryView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::AutoEquipView, Tallowpine::UI::BaseView);
