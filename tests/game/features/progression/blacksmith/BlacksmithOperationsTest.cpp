// The blacksmith's rules on one item: the legendary gamble and what it charges, ore before gold,
// the result-dialog rule, the legendary base stat, the seeded reforge and reroll, the keep cost and
// the level-requirement notices.

#include "game/features/progression/blacksmith/BlacksmithOperations.h"

#include <gtest/gtest.h>

#include "framework/events/Subscription.h"
#include "game/core/ServiceLocator.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/progression/blacksmith/BlacksmithTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::MaterialType;

// The purse joins the wallet and the material bag, and the enhancer takes its payment through it.
// Tests read both afterwards to see what was charged, and heard counts the enhItem events that
// announce a raise.
class BlacksmithOperationsTest : public ItemsTest::SeededItemTest<7> {
protected:
    void SetUp() override {
        // The base fixture goes first and the engine is reset before the services object is made,
        // because a later reset would act on the engine that now holds it.
        SeededItemTest::SetUp();
        Host::Engine::Reset();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        ServiceLocator::RegisterLocalizationManager(texts);
        wallet.AddCurrency(std::make_unique<Items::Currency>("Gold", Data::CurrencyType::Gold, 1e9f));
        wallet.SetAmount(Data::CurrencyType::Gold, 10000.f);
        // The callback captures this fixture, so the subscription has to be dropped in TearDown
        // before the fixture goes away.
        enhanced = Tallowpine::EventSystem::Subscription(
            "enhItem", Tallowpine::EventSystem::Callback<Items::EquipableItem*>::Lambda(this, 1, [this](Items::EquipableItem*) { ++heard; }));
    }
    void TearDown() override {
        enhanced.Reset();
        // The blacksmith's last seed is kept in a static, so without this reset one test's seed
        // would carry over to the next.
        Data::Constant::Reset();
        Host::Engine::Reset();
        SeededItemTest::TearDown();
    }
    // Setting the level directly takes no payment and raises no enhItem event, so the counts in a
    // test come from Enhance alone.
    Items::ItemPtr Make(ItemType type, ItemRarity rarity, int enhanceLevel = 0) {
        auto item = factory.CreateEquipmentNoSocket(type, rarity, 10, "Set1");
        item->EnhanceToLevel(enhanceLevel);
        return item;
    }
    float Gold() const { return wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(); }
    // -1 means that the bag does not know the material, which keeps that case apart from holding 0
    // of it.
    int Held(MaterialType type) const {
        MaterialRuntime* m = nullptr;
        return materials.TryGetMaterialItem(type, m) ? m->Amount() : -1;
    }
    // The enhancer is built anew for each call from the current db, so a test can replace db and
    // the next call uses its rows.
    Progression::EnhanceResult Enhance(Items::EquipableItem& item, std::function<bool(int)> goldCheck = {}) {
        return Progression::BlacksmithEnhancer(factory, db).Enhance(item, purse, goldCheck);
    }

    // Every key reads as itself.
    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{});
    ItemsTest::ItemWorld world{BlacksmithTest::Sheet()};
    // With both values at 0 the legendary rolls are lost. Tests that need a won roll assign rows
    // with 1 instead.
    Progression::BlacksmithDatabase db{{}, BlacksmithTest::LegendRows(0.f, 0.f)};
    Items::ItemFactory factory{world, world.database, *world.affixes, world.base, world.primary, world.secondary, world.special, db};
    Items::CurrencyBag wallet;
    Items::MaterialBag materials{ItemsTest::MaterialRows({{MaterialType::HQ_Ore_Weapon, {}}, {MaterialType::HQ_Ore_Armor, {}},
                                                          {MaterialType::Chaos, {}}, {MaterialType::Alteration, {}}})};
    // Members are built in the order they are declared, so the wallet and materials must stay
    // above the purse, just as the world and db must stay above the factory.
    Progression::BlacksmithPurse purse{.Wallet = wallet, .Materials = materials};
    Tallowpine::EventSystem::Subscription enhanced;
    int heard = 0;
};

// The level after a loss is the larger of one level down and 20: 25 gives 24, 20 gives 20, and 19
// and 10 are both lifted to 20. A lost roll can therefore leave the item higher than it was.
TEST_F(BlacksmithOperationsTest, ALostLegendaryRollEndsAtTheLargerOfOneLevelDownAndTwentyAndChargesNothing) {
    materials.SetMaterialAmount(MaterialType::HQ_Ore_Weapon, 100);
    struct Case {
        int from, to;
        bool dialog, successForm;
    };
    // The dialog is left out when 19 becomes 20, which looks like a plain raise by one. The jump
    // from 10 to 20 shows it, and so do losses from 20 up. The success form appears when the level
    // has gone up.
    for (const Case c : {Case{25, 24, true, false}, Case{20, 20, true, false}, Case{19, 20, false, true}, Case{10, 20, true, true}}) {
        SCOPED_TRACE(c.from);
        auto sword = Make(ItemType::GreatSword, ItemRarity::Legendary, c.from);
        const Progression::EnhanceResult result = Enhance(*sword);
        // The outcome stays Failed even where the level rises, so code that wants to know the
        // direction must compare levels or read ResultSuccess.
        EXPECT_EQ(result.Outcome, Progression::EnhanceOutcome::Failed);
        EXPECT_EQ(sword->EnhanceLevel(), c.to);
        // Before is a separate item that keeps the old level, so the dialog can show both states
        // after the item has changed.
        EXPECT_EQ(result.Before->EnhanceLevel(), c.from);
        EXPECT_EQ(result.ShowResultDialog, c.dialog);
        EXPECT_EQ(result.ResultSuccess, c.successForm);
        // The base stat is that of the level reached: b 10 x (1 + 0.1 per level).
        EXPECT_NEAR(sword->BaseStatValue(), 10.f * (1.f + 0.1f * static_cast<float>(c.to)), 1e-3f);
        // A lost roll is free: no gold, no ore and no enhItem event, whichever way the level
        // moved.
        EXPECT_FLOAT_EQ(Gold(), 10000.f);
        EXPECT_EQ(Held(MaterialType::HQ_Ore_Weapon), 100);
        EXPECT_EQ(heard, 0);
    }
}

TEST_F(BlacksmithOperationsTest, AWonLegendaryRollPaysGoldAndOreAndShowsTheDialogFromTwenty) {
    db = Progression::BlacksmithDatabase({}, BlacksmithTest::LegendRows(1.f, 1.f));
    materials.SetMaterialAmount(MaterialType::HQ_Ore_Weapon, 10);
    // Both rolls win, so the starting level alone decides the dialog: 19 to 20 goes without it and
    // 20 to 21 shows it.
    for (auto [from, dialog] : {std::pair{19, false}, std::pair{20, true}}) {
        auto sword = Make(ItemType::GreatSword, ItemRarity::Legendary, from);
        const Progression::EnhanceResult result = Enhance(*sword);
        EXPECT_EQ(result.Outcome, Progression::EnhanceOutcome::Raised);
        EXPECT_EQ(sword->EnhanceLevel(), from + 1);
        EXPECT_EQ(result.ShowResultDialog, dialog) << from;
        EXPECT_TRUE(result.ResultSuccess);
    }
    // The two raises cost 200 and 210 gold, which leaves 9590. Together they take 6 ore, so 4 of
    // the 10 remain.
    EXPECT_FLOAT_EQ(Gold(), 10000.f - 200.f - 210.f);
    EXPECT_EQ(Held(MaterialType::HQ_Ore_Weapon), 4);
    EXPECT_EQ(heard, 2);
}

TEST_F(BlacksmithOperationsTest, ShortOreStopsBeforeTheGoldCheckAndNamesTheOreOfTheItemsKind) {
    // With no gold at all, an outcome that names the ore shows that the material is looked at
    // first.
    wallet.SetAmount(Data::CurrencyType::Gold, 0.f);
    materials.SetMaterialAmount(MaterialType::HQ_Ore_Weapon, 50);  // the weapon ore does not serve a helm
    materials.SetMaterialAmount(MaterialType::HQ_Ore_Armor, 2);
    auto helm = Make(ItemType::Helm, ItemRarity::Legendary, 5);
    int goldChecks = 0;
    // The comma counts the call and then returns false. A count of 0 afterwards means that the
    // check was never reached.
    const Progression::EnhanceResult result = Enhance(*helm, [&](int) { return ++goldChecks, false; });
    EXPECT_EQ(result.Outcome, Progression::EnhanceOutcome::ShortOfMaterial);
    EXPECT_EQ(goldChecks, 0);
    EXPECT_EQ(result.Material, MaterialType::HQ_Ore_Armor);
    // This is the full need of 3 and not the 1 that is missing from the 2 held.
    EXPECT_EQ(result.MaterialAmount, 3);
    EXPECT_EQ(helm->EnhanceLevel(), 5);
    const std::string text = Progression::MissingOreText(result.MaterialAmount, result.Material);
    // The test texts return each key as it is, so the ore's name key appears in place of a
    // translated name.
    EXPECT_NE(text.find("3 HQ_Ore_Armor_Name"), std::string::npos) << text;
    // With the ore, the gold check follows and refuses for the wallet.
    materials.SetMaterialAmount(MaterialType::HQ_Ore_Armor, 3);
    // The ore is now enough, so the check runs once and the empty wallet stops the enhance. The 3
    // ore are still there afterwards: nothing is taken until both payments are covered.
    EXPECT_EQ(Enhance(*helm, [&](int) { return ++goldChecks, true; }).Outcome, Progression::EnhanceOutcome::ShortOfGold);
    EXPECT_EQ(goldChecks, 1);
    EXPECT_EQ(Held(MaterialType::HQ_Ore_Armor), 3);
}

TEST_F(BlacksmithOperationsTest, ALegendaryEnhanceWithoutTheNextSettingOrAtTheTopIsRefusedUnpaid) {
    db = Progression::BlacksmithDatabase({}, BlacksmithTest::LegendRows(0.f, 0.f, 31));
    materials.SetMaterialAmount(MaterialType::HQ_Ore_Weapon, 100);
    // Level 31 has a setting but 30 is the top: a lost roll must not set the item back.
    auto top = Make(ItemType::GreatSword, ItemRarity::Legendary, 30);
    // The refusal has to come before the roll. These rows lose, and a lost roll at 30 would give
    // the larger of 29 and 20 and so take a level away.
    EXPECT_EQ(Enhance(*top).Outcome, Progression::EnhanceOutcome::Refused);
    EXPECT_EQ(top->EnhanceLevel(), 30);
    // The rows now win but end at 24, so an item at 24 has no setting for level 25. It is refused
    // with its level, gold and ore unchanged, despite the certain win.
    db = Progression::BlacksmithDatabase({}, BlacksmithTest::LegendRows(1.f, 1.f, 24));
    auto sword = Make(ItemType::GreatSword, ItemRarity::Legendary, 24);
    Host::LogCapture log;
    EXPECT_EQ(Enhance(*sword).Outcome, Progression::EnhanceOutcome::Refused);
    EXPECT_EQ(sword->EnhanceLevel(), 24);
    EXPECT_FLOAT_EQ(Gold(), 10000.f);
    EXPECT_EQ(Held(MaterialType::HQ_Ore_Weapon), 100);
    EXPECT_EQ(heard, 0);
}

TEST_F(BlacksmithOperationsTest, OtherItemsPayTheReducedGoldPriceAndAlwaysSucceed) {
    Attributes::StatGroup stats;
    purse.Stats = &stats;
    auto rare = Make(ItemType::GreatSword, ItemRarity::Rare);
    // The group has no reduction stat yet, so this is the full price, cut to a whole number.
    const int full = Progression::NormalEnhancePrice(*rare, &stats);
    EXPECT_EQ(full, static_cast<int>(rare->EnhancePrice()));
    // The stat is the share that is still paid, not the part taken off: at 0.9 a price of 100
    // becomes 90. The result is cut down, so 105 gives 94 and not 94.5.
    stats.CreateStat("EnhanceCostReduction", 0.9f, 0.f, 10.f);
    const int reduced = Progression::NormalEnhancePrice(*rare, &stats);
    EXPECT_EQ(reduced, static_cast<int>(rare->EnhancePrice() * 0.9f));
    const Progression::EnhanceResult result = Enhance(*rare);
    EXPECT_EQ(result.Outcome, Progression::EnhanceOutcome::Raised);
    EXPECT_FALSE(result.ShowResultDialog);
    EXPECT_EQ(rare->EnhanceLevel(), 1);
    // The price was read at level 0, before the raise. Asking for it after Enhance would price the
    // item at its new level.
    EXPECT_FLOAT_EQ(Gold(), 10000.f - static_cast<float>(reduced));
    EXPECT_EQ(heard, 1);
}

TEST_F(BlacksmithOperationsTest, TheLegendaryBaseAddsEachLevelsShareOfTheLowestBaseValue) {
    using BlacksmithTest::LegendRow;
    // Level 4 is left out on purpose, to see how the sum treats a gap.
    Progression::BlacksmithDatabase table({}, {LegendRow(1, 1.f, 0.1f), LegendRow(2, 1.f, 0.1f), LegendRow(3, 1.f, 0.2f), LegendRow(5, 1.f, 1.f)});
    BaseEquipmentData row;
    row.BaseStat = {100.f, 200.f};
    // Only the lower base value of 100 counts: 100 + 100 x (0.1 + 0.1 + 0.2) = 140. Level 0 adds
    // no share and gives the plain 100.
    EXPECT_FLOAT_EQ(table.GetLegendaryEnhanceBase(row, 3), 140.f);
    EXPECT_FLOAT_EQ(table.GetLegendaryEnhanceBase(row, 0), 100.f);
    Host::LogCapture log;
    // The missing level 4 adds nothing and is logged, and the sum goes on to level 5: 140 + 100 x
    // 1 = 240.
    EXPECT_FLOAT_EQ(table.GetLegendaryEnhanceBase(row, 5), 240.f);
    EXPECT_TRUE(log.Contains("Enhance legend not contain level 4"));
    // An ore is swapped for the one that fits the item, so weapon ore becomes accessory ore for a
    // ring. A material that is not an ore, such as Chaos, comes back unchanged.
    EXPECT_EQ(Progression::BlacksmithDatabase::GetMatchingOreTypeBasedOnWeapon(MaterialType::HQ_Ore_Weapon, ItemType::Ring),
              MaterialType::HQ_Ore_Accessory);
    EXPECT_EQ(Progression::BlacksmithDatabase::GetMatchingOreTypeBasedOnWeapon(MaterialType::Chaos, ItemType::Helm), MaterialType::Chaos);
}

TEST_F(BlacksmithOperationsTest, OneSeedAndOneItemGiveOneReforgeAndTheGameDrawsOnUndisturbed) {
    // Each value is written with its affix id in list order, so two items match when affixes,
    // values and order all agree.
    auto snapshot = [](const Items::EquipableItem& item) {
        std::vector<std::string> out;
        for (const auto* list : {&item.BaseAffixes(), &item.PrimaryAffixes(), &item.SecondaryAffixes()})
            for (const auto& affix : *list)
                for (const auto& v : affix->SerializedValues()) out.push_back(affix->Id + "=" + v);
        return out;
    };
    const auto original = Make(ItemType::GreatSword, ItemRarity::Rare);
    for (auto operation : {Progression::AffixOperation::Reforge, Progression::AffixOperation::Reroll}) {
        std::vector<std::vector<std::string>> results;
        std::vector<int> seeds;
        for (int run = 0; run < 2; ++run) {
            // Both runs start from the same stored seed, which has to be set again because each
            // operation moves it on.
            Data::Constant::LastBlacksmithRandomSeed = 4242;
            // If the roll drew on the game's generator, the two runs would differ here. The state
            // saved next must also be the same after the roll.
            Host::Random::InitState(run + 1);  // the game's own generator state differs
            const Host::RandomState before = Host::Random::state();
            auto item = original->DeepCopy();
            Progression::KeptAffixes kept;
            // The kept affix must come from this run's copy, because it is looked up again below
            // as the same object and not by its values.
            kept.Primary = {item->PrimaryAffixes().front()};
            Progression::RollBlacksmithAffixes(operation, factory, *item, kept);
            EXPECT_EQ(Host::Random::state(), before);
            EXPECT_NE(std::find(item->PrimaryAffixes().begin(), item->PrimaryAffixes().end(), kept.Primary.front()),
                      item->PrimaryAffixes().end());
            results.push_back(snapshot(*item));
            seeds.push_back(Data::Constant::LastBlacksmithRandomSeed);
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(seeds[0], seeds[1]);
        // The stored seed has moved on, so the next operation rolls differently, yet it moves to
        // the same value in both runs.
        EXPECT_NE(seeds[0], 4242);
    }
}

TEST_F(BlacksmithOperationsTest, KeepingAffixesRaisesEveryMaterialByTheKeepCountUntilReset) {
    std::vector<MaterialCost> lists = {
        {.ItemRarity = ItemRarity::Rare, .MaterialCosts = {{MaterialType::Chaos, 2}, {MaterialType::Alteration, 3}}},
        {.ItemRarity = ItemRarity::Legendary, .MaterialCosts = {{MaterialType::Chaos, 5}}}};
    // Reads the working amounts that the keep count changes. The list is used without a null
    // check, so the rarity must be one that has a list.
    auto amounts = [&](ItemRarity rarity) {
        std::vector<int> out;
        for (const auto& cost : Progression::CostListOf(lists, rarity)->MaterialCosts) out.push_back(cost.RuntimeAmount);
        return out;
    };
    Progression::ApplyKeepCount(lists, ItemRarity::Rare, 2);
    // The count is added to each material of the rarity: 2 + 2 = 4 and 3 + 2 = 5. The legendary
    // list keeps its 5.
    EXPECT_EQ(amounts(ItemRarity::Rare), (std::vector<int>{4, 5}));
    EXPECT_EQ(amounts(ItemRarity::Legendary), std::vector<int>{5});
    // The count is applied to the base amounts and not to the raised ones: 2 + 1 = 3, where adding
    // on top would give 5.
    Progression::ApplyKeepCount(lists, ItemRarity::Rare, 1);
    EXPECT_EQ(amounts(ItemRarity::Rare), (std::vector<int>{3, 4}));
    Progression::ResetWorkingAmounts(lists);
    EXPECT_EQ(amounts(ItemRarity::Rare), (std::vector<int>{2, 3}));
    EXPECT_EQ(Progression::CostListOf(lists, ItemRarity::Magic), nullptr);
    Progression::ApplyKeepCount(lists, ItemRarity::Magic, 3);  // no list: nothing to raise
}

TEST(BlacksmithLevelRequirementTest, ANoticeIsNamedOncePerCrossing) {
    Progression::LevelRequirementWatch watch;
    // Reset takes 10 against 12 as the starting state, so it begins unmet without a notice. The
    // check at 11 is still unmet and stays silent.
    watch.Reset(10, 12);
    EXPECT_FALSE(watch.Met());
    EXPECT_EQ(watch.Check(10, 11), "");
    // 9 is below 10, so the requirement is now met and the notice is given once; 8 changes
    // nothing. Going to 15 crosses back and names the failure, and 14 is silent again.
    EXPECT_EQ(watch.Check(10, 9), "Noti_BlacksmithLvRequirementPassed");
    EXPECT_EQ(watch.Check(10, 8), "");
    EXPECT_EQ(watch.Check(10, 15), "Noti_BlacksmithLvRequirementFailed");
    EXPECT_EQ(watch.Check(10, 14), "");
    EXPECT_FALSE(watch.Met());
}

}  // namespace
