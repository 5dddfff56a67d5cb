/*
 * Checks the long-screen verdict for width and height pairs: landscape ratios of 2.33 and 2.0
 * count as long, while 2.22, 1.78, 1.33 and an upright 1080x2160 do not.
 */
#include <gtest/gtest.h>

#include "game/hub/startup/StartupScreenShape.h"

namespace Framework {
namespace {

TEST(StartupScreenShapeTest, OnlyTheLongPhoneShapesShrinkTheArt) {
    struct Case {
        int width, height;
        bool longScreen;
    };
    for (const Case c : {Case{2520, 1080, true}, Case{2160, 1080, true}, Case{2400, 1080, false},
                         Case{1920, 1080, false}, Case{1080, 2160, false}, Case{2048, 1536, false}})
        EXPECT_EQ(StartupScreenShape::IsLongScreen(c.width, c.height), c.longScreen) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace Framework
