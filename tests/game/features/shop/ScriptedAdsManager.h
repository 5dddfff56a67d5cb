#pragma once
// An ads manager under a test's control: whether a rewarded ad is ready, the placements asked for,
// the interstitial switch, and a completion that names its placement as the mediation's would.

#include <string>
#include <string_view>
#include <vector>

#include "game/features/shop/IAdsManager.h"

namespace ShopTests {

class ScriptedAdsManager : public Framework::IAdsManager {
public:
    bool ready = true;
    bool interstitials = true;
    std::vector<std::string> asked;
    bool EnableInterstitialAd() const override { return interstitials; }
    void EnableInterstitialAd(bool enable) override { interstitials = enable; }
    bool IsRewardedAdReady() const override { return ready; }
    bool TryShowRewardedAd(std::string_view placement) override {
        asked.emplace_back(placement);
        return ready;
    }
    void Initialize() override {}
    void Tick(float) override {}
    void Dispose() override {}
    void Complete(std::string_view placement) { CompleteRewardedAd(placement); }
};

}  // namespace ShopTests
