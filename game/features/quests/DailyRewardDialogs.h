#pragma once
// The dialogs of the 28-day login calendar: the calendar view with its day slots, the dialog the
// main page opens (each claim confirmed in a small dialog that can double it with a rewarded ad)
// and a one-tap variant with one doubled reward per calendar day. While either shows, the shared
// random generator is seeded with the month, so random item previews look the same all month.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/random/Random.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {
class IAdsManager;
}

namespace Framework::Quests {

class DailyRewardManager;
class RewardDataRuntime;

// What the dialogs take from the hub; whoever opens one hands them over before it shows.
struct DailyRewardDialogServices {
    IAdsManager* ads = nullptr;
    DailyRewardManager* calendar = nullptr;
    LootHandler* lootHandler = nullptr;
    Hook<void(const LootPtr&)> QueueLoot{"QueueLoot"};                          // the reward popup queue
    Hook<void()> SaveGame{"SaveGame"};
    Hook<void(GeneralItemIconSlot&, const ILoot&)> FillIconSlot{"FillIconSlot"};   // the general icon-slot handler
    Hook<void(GeneralItemIconSlot&, const ILoot&)> PreviewItem{"PreviewItem"};    // item frame and a rolled hidden item
    Hook<std::string(const ILoot&)> MaterialName{"MaterialName"};
    // Opens the confirmation with the loot, OK and double actions.
    Hook<void(const LootPtr&, std::function<void()>, std::function<void()>)> ShowCollectX2{"ShowCollectX2"};
};

// One day on screen.
class DailyRewardSlot : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Image> tickImage, overlayImage;
    Host::Handle<Host::UI::Button> claimButton;
    Host::Handle<Host::GameObject> shinyEffect, highLightEffect;
    Host::Handle<GeneralItemIconSlot> iconSlot;
    Host::Handle<Host::UI::Text> dayText, titleText;  // the title is optional
    Host::Handle<Host::Transform> root;
    Host::RuntimeOnly<std::function<void()>> onClickClaim;

    void TakeSlot();
    void OpenSlot();
    void EmptySlot();
    bool IsTaken() const;
    bool IsOpen() const;
    bool ShinePlaying() const;
    void SetDateText(const std::string& text);
    void SetTittleText(const std::string& text);
    void SetOnClickClaimAction(std::function<void()> action) { onClickClaim = std::move(action); }
    void Claim();

    static void DeclareFields(Host::TypeBuilder<DailyRewardSlot>& builder);

protected:
    void Awake() override;

private:
    void SetState(bool tick, bool claim, bool overlay);
};

class DailyRewardView : public Host::Behaviour {
public:
    static constexpr float kDaySevenStretch = 2.4f;

    Host::Handle<Host::UI::Button> closeButton, x2Button;
    Host::Handle<Host::Transform> todayEffect;
    Host::Handle<Host::UI::Text> waitNextDayTime;
    Host::Handle<Host::GameObject> highlightGraphic;
    Host::Handle<Host::Transform> slotRoot;  // its DailyRewardSlot children, day 1 first

    Host::ListenerToken SetCloseButton(std::function<void()> action);
    Host::ListenerToken SetX2ButtonCallback(std::function<void()> action);
    void SetActiveX2Button(bool active);
    void SetActiveEffect(bool active);
    // Day 1 is the first slot; a day below 1 warns "negative date", past the last "Out of bound date".
    DailyRewardSlot* GetRewardSlot(int day);
    DailyRewardSlot* LastRewardSlot();
    void SetTodayEffectPosition(Host::Transform& anchor);
    void SetHighlightForDaySeven(bool stretched);
    void UpdateTime(std::chrono::seconds span);
    void TryGoBack();
    const std::vector<Host::Handle<DailyRewardSlot>>& Slots();
    Host::GameObject* HighlightGraphic() const { return highlightGraphic.get(); }

    static void DeclareFields(Host::TypeBuilder<DailyRewardView>& builder);

private:
    Host::RuntimeOnly<std::vector<Host::Handle<DailyRewardSlot>>> slots_;
};

// The calendar dialog both variants share: services, the month seed and the countdown.
class DailyRewardDialogBase : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<DailyRewardView> view;

    void Show() override;
    void Hide() override;
    void ResetViewRewards();
    // The countdown's span: to the end of today's day, or to the calendar's reset.
    std::chrono::seconds TimeLeft() const;
    DailyRewardDialogServices& Services() { return services_; }

    static void DeclareFields(Host::TypeBuilder<DailyRewardDialogBase>& builder);

protected:
    DailyRewardDialogBase() = default;
    DailyRewardDialogBase(const DailyRewardDialogBase&) = default;

    void Awake() override;
    void Update() override;
    void OnHideComplete() override;
    void OnDestroy() override;
    // The claim a slot's button runs, by index.
    virtual void OnSlotClaim(int index) { (void)index; }
    virtual void OnX2Button() {}
    // n = elapsed days + 1, within 0..28.
    int OpenDays() const;
    void Grant(const LootPtr& loot);
    void SubscribeAd(std::function<void()> onComplete);
    void DropAd() { adSubscription_.Unsubscribe(); }

    Host::RuntimeOnly<DailyRewardDialogServices> services_;

private:
    Host::RuntimeOnly<std::optional<Host::RandomState>> keptRandom_;
    Host::RuntimeOnly<Host::EventSubscription> adSubscription_;
};

// The dialog the main page opens: every claim goes through the small confirmation.
class DailyRewardModalDialogV2 : public DailyRewardDialogBase {
public:
    static constexpr const char* kPlacement = "DailyX2Reward";

    // The game's layout (the calendar view with its 28 day slots on a shell) and its row of the
    // dialog table, under the OK id the main page opens it by.
    static const char* TemplateKey() { return "dialogs/DailyRewardModalDialogV2"; }
    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();

    void Show() override;
    void ClaimReward(int index);
    void ClaimUnavailableReward();
    void WatchAdsSuccess();
    void TakeQueueReward();
    void ResetView();
    RewardDataRuntime* Selected() const { return selectedReward; }

protected:
    void OnSlotClaim(int index) override { ClaimReward(index); }
    void OnX2Button() override { ClaimUnavailableReward(); }

private:
    void AskForAd();

    Host::RuntimeOnly<RewardDataRuntime*> selectedReward;
    Host::RuntimeOnly<bool> isWatchAdsComplete;
};

// The one-tap variant: a slot claims at once; the double button doubles today's reward once per
// calendar day. No screen opens it.
class DailyRewardModalDialog : public DailyRewardDialogBase {
public:
    static constexpr const char* kPlacement = "DailyX2Reward";

    void Show() override;
    void OnX2Reward();
    void AdRewardedCompleteHandler();

protected:
    void OnSlotClaim(int index) override;
    void OnX2Button() override { OnX2Reward(); }

private:
    Host::RuntimeOnly<RewardDataRuntime*> todayReward;
};

// The small confirmation: OK takes the day, the double button asks for the ad first. Each button
// hides it before its action; once hidden it is destroyed, not pooled.
class CollectDailyRewardsX2 : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> okBtn, x2Btn;
    Host::Handle<GeneralItemIconSlot> iconSlot;
    Host::RuntimeOnly<std::function<void()>> OnOkReward, OnX2Reward;

    // The game's layout (the day's icon with the OK and double buttons on a shell) and its row of
    // the dialog table, under the OK id the calendar opens it by.
    static const char* TemplateKey() { return "dialogs/CollectDailyRewardsX2"; }
    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();

    void PressOk();
    void PressX2();

    static void DeclareFields(Host::TypeBuilder<CollectDailyRewardsX2>& builder);

protected:
    void Awake() override;
    void OnHideComplete() override;
};

}  // namespace Framework::Quests
