/*
 * Exercises the scene-object helpers on objects built in code: parenting and destroying children,
 * 2D facing, layer masks, vector rounding and comparison, and keeping a box on screen. The tests
 * hold only references to what GameObject::Create makes, so a fixture resets the host engine
 * around each of them. Destruction shows in two stages, first as a mark on the object and then,
 * after an engine step, as a child that is gone. The random test seeds the shared generator itself
 * and replays it to get its expected values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/util/CanvasUtils.h"
#include "framework/util/ComponentExtensions.h"
#include "framework/util/LayerMaskExtension.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/Vector3Extension.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/random/Random.h"

namespace {

using namespace Tallowpine::Util;
using Host::GameObject;
using Host::Vector3;

class SceneObjectExtensionTest : public ::testing::Test {
protected:
    // Resetting before as well as after keeps a test independent of whatever ran earlier in the
    // same process.
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }

    // Names come in sibling order, so comparing the whole vector checks count and order as well as
    // membership.
    static std::vector<std::string> ChildNames(const Host::Transform& t) {
        std::vector<std::string> names;
        for (int i = 0; i < t.childCount(); ++i) names.push_back(t.GetChild(i).gameObject().name());
        return names;
    }
};

TEST_F(SceneObjectExtensionTest, SetParentUIResetsScaleAndPositionUnderTheNewParent) {
    GameObject& parent = GameObject::CreateWithRect("Slot");
    // The parent stands off the origin so that local zero and world zero differ: an item that kept
    // its world place would read (-8, 2, 1) locally.
    parent.transform().SetPosition({5.f, 5.f, 0.f});
    GameObject& item = GameObject::CreateWithRect("Item");
    item.transform().SetLocalScale({2.f, 2.f, 2.f});
    item.transform().SetPosition({-3.f, 7.f, 1.f});
    TransformExtension::SetParentUI(item.transform(), parent.transform());
    EXPECT_EQ(item.transform().parent(), &parent.transform());
    EXPECT_EQ(item.transform().localScale(), Vector3::one());
    EXPECT_EQ(item.transform().localPosition(), Vector3::zero());
}

// By name: descendants at any depth, inactive ones too, never the transform itself; exact or
// contained names.
TEST_F(SceneObjectExtensionTest, DestroyChildrenByNameSparesTheTransformItself) {
    // The root carries the searched name itself, so a search that started at the root instead of
    // its children would mark it.
    GameObject& root = GameObject::Create("Badge");
    GameObject& a = GameObject::Create("Badge", &root.transform());
    GameObject& b = GameObject::Create("Label", &root.transform());
    // Inactive, one level further down, and only containing the searched name: the exact search
    // must pass it by, and the contained search must reach it.
    GameObject& deep = GameObject::Create("Badge(Clone)", &b.transform());
    deep.SetActive(false);
    TransformExtension::DestroyChildren(root.transform(), "Badge", true);
    EXPECT_TRUE(a.isMarkedForDestroy());
    EXPECT_FALSE(deep.isMarkedForDestroy());
    EXPECT_FALSE(b.isMarkedForDestroy());
    EXPECT_FALSE(root.isMarkedForDestroy());

    // The first "Badge" child is still attached here, because destroying only marks an object
    // until the engine steps.
    TransformExtension::DestroyChildren(root.transform(), "Badge", false);
    EXPECT_TRUE(deep.isMarkedForDestroy());
    EXPECT_FALSE(root.isMarkedForDestroy());
    // The step carries out the marked destructions. "Label" survives although its own child was
    // destroyed.
    Host::Engine::Step(0.016f);
    EXPECT_EQ(ChildNames(root.transform()), (std::vector<std::string>{"Label"}));
}

TEST_F(SceneObjectExtensionTest, DestroyChildrenGivesEveryDirectChildBack) {
    GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    GameObject& root = GameObject::Create("List");
    // Three children catch a loop that counts upwards while the list shrinks: once A is gone B
    // moves to index 0, the loop goes on to index 1, and B is left behind.
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n, &root.transform());
    TransformExtension::DestroyChildren(root.transform());
    Host::Engine::Step(0.016f);
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST_F(SceneObjectExtensionTest, GetChildByNameFindsOrCreatesAtLocalZero) {
    GameObject& root = GameObject::Create("Panel");
    // With the panel at x = 10, a child created at the world origin would have local x = -10, so
    // the zero check below tells the two apart.
    root.transform().SetPosition({10.f, 0.f, 0.f});
    GameObject& body = GameObject::Create("Body", &root.transform());
    GameObject::Create("Icon", &body.transform());
    // A slash walks down one level per part: "Body" under the panel, then "Icon" under "Body".
    EXPECT_EQ(&TransformExtension::GetChildByName(root.transform(), "Body/Icon")->gameObject(),
              &body.transform().GetChild(0).gameObject());
    EXPECT_EQ(TransformExtension::GetChildByName(root.transform(), "Missing"), nullptr);
    // Creation happens only when the third argument asks for it; the call above with the same name
    // left the panel without a new child.
    Host::Transform* made = TransformExtension::GetChildByName(root.transform(), "Missing", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &root.transform());
    EXPECT_EQ(made->gameObject().name(), "Missing");
    EXPECT_EQ(made->localPosition(), Vector3::zero());
}

TEST_F(SceneObjectExtensionTest, FacingIn2D) {
    GameObject& go = GameObject::Create("Arrow");
    // Angles run counter-clockwise from +x and are read back in the range 0 to 360, so facing
    // straight down is 270 and not -90.
    const struct {
        Host::Vector2 forward;
        float degrees;
    } cases[] = {{{0.f, 1.f}, 90.f}, {{-1.f, 0.f}, 180.f}, {{1.f, 1.f}, 45.f}, {{0.f, -1.f}, 270.f}};
    for (const auto& c : cases) {
        // The rotation is not cleared between cases, so each result must be set outright and not
        // added to the one before.
        TransformExtension::LookAt2D(go.transform(), c.forward);
        EXPECT_NEAR(go.transform().rotation().z, c.degrees, 1e-3f) << c.forward.x << "," << c.forward.y;
    }

    // The axis forms sign the unsigned 3D angle by which side the target is on.
    go.transform().SetPosition({1.f, 1.f, 0.f});
    TransformExtension::LookAtAxisX2D(go.transform(), Vector3{1.f, 3.f, 0.f});  // above: +90
    EXPECT_NEAR(go.transform().localRotation().z, 90.f, 1e-3f);
    // The direction from (1, 1) is (-1, -1), 135 degrees from +x without a sign. The target is
    // below, so the angle becomes -135, read back as 225.
    TransformExtension::LookAtAxisX2D(go.transform(), Vector3{0.f, 0.f, 0.f});  // below-left: -135
    EXPECT_NEAR(go.transform().localRotation().z, 225.f, 1e-3f);
    TransformExtension::LookAtAxisY2D(go.transform(), Vector3{0.f, 1.f, 0.f});  // left: +90
    EXPECT_NEAR(go.transform().localRotation().z, 90.f, 1e-3f);
    // Here the angle is taken from +y and the side is left or right: direction (1, 1) is 45
    // degrees off, to the right, so -45, read back as 315.
    TransformExtension::LookAtAxisY2D(go.transform(), Vector3{2.f, 2.f, 0.f});  // right: -45
    EXPECT_NEAR(go.transform().localRotation().z, 315.f, 1e-3f);
}

TEST_F(SceneObjectExtensionTest, LayerMasks) {
    EXPECT_EQ(ComponentExtension::LayerMaskOnly(8), 256u);
    EXPECT_EQ(ComponentExtension::LayerMaskOnly(40), 256u);  // taken modulo 32
    // Layer 31 is the top bit, so the mask has to be unsigned for this comparison to hold.
    EXPECT_EQ(ComponentExtension::LayerMaskOnly(31), 0x8000'0000u);
    EXPECT_EQ(ComponentExtension::LayerMaskIgnoreOnly(0), 0xFFFF'FFFEu);

    GameObject& go = GameObject::Create("Enemy");
    go.SetLayer(8);
    // Both layers go in, giving 1 + 256 = 257. Removing layer 8 must then clear that bit alone and
    // leave 1.
    LayerMask mask = LayerMaskExtension::AddLayer(LayerMaskExtension::AddLayer(0, 0), 8);
    EXPECT_TRUE(LayerMaskExtension::Contains(mask, go));
    mask = LayerMaskExtension::RemoveLayer(mask, 8);
    EXPECT_FALSE(LayerMaskExtension::Contains(mask, go));
    EXPECT_EQ(mask, 1u);
}

TEST_F(SceneObjectExtensionTest, RectTransformOfAComponentAndRemap) {
    GameObject& ui = GameObject::CreateWithRect("Panel");
    GameObject& plain = GameObject::Create("Actor");
    EXPECT_EQ(ComponentExtensions::rectTransform(ui.transform()), ui.rectTransform());
    EXPECT_EQ(ComponentExtensions::rectTransform(plain.transform()), nullptr);
    EXPECT_FLOAT_EQ(ComponentExtensions::Remap(5.f, 0.f, 10.f, 100.f, 200.f), 150.f);
    EXPECT_FLOAT_EQ(ComponentExtensions::Remap(20.f, 0.f, 10.f, 0.f, 1.f), 2.f);  // not clamped
    // A source range of zero width divides -2 by 0, which gives an infinity. The value differs
    // from 3 on purpose, as 0 / 0 would be NaN.
    EXPECT_TRUE(std::isinf(ComponentExtensions::Remap(1.f, 3.f, 3.f, 0.f, 1.f)));
}

TEST_F(SceneObjectExtensionTest, VectorComparisonsUseSquaredDistances) {
    // The limit is a squared distance: 0.1 apart compares as 0.01. The float 0.1f is a little over
    // 0.1, and the extra 1e-9 absorbs that.
    EXPECT_TRUE(Vector3Extension::Compare({0.f, 0.f, 0.f}, {0.1f, 0.f, 0.f}, 0.01 + 1e-9));
    EXPECT_FALSE(Vector3Extension::Compare({0.f, 0.f, 0.f}, {0.2f, 0.f, 0.f}, 0.01));
    // 9 + 16 equals 5 squared, so a point exactly on the rim counts as inside; one unit of z makes
    // it 26 and puts it outside.
    EXPECT_TRUE(Vector3Extension::InsideCircle({3.f, 4.f, 0.f}, {0.f, 0.f, 0.f}, 5.f));
    EXPECT_FALSE(Vector3Extension::InsideCircle({3.f, 4.f, 1.f}, {0.f, 0.f, 0.f}, 5.f));  // 3D distance
}

TEST_F(SceneObjectExtensionTest, RoundingTakesHalvesToEvenUnlessTold) {
    // 1.25 and 1.75 are exact in binary, so they are true ties at one digit: 12.5 goes to the even
    // 12, 17.5 to the even 18.
    EXPECT_EQ(Vector3Extension::Round(Vector3{1.25f, 1.75f, 0.5f}, 1), (Vector3{1.2f, 1.8f, 0.5f}));
    // At zero digits only 0.5 is a tie, and it goes to the even 0.
    EXPECT_EQ(Vector3Extension::Round(Vector3{1.25f, 1.75f, 0.5f}, 0), (Vector3{1.f, 2.f, 0.f}));
    EXPECT_EQ(Vector3Extension::Round(Vector3{1.25f, -1.25f, 2.5f}, 1, MidpointRounding::AwayFromZero),
              (Vector3{1.3f, -1.3f, 2.5f}));
    EXPECT_EQ(Vector3Extension::Round(Host::Vector2{0.125f, 3.14159f}, 2), (Host::Vector2{0.12f, 3.14f}));
}

TEST_F(SceneObjectExtensionTest, RandomInBoundDrawsXThenYAndKeepsZ) {
    Host::Random::InitState(42);
    const Host::Bound2D bound(-1.f, 1.f, 10.f, 20.f);
    const Vector3 p = Vector3Extension::RandomInBound2D({0.f, 0.f, 7.f}, bound);
    // The same seed replays the same draws. Since the two ranges differ, drawing y before x would
    // give another point.
    Host::Random::InitState(42);
    const float x = Host::Random::Range(-1.f, 1.f);
    const float y = Host::Random::Range(10.f, 20.f);
    EXPECT_EQ(p, (Vector3{x, y, 7.f}));
}

TEST_F(SceneObjectExtensionTest, StayInsideScreenPullsAnEdgeBackInside) {
    GameObject& go = GameObject::CreateWithRect("Tooltip");
    Host::RectTransform& box = *go.rectTransform();
    box.SetSizeDelta({400.f, 200.f});
    // Coordinates have their origin at the screen's centre. The right limit is 960 - 20 margin -
    // 200 half width = 740, the upper one 540 - 20 - 100 = 420; z must come through unchanged.
    const struct {
        Vector3 from, to;
    } cases[] = {
        {{900.f, 0.f, 3.f}, {740.f, 0.f, 3.f}},
        {{-900.f, 0.f, 3.f}, {-740.f, 0.f, 3.f}},
        {{0.f, 0.f, 3.f}, {0.f, 0.f, 3.f}},
        {{0.f, 500.f, 3.f}, {0.f, 420.f, 3.f}},
        {{0.f, -500.f, 3.f}, {0.f, -420.f, 3.f}},
    };
    for (const auto& c : cases) {
        box.SetLocalPosition(c.from);
        CanvasUtils::StayInsideScreen(box, 1920.f, 1080.f, 20.f);
        EXPECT_EQ(box.localPosition(), c.to) << c.from.x << "," << c.from.y;
    }

    // A pivot at the left edge, and a box wider than the screen: the right edge wins.
    box.SetPivot({0.f, 0.5f});
    // With the pivot on the left edge the position is that edge, so it stops at -960 + 20 = -940.
    box.SetLocalPosition({-1000.f, 0.f, 0.f});
    CanvasUtils::StayInsideScreen(box, 1920.f, 1080.f, 20.f);
    EXPECT_EQ(box.localPosition().x, -940.f);
    // Holding the left edge at -940 would put the right one at 1060, beyond the limit of 940. Both
    // cannot fit, and the box ends at -1060.
    box.SetSizeDelta({2000.f, 200.f});
    box.SetLocalPosition({-1000.f, 0.f, 0.f});
    CanvasUtils::StayInsideScreen(box, 1920.f, 1080.f, 20.f);
    EXPECT_EQ(box.localPosition().x, 960.f - 20.f - 2000.f);
}

}  // namespace
