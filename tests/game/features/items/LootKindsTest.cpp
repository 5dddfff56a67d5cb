// The loot kinds over the real stores: what each text makes, what its grant gives, and the seeded
// kinds' agreement between preview and grant.

#include "game/features/items/LootKinds.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationService.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/data/tables/Config.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootLevelAdjustment.h"
#include "host/log/Log.h"
#include "framework/util/FormatExtensions.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::LootType;
using Data::MaterialType;
using Data::RuneType;
using Tallowpine::EventSystem::Messenger;

// A key without an entry comes back as the key itself, which is why a Time rune is expected to
// read "RuneName_Time" while Power has a proper name.
class LootTexts : public ItemsTest::TableTexts {
public:
    LootTexts()
        : TableTexts({{"Noti_ReceiveCurrency", "+{0}{1}"},  {"Noti_ReceiveItem", "<{0}>{1} {2} Lv{3}"},
                      {"Noti_ReceiveRune", "+{0} {1} Lv{2}"}, {"Noti_ReceiveMaterial", "+{0} {1}"},
                      {"Noti_ReceiveRunes", "+{0} runes"},  {"Noti_ReceiveStamina", "+{0} stamina"},
                      {"IR_Rare", "Rare"},                  {"RuneName_Power", "Power"}}) {}
};

struct AddGoldEars {
    int heard = 0;
    void OnAdd(CurrencyType, float, const std::string&, const std::string&) { ++heard; }
};

// The items module's stores, creators and processors as the hub registers them.
class LootKindsTest : public ItemsTest::SeededItemTest<5> {
protected:
    // Two base rows and two primary affix rows leave the item roll a real choice. With a single
    // row of each, a preview would match its grant even if the seed were ignored.
    static ItemsTest::ItemSheetRows Rows() {
        ItemsTest::ItemSheetRows rows;
        rows.tiers = {ItemsTest::TierRow(1, 1, 40, 1, 0.1f)};
        rows.bases = {ItemsTest::BaseEquipmentRow("R1", "Ring", "Ring", "(1;40)"),
                      ItemsTest::BaseEquipmentRow("R2", "Ring", "Ring", "(1;40)")};
        rows.sets = {ItemsTest::EquipmentSetRow("Set1")};
        rows.distributions = {ItemsTest::DistributionRow(1, 40)};
        rows.primaryAffixes = {ItemsTest::AffixSheetRow("P1", "Stat,Hp,Flat,1,50"), ItemsTest::AffixSheetRow("P2", "Stat,Damage,Flat,1,50")};
        return rows;
    }

    void SetUp() override {
        // The base fixture is set up first and torn down last, so the seeded state is in place
        // while the stores below are filled.
        SeededItemTest::SetUp();
        Tallowpine::Localization::LocalizationService::SetCurrent(texts);
        constexpr float kMax = std::numeric_limits<float>::max();
        wallet.AddCurrency(std::make_unique<Items::Currency>("Gold", CurrencyType::Gold, kMax));
        wallet.AddCurrency(std::make_unique<Items::Currency>("Gem", CurrencyType::Gem, kMax));
        boosters.Add("ExpBoost", 10);
        // CostumeSet has no creator here, so its text yields the null loot. A new kind needs a
        // creator in this list before Make can build it, and a processor in the list below before
        // it can be granted.
        factory.AddLootCreator(std::make_shared<CurrencyLootCreator>());
        factory.AddLootCreator(std::make_shared<ItemLootCreator>(world.factory, bag));
        factory.AddLootCreator(std::make_shared<CustomItemLootCreator>());
        factory.AddLootCreator(std::make_shared<RuneLootCreator>(*runes.bag));
        factory.AddLootCreator(std::make_shared<RandomRuneLootCreator>(*runes.bag));
        factory.AddLootCreator(std::make_shared<MaterialLootCreator>());
        factory.AddLootCreator(std::make_shared<BoosterLootCreator>());
        factory.AddLootCreator(std::make_shared<StaminaLootCreator>());
        factory.AddLootCreator(std::make_shared<RangeCurrencyLootCreator>());
        factory.AddLootCreator(std::make_shared<RangeMaterialCreator>());
        factory.AddLootCreator(std::make_shared<ExpLootCreator>());
        // CustomItem, RangeCurrency, RangeMaterial and Exp have creators above but no processor
        // here, so their texts parse into real loots that the handler cannot grant.
        handler.AddLootProcessor(std::make_shared<CurrencyLootProcessor>(wallet));
        handler.AddLootProcessor(std::make_shared<ItemLootProcessor>(world.factory, bag));
        handler.AddLootProcessor(std::make_shared<RuneLootProcessor>(*runes.bag));
        handler.AddLootProcessor(std::make_shared<MaterialLootProcessor>(materials));
        handler.AddLootProcessor(std::make_shared<BoosterLootProcessor>(boosters));
        handler.AddLootProcessor(std::make_shared<RandomRuneLootProcessor>(*runes.bag));
        handler.AddLootProcessor(std::make_shared<StaminaLootProcessor>([this](int amount) { stamina.Add(static_cast<float>(amount), true); }));
        // This processor receives the handler itself, so the loots inside a MultipleLoots are
        // dispatched through the same registrations as single ones.
        handler.AddLootProcessor(std::make_shared<MultipleLootProcessor>(handler));
    }
    void TearDown() override {
        Tallowpine::Localization::LocalizationService::SetCurrent(nullptr);
        // Listeners such as AddGoldEars are locals of a test body and are already destroyed by
        // now, so their registrations must not survive into the next test.
        Messenger::Reset();
        SeededItemTest::TearDown();
    }
    // Runs the whole path from sheet text through the parser to the creator, so a failure in
    // either shows up in the result. A text that can't be used gives NullLoot::Instance(), not a
    // null pointer, so callers may dereference the result.
    LootPtr Make(std::string_view text) const { return factory.CreateLoot(Data::RSDConverterStagehostAOT::ParseLootParams(text)); }
    // Returns -1 for a type the bag doesn't know, which keeps it distinct from a known stack that
    // holds 0.
    int MaterialAmount(MaterialType type) const {
        MaterialRuntime* item = nullptr;
        return materials.TryGetMaterialItem(type, item) ? item->Amount() : -1;
    }

    std::shared_ptr<LootTexts> texts = std::make_shared<LootTexts>();  // the service holds it weakly
    ItemsTest::ItemWorld world{Rows()};
    // Two stacks of level 1 and one of level 2: a level-1 draw has two candidates, and the level-2
    // stack reveals a draw that ignores the level.
    ItemsTest::TestRuneBag runes{{{RuneType::Power, 1}, {RuneType::Time, 1}, {RuneType::Power, 2}}};
    // Chaos and Regal carry both tags, Divine only "Orb". Asking for Orb and Rare therefore leaves
    // two candidates and one material that must never be picked.
    Items::MaterialBag materials{ItemsTest::MaterialRows(
        {{MaterialType::Chaos, {"Orb", "Rare"}}, {MaterialType::Divine, {"Orb"}}, {MaterialType::Regal, {"Orb", "Rare"}}})};
    Items::CurrencyBag wallet;
    Items::BoosterDatabase boosters;
    Items::EquipmentBag bag;
    ResourceValue stamina{1000.f};
    // The factory and handler are declared after the stores, so they are destroyed first, while
    // the stores that their creators and processors were given still exist. Keep them last when
    // adding members.
    LootFactory factory;
    LootHandler handler;
};

TEST_F(LootKindsTest, EveryTextGivesItsKindAmountAndDescription) {
    // An empty optional is an expected value of its own: Booster and CustomItem have no
    // description at all, whereas Exp, RangeCurrency and the null loot have an empty one. Only for
    // Rune is it a placeholder, since the loop skips that check.
    struct Case {
        const char* text;
        LootType type;
        int amount;
        std::optional<std::string> description;
    };
    // Spaces around a field are ignored, as in "Currency; Gem ;5". The range kinds use equal
    // bounds, such as 5;5, so that the drawn amount is fixed. For "Item;3;12;Rare;Ring" the amount
    // is 3 and the level 12, and the description shows the level but not the amount.
    const std::vector<Case> cases{
        {"Currency;Gold;100", LootType::Currency, 100, "+100<sprite=0>"},
        {"Currency; Gem ;5", LootType::Currency, 5, "+5<sprite=1>"},
        {"Item;3;12;Rare;Ring", LootType::Item, 3, "<" + Tallowpine::Util::ColorExtension::GetHexRGB(Items::ItemDatabase::GetRarityColor(Data::ItemRarity::Rare)) + ">Rare Ring Lv12"},
        {"Rune;2;1", LootType::Rune, 2, std::nullopt},  // the rune type is drawn: checked below
        {"Material;4;Orb", LootType::Material, 4, "+4 Orb"},
        {"Booster;2;ExpBoost", LootType::Booster, 2, std::nullopt},
        {"RandomRune;3;1", LootType::RandomRune, 3, "+3 runes"},
        {"Stamina;20", LootType::Stamina, 20, "+20 stamina"},
        {"CustomItem;2;Items/Sword", LootType::CustomItem, 2, std::nullopt},
        {"RangeCurrency;Gold;5;5", LootType::RangeCurrency, 5, ""},
        {"RangeMaterial;7;7;Orb", LootType::RangeMaterial, 7, "+7 Orb"},
        {"Exp;40", LootType::Exp, 40, ""},
        {"CostumeSet;1", LootType::Null, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LootPtr loot = Make(c.text);
        EXPECT_EQ(loot->LootType(), c.type);
        EXPECT_EQ(loot->Amount(), c.amount);
        if (c.type != LootType::Rune) {
            EXPECT_EQ(loot->Description(), c.description);
        }
    }
    const LootPtr rune = Make("Rune;2;1");
    // The level-1 stacks are Power and Time, so the draw can only end in one of these two names.
    // The cast relies on the text having produced a RuneLoot.
    const auto& picked = static_cast<const RuneLoot&>(*rune);
    EXPECT_EQ(rune->Description(), "+2 " + std::string(picked.runeType == RuneType::Power ? "Power" : "RuneName_Time") + " Lv1");
}

TEST_F(LootKindsTest, AMalformedTextGivesTheNullLootWithOneLog) {
    // The texts fail in different ways: a count that is not a number, an unknown currency, missing
    // fields, a currency name in the wrong case, and a number with trailing characters. The
    // capture is created inside the loop, so each text is held to exactly one log of its own.
    for (const char* text : {"Item;x;1;Normal;All", "Currency;Ruby;5", "Rune;1", "Currency;gold;5", "Stamina;5x"}) {
        SCOPED_TRACE(text);
        Host::LogCapture log;
        EXPECT_EQ(Make(text), NullLoot::Instance());
        EXPECT_EQ(log.entries().size(), 1u);
    }
    Host::LogCapture log;
    // Here the text is well formed but no stack fits, and the error is logged once per tag, in tag
    // order, rather than once for the loot.
    EXPECT_EQ(Make("Rune;1;9;Fire;Ice"), NullLoot::Instance());  // no level-9 stack
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"Create Rune Loot Error Tag Fire", "Create Rune Loot Error Tag Ice"}));
}

TEST_F(LootKindsTest, AnItemLootGrantsOneItemItsPreviewShows) {
    // The amount of 3 does not multiply the grant: handling this loot once puts a single item into
    // the bag.
    const LootPtr loot = Make("Item;3;10;Rare;All");
    const auto& item = static_cast<const ItemLoot&>(*loot);
    EXPECT_GE(item.Seed, 0);
    EXPECT_LT(item.Seed, 1'000'000);
    // The preview is built from the loot's stored seed and is not put into the bag, as the
    // inventory size of 1 after the grant shows.
    const Items::ItemPtr preview = handler.GetLootProcessor<ItemLootProcessor>()->CreateItem(item);
    ASSERT_NE(preview, nullptr);
    // Reads the next draw in advance and then rewinds the generator. If the grant took even one
    // number from the shared generator, the draw after it would differ from this value.
    const Host::RandomState before = Host::Random::state();
    const std::uint32_t next = Host::Random::NextUInt();
    Host::Random::setState(before);
    ASSERT_TRUE(handler.HandleLoot(*loot));
    EXPECT_EQ(Host::Random::NextUInt(), next);  // the grant leaves the game's draws alone
    ASSERT_EQ(bag.Inventory().size(), 1u);
    const Items::EquipableItem& granted = *bag.Inventory()[0];
    // The preview and the granted item are separate objects, so they are compared by their rolled
    // values and not by pointer.
    EXPECT_EQ(granted.BaseTypeId, preview->BaseTypeId);
    EXPECT_EQ(granted.BaseStatValue(), preview->BaseStatValue());
    EXPECT_EQ(granted.PrimaryAffixes().size(), preview->PrimaryAffixes().size());
    EXPECT_TRUE(granted.IsNew);

    bag.ClearInventory();
    handler.HandleLoot(*Make("Item;1;10;Rare;Nothing"));  // no base row carries the tag
    EXPECT_TRUE(bag.Inventory().empty());
}

TEST_F(LootKindsTest, MaterialAndRandomRuneGrantsEqualTheirPreviewsAndLeaveTheDrawsAlone) {
    // Both tags must match, which leaves Chaos and Regal as candidates.
    const LootPtr loot = Make("Material;6;Orb;Rare");
    const auto& material = static_cast<const MaterialLoot&>(*loot);
    EXPECT_LT(material.Seed, 10'000);
    const MaterialRuntime* preview = handler.GetLootProcessor<MaterialLootProcessor>()->RollMaterial(material);
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->MaterialType, MaterialType::Divine);  // holds only one of the two tags
    const Host::RandomState before = Host::Random::state();
    const std::uint32_t next = Host::Random::NextUInt();
    Host::Random::setState(before);
    // The seed belongs to the loot, so granting the same loot twice hits the same material: 6 + 6
    // = 12 in one stack. A fresh roll per grant could split the amount over two stacks.
    handler.HandleLoot(*loot);
    handler.HandleLoot(*loot);
    EXPECT_EQ(Host::Random::NextUInt(), next);
    EXPECT_EQ(MaterialAmount(preview->MaterialType), 12);

    const LootPtr runeLoot = Make("RandomRune;4;1");
    const auto& random = static_cast<const RandomRuneLoot&>(*runeLoot);
    ASSERT_EQ(random.AvailableRollRune.size(), 2u);  // the level-1 stacks
    // Rolls with the same candidates, count and seed as the grant, then tallies the picks by type.
    // A type that was not picked reads as 0 through the map's operator[], so both stacks can be
    // checked whatever the seed gives.
    const auto picks = handler.GetLootProcessor<RandomRuneLootProcessor>()->RollRunes(random.AvailableRollRune, 4, random.Seed);
    std::map<RuneType, int> expected;
    for (const RuneRuntime* r : picks) ++expected[r->Type()];
    handler.HandleLoot(*runeLoot);
    for (RuneType type : {RuneType::Power, RuneType::Time}) EXPECT_EQ(runes.Get(type, 1).Amount(), expected[type]);
    // The level-2 Power stack shares its type with a candidate but must stay empty, because the
    // text asked for level 1.
    EXPECT_EQ(runes.Get(RuneType::Power, 2).Amount(), 0);
}

TEST_F(LootKindsTest, ACurrencyLootIsLoggedAndBroadcastOnlyWithLocationAndProduct) {
    AddGoldEars ears;
    Messenger::AddListener("addgold", Tallowpine::EventSystem::Callback(ears, &AddGoldEars::OnAdd));
    const LootPtr loot = Make("Currency;Gold;30");
    {
        Host::LogCapture log;
        // With a location alone the gold is still paid, but nothing is logged or broadcast.
        loot->LocationId = "Shop";
        handler.HandleLoot(*loot);
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(ears.heard, 0);
    }
    loot->ProductId = "pack_1";
    Host::LogCapture log;
    handler.HandleLoot(*loot);
    EXPECT_EQ(ears.heard, 1);
    EXPECT_TRUE(log.ContainsSubstring("Earn 30 Gold from pack_1 at Shop"));
    // Both grants count, 30 + 30 = 60, so the missing product only silenced the first one.
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::Gold).TotalAmount(), 60);
}

TEST_F(LootKindsTest, RunesBoostersAndStaminaReachTheirStoresAndMissingTargetsGrantNothing) {
    handler.HandleLoot(RuneLoot(RuneType::Power, 2, 3));
    // A rune stack is found by type and level together. Time exists at level 1 only, so this grant
    // is dropped without disturbing the Power stack.
    handler.HandleLoot(RuneLoot(RuneType::Time, 7, 3));  // no such stack
    EXPECT_EQ(runes.Get(RuneType::Power, 2).Amount(), 3);
    handler.HandleLoot(*Make("Booster;4;ExpBoost"));
    // An unknown booster id is skipped and adds nothing to the known booster, which stays at 4.
    handler.HandleLoot(*Make("Booster;4;Unknown"));
    BoosterRuntime* booster = nullptr;
    ASSERT_TRUE(boosters.TryGetBoosterInstance("ExpBoost", booster));
    EXPECT_EQ(booster->Amount(), 4);
    handler.HandleLoot(*Make("Stamina;15"));
    EXPECT_EQ(stamina.TotalAmount(), 15);
    // Only the gem loot can be granted. The null loot and the range loot have no processor, yet
    // the call as a whole still returns true.
    const MultipleLoots both({Make("Currency;Gem;2"), NullLoot::Instance(), Make("RangeCurrency;Gold;1;3")});
    EXPECT_TRUE(handler.HandleLoot(both));
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::Gem).TotalAmount(), 2);
    EXPECT_EQ(wallet.GetCurrency(CurrencyType::Gold).TotalAmount(), 0);  // range loots are kill drops only
}

TEST_F(LootKindsTest, LevelScaledLootsAndTheArenaAdReward) {
    // The config values are static, so they are reset here and again at the end to keep these
    // numbers out of other tests.
    Data::Config::Reset();  // the player level reads 1 without a hub
    Data::Config::_baseAdsRewards = 12;
    Data::Config::GoldRewardGainPerLevel = 2.5f;
    const auto ads = GetArenaAdsLoots();
    EXPECT_EQ(ads->currencyType, CurrencyType::Gem);
    EXPECT_EQ(ads->Amount(), 12);
    EXPECT_EQ(ModifyLootToPlayerLevel(Make("Currency;Gold;10"))->Amount(), 12);  // 2.5 x 1 + 10, truncated
    const LootPtr booster = Make("Booster;1;ExpBoost");
    // A loot that does not scale is handed back as the same object, not as a copy, in both the
    // plain form and the one with an explicit gain.
    EXPECT_EQ(ModifyLootToPlayerLevel(booster), booster);
    EXPECT_EQ(ModifyLootToPlayerLevel(booster, 3.f), booster);
    // With gain and level passed in, the configured 2.5 plays no part: 0.5 x 7 + 10 = 13.5,
    // truncated to 13.
    EXPECT_EQ(ModifyLootToPlayerLevel(Make("Currency;Gold;10"), 0.5f, 7)->Amount(), 13);
    EXPECT_EQ(ModifyLootToPlayerLevel(Make("Stamina;10"), 0.5f, 7)->LootType(), LootType::Stamina);
    // With a gain but no level, a dungeon ticket loot throws, whereas the booster passed through
    // the same form came back unchanged.
    EXPECT_THROW(ModifyLootToPlayerLevel(std::make_shared<CurrencyLoot>(CurrencyType::GoldDungeonTicket, 1), 1.f),
                 std::out_of_range);
    Data::Config::Reset();
}

}  // namespace
