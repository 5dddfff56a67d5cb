// The screen, the main camera, renderer bounds, layer names, the reclaim call and the canvas
// scaler, and that Engine::Reset leaves none of their settings behind.

#include <gmock/gmock.h>

#include "host/ui/Canvas.h"
#include "host/ui/Layers.h"
#include "host/ui/Renderer.h"
#include "host/ui/Screen.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;
using HostTest::HostFixture;
using ScreenAndSceneTest = HostFixture;

TEST_F(ScreenAndSceneTest, TheMainCameraIsTheRunningOneTaggedForIt) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& other = GameObject::Create("Minimap");
    // This camera is enabled but untagged, so main() has to choose by tag and not take the first
    // camera it finds.
    other.AddComponent<Camera>();
    GameObject& go = GameObject::Create("Camera");
    go.SetTag("MainCamera");
    Camera& camera = go.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera.SetEnabled(true);

    // On the battle plane: the viewport's centre is the camera's position.
    go.transform().SetPosition({10, 2, -10});
    Screen::SetSize(1600, 800);
    EXPECT_EQ(camera.ViewportToWorldPoint({0.5f, 0.5f, 0}), (Vector3{10, 2, 0}));
    // At 1600 by 800 the view is twice as wide as tall. The corner lies 10 right of and 5 above
    // the centre (10, 2), which gives (20, 7).
    EXPECT_EQ(camera.ViewportToWorldPoint({1, 1, 0}), (Vector3{20, 7, 0}));
    // The z of 10 is the distance from the camera at -10 to the point at 0.
    EXPECT_EQ(camera.WorldToScreenPoint({20, 7, 0}), (Vector3{1600, 800, 10}));
}

TEST_F(ScreenAndSceneTest, RendererBoundsFollowTheTransform) {
    GameObject& go = GameObject::Create("Rock");
    SpriteRenderer& sprite = go.AddComponent<SpriteRenderer>();
    sprite.localBounds = {{0, 0.5f, 0}, {2, 1, 0}};
    go.transform().SetPosition({3, 1, 0});
    go.transform().SetLocalScale({2, 2, 1});
    // Scale applies to the centre's offset as well as the size: the centre's y is 1 + 0.5 * 2 = 2,
    // and the size 2 by 1 becomes 4 by 2.
    EXPECT_EQ(sprite.bounds(), (Bounds{{3, 2, 0}, {4, 2, 0}}));
    go.transform().SetLocalRotation(Rotation::Euler(90));
    const Bounds turned = sprite.bounds();
    // A quarter turn swaps the box's width and height; the tolerance absorbs rounding in the
    // rotation.
    EXPECT_NEAR(turned.size.x, 2.f, 1e-5f);
    EXPECT_NEAR(turned.size.y, 4.f, 1e-5f);

    Color faded = sprite.color;
    faded.a = 0.25f;
    sprite.color = faded;
    EXPECT_EQ(sprite.color, (Color{1, 1, 1, 0.25f}));
}

TEST_F(ScreenAndSceneTest, LayersAreNamedAndMasksBuiltFromNames) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
    Layers::SetName(8, "Ground");
    Layers::SetName(9, "Monster");
    {
        LogCapture log;
        // Layers index the bits of a 32-bit mask, so 31 is the highest and 32 is refused with one
        // log entry.
        Layers::SetName(32, "Nope");
        EXPECT_EQ(log.entries().size(), 1u);
    }
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    EXPECT_EQ(Layers::LayerToName(9), "Monster");
    EXPECT_EQ(Layers::LayerToName(40), "");
    // An unknown name adds no bit, so the mask is 256 + 512 = 768.
    EXPECT_EQ(Layers::GetMask({"Ground", "Monster", "Unknown"}), (1u << 8) | (1u << 9));
}

TEST_F(ScreenAndSceneTest, TheScalerMatchesTheReferenceResolution) {
    auto& scaler = GameObject::CreateWithRect("Root").AddComponent<UI::CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    Screen::SetSize(3840, 1080);  // twice as wide, as tall
    // The width ratio is 3840 / 1920 = 2 and the height ratio is 1; the default match follows the
    // width.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 2.f);
    scaler.matchWidthOrHeight = 1.f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 1.f);
    scaler.matchWidthOrHeight = 0.5f;
    // The blend is done on logarithms, giving 2 to the power 0.5, and not the plain average of
    // 1.5.
    EXPECT_NEAR(scaler.ScaleFactor(), 1.41421f, 1e-4f);
    scaler.screenMatchMode = UI::ScreenMatchMode::Expand;
    // Expand takes the smaller ratio and Shrink the larger; the 0.5 match left above has no effect
    // on either.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 1.f);
    scaler.screenMatchMode = UI::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 2.f);
}

TEST_F(ScreenAndSceneTest, ResetForgetsScreenLayersAndCounts) {
    Screen::SetSize(800, 480);
    {
        LogCapture log;
        // A zero height is refused with one log entry, and the earlier 480 stays in place.
        Screen::SetSize(800, 0);
        EXPECT_EQ(log.entries().size(), 1u);
    }
    Layers::SetName(8, "Ground");
    Memory::Reclaim();
    UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Screen::height(), 480);
    EXPECT_EQ(Memory::reclaimCount(), 1);

    Engine::Reset();
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
    // Reset removes the added layer name but keeps the built-in ones.
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Memory::reclaimCount(), 0);
    EXPECT_EQ(UI::Canvas::forceUpdateCount(), 0);
}

}  // namespace
