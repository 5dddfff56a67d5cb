/*
 * Builds the gift buttons from the gift manager's data and then keeps them current by polling:
 * Update reads CurrentGiftIndex, ReceiveAll and CanWatchAds again, so a claim never has to push a
 * change into the view. Setup must come before Show, because Show subscribes to the ad service and
 * fills the slots through services_. A click only starts an ad; the payout happens apart from it
 * in OnRewarded, whose subscription lasts from Show to Hide. The fixed layout comes from a
 * template made in code, and a pooled copy can be set up again with its buttons still in place.
 */
#include "game/features/shop/AdsRewardsDialog.h"

#include <chrono>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogShell.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/util/DateTimeExtension.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/IAdsManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Framework {

using Tallowpine::Util::DateTimeExtension;

namespace AdsRewardsDialogFile {

// The image goes on the same object first, because the button needs it as its target graphic.
Host::UI::Button& MakeButton(Host::GameObject& parent, const std::string& name) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent.transform());
    auto& image = go.AddComponent<Host::UI::Image>();
    auto& button = go.AddComponent<Host::UI::Button>();
    button.targetGraphic = Host::Handle<Host::UI::Graphic>(image);
    return button;
}

Host::UI::Text& MakeText(Host::GameObject& parent, const std::string& name) {
    return Host::GameObject::CreateWithRect(name, &parent.transform()).AddComponent<Host::UI::Text>();
}

// Without a localization manager the key itself is returned, so a label still shows something
// readable.
std::string Localize(std::string_view key) {
    const auto localization = ServiceLocator::LocalizationManager();
    return localization ? localization->GetLocalizedString(key) : std::string(key);
}

// The fallback joins key and argument with a space: "RefreshAfter" and "5m" give "RefreshAfter
// 5m".
std::string LocalizeFormat(std::string_view key, const std::string& arg) {
    const auto localization = ServiceLocator::LocalizationManager();
    const Tallowpine::Util::FormatArg args[] = {arg};
    if (localization) return localization->GetLocalizedString(key, args);
    return std::string(key) + " " + arg;
}

// The cast cuts toward zero: 59.9 s gives 59 and -0.5 s gives 0. Callers compare the result with
// the last one shown, so calls within the same second count as unchanged.
long long WholeSeconds(Tallowpine::Util::Ticks span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

}  // namespace AdsRewardsDialogFile

// ---- the parts ----

void AdsGiftRewardSlot::DeclareFields(Host::TypeBuilder<AdsGiftRewardSlot>& builder) {
    builder.Field("iconSlot", &AdsGiftRewardSlot::iconSlot).Field("amountText", &AdsGiftRewardSlot::amountText).Field("overlayImage", &AdsGiftRewardSlot::overlayImage);
}

void AdsGiftButton::SetInteractable(bool interactable) {
    if (watchButton) watchButton->SetInteractable(interactable);
}

void AdsGiftButton::SetActiveWatchButton(bool active) {
    if (watchButton) watchButton->gameObject().SetActive(active);
}

// The claimed mark of a gift is made of its slots' overlays, which are switched together; empty
// handles are passed over.
void AdsGiftButton::SetActiveCheckImage(bool active) {
    for (const auto& slot : rewardSlots)
        if (slot && slot->overlayImage) slot->overlayImage->SetActive(active);
}

bool AdsGiftButton::WatchButtonShown() const { return watchButton && watchButton->gameObject().activeSelf(); }

// One hidden overlay is enough for false. Slots without an overlay have no say, and a gift with no
// slots at all counts as unmarked.
bool AdsGiftButton::CheckImageShown() const {
    for (const auto& slot : rewardSlots)
        if (slot && slot->overlayImage && !slot->overlayImage->activeSelf()) return false;
    return !rewardSlots.empty();
}

// rewardSlots and OnClick stay out of the declared fields: they are runtime state that Setup
// creates for each live copy.
void AdsGiftButton::DeclareFields(Host::TypeBuilder<AdsGiftButton>& builder) {
    builder.Field("watchButton", &AdsGiftButton::watchButton).Field("countdownText", &AdsGiftButton::countdownText);
}

// With no close button the caller gets an empty token, which Setup passes to KeepListener just the
// same.
Host::ListenerToken AdsGiftView::SetCloseButtonCallback(std::function<void()> action) {
    if (closeButton) return closeButton->onClick.AddListener(std::move(action));
    return {};
}

void AdsGiftView::SetRemainingTimeText(const std::string& text) {
    if (remainingTimeText) remainingTimeText->SetText(text);
}

void AdsGiftView::DeclareFields(Host::TypeBuilder<AdsGiftView>& builder) {
    builder.Field("closeButton", &AdsGiftView::closeButton)
        .Field("remainingTimeText", &AdsGiftView::remainingTimeText)
        .Field("buttonList", &AdsGiftView::buttonList);
}

// ---- the dialog ----

const std::vector<Host::Handle<AdsGiftButton>>& AdsRewardsDialog::GiftButtons() const {
    // A shared empty list lets the method return a reference even without a view, so callers loop
    // zero times instead of testing for null.
    static const std::vector<Host::Handle<AdsGiftButton>> none;
    return view ? view->giftButtons : none;
}

// May run more than once on the same copy: the close button is wired the first time only, missing
// buttons are added to those already there, and the click subscriptions are made anew.
void AdsRewardsDialog::Setup(Services services) {
    using namespace AdsRewardsDialogFile;
    // Stored before the early return, so the other methods see the new services even when there is
    // no view to lay out.
    services_ = std::move(services);
    AdsGiftView* giftView = view.get();
    if (!giftView || !services_.giftManager) return;
    if (!closeWired_) {
        closeWired_ = true;
        KeepListener(giftView->SetCloseButtonCallback([this] { Hide(); }));
    }
    Host::GameObject& list = giftView->buttonList ? giftView->buttonList->gameObject() : giftView->gameObject();
    auto& buttons = giftView->giftButtons;
    const auto& gifts = services_.giftManager->GiftRuntimes();
    // A reused copy keeps its buttons; the chain's length is the data's and does not change.
    while (buttons.size() < gifts.size()) {
        // buttons.size() serves as the index of the gift being built until the emplace_back at the
        // end of the pass. With two buttons present the next is named "Gift2" and takes its slot
        // count from gifts[2].
        Host::GameObject& go = Host::GameObject::CreateWithRect("Gift" + std::to_string(buttons.size()), &list.transform());
        auto& button = go.AddComponent<AdsGiftButton>();
        button.watchButton = Host::Handle<Host::UI::Button>(MakeButton(go, "WatchButton"));
        button.countdownText = Host::Handle<Host::UI::Text>(MakeText(go, "Countdown"));
        // The capture binds to the component itself and not to the local name, so it stays usable
        // after this pass for as long as the component lives.
        KeepListener(button.watchButton->onClick.AddListener([&button] { button.OnClick.Invoke(button); }));
        for (std::size_t i = 0; i < gifts[buttons.size()].size(); ++i) {
            Host::GameObject& slotObject = Host::GameObject::CreateWithRect("Reward" + std::to_string(i), &go.transform());
            auto& slot = slotObject.AddComponent<AdsGiftRewardSlot>();
            slot.iconSlot = Host::Handle<GeneralItemIconSlot>(
                Host::GameObject::CreateWithRect("Icon", &slotObject.transform()).AddComponent<GeneralItemIconSlot>());
            slot.amountText = Host::Handle<Host::UI::Text>(MakeText(slotObject, "Amount"));
            slot.overlayImage = Host::Handle<Host::GameObject>(&Host::GameObject::CreateWithRect("Claimed", &slotObject.transform()));
            button.rewardSlots.emplace_back(slot);
        }
        buttons.emplace_back(button);
    }
    // The old subscriptions go before new ones are added, so the list again holds one per live
    // button after a repeated Setup.
    clickSubscriptions_.clear();
    for (const auto& button : buttons)
        if (button) clickSubscriptions_.push_back(button->OnClick.Subscribe([this](AdsGiftButton& b) { OnClickGift(b); }));
}

void AdsRewardsDialog::Show() {
    SimpleAnimModalDialog::Show();
    // No count of zero or more equals -1, so the first refresh writes both texts again. Otherwise
    // a reused copy could keep an old text whenever its last count happened to match.
    shownSeconds_ = -1;
    shownCountdown_ = -1;
    if (IAdsManager* ads = services_.adsManager)
        rewardSubscription_ = ads->RewardedAdCompleted.Subscribe([this] { OnRewarded(); });
    // Slots are filled once per Show, while the button states go on changing; refreshing them here
    // makes them right before the first Update.
    FillSlots();
    RefreshButtons();
}

// The guard makes a second press on the close button harmless: the save and the base Hide run once
// per closing. The ad subscription ends first, so OnRewarded is not called through it while the
// dialog is on its way out.
void AdsRewardsDialog::Hide() {
    if (isHiding()) return;
    rewardSubscription_.Unsubscribe();
    services_.saveAsync();
    SimpleAnimModalDialog::Hide();
}

// Both loops stop at the shorter of the two lists, so a button without a gift, or a slot without a
// loot, keeps its present content.
void AdsRewardsDialog::FillSlots() {
    AdsGiftManager* gifts = services_.giftManager;
    if (!gifts) return;
    const auto& buttons = GiftButtons();
    for (std::size_t g = 0; g < buttons.size() && g < gifts->GiftRuntimes().size(); ++g) {
        if (!buttons[g]) continue;
        const auto& slots = buttons[g]->rewardSlots;
        const auto& gift = gifts->GiftRuntimes()[g];
        for (std::size_t i = 0; i < slots.size() && i < gift.size(); ++i) {
            AdsGiftRewardSlot* slot = slots[i].get();
            if (!slot || !gift[i]) continue;
            // Text and icon both use the scaled loot, in line with OnRewarded, which queues
            // CurrentGiftScaled and not the raw entries.
            const LootPtr loot = AdsGiftManager::ScaledLoot(gift[i]);
            if (slot->amountText) slot->amountText->SetText(std::to_string(loot->Amount()));
            services_.fillSlot(*slot, loot);
        }
    }
}

void AdsRewardsDialog::Update() {
    SimpleAnimModalDialog::Update();
    AdsGiftManager* gifts = services_.giftManager;
    if (!gifts || !view) return;
    const long long seconds = AdsRewardsDialogFile::WholeSeconds(gifts->RemainingTime());
    // At 90.7 s and again at 90.2 s the count is 90, so the second call skips the formatting and
    // the text change.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        view->SetRemainingTimeText(AdsRewardsDialogFile::LocalizeFormat(
            "RefreshAfter", DateTimeExtension::ToReadablePositiveTimeFormat(gifts->RemainingTime())));
    }
    // Outside the once-a-second check, because a claim or a newly ready ad can change the buttons
    // at any moment.
    RefreshButtons();
}

// Works in two steps: first all gifts but the current one, then the current one by itself. With
// four gifts and current at 2, gifts 0 and 1 get the claimed mark, gift 3 gets none, and only gift
// 2 can show a watch button or a countdown.
void AdsRewardsDialog::RefreshButtons() {
    AdsGiftManager* gifts = services_.giftManager;
    if (!gifts) return;
    const auto& buttons = GiftButtons();
    const int current = gifts->CurrentGiftIndex();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        AdsGiftButton* button = buttons[static_cast<std::size_t>(i)].get();
        // The current button is left out here so that its parts are not switched off and on again
        // in every refresh.
        if (!button || i == current) continue;
        button->SetActiveWatchButton(false);
        button->SetActiveCheckImage(i < current);
        if (button->countdownText) button->countdownText->gameObject().SetActive(false);
    }
    // With four buttons and current at 4 the loop has already marked all four, and the index below
    // would run past the end.
    if (gifts->ReceiveAll() || current >= static_cast<int>(buttons.size())) return;
    AdsGiftButton* button = buttons[static_cast<std::size_t>(current)].get();
    if (!button) return;
    button->SetActiveCheckImage(false);
    if (gifts->CanWatchAds()) {
        // Makes the button pressable again after OnClickGift or the waiting branch below has
        // turned it off.
        button->SetInteractable(true);
        button->SetActiveWatchButton(true);
        if (button->countdownText) button->countdownText->gameObject().SetActive(false);
        return;
    }
    button->SetActiveWatchButton(false);
    button->SetInteractable(false);
    const auto left = gifts->TimeLeftTillNextRewards();
    // The wait can be over while CanWatchAds is still false; then neither the watch button nor a
    // countdown is shown.
    const bool counting = left > Tallowpine::Util::Ticks::zero();
    if (!button->countdownText) return;
    button->countdownText->gameObject().SetActive(counting);
    const long long seconds = AdsRewardsDialogFile::WholeSeconds(left);
    if (counting && seconds != shownCountdown_) {
        shownCountdown_ = seconds;
        button->countdownText->SetText(DateTimeExtension::ToReadablePositiveTimeFormat(left));
    }
}

// The clicked button is not needed: RefreshButtons leaves the watch button visible on the current
// gift only, so the current index decides.
void AdsRewardsDialog::OnClickGift(AdsGiftButton&) {
    IAdsManager* ads = services_.adsManager;
    AdsGiftManager* gifts = services_.giftManager;
    if (!ads || !gifts) return;
    // If no ad starts, nothing changes and the player can press again. Even a started ad grants
    // nothing at this point; that is left to OnRewarded.
    if (!ads->TryShowRewardedAd(AdsKey::DAILY_ADS_REWARDS)) return;
    const auto& buttons = GiftButtons();
    const auto current = static_cast<std::size_t>(gifts->CurrentGiftIndex());
    if (current < buttons.size() && buttons[current]) buttons[current]->SetInteractable(false);
}

void AdsRewardsDialog::OnRewarded() {
    IAdsManager* ads = services_.adsManager;
    AdsGiftManager* gifts = services_.giftManager;
    // Only the gift's own ad pays, and a repeated callback after the last gift pays nothing.
    if (!ads || !gifts || ads->LastRewardedPlacement() != AdsKey::DAILY_ADS_REWARDS || gifts->ReceiveAll()) return;
    // Index and loots are read before ClaimCurrentRewardsAds, which comes last because it may move
    // the chain on. The event therefore names the gift being paid: the third one is sent as
    // "AdsGift2".
    const int index = gifts->CurrentGiftIndex();
    for (const auto& loot : gifts->CurrentGiftScaled()) services_.queueReward(loot);
    Tallowpine::EventSystem::Messenger::Broadcast("ad_reward_claim", std::string(kRewardLocation), "AdsGift" + std::to_string(index));
    gifts->ClaimCurrentRewardsAds();
}

// The object goes back to the pool only when hiding has finished, not in Hide. It keeps its
// children there, which is why Setup counts the existing buttons first.
void AdsRewardsDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

// Builds only the parts that do not depend on data. "Gifts" starts as an empty container, since
// the number of buttons is known only when Setup sees the gift manager.
void AdsRewardsDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        using namespace AdsRewardsDialogFile;
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        auto& dialog = root.AddComponent<AdsRewardsDialog>();
        dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(group);
        auto& giftView = panel.AddComponent<AdsGiftView>();
        giftView.closeButton = Host::Handle<Host::UI::Button>(MakeButton(panel, "CloseButton"));
        giftView.remainingTimeText = Host::Handle<Host::UI::Text>(MakeText(panel, "RemainingTime"));
        giftView.buttonList = Host::Handle<Host::Transform>(&Host::GameObject::CreateWithRect("Gifts", &panel.transform()).transform());
        dialog.view = Host::Handle<AdsGiftView>(giftView);
    });
}

Tallowpine::UI::ModalDialogData AdsRewardsDialog::DialogData() {
    // Registering on demand ensures that the Get below finds a template, whichever caller comes
    // first.
    if (!Host::TemplateRegistry::Has(TemplateKey())) RegisterTemplate();
    return Tallowpine::UI::ModalDialogData::Of<AdsRewardsDialog>(DialogId::GenericOk, Host::TemplateRegistry::Get(TemplateKey()));
}

void AdsRewardsDialog::DeclareFields(Host::TypeBuilder<AdsRewardsDialog>& builder) { builder.Field("view", &AdsRewardsDialog::view); }

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::AdsGiftRewardSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::AdsGiftButton, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::AdsGiftView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::AdsRewardsDialog, Tallowpine::UI::SimpleAnimModalDialog);
