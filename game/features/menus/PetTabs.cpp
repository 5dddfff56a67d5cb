/*
 * Runs the four working tabs of the pet screen: stat comparison, item feeding, reforge and rarity
 * upgrade, along with the views they drive. The stat tab and the feeding tab work as a pair:
 * selecting items changes a cloned experience counter, and the feeding tab then calls the stat tab
 * to redraw rows and panels from the previewed level. The pet itself changes only when a purchase
 * is confirmed. Each purchase follows the same order: check the pet and the offer, check the
 * funds, subtract the currency, change the pet, then refresh what is on screen. Most view access
 * is guarded, so the selection and cost logic also runs without a view.
 */
#include "game/features/menus/PetTabs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/TextFormat.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/FormulaHelper.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/PetInventorySlot.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/profile/PlayerData.h"
#include "host/audio/Audio.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"

namespace Framework {

namespace {

// The small helpers here resolve the handle on each call and do nothing when it yields null, so
// callers can pass widgets that were not assigned in the view.
void PetTabText(const Host::Handle<Host::UI::Text>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(text);
}

void PetTabShowButton(const Host::Handle<Host::UI::Button>& button, bool on) {
    if (auto* b = button.get()) b->gameObject().SetActive(on);
}

void PetTabInteractable(const Host::Handle<Host::UI::Button>& button, bool on) {
    if (auto* b = button.get()) b->SetInteractable(on);
}

void PetTabDespawn(Host::Component* component) {
    // A feeding cell in the pool keeps neither the tab nor the item.
    if (auto* cell = dynamic_cast<PetInventorySlot*>(component)) cell->OnClick = {};
    // Null is accepted because candidates built without a slot factory have an empty cell handle,
    // and the clearing loops pass those through too.
    if (component) Tallowpine::Pooling::PoolFactory::Despawn(&component->gameObject());
}

std::string PetTabUpper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A feeding cell taken from the pool: unchecked, and a tap calls the tab with its item.
void PetTabWireCell(UIBaseItemSlot* cell, bool checked, std::function<void()> onTap) {
    // The cast yields null both for a null cell and for a slot of another type, so a failed
    // creation is simply left unwired.
    auto* pet = dynamic_cast<PetInventorySlot*>(cell);
    if (!pet) return;
    pet->SetActiveCheckImage(checked);
    pet->OnClick = std::move(onTap);
}

void PetTabCheck(UIBaseItemSlot* cell, bool on) {
    if (auto* pet = dynamic_cast<PetInventorySlot*>(cell)) pet->SetActiveCheckImage(on);
}

std::string PetGemCostText(int gems) { return Tallowpine::Util::Format("{0} <sprite=1>", gems); }

}  // namespace

// ---- views ----

void PetLevelUpView::DeclareFields(Host::TypeBuilder<PetLevelUpView>& builder) {
    // Each entry ties a name string to a member pointer. Renaming a member does not change its
    // string, so the two have to be kept in step by hand.
    builder.Field("levelUpEffect", &PetLevelUpView::levelUpEffect)
        .Field("levelUpSound", &PetLevelUpView::levelUpSound)
        .Field("petInfoPanel", &PetLevelUpView::petInfoPanel)
        .Field("previewPanel", &PetLevelUpView::previewPanel)
        .Field("statRowTemplate", &PetLevelUpView::statRowTemplate)
        .Field("statRoot", &PetLevelUpView::statRoot)
        .Field("selectedRoot", &PetLevelUpView::selectedRoot)
        .Field("levelUpButton", &PetLevelUpView::levelUpButton)
        .Field("closeButton", &PetLevelUpView::closeButton)
        .Field("selectionCountText", &PetLevelUpView::selectionCountText)
        .Field("maxLevelText", &PetLevelUpView::maxLevelText)
        .Field("costText", &PetLevelUpView::costText)
        .Field("weaponTab", &PetLevelUpView::weaponTab)
        .Field("armorTab", &PetLevelUpView::armorTab)
        .Field("accessoryTab", &PetLevelUpView::accessoryTab)
        .Field("weaponTabText", &PetLevelUpView::weaponTabText)
        .Field("armorTabText", &PetLevelUpView::armorTabText)
        .Field("accessoryTabText", &PetLevelUpView::accessoryTabText)
        .Field("weaponRoot", &PetLevelUpView::weaponRoot)
        .Field("armorRoot", &PetLevelUpView::armorRoot)
        .Field("accessoryRoot", &PetLevelUpView::accessoryRoot)
        .Field("deselectAllButton", &PetLevelUpView::deselectAllButton)
        .Field("quickSelectButton", &PetLevelUpView::quickSelectButton)
        .Field("buyMoreButton", &PetLevelUpView::buyMoreButton);
}

void PetReforgeView::DeclareFields(Host::TypeBuilder<PetReforgeView>& builder) {
    builder.Field("reforgeButton", &PetReforgeView::reforgeButton)
        .Field("closeButton", &PetReforgeView::closeButton)
        .Field("costText", &PetReforgeView::costText);
}

void PetUpgradeRarityView::DeclareFields(Host::TypeBuilder<PetUpgradeRarityView>& builder) {
    builder.Field("upgradeButton", &PetUpgradeRarityView::upgradeButton)
        .Field("closeButton", &PetUpgradeRarityView::closeButton)
        .Field("costText", &PetUpgradeRarityView::costText)
        .Field("maxRarityText", &PetUpgradeRarityView::maxRarityText);
}

// ---- PetLevelUpPresenter ----

PetLevelUpPresenter::PetLevelUpPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                         Items::ISlotIconSource& iconDatabase, PetDatabase& petDatabase, PetManager& petManager)
    : BaseViewPresenterOf(scenePresenter, transform), _iconDatabase(iconDatabase), _petDatabase(petDatabase), _petManager(petManager) {
    _rows.reserve(4);
    _statRows.reserve(4);
}

void PetLevelUpPresenter::AddViews() {
    _view = AddView<PetLevelUpView>(true);
    if (!_view) return;
    if (auto* b = _view->closeButton.get()) KeepListener(b->onClick.AddListener([this] { OnClickClose(); }));
}

void PetLevelUpPresenter::OnShow() {
    // RefreshLevelUpInfo clears the rows as well, but this call also covers the case with no
    // selected pet, where the early return would otherwise leave the previous pet's rows up.
    ClearRows();
    const PetPtr pet = Parent().CurrentSelectPet();
    if (!pet) return;
    if (auto* panel = _view ? _view->petInfoPanel.get() : nullptr) RefreshPetInfo(*panel);
    // Both levels are the current one, since nothing has been fed yet; the feeding tab calls again
    // with a higher second level as items are picked.
    RefreshLevelUpInfo(*pet, pet->CurrentLevel(), pet->CurrentLevel());
}

void PetLevelUpPresenter::OnHide() {
    ClearRows();
    // The main tab comes back only while the pet screen itself is showing, so closing the whole
    // screen does not reopen it.
    if (Parent().IsShowing()) Parent().Main().Show();
}

void PetLevelUpPresenter::OnClickClose() {
    // The feeding tab is hidden first because its OnHide may deselect items, and that spawns fresh
    // stat rows in this presenter. Hiding this tab afterwards clears them; in the opposite order
    // they would be left behind.
    Parent().ItemTab().Hide();
    Hide();
}

// The text rows and the spawned row objects are emptied together, so StatRows() and the screen
// describe the same comparison.
void PetLevelUpPresenter::ClearRows() {
    for (auto& row : _rows) PetTabDespawn(row.get());
    _rows.clear();
    _statRows.clear();
}

// Fills whichever panel it is given from the selected pet's real state. The feeding tab uses it
// for its preview panel too and then overwrites level and progress there.
void PetLevelUpPresenter::RefreshPetInfo(PetInfoPanel& panel) {
    const PetPtr pet = Parent().CurrentSelectPet();
    if (!pet) return;
    panel.SetPetName(pet->Name());
    panel.SetLevel(pet->CurrentLevel());
    panel.SetRarityFrame(Items::SpriteKey(_iconDatabase.GetItemSlotFrame(pet->Rarity())));
    panel.SetRarityText(pet->Rarity(), Items::ItemDatabase::GetRarityColor(pet->Rarity()));
    panel.SetPetIcon(Items::SpriteKey(pet->Icon()));
    panel.SetAttackTimeText(pet->AttackCooldown());
    if (pet->Item()) panel.SetItemInfo(*pet->Item());
    panel.SetExpProgress(pet->ExpProgress());
    // Equality here is between the pet pointers, so only the very pet that is equipped is marked,
    // not another one with equal data.
    panel.SetActiveEquipText(_petManager.CurrentEquipPet == pet);
}

void PetLevelUpPresenter::RefreshLevelUpInfo(const PetRuntime& pet, int current, int next) {
    ClearRows();
    // Damage is rounded up on both sides, so a small gain can be invisible: 12.1 growing to 12.9
    // shows as 13 and 13.
    _statRows.push_back({GetLocalizedString("Damage"), std::to_string(static_cast<int>(std::ceil(pet.GetDamageByLevel(current)))),
                         std::to_string(static_cast<int>(std::ceil(pet.GetDamageByLevel(next))))});
    if (pet.Item())
        for (const auto& affix : pet.Item()->PrimaryAffixes()) {
            const PetAffixData* row = nullptr;
            // An empty affix or one without a pet affix row is left out of the comparison, since
            // the row is needed to compute and format both of its values.
            if (!affix || !_petDatabase.TryGetPetAffixData(affix->Id, row)) continue;
            const auto* stat = dynamic_cast<const Items::StatAffix*>(affix.get());
            // A stat affix shows the value it actually carries now; other affixes have their
            // present value computed from the row at the current level. The next value comes from
            // the row in both cases.
            const float now = stat ? stat->Value() : PetDatabase::GetAffixValueByLevel(*row, current);
            _statRows.push_back({stat ? GetLocalizedString(stat->DescKey) : affix->Id, PetDatabase::GetAffixValueDesc(*row, now),
                                 PetDatabase::GetAffixValueDesc(*row, PetDatabase::GetAffixValueByLevel(*row, next))});
        }
    // The text rows are complete before the template is looked up, so StatRows() is filled even
    // when there is no view or no template to draw with.
    Host::GameObject* rowTemplate = _view ? _view->statRowTemplate.get() : nullptr;
    if (!rowTemplate) return;
    for (const StatRow& stat : _statRows) {
        auto row = Tallowpine::Pooling::PoolFactory::Spawn<ItemAffixView>(*rowTemplate, _view->statRoot.get(), Host::Rotation::identity());
        if (auto* r = row.get()) r->SetAffixText(stat.Name + ": " + stat.Current + " > " + stat.Next);
        _rows.push_back(std::move(row));
    }
}

// ---- PetItemTabPresenter ----

PetItemTabPresenter::PetItemTabPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                         PlayerData& playerData, Items::ItemSlotFactory* itemSlotFactory, Items::CurrencyBag& currencyBag,
                                         PetFactory& petFactory, PetLevelUpPresenter& levelUpTab)
    : BaseViewPresenterOf(scenePresenter, transform),
      _playerData(playerData),
      _itemSlotFactory(itemSlotFactory),
      _currencyBag(currencyBag),
      _petFactory(petFactory),
      _levelUpTab(levelUpTab) {
    _selection.reserve(MaxSelectionNumber);
    _previews.reserve(MaxSelectionNumber);
}

PetItemTabPresenter::~PetItemTabPresenter() = default;

void PetItemTabPresenter::AddViews() {
    _view = AddView<PetLevelUpView>(true);
    if (!_view) return;
    // This presenter wires the feeding buttons of the view class, while the close button is wired
    // by PetLevelUpPresenter, which has to hide both tabs.
    if (auto* b = _view->levelUpButton.get()) KeepListener(b->onClick.AddListener([this] { LevelUp(); }));
    if (auto* b = _view->deselectAllButton.get())
        KeepListener(b->onClick.AddListener([this] { DeselectAll(); }));
    if (auto* b = _view->weaponTab.get()) KeepListener(b->onClick.AddListener([this] { SelectTab(0); }));
    if (auto* b = _view->armorTab.get()) KeepListener(b->onClick.AddListener([this] { SelectTab(1); }));
    if (auto* b = _view->accessoryTab.get()) KeepListener(b->onClick.AddListener([this] { SelectTab(2); }));
    if (auto* b = _view->buyMoreButton.get())
        KeepListener(b->onClick.AddListener([this] {
            Services.openShop(_selectedTab);
        }));
    PetTabText(_view->weaponTabText, PetTabUpper(GetLocalizedString("Weapon")));
    PetTabText(_view->armorTabText, PetTabUpper(GetLocalizedString("Armor")));
    PetTabText(_view->accessoryTabText, PetTabUpper(GetLocalizedString("Accessory")));
}

float PetItemTabPresenter::ItemExp(const Items::EquipableItem& item) const {
    // Rounding up happens before the player's bonus is applied, and the product is not rounded
    // again: a formula result of 10.2 with a gain of 1.5 gives 11 x 1.5 = 16.5. The same amount is
    // added on selection and subtracted on deselection.
    const float exp = std::ceil(Data::FormulaHelper::GetItemExpForPet(item.ItemLevel(), item.Rarity, item.EnhanceLevel()));
    const PlayerStat* stats = _playerData.Stat();
    return exp * (stats ? stats->GetValue("PetExpGain", 1.f) : 1.f);
}

float PetItemTabPresenter::ItemGold(const Items::EquipableItem& item) { return Data::FormulaHelper::GetItemGoldCostForPet(item.Rarity); }

float PetItemTabPresenter::Cost() const {
    float cost = 0.f;
    // The items can be dereferenced unchecked because they enter the selection only through
    // candidates, and BuildCandidates skips null items. An empty selection costs 0.
    for (const auto& item : _selection) cost += ItemGold(*item);
    return cost;
}

// Without a preview counter, as when the tab is hidden, level and experience fall back to the
// values remembered from the pet.
int PetItemTabPresenter::PreviewLevel() const { return _preview ? _preview->CurrentLevel() : _startingLevel; }
float PetItemTabPresenter::PreviewExp() const { return _preview ? _preview->TotalAmountFloat() : _rememberedExp; }

void PetItemTabPresenter::OnShow() {
    const PetPtr pet = Pet();
    if (!pet) return;
    BuildCandidates();
    // These two values are the baseline of the selection: DeselectAll returns the preview to this
    // experience, and the stat rows compare against this level.
    _rememberedExp = pet->CurrentExp();
    _startingLevel = pet->CurrentLevel();
    SetButtons(false);
    AfterSelectionChange();
    if (_view)
        PetTabText(_view->maxLevelText, Tallowpine::Util::Format("{0} {1}", GetLocalizedString("MaxLevel"), pet->MaxLevel()));
    // The preview works on a copy of the pet's experience, so picking and dropping items never
    // touches the pet until LevelUp writes the result back.
    _preview = pet->Exp().Clone();
    _previewLevel = _preview->OnLevelChanged.Subscribe([this](int from, int to) { OnPreviewLevelChanged(from, to); });
    // This has to follow BuildCandidates, because the buy-more button depends on whether the tab's
    // list is empty. The tab chosen last time is kept.
    SelectTab(_selectedTab);
}

void PetItemTabPresenter::OnHide() {
    // Deselecting needs the preview counter to still exist, as it moves it back to the baseline
    // and redraws from it. The subscription is then dropped before the counter that raises the
    // event is destroyed.
    if (!_selection.empty()) DeselectAll();
    _previewLevel.Unsubscribe();
    ClearPreviews();
    ClearCandidates();
    _selection.clear();
    _preview.reset();
}

void PetItemTabPresenter::BuildCandidates() {
    ClearCandidates();
    const int playerLevel = _playerData.PlayerLevel();
    for (const auto& item : _playerData.EquipmentBag.Inventory()) {
        if (!item || item->IsEquipped) continue;
        // Worn items never become candidates, and neither do items that are not weapon, armour or
        // accessory; those get -1 and are skipped.
        const int tab = item->IsWeaponItem() ? 0 : item->IsArmorItem() ? 1 : item->IsAccessoryItem() ? 2 : -1;
        if (tab < 0) continue;
        Candidate candidate{.Item = item};
        if (_itemSlotFactory) {
            candidate.Cell = _itemSlotFactory->CreateItemPetSlot(item);
            if (UIBaseItemSlot* cell = candidate.Cell.get()) {
                cell->ValidateLevelRequirement(playerLevel);
                cell->SetEnhanceLevelText(item->EnhanceLevel());
                // The callback captures the item rather than the candidate, because candidates
                // move in memory when the vectors grow, are sorted or lose elements. OnClickItem
                // looks the candidate up again.
                PetTabWireCell(cell, false, [this, item] { OnClickItem(item); });
                Host::Transform* roots[] = {_view ? _view->weaponRoot.get() : nullptr, _view ? _view->armorRoot.get() : nullptr,
                                            _view ? _view->accessoryRoot.get() : nullptr};
                if (Host::Transform* root = roots[tab]) cell->transform().SetParent(root, false);
            }
        }
        _tabs[static_cast<std::size_t>(tab)].push_back(std::move(candidate));
    }
    for (auto& list : _tabs)
        std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
            // Lists run from the lowest rarity up, then by rounded base stat. Stats of 10.2 and
            // 10.9 both count as 11, and the stable sort then leaves those items in inventory
            // order.
            if (a.Item->Rarity != b.Item->Rarity) return a.Item->Rarity < b.Item->Rarity;
            return std::ceil(a.Item->BaseStatValue()) < std::ceil(b.Item->BaseStatValue());
        });
}

void PetItemTabPresenter::ClearCandidates() {
    for (auto& list : _tabs) {
        for (auto& candidate : list) PetTabDespawn(candidate.Cell.get());
        list.clear();
    }
}

void PetItemTabPresenter::ClearPreviews() {
    for (auto& preview : _previews) PetTabDespawn(preview.get());
    _previews.clear();
}

PetItemTabPresenter::Candidate* PetItemTabPresenter::FindCandidate(const Items::EquipableItem& item) {
    // All three tabs are searched, and the match is by object address, so two items with equal
    // stats stay distinct. The returned pointer holds only until a list is rebuilt or erased from;
    // null means the item is not on offer.
    for (auto& list : _tabs)
        for (auto& candidate : list)
            if (candidate.Item.get() == &item) return &candidate;
    return nullptr;
}

void PetItemTabPresenter::SelectTab(int tab) {
    // The index is clamped before it is used to address the lists, so 5 selects tab 2 and -1
    // selects tab 0. It is stored before the view check, so SelectedTab() is right without a view.
    _selectedTab = std::clamp(tab, 0, 2);
    if (!_view) return;
    // The buy-more button appears only when the selected tab has nothing to feed.
    PetTabShowButton(_view->buyMoreButton, _tabs[static_cast<std::size_t>(_selectedTab)].empty());
    Host::Transform* roots[] = {_view->weaponRoot.get(), _view->armorRoot.get(), _view->accessoryRoot.get()};
    for (int i = 0; i < 3; ++i)
        if (roots[i]) roots[i]->gameObject().SetActive(i == _selectedTab);
}

void PetItemTabPresenter::OnClickItem(const Items::ItemPtr& item) {
    Candidate* candidate = item ? FindCandidate(*item) : nullptr;
    const PetPtr pet = Pet();
    if (!candidate || !pet) return;
    if (item->IsLocked) {
        Services.notice(GetLocalizedString("Locked"));
        return;
    }
    // Deselecting comes before the level cap and count checks, so an item can still be dropped
    // when 20 are selected. The lock check sits earlier and applies to both directions.
    if (candidate->Selected) {
        Unselect(*candidate);
    } else {
        // The cap is asked of the pet itself, not of the preview, so it refuses new items only
        // once the real pet has reached it.
        if (pet->ReachLevelCap()) {
            Services.showReachMaxLevel();
            return;
        }
        // With 19 selected the next item becomes the twentieth; with 20 a further one is refused
        // with the dialog.
        if (static_cast<int>(_selection.size()) >= MaxSelectionNumber) {
            Services.showItemPreviewFull();
            return;
        }
        Select(*candidate);
    }
    AfterSelectionChange();
}

void PetItemTabPresenter::OnClickPreview(const Items::ItemPtr& item) {
    Candidate* candidate = item ? FindCandidate(*item) : nullptr;
    if (!candidate || !candidate->Selected) return;
    Unselect(*candidate);
    AfterSelectionChange();
}

void PetItemTabPresenter::Select(Candidate& candidate) {
    candidate.Selected = true;
    PetTabCheck(candidate.Cell.get(), true);
    if (_itemSlotFactory) {
        auto preview = _itemSlotFactory->CreateItemPetSlot(candidate.Item);
        if (UIBaseItemSlot* cell = preview.get(); cell && _view && _view->selectedRoot) cell->transform().SetParent(_view->selectedRoot.get(), false);
        // The second cell for the same item goes to the selected area. It carries no check mark,
        // and a tap on it removes the item from the selection.
        PetTabWireCell(preview.get(), false, [this, item = candidate.Item] { OnClickPreview(item); });
        _previews.push_back(std::move(preview));
    }
    // The item joins the selection before FillPreview, which reads the selection to decide whether
    // the buttons are enabled.
    _selection.push_back(candidate.Item);
    FillPreview(ItemExp(*candidate.Item));
}

void PetItemTabPresenter::Unselect(Candidate& candidate) {
    candidate.Selected = false;
    PetTabCheck(candidate.Cell.get(), false);
    // Previews are matched by the item their cell shows. Handles whose cell is gone are skipped,
    // and without a slot factory there is no preview to find.
    const auto preview = std::find_if(_previews.begin(), _previews.end(), [&](const Host::LifeHandle<UIBaseItemSlot>& p) {
        const UIBaseItemSlot* cell = p.get();
        return cell && cell->Item.get() == candidate.Item.get();
    });
    if (preview != _previews.end()) {
        PetTabDespawn(preview->get());
        _previews.erase(preview);
    }
    // Removal precedes FillPreview for the same reason as in Select: dropping the last item must
    // leave the buttons disabled.
    std::erase(_selection, candidate.Item);
    FillPreview(-ItemExp(*candidate.Item));
}

// Moves the preview by a signed amount of experience and redraws everything that depends on it.
// With 100 in the counter, a gain of 16.5 gives 116.5, and -16.5 brings it back to 100; the total
// is held at 0 or above.
void PetItemTabPresenter::FillPreview(float gain) {
    SetButtons(false);
    // Headless, the bar's fill ends at once: the counter takes the gain and the fill's end runs.
    if (_preview) _preview->SetAmount(std::max(0.f, _preview->TotalAmountFloat() + gain), true);
    SetButtons(!_selection.empty());
    RefreshPreviewPanel();
    if (const PetPtr pet = Pet()) _levelUpTab.RefreshLevelUpInfo(*pet, _startingLevel, PreviewLevel());
}

void PetItemTabPresenter::OnPreviewLevelChanged(int, int to) {
    if (!_view) return;
    // This updates the level in the pet's main panel; the preview panel gets its level from
    // RefreshPreviewPanel.
    if (auto* panel = _view->petInfoPanel.get()) panel->SetLevel(to);
}

void PetItemTabPresenter::RefreshPreviewPanel() {
    PetInfoPanel* panel = _view ? _view->previewPanel.get() : nullptr;
    if (!panel) return;
    // The pet's real data goes in first and the previewed progress and level replace it
    // afterwards. Swapped, the panel would show the unfed state.
    _levelUpTab.RefreshPetInfo(*panel);
    if (_preview) {
        panel->SetExpProgress(_preview->CurrentLevelProgress());
        panel->SetLevel(_preview->CurrentLevel());
    }
}

void PetItemTabPresenter::AfterSelectionChange() {
    if (!_view) return;
    // The label shows whole gold, rounded up, so a sum of 12.3 reads 13.
    PetTabText(_view->costText, std::to_string(static_cast<long long>(std::ceil(Cost()))));
    const Tallowpine::Util::FormatArg count[] = {static_cast<int>(_selection.size()), MaxSelectionNumber};
    PetTabText(_view->selectionCountText, GetLocalizedString("ItemSelectedWithCap", count));
    SetButtons(!_selection.empty());
}

void PetItemTabPresenter::SetButtons(bool on) {
    if (!_view) return;
    PetTabInteractable(_view->deselectAllButton, on);
    PetTabInteractable(_view->levelUpButton, on);
}

void PetItemTabPresenter::DeselectAll() {
    ClearPreviews();
    // Every tab is walked, because a selection may span weapons, armour and accessories at once.
    for (auto& list : _tabs)
        for (auto& candidate : list) {
            candidate.Selected = false;
            PetTabCheck(candidate.Cell.get(), false);
        }
    _selection.clear();
    AfterSelectionChange();
    // One correction replaces a subtraction per item: with a baseline of 100 and a preview at 160
    // the gain is -60. With no preview counter PreviewExp returns the baseline, so the gain is 0.
    FillPreview(_rememberedExp - PreviewExp());
}

// Turns the previewed selection into a real purchase: gold is subtracted, the pet takes the
// previewed experience, the items are destroyed and the tab gets a new baseline. Without a pet, a
// selection or enough gold it returns before anything has changed.
void PetItemTabPresenter::LevelUp() {
    const PetPtr pet = Pet();
    if (!pet || _selection.empty()) return;
    // The price is taken once, while the selection is still filled, and the same figure is used
    // for the check and the payment.
    const float cost = Cost();
    // The hook replaces the bag's own check when it is set, as it also shows the shared dialog;
    // otherwise the bag decides silently.
    const bool enough = Services.hasEnoughGold ? Services.hasEnoughGold(cost) : _currencyBag.HasEnough(Data::CurrencyType::Gold, cost);
    if (!enough) return;
    if (_view) {
        if (auto* effect = _view->levelUpEffect.get())
            if (auto* panel = _view->petInfoPanel.get(); panel && panel->itemIcon)
                Tallowpine::Pooling::PoolFactory::Spawn(*effect, panel->itemIcon->transform().position(), Host::Rotation::identity());
        if (!_view->levelUpSound.empty()) Host::Audio::Current().Play(_view->levelUpSound);
    }
    _currencyBag.SubstractAmount(Data::CurrencyType::Gold, cost, "Pet", "LevelUp");
    // The preview's total already contains the pet's earlier experience, so it is set, not added.
    // It must be read before the preview is reset further down.
    pet->Exp().SetAmount(PreviewExp(), true);
    for (auto it = _selection.rbegin(); it != _selection.rend(); ++it) {
        _playerData.EquipmentBag.RemoveItemFromInventory(*it);
        for (auto& list : _tabs) {
            // The selection does not say which tab an item belongs to, so each list is tried. The
            // selection itself stays untouched until the loop ends, which keeps its iterator valid
            // while candidates are erased.
            const auto candidate = std::find_if(list.begin(), list.end(), [&](const Candidate& c) { return c.Item == *it; });
            if (candidate == list.end()) continue;
            PetTabDespawn(candidate->Cell.get());
            list.erase(candidate);
        }
    }
    _selection.clear();
    // This comes after the experience was set, since the level passed on is the one that
    // experience produced.
    if (pet->Item()) _petFactory.LevelUp(*pet, pet->CurrentLevel());  // a pet without its item keeps only the experience
    ClearPreviews();
    AfterSelectionChange();
    // The baseline moves to the pet's new state. With the old one, the next DeselectAll would send
    // the preview back to the experience from before the purchase.
    _rememberedExp = pet->CurrentExp();
    _startingLevel = pet->CurrentLevel();
    // The preview starts again from what the pet kept: experience past the cap is gone.
    if (_preview) _preview->SetAmount(_rememberedExp, false);
    RefreshPreviewPanel();
    _levelUpTab.RefreshLevelUpInfo(*pet, _startingLevel, _startingLevel);
    if (_view)
        if (auto* panel = _view->petInfoPanel.get()) _levelUpTab.RefreshPetInfo(*panel);
    SetButtons(false);
    // Feeding may have emptied the current tab, so the buy-more button has to be evaluated again.
    SelectTab(_selectedTab);
}

// ---- PetReforgePresenter ----

PetReforgePresenter::PetReforgePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, PetFactory& petFactory,
                                         PetDatabase& petDatabase, Items::CurrencyBag& currencyBag)
    : BaseViewPresenterOf(scenePresenter, transform), _petFactory(petFactory), _petDatabase(petDatabase), _currencyBag(currencyBag) {}

void PetReforgePresenter::AddViews() {
    _view = AddView<PetReforgeView>(true);
    if (!_view) return;
    if (auto* b = _view->reforgeButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickReforge(); }));
    if (auto* b = _view->closeButton.get()) KeepListener(b->onClick.AddListener([this] { Hide(); }));
}

void PetReforgePresenter::OnShow() {
    const PetPtr pet = Parent().CurrentSelectPet();
    const PetRarityData* row = pet ? _petDatabase.GetPetRarityData(pet->Rarity()) : nullptr;
    // The label shows 0 gems when there is no pet or no row for its rarity; OnClickReforge refuses
    // both cases, so that 0 is never a price to pay.
    if (_view) PetTabText(_view->costText, PetGemCostText(row ? row->ReforgeGem : 0));
    Parent().SetActiveOverlayPetSlot(true);
}

void PetReforgePresenter::OnHide() { Parent().SetActiveOverlayPetSlot(false); }

void PetReforgePresenter::OnClickReforge() {
    const PetPtr pet = Parent().CurrentSelectPet();
    const PetRarityData* row = pet ? _petDatabase.GetPetRarityData(pet->Rarity()) : nullptr;
    // A pet without its item has no affixes to roll, so it is turned away before any gems are
    // taken.
    if (!pet || !row || !pet->Item()) return;
    const auto cost = static_cast<float>(row->ReforgeGem);
    const bool enough = Services.hasEnoughGem ? Services.hasEnoughGem(cost) : _currencyBag.HasEnough(Data::CurrencyType::Gem, cost);
    if (!enough) return;
    _currencyBag.SubstractAmount(Data::CurrencyType::Gem, cost, "Pet", "Reforge");
    // The generator is seeded from the stored pet seed just before the roll, and its seed value is
    // stored again right after. Other draws should not be placed between these lines, as they
    // would shift the pet's sequence.
    Host::Random::InitState(Data::Constant::LastPetRandomSeed);
    _petFactory.RollPetAffixes(*pet->Item(), pet->Rarity(), pet->CurrentLevel());
    Data::Constant::LastPetRandomSeed = Host::Random::SeedValue();
    Parent().Main().RefreshInfoPanel(*pet);
    if (auto* main = Parent().Main().View()) main->SpawnUpgradeEffect();
}

// ---- PetUpgradeRarityPresenter ----

PetUpgradeRarityPresenter::PetUpgradeRarityPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                                     PetFactory& petFactory, PetDatabase& petDatabase, Items::CurrencyBag& currencyBag)
    : BaseViewPresenterOf(scenePresenter, transform), _petFactory(petFactory), _petDatabase(petDatabase), _currencyBag(currencyBag) {}

void PetUpgradeRarityPresenter::AddViews() {
    _view = AddView<PetUpgradeRarityView>(true);
    if (!_view) return;
    if (auto* b = _view->upgradeButton.get())
        KeepListener(b->onClick.AddListener([this] { OnClickUpgrade(); }));
    if (auto* b = _view->closeButton.get()) KeepListener(b->onClick.AddListener([this] { Hide(); }));
}

void PetUpgradeRarityPresenter::OnShow() {
    Parent().SetActiveOverlayPetSlot(true);
    UpdateOffer();
}

void PetUpgradeRarityPresenter::OnHide() { Parent().SetActiveOverlayPetSlot(false); }

// Works out the price of the next rarity and shows it. _cost is the whole state of the offer: when
// empty, the button is hidden, the maximum text is shown and a click does nothing.
void PetUpgradeRarityPresenter::UpdateOffer() {
    // Clearing first means that a missing pet, a missing row or the last rarity all end as no
    // offer instead of keeping the previous price.
    _cost.reset();
    if (const PetPtr pet = Parent().CurrentSelectPet()) {
        const Data::ItemRarity next = Items::ItemDatabase::GetNextRarity(pet->Rarity());
        // The last rarity's next is itself: its row would sell gems for nothing.
        if (next != pet->Rarity())
            if (const PetRarityData* row = _petDatabase.GetPetRarityData(next)) _cost = row->UpgradeGem;
    }
    if (!_view) return;
    if (auto* text = _view->maxRarityText.get()) text->SetActive(!_cost);
    PetTabShowButton(_view->upgradeButton, _cost.has_value());
    if (_cost) PetTabText(_view->costText, PetGemCostText(*_cost));
}

void PetUpgradeRarityPresenter::OnClickUpgrade() {
    const PetPtr pet = Parent().CurrentSelectPet();
    // The click charges the price that UpdateOffer stored, so the amount paid is the amount on the
    // label.
    if (!pet || !_cost) return;
    const auto cost = static_cast<float>(*_cost);
    const bool enough = Services.hasEnoughGem ? Services.hasEnoughGem(cost) : _currencyBag.HasEnough(Data::CurrencyType::Gem, cost);
    if (!enough) return;
    _currencyBag.SubstractAmount(Data::CurrencyType::Gem, cost, "Pet", "UpgradeRarity");
    _petFactory.UpgradeRarity(*pet);
    Parent().Main().RefreshInfoPanel(*pet);
    // The rarity changed, so the pet's slot data is updated as well; a reforge refreshes only the
    // info panel.
    Parent().Main().UpdatePetSlotData(*pet);
    if (auto* main = Parent().Main().View()) main->SpawnUpgradeEffect();
    // The pet now has a higher rarity, so the offer is computed again. Otherwise a second click
    // would charge the price of the step just bought.
    UpdateOffer();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::PetLevelUpView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::PetReforgeView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::PetUpgradeRarityView, Tallowpine::UI::BaseView);
