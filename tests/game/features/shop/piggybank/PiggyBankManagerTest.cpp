// The piggy banks over the real statistics trackers: filling up to the capacity and smashing.

#include <gtest/gtest.h>

#include <limits>

#include "framework/events/Messenger.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/piggybank/PiggyBankManager.h"
#include "game/features/shop/piggybank/PiggyBankStoreItems.h"
#include "game/features/shop/store/StoreItemServices.h"
#include "tests/support/BareHub.h"
#include "game/hub/wiring/PiggyBankServices.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Tallowpine::EventSystem::Messenger;

// Keeps each value as the raw string and in the order given, so number parsing is left to the
// manager and a test can hand it text that is no number.
std::vector<std::shared_ptr<PiggyBankSettingData>> Settings(std::vector<std::pair<std::string, std::string>> values) {
    std::vector<std::shared_ptr<PiggyBankSettingData>> rows;
    for (auto& [id, value] : values) rows.push_back(std::make_shared<PiggyBankSettingData>(PiggyBankSettingData{id, value}));
    return rows;
}

// Counts calls and ignores the payload. The parameter types spell out the arguments that the
// "addgold" event carries.
struct AddGoldEars {
    int heard = 0;
    void OnAdd(CurrencyType, float, const std::string&, const std::string&) { ++heard; }
};

class PiggyBankTest : public ::testing::Test {
protected:
    // The two currencies are capped at the largest float so that the bag's own limit does not cut
    // a payout short. The listener points at a member of the fixture, so it has to be dropped
    // before the fixture goes, which the messenger reset in TearDown does.
    void SetUp() override {
        constexpr float kMax = std::numeric_limits<float>::max();
        bag.AddCurrency(std::make_unique<Items::Currency>("Gold", CurrencyType::Gold, kMax));
        bag.AddCurrency(std::make_unique<Items::Currency>("Gem", CurrencyType::Gem, kMax));
        Messenger::AddListener("addgold", Tallowpine::EventSystem::Callback(ears, &AddGoldEars::OnAdd));
    }
    // The bank is destroyed first, while the statistics and the messenger it works over still
    // stand. Both hold global state, so without the resets a saved amount or a listener would leak
    // into the next test.
    void TearDown() override {
        bank.reset();
        Quests::Statistic::Reset();
        Messenger::Reset();
        Host::Engine::Reset();  // the store-item case's bare hub
    }
    // Replaces any bank made earlier; the returned reference holds until the next call or
    // TearDown.
    PiggyBankManager& Make(std::vector<std::pair<std::string, std::string>> values) {
        bank = std::make_unique<PiggyBankManager>(
            bag, Settings(std::move(values)),
            [this] {
                PiggyBankServices services;
                // With the real tracker the saved amounts live in the global statistics, where a
                // test can also read them by tracker name.
                services.newFloatValueTracker = NewStatisticPiggyBankTracker;
                // The amount arrives as an int, so the fraction of a payout is already gone here:
                // 7.5 gold is recorded as 7.
                services.queueCurrency = [this](CurrencyType type, int amount) { queued.emplace_back(type, amount); };
                return services;
            }());
        return *bank;
    }
    // The template arguments are written out to fix the payload as three ints. One broadcast
    // stands for one stage win and feeds both banks.
    static void WinStage() { Messenger::Broadcast<int, int, int>("cadstage", 0, 1, 2); }

    Items::CurrencyBag bag;
    std::unique_ptr<PiggyBankManager> bank;
    std::vector<std::pair<CurrencyType, int>> queued;
    AddGoldEars ears;
};

TEST_F(PiggyBankTest, StageWinsFillTheGoldBankUpToItsCapacity) {
    PiggyBankManager& piggy = Make({{"AdventureGoldReward", "10"}, {"MaxGold", "25"}, {"AdventureGemReward", "1"},
                                    {"QuestGemReward", "2"}, {"MaxGem", "100"}});
    // At 10 gold a win the third would reach 30, but the bank stops at its maximum of 25 and the
    // fourth adds nothing.
    const std::vector<float> expected = {10, 20, 25, 25};
    for (float gold : expected) {
        WinStage();
        EXPECT_EQ(piggy.GoldSaved(), gold);
    }
    EXPECT_EQ(Quests::Statistic::GetFloatValueFromTracker("PIGGY_BANK_GOLD"), 25.f);  // saved with the statistics
    // The claim is broadcast with a null quest, so the gem reward cannot depend on anything in the
    // quest.
    Quests::DailyQuest* quest = nullptr;
    Messenger::Broadcast<Quests::DailyQuest*>("claimQuest", quest);
    // Four wins at 1 gem and one claimed quest at 2 make 6, well under the maximum of 100.
    EXPECT_EQ(piggy.GemSaved(), 4 * 1.f + 2.f);
}

TEST_F(PiggyBankTest, SmashingPaysInFullQueuesTruncatedAndTheOtherBankGoesOn) {
    PiggyBankManager& piggy = Make({{"AdventureGoldReward", "2.5"}, {"MaxGold", "1000"}, {"AdventureGemReward", "3"},
                                    {"QuestGemReward", "0"}, {"MaxGem", "1000"}});
    WinStage();
    WinStage();
    WinStage();
    piggy.BreakGoldPiggy();
    // Three wins at 2.5 make 7.5. The bag gets the exact sum, while the queue entry checked at the
    // end holds 7.
    EXPECT_FLOAT_EQ(bag.GetCurrency(CurrencyType::Gold).TotalAmountFloat(), 7.5f);
    EXPECT_EQ(ears.heard, 1);
    EXPECT_EQ(piggy.GoldSaved(), 0.f);
    WinStage();
    EXPECT_EQ(piggy.GoldSaved(), 2.5f);  // it fills again
    // Four wins at 3 gems, counting the one after the gold bank was smashed, make 12: breaking one
    // bank leaves the other's savings alone.
    EXPECT_EQ(piggy.GemSaved(), 12.f);
    piggy.BreakGemPiggy();
    EXPECT_EQ(bag.GetCurrency(CurrencyType::Gem).TotalAmountFloat(), 12.f);
    EXPECT_EQ(queued, (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::Gold, 7}, {CurrencyType::Gem, 12}}));
}

TEST_F(PiggyBankTest, AnEmptyBankSmashesForNothingAndMissingKeysReadZero) {
    // The capture has to start before Make, because the missing values are reported while the bank
    // is being built.
    Host::LogCapture log;
    // One key is absent and another does not parse; both are reported with the same message.
    PiggyBankManager& piggy = Make({{"MaxGold", "25"}, {"MaxGem", "not a number"}});
    EXPECT_TRUE(log.Contains("Not Found Value AdventureGoldReward in piggy bank sheet"));
    EXPECT_TRUE(log.Contains("Not Found Value MaxGem in piggy bank sheet"));
    EXPECT_EQ(piggy.MaxGem, 0.f);
    WinStage();
    // The reward reads as zero, so a win adds nothing although the bank has room for 25.
    EXPECT_EQ(piggy.GoldSaved(), 0.f);
    piggy.BreakGoldPiggy();
    EXPECT_EQ(bag.GetCurrency(CurrencyType::Gold).TotalAmountFloat(), 0.f);
    EXPECT_EQ(ears.heard, 0);
    // Smashing an empty bank still queues an entry of zero, but no "addgold" is broadcast.
    EXPECT_EQ(queued, (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::Gold, 0}}));
}

TEST_F(PiggyBankTest, EachStoreItemSmashesItsOwnBankOnceBought) {
    PiggyBankManager& piggy = Make({{"AdventureGoldReward", "10"}, {"MaxGold", "100"}, {"AdventureGemReward", "4"},
                                    {"QuestGemReward", "0"}, {"MaxGem", "100"}});
    WinStage();
    Shop::StoreItemServices services;
    // The store items reach the bank through this getter, so it has to be set before either item
    // is used.
    services.piggyBankManager = [&piggy] { return &piggy; };
    Shop::PiggyBankGoldStoreItem gold;
    Shop::PiggyBankGemStoreItem gem;
    gold.UseServices(&services);
    gem.UseServices(&services);
    EXPECT_NE(gold.ItemID(), gem.ItemID());
    EXPECT_TRUE(gold.CanShow());
    {
        // The hub lives for the purchase alone; the checks after the block depend on the items and
        // the bank, not on it.
        auto hub = MakeBareHub();  // the purchase's hub argument
        gold.OnBuyItem(*hub, nullptr);
    }
    EXPECT_TRUE(gold.Owned());
    EXPECT_FALSE(gold.CanShow());
    EXPECT_EQ(bag.GetCurrency(CurrencyType::Gold).TotalAmountFloat(), 10.f);
    EXPECT_EQ(piggy.GemSaved(), 4.f);  // the other bank untouched
    EXPECT_TRUE(gem.CanShow());
}

}  // namespace
