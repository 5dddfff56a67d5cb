/*
 * Checks two parsers that report bad text through an empty result: the region lookup and the
 * dotted version number. Tables of inputs carry most of the cases, and the text is streamed into
 * each table check so that a failure names its input.
 */
#include <gtest/gtest.h>

#include "host/platform/AppVersion.h"
#include "host/platform/RegionInfo.h"

namespace {

using Host::AppVersion;
using Host::RegionInfo;

TEST(RegionInfoTest, ACodeOrALanguageAndCountryNameGivesTheRegion) {
    struct Case {
        const char* name;
        const char* code;  // nullptr: no region
    };
    const Case cases[] = {
        {"VN", "VN"}, {"vn", "VN"}, {"af-ZA", "ZA"}, {"en-US", "US"}, {"zz-US", "US"}, {"en_GB", "GB"},
        {"", nullptr}, {"XX", nullptr}, {"USA", nullptr}, {"en-", nullptr}, {"U", nullptr}, {"zz-ZZ", nullptr},
    };
    for (const auto& c : cases) {
        const auto region = RegionInfo::TryCreate(c.name);
        if (!c.code) {
            EXPECT_FALSE(region) << c.name;
            // An empty result must not reach the field access below, so a refused name ends its
            // round here.
            continue;
        }
        ASSERT_TRUE(region) << c.name;
        EXPECT_EQ(region->TwoLetterISORegionName, c.code);
    }
    EXPECT_EQ(RegionInfo::TryCreate("vi-VN")->EnglishName, "Vietnam");
    EXPECT_EQ(RegionInfo::TryCreate("AD")->EnglishName, "Andorra");
    EXPECT_EQ(RegionInfo::TryCreate("ZW")->EnglishName, "Zimbabwe");
}

TEST(AppVersionTest, TwoToFourDottedPartsParseAndCompare) {
    for (const char* bad : {"1", "", "1.", ".1", "1..2", "1.2.3.4.5", "1.a", "1.-2", " 1.2", "1.2 ", "1.99999999999"})
        EXPECT_FALSE(AppVersion::TryParse(bad)) << bad;
    EXPECT_EQ(AppVersion::TryParse("1.3")->ToString(), "1.3");
    EXPECT_EQ(AppVersion::TryParse("1.3.5.2")->ToString(), "1.3.5.2");
    // A part left out is held as -1, as in {2, 0, 1, -1} below, so 1.3 sorts before 1.3.0.
    EXPECT_LT(*AppVersion::TryParse("1.3"), *AppVersion::TryParse("1.3.0"));
    // Parts compare as numbers: 10 beats 3 in second place, though as text "1.10" would sort
    // first.
    EXPECT_LT(*AppVersion::TryParse("1.3.9"), *AppVersion::TryParse("1.10"));
    EXPECT_EQ(*AppVersion::TryParse("2.0.1"), (AppVersion{2, 0, 1, -1}));
}

}  // namespace
