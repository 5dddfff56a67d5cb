/*
 * Draws the workshop and carries its button presses through to orders. A tab press in the view
 * fires an event; the presenter answers by putting job level, gold and energy into the list's
 * shared context, from which the recipe cells derive their colours and panel. On the production
 * tab it lays out free and locked places, then covers them with the manager's orders, whose
 * countdown the view's Update keeps ticking. Craft, rush and unlock presses check the price first
 * and pay in a dialog callback.
 */
#include "game/features/progression/crafting/CraftingScreen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/util/EnumNames.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextFormat.h"
#include "game/core/HookWalk.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/crafting/ConfirmCraftItemDialog.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/core/TypeFields.h"

namespace Framework::Progression {

namespace CraftingScreenFile {

using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::RichTextColorHelper;

std::string Localized(std::string_view key) { return ServiceLocatorUtils::Localize(key); }

// Works byte by byte; the unsigned char parameter matters because toupper is undefined for a
// negative char.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// "1d 2h 5s " into the target's own storage (the readable duration format), "0 seconds" below one.
void WriteReadableSeconds(long long seconds, std::string& target) {
    // 48 bytes are enough for any input: a long long of seconds holds at most 15 digits of days,
    // so the longest text is 17 + 4 + 4 + 4 = 29 characters and the terminator.
    char buffer[48];
    int n = 0;
    if (seconds < 1) {
        n = std::snprintf(buffer, sizeof buffer, "0 seconds");
    } else {
        // 93784 seconds split into 1, 2, 3 and 4 and read "1d 2h 3m 4s ". Parts that are zero are
        // left out, so 3605 reads "1h 5s ". Each part written leaves a blank behind it.
        const long long parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
        const char letters[] = {'d', 'h', 'm', 's'};
        for (int i = 0; i < 4; ++i)
            if (parts[i] > 0) n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), "%lld%c ", parts[i], letters[i]);
    }
    // assign reuses the target's storage when it is large enough, which lets a running countdown
    // rewrite its text without allocating. The max keeps a negative snprintf result from turning
    // into a huge length.
    target.assign(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

// Fractions of a minute count: 1.5 minutes become 90 seconds and read "1m 30s ". What is left
// below a whole second is cut off, not rounded.
std::string ReadableMinutes(double minutes) {
    std::string text;
    WriteReadableSeconds(static_cast<long long>(minutes * 60.0), text);
    return text;
}

}  // namespace CraftingScreenFile

namespace CSF = CraftingScreenFile;

// ---- cells ----

void CraftingCell::Setup(std::shared_ptr<CraftingRecipeData> recipe, CraftingCellContext& context) {
    // The recipe must not be null, as it is dereferenced right away. The cell keeps a bare pointer
    // to the context for later presses, so the context has to outlive the cell.
    Recipe = std::move(recipe);
    _context = &context;
    const CraftingRecipeData& r = *Recipe;
    // This is the fallback title; the icon hook below replaces it when the recipe's output yields
    // an item or a material with a name of its own.
    Title = r.NameKey;
    EnergyCostText = std::to_string(r.ActionCost);
    if (context.ActionPointAmount < r.ActionCost) EnergyCostText = CSF::RichTextColorHelper::ToRichTextLightRed(EnergyCostText);
    GoldCostText = std::to_string(r.GoldPrice);
    // Too little gold merely colours the price. CanProduce below looks at energy and materials,
    // and gold is checked when the player presses produce.
    if (context.GoldAmount < static_cast<float>(r.GoldPrice)) GoldCostText = CSF::RichTextColorHelper::ToRichTextLightRed(GoldCostText);
    TimeText = "Time: " + CSF::RichTextColorHelper::ToRichTextDimWhite(CSF::ReadableMinutes(r.MinuteProdTime));
    if (context.SetupMainItemIcon) context.SetupMainItemIcon(*this);
    // Has to run before the counting below: it fills Materials, and the loop then writes its texts
    // into those entries by index.
    if (context.SetupIngredientsFromParams) context.SetupIngredientsFromParams(*this);
    bool materialsCovered = true;
    if (context.GetMaterialRequirementList) {
        const auto counts = context.GetMaterialRequirementList(r);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const auto [owned, required] = counts[i];
            std::string text = std::to_string(owned) + "/" + std::to_string(required);
            // Owning 3 of 5 gives "3/5" in red and rules out production. A shortage counts even
            // where Materials has no entry at this index to show it.
            if (owned < required) {
                materialsCovered = false;
                text = CSF::RichTextColorHelper::ToRichTextLightRed(text);
            }
            if (i < Materials.size()) Materials[i].Text = std::move(text);
        }
    }
    CanProduce = context.ActionPointAmount >= r.ActionCost && materialsCovered;
    // The level decides first: below CraftLvl the cell shows the level panel whatever CanProduce
    // says. A level equal to CraftLvl is enough.
    if (context.CraftLevel >= r.CraftLvl) {
        Panel = CanProduce ? CraftCellPanel::CanProduce : CraftCellPanel::CannotProduce;
        RedBackground = false;
        LevelRequirementText.clear();
    } else {
        Panel = CraftCellPanel::LevelRequirement;
        LevelRequirementText = Tallowpine::Util::Format("Need Level {0}", r.CraftLvl);
        RedBackground = true;
    }
    if (context.SetupCell) context.SetupCell(*this);
}

// Passes the press on to the presenter's hook. A cell that has not been through Setup has no
// recipe, so the press does nothing.
void CraftingCell::OnClickProduce() {
    if (_context && _context->Produce && Recipe) _context->Produce(*Recipe, *this);
}

// Builds all cells anew, so nothing carries over from the previous list. Setup reads level, gold
// and energy out of Context at once, which means the caller must have updated those before
// calling.
void CraftingSrollview::SetRecipes(const std::vector<std::shared_ptr<CraftingRecipeData>>& recipes) {
    Cells.clear();
    Cells.resize(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) Cells[i].Setup(recipes[i], Context);
}

// The three SetupShow methods switch a queue place between its states. Here the old preview is
// dropped, and _shownSeconds goes to -1, a value that stands for no countdown drawn yet.
void CraftingQueueCell::SetupShowIdleQueue() {
    State = QueueCellState::Idle;
    IconLoot.reset();
    PreviewItem.reset();
    MainIconShown = LockIconShown = ClaimShown = FinishNowShown = UnlockShown = false;
    IdleIconShown = GoCraftShown = true;
    _shownSeconds = -1;
}

// The reason text is copied and the action is stored, so the caller's own variables may end after
// the call.
void CraftingQueueCell::SetupShowLocked(const std::string& reason, std::function<void()> unlockAction) {
    State = QueueCellState::Locked;
    IconLoot.reset();
    PreviewItem.reset();
    LockReasonText = reason;
    OnUnlock = std::move(unlockAction);
    MainIconShown = IdleIconShown = ClaimShown = FinishNowShown = GoCraftShown = false;
    LockIconShown = UnlockShown = true;
    _shownSeconds = -1;
}

// Claim and finish-now flags are left as they were, because they depend on the clock; a Tick has
// to follow before the cell is right. Resetting _shownSeconds to -1 makes that Tick write its
// texts even if the place showed a finished order before.
void CraftingQueueCell::SetupShowItemProgress(DateTime start, DateTime end, std::string doneText, std::string progressText) {
    State = QueueCellState::Progress;
    StartTime = start;
    EndTime = end;
    DoneText = std::move(doneText);
    TimeText = std::move(progressText);
    // Room for the longest duration and the done text, so the frame's redraw never grows them.
    ProgressText.reserve(24);
    TimeText.reserve(std::max(TimeText.size(), DoneText.size()));
    MainIconShown = true;
    IdleIconShown = LockIconShown = UnlockShown = GoCraftShown = false;
    _shownSeconds = -1;
}

// Moves the end time shown by this cell to the present, so a Tick with any later time takes the
// finished branch. The manager's order is not touched.
void CraftingQueueCell::FinishItem() { EndTime = CSF::DateTimeExtension::UtcNow(); }

// Runs per frame for each queue place, so it returns early when nothing visible has changed. It
// derives all it shows from StartTime, EndTime and the time passed in, and therefore needs no
// stored progress between calls.
void CraftingQueueCell::Tick(DateTime now) {
    if (State != QueueCellState::Progress) return;
    if (now > EndTime) {
        // Both conditions are needed. When now equals EndTime, the running branch below stores 0
        // seconds with ClaimShown false; testing the seconds alone would then keep the claim
        // button from ever appearing.
        if (_shownSeconds == 0 && ClaimShown) return;
        ProgressValue = ProgressMax;
        ProgressText.clear();
        ClaimShown = true;
        FinishNowShown = false;
        TimeText.assign(DoneText);
        _shownSeconds = 0;
        return;
    }
    const double total = std::chrono::duration<double>(EndTime - StartTime).count();
    const double elapsed = std::chrono::duration<double>(now - StartTime).count();
    // Keeping the maximum at zero or above also keeps the clamp valid, since its upper bound must
    // not lie below its lower one. A start time still ahead of now gives a progress of 0.
    ProgressMax = static_cast<float>(std::max(total, 0.0));
    ProgressValue = static_cast<float>(std::clamp(elapsed, 0.0, std::max(total, 0.0)));
    ClaimShown = false;
    FinishNowShown = true;
    // Rounded up, so 1.2 seconds left show as "2s " and the text does not reach "0 seconds" while
    // time remains.
    const auto remaining = std::chrono::ceil<std::chrono::seconds>(EndTime - now).count();
    // The bar moves each frame, but the text is rewritten just once per change of the whole
    // second.
    if (remaining == _shownSeconds) return;
    _shownSeconds = remaining;
    CSF::WriteReadableSeconds(remaining, ProgressText);
}

// ---- CraftingView ----

void CraftingView::ResetAllTabButton() {
    // Gives all tabs the unselected look, so PressTab can then mark a single one. Buttons,
    // highlights and labels may each be missing on a tab and are skipped on their own.
    for (auto& tab : Tabs.value()) {
        if (auto* b = tab.button.get()) b->SetInteractable(true);
        if (auto* h = tab.highlightImage.get()) h->color = normalColor;
        if (auto* l = tab.labelText.get()) l->color = normalColor;
    }
}

// An index out of range leaves the current tab as it is. The selected tab's button is made
// non-interactable, so a second click on it does not fire the event again.
void CraftingView::PressTab(int index) {
    auto& tabs = Tabs.value();
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    ResetAllTabButton();
    CurrentTab = index;
    CraftTab& tab = tabs[static_cast<std::size_t>(index)];
    if (auto* h = tab.highlightImage.get()) h->color = selectedColor;
    if (auto* l = tab.labelText.get()) l->color = selectedColor;
    if (auto* b = tab.button.get()) b->SetInteractable(false);
    // The sub tab buttons must be in place before the event goes out: the presenter answers it by
    // calling SelectSubTab, and RefreshSubTab would make the chosen button clickable again if it
    // ran afterwards.
    RefreshSubTab(tab);
    OnClickTab.Invoke(tab);
}

void CraftingView::RefreshSubTab(const CraftTab& tab) {
    if (tab.subTabs.empty()) {
        if (auto* row = subTabRow.get()) row->SetActive(false);
        return;
    }
    if (auto* row = subTabRow.get()) row->SetActive(true);
    auto& buttons = SubTabButtons.value();
    // Buttons are shared by all tabs and never destroyed. Going from a tab with 3 sub tabs to one
    // with 5 makes two more; going back hides those two in the loop below.
    while (buttons.size() < tab.subTabs.size()) {
        Host::UI::Button* made = nullptr;
        if (auto* source = subTabTemplate.get()) {
            Host::Transform* parent = subTabRow.get() ? &subTabRow->transform() : &transform();
            made = Host::Instantiate(source->gameObject(), *parent).GetComponent<Host::UI::Button>();
        }
        // The listener captures the button's place, not a sub tab. PressSubTab looks that place up
        // in whichever tab is current, so one listener serves a reused button on all tabs.
        const int index = static_cast<int>(buttons.size());
        if (made) KeepListener(made->onClick.AddListener([this, index] { PressSubTab(index); }));
        buttons.emplace_back(made);
        if (!made) break;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Host::UI::Button* button = buttons[i].get();
        if (!button) continue;
        const bool used = i < tab.subTabs.size();
        button->gameObject().SetActive(used);
        if (!used) continue;
        button->SetInteractable(true);
        if (auto* label = button->gameObject().GetComponentInChildren<Host::UI::Text>(true))
            label->SetText(CSF::Localized(tab.subTabs[i].SubTabId));
    }
}

// Changes the buttons and CurrentSubTab without firing an event, so the presenter can call it
// while handling OnClickSubTab without starting the same event over.
void CraftingView::SelectSubTab(int index) {
    CurrentSubTab = index;
    auto& buttons = SubTabButtons.value();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = buttons[i].get()) b->SetInteractable(static_cast<int>(i) != index);
}

// The index is checked against the current tab. A tab without sub tabs ends here for any index,
// which is why SelectTab can be given a sub tab of 0 for such a tab.
void CraftingView::PressSubTab(int index) {
    auto& tabs = Tabs.value();
    if (CurrentTab < 0 || CurrentTab >= static_cast<int>(tabs.size())) return;
    const CraftTab& tab = tabs[static_cast<std::size_t>(CurrentTab.get())];
    if (index < 0 || index >= static_cast<int>(tab.subTabs.size())) return;
    SelectSubTab(index);
    OnClickSubTab.Invoke(tab, index);
}

// The order counts: PressTab makes the tab current and its handler draws the remembered sub tab,
// then PressSubTab draws the requested one over it. An unknown sub tab thus leaves the remembered
// one on show.
void CraftingView::SelectTab(int index, int subTabIndex) {
    PressTab(index);
    PressSubTab(subTabIndex);
    ForceRefreshScrollView();
}

// The two canvases take turns: whichever mode is asked for, the other one's canvas is switched
// off.
void CraftingView::ShowProduction(bool production) {
    if (auto* c = inProductionCanvas.get()) c->SetActive(production);
    if (auto* c = recipeListCanvas.get()) c->SetActive(!production);
}

void CraftingView::Initialize() {
    BaseView::Initialize();
    // The layout read from the scene data is used only while Tabs is empty, so tabs already set
    // are kept.
    if (Tabs.empty()) Tabs = tabLayout;
    Host::GameObject* row = tabRow.get();
    for (CraftTab& tab : Tabs.value()) {
        if (tab.button.get()) continue;
        // Buttons are matched by name: the child of the tab row must be called exactly like tabId.
        // Without a match, or without a row, the tab stays in the list with no button, and an
        // error is logged.
        Host::Transform* at = row ? row->transform().Find(tab.tabId) : nullptr;
        if (!at) {
            Host::Log::Error("The workshop has no button for its tab " + tab.tabId);
            continue;
        }
        tab.button = at->gameObject().GetComponent<Host::UI::Button>();
        if (Host::Transform* label = at->Find("Label")) tab.labelText = label->gameObject().GetComponent<Host::UI::Text>();
        if (Host::Transform* highlight = at->Find("Highlight")) tab.highlightImage = highlight->gameObject().GetComponent<Host::UI::Image>();
        if (Host::Transform* icon = at->Find("JobIcon")) tab.jobIcon = icon->gameObject().GetComponent<Host::UI::Image>();
    }
}

// The recipe canvas comes back only if a tab other than the first is current; otherwise it is left
// alone. Switching between the two canvases for a chosen tab is up to ShowProduction.
void CraftingView::Show() {
    BaseView::Show();
    if (auto* c = recipeListCanvas.get(); c && CurrentTab > 0) c->SetActive(true);
}

void CraftingView::Hide() {
    BaseView::Hide();
    if (auto* c = recipeListCanvas.get()) c->SetActive(false);
}

void CraftingView::Update() {
    // One time value serves all places, so their countdowns change in step.
    const auto now = CSF::DateTimeExtension::UtcNow();
    for (auto& cell : QueueCells.value()) cell.Tick(now);
}

void CraftingView::DeclareFields(Host::TypeBuilder<CraftingView>& builder) {
    builder.Field("subTabRow", &CraftingView::subTabRow)
        .Field("subTabTemplate", &CraftingView::subTabTemplate)
        .Field("inProductionCanvas", &CraftingView::inProductionCanvas)
        .Field("recipeListCanvas", &CraftingView::recipeListCanvas)
        .Field("productionPlusButton", &CraftingView::productionPlusButton)
        .Field("tabRow", &CraftingView::tabRow)
        .Field(
            "tabs",
            std::function<void(CraftingView&, const nlohmann::json&)>([](CraftingView& view, const nlohmann::json& j) {
                // [{"tabId": "Weapon", "subTabs": ["GreatSword", ...]}, ...]
                if (!j.is_array()) throw std::invalid_argument("tabs: a list of tabs expected");
                // Collected in a local list first: a bad entry throws out of the loop and leaves
                // the view's tabLayout as it was. A missing tabId throws, while a missing
                // "subTabs" counts as an empty list.
                std::vector<CraftTab> tabs;
                for (const auto& entry : j) {
                    CraftTab tab;
                    tab.tabId = entry.at("tabId").get<std::string>();
                    for (const auto& id : entry.value("subTabs", nlohmann::json::array()))
                        tab.subTabs.push_back({id.get<std::string>()});
                    tabs.push_back(std::move(tab));
                }
                view.tabLayout = std::move(tabs);
            }),
            std::function<nlohmann::json(const CraftingView&)>([](const CraftingView& view) {
                // Starts as an explicit array, since a default json value is null and a view
                // without tabs would then be written as something the reader above rejects. The
                // same goes for the inner list of ids.
                nlohmann::json out = nlohmann::json::array();
                for (const CraftTab& tab : view.tabLayout) {
                    nlohmann::json ids = nlohmann::json::array();
                    for (const SubTab& sub : tab.subTabs) ids.push_back(sub.SubTabId);
                    out.push_back({{"tabId", tab.tabId}, {"subTabs", std::move(ids)}});
                }
                return out;
            }));
}

// ---- CraftingPresenter ----

CraftingPresenter::CraftingPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                     Host::Transform& transform, CraftingDatabase& craftingDatabase,
                                     CraftingManager& craftingManager, Items::MaterialBag& materialBag,
                                     Items::CurrencyBag& currencyBag, StoreManager& storeManager,
                                     StoreDatabase* storeDatabase, Save::TutorialSave* tutorialSave,
                                     CraftingScreenServices services)
    : BaseViewPresenter(scenePresenter, transform),
      _craftingDatabase(craftingDatabase),
      _craftingManager(craftingManager),
      _materialBag(materialBag),
      _currencyBag(currencyBag),
      _storeManager(storeManager),
      _storeDatabase(storeDatabase),
      _tutorialSave(tutorialSave),
      _services(std::move(services)) {
    // The methods below call these hooks without testing them first, so they must all be set when
    // the presenter is built.
    RequireHooks(_services, "CraftingScreenServices");
}

// Connects the view to the presenter. The lambdas capture the bare this, and the subscriptions and
// listeners are kept as members, so that they stay connected after this method ends.
void CraftingPresenter::AddViews() {
    _view = AddView<CraftingView>(true);
    if (!_view) return;
    _tabEvents.push_back(_view->OnClickTab.Subscribe([this](const CraftingView::CraftTab& tab) { RefreshTabView(tab); }));
    _tabEvents.push_back(_view->OnClickSubTab.Subscribe(
        [this](const CraftingView::CraftTab& tab, int subTab) { RefreshCraftRecipeView(tab, subTab); }));
    auto& tabs = _view->Tabs.value();
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (auto* b = tabs[i].button.get())
            KeepListener(b->onClick.AddListener([this, i] { _view->PressTab(static_cast<int>(i)); }));
    if (auto* plus = _view->productionPlusButton.get())
        KeepListener(plus->onClick.AddListener([this] { OnClickProductionPlus(); }));
    // The hooks are set once here, while the numbers in the same context are renewed by
    // RefreshCraftRecipeView before each list is built.
    CraftingCellContext& context = _view->ScrollView.Context;
    context.SetupCell = [this](CraftingCell& cell) { SetupCell(cell); };
    context.SetupIngredientsFromParams = [this](CraftingCell& cell) { SetupIngredientsFromParams(cell); };
    context.SetupMainItemIcon = [this](CraftingCell& cell) { SetupMainItemIcon(cell); };
    context.GetMaterialRequirementList = [this](const CraftingRecipeData& recipe) { return GetMaterialRequirementList(recipe); };
    context.Produce = [this](const CraftingRecipeData& recipe, CraftingCell& cell) { OnClickProduceItem(recipe, cell); };
}

// The pointer leads into the view's tab list, so it must not be kept across a change of that list.
// Null means there is no view or no valid selection yet.
const CraftingView::CraftTab* CraftingPresenter::SelectedTab() const {
    if (!_view || _selectedTab < 0 || _selectedTab >= static_cast<int>(_view->Tabs.size())) return nullptr;
    return &_view->Tabs.value()[static_cast<std::size_t>(_selectedTab)];
}

// A purchase redraws the screen while it is open; OnHide ends that subscription. Coming back
// redraws the tab chosen last, while a screen with no selection yet opens on tab 1, sub tab 1.
void CraftingPresenter::OnShow() {
    if (_storeDatabase)
        _purchaseEvent = _storeDatabase->OnPurchaseSuccess.Subscribe([this](const std::shared_ptr<ShopItemData>&) { RefreshView(); });
    _services.topBar(true, CSF::Upper(GetLocalizedString("Workshop")));
    if (const CraftingView::CraftTab* tab = SelectedTab())
        RefreshTabView(*tab);
    else if (_view)
        _view->SelectTab(1, 1);
    _services.refreshNotifications();
    _craftingManager.RefreshEnergyCapacity();
    // Comes last because the tutorial picks a tab of its own, which the selection above would
    // otherwise replace.
    ShowTut();
}

void CraftingPresenter::OnHide() {
    _purchaseEvent.Unsubscribe();
    _services.topBar(false, {});
    _services.saveGame();
}

void CraftingPresenter::RefreshView() {
    if (const CraftingView::CraftTab* tab = SelectedTab()) RefreshTabView(*tab);
}

// Common path for tab presses and plain redraws. It settles which tab is selected, shows the
// matching canvas and fills it.
void CraftingPresenter::RefreshTabView(const CraftingView::CraftTab& tab) {
    if (!_view) return;
    const auto& tabs = _view->Tabs.value();
    // The tab is recognised by its address, so the argument has to be an element of the view's own
    // list. A copy with the same tabId would leave _selectedTab unchanged.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (&tabs[i] == &tab) _selectedTab = static_cast<int>(i);
    const bool production = tab.tabId == CraftingView::kStatusTab;
    _view->ShowProduction(production);
    if (production)
        RefreshInProductionTabView();
    else
        RefreshCraftRecipeView(tab, GetLastSelectedSubTab(tab.tabId));
    _services.refreshNotifications();
    if (_tutorial && _tutorial->currentStep && _tutorial->nextStep) {
        const int step = _tutorial->currentStep();
        // Steps 0 and 5 move on with a tab refresh. RefreshView comes through here too, so a
        // redraw after a claim or a purchase has the same effect as a press.
        if (step == 0 || step == 5) _tutorial->nextStep();
    }
}

void CraftingPresenter::RefreshInProductionTabView() {
    // Must come first: it resets all places to free or locked, and the orders are then drawn over
    // them. In reverse it would wipe the running orders.
    SetupUnlockedCellData();
    UpdateQueueCellsData();
}

// The choice is stored per tab, for example under "SubTabWeapon" for the tab "Weapon"; a tab never
// opened starts at 0.
int CraftingPresenter::GetLastSelectedSubTab(const std::string& tabId) { return Host::Preferences::GetInt("SubTab" + tabId, 0); }

// A tab without an entry in SortedRecipes returns before anything is stored. One without a job
// entry has its sub tab remembered and marked, but the list keeps its former recipes.
void CraftingPresenter::RefreshCraftRecipeView(const CraftingView::CraftTab& tab, int subTabIndex) {
    if (!_view || !_craftingDatabase.SortedRecipes.contains(tab.tabId)) return;
    Host::Preferences::SetInt("SubTab" + tab.tabId, subTabIndex);
    _view->SelectSubTab(subTabIndex);
    const auto job = _craftingManager.JobExpHandlerTable.find(tab.tabId);
    if (job == _craftingManager.JobExpHandlerTable.end()) return;
    const ExpHandler& exp = *job->second;
    const int level = exp.CurrentLevel();
    // At the highest level there is no next one, so the min asks for the highest level's own
    // value: with a MaxLevel of 20, level 19 asks for 20 and level 20 asks for 20 again.
    const auto next = exp.LevelToExp(std::min(level + 1, exp.MaxLevel()));
    const std::string subTabId =
        subTabIndex >= 0 && subTabIndex < static_cast<int>(tab.subTabs.size()) ? tab.subTabs[static_cast<std::size_t>(subTabIndex)].SubTabId : "";
    const auto recipes = GetRecipeList(tab, subTabId);
    CraftingSrollview& list = _view->ScrollView.value();
    // These three must be set before SetRecipes, which sets up the cells at once and would
    // otherwise colour them by the previous job's level and an old balance.
    list.Context.CraftLevel = level;
    list.Context.GoldAmount = _currencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat();
    list.Context.ActionPointAmount = _craftingManager.CraftEnergy.CurrentEnergy();
    list.SetRecipes(recipes);
    _view->JobNameText = Tallowpine::Util::Format("{0} Lvl {1}", tab.tabId, level);
    _view->JobExpValue = exp.TotalAmountFloat();
    _view->JobExpMax = static_cast<float>(next);
    _view->JobExpText = Tallowpine::Util::Format("{0}/{1}", static_cast<long long>(exp.TotalAmountFloat()), static_cast<long long>(next));
    _view->ForceRefreshScrollView();
}

std::vector<std::shared_ptr<CraftingRecipeData>> CraftingPresenter::GetRecipeList(const CraftingView::CraftTab& tab,
                                                                                  const std::string& subTabId) const {
    return _craftingDatabase.GetRecipeList(tab.tabId, subTabId);
}

// Fills the three outputs for a recipe. The item is cleared first so no earlier preview lingers,
// but the title is changed only when a name is found; callers put NameKey there beforehand.
void CraftingPresenter::FillPreview(const CraftingRecipeData& recipe, LootPtr& iconLoot, Items::ItemPtr& item, std::string& title) const {
    iconLoot = _craftingDatabase.GetOutputItem(recipe.Id);
    item.reset();
    if (const auto* craft = dynamic_cast<const CraftItemLoot*>(iconLoot.get())) {
        item = _services.previewItem(*craft);
        if (item) {
            std::string name = item->Name();
            const auto first = name.find_first_not_of(" \t\r\n");
            const auto last = name.find_last_not_of(" \t\r\n");
            // A name made of blanks has no first character to cut from, and substr would throw for
            // npos, so it becomes empty. Otherwise "  Sword " turns into "Sword" before the colour
            // is wrapped round it.
            name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
            title = Tallowpine::Util::RichTextColorHelper::ToRichTextColor(name, "#" + Tallowpine::Util::ColorExtension::GetHexRGB(item->ItemColor()));
        }
    } else if (const auto* material = dynamic_cast<const MaterialLoot*>(iconLoot.get())) {
        // Several materials may carry the tags; the first one found lends its name and rarity
        // colour.
        if (const auto found = _materialBag.GetMaterials(material->tags); !found.empty() && found.front())
            title = Tallowpine::Util::RichTextColorHelper::ToRichTextColor(found.front()->Name(),
                                                                    "#" + Tallowpine::Util::ColorExtension::GetHexRGB(found.front()->RarityColor()));
    }
}

void CraftingPresenter::SetupMainItemIcon(CraftingCell& cell) {
    if (cell.Recipe) FillPreview(*cell.Recipe, cell.IconLoot, cell.PreviewItem, cell.Title);
}

// Entries follow the order of GetCost and start with empty text. CraftingCell::Setup fills the
// texts from GetMaterialRequirementList, which walks the same cost list, so index i means the same
// material in both.
void CraftingPresenter::SetupIngredientsFromParams(CraftingCell& cell) {
    cell.Materials.clear();
    if (!cell.Recipe) return;
    for (const auto& [type, count] : _craftingDatabase.GetCost(cell.Recipe->Id)) cell.Materials.push_back({type, count, {}});
}

std::vector<std::pair<int, int>> CraftingPresenter::GetMaterialRequirementList(const CraftingRecipeData& recipe) const {
    std::vector<std::pair<int, int>> counts;
    for (const auto& [type, count] : _craftingDatabase.GetCost(recipe.Id)) {
        MaterialRuntime* owned = nullptr;
        // A material missing from the bag counts as 0 owned, so a need of 5 gives the pair 0 and
        // 5, which the cell shows as "0/5" in red.
        counts.emplace_back(_materialBag.TryGetMaterialItem(type, owned) && owned ? owned->Amount() : 0, count);
    }
    return counts;
}

void CraftingPresenter::SetupCell(CraftingCell& cell) { cell.ExpTextShown = false; }

std::string CraftingPresenter::ProductionTimeText(const CraftingRecipeData& recipe) const {
    return "Time: " + CSF::RichTextColorHelper::ToRichTextDimWhite(CSF::ReadableMinutes(recipe.MinuteProdTime));
}

// Checks gold, energy, queue space, materials and job level in that order and stops at the first
// that fails. Nothing is paid here: the costs are taken in the dialog's OK action.
void CraftingPresenter::OnClickProduceItem(const CraftingRecipeData& recipe, CraftingCell& cell) {
    if (!_services.hasEnoughGold(static_cast<float>(recipe.GoldPrice))) return;
    if (!_craftingManager.CraftEnergy.HasEnough(recipe.ActionCost)) {
        const std::string energy = _services.energyText(recipe.ActionCost);
        _services.notice(Tallowpine::Util::Format(GetLocalizedString("Noti_NotEnough"), energy));
        return;
    }
    if (!_craftingManager.CanCraftItem()) {
        _services.notice(GetLocalizedString("Noti_OverLimitCraft"));
        return;
    }
    // The cell panel guards these too, but a stale cell must not queue an order it cannot pay.
    for (const auto& [type, required] : _craftingDatabase.GetCost(recipe.Id)) {
        MaterialRuntime* owned = nullptr;
        // owned starts as null for each material, which also tells the notice below whether there
        // is an owned entry to take the name from or the type's enum name has to do.
        if (_materialBag.TryGetMaterialItem(type, owned) && owned && owned->Amount() >= required) continue;
        _services.notice(Tallowpine::Util::Format(
            GetLocalizedString("Noti_NotEnough"),
            owned ? owned->Name() : std::string(Tallowpine::Util::EnumToString(type))));
        return;
    }
    // A recipe whose TypeId has no job entry passes this check, because there is no level to
    // compare with.
    if (const auto job = _craftingManager.JobExpHandlerTable.find(recipe.TypeId);
        job != _craftingManager.JobExpHandlerTable.end() && job->second->CurrentLevel() < recipe.CraftLvl) {
        _services.notice(Tallowpine::Util::Format("Need Level {0}", recipe.CraftLvl));
        return;
    }
    const std::string gold = _services.goldText(recipe.GoldPrice);
    ConfirmCraftItemDialog* dialog =
        _services.showConfirmCraftItem(CSF::Upper(GetLocalizedString("Crafting")),
                                       Tallowpine::Util::Format(GetLocalizedString("Noti_SpendMoneyCraft"),
                                                                CSF::RichTextColorHelper::ToRichTextDimWhite(gold)),
                                       cell.Title, cell.TimeText);
    if (!dialog) return;
    dialog->IconLoot = cell.IconLoot;
    // The id is copied because the dialog outlives this call, and a redraw may replace the cell
    // and its recipe pointer before OK is pressed. The action then looks the recipe up again and
    // does nothing if it is gone.
    const std::string id = recipe.Id;
    dialog->AddOnOkAction(weak_from_this(), [this, id] {
        const CraftingRecipeData* r = _craftingDatabase.GetRecipe(id);
        if (!r) return;
        for (const auto& [type, amount] : _craftingDatabase.GetCost(r->Id))
            _materialBag.UseMaterial(type, amount);
        _craftingManager.QueueCraftItem(*r);
        _currencyBag.SubstractAmount(Data::CurrencyType::Gold, static_cast<float>(r->GoldPrice), "Workshop", "Equipment");
        _craftingManager.CraftEnergy.UseEnergy(r->ActionCost);
        // Shown after the order is queued and paid, so the redraw already includes both. Saving
        // comes last and therefore covers materials, order, gold and energy together.
        if (_view) _view->SelectTab(0, 0);
        _services.saveGame();
    });
}

// Lays out five places, so QueueCells must hold at least that many. Open places come first and
// number 1, plus 1 for the second queue, plus n bought ones. With n = 1 and no second queue,
// places 0 and 1 are open, 2 and 3 sell the bought kind, and 4 sells the second queue.
void CraftingPresenter::SetupUnlockedCellData() {
    if (!_view) return;
    auto& cells = _view->QueueCells.value();
    const std::string gems = _services.gemText(kQueuePlacePrice);
    const std::string reason = GetLocalizedString("Require") + ":\n" + CSF::RichTextColorHelper::ToRichTextDimWhite(gems);
    const auto* second = _storeManager.GetStoreItem<Shop::OwnedSecondCraftingQueueStoreItem>();
    const auto* bought = _storeManager.GetStoreItem<Shop::OwnedCraftingQueueStoreItem>();
    const bool secondOwned = second && second->Owned();
    // The clamp keeps a stored count outside 0 to 3 from opening more places than the loops below
    // handle.
    const int n = bought && bought->Owned() ? std::clamp(bought->OwnedQueue, 0, 3) : 0;
    auto idle = [this](CraftingQueueCell& cell) {
        cell.SetupShowIdleQueue();
        cell.BeginProductionText = GetLocalizedString("BeginProduction");
        cell.OnGoCraft = [this] {
            if (_view) _view->SelectTab(1, 0);
        };
    };
    // The reference capture is fine for these two helpers, as they are used only within this
    // method. The unlock action that the cell keeps captures nothing but this.
    auto buyLock = [&](CraftingQueueCell& cell) { cell.SetupShowLocked(reason, [this] { PayGemToUnlockNewQueue(); }); };
    auto secondLock = [&](CraftingQueueCell& cell) { cell.SetupShowLocked(reason, [this] { PayGemToUnlockOldQueue(); }); };
    idle(cells[0]);
    if (secondOwned) {
        idle(cells[1]);
        for (int i = 0; i < 3; ++i) {
            CraftingQueueCell& cell = cells[static_cast<std::size_t>(2 + i)];
            if (i < n) idle(cell);
            else buyLock(cell);
        }
    } else if (n >= 1) {
        for (int i = 0; i < 3; ++i) {
            CraftingQueueCell& cell = cells[static_cast<std::size_t>(1 + i)];
            if (i < n) idle(cell);
            else buyLock(cell);
        }
        // The second queue's offer moves to the last place here, so that the bought places follow
        // the free one without a gap.
        secondLock(cells[4]);
    } else {
        secondLock(cells[1]);
        for (int i = 2; i < 5; ++i) buyLock(cells[static_cast<std::size_t>(i)]);
    }
}

// Order i is drawn on place i, and orders beyond the last place are not drawn. If an order's
// recipe is unknown, the place keeps the free or locked look it was given before.
void CraftingPresenter::UpdateQueueCellsData() {
    if (!_view) return;
    auto& cells = _view->QueueCells.value();
    const std::string progress = GetLocalizedString("Progress") + ": ";
    for (std::size_t i = 0; i < _craftingManager.CraftingQueue.size() && i < cells.size(); ++i) {
        CraftingQueueCell& cell = cells[i];
        const CraftingRecipeData* recipe = _craftingDatabase.GetRecipe(_craftingManager.CraftingQueue[i].Id.value_or(""));
        if (!recipe) continue;
        cell.Title = recipe->NameKey;
        FillPreview(*recipe, cell.IconLoot, cell.PreviewItem, cell.Title);
        cell.SetupShowItemProgress(_craftingManager.GetOrderStartTime(i), _craftingManager.GetOrderEndTime(i),
                                   progress + CSF::RichTextColorHelper::ToRichTextDimWhite(GetLocalizedString("Completed")),
                                   progress + CSF::RichTextColorHelper::ToRichTextDimWhite(GetLocalizedString("Crafting")));
        // The action holds a position in the queue, which a claim can shift. RefreshView follows
        // at once and binds the places to their new positions.
        cell.OnClaim = [this, i] {
            _craftingManager.TryClaimCraftItemFromQueue(i);
            RefreshView();
            _services.saveGame();
        };
        cell.OnFinishNow = [this, i] { ShowConfirmBuyRushItem(i); };
        // Ticked right away, because the setup above leaves the claim and finish-now buttons
        // undecided; waiting for the view's Update would show old ones for a moment.
        cell.Tick(CSF::DateTimeExtension::UtcNow());
    }
}

// Offers to finish an order for gems. The price is worked out once, when the dialog opens, and the
// same amount is charged on OK even if the order has less time left by then.
void CraftingPresenter::ShowConfirmBuyRushItem(std::size_t index) {
    if (!_view || index >= _craftingManager.CraftingQueue.size() || index >= _view->QueueCells.size()) return;
    const int price = _craftingManager.GetRushPriceFromQueue(index);
    if (!_services.hasEnoughGem(static_cast<float>(price))) return;
    const CraftingRecipeData* recipe = _craftingDatabase.GetRecipe(_craftingManager.CraftingQueue[index].Id.value_or(""));
    if (!recipe) return;
    CraftingQueueCell& cell = _view->QueueCells.value()[index];
    const std::string gems = _services.gemText(price);
    ConfirmCraftItemDialog* dialog = _services.showConfirmCraftItem(
        CSF::Upper(GetLocalizedString("InstantComplete")),
        Tallowpine::Util::Format(GetLocalizedString("Noti_SpendMoneyRush"), CSF::RichTextColorHelper::ToRichTextDimWhite(gems)), cell.Title,
        ProductionTimeText(*recipe));
    if (!dialog) return;
    dialog->IconLoot = cell.IconLoot;
    // The order is found again by its place and start: another claim may have moved it meanwhile.
    const Save::CraftingItemOrder order = _craftingManager.CraftingQueue[index];
    dialog->AddOnOkAction(weak_from_this(), [this, index, price, order] {
        if (index >= _craftingManager.CraftingQueue.size()) return;
        const Save::CraftingItemOrder& now = _craftingManager.CraftingQueue[index];
        if (now.Id != order.Id || now.StartTime != order.StartTime || now.Seed != order.Seed) return;
        // Reached only when the order at this place is still the one the dialog was opened for;
        // otherwise the action ends above without a charge. FinishItem alters the cell alone, and
        // the manager's claim deals with the order itself.
        _currencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(price), "Workshop", "InstantCraft");
        if (_view && index < _view->QueueCells.size()) _view->QueueCells.value()[index].FinishItem();
        _craftingManager.ClaimCraftItemFromQueue(index);
        RefreshView();
        _services.saveGame();
    });
}

// Both offers cost the same and differ in the store item they grant: true takes the second-queue
// item, false takes the item whose OwnedQueue is counted in SetupUnlockedCellData.
void CraftingPresenter::PayGemToUnlockOldQueue() { PayGemToUnlockQueue(true); }
void CraftingPresenter::PayGemToUnlockNewQueue() { PayGemToUnlockQueue(false); }

void CraftingPresenter::PayGemToUnlockQueue(bool second) {
    if (!_services.hasEnoughGem(static_cast<float>(kQueuePlacePrice))) return;
    _services.showYesNo(Tallowpine::Util::Format(GetLocalizedString("Noti_UnlockNextSlot"), kQueuePlacePrice),
                        [this, second, alive = std::weak_ptr<bool>(_alive)] {
                            // The answer may come after the presenter is gone. _alive is used as a
                            // life token: once it has expired, the callback must not touch this,
                            // so the test comes before anything else.
                            if (!alive.lock()) return;
                            _currencyBag.SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(kQueuePlacePrice), "Workshop", "Slot");
                            if (second)
                                _storeManager.TakeItem<Shop::OwnedSecondCraftingQueueStoreItem>();
                            else
                                _storeManager.TakeItem<Shop::OwnedCraftingQueueStoreItem>();
                            RefreshView();
                        });
}

void CraftingPresenter::OnClickProductionPlus() {
    _services.notice(GetLocalizedString("ComingSoon"));
}

// Starts nothing if the tutorial was completed before, if there is no save or view, or if one is
// already held in _tutorial, so showing the screen again does not start it twice.
void CraftingPresenter::ShowTut() {
    if (!_tutorialSave || _tutorialSave->CompleteCrafting || !_view || _tutorial) return;
    _services.spawnTutorial(kTutorial, _view->transform(),
                            [alive = std::weak_ptr<bool>(_alive), this](CraftingScreenServices::Tutorial tutorial,
                                                                        Host::MulticastEvent<>& completed) {
                                if (!alive.lock()) return;
                                _tutorial = std::move(tutorial);
                                // Subscribed before start is called, so a tutorial that completes
                                // at once is still noticed.
                                _tutorialDone = completed.Subscribe([this] {
                                    _tutorialSave->CompleteCrafting = true;
                                    _craftingManager.CraftEnergy.SetEnergy(_craftingManager.CraftEnergy.Capacity());
                                    // Cleared before the tab is selected: that selection runs
                                    // RefreshTabView, which would otherwise still ask the finished
                                    // tutorial for its step.
                                    _tutorial.reset();
                                    if (_view) _view->SelectTab(1, 0);
                                });
                                if (_view) _view->SelectTab(1, 2);
                                if (_tutorial->start) _tutorial->start();
                            });
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::CraftingView, Tallowpine::UI::BaseView);
