// The custom-item grant: Amount items from an authored template once it has loaded, and only for
// keys under the item template folder.

#include "game/features/progression/ProgressionLoots.h"

#include <gtest/gtest.h>

#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "host/assets/Assets.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "tests/game/features/progression/costume/CostumeTestSupport.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;

// Runs the grant against a fake asset source, so the templates are the JSON texts set in SetUp and
// loading advances only as the test steps frames.
class CustomItemLootTest : public ItemsTest::SeededItemTest<3> {
protected:
    static ItemsTest::ItemSheetRows Rows() {
        ItemsTest::ItemSheetRows rows;
        rows.tiers = {ItemsTest::TierRow(1, 1, 40, 1, 0.1f)};
        rows.bases = {ItemsTest::BaseEquipmentRow("R1", "Ring", "Ring", "(1;40)"),
                      ItemsTest::BaseEquipmentRow("CHat", "Helm", "CostumeHelm", "(1;40)", "Costume,Normal,Tier2")};
        rows.sets = {ItemsTest::EquipmentSetRow("Set1")};
        rows.distributions = {ItemsTest::DistributionRow(1, 40)};
        return rows;
    }
    void SetUp() override {
        Host::Engine::Reset();
        SeededItemTest::SetUp();
        Host::Assets::SetSource(source);
        // The three templates take different paths: a plain ring, a costume that the costume
        // factory builds, and one whose item type does not parse.
        source->Set("items/gift.json",
                    R"({"name":"Gift","itemType":"Ring","rarity":"Rare","itemLevel":5,"setId":"Set1",)"
                    R"("baseEquipmentData":{"id":"R1","modValue":7}})");
        source->Set("items/hat.json", R"({"name":"Hat","isCostume":true,"itemType":"Helm","tierLevel":2,"setId":"Hats"})");
        source->Set("items/broken.json", R"({"itemType":"NotAType"})");
    }
    void TearDown() override {
        SeededItemTest::TearDown();
        Host::Engine::Reset();
    }
    // Loading ends on a later frame, so the frames are stepped here before the caller looks at the
    // bag.
    void Grant(int amount, const std::string& key) {
        processor.ProcessingLoot(CustomItemLoot(amount, key));
        Host::Engine::StepFrames(3, 0.1f);
    }

    std::shared_ptr<Host::FakeAssetSource> source = std::make_shared<Host::FakeAssetSource>();
    ItemsTest::ItemWorld world{Rows()};
    Progression::CostumeDatabase costumeRows{{CostumeTest::CostumeRow("Hats_Helm", "Hats", Data::ItemType::Helm, Data::ItemRarity::Normal)}, {}, {}};
    // The factory is built from world and costumeRows, and the processor below from costumes and
    // bag, so this declaration order has to be kept.
    Progression::CostumeFactory costumes{world.database, costumeRows, *world.affixes};
    Items::EquipmentBag bag;
    Progression::CustomItemLootProcessor processor{world.factory, costumes, bag};
};

TEST_F(CustomItemLootTest, TheGrantEndsOnALaterFrameWithAmountSeparateItems) {
    // Calls the processor directly, because Grant would step the frames and hide the moment when
    // the bag is still empty.
    processor.ProcessingLoot(CustomItemLoot(2, "items/gift.json"));
    EXPECT_TRUE(bag.Inventory().empty());  // the template is still loading
    Host::Engine::StepFrames(3, 0.1f);
    ASSERT_EQ(bag.Inventory().size(), 2u);
    // An amount of 2 must give two objects. One item listed twice would share its later changes.
    EXPECT_NE(bag.Inventory()[0], bag.Inventory()[1]);
    for (const auto& item : bag.Inventory()) {
        EXPECT_EQ(item->Rarity, Data::ItemRarity::Rare);
        // The 7 is the template's modValue, taken over unchanged.
        EXPECT_EQ(item->OriginalBaseStat, 7.f);
        EXPECT_TRUE(item->IsNew);
    }
    EXPECT_EQ(Host::Assets::ReferenceCount("items/gift.json"), 0);  // released after the grant

    Grant(1, "items/hat.json");
    ASSERT_EQ(bag.Inventory().size(), 3u);
    // The template says Helm, but isCostume sends it to the costume slot, and its tierLevel of 2
    // becomes the item tier.
    EXPECT_EQ(bag.Inventory().back()->Slot, Data::SlotType::CostumeHelm);
    EXPECT_EQ(bag.Inventory().back()->ItemTier, 2);
}

TEST_F(CustomItemLootTest, KeysOutsideTheTemplateFolderAndBrokenTemplatesGrantNothing) {
    // The first three keys lie outside the folder; the third starts with "items/" but climbs out
    // again through "..". The last two are inside it and fail later, on a missing file and on an
    // unknown item type.
    for (const char* key : {"../x", "shop/x", "items/../sheets/Core.json", "items/missing.json", "items/broken.json"}) {
        SCOPED_TRACE(key);
        Host::LogCapture log;
        Grant(1, key);
        EXPECT_TRUE(bag.Inventory().empty());
        EXPECT_FALSE(log.texts(Host::LogLevel::Error).empty());
    }
    // A count of 0 shows that the key was refused before any load began, not that a load was tried
    // and failed.
    EXPECT_EQ(source->beginCount("shop/x"), 0);
}

}  // namespace
