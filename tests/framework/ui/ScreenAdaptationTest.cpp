/*
 * Checks how a screen size becomes an aspect ratio and how profiles keyed by aspect reach a
 * transform. The ratio and size-list tests compare static results with fixed values. The profile
 * tests build an object, fill in its profiles, and let an engine step or a direct Fix() choose one
 * and apply it. The engine is shared by the whole process, so the fixture resets it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/ui/AspectRatio.h"
#include "framework/ui/RectTransformProfile.h"
#include "framework/ui/SupportScreenSize.h"
#include "framework/ui/TransformScaleProfile.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Screen.h"

namespace {

using namespace Tallowpine::UI;
using Host::Vector2;
using Host::Vector3;

class ScreenAdaptationTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

// The height is multiplied by 1, 2, 3 and so on until the width is whole to two decimals, so a
// result can differ from the exact fraction. For 854x480, 1.77917 * 77 = 136.996, which rounds to
// 137.00 and gives 137:77, although the exact ratio is 427:240.
TEST_F(ScreenAdaptationTest, AspectRatioIsTheFirstMultipleWholeToTwoDecimals) {
    const struct {
        int x, y;
        Vector2 ratio;
    } cases[] = {
        {1920, 1080, {16.f, 9.f}}, {2160, 1080, {2.f, 1.f}},   {1280, 800, {8.f, 5.f}},
        {2960, 1440, {37.f, 18.f}}, {1024, 768, {4.f, 3.f}},   {2520, 1080, {7.f, 3.f}},
        {1080, 1080, {1.f, 1.f}},  {854, 480, {137.f, 77.f}}, {1024, 600, {128.f, 75.f}},
        {0, 720, {0.f, 1.f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AspectRatio::GetAspectRatio(c.x, c.y), c.ratio) << c.x << "x" << c.y;
        EXPECT_EQ(AspectRatio::GetAspectRatio(Vector2{float(c.x), float(c.y)}), c.ratio) << c.x << "x" << c.y;
    }
}

TEST_F(ScreenAdaptationTest, AspectRatioLogsWhenAskedAndRefusesAZeroHeight) {
    Host::LogCapture log;
    EXPECT_EQ(AspectRatio::GetAspectRatio(1920, 1080, true), (Vector2{16.f, 9.f}));
    EXPECT_EQ(log.texts(Host::LogLevel::Info),
              (std::vector<std::string>{"Aspect ratio is 16:9 (Resolution: 1920x1080)"}));
    // A zero height cannot be divided by, so the input comes back unchanged as the ratio. Both
    // calls log an error, hence the count of two.
    EXPECT_EQ(AspectRatio::GetAspectRatio(1280, 0), (Vector2{1280.f, 0.f}));
    EXPECT_EQ(AspectRatio::GetAspectRatio(0, 0), (Vector2{0.f, 0.f}));
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 2u);
}

TEST_F(ScreenAdaptationTest, SupportedSizesKeepTheirOrderAndRepeats) {
    const auto& sizes = SupportScreenSize::ScreenSizes;
    ASSERT_EQ(sizes.size(), 15u);
    EXPECT_EQ(sizes[0], (Host::Vector2Int{1280, 720}));
    EXPECT_EQ(sizes[8], (Host::Vector2Int{480, 320}));
    EXPECT_EQ(sizes[12], (Host::Vector2Int{2160, 1080}));
    // The repeated entries are part of the contract: removing them would change the size of 15
    // checked above.
    EXPECT_EQ(sizes[13], sizes[5]);
    EXPECT_EQ(sizes[14], sizes[6]);
}

RectTransformProfile::Profile At(float aspect, Vector3 pos) {
    RectTransformProfile::Profile p;
    p.aspectRatio = aspect;
    p.localPos = pos;
    return p;
}

TEST_F(ScreenAdaptationTest, ClosestProfileIsAppliedAtStartAndTheFirstWinsATie) {
    Host::Screen::SetSize(1800, 1000);  // 1.8
    Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel");
    // The panel stays inactive while its fields are filled in, so the fitter cannot start with an
    // empty profile list.
    panel.SetActive(false);
    auto& fitter = panel.AddComponent<RectTransformProfile>();
    fitter.myRectTransform = panel.rectTransform();
    // Nominally 1.8 is 0.2 away from both 1.6 and 2.0, and the profile listed earlier is chosen.
    // List order therefore matters.
    fitter.profiles = {At(1.6f, {1.f, 0.f, 0.f}), At(2.0f, {2.f, 0.f, 0.f}), At(1.3f, {3.f, 0.f, 0.f})};
    EXPECT_FLOAT_EQ(fitter.CurrentScreenAspect(), 1.8f);
    EXPECT_EQ(fitter.CurrentProfile().localPos.x, 1.f);
    panel.SetActive(true);
    EXPECT_EQ(panel.transform().localPosition(), Vector3::zero());  // only when it starts
    Host::Engine::Step(0.016f);
    EXPECT_EQ(panel.transform().localPosition(), (Vector3{1.f, 0.f, 0.f}));

    Host::Screen::SetSize(1280, 960);  // 1.33: nearest is the third
    // Start has already run, so the new size is taken up through Fix(). 1.333 is about 0.03 from
    // 1.3 but 0.27 from 1.6.
    fitter.Fix();
    EXPECT_EQ(panel.transform().localPosition(), (Vector3{3.f, 0.f, 0.f}));
}

TEST_F(ScreenAdaptationTest, NoProfileChangesNothingAndHasNoCurrentProfile) {
    Host::GameObject& go = Host::GameObject::Create("Hero");
    go.transform().SetLocalScale({2.f, 2.f, 2.f});
    auto& scaler = go.AddComponent<TransformScaleProfile>();
    scaler.m_transform = &go.transform();
    // Start runs here with an empty list and must leave the scale alone. Asking for the current
    // profile is an error instead, because there is none to return.
    Host::Engine::Step(0.016f);
    EXPECT_EQ(go.transform().localScale(), (Vector3{2.f, 2.f, 2.f}));
    EXPECT_THROW((void)scaler.CurrentProfile(), std::logic_error);

    TransformScaleProfile::TransformProfile wide;
    wide.aspectRatio = 2.f;
    wide.localScale = {0.5f, 0.5f, 1.f};
    scaler.profiles.push_back(wide);
    // A lone profile is the nearest one whatever the screen's aspect, so the test needs no screen
    // size. Fix() is called by hand because the step above has already passed.
    scaler.Fix();
    EXPECT_EQ(go.transform().localScale(), (Vector3{0.5f, 0.5f, 1.f}));
}

}  // namespace
