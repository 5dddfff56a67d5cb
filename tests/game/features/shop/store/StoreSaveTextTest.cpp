// The pieces of store items' save texts, and a malformed one failing the read.

#include "game/features/shop/store/StoreSaveText.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreItemFamilies.h"

namespace Framework::Shop {
namespace {

TEST(StoreSaveTextTest, FlagsAndCountsReadAsWrittenAndRefuseAnythingElse) {
    EXPECT_TRUE(ParseStoreFlag("True"));
    EXPECT_FALSE(ParseStoreFlag(" false "));
    EXPECT_EQ(ParseStoreCount("12"), 12);
    EXPECT_EQ(ParseStoreCount("-1"), -1);
    for (const char* bad : {"", "yes", "1", "Truee"}) EXPECT_THROW(ParseStoreFlag(bad), std::invalid_argument) << bad;
    for (const char* bad : {"", "3x", "1.5", "99999999999"}) EXPECT_THROW(ParseStoreCount(bad), std::invalid_argument) << bad;
}

TEST(StoreSaveTextTest, AnItemWithoutATextKeepsItsStateAndAMalformedTextThrows) {
    FreeLoginGift gift;
    gift.ReadSave("True");
    gift.ReadSave(std::nullopt);
    gift.ReadSave("");
    EXPECT_TRUE(gift.Owned());
    EXPECT_EQ(gift.WriteSave(), "True");
    EXPECT_THROW(gift.ReadSave("owned"), std::invalid_argument);

    CraftEnergyX10 energy;
    energy.ReadSave("4");
    EXPECT_EQ(energy.WriteSave(), "4");
    EXPECT_THROW(energy.ReadSave("four"), std::invalid_argument);
}

}  // namespace
}  // namespace Framework::Shop
