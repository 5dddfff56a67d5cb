// The black market's dialog over the bare hub's market: eight slots (offers, the next slot for
// sale, "Empty" locked ones), the sale tag from 2, buying an offer with and short of its price,
// the paid refresh keeping the countdown, buying the next slot, and the save on hide.

#include "game//features/shop/blackmarket/BlackMarketScreen.h"
#include "tests/game/core/HookStubs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "tests/support/BareHub.h"
#include "framework/ui/StockDialogTemplates.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/random/Random.h"
#include "host/time/Clock.h"
#include "tests/framework/ui/DialogFixture.h"

namespace BlackMarketScreenTesting {

using namespace Framework;
using Data::CurrencyType;

// Opens the market's dialog over a bare hub and presses its slots, with the surrounding game
// replaced by callbacks that record what they are asked. SetUp fixes the clock, the random state
// and the market's roll before filling the services, and Open hands these to a dialog. A question
// is not answered by itself: its yes action is stored, and the test runs it when it wants, which
// leaves room to check or change the state in between. Results are read from the wallet, the
// market and the slots' objects.
class BlackMarketScreenTest : public DialogTesting::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // A clock set by hand keeps the countdown still, so a refresh comes due only when a test
        // moves the time.
        Host::Clock::SetManual(Host::Clock::HeadlessStart() + std::chrono::days(3));
        Host::Random::InitState(3);
        // Set before the hub is made, so that saves go to memory and not to disk.
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        hub = MakeBareHub();
        // The bare hub registers the stock dialogs again: this fixture serves the fresh ones.
        manager->modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
        hub->LootFactory->AddLootCreator(std::make_shared<CurrencyLootCreator>());
        hub->LootFactory->AddLootCreator(std::make_shared<StaminaLootCreator>());
        hub->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(hub->PlayerData->CurrencyBag));
        hub->SaveLoadManager = nullptr;  // the market's own saves: this fixture counts the screen's
        // A fixed seed rolled here gives each test the same offers, with the window at 0.
        market().RandomSeed = 21;
        market().InitRollItem();
        // A market that was never refreshed counts as due at once. Without this the first frame
        // with the dialog open could move the window under the test.
        market().LastRefreshTime = Tallowpine::Util::DateTimeExtension::UtcNow();
        // Has to follow the assignment of the stock table, which replaces the whole list, and to
        // precede Initialize.
        manager->modalDialogData.push_back(BlackMarketModalDialog::DialogData());
        manager->Initialize();

        services.manager = &market();
        services.currencyBag = &Wallet();
        services.lootHandler = hub->LootHandler.get();
        // Answers from the real wallet, so the tests steer it by setting the gem amount; refusals
        // are counted.
        services.hasEnoughGem = [this](float gems) {
            if (Wallet().HasEnough(CurrencyType::Gem, gems)) return true;
            ++notEnough;
            return false;
        };
        // Both kinds of question go into the same list and the same yes, so a later question
        // replaces the pending answer of an earlier one.
        services.askConfirmBuy = [this](const std::string& title, const std::string&, int price, std::function<void()> onYes) {
            questions.push_back(title + " " + std::to_string(price));
            yes = std::move(onYes);
        };
        services.askYesNo = [this](const std::string& content, const std::string&, const std::string&, std::function<void()> onYes) {
            questions.push_back(content);
            yes = std::move(onYes);
        };
        // The count tells that the bought loot was passed on for display; the wallet is credited
        // separately by the loot handler.
        services.queueLoot = [this](const LootPtr&) { ++queued; };
        services.saveGame = [this] { ++saves; };
        services.gemRichText = [](int gems) { return std::to_string(gems) + " gems"; };
    }
    void TearDown() override {
        // The hub goes while the dialog fixture it was built on is still up.
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Random::Reset();
        DialogFixture::TearDown();
        Host::Log::Reset();
    }
    BlackMarketManager& market() const { return *hub->BlackMarketManager; }
    Items::CurrencyBag& Wallet() const { return hub->PlayerData->CurrencyBag; }
    float Gems() const { return Wallet().GetCurrency(CurrencyType::Gem).TotalAmountFloat(); }
    float Gold() const { return Wallet().GetCurrency(CurrencyType::Gold).TotalAmountFloat(); }
    BlackMarketModalDialog& Open() {
        BlackMarketModalDialog* dialog = nullptr;
        // The dialog is created without being shown, so that Setup can supply the services before
        // Show needs them.
        EXPECT_TRUE(manager->TryShowModalDialogDelayShow(DialogId::GenericOk, dialog));
        dialog->Setup(TestHooks::StubUnsetHooks(services));
        dialog->Show();
        return *dialog;
    }
    static BlackMarketIconSlot& Slot(BlackMarketModalDialog& dialog, int i) { return *dialog.Items()[static_cast<std::size_t>(i)]; }
    static bool On(const Host::Handle<Host::GameObject>& object) { return object && object->activeSelf(); }
    // The first open slot whose offer is a currency.
    int CurrencySlot() const {
        for (int s = 0; s < market().TotalUnlockedSlot; ++s)
            if (market().GetItemData(s)->LootParam.LootType == Data::LootType::Currency) return s;
        // Depends on the roll, so callers assert that a slot was found before using it.
        return -1;
    }

    BareHubPtr hub;
    BlackMarketServices services;
    std::vector<std::string> questions;
    // The action behind the latest question, empty until one is asked.
    std::function<void()> yes;
    int notEnough = 0, saves = 0, queued = 0;
};

TEST_F(BlackMarketScreenTest, TwoOpenSlotsShowTwoOffersTheThirdForSaleAndFiveEmptyOnes) {
    BlackMarketModalDialog& dialog = Open();
    ASSERT_EQ(dialog.Items().size(), 8u);
    EXPECT_EQ(dialog.view->refreshText->text(), "50 gems");
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        BlackMarketIconSlot& slot = Slot(dialog, s);
        EXPECT_TRUE(On(slot.itemGo));
        EXPECT_TRUE(On(slot.buyGroup));
        // The window starts at 0, so a slot's index equals its place in the window.
        EXPECT_EQ(slot.ItemSeedIndex, s);
        EXPECT_EQ(slot.CachePrice, 100);
        EXPECT_NE(slot.Title(), "Empty");
    }
    BlackMarketIconSlot& next = Slot(dialog, 2);
    EXPECT_TRUE(On(next.unlockSlotWith));
    EXPECT_FALSE(On(next.itemGo));
    // The first listed price belongs to the third slot, as two slots are open from the start.
    EXPECT_EQ(next.CachePrice, market().UnlockPrices()[0]);
    for (int s = 3; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(On(Slot(dialog, s).unlockPreviousSlot));
        EXPECT_EQ(Slot(dialog, s).Title(), "Empty");
    }
}

TEST_F(BlackMarketScreenTest, EightOpenSlotsHaveNoSlotForSaleAndTheSaleTagShowsFromTwo) {
    // 1 and 2 lie on either side of the limit for the tag; the others are clear cases.
    const std::vector<int> sales = {0, 1, 2, 30, 5};
    // Changes the row objects the rolled list points to, so the values show without a new roll.
    // The list of percentages repeats if there are more rows than five.
    for (std::size_t i = 0; i < market().Rows().size(); ++i) market().Rows()[i]->FakeSalePercent = sales[i % sales.size()];
    // Set directly, which skips the questions and the payment.
    market().TotalUnlockedSlot = 8;
    BlackMarketModalDialog& dialog = Open();
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        BlackMarketIconSlot& slot = Slot(dialog, s);
        EXPECT_TRUE(On(slot.itemGo));
        EXPECT_FALSE(On(slot.unlockSlotWith));
        const int sale = market().GetItemData(s)->FakeSalePercent;
        EXPECT_EQ(On(slot.saleObject), sale >= 2);
        if (sale >= 2) {
            EXPECT_EQ(slot.saleText->text(), std::to_string(sale) + "%");
        }
    }
}

TEST_F(BlackMarketScreenTest, ACurrencyOfferIsBoughtOnYesWithItsPriceAndShortOfItNothingHappens) {
    std::vector<std::string> clicks;
    struct Ear {
        std::vector<std::string>* seen;
        void On(std::string what) { seen->push_back(what); }
    } ear{&clicks};
    // Collects what the slot announces when it is pressed, to tell which presses got as far as an
    // offer.
    Tallowpine::EventSystem::Messenger::AddListener("clickBlackMarket", Host::Callback(ear, &Ear::On), false);
    BlackMarketModalDialog& dialog = Open();
    const int s = CurrencySlot();
    ASSERT_GE(s, 0);
    BlackMarketIconSlot& slot = Slot(dialog, s);

    // One gem short of the price of 100: the press ends at the gem check, before any question.
    Wallet().SetAmount(CurrencyType::Gem, 99);
    slot.OnClickBuy();
    EXPECT_EQ(notEnough, 1);
    EXPECT_TRUE(questions.empty());

    Wallet().SetAmount(CurrencyType::Gem, 100);
    slot.OnClickBuy();
    ASSERT_EQ(questions.size(), 1u);
    // Two presses but one entry: the press without enough gems announced nothing.
    EXPECT_EQ(clicks, std::vector<std::string>{"Currency"});
    EXPECT_FLOAT_EQ(Gold(), 0.f);  // nothing before yes
    // Paying, granting, marking the slot and saving all wait for this answer.
    yes();
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_FLOAT_EQ(Gold(), 500.f);
    EXPECT_EQ(queued, 1);
    EXPECT_TRUE(market().IsItemTaken(s));
    EXPECT_TRUE(On(slot.purchaseComplete));
    EXPECT_FALSE(On(slot.buyGroup));
    EXPECT_EQ(saves, 1);

    // Closing and opening again within the window keeps the mark.
    dialog.Hide();
    // Hiding saves once more, on top of the save made by the purchase.
    EXPECT_EQ(saves, 2);
    // Lets the first dialog finish closing before another is opened.
    Frames(10);
    BlackMarketModalDialog& again = Open();
    // The mark is kept by the market and not by the dialog, so a newly set up dialog shows it too.
    EXPECT_TRUE(On(Slot(again, s).purchaseComplete));
}

TEST_F(BlackMarketScreenTest, AYesAfterTheWindowMovedBuysNothingAndTheSlotAsksAgain) {
    BlackMarketModalDialog& dialog = Open();
    const int s = CurrencySlot();
    ASSERT_GE(s, 0);
    Wallet().SetAmount(CurrencyType::Gem, 1000);
    Slot(dialog, s).OnClickBuy();
    ASSERT_EQ(questions.size(), 1u);
    // A copy, because the slot's next question will overwrite the stored action.
    std::function<void()> staleYes = yes;
    // The timed refresh comes due while the question is open.
    Host::Clock::SetManual(Host::Clock::UtcNow() + std::chrono::hours(5));
    // The open dialog notices the due refresh during this frame and moves the window, so the
    // pending answer now refers to an offer that is gone.
    Frame();
    staleYes();
    EXPECT_FLOAT_EQ(Gems(), 1000.f);
    EXPECT_FLOAT_EQ(Gold(), 0.f);
    EXPECT_FALSE(market().IsItemTaken(s));
    // Instead of charging for an offer the player did not see, the slot asks again with what it
    // now holds.
    EXPECT_EQ(questions.size(), 2u);  // the slot's new offer
    EXPECT_EQ(saves, 0);              // nothing bought, nothing saved by the screen
}

TEST_F(BlackMarketScreenTest, ThePaidRefreshMovesTheWindowAndKeepsTheCountdown) {
    BlackMarketModalDialog& dialog = Open();
    const auto due = market().NextRefreshTimeSpan();
    const int start = market().LastIndexRollResult();
    // One gem below the cost of 50, so the window must stay where it is.
    Wallet().SetAmount(CurrencyType::Gem, 49);
    dialog.RollNewItem();
    EXPECT_EQ(market().LastIndexRollResult(), start);
    Wallet().SetAmount(CurrencyType::Gem, 50);
    dialog.RollNewItem();
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    // Moves by the number of open slots, which is two here.
    EXPECT_EQ(market().LastIndexRollResult(), start + 2);
    // The clock stands still, so an equal time span means the last refresh time was left alone.
    EXPECT_EQ(market().NextRefreshTimeSpan(), due);
    EXPECT_TRUE(questions.empty());  // no question
}

TEST_F(BlackMarketScreenTest, TheNextSlotIsSoldAfterTheQuestionAndShowsItsOffer) {
    BlackMarketModalDialog& dialog = Open();
    Wallet().SetAmount(CurrencyType::Gem, 100);
    // The same press that buys an offer on an open slot asks to unlock when the slot is the next
    // one for sale.
    Slot(dialog, 2).OnClickBuy();
    ASSERT_EQ(questions.size(), 1u);
    // Asking alone opens nothing and takes no gems.
    EXPECT_EQ(market().TotalUnlockedSlot, 2);
    yes();
    EXPECT_EQ(market().TotalUnlockedSlot, 3);
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_TRUE(On(Slot(dialog, 2).itemGo));
    // The sale moves on to the following slot, which takes the second listed price.
    EXPECT_TRUE(On(Slot(dialog, 3).unlockSlotWith));
    EXPECT_EQ(Slot(dialog, 3).CachePrice, market().UnlockPrices()[1]);
}

TEST_F(BlackMarketScreenTest, ATimedRefreshComingDueWhileOpenRedrawsWithTheMarksCleared) {
    BlackMarketModalDialog& dialog = Open();
    // Marked through the market directly, without the dialog knowing, hence the explicit Redraw
    // that follows.
    market().BuyItem(0);
    dialog.Redraw();
    ASSERT_TRUE(On(Slot(dialog, 0).purchaseComplete));
    Host::Clock::SetManual(Host::Clock::UtcNow() + std::chrono::hours(5));
    // There is no Redraw call this time: the dialog's own frame update has to notice the refresh,
    // clear the mark and draw the slot for sale again.
    Frame();
    EXPECT_FALSE(market().IsItemTaken(0));
    EXPECT_TRUE(On(Slot(dialog, 0).buyGroup));
}

}  // namespace BlackMarketScreenTesting
