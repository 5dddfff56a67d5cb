/*
 * Runs the blacksmith screen, where one chosen item is enhanced, reforged, rerolled or raised in
 * rarity. BlacksmithPresenter takes the item from short-term memory when shown, holds it as
 * SelectedItem and shows one tab presenter at a time. The tabs read that item through Parent(),
 * check and pay the cost, change the item or swap it for a new one, then redraw from it. Affix
 * costs live in the view's lists, whose working amounts follow the number of kept affixes until
 * the tab hides. On hide the parent closes the open tab before it saves the item and passes it
 * back through the same memory.
 */
#include "game/features/menus/BlacksmithScreen.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextFormat.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ui/ItemInfoViews.h"
#include "game/features/menus/InventoryBlacksmithRules.h"
#include "host/deferred/Task.h"

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/stat/Stat.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/EnumNames.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/OpenItemPanelMemory.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "host/audio/Audio.h"
#include "host/core/TypeFields.h"
#include "host/random/Random.h"

namespace Framework::Menus {

namespace {

// Accepts null, so callers can pass a scene reference that was not set without checking it first.
void BlacksmithShow(Host::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Null when there is no scene manager; callers then carry on without remembering anything.
Tallowpine::SceneManagement::ShortTermMemory* BlacksmithMemory() {
    auto* manager = ServiceLocator::SceneManager();
    return manager ? manager->GetShortTermMemory() : nullptr;
}

}  // namespace

// ---- views ----

void BlacksmithView::PlayCraftingSound() {
    // An empty craftingSound means the screen is silent.
    if (!craftingSound.empty()) Host::Audio::Current().Play(craftingSound);
}

// The strings are the names the members are bound under. They are separate from the C++ names, so
// renaming a member does not rename its field.
void BlacksmithView::DeclareFields(Host::TypeBuilder<BlacksmithView>& builder) {
    builder.Field("upgradeRarityButton", &BlacksmithView::upgradeRarityButton)
        .Field("closeButton", &BlacksmithView::closeButton)
        .Field("EnhanceOperationButton", &BlacksmithView::EnhanceOperationButton)
        .Field("ReforgeOperationButton", &BlacksmithView::ReforgeOperationButton)
        .Field("RerollOperationButton", &BlacksmithView::RerollOperationButton)
        .Field("UpgradeRarityOperationButton", &BlacksmithView::UpgradeRarityOperationButton)
        .Field("craftingSound", &BlacksmithView::craftingSound);
}

// Hands itself to the handler, so that the handler knows which button to highlight. A click before
// OnClick is assigned does nothing.
void BlacksmithOperationButton::Click() {
    if (const auto& onClick = OnClick.value()) onClick(*this);
}

void BlacksmithOperationButton::SetSelected(bool on) { BlacksmithShow(selectOverlay.get(), on); }

// The overlay's active state is the only record of the selection, so a button without an overlay
// reads as not selected even after SetSelected(true).
bool BlacksmithOperationButton::Selected() const {
    const Host::GameObject* overlay = selectOverlay.get();
    return overlay && overlay->activeSelf();
}

void BlacksmithOperationButton::DeclareFields(Host::TypeBuilder<BlacksmithOperationButton>& builder) {
    builder.Field("button", &BlacksmithOperationButton::button).Field("selectOverlay", &BlacksmithOperationButton::selectOverlay);
}

// A toggle that is on but hidden does not count. This is what keeps rows whose toggle was switched
// off by ShowToggle(false) out of the kept set.
bool ReforgeItemAffixView::IsKept() const {
    const Host::UI::Toggle* toggle = keepToggle.get();
    return toggle && toggle->gameObject().activeSelf() && toggle->isOn();
}

// Sets the toggle without raising its change event. Otherwise restoring toggles from code would
// run OnToggleKeep and shift the presenter's keep count.
void ReforgeItemAffixView::SetKept(bool on) {
    if (auto* toggle = keepToggle.get()) toggle->SetIsOnWithoutNotify(on);
}

void ReforgeItemAffixView::ShowToggle(bool on) {
    if (auto* toggle = keepToggle.get()) toggle->gameObject().SetActive(on);
}

// Releases the earlier listener first, so calling this twice never makes one tap count twice;
// Listen(false) is that release alone. The handler is looked up when the toggle changes, not when
// listening starts, and receives the row, which it can ask for IsKept().
void ReforgeItemAffixView::Listen(bool on) {
    _listener.Release();
    auto* toggle = keepToggle.get();
    if (!on || !toggle) return;
    _listener = toggle->onValueChanged.AddListener([this](bool) {
        if (const auto& heard = OnToggleKeep.value()) heard(*this);
    });
}

void ReforgeItemAffixView::DeclareFields(Host::TypeBuilder<ReforgeItemAffixView>& builder) {
    builder.Field("keepToggle", &ReforgeItemAffixView::keepToggle);
}

// Adds a second listener beside the presenter's own one on the same button, so a press still
// enhances the item. A new callback replaces the earlier one, and without a button the callback is
// dropped.
void EnhanceView::SetEnhanceButtonCallback(std::function<void()> action) {
    RemoveEnhanceButtonCallback();
    if (auto* button = enhanceButton.get()) _tutorialListener = button->onClick.AddListener(std::move(action));
}

void EnhanceView::RemoveEnhanceButtonCallback() {
    _tutorialListener.Release();
}

// The right-hand canvas is switched on its own, apart from what BaseView shows, so Show and Hide
// must both handle it.
void EnhanceView::Show() {
    BaseView::Show();
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(true);
}

// Besides hiding, this puts the right-hand side back to its resting state, so the next item does
// not start with the last one's comparison, success rate or fail text.
void EnhanceView::Hide() {
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(false);
    BlacksmithShow(compareGroup.get(), false);
    if (auto* rate = successRateText.get()) rate->gameObject().SetActive(false);
    BlacksmithShow(failText.get(), false);
    // Back on as the resting state; Refresh turns it off again for items that pay no material.
    BlacksmithShow(materialCostRoot.get(), true);
    BaseView::Hide();
}

void EnhanceView::DeclareFields(Host::TypeBuilder<EnhanceView>& builder) {
    builder.Field("itemInfoPanel", &EnhanceView::itemInfoPanel)
        .Field("enhanceButton", &EnhanceView::enhanceButton)
        .Field("priceGroup", &EnhanceView::priceGroup)
        .Field("costText", &EnhanceView::costText)
        .Field("maxLevelText", &EnhanceView::maxLevelText)
        .Field("maxLevelValueText", &EnhanceView::maxLevelValueText)
        .Field("materialCostRoot", &EnhanceView::materialCostRoot)
        .Field("materialSlotTemplate", &EnhanceView::materialSlotTemplate)
        .Field("successRateText", &EnhanceView::successRateText)
        .Field("failText", &EnhanceView::failText)
        .Field("compareGroup", &EnhanceView::compareGroup)
        .Field("compareValue", &EnhanceView::compareValue)
        .Field("enhanceEffect", &EnhanceView::enhanceEffect)
        .Field("rightCanvas", &EnhanceView::rightCanvas)
        .Field("TutorialEnhanceButtonCanvas", &EnhanceView::TutorialEnhanceButtonCanvas)
        .Field("TutorialEnhanceViewCanvas", &EnhanceView::TutorialEnhanceViewCanvas)
        .Field("EnhanceButtonTransform", &EnhanceView::EnhanceButtonTransform);
}

void AffixOperationView::Show() {
    BaseView::Show();
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(true);
}

void AffixOperationView::Hide() {
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(false);
    BaseView::Hide();
}

namespace {

// The screen's data writes each rarity's list as {"rarity": "Magic", "costs": [{"type": "Chaos", "amount": 2}]}.
std::vector<MaterialCost> ReadBlacksmithCostLists(const nlohmann::json& lists) {
    // Bad data throws instead of being skipped: a value that is not an array, an unknown rarity or
    // material name, or a missing key, for which at() throws by itself. The result is built apart
    // and returned whole, so a throw leaves the view's earlier lists untouched.
    std::vector<MaterialCost> out;
    if (!lists.is_array()) throw std::invalid_argument("materialCosts: a list of rarities expected");
    for (const auto& entry : lists) {
        MaterialCost list;
        const auto rarity = Tallowpine::Util::EnumParse<Data::ItemRarity>(entry.at("rarity").get<std::string>(), false);
        if (!rarity) throw std::invalid_argument("materialCosts: no rarity " + entry.at("rarity").get<std::string>());
        list.ItemRarity = *rarity;
        for (const auto& cost : entry.at("costs")) {
            const auto type = Tallowpine::Util::EnumParse<Data::MaterialType>(cost.at("type").get<std::string>(), false);
            if (!type) throw std::invalid_argument("materialCosts: no material " + cost.at("type").get<std::string>());
            list.MaterialCosts.emplace_back(*type, cost.at("amount").get<int>());
        }
        out.push_back(std::move(list));
    }
    return out;
}

// Writes the same shape the reader expects. It takes the configured Amount and not RuntimeAmount,
// so a price changed by kept affixes is never written out as the configured one.
nlohmann::json WriteBlacksmithCostLists(const std::vector<MaterialCost>& lists) {
    nlohmann::json out = nlohmann::json::array();
    for (const MaterialCost& list : lists) {
        nlohmann::json costs = nlohmann::json::array();
        for (const MaterialCostData& cost : list.MaterialCosts)
            costs.push_back({{"type", Tallowpine::Util::EnumToString(cost.MaterialType)}, {"amount", cost.Amount}});
        out.push_back({{"rarity", Tallowpine::Util::EnumToString(list.ItemRarity)}, {"costs", std::move(costs)}});
    }
    return out;
}

}  // namespace

// materialCosts is a list of nested records, so it brings its own reader and writer, while the
// other fields bind straight to a member.
void AffixOperationView::DeclareFields(Host::TypeBuilder<AffixOperationView>& builder) {
    builder.Field("itemInfoPanel", &AffixOperationView::itemInfoPanel)
        .Field("affixRowTemplate", &AffixOperationView::affixRowTemplate)
        .Field("operationButton", &AffixOperationView::operationButton)
        .Field("costGroup", &AffixOperationView::costGroup)
        .Field("costRoot", &AffixOperationView::costRoot)
        .Field("costSlotTemplate", &AffixOperationView::costSlotTemplate)
        .Field("cannotReforgeText", &AffixOperationView::cannotReforgeText)
        .Field("rightCanvas", &AffixOperationView::rightCanvas)
        .Field(
            "materialCosts",
            std::function<void(AffixOperationView&, const nlohmann::json&)>(
                [](AffixOperationView& view, const nlohmann::json& j) { view.materialCosts = ReadBlacksmithCostLists(j); }),
            std::function<nlohmann::json(const AffixOperationView&)>(
                [](const AffixOperationView& view) { return WriteBlacksmithCostLists(view.materialCosts); }));
}

// Keyed by the rarity the item has now, not the one it is going to: a Normal item looks up
// Transmutation and Alteration. There is no entry from Rare upwards, which matches the limit in
// UpgradeRarityPresenter::Refresh. The first cost in a list is the one GetCosts may overwrite with
// the database's amount, so the order inside a list matters.
std::vector<MaterialCost> UpgradeRarityView::DefaultCostTable() {
    using Data::MaterialType;
    return {
        {.ItemRarity = Data::ItemRarity::Normal, .MaterialCosts = {{MaterialType::Transmutation, 2}, {MaterialType::Alteration, 5}}},
        {.ItemRarity = Data::ItemRarity::Magic, .MaterialCosts = {{MaterialType::Regal, 2}, {MaterialType::Chaos, 5}}},
    };
}

// Holds one callback at a time. With no button it returns before the release, so nothing changes.
void UpgradeRarityView::SetUpgradeButtonCallback(std::function<void()> callback) {
    auto* button = upgradeButton.get();
    if (!button) return;
    RemoveUpgradeButtonCallback();
    _listener = button->onClick.AddListener(std::move(callback));
}

void UpgradeRarityView::RemoveUpgradeButtonCallback() {
    _listener.Release();
}

// The button and the refusal text swap places. The from-to group is made transparent with alpha
// and its object stays active.
void UpgradeRarityView::SetCanUpgrade(bool on) {
    if (auto* button = upgradeButton.get()) button->gameObject().SetActive(on);
    BlacksmithShow(cannotUpgradeText.get(), !on);
    if (auto* group = fromToGroup.get()) group->alpha = on ? 1.f : 0.f;
}

void UpgradeRarityView::Show() {
    BaseView::Show();
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(true);
}

void UpgradeRarityView::Hide() {
    if (auto* canvas = rightCanvas.get()) canvas->SetEnabled(false);
    BaseView::Hide();
}

void UpgradeRarityView::DeclareFields(Host::TypeBuilder<UpgradeRarityView>& builder) {
    builder.Field("rightCanvas", &UpgradeRarityView::rightCanvas)
        .Field("currentRarityText", &UpgradeRarityView::currentRarityText)
        .Field("nextRarityText", &UpgradeRarityView::nextRarityText)
        .Field("upgradeButton", &UpgradeRarityView::upgradeButton)
        .Field("UpgradeButtonTransform", &UpgradeRarityView::UpgradeButtonTransform)
        .Field("cannotUpgradeText", &UpgradeRarityView::cannotUpgradeText)
        .Field("fromToGroup", &UpgradeRarityView::fromToGroup)
        .Field("itemInfoPanel", &UpgradeRarityView::itemInfoPanel)
        .Field("costSlotTemplate", &UpgradeRarityView::costSlotTemplate)
        .Field("costSlotRoot", &UpgradeRarityView::costSlotRoot)
        .Field("costGroupCanvas", &UpgradeRarityView::costGroupCanvas)
        .Field("upgradeButtonHighlight", &UpgradeRarityView::upgradeButtonHighlight)
        .Field("tabHighlight", &UpgradeRarityView::tabHighlight);
}

// ---- BlacksmithPresenter ----

BlacksmithPresenter::BlacksmithPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                         std::shared_ptr<ReforgePresenter> reforge, std::shared_ptr<EnhancePresenter> enhance,
                                         std::shared_ptr<RerollPresenter> reroll, std::shared_ptr<UpgradeRarityPresenter> upgradeRarity,
                                         PlayerData& playerData, Save::TutorialSave* tutorialSave)
    : BaseViewPresenter(scenePresenter, transform),
      _playerData(playerData),
      _enhance(std::move(enhance)),
      _reforge(std::move(reforge)),
      _reroll(std::move(reroll)),
      _upgradeRarity(std::move(upgradeRarity)),
      _tutorialSave(tutorialSave) {}

// Builds a screen with the rarity tab alone. The other three tabs stay null, which AddChildren
// skips and SelectTab accepts.
BlacksmithPresenter::BlacksmithPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                         PlayerData& playerData, std::shared_ptr<UpgradeRarityPresenter> upgradeRarity,
                                         Save::TutorialSave* tutorialSave)
    : BlacksmithPresenter(scenePresenter, transform, nullptr, nullptr, nullptr, std::move(upgradeRarity), playerData, tutorialSave) {}

BlacksmithPresenter::~BlacksmithPresenter() = default;

// Connects the buttons to the tabs. Missing buttons are passed over, and without a view the
// presenter keeps a null _view, which later methods check.
void BlacksmithPresenter::AddViews() {
    _view = AddView<BlacksmithView>(true);
    if (!_view) return;
    // A second way into the rarity tab. Its handler passes on the operation button, so the
    // highlight lands there and not on this one.
    if (auto* b = _view->upgradeRarityButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickUpgradeRarity(); }));
    using Handler = void (BlacksmithPresenter::*)(BlacksmithOperationButton*);
    // Pairs each button member with the method that opens its tab, so a further tab needs one more
    // row here and not another copy of the wiring.
    const std::pair<Host::Handle<BlacksmithOperationButton> BlacksmithView::*, Handler> buttons[] = {
        {&BlacksmithView::EnhanceOperationButton, &BlacksmithPresenter::OnShowEnhanceView},
        {&BlacksmithView::ReforgeOperationButton, &BlacksmithPresenter::OnShowReforgeView},
        {&BlacksmithView::RerollOperationButton, &BlacksmithPresenter::OnShowRerollView},
        {&BlacksmithView::UpgradeRarityOperationButton, &BlacksmithPresenter::OnShowUpgradeRarityView},
    };
    for (const auto& entry : buttons) {
        BlacksmithOperationButton* operation = (_view->*entry.first).get();
        if (!operation) continue;
        // Copied out of the table because the lambda outlives it: the array is gone when AddViews
        // returns.
        const Handler handler = entry.second;
        // The button's listener calls Click(), which calls OnClick, which calls the handler with
        // the tapped button. Code that calls Click() directly therefore takes the same path as a
        // real tap.
        operation->OnClick = [this, handler](BlacksmithOperationButton& tapped) { (this->*handler)(&tapped); };
        if (auto* b = operation->button.get())
            KeepListener(b->onClick.AddListener([operation] { operation->Click(); }));
    }
}

// Tabs left null by the shorter constructor are skipped.
void BlacksmithPresenter::AddChildren() {
    for (const std::shared_ptr<BaseViewPresenter>& tab :
         std::initializer_list<std::shared_ptr<BaseViewPresenter>>{_enhance, _reforge, _reroll, _upgradeRarity})
        if (tab) AddChild(tab, false);
}

// The order matters: the item is fetched from memory before the first tab opens, because the tabs
// read SelectedItem as they draw themselves.
void BlacksmithPresenter::OnShow() {
    if (auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter()))
        if (auto topBar = menu->GetViewPresenter<TopBarPresenter>()) {
            topBar->SetActiveBackControl(true, true, false);
            topBar->SetViewName(GetLocalizedString("BlackSmith"));
        }
    // A Memory set on the presenter wins over the scene manager's. If it holds no
    // OpenItemPanelMemory, SelectedItem and IsEquiped keep the values they already had.
    if (auto* memory = Memory ? Memory : BlacksmithMemory()) {
        if (const auto open = memory->RetrieveMemory<OpenItemPanelMemory>()) {
            SelectedItem = open->Item;
            IsEquiped = open->IsEquipped;
        }
    }
    // Starts the level check from the item as it came in, so that CheckLevelRequirement can judge
    // later rolls against it.
    if (SelectedItem) _requirement.Reset(_playerData.PlayerLevel(), SelectedItem->LevelRequirement());
    // Enhance is the opening tab because it is the one that also takes costume items.
    OnShowEnhanceView(_view ? _view->EnhanceOperationButton.get() : nullptr);
    if (_view) {
        // Costume items can only be enhanced, so the other buttons are hidden for them. With no
        // item selected this is true and the buttons stay.
        const bool equipment = !(SelectedItem && SelectedItem->IsCostumeItem());
        if (auto* b = _view->upgradeRarityButton.get()) b->gameObject().SetActive(equipment);
        for (auto field : {&BlacksmithView::ReforgeOperationButton, &BlacksmithView::RerollOperationButton,
                           &BlacksmithView::UpgradeRarityOperationButton})
            if (auto* b = (_view->*field).get()) b->gameObject().SetActive(equipment);
    }
    // Held only while the screen is shown; OnHide resets it, so upgrades made when the screen is
    // closed do not move the tutorial.
    _upgradeItemHeard = Tallowpine::EventSystem::Subscription(
        "upgradeItem", Tallowpine::EventSystem::Callback<Items::EquipableItem*>::Bind<&BlacksmithPresenter::OnUpgradeItem>(*this));
    RunUpgradeTutorial();
}

// Listening stops first and the tab closes next, while SelectedItem is still set, because a tab's
// own OnHide may need it. Saving the item, marking its slot and leaving the memory follow, and
// SaveGame comes last so that it runs after all of these changes.
void BlacksmithPresenter::OnHide() {
    _upgradeItemHeard.Reset();
    _tutorialNext = nullptr;
    if (_selectedTab && _selectedTab->IsShowing()) _selectedTab->Hide();
    if (_selectedButton) _selectedButton->SetSelected(false);
    _selectedTab = nullptr;
    _selectedButton = nullptr;
    SaveItem();
    // Only the worn item's slot is this item's to mark; a bag item's slot holds another.
    if (SelectedItem && IsEquiped) {
        // A roll can change the level an item asks for, so the slot is judged anew. At player
        // level 10 an item that requires 12 marks its slot unusable, and one that requires 10
        // leaves it usable.
        _playerData.CurrentEquipmentHandler().SetSlotUsable(SelectedItem->Slot,
                                                             _playerData.PlayerLevel() >= SelectedItem->LevelRequirement());
    }
    if (auto* memory = Memory ? Memory : BlacksmithMemory()) {
        // The request that opened the screen is used up here, so a later visit does not pick up
        // the same item again. The BackFromBlacksmith memory carries SelectedItem as it is now,
        // which after a rarity upgrade is the new object and not the one that came in.
        memory->Forget<OpenItemPanelMemory>();
        memory->Remember(std::make_shared<BackFromBlacksmith>(SelectedItem));
    }
    if (SaveGame) SaveGame();
}

// The title is set from code, so a language change has to write it again. A hidden screen can skip
// this because OnShow writes the title each time.
void BlacksmithPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    if (!IsShowing()) return;
    if (auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter()))
        if (auto topBar = menu->GetViewPresenter<TopBarPresenter>()) topBar->SetViewName(GetLocalizedString("BlackSmith"));
}

// The old tab is closed before the new one opens, so two tabs are never shown together. Choosing
// the open tab again hides it and shows it once more. A null tab is allowed: the button is
// highlighted and nothing opens. The new selection is stored before Show(), so code that runs
// during Show() already sees it.
void BlacksmithPresenter::SelectTab(BlacksmithOperationButton* button, Tallowpine::UI::BaseViewPresenter* tab) {
    if (_selectedButton) _selectedButton->SetSelected(false);
    if (_selectedTab && _selectedTab->IsShowing()) _selectedTab->Hide();
    _selectedButton = button;
    _selectedTab = tab;
    if (button) button->SetSelected(true);
    if (tab) tab->Show();
}

void BlacksmithPresenter::OnShowEnhanceView(BlacksmithOperationButton* button) { SelectTab(button, _enhance.get()); }

// OnShow hides this button for costumes, but the handler refuses them as well, since it can be
// reached without the button. With no item selected the tab still opens.
void BlacksmithPresenter::OnShowReforgeView(BlacksmithOperationButton* button) {
    if (SelectedItem && SelectedItem->IsCostumeItem()) return;
    SelectTab(button, _reforge.get());
}

void BlacksmithPresenter::OnShowRerollView(BlacksmithOperationButton* button) {
    if (SelectedItem && SelectedItem->IsCostumeItem()) return;
    SelectTab(button, _reroll.get());
}

// Stricter than reforge and reroll: without an item the tab does not open. Opening it is also a
// tutorial step, so a refused call leaves the tutorial where it was.
void BlacksmithPresenter::OnShowUpgradeRarityView(BlacksmithOperationButton* button) {
    if (!SelectedItem || SelectedItem->IsCostumeItem()) return;
    SelectTab(button, _upgradeRarity.get());
    MoveTutorial();
}

// Heard when OnUpgradeRarity broadcasts a finished upgrade; that is the other tutorial step, and
// the item itself is not needed.
void BlacksmithPresenter::OnUpgradeItem(Items::EquipableItem*) { MoveTutorial(); }

// The save's flag is cleared as soon as it is found set, before the checks for a spawner and a
// view, so one set flag leads to one tutorial at most.
void BlacksmithPresenter::RunUpgradeTutorial() {
    if (!_tutorialSave || !_tutorialSave->JustShowInventoryEnhanceTut) return;
    _tutorialSave->JustShowInventoryEnhanceTut = false;
    if (!SpawnTutorial || !_view) return;
    // The tutorial hands back a function that moves it on, and it may do so after this presenter
    // is gone. The weak pointer to _alive shows that, and the lambda then leaves the dead object's
    // members alone.
    SpawnTutorial(kUpgradeTutorial, _view->transform(), [alive = std::weak_ptr<bool>(_alive), this](std::function<void()> moveNext) {
        if (alive.lock()) _tutorialNext = std::move(moveNext);
    });
}

// Does nothing when no tutorial is running, so callers need not ask first.
void BlacksmithPresenter::MoveTutorial() {
    if (_tutorialNext) _tutorialNext();
}

void BlacksmithPresenter::OnClickUpgradeRarity() {
    OnShowUpgradeRarityView(_view ? _view->UpgradeRarityOperationButton.get() : nullptr);
}

// Acts only when the item came in as worn and the current character's handler still has it on.
// Equipping the same object again and refreshing the stats brings its changed values to the
// player. A bag item needs no such step, since enhancing and rolling change the object itself.
void BlacksmithPresenter::SaveItem() {
    if (!SelectedItem || !IsEquiped) return;
    Items::EquipmentHandler& handler = _playerData.CurrentEquipmentHandler();
    if (!handler.IsEquipped(*SelectedItem)) return;
    handler.Equip(SelectedItem);
    _playerData.RefreshEquipmentStatAndPassiveStat();
}

// An empty key means there is nothing to tell the player; otherwise the key is translated and
// shown in a dialog.
void BlacksmithPresenter::CheckLevelRequirement(int levelRequirement) {
    const std::string key = _requirement.Check(_playerData.PlayerLevel(), levelRequirement);
    if (!key.empty() && ShowOkDialog) ShowOkDialog(GetLocalizedString(key));
}

// Reads the player's choices from the rows on display, so it must run before a Refresh clears the
// toggles. Special affixes are not collected, because their toggles are hidden. Lines of another
// row type and rows without an affix are skipped.
Progression::KeptAffixes BlacksmithPresenter::CreateKeptAffixesFromViews(const ItemInfoPanel& panel) const {
    Progression::KeptAffixes kept;
    const auto collect = [](const ItemInfoPanel::Lines& rows, std::vector<Items::AffixPtr>& into) {
        for (const auto& line : rows) {
            auto* row = dynamic_cast<ReforgeItemAffixView*>(line.get());
            if (row && row->IsKept() && row->Affix.value()) into.push_back(row->Affix.value());
        }
    };
    collect(panel.BaseAffixViews.value(), kept.Base);
    collect(panel.PrimaryAffixViews.value(), kept.Primary);
    collect(panel.SecondaryAffixViews.value(), kept.Secondary);
    return kept;
}

// Puts back the choices that Refresh cleared. Rows are matched by the affix they show and not by
// position, so a kept affix is found even if its row moved. SetKept raises no event, so the caller
// has to set the keep count itself.
void BlacksmithPresenter::KeepToggleAffixViews(const ItemInfoPanel& panel, const Progression::KeptAffixes& kept) const {
    for (const ItemInfoPanel::Lines* rows : {&panel.BaseAffixViews.value(), &panel.PrimaryAffixViews.value(), &panel.SecondaryAffixViews.value()})
        for (const auto& line : *rows)
            if (auto* row = dynamic_cast<ReforgeItemAffixView*>(line.get())) {
                const bool keep = kept.Holds(row->Affix.value());
                row->SetKept(keep);
                if (keep) row->SetAffixTextColor(Data::ColorValue::LockedAffix);
            }
}

// Puts a new item object in the old one's place in the bag, on the screen and, if it was worn, on
// its wearer. Null or the same object changes nothing. With no old item the new one just goes into
// the bag.
void BlacksmithPresenter::ReplaceItem(const Items::ItemPtr& newItem) {
    if (!newItem || newItem == SelectedItem) return;
    const Items::ItemPtr old = SelectedItem;
    if (!old) {
        _playerData.EquipmentBag.AddItemToInventory(newItem, false);
        SelectedItem = newItem;
        return;
    }
    // The lock belongs to the player's choice and not to the roll, so it is carried over.
    newItem->IsLocked = old->IsLocked;
    // Read before the old item leaves the bag, so nothing the removal does to it can change the
    // answers. The wearer is taken from the item because it may be another character than the
    // current one.
    const bool worn = old->IsEquipped;
    const Data::CharacterType wearer = old->CurrentEquippedCharacter;
    _playerData.EquipmentBag.RemoveItemFromInventory(old);
    _playerData.EquipmentBag.AddItemToInventory(newItem, false);
    // Set before the equip step, so the screen already shows the new item, which is in the bag,
    // even if equipping fails.
    SelectedItem = newItem;
    if (!worn) return;
    try {
        // An out_of_range from here is logged and ends the swap: the new item stays in the bag
        // unworn, and the stat refresh is left out.
        Items::EquipmentHandler& handler = _playerData.GetEquipmentHandler(wearer);
        handler.Unequip(old->Slot);
        handler.Equip(newItem);
    } catch (const std::out_of_range& e) {
        Host::Log::Error(std::string("The replaced item's wearer has no equipment: ") + e.what());
        return;
    }
    _playerData.RefreshEquipmentStatAndPassiveStat();
}

// ---- EnhancePresenter ----

namespace {

// The delay counts unscaled seconds, so a slowed or paused game clock does not hold it back. The
// action is taken by value so that the coroutine owns it after the caller has returned.
Host::Task<void> BlacksmithCallAfterUnscaled(double seconds, std::function<void()> action) {
    co_await Host::DelayUnscaled(seconds);
    action();
}

// Costumes have a frame set of their own for the same rarities, so the item's kind is checked
// before its rarity is looked up.
std::string BlacksmithSlotFrame(Items::ISlotIconSource& icons, const Items::EquipableItem& item) {
    return Items::SpriteKey(item.IsCostumeItem() ? icons.GetCostumeSlotFrame(item.Rarity) : icons.GetItemSlotFrame(item.Rarity));
}

}  // namespace

EnhancePresenter::EnhancePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PlayerData& playerData,
                                   Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory,
                                   Progression::BlacksmithDatabase& blacksmithDatabase)
    : BaseViewPresenterOf(scenePresenter, transform),
      _playerData(playerData),
      _iconDatabase(iconDatabase),
      _itemFactory(itemFactory),
      _blacksmithDatabase(blacksmithDatabase),
      _slots(iconDatabase) {}

void EnhancePresenter::AddViews() {
    _view = AddView<EnhanceView>(true);
    if (!_view) return;
    if (auto* button = _view->enhanceButton.get())
        KeepListener(button->onClick.AddListener([this] { OnEnhance(); }));
    // Three effects ready, so quick taps never make one on the spot.
    if (auto* effect = _view->enhanceEffect.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*effect, 3);
}

void EnhancePresenter::OnHide() {
    if (_view) _view->Hide();
}

// The price depends on the player's stats as well as on the item, so the text must come from here
// and not from the item alone.
int EnhancePresenter::NormalEnhancePrice(const Items::EquipableItem& item) const {
    return Progression::NormalEnhancePrice(item, _playerData.Stat());
}

// Draws the tab from the item's present state and can be called at any time. Ordinary items pay
// gold only and leave halfway through; items on the legendary path go on to the material slot,
// success rate and fail warning. At the highest level the button and price give way to the
// max-level text on both paths.
void EnhancePresenter::Refresh() {
    const Items::ItemPtr item = Parent().SelectedItem;
    if (!item || !_view) return;
    const bool canWear = _playerData.PlayerLevel() >= item->LevelRequirement();
    if (auto* panel = _view->itemInfoPanel.get())
        panel->SetInfo(item, Items::SpriteKey(_iconDatabase.GetItemIcon(*item)), BlacksmithSlotFrame(_iconDatabase, *item), nullptr, 0,
                       canWear);
    const bool legendary = Progression::TakesLegendaryEnhancePath(*item);
    const bool atMax = item->ReachMaxEnhanceLevel();
    if (auto* button = _view->enhanceButton.get()) button->gameObject().SetActive(!atMax);
    BlacksmithShow(_view->maxLevelText.get(), atMax);
    BlacksmithShow(_view->priceGroup.get(), !atMax);
    if (auto* maxValue = _view->maxLevelValueText.get()) maxValue->SetText("+" + std::to_string(item->MaxEnhanceLevel()));
    auto* rate = _view->successRateText.get();
    // Hidden up front, so each path that does not reach the success rate leaves it hidden.
    if (rate) rate->gameObject().SetActive(false);
    if (!legendary) {
        if (auto* cost = _view->costText.get()) cost->SetText(std::to_string(NormalEnhancePrice(*item)));
        BlacksmithShow(_view->materialCostRoot.get(), false);
        BlacksmithShow(_view->failText.get(), false);
        ShowBaseValues(*item);
        return;
    }
    const Progression::LegendaryEnhanceCost cost = _blacksmithDatabase.GetLegendaryEnhanceCost(*item);
    if (auto* text = _view->costText.get()) text->SetText(std::to_string(cost.Gold));
    Host::GameObject* costRoot = _view->materialCostRoot.get();
    BlacksmithShow(costRoot, !atMax);
    // The legendary path costs one kind of material, so the list has a single entry. At the
    // highest level the slots are not filled, as their root is hidden.
    if (auto* slotTemplate = _view->materialSlotTemplate.get(); costRoot && slotTemplate && !atMax)
        _slots.RefreshCostSlots(_playerData.MaterialBag, &costRoot->transform(), {MaterialCostData(cost.MaterialType, cost.MaterialAmount)},
                                *slotTemplate);
    // Settings are looked up by the level being tried for: an item at level 7 reads the row for 8.
    // Without a row the rate stays hidden.
    const BlackSmithLegendSetting* next = _blacksmithDatabase.FindLegendBlacksmithSetting(item->EnhanceLevel() + 1);
    if (rate && !atMax && next) {
        // SuccessRate is a fraction, so it is multiplied by 100 for display: 0.35 shows as 35.00%.
        rate->gameObject().SetActive(true);
        rate->SetText(GetLocalizedString("SuccessRate") + ": " +
                      Tallowpine::Util::RichTextColorHelper::ToRichTextGreenLight(
                          Tallowpine::Util::Format("{0:F2}%", static_cast<double>(next->SuccessRate) * 100.0)));
    }
    // Shown from level 20 up to the highest level: an item at 19 has no warning, one at 20 has it.
    BlacksmithShow(_view->failText.get(), !atMax && item->EnhanceLevel() > 19);
    ShowBaseValues(*item);
}

void EnhancePresenter::ShowBaseValues(const Items::EquipableItem& item) {
    const Progression::BlacksmithEnhancer enhancer(_itemFactory, _blacksmithDatabase);
    const float current = item.BaseStatValue();
    const float next = enhancer.NextBaseValue(item);
    const bool differ = Tallowpine::Util::Format("{0:0}", current) != Tallowpine::Util::Format("{0:0}", next);
    BlacksmithShow(_view->compareGroup.get(), differ);
    if (auto* compare = _view->compareValue.get()) compare->SetFormatValue(current, next, "{0:0}");
}

// The effect is spawned in the panel's item slot; without a panel or slot it is left out, and the
// enhancement itself is not affected.
void EnhancePresenter::PlayEnhanceEffect() {
    if (!_view || !_view->enhanceEffect) return;
    auto* panel = _view->itemInfoPanel.get();
    if (Host::Transform* slot = panel ? panel->ItemSlotTransform() : nullptr)
        Tallowpine::Pooling::PoolFactory::Spawn(*_view->enhanceEffect, slot);
}

// The enhancer checks the purse and changes the item; this method only turns the outcome into
// sound, dialogs and a redraw. The sound plays before the outcome is known, so a refused try is
// heard too.
void EnhancePresenter::OnEnhance() {
    const Items::ItemPtr item = Parent().SelectedItem;
    if (!item) return;
    if (auto* view = Parent().View()) view->PlayCraftingSound();
    const Progression::BlacksmithEnhancer enhancer(_itemFactory, _blacksmithDatabase);
    const Progression::EnhanceResult result = enhancer.Enhance(*item, BlacksmithPurseOf(_playerData), Services.hasEnoughGold);
    switch (result.Outcome) {
        case Progression::EnhanceOutcome::ShortOfMaterial:
            Services.showNotEnoughAndBuyMore(Progression::MissingOreText(result.MaterialAmount, result.Material),
                                             [this] { Services.showBlackMarket(); });
            return;
        // Both end without a redraw or a save.
        case Progression::EnhanceOutcome::ShortOfGold:
        case Progression::EnhanceOutcome::Refused: return;
        case Progression::EnhanceOutcome::Raised:
        // A failed try is a finished attempt and not a refusal, so it goes on to the dialog,
        // redraw and save just as a success does.
        case Progression::EnhanceOutcome::Failed: break;
    }
    if (result.ShowResultDialog && Services.showEnhanceResult) {
        const float delay = Services.showEnhanceResult(result.ResultSuccess, result.Before, item);
        // Zero or more means the result dialog is playing, and the redraw waits that long so as
        // not to give the result away. A negative delay falls through to the effect and an
        // immediate redraw.
        if (delay >= 0.f) {
            // The screen may be gone when the delay ends, so the callback checks _alive before
            // touching the presenter.
            BlacksmithCallAfterUnscaled(delay, [alive = std::weak_ptr<bool>(_alive), this] {
                if (alive.lock()) Refresh();
            }).Forget();
            // Only the display waits; the item is saved at once, so leaving during the dialog
            // loses nothing.
            Parent().SaveItem();
            return;
        }
    }
    PlayEnhanceEffect();
    Refresh();
    Parent().SaveItem();
}

// ---- reforge and reroll ----

AffixOperationPresenter::AffixOperationPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                 PlayerData& playerData, Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory,
                                                 Progression::AffixOperation operation)
    : BaseViewPresenterOf(scenePresenter, transform),
      _playerData(playerData),
      _iconDatabase(iconDatabase),
      _itemFactory(itemFactory),
      _operation(operation),
      _slots(iconDatabase) {}

// Without a view the pointer stays null, and Lists() then answers with the empty stand-by list.
void AffixOperationPresenter::Attach(AffixOperationView* view) {
    _view = view;
    if (!_view) return;
    if (auto* button = _view->operationButton.get())
        KeepListener(button->onClick.AddListener([this] { RunOperation(); }));
}

// Returns a reference on purpose: the keep count changes the working amounts inside these lists,
// and a copy would lose them.
std::vector<MaterialCost>& AffixOperationPresenter::Lists() { return _view ? _view->materialCosts : _noView; }

// Returns a copy, so a caller's prices stay fixed while the lists are repriced. Empty when there
// is no item or its rarity has no list.
std::vector<MaterialCostData> AffixOperationPresenter::CurrentCosts() {
    const Items::ItemPtr& item = Parent().SelectedItem;
    const MaterialCost* list = item ? Progression::CostListOf(Lists(), item->Rarity) : nullptr;
    return list ? list->MaterialCosts : std::vector<MaterialCostData>{};
}

// The count starts at zero to match Refresh, which clears the toggles without counting them.
void AffixOperationPresenter::OnShow() {
    _keepAffixNumber = 0;
    Refresh();
}

// The lists belong to the view and outlive this visit, so their working amounts go back to the
// configured ones; otherwise the next item would start at the price for the affixes kept here.
void AffixOperationPresenter::OnHide() {
    ListenToToggles(false);
    Progression::ResetWorkingAmounts(Lists());
    if (_view) _view->Hide();
}

// Redraws with all toggles cleared. It does not touch _keepAffixNumber, so the caller has to bring
// the count in line: OnShow zeroes it beforehand and RunOperation sets it afterwards.
void AffixOperationPresenter::Refresh() {
    const Items::ItemPtr item = Parent().SelectedItem;
    if (!item || !_view) return;
    if (auto* panel = _view->itemInfoPanel.get()) {
        // Must come before SetInfo: it walks the rows the panel holds now, and SetInfo may leave
        // the panel with other rows.
        ListenToToggles(false);
        ItemInfoPanel::LineTemplates templates;
        // This template makes the affix lines ReforgeItemAffixView rows; the casts below, and the
        // collecting of kept affixes, find nothing in rows of another type.
        templates.affix = _view->affixRowTemplate.get();
        panel->SetInfo(item, Items::SpriteKey(_iconDatabase.GetItemIcon(*item)), BlacksmithSlotFrame(_iconDatabase, *item), nullptr, 0,
                       _playerData.PlayerLevel() >= item->LevelRequirement(), templates);
        // Special affixes cannot be kept, so their rows show no toggle and IsKept() is false for
        // them.
        for (const auto& line : panel->SpecialAffixViews.value())
            if (auto* row = dynamic_cast<ReforgeItemAffixView*>(line.get())) row->ShowToggle(false);
        for (const ItemInfoPanel::Lines* rows : {&panel->BaseAffixViews.value(), &panel->PrimaryAffixViews.value(), &panel->SecondaryAffixViews.value()})
            for (const auto& line : *rows)
                if (auto* row = dynamic_cast<ReforgeItemAffixView*>(line.get())) {
                    row->ShowToggle(true);
                    row->SetKept(false);
                }
        ListenToToggles(true);
    }
    // A Normal item is offered neither operation: the cost and button give way to the refusal
    // text.
    const bool offered = item->Rarity != Data::ItemRarity::Normal;
    BlacksmithShow(_view->costGroup.get(), offered);
    if (auto* button = _view->operationButton.get()) button->gameObject().SetActive(offered);
    BlacksmithShow(_view->cannotReforgeText.get(), !offered);
    if (offered) ShowCosts();
}

void AffixOperationPresenter::ShowCosts() {
    if (!_view) return;
    if (auto* slotTemplate = _view->costSlotTemplate.get())
        _slots.RefreshCostSlots(_playerData.MaterialBag, _view->costRoot.get(), CurrentCosts(), *slotTemplate);
}

// Walks the three groups whose affixes can be kept. Turning it off clears both the callback and
// the toggle's own listener, so a row no longer calls into this presenter.
void AffixOperationPresenter::ListenToToggles(bool on) {
    auto* panel = _view ? _view->itemInfoPanel.get() : nullptr;
    if (!panel) return;
    for (const ItemInfoPanel::Lines* rows : {&panel->BaseAffixViews.value(), &panel->PrimaryAffixViews.value(), &panel->SecondaryAffixViews.value()})
        for (const auto& line : *rows)
            if (auto* row = dynamic_cast<ReforgeItemAffixView*>(line.get())) {
                if (on) row->OnToggleKeep = [this](ReforgeItemAffixView& toggled) { OnToggleKeep(toggled); };
                else row->OnToggleKeep = nullptr;
                row->Listen(on);
            }
}

// Each tap moves the count by one and reprices the list for the item's rarity: with two affixes
// kept, a third makes it 3, and letting one go makes it 2. The count never drops below zero.
void AffixOperationPresenter::OnToggleKeep(ReforgeItemAffixView& row) {
    const Items::ItemPtr item = Parent().SelectedItem;
    if (!item) return;
    const bool kept = row.IsKept();
    row.SetAffixTextColor(kept ? Data::ColorValue::LockedAffix : Data::ColorValue::UnlockedAffix);
    _keepAffixNumber = std::max(0, _keepAffixNumber + (kept ? 1 : -1));
    Progression::ApplyKeepCount(Lists(), item->Rarity, _keepAffixNumber);
    // A Normal item keeps its cannot-reforge text: there is nothing to pay or press.
    if (!_view || item->Rarity == Data::ItemRarity::Normal) return;
    BlacksmithShow(_view->costGroup.get(), true);
    BlacksmithShow(_view->cannotReforgeText.get(), false);
    ShowCosts();
}

// Checks, rolls, pays and then rebuilds the display, in that order. Nothing is paid unless the
// whole cost can be met. The item is rolled in place, so SelectedItem stays the same object,
// unlike in a rarity upgrade.
void AffixOperationPresenter::RunOperation() {
    const Items::ItemPtr item = Parent().SelectedItem;
    if (!item || item->Rarity == Data::ItemRarity::Normal || item->IsCostumeItem()) return;
    auto* panel = _view ? _view->itemInfoPanel.get() : nullptr;
    // Taken now because Refresh below clears the toggles; the same set guides the roll and
    // restores the rows afterwards.
    const Progression::KeptAffixes kept = panel ? Parent().CreateKeptAffixesFromViews(*panel) : Progression::KeptAffixes{};
    // A copy at the price for the current keep count, so the check and the payment use the same
    // amounts.
    const std::vector<MaterialCostData> costs = CurrentCosts();
    const bool reforge = _operation == Progression::AffixOperation::Reforge;
    if (!_slots.CheckEnoughMaterials(_playerData.MaterialBag, costs)) {
        // Guards front(), which must not be called on an empty list.
        if (!costs.empty())
            Services.showNotEnoughAndBuyMore(Progression::MissingMaterialText(costs.front().MaterialType), [this, reforge] {
                Services.showBlackMarket();
                if (reforge) Tallowpine::EventSystem::Messenger::Broadcast<std::string>("ShowReforgePkg", "reforgePackage");
                else Tallowpine::EventSystem::Messenger::Broadcast<std::string>("ShowRerollPkg", "rerollPackage");
            });
        return;
    }
    if (auto* view = Parent().View()) view->PlayCraftingSound();
    Progression::RollBlacksmithAffixes(_operation, _itemFactory, *item, kept);
    Progression::PayMaterialCosts(_playerData.MaterialBag, costs);
    Refresh();
    // Has to follow Refresh, which has just cleared each toggle and written the rows for the new
    // affixes.
    if (panel) Parent().KeepToggleAffixViews(*panel, kept);
    // Restoring the toggles raised no events, so the count is set from the kept set. The costs are
    // then priced and drawn again for the next roll.
    _keepAffixNumber = kept.Count();
    Progression::ApplyKeepCount(Lists(), item->Rarity, _keepAffixNumber);
    ShowCosts();
    Tallowpine::EventSystem::Messenger::Broadcast<Items::EquipableItem*>(reforge ? "reforgeItem" : "rerollItem", item.get());
    Parent().SaveItem();
    // The new affixes may ask for another level than the old ones, so the player is told if that
    // matters now.
    Parent().CheckLevelRequirement(item->LevelRequirement());
}

// ---- UpgradeRarityPresenter ----

UpgradeRarityPresenter::UpgradeRarityPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                               PlayerData& playerData, Items::ISlotIconSource& iconDatabase, Items::ItemFactory& itemFactory,
                                               Progression::BlacksmithDatabase& blacksmithDatabase)
    : BaseViewPresenterOf(scenePresenter, transform),
      _playerData(playerData),
      _iconDatabase(iconDatabase),
      _itemFactory(itemFactory),
      _blacksmithDatabase(blacksmithDatabase),
      _slots(iconDatabase),
      _noView(UpgradeRarityView::DefaultCostTable()) {}

// The default table is used only when the view has none, so a table that is already filled is
// kept.
void UpgradeRarityPresenter::AddViews() {
    _view = AddView<UpgradeRarityView>(true);
    if (!_view) return;
    if (_view->CostTable.empty()) _view->CostTable = UpgradeRarityView::DefaultCostTable();
    _view->SetUpgradeButtonCallback([this] { OnUpgradeRarity(); });
}

// A reference, because GetCosts writes the database's amount into the table itself.
std::vector<MaterialCost>& UpgradeRarityPresenter::CostTable() { return _view ? _view->CostTable.value() : _noView; }

// Not a plain getter: it may write the first cost's working amount into the table before copying
// the list out. The table is searched by the item's present rarity, but the database row by the
// next rarity and the item's level. For a Normal item and a row with cost 7, Transmutation becomes
// 7 and Alteration is left as it is. Empty when the rarity has no entry, as for Rare and above.
std::vector<MaterialCostData> UpgradeRarityPresenter::GetCosts(const Items::EquipableItem& item) {
    std::vector<MaterialCost>& table = CostTable();
    const auto entry = std::find_if(table.begin(), table.end(), [&](const MaterialCost& c) { return c.ItemRarity == item.Rarity; });
    if (entry == table.end() || entry->MaterialCosts.empty()) return {};
    // Without a row the first cost keeps the amount it holds (its configured one until a row applied).
    const UpgradeRarityCostData* row = nullptr;
    if (_blacksmithDatabase.TryGetUpgradeRarityCostData(Items::ItemDatabase::GetNextRarity(item.Rarity), item.ItemLevel(), row))
        entry->MaterialCosts.front().RuntimeAmount = row->Cost;
    return entry->MaterialCosts;
}

void UpgradeRarityPresenter::Refresh() {
    Items::ItemPtr item = Parent().SelectedItem;
    if (!item || !_view) return;
    const Data::ItemRarity rarity = item->Rarity;
    const Data::ItemRarity next = Items::ItemDatabase::GetNextRarity(rarity);
    if (auto* panel = _view->itemInfoPanel.get())
        panel->SetInfo(item, Items::SpriteKey(_iconDatabase.GetItemIcon(*item)), Items::SpriteKey(_iconDatabase.GetItemSlotFrame(rarity)),
                       nullptr, 0, _playerData.PlayerLevel() >= item->LevelRequirement());
    const std::vector<MaterialCostData> costs = GetCosts(*item);
    if (auto* costTemplate = _view->costSlotTemplate.get())
        _slots.RefreshCostSlots(_playerData.MaterialBag, _view->costSlotRoot.get(), costs, *costTemplate);
    // Relies on the order of the enum: rarities below Rare can go up, Rare and later ones cannot.
    const bool canUpgrade = rarity < Data::ItemRarity::Rare;
    _view->SetCanUpgrade(canUpgrade);
    // The from-to texts may keep old values here, because SetCanUpgrade(false) has made their
    // group transparent.
    if (!canUpgrade) return;
    auto write = [](Host::UI::Text* text, Data::ItemRarity r) {
        if (!text) return;
        text->SetText(ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::ItemRarityNameKey(r)));
        text->color = Items::ItemDatabase::GetRarityColor(r);
    };
    write(_view->currentRarityText.get(), rarity);
    write(_view->nextRarityText.get(), next);
}

// Makes an upgraded copy of the item and pays for it only once that copy exists. A lack of
// materials or a refused upgrade returns before anything is taken, and the old item stays as it
// was.
void UpgradeRarityPresenter::OnUpgradeRarity() {
    Items::ItemPtr item = Parent().SelectedItem;
    if (!item) return;
    const Data::ItemRarity next = Items::ItemDatabase::GetNextRarity(item->Rarity);
    const std::vector<MaterialCostData> costs = GetCosts(*item);
    if (!_slots.CheckEnoughMaterials(_playerData.MaterialBag, costs)) {
        const std::string key = Tallowpine::Util::EnumToString(costs.front().MaterialType) + "_Name";
        const std::string name = "<color=yellow>" + ServiceLocatorUtils::Localize(key) + "</color>";
        if (ShowNotEnoughAndBuyMore)
            ShowNotEnoughAndBuyMore(name, [this] {
                if (ShowBlackMarket) ShowBlackMarket();
                Tallowpine::EventSystem::Messenger::Broadcast<std::string>("ShowMaterialPkg", "upgradeRarityPackage");
            });
        return;
    }
    if (auto* view = Parent().View()) view->PlayCraftingSound();
    // The upgrade draws from a stored seed instead of the running sequence, so the outcome for
    // that seed is settled beforehand. The running state is saved first so that a refusal can put
    // it back.
    const Host::RandomState before = Host::Random::state();
    Host::Random::InitState(Data::Constant::LastBlacksmithRandomSeed);
    Items::ItemPtr upgraded;
    // Both a false answer and a missing result count as a refusal.
    if (!_itemFactory.UpgradeItemRarity(*item, next, upgraded) || !upgraded) {
        Host::Random::setState(before);  // refused: the game's draws go on as if nothing was asked
        return;
    }
    // The seed moves on only after a success. A refused try leaves it alone, so trying again
    // starts from the same draws.
    Data::Constant::LastBlacksmithRandomSeed = Host::Random::SeedValue();
    // Listeners hear of the new item before the payment and the swap, so at this moment
    // SelectedItem is still the old one.
    Tallowpine::EventSystem::Messenger::Broadcast<Items::EquipableItem*>("upgradeItem", upgraded.get());
    // Uses the amounts copied before the check, and takes only from materials the bag holds.
    for (const MaterialCostData& cost : costs) {
        MaterialRuntime* held = nullptr;
        if (_playerData.MaterialBag.TryGetMaterialItem(cost.MaterialType, held)) _playerData.MaterialBag.UseMaterial(cost.MaterialType, cost.RuntimeAmount);
    }
    // The upgrade produced a new object, so the bag, the wearer's slot and SelectedItem must all
    // be moved to it. Refresh comes after, because it reads SelectedItem.
    Parent().ReplaceItem(upgraded);
    Refresh();
}

}  // namespace Framework::Menus

// Registers each view type with its base type; the names are written out in full because the
// namespace is closed by now.
HOST_REGISTER_TYPE(Framework::Menus::BlacksmithView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::UpgradeRarityView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::BlacksmithOperationButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::ReforgeItemAffixView, Framework::ItemAffixView);
HOST_REGISTER_TYPE(Framework::Menus::EnhanceView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Menus::AffixOperationView, Tallowpine::UI::BaseView);
// Reforge and reroll are separate types over one shared base, so each tab has its own view while
// layout fields and cost lists are defined once.
HOST_REGISTER_TYPE(Framework::Menus::ReforgeView, Framework::Menus::AffixOperationView);
HOST_REGISTER_TYPE(Framework::Menus::RerollView, Framework::Menus::AffixOperationView);
