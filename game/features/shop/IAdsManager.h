#pragma once
// The game's side of rewarded and interstitial ads: screens ask by placement (AdsKey) and never
// talk to an ad network. A screen subscribes its reward handler to RewardedAdCompleted while it is
// shown, calls TryShowRewardedAd with its placement, and grants only when the completed ad is its
// own (LastRewardedPlacement), so an ad another screen asked for pays nothing here.

#include <string>
#include <string_view>

#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

// The placements callers pass.
namespace AdsKey {
inline constexpr std::string_view ADVENTURE_VICTORY = "AdventureVictory";
inline constexpr std::string_view ADVENTURE_LOSE = "lose";
inline constexpr std::string_view TOWER_VICTORY = "TowerVictory";
inline constexpr std::string_view REBORN = "AdventureRevive";
inline constexpr std::string_view ADVENTURE_FREE_ITEMS = "AdventureFreeItem";
inline constexpr std::string_view ADVENTURE_FREE_GOLD = "AdventureFreeGold";
inline constexpr std::string_view ADVENTURE_FREE_EXP = "AdventureFreeExp";
inline constexpr std::string_view DAILY_ADS_REWARDS = "DailyAdsReward";
inline constexpr std::string_view ARENA_FREE_GEMS = "ArenaFreeGems";
inline constexpr std::string_view DAILY_LOGIN_X2 = "DailyX2Reward";
inline constexpr std::string_view CHEST_FREE_ACCESSORY = "CHEST_FREE_ACCESSORY";
inline constexpr std::string_view CHEST_FREE_ARMOR = "CHEST_FREE_ARMOR";
inline constexpr std::string_view CHEST_FREE_WEAPON = "CHEST_FREE_WEAPON";
inline constexpr std::string_view SHOP_FREE_GOLD = "SHOP_FREE_GOLD";
inline constexpr std::string_view shop_gem = "shop_gem";
inline constexpr std::string_view shop_stamina = "shop_stamina";
inline constexpr std::string_view shop_gold = "shop_gold";
inline constexpr std::string_view need_gem = "need_gem";
inline constexpr std::string_view need_gold = "need_gold";
// The free reward chest widget's ad chest (no screen places the widget yet).
inline constexpr std::string_view FREE_REWARD_CHEST = "FreeRewardChest";
}  // namespace AdsKey

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    // Once for each rewarded ad whose reward the network confirmed; LastRewardedPlacement is
    // already that ad's placement.
    Host::RuntimeOnly<Host::MulticastEvent<>> RewardedAdCompleted;
    Host::RuntimeOnly<Host::MulticastEvent<>> InterstitialAdCompleted;
    // On every close of a rewarded ad, rewarded or not.
    Host::RuntimeOnly<Host::MulticastEvent<>> RewardedAdCancel;

    // The master switch of interstitials: off, none is requested or shown.
    virtual bool EnableInterstitialAd() const = 0;
    virtual void EnableInterstitialAd(bool enable) = 0;
    virtual bool IsRewardedAdReady() const = 0;
    virtual bool IsRewardedAdReady(std::string_view placement) const { (void)placement; return IsRewardedAdReady(); }
    // A manager without interstitials never has one ready and does nothing with them.
    virtual bool IsInterstitialAdReady() const { return false; }
    virtual bool IsInterstitialAdReady(std::string_view placement) const { (void)placement; return IsInterstitialAdReady(); }
    virtual void RequestInterstitialAd() {}
    virtual void ShowInterstitialAd(std::string_view placement) { (void)placement; }
    // Shows a rewarded ad for the placement, telling the player when none is available.
    virtual void ShowRewardedAd(std::string_view placement) { (void)TryShowRewardedAd(placement); }
    // As ShowRewardedAd, but also refuses a placement that reached its cap; true when the ad
    // was started (false: the player was already told).
    virtual bool TryShowRewardedAd(std::string_view placement) = 0;
    // The placement of the last rewarded ad that completed.
    const std::string& LastRewardedPlacement() const { return lastRewardedPlacement_; }

    virtual void Initialize() = 0;
    virtual void Tick(float deltaTime) = 0;
    // Drops every subscription it made with the ad network.
    virtual void Dispose() = 0;

    // The world map's stage-selection interstitial: an empty operation.
    virtual void ShowFullSelectStageInterstitial() {}

protected:
    // Sets the placement, then raises RewardedAdCompleted.
    void CompleteRewardedAd(std::string_view placement) {
        lastRewardedPlacement_.assign(placement);
        RewardedAdCompleted.Invoke();
    }

private:
    Host::RuntimeOnly<std::string> lastRewardedPlacement_;
};

}  // namespace Framework
