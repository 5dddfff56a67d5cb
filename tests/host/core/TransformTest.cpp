/*
 * Checks rotations that combine a turn about z with a flip, and the placement of transforms in a
 * parent tree. The rotation table comes first because the tree tests rest on the same rule: turn,
 * then flip. The tree tests set world values, change parents and compare what position, rotation
 * and scale read back. Exact comparison is used where no rounding is expected, and ExpectNear
 * elsewhere.
 */
#include <gmock/gmock.h>

#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;

class TransformTest : public HostTest::HostFixture {};

// Allows 1e-4 on each axis, for results that go through sines, divisions by scale or several
// transforms.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(RotationTest, AngleThenFlipComposesExactlyAndAgreesWithApplyingInTurn) {
    struct Case { Rotation a, b, product; };
    // A flip reverses the sense of a turn standing to its left. So Euler(90) * Flip(45) has the
    // angle 45 - 90 = -45, stored as 315, and two Flip(200) cancel to 0. With the flip on the left
    // only, angles add: 30 + 60 = 90. Angles are brought into the range from 0 up to 360, hence
    // -90 becomes 270.
    const Case cases[] = {
        {Rotation::Euler(30), Rotation::Euler(60), Rotation::Euler(90)},
        {Rotation::Flip(30), Rotation::Euler(60), Rotation::Flip(90)},
        {Rotation::Flip(), Rotation::Flip(), Rotation::identity()},
        {Rotation::Euler(90), Rotation::Flip(45), Rotation::Flip(315)},
        {Rotation::Euler(-90), Rotation::Euler(0), Rotation::Euler(270)},
        {Rotation::Flip(200), Rotation::Flip(200), Rotation::Euler(0)},
    };
    const Vector3 v{2.f, -1.f, 0.5f};
    for (const Case& c : cases) {
        EXPECT_EQ(c.a * c.b, c.product) << c.a.z << " * " << c.b.z;
        // The right-hand factor acts first. Swapping the two would go unnoticed for plain turns
        // but not for the cases with a flip.
        ExpectNear((c.a * c.b) * v, c.a * (c.b * v));
        EXPECT_EQ(c.a * c.a.inverse(), Rotation::identity());
    }
    EXPECT_EQ(Rotation::Flip(90) * Vector3(1, 0, 0), Vector3(0, 1, 0));  // quarter turns exact
    EXPECT_EQ(Rotation::Flip().eulerAngles(), Vector3(0, 180, 0));
    // Euler angles (0, 180, 30) turn by 30 degrees first, then face the other way.
    EXPECT_EQ(Rotation::Flip(30).eulerAngles(), Vector3(0, 180, 30));
    // The turn takes (1, 0, 0) to (0.866, 0.5, 0), and the flip then negates x. Flipping first
    // would give (-0.866, -0.5, 0).
    ExpectNear(Rotation::Flip(30) * Vector3(1, 0, 0), {-0.8660254f, 0.5f, 0.f});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 5, 0});
    parent.transform().SetRotation(Rotation::Flip(90));
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("Child");
    child.transform().SetPosition({3, 4, 0});
    child.transform().SetRotation(Rotation::Euler(30));

    // Without a second argument the world placement is kept and the local values are worked out
    // anew. Under a parent scaled by 2 the child's local scale must become 0.5 in x and y for
    // lossyScale to read 1.
    child.transform().SetParent(&parent.transform());
    ExpectNear(child.transform().position(), {3, 4, 0});
    EXPECT_EQ(child.transform().rotation(), Rotation::Euler(30));
    ExpectNear(child.transform().lossyScale(), {1, 1, 1});
    ExpectNear(parent.transform().TransformPoint(child.transform().localPosition()), {3, 4, 0});
    // Moving the parent carries the child.
    parent.transform().Translate({1, 0, 0});
    // The child moves by one along the world's x although the parent is turned and flipped, so
    // Translate works in world axes here.
    ExpectNear(child.transform().position(), {4, 4, 0});

    GameObject& other = GameObject::Create("Other");
    other.transform().SetLocalPosition({1, 1, 0});
    other.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(other.transform().localPosition(), Vector3(1, 1, 0));
    // Parent turned 90 degrees and flipped, scaled 2: local (1,1) -> (2,2) -> turned (-2,2) -> flipped (2,2).
    ExpectNear(other.transform().position(), Vector3(11, 5, 0) + Vector3(2, 2, 0));
    // The child has no rotation of its own, so its right is the parent's Flip(90) applied to (1,
    // 0, 0): turned to (0, 1, 0), where the flip has no x left to negate.
    ExpectNear(other.transform().right(), {0, 1, 0});

    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), {4, 4, 0});
    // Parent and Child are roots again, while Other still hangs under Parent and does not count.
    EXPECT_EQ(Scenes::Active().rootCount(), 2);
}

TEST_F(TransformTest, PositionAndRotationAtOnceMatchTwoWritesAndMarkTheTreeOnce) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 5, 0});
    parent.transform().SetRotation(Rotation::Flip(90));
    // Different scales in x and y, together with the quarter turn, expose a conversion that mixes
    // up the axes. An even scale would hide it.
    parent.transform().SetLocalScale({2, 0.5f, 1});
    GameObject& both = GameObject::Create("Both");
    GameObject& inTurn = GameObject::Create("InTurn");
    GameObject& grandchild = GameObject::Create("Grandchild");
    both.transform().SetParent(&parent.transform());
    inTurn.transform().SetParent(&parent.transform());
    grandchild.transform().SetParent(&both.transform());
    // A full 3D rotation before is dropped by either way of writing.
    both.transform().SetLocalEulerAngles3D({20, 10, 5});
    inTurn.transform().SetLocalEulerAngles3D({20, 10, 5});

    // Taken after the set-up writes, so that the differences below come from the single combined
    // write alone.
    const std::uint32_t own = both.transform().changeCount();
    const std::uint32_t below = grandchild.transform().changeCount();
    both.transform().SetPositionAndRotation({3, -4, 1}, Rotation::Flip(30));
    inTurn.transform().SetPosition({3, -4, 1});
    inTurn.transform().SetRotation(Rotation::Flip(30));
    // Compared exactly, not with a tolerance: the combined write must reach the very same local
    // values as the two separate ones.
    EXPECT_EQ(both.transform().localPosition(), inTurn.transform().localPosition());
    EXPECT_EQ(both.transform().localRotation(), inTurn.transform().localRotation());
    EXPECT_FALSE(both.transform().hasRotation3D());
    EXPECT_EQ(both.transform().changeCount(), own + 1);
    // A descendant's count rises as well, since its world placement depends on the parent's, but
    // by one and not once per value written.
    EXPECT_EQ(grandchild.transform().changeCount(), below + 1);
    ExpectNear(both.transform().position(), {3, -4, 1});
    EXPECT_EQ(both.transform().rotation(), Rotation::Flip(30));
}

TEST_F(TransformTest, SiblingOrderAndRefusedCycles) {
    LogCapture log;
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.transform());
    GameObject& b = GameObject::Create("B", &root.transform());
    GameObject& c = GameObject::Create("C", &b.transform());
    // The order changes from A, B to B, A, which puts A at index 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root.transform().Find("B/C"), &c.transform());
    EXPECT_EQ(root.transform().Find("B/X"), nullptr);

    // C sits below B, which sits below Root, so this would close a loop. The call changes nothing,
    // leaves Root without a parent and logs an error.
    root.transform().SetParent(&c.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_FALSE(log.texts(LogLevel::Error).empty());
}

}  // namespace
