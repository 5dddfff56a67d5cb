// The 2D camera kit, headless: following with influences and blends, numeric bounds, rooms and
// their transition events, eased zoom and shake, all on the frames they are due.

#include <gtest/gtest.h>

#include "../AllocationCount.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/Engine.h"
#include "host/core/Service.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace {

using namespace Host;
using namespace Host::CameraKit;

constexpr float kFrame = 0.1f;

class Camera2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        GameObject& go = GameObject::Create("Camera");
        camera = &go.AddComponent<Camera2D>();
        camera->orthographicSize = 2.f;
        camera->aspect = 1.5f;  // a view 6 wide and 4 high
        bounds = &go.AddComponent<CameraNumericBoundaries2D>();
        rooms = &go.AddComponent<CameraRooms2D>();
        shake = &go.AddComponent<CameraShake2D>();
    }
    void TearDown() override { Engine::Reset(); }

    static Transform& Target(float x, float y) {
        GameObject& go = GameObject::Create("Target");
        go.transform().SetPosition({x, y, 0.f});
        return go.transform();
    }
    Vector3 At() const { return camera->transform().position(); }
    static void Frames(int count) { Engine::StepFrames(count, kFrame); }

    Camera2D* camera = nullptr;
    CameraNumericBoundaries2D* bounds = nullptr;
    CameraRooms2D* rooms = nullptr;
    CameraShake2D* shake = nullptr;
};

TEST_F(Camera2DTest, TargetsPullByTheirInfluenceAndBlendInAndOut) {
    Transform& hero = Target(0.f, 1.f);
    Transform& boss = Target(10.f, 5.f);
    camera->transform().SetPosition({0.f, 0.f, -10.f});
    camera->AddCameraTarget(hero, 1.f, 0.f);  // no vertical pull: y stays where it is
    Frames(1);
    EXPECT_EQ(At(), (Vector3{0.f, 0.f, -10.f}));

    camera->AddCameraTarget(boss, 3.f, 1.f, 0.4f, {0.f, -1.f});  // blends in over four frames
    Frames(2);
    // Boss at half blend: x weights 1 and 1.5; y pulled by the boss alone.
    EXPECT_NEAR(At().x, (0.f * 1.f + 10.f * 1.5f) / 2.5f, 1e-4f);
    EXPECT_NEAR(At().y, 4.f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(At().x, 7.5f, 1e-4f);

    camera->RemoveCameraTarget(boss, 0.2f);
    Frames(1);
    EXPECT_EQ(camera->targets().size(), 2u);
    Frames(1);
    ASSERT_EQ(camera->targets().size(), 1u);
    EXPECT_NEAR(At().x, 0.f, 1e-4f);

    camera->followOffset = {2.f, 0.f};
    hero.SetPosition({3.f, 1.f, 0.f});
    Frames(1);
    EXPECT_NEAR(At().x, 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(At().z, -10.f);
}

TEST_F(Camera2DTest, NumericBoundsKeepTheViewInsideAndTheirFlagsAndSwitchFreeIt) {
    Transform& hero = Target(-20.f, 0.f);
    camera->AddCameraTarget(hero);
    bounds->leftBoundary = -5.f;
    bounds->rightBoundary = 5.f;
    bounds->useLeftBoundary = bounds->useRightBoundary = true;
    Frames(1);
    EXPECT_FLOAT_EQ(At().x, -2.f);  // left edge of a 6-wide view at -5
    hero.SetPosition({20.f, 0.f, 0.f});
    Frames(1);
    EXPECT_FLOAT_EQ(At().x, 2.f);

    bounds->useLeftBoundary = bounds->useRightBoundary = false;
    Frames(1);
    EXPECT_FLOAT_EQ(At().x, 20.f);
    EXPECT_FLOAT_EQ(bounds->rightBoundary, 5.f);

    bounds->useLeftBoundary = bounds->useRightBoundary = true;
    bounds->SetEnabled(false);  // the whole extension off, flags kept
    Frames(1);
    EXPECT_FLOAT_EQ(At().x, 20.f);
    bounds->SetEnabled(true);
    bounds->leftBoundary = 0.f;
    bounds->rightBoundary = 4.f;  // narrower than the view: centred between
    Frames(1);
    EXPECT_FLOAT_EQ(At().x, 2.f);
}

TEST_F(Camera2DTest, RoomsConfineTheCameraAndSayWhenATransitionHasFinished) {
    rooms->rooms = {{"start", {0.f, 0.f, 10.f, 4.f}}, {"next", {20.f, 0.f, 10.f, 4.f}}};
    rooms->transitionDuration = 0.5f;
    std::vector<std::pair<int, int>> finished;
    auto sub = rooms->OnFinishedTransition.Subscribe([&](int current, int previous) { finished.emplace_back(current, previous); });
    Transform& hero = Target(30.f, 0.f);
    camera->AddCameraTarget(hero);

    rooms->EnterRoom(0, false);  // at once: the event comes within the call
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{0, -1}}));
    Frames(1);
    EXPECT_FLOAT_EQ(At().x, 2.f);  // room 0 spans -5..5, the view is 6 wide

    rooms->EnterRoom(1, true);
    Frames(4);
    EXPECT_TRUE(rooms->isTransitioning());
    EXPECT_GT(At().x, 2.f);
    EXPECT_LT(At().x, 22.f);
    EXPECT_EQ(finished.size(), 1u);
    Frames(1);  // 0.5 s: due on this frame
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{0, -1}, {1, 0}}));
    EXPECT_FLOAT_EQ(At().x, 22.f);

    rooms->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(At().x, 30.f);

    LogCapture log;
    rooms->EnterRoom(2, true);
    EXPECT_EQ(rooms->currentRoomIndex(), 1);
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"EnterRoom: no room 2 on camera Camera (it has 2)"}));
}

TEST_F(Camera2DTest, ZoomEasesInAndOutOverItsDuration) {
    int done = 0;
    auto sub = camera->OnZoomFinished.Subscribe([&] { ++done; });
    camera->Zoom(1.f, 0.4f);
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 2.f - Ease(EaseType::InOutQuad, 0.25f), 1e-5f);
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 1.5f, 1e-5f);
    Frames(1);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(camera->isZooming());
    camera->Zoom(5.f, 0.f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, Camera2D::kMinimumSize);
}

TEST_F(Camera2DTest, ShakesOffsetTheViewFadeOutAndNeverDrawFromTheGameplayGenerator) {
    shake->shakePresets = {{"Hit", {0.5f, 0.25f}, 0.3f, 20.f, false}};
    camera->transform().SetPosition({1.f, 1.f, 0.f});
    int completed = 0;
    auto sub = shake->OnShakeCompleted.Subscribe([&] { ++completed; });
    const RandomState gameplay = Random::state();

    auto run = [&] {
        std::vector<Vector3> seen;
        shake->Shake(0);
        for (int i = 0; i < 4; ++i) {
            Frames(1);
            seen.push_back(At());
        }
        return seen;
    };
    const std::vector<Vector3> first = run();
    EXPECT_EQ(Random::state(), gameplay);
    EXPECT_NE(first[0], (Vector3{1.f, 1.f, 0.f}));
    EXPECT_LE(std::abs(first[0].x - 1.f), 0.5f);
    EXPECT_LE(std::abs(first[0].y - 1.f), 0.25f);
    EXPECT_EQ(first[2], (Vector3{1.f, 1.f, 0.f}));  // 0.3 s: over, back where it stood
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(shake->isShaking());

    // A headless run repeats exactly: the stream starts over with the engine.
    SetUp();
    shake->shakePresets = {{"Hit", {0.5f, 0.25f}, 0.3f, 20.f, false}};
    camera->transform().SetPosition({1.f, 1.f, 0.f});
    EXPECT_EQ(run(), first);

    LogCapture log;
    shake->Shake(3);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_TRUE(log.Contains("Shake: no shake preset 3 on camera Camera (it has 1)"));
}

TEST_F(Camera2DTest, AShakeWithLittleRandomnessSwingsToAndFroFromItsInitialAngleAndRollsTheCamera) {
    ShakePreset preset;
    preset.strength = {0.4f, 0.4f};
    preset.duration = 2.f;
    preset.vibrato = 10.f;  // a new offset every frame of 0.1 s
    preset.randomness = 0.1f;
    preset.initialAngle = 0.f;
    preset.rotation = {0.f, 0.f, 6.f};
    shake->Shake(preset);
    std::vector<float> xs, rolls;
    for (int i = 0; i < 6; ++i) {
        shake->StepShake(kFrame, kFrame);  // at each whole interval: exactly on the next offset
        xs.push_back(shake->offset().x);
        rolls.push_back(shake->roll());
    }
    // First right along the initial angle, then straight back across, and again: on one line.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(xs[i] > 0.f, i % 2 == 0) << i;
        EXPECT_EQ(rolls[i] > 0.f, i % 2 == 0) << i;
    }
    EXPECT_NEAR(std::abs(shake->offset().y), 0.f, 0.01f);
    // The camera turns with the roll and back once the shake is over.
    Frames(1);
    EXPECT_NE(camera->transform().rotation().z, 0.f);
    Frames(25);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(camera->transform().rotation(), Rotation::identity());
}

TEST_F(Camera2DTest, AStepWithTargetsRoomsAndShakesAllocatesNothing) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    rooms->rooms = {{"a", {0.f, 0.f, 10.f, 4.f}}, {"b", {20.f, 0.f, 10.f, 4.f}}};
    camera->AddCameraTarget(Target(3.f, 0.f));
    camera->AddCameraTarget(Target(8.f, 0.f), 1.f, 1.f, 1.f);
    Frames(1);  // first frame: the engine and the shake stream settle in
    rooms->EnterRoom(1, true);
    shake->Shake(1.f, {0.2f, 0.2f});
    camera->Zoom(0.5f, 1.f);
    const long before = HostTest::AllocationCount();
    for (int i = 0; i < 5; ++i) Cameras::Step(kFrame, kFrame);
    EXPECT_EQ(HostTest::AllocationCount() - before, 0);
}

TEST_F(Camera2DTest, TheServiceForgetsEveryCameraOnReset) {
    EXPECT_TRUE(Services::IsInstalled("camera"));
    EXPECT_EQ(Cameras::count(), 1u);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Cameras::count(), 0u);
    camera->gameObject().SetActive(true);
    Engine::Reset();
    EXPECT_EQ(Cameras::count(), 0u);
}

}  // namespace
