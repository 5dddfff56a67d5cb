// The victory screen's ad offers: labels and grants as the day's uses fall, the level weight, the
// gold offer, the interstitial every third exit and its gems.

#include "game/features/menus/adventure/VictoryRewardOffers.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "tests/game/features/menus/adventure/AdventureScreenSupport.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::Difficulty;

// Runs the offers against a real profile and loot handler with only the ads faked, so grants are
// measured as changes in experience and currency. The usual sequence is Preload, an offer's ask,
// the fake's completion, then Hidden before the next round.
class VictoryRewardOffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // The interstitial's exit counter lives in the preferences, which outlast the hub. Cleared
        // before and after each test, it always starts from no key at all.
        Host::Preferences::DeleteAll();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        Progress().ClearMapProgression();
        Progress().SetUpNewAdventure();
        SetPlayerLevel(5);
        // Each button is a bare object. The three multiplier offers also get a text on the same
        // object for their label, while the free item has none to check.
        for (auto* button : {&buttons.xPlayerExp, &buttons.xMasteryExp, &buttons.xGold, &buttons.freeItem})
            *button = &Host::GameObject::CreateWithRect("Offer");
        buttons.xPlayerExpText = &buttons.xPlayerExp->AddComponent<Host::UI::Text>();
        buttons.xMasteryExpText = &buttons.xMasteryExp->AddComponent<Host::UI::Text>();
        buttons.xGoldText = &buttons.xGold->AddComponent<Host::UI::Text>();
        // Turns currency loot into changes of the hub's currencies, which is where the gem test
        // looks for its reward.
        hub->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(*hub->currencies));
        offers = std::make_unique<VictoryRewardOffers>(*hub->PlayerData, ads, *hub->LootHandler, *hub->ItemFactory);
        Tallowpine::EventSystem::Messenger::AddListener(
            "ad_reward_claim", Host::Callback<std::string, std::string>::Lambda(this, 0, [this](std::string, std::string product) {
                // Only the product is kept; the first string of the message is ignored.
                claims.push_back(product);
            }));
    }
    void TearDown() override {
        offers.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Preferences::DeleteAll();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    Stages::AdventureProgression& Progress() { return hub->PlayerData->AdventureProgression; }
    // Sets the total experience at which a level begins, 100 times the square of level minus one:
    // 1600 for level 5 and 90000 for level 31. It writes the Warrior's handler, so it relies on
    // SetUp having made the Warrior the current character.
    void SetPlayerLevel(int level) {
        hub->PlayerData->ExpHandlers.at(Data::CharacterType::Warrior)->SetAmount(100.f * static_cast<float>((level - 1) * (level - 1)), false);
    }
    float Exp() const { return hub->PlayerData->CharacterExpHandler().TotalAmountFloat(); }
    // Stands for the victory screen opening after a stage that paid 100 experience, 10 mastery
    // experience and 1000 gold. The amounts expected in the tests follow from these figures.
    void Preload(bool firstPurchase = false) {
        offers->PreloadAds(buttons, firstPurchase, false, "Gold");
        offers->Shown({.PlayerExp = 100.f, .MasteryExp = 10.f, .Gold = 1000});
    }

    BareHubPtr hub;
    AdventureScreens::FakeAds ads;
    VictoryOfferButtons buttons;
    std::unique_ptr<VictoryRewardOffers> offers;
    std::vector<std::string> claims;
};

TEST_F(VictoryRewardOffersTest, PlayerExperienceFallsWithEachUseAndStopsAfterFive) {
    const char* labels[] = {"x5 Exp", "x4 Exp", "x3 Exp", "x2 Exp", "x2 Exp"};
    // An extra is the label's factor minus one, times the stage's 100, because the stage has
    // already paid its share: x5 adds 400 and x2 adds 100. The last two uses share the x2 step.
    const float extras[] = {400.f, 300.f, 200.f, 100.f, 100.f};
    for (int use = 0; use < 5; ++use) {
        SCOPED_TRACE(use);
        // The previous round hid the button when its ad started, so it is switched on again; the
        // check after the loop does the same, so that only Preload can have hidden it.
        buttons.xPlayerExp->SetActive(true);
        Preload();
        EXPECT_EQ(buttons.xPlayerExpText->text(), labels[use]);
        offers->OnXPlayerExp();
        EXPECT_FALSE(buttons.xPlayerExp->activeSelf());  // hidden once the ad starts
        // Read after the ad was asked for but before it completes, so the difference is what the
        // completion alone granted.
        const float before = Exp();
        ads.CompleteRewarded();
        EXPECT_FLOAT_EQ(Exp() - before, extras[use]);
        offers->Hidden();
    }
    EXPECT_EQ(ads.rewarded, std::vector<std::string>(5, "AdventureFreeExp"));
    EXPECT_EQ(claims, std::vector<std::string>(5, "AdCharacterExp"));
    buttons.xPlayerExp->SetActive(true);
    Preload();
    EXPECT_FALSE(buttons.xPlayerExp->activeSelf());
}

// At level 31 the same first use still advertises x5 but pays 200 instead of 400, so the label
// cannot be used to work out the grant.
TEST_F(VictoryRewardOffersTest, AboveLevelThirtyTheGrantIsWeightedButTheLabelIsNot) {
    SetPlayerLevel(31);
    Preload();
    EXPECT_EQ(buttons.xPlayerExpText->text(), "x5 Exp");
    offers->OnXPlayerExp();
    const float before = Exp();
    ads.CompleteRewarded();
    EXPECT_FLOAT_EQ(Exp() - before, 200.f);  // x3: twice the stage's 100 more
}

TEST_F(VictoryRewardOffersTest, TheGoldOfferMultipliesTheStagesGold) {
    // Puts the stage's own 1000 gold in the bag first. The ad then adds 4000, so both the balance
    // and the figure sent to OnGoldText come to 5000.
    hub->currencies->SetAmount(CurrencyType::Gold, 1000);
    Preload();
    EXPECT_EQ(buttons.xGoldText->text(), "x5 Gold");
    int shown = 0;
    auto listening = offers->OnGoldText.Subscribe([&](int gold) { shown = gold; });
    offers->OnXGoldCallback();
    ads.CompleteRewarded();
    EXPECT_EQ(shown, 5000);
    EXPECT_FLOAT_EQ(hub->currencies->GetCurrency(CurrencyType::Gold).TotalAmountFloat(), 5000.f);
    EXPECT_EQ(Progress().XGoldCount, 1);
    EXPECT_EQ(ads.rewarded, std::vector<std::string>{"AdventureFreeGold"});
}

TEST_F(VictoryRewardOffersTest, AnAdThatDoesNotStartLeavesItsButton) {
    ads.ready = false;
    Preload();
    EXPECT_FALSE(buttons.freeItem->activeSelf());  // no ad ready: no free item
    offers->OnXGoldCallback();
    EXPECT_TRUE(buttons.xGold->activeSelf());
    // The refused request does not clear the pending offer, so the player can press the button,
    // still visible, again.
    EXPECT_EQ(offers->PendingOffer(), 2);
}

TEST_F(VictoryRewardOffersTest, AnEligiblePlayerMeetsTheInterstitialEveryThirdExit) {
    // Unlocking stage 2 is enough to be eligible; the next test shows that stage 1 is not.
    Progress().GetMapProgression(Difficulty::Normal, 0)->UnlockStage(2);
    Preload();
    ASSERT_TRUE(offers->ShowInterstitialAd());
    EXPECT_EQ(ads.interstitialRequests, 1);
    std::vector<int> seenAt;
    // The counter rises on every exit, and an ad shows when its value beforehand is a multiple of
    // three: 0, 3 and 6, which are exits 1, 4 and 7. After seven exits the stored value is 7.
    for (int exit = 1; exit <= 7; ++exit) {
        const auto before = ads.interstitials.size();
        offers->CheckShowAdsInterstitial();
        if (ads.interstitials.size() > before) seenAt.push_back(exit);
    }
    EXPECT_EQ(seenAt, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(ads.interstitials[0], "AdventureVictory");
    EXPECT_EQ(Host::Preferences::GetInt("CountAdShowing"), 7);

    // The completion is raised once although three interstitials were shown, so exactly one loot
    // worth 5 gems is expected, measured from the balance just before.
    const float gems = hub->currencies->GetCurrency(CurrencyType::Gem).TotalAmountFloat();
    int shownLoots = 0;
    auto showing = offers->OnLootGranted.Subscribe([&](const LootPtr&) { ++shownLoots; });
    ads.CompleteInterstitial();
    EXPECT_EQ(shownLoots, 1);
    EXPECT_FLOAT_EQ(hub->currencies->GetCurrency(CurrencyType::Gem).TotalAmountFloat() - gems, 5.f);
}

TEST_F(VictoryRewardOffersTest, APurchaseOrAnEarlyStageMeansNoInterstitial) {
    Progress().GetMapProgression(Difficulty::Normal, 0)->UnlockStage(2);
    // The stage condition is met here, so the first-purchase flag alone has to rule the
    // interstitial out.
    Preload(true);
    EXPECT_FALSE(offers->ShowInterstitialAd());
    Progress().ClearMapProgression();
    Progress().SetUpNewAdventure();
    Progress().GetMapProgression(Difficulty::Normal, 0)->UnlockStage(1);
    Preload();
    EXPECT_FALSE(offers->ShowInterstitialAd());
    // An exit by an ineligible player must not count either: the key stays absent, so the cycle of
    // three has not begun when the player becomes eligible.
    offers->CheckShowAdsInterstitial();
    EXPECT_TRUE(ads.interstitials.empty());
    EXPECT_FALSE(Host::Preferences::HasKey("CountAdShowing"));
}

}  // namespace

// Each offer pays only for the ad it asked for: a completion another screen's placement raised
// while the victory screen listens grants nothing and keeps the offer pending.
TEST_F(VictoryRewardOffersTest, AnAdForAnotherPlacementPaysNoOffer) {
    struct Case {
        void (VictoryRewardOffers::*ask)();
        const char* own;
    };
    for (const Case c : {Case{&VictoryRewardOffers::OnXPlayerExp, "AdventureFreeExp"},
                         Case{&VictoryRewardOffers::OnXMasteryExp, "AdventureFreeExp"},
                         Case{&VictoryRewardOffers::OnXGoldCallback, "AdventureFreeGold"},
                         Case{&VictoryRewardOffers::OnGetFreeItem, "AdventureFreeItem"}}) {
        SCOPED_TRACE(c.own);
        // Empties the list left by the previous case, so the size of 1 at the end counts this
        // case's claim only.
        claims.clear();
        Preload();
        (offers.get()->*c.ask)();
        // The fake completes the last name in its list, so pushing a foreign one makes the next
        // completion carry it instead of the offer's own placement.
        ads.rewarded.push_back("need_gem");
        const float exp = Exp();
        ads.CompleteRewarded();
        EXPECT_TRUE(claims.empty());
        EXPECT_FLOAT_EQ(Exp(), exp);
        // Puts the offer's own name last again without asking anew, so a payment now proves that
        // the foreign completion left the offer pending.
        ads.rewarded.push_back(c.own);
        ads.CompleteRewarded();
        EXPECT_EQ(claims.size(), 1u);  // its own ad still pays
        offers->Hidden();
    }
}

TEST_F(VictoryRewardOffersTest, AnAdWithNoOfferAskedPaysNothing) {
    Preload();
    // The placement is a genuine one for the gold offer, so what must hold back the payment is
    // that no offer was asked for after Preload.
    ads.rewarded.push_back("AdventureFreeGold");
    ads.CompleteRewarded();
    EXPECT_TRUE(claims.empty());
}
