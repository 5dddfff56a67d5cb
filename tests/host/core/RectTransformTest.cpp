// Rect transforms and the change counter; full 3D rotations beside the exact side-view one.

#include <gtest/gtest.h>

#include "host/core/RectTransform.h"
#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;

class TransformExtensionTest : public HostTest::HostFixture {};

TEST_F(TransformExtensionTest, TheChangeCounterMovesForOwnValuesAncestorsAndRectFields) {
    GameObject& canvas = GameObject::CreateWithRect("Canvas");
    GameObject& button = GameObject::CreateWithRect("Button", &canvas.transform());
    RectTransform& rect = *button.rectTransform();
    EXPECT_EQ(GameObject::Create("Plain").rectTransform(), nullptr);

    // The counter is only compared for being different. By how much it moves is left open.
    std::uint32_t seen = rect.changeCount();
    rect.SetAnchorMin({0.f, 0.f});
    EXPECT_NE(rect.changeCount(), seen);
    seen = rect.changeCount();
    // The button's own values stay the same, but its world position depends on the canvas, so
    // anything cached from it must be seen as stale.
    canvas.transform().SetPosition({1.f, 2.f, 0.f});  // an ancestor moved
    EXPECT_NE(rect.changeCount(), seen);
    seen = rect.changeCount();
    (void)rect.rect();
    (void)rect.position();
    EXPECT_EQ(rect.changeCount(), seen);  // reading moves nothing
}

TEST_F(TransformExtensionTest, RectGeometryFollowsAnchorsPivotAndOffsets) {
    GameObject& canvas = GameObject::CreateWithRect("Canvas");
    canvas.rectTransform()->SetSizeDelta({800.f, 600.f});
    GameObject& panel = GameObject::CreateWithRect("Panel", &canvas.transform());
    RectTransform& r = *panel.rectTransform();
    r.SetAnchorMin({0.f, 0.f});
    r.SetAnchorMax({1.f, 0.5f});
    r.SetSizeDelta({-20.f, 10.f});
    // The width is the anchored span plus the size delta: 800 * 1 - 20 = 780. The height is 600 *
    // 0.5 + 10 = 310. The pivot is in the middle, so the corner lies at (-390, -155).
    EXPECT_EQ(r.rect(), (Rect{-390.f, -155.f, 780.f, 310.f}));

    // Moves the lower left corner alone. The offsets were (10, -5) and (-10, 5) before, and the
    // second must stay, so size and anchored position both adapt.
    r.SetOffsetMin({5.f, 5.f});
    EXPECT_EQ(r.offsetMin(), (Vector2{5.f, 5.f}));
    EXPECT_EQ(r.offsetMax(), (Vector2{-10.f, 5.f}));

    GameObject& copy = Instantiate(panel, canvas.transform());
    ASSERT_NE(copy.rectTransform(), nullptr);
    EXPECT_EQ(copy.rectTransform()->anchorMax(), (Vector2{1.f, 0.5f}));
    EXPECT_EQ(copy.rectTransform()->offsetMin(), (Vector2{5.f, 5.f}));
}

TEST_F(TransformExtensionTest, TheAnchoredPositionIsTheLocalPositionSeenFromTheAnchors) {
    GameObject& canvas = GameObject::CreateWithRect("Canvas");
    canvas.rectTransform()->SetSizeDelta({800.f, 600.f});  // local rect (-400, -300) to (400, 300)
    GameObject& badge = GameObject::CreateWithRect("Badge", &canvas.transform());
    RectTransform& r = *badge.rectTransform();
    r.SetAnchorMin({1.f, 1.f});  // top right corner
    r.SetAnchorMax({1.f, 1.f});
    r.SetAnchoredPosition({-10.f, -20.f});
    // The anchor point is (400, 300), and adding (-10, -20) gives (390, 280). The canvas sits at
    // the origin, so the world position is the same.
    EXPECT_EQ(r.localPosition(), (Vector3{390.f, 280.f, 0.f}));
    EXPECT_EQ(r.position(), (Vector3{390.f, 280.f, 0.f}));

    r.SetLocalPosition({0.f, 0.f, 0.f});
    // Seen from the corner anchor at (400, 300), the local origin lies at (-400, -300).
    EXPECT_EQ(r.anchoredPosition(), (Vector2{-400.f, -300.f}));
    // With both anchors in the centre the anchor point becomes (0, 0), so the local position turns
    // into the anchored one.
    r.SetAnchorMin({0.5f, 0.5f});  // the anchored position stays, the object moves
    r.SetAnchorMax({0.5f, 0.5f});
    EXPECT_EQ(r.anchoredPosition(), (Vector2{-400.f, -300.f}));
    EXPECT_EQ(r.localPosition(), (Vector3{-400.f, -300.f, 0.f}));
}

TEST_F(TransformExtensionTest, SideViewAnglesStayExactAndOthersRotateIn3D) {
    Transform& t = GameObject::Create("Bullet").transform();
    // A half turn about y with a turn about z is a mirrored side view. It is held as a flip, which
    // allows an exact comparison.
    t.SetLocalEulerAngles3D({0.f, 180.f, 30.f});
    EXPECT_FALSE(t.hasRotation3D());
    EXPECT_EQ(t.localRotation(), Rotation::Flip(30.f));

    t.SetLocalEulerAngles3D({0.f, 90.f, 0.f});  // turned towards the viewer: a 3D rotation
    EXPECT_TRUE(t.hasRotation3D());
    // A quarter turn about y takes +x to -z. This path goes through rounded sines and cosines,
    // hence the tolerances.
    const Vector3 p = t.TransformPoint({1.f, 0.f, 0.f});
    EXPECT_NEAR(p.x, 0.f, 1e-6f);
    EXPECT_NEAR(p.z, -1.f, 1e-6f);
    const Vector3 back = t.InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1.f, 1e-6f);

    const Vector3 e = Quaternion::Euler({20.f, 40.f, 60.f}).eulerAngles();
    EXPECT_NEAR(e.x, 20.f, 1e-3f);
    EXPECT_NEAR(e.y, 40.f, 1e-3f);
    EXPECT_NEAR(e.z, 60.f, 1e-3f);
    // Setting a side-view rotation must also discard the 3D one set above.
    t.SetLocalRotation(Rotation::Euler(90.f));
    EXPECT_FALSE(t.hasRotation3D());
}

}  // namespace
