/*
 * Shows the daily reward calendar as a page of day slots and pays the days the player takes, with
 * a second payment after a rewarded ad. The shared base dialog wires the view's buttons, refreshes
 * the calendar, paints the rewards, runs the countdown and asks for ads. Two dialogs build on it:
 * one pays through a confirmation with a plain and a doubled choice, the other claims at a single
 * tap. Which days are open or taken is held by the calendar manager, and the slots mirror it. Show
 * and Hide belong together, because one replaces the global random state and the other puts it
 * back.
 */
#include "game/data/rows/CostumeRows.h"
#include "game/features/quests/DailyRewardDialogs.h"

#include <algorithm>
#include <cstdio>

#include "framework/events/Messenger.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootKinds.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogId.h"
#include "framework/ui/DialogShell.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "framework/util/EnumNames.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/shop/IAdsManager.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Quests {

namespace DailyRewardDialogsFile {

// A handle whose object is gone or was not set is skipped, so callers can switch optional parts
// without a test of their own.
void Shown(const Host::Handle<Host::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

template <class C>
void ShownOf(const Host::Handle<C>& component, bool shown) {
    if (auto* c = component.get()) c->gameObject().SetActive(shown);
}

// The month of now in UTC, 1 to 12.
int CurrentMonth() {
    // The clock's day count is wrapped again as sys_days because year_month_day is built from that
    // type. The result therefore follows the UTC date, not the player's local one.
    const auto day = std::chrono::floor<std::chrono::days>(Tallowpine::Util::DateTimeExtension::UtcNow());
    return static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(std::chrono::sys_days(day.time_since_epoch())).month()));
}

}  // namespace DailyRewardDialogsFile

using DailyRewardDialogsFile::Shown;
using DailyRewardDialogsFile::ShownOf;

// ---- DailyRewardSlot ----

void DailyRewardSlot::Awake() {
    if (auto* b = claimButton.get()) KeepListener(b->onClick.AddListener([this] { Claim(); }));
}

void DailyRewardSlot::Claim() {
    // The action is looked up at the call, so one set after Awake works and an unset one does
    // nothing. AdRewardedCompleteHandler also calls this method directly, without a button press.
    if (const auto& action = onClickClaim.value()) action();
}

// The three states are combinations of these flags: taken shows tick and overlay, open shows the
// button and the shine, empty shows the overlay alone. IsTaken and IsOpen read the state back from
// the same objects, so another way of switching them would change the answers.
void DailyRewardSlot::SetState(bool tick, bool claim, bool overlay) {
    ShownOf(tickImage, tick);
    if (auto* b = claimButton.get()) {
        b->gameObject().SetActive(claim);
        b->SetInteractable(claim);
    }
    ShownOf(overlayImage, overlay);
    // The shine plays from its start each time it is switched on.
    if (auto* shine = shinyEffect.get()) {
        shine->SetActive(false);
        shine->SetActive(claim);
    }
}

void DailyRewardSlot::TakeSlot() { SetState(true, false, true); }
void DailyRewardSlot::OpenSlot() { SetState(false, true, false); }
void DailyRewardSlot::EmptySlot() { SetState(false, false, true); }

// A slot without a tick image does not count as taken, whatever SetState was told.
bool DailyRewardSlot::IsTaken() const {
    const auto* tick = tickImage.get();
    return tick && tick->gameObject().activeSelf();
}

bool DailyRewardSlot::IsOpen() const {
    const auto* b = claimButton.get();
    return b && b->gameObject().activeSelf() && b->interactable();
}

bool DailyRewardSlot::ShinePlaying() const {
    const auto* shine = shinyEffect.get();
    return shine && shine->activeSelf();
}

void DailyRewardSlot::SetDateText(const std::string& text) {
    if (auto* t = dayText.get()) t->SetText(text);
}

void DailyRewardSlot::SetTittleText(const std::string& text) {
    auto* t = titleText.get();
    if (!t) return;
    // The title object is switched on together with its text, so a title that starts hidden
    // appears once there is something to show.
    t->gameObject().SetActive(true);
    t->SetText(text);
}

// The names are plain strings, so renaming a member does not rename its entry here.
void DailyRewardSlot::DeclareFields(Host::TypeBuilder<DailyRewardSlot>& builder) {
    builder.Field("tickImage", &DailyRewardSlot::tickImage)
        .Field("claimButton", &DailyRewardSlot::claimButton)
        .Field("overlayImage", &DailyRewardSlot::overlayImage)
        .Field("shinyEffect", &DailyRewardSlot::shinyEffect)
        .Field("iconSlot", &DailyRewardSlot::iconSlot)
        .Field("dayText", &DailyRewardSlot::dayText)
        .Field("titleText", &DailyRewardSlot::titleText)
        .Field("highLightEffect", &DailyRewardSlot::highLightEffect)
        .Field("root", &DailyRewardSlot::root);
}

// ---- DailyRewardView ----

const std::vector<Host::Handle<DailyRewardSlot>>& DailyRewardView::Slots() {
    auto& slots = slots_.value();
    // The slots are collected on the first call and kept. An empty result is not remembered as
    // final, so the search runs again on the next call.
    if (slots.empty()) {
        Host::Transform* under = slotRoot.get();
        // Without a slot root the search covers everything under the view's own object. The order
        // of the result is the order of the days: index 0 stands for day 1.
        const Host::GameObject& owner = under ? under->gameObject() : gameObject();
        for (DailyRewardSlot* slot : owner.GetComponentsInChildren<DailyRewardSlot>(true)) slots.emplace_back(slot);
    }
    return slots;
}

Host::ListenerToken DailyRewardView::SetCloseButton(std::function<void()> action) {
    if (auto* b = closeButton.get()) {
        // Old listeners are removed first, so setting the action again replaces it instead of
        // running both. The caller gets the token of the new listener, or an empty one when there
        // is no button.
        b->onClick.RemoveAllListeners();
        return b->onClick.AddListener(std::move(action));
    }
    return {};
}

Host::ListenerToken DailyRewardView::SetX2ButtonCallback(std::function<void()> action) {
    if (auto* b = x2Button.get()) {
        b->onClick.RemoveAllListeners();
        return b->onClick.AddListener(std::move(action));
    }
    return {};
}

void DailyRewardView::SetActiveX2Button(bool active) { ShownOf(x2Button, active); }
void DailyRewardView::SetActiveEffect(bool active) { ShownOf(todayEffect, active); }

// Days count from 1, and a day outside the page is moved to the nearest end with a warning. With
// 28 slots, day 0 gives the first slot and day 30 the slot of day 28. Null comes back when the
// page has no slots or the slot's object is gone, so callers still test the result.
DailyRewardSlot* DailyRewardView::GetRewardSlot(int day) {
    const auto& slots = Slots();
    if (slots.empty()) return nullptr;
    if (day < 1) {
        Host::Log::Warning("negative date");
        return slots.front().get();
    }
    if (day > static_cast<int>(slots.size())) {
        Host::Log::Warning("Out of bound date");
        return slots.back().get();
    }
    return slots[static_cast<std::size_t>(day - 1)].get();
}

DailyRewardSlot* DailyRewardView::LastRewardSlot() {
    const auto& slots = Slots();
    return slots.empty() ? nullptr : slots.back().get();
}

void DailyRewardView::SetTodayEffectPosition(Host::Transform& anchor) {
    if (auto* effect = todayEffect.get()) {
        // The parent is changed first because the local position is measured from it; zero then
        // puts the effect exactly on the anchor.
        effect->SetParent(&anchor);
        effect->SetLocalPosition({0.f, 0.f, 0.f});
    }
    // Switched on here and off again in the dialog's Hide.
    Shown(highlightGraphic, true);
}

void DailyRewardView::SetHighlightForDaySeven(bool stretched) {
    auto* effect = todayEffect.get();
    if (!effect) return;
    Host::Vector3 scale = effect->localScale();
    // The same effect object moves from day to day, so the width is set back to 1 for an ordinary
    // day. The y and z scales keep their values.
    scale.x = stretched ? kDaySevenStretch : 1.f;
    effect->SetLocalScale(scale);
}

void DailyRewardView::UpdateTime(std::chrono::seconds span) {
    auto* label = waitNextDayTime.get();
    if (!label) return;
    const long long s = std::max<long long>(span.count(), 0);
    char text[24];
    // Hours wrap at 24 and whole days are not shown: 90061 seconds, which is 25:01:01, reads
    // 01:01:01. A negative span was raised to zero above.
    std::snprintf(text, sizeof text, " %02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
    label->SetText(text);
}

void DailyRewardView::TryGoBack() { Tallowpine::UI::TransitionMap::TryGoBack(); }

void DailyRewardView::DeclareFields(Host::TypeBuilder<DailyRewardView>& builder) {
    builder.Field("closeButton", &DailyRewardView::closeButton)
        .Field("x2Button", &DailyRewardView::x2Button)
        .Field("todayEffect", &DailyRewardView::todayEffect)
        .Field("waitNextDayTime", &DailyRewardView::waitNextDayTime)
        .Field("highlightGraphic", &DailyRewardView::highlightGraphic)
        .Field("slotRoot", &DailyRewardView::slotRoot);
}

// ---- the shared dialog ----

void DailyRewardDialogBase::Awake() {
    SimpleAnimModalDialog::Awake();
    DailyRewardView* shown = view.get();
    if (!shown) return;
    KeepListener(shown->SetCloseButton([this] {
        // The view is fetched again at the press instead of being captured, so a press after the
        // view is gone does nothing.
        if (auto* v = view.get()) v->TryGoBack();
    }));
    const auto& slots = shown->Slots();
    // The index counts from 0 and the days from 1, so the slot at index 4 is day 5. The handlers
    // below receive the index and add 1 where they need the day.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (auto* slot = slots[i].get()) slot->SetOnClickClaimAction([this, i] { OnSlotClaim(static_cast<int>(i)); });
    KeepListener(shown->SetX2ButtonCallback([this] { OnX2Button(); }));
}

void DailyRewardDialogBase::Show() {
    // Random previews repeat within a month; the rest of the game's rolls resume where they were.
    keptRandom_ = Host::Random::state();
    // The old state must be saved before this line overwrites it. The seed is the month number
    // alone, so March gives 3 in whichever year it is.
    Host::Random::InitState(DailyRewardDialogsFile::CurrentMonth());
    SimpleAnimModalDialog::Show();
    // Runs after the seeding, so rolls made during the calculation draw from the month's sequence.
    // It also comes before the derived Show methods read the calendar.
    if (DailyRewardManager* calendar = services_.calendar) calendar->CalculateDailyReward();
}

void DailyRewardDialogBase::Hide() {
    SimpleAnimModalDialog::Hide();
    // A pending ad request ends with the dialog, so an ad that completes afterwards pays nothing
    // through it.
    DropAd();
    ServiceLocator::ValidateAllNotify();
    services_.SaveGame();
    // The kept state is emptied once restored. A second Hide, or OnDestroy after a Hide, then
    // finds nothing and leaves later random rolls alone.
    if (auto& kept = keptRandom_.value()) {
        Host::Random::setState(*kept);
        kept.reset();
    }
    if (auto* v = view.get()) Shown(v->highlightGraphic, false);
}

// The dialog goes back to the pool instead of being destroyed, so its members can carry values
// into the next opening. Show therefore has to set up whatever it relies on.
void DailyRewardDialogBase::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void DailyRewardDialogBase::OnDestroy() {
    DropAd();
    // Covers a dialog destroyed while still open: without this the rest of the game would go on
    // rolling from the month's seed.
    if (auto& kept = keptRandom_.value()) {
        Host::Random::setState(*kept);
        kept.reset();
    }
}

void DailyRewardDialogBase::Update() {
    SimpleAnimModalDialog::Update();
    if (auto* v = view.get()) v->UpdateTime(TimeLeft());
}

// Counts down to the next change of the calendar: one day after today's reward became ready, or
// the reset day when there is no reward for today. A reward ready at 00:00 and looked at at 21:30
// leaves 2:30:00.
std::chrono::seconds DailyRewardDialogBase::TimeLeft() const {
    DailyRewardManager* calendar = services_.calendar;
    if (!calendar) return std::chrono::seconds::zero();
    const DateTime now = Tallowpine::Util::DateTimeExtension::UtcNow();
    DateTime until{};
    if (RewardDataRuntime* today = calendar->GetTodayReward()) {
        until = today->ReadyTakenBy() + std::chrono::days(1);
    } else {
        // A reset at the far end of time is no reset.
        const auto year = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(calendar->resetDay)).year();
        const auto maxYear = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(Tallowpine::Util::DateTimeExtension::MaxValue())).year();
        // Only the years are compared, so a reset day need not equal the clock's maximum exactly
        // to count as no reset.
        if (year == maxYear) return std::chrono::seconds::zero();
        until = calendar->resetDay;
    }
    // The difference is rounded down to whole seconds and then held at zero: a moment 0.4 seconds
    // past the end floors to -1 and is returned as 0.
    return std::max(std::chrono::floor<std::chrono::seconds>(until - now), std::chrono::seconds::zero());
}

int DailyRewardDialogBase::OpenDays() const {
    DailyRewardManager* calendar = services_.calendar;
    if (!calendar) return 0;
    // Turns the index of the last day that can be taken into a count of days: index 4 means 5 open
    // days, and -1 means none. The clamp keeps the count within one month's page.
    return std::clamp(calendar->IndexOfLastRewardCanBeTaken() + 1, 0, DailyRewardManager::MaxMonthlyRewards);
}

void DailyRewardDialogBase::Grant(const LootPtr& loot) {
    if (!loot) return;
    // Without a handler the loot is still queued, but nothing has been applied to the player here.
    if (LootHandler* handler = services_.lootHandler) handler->HandleLoot(*loot);
    services_.QueueLoot(loot);
}

void DailyRewardDialogBase::SubscribeAd(std::function<void()> onComplete) {
    IAdsManager* ads = services_.ads;
    // When no ad is ready the request ends silently: onComplete is not run and nothing is
    // subscribed.
    if (!ads || !ads->IsRewardedAdReady()) return;
    // One pending ask: a completion pays once, and an ad that never starts leaves nothing waiting.
    adSubscription_ = ads->RewardedAdCompleted.Subscribe([this, onComplete = std::move(onComplete)] {
        DropAd();
        onComplete();
    });
    // The subscription is made before the ad is started, so a completion raised during this call
    // is not missed.
    if (!ads->TryShowRewardedAd(DailyRewardModalDialogV2::kPlacement)) DropAd();
}

// Paints what each day contains: number, icon, title and highlight. Whether a day is open or taken
// is not touched here; that is set through the slot states, so the two can be refreshed apart.
void DailyRewardDialogBase::ResetViewRewards() {
    DailyRewardManager* calendar = services_.calendar;
    DailyRewardView* shown = view.get();
    if (!calendar || !shown) return;
    for (RewardDataRuntime& day : calendar->rewards) {
        DailyRewardSlot* slot = shown->GetRewardSlot(day.Day);
        if (!slot) continue;
        slot->SetDateText(std::to_string(day.Day));
        GeneralItemIconSlot* icon = slot->iconSlot.get();
        if (icon) icon->Reset();
        // Switched off for each day first, since a repaint may find it on from an earlier reward;
        // the Item case below turns it on again.
        Shown(slot->highLightEffect, false);
        const LootPtr& loot = day.lootReward;
        if (loot && icon) {
            switch (loot->LootType()) {
                case Data::LootType::Item:
                    services_.PreviewItem(*icon, *loot);
                    Shown(slot->highLightEffect, true);
                    break;
                case Data::LootType::Chest: {
                    const auto* chest = dynamic_cast<const ChestLoot*>(loot.get());
                    // A chest is treated as a costume chest by its first entry alone. An empty
                    // chest, or one that starts with another kind of loot, falls through to the
                    // plain icon without a title.
                    const auto* costume = chest && !chest->Loots.empty() ? dynamic_cast<const Progression::CostumeLoot*>(chest->Loots.front().get()) : nullptr;
                    if (costume && costume->Costume) {
                        const bool weapon = Data::EnumCollection::IsWeaponType(costume->Costume->ItemType);
                        // The localized sentence is itself a format text, and the localized tier
                        // name is filled into it.
                        slot->SetTittleText(Tallowpine::Util::Format(
                            ServiceLocatorUtils::Localize(weapon ? "RandomTierWeaponCostume_Desc" : "RandomTierArmorCostume_Desc"),
                            ServiceLocatorUtils::Localize("IR_Legendary")));
                    }
                    // The icon is made from the chest itself, not from the costume found inside
                    // it.
                    services_.FillIconSlot(*icon, *loot);
                    break;
                }
                case Data::LootType::Material:
                    services_.FillIconSlot(*icon, *loot);
                    slot->SetTittleText(services_.MaterialName(*loot));
                    break;
                case Data::LootType::Currency: {
                    services_.FillIconSlot(*icon, *loot);
                    // The text key is put together from the enum's name, so Gold looks up
                    // Currency_Gold_Name. Renaming an enum value would need the matching text key
                    // to change too.
                    if (const auto* currency = dynamic_cast<const CurrencyLoot*>(loot.get()))
                        slot->SetTittleText(ServiceLocatorUtils::Localize(std::string("Currency_") + Tallowpine::Util::EnumToString(currency->currencyType) + "_Name"));
                    break;
                }
                default:
                    services_.FillIconSlot(*icon, *loot);
                    break;
            }
        }
        // Comes after the switch so that an override replaces the icon chosen there. It also
        // applies to a day without loot.
        if (day.OverrideIcon && icon) icon->SetIcon(day.OverrideIcon->atlasTag() + "/" + day.OverrideIcon->name());
    }
}

void DailyRewardDialogBase::DeclareFields(Host::TypeBuilder<DailyRewardDialogBase>& builder) { builder.Field("view", &DailyRewardDialogBase::view); }

// ---- the main page's dialog ----

void DailyRewardModalDialogV2::Show() {
    // The base goes first because it recalculates the calendar that ResetView reads.
    DailyRewardDialogBase::Show();
    ResetView();
}

// Rebuilds the page from the calendar and picks the first open day as the selected one. With 5
// open days of which 1 to 3 are taken, days 4 and 5 can be claimed, day 6 and later are empty, and
// day 4 gets the effect and the selection.
void DailyRewardModalDialogV2::ResetView() {
    DailyRewardManager* calendar = services_.calendar;
    DailyRewardView* shown = view.get();
    if (!calendar || !shown) return;
    const int n = OpenDays();
    selectedReward = nullptr;
    bool anyOpen = false;
    for (RewardDataRuntime& day : calendar->rewards) {
        DailyRewardSlot* slot = shown->GetRewardSlot(day.Day);
        if (!slot) continue;
        // This test comes before IsTaken, so a day past the open range shows as empty even if it
        // is marked taken.
        if (day.Day > n) {
            slot->EmptySlot();
        } else if (day.IsTaken()) {
            slot->TakeSlot();
        } else {
            slot->OpenSlot();
            if (!anyOpen) {
                anyOpen = true;
                selectedReward = &day;
                // A slot without its own root object serves as the anchor itself.
                if (Host::Transform* anchor = slot->root ? slot->root.get() : &slot->transform()) shown->SetTodayEffectPosition(*anchor);
                // Every seventh day gets the stretched effect, that is 7, 14, 21 and 28, and so
                // does a day beyond the monthly maximum.
                shown->SetHighlightForDaySeven(day.Day % 7 == 0 || day.Day > DailyRewardManager::MaxMonthlyRewards);
            }
        }
    }
    // With no open day left, both the effect and the doubling button are hidden, and
    // selectedReward stays null from the reset above.
    shown->SetActiveEffect(anyOpen);
    shown->SetActiveX2Button(anyOpen);
    ResetViewRewards();
}

// Pays nothing yet: it remembers the day and opens the confirmation, whose two answers lead to
// TakeQueueReward directly or by way of an ad. An index for which the calendar returns no reward
// is ignored.
void DailyRewardModalDialogV2::ClaimReward(int index) {
    DailyRewardManager* calendar = services_.calendar;
    RewardDataRuntime* day = calendar ? calendar->FindRewardAt(index) : nullptr;
    if (!day) return;
    selectedReward = day;
    services_.ShowCollectX2(
        day->lootReward, [this] { TakeQueueReward(); }, [this] { AskForAd(); });
}

void DailyRewardModalDialogV2::ClaimUnavailableReward() {
    // Uses the day chosen by ResetView or by the last claim and takes the same route through the
    // confirmation. The subtraction turns the day number back into an index.
    if (RewardDataRuntime* day = selectedReward) ClaimReward(day->Day - 1);
}

void DailyRewardModalDialogV2::AskForAd() { SubscribeAd([this] { WatchAdsSuccess(); }); }

void DailyRewardModalDialogV2::WatchAdsSuccess() {
    // The flag carries the doubling into TakeQueueReward, which reads and clears it at once.
    isWatchAdsComplete = true;
    TakeQueueReward();
}

void DailyRewardModalDialogV2::TakeQueueReward() {
    const bool doubled = isWatchAdsComplete;
    // Cleared before the early return below, so an ad whose day can no longer be paid does not
    // double the next plain claim.
    isWatchAdsComplete = false;
    DailyRewardManager* calendar = services_.calendar;
    RewardDataRuntime* selected = selectedReward;
    // The day must still be open and untaken: a late ad never pays a day twice.
    if (!calendar || !selected || calendar->FindRewardAt(selected->Day - 1) != selected) return;
    Grant(selected->lootReward);
    // The day is marked as taken between the two payments, so a claim attempted during the second
    // one finds it closed.
    selected->SetTaken(true);
    if (doubled) {
        Grant(selected->lootReward);
        Tallowpine::EventSystem::Messenger::Broadcast<std::string, std::string>("ad_reward_claim", "DailyReward", "DailyReward");
    }
    // Repaints the page and moves the selection to the next open day, if there is one.
    ResetView();
}

// ---- the one-tap variant ----

void DailyRewardModalDialog::Show() {
    DailyRewardDialogBase::Show();
    DailyRewardManager* calendar = services_.calendar;
    DailyRewardView* shown = view.get();
    if (!calendar || !shown) return;
    todayReward = calendar->GetTodayReward();
    // Here the button depends on whether today's reward was received, while the other dialog shows
    // it as long as some day is open.
    shown->SetActiveX2Button(!calendar->IsReceiveRewardToday());
    if (RewardDataRuntime* today = todayReward) {
        if (DailyRewardSlot* slot = shown->GetRewardSlot(today->Day)) {
            shown->SetTodayEffectPosition(slot->root ? *slot->root.get() : slot->transform());
            shown->SetHighlightForDaySeven(today->Day % 7 == 0 || today->Day > DailyRewardManager::MaxMonthlyRewards);
        }
    }
    const int n = OpenDays();
    for (RewardDataRuntime& day : calendar->rewards) {
        DailyRewardSlot* slot = shown->GetRewardSlot(day.Day);
        if (!slot) continue;
        // The same three-way choice as in ResetView, but no day is selected: each tap names its
        // own day by index.
        if (day.Day > n) slot->EmptySlot();
        else if (day.IsTaken()) slot->TakeSlot();
        else slot->OpenSlot();
    }
    ResetViewRewards();
}

void DailyRewardModalDialog::OnSlotClaim(int index) {
    DailyRewardManager* calendar = services_.calendar;
    DailyRewardView* shown = view.get();
    // The calendar decides whether the day can be claimed, and the slot is ticked only after it
    // agrees. A refused claim leaves the page as it was.
    if (!calendar || !shown || !calendar->TryClaimRewardAt(index)) return;
    if (DailyRewardSlot* slot = shown->GetRewardSlot(index + 1)) slot->TakeSlot();
    const auto& slots = shown->Slots();
    // Once every slot is ticked, the dialog is closed and opened again, so Show recalculates the
    // calendar and repaints the page. A slot whose object is gone counts as not taken and prevents
    // this.
    if (std::all_of(slots.begin(), slots.end(), [](const auto& s) { return s && s->IsTaken(); })) {
        Hide();
        Show();
    }
}

void DailyRewardModalDialog::OnX2Reward() { SubscribeAd([this] { AdRewardedCompleteHandler(); }); }

void DailyRewardModalDialog::AdRewardedCompleteHandler() {
    DailyRewardManager* calendar = services_.calendar;
    if (!calendar) return;
    if (RewardDataRuntime* today = calendar->GetTodayReward()) {
        // This is the extra payment. If the day is still untaken, the regular claim follows below,
        // so the player ends up with both; if it was claimed earlier, only the extra one is added.
        Grant(today->lootReward);
        if (!today->IsTaken())
            if (DailyRewardSlot* slot = view ? view->GetRewardSlot(today->Day) : nullptr) slot->Claim();
    }
    Tallowpine::EventSystem::Messenger::Broadcast<std::string, std::string>("ad_reward_claim", "DailyReward", "DailyReward");
    calendar->UseX2Reward();
    // The view is fetched again because the claim above may have closed and reopened the dialog.
    if (auto* v = view.get()) v->SetActiveX2Button(false);
}

// ---- the confirmation ----

void CollectDailyRewardsX2::Awake() {
    SimpleAnimModalDialog::Awake();
    if (auto* b = okBtn.get()) KeepListener(b->onClick.AddListener([this] { PressOk(); }));
    if (auto* b = x2Btn.get()) KeepListener(b->onClick.AddListener([this] { PressX2(); }));
}

void CollectDailyRewardsX2::PressOk() {
    // The confirmation starts to close before the answer is acted on, so whatever the action shows
    // comes after it. The object itself is destroyed later, in OnHideComplete.
    Hide();
    if (const auto& action = OnOkReward.value()) action();
}

void CollectDailyRewardsX2::PressX2() {
    Hide();
    // In the paged dialog this action only asks for an ad; payment follows when the ad completes.
    // With no ad ready, the day simply stays open for another try.
    if (const auto& action = OnX2Reward.value()) action();
}

// Destroyed rather than pooled, unlike the calendar dialogs, so the two actions it holds do not
// carry over to another day.
void CollectDailyRewardsX2::OnHideComplete() { Host::Destroy(gameObject()); }

void CollectDailyRewardsX2::DeclareFields(Host::TypeBuilder<CollectDailyRewardsX2>& builder) {
    builder.Field("okBtn", &CollectDailyRewardsX2::okBtn).Field("x2Btn", &CollectDailyRewardsX2::x2Btn).Field("iconSlot", &CollectDailyRewardsX2::iconSlot);
}

namespace DailyRewardDialogsFile {
Host::GameObject& DailyRewardChild(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform());
}
Host::Handle<Host::UI::Button> DailyRewardButton(Host::GameObject& parent, const std::string& name) {
    return Host::Handle<Host::UI::Button>(Tallowpine::UI::AddShellButton(parent, name));
}
}  // namespace DailyRewardDialogsFile

void DailyRewardModalDialogV2::RegisterTemplate() {
    // Builds the dialog from code: a shell with a panel, the view on the panel, and the dialog
    // component on the root.
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        using namespace DailyRewardDialogsFile;
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        auto& view = panel.AddComponent<DailyRewardView>();
        view.closeButton = DailyRewardButton(panel, "CloseButton");
        view.x2Button = DailyRewardButton(panel, "X2Button");
        view.todayEffect = Host::Handle<Host::Transform>(DailyRewardChild(panel, "TodayEffect").transform());
        view.waitNextDayTime = Host::Handle<Host::UI::Text>(DailyRewardChild(panel, "WaitNextDayTime").AddComponent<Host::UI::Text>());
        view.highlightGraphic = Host::Handle<Host::GameObject>(DailyRewardChild(panel, "Highlight"));
        Host::GameObject& slots = DailyRewardChild(panel, "Slots");
        view.slotRoot = Host::Handle<Host::Transform>(slots.transform());
        // The slots are created in day order, and DailyRewardView relies on that order to find a
        // day by its position. Creating them in another sequence would put rewards on the wrong
        // days.
        for (int day = 1; day <= 28; ++day) {
            Host::GameObject& s = DailyRewardChild(slots, "Day" + std::to_string(day));
            auto& slot = s.AddComponent<DailyRewardSlot>();
            slot.tickImage = Host::Handle<Host::UI::Image>(DailyRewardChild(s, "Tick").AddComponent<Host::UI::Image>());
            slot.claimButton = DailyRewardButton(s, "Claim");
            slot.overlayImage = Host::Handle<Host::UI::Image>(DailyRewardChild(s, "Overlay").AddComponent<Host::UI::Image>());
            slot.shinyEffect = Host::Handle<Host::GameObject>(DailyRewardChild(s, "Shine"));
            slot.dayText = Host::Handle<Host::UI::Text>(DailyRewardChild(s, "DayText").AddComponent<Host::UI::Text>());
            slot.root = Host::Handle<Host::Transform>(DailyRewardChild(s, "Root").transform());
        }
        auto& dialog = root.AddComponent<DailyRewardModalDialogV2>();
        dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
        // DailyRewardDialogBase::Awake wires the buttons and slots through this handle and returns
        // early when it is not set.
        dialog.view = Host::Handle<DailyRewardView>(view);
    });
}

Tallowpine::UI::ModalDialogData DailyRewardModalDialogV2::DialogData() {
    // The template is built on first use, and one already registered under the key is kept and
    // used instead.
    if (!Host::TemplateRegistry::Has(TemplateKey())) RegisterTemplate();
    return Tallowpine::UI::ModalDialogData::Of<DailyRewardModalDialogV2>(DialogId::GenericOk, Host::TemplateRegistry::Get(TemplateKey()));
}

void CollectDailyRewardsX2::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        using namespace DailyRewardDialogsFile;
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        auto& icon = DailyRewardChild(panel, "IconSlot").AddComponent<GeneralItemIconSlot>();
        auto ok = DailyRewardButton(panel, "OkButton");
        auto x2 = DailyRewardButton(panel, "X2Button");
        auto& dialog = root.AddComponent<CollectDailyRewardsX2>();
        dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
        dialog.iconSlot = Host::Handle<GeneralItemIconSlot>(icon);
        // Awake connects PressOk and PressX2 through these handles; a button left unset gets no
        // listener.
        dialog.okBtn = ok;
        dialog.x2Btn = x2;
    });
}

Tallowpine::UI::ModalDialogData CollectDailyRewardsX2::DialogData() {
    if (!Host::TemplateRegistry::Has(TemplateKey())) RegisterTemplate();
    return Tallowpine::UI::ModalDialogData::Of<CollectDailyRewardsX2>(
        DialogId::GenericOk, Host::TemplateRegistry::Get(TemplateKey()));
}

}  // namespace Framework::Quests

// These lines stand outside the namespace, so the types are written with their full names. The
// second argument names the parent type, and the shared dialog base is registered ahead of the two
// dialogs that name it.
HOST_REGISTER_TYPE(Framework::Quests::DailyRewardSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::DailyRewardView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Quests::DailyRewardDialogBase, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::Quests::DailyRewardModalDialogV2, Framework::Quests::DailyRewardDialogBase);
HOST_REGISTER_TYPE(Framework::Quests::DailyRewardModalDialog, Framework::Quests::DailyRewardDialogBase);
HOST_REGISTER_TYPE(Framework::Quests::CollectDailyRewardsX2, Tallowpine::UI::SimpleAnimModalDialog);
