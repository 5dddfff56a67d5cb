// The chest loot's creator: kinds, counts from the balanced roll, rarity forms, costume entries,
// item levels from the player's level when the loot is made, and the errors.

#include "game/features/progression/ChestLoots.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/util/EnumNames.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/progression/costume/CostumeTestSupport.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::LootType;

// The fixed seed makes the rolls the same on each run, so the expectations on random picks do not
// vary.
class ChestLootsTest : public ItemsTest::SeededItemTest<17> {
protected:
    static ItemsTest::ItemSheetRows Rows() {
        ItemsTest::ItemSheetRows rows;
        // Two tiers split the item levels into 1 to 10 and 11 to 20, and the bases below follow
        // the same split: Bow1 covers the lower range and Bow2 the upper.
        rows.tiers = {ItemsTest::TierRow(1, 1, 10, 1), ItemsTest::TierRow(2, 11, 20, 10)};
        for (const char* type : {"GreatSword", "Bow", "Hammer", "Orb", "Fighter", "Helm", "Chest", "Gloves",
                                 "Boots", "Ring", "Amulet"}) {
            const std::string name = type;
            const bool weapon = name == "GreatSword" || name == "Bow" || name == "Hammer" || name == "Orb" ||
                                name == "Fighter";
            // The five weapon types share one slot, while an armour piece or accessory has a slot
            // of its own name.
            const std::string slot = weapon ? "Weapon" : name;
            rows.bases.push_back(ItemsTest::BaseEquipmentRow(std::string(type) + "1", type, slot, "(1;10)"));
            rows.bases.push_back(ItemsTest::BaseEquipmentRow(std::string(type) + "2", type, slot, "(11;20)"));
        }
        rows.sets = {ItemsTest::EquipmentSetRow("Set1")};
        rows.distributions = {ItemsTest::DistributionRow(1, 20)};
        return rows;
    }
    void SetUp() override {
        SeededItemTest::SetUp();
        // The weights add up to 100 and leave out Legendary and the rarities above it, so a
        // counted chest gives Normal, Magic or Rare items.
        weights.openShopChest = {
            {ItemRarity::Normal, 50.f}, {ItemRarity::Magic, 30.f}, {ItemRarity::Rare, 20.f}};
        creator.randomDatabase = &weights;
        using CostumeTest::CostumeRow;
        // Assigned into the existing member because the creator was already built over it. The
        // lists at the end of the rows are tier weights: {0, 0, 1} allows tier 3 alone, {1} allows
        // tier 1, and the Legendary bow has none.
        costumes = Progression::CostumeDatabase({CostumeRow("SetA_Sword", "SetA", ItemType::GreatSword, ItemRarity::Rare, {0, 0, 1}),
                                                 CostumeRow("SetA_Bow", "SetA", ItemType::Bow, ItemRarity::Legendary, {}),
                                                 CostumeRow("SetB_Helm", "SetB", ItemType::Helm, ItemRarity::Rare, {1})},
                                                {}, {});
        factory.AddLootCreator(creatorPtr);
    }
    LootPtr Make(std::vector<std::string> params) const {
        return factory.CreateLoot(LootParams(LootType::Chest, std::move(params)));
    }
    // Kept as a pointer: the chest outlives the expression that made it.
    static std::shared_ptr<const ChestLoot> Chest(const LootPtr& loot) {
        // The cast shares ownership with the loot, so the chest stays alive after the temporary
        // loot passed in is gone.
        auto chest = std::dynamic_pointer_cast<const ChestLoot>(loot);
        EXPECT_NE(chest, nullptr);
        return chest;
    }

    // The creator's initialiser uses the world and the costumes, so both must be declared above
    // it. Members are initialised in the order they are declared.
    ItemsTest::ItemWorld world{Rows()};
    Progression::CostumeDatabase costumes;
    Items::ChestRandomDatabase weights;
    std::shared_ptr<ChestLootCreator> creatorPtr =
        std::make_shared<ChestLootCreator>(world, world.database, costumes);
    ChestLootCreator& creator = *creatorPtr;
    LootFactory factory;
};

TEST_F(ChestLootsTest, ACountOfWeaponsTakesTheFirstRaritiesOfABalancedRollOfTenTimesAsMany) {
    // The expected rarities are rolled first and the generator is then put back, so the creator
    // draws the same numbers. This holds while the creator makes its rarity roll before any other
    // random draw.
    const Host::RandomState start = Host::Random::state();
    // Three weapons times ten gives a roll of 30, of which the first three rarities are used.
    const std::vector<ItemRarity> roll = weights.BalanceChestRoll(30, 100.f);
    Host::Random::setState(start);
    const LootPtr loot = Make({"SameLevelWeapon", "3"});
    const auto chest = Chest(loot);
    EXPECT_EQ(chest->ChestKey, "Weapon");
    EXPECT_EQ(chest->Amount(), 3);
    // An assertion, because the loop below indexes the loots by position.
    ASSERT_EQ(chest->Loots.size(), 3u);
    const std::vector<std::string> weapons = {"GreatSword", "Bow", "Hammer", "Orb", "Fighter"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* item = dynamic_cast<const ItemLoot*>(chest->Loots[i].get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Rarity, roll[i]) << i;
        EXPECT_EQ(item->Amount(), 1);
        // The single tag is the item type picked for this loot, and it has to be one of the five
        // weapon types.
        ASSERT_EQ(item->Tags.size(), 1u);
        EXPECT_NE(std::find(weapons.begin(), weapons.end(), item->Tags[0]), weapons.end()) << item->Tags[0];
        EXPECT_EQ(item->ItemLevel, creator.GetAcceptableItemLevel(Data::SlotType::Weapon));
    }
}

TEST_F(ChestLootsTest, ARarityMakesOneLootOfThatRarityAndEachKindKeepsToItsTypes) {
    struct Case {
        const char* kind;
        const char* key;
        std::vector<std::string> types;
    };
    // The type within a kind is random, so ten rounds give each kind several chances to produce a
    // type that does not belong to it.
    for (const Case& c :
         {Case{"SameLevelArmor", "Armor", {"Boots", "Chest", "Gloves", "Helm"}},
          Case{"SameLevelAccessory", "Accessory", {"Ring", "Amulet"}},
          Case{"SameLevelWeapon", "Weapon", {"GreatSword", "Bow", "Hammer", "Orb", "Fighter"}}}) {
        for (int round = 0; round < 10; ++round) {
            // A rarity in the place of the count means one loot of that rarity, without a roll. By
            // the weights Rare has 20 in 100, so thirty Rare results in a row point to the name
            // being used.
            const auto chest = Chest(Make({c.kind, "Rare"}));
            EXPECT_EQ(chest->ChestKey, c.key);
            EXPECT_EQ(chest->Amount(), 1);
            ASSERT_EQ(chest->Loots.size(), 1u);
            const auto& item = dynamic_cast<const ItemLoot&>(*chest->Loots[0]);
            EXPECT_EQ(item.Rarity, ItemRarity::Rare);
            EXPECT_NE(std::find(c.types.begin(), c.types.end(), item.Tags.at(0)), c.types.end())
                << c.kind << " " << item.Tags[0];
        }
    }
}

TEST_F(ChestLootsTest, ItemLevelsFollowThePlayersLevelWhenTheLootIsMadeAndStayInTheItemLevels) {
    // The player's level is set before each chest is made, since that is when the item levels are
    // fixed.
    world.playerLevel = 1;
    const LootPtr early = Make({"SameLevelArmor", "2"});
    world.playerLevel = 60;
    const LootPtr late = Make({"SameLevelArmor", "2"});
    // Both levels are read after the player has reached 60, so the lower early level also shows
    // that a finished loot does not change later.
    const int earlyLevel = dynamic_cast<const ItemLoot&>(*Chest(early)->Loots[0]).ItemLevel;
    const int lateLevel = dynamic_cast<const ItemLoot&>(*Chest(late)->Loots[0]).ItemLevel;
    EXPECT_LT(earlyLevel, lateLevel);
    for (const LootPtr& chest : {early, late})
        for (const LootPtr& loot : Chest(chest)->Loots) {
            const int level = dynamic_cast<const ItemLoot&>(*loot).ItemLevel;
            EXPECT_GE(level, 1);
            // A player at level 60 is far above the top tier's 20, so this upper bound tests the
            // limit on the item level.
            EXPECT_LE(level, world.database.MaxItemLevel());
        }
}

TEST_F(ChestLootsTest, CostumeEntriesComeFromTheirSetSlotAndType) {
    // The Weapon slot in SetA matches both the sword and the bow, and either may be picked, so the
    // tier check below allows for both.
    const auto chest = Chest(Make({"Costume", "SetA", "Weapon"}));
    EXPECT_EQ(chest->ChestKey, "Costume");
    EXPECT_EQ(chest->Amount(), 1);
    ASSERT_EQ(chest->Loots.size(), 1u);
    const auto& costume = dynamic_cast<const Progression::CostumeLoot&>(*chest->Loots[0]);
    EXPECT_EQ(costume.Costume->SetId, "SetA");
    // The sword's tier weights give only tier 3; the bow has none and gets tier 1.
    EXPECT_EQ(costume.Tier, costume.Costume->Id == "SetA_Sword" ? 3 : 1);

    // Counts roll among the sets the tags name; a rarity picks a costume of that rarity.
    const auto two = Chest(Make({"Costume", "2", "SetB"}));
    ASSERT_EQ(two->Loots.size(), 2u);
    for (const LootPtr& loot : two->Loots)
        EXPECT_EQ(dynamic_cast<const Progression::CostumeLoot&>(*loot).Costume->Id, "SetB_Helm");
    // The only Legendary costume has no tier weights, so a Legendary entry rolls none.
    EXPECT_TRUE(Chest(Make({"Costume", "Legendary"}))->Loots.empty());
    // An empty chest is a valid result here, unlike the malformed entries in the next test, which
    // give the null loot.
    EXPECT_TRUE(Chest(Make({"Costume", "Ancient"}))->Loots.empty());  // no costume of it: no entry
}

TEST_F(ChestLootsTest, UnknownKindsAndMalformedCostumesLogAndGiveTheNullLoot) {
    // The error is the text the log must contain. It ends with the parameter at fault, or with
    // nothing after the space when the slot is missing; set and type are joined without a gap, as
    // in SetBBow.
    struct Case {
        std::vector<std::string> params;
        std::string error;
    };
    for (const Case& c :
         {Case{{"SameLevelBoots", "1"}, "Not implement this chest type SameLevelBoots"},
          Case{{"SameLevelBoots", "Rare"}, "Not implement this chest type SameLevelBoots"},
          Case{{"SameLevelWeapon", "SetA"}, "Not implement this chest type SameLevelWeapon"},
          Case{{"Costume", "SetA", "Ring2"}, "Costume data in wrong format Ring2"},
          Case{{"Costume", "SetA"}, "Costume data in wrong format "},
          Case{{"Costume", "SetB", "Bow"}, "Random Costume Creator not found costume data SetBBow"}}) {
        // A new capture for each case is needed because the first two expect the same text, and a
        // message left from one would satisfy the other.
        Host::LogCapture log;
        const LootPtr loot = Make(c.params);
        // Errors give a real loot object of the Null type, not an empty pointer, so its type can
        // be asked for without a check.
        EXPECT_EQ(loot->LootType(), LootType::Null) << c.error;
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
    }
}

}  // namespace
