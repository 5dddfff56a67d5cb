/*
 * Draws the achievement screen: a category list of series with claimable rewards, an animated rank
 * bar and a pop-up of the rank tiers. AchievementPresenter creates the three views, hands them the
 * database lists and service hooks, and subscribes to events while shown. Picking a category makes
 * AchievementView fetch its series and pass them to the scroll list, whose cells read the icon and
 * slot functions from a shared context. That context must be filled before the cells are updated.
 * Cells and the rank bar also follow value trackers directly, so progress moves without rebuilding
 * the list.
 */
#include "game/features/quests/AchievementScreens.h"

#include "game/core/HookWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/ui/ModalDialogManager.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/features/quests/StatisticTrackers.h"
#include "host/core/TypeRegistry.h"
#include "host/prefs/Preferences.h"

namespace Framework::Quests {

using Tallowpine::Util::Format;

namespace AchievementScreensText {

// The value is written only after a successful parse; text that is no number gives false and
// leaves it as it was.
bool ParseNumber(const std::string& text, float& value) {
    try {
        value = ParseStatisticFloat(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// A label missing from the layout is skipped, so the cells can be used with parts left out;
// SetActive does the same for objects.
void SetText(const Host::Handle<Host::UI::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->SetText(text);
}

void SetActive(const Host::Handle<Host::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

// Twice the cell container's distance from the list's centre: the width the cells span.
float ContentWidthOf(const Host::Transform& container) { return 2.f * std::abs(container.localPosition().x); }

}  // namespace AchievementScreensText

// ---- one series ----

void AchievementCell::Awake() {
    if (auto* button = claimRewardButton.get())
        KeepListener(button->onClick.AddListener([this] { OnClickClaim(); }));
}

// Binds the cell to another series, or to none. Cells are updated with new data over their life,
// so everything tied to the former series is replaced here.
void AchievementCell::UpdateContent(AchievementSeries* const& series) {
    AutoResizeVerticalScrollCell::UpdateContent(series);
    series_ = series;
    tier_ = series ? series->CurrentRewardAchievement() : nullptr;
    // Dropped before the early return: otherwise a cell emptied or given another series would
    // still redraw on the old tracker's changes.
    trackerListener_.Unsubscribe();
    if (!series_ || !tier_) return;
    AchievementScreensText::SetText(title, series_->NextRewardAchievementName());
    AchievementScreensText::SetText(message, tier_->Description());
    if (auto* icon = Icon.get()) {
        const auto& getter = context().GetAchievementIcon;
        // With no getter set the sprite key is cleared, so the icon of the former series doesn't
        // stay.
        icon->sprite = getter ? AchievementSpriteKey(getter(tier_->IconKey())) : std::string();
    }
    UpdateProgressAndReward();
    // Only a FloatValueTracker gives live updates. With another kind of tracker the cell changes
    // when its content is set again or a reward is claimed.
    if (auto* tracker = dynamic_cast<FloatValueTracker*>(series_->Tracker.get()))
        trackerListener_ = tracker->OnValueChange.Subscribe([this](float) { UpdateProgressAndReward(); });
}

// Redraws the parts that change with progress; it runs from UpdateContent and then on each tracker
// change.
void AchievementCell::UpdateProgressAndReward() {
    if (!series_ || !tier_) return;
    const std::string detail = tier_->DetailProgressDesc();
    float fill = 0.f;
    // A tier with its own detail text shows that alone and leaves the bar empty, because fill
    // stays 0.
    if (!detail.empty()) {
        AchievementScreensText::SetText(progressText, detail);
    } else {
        const std::string current = tier_->CurrentProgressDesc();
        const std::string condition = tier_->ConditionDesc();
        AchievementScreensText::SetText(progressText, Format("{0}/{1}", current, condition));
        float now = 0.f, goal = 0.f;
        // "3" and "10" fill the bar to 0.3, and "12" and "10" are held at 1. A goal of 0 would
        // divide by zero, so it counts as full once the value is at least 0. If either text is no
        // number, the bar stays empty.
        if (AchievementScreensText::ParseNumber(current, now) && AchievementScreensText::ParseNumber(condition, goal))
            fill = goal == 0.f ? (now >= goal ? 1.f : 0.f) : std::clamp(now / goal, 0.f, 1.f);
    }
    if (auto* bar = progressImage.get()) bar->SetFillAmount(fill);

    // Completing the tiers isn't enough, the rewards must be taken too: with TotalSeriesLv at 3
    // and a reward index of 2, the reward part is still shown.
    const bool allClaimed = series_->IsComplete() && series_->AchievementRewardIndex >= series_->TotalSeriesLv;
    AchievementScreensText::SetActive(alreadyClaimRewardGO, allClaimed);
    if (auto* button = claimRewardButton.get()) button->gameObject().SetActive(!allClaimed && series_->CanReceiveRewards());
    AchievementScreensText::SetActive(RewardGO, !allClaimed);
    // Nothing is left to preview, so the next loot and points are not asked for.
    if (allClaimed) return;
    if (auto* slot = rewardSlot.get(); slot && context().ProcessIconSlot) context().ProcessIconSlot(*slot, series_->NextAchvLoot());
    AchievementScreensText::SetText(rewardPointSlot,
                                    std::to_string(series_->NextRewardLootPoints()) + " " + ServiceLocatorUtils::Localize("points"));
}

// A refused claim changes nothing. After a successful one the whole cell is bound again, because
// title, tier and reward now belong to the next step of the series.
void AchievementCell::OnClickClaim() {
    if (!series_ || !series_->TryGetAchievementRewards()) return;
    // UpdateContent takes its argument by reference and writes series_, so a local copy is passed
    // in place of the member itself.
    AchievementSeries* series = series_;
    UpdateContent(series);
}

void AchievementCell::DeclareFields(Host::TypeBuilder<AchievementCell>& builder) {
    builder.Field("title", &AchievementCell::title)
        .Field("message", &AchievementCell::message)
        .Field("progressText", &AchievementCell::progressText)
        .Field("progressImage", &AchievementCell::progressImage)
        .Field("Icon", &AchievementCell::Icon)
        .Field("claimRewardButton", &AchievementCell::claimRewardButton)
        .Field("alreadyClaimRewardGO", &AchievementCell::alreadyClaimRewardGO)
        .Field("RewardGO", &AchievementCell::RewardGO)
        .Field("rewardSlot", &AchievementCell::rewardSlot)
        .Field("rewardPointSlot", &AchievementCell::rewardPointSlot);
}

// The list's cells are copies of a template in the layout.
void AchievementScrollViews::DeclareFields(Host::TypeBuilder<AchievementScrollViews>& builder) {
    using L = AchievementScrollViews;
    builder.Field<Host::Handle<Host::GameObject>>("cellTemplate", &L::cellTemplate)
        .Field<Host::Handle<Host::Transform>>("cellContainer", &L::cellContainer)
        .Field<float>("cellInterval", &L::cellInterval)
        .Field<float>("scrollOffset", &L::scrollOffset);
}

void AchievementTierScrollViews::DeclareFields(Host::TypeBuilder<AchievementTierScrollViews>& builder) {
    using L = AchievementTierScrollViews;
    builder.Field<Host::Handle<Host::GameObject>>("cellTemplate", &L::cellTemplate)
        .Field<Host::Handle<Host::Transform>>("cellContainer", &L::cellContainer)
        .Field<float>("cellInterval", &L::cellInterval)
        .Field<float>("scrollOffset", &L::scrollOffset);
}

void AchievementScrollViews::UpdateData(const std::vector<AchievementSeries*>& series, AchievementSlotFiller filler,
                                        AchievementIconGetter icons) {
    // The context is filled before UpdateContents, since the cells read the icon getter and slot
    // filler from it while they update.
    context().ProcessIconSlot = std::move(filler);
    context().GetAchievementIcon = std::move(icons);
    const Host::Transform& container = cellContainer ? *cellContainer.get() : transform();
    context().ContentBoxWidth = AchievementScreensText::ContentWidthOf(container);
    // Sorted as a copy, so the caller's list keeps its order. Higher OrderNumber comes first: 5,
    // 9, 5 becomes 9, 5, 5, with the two fives still in their given order.
    std::vector<AchievementSeries*> ordered = series;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const AchievementSeries* a, const AchievementSeries* b) { return a->OrderNumber() > b->OrderNumber(); });
    // Counted before the move below, which gives the vector's contents away.
    const bool few = ordered.size() <= 2;
    UpdateContents(std::move(ordered));
    // A short list would otherwise sit in the middle of the view.
    if (few) JumpTo(3);
}

// ---- rank tiers ----

void AchievementTierCell::UpdateContent(IAchievement* const& tier) {
    AutoResizeVerticalScrollCell::UpdateContent(tier);
    if (!tier) return;
    AchievementScreensText::SetText(title, tier->Name());
    AchievementScreensText::SetText(description, tier->Description());
    // Only an AchievementRank has a rank number; for any other tier the text is cleared.
    const auto* rank = dynamic_cast<const AchievementRank*>(tier);
    AchievementScreensText::SetText(rankText, rank ? rank->RankNumber() : std::string());
    // The selected tier asks for its own picture: a key "gold" becomes "gold_glow".
    const bool selected = index() == context().SelectedIndex;
    if (auto* image = icon.get())
        image->sprite = iconGetter ? AchievementSpriteKey(iconGetter(tier->IconKey() + (selected ? "_glow" : ""))) : std::string();
    if (selected) {
        if (auto* t = title.get()) t->color = titleHighlightColor;
        if (auto* i = icon.get()) i->color = iconHighlightColor;
        if (auto* r = rankText.get()) r->color = iconHighlightColor;
        if (auto* h = highLightImage.get()) h->gameObject().SetActive(true);
        // Remembers that this cell was recoloured, so the branch below can undo it when the cell
        // is given another tier. Cells never highlighted keep the colours of the layout.
        highlighted_ = true;
    } else if (highlighted_) {
        if (auto* t = title.get()) t->color = originTitleHighlightColor;
        if (auto* i = icon.get()) i->color = originIconHighlightColor;
        if (auto* r = rankText.get()) r->color = originIconHighlightColor;
        if (auto* h = highLightImage.get()) h->gameObject().SetActive(false);
        highlighted_ = false;
    }
}

void AchievementTierCell::DeclareFields(Host::TypeBuilder<AchievementTierCell>& builder) {
    builder.Field("highLightImage", &AchievementTierCell::highLightImage)
        .Field("icon", &AchievementTierCell::icon)
        .Field("title", &AchievementTierCell::title)
        .Field("description", &AchievementTierCell::description)
        .Field("rankText", &AchievementTierCell::rankText);
}

void AchievementTierScrollViews::UpdateData(const std::vector<IAchievement*>& tiers, int selectedIndex, AchievementIconGetter icons) {
    // The getter is kept by the list and copied into the cells, because the tier cells read it
    // from themselves and not from the context.
    icons_ = std::move(icons);
    const Host::Transform& container = cellContainer ? *cellContainer.get() : transform();
    context().ContentBoxWidth = AchievementScreensText::ContentWidthOf(container);
    context().SelectedIndex = selectedIndex;
    // The first pass is there to have cells to walk over; their icon getter may still be unset at
    // this point.
    UpdateContents(tiers);
    for (const auto& cell : cells())
        if (auto* tierCell = dynamic_cast<AchievementTierCell*>(cell.get())) tierCell->iconGetter = icons_;
    UpdateContents(tiers);  // again, now that every cell has the icons
    // Indices 0 to 2 are jumped to at once; from 3 on the list scrolls to the tier.
    if (selectedIndex > 2) {
        ScrollTo(selectedIndex, 1.f);
    } else {
        JumpTo(selectedIndex);
    }
}

// ---- the category list ----

void AchievementView::Initialize() {
    BaseView::Initialize();
    Host::Transform* buttons = categoryRoot.get();
    // Buttons already collected are kept, so a second call doesn't add each of them again.
    if (!buttons || !categoryButtons.empty()) return;
    for (int i = 0; i < buttons->childCount(); ++i) {
        Host::GameObject& child = buttons->GetChild(i).gameObject();
        auto* button = child.GetComponent<Host::UI::Button>();
        // Children without a button are left out, so an index into categoryButtons counts buttons,
        // not children of the root.
        if (!button) continue;
        Host::GameObject* mark = nullptr;
        for (int k = 0; k < child.transform().childCount(); ++k)
            if (child.transform().GetChild(k).gameObject().name() == "New") mark = &child.transform().GetChild(k).gameObject();
        // The mark is null when the child has no "New" object; SetCategoryIconNew then does
        // nothing for that button. The category is filled in by SetCategoryScrollList.
        categoryButtons.push_back({button, mark, {}});
    }
}

void AchievementView::Show() {
    BaseView::Show();
    // The list is switched along with the view, here and in Hide.
    if (auto* list = achievementScrollViews.get()) list->gameObject().SetActive(true);
}

void AchievementView::Hide() {
    BaseView::Hide();
    if (auto* list = achievementScrollViews.get()) list->gameObject().SetActive(false);
}

void AchievementView::SetCategoryScrollList(const std::vector<AchievementCategory>& categories, AchievementIconGetter icons) {
    icons_ = std::move(icons);
    for (std::size_t i = 0; i < categoryButtons.size(); ++i) {
        // Button i takes category i. Buttons beyond the end of the list keep the category they
        // had.
        if (i < categories.size()) categoryButtons[i].category = categories[i];
        if (auto* button = categoryButtons[i].button.get()) {
            // Cleared first, so calling this again doesn't make one click count twice.
            button->onClick.RemoveAllListeners();
            KeepListener(button->onClick.AddListener([this, i] { OnCategoryClick(i); }));
        }
    }
}

// The index is used unchecked and has to be a valid button position. The chosen button is made
// inactive, so the open category can't be clicked again, while the others are released.
void AchievementView::OnCategoryClick(std::size_t index) {
    for (std::size_t i = 0; i < categoryButtons.size(); ++i)
        if (auto* button = categoryButtons[i].button.get()) button->SetInteractable(i != index);
    selectedCategory = categoryButtons[index].category;
    ForceRefreshScrollView();
    // Stored at each choice, so the next showing can open the same category through
    // LastSelectedTab.
    Host::Preferences::SetInt(kCategoryKey, static_cast<int>(selectedCategory));
}

int AchievementView::LastSelectedTab() const { return Host::Preferences::GetInt(kCategoryKey, 0); }

void AchievementView::SetCategoryIconNew(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(categoryButtons.size())) return;
    AchievementScreensText::SetActive(categoryButtons[static_cast<std::size_t>(index)].newImage, shown);
}

// Takes the index both as button position and as category number, so the buttons have to stand in
// the order of the enum's values.
void AchievementView::SelectCategory(int index) {
    if (categoryButtons.empty()) return;
    // A stored tab that has no button, such as -1 or 7 with five buttons, opens the first
    // category.
    if (index < 0 || index >= static_cast<int>(categoryButtons.size())) index = 0;
    OnCategoryClick(static_cast<std::size_t>(index));
    selectedCategory = static_cast<AchievementCategory>(index);
    ForceRefreshScrollView();
}

// Fetches the selected category's series again and returns to the top. Until the list and the
// category function are set it does nothing, so it can be called early.
void AchievementView::ForceRefreshScrollView() {
    AchievementScrollViews* list = achievementScrollViews.get();
    if (!list || !changeCategoryFunction) return;
    list->UpdateData(changeCategoryFunction(selectedCategory), HowToProcessIconSlot, icons_);
    list->SnapToTopCell();
}

void AchievementView::DeclareFields(Host::TypeBuilder<AchievementView>& builder) {
    builder.Field("achievementScrollViews", &AchievementView::achievementScrollViews).Field("categoryRoot", &AchievementView::categoryRoot);
}

// ---- the rank bar ----

void AchievementRankView::InitData(std::vector<AchievementRank*> tiers, AchievementIconGetter icons) {
    // The tiers are borrowed pointers and must live as long as this view uses them. Their order is
    // the rank order, as reaching one rank moves on to the next index.
    tiers_ = std::move(tiers);
    icons_ = std::move(icons);
}

Host::ListenerToken AchievementRankView::SetButtonClickAchievementTier(std::function<void()> action) {
    if (auto* button = extraTierButton.get()) {
        // Replaces whatever the button did before. The token goes back to the caller, who keeps
        // it; without a button it is an empty one.
        button->onClick.RemoveAllListeners();
        return button->onClick.AddListener(std::move(action));
    }
    return {};
}

// Sets the rank's name, icon and point goal, but leaves the numbers and bar to the caller. The
// index isn't checked here: SetProgress and UpgradeProgress do that first.
void AchievementRankView::ShowTier(int index) {
    const AchievementRank* tier = tiers_[static_cast<std::size_t>(index)];
    if (auto* t = rankTitle.get()) t->SetText(tier->Name());
    if (auto* i = rankIcon.get()) i->sprite = icons_ ? AchievementSpriteKey(icons_(tier->IconKey())) : std::string();
    currentRequirePoint = static_cast<float>(tier->Points());
    currentIndex = index;
}

void AchievementRankView::ShowNumbers() {
    if (auto* t = progressText.get())
        t->SetText(Format("{0}/{1}", static_cast<int>(currentPoint), static_cast<int>(currentRequirePoint)));
    if (auto* bar = progressImage.get())
        bar->SetFillAmount(currentRequirePoint > 0.f ? std::clamp(currentPoint / currentRequirePoint, 0.f, 1.f) : 1.f);
}

// Sets rank and points at once, without animation, and so gives UpgradeProgress its starting
// point. An index outside the tiers leaves the bar as it was.
void AchievementRankView::SetProgress(int index, float points) {
    if (index < 0 || index >= static_cast<int>(tiers_.size())) return;
    ShowTier(index);
    currentPoint = points;
    if (auto* t = progressText.get()) t->SetText(Format("{0}/{1}", points, currentRequirePoint));
    if (auto* bar = progressImage.get())
        bar->SetFillAmount(currentRequirePoint > 0.f ? std::clamp(points / currentRequirePoint, 0.f, 1.f) : 1.f);
}

void AchievementRankView::UpgradeProgress(float points) {
    // The running animation is stopped where it is; the new one starts from the points shown at
    // that moment, so the bar doesn't jump back.
    progressTween_.Kill();
    // The time grows with the distance up to a limit. At 50 points per second and a limit of 2
    // seconds, 100 to 150 takes 1 second and 100 to 400 is cut from 6 to 2. A fall in points gives
    // 0 seconds.
    const float seconds = std::clamp((points - currentPoint) / speedPointPerSecond, 0.f, maxTimeDoAnimation);
    animationSeconds_ = seconds;
    progressTween_ = Host::Tweens::To(currentPoint, points, seconds,
                                      [this](float value) {
                                          // Once the last rank is reached the index equals the
                                          // tier count, and further steps are ignored; ShowTier
                                          // must not be called with it.
                                          if (currentIndex >= static_cast<int>(tiers_.size())) return;
                                          currentPoint = value;
                                          // Goes up one rank at most in a step. With ranks at 100
                                          // and 250 points, the step that reaches 100 brings in
                                          // the second rank, and the bar goes on as "100/250".
                                          if (currentPoint >= currentRequirePoint && currentRequirePoint > 0.f) {
                                              const int next = currentIndex + 1;
                                              if (next >= static_cast<int>(tiers_.size())) {
                                                  currentIndex = next;  // every rank reached: the bar keeps its last state
                                                  return;
                                              }
                                              ShowTier(next);
                                              ShakeText();
                                              ShakeIcon();
                                          }
                                          ShowNumbers();
                                      })
                         .SetEase(Host::EaseType::OutQuad)
                         .SetTarget(*this)
                         .OnComplete([this] { animationSeconds_ = 0.f; });
}

void AchievementRankView::Punch(Host::Transform& target, Host::Tween& tween) {
    // A punch still running is ended and the scale put back, so that two quick rank changes don't
    // have two tweens scaling the same part.
    tween.Kill();
    target.SetLocalScale({1.f, 1.f, 1.f});
    const Host::Handle<Host::Transform> handle(target);
    tween = Host::Tweens::To(0.f, 1.f, 1.f,
                             [handle](float t) {
                                 // Half a sine wave: the scale goes from 1 to 1.5 at t = 0.5 and
                                 // back to 1.
                                 const float scale = 1.f + 0.5f * std::sin(std::numbers::pi_v<float> * t);
                                 if (auto* transform = handle.get()) transform->SetLocalScale({scale, scale, 1.f});
                             })
                .SetTarget(*this)
                .OnComplete([handle] {
                    // The sine of a float pi isn't exactly 0, so the end scale is set outright.
                    if (auto* transform = handle.get()) transform->SetLocalScale({1.f, 1.f, 1.f});
                });
}

void AchievementRankView::ShakeText() {
    if (auto* t = rankTitle.get()) Punch(t->transform(), titleShake_);
}

void AchievementRankView::ShakeIcon() {
    if (auto* i = rankIcon.get()) Punch(i->transform(), iconShake_);
}

void AchievementRankView::OnDestroy() {
    // The progress callback captures this, so the tweens end before the view is torn down.
    progressTween_.Kill();
    titleShake_.Kill();
    iconShake_.Kill();
    BaseView::OnDestroy();
}

void AchievementRankView::DeclareFields(Host::TypeBuilder<AchievementRankView>& builder) {
    builder.Field("extraTierButton", &AchievementRankView::extraTierButton)
        .Field("rankTitle", &AchievementRankView::rankTitle)
        .Field("rankIcon", &AchievementRankView::rankIcon)
        .Field("progressImage", &AchievementRankView::progressImage)
        .Field("progressText", &AchievementRankView::progressText)
        .Field("speedPointPerSecond", &AchievementRankView::speedPointPerSecond)
        .Field("maxTimeDoAnimation", &AchievementRankView::maxTimeDoAnimation);
}

void AchievementRankTierView::Initialize() {
    BaseView::Initialize();
    // Either button may be missing from the layout; the ones present both close the pop-up.
    for (auto* button : {CloseButton.get(), bgCloseButton.get()})
        if (button) KeepListener(button->onClick.AddListener([this] { Hide(); }));
}

void AchievementRankTierView::DeclareFields(Host::TypeBuilder<AchievementRankTierView>& builder) {
    builder.Field("scrollViews", &AchievementRankTierView::scrollViews)
        .Field("CloseButton", &AchievementRankTierView::CloseButton)
        .Field("bgCloseButton", &AchievementRankTierView::bgCloseButton);
}

// ---- the presenter ----

AchievementPresenter::AchievementPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                                           AchievementDatabase& database, AchievementScreenServices services)
    : BaseViewPresenter(scenePresenter, root), database_(database), services_(std::move(services)) {
    // Looks at the member, since the parameter has already been moved from.
    RequireHooks(services_, "AchievementScreenServices");
}

void AchievementPresenter::AddViews() {
    view_ = AddView<AchievementView>(true);
    if (view_) {
        // The return type is written out because the lambda would otherwise return a copy of the
        // list.
        view_->SetChangeCategoryFunction([this](AchievementCategory category) -> const std::vector<AchievementSeries*>& {
            return GetAchievementList(category);
        });
        view_->SetHowToProcessUIIconSlotFromLoot([this](GeneralItemIconSlot& slot, const LootPtr& loot) { ProcessIconSlotFromLoot(slot, loot); });
        view_->SetCategoryScrollList(std::vector<AchievementCategory>(std::begin(kAchievementCategories), std::end(kAchievementCategories)),
                                     services_.AchievementIcon);
    }
    rankView_ = AddView<AchievementRankView>(true);
    if (rankView_) {
        KeepListener(rankView_->SetButtonClickAchievementTier([this] { OnClickShowAchievementTier(); }));
        std::vector<AchievementRank*> ranks;
        if (database_.RankAchievementSeries)
            for (const auto& tier : database_.RankAchievementSeries->Tiers())
                if (auto* rank = dynamic_cast<AchievementRank*>(tier.get())) ranks.push_back(rank);
        rankView_->InitData(std::move(ranks), services_.AchievementIcon);
    }
    tierView_ = AddView<AchievementRankTierView>(false);
}

void AchievementPresenter::OnShow() {
    // The tier pop-up starts closed at each showing and opens only on its button.
    if (tierView_) tierView_->Hide();
    services_.ShowPlayerFigure(false);
    services_.ShowHomeBackground();
    UpdateRankPreview();
    using Finish = Tallowpine::EventSystem::Callback<AchievementSeries*, IAchievement*>;
    // Both events end in the same handler, which works out all marks anew. They are subscribed
    // before the check below, so what it raises already reaches the screen.
    acceptListener_ = Tallowpine::EventSystem::Subscription("acceptachieve", Finish::Bind<&AchievementPresenter::OnFinishAchievement>(*this));
    finishListener_ = Tallowpine::EventSystem::Subscription("finachieve", Finish::Bind<&AchievementPresenter::OnFinishAchievement>(*this));
    SelectNewAchievementTabOrDefaultTab();
    // Comes last: the rank bar then has its starting value and its listener, and points gained by
    // the check can run as an animation.
    database_.ForceCheckAllAchievementsCondition();
}

void AchievementPresenter::OnHide() {
    services_.SaveGame();
    services_.ShowPlayerFigure(true);
    // A hidden screen must not go on redrawing; OnShow subscribes again.
    pointsListener_.Unsubscribe();
    acceptListener_.Reset();
    finishListener_.Reset();
}

void AchievementPresenter::UpdateRankPreview() {
    AchievementSeries* rank = database_.RankAchievementSeries;
    if (!rankView_ || !rank) return;
    auto* points = dynamic_cast<FloatValueTracker*>(rank->Tracker.get());
    // With a tracker that holds no float the bar starts at 0 points and isn't followed further.
    rankView_->SetProgress(rank->CurrentAchievementCheckIndex, points ? points->Value() : 0.f);
    if (points) pointsListener_ = points->OnValueChange.Subscribe([this](float value) { rankView_->UpgradeProgress(value); });
}

// Updates the "New" mark of each category and returns the one to open. Later categories overwrite
// earlier ones: with rewards waiting in 1 and 3 the result is 3, and with none it is the fallback.
int AchievementPresenter::MarkNewCategories(int fallback) {
    int choice = fallback;
    for (AchievementCategory category : kAchievementCategories) {
        const int value = static_cast<int>(category);
        // A negative category has no button to mark, so it can't be chosen either.
        if (value < 0) continue;
        const auto& list = database_.GetCategory(category);
        const bool claimable = std::any_of(list.begin(), list.end(), [](const AchievementSeries* s) { return s->CanReceiveRewards(); });
        if (view_) view_->SetCategoryIconNew(value, claimable);
        if (claimable) choice = value;
    }
    return choice;
}

void AchievementPresenter::UpdateNewAchievementIcon() {
    // Only the marks matter here; the returned choice is ignored, so the player stays in the
    // category being looked at.
    MarkNewCategories(0);
    ServiceLocator::ValidateAllNotify();
    if (view_) view_->ForceRefreshScrollView();
}

void AchievementPresenter::OnFinishAchievement(AchievementSeries*, IAchievement*) { UpdateNewAchievementIcon(); }

void AchievementPresenter::SelectNewAchievementTabOrDefaultTab() {
    if (!view_) return;
    // A category with a reward waiting goes before the one last opened.
    view_->SelectCategory(MarkNewCategories(view_->LastSelectedTab()));
}

void AchievementPresenter::OnClickShowAchievementTier() {
    AchievementSeries* rank = database_.RankAchievementSeries;
    if (!tierView_ || !rank) return;
    std::vector<IAchievement*> tiers;
    // The full list of tiers is passed on, so the series' current index fits it as it stands.
    for (const auto& tier : rank->Tiers()) tiers.push_back(tier.get());
    if (auto* list = tierView_->scrollViews.get()) list->UpdateData(tiers, rank->CurrentAchievementCheckIndex, services_.AchievementIcon);
    tierView_->Show();
}

void AchievementPresenter::ProcessIconSlotFromLoot(GeneralItemIconSlot& slot, const LootPtr& loot) const {
    // Emptied first, so a slot used before doesn't keep its old item when there is no loot.
    slot.Reset();
    if (loot) services_.FillIconSlot(slot, *loot);
}

void AchievementPresenter::OnLocalizing(Tallowpine::Localization::SystemLanguage) {
    // A hidden screen needs no redraw, since OnShow selects a category and so refreshes the list.
    if (!IsShowing()) return;
    if (view_) view_->ForceRefreshScrollView();
    // The tier texts are set only when the pop-up is opened, so it is closed and shows the new
    // language the next time.
    if (tierView_) tierView_->Hide();
}

}  // namespace Framework::Quests

HOST_REGISTER_TYPE(Framework::Quests::AchievementCell, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::AchievementTierCell, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::AchievementScrollViews, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::AchievementTierScrollViews, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::AchievementView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::AchievementRankView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Quests::AchievementRankTierView, Tallowpine::UI::BaseView);
