/*
 * Drives the crafting screen's tabs, recipe lists, production queue and one-time tutorial. The
 * view turns a press into button states and an event, and the presenter answers the event by
 * choosing between the queue and a recipe list. Crafting, claiming and buying a place spend
 * through the bags and the crafting manager, then press a tab again so that the same events
 * refresh the screen. The presenter keeps its event subscriptions, which must exist before a press
 * can reach it.
 */
#include "game/features/progression/CraftingScreen.h"

#include <regex>

#include "game/core/ServiceLocator.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/progression/CraftingStandIns.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

// ---- CraftingView ----

void CraftingView::PressTab(int index) {
    auto& tabs = Tabs.value();
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    for (auto& tab : tabs) {
        if (auto* b = tab.button.get()) b->SetInteractable(true);
        if (auto* n = tab.noticeImage.get()) n->color = normalColor;
        if (auto* l = tab.labelText.get()) l->color = normalColor;
    }
    CurrentTab = index;
    CraftTab& tab = tabs[static_cast<std::size_t>(index)];
    if (auto* n = tab.noticeImage.get()) n->color = selectedColor;
    if (auto* l = tab.labelText.get()) l->color = selectedColor;
    if (auto* b = tab.button.get()) b->SetInteractable(false);
    auto& buttons = SubTabButtons.value();
    // The sub-tab buttons are one shared row. With five buttons and a tab of three sub-tabs, the
    // first three are labelled and shown and the last two are hidden.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Host::UI::Button* button = buttons[i].get();
        if (!button) continue;
        const bool used = i < tab.subTabs.size();
        button->gameObject().SetActive(used);
        if (!used) continue;
        if (auto* label = button->gameObject().GetComponentInChildren<Host::UI::Text>(true))
            label->SetText(ServiceLocatorUtils::Localize(tab.subTabs[i].SubTabId));
    }
    if (auto* row = subTabRow.get()) row->SetActive(!tab.subTabs.empty());
    // No sub-tab counts as pressed after a tab change. This is set before the event, so
    // subscribers already see the new tab with the sub-tab at -1.
    CurrentSubTab = -1;
    OnSelectTab.Invoke(tab);
}

// Needs a current tab, as the index refers to that tab's own sub-tabs. An invalid index leaves the
// state from the last tab press in place.
void CraftingView::PressSubTab(int index) {
    auto& tabs = Tabs.value();
    if (CurrentTab < 0 || CurrentTab >= static_cast<int>(tabs.size())) return;
    const CraftTab& tab = tabs[static_cast<std::size_t>(CurrentTab.get())];
    if (index < 0 || index >= static_cast<int>(tab.subTabs.size())) return;
    CurrentSubTab = index;
    auto& buttons = SubTabButtons.value();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = buttons[i].get()) b->SetInteractable(static_cast<int>(i) != index);
    OnSelectSubTab.Invoke(tab, index);
}

// The tab has to go first, because it resets the sub-tab and decides which sub-tab indexes are
// valid. For a tab without sub-tabs the second press does nothing.
void CraftingView::SelectTab(int tab, int subTab) {
    PressTab(tab);
    PressSubTab(subTab);
}

void CraftingView::DeclareFields(Host::TypeBuilder<CraftingView>& builder) { builder.Field("subTabRow", &CraftingView::subTabRow); }

// ---- CraftingPresenter ----

CraftingPresenter::CraftingPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                     CraftingDatabase& craftingDatabase, CraftingManager& craftingManager, Items::MaterialBag& materialBag,
                                     Items::CurrencyBag& currencyBag, Save::TutorialSave* tutorialSave)
    : BaseViewPresenter(scenePresenter, transform),
      _craftingDatabase(craftingDatabase),
      _craftingManager(craftingManager),
      _materialBag(materialBag),
      _currencyBag(currencyBag),
      _tutorialSave(tutorialSave) {}

void CraftingPresenter::AddViews() {
    _view = AddView<CraftingView>(true);
    if (!_view) return;
    _tabEvents.push_back(_view->OnSelectTab.Subscribe([this](const CraftingView::CraftTab& tab) { RefreshTabView(tab); }));
    _tabEvents.push_back(
        _view->OnSelectSubTab.Subscribe([this](const CraftingView::CraftTab& tab, int subTab) { OnSelectSubTab(tab, subTab); }));
    auto& tabs = _view->Tabs.value();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (auto* b = tabs[i].button.get()) b->onClick.AddListener([this, i] { _view->PressTab(static_cast<int>(i)); });
    auto& buttons = _view->SubTabButtons.value();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = buttons[i].get()) b->onClick.AddListener([this, i] { _view->PressSubTab(static_cast<int>(i)); });
}

void CraftingPresenter::OnShow() { RunTutorial(); }

// Once the screen hides, the tutorial's completion no longer reaches the presenter. If it was not
// finished by then, the next show spawns it again.
void CraftingPresenter::OnHide() { _tutorialDone.Unsubscribe(); }

// Loads the first sub-tab's recipes right away, so a tab press alone already gives a list. When a
// sub-tab press follows, OnSelectSubTab replaces it.
void CraftingPresenter::RefreshTabView(const CraftingView::CraftTab& tab) {
    _showingQueue = tab.tabId == CraftingView::kStatusTab;
    _recipes.clear();
    if (!_showingQueue && !tab.subTabs.empty()) _recipes = _craftingDatabase.GetRecipeList(tab.tabId, tab.subTabs.front().SubTabId);
}

void CraftingPresenter::OnSelectSubTab(const CraftingView::CraftTab& tab, int subTab) {
    _showingQueue = tab.tabId == CraftingView::kStatusTab;
    _recipes.clear();
    if (_showingQueue || subTab < 0 || subTab >= static_cast<int>(tab.subTabs.size())) return;
    _recipes = _craftingDatabase.GetRecipeList(tab.tabId, tab.subTabs[static_cast<std::size_t>(subTab)].SubTabId);
}

// Tests nothing itself: materials, gold and energy are taken as they are asked for. The jump to
// the first tab comes after queueing, so the refresh sees the new entry, and the save comes last
// to include every change.
void CraftingPresenter::ConfirmCraft(const CraftingRecipeData& recipe) {
    for (const auto& [type, amount] : _craftingDatabase.GetCost(recipe.Id)) _materialBag.UseMaterial(type, amount);
    _craftingManager.QueueCraftItem(recipe);
    _currencyBag.SubstractAmount(Data::CurrencyType::Gold, static_cast<float>(recipe.GoldPrice), "Workshop", "Equipment");
    _craftingManager.CraftEnergy.UseEnergy(recipe.ActionCost);
    if (_view) _view->SelectTab(0, 0);
    if (SaveGameAsync) SaveGameAsync();
}

void CraftingPresenter::BuyQueuePlace(bool second) {
    _currencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(kQueuePlacePrice), "Workshop", "Slot");
    if (TakeQueueStoreItem) TakeQueueStoreItem(second);
    // Pressing the current tab again raises its event and so refreshes it. At -1 no tab has been
    // pressed yet and there is nothing to refresh.
    if (_view && _view->CurrentTab >= 0) _view->PressTab(_view->CurrentTab);
}

void CraftingPresenter::ClaimQueueItem(std::size_t index) {
    _craftingManager.TryClaimCraftItemFromQueue(index);
    if (_view && _view->CurrentTab >= 0) _view->PressTab(_view->CurrentTab);
    if (SaveGameAsync) SaveGameAsync();
}

void CraftingPresenter::CompleteQueueItemNow(std::size_t index, int gemPrice) {
    // The index is checked before gems are taken: with two entries in the queue, index 2 returns
    // without a charge.
    if (index >= _craftingManager.CraftingQueue.size()) return;
    _currencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(gemPrice), "Workshop", "InstantCraft");
    _craftingManager.ClaimCraftItemFromQueue(index);
    if (_view && _view->CurrentTab >= 0) _view->PressTab(_view->CurrentTab);
    if (SaveGameAsync) SaveGameAsync();
}

void CraftingPresenter::GoCraft() {
    if (_view) _view->SelectTab(1, 0);
}

void CraftingPresenter::OnClickProductionPlus() {
    if (ShowAutoHideNotice) ShowAutoHideNotice(GetLocalizedString("ComingSoon"));
}

// Matches a lowercase x directly followed by digits and keeps the x in the result. The line "Iron
// x12, Wood x3" gives "x12" and "x3", while "x 5" gives nothing.
std::vector<std::string> CraftingPresenter::FindRecipeAmounts(const std::string& line) {
    static const std::regex kAmount("x[0-9]+");
    std::vector<std::string> amounts;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), kAmount); it != std::sregex_iterator(); ++it) amounts.push_back(it->str());
    return amounts;
}

// Without a save record, a spawn hook or a view there is no tutorial, and a completed one is not
// spawned again.
void CraftingPresenter::RunTutorial() {
    if (!_tutorialSave || _tutorialSave->CompleteCrafting || !SpawnTutorial || !_view) return;
    SpawnTutorial(kTutorial, _view->transform(),
                  [alive = std::weak_ptr<bool>(_alive), this](std::function<void()> start, Host::MulticastEvent<>& completed) {
                      // The overlay may become ready after this presenter is gone. The weak
                      // pointer is then expired, and the callback returns before it touches any
                      // member.
                      if (!alive.lock()) return;
                      // The subscription is held in a member so that OnHide can end it. Completion
                      // marks the save record, fills the energy to its capacity and opens the
                      // second tab.
                      _tutorialDone = completed.Subscribe([this] {
                          _tutorialSave->CompleteCrafting = true;
                          _craftingManager.CraftEnergy.SetEnergy(_craftingManager.CraftEnergy.Capacity());
                          if (_view) _view->SelectTab(1, 0);
                      });
                      // The third sub-tab of the second tab is opened before the overlay starts,
                      // so the tutorial begins with that list on screen.
                      if (_view) _view->SelectTab(1, 2);
                      if (start) start();
                  });
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::CraftingView, Tallowpine::UI::BaseView);
