#pragma once
// The daily ad-gift dialog: one button per gift of the chain, the earned ones marked, the current
// one watchable once the wait is over and an ad is ready; the gift arrives with the ad's reward.

#include <functional>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/Loot.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "game/core/Hook.h"

namespace Framework {

class AdsGiftManager;
class GeneralItemIconSlot;
class IAdsManager;

// One reward slot of a gift button: the reward's icon, its amount and the claimed mark over it.
class AdsGiftRewardSlot : public Host::Behaviour {
public:
    Host::Handle<GeneralItemIconSlot> iconSlot;
    Host::Handle<Host::UI::Text> amountText;
    Host::Handle<Host::GameObject> overlayImage;
    static void DeclareFields(Host::TypeBuilder<AdsGiftRewardSlot>& builder);
};

// One gift of the chain.
class AdsGiftButton : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> watchButton;
    Host::Handle<Host::UI::Text> countdownText;
    // Made with the dialog's layout, one per loot of the gift.
    Host::RuntimeOnly<std::vector<Host::Handle<AdsGiftRewardSlot>>> rewardSlots;
    Host::RuntimeOnly<Host::MulticastEvent<AdsGiftButton&>> OnClick;

    void SetInteractable(bool interactable);
    void SetActiveWatchButton(bool active);
    void SetActiveCheckImage(bool active);
    bool Interactable() const { return watchButton && watchButton->interactable(); }
    bool WatchButtonShown() const;
    bool CheckImageShown() const;
    bool CountdownShown() const { return countdownText && countdownText->gameObject().activeSelf(); }
    static void DeclareFields(Host::TypeBuilder<AdsGiftButton>& builder);
};

class AdsGiftView : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<Host::UI::Text> remainingTimeText;
    Host::Handle<Host::Transform> buttonList;
    // Made with the dialog's layout, one per gift.
    Host::RuntimeOnly<std::vector<Host::Handle<AdsGiftButton>>> giftButtons;

    Host::ListenerToken SetCloseButtonCallback(std::function<void()> action);
    void SetRemainingTimeText(const std::string& text);
    static void DeclareFields(Host::TypeBuilder<AdsGiftView>& builder);
};

class AdsRewardsDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    static constexpr const char* kRewardLocation = "AdRewards";

    // What the dialog reaches; the dialog facade fills it from the hub.
    struct Services {
        IAdsManager* adsManager = nullptr;
        AdsGiftManager* giftManager = nullptr;
        Hook<void(const LootPtr&)> queueReward{"queueReward"};  // the reward popup
        Hook<void()> saveAsync{"saveAsync"};
        // Fills a slot's icon for a loot; without it the slot shows the amount only.
        Hook<void(AdsGiftRewardSlot&, const LootPtr&)> fillSlot{"fillSlot"};
    };

    Host::Handle<AdsGiftView> view;

    // Takes the collaborators and lays out one button per gift, each with its gift's slots.
    void Setup(Services services);
    void Show() override;
    void Hide() override;

    const std::vector<Host::Handle<AdsGiftButton>>& GiftButtons() const;
    // The template "dialogs/AdsRewardsDialog" (again after an engine reset) and its dialog-table
    // row under GenericOk.
    static void RegisterTemplate();
    static const char* TemplateKey() { return "dialogs/AdsRewardsDialog"; }
    static Tallowpine::UI::ModalDialogData DialogData();
    static void DeclareFields(Host::TypeBuilder<AdsRewardsDialog>& builder);

protected:
    void Update() override;
    void OnHideComplete() override;

private:
    void RefreshButtons();
    void FillSlots();
    void OnClickGift(AdsGiftButton& button);
    void OnRewarded();

    Host::RuntimeOnly<Services> services_;
    Host::RuntimeOnly<Host::EventSubscription> rewardSubscription_;
    Host::RuntimeOnly<bool> closeWired_;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> clickSubscriptions_;
    // The remaining time shown, in whole seconds: the text is made again only when it changes.
    Host::RuntimeOnly<long long, -1LL> shownSeconds_;
    Host::RuntimeOnly<long long, -1LL> shownCountdown_;
};

}  // namespace Framework
