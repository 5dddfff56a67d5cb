// The game's camera manager over the camera kit: rooms as bounds, the room that holds a position,
// the horizontal bounds switch, and the locator slot.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/singletons/SingletonRegistries.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "game/core/ServiceLocator.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"

namespace {

using namespace Host;
using namespace Host::CameraKit;
using Framework::ProCamera2DManager;

// Each test gets one camera object carrying the rooms, numeric boundaries and shake extensions,
// attached before the manager is built over it. The tests change settings on the extensions
// directly and check the result through the manager, or the other way round.
class ProCamera2DManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The same reset runs before and after each test, so objects and registered singletons do
        // not carry over from one test to the next.
        Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        GameObject& go = GameObject::Create("Main Camera");
        camera = &go.AddComponent<Camera2D>();
        // With size 1 and aspect 1 the view reaches 1 unit from its centre to each side, the
        // margin that the clamped positions below depend on.
        camera->orthographicSize = 1.f;
        camera->aspect = 1.f;
        rooms = &go.AddComponent<CameraRooms2D>();
        bounds = &go.AddComponent<CameraNumericBoundaries2D>();
        go.AddComponent<CameraShake2D>().shakePresets = {{"Small", {0.1f, 0.1f}, 0.2f, 10.f, false}};
        // A room is given as centre and size: a spans x 6 to 14 and y -2 to 2, b spans x 10 to 16
        // and y 0 to 2.
        rooms->rooms = {{"a", {10.f, 0.f, 8.f, 4.f}}, {"b", {13.f, 1.f, 6.f, 2.f}}};
        manager = std::make_shared<ProCamera2DManager>(*camera);
    }
    void TearDown() override {
        Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }

    // These point at components owned by the camera's game object, so they must not be used once
    // it is destroyed or the engine is reset.
    Camera2D* camera = nullptr;
    CameraRooms2D* rooms = nullptr;
    CameraNumericBoundaries2D* bounds = nullptr;
    std::shared_ptr<ProCamera2DManager> manager;
};

TEST_F(ProCamera2DManagerTest, ARoomBecomesABoundAndOnlyItsOpenSpanHoldsAPosition) {
    Bound2D bound(-1.f, -1.f, -1.f, -1.f);
    manager->CalculateRoomBound(0, bound);
    EXPECT_EQ(bound, Bound2D(6.f, 14.f, -2.f, 2.f));
    EXPECT_EQ(manager->GetRoomRect(1), (Rect{13.f, 1.f, 6.f, 2.f}));

    struct Case {
        float x;
        int room;
    };
    // Rooms overlap on 10..14: the first one listed wins; the edges belong to neither side.
    for (const Case c : {Case{6.f, -1}, Case{6.01f, 0}, Case{12.f, 0}, Case{14.f, 1}, Case{15.9f, 1}, Case{16.f, -1}}) {
        SCOPED_TRACE(c.x);
        // At 14 room a's open span has ended while b's still runs, so the answer is 1; at 6 and 16
        // no span holds the point, which gives -1.
        EXPECT_EQ(manager->GetRoomIndex({c.x, 100.f, 0.f}), c.room);  // y plays no part
    }
    EXPECT_THROW(manager->GetRoomRect(2), std::out_of_range);
    EXPECT_THROW(manager->CalculateRoomBound(-1, bound), std::out_of_range);
    // The refused index left the caller's bound as the first call filled it.
    EXPECT_EQ(bound, Bound2D(6.f, 14.f, -2.f, 2.f));
}

TEST_F(ProCamera2DManagerTest, TheHorizontalSwitchFreesTheCameraAndKeepsTheEdges) {
    manager->SetCameraHorizontalBoundaries(-3.f, 3.f);
    manager->SetActiveHorizontalCameraBound(true);
    GameObject& hero = GameObject::Create("Hero");
    hero.transform().SetPosition({10.f, 0.f, 0.f});
    manager->AddFollowTarget(hero.transform(), 1.f, 0.f, 0.f, {});
    Engine::Step(0.1f);
    // The target at 10 lies past the right edge, so the centre stops at 3 minus the half-width of
    // 1, which is 2.
    EXPECT_FLOAT_EQ(manager->CameraViewCenterPosition().x, 2.f);
    manager->SetActiveHorizontalCameraBound(false);
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(manager->CameraViewCenterPosition().x, 10.f);
    EXPECT_FLOAT_EQ(bounds->leftBoundary, -3.f);
    EXPECT_FLOAT_EQ(bounds->rightBoundary, 3.f);
    manager->SetFollowOffsetX(1.f);
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(manager->CameraViewCenterPosition().x, 11.f);
}

TEST_F(ProCamera2DManagerTest, RoomEntriesReportCurrentThenPreviousAndTheLocatorHandsItOut) {
    std::vector<std::pair<int, int>> finished;
    manager->AddFinishedRoomTransitionCallback([&](int current, int previous) { finished.emplace_back(current, previous); });
    manager->EnterRoom(0, false);
    // Two steps of 0.1 cover this duration, so the animated entry finishes within them.
    rooms->transitionDuration = 0.2f;
    manager->EnterRoom(1, true);
    Engine::StepFrames(2, 0.1f);
    EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{0, -1}, {1, 0}}));
    manager->SetActiveRoom(false);
    EXPECT_FALSE(rooms->enabled());

    GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
    Framework::ServiceLocator::RegisterCameraManager(manager);
    EXPECT_EQ(Framework::ServiceLocator::CameraManager(), manager);
}

TEST_F(ProCamera2DManagerTest, AMissingExtensionIsLoggedAndACameraThatDiedIsQuiet) {
    GameObject& bare = GameObject::Create("Bare");
    ProCamera2DManager plain(bare.AddComponent<Camera2D>());
    LogCapture log;
    plain.Shake(0);
    EXPECT_TRUE(log.Contains("Shake: the camera Bare has no such extension"));
    EXPECT_EQ(plain.GetRoomIndex({}), -1);
    EXPECT_THROW(plain.GetRoomRect(0), std::out_of_range);

    // Destruction takes effect during a step; a step of zero length lets it happen without
    // advancing time.
    Destroy(camera->gameObject());
    Engine::Step(0.f);
    // Drops the message from the bare camera, so the final check sees only what the calls on the
    // dead camera log.
    log.Clear();
    manager->Zoom(1.f, 1.f);
    manager->Shake(0);
    EXPECT_EQ(manager->CameraViewCenterPosition(), Vector3{});
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
