/*
 * Runs the mission screen with its two tabs, daily quests and achievements, and the links that
 * lead from quests to other places. A tab button in MissionView calls back into MissionPresenter,
 * which shows one child presenter and hides the other. DailyQuestPresenter reads the quest manager
 * and draws its state into pooled rows and point buttons; a press on a row comes back through the
 * callbacks set at the last redraw. After a claim the view is drawn again from the manager, so the
 * manager stays the one source of quest state and the widgets only mirror it.
 */
#include "game/features/quests/MissionPresenter.h"

#include <algorithm>
#include <stdexcept>

#include "framework/pooling/PoolExtension.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/TextFormat.h"
#include "game/core/HookWalk.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootLevelAdjustment.h"
#include "game/features/quests/AchievementScreens.h"
#include "game/features/quests/DailyQuests.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace Framework::Quests {

namespace MissionPresenterFile {

// A label handle may be empty when a layout has no such text; the call then does nothing. SetShown
// and SetShownOf treat their handles the same way.
void SetLabel(const Host::Handle<Host::UI::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->SetText(text);
}

void SetShown(const Host::Handle<Host::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

template <class C>
void SetShownOf(const Host::Handle<C>& component, bool shown) {
    // Switches the whole object that carries the component, so everything beneath it hides and
    // shows with it.
    if (auto* c = component.get()) c->gameObject().SetActive(shown);
}

// A sprite named "b" in atlas "a" gives "a/b"; no sprite gives an empty string.
std::string SpriteKey(const Host::SpritePtr& sprite) { return sprite ? sprite->atlasTag() + "/" + sprite->name() : std::string(); }

// Exactly count copies of the template shown under the root, the list growing as needed.
template <class T>
std::vector<T*> PoolShown(std::vector<Host::Handle<T>>& holder, int count, const Host::Handle<Host::GameObject>& prefab,
                          const Host::Handle<Host::Transform>& root) {
    std::vector<T*> shown;
    // Without a template or a root there is nothing to copy or nowhere to put it, so callers get
    // an empty list and draw nothing.
    if (!prefab || !root) return shown;
    Tallowpine::Pooling::PoolExtension::PoolPrefabContent<T>(holder, count, *prefab.get(), *root.get());
    // The holder can be longer than count after an earlier, larger request, so the loop stops at
    // count. Empty handles are left out, which can make the result shorter than count; callers
    // must bound their loops by its size.
    for (int i = 0; i < count && i < static_cast<int>(holder.size()); ++i)
        if (T* item = holder[static_cast<std::size_t>(i)].get()) shown.push_back(item);
    return shown;
}

// An open place opens; a locked one tells the player and opens the mission screen.
void OpenOrTellLocked(const QuestLink::Places& p, const Hook<bool()>& unlocked, const Hook<void()>& open,
                      const char* key) {
    if (unlocked()) {
        open();
        return;
    }
    p.showNotice(key);
    p.openMission();
}

Host::UI::CanvasGroup& GroupOf(Host::Transform& part) {
    Host::GameObject& object = part.gameObject();
    // The group is added on the first tween of a part and found again on later ones, so a part
    // never gets a second one from here.
    if (auto* group = object.GetComponent<Host::UI::CanvasGroup>()) return *group;
    return object.AddComponent<Host::UI::CanvasGroup>();
}

}  // namespace MissionPresenterFile

using MissionPresenterFile::SetLabel;
using MissionPresenterFile::SetShown;
using MissionPresenterFile::SetShownOf;

// ---- MissionView ----

void MissionView::Initialize() {
    BaseView::Initialize();
    if (auto* b = DailyQuest.get()) KeepListener(b->onClick.AddListener([this] { ClickDailyQuest(); }));
    if (auto* b = Achievements.get()) KeepListener(b->onClick.AddListener([this] { ClickAchievements(); }));
    // The animated parts are collected once, here; children added to the group later are not
    // tweened until FindAllChild runs again.
    FindAllChild();
}

void MissionView::Show() {
    BaseView::Show();
    // Reopens the last tab by running its click method, so the callback and the tween run just as
    // they do for a real press.
    switch (lastTabIndex) {
        case 0: ClickDailyQuest(); break;
        case 1: ClickAchievements(); break;
        // Only 0 and 1 are ever stored by the click methods; a new tab needs its own case here.
        default: throw std::logic_error("Not implemented mission tab " + std::to_string(lastTabIndex));
    }
}

void MissionView::ClickDailyQuest() {
    lastTabIndex = 0;
    // The index is stored before the callback runs, so code called from it already sees the new
    // tab. The callback may be unset, in which case only the tween plays.
    if (OnClickDailyQuest) OnClickDailyQuest();
    HideTween();
}

void MissionView::ClickAchievements() {
    lastTabIndex = 1;
    if (OnClickAchievements) OnClickAchievements();
    ShowTween();
}

void MissionView::FindAllChild() {
    auto& childs = childs_.value();
    // Clearing first keeps a repeated call from listing parts twice. With no group the list stays
    // empty and both tweens do nothing.
    childs.clear();
    Host::Transform* group = achievementButtonGroup.get();
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i) childs.emplace_back(&group->GetChild(i));
}

void MissionView::ShowTween() {
    auto& tweens = tweens_.value();
    // Tweens of the last switch are stopped first; otherwise a quick change of tabs would leave
    // two of them pulling the same alpha and x in opposite directions.
    for (auto& tween : tweens) tween.Kill();
    tweens.clear();
    const auto& childs = childs_.value();
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Host::Transform* part = childs[i].get();
        if (!part) continue;
        // Parts start one after another: with a delayTime of 0.1, the first starts at 0, the
        // second at 0.1 and the third at 0.2. The move takes 0.86 of the fade time, so each part
        // arrives shortly before it is fully opaque.
        const float delay = delayTime * static_cast<float>(i);
        tweens.push_back(Host::Tweens::Fade(MissionPresenterFile::GroupOf(*part), 1.f, alphaTime).SetDelay(delay).SetEase(ease));
        tweens.push_back(Host::Tweens::LocalMoveX(*part, endX, alphaTime * 0.86f).SetDelay(delay).SetEase(ease));
    }
}

void MissionView::HideTween() {
    auto& tweens = tweens_.value();
    for (auto& tween : tweens) tween.Kill();
    tweens.clear();
    const auto& childs = childs_.value();
    // Testing before the decrement lets the unsigned index end cleanly: three parts give 2, 1, 0,
    // and an empty list never enters the loop.
    for (std::size_t n = childs.size(); n-- > 0;) {
        Host::Transform* part = childs[n].get();
        if (!part) continue;
        // The delay depends on the part's index, not on the loop order, so the first part still
        // leaves first. The stagger is half that of ShowTween: with a delayTime of 0.1 the third
        // part starts at 0.1 instead of 0.2.
        const float delay = delayTime * 0.5f * static_cast<float>(n);
        tweens.push_back(Host::Tweens::Fade(MissionPresenterFile::GroupOf(*part), 0.f, alphaTime * 0.8f).SetDelay(delay));
        tweens.push_back(Host::Tweens::LocalMoveX(*part, startX, alphaTime * 0.6f).SetDelay(delay));
    }
}

void MissionView::OnDestroy() {
    // The tweens act on the group's children, so they are stopped before the view goes away.
    for (auto& tween : tweens_.value()) tween.Kill();
    BaseView::OnDestroy();
}

void MissionView::DeclareFields(Host::TypeBuilder<MissionView>& builder) {
    // childs_ and tweens_ are not declared; FindAllChild and the tween methods fill them at run
    // time.
    builder.Field("DailyQuest", &MissionView::DailyQuest)
        .Field("Achievements", &MissionView::Achievements)
        .Field("achievementButtonGroup", &MissionView::achievementButtonGroup)
        .Field("alphaTime", &MissionView::alphaTime)
        .Field("delayTime", &MissionView::delayTime)
        .Field("ease", &MissionView::ease)
        .Field("startX", &MissionView::startX)
        .Field("endX", &MissionView::endX);
}

// ---- PointRewardButton ----

void PointRewardButton::SetPoint(int point) { SetLabel(pointText, std::to_string(point)); }

void PointRewardButton::SetActiveOverlay(bool active) { SetShownOf(overlayImage, active); }

bool PointRewardButton::OverlayShown() const {
    const auto* overlay = overlayImage.get();
    // A button without an overlay counts as not covered.
    return overlay && overlay->gameObject().activeSelf();
}

void PointRewardButton::DeclareFields(Host::TypeBuilder<PointRewardButton>& builder) {
    builder.Field("pointText", &PointRewardButton::pointText)
        .Field("overlayImage", &PointRewardButton::overlayImage)
        .Field("iconSlot", &PointRewardButton::iconSlot)
        .Field("targetEffect", &PointRewardButton::targetEffect);
}

// ---- QuestRow ----

void QuestRow::Awake() {
    // The listeners are added once and look up the row's callback at the moment of the press. A
    // redraw can therefore replace OnClaimReward and OnGoLink without adding another listener to a
    // pooled row.
    if (auto* b = _claimButton.get()) KeepListener(b->onClick.AddListener([this] { ClaimReward(); }));
    if (auto* b = _goButton.get()) KeepListener(b->onClick.AddListener([this] { GoLink(); }));
}

void QuestRow::OnDestroy() {
    if (auto* b = _claimButton.get()) b->onClick.RemoveAllListeners();
    if (auto* b = _goButton.get()) b->onClick.RemoveAllListeners();
}

void QuestRow::ClaimReward() {
    if (const auto& claim = OnClaimReward.value()) claim(*this);
}

void QuestRow::GoLink() {
    if (const auto& go = OnGoLink.value()) go();
}

void QuestRow::SetIcon(const std::string& sprite) {
    if (auto* image = _iconImage.get()) image->sprite = sprite;
}
void QuestRow::SetQuestName(const std::string& text) { SetLabel(_questNameText, text); }
void QuestRow::SetQuestDescription(const std::string& text) { SetLabel(_questDescText, text); }
void QuestRow::SetPointText(int point) { SetLabel(_starPointText, std::to_string(point)); }

void QuestRow::SetQuestProgress(float current, float max) {
    // A goal of zero or less shows a full bar and avoids the division. The text drops fractions
    // while the bar keeps them: 2.5 of 5 reads "2/5" with the bar at 0.5.
    if (auto* bar = _progressBar.get()) bar->SetFillAmount(max > 0.f ? current / max : 1.f);
    SetLabel(_progressText, std::to_string(static_cast<int>(current)) + "/" + std::to_string(static_cast<int>(max)));
}

void QuestRow::SetActiveRewardGroup(bool active) {
    SetShown(_rewardGroup, active);
    // The completion text takes the place of the reward group, so exactly one of the two is
    // switched on.
    SetShown(_completeText, !active);
}
void QuestRow::SetActiveProgressBar(bool active) { SetShownOf(_progressBar, active); }
void QuestRow::SetActiveClaimButton(bool active) { SetShownOf(_claimButton, active); }
void QuestRow::SetActiveGoButton(bool active) { SetShownOf(_goButton, active); }

std::vector<GeneralItemIconSlot*> QuestRow::PoolSlots(int count) {
    // The slots are kept by the row itself, so a row reused for another quest reuses its icons
    // too. A count of 0 leaves none of them shown.
    return MissionPresenterFile::PoolShown(rewardSlots_.value(), count, reward, rootRewardsTrans);
}

void QuestRow::DeclareFields(Host::TypeBuilder<QuestRow>& builder) {
    builder.Field("_iconImage", &QuestRow::_iconImage)
        .Field("_questNameText", &QuestRow::_questNameText)
        .Field("_questDescText", &QuestRow::_questDescText)
        .Field("_progressBar", &QuestRow::_progressBar)
        .Field("_progressText", &QuestRow::_progressText)
        .Field("_claimButton", &QuestRow::_claimButton)
        .Field("_goButton", &QuestRow::_goButton)
        .Field("_rewardGroup", &QuestRow::_rewardGroup)
        .Field("_completeText", &QuestRow::_completeText)
        .Field("_starPointText", &QuestRow::_starPointText)
        .Field("reward", &QuestRow::reward)
        .Field("rootRewardsTrans", &QuestRow::rootRewardsTrans);
}

// ---- DailyQuestView ----

std::vector<QuestRow*> DailyQuestView::PoolQuestRows(int count) {
    return MissionPresenterFile::PoolShown(questRows_.value(), count, _questRowTemplate, _questRowRoot);
}

std::vector<PointRewardButton*> DailyQuestView::PoolRewardsPoint(int count) {
    return MissionPresenterFile::PoolShown(rewardButtons_.value(), count, _rewardButtonTemplate, _pointsRoot);
}

void DailyQuestView::SetPoint(int point) { SetLabel(_currentPointText, std::to_string(point)); }

void DailyQuestView::SetBarProgress(float progress) {
    // The running fill is stopped before a new one starts from the bar's present amount, so a
    // second change in mid-animation goes on from where the bar stands instead of jumping.
    _fillBarTweenId.Kill();
    // Stored before the image check, so the target is known even in a layout without a bar.
    barTarget_ = progress;
    Host::UI::Image* bar = _barFillImage.get();
    if (!bar) return;
    // The tween holds a handle and not the raw pointer; a step that comes after the image is gone
    // finds it empty and does nothing.
    Host::Handle<Host::UI::Image> handle(bar);
    _fillBarTweenId = Host::Tweens::To(bar->fillAmount(), progress, fillTime, [handle](float value) {
                          if (auto* image = handle.get()) image->SetFillAmount(value);
                      }).SetTarget(*this);
}

void DailyQuestView::FillBar(float value) {
    // Sets the amount at once and leaves barTarget_ and any running fill as they are.
    if (auto* bar = _barFillImage.get()) bar->SetFillAmount(value);
}

void DailyQuestView::SetTimeLeftText(const std::string& text) { SetLabel(_timeLeftText, text); }

void DailyQuestView::OnDestroy() {
    _fillBarTweenId.Kill();
    BaseView::OnDestroy();
}

void DailyQuestView::DeclareFields(Host::TypeBuilder<DailyQuestView>& builder) {
    builder.Field("_questRowRoot", &DailyQuestView::_questRowRoot)
        .Field("_questRowTemplate", &DailyQuestView::_questRowTemplate)
        .Field("_pointsRoot", &DailyQuestView::_pointsRoot)
        .Field("_rewardButtonTemplate", &DailyQuestView::_rewardButtonTemplate)
        .Field("_timeLeftText", &DailyQuestView::_timeLeftText)
        .Field("_currentPointText", &DailyQuestView::_currentPointText)
        .Field("_barFillImage", &DailyQuestView::_barFillImage)
        .Field("fillTime", &DailyQuestView::fillTime);
}

// ---- DailyQuestPresenter ----

DailyQuestPresenter::DailyQuestPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                                         DailyQuestManager& manager, LootFactory& lootFactory, MissionScreenServices services)
    : BaseViewPresenter(scenePresenter, transform), questManager(manager), _lootFactory(lootFactory), _services(std::move(services)) {}

// The pending countdown call captures this, so it must not outlive the presenter, even if OnHide
// never ran.
DailyQuestPresenter::~DailyQuestPresenter() { _updateTimeCor.Kill(); }

void DailyQuestPresenter::AddViews() { dailyQuestView = AddView<DailyQuestView>(true); }

void DailyQuestPresenter::OnShow() {
    // Both subscriptions are made before RefreshQuestCondition, so an event raised during that
    // call is already heard. They last until OnHide.
    _rewardListener = questManager.OnReward.Subscribe([this](PointReward& reward) { OnReachReward(reward); });
    // A new day while the tab is open: the rows of yesterday's quests are drawn again.
    _dayListener = questManager.OnDayRenewed.Subscribe([this] {
        RefreshRewardPointView();
        RefreshRows();
    });
    _services.ShowPlayerFigure(false);
    _services.ShowHomeBackground();
    // Conditions are brought up to date before anything is drawn, because the rows and the point
    // bar read the manager's present state.
    questManager.RefreshQuestCondition();
    RefreshRewardPointView();
    RefreshRows();
    UpdateTimeLeft();
    ScheduleTimeLeft();
}

void DailyQuestPresenter::OnHide() {
    // Undoes what OnShow started: without this the hidden tab would go on counting and redrawing
    // itself on manager events.
    _updateTimeCor.Kill();
    _rewardListener.Unsubscribe();
    _dayListener.Unsubscribe();
    ServiceLocator::ValidateAllNotify();
}

void DailyQuestPresenter::ScheduleTimeLeft() {
    // Each call runs once and books the next from inside itself, one second later. Stopping the
    // old one first means that calling this again never leaves two countdowns running.
    _updateTimeCor.Kill();
    _updateTimeCor = Host::Tweens::DelayedCall(1.f, [this] {
        UpdateTimeLeft();
        ScheduleTimeLeft();
    });
}

void DailyQuestPresenter::UpdateTimeLeft() {
    // The remaining time is worked out from EndDateTime on each tick, not counted down, so a late
    // or skipped tick adds no error.
    if (dailyQuestView)
        dailyQuestView->SetTimeLeftText(DailyQuestTimeLeftText(questManager.EndDateTime, Tallowpine::Util::DateTimeExtension::UtcNow()));
}

// Only the points area is redrawn here; OnClaimReward redraws the rows itself once the claim is
// done.
void DailyQuestPresenter::OnReachReward(PointReward&) { RefreshRewardPointView(); }

void DailyQuestPresenter::FillRewardSlot(GeneralItemIconSlot& slot, const LootPtr& loot, float levelBonus) const {
    // Pooled slots still carry their last item, so the slot is reset even when there is no loot to
    // put in it.
    slot.Reset();
    if (!loot) return;
    // Starts as the unadjusted loot. If the level adjustment throws out_of_range the assignment
    // never happens, and the player sees this version while the error goes to the log.
    LootPtr shown = loot;
    try {
        shown = ModifyLootToPlayerLevel(loot, levelBonus, _services.PlayerLevel());
    } catch (const std::out_of_range& error) {
        Host::Log::Error(std::string("A daily quest reward is shown unadjusted: ") + error.what());
    }
    if (shown) _services.FillIconSlot(slot, *shown);
}

void DailyQuestPresenter::RefreshRewardPointView() {
    if (!dailyQuestView) return;
    const auto& rewards = questManager.PointController().ActivePointRewards();
    // Buttons are matched to rewards by index. The pool can return fewer buttons than asked for,
    // so the loop below is bounded by both lists.
    const std::vector<PointRewardButton*> buttons = dailyQuestView->PoolRewardsPoint(static_cast<int>(rewards.size()));
    const int point = questManager.CurrentPoint();
    dailyQuestView->SetPoint(point);
    dailyQuestView->SetBarProgress(questManager.CurrentProgress());
    for (std::size_t i = 0; i < rewards.size() && i < buttons.size(); ++i) {
        const PointReward* reward = rewards[i];
        PointRewardButton* button = buttons[i];
        if (!reward || !reward->Data) continue;
        if (auto* slot = button->iconSlot.get()) FillRewardSlot(*slot, reward->Loot, reward->Data->LevelBonus);
        button->SetPoint(reward->Data->Point);
        // Reaching the exact amount is enough: with 40 points the button for 40 is covered and the
        // one for 60 is not.
        button->SetActiveOverlay(point >= reward->Data->Point);
    }
}

void DailyQuestPresenter::RefreshRows() {
    if (!dailyQuestView) return;
    // Rows are filled in the order this list gives. A pooled row may have shown another quest
    // before, so each pass sets every text, button state and callback anew.
    const std::vector<DailyQuest*> quests = OrderDailyQuestRows(questManager);
    const std::vector<QuestRow*> rows = dailyQuestView->PoolQuestRows(static_cast<int>(quests.size()));
    for (std::size_t i = 0; i < quests.size() && i < rows.size(); ++i) {
        DailyQuest& quest = *quests[i];
        QuestRow& row = *rows[i];
        const DailyQuestData& data = quest.Data();
        const QuestRowState state = DailyQuestRowState(quest);
        // The row keeps the id and not a pointer to the quest. OnClaimReward looks it up again at
        // the press, when the manager may already hold other quests.
        row.QuestId = quest.Id();
        row.SetIcon(MissionPresenterFile::SpriteKey(_services.QuestIcon(data.QuestIcon)));
        row.SetQuestName(ServiceLocatorUtils::Localize(data.QuestName));
        row.SetPointText(data.Point);
        // The text gets two arguments: the goal cut to a whole number, then the localized
        // difficulty name, which is the same for each row.
        row.SetQuestDescription(Tallowpine::Util::Format(ServiceLocatorUtils::Localize(data.Description), static_cast<int>(data.TrackerValue),
                                                         ServiceLocatorUtils::Localize("Dif_Normal")));
        row.SetQuestProgress(quest.CurrentValue(), data.TrackerValue);
        row.SetActiveProgressBar(true);
        row.SetActiveRewardGroup(state.rewardGroup);
        row.SetActiveClaimButton(state.claimButton);
        row.SetActiveGoButton(state.goButton);
        row.OnClaimReward = [this](QuestRow& claimed) { OnClaimReward(claimed); };
        // The target is copied into the callback, so a later press does not depend on the quest
        // data still being there.
        row.OnGoLink = [this, redirect = data.RedirectTo] { RedirectToMenuScene(redirect); };
        if (!state.rewardIcons) {
            // Asking for zero slots puts away icons left from the quest this row showed before.
            row.PoolSlots(0);
            continue;
        }
        const std::vector<GeneralItemIconSlot*> slots = row.PoolSlots(static_cast<int>(data.LootParams.size()));
        // Loot is created afresh from the parameters just for display; the claim itself goes
        // through the manager.
        for (std::size_t k = 0; k < slots.size(); ++k) FillRewardSlot(*slots[k], _lootFactory.CreateLoot(data.LootParams[k]), data.LevelBonus);
    }
}

void DailyQuestPresenter::OnClaimReward(QuestRow& row) {
    DailyQuest* quest = questManager.FindQuest(row.QuestId);
    // The row's controls go off before the claim starts; RefreshRows then sets them again from the
    // quest's new state.
    if (auto* group = row._rewardGroup.get()) group->SetActive(false);
    row.SetActiveClaimButton(false);
    row.SetActiveGoButton(false);
    // A row drawn before the day renewed names a quest of today that may not be claimable.
    if (quest && quest->IsClaimable() && !quest->IsClaim) questManager.ClaimQuest(*quest);
    RefreshRewardPointView();
    // The redraw follows the claim so that it shows the result, and the save comes last so that it
    // includes it. Both also run when nothing could be claimed, which replaces an outdated row
    // with the current one.
    RefreshRows();
    ServiceLocator::ValidateAllNotify();
    _services.SaveGame();
}

// The qualified name picks the free function; the bare name would find this method first.
void DailyQuestPresenter::RedirectToMenuScene(const std::string& scene) { Quests::RedirectToMenuScene(_services.Redirects, scene); }

// ---- MissionPresenter ----

MissionPresenter::MissionPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                   Host::Transform& transform,
                                   std::shared_ptr<AchievementPresenter> achievementPresenter,
                                   std::shared_ptr<DailyQuestPresenter> dailyQuestPresenter,
                                   MissionScreenServices services)
    : BaseViewPresenter(scenePresenter, transform),
      _achievementPresenter(std::move(achievementPresenter)),
      _dailyQuestPresenter(std::move(dailyQuestPresenter)),
      _services(std::move(services)) {
    RequireHooks(_services, "MissionScreenServices");
}

void MissionPresenter::AddViews() {
    view = AddView<MissionView>(true);
    if (!view) return;
    // These callbacks complete the path of a tab press: button, click method of the view, switch
    // method here, child presenters.
    view->OnClickAchievements = [this] { SwitchToAchievement(); };
    view->OnClickDailyQuest = [this] { SwitchToDailyQuest(); };
}

void MissionPresenter::AddChildren() {
    // Either child may be absent. Its tab can still be pressed, but the switch methods then only
    // act on the other one.
    if (_achievementPresenter) AddChild(_achievementPresenter, false);
    if (_dailyQuestPresenter) AddChild(_dailyQuestPresenter, false);
}

void MissionPresenter::SwitchToDailyQuest() {
    // The daily tab is shown before the achievements are hidden, while SwitchToAchievement hides
    // it before showing them; in both directions the daily presenter acts first.
    if (_dailyQuestPresenter) _dailyQuestPresenter->Show();
    if (_achievementPresenter) _achievementPresenter->Hide();
}

void MissionPresenter::SwitchToAchievement() {
    if (_dailyQuestPresenter) _dailyQuestPresenter->Hide();
    if (_achievementPresenter) _achievementPresenter->Show();
}

void MissionPresenter::OnShow() {
    _services.ShowTopBar(ServiceLocatorUtils::Localize("Mission"));
    ServiceLocator::ValidateAllNotify();
    // Showing the screen through the presenter lands on the daily quests whichever tab was last
    // used, and sets lastTabIndex back to 0.
    if (view) view->ClickDailyQuest();
}

// ---- QuestLink ----

void QuestLink::GoToAdventure() {
    const Places& p = places;
    // Adventure and inventory have no lock to check, unlike the arena and the black market below,
    // so they open directly.
    p.pressAdventure();
}

void QuestLink::GoToInventory() {
    const Places& p = places;
    p.pressInventory();
}

void QuestLink::GoToArena() {
    const Places& p = places;
    // With the arena locked the player gets the notice under this key and lands on the mission
    // screen; pressArena is not called.
    MissionPresenterFile::OpenOrTellLocked(p, p.arenaUnlocked, p.pressArena, "Noti_CannotUnlockArena");
}

void QuestLink::GoToBlackMarket() {
    const Places& p = places;
    MissionPresenterFile::OpenOrTellLocked(p, p.blackMarketUnlocked, p.openBlackMarket, "Locked");
}

}  // namespace Framework::Quests

// The macros stand outside the namespace and so use full names. The second argument is the direct
// base: BaseView for the two views, Behaviour for the smaller parts. Presenters are built through
// their constructors and are not registered here.
HOST_REGISTER_TYPE(Framework::Quests::MissionView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::DailyQuestView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::QuestRow, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::PointRewardButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::QuestLink, Host::Behaviour);
