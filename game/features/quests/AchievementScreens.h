/*
 * Splits the tab into a presenter, three views and their lists, so that the views get their data
 * through calls and stored functions and hold no reference to the database. Series and tiers
 * travel downwards as raw pointers, from a view to a scroll list and on to a cell, and none of
 * these types owns them. Icons and loot slots are drawn through callbacks that are handed along
 * with the data. Until data arrives the views sit at neutral defaults: category None, tier index 0
 * and 0 points.
 */
#pragma once
// The achievements tab of the mission screen: the rank with its animated bar and the pop-up list
// of rank tiers, one button per category with a "new" mark, and the list of the chosen category's
// series with their current tier, progress and claim button.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/AutoResizeVerticalScrollCell.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/quests/AchievementNotificationDialog.h"
#include "game/features/quests/Achievements.h"
#include "host/core/Handle.h"
#include "host/core/RectTransform.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/sprites/SpriteAtlas.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework::Quests {

// What the tab asks of the floors above it: the hub fills it.
struct AchievementScreenServices {
    Hook<void()> SaveGame{"SaveGame"};
    Hook<void(bool shown)> ShowPlayerFigure{"ShowPlayerFigure"};
    Hook<void()> ShowHomeBackground{"ShowHomeBackground"};
    Hook<Host::SpritePtr(const std::string&)> AchievementIcon{"AchievementIcon"};  // the icon database's achievement icons
    // Takes the loot by reference, so a null loot cannot pass through this hook.
    // AchievementSlotFiller below takes a LootPtr instead, and the two signatures meet in
    // AchievementPresenter::ProcessIconSlotFromLoot.
    Hook<void(GeneralItemIconSlot&, const ILoot&)> FillIconSlot{"FillIconSlot"};  // the hub's general icon-slot handler
};

using AchievementSlotFiller = std::function<void(GeneralItemIconSlot&, const LootPtr&)>;
using AchievementIconGetter = std::function<Host::SpritePtr(const std::string&)>;

// Adds the two drawing callbacks to the resize context, so a cell can fill its loot slot and fetch
// its icon without knowing the presenter or the hub behind them.
class AchievementCellContext : public Tallowpine::UI::ResizeContext {
public:
    AchievementSlotFiller ProcessIconSlot;
    AchievementIconGetter GetAchievementIcon;
};

// Draws one series. The cell borrows the series and one of its tiers, and it listens to a tracker
// that can live longer than the cell, so the subscription has to end with the cell's visible life.
class AchievementCell : public Tallowpine::UI::AutoResizeVerticalScrollCell<AchievementSeries*, AchievementCellContext> {
public:
    Host::Handle<Host::UI::Text> title, message, progressText;
    Host::Handle<Host::UI::Image> progressImage, Icon;
    Host::Handle<Host::UI::Button> claimRewardButton;
    Host::Handle<Host::GameObject> alreadyClaimRewardGO, RewardGO;
    Host::Handle<GeneralItemIconSlot> rewardSlot;
    Host::Handle<Host::UI::Text> rewardPointSlot;  // the points slot's text

    void UpdateContent(AchievementSeries* const& series) override;
    // Null as long as the cell has been given no series, so callers have to test the result.
    AchievementSeries* Shown() const { return series_; }
    void OnClickClaim();

    static void DeclareFields(Host::TypeBuilder<AchievementCell>& builder);

protected:
    void Awake() override;
    // A disabled cell drops its tracker subscription, so a value change cannot call back into a
    // cell that shows nothing. OnDestroy does the same, so that no callback is left holding a
    // destroyed cell.
    void OnDisable() override { trackerListener_.Unsubscribe(); }
    void OnDestroy() override { trackerListener_.Unsubscribe(); }

private:
    void UpdateProgressAndReward();

    // Neither pointer is owned. The tiers belong to their series, and building that series again
    // destroys them, which would leave tier_ dangling until the cell gets new content.
    AchievementSeries* series_ = nullptr;
    IAchievement* tier_ = nullptr;
    Host::RuntimeOnly<Host::EventSubscription> trackerListener_;
};

class AchievementScrollViews : public Host::UI::ScrollView<AchievementSeries*, AchievementCellContext> {
public:
    // Claimable first, then in progress, then finished, the category's order kept among equals.
    void UpdateData(const std::vector<AchievementSeries*>& series, AchievementSlotFiller filler, AchievementIconGetter icons);
    // Index 0 is where the sort order of UpdateData puts a claimable series if there is one, so
    // jumping there brings an open reward into view.
    void SnapToTopCell() { JumpTo(0); }

    static void DeclareFields(Host::TypeBuilder<AchievementScrollViews>& builder);
};

// One rank tier in the pop-up list.
class AchievementTierCell : public Tallowpine::UI::AutoResizeVerticalScrollCell<IAchievement*, Tallowpine::UI::ResizeContext> {
public:
    Host::Handle<Host::UI::Image> highLightImage, icon;
    Host::Handle<Host::UI::Text> title, description, rankText;
    Host::Color titleHighlightColor{1.f, 0.85f, 0.2f, 1.f}, iconHighlightColor{1.f, 0.85f, 0.2f, 1.f};
    Host::Color originTitleHighlightColor{1.f, 1.f, 1.f, 1.f}, originIconHighlightColor{1.f, 1.f, 1.f, 1.f};
    // Passed to the cell directly because its context is the bare ResizeContext, which lacks the
    // icon callback that AchievementCellContext adds for the series cells.
    AchievementIconGetter iconGetter;  // set by the list

    void UpdateContent(IAchievement* const& tier) override;
    bool Highlighted() const { return highlighted_; }

    static void DeclareFields(Host::TypeBuilder<AchievementTierCell>& builder);

private:
    bool highlighted_ = false;
};

class AchievementTierScrollViews : public Host::UI::ScrollView<IAchievement*, Tallowpine::UI::ResizeContext> {
public:
    void UpdateData(const std::vector<IAchievement*>& tiers, int selectedIndex, AchievementIconGetter icons);

    static void DeclareFields(Host::TypeBuilder<AchievementTierScrollViews>& builder);

private:
    // Kept by the list because the cells take their iconGetter from it and not from the context.
    AchievementIconGetter icons_;
};

// Ties a category to its button and to the object that marks it as new. The category stays None
// until the entry is set up.
struct CustomButton {
    Host::Handle<Host::UI::Button> button;
    Host::Handle<Host::GameObject> newImage;
    AchievementCategory category = AchievementCategory::None;
};

class AchievementView : public Tallowpine::UI::BaseView {
public:
    static constexpr const char* kCategoryKey = "AchievementCategorySelection";

    std::vector<CustomButton> categoryButtons;
    Host::Handle<Host::Transform> categoryRoot;  // a layout's buttons: each child a button with its "New" mark
    Host::Handle<AchievementScrollViews> achievementScrollViews;
    // None stands for no choice yet; it is also the value that HasClaimableAchievement in the
    // database skips.
    AchievementCategory selectedCategory = AchievementCategory::None;

    void Initialize() override;
    void Show() override;
    void Hide() override;
    void SetCategoryScrollList(const std::vector<AchievementCategory>& categories, AchievementIconGetter icons);
    int LastSelectedTab() const;
    void SetCategoryIconNew(int index, bool shown);
    void SelectCategory(int index);
    void ForceRefreshScrollView();
    void ForceRefreshCanvas() {}
    // The function returns a reference, so the vector behind it has to outlive the call.
    // AchievementPresenter::GetAchievementList fits, as it returns a list held by the database. A
    // lambda without an explicit reference return type would return a temporary copy and leave the
    // reference dangling.
    void SetChangeCategoryFunction(std::function<const std::vector<AchievementSeries*>&(AchievementCategory)> function) {
        changeCategoryFunction = std::move(function);
    }
    void SetHowToProcessUIIconSlotFromLoot(AchievementSlotFiller filler) { HowToProcessIconSlot = std::move(filler); }

    static void DeclareFields(Host::TypeBuilder<AchievementView>& builder);

private:
    void OnCategoryClick(std::size_t index);

    // Empty until its setter has run, and calling an empty std::function throws
    // std::bad_function_call. The setter therefore has to come before the first category is
    // selected.
    std::function<const std::vector<AchievementSeries*>&(AchievementCategory)> changeCategoryFunction;
    AchievementSlotFiller HowToProcessIconSlot;
    AchievementIconGetter icons_;
};

class AchievementRankView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> extraTierButton;
    Host::Handle<Host::UI::Text> rankTitle, progressText;
    Host::Handle<Host::UI::Image> rankIcon, progressImage;
    float speedPointPerSecond = 30.f;
    float maxTimeDoAnimation = 5.f;

    // Copies the pointers, not the tiers, so the rank series that owns them has to stay alive and
    // unchanged while this view uses them.
    void InitData(std::vector<AchievementRank*> tiers, AchievementIconGetter icons);
    Host::ListenerToken SetButtonClickAchievementTier(std::function<void()> action);
    void SetProgress(int index, float points);
    void UpgradeProgress(float points);
    void ShakeText();
    void ShakeIcon();

    float CurrentPoint() const { return currentPoint; }
    int CurrentIndex() const { return currentIndex; }
    // Seconds of the running climb of the bar (0 when none runs).
    float AnimationSeconds() const { return animationSeconds_; }

    static void DeclareFields(Host::TypeBuilder<AchievementRankView>& builder);

protected:
    void OnDestroy() override;

private:
    void ShowTier(int index);
    void ShowNumbers();
    // The tween comes in by reference, so one routine can serve titleShake_ as well as iconShake_.
    void Punch(Host::Transform& target, Host::Tween& tween);

    std::vector<AchievementRank*> tiers_;
    AchievementIconGetter icons_;
    // The points are floats because the tracker behind the rank is a FloatValueTracker, although
    // the rank table gives its thresholds as whole numbers.
    float currentPoint = 0.f, currentRequirePoint = 0.f;
    int currentIndex = 0;
    float animationSeconds_ = 0.f;
    // Three separate tweens, so a shake of the title or the icon can start or stop without
    // touching the climb of the bar.
    Host::RuntimeOnly<Host::Tween> progressTween_, titleShake_, iconShake_;
};

class AchievementRankTierView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<AchievementTierScrollViews> scrollViews;
    Host::Handle<Host::UI::Button> CloseButton, bgCloseButton;

    void Initialize() override;

    static void DeclareFields(Host::TypeBuilder<AchievementRankTierView>& builder);
};

// Connects the database to the three views. It keeps the database by reference, so the database
// has to outlive it, while the services are taken by value and become its own.
class AchievementPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    AchievementPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, AchievementDatabase& database,
                         AchievementScreenServices services);

    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override;
    // The parameters match the series and tier pair that AchievementSeries broadcasts with
    // "finachieve" once a tier is complete.
    void OnFinishAchievement(AchievementSeries* series, IAchievement* tier);
    void UpdateNewAchievementIcon();
    void SelectNewAchievementTabOrDefaultTab();
    void UpdateRankPreview();
    void OnClickShowAchievementTier();
    // Hands out the database's own list without a copy. An unknown category gives a shared empty
    // list, so the reference is valid in that case too.
    const std::vector<AchievementSeries*>& GetAchievementList(AchievementCategory category) const { return database_.GetCategory(category); }
    void ProcessIconSlotFromLoot(GeneralItemIconSlot& slot, const LootPtr& loot) const;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    // The "new" marks set; the highest category with a claimable series, else `fallback`.
    int MarkNewCategories(int fallback);

    AchievementDatabase& database_;
    AchievementScreenServices services_;
    // The view pointers are null until the views have been added, so methods that can run earlier
    // have to allow for that.
    AchievementView* view_ = nullptr;
    AchievementRankView* rankView_ = nullptr;
    AchievementRankTierView* tierView_ = nullptr;
    Host::EventSubscription pointsListener_;
    // Held as members so that the subscriptions last as long as the presenter and cannot call into
    // it after its destruction.
    Tallowpine::EventSystem::Subscription acceptListener_, finishListener_;
};

}  // namespace Framework::Quests
