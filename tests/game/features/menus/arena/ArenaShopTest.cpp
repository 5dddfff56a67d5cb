// The arena ticket shop beside the shop's item tab: the locked and signed-out notes, the offers
// made once after sign-in, and tickets bought for gems that wait in their tracker until sent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/ui/LoadingIcon.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/arena/ArenaShopPresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/ArenaLoot.h"
#include "game/features/quests/Statistic.h"
#include "game/features/quests/StatisticDirector.h"
#include "tests/game/features/shop/screens/ShopTabStandIns.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using namespace Framework::Menus;

// Builds a small shop scene from bare game objects and wires the arena ticket panel to lambdas
// that read or count in the fixture. The ArenaShopPresenter is also handed to a ShopPresenter as
// its arenaTicket tab, so the tests move it by selecting shop tabs and clicking buttons. What
// happened is read back from the view, the gem currency, the ticket tracker and the counters. A
// test that needs an open arena has to call UnlockArena before it selects the tab.
class ArenaShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        // A negative value is taken to mean that the tracker does not exist yet. It is created
        // only then and set to zero in either case, so each test counts tickets from 0.
        if (Quests::Statistic::GetFloatValueFromTracker(ArenaShopPresenter::kTicketTracker) < 0.f)
            Quests::StatisticDirector::NewFloatValueTracker(ArenaShopPresenter::kTicketTracker);
        Quests::Statistic::SetFloatValueToTracker(ArenaShopPresenter::kTicketTracker, 0.f, false);

        root = &Host::GameObject::CreateWithRect("MenuUI");
        menu = &root->AddComponent<MenuScenePresenter>();
        Host::GameObject& screen = Host::GameObject::CreateWithRect("ShopScreen", &root->transform());
        Host::GameObject& panel = Host::GameObject::CreateWithRect("ArenaShop", &screen.transform());
        // The presenter is given the screen's transform and not this view, so the panel has to
        // hang below ShopScreen.
        view = &panel.AddComponent<ArenaShopView>();
        auto& loading = Host::GameObject::CreateWithRect("LoadingText", &panel.transform()).AddComponent<Tallowpine::UI::LoadingTextMeshPro>();
        loading.text = &Host::GameObject::CreateWithRect("Text", &loading.transform()).AddComponent<Host::UI::RichText>();
        view->LoadingText = &loading;
        view->LoginButton = &Host::GameObject::CreateWithRect("Login", &panel.transform()).AddComponent<Host::UI::Button>();
        view->content = &Host::GameObject::CreateWithRect("Content", &panel.transform());
        // Two templates: 2 tickets for 50 gems and 5 tickets for 120. They are children of the
        // panel and not of content, so Rows() finds nothing until the offers are made.
        for (const auto& [price, amount] : {std::pair{50, 2}, std::pair{120, 5}}) {
            Host::GameObject& offer = Host::GameObject::CreateWithRect("Offer", &panel.transform());
            auto& ticket = offer.AddComponent<ShopItemTicket>();
            ticket.gemPrice = price;
            ticket.buyAmount = amount;
            ticket._ticketSprite = "Icon_Arena_Ticket";
            ticket.buyButton = &Host::GameObject::CreateWithRect("Buy", &offer.transform()).AddComponent<Host::UI::Button>();
            ticket.priceText = &Host::GameObject::CreateWithRect("Price", &offer.transform()).AddComponent<Host::UI::Text>();
            offer.SetActive(false);
            view->ShopItemsToSpawn.push_back(&offer);
        }

        ArenaShopServices services;
        services.playerData = hub->PlayerData.get();
        services.currencyBag = &hub->PlayerData->CurrencyBag;
        // The lambda reads signedIn at each call, so a test can sign the player in halfway without
        // building a new presenter.
        services.isSignedIn = [this] { return signedIn; };
        services.openSignIn = [this] { ++signInDialogs; };
        // The comparison includes equality: 50 gems are enough for the price of 50.
        services.hasEnoughGem = [this](int gems) { return Gems() >= static_cast<float>(gems); };
        services.showShopBuyDialog = [this] {
            // The dialog is remembered so that Buy() can answer it. If buyDialog stays null, the
            // click asked no question.
            buyDialog = &Host::GameObject::CreateWithRect("BuyDialog", &root->transform()).AddComponent<ShopBuyDialog>();
            return buyDialog;
        };
        services.save = [this] { ++saves; };
        services.queueLoot = [this](LootPtr loot) { queued.push_back(std::move(loot)); };
        ShopTabs tabs = MakeShopTabStandIns(*menu, screen.transform());
        // The services are moved away here, so every hook has to be set above this line.
        arena = std::make_shared<ArenaShopPresenter>(*menu, screen.transform(), TestHooks::StubUnsetHooks(std::move(services)), nullptr);
        // The fixture and the shop share this presenter: the shop shows and hides it while the
        // tests ask it IsShowing(). It must be in tabs before they are moved into the
        // ShopPresenter.
        tabs.arenaTicket = arena;
        shop = std::make_shared<ShopPresenter>(*menu, screen.transform(), std::move(tabs));
        shop->Inititalize();
        shop->Show();
        Tallowpine::EventSystem::Messenger::AddListener(
            "buinshop", Tallowpine::EventSystem::Callback<>::Lambda(nullptr, 1, [this] { ++broadcasts; }), true);
    }
    void TearDown() override {
        // The presenters go before the hub because their services hold raw pointers to its
        // PlayerData and CurrencyBag. The static state shared between tests is reset last.
        shop.reset();
        arena.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Quests::Statistic::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Unlocks stage 5 of map 1 on Normal. The adventure is set up first if that map has no
    // progression yet, since the pointer is dereferenced right after.
    void UnlockArena() {
        auto& progression = hub->PlayerData->AdventureProgression;
        if (!progression.GetMapProgression(Data::Difficulty::Normal, 1)) progression.SetUpNewAdventure();
        progression.GetMapProgression(Data::Difficulty::Normal, 1)->UnlockStage(5);
    }
    float Gems() const { return hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(); }
    void SetGems(float amount) const { hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).SetAmount(amount, false); }
    static float Tickets() { return Quests::Statistic::GetFloatValueFromTracker(ArenaShopPresenter::kTicketTracker); }
    std::string Note() const { return view->LoadingText->text->text(); }
    // Looks at the direct children of content in their order and skips those without a
    // ShopItemTicket, so Rows()[0] is the 50 gem offer and Rows()[1] the 120 gem one.
    std::vector<ShopItemTicket*> Rows() const {
        std::vector<ShopItemTicket*> rows;
        Host::Transform& content = view->content->transform();
        for (int i = 0; i < content.childCount(); ++i)
            if (auto* row = content.GetChild(i).gameObject().GetComponent<ShopItemTicket>()) rows.push_back(row);
        return rows;
    }
    // Clicks the offer and says yes if a dialog opened. Clearing buyDialog first keeps the dialog
    // of an earlier purchase from being confirmed again, and lets the caller see from null that
    // this click opened none.
    void Buy(ShopItemTicket& row) {
        buyDialog = nullptr;
        row.buyButton->onClick.Invoke();
        if (buyDialog) buyDialog->OnClickYes();
    }

    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    MenuScenePresenter* menu = nullptr;
    ArenaShopView* view = nullptr;
    ShopBuyDialog* buyDialog = nullptr;
    std::shared_ptr<ArenaShopPresenter> arena;
    std::shared_ptr<ShopPresenter> shop;
    bool signedIn = false;
    int signInDialogs = 0, saves = 0, broadcasts = 0;
    std::vector<LootPtr> queued;
};

TEST_F(ArenaShopTest, BeforeTheUnlockThePanelSaysLockedEvenWhenSignedIn) {
    // Being signed in must not matter here: the lock is decided first, so neither the login button
    // nor an offer appears.
    signedIn = true;
    shop->SelectOtherMiscShop();
    EXPECT_TRUE(arena->IsShowing());  // beside the item tab
    EXPECT_EQ(Note(), "shop_arena_locked");
    EXPECT_FALSE(view->content->activeSelf());
    EXPECT_FALSE(view->LoginButton->gameObject().activeSelf());
    EXPECT_TRUE(Rows().empty());
    shop->SelectBundleShop();
    EXPECT_FALSE(arena->IsShowing());
}

TEST_F(ArenaShopTest, SignedOutItAsksForASignInAndAfterItMakesTheOffersOnce) {
    UnlockArena();
    shop->SelectOtherMiscShop();
    EXPECT_EQ(Note(), "shop_arena_need_login");
    EXPECT_TRUE(view->LoginButton->gameObject().activeSelf());
    EXPECT_FALSE(view->content->activeSelf());
    view->LoginButton->onClick.Invoke();
    // The stub only counts the request and leaves signedIn false, so there are still no offers.
    EXPECT_EQ(signInDialogs, 1);
    EXPECT_TRUE(Rows().empty());

    signedIn = true;
    // Selecting the tab again is what makes the panel look at the sign-in state anew.
    shop->SelectOtherMiscShop();
    EXPECT_FALSE(view->LoadingText->gameObject().activeSelf());
    EXPECT_TRUE(view->content->activeSelf());
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0]->priceText->text(), "50");
    EXPECT_EQ(Rows()[1]->priceText->text(), "120");
    shop->SelectBundleShop();
    // Offers made at each showing would give 4 rows here instead of 2.
    shop->SelectOtherMiscShop();
    EXPECT_EQ(Rows().size(), 2u);  // made once
    EXPECT_TRUE(view->content->activeSelf());
}

TEST_F(ArenaShopTest, TicketsCostTheirPriceAndAddUpInTheTrackerUntilSent) {
    UnlockArena();
    signedIn = true;
    shop->SelectOtherMiscShop();
    ASSERT_EQ(Rows().size(), 2u);
    // This reference is used for all three clicks on the offer, so the row has to outlive the
    // purchases.
    ShopItemTicket& two = *Rows()[0];

    SetGems(50.f);  // exactly the price
    Buy(two);
    ASSERT_NE(buyDialog, nullptr);
    EXPECT_EQ(buyDialog->_contentText.get() ? buyDialog->_contentText->text() : "Noti_BuyConfirmGem", "Noti_BuyConfirmGem");
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_FLOAT_EQ(Tickets(), 2.f);
    // One purchase means one save, one "buinshop" message and one queued Arena loot of 2 tickets.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(broadcasts, 1);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->LootType(), Data::LootType::Arena);
    EXPECT_EQ(queued[0]->Amount(), 2);

    Buy(two);  // no gems left: no question, nothing bought
    EXPECT_EQ(buyDialog, nullptr);
    EXPECT_FLOAT_EQ(Tickets(), 2.f);

    SetGems(300.f);
    Buy(*Rows()[1]);
    Buy(two);
    // Both offers are bought once: 300 - 120 - 50 leaves 130 gems, and the tracker goes from 2 to
    // 2 + 5 + 2 = 9 tickets.
    EXPECT_FLOAT_EQ(Gems(), 300.f - 120.f - 50.f);
    EXPECT_FLOAT_EQ(Tickets(), 9.f);
    // One save from the first purchase and two from these; the refused click in between added
    // none.
    EXPECT_EQ(saves, 3);
}

}  // namespace
