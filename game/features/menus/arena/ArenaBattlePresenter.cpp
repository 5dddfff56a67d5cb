/*
 * Runs the arena tab, from choosing a list to loading a fight. A tab click moves the highlight,
 * starts the loading icon, which also empties the list, and then runs a presenter coroutine that
 * fetches rows, fills the scroll view and stores the tab in the preferences. Row clicks come back
 * as an index into currentViewArenaData, so that list has to match what the view shows. OnShow and
 * Reset lock the tab buttons until ActivatePresenter supplies the player's record. A fight passes
 * its data to the arena scene through short-term memory and marks the opponents as stale.
 */
#include "game/features/menus/arena/ArenaBattlePresenter.h"

#include <algorithm>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/LoadingIcon.h"
#include "framework/ui/TransitionMap.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "game/features/arena/ArenaTransport.h"
#include "game/features/menus/arena/ArenaPlayerList.h"
#include "game/features/menus/arena/ArenaPresenter.h"
#include "game/features/menus/arena/ArenaPreviewPresenter.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/time/Time.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Menus {

using Arena::ArenaData;
using Arena::ArenaWebRequest;
using ArenaRows = std::vector<std::shared_ptr<ArenaData>>;

namespace ArenaBattleTab {

// These numbers are written to the preferences as the last selected tab, so changing one would
// make a stored value open a different tab.
enum Tab { TopRank = 0, Opponents = 1, History = 2, MyLeague = 3 };

int PowerOf(const Arena::ShortArenaData& row) { return row.basicPlayerInfo ? row.basicPlayerInfo->Power : 0; }

// The snapshot's power, which both fighters' health buff is worked out from.
float SnapshotPower(const ArenaData* record) {
    if (!record) return 0.f;
    if (record->completePlayerInfo) return static_cast<float>(record->completePlayerInfo->PlayerInfo.Power);
    return static_cast<float>(PowerOf(*record));
}

// Both parameters are taken by value because the coroutine outlives the click that started it: the
// frame keeps its own copy of the step, and the handle is asked again after the wait in case the
// view has gone.
Host::Task<void> RunContentStep(Host::Handle<ArenaBattleView> view, ArenaBattleView::ContentStep step) {
    co_await step();
    // A step that failed leaves the indicator running; its error goes to the task loop's log.
    if (auto* v = view.get()) v->HideLoading();
}

}  // namespace ArenaBattleTab

// ---- ArenaTabButton ----

void ArenaTabButton::Select() {
    // The image belongs to the unselected look, so it is hidden here and brought back by DeSelect.
    // The button is also locked while selected, but only until SetAllButtonsClickable(true) runs
    // at the end of a content step; after that, a press on the current tab loads its list again.
    if (auto* i = image.get()) i->gameObject().SetActive(false);
    if (auto* t = text.get()) t->color = highlightTextColor;
    if (auto* b = button.get()) b->SetInteractable(false);
    OnSelect.Invoke();
}

void ArenaTabButton::DeSelect() {
    if (auto* i = image.get()) i->gameObject().SetActive(true);
    if (auto* t = text.get()) t->color = defaultTextColor;
    if (auto* b = button.get()) b->SetInteractable(true);
    OnDeselect.Invoke();
}

void ArenaTabButton::DeclareFields(Host::TypeBuilder<ArenaTabButton>& builder) {
    builder.Field("button", &ArenaTabButton::button)
        .Field("text", &ArenaTabButton::text)
        .Field("defaultTextColor", &ArenaTabButton::defaultTextColor)
        .Field("highlightTextColor", &ArenaTabButton::highlightTextColor)
        .Field("image", &ArenaTabButton::image);
}

// ---- ArenaBattleView ----

void ArenaBattleView::Initialize() {
    // Read before the base call, so that the flag still tells whether this is the first run. A
    // second Initialize must not add the listeners again, or one press would be handled twice.
    const bool first = !Initialized();
    BaseView::Initialize();
    if (!first) return;
    // The highlight moves first; the presenter's content listener comes after it.
    for (ArenaTabButton* tab : {topRankTabButton.get(), myLeagueTabButton.get(), battleTabButton.get(), historyTabButton.get()}) {
        if (!tab || !tab->button) continue;
        KeepListener(tab->button->onClick.AddListener(
            [this, handle = Host::Handle<ArenaTabButton>(tab)] { ChangeTabIcon(handle.get()); }));
    }
}

void ArenaBattleView::ChangeTabIcon(ArenaTabButton* pressed) {
    // A press on the tab that is already current changes no highlight and fires neither OnSelect
    // nor OnDeselect. The content listener is separate and still runs, so the list reloads.
    if (!pressed || pressed == _currentSelectTab.get()) return;
    // The old tab is released before the new one is selected. On the very first press there is no
    // current tab and this step is skipped.
    if (ArenaTabButton* current = _currentSelectTab.get()) current->DeSelect();
    _currentSelectTab = Host::Handle<ArenaTabButton>(pressed);
    pressed->Select();
}

void ArenaBattleView::SetActionOnClickPlayer(std::function<void(int)> action) {
    if (auto* list = arenaScrollView.get()) list->Context().OnCellClicked = std::move(action);
}
void ArenaBattleView::SetActionOnClickBattleButton(std::function<void(int)> action) {
    if (auto* list = arenaScrollView.get()) list->Context().OnButtonClicked = std::move(action);
}
void ArenaBattleView::SetFunctionRequestIcon(std::function<std::string(const std::string&)> f) {
    if (auto* list = arenaScrollView.get()) list->Context().RequestIconFunc = std::move(f);
}
void ArenaBattleView::SetFunctionRequestRankIcon(std::function<std::string(int)> f) {
    if (auto* list = arenaScrollView.get()) list->Context().RequestRankIconFunc = std::move(f);
}
void ArenaBattleView::SetFunctionRequestCountryIcon(std::function<std::string(const std::string&)> f) {
    if (auto* list = arenaScrollView.get()) list->Context().RequestCountryIconFunc = std::move(f);
}

void ArenaBattleView::AddContentListener(ArenaTabButton* tab, ContentStep step) {
    if (!tab || !tab->button) return;
    // The loading icon starts before the step, so even a step that finishes at once is followed by
    // HideLoading and cannot leave the icon running. The task is not awaited, since a click
    // handler cannot wait.
    KeepListener(tab->button->onClick.AddListener([this, step = std::move(step)] {
        ShowLoading();
        ArenaBattleTab::RunContentStep(Host::Handle<ArenaBattleView>(this), step).Forget();
    }));
}

void ArenaBattleView::AddEventOnSwitchViewToTopRank(ContentStep step) { AddContentListener(topRankTabButton.get(), std::move(step)); }
void ArenaBattleView::AddEventOnSwitchViewToBattle(ContentStep step) { AddContentListener(battleTabButton.get(), std::move(step)); }
void ArenaBattleView::AddEventOnSwitchViewToHistory(ContentStep step) { AddContentListener(historyTabButton.get(), std::move(step)); }
void ArenaBattleView::AddEventOnSwitchViewToLeague(ContentStep step) { AddContentListener(myLeagueTabButton.get(), std::move(step)); }

// Besides starting the icon this raises OnLoading, which the presenter answers by clearing the
// scroll view, so old rows do not stay on screen under the icon.
void ArenaBattleView::ShowLoading() {
    _loading = true;
    if (auto* icon = loadingIcon.get()) icon->StartAnimation();
    OnLoading.Invoke();
}

void ArenaBattleView::HideLoading() {
    _loading = false;
    if (auto* icon = loadingIcon.get()) icon->StopAnimation();
}

void ArenaBattleView::UpdateAnimation(float deltaTime) {
    if (auto* icon = loadingIcon.get()) icon->UpdateAnimation(deltaTime);
}

bool ArenaBattleView::IsLoading() const { return _loading; }

namespace {
// Raises the button's own click event, so a tab chosen by code goes through the same highlight and
// content listeners as one pressed by the player. A missing tab or button does nothing.
void ArenaBattleViewClick(const Host::Handle<ArenaTabButton>& tab) {
    if (auto* t = tab.get(); t && t->button) t->button->onClick.Invoke();
}
}  // namespace

void ArenaBattleView::SelectTopRankButton() { ArenaBattleViewClick(topRankTabButton); }
void ArenaBattleView::SelectBattleButton() { ArenaBattleViewClick(battleTabButton); }
void ArenaBattleView::SelectHistoryButton() { ArenaBattleViewClick(historyTabButton); }
void ArenaBattleView::SelectLeagueButton() { ArenaBattleViewClick(myLeagueTabButton); }

void ArenaBattleView::SetAllButtonsClickable(bool clickable) {
    for (ArenaTabButton* tab : {topRankTabButton.get(), myLeagueTabButton.get(), battleTabButton.get(), historyTabButton.get()})
        if (tab && tab->button) tab->button->SetInteractable(clickable);
}

// A null list clears the view, which is how the loading state uses it. Rank labels are hidden only
// when there are rows, and the count passed on is the number of rows.
void ArenaBattleView::UpdateScrollView(const ArenaRows* list) {
    ArenaScrollView* view = arenaScrollView.get();
    if (!view) return;
    view->UpdateData(list);
    if (list) view->HideAllCellsRank(static_cast<int>(list->size()));
}

void ArenaBattleView::UpdateTopRankScrollView(const ArenaRows& list) {
    ArenaScrollView* view = arenaScrollView.get();
    if (!view) return;
    view->UpdateData(&list);
    std::vector<int> ranks(list.size());
    // Ranks come from the position alone, so the list must already be in ranking order. Three rows
    // give the ranks 1, 2 and 3.
    for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = static_cast<int>(i) + 1;
    view->SetRank(ranks);
    view->HideBattleButton(static_cast<int>(list.size()));
}

// The view receives the battles themselves, while clicks are looked up in the presenter's
// converted player list. Both have to stand in the same order for an index to mean the same row.
void ArenaBattleView::UpdateBattleHistoryView(const Arena::BattleHistory* history) {
    ArenaScrollView* view = arenaScrollView.get();
    if (!view) return;
    view->UpdateData(history);
    if (history) view->HideAllCellsRank(static_cast<int>(history->Battles.size()));
}

void ArenaBattleView::DeclareFields(Host::TypeBuilder<ArenaBattleView>& builder) {
    builder.Field("arenaScrollView", &ArenaBattleView::arenaScrollView)
        .Field("topRankTabButton", &ArenaBattleView::topRankTabButton)
        .Field("myLeagueTabButton", &ArenaBattleView::myLeagueTabButton)
        .Field("battleTabButton", &ArenaBattleView::battleTabButton)
        .Field("historyTabButton", &ArenaBattleView::historyTabButton)
        .Field("loadingIcon", &ArenaBattleView::loadingIcon);
}

// ---- ArenaBattlePresenter ----

ArenaBattlePresenter::ArenaBattlePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                           ArenaPresenter& parent, const ArenaScreenServices& services)
    : BaseViewPresenter(scenePresenter, transform), arenaPresenter(parent), _services(services) {
    // Made here, not in AddChildren, so the preview exists before it is attached as a child. It
    // shares this tab's transform and services.
    playerPreview = std::make_shared<ArenaPreviewPresenter>(scenePresenter, transform, services);
}

// With nothing stored yet the opponents tab is the default.
int ArenaBattlePresenter::LastTabSelected() { return Host::Preferences::GetInt(kLastTabKey, ArenaBattleTab::Opponents); }
void ArenaBattlePresenter::SetLastTabSelected(int tab) { Host::Preferences::SetInt(kLastTabKey, tab); }

void ArenaBattlePresenter::AddViews() { SetupArenaView(); }

void ArenaBattlePresenter::SetupArenaView() {
    arenaBattleView = AddView<ArenaBattleView>(true);
    // The callbacks below capture this presenter directly, so they must not be called after it is
    // gone.
    if (!arenaBattleView) return;
    arenaBattleView->SetActionOnClickPlayer([this](int index) { OnClickPlayer(index); });
    arenaBattleView->SetActionOnClickBattleButton([this](int index) { OnClickBattle(index); });
    arenaBattleView->SetFunctionRequestIcon([this](const std::string& id) { return GetAvatarIcon(id); });
    arenaBattleView->SetFunctionRequestRankIcon([this](int point) { return GetRankIcon(point); });
    arenaBattleView->SetFunctionRequestCountryIcon([this](const std::string& flag) { return GetCountryIcon(flag); });
    // The scroll view's cells reach text lookup only through this shared context.
    // FormatLevelAndName passes the level first and the name second, and the localized pattern has
    // to use them in that order.
    if (auto* list = arenaBattleView->arenaScrollView.get()) {
        ArenaCellSharedFunction& context = list->Context();
        context.Localize = [this](std::string_view key) { return GetLocalizedString(key); };
        context.FormatLevelAndName = [this](std::string_view key, int level, const std::string& name) {
            const Tallowpine::Util::FormatArg args[] = {level, name};
            return GetLocalizedString(key, args);
        };
    }
    arenaBattleView->AddEventOnSwitchViewToTopRank([this] { return ShowTopRank(); });
    arenaBattleView->AddEventOnSwitchViewToBattle([this] { return ShowBattleList(); });
    arenaBattleView->AddEventOnSwitchViewToHistory([this] { return ShowHistory(); });
    // Clearing the list hangs on the view's event, so it happens wherever ShowLoading is called
    // from: a tab click, OnShow or Reset. The subscription is held in a member.
    _loadingSubscription = arenaBattleView->OnLoading.Subscribe([this] {
        if (arenaBattleView) arenaBattleView->UpdateScrollView(nullptr);
    });
}

void ArenaBattlePresenter::AddChildren() { AddChild(playerPreview, false); }

// Only locks the tabs and shows the icon. No list is requested until ActivatePresenter arrives
// with the player's record.
void ArenaBattlePresenter::OnShow() {
    PreventButtonClicked();
    if (arenaBattleView) arenaBattleView->ShowLoading();
}

void ArenaBattlePresenter::OnExecute() {
    if (arenaBattleView) arenaBattleView->UpdateAnimation(Host::Time::deltaTime());
}

void ArenaBattlePresenter::Reset() {
    PreventButtonClicked();
    if (arenaBattleView) arenaBattleView->ShowLoading();
    // Dropping this cache makes the next visit to the top-rank tab ask the server again. Otherwise
    // the first successful reply is reused for as long as the presenter lives.
    cacheTopPlayerList.reset();
    currentViewArenaData.clear();
    if (mainPlayerData) {
        mainPlayerData->competitor.clear();
        mainPlayerData->battleHistory = {};
    }
    // The flags, not the emptiness of the lists, tell whether data has been fetched, so they are
    // cleared along with the lists. Left at true, they would let the empty lists pass for loaded
    // ones.
    competitorHeld = false;
    hasBattleHistory = false;
}

void ArenaBattlePresenter::ActivatePresenter(std::shared_ptr<ArenaData> arenaData) {
    // The two flags describe the record held so far. A different record has fetched nothing
    // through this presenter yet, while the same record passed again keeps its loaded lists.
    if (arenaData != mainPlayerData) {
        competitorHeld = false;
        hasBattleHistory = false;
    }
    mainPlayerData = std::move(arenaData);
    AllowButtonClicked();
    if (!arenaBattleView) return;
    // Opens the stored tab by clicking it, which starts the matching request. A stored number that
    // matches no case falls back to the opponents.
    switch (LastTabSelected()) {
        case ArenaBattleTab::TopRank: arenaBattleView->SelectTopRankButton(); break;
        case ArenaBattleTab::History: arenaBattleView->SelectHistoryButton(); break;
        case ArenaBattleTab::MyLeague: arenaBattleView->SelectLeagueButton(); break;
        default: arenaBattleView->SelectBattleButton(); break;
    }
}

void ArenaBattlePresenter::PreventButtonClicked() {
    if (arenaBattleView) arenaBattleView->SetAllButtonsClickable(false);
}
void ArenaBattlePresenter::AllowButtonClicked() {
    if (arenaBattleView) arenaBattleView->SetAllButtonsClickable(true);
}

// Every list step ends here, after success and after a handled failure alike, so the tabs do not
// stay locked. The tab is stored at the end of the step, so until then LastTabSelected still names
// the previous one.
void ArenaBattlePresenter::EndContentStep(int tab) {
    AllowButtonClicked();
    SetLastTabSelected(tab);
}

Host::Task<void> ArenaBattlePresenter::ShowTopRank() {
    // The coroutine holds the presenter alive across its waits. Without this, closing the screen
    // during a request could destroy the object whose members are used afterwards.
    const auto keep = shared_from_this();
    PreventButtonClicked();
    try {
        ArenaRows rows = co_await RequestTopRank();
        currentViewArenaData = std::move(rows);
        FixShowWrongPowerOfMyself(&currentViewArenaData);
        if (arenaBattleView) arenaBattleView->UpdateTopRankScrollView(currentViewArenaData);
    } catch (const std::exception& e) {
        Host::Log::Warning(std::string("The arena top list did not load: ") + e.what());
    }
    EndContentStep(ArenaBattleTab::TopRank);
}

Host::Task<ArenaRows> ArenaBattlePresenter::RequestTopRank() {
    // The cache is filled only once the request has succeeded. If it throws, the cache stays empty
    // and the next visit tries again.
    if (!cacheTopPlayerList) cacheTopPlayerList = co_await ArenaWebRequest::GetTopRank(CancelToken());
    co_return *cacheTopPlayerList;
}

Host::Task<void> ArenaBattlePresenter::ShowBattleList() {
    const auto keep = shared_from_this();
    PreventButtonClicked();
    Arena::ArenaManager* manager = _services.arenaManager;
    // The error is kept and thrown again only at the end, so that the tabs are unlocked and the
    // tab is stored before it reaches the caller.
    std::exception_ptr passOn;
    try {
        if (manager && manager->NeedRefreshNewCompetitor) {
            cacheCompetitors = co_await RequestCompetitor(true);
            // Cleared only after the new opponents have arrived. If the request throws, the flag
            // stays set and the next visit asks for new opponents again.
            manager->NeedRefreshNewCompetitor = false;
        } else {
            cacheCompetitors = co_await GetCachedCompetitor();
        }
        if (cacheCompetitors.empty()) cacheCompetitors = co_await RequestCompetitor(true);
        currentViewArenaData = cacheCompetitors;
        FixShowWrongPowerOfMyself(&currentViewArenaData);
        if (arenaBattleView) arenaBattleView->UpdateScrollView(&currentViewArenaData);
        AllowButtonClicked();
    } catch (const Arena::ArenaServerException& e) {
        // Rows from before the failure are dropped and the flag is raised, so the next visit does
        // not fall back on the held list.
        cacheCompetitors.clear();
        if (manager) manager->NeedRefreshNewCompetitor = true;
        if (e.Code == Arena::ServerResponseCode::EmptyResponse) {
            _services.showOkDialog(kServerUnavailableText);
            Tallowpine::UI::TransitionMap::ForceGoBackPresenter();
        }
        passOn = std::current_exception();
    } catch (const std::exception& e) {
        // Failures other than a server exception end here with a warning. They are not passed on,
        // so RunContentStep goes on to hide the loading icon.
        cacheCompetitors.clear();
        if (manager) manager->NeedRefreshNewCompetitor = true;
        Host::Log::Warning(std::string("The arena opponents did not load: ") + e.what());
    }
    EndContentStep(ArenaBattleTab::Opponents);
    if (passOn) std::rethrow_exception(passOn);
}

Host::Task<ArenaRows> ArenaBattlePresenter::GetCachedCompetitor() {
    // Without a held list this still goes to the server, but asks with false, meaning new
    // opponents are not demanded. With a held list it makes no request and returns copies, leaving
    // the stored entries as they came.
    if (!mainPlayerData || !competitorHeld) co_return co_await RequestCompetitor(false);
    ArenaRows rows;
    rows.reserve(mainPlayerData->competitor.size());
    for (const auto& entry : mainPlayerData->competitor)
        if (entry) rows.push_back(ArenaData::CopyFrom(*entry));
    co_return rows;
}

Host::Task<ArenaRows> ArenaBattlePresenter::RequestCompetitor(bool newCompetitor) {
    const auto keep = shared_from_this();
    const Host::CancellationToken token = CancelToken();
    const std::string arenaId = _services.arenaId();
    std::vector<std::shared_ptr<Arena::ShortArenaData>> list;
    double pause = kFirstRetrySeconds;
    for (;;) {
        list = co_await ArenaWebRequest::GetCompetitor(arenaId, newCompetitor, token);
        // Rows that arrived corrupted are empty entries: they are neither sorted nor shown.
        std::erase(list, nullptr);
        if (!list.empty()) break;
        Host::Log::Error(kEmptyCompetitorsLog);
        // An empty reply is asked again after a pause that doubles, so a server with no opponents
        // to hand out is not flooded; hiding the tab ends the wait.
        co_await Host::DelayUnscaled(pause);
        token.ThrowIfCancellationRequested();
        // The pause doubles up to a ceiling. Starting from 1 with a ceiling of 8, for example, the
        // waits would be 1, 2, 4, 8 and then 8 each time.
        pause = std::min(pause * 2.0, kMaxRetrySeconds);
    }
    // Strongest first, and rows of equal power keep the server's order. Powers 300, 500, 300
    // become 500, 300, 300 with the first 300 still ahead. A row without basic info counts as 0
    // and goes last among positive powers.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return ArenaBattleTab::PowerOf(*a) > ArenaBattleTab::PowerOf(*b); });
    ArenaRows rows;
    rows.reserve(list.size());
    // The rows are built before the list is moved into the player's record, since the move leaves
    // `list` unusable as a source.
    for (const auto& entry : list) rows.push_back(ArenaData::CopyFrom(*entry));
    if (mainPlayerData) {
        mainPlayerData->competitor = std::move(list);
        competitorHeld = true;
    }
    co_return rows;
}

Host::Task<void> ArenaBattlePresenter::ShowHistory() {
    const auto keep = shared_from_this();
    PreventButtonClicked();
    try {
        // History is fetched once per record. A reply without a value leaves the flag unset, so
        // the next visit asks again.
        if (mainPlayerData && !hasBattleHistory) {
            const std::string arenaId = _services.arenaId();
            std::optional<Arena::BattleHistory> history = co_await ArenaWebRequest::GetPlayerBattleHistory(arenaId, CancelToken());
            if (history) {
                // The highest Time comes first. The sort has to precede ConvertToPlayerList, which
                // builds the clickable rows from the battles in the order the view shows.
                std::stable_sort(history->Battles.begin(), history->Battles.end(),
                                 [](const Arena::Battle& a, const Arena::Battle& b) { return a.Time > b.Time; });
                mainPlayerData->battleHistory = std::move(*history);
                hasBattleHistory = true;
                cacheBattleHistoryPlayerList = mainPlayerData->battleHistory.ConvertToPlayerList();
            }
        }
        currentViewArenaData = cacheBattleHistoryPlayerList;
        FixShowWrongPowerOfMyself(&currentViewArenaData);
        if (arenaBattleView) arenaBattleView->UpdateBattleHistoryView(hasBattleHistory && mainPlayerData ? &mainPlayerData->battleHistory : nullptr);
    } catch (const std::exception& e) {
        Host::Log::Warning(std::string("The arena history did not load: ") + e.what());
    }
    EndContentStep(ArenaBattleTab::History);
}

// Always demands new opponents, and unlike ShowBattleList it neither touches
// NeedRefreshNewCompetitor nor stores the tab. If the request fails, the rows already shown stay
// in place.
Host::Task<void> ArenaBattlePresenter::RefreshCompetitor() {
    const auto keep = shared_from_this();
    PreventButtonClicked();
    try {
        cacheCompetitors = co_await RequestCompetitor(true);
        currentViewArenaData = cacheCompetitors;
        FixShowWrongPowerOfMyself(&currentViewArenaData);
        if (arenaBattleView) arenaBattleView->UpdateScrollView(&currentViewArenaData);
    } catch (const std::exception& e) {
        Host::Log::Warning(std::string("The arena opponents did not refresh: ") + e.what());
    }
    AllowButtonClicked();
}

void ArenaBattlePresenter::OnClickBattle(int index) {
    Detach(FightFlow(index));
}

Host::Task<void> ArenaBattlePresenter::FightFlow(int index) {
    const auto keep = shared_from_this();
    PreventButtonClicked();
    _services.setLoadingDialog(true);
    Arena::ArenaManager* manager = _services.arenaManager;
    std::exception_ptr failure;
    try {
        // The negative test comes first because the cast would turn -1 into a huge number. The
        // throw lands in the handler below, so a bad index still unlocks the buttons and closes
        // the dialog.
        if (index < 0 || static_cast<std::size_t>(index) >= currentViewArenaData.size() || !currentViewArenaData[index])
            throw std::out_of_range("No arena row " + std::to_string(index));
        // A shared copy of the row keeps the opponent alive even if the list is replaced while the
        // request is running.
        std::shared_ptr<ArenaData> opponent = currentViewArenaData[static_cast<std::size_t>(index)];
        const Host::CancellationToken token = CancelToken();
        const std::string arenaId = _services.arenaId();
        // The ticket check is the server's: it answers OutOfEnergy.
        std::shared_ptr<ArenaData> reply = co_await ArenaWebRequest::BattlePlayer(arenaId, opponent->userId);
        // A reply without the opponent's snapshot has nothing to fight: refused before the scene loads.
        if (!reply || !reply->completePlayerInfo) {
            Host::Log::Error("The arena battle reply carries no opponent snapshot: the fight is refused");
            throw Arena::ArenaDataCorruptedException("Missing player snapshot", opponent->userId);
        }
        opponent->completePlayerInfo = reply->completePlayerInfo;
        // The battle request takes no token, so hiding the tab does not stop it. This check after
        // the reply is what keeps a hidden screen from starting the fight.
        token.ThrowIfCancellationRequested();
        if (manager) manager->NeedRefreshNewCompetitor = true;
        if (manager && opponent->completePlayerInfo) manager->SaveCompleteInfoToFileSave(opponent->userId, *opponent->completePlayerInfo);
        _services.save();
        FightPlayer(opponent);
    } catch (...) {
        // The exception is only stored here, because C++ does not allow co_await inside a catch
        // block and the recovery below has to wait for a reload.
        failure = std::current_exception();
    }
    if (failure) {
        bool cancelled = false;
        try {
            // Thrown again just to learn its type: a cancellation is told apart from a real
            // failure, which decides whether the opponents are reloaded.
            std::rethrow_exception(failure);
        } catch (const Host::OperationCanceled&) {
            cancelled = true;
        } catch (...) {
        }
        // HandleException may throw in turn. That is caught here, so the lines that unlock the
        // buttons and close the dialog are still reached.
        try {
            arenaPresenter.HandleException(failure);
        } catch (const std::exception& e) {
            Host::Log::Warning(std::string("The arena fight did not start: ") + e.what());
        } catch (...) {
        }
        if (manager) manager->NeedRefreshNewCompetitor = true;
        // A hidden screen has nothing to reload.
        if (!cancelled) {
            try {
                co_await ShowBattleList();
            } catch (const std::exception& e) {
                Host::Log::Warning(std::string("The arena opponents did not reload: ") + e.what());
            }
        }
    }
    AllowButtonClicked();
    _services.setLoadingDialog(false);
}

// Needs both records filled in beforehand. The battle data must be in short-term memory before the
// scene is loaded, because the load comes last and takes no battle data itself.
void ArenaBattlePresenter::FightPlayer(std::shared_ptr<ArenaData> opponentData) {
    Arena::ArenaManager* manager = _services.arenaManager;
    auto battle = std::make_shared<Arena::ArenaBattleData>();
    battle->MainPlayerData = mainPlayerData;
    battle->OpponentData = opponentData;
    battle->UseHealthBuff = true;
    const float mine = ArenaBattleTab::SnapshotPower(mainPlayerData.get());
    const float theirs = ArenaBattleTab::SnapshotPower(opponentData.get());
    // Without a manager the buff grows in a straight line with the average power: 1000 gives 20
    // and 100000 gives 250. Powers 41000 and 60000 average 50500, so the result is 20 + 49500 *
    // 230 / 99000 = 135. There is no clamp, so an average below 1000 gives less than 20.
    battle->HealthBuff = manager ? manager->GetHealthIncreaseBasedOnPlayer(mine, theirs) : 20.f + ((mine + theirs) * 0.5f - 1000.f) * 230.f / 99000.f;
    if (auto* scenes = Tallowpine::SceneManagement::BaseSceneManager::Instance())
        if (auto* memory = scenes->GetShortTermMemory()) memory->Remember<Arena::ArenaBattleData>(battle);
    if (manager) {
        manager->NeedRefreshNewCompetitor = true;
        // The fight changes the server's points and counters: the next visit signs in again rather
        // than showing this record from before the fight.
        manager->CharacterArenaData[_services.currentCharacter()] = nullptr;
    }
    _services.rememberLocalPlayer();
    if (!_services.loadArenaScene()) Host::Log::Error("The scene table has no arena scene");
}

void ArenaBattlePresenter::OnClickPlayer(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= currentViewArenaData.size()) return;
    const auto& row = currentViewArenaData[static_cast<std::size_t>(index)];
    if (!row || !playerPreview) return;
    // The last argument is false for rows of the top-rank tab and true for the other tabs. It
    // relies on the stored tab, which EndContentStep sets once a list has finished loading.
    playerPreview->ShowPreviewPlayer(row, LastTabSelected() != ArenaBattleTab::TopRank);
}

// The hero's own avatar wins, and the lookup by id is used only when the hero has no sprite.
std::string ArenaBattlePresenter::GetAvatarIcon(const std::string& id) const {
    const Data::CharacterType hero = _services.heroOfId(id);
    std::string sprite = _services.heroAvatar(hero);
    if (sprite.empty()) sprite = _services.avatarById(id);
    return sprite;
}

std::string ArenaBattlePresenter::GetRankIcon(int point) const {
    if (!_services.arenaManager) return {};
    return _services.rankIcon(_services.arenaManager->CalculateRank(point).IconName);
}

std::string ArenaBattlePresenter::GetCountryIcon(const std::string& flag) const {
    return _services.countryFlag(flag);
}

// Gives the player's own row the power from the held record, so a list fetched earlier or computed
// elsewhere does not disagree with it. If the record says 5200 and the row says 4800, the row
// shows 5200. Other players' rows are left alone.
void ArenaBattlePresenter::FixShowWrongPowerOfMyself(ArenaRows* players) const {
    if (!players || !mainPlayerData || !mainPlayerData->basicPlayerInfo) return;
    const std::string arenaId = _services.arenaId();
    for (auto& row : *players) {
        if (!row || row->userId != arenaId || !row->basicPlayerInfo) continue;
        // A copy: rows share their basic info with the cached lists they came from.
        auto fixed = std::make_shared<Arena::ArenaPlayerBasicInfo>(*row->basicPlayerInfo);
        fixed->Power = mainPlayerData->basicPlayerInfo->Power;
        row->basicPlayerInfo = std::move(fixed);
    }
}

// The empty token means hiding the tab does not cancel the query. Errors are not caught here and
// go to whoever awaits the task.
Host::Task<void> ArenaBattlePresenter::ShowPlayer(std::string id) {
    const auto keep = shared_from_this();
    Arena::ArenaUserRequest all;
    Arena::ArenaUserRequestUtils::GetAll(all);
    std::shared_ptr<ArenaData> record = co_await ArenaWebRequest::QueryUserInfo(id, all, Host::CancellationToken());
    if (record && playerPreview) playerPreview->ShowPreviewPlayer(record, false);
}

Host::Task<void> ArenaBattlePresenter::FightId(std::string id) {
    const auto keep = shared_from_this();
    PreventButtonClicked();
    try {
        Arena::ArenaUserRequest all;
        Arena::ArenaUserRequestUtils::GetAll(all);
        std::shared_ptr<ArenaData> opponent = co_await ArenaWebRequest::QueryUserInfo(id, all, Host::CancellationToken());
        if (_services.arenaManager) _services.arenaManager->NeedRefreshNewCompetitor = true;
        // The fight needs the player's own power for the health buff, so the record is fetched
        // here if the tab was never activated.
        if (!mainPlayerData) {
            const std::string arenaId = _services.arenaId();
            mainPlayerData = co_await ArenaWebRequest::QueryUserInfo(arenaId, all, Host::CancellationToken());
        }
        _services.save();
        // An unknown opponent starts nothing, yet the refresh flag is already set and the save has
        // been made by then.
        if (opponent) FightPlayer(opponent);
    } catch (const std::exception& e) {
        Host::Log::Warning(std::string("The arena fight by id did not start: ") + e.what());
    }
    AllowButtonClicked();
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::ArenaTabButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Menus::ArenaBattleView, Tallowpine::UI::BaseView);
