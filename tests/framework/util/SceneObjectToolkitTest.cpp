/*
 * Runs the helpers that lean on other host systems: physics rays, navigation agents, named layers,
 * timed movement, renderers, the camera and the UI. The fixture resets the engine around each
 * test, and layer names are registered inside the tests that use them. Movement is started by a
 * helper call and then carried forward by Frames, so its result can be read only after enough
 * steps. Log captures check the cases where a helper reports a problem and still returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/util/GameObjectExtension.h"
#include "framework/util/GraphicExtensions.h"
#include "framework/util/NavmeshAgentExtension.h"
#include "framework/util/TransformExtension.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/random/Random.h"
#include "host/ui/Canvas.h"
#include "host/ui/Layers.h"
#include "host/ui/Pointer.h"
#include "host/ui/Screen.h"

namespace {

using namespace Tallowpine::Util;
using Host::GameObject;
using Host::Vector3;

class SceneObjectToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    // Steps are 0.02 seconds long, and callers ask for one more than the duration needs: 11 steps
    // make 0.22 s for a movement of 0.2 s, so rounding in the summed time cannot leave it
    // unfinished.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(0.02f);
    }
};

TEST_F(SceneObjectToolkitTest, ARayFindsTheFirstColliderOnTheNamedLayerOnly) {
    Host::Layers::SetName(8, "Hero");
    Host::Layers::SetName(9, "Monster");
    // Each box is 1 wide and centred on its x, so its near face lies half a unit closer: "Ally"
    // starts at 1.5, "Near" at 3.5 and "Far" at 5.5.
    auto wall = [](const char* name, float x, int layer) -> GameObject& {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition({x, 0.f, 0.f});
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({1.f, 4.f});
        return go;
    };
    wall("Ally", 2.f, 8);
    GameObject& near = wall("Near", 4.f, 9);
    wall("Far", 6.f, 9);
    GameObject& eye = GameObject::Create("Eye");
    // No frame is stepped in this test, so the transforms are handed to physics here, before the
    // first ray is cast.
    Host::Physics::Physics2D::SyncTransforms();

    // "Ally" is hit first along the ray but is on layer 8. It must be filtered out and must not
    // block the view of "Near".
    EXPECT_EQ(GameObjectExtension::RaycastCollider2DTarget(eye, {1.f, 0.f, 0.f}, "Monster", 10.f), &near);
    // A reach of 3 ends before the face of "Near" at 3.5.
    EXPECT_EQ(GameObjectExtension::RaycastCollider2DTarget(eye, {1.f, 0.f, 0.f}, "Monster", 3.f), nullptr);
    EXPECT_EQ(GameObjectExtension::RaycastCollider2DTarget(eye, {-1.f, 0.f, 0.f}, "Monster", 10.f), nullptr);
    // A layer name that was never registered finds nothing, even with colliders straight ahead.
    EXPECT_EQ(GameObjectExtension::RaycastCollider2DTarget(eye, {1.f, 0.f, 0.f}, "Nobody", 10.f), nullptr);
}

TEST_F(SceneObjectToolkitTest, AgentsArriveFollowTheirLinkAndFindRandomWalkablePoints) {
    using Host::Navigation::NavMeshAgent;
    GameObject& go = GameObject::Create("Walker");
    go.transform().SetPosition({5.f, 0.5f, 2.f});
    NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
    // Remaining and stopping distance are equal, so the comparison has to include the limit.
    agent.stoppingDistance = 0.5f;
    agent.remainingDistance = 0.5f;
    EXPECT_TRUE(NavmeshAgentExtension::IsReachDestination(agent));
    // While a path is still pending the remaining distance does not count, however small it is.
    agent.pathPending = true;
    EXPECT_FALSE(NavmeshAgentExtension::IsReachDestination(agent));

    // The link runs from (0, 0) to (3, 4), length 5; dividing by that gives the unit direction
    // (0.6, 0.8).
    agent.currentOffMeshLinkData = {{0.f, 0.f, 0.f}, {3.f, 4.f, 0.f}};
    EXPECT_EQ(NavmeshAgentExtension::CurrentOffMeshLinkDirection(agent), (Vector3{0.6f, 0.8f, 0.f}));

    // Open ground: the first try lands, two draws of the shared generator.
    Host::Random::InitState(3);
    Vector3 result;
    EXPECT_TRUE(NavmeshAgentExtension::RandomPositionInsideCircle(agent, 2.f, result));
    // The circle lies in the x-y plane round (5, 0.5), and z is taken from the agent.
    EXPECT_EQ(result.z, 2.f);
    EXPECT_LE(std::hypot(result.x - 5.f, result.y - 0.5f), 2.f);

    // Nothing walkable anywhere near: ten misses give the agent's own position and false.
    auto walls = std::make_shared<Host::Pathfinding::PathGrid>(Host::Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 20, 4});
    // The far corner, (19.9, 3.9), falls inside the last column and row, so the area covers the 20
    // by 4 grid without going past it.
    walls->BlockArea({0.f, 0.f}, {19.9f, 3.9f});
    Host::Navigation::NavMesh::SetWalkableGrid(walls);
    EXPECT_FALSE(NavmeshAgentExtension::RandomPositionInsideCircle(agent, 2.f, result));
    // The failed call must overwrite the point left in result by the successful one above.
    EXPECT_EQ(result, (Vector3{5.f, 0.5f, 2.f}));
}

TEST_F(SceneObjectToolkitTest, LayersByNameReachInactiveDescendants) {
    Host::Layers::SetName(8, "Monster");
    GameObject& root = GameObject::Create("Boss");
    GameObject& hidden = GameObject::Create("Shield", &root.transform());
    hidden.SetActive(false);
    // Active itself but under an inactive parent, so a walk that stopped at inactive objects would
    // miss it as well.
    GameObject& deep = GameObject::Create("Spike", &hidden.transform());
    GameObjectExtension::SetLayerRecursively(root, "Monster");
    for (GameObject* go : {&root, &hidden, &deep}) {
        EXPECT_EQ(go->layer(), 8) << go->name();
        EXPECT_TRUE(GameObjectExtension::CompareLayer(*go, "Monster"));
    }
    // Capturing starts after the valid calls, so the single error counted below comes from the
    // unknown name.
    Host::LogCapture log;
    GameObjectExtension::SetLayerRecursively(root, "Nowhere");
    // An unknown name leaves the layer that was set before and does not write a failed lookup into
    // it.
    EXPECT_EQ(root.layer(), 8);
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
    EXPECT_FALSE(GameObjectExtension::CompareLayer(root, "Nowhere"));
}

TEST_F(SceneObjectToolkitTest, TranslateToGroundRunsItsCallbacksInOrder) {
    GameObject& go = GameObject::Create("Drop");
    go.transform().SetPosition({1.f, 5.f, 0.f});
    std::vector<std::string> calls;
    // Four units down from y = 5 ends at y = 1.
    GameObjectExtension::TranslateToGround(go, {0.f, -1.f, 0.f}, 4.f, 0.2f, Space::Self,
                                           [&] { calls.push_back("start"); }, [&] { calls.push_back("complete"); });
    Frames(11);
    // The comparison is exact, so the movement has to finish on its end value and not merely near
    // it.
    EXPECT_EQ(go.transform().position(), (Vector3{1.f, 1.f, 0.f}));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    GameObjectExtension::TranslateToGround(go, {1.f, 0.f, 0.f}, 1.f, 0.1f);  // no callbacks: fine
    Frames(6);
    EXPECT_EQ(go.transform().position(), (Vector3{2.f, 1.f, 0.f}));
}

TEST_F(SceneObjectToolkitTest, CombineBoundsUnitesActiveRenderers) {
    GameObject& root = GameObject::Create("Hero");
    Host::LogCapture log;
    // With no renderer below the root there is nothing to unite: the result has zero size and one
    // warning is logged.
    const Host::Bounds none = TransformExtension::CombineBounds(root.transform());
    EXPECT_EQ(none.size, Vector3::zero());
    EXPECT_EQ(log.texts(Host::LogLevel::Warning).size(), 1u);

    root.AddComponent<Host::SpriteRenderer>();  // unit box round (0, 0)
    GameObject& arm = GameObject::Create("Arm", &root.transform());
    arm.transform().SetLocalPosition({3.f, 0.f, 0.f});
    arm.AddComponent<Host::SpriteRenderer>();
    GameObject& off = GameObject::Create("Off", &root.transform());
    // If this inactive renderer were counted, the lower x edge below would be -10.5 and not -0.5.
    off.transform().SetLocalPosition({-10.f, 0.f, 0.f});
    off.AddComponent<Host::SpriteRenderer>();
    off.SetActive(false);
    // The root covers x from -0.5 to 0.5 and the arm 2.5 to 3.5, so the union runs from -0.5 to
    // 3.5, gap included.
    const Host::Bounds b = TransformExtension::CombineBounds(root.transform());
    EXPECT_EQ(b.min(), (Vector3{-0.5f, -0.5f, 0.f}));
    EXPECT_EQ(b.max(), (Vector3{3.5f, 0.5f, 0.f}));
}

TEST_F(SceneObjectToolkitTest, CenterToCameraViewportMovesTheCameraOverTheTarget) {
    GameObject& rig = GameObject::Create("Rig");
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({4.f, 9.f, 0.f});
    // No camera exists yet, so no movement is started and the returned tween tests as false.
    EXPECT_FALSE(TransformExtension::CenterToCameraViewport(target.transform(), rig.transform(), 0.2f));

    GameObject& cam = GameObject::Create("Camera", &rig.transform());
    cam.SetTag("MainCamera");
    cam.AddComponent<Host::Camera>();
    // The rig is moved after the camera was put under it, so the camera moves along with it.
    rig.transform().SetPosition({1.f, 2.f, -10.f});
    // Only the rig moves, and only in x: its y stays 2 although the target is at 9.
    Host::Tween tween = TransformExtension::CenterToCameraViewport(target.transform(), rig.transform(), 0.2f);
    EXPECT_TRUE(tween);
    Frames(11);
    // x: 4 - 1 + 1; y stays; z: 0 - 0 + -10 (the view meets the plane z = 0).
    EXPECT_EQ(rig.transform().position(), (Vector3{4.f, 2.f, -10.f}));
}

TEST_F(SceneObjectToolkitTest, AlphaTriggerEntriesAndSnapping) {
    GameObject& go = GameObject::CreateWithRect("Icon");
    auto& image = go.AddComponent<Host::UI::Image>();
    // The three colour channels differ, so a helper that disturbed or swapped them would show.
    image.color = {0.2f, 0.4f, 0.6f, 1.f};
    ImageExtension::SetAlpha(image, 0.5f);
    EXPECT_EQ(image.color, (Host::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    auto& sprite = GameObject::Create("Coin").AddComponent<Host::SpriteRenderer>();
    sprite.color = {1.f, 0.5f, 0.f, 1.f};
    SpriteRendererExtension::SetAlpha(sprite, 0.f);
    EXPECT_EQ(sprite.color, (Host::Color{1.f, 0.5f, 0.f, 0.f}));

    auto& trigger = go.AddComponent<Host::UI::EventTrigger>();
    int downs = 0;
    const Host::ListenerToken token =
        EventTriggerExtension::AddEntry(trigger, Host::UI::EventTriggerType::PointerDown, [&] { ++downs; });
    ASSERT_EQ(trigger.triggers.size(), 1u);
    Host::UI::Pointer::Down(go);
    // The release must not reach the listener, which was added for PointerDown alone; the count
    // stays 1.
    Host::UI::Pointer::Up(go);
    EXPECT_EQ(downs, 1);

    GameObject& viewObject = GameObject::CreateWithRect("Scroll");
    auto& scroll = viewObject.AddComponent<Host::UI::ScrollRect>();
    GameObject& content = GameObject::CreateWithRect("Content", &viewObject.transform());
    scroll.content = content.rectTransform();
    GameObject& item = GameObject::CreateWithRect("Item", &content.transform());
    item.transform().SetLocalPosition({0.f, -300.f, 0.f});
    // The counter may already have moved, so the test compares the difference. Positions under a
    // layout can be out of date until the canvas updates, and SnapTo forces one update.
    const int forced = Host::UI::Canvas::forceUpdateCount();
    ScrollRectExtension::SnapTo(scroll, *item.rectTransform());
    EXPECT_EQ(Host::UI::Canvas::forceUpdateCount(), forced + 1);
    // The item sits 300 below the content's origin, so the content moves up by 300 to bring it
    // into place.
    EXPECT_EQ(content.rectTransform()->anchoredPosition(), (Host::Vector2{0.f, 300.f}));
}

}  // namespace
