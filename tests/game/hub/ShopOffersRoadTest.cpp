// The offer popups on the built-in data and the shipped layouts through the game's own boot, by
// touches: the top bar's gold "+" opens the gold offer with its three packs, their prices and weekly
// sales left, and the free pack whose ad pays its gold; the lion costume's popup sells the costume
// for its gem price, after which the popup closes and the gems are gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/StockDialogs.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/screens/ShopBuyDialogs.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreItemPreview.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/GameSceneManager.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/platform/AdMediation.h"
#include "host/platform/Platform.h"
#include "host/ui/Pointer.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::StepUntil;
using BootTest::Tap;

// Works the shop's popups by clicking their live widgets, then reads labels, currency and
// ownership back from the game's own objects. Both tests start on the main page as a returning
// player and wait through Shown for each popup or dialog, which yields null if nothing active
// appears in time. The gold test also plays the ad platform's part by raising the reward event
// itself. The costume test sets its own gem balance first, so that the amount left can be stated
// exactly.
class ShopOffersRoadTest : public BootTest::RoadFixture {
protected:
    static float Held(GameSceneManager& hub, Data::CurrencyType type) {
        return hub.PlayerData->CurrencyBag.GetCurrency(type).TotalAmountFloat();
    }
    // The first active one, once it has come.
    template <class T>
    static T* Shown() {
        // Searches again on every frame, because the object may not exist yet or may still be
        // inactive. The wait ends after at most 600 frames, or 10 seconds of game time.
        T* found = nullptr;
        StepUntil([&] {
            found = Host::FindObjectOfType<T>();
            return found && found->gameObject().activeInHierarchy();
        });
        // The wait's result is not used, so activity is checked once more: after a timeout, found
        // may still point to an inactive object.
        return found && found->gameObject().activeInHierarchy() ? found : nullptr;
    }
    static std::string TextOf(const Host::Handle<Host::UI::Text>& label) {
        // A missing label turns into a text that matches no expected value, so the comparison
        // fails with a readable message instead of dereferencing null.
        return label ? label->text() : "no label";
    }
};

TEST_F(ShopOffersRoadTest, TheBarsGoldButtonShowsTheGoldPacksAndTheFreePackItsAdPays) {
    GameSceneManager* hub = BootTest::BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    // The ad platform in this headless run is the offline one, which lets the test set
    // availability and raise the reward itself.
    auto* mediation = Host::Platform::As<Host::Platform::OfflineAdMediation>();
    ASSERT_NE(mediation, nullptr);
    // The key has to be in place before Initialize runs.
    hub->AdsManager()->appKey = "0a1b2c3d";
    hub->AdsManager()->Initialize();
    // Set before the popup opens, so a rewarded ad is on offer by the time the free pack is
    // tapped.
    mediation->rewardedAvailable = true;

    auto* bar = Host::FindObjectOfType<Menus::TopBarView>();
    ASSERT_NE(bar, nullptr);
    Tap(bar->_addGoldButton.get());
    auto* popup = Shown<Shop::LimitSaleGroupPackage_GoldPackage>();
    ASSERT_NE(popup, nullptr) << "the gold button opened no gold offer";
    ASSERT_NE(Host::FindObjectOfType<Shop::PackageModalController>(), nullptr);

    // One line per pack, in the row's order, each with its price, discount and weekly sales left.
    struct Line {
        std::string title, price, limit;
    };
    const std::vector<Line> expected = {{"60000 Gold", "$1.99", "Limit: 5"},
                                        {"180000 Gold", "$4.99", "Limit: 5"},
                                        {"400000 Gold", "$9.99", "Limit: 5"}};
    // Fatal on purpose: the loop indexes the popup's items by the expected count.
    ASSERT_EQ(popup->items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the pack's title to any failure inside the loop, which would otherwise not say
        // which line was wrong.
        SCOPED_TRACE(expected[i].title);
        UIBundleItem* line = popup->items[i].get();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->gameObject().activeInHierarchy());
        EXPECT_EQ(TextOf(line->titleText), expected[i].title);
        EXPECT_EQ(TextOf(line->buyButtonText), expected[i].price);
        EXPECT_EQ(TextOf(line->limitText), expected[i].limit);
        EXPECT_EQ(TextOf(line->percentageText), "-50%");
        EXPECT_EQ(line->IconSlots().size(), 1u);
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that ignores the changing time. Five frames are allowed for the countdown to write its
    // first text.
    ASSERT_TRUE(StepUntil([&] { return TextOf(popup->countDownText).rfind("Time left ", 0) == 0; }, 5))
        << TextOf(popup->countDownText);

    // The free pack: its ad, and its gold when the ad has been watched.
    UIBundleItem* free = popup->freeItem.get();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(TextOf(free->titleText), "Free Gold");
    // Read before the ad, since the profile may already hold gold and only the difference is
    // known.
    const float gold = Held(*hub, Data::CurrencyType::Gold);
    Tap(free->buyButton.get());
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(mediation->rewardedShown().empty());
    EXPECT_EQ(mediation->rewardedShown().back(), Shop::LimitSaleGroupPackage_GoldPackage::kAdPlacement);
    // Stands for the ad having been watched to its end. The event reports an amount of 1, yet 3000
    // gold is expected below, so the payout has to come from the pack and not from the ad's
    // reward.
    mediation->RewardedVideoRewarded.Invoke(Host::Platform::AdReward{"shop_gold", "gold", 1});
    Host::Engine::Step(BootTest::kRoadFrame);
    EXPECT_FLOAT_EQ(Held(*hub, Data::CurrencyType::Gold), gold + 3000.f);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());  // the offer stays for another ad
}

TEST_F(ShopOffersRoadTest, TheCostumesPopupSellsItForGemsThenCloses) {
    GameSceneManager* hub = BootTest::BootReturningPlayer();
    ASSERT_NE(hub, nullptr);
    // A fixed balance above the price of 1500, so the purchase can go through and leaves a known
    // remainder.
    hub->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gem, 2000.f);
    Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
    ASSERT_NE(menu, nullptr);

    Tap(menu->MainMenu()->View()->_shopButton->_button.get());
    auto* shop = Shown<ShopView>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->CostumeButton);
    // A tab button answers the touch's press, not its click.
    ASSERT_TRUE(Host::UI::Pointer::Down(shop->CostumeButton->gameObject()));
    Shop::StoreItemPreview* lion = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // Rows are searched anew on each frame, as the page may still be filling. The loop does
        // not stop at a match, so the last active row with this title is the one used.
        for (Shop::StoreItemPreview* row : Host::FindObjectsOfType<Shop::StoreItemPreview>())
            if (row->gameObject().activeInHierarchy() && row->_titleText &&
                row->_titleText->plainText() == "Lion Armor")
                lion = row;
        return lion != nullptr;
    })) << "the costume page shows no lion armor";
    Tap(lion->_previewButton.get());
    auto* popup = Shown<Shop::OneItemSale>();
    ASSERT_NE(popup, nullptr) << "the lion armor's preview opened no popup";
    TryBuyItemWithGem* gems = popup->gemSale.get();
    ASSERT_NE(gems, nullptr);
    ASSERT_TRUE(gems->buyButton && gems->buyButton->gameObject().activeInHierarchy());
    EXPECT_EQ(TextOf(gems->priceText), "1500");

    // Buying takes two steps: this tap only raises the question, and the purchase follows from the
    // yes button.
    Tap(gems->buyButton.get());
    auto* question = Shown<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(question, nullptr);
    Tap(question->_yesButton.get());
    // The handle is made while the popup still exists and turns false once it is destroyed. The
    // raw pointer could not be tested for that.
    const Host::Handle<Shop::OneItemSale> closing(popup);
    // Waits for the controller to go as well as the popup, so nothing of the offer is left over
    // the shop.
    ASSERT_TRUE(StepUntil([&] {
        return !closing && !Host::FindObjectOfType<Shop::PackageModalController>();
    })) << "the popup stays open after the gem purchase";
    // 2000 gems less the price of 1500; a second charge or a missing one would show here.
    EXPECT_FLOAT_EQ(Held(*hub, Data::CurrencyType::Gem), 500.f);
    auto* costume = hub->StoreManager->GetStoreItem<Shop::CostumeLionArmorStoreItem>();
    ASSERT_NE(costume, nullptr);
    // Checked on the store's own item, so the payment has to have delivered the costume and not
    // just closed the popup.
    EXPECT_TRUE(costume->Owned());
}

}  // namespace
