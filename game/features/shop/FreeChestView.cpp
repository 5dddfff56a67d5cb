/*
 * Offers a chest in three ways, free, for an ad or for gems, all tied to one timer. Each completed
 * claim ends in ResetTimer, which moves the next free time an hour ahead, saves it, restarts the
 * countdown and hides the view. Initialize restores the saved time, and SetupChest must supply the
 * services before Show can listen for ad rewards. Only the free path asks CanClaim; the ad and gem
 * paths work while the timer is still running.
 */
#include "game/features/shop/FreeChestView.h"

#include <chrono>

#include "framework/util/CultureDateText.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/IAdsManager.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/prefs/Preferences.h"

namespace Framework {

using Tallowpine::Util::CultureDateText;
using Tallowpine::Util::DateCulture;
using Tallowpine::Util::DateTimeExtension;

namespace FreeChestViewFile {

void SetLabel(const Host::Handle<Host::UI::Text>& label, int amount) {
    if (label) label->SetText(std::to_string(amount));
}

}  // namespace FreeChestViewFile

void ChestViewItem::SetupItem() {
    FreeChestViewFile::SetLabel(currencyLabel, currencyAmount);
    FreeChestViewFile::SetLabel(staminaLabel, staminaAmount);
    FreeChestViewFile::SetLabel(boosterLabel, boosterAmount);
    // An item with a price of 0 leaves its price label untouched.
    if (price > 0 && priceLabel) FreeChestViewFile::SetLabel(priceLabel, price);
}

// Goes through the loots twice: all of them are handled before the first popup is queued, and the
// notification check comes last so that it sees the finished claim.
void ChestViewItem::ClaimItem(const Services& services) {
    const LootPtr loots[] = {std::make_shared<CurrencyLoot>(currencyType, currencyAmount),
                             std::make_shared<StaminaLoot>(staminaAmount),
                             std::make_shared<BoosterLoot>(boosterId, boosterAmount)};
    for (const LootPtr& loot : loots)
        if (services.lootHandler) services.lootHandler->HandleLoot(*loot);
    for (const LootPtr& loot : loots) services.queueReward(loot);
    services.validateNotifies();
}

void ChestViewItem::DeclareFields(Host::TypeBuilder<ChestViewItem>& builder) {
    builder.Field("currencyType", &ChestViewItem::currencyType)
        .Field("currencyAmount", &ChestViewItem::currencyAmount)
        .Field("staminaAmount", &ChestViewItem::staminaAmount)
        .Field("boosterId", &ChestViewItem::boosterId)
        .Field("boosterAmount", &ChestViewItem::boosterAmount)
        .Field("currencyLabel", &ChestViewItem::currencyLabel)
        .Field("staminaLabel", &ChestViewItem::staminaLabel)
        .Field("boosterLabel", &ChestViewItem::boosterLabel)
        .Field("button", &ChestViewItem::button)
        .Field("price", &ChestViewItem::price)
        .Field("priceLabel", &ChestViewItem::priceLabel);
}

void FreeChestView::Initialize() {
    BaseView::Initialize();
    // The time must be loaded before the countdown starts, since the countdown measures against
    // nextChestTime.
    SetNextChestTime(Host::Preferences::GetString(kNextChestTimeKey));
    StartCountdown();
}

// The invariant culture is used for both writing and reading, so a saved time can still be read
// after the device language changes.
std::string FreeChestView::NextChestTime() const { return CultureDateText::Format(nextChestTime, DateCulture::Invariant()); }

void FreeChestView::SetNextChestTime(std::string_view text) {
    // Absent or unreadable: the earliest time, so the free chest is ready.
    nextChestTime = CultureDateText::Parse(text, DateCulture::Invariant()).value_or(DateTimeExtension::MinValue());
}

void FreeChestView::SetupChest(Services services) {
    services_ = std::move(services);
    // Tells Hide that the hooks in services_ have been supplied.
    setUp_ = true;
    // Missing chests are skipped, and one without a button still gets its labels. Each call adds
    // listeners, so a single call per view is assumed.
    const auto wire = [this](const Host::Handle<ChestViewItem>& chest, std::function<void()> action) {
        if (!chest) return;
        chest->SetupItem();
        if (chest->button) KeepListener(chest->button->onClick.AddListener(std::move(action)));
    };
    wire(free, [this] { ClaimFree(); });
    wire(watchAds, [this] { WatchAds(); });
    wire(payGem, [this] { PayGem(); });
}

void FreeChestView::Show() {
    BaseView::Show();
    if (IAdsManager* ads = services_.adsManager)
        rewardSubscription_ = ads->RewardedAdCompleted.Subscribe([this] { AdRewardedCompleteHandler(); });
}

void FreeChestView::Hide() {
    BaseView::Hide();
    rewardSubscription_.Unsubscribe();
    // Hide may run before SetupChest, when there is no supplied hook to call.
    if (setUp_) services_.chest.validateNotifies();
}

// The countdown is stopped here and not in Hide, so it keeps running while the view is hidden.
void FreeChestView::Dispose() { StopCoroutine(countdown_); }

Host::ListenerToken FreeChestView::SetOnCloseAction(std::function<void()> action) {
    if (closeButton) return closeButton->onClick.AddListener(std::move(action));
    return {};
}

void FreeChestView::ClaimFree() {
    if (CanClaim() && free) free->ClaimItem(services_.chest);
    // A press before the time grants nothing and still starts a new hour.
    ResetTimer();
}

void FreeChestView::PayGem() {
    if (!payGem) return;
    const Services& services = services_;
    // Too few gems ends the attempt with the timer unchanged and the view still open.
    if (!services.hasEnoughGem(payGem->price)) return;
    payGem->ClaimItem(services.chest);
    if (services.currencyBag)
        services.currencyBag->SubstractAmount(Data::CurrencyType::Gem, static_cast<float>(payGem->price), kGemLocation, kGemLocation);
    ResetTimer();
}

void FreeChestView::WatchAds() {
    // The result is dropped on purpose: the claim waits for AdRewardedCompleteHandler, and an ad
    // that does not start leaves the timer alone.
    if (IAdsManager* ads = services_.adsManager) (void)ads->TryShowRewardedAd(AdsKey::FREE_REWARD_CHEST);
}

void FreeChestView::AdRewardedCompleteHandler() {
    IAdsManager* ads = services_.adsManager;
    // Another screen's ad (a not-enough-gems offer, a gold package) pays nothing here.
    if (!ads || ads->LastRewardedPlacement() != AdsKey::FREE_REWARD_CHEST) return;
    if (watchAds) watchAds->ClaimItem(services_.chest);
    ResetTimer();
}

// A claim at 14:20 UTC sets 15:20. The time is saved at once so that it outlasts the session, and
// the countdown object is switched on again because Countdown turns it off when it ends.
void FreeChestView::ResetTimer() {
    nextChestTime = DateTimeExtension::UtcNow() + std::chrono::hours(1);
    Host::Preferences::SetString(kNextChestTimeKey, NextChestTime());
    if (countDownObject) countDownObject->SetActive(true);
    StartCountdown();
    Hide();
}

void FreeChestView::StartCountdown() {
    // Stopping the earlier run first keeps a single countdown writing to the label.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine([this] { return Countdown(); });
}

Host::Task<void> FreeChestView::Countdown() {
    for (;;) {
        // Waiting comes first, so the label changes one second after the start at the earliest.
        co_await Host::Delay(1.0);
        const auto left = nextChestTime - DateTimeExtension::UtcNow();
        // The test is strict: at exactly zero the label still shows "0:0", and the object goes off
        // on a later pass. A time already past, such as the minimum value, ends the loop on its
        // first pass.
        if (left < Tallowpine::Util::Ticks::zero()) {
            if (countDownObject) countDownObject->SetActive(false);
            co_return;
        }
        if (countDownText) {
            // Minutes and seconds of the span, the hours never shown.
            const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left).count() % 60;
            // With 3725 s left, 62 minutes become 2 and the seconds become 5, shown as "2:5"
            // without padding.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count() % 60;
            countDownText->SetText(std::to_string(minutes) + ":" + std::to_string(seconds));
        }
    }
}

// nextChestTime is not declared as a field; it comes from the preferences in Initialize.
void FreeChestView::DeclareFields(Host::TypeBuilder<FreeChestView>& builder) {
    builder.Field("countDownText", &FreeChestView::countDownText)
        .Field("countDownObject", &FreeChestView::countDownObject)
        .Field("free", &FreeChestView::free)
        .Field("watchAds", &FreeChestView::watchAds)
        .Field("payGem", &FreeChestView::payGem)
        .Field("closeButton", &FreeChestView::closeButton);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ChestViewItem, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::FreeChestView, Tallowpine::UI::BaseView);
