#pragma once
// The arena screen's statistics tab: the player's own panel (avatar, level and name, power, season
// and its countdown, rank and points, global rank, wins, losses, win rate, streak), the daily win
// rewards (claimed here or listed), last season's rank reward (claimed once the server marks it) or
// the list of all rank rewards, and the community page.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "game/core/Hook.h"

namespace Host::UI {
class Button;
class Image;
class TextLabel;
}  // namespace Host::UI
namespace Tallowpine::UI {
class LoadingTextMeshPro;
}
namespace Framework {
class GeneralItemIconSlot;
class GeneralItemIconSlotHandler;
struct ArenaRankRewardData;
}  // namespace Framework
namespace Framework::Arena {
class ArenaManager;
struct ArenaData;
struct ArenaServerData;
}  // namespace Framework::Arena

namespace Framework::Menus {

// What the tab needs of the hub, the trackers and the platform, which the menus do not reach.
struct ArenaStatServices {
    Arena::ArenaManager* arenaManager = nullptr;
    const GeneralItemIconSlotHandler* iconSlotHandler = nullptr;
    // The player as the panel shows it.
    Hook<int()> playerLevel{"playerLevel"};
    Hook<std::string()> playerName{"playerName"};
    Hook<float()> playerPower{"playerPower"};
    Hook<std::string()> arenaId{"arenaId"};
    // The statistics trackers: -1 for an absent one.
    Hook<float(std::string_view name)> getStatistic{"getStatistic"};
    Hook<void(std::string_view name, float value, bool sendChangeEvent)> setStatistic{"setStatistic"};
    Hook<void()> saveGameAsync{"saveGameAsync"};
    Hook<std::string(Data::CharacterType hero)> avatarIcon{"avatarIcon"};
    Hook<std::string(const std::string& iconName)> rankIcon{"rankIcon"};
    // The generic OK dialog with its text and the call when it hides; false when none can open.
    Hook<bool(const std::string& text, std::function<void()> onHidden)> showOk{"showOk"};
    // The menu's loading panel, which blocks input and back navigation while shown.
    Hook<void(bool shown)> setLoadingPanel{"setLoadingPanel"};
    // The community page: an address and the social network's app (both settings, empty by
    // default: no page to open), the installed-app test and the opener.
    std::string communityAddress;
    std::string communityAppAddress;
    std::string communityAppId;
    Hook<bool(const std::string& appId)> isAppInstalled{"isAppInstalled"};
    Hook<void(const std::string& address)> openAddress{"openAddress"};
};

// One row of a reward list: rank icon, title, description and reward slots.
class ArenaRankInfoCell : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> rankIcon;
    Host::Handle<Host::UI::TextLabel> titleText, descText;
    Host::Handle<Host::Transform> content;
    Host::Handle<GeneralItemIconSlot> rewardSlotTemplate;
    std::vector<Host::Handle<GeneralItemIconSlot>> rewardSlots;

    void SetIcon(const std::string& sprite);
    void SetTitle(const std::string& title);
    void SetDescriptionText(const std::string& text);
    void HideAllRewardBox();
    // Grows the slots from the template to at least `count`; never removes one.
    void PrepareEnoughIconSlot(int count);
    std::string Title() const;
    static void DeclareFields(Host::TypeBuilder<ArenaRankInfoCell>& builder);
};

class ArenaStatView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::TextLabel> seasonTitle, seasonTimeLeftText, playerNameText, playerPowerText, dailyRewardProgressText;
    Host::Handle<Host::UI::Image> playerIcon, playerRankIcon, rewardProgressImage;
    Host::Handle<Tallowpine::UI::LoadingTextMeshPro> playerRankText, playerPointText, wonText, lostText, winRateText, winStreakText;
    Host::Handle<Host::UI::Button> dailyRewardListButton, rankRewardListButton, fbGroup;
    Host::Handle<Host::GameObject> dailyRewardHighlightEffect, rankRewardHighlightEffect;
    Tallowpine::Util::DateTime seasonStartDate{}, seasonEndDate{};

    void SeasonTitle(const std::string& text);
    void SeasonEndTime(const std::string& text);
    void PlayerIcon(const std::string& sprite);
    void PlayerPowerText(const std::string& text);
    void PlayerRankText(const std::string& text);
    void WonText(const std::string& text);
    void LostText(const std::string& text);
    void WinRateText(const std::string& text);
    void WinStreakText(const std::string& text);
    void SetPlayerRankAndPoint(const std::string& rankIcon, const std::string& points);
    void SetPlayerName(const std::string& text);
    // Keeps both dates and starts the countdown again.
    void SetSeasonTime(Tallowpine::Util::DateTime start, Tallowpine::Util::DateTime end);
    // "3/5" and a fill of current / require.
    void SetDailyRewardProgress(float current, float require);
    void HideProgressRewards();
    void HighlightDailyRewardWin();
    void StopHighlightDailyReward();
    void HighLightSeasonRewards();
    void StopHighLightSeasonRewards();
    bool IsDailyRewardHighlighted() const;
    bool IsSeasonRewardHighlighted() const;
    void ResetAnimation();
    void StartPlayerRankAnimation();
    void StopPlayerRankAnimation();
    // Turns the spinners and runs one step of the season countdown.
    void UpdateAnimation(float deltaTime);
    void StopAllAnimation();
    bool IsCountdownRunning() const { return _countdownRunning; }
    Host::ListenerToken SetOnclickDailyRewardButton(std::function<void()> action);
    Host::ListenerToken SetOnclickRewardListButton(std::function<void()> action);
    Host::ListenerToken SetOnclickCommunity(std::function<void()> action);

    // "SeasonEnd"'s argument for a remaining time: "1d 2h 3m 4s", each part signed.
    static std::string RemainingText(std::chrono::seconds remaining);
    // The format "P": two decimals, then " %".
    static std::string PercentText(float rate);

    void Dispose() override;
    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<ArenaStatView>& builder);

private:
    void TickCountdown();
    std::vector<Tallowpine::UI::LoadingTextMeshPro*> Spinners() const;
    Host::RuntimeOnly<bool> _countdownRunning;
};

// The daily win rewards: one cell per reward row.
class ArenaWinStreakInfoView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> CloseButton;
    std::vector<Host::Handle<ArenaRankInfoCell>> cells;
    std::string DoneImage;

    void SetCell(int index, const std::string& title);
    // The title, then the first reward slot shows the done mark with no amount.
    void SetCellDone(int index, const std::string& title);
    void Initialize() override;
    static void DeclareFields(Host::TypeBuilder<ArenaWinStreakInfoView>& builder);
};

class ArenaRankRewardView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<ArenaRankInfoCell> rowTemplate;
    std::vector<Host::Handle<ArenaRankInfoCell>> topRankCells, rankRewardCells;
    Host::Handle<Host::Transform> topRankContentParent, rankContentParent;

    Host::ListenerToken SetCloseButtonEvent(std::function<void()> action);
    void SetTopRankContentSize(int total);
    // Each row with every reward slot hidden.
    void SetRankContentSize(int total);
    ArenaRankInfoCell* GetTopRankCell(int index) const;
    ArenaRankInfoCell* GetRankCell(int index) const;
    static void DeclareFields(Host::TypeBuilder<ArenaRankRewardView>& builder);
};

class ArenaRankRewardPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    ArenaRankRewardPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                             const Arena::ArenaManager* arenaManager, std::function<std::string(const std::string&)> rankIcon,
                             const GeneralItemIconSlotHandler* iconSlotHandler);

    // Built once per presenter.
    void InitData();
    void SetRewardCellAt(ArenaRankInfoCell& cell, const ArenaRankRewardData& reward);
    void SetRewardCellInfoOnlyAt(ArenaRankInfoCell& cell, const ArenaRankRewardData& reward);
    ArenaRankRewardView* View() const { return rewardView; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    ArenaRankRewardView* rewardView = nullptr;
    const Arena::ArenaManager* arenaManager;
    std::function<std::string(const std::string&)> _rankIcon;
    const GeneralItemIconSlotHandler* _iconSlotHandler;
    bool isInit = false;
};

class ArenaStatPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    ArenaStatPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, ArenaStatServices services);

    void Reset();
    void ActivatePresenter(std::shared_ptr<Arena::ArenaData> arenaData, std::shared_ptr<Arena::ArenaServerData> serverInfo,
                           Host::CancellationToken token);
    int DailyWin() const;
    void CheckForDailyReward();
    void CheckLastSeasonRankRewards();
    bool CanGetSeasonReward() const;
    void ShowRewardsListOrClaimIt();
    void ShowSeasonRewardsOrClaim();
    // Once the server accepts the claim the reward is granted and saved, then the dialog shows:
    // a dialog that cannot open loses nothing.
    Host::Task<void> TryClaimLastSeasonRewards();
    void SetServerInfo(const Arena::ArenaServerData& serverInfo);
    void SetPlayerInformation(const Arena::ArenaData& arenaData);
    Host::Task<void> SetRanks(Host::CancellationToken token);
    void OpenGroup();
    // Developer operation: no caller in the game.
    Host::Task<void> TestClaimSeasonRewards(int rank, int point);

    // The record and server state of the last activation, and how often the screen has activated
    // and reset the tab (its sign-in drives both).
    const std::shared_ptr<Arena::ArenaData>& ActivatedRecord() const { return _arenaData; }
    const std::shared_ptr<Arena::ArenaServerData>& ServerInfo() const { return _serverInfo; }
    int Activations() const { return _activations; }
    int Resets() const { return _resets; }

    ArenaStatView* StatView() const { return statView; }
    ArenaWinStreakInfoView* WinStreakView() const { return winStreakView; }
    ArenaRankRewardPresenter* RewardPresenter() const { return _rewardPresenter.get(); }
    int PlayerRank() const { return _playerRank; }

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;
    void OnExecute() override;

private:
    ArenaStatServices _services;
    ArenaStatView* statView = nullptr;
    ArenaWinStreakInfoView* winStreakView = nullptr;
    int _playerRank = 0;
    std::shared_ptr<Arena::ArenaData> _arenaData;
    int _activations = 0;
    int _resets = 0;
    std::shared_ptr<Arena::ArenaServerData> _serverInfo;
    std::shared_ptr<ArenaRankRewardPresenter> _rewardPresenter;
};

}  // namespace Framework::Menus
