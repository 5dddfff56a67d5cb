/*
 * Decides which ad offers a won stage shows, and pays them when the ad completes. The calls follow
 * the screen: PreloadAds stores the buttons and labels them, Shown stores the gains and subscribes
 * to the ads, and Hidden unsubscribes. A press records the pending offer and its placement through
 * AskRewardedAd, and RewardAdCompletedHanlder later reads that pair to choose the payout. The
 * interstitial runs beside this, with its own flag and a counter kept in the preferences.
 */
#include "game/features/menus/adventure/VictoryRewardOffers.h"

#include <cmath>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/util/TextFormat.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/shop/IAdsManager.h"
#include "host/core/GameObject.h"
#include "host/prefs/Preferences.h"
#include "host/random/Random.h"

namespace Framework {

using Tallowpine::EventSystem::Messenger;

namespace {
// These values are kept in _xRewardAdId, whose starting value of -1 matches none of them.
enum VictoryOffer : int { kOfferPlayerExp = 0, kOfferMasteryExp = 1, kOfferGold = 2, kOfferItem = 3 };

void SetOfferVisible(const Host::Handle<Host::GameObject>& button, bool visible) {
    if (button) button->SetActive(visible);
}

// Rounds up to a whole number for the label: 1.5 gives "2", and 2.0 stays "2".
std::string OfferLabel(float multiplier) { return std::to_string(static_cast<int>(std::ceil(multiplier))); }
}  // namespace

VictoryRewardOffers::VictoryRewardOffers(PlayerData& playerData, IAdsManager& adsManager, LootHandler& lootHandler,
                                         Items::ItemFactory& itemFactory)
    : _playerData(playerData), _adsManager(adsManager), _lootHandler(lootHandler), _itemFactory(itemFactory) {}

void VictoryRewardOffers::PreloadAds(const VictoryOfferButtons& buttons, bool firstPurchase,
                                     bool characterAtMaxLevel, const std::string& goldText) {
    // The handles are kept because later calls hide the buttons through them.
    _buttons = buttons;
    const Stages::AdventureProgression& progress = _playerData.AdventureProgression;
    const auto* firstMap = progress.GetMapProgression(Data::Difficulty::Normal, 0);
    // Asks for no purchase so far, progress on the first Normal map and a highest unlocked stage
    // id of at least 2. This overwrites the flag, so SkipInterstitial has to be called after
    // PreloadAds to have an effect.
    _showInterstitialAd = !firstPurchase && firstMap && progress.GetHighestStageUnlockedId(Data::Difficulty::Normal, 0) > 1;
    if (_showInterstitialAd) _adsManager.RequestInterstitialAd();

    if (!progress.CanXItem()) SetOfferVisible(_buttons.freeItem, false);
    // At the top level extra experience has no use, so the offer goes away even if the daily limit
    // would allow it.
    if (!progress.CanXPlayerExp() || characterAtMaxLevel) {
        SetOfferVisible(_buttons.xPlayerExp, false);
    } else if (_buttons.xPlayerExpText) {
        _buttons.xPlayerExpText->SetText("x" + OfferLabel(progress.GetRawPlayerExpMul()) + " Exp");
    }
    if (progress.CanXMasteryExp()) {
        if (_buttons.xMasteryExpText) _buttons.xMasteryExpText->SetText("x" + OfferLabel(progress.GetRawMasteryExpMul()) + " Exp");
    } else {
        SetOfferVisible(_buttons.xMasteryExp, false);
    }
    if (progress.CanXGold()) {
        if (_buttons.xGoldText) _buttons.xGoldText->SetText("x" + OfferLabel(progress.GetRawGoldMul()) + " " + goldText);
    } else {
        SetOfferVisible(_buttons.xGold, false);
    }
}

void VictoryRewardOffers::Shown(const VictoryStageGains& gains) {
    _gains = gains;
    // Tested here and not in PreloadAds alone, since an ad may have become ready in the meantime.
    // Both conditions must hold, so this cannot bring back an offer that is used up.
    SetOfferVisible(_buttons.freeItem, _adsManager.IsRewardedAdReady() && _playerData.AdventureProgression.CanXItem());
    _rewardedListening = _adsManager.RewardedAdCompleted.Subscribe([this] { RewardAdCompletedHanlder(); });
    _interstitialListening = _adsManager.InterstitialAdCompleted.Subscribe([this] { AdsManagerOnInterstitialAdCompleted(); });
}

void VictoryRewardOffers::Hidden() {
    // Assigning an empty subscription ends the old one, so ads completed after the screen is
    // hidden no longer reach this object.
    _rewardedListening = {};
    _interstitialListening = {};
}

void VictoryRewardOffers::AskRewardedAd(int offer, const char* placement, const Host::Handle<Host::GameObject>& button) {
    // Offer and placement are stored before the ad is started, because the completion handler
    // reads both. _xRewardPlacement is a string_view and copies nothing, so placement must outlive
    // the offer; the callers pass string literals.
    _xRewardAdId = offer;
    _xRewardPlacement = placement;
    // An ad that does not start leaves the button for another try.
    if (_adsManager.TryShowRewardedAd(placement)) SetOfferVisible(button, false);
}

void VictoryRewardOffers::OnXPlayerExp() { AskRewardedAd(kOfferPlayerExp, "AdventureFreeExp", _buttons.xPlayerExp); }
// The mastery offer pays like the player-experience one, so it asks for the same placement.
void VictoryRewardOffers::OnXMasteryExp() { AskRewardedAd(kOfferMasteryExp, "AdventureFreeExp", _buttons.xMasteryExp); }
void VictoryRewardOffers::OnXGoldCallback() { AskRewardedAd(kOfferGold, "AdventureFreeGold", _buttons.xGold); }
void VictoryRewardOffers::OnGetFreeItem() { AskRewardedAd(kOfferItem, "AdventureFreeItem", _buttons.freeItem); }

void VictoryRewardOffers::RewardAdCompletedHanlder() {
    // An empty placement means that no offer has been asked for yet. The two experience offers
    // share one placement, so only the offer id tells them apart below.
    if (_xRewardPlacement.empty() || _adsManager.LastRewardedPlacement() != _xRewardPlacement) return;
    Stages::AdventureProgression& progress = _playerData.AdventureProgression;
    switch (_xRewardAdId) {
        case kOfferPlayerExp: {
            // The multiplier is read before the counter goes up, so it belongs to the state in
            // which the offer was made.
            const float multiplier = progress.GetXPlayerExpMul(_playerData.PlayerLevel());
            ++progress.XPlayerExpCount;
            Messenger::Broadcast("ad_reward_claim", std::string("Adventure"), std::string("AdCharacterExp"));
            // The stage has already given the plain amount, so the part above one is paid: a
            // multiplier of 2.5 on 100 experience adds 150.
            const float extra = (multiplier - 1.f) * _gains.PlayerExp;
            if (FillPlayerExp)
                FillPlayerExp(extra);
            else
                _playerData.CharacterExpHandler().Add(extra, true);
            SetOfferVisible(_buttons.xPlayerExp, false);
            break;
        }
        case kOfferMasteryExp: {
            const float multiplier = progress.GetXMasteryExpMul(_playerData.MasteryLevel());
            ++progress.XMasteryExpCount;
            Messenger::Broadcast("ad_reward_claim", std::string("Adventure"), std::string("AdMasteryExp"));
            const float extra = (multiplier - 1.f) * _gains.MasteryExp;
            // The screen's bar takes over the grant if it is set. Otherwise the experience goes to
            // the current mastery, and nothing is added when there is none.
            if (FillMasteryExp)
                FillMasteryExp(extra);
            else if (auto* mastery = _playerData.CurrentMasteryData())
                mastery->AddExp(extra);
            SetOfferVisible(_buttons.xMasteryExp, false);
            break;
        }
        case kOfferGold: {
            const float multiplier = progress.GetXGoldMul(progress.CurrentDifficulty);
            const int gold = _gains.Gold;
            Messenger::Broadcast("ad_reward_claim", std::string("Adventure"), std::string("AdGold"));
            // The cast drops the fraction. With 101 gold and a multiplier of 1.5 the total is 151:
            // the screen is told 151, while the bag gets the 50 still missing.
            const int total = static_cast<int>(multiplier * static_cast<float>(gold));
            OnGoldText.Invoke(total);
            _playerData.CurrencyBag.AddAmount(Data::CurrencyType::Gold, static_cast<float>(total - gold), "Adventure", "AdGold");
            ++progress.XGoldCount;
            SetOfferVisible(_buttons.xGold, false);
            break;
        }
        case kOfferItem: {
            const auto& types = Data::EnumCollection::AllItemTypes();
            // The size is one past the last index, so this relies on Range leaving out its upper
            // bound.
            const Data::ItemType type = types[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(types.size())))];
            const int level = _itemFactory.GetItemLevelBaseOnPlayerLevel(type, _playerData.PlayerLevel());
            // One item of Normal rarity, tagged with the chosen type and with a level derived from
            // that type and the player's level.
            GrantAndShow(std::make_shared<ItemLoot>(1, Data::ItemRarity::Normal, level,
                                                    std::vector<std::string>{Tallowpine::Util::EnumToString(type)}));
            ++progress.XItemCount;
            Messenger::Broadcast("ad_reward_claim", std::string("Adventure"), std::string("AdItem"));
            SetOfferVisible(_buttons.freeItem, false);
            break;
        }
        default: break;
    }
}

void VictoryRewardOffers::AdsManagerOnInterstitialAdCompleted() {
    GrantAndShow(std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, kInterstitialGems));
}

void VictoryRewardOffers::GrantAndShow(const LootPtr& loot) {
    // Listeners hear of the loot only if the handler accepted it, so the screen does not show
    // something that was not granted.
    if (_lootHandler.HandleLoot(*loot)) OnLootGranted.Invoke(loot);
}

void VictoryRewardOffers::CheckShowAdsInterstitial() {
    if (!_showInterstitialAd) return;
    const int count = Host::Preferences::GetInt(kCountAdShowingKey, 0);
    // The count is tested before it goes up: 0 shows the ad, 1 and 2 do not, and 3 shows it again.
    if (count % 3 == 0) _adsManager.ShowInterstitialAd("AdventureVictory");
    // Counts exits and not ads shown, so it also rises when no ad was due. Exits that return above
    // because of the flag are not counted here.
    Host::Preferences::SetInt(kCountAdShowingKey, count + 1);
    Host::Preferences::Save();
}

}  // namespace Framework
