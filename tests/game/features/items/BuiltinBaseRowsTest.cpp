// The built-in base rows keep costume pieces out of every draw by type and level (a hero's starting
// weapon, a shop preview, a custom item), while the costume factory still finds each of its bases
// by tags.

#include <gtest/gtest.h>

#include <string>

#include "game/data/rows/SheetAssetFiles.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/ItemDatabase.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace Framework::Items {
namespace {

TEST(BuiltinBaseRowsTest, DrawsByTypeAndLevelNeverMeetACostumeBaseWhileTagsFindEachOne) {
    Data::RSDAsset core;
    for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
        if (asset.SheetName == "Core") core = asset;
    ASSERT_TRUE(core.Init(RowsTest::MakeSerializer()));
    const ItemDatabase database(core);
    ASSERT_GT(database.MaxItemLevel(), 1);

    using Data::ItemType;
    for (const ItemType type : {ItemType::Helm, ItemType::Chest, ItemType::Gloves, ItemType::Boots, ItemType::GreatSword,
                                ItemType::Bow, ItemType::Hammer, ItemType::Orb, ItemType::Fighter}) {
        const std::string name = Tallowpine::Util::EnumToString(type);
        for (int level = 1; level <= database.MaxItemLevel(); ++level)
            for (const auto& row : database.GetBaseEquipmentData(type, level))
                ASSERT_FALSE(Data::SlotTypeHelper::IsCostumeType(row->Slot)) << name << " level " << level << ": " << row->Id;
        for (const char* rarity : {"Rare", "Legendary"})
            for (int tier = 1; tier <= 3; ++tier)
                EXPECT_EQ(database.GetBaseEquipmentData(type, {"Costume", rarity, "Tier" + std::to_string(tier)}).size(), 1u)
                    << name << " " << rarity << " tier " << tier;
    }
}

}  // namespace
}  // namespace Framework::Items
