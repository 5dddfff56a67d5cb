// The motion and layout behaviours in the frame loop: spins, the marker round a rectangle, the
// circle layout, depth from height with its one updater, following a pivot, and the floating bob.

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "framework/util/AutoSortingLayer.h"
#include "framework/util/MotionBehaviours.h"
#include "framework/util/SceneletHelpers.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/RectTransform.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/tween/Tween.h"
#include "host/ui/Layers.h"

namespace {

using namespace Tallowpine::Util;
using Host::GameObject;
using Host::Vector3;

class MotionBehavioursTest : public ::testing::Test {
protected:
    // Starting from a reset engine matters for the tests that count registered layers or running
    // tweens: leftovers would be counted too.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
};

// Uses a tolerance because positions come from sums of float steps and from sines and cosines.
// EXPECT rather than ASSERT lets one failure report all three axes.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(MotionBehavioursTest, AutoRotateTurnsWithTheDirectionOfTravelAndStillCountsAsRight) {
    GameObject& go = GameObject::Create("Wheel");
    auto& spin = go.AddComponent<AutoRotate>();
    // About z the turn stays flat, so the angle can be read straight from localRotation().z.
    spin._axis = {0.f, 0.f, 1.f};
    spin._speed = 90.f;
    std::vector<float> angles;
    // A step turns 90 x 0.1 = 9 degrees, added when moving right and taken off when moving left.
    // The angles run 9, 18, 9, 0, and the last step stands still after a left move yet adds 9
    // again: the last direction isn't remembered.
    for (float x : {0.f, 1.f, 0.f, -2.f, -2.f}) {  // still, right, left, left, still
        go.transform().SetPosition({x, 0.f, 0.f});
        Host::Engine::Step(0.1f);
        angles.push_back(go.transform().localRotation().z);
    }
    EXPECT_THAT(angles, ::testing::Pointwise(::testing::FloatNear(1e-3f), std::vector<float>{9.f, 18.f, 9.f, 0.f, 9.f}));

    // About its default vertical axis it turns in 3D (a coin seen edge-on).
    GameObject& coin = GameObject::Create("Coin");
    coin.AddComponent<AutoRotate>()._speed = 90.f;
    Host::Engine::Step(0.5f);
    EXPECT_TRUE(coin.transform().hasRotation3D());
    EXPECT_NEAR(coin.transform().localEulerAngles3D().y, 45.f, 1e-3f);
}

TEST_F(MotionBehavioursTest, RotateAxisSpinsAboutItsOwnAxisAtItsSpeed) {
    GameObject& go = GameObject::Create("Fan");
    go.transform().SetLocalRotation(Host::Rotation::Flip(10.f));
    auto& spin = go.AddComponent<RotateAxis>();
    spin._speed = -40.f;
    // Four steps of 0.25 s at -40 degrees a second take 40 off the starting 10; -30 reads back as
    // 330.
    Host::Engine::StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(go.transform().localRotation().z, 330.f);
    EXPECT_TRUE(go.transform().localRotation().flipped);  // its own space: the flip stays
}

TEST_F(MotionBehavioursTest, MoveAroundTransformFromStartIndexTwoRunsTheCornersClockwise) {
    GameObject& frame = GameObject::CreateWithRect("Frame");
    Host::RectTransform& rect = *frame.rectTransform();
    // With the centre at (10, 0), a size of 4 by 2 puts the corners at x 8 and 12 and y -1 and 1.
    // Index 0 is the lower left and the count goes clockwise, so index 2 is the upper right.
    rect.SetSizeDelta({4.f, 2.f});
    rect.SetPosition({10.f, 0.f, 0.f});
    GameObject& marker = GameObject::Create("Marker");
    GameObject& owner = GameObject::Create("Owner");
    auto& mover = owner.AddComponent<MoveAroundTransform>();
    mover.trans = &rect;
    mover.prefab = &marker;
    mover.startIndex = 2;
    mover.PlayOnStart = true;

    Host::Engine::Step(0.3f);  // Start: the marker appears at the rectangle's centre
    // ASSERT, because the next line dereferences the marker.
    ASSERT_TRUE(mover.spawned);
    Host::Transform& spawned = mover.spawned->transform();
    EXPECT_EQ(spawned.parent(), &rect);
    ExpectNear(spawned.position(), {10.f, 0.f, 0.f});
    std::vector<Vector3> corners;
    // A step of 0.3 s covers one whole leg, whether the side is 2 or 4 long: the time per leg is
    // fixed and the speed varies. The first leg goes from the centre to the starting corner, and
    // the fifth step closes the loop.
    for (int i = 0; i < 5; ++i) {
        Host::Engine::Step(0.3f);
        corners.push_back(spawned.position());
    }
    const std::vector<Vector3> expected = {{12.f, 1.f, 0.f}, {12.f, -1.f, 0.f}, {8.f, -1.f, 0.f}, {8.f, 1.f, 0.f},
                                           {12.f, 1.f, 0.f}};
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(corners[i], expected[i]);

    // Disabled: paused and hidden; enabled: on from where it stopped.
    Host::Engine::Step(0.15f);
    const Vector3 halfway = spawned.position();
    mover.SetEnabled(false);
    EXPECT_FALSE(mover.spawned->activeSelf());
    // Enough time for three legs passes while disabled. None of it may count: after enabling, the
    // remaining 0.15 s finishes the same leg.
    Host::Engine::StepFrames(3, 0.3f);
    EXPECT_EQ(spawned.position(), halfway);
    mover.SetEnabled(true);
    EXPECT_TRUE(mover.spawned->activeSelf());
    Host::Engine::Step(0.15f);
    ExpectNear(spawned.position(), {12.f, -1.f, 0.f});

    // A new start reads the corners again and keeps the one marker.
    rect.SetPosition({0.f, 0.f, 0.f});
    mover.startIndex = 0;
    // The rectangle is now centred on the origin, so corner 0 is at (-2, -1). With the old corners
    // the marker would head for (8, -1).
    mover.StartMoveAround();
    Host::Engine::Step(0.3f);
    ExpectNear(spawned.position(), {-2.f, -1.f, 0.f});
    EXPECT_EQ(rect.childCount(), 1);
}

TEST_F(MotionBehavioursTest, CircleChildrenAlignmentSpreadsChildrenEvenlyKeepingTheirZ) {
    GameObject& ring = GameObject::Create("Ring");
    // The children start on one spot and differ in z alone, so the spread must come from Align.
    for (float z : {1.f, 2.f, 3.f}) GameObject::Create("Child", &ring.transform()).transform().SetPosition({5.f, 5.f, z});
    auto& align = ring.AddComponent<CircleChildrenAlignment>();
    align._radius = 2.f;
    // Child i sits at i x 360 / 3 degrees, counted anticlockwise from the positive x axis. For
    // child 1 that is 120 degrees: 2 x cos = -1 and 2 x sin = 1.732.
    align.Align();
    ExpectNear(ring.transform().GetChild(0).position(), {2.f, 0.f, 1.f});
    ExpectNear(ring.transform().GetChild(1).position(), {-1.f, 1.7320508f, 2.f});
    ExpectNear(ring.transform().GetChild(2).position(), {-1.f, -1.7320508f, 3.f});
    GameObject::Create("Empty").AddComponent<CircleChildrenAlignment>().Align();  // no children: nothing
}

TEST_F(MotionBehavioursTest, AutoSortingLayerPutsHigherObjectsFurtherBackThroughOneUpdater) {
    // Created before the layers, because a layer registers with it on being enabled.
    auto& updater = GameObject::Create("Updater").AddComponent<SortingLayerUpdater>();
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({0.f, 1.f, 0.f});
    GameObject& hero = GameObject::Create("Hero", &parent.transform());
    hero.transform().SetPosition({4.f, 3.f, 9.f});
    auto& layer = hero.AddComponent<AutoSortingLayer>();
    layer.SetOffsetZ(0.5f);
    EXPECT_EQ(updater.registeredCount(), 1);

    Host::Engine::Step(0.25f);
    // The depth is the height above the parent, 3 - 1 = 2, plus the offset 0.5. The z of 9 set
    // earlier is overwritten. With Follow on, the height drops out and the offset remains.
    ExpectNear(hero.transform().position(), {4.f, 3.f, 2.5f});
    EXPECT_FLOAT_EQ(layer.lastTimeUpdate(), 0.25f);
    layer.Follow(true);
    Host::Engine::Step(0.25f);
    ExpectNear(hero.transform().position(), {4.f, 3.f, 0.5f});

    // Registering twice keeps one entry; disabling unregisters; enabling registers once again.
    SortingLayerUpdater::Add(layer);
    EXPECT_EQ(updater.registeredCount(), 1);
    layer.SetEnabled(false);
    EXPECT_EQ(updater.registeredCount(), 0);
    SortingLayerUpdater::Remove(layer);  // not registered: nothing
    layer.SetEnabled(true);
    layer.SetEnabled(true);
    EXPECT_EQ(updater.registeredCount(), 1);

    // A static one refreshes once when enabled and never registers.
    GameObject& tree = GameObject::Create("Tree");
    tree.transform().SetPosition({0.f, 2.f, 0.f});
    // Switched off before the component is added so that _static is set by the time it is first
    // enabled; on an active object it would register at once.
    tree.SetActive(false);
    auto& still = tree.AddComponent<AutoSortingLayer>();
    still._static = true;
    tree.SetActive(true);
    EXPECT_FLOAT_EQ(tree.transform().position().z, 2.f);
    EXPECT_EQ(updater.registeredCount(), 1);
    // SetPosition also writes z = 0. A registered layer would get z = 5 in the next step, so a z
    // still at 0 shows that this one isn't updated.
    tree.transform().SetPosition({0.f, 5.f, 0.f});
    Host::Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(tree.transform().position().z, 0.f);

    // A destroyed one is skipped, and one without an updater simply stays unsorted.
    Host::Destroy(updater.gameObject());
    // The hero's layer is still enabled, so this step also runs with a layer whose updater is
    // gone.
    Host::Engine::Step(0.25f);
    GameObject& late = GameObject::Create("Late");
    late.transform().SetPosition({0.f, 7.f, 1.f});
    late.AddComponent<AutoSortingLayer>();
    Host::Engine::Step(0.25f);
    // Keeps the z it was given, 1, instead of taking its height of 7.
    EXPECT_FLOAT_EQ(late.transform().position().z, 1.f);
}

TEST_F(MotionBehavioursTest, MaintainTransformFollowsThePivotWithoutTurningWithIt) {
    GameObject& rider = GameObject::Create("Rider");
    rider.transform().SetPosition({1.f, 2.f, 0.f});
    rider.transform().SetRotation(Host::Rotation::Euler(30.f));
    GameObject& pivot = GameObject::Create("Pivot", &rider.transform());
    pivot.transform().SetPosition({3.f, 3.f, 0.f});
    // The label hangs under the rider's pivot and must stay upright beside it.
    GameObject& label = GameObject::Create("Label", &pivot.transform());
    label.transform().SetPosition({3.f, 4.f, 0.f});
    label.transform().SetRotation(Host::Rotation::identity());
    // Kept inactive until _pivot is set, so the component has its pivot when first enabled and can
    // take the label's place relative to it.
    label.SetActive(false);
    label.AddComponent<MaintainTransform>()._pivot = &rider.transform();
    label.SetActive(true);

    // The label stood at (2, 2) from the rider. As a descendant it is swung 90 degrees round by
    // this turn; the step must bring it back to the same unturned offset, (11, 2) + (2, 2), and
    // upright.
    rider.transform().SetPosition({11.f, 2.f, 0.f});
    rider.transform().SetRotation(Host::Rotation::Euler(120.f));
    Host::Engine::Step(0.1f);
    ExpectNear(label.transform().position(), {13.f, 4.f, 0.f});
    EXPECT_NEAR(label.transform().rotation().z, 0.f, 1e-3f);
}

TEST_F(MotionBehavioursTest, AutoFloatingBobsAndBreathesUntilDisabled) {
    GameObject& root = GameObject::Create("Coin");
    GameObject& graphic = GameObject::Create("Graphic", &root.transform());
    GameObject& shadow = GameObject::Create("Shadow");  // elsewhere in the scene
    graphic.transform().SetLocalPosition({0.f, 1.f, 0.f});
    shadow.transform().SetLocalScale({1.f, 0.5f, 1.f});
    // Inactive while the fields are filled in, so the resting height and scale are read from the
    // right objects when the root is activated.
    root.SetActive(false);
    auto& floating = root.AddComponent<AutoFloating>();
    floating._targetY = 2.f;
    floating._graphic = &graphic.transform();
    floating._shadow = &shadow.transform();
    root.SetActive(true);

    // The stray 7 shows that StartFloating goes back to the height held from activation, 1, rather
    // than taking the current one as its new base.
    graphic.transform().SetLocalPosition({0.f, 7.f, 0.f});  // put back by StartFloating
    floating.StartFloating();
    EXPECT_FLOAT_EQ(graphic.transform().localPosition().y, 1.f);
    // One second is one way of the bob, from 1 up to _targetY. The shadow grows by 0.2 on each
    // axis, added rather than multiplied: 0.5 becomes 0.7, not 0.6.
    Host::Engine::Step(1.f);
    EXPECT_FLOAT_EQ(graphic.transform().localPosition().y, 2.f);
    ExpectNear(shadow.transform().localScale(), {1.2f, 0.7f, 1.2f});
    Host::Engine::Step(1.f);
    EXPECT_FLOAT_EQ(graphic.transform().localPosition().y, 1.f);
    ExpectNear(shadow.transform().localScale(), {1.f, 0.5f, 1.f});

    floating.StartFloating();  // restarts, never stacks a second pair of loops
    // One loop moves the graphic and one scales the shadow; a restart that left the old pair
    // running would make four.
    EXPECT_EQ(Host::Tweens::activeCount(), 2);
    floating.SetEnabled(false);
    EXPECT_EQ(Host::Tweens::activeCount(), 0);
    Host::Engine::Step(0.5f);
    // The restart had put the graphic back at 1, and with the loops ended another half second
    // leaves it there.
    EXPECT_FLOAT_EQ(graphic.transform().localPosition().y, 1.f);
}

TEST_F(MotionBehavioursTest, AutoGCReclaimsOnceWhenFirstActivated) {
    // The count is shared by the whole process, so the test compares against its value at the
    // start.
    const int before = Host::Memory::reclaimCount();
    GameObject& go = GameObject::Create("Cleaner");
    go.AddComponent<AutoGC>();
    go.SetActive(false);
    // The object was already active when the component was added, so the first activation is past.
    // This second one must not reclaim again.
    go.SetActive(true);
    EXPECT_EQ(Host::Memory::reclaimCount(), before + 1);
}

}  // namespace
