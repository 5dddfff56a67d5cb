/*
 * Pins the numeric values, names and count of the localization ids, so that a renumbered or
 * dropped member fails here rather than in data that stores the number.
 */
#include "framework/localization/LocalizationId.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Tallowpine::Localization;

TEST(LocalizationIdTest, BlocksNumberFromTheirBase) {
    EXPECT_EQ(static_cast<int>(LocalizationId::WorldMap_MapName_0), 0);
    EXPECT_EQ(static_cast<int>(LocalizationId::WorkshopConditionButton), 320);
    EXPECT_EQ(static_cast<int>(LocalizationId::IR_Normal), 60000);
    EXPECT_EQ(static_cast<int>(LocalizationId::IR_Legendary), 60003);
    EXPECT_EQ(static_cast<int>(LocalizationId::Tip_9), 150009);
    EXPECT_EQ(static_cast<int>(LocalizationId::Content), 170003);
    EXPECT_EQ(Tallowpine::Util::EnumName(LocalizationId::OK), "OK");
    EXPECT_EQ(Tallowpine::Util::EnumMembers<LocalizationId>().size(), 1104u);
}

TEST(LocalizationIdTest, EveryMemberIsAConstantOfItsOwnName) {
    const auto all = LocalizationIdConst::All();
    EXPECT_EQ(all.size(), 1322u);
    EXPECT_EQ(LocalizationIdConst::OK, "OK");
    EXPECT_EQ(LocalizationIdConst::RewardAds, "RewardAds");
    // The check runs one way: each enum member must be among the constants, while the constants
    // may hold more, 1322 against 1104.
    for (const auto& member : Tallowpine::Util::EnumMembers<LocalizationId>())
        EXPECT_NE(std::find(all.begin(), all.end(), member.name), all.end()) << member.name;
}

}  // namespace
