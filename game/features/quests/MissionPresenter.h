#pragma once
// The mission screen: two tabs, the day's quests with their rows, go buttons and point bar, and
// the achievements. The screen opens on the daily quests every time. What it needs of the menus
// and the hub (the top bar, the home background, the icon fillers, the go buttons' places) comes
// in as callbacks the hub fills.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/quests/MissionScreen.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/sprites/SpriteAtlas.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework::Quests {

class AchievementPresenter;
class DailyQuest;
class DailyQuestManager;
struct PointReward;

// What the mission screen asks of the floors above it: the hub fills it; an empty one does nothing.
struct MissionScreenServices {
    Hook<void(const std::string& title)> ShowTopBar{"ShowTopBar"};  // the back control and the localized title
    Hook<void(bool shown)> ShowPlayerFigure{"ShowPlayerFigure"};
    Hook<void()> ShowHomeBackground{"ShowHomeBackground"};
    Hook<void()> SaveGame{"SaveGame"};                                        // asynchronous
    Hook<void(GeneralItemIconSlot&, const ILoot&)> FillIconSlot{"FillIconSlot"};  // the general icon-slot handler
    Hook<Host::SpritePtr(const std::string&)> QuestIcon{"QuestIcon"};          // the icon database's quest icons
    Hook<int()> PlayerLevel{"PlayerLevel"};
    MissionRedirects Redirects;
};

// The tab buttons and the fading parts of the achievement tab's button group.
class MissionView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> DailyQuest, Achievements;
    Host::Handle<Host::Transform> achievementButtonGroup;  // its children are the fading parts
    float alphaTime = 0.2f, delayTime = 0.2f;
    std::string ease = "OutQuad";
    float startX = 320.f, endX = 0.f;
    int lastTabIndex = 0;

    std::function<void()> OnClickDailyQuest, OnClickAchievements;

    void Initialize() override;
    // Clicks the tab of lastTabIndex; another index than 0 or 1 throws std::logic_error.
    void Show() override;
    void ClickDailyQuest();
    void ClickAchievements();
    void FindAllChild();
    const std::vector<Host::Handle<Host::Transform>>& AchievementButtonChilds() const { return childs_; }

    static void DeclareFields(Host::TypeBuilder<MissionView>& builder);

protected:
    void OnDestroy() override;

private:
    void ShowTween();
    void HideTween();

    Host::RuntimeOnly<std::vector<Host::Handle<Host::Transform>>> childs_;
    Host::RuntimeOnly<std::vector<Host::Tween>> tweens_;
};

// One reward on the point bar.
class PointRewardButton : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Text> pointText;
    Host::Handle<Host::UI::Image> overlayImage;
    Host::Handle<GeneralItemIconSlot> iconSlot;
    Host::Handle<Host::GameObject> targetEffect;

    void SetPoint(int point);
    void SetActiveOverlay(bool active);
    bool OverlayShown() const;

    static void DeclareFields(Host::TypeBuilder<PointRewardButton>& builder);
};

// One quest line.
class QuestRow : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> _iconImage, _progressBar;
    Host::Handle<Host::UI::Text> _questNameText, _questDescText, _progressText, _starPointText;
    Host::Handle<Host::UI::Button> _claimButton, _goButton;
    Host::Handle<Host::GameObject> _rewardGroup, _completeText, reward;
    Host::Handle<Host::Transform> rootRewardsTrans;

    // The id of the quest shown: a new day makes new quest objects, so the row keeps no pointer.
    Host::RuntimeOnly<std::string> QuestId;
    Host::RuntimeOnly<std::function<void(QuestRow&)>> OnClaimReward;
    Host::RuntimeOnly<std::function<void()>> OnGoLink;

    void SetIcon(const std::string& sprite);
    void SetQuestName(const std::string& text);
    void SetQuestDescription(const std::string& text);
    void SetPointText(int point);
    void SetQuestProgress(float current, float max);
    void SetActiveRewardGroup(bool active);
    void SetActiveProgressBar(bool active);
    void SetActiveClaimButton(bool active);
    void SetActiveGoButton(bool active);
    // Exactly count reward slots shown under the reward root.
    std::vector<GeneralItemIconSlot*> PoolSlots(int count);
    void ClaimReward();
    void GoLink();

    static void DeclareFields(Host::TypeBuilder<QuestRow>& builder);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Host::RuntimeOnly<std::vector<Host::Handle<GeneralItemIconSlot>>> rewardSlots_;
};

class DailyQuestView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::Transform> _questRowRoot, _pointsRoot;
    Host::Handle<Host::GameObject> _questRowTemplate, _rewardButtonTemplate;
    Host::Handle<Host::UI::Text> _timeLeftText, _currentPointText;
    Host::Handle<Host::UI::Image> _barFillImage;
    float fillTime = 0.3f;

    std::vector<QuestRow*> PoolQuestRows(int count);
    std::vector<PointRewardButton*> PoolRewardsPoint(int count);
    void SetPoint(int point);
    // The fill tweened from where it is to progress in fillTime; a running fill stops first.
    void SetBarProgress(float progress);
    void FillBar(float value);
    void SetTimeLeftText(const std::string& text);
    float BarTarget() const { return barTarget_; }

    static void DeclareFields(Host::TypeBuilder<DailyQuestView>& builder);

protected:
    void OnDestroy() override;

private:
    Host::RuntimeOnly<std::vector<Host::Handle<QuestRow>>> questRows_;
    Host::RuntimeOnly<std::vector<Host::Handle<PointRewardButton>>> rewardButtons_;
    Host::RuntimeOnly<Host::Tween> _fillBarTweenId;
    Host::RuntimeOnly<float> barTarget_;
};

class DailyQuestPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    DailyQuestPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, DailyQuestManager& questManager,
                        LootFactory& lootFactory, MissionScreenServices services);
    ~DailyQuestPresenter() override;

    void OnReachReward(PointReward& reward);
    void OnClaimReward(QuestRow& row);
    void RedirectToMenuScene(const std::string& scene);
    void RefreshRewardPointView();
    void RefreshRows();
    // The time-left label, as the once-a-second step writes it.
    void UpdateTimeLeft();
    DailyQuestView* View() const { return dailyQuestView; }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void ScheduleTimeLeft();
    void FillRewardSlot(GeneralItemIconSlot& slot, const LootPtr& loot, float levelBonus) const;

    DailyQuestManager& questManager;
    LootFactory& _lootFactory;
    MissionScreenServices _services;
    DailyQuestView* dailyQuestView = nullptr;
    Host::Tween _updateTimeCor;
    Host::EventSubscription _rewardListener, _dayListener;
};

class MissionPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    MissionPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                     std::shared_ptr<AchievementPresenter> achievementPresenter, std::shared_ptr<DailyQuestPresenter> dailyQuestPresenter,
                     MissionScreenServices services = {});

    void SwitchToDailyQuest();
    void SwitchToAchievement();
    MissionView* View() const { return view; }
    AchievementPresenter* Achievements() const { return _achievementPresenter.get(); }
    DailyQuestPresenter* DailyQuests() const { return _dailyQuestPresenter.get(); }

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;

private:
    std::shared_ptr<AchievementPresenter> _achievementPresenter;
    std::shared_ptr<DailyQuestPresenter> _dailyQuestPresenter;
    MissionScreenServices _services;
    MissionView* view = nullptr;
};

// The go-to links of quest-engine quests, bound in their layouts. The game builds no such quest
// yet, so no layout holds one; whoever sets a quest with a link up fills its places.
class QuestLink : public Host::Behaviour {
public:
    struct Places {
        Hook<void()> pressAdventure{"pressAdventure"}, pressInventory{"pressInventory"},
            pressArena{"pressArena"};
        Hook<void()> openBlackMarket{"openBlackMarket"}, openMission{"openMission"};
        Hook<bool()> arenaUnlocked{"arenaUnlocked"}, blackMarketUnlocked{"blackMarketUnlocked"};
        Hook<void(const std::string& key)> showNotice{"showNotice"};  // the localization key
    };
    Host::RuntimeOnly<Places> places;

    void GoToBlackMarket();
    void GoToAdventure();
    void GoToInventory();
    void GoToArena();
};

}  // namespace Framework::Quests
