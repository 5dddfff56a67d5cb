#pragma once
// The arena battle's result screen: both fighters' panels with the point changes the Elo rule
// gives for display (the server keeps the real points), the local arena counters, the outcome sent
// to the game server and the save; then a rewarded advert for gems after a win, and the way home
// or back to the arena screen.

#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Vector.h"
#include "host/math/Ease.h"

namespace Host::UI {
class Button;
class Image;
class TextLabel;
}  // namespace Host::UI
namespace Framework {
class GeneralItemIconSlot;
class GeneralItemIconSlotHandler;
class LootFactory;
class LootHandler;
}  // namespace Framework
namespace Framework::Arena {
class ArenaManager;
struct ArenaBattleData;
struct ArenaData;
}  // namespace Framework::Arena

namespace Framework::Stages {

// One fighter's panel.
struct ArenaSceneHooks;

class ArenaCharacterResultInfo : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _avatarImage, _flagImage, _rankImage;
    Host::Handle<Host::UI::TextLabel> _characterNameText, _characterLevelText, _powerText, _currentRankText;
    Host::Handle<Host::UI::TextLabel> _currentPointText, _pointChangeText;
    Host::Color _rankUpColor{0.2f, 0.8f, 0.2f, 1.f};
    Host::Color _rankDownColor{0.8f, 0.2f, 0.2f, 1.f};
    Host::EaseType easeType = Host::EaseType::InQuad;
    float time = 1.35f;

    void SetAvatarImage(const std::string& sprite);
    void SetRankImage(const std::string& sprite);
    void SetCharacterName(const std::string& name);
    void SetCharacterLevel(int level);
    void SetPower(float power);
    void SetCurrentPoint(int point);
    // "(+n)" in the rank-up colour from 1 up, "(n)" in the rank-down colour below.
    void SetPointChange(int change);
    // Counts the change from 0 and the points from the current total over `time`, then punches the
    // points text.
    void DoPointChangeAnim(int currentPoint, int pointChange);

    static void DeclareFields(Host::TypeBuilder<ArenaCharacterResultInfo>& builder);
};

class ArenaResultView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::TextLabel> _title;
    Host::Handle<ArenaCharacterResultInfo> _playerInfo, _opponentInfo;
    Host::Handle<Host::UI::Button> _homeButton, _arenaButton, _adRewardButton;
    Host::Handle<Host::UI::TextLabel> _battleTimeText, _winStreakText;
    Host::Handle<Host::Transform> _rewardRoot;
    Host::Handle<Host::GameObject> reward_box;
    Host::Handle<GeneralItemIconSlot> iconSlot;

    Host::ListenerToken SetHomeButtonCallback(std::function<void()> action);
    Host::ListenerToken SetArenaButtonCallback(std::function<void()> action);
    Host::ListenerToken SetAdRewardsCallback(std::function<void()> action);
    void SetTitleText(const std::string& text);
    // Whole seconds rounded up, then "s": 43s for 42.1 s.
    void SetBattleTimeText(float secs);
    void SetWinStreakText(const std::string& text);
    void DisableAdsButton();
    bool IsAdsButtonShown() const;
    GeneralItemIconSlot* SpawnNewIconSlotRewards();
    void AfterWatchAds();
    ArenaCharacterResultInfo* PlayerInfo() const { return _playerInfo.get(); }
    ArenaCharacterResultInfo* OpponentInfo() const { return _opponentInfo.get(); }

    static void DeclareFields(Host::TypeBuilder<ArenaResultView>& builder);
};

class ArenaResultPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    static constexpr const char* AdPlacement = "ArenaFreeGems";
    static constexpr float AdRewardDelay = 1.f;

    // The advert's gems are made by the tuning table's own rule, so no loot factory is kept.
    ArenaResultPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                         std::shared_ptr<const ArenaSceneHooks> hooks,
                         const Arena::ArenaManager* arenaManager, const LootFactory* lootFactory,
                         const LootHandler* lootHandler, const GeneralItemIconSlotHandler* iconSlotHandler);

    // Fills the panels, works out the displayed points, updates the arena counters and sends the
    // outcome; the save runs whatever the send did.
    Host::Task<void> SendBattleResult(const Arena::ArenaBattleData& battleData, bool isWin);
    void SetBattleTime(float battleTimeSecs);
    void SetPlayerInfo(ArenaCharacterResultInfo& result, const Arena::ArenaData& data);
    void OnClickHome();
    void OnClickArena();
    void OnClickAds();
    // Pays only the advert this screen asked for: another screen's advert completing pays nothing.
    void AdsManagerOnRewardedAdCompleted();
    ArenaResultView* View() const { return arenaResultView; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void GrantAdReward();
    // A statistic tracker's value, -1 for an absent one.
    float StatisticOf(std::string_view name) const;

    std::shared_ptr<const ArenaSceneHooks> _hooks;
    const Arena::ArenaManager* arenaManager;
    const LootHandler* _lootHandler;
    const GeneralItemIconSlotHandler* _iconSlotHandler;
    ArenaResultView* arenaResultView = nullptr;
    Host::EventSubscription _adCompleted;
    bool _adPending = false;
};

}  // namespace Framework::Stages
