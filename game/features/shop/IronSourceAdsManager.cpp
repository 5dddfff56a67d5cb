/*
 * Adapts the mediation service to the game's ads interface. Initialize connects the callbacks,
 * TryShowRewardedAd starts an ad, and Settle announces the reward once both the reward and the
 * close have been reported, in either order. The two flags describe one ad at a time.
 */
#include "game/features/shop/IronSourceAdsManager.h"

#include "game/core/ServiceLocator.h"
#include "host/core/TypeRegistry.h"
#include "host/platform/AdMediation.h"
#include "host/platform/Analytics.h"
#include "host/platform/Platform.h"
#include "host/platform/Toasts.h"

namespace Framework {

namespace Platform = Host::Platform;

// Before Initialize no instance is held, so queries go to the one the platform provides.
Platform::IAdMediation& IronSourceAdsManager::Mediation() const {
    return mediation_ ? *mediation_ : Platform::Get<Platform::IAdMediation>();
}

void IronSourceAdsManager::Initialize() {
    // Clearing first keeps a second Initialize from leaving two sets of handlers.
    Dispose();
    mediation_ = Platform::Shared<Platform::IAdMediation>();
    mediation_->Init(appKey);
    subscriptions_.push_back(mediation_->RewardedVideoRewarded.Subscribe([this](const std::string&) {
        rewardEarned_ = true;
        Settle();
    }));
    subscriptions_.push_back(mediation_->RewardedVideoClosed.Subscribe([this] {
        rewardedClosed_ = true;
        Settle();
    }));
    subscriptions_.push_back(mediation_->RewardedVideoShowFailed.Subscribe([this](const std::string&) {
        rewardEarned_ = false;
        rewardedClosed_ = false;
    }));
    subscriptions_.push_back(mediation_->InterstitialClosed.Subscribe([this] {
        timeSinceInterstitial_ = 0.f;
        if (interstitialEnabled_) mediation_->LoadInterstitial();
    }));
    if (interstitialEnabled_) mediation_->LoadInterstitial();
}

void IronSourceAdsManager::Tick(float deltaTime) { timeSinceInterstitial_ += deltaTime; }

void IronSourceAdsManager::EnableInterstitialAd(bool enable) {
    interstitialEnabled_ = enable;
    // Before Initialize only the switch is stored; Initialize then does the loading.
    if (enable && mediation_ && !mediation_->IsInterstitialReady()) mediation_->LoadInterstitial();
}

void IronSourceAdsManager::Dispose() { subscriptions_.clear(); }

bool IronSourceAdsManager::IsRewardedAdReady() const { return Mediation().IsRewardedVideoAvailable(); }

bool IronSourceAdsManager::TryShowRewardedAd(std::string_view placement) {
    auto& mediation = Mediation();
    if (mediation.IsRewardedVideoAvailable() && !mediation.IsRewardedVideoPlacementCapped(placement)) {
        Platform::Get<Platform::IAnalytics>().LogEvent(kImpressionEvent, {{"placement", std::string(placement)}});
        // A reward or close left over from an earlier ad must not pair with this one's signals.
        rewardEarned_ = false;
        rewardedClosed_ = false;
        mediation.ShowRewardedVideo(placement);
        return true;
    }
    // Reached when no video is available or the placement is capped. Without a localization
    // manager the key itself is shown.
    const auto localization = ServiceLocator::LocalizationManager();
    Platform::ShowToast(localization ? localization->GetLocalizedString(kFailedToShowKey) : std::string(kFailedToShowKey));
    return false;
}

void IronSourceAdsManager::Settle() {
    if (!rewardEarned_ || !rewardedClosed_) return;
    // Cleared before the event is raised, so a handler that starts another ad cannot have that
    // ad's signals wiped afterwards.
    rewardEarned_ = false;
    rewardedClosed_ = false;
    RewardedAdCompleted.Invoke();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::IronSourceAdsManager, Host::Behaviour);
