/*
 * Declares the battle tab's button, view and presenter. The view takes its content steps, icon
 * lookups and tap actions as functions, while the presenter holds the view, the cached lists and
 * the player's own record. ArenaPresenter builds the presenter, calls ActivatePresenter once its
 * sign-in has produced that record, and calls Reset when the season ends while the screen is
 * showing. Taps come back as a row's place in the list, so an index has meaning only against the
 * list shown at that time.
 */
#pragma once
// The arena screen's battle tab: four tab buttons (top rank, my league, opponents, history) over
// one player list. Each tab's content step fetches (or takes from its cache) its rows, shows them
// and stores its tab in "ArenaLastTabSelected"; an opponents row's fight button enters the
// server's battle, writes the fight's hand-over records and loads the arena scene.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/menus/arena/ArenaScreenServices.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Graphic.h"

namespace Host {
template <class T> class TypeBuilder;
}
namespace Host::UI {
class Button;
class Text;
}  // namespace Host::UI
namespace Tallowpine::UI {
class LoadingTextMeshPro;
}

namespace Framework::Menus {

class ArenaPresenter;
class ArenaPreviewPresenter;
class ArenaScrollView;

// A tab's button, label and icon kept together, so that the view can pass a whole tab around as
// one pointer, as CurrentSelectTab and ChangeTabIcon do.
class ArenaTabButton : public Host::Behaviour {
public:
    ArenaTabButton() = default;
    ArenaTabButton(const ArenaTabButton&) = default;

    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::UI::Text> text;
    // Both colours start as white, so a tab that sets neither cannot show by its label colour
    // whether it is selected.
    Host::Color defaultTextColor = Host::Color::white();
    Host::Color highlightTextColor = Host::Color::white();
    Host::Handle<Host::UI::Image> image;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnSelect, OnDeselect;

    void Select();
    void DeSelect();

    static void DeclareFields(Host::TypeBuilder<ArenaTabButton>& builder);
};

class ArenaBattleView : public Tallowpine::UI::BaseView {
public:
    ArenaBattleView() = default;
    ArenaBattleView(const ArenaBattleView&) = default;

    Host::Handle<ArenaScrollView> arenaScrollView;
    Host::Handle<ArenaTabButton> topRankTabButton, myLeagueTabButton, battleTabButton, historyTabButton;
    Host::Handle<Tallowpine::UI::LoadingTextMeshPro> loadingIcon;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnLoading;

    void Initialize() override;

    // The int is the index that ArenaScrollView's rows report: 0 is the first row, whatever rank
    // that row displays.
    void SetActionOnClickPlayer(std::function<void(int)> action);
    void SetActionOnClickBattleButton(std::function<void(int)> action);
    void SetFunctionRequestIcon(std::function<std::string(const std::string&)> f);
    void SetFunctionRequestRankIcon(std::function<std::string(int)> f);
    void SetFunctionRequestCountryIcon(std::function<std::string(const std::string&)> f);

    using ContentStep = std::function<Host::Task<void>()>;
    // A step is a function that returns a task, not a task itself, so one listener can start a
    // fresh load at each switch to its tab.
    void AddEventOnSwitchViewToTopRank(ContentStep step);
    void AddEventOnSwitchViewToBattle(ContentStep step);
    void AddEventOnSwitchViewToHistory(ContentStep step);
    void AddEventOnSwitchViewToLeague(ContentStep step);

    void ShowLoading();
    void HideLoading();
    void UpdateAnimation(float deltaTime);
    bool IsLoading() const;

    void SelectTopRankButton();
    void SelectBattleButton();
    void SelectHistoryButton();
    void SelectLeagueButton();
    // A default handle refers to nothing, so expect null until a tab has been selected.
    ArenaTabButton* CurrentSelectTab() const { return _currentSelectTab.get(); }
    void ChangeTabIcon(ArenaTabButton* pressed);

    void SetAllButtonsClickable(bool clickable);
    void UpdateScrollView(const std::vector<std::shared_ptr<Arena::ArenaData>>* list);
    void UpdateTopRankScrollView(const std::vector<std::shared_ptr<Arena::ArenaData>>& list);
    void UpdateBattleHistoryView(const Arena::BattleHistory* history);

    static void DeclareFields(Host::TypeBuilder<ArenaBattleView>& builder);

private:
    void AddContentListener(ArenaTabButton* tab, ContentStep step);
    Host::RuntimeOnly<Host::Handle<ArenaTabButton>> _currentSelectTab;
    Host::RuntimeOnly<bool> _loading;
};

class ArenaBattlePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* kLastTabKey = "ArenaLastTabSelected";
    static constexpr const char* kEmptyCompetitorsLog = "Arena request competitors return empty list. Request again";
    static constexpr const char* kServerUnavailableText = "Server is temporarily unavailable. Come back later time";
    // The pause before asking again for opponents after an empty reply, doubling up to the cap.
    static constexpr double kFirstRetrySeconds = 1.0;
    // Starting from 1 second, the pauses run 1, 2, 4, 8, 16 and then 30, since the next doubling,
    // 32, passes the cap.
    static constexpr double kMaxRetrySeconds = 30.0;

    ArenaBattlePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, ArenaPresenter& arenaPresenter,
                         const ArenaScreenServices& services);

    static int LastTabSelected();
    static void SetLastTabSelected(int tab);

    void Reset();
    // The record is the same object that ArenaPresenter::CheckForNewTicket later writes the ticket
    // count into, so a holder of this pointer sees the new count without another call.
    void ActivatePresenter(std::shared_ptr<Arena::ArenaData> arenaData);
    void PreventButtonClicked();
    void AllowButtonClicked();

    Host::Task<void> ShowTopRank();
    Host::Task<void> ShowBattleList();
    Host::Task<void> ShowHistory();
    Host::Task<void> RefreshCompetitor();
    Host::Task<std::vector<std::shared_ptr<Arena::ArenaData>>> RequestTopRank();
    Host::Task<std::vector<std::shared_ptr<Arena::ArenaData>>> GetCachedCompetitor();
    Host::Task<std::vector<std::shared_ptr<Arena::ArenaData>>> RequestCompetitor(bool newCompetitor);

    void OnClickBattle(int index);
    Host::Task<void> FightFlow(int index);
    void FightPlayer(std::shared_ptr<Arena::ArenaData> opponentData);
    void OnClickPlayer(int index);

    std::string GetAvatarIcon(const std::string& id) const;
    std::string GetRankIcon(int point) const;
    std::string GetCountryIcon(const std::string& flag) const;
    void FixShowWrongPowerOfMyself(std::vector<std::shared_ptr<Arena::ArenaData>>* players) const;

    // The id comes by value because a coroutine keeps such parameters in its own frame; a
    // reference could be left without its string while the task is suspended.
    Host::Task<void> ShowPlayer(std::string id);
    Host::Task<void> FightId(std::string id);

    ArenaBattleView* View() const { return arenaBattleView; }
    const std::shared_ptr<ArenaPreviewPresenter>& Preview() const { return playerPreview; }
    const std::shared_ptr<Arena::ArenaData>& MainPlayerData() const { return mainPlayerData; }
    const std::vector<std::shared_ptr<Arena::ArenaData>>& CurrentViewArenaData() const { return currentViewArenaData; }
    bool HoldsTopRankCache() const { return cacheTopPlayerList.has_value(); }

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnExecute() override;

private:
    void SetupArenaView();
    void EndContentStep(int tab);

    // Both references lead into the ArenaPresenter that builds this object, the second to its
    // _services member, so neither may be used after that presenter is gone.
    ArenaPresenter& arenaPresenter;
    const ArenaScreenServices& _services;
    ArenaBattleView* arenaBattleView = nullptr;
    std::shared_ptr<ArenaPreviewPresenter> playerPreview;
    // An optional that holds an empty list still counts as a cache, and HoldsTopRankCache reports
    // true for it; one without a value means that nothing is held.
    std::optional<std::vector<std::shared_ptr<Arena::ArenaData>>> cacheTopPlayerList;
    std::vector<std::shared_ptr<Arena::ArenaData>> cacheCompetitors;
    std::vector<std::shared_ptr<Arena::ArenaData>> cacheBattleHistoryPlayerList;
    std::vector<std::shared_ptr<Arena::ArenaData>> currentViewArenaData;
    std::shared_ptr<Arena::ArenaData> mainPlayerData;
    bool hasBattleHistory = false;
    bool competitorHeld = false;
    Host::EventSubscription _loadingSubscription;
};

}  // namespace Framework::Menus
