#pragma once
// Shared pieces of the adventure screens' tests: an ad mediation under the test's control.

#include <string>
#include <string_view>
#include <vector>

#include "game/features/shop/IAdsManager.h"

namespace AdventureScreens {

class FakeAds : public Framework::IAdsManager {
public:
    bool ready = true;
    std::vector<std::string> rewarded, interstitials;
    int interstitialRequests = 0, stageSelectionInterstitials = 0;
    void Initialize() override {}
    void Tick(float) override {}
    void EnableInterstitialAd(bool) override {}
    void Dispose() override {}
    bool IsRewardedAdReady() const override { return ready; }
    bool TryShowRewardedAd(std::string_view placement) override {
        rewarded.emplace_back(placement);
        return ready;
    }
    void RequestInterstitialAd() override { ++interstitialRequests; }
    bool TryShowInterstitialAd(std::string_view placement) override {
        interstitials.emplace_back(placement);
        return true;
    }
    void ShowStageSelectionInterstitial() override { ++stageSelectionInterstitials; }
    void CompleteRewarded() { RewardedAdCompleted.Invoke(); }
    void CompleteInterstitial() { InterstitialAdCompleted.Invoke(); }
};

}  // namespace AdventureScreens
