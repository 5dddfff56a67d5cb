/*
 * Drives a wallet holding Gold and Gem and watches its three outputs: the stored totals, the log
 * and the broadcast events. A change that names a location and a product is logged and broadcast,
 * and the listener object writes down each event it hears. Changes of zero, negative ones and
 * those without such names must not reach the listener.
 */
#include "game/features/items/CurrencyBag.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/events/Messenger.h"
#include "framework/stat/StatModifier.h"
#include "host/log/Log.h"

namespace {

using Framework::Data::CurrencyType;
using Framework::Items::Currency;
using Framework::Items::CurrencyBag;
using Tallowpine::EventSystem::Messenger;

struct WalletEvent {
    std::string name;
    CurrencyType type;
    float amount;
    std::string location, product;
};

// The two handlers store their event's name next to the arguments, so a test can check the order
// of events as well as their content.
struct WalletEars {
    std::vector<WalletEvent> heard;
    void OnAdd(CurrencyType t, float a, const std::string& l, const std::string& p) { heard.push_back({"addgold", t, a, l, p}); }
    void OnUse(CurrencyType t, float a, const std::string& l, const std::string& p) {
        heard.push_back({"ConsumeCurrency", t, a, l, p});
    }
};

// The callbacks refer to `ears`, a member of the fixture. TearDown runs before members are
// destroyed, so the messenger lets go of them while they still exist.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        constexpr float kMax = std::numeric_limits<float>::max();
        bag.AddCurrency(std::make_unique<Currency>("Gold", CurrencyType::Gold, kMax));
        bag.AddCurrency(std::make_unique<Currency>("Gem", CurrencyType::Gem, kMax));
        Messenger::AddListener("addgold", Tallowpine::EventSystem::Callback(ears, &WalletEars::OnAdd));
        Messenger::AddListener("ConsumeCurrency", Tallowpine::EventSystem::Callback(ears, &WalletEars::OnUse));
    }
    void TearDown() override { Messenger::Reset(); }
    CurrencyBag bag;
    WalletEars ears;
};

TEST_F(WalletTest, HasEnoughComparesTheRoundedUpTotal) {
    // 10.2 rounds up to 11, so prices of 10.5 and 11 can be paid and 11.5 cannot.
    bag.SetAmount(CurrencyType::Gold, 10.2f);
    EXPECT_TRUE(bag.HasEnough(CurrencyType::Gold, 10.5f));
    EXPECT_TRUE(bag.HasEnough(CurrencyType::Gold, 11.f));
    EXPECT_FALSE(bag.HasEnough(CurrencyType::Gold, 11.5f));
    EXPECT_FALSE(bag.HasCurrencyType(CurrencyType::GoldDungeonTicket));
    // The types come back in the order they were added.
    EXPECT_EQ(bag.CurrencyTypes(), (std::vector<CurrencyType>{CurrencyType::Gold, CurrencyType::Gem}));
    // A second currency of a type already held throws and does not replace the first.
    EXPECT_THROW(bag.AddCurrency(std::make_unique<Currency>("Gold", CurrencyType::Gold, 1.f)), std::invalid_argument);
}

TEST_F(WalletTest, TaggedChangesLogAndBroadcastTheAskedAmount) {
    // A doubling gain modifier: the wallet gains 20, the event still says 10.
    bag.GetCurrency(CurrencyType::Gold).AddModifier(
        std::make_shared<Tallowpine::Stat::StatModifier>(1.f, Tallowpine::Stat::StatModType::PercentAdd));
    Host::LogCapture log;
    bag.AddAmount(CurrencyType::Gold, 10.f, "Shop", "Pack");
    bag.SubstractAmount(CurrencyType::Gold, 4.f, "Storage", "Slot");
    // The gain is 10 * (1 + 1) = 20 and the spending is not modified, so 20 - 4 leaves 16.
    EXPECT_EQ(bag.GetCurrency(CurrencyType::Gold).TotalAmount(), 16);
    EXPECT_TRUE(log.Contains("Earn 10 Gold from Pack at Shop"));
    EXPECT_TRUE(log.Contains("Use 4 Gold for Slot at Storage"));
    ASSERT_EQ(ears.heard.size(), 2u);
    EXPECT_EQ(ears.heard[0].name, "addgold");
    EXPECT_EQ(ears.heard[0].amount, 10.f);
    EXPECT_EQ(ears.heard[0].location, "Shop");
    EXPECT_EQ(ears.heard[0].product, "Pack");
    EXPECT_EQ(ears.heard[1].name, "ConsumeCurrency");
    EXPECT_EQ(ears.heard[1].amount, 4.f);
}

TEST_F(WalletTest, ZeroNegativeAndUntaggedChangesAreSilent) {
    bag.SetAmount(CurrencyType::Gem, 30.f);
    Host::LogCapture log;
    // Zero is dropped without a word, while a negative amount logs one error and no "Earn" line.
    bag.AddAmount(CurrencyType::Gem, 0.f, "Shop", "Pack");
    EXPECT_TRUE(log.entries().empty());
    bag.AddAmount(CurrencyType::Gem, -5.f, "Shop", "Pack");
    EXPECT_EQ(log.texts(Host::LogLevel::Error), std::vector<std::string>{"Added amount need to be greater than 0"});
    EXPECT_EQ(log.entries().size(), 1u);
    // Without a location and a product the amount still changes, here from 30 to 35, but nothing
    // is broadcast. Spending 50 then stops at 0.
    bag.AddAmount(CurrencyType::Gem, 5.f, true);
    bag.SubstractAmount(CurrencyType::Gem, 50.f);  // over-spending leaves 0, not an error
    EXPECT_EQ(bag.GetCurrency(CurrencyType::Gem).TotalAmount(), 0);
    EXPECT_TRUE(ears.heard.empty());
}

}  // namespace
