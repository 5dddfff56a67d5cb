/*
 * Loads ads ahead of need and announces their completion once the game has focus again. A request
 * wraps a controller's ad in a ticket; Tick ages the tickets, moves loaded ads into the pool's
 * cache and asks for more while there are free slots. A show takes an ad from the cache and marks
 * it as in process; the return of focus turns that mark into a routine that waits for the ad's
 * flag and then raises the events. Initialize must come first, and a pool loads nothing until its
 * cap is raised.
 */
#include "game/features/shop/AdsManager.h"

#include "framework/events/Messenger.h"
#include "host/app/Application.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/random/Random.h"

namespace Framework {

using Tallowpine::EventSystem::Messenger;

void BaseAdController::Initialize() {
    switch (Host::Application::platform()) {
        case Host::RuntimePlatform::Android: settings_ = androidSettings; break;
        case Host::RuntimePlatform::IPhonePlayer: settings_ = iosSettings; break;
        default:
            Host::Log::Error("Current Platform does not support Ads " +
                             std::string(Host::RuntimePlatformName(Host::Application::platform())));
            settings_ = AdSettings{};
    }
    // Runs after the settings are chosen so that a controller can read its ids here. On an
    // unsupported platform it still runs, with empty ids.
    DoInitialize();
    initialized_ = true;
}

AdTicket::AdTicket(std::shared_ptr<IAd> ad, float timeOut)
    : Ad(std::move(ad)), countdown_(timeOut), failed_(std::make_shared<bool>(false)) {
    // Tests the member, because the parameter has been moved from. A load failure makes TimeOut
    // true at once, without waiting for the countdown.
    if (Ad) failure_ = Ad->OnAdFailedToLoad.Subscribe([failed = failed_](const std::string&) { *failed = true; });
}

// With a time-out of 3 s and ticks of 0.5 s, the sixth tick ends the ticket. It stays in the pool
// until the next availability check, which still accepts its ad if that has loaded by then.
void AdTicket::UpdateTimer(float deltaTime) {
    if (TimeOut()) return;
    countdown_ -= deltaTime;
    if (countdown_ <= 0.f) timedOut_ = true;
}

// Drops only the ticket's share of the ad and does not call the ad's own Dispose, so an ad already
// moved to the cache keeps its handlers.
void AdTicket::Dispose() {
    failure_.Unsubscribe();
    Ad.reset();
}

void AdsManager::Initialize() {
    controllers_.clear();
    std::vector<BaseAdController*> found;
    gameObject().GetComponents<BaseAdController>(found);
    for (BaseAdController* controller : found) controllers_.emplace_back(controller);
    // New pools start with a cap of 0, where no request is let through (0 tickets >= 0). Caps
    // therefore have to be raised after this call; before it, the increase methods do nothing.
    interstitialPool_ = std::make_unique<AdPool<IInterstitialAd>>(interstitialPoolSize);
    rewardedPool_ = std::make_unique<AdPool<IRewardVideoAd>>(rewardedPoolSize);
    for (auto& controller : controllers_)
        if (controller) controller->Initialize();
    initialized_ = true;
    SetTimersToIntervals();
}

void AdsManager::SetTimersToIntervals() {
    // Full timers: the next tick checks and loads at once.
    checkingTimer_ = adCheckingInterval;
    loadingTimer_ = adLoadingInterval;
}

// Picks anew for each request, which spreads the loads over the controllers. Null when there is
// none, and the request is then dropped.
IAdsController* AdsManager::PickController() {
    if (controllers_.empty()) return nullptr;
    const int index = Host::Random::Range(0, static_cast<int>(controllers_.size()));
    return controllers_[static_cast<std::size_t>(index)].get();
}

void AdsManager::Tick(float deltaTime) {
    if (!initialized_) return;
    interstitialPool_->Tick(deltaTime);
    rewardedPool_->Tick(deltaTime);
    if (!autoLoad) return;
    checkingTimer_ = checkingTimer_ + deltaTime;
    loadingTimer_ = loadingTimer_ + deltaTime;
    // Checking comes before loading, so ads that have just arrived fill their slots before the
    // free ones are counted.
    if (checkingTimer_ >= adCheckingInterval) {
        interstitialPool_->CheckAdAvailability();
        rewardedPool_->CheckAdAvailability();
        checkingTimer_ = 0.f;
    }
    if (loadingTimer_ >= adLoadingInterval) {
        // Slots are counted by cached ads, tickets by IsRequestFull. With a cap of 2, one cached
        // ad and one ticket, one more request goes out; whichever ad finds the cache full waits in
        // its ticket. A lowered cap can make the count negative, and the loop then does nothing.
        for (int i = interstitialPool_->RemainingCacheSlotNumber(); i > 0; --i) RequestInterstitialAd();
        for (int i = rewardedPool_->RemainingCacheSlotNumber(); i > 0; --i) RequestRewardedAd();
        loadingTimer_ = 0.f;
    }
}

void AdsManager::RequestInterstitialAd() {
    if (!initialized_ || !enableInterstitialAd_ || interstitialPool_->IsRequestFull()) return;
    IAdsController* controller = PickController();
    if (!controller) return;
    std::shared_ptr<IInterstitialAd> ad = controller->RequestInterstitialAd();
    if (!ad) ad = std::make_shared<EmptyInterstitialAd>();
    interstitialPool_->RequestTicket(AdTicket(std::move(ad), requestTimeOut));
}

void AdsManager::RequestRewardedAd() {
    if (!initialized_ || rewardedPool_->IsRequestFull()) return;
    IAdsController* controller = PickController();
    if (!controller) return;
    std::shared_ptr<IRewardVideoAd> ad = controller->RequestRewardVideoAd();
    if (!ad) ad = std::make_shared<EmptyRewardVideoAd>();
    // Only sets a flag, since the ad is still covering the game; WaitForReward announces the
    // reward later.
    ad->Handlers.push_back(ad->OnAdRewarded.Subscribe([this] { rewardComplete_ = true; }));
    ad->Handlers.push_back(ad->OnAdClosed.Subscribe([this] { RewardedAdCancel.Invoke(); }));
    rewardedPool_->RequestTicket(AdTicket(std::move(ad), requestTimeOut));
}

void AdsManager::ShowInterstitialAd() {
    if (!initialized_ || !enableInterstitialAd_ || !interstitialPool_->IsAdReady()) return;
    std::shared_ptr<IInterstitialAd> ad = interstitialPool_->GetAd();
    interstitialComplete_ = false;
    ad->Handlers.push_back(ad->OnAdClosed.Subscribe([this] { interstitialComplete_ = true; }));
    interstitialInProcess_ = true;
    // The ad has left the cache, so this reference keeps it and its handlers alive while it plays.
    // Flag, handler and mark are all set before Show, which may take the focus away or answer at
    // once.
    showingInterstitial_ = ad;
    Messenger::Broadcast("showInterstitialAd");
    ad->Show();
}

void AdsManager::ShowRewardedAd() {
    if (!initialized_ || !rewardedPool_->IsAdReady()) return;
    rewardComplete_ = false;
    std::shared_ptr<IRewardVideoAd> ad = rewardedPool_->GetAd();
    showingRewarded_ = ad;
    Host::Preferences::SetInt(kRewardInProcessKey, 1);
    Messenger::Broadcast("showRewardAd");
    ad->Show();
}

bool AdsManager::TryShowRewardedAd() {
    if (IsRewardedAdReady()) {
        ShowRewardedAd();
        return true;
    }
    ShowOk(kWaitLoadingKey);
    return false;
}

void AdsManager::IncreaseInterstitialAdCap(int amount) {
    if (!interstitialPool_) return;
    interstitialPool_->IncreaseDynamicCap(amount);
    // A cap that lands on 1 fills the timers, so loading starts on the next tick instead of after
    // a whole interval. Going from 1 to 2 leaves them as they are.
    if (interstitialPool_->DynamicCap() == 1) SetTimersToIntervals();
}

void AdsManager::IncreaseRewardedAdCap(int amount) {
    if (!rewardedPool_) return;
    rewardedPool_->IncreaseDynamicCap(amount);
    if (rewardedPool_->DynamicCap() == 1) SetTimersToIntervals();
}

// The raw cap may exceed the pool size and is limited only when read, so raises and cuts balance:
// with a size of 1, two raises and one cut leave 1, and the remaining caller is still served.
void AdsManager::DecreaseInterstitialAdCap(int amount) {
    if (interstitialPool_) interstitialPool_->DecreaseDynamicCap(amount);
}

void AdsManager::DecreaseRewardedAdCap(int amount) {
    if (rewardedPool_) rewardedPool_->DecreaseDynamicCap(amount);
}

// Stops new requests, but ads already cached stay and can still be shown.
void AdsManager::ResetDynamicAdCap() {
    if (interstitialPool_) interstitialPool_->ResetDynamicCap();
    if (rewardedPool_) rewardedPool_->ResetDynamicCap();
}

void AdsManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    if (Host::Preferences::GetInt(kRewardInProcessKey) == 1) {
        // Ends a wait left over from an ad that gave no reward, so that a later reward is not
        // announced twice. Clearing the mark keeps the next return of focus from starting another
        // wait for the same ad.
        StopCoroutine(rewardRoutine_);
        Host::Preferences::SetInt(kRewardInProcessKey, 0);
        rewardRoutine_ = StartCoroutine([this] { return WaitForReward(); });
    }
    if (interstitialInProcess_) {
        StopCoroutine(interstitialRoutine_);
        interstitialInProcess_ = false;
        interstitialRoutine_ = StartCoroutine([this] { return WaitForInterstitial(); });
    }
}

Host::Task<void> AdsManager::WaitForReward() {
    while (!rewardComplete_) co_await Host::NextFrame();
    co_await Host::NextFrame();
    // Cleared before the events, so a reward from an ad that a handler starts is not wiped out
    // afterwards.
    rewardComplete_ = false;
    RewardedAdCompleted.Invoke();
    Messenger::Broadcast("watchAdReward");
}

// Works like WaitForReward, but waits for the ad's close, which is all that an interstitial needs
// to count as complete.
Host::Task<void> AdsManager::WaitForInterstitial() {
    while (!interstitialComplete_) co_await Host::NextFrame();
    co_await Host::NextFrame();
    interstitialComplete_ = false;
    InterstitialAdCompleted.Invoke();
    Messenger::Broadcast("watchAdInterstitial");
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::AdsManager, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::BaseAdController, Host::Behaviour);
