// The daily ad gift: the chain read from the store rows, the wait between ads, the midnight reset,
// the clamped index, and the dialog that shows the chain and pays the gift of its own ad.

#include <gtest/gtest.h>

#include "framework/events/Subscription.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/Loot.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/AdsRewardsDialog.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Clock.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"

namespace {

using namespace std::chrono;
using Framework::AdsGiftManager;
using Framework::AdsRewardsDialog;
using Framework::LootPtr;
using Framework::ShopItemData;
using Framework::Data::LootParams;
using Framework::Data::LootType;

// Material loots: they do not grow with the player's level, so amounts read as written.
class AdsGiftCountingProcessor : public Framework::ILootProcessor {
public:
    // Sum over all loots paid so far, so a test compares totals: 5 and 2 from the first gift make
    // 7, and 40 from the second makes 47.
    int granted = 0;
    Framework::Data::LootType LootType() const override { return Framework::Data::LootType::Material; }
    void ProcessingLoot(const Framework::ILoot& loot) override { granted += loot.Amount(); }
};

std::shared_ptr<ShopItemData> AdsGiftRow(std::string id, std::vector<LootParams> rewards) {
    auto row = std::make_shared<ShopItemData>();
    row->Id = std::move(id);
    row->RewardParams = std::move(rewards);
    return row;
}

// Builds a time on a fixed day, counted from the headless start. That start falls on a day
// boundary of the game's clock: at 10:00 the manager reports 14 hours until its reset.
Host::Clock::time_point AdsGiftAt(int hour, int minute, int second = 0) {
    return Host::Clock::HeadlessStart() + days(3) + hours(hour) + minutes(minute) + seconds(second);
}

class AdsGiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        // The manual clock is set before the manager is built, so everything it reads on
        // construction is already on test time.
        Host::Clock::SetManual(AdsGiftAt(10, 0));
        // The amount is the second parameter: (\"Iron\", \"5\") gives a loot of 5. A row without
        // it, or with text that is no number, throws here instead of paying a wrong amount.
        lootFactory.AddLootCreator(LootType::Material, [](const LootParams& p) -> LootPtr {
            return std::make_shared<Framework::SimpleLoot<LootType::Material>>(std::stoi(p.Params.at(1)));
        });
        auto processor = std::make_shared<AdsGiftCountingProcessor>();
        // A plain pointer for reading the total; the loot handler keeps the processor alive after
        // this function's own pointer is gone.
        counter = processor.get();
        lootHandler.AddLootProcessor(processor);
        // The first row is the chain: its Data rewards do not pay anything themselves but name the
        // rows that hold the gifts, in order. So gift_a is index 0 with two loots and gift_b is
        // index 1 with one.
        store = std::make_unique<Framework::StoreDatabase>(
            std::vector<std::shared_ptr<ShopItemData>>{
                AdsGiftRow("watch_ads_gift", {LootParams(LootType::Data, "gift_a"), LootParams(LootType::Data, "gift_b")}),
                AdsGiftRow("gift_a", {LootParams(LootType::Material, "Iron", "5"), LootParams(LootType::Material, "Wood", "2")}),
                AdsGiftRow("gift_b", {LootParams(LootType::Material, "Iron", "40")})},
            lootFactory, lootHandler, Framework::StoreDatabase::Services{});
        gifts = std::make_unique<AdsGiftManager>(ads, lootFactory, lootHandler, *store);
    }
    void TearDown() override {
        // The manager was built on the store, so it goes first.
        gifts.reset();
        store.reset();
        Host::Engine::Reset();
    }

    ShopTests::ScriptedAdsManager ads;
    Framework::LootFactory lootFactory;
    Framework::LootHandler lootHandler;
    AdsGiftCountingProcessor* counter = nullptr;
    std::unique_ptr<Framework::StoreDatabase> store;
    std::unique_ptr<AdsGiftManager> gifts;
};

TEST_F(AdsGiftTest, TheChainIsTheListedRowsAndEachClaimWaitsTwoMinutes) {
    ASSERT_EQ(gifts->NumberOfGifts(), 2);
    EXPECT_EQ(gifts->GiftRuntimes()[0].size(), 2u);
    // Counts the gifts after the current one: two in the chain, the first one current, one
    // remaining.
    EXPECT_EQ(gifts->RemainingGiftAmount(), 1);
    EXPECT_TRUE(gifts->CanWatchAds());  // the wait of a fresh run is over
    // Being allowed to watch needs both a finished wait and an ad that is ready; here just the
    // second is taken away.
    ads.ready = false;
    EXPECT_FALSE(gifts->CanWatchAds());
    ads.ready = true;

    gifts->ClaimCurrentRewardsAds();
    EXPECT_EQ(counter->granted, 7);
    EXPECT_EQ(gifts->CurrentGiftIndex(), 1);
    EXPECT_FALSE(gifts->CanWatchAds());
    EXPECT_EQ(gifts->TimeLeftTillNextRewards(), seconds(120));
    Host::Clock::Advance(seconds(120));
    // After 120 seconds the time left is exactly zero, which still counts as waiting. One second
    // more makes it negative and opens the next ad.
    EXPECT_FALSE(gifts->CanWatchAds());  // not below zero yet
    Host::Clock::Advance(seconds(1));
    EXPECT_TRUE(gifts->CanWatchAds());

    gifts->ClaimCurrentRewardsAds();
    EXPECT_TRUE(gifts->ReceiveAll());
    EXPECT_EQ(counter->granted, 47);
    gifts->ClaimCurrentRewardsAds();  // every gift earned: nothing more
    EXPECT_EQ(counter->granted, 47);
    // The index stops at 2, one past the last gift, which is how a finished chain is stored.
    EXPECT_EQ(gifts->CurrentGiftIndex(), 2);
}

TEST_F(AdsGiftTest, TheIndexIsClampedToTheChain) {
    // The index may come from outside, so both ends are covered: -3 becomes 0 and 9 becomes 2. The
    // value 2 is valid although no gift has that index, since it means that all have been
    // received.
    for (const auto& [saved, expected, all] : {std::tuple{-3, 0, false}, std::tuple{1, 1, false}, std::tuple{2, 2, true},
                                               std::tuple{9, 2, true}}) {
        gifts->SetCurrentGiftIndex(saved);
        EXPECT_EQ(gifts->CurrentGiftIndex(), expected) << saved;
        EXPECT_EQ(gifts->ReceiveAll(), all) << saved;
    }
}

TEST_F(AdsGiftTest, AGiftEarnedJustBeforeMidnightResetsAtMidnightWhileTheWaitStillRuns) {
    int refreshes = 0;
    auto sub = gifts->OnRefresh.Subscribe([&] { ++refreshes; });
    gifts->Update();
    EXPECT_EQ(refreshes, 0);  // only while the update runs
    gifts->StartUpdate();
    gifts->Update();  // a first run has no refresh time: it resets at once
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(gifts->RemainingTime(), hours(14));

    // Claimed 30 seconds before midnight, so the wait of 120 seconds has 90 left when the day
    // changes.
    Host::Clock::SetManual(AdsGiftAt(23, 59, 30));
    gifts->ClaimCurrentRewardsAds();
    // Still the old day: this update must not reset the chain, so the index stays at 1.
    gifts->Update();
    EXPECT_EQ(gifts->CurrentGiftIndex(), 1);
    // Lands exactly on midnight, which already counts as the new day.
    Host::Clock::Advance(seconds(30));
    gifts->Update();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(gifts->CurrentGiftIndex(), 0);
    EXPECT_EQ(gifts->RemainingTime(), hours(24));
    // The daily reset puts the index back to 0 but leaves the wait between ads running, so
    // midnight does not hand out an ad early.
    EXPECT_GT(gifts->TimeLeftTillNextRewards(), seconds(0));
    gifts->StopUpdate();
    // A full day passes and a reset would be due, but a stopped manager ignores Update.
    Host::Clock::Advance(days(1));
    gifts->Update();
    EXPECT_EQ(refreshes, 2);
}

class AdsRewardsDialogTest : public AdsGiftTest {
protected:
    void SetUp() override {
        AdsGiftTest::SetUp();
        AdsRewardsDialog::RegisterTemplate();
        Host::GameObject& copy = Host::Instantiate(*Host::TemplateRegistry::Get(AdsRewardsDialog::TemplateKey()));
        dialog = copy.GetComponent<AdsRewardsDialog>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the dialog
        // without checking it again.
        ASSERT_TRUE(dialog);
        AdsRewardsDialog::Services services{.adsManager = &ads, .giftManager = gifts.get()};
        // Records the amount of each loot in the order in which the dialog queues it for display;
        // the payment itself is counted by the processor.
        services.queueReward = [this](const LootPtr& loot) { queued.push_back(loot->Amount()); };
        services.saveAsync = [this] { ++saves; };
        dialog->Setup(TestHooks::StubUnsetHooks(std::move(services)));
        dialog->Show();
    }
    // Uses at(), so a missing button throws instead of reading past the end.
    Framework::AdsGiftButton& Button(int i) { return *dialog->GiftButtons().at(static_cast<std::size_t>(i)); }

    AdsRewardsDialog* dialog = nullptr;
    std::vector<int> queued;
    int saves = 0;
};

TEST_F(AdsRewardsDialogTest, TheGiftsOwnAdPaysTheCurrentGiftAndAnotherScreensAdDoesNot) {
    ASSERT_EQ(dialog->GiftButtons().size(), 2u);
    EXPECT_TRUE(Button(0).WatchButtonShown());
    EXPECT_TRUE(Button(0).Interactable());
    EXPECT_FALSE(Button(1).WatchButtonShown());
    // A gift that is not yet current already shows its rewards; just its watch button is held
    // back.
    EXPECT_EQ(Button(1).rewardSlots[0]->amountText->text(), "40");

    std::vector<std::string> claims;
    Tallowpine::EventSystem::Subscription claim(
        "ad_reward_claim", Tallowpine::EventSystem::Callback<std::string, std::string>::Lambda(
                               this, 1, [&](std::string location, std::string item) { claims.push_back(location + "/" + item); }));
    // The ads manager serves several screens. A completed ad with another location must leave the
    // gifts alone, or any rewarded ad would pay one.
    ads.Complete("need_gem");
    EXPECT_EQ(counter->granted, 0);

    Button(1).watchButton->onClick.Invoke();  // any button asks for the current gift
    EXPECT_EQ(ads.asked, std::vector<std::string>{"DailyAdsReward"});
    // While the ad is pending the current gift's button is locked, so a second press cannot ask
    // for another one.
    EXPECT_FALSE(Button(0).Interactable());
    ads.Complete("DailyAdsReward");
    // The press came from the second button, yet the first gift is paid, 5 + 2 = 7, because
    // payment follows the current index and not the button.
    EXPECT_EQ(counter->granted, 7);
    EXPECT_EQ(queued, (std::vector<int>{5, 2}));
    // The item carries the index of the gift just paid, 0, although the claim has already moved
    // the current index on to 1.
    EXPECT_EQ(claims, std::vector<std::string>{"AdRewards/AdsGift0"});

    // The wait: no watch button, a countdown.
    Host::Engine::StepFrames(1, 0.016f);
    EXPECT_TRUE(Button(0).CheckImageShown());
    EXPECT_FALSE(Button(1).WatchButtonShown());
    EXPECT_FALSE(Button(1).Interactable());
    EXPECT_TRUE(Button(1).CountdownShown());
    // The 120 seconds less one frame of 0.016 leave 119.984, and the text drops the fraction: 1m
    // 59s.
    EXPECT_EQ(Button(1).countdownText->text(), "1m 59s ");  // the frame moved the clock on
}

TEST_F(AdsRewardsDialogTest, WithEveryGiftEarnedAllAreMarkedNoneIsActiveAndARepeatedRewardPaysNothing) {
    gifts->ClaimCurrentRewardsAds();
    Host::Clock::Advance(seconds(121));
    gifts->ClaimCurrentRewardsAds();
    ASSERT_TRUE(gifts->ReceiveAll());
    // Lets the second wait run out as well, so the hidden watch buttons below are due to the
    // finished chain and not to a running wait.
    Host::Clock::Advance(seconds(121));
    Host::Engine::StepFrames(1, 0.016f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Button(i).CheckImageShown()) << i;
        EXPECT_FALSE(Button(i).WatchButtonShown()) << i;
        EXPECT_FALSE(Button(i).CountdownShown()) << i;
    }
    const int before = counter->granted;
    ads.Complete("DailyAdsReward");
    EXPECT_EQ(counter->granted, before);
    // Neither the payment nor the reward display may react: with no current gift there is nothing
    // to queue.
    EXPECT_TRUE(queued.empty());

    dialog->Hide();
    // Hiding the dialog saves once; the claims in this test went straight to the manager and asked
    // the dialog for no save.
    EXPECT_EQ(saves, 1);
    ads.Complete("DailyAdsReward");  // no longer listening
    EXPECT_EQ(gifts->CurrentGiftIndex(), 2);
}

}  // namespace

namespace {

// Every reward of every gift shows its loot in its own icon, filled by the general filler.
TEST_F(AdsRewardsDialogTest, EachRewardSlotHasAnIconTheFillerFillsWithItsLoot) {
    Framework::GeneralItemIconSlotHandler filler(std::make_shared<Framework::IconSlotServices>());
    Framework::AdsRewardsDialog::Services services{.adsManager = &ads, .giftManager = gifts.get()};
    // The filler is captured by reference, so the hook may run just while this test's local filler
    // exists.
    services.fillSlot = [&filler](Framework::AdsGiftRewardSlot& slot, const Framework::LootPtr& loot) {
        if (Framework::GeneralItemIconSlot* icon = slot.iconSlot.get()) filler.SetupIconFromLoot(*icon, *loot);
    };
    // The fixture has already set up and shown this dialog. Setting it up again must replace the
    // buttons, not add to them, hence the check for exactly two below.
    dialog->Setup(TestHooks::StubUnsetHooks(std::move(services)));
    dialog->Show();
    // One list per gift in chain order, one text per reward in row order, matching the rows built
    // by the fixture.
    const std::vector<std::vector<std::string>> amounts{{"5", "2"}, {"40"}};
    ASSERT_EQ(dialog->GiftButtons().size(), amounts.size());
    for (std::size_t g = 0; g < amounts.size(); ++g) {
        const auto& slots = Button(static_cast<int>(g)).rewardSlots.value();
        ASSERT_EQ(slots.size(), amounts[g].size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            ASSERT_TRUE(slots[i]->iconSlot) << g << "/" << i;
            // The icon has to sit under its own slot, so that it moves and hides together with it.
            EXPECT_TRUE(slots[i]->iconSlot->transform().IsChildOf(slots[i]->transform()));
            EXPECT_EQ(slots[i]->iconSlot->Text(), amounts[g][i]);
        }
    }
}

}  // namespace
