// Camera fitting and its anchors, the profile choice and the inventory's move onto the hero, the
// culling-mask helpers and the visibility test, and drag and pinch through the touch service.

#include "game/features/effects/CameraScripts.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/input/Touch.h"
#include "host/log/Log.h"
#include "host/ui/Layers.h"
#include "host/ui/Screen.h"

namespace {

using namespace Framework::CameraScripts;

// Every test starts on a freshly reset engine with a 1920 x 1080 screen, so the aspect is 16:9
// unless the test sets another size before it calls MakeFit. The expected widths, anchors and
// pixel-to-unit numbers all rest on that size.
class CameraScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // A camera object whose fit is set up before it wakes, as a template's would be.
    CameraFit& MakeFit(Host::Vector3 at, float units, CameraFit::Constraint constraint) {
        Host::GameObject& go = Host::GameObject::Create("MainCamera");
        // AddComponent on an active object would wake the fit at once with its default units and
        // constraint, so the object stays inactive until both fields are written.
        go.SetActive(false);
        go.transform().SetPosition(at);
        // A second call in the same test overwrites this pointer, so camera then means the newest
        // one.
        camera = &go.AddComponent<Host::Camera>();
        auto& fit = go.AddComponent<CameraFit>();
        fit.UnitsSize = units;
        fit.constraint = constraint;
        go.SetActive(true);
        return fit;
    }
    // At the default step 60 frames are one second. The counts in the tests are chosen against
    // durations, so changing dt shifts what they prove.
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }
    Host::Camera* camera = nullptr;
};

TEST_F(CameraScriptsTest, FitsUnitsToTheHeightOrTheWidth) {
    CameraFit& portrait = MakeFit({}, 10.f, CameraFit::Constraint::Portrait);
    // The orthographic size is half the visible height: 10 / 2 = 5.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.f);
    EXPECT_FLOAT_EQ(portrait.Height(), 10.f);
    // The width follows from the height and the aspect: 10 x 1920 / 1080 = 17.78.
    EXPECT_NEAR(portrait.Width(), 17.78f, 0.01f);
    EXPECT_EQ(CameraFit::Instance(), &portrait);

    CameraFit& landscape = MakeFit({}, 10.f, CameraFit::Constraint::Landscape);
    EXPECT_FLOAT_EQ(landscape.Width(), 10.f);
    // Landscape fits the units to the width instead, so the height is 10 x 1080 / 1920 = 5.625.
    EXPECT_FLOAT_EQ(landscape.Height(), 5.625f);
    // The first fit still exists; the last one to wake takes over as the instance.
    EXPECT_EQ(CameraFit::Instance(), &landscape);
}

TEST_F(CameraScriptsTest, AnchorsAreTheScreensNinePointsAtTheComputation) {
    // An aspect of 5:3 turns 6 units of height into 10 of width, so the half extents are 5 and 3
    // and the anchors come out as whole numbers.
    Host::Screen::SetSize(1000, 600);
    CameraFit& fit = MakeFit({2.f, 3.f, -10.f}, 6.f, CameraFit::Constraint::Portrait);
    ASSERT_FLOAT_EQ(fit.Width(), 10.f);
    // Camera position plus half extents: 2 + 5 = 7 and 3 + 3 = 6. The anchor lies at z 0, not at
    // the camera's -10.
    EXPECT_EQ(fit.TopRight(), (Host::Vector3{7.f, 6.f, 0.f}));
    EXPECT_EQ(fit.BottomLeft(), (Host::Vector3{-3.f, 0.f, 0.f}));
    EXPECT_EQ(fit.MiddleCenter(), (Host::Vector3{2.f, 3.f, 0.f}));
    EXPECT_EQ(fit.TopCenter(), (Host::Vector3{2.f, 6.f, 0.f}));
    EXPECT_EQ(fit.MiddleRight(), (Host::Vector3{7.f, 3.f, 0.f}));
    // An anchor that followed the transform would now read x = 25.
    camera->transform().SetPosition({20.f, 3.f, -10.f});
    EXPECT_EQ(fit.TopRight(), (Host::Vector3{7.f, 6.f, 0.f}));  // until the next computation
}

TEST_F(CameraScriptsTest, TheProfileClosestToTheScreenSetsTheUnits) {
    // Starting from 1 unit means that the 10 checked below can only come from a profile.
    CameraFit& fit = MakeFit({}, 1.f, CameraFit::Constraint::Portrait);
    auto& profile = fit.gameObject().AddComponent<CameraFitProfile>();
    profile.cameraFit = &fit;
    CameraFitProfile::Profile tall, wide;
    tall.aspectRatio = 4.f / 3.f;
    tall.unitSize = 12.f;
    wide.aspectRatio = 16.f / 9.f;
    wide.unitSize = 10.f;
    // The screen's 1.78 matches wide exactly and is 0.44 away from tall. The worse match stands
    // first, so simply taking the first entry would give 12.
    profile.profiles = {tall, wide};
    Frames(1);  // starts
    EXPECT_FLOAT_EQ(fit.UnitsSize, 10.f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.f);
}

TEST_F(CameraScriptsTest, TheInventoryMovesTheCameraOntoTheHeroAndBack) {
    CameraFit& fit = MakeFit({0.f, 0.f, -10.f}, 10.f, CameraFit::Constraint::Portrait);
    auto& defaults = fit.gameObject().AddComponent<CameraFitProfile>();
    defaults.cameraFit = &fit;
    CameraFitProfile::Profile home;
    home.aspectRatio = 16.f / 9.f;
    defaults.profiles = {home};
    auto& target = fit.gameObject().AddComponent<CameraTargetPlayerProfile>();
    target.cameraFit = &fit;
    target.defaultProfile = &defaults;
    // No unit size is set here, so the 9 units expected after the move are the code's own default.
    CameraTargetPlayerProfile::CameraProfile hero;
    hero.aspectRatio = 16.f / 9.f;
    hero.targetPosition = {-3.f, 1.f, -10.f};
    target.profiles = {hero};
    Frames(1);

    target.MoveCameraToTarget();
    // 17 frames are 0.283 s, and the 4 that follow bring it to 0.35 s, past the zoom as well.
    // Changing either duration means choosing these counts again.
    Frames(17);  // past the 0.258 s move, not the 0.33 s zoom
    EXPECT_EQ(fit.transform().position(), hero.targetPosition);
    EXPECT_GT(fit.UnitsSize, 9.f);
    Frames(4);
    EXPECT_FLOAT_EQ(fit.UnitsSize, 9.f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.5f);

    target.MoveBackToDefaultCamera();
    Frames(20);
    EXPECT_EQ(fit.transform().position(), (Host::Vector3{0.f, 0.f, -10.f}));
    EXPECT_FLOAT_EQ(fit.UnitsSize, 10.f);
}

TEST_F(CameraScriptsTest, CullingMaskOperations) {
    Host::GameObject& go = Host::GameObject::Create("Camera");
    Host::Camera& c = go.AddComponent<Host::Camera>();
    Host::Layers::SetName(8, "Hero");
    c.cullingMask = 0b0011;
    // Switching on acts only when none of the given layers is shown. Bit 1 is shown already, so
    // bit 2 stays off too.
    CameraExtension::LayerCullingToggle(c, 0b0110, true);  // layer 1 already shown: unchanged
    EXPECT_EQ(c.cullingMask, 0b0011);
    CameraExtension::LayerCullingToggle(c, 0b1100, true);
    EXPECT_EQ(c.cullingMask, 0b1111);
    CameraExtension::LayerCullingToggle(c, 0b110000, false);  // none shown: unchanged
    EXPECT_EQ(c.cullingMask, 0b1111);
    // One shown layer is enough for switching off, and all the given bits go: 1111 without 0110
    // leaves 1001.
    CameraExtension::LayerCullingToggle(c, 0b0110, false);
    EXPECT_EQ(c.cullingMask, 0b1001);
    CameraExtension::LayerCullingShow(c, "Hero");
    EXPECT_TRUE(CameraExtension::LayerCullingIncludes(c, "Hero"));
    // Without a flag the toggle flips the layer, which was shown by the line before.
    CameraExtension::LayerCullingToggle(c, "Hero");
    EXPECT_FALSE(CameraExtension::LayerCullingIncludes(c, "Hero"));
    // An unknown name is layer -1, bit 31; as a signed mask it never reads as included.
    EXPECT_EQ(CameraExtension::LayerMask("Nowhere"), static_cast<int>(0x80000000u));
    // Even with every bit set, the common part with that layer is only the sign bit, which is
    // negative as an int.
    c.cullingMask = -1;
    EXPECT_FALSE(CameraExtension::LayerCullingIncludes(c, "Nowhere"));
}

TEST_F(CameraScriptsTest, APointIsInsideOnlyInFrontOfTheCameraAndOnScreen) {
    // The view reaches 5 units up and down and about 8.89 to each side.
    MakeFit({0.f, 0.f, -10.f}, 10.f, CameraFit::Constraint::Portrait);
    EXPECT_TRUE(CameraExtension::CheckPointInsideCamera(*camera, {1.f, 1.f, 0.f}));
    EXPECT_FALSE(CameraExtension::CheckPointInsideCamera(*camera, {1.f, 1.f, -20.f}));  // behind
    EXPECT_FALSE(CameraExtension::CheckPointInsideCamera(*camera, {1.f, 5.1f, 0.f}));
    // y = -5 lies exactly on the lower edge, which counts as inside.
    EXPECT_TRUE(CameraExtension::CheckPointInsideCamera(*camera, {8.f, -5.f, 0.f}));
}

TEST_F(CameraScriptsTest, TouchesArriveAtTheNextFrameWithTheirFilters) {
    int downs = 0;
    auto subscription = Host::Touch::OnFingerDown().Subscribe([&](const Host::Finger&) { ++downs; });
    Host::Touch::PutFingerDown(0, {100.f, 100.f});
    Host::Touch::PutFingerDown(1, {200.f, 100.f}, true);
    EXPECT_TRUE(Host::Touch::Fingers().empty());
    Frames(1);
    EXPECT_EQ(downs, 2);
    std::vector<const Host::Finger*> fingers;
    Host::Touch::GetFingers(true, 0, fingers);
    EXPECT_EQ(fingers.size(), 1u);
    // The vector still holds the finger found before, so the query has to clear it even when it
    // returns nothing.
    Host::Touch::GetFingers(false, 1, fingers);
    EXPECT_TRUE(fingers.empty());  // two fingers, one required
    Host::Touch::LiftFinger(0);
    Frames(1);
    EXPECT_EQ(Host::Touch::Fingers().size(), 1u);
    EXPECT_EQ(downs, 2);
}

TEST_F(CameraScriptsTest, ADragMovesTheCameraAgainstTheFingerAndReleasesSmoothly) {
    MakeFit({0.f, 0.f, -10.f}, 10.f, CameraFit::Constraint::Portrait);  // 108 pixels a unit
    auto& move = camera->gameObject().AddComponent<CameraSmoothMove>();
    move.Camera = camera;
    move.Dampening = 10.f;
    Host::Touch::PutFingerDown(0, {960.f, 540.f});
    Frames(1);
    // The frame before registered the finger at its start position; without it there would be no
    // earlier point to measure the drag from.
    Host::Touch::MoveFinger(0, {960.f + 216.f, 540.f});  // two units right
    Frames(1);
    const float firstStep = camera->transform().position().x;
    EXPECT_LT(firstStep, 0.f);
    EXPECT_GT(firstStep, -2.f);  // damped: only part of the drag this frame
    // Lifting the finger does not drop the rest of the drag: what remains is paid out over the
    // following frames until the camera has moved the full 2 units.
    Host::Touch::LiftFinger(0);
    Frames(120);
    EXPECT_NEAR(camera->transform().position().x, -2.f, 1e-3f);
    EXPECT_NEAR(move.RemainingDelta().x, 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0.f);
}

TEST_F(CameraScriptsTest, PinchZoomIsUnclampedUnlessAsked) {
    Host::GameObject& go = Host::GameObject::Create("Camera");
    go.SetActive(false);
    camera = &go.AddComponent<Host::Camera>();
    // A perspective camera is zoomed through its field of view, which is what the test reads at
    // the end.
    camera->orthographic = false;
    auto& zoom = go.AddComponent<CameraSmoothZoom>();
    zoom.Camera = camera;
    zoom.Zoom = 50.f;
    go.SetActive(true);
    // Fingers move together to a quarter of their spread: the wanted zoom grows fourfold.
    Host::Touch::PutFingerDown(0, {800.f, 500.f});
    Host::Touch::PutFingerDown(1, {1200.f, 500.f});
    Frames(1);
    Host::Touch::MoveFinger(0, {950.f, 500.f});
    Host::Touch::MoveFinger(1, {1050.f, 500.f});
    // The spread shrinks from 400 to 100 pixels, so the zoom becomes 50 x 400 / 100 = 200, more
    // than any real field of view.
    Frames(1);
    EXPECT_FLOAT_EQ(zoom.Zoom, 200.f);
    Host::Touch::LiftFinger(0);
    Host::Touch::LiftFinger(1);
    Frames(120);
    EXPECT_NEAR(camera->fieldOfView, 200.f, 0.01f);

    // The clamp works on the stored zoom at the next frame, without a new pinch. The test sets no
    // limits, so 60 is the component's own upper one.
    zoom.ZoomClamp = true;
    Frames(1);
    EXPECT_FLOAT_EQ(zoom.Zoom, 60.f);
}

}  // namespace
