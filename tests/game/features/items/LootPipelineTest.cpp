#include "game/features/items/Loot.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/features/items/LootCreators.h"
#include "host/log/Log.h"

namespace {

using Framework::ILoot;
using Framework::LootFactory;
using Framework::LootHandler;
using Framework::LootParams;
using Framework::LootPtr;
using Framework::MultipleLoots;
using Framework::NullLoot;
using Framework::Data::CurrencyType;
using Framework::Data::LootType;

// Adds up the amounts it is given, so a test with two of these can tell which one was called.
class CountingCurrency : public Framework::ILootProcessor {
public:
    Framework::Data::LootType LootType() const override { return LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override { granted += loot.Amount(); }
    int granted = 0;
};

// Fails the way a creator does on an unreadable number, so the factory has to catch the exception
// itself.
class ThrowingCreator : public Framework::ILootCreator {
public:
    Framework::Data::LootType LootType() const override { return LootType::Item; }
    LootPtr ParseLootData(const LootParams&) const override { throw std::invalid_argument("x is not a number"); }
};

TEST(LootPipelineTest, UnregisteredKindsGiveTheNullLootAndAreNeverGranted) {
    LootFactory factory;
    LootHandler handler;
    auto currency = std::make_shared<CountingCurrency>();
    handler.AddLootProcessor(currency);
    // RangeCurrency gets a creator but no processor, so the handler refuses a real loot below and
    // not just the null one.
    factory.AddLootCreator(std::make_shared<Framework::RangeCurrencyLootCreator>());
    EXPECT_EQ(factory.CreateLoot(LootParams(LootType::CostumeSet, "1")), NullLoot::Instance());
    EXPECT_FALSE(handler.HandleLoot(*NullLoot::Instance()));
    EXPECT_FALSE(handler.HandleLoot(*factory.CreateLoot(LootParams(LootType::RangeCurrency, "Gold", "5", "5"))));
    EXPECT_EQ(NullLoot::Instance()->Amount(), 0);
    EXPECT_EQ(NullLoot::Instance()->Description(), "");
}

TEST(LootPipelineTest, MultipleLootsGrantsEachInnerLootItCanAndADuplicateProcessorIsRefused) {
    LootHandler handler;
    auto first = std::make_shared<CountingCurrency>(), second = std::make_shared<CountingCurrency>();
    handler.AddLootProcessor(first);
    handler.AddLootProcessor(std::make_shared<Framework::MultipleLootProcessor>(handler));
    {
        Host::LogCapture log;
        handler.AddLootProcessor(second);
        EXPECT_TRUE(log.Contains("Duplicated loot processor Currency"));
    }
    // The amount of a MultipleLoots is the number of loots inside, the null one included: 2 here,
    // not 7.
    const MultipleLoots both({std::make_shared<Framework::CurrencyLoot>(CurrencyType::Gold, 7), NullLoot::Instance()});
    EXPECT_EQ(both.Amount(), 2);
    EXPECT_EQ(both.Description(), "MultipleLoots");
    // The null loot inside can't be granted, but it neither stops the gold nor turns the result
    // false.
    EXPECT_TRUE(handler.HandleLoot(both));
    EXPECT_EQ(first->granted, 7);
    EXPECT_EQ(second->granted, 0);
    EXPECT_EQ(handler.GetLootProcessor<CountingCurrency>(), first.get());
    EXPECT_EQ(handler.GetLootProcessor<Framework::MaterialLootProcessor>(), nullptr);
}

TEST(LootPipelineTest, AMalformedTextGivesTheNullLootWithOneLogAndALaterCreatorReplacesSilently) {
    LootFactory factory;
    factory.AddLootCreator(std::make_shared<ThrowingCreator>());
    {
        Host::LogCapture log;
        EXPECT_EQ(factory.CreateLoot(LootParams(LootType::Item, "x", "1", "Normal", "All")), NullLoot::Instance());
        ASSERT_EQ(log.entries().size(), 1u);
        // The log shows the parameters joined back into their sheet form, so a bad row can be
        // found by its text.
        EXPECT_TRUE(log.ContainsSubstring("Item;x;1;Normal;All"));
    }
    auto currency = std::make_shared<Framework::CurrencyLootCreator>();
    factory.AddLootCreator(currency);
    auto replacement = std::make_shared<Framework::CurrencyLootCreator>();
    factory.AddLootCreator(replacement);
    EXPECT_EQ(factory.CreatorOf(LootType::Currency), replacement.get());
    EXPECT_EQ(factory.CreateLoot(LootParams(LootType::Currency, "Gold", "5"))->Amount(), 5);
}

}  // namespace
