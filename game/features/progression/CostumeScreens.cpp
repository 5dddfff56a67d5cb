/*
 * Runs the costume level-up screen, where spare costumes from the bag are fed to one costume in
 * exchange for gold. OnShow builds the feed list, and taps on cells then move costumes in and out
 * of the selection. Changes to the selection end in Refresh, which predicts the resulting level,
 * leftover experience and price, fills the display data and draws it on the view. UpgradeCostume
 * relies on the numbers left by the last Refresh and does not compute them again, so a new path
 * that changes the selection or the costume has to refresh before an upgrade can run. OnHide drops
 * the costume and the selection.
 */
#include "game/features/progression/CostumeScreens.h"

#include <algorithm>

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/pooling/PoolExtension.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

void CostumeReforgeBlock::DeclareFields(Host::TypeBuilder<CostumeReforgeBlock>& builder) {
    builder.Field("priceText", &CostumeReforgeBlock::priceText).Field("reforgeBtn", &CostumeReforgeBlock::reforgeBtn);
}

// The pooled cells and stat rows are absent here because they are runtime-only lists, filled by
// DrawView from the two templates.
void CostumeUpgradeView::DeclareFields(Host::TypeBuilder<CostumeUpgradeView>& builder) {
    builder.Field("closeButton", &CostumeUpgradeView::closeButton)
        .Field("upgradeButton", &CostumeUpgradeView::upgradeButton)
        .Field("deselectAllButton", &CostumeUpgradeView::deselectAllButton)
        .Field("buyMoreButton", &CostumeUpgradeView::buyMoreButton)
        .Field("selectedText", &CostumeUpgradeView::selectedText)
        .Field("levelText", &CostumeUpgradeView::levelText)
        .Field("progressText", &CostumeUpgradeView::progressText)
        .Field("priceText", &CostumeUpgradeView::priceText)
        .Field("nameText", &CostumeUpgradeView::nameText)
        .Field("rarityText", &CostumeUpgradeView::rarityText)
        .Field("setNameText", &CostumeUpgradeView::setNameText)
        .Field("itemSlot", &CostumeUpgradeView::itemSlot)
        .Field("maxLevelText", &CostumeUpgradeView::maxLevelText)
        .Field("progressBar", &CostumeUpgradeView::progressBar)
        .Field("equippedMark", &CostumeUpgradeView::equippedMark)
        .Field("upgradeEffect", &CostumeUpgradeView::upgradeEffect)
        .Field("bagRoot", &CostumeUpgradeView::bagRoot)
        .Field("selectedRoot", &CostumeUpgradeView::selectedRoot)
        .Field("statRoot", &CostumeUpgradeView::statRoot)
        .Field("cellTemplate", &CostumeUpgradeView::cellTemplate)
        .Field("statRowTemplate", &CostumeUpgradeView::statRowTemplate);
}

// Takes null entries in the bag and leaves them out, together with worn costumes and the levelled
// one. The levelled costume is matched by address, so another copy with the same data still counts
// as food. A null levelled pointer excludes nothing more.
std::vector<Items::ItemPtr> CostumeUpgradePresenter::BuildFeedList(const std::vector<Items::ItemPtr>& bag,
                                                                    const Items::EquipableItem* levelled) {
    std::vector<Items::ItemPtr> list;
    for (const auto& item : bag)
        if (item && item->IsCostumeItem() && !item->IsEquipped && item.get() != levelled) list.push_back(item);
    // Rarity descends while slot and tier ascend. For example, a rarity 3 weapon (slot 104) comes
    // before a rarity 2 helm (slot 100), and two rarity 3 helms of tiers 1 and 4 appear in that
    // order. The comparison must stay strict, with equal costumes giving false, or the sort has
    // undefined behaviour.
    std::stable_sort(list.begin(), list.end(), [](const Items::ItemPtr& a, const Items::ItemPtr& b) {
        if (a->Rarity != b->Rarity) return a->Rarity > b->Rarity;
        if (a->Slot != b->Slot) return static_cast<int>(a->Slot) < static_cast<int>(b->Slot);
        return a->ItemTier < b->ItemTier;
    });
    return list;
}

CostumeUpgradePresenter::CostumeUpgradePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                                                 CostumeDatabase& costumeDatabase, CostumeFactory& costumeFactory,
                                                 Items::EquipmentBag& equipmentBag, Items::CurrencyBag& wallet)
    : BaseViewPresenter(scenePresenter, root), _database(costumeDatabase), _factory(costumeFactory), _bag(equipmentBag), _wallet(wallet) {}

void CostumeUpgradePresenter::AddViews() {
    _view = AddView<CostumeUpgradeView>(true);
    if (!_view) return;
    // A button missing from the layout is skipped, so its action simply has no tap bound to it.
    const auto tap = [this](const Host::Handle<Host::UI::Button>& field, std::function<void()> action) {
        if (auto* button = field.get()) KeepListener(button->onClick.AddListener(std::move(action)));
    };
    tap(_view->closeButton, [this] { Hide(); });
    tap(_view->upgradeButton, [this] { UpgradeCostume(); });
    tap(_view->deselectAllButton, [this] { DeselectAllCostume(); });
    tap(_view->buyMoreButton, [this] { BuyMoreCostume(); });
}

void CostumeUpgradePresenter::Notice(const std::string& text) const {
    if (AutoHideNotice) AutoHideNotice(text);
}

// The costume has to be set before the screen shows, since the feed list leaves it out and the
// refresh reads its level and stats.
void CostumeUpgradePresenter::OnShow() {
    BuildBagList();
    RefreshInfoView(_costume);
}

// Runs on show and on deselect all. Between those the list is kept as it is, and an upgrade erases
// the eaten costumes from it one by one.
void CostumeUpgradePresenter::BuildBagList() {
    _bagList = BuildFeedList(_bag.Inventory(), _costume.get());
}

void CostumeUpgradePresenter::RefreshInfoView(const Items::ItemPtr& item) {
    _costume = item;
    Refresh();
}

// Accepts a costume from the current feed list alone, so a stale item or a call without a levelled
// costume does nothing. The deselect test comes before the lock, cap and level tests, which lets a
// picked costume be taken back even when 20 are selected or the maximum level is already
// predicted.
void CostumeUpgradePresenter::SelectCostume(const Items::ItemPtr& item) {
    if (!item || !_costume || std::find(_bagList.begin(), _bagList.end(), item) == _bagList.end()) return;
    // A selected costume's slot deselects when tapped again.
    if (std::find(_selected.begin(), _selected.end(), item) != _selected.end()) {
        DeselectCostume(item);
        return;
    }
    if (item->IsLocked) {
        Notice(LocalizeMasteryText("Locked"));
        return;
    }
    if (static_cast<int>(_selected.size()) >= CostumeCap) {
        Notice(LocalizeMasteryText("Noti_CannotSelectMoreItem"));
        return;
    }
    // Tests the level predicted from the costumes picked so far, without the new one. At level 8
    // with a maximum of 10, picks worth two levels give 10 and the next pick is refused. Picks
    // worth one level give 9, so another is accepted even if its experience reaches beyond 10.
    if (predictNextLevel() >= _costume->MaxEnhanceLevel()) {
        Notice(Tallowpine::Util::Format("{0} {1}Lvl", LocalizeMasteryText("MaxLevel"), _costume->MaxEnhanceLevel()));
        return;
    }
    _selected.push_back(item);
    Refresh();
}

// Serves both the selected copies and a second tap on a bag cell. An item that is not selected
// changes nothing and causes no redraw.
void CostumeUpgradePresenter::DeselectCostume(const Items::ItemPtr& item) {
    const auto it = std::find(_selected.begin(), _selected.end(), item);
    if (it == _selected.end()) return;
    _selected.erase(it);
    Refresh();
}

void CostumeUpgradePresenter::DeselectAllCostume() {
    _selected.clear();
    predictIncreaseLevel = 0;
    upgradeCost = 0;
    BuildBagList();
    Refresh();
}

void CostumeUpgradePresenter::BuyMoreCostume() {
    Hide();
    if (OpenCostumeShop) OpenCostumeShop();
}

void CostumeUpgradePresenter::UpgradeCostume() {
    if (!IsShowing() || !_costume || _selected.empty()) return;
    // When the hook is set, its answer replaces the wallet's own test. Either way the gold is
    // checked before anything is changed.
    if (HasEnoughGold ? !HasEnoughGold(upgradeCost) : !_wallet.HasEnough(Data::CurrencyType::Gold, static_cast<float>(upgradeCost))) return;
    _wallet.SubstractAmount(Data::CurrencyType::Gold, static_cast<float>(upgradeCost), "Costume", "LevelUp");
    if (auto* effect = _view ? _view->upgradeEffect.get() : nullptr) {
        // Replayed from its start.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // Levels are applied first and the leftover experience is written afterwards, so the final
    // value is the predicted remainder whatever the level-ups do to it. With two predicted levels
    // and 20 left over, the factory is called twice and Exp ends at 20.
    for (int i = 0; i < predictIncreaseLevel; ++i) _factory.EnhanceCostume(*_costume);
    _costume->Exp = static_cast<float>(finalExpAfterUpgrade);
    // Fed costumes leave both the bag and the feed list, because the feed list is not rebuilt
    // after an upgrade and its cells would otherwise still offer them.
    for (const Items::ItemPtr& fed : _selected) {
        _bag.RemoveItemFromInventory(fed);
        std::erase(_bagList, fed);
    }
    // The selection is emptied before the refresh, so the new prediction starts from the upgraded
    // costume without the eaten ones. A repeated tap on upgrade then stops at the empty selection.
    _selected.clear();
    predictIncreaseLevel = 0;
    upgradeCost = 0;
    Refresh();
    if (SaveGame) SaveGame();
}

// The order matters: the prediction sets the level gain that the stat rows use, and drawing comes
// last because it reads the finished display data.
void CostumeUpgradePresenter::Refresh() {
    _display.SelectedText = Tallowpine::Util::Format(LocalizeMasteryText("ItemSelectedWithCap"), static_cast<int>(_selected.size()), CostumeCap);
    PredictResult();
    FillStatRows();
    _display.BuyMoreShown = _bagList.empty();
    DrawView();
}

void CostumeUpgradePresenter::DrawCells(std::vector<Host::Handle<InventorySlot>>& cells, Host::Transform* root,
                                        const std::vector<Items::ItemPtr>& items, bool copies) {
    Host::GameObject* cellTemplate = _view->cellTemplate.get();
    if (!root || !cellTemplate) return;
    // Both loop bounds are checked below because the pool's list and the items are separate
    // vectors, and a cell handle may also be empty.
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent<InventorySlot>(cells, static_cast<int>(items.size()), *cellTemplate, *root);
    for (std::size_t i = 0; i < items.size() && i < cells.size(); ++i) {
        InventorySlot* cell = cells[i].get();
        if (!cell) continue;
        const Items::ItemPtr& item = items[i];
        cell->SetItem(item, false);
        SetCellIcons(*cell, *item);
        cell->LockItem(item->IsLocked);
        cell->SetActiveCompare(false);
        cell->SetActiveRedOverlay(false);
        cell->SetActiveNewIcon(false);
        const bool picked = std::find(_selected.begin(), _selected.end(), item) != _selected.end();
        // The frame marks picked costumes in the bag list. Copies are all picked by definition, so
        // they are drawn without it.
        cell->SetActiveHighLightFrame(!copies && picked);
        // Cells are reused between draws, so the old listener has to go first; otherwise one tap
        // would also act on the item drawn there before.
        cell->ClearOnClickListener();
        // A bag cell selects and deselects; a copy only deselects.
        cell->AddOnClickListener([this, item, copies](InventorySlot&) {
            if (copies) DeselectCostume(item);
            else SelectCostume(item);
        });
    }
}

void CostumeUpgradePresenter::DrawView() {
    if (!_view) return;
    const auto say = [](const Host::Handle<Host::UI::Text>& field, const std::string& text) {
        if (auto* label = field.get()) label->SetText(text);
    };
    say(_view->selectedText, _display.SelectedText);
    say(_view->levelText, _display.LevelText);
    say(_view->progressText, Tallowpine::Util::Format("{0}/{1}", _display.ProgressCurrent, _display.ProgressMax));
    say(_view->priceText, std::to_string(_display.Price));
    DrawCostumePanel();
    // A maximum of 0 or less gives an empty bar instead of a division by zero. Progress of 20 out
    // of 150 fills about 0.13.
    if (auto* bar = _view->progressBar.get())
        bar->SetFillAmount(_display.ProgressMax > 0 ? static_cast<float>(_display.ProgressCurrent) / static_cast<float>(_display.ProgressMax) : 0.f);
    if (auto* button = _view->buyMoreButton.get()) button->gameObject().SetActive(_display.BuyMoreShown);
    DrawCells(_view->bagCells, _view->bagRoot.get(), _bagList, false);
    DrawCells(_view->selectedCells, _view->selectedRoot.get(), _selected, true);
    Host::Transform* statRoot = _view->statRoot.get();
    Host::GameObject* rowTemplate = _view->statRowTemplate.get();
    if (!statRoot || !rowTemplate) return;
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent<Host::UI::Text>(_view->statRows, static_cast<int>(_display.Stats.size()),
                                                                         *rowTemplate, *statRoot);
    for (std::size_t i = 0; i < _display.Stats.size() && i < _view->statRows.size(); ++i)
        if (auto* row = _view->statRows[i].get()) row->SetText(_display.Stats[i].From + " > " + _display.Stats[i].To);
}

void CostumeUpgradePresenter::SetCellIcons(InventorySlot& cell, const Items::EquipableItem& item) const {
    if (!IconSource) return;
    cell.SetImage(Items::SpriteKey(IconSource->GetItemIcon(item)));
    cell.SetFrameImage(Items::SpriteKey(IconSource->GetCostumeSlotFrame(item.Rarity)));
}

// The levelled costume: its icon and frame, its name and rarity in the rarity's colour, its set,
// whether it is worn and its level cap. Without a costume (the screen closed) the texts empty.
void CostumeUpgradePresenter::DrawCostumePanel() {
    const Items::EquipableItem* costume = _costume.get();
    const Host::Color colour = costume ? costume->ItemColor() : Host::Color{};
    // Without a costume the text is still written but the label keeps its last colour, as there is
    // no rarity to take one from.
    const auto say = [colour, costume](const Host::Handle<Host::UI::Text>& field, const std::string& text, bool coloured) {
        auto* label = field.get();
        if (!label) return;
        label->SetText(text);
        if (coloured && costume) label->color = colour;
    };
    say(_view->nameText, costume ? costume->Name() : std::string(), true);
    say(_view->rarityText,
        costume ? ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::ItemRarityNameKey(costume->Rarity)) : std::string(),
        true);
    say(_view->setNameText, costume ? costume->SetName() : std::string(), false);
    say(_view->maxLevelText, costume ? std::to_string(costume->MaxEnhanceLevel()) : std::string(), false);
    if (auto* mark = _view->equippedMark.get()) mark->SetActive(costume && costume->IsEquipped);
    InventorySlot* slot = _view->itemSlot.get();
    if (!slot) return;
    if (!costume) {
        slot->Reset();
        slot->CleanItem();
        return;
    }
    slot->SetItem(_costume, false);
    SetCellIcons(*slot, *costume);
}

// Adds the experience of the selection to what the costume already holds and spends it level by
// level. With level 3, 40 experience, 200 fed, and needs of 100 and 120 for levels 4 and 5, the
// total of 240 drops to 140 and then 20. The gain is 2, and the bar shows 20 against the need for
// level 6.
void CostumeUpgradePresenter::PredictResult() {
    const auto [exp, gold] = _database.GetExpFromCostumeItem(_selected);
    upgradeCost = gold;
    _display.Price = gold;
    if (!_costume) {
        predictIncreaseLevel = finalExpAfterUpgrade = 0;
        _display.LevelText.clear();
        _display.ProgressCurrent = _display.ProgressMax = 0;
        return;
    }
    const int level = _costume->EnhanceLevel();
    int current = static_cast<int>(_costume->Exp) + exp;
    int gain = 0;
    int need = _database.GetCostumeLevelExpRequirements(_costume->Rarity, level + 1);
    // The prediction runs past the maximum level; a need of 0 or less would never end it.
    while (need > 0 && current >= need) {
        ++gain;
        current -= need;
        need = _database.GetCostumeLevelExpRequirements(_costume->Rarity, level + gain + 1);
    }
    // The cap applies to the shown level alone; the stored gain stays uncapped, and the stat rows
    // and the upgrade loop use that one.
    _display.LevelText = Tallowpine::Util::Format("Lvl {0}", std::min(level + gain, _costume->MaxEnhanceLevel()));
    _display.ProgressCurrent = current;
    _display.ProgressMax = need;
    finalExpAfterUpgrade = current;
    predictIncreaseLevel = gain;
}

void CostumeUpgradePresenter::FillStatRows() {
    _display.Stats.clear();
    if (!_costume) return;
    const float gain = static_cast<float>(predictIncreaseLevel);
    // An affix without a database entry gets no row. The second value is a function because the
    // per-level gain comes from the entry found here, and both numbers share that entry's format.
    auto row = [this](const Items::BaseAffix& affix, float from, auto to) {
        const CostumeAffixData* data = nullptr;
        if (!_database.FindCostumeAffixData(affix.Id, data)) return;
        _display.Stats.push_back({Tallowpine::Util::Format(data->ValueFormat, from), Tallowpine::Util::Format(data->ValueFormat, to(*data))});
    };
    // Affixes of another kind than StatAffix count as 0.
    auto valueOf = [](const Items::BaseAffix& affix) {
        const auto* stat = dynamic_cast<const Items::StatAffix*>(&affix);
        return stat ? stat->Value() : 0.f;
    };
    if (const auto& base = _costume->BaseStatAffix()) {
        const float inc = _database.BaseAffixIncrementPerLevel();
        const float level = static_cast<float>(_costume->EnhanceLevel());
        const float value = base->Value();
        // The current value already contains the growth of past levels, so it is divided out
        // before the new level's growth is applied. With an increment of 0.1, level 5 and value
        // 150, the root is 150 / 1.5 = 100, and two more levels give 100 * 1.7 = 170.
        row(*base, value, [&](const CostumeAffixData&) { return value / (inc * level + 1.f) * (inc * (level + gain) + 1.f); });
    }
    for (const Items::AffixPtr& affix : _costume->BaseAffixes()) {
        const float value = valueOf(*affix);
        // Grows by a share of the current value: 50 with a gain of 0.1 over two levels becomes 60.
        row(*affix, value, [&](const CostumeAffixData& data) { return value + value * data.GainPerLevel * gain; });
    }
    for (const auto* list : {&_costume->PrimaryAffixes(), &_costume->SecondaryAffixes()})
        for (const Items::AffixPtr& affix : *list) {
            const float value = valueOf(*affix);
            // Grows by a flat amount: 50 with a gain of 3 over two levels becomes 56.
            row(*affix, value, [&](const CostumeAffixData& data) { return value + data.GainPerLevel * gain; });
        }
}

// The lists and the costume are cleared before the draw, which empties the cells and the costume
// panel. The inventory hooks run last, once this screen has let go of its items.
void CostumeUpgradePresenter::OnHide() {
    _selected.clear();
    _bagList.clear();
    predictIncreaseLevel = 0;
    upgradeCost = 0;
    _costume.reset();
    DrawView();
    if (RefreshPlayerStats) RefreshPlayerStats();
    if (RefreshCurrentTab) RefreshCurrentTab();
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::CostumeReforgeBlock, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Progression::CostumeUpgradeView, Tallowpine::UI::BaseView);
