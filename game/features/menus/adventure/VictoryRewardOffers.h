#pragma once
// The four extras a won adventure stage offers for a rewarded ad (more player experience, more
// mastery experience, more gold, a free item), each limited per day by the adventure progress,
// and the interstitial that a player without purchases meets on every third exit. The victory
// screen hands in its offer buttons and the stage's gains, and animates the bars it is told of.

#include <functional>
#include <string_view>

#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"
#include "host/ui/Text.h"
#include "game/features/items/Loot.h"

namespace Host {
class GameObject;
}

namespace Framework {
class PlayerData;
class IAdsManager;
namespace Items {
class ItemFactory;
}

// The offer buttons of the victory screen, each with its label (the free item has none).
struct VictoryOfferButtons {
    Host::Handle<Host::GameObject> xPlayerExp, xMasteryExp, xGold, freeItem;
    Host::Handle<Host::UI::Text> xPlayerExpText, xMasteryExpText, xGoldText;
};

// What the stage gave before any offer.
struct VictoryStageGains {
    float PlayerExp = 0.f;
    float MasteryExp = 0.f;
    int Gold = 0;
};

class VictoryRewardOffers {
public:
    // The preference the victory and defeat screens count their exits in.
    static constexpr const char* kCountAdShowingKey = "CountAdShowing";
    static constexpr int kInterstitialGems = 5;

    VictoryRewardOffers(PlayerData& playerData, IAdsManager& adsManager, LootHandler& lootHandler, Items::ItemFactory& itemFactory);

    // At the moment of the win, before the screen shows: which offers remain and their labels.
    // `firstPurchase`: the player has bought something (the statistics' cash spent); `goldText`
    // is the localized "Gold".
    void PreloadAds(const VictoryOfferButtons& buttons, bool firstPurchase, bool characterAtMaxLevel,
                    const std::string& goldText);
    // At the end of showing, with what the stage gave once its drops are pulled in: the free item
    // waits for a ready ad. Listens to the ads until Hidden.
    void Shown(const VictoryStageGains& gains);
    void Hidden();
    // A store review asked for on this win takes the interstitial's place.
    void SkipInterstitial() { _showInterstitialAd = false; }

    void OnXPlayerExp();
    void OnXMasteryExp();
    void OnXGoldCallback();
    void OnGetFreeItem();
    void RewardAdCompletedHanlder();
    void AdsManagerOnInterstitialAdCompleted();
    // Retry, Next and World map run it before they act.
    void CheckShowAdsInterstitial();

    bool ShowInterstitialAd() const { return _showInterstitialAd; }
    int PendingOffer() const { return _xRewardAdId; }

    // The screen's bars grant the extra experience as they fill; without them it is added at once.
    std::function<void(float extra)> FillPlayerExp, FillMasteryExp;
    // The screen shows the gold with the offer and the loots granted.
    Host::MulticastEvent<int> OnGoldText;
    Host::MulticastEvent<const LootPtr&> OnLootGranted;

private:
    void AskRewardedAd(int offer, const char* placement, const Host::Handle<Host::GameObject>& button);
    void GrantAndShow(const LootPtr& loot);

    PlayerData& _playerData;
    IAdsManager& _adsManager;
    LootHandler& _lootHandler;
    Items::ItemFactory& _itemFactory;
    VictoryOfferButtons _buttons;
    VictoryStageGains _gains;
    int _xRewardAdId = -1;
    // The placement the pending offer asked for: an ad another screen asked for pays nothing here.
    std::string_view _xRewardPlacement;
    bool _showInterstitialAd = false;
    Host::EventSubscription _rewardedListening, _interstitialListening;
};

}  // namespace Framework
