// Bodies: gravity, impulses, constraints, materials and the two-way sync with transforms.

#include <cmath>

#include "PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallsTheDistanceTheStepPredicts) {
    GameObject& ball = Make("Ball", {0.f, 100.f});
    Circle(ball, 0.5f);
    Rigidbody2D& rb = Body(ball);
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0.f, -9.81f}));

    const int n = 50;
    Steps(n);
    // Semi-implicit Euler: v_k = k g dt, so after n steps the drop is g dt^2 n (n + 1) / 2.
    const float expected = 9.81f * kStep * kStep * n * (n + 1) / 2.f;
    EXPECT_NEAR(100.f - ball.transform().position().y, expected, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep * n, 1e-3f);
    EXPECT_EQ(Physics2D::stepCount(), n);
}

TEST_F(BodyTest, GravityScaleAndKinematicBodies) {
    GameObject& heavy = Make("Heavy", {0.f, 10.f});
    Body(heavy).SetGravityScale(2.f);
    GameObject& still = Make("Still", {5.f, 10.f});
    Rigidbody2D& kinematic = Body(still, RigidbodyType2D::Kinematic);
    kinematic.SetVelocity({1.f, 0.f});
    Steps(10);
    EXPECT_NEAR(10.f - heavy.transform().position().y, 2.f * 9.81f * kStep * kStep * 55.f, 1e-3f);
    // Kinematic bodies ignore gravity and forces but follow their velocity.
    kinematic.AddForce({0.f, 100.f}, ForceMode2D::Impulse);
    Steps(10);
    EXPECT_NEAR(still.transform().position().x, 5.4f, 1e-4f);
    EXPECT_FLOAT_EQ(still.transform().position().y, 10.f);
}

TEST_F(BodyTest, FrozenHeightSurvivesAnImpulse) {
    GameObject& hero = Make("Hero", {0.f, 3.f});
    Box(hero, {1.f, 2.f});
    Rigidbody2D& rb = Body(hero);
    rb.SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    rb.AddForce({2.f, 8.f}, ForceMode2D::Impulse);
    Steps(25);
    EXPECT_FLOAT_EQ(hero.transform().position().y, 3.f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.f);
    // Mass 1 whatever the collider's size: the impulse is the change of velocity.
    EXPECT_NEAR(hero.transform().position().x, 2.f * kStep * 25, 1e-3f);

    rb.SetConstraints(RigidbodyConstraints2D::None);
    Steps(5);
    EXPECT_LT(hero.transform().position().y, 3.f);
}

TEST_F(BodyTest, ImpulseDividesByMassAndDragSlows) {
    GameObject& a = Make("A", {0.f, 0.f});
    Rigidbody2D& ra = Body(a);
    ra.SetGravityScale(0.f);
    ra.SetMass(4.f);
    ra.AddForce({8.f, 0.f}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(ra.velocity().x, 2.f);

    GameObject& b = Make("B", {0.f, 5.f});
    Rigidbody2D& rbb = Body(b);
    rbb.SetGravityScale(0.f);
    rbb.SetDrag(5.f);
    rbb.SetVelocity({2.f, 0.f});
    Steps(20);
    EXPECT_LT(rbb.velocity().x, 0.5f);
    EXPECT_FLOAT_EQ(ra.velocity().x, 2.f);
}

TEST_F(BodyTest, BouncyMaterialSendsABallBackUp) {
    GameObject& ground = Make("Ground", {0.f, -0.5f});
    Box(ground, {20.f, 1.f});
    GameObject& ball = Make("Ball", {0.f, 3.f});
    CircleCollider2D& c = Circle(ball, 0.25f);
    c.SetSharedMaterial({0.f, 1.f});
    Body(ball);
    float lowest = 10.f;
    float highestAfter = -10.f;
    for (int i = 0; i < 120; ++i) {
        Steps();
        const float y = ball.transform().position().y;
        if (y < lowest) lowest = y;
        if (lowest < 0.5f) highestAfter = std::max(highestAfter, y);
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_GT(highestAfter, 2.f);
}

class PositionReader : public Behaviour {
public:
    float seenInUpdate = 0.f;

protected:
    void Update() override { seenInUpdate = transform().position().y; }
};

TEST_F(BodyTest, TransformsAndBodiesStayInStepBothWays) {
    GameObject& ball = Make("Ball", {0.f, 10.f});
    Circle(ball, 0.5f);
    Rigidbody2D& rb = Body(ball);
    auto& reader = ball.AddComponent<PositionReader>();
    Steps();
    // The step ran before Update and wrote the transform.
    EXPECT_LT(reader.seenInUpdate, 10.f);
    EXPECT_FLOAT_EQ(reader.seenInUpdate, rb.position().y);

    // Game code teleports it: the next step starts there.
    ball.transform().SetPosition({4.f, 20.f});
    Steps();
    EXPECT_NEAR(rb.position().x, 4.f, 1e-5f);
    EXPECT_GT(rb.position().y, 19.9f);

    // A kinematic object moved only by its transform is found where it was put.
    GameObject& mover = Make("Mover", {0.f, 0.f});
    Box(mover, {1.f, 1.f}, true);
    Body(mover, RigidbodyType2D::Kinematic);
    mover.transform().SetPosition({30.f, 0.f});
    Steps();
    Collider2D* found[2]{};
    EXPECT_EQ(Physics2D::OverlapPoint({30.f, 0.f}, found), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}, found), 0);
}

TEST_F(BodyTest, FacingAndScaleShapeTheCollider) {
    GameObject& go = Make("Go", {10.f, 0.f});
    BoxCollider2D& box = Box(go, {1.f, 1.f});
    box.SetOffset({2.f, 0.f});
    EXPECT_TRUE(box.OverlapPoint({12.f, 0.f}));
    go.transform().SetRotation(Rotation::Flip());
    Physics2D::SyncTransforms();
    EXPECT_TRUE(box.OverlapPoint({8.f, 0.f}));
    EXPECT_FALSE(box.OverlapPoint({12.f, 0.f}));
    go.transform().SetLocalScale({2.f, 2.f, 1.f});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(box.OverlapPoint({6.f, 0.9f}));  // offset and size doubled, mirrored
    EXPECT_FALSE(box.OverlapPoint({8.f, 0.f}));
}

TEST_F(BodyTest, ChildCollidersRideTheParentsBody) {
    GameObject& root = Make("Root", {0.f, 10.f});
    Rigidbody2D& rb = Body(root);
    GameObject& child = GameObject::Create("Child", &root.transform());
    child.transform().SetLocalPosition({1.f, 0.f, 0.f});
    BoxCollider2D& box = Box(child, {0.5f, 0.5f});
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    Steps(10);
    const float y = root.transform().position().y;
    EXPECT_LT(y, 10.f);
    EXPECT_TRUE(box.OverlapPoint({1.f, y}));
    // Without the body the collider stays where it is, static.
    rb.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.OverlapPoint({1.f, y}));
    // Moving the child under its body moves the shape.
    rb.SetEnabled(true);
    child.transform().SetLocalPosition({-1.f, 0.f, 0.f});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(box.OverlapPoint({-1.f, y}));
}

TEST_F(BodyTest, CapsuleAndEdgeShapes) {
    GameObject& pill = Make("Pill", {0.f, 0.f});
    auto& capsule = pill.AddComponent<CapsuleCollider2D>();
    capsule.SetSize({1.f, 3.f});
    EXPECT_TRUE(capsule.OverlapPoint({0.f, 1.4f}));
    EXPECT_FALSE(capsule.OverlapPoint({0.45f, 1.45f}));  // outside the rounded end
    EXPECT_TRUE(capsule.OverlapPoint({0.45f, 0.f}));

    GameObject& floor = Make("Floor", {0.f, -5.f});
    auto& edge = floor.AddComponent<EdgeCollider2D>();
    edge.SetPoints({{-10.f, 0.f}, {0.f, 0.f}, {10.f, 1.f}});
    GameObject& ball = Make("Ball", {-5.f, -3.f});
    Circle(ball, 0.25f);
    Body(ball);
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, -4.75f, 0.05f);  // resting on the line
}

TEST_F(BodyTest, TorqueSpinsOnlyFreeDynamicBodies) {
    GameObject& coin = Make("Coin", {0.f, 0.f});
    Circle(coin, 0.25f);
    Rigidbody2D& spinning = Body(coin);
    spinning.SetGravityScale(0.f);
    GameObject& fixedCoin = Make("Fixed", {3.f, 0.f});
    Circle(fixedCoin, 0.25f);
    Rigidbody2D& frozen = Body(fixedCoin);
    frozen.SetGravityScale(0.f);
    frozen.SetFreezeRotation(true);
    GameObject& slab = Make("Slab", {6.f, 0.f});
    Circle(slab, 0.25f);
    Rigidbody2D& kinematic = Body(slab, RigidbodyType2D::Kinematic);
    Steps(1);
    for (Rigidbody2D* rb : {&spinning, &frozen, &kinematic}) rb->AddTorque(20.f, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_GT(spinning.angularVelocity(), 0.f);
    EXPECT_GT(coin.transform().rotation().z, 0.f);
    EXPECT_FLOAT_EQ(frozen.angularVelocity(), 0.f);
    EXPECT_FLOAT_EQ(kinematic.angularVelocity(), 0.f);
    // A torque (not an impulse) keeps turning it faster while applied.
    const float before = spinning.angularVelocity();
    spinning.AddTorque(-40.f);
    Steps(1);
    EXPECT_LT(spinning.angularVelocity(), before);
}

// A coin's pick-up trigger sits on a child object: while the coin turns for thousands of steps, or
// falls thousands of metres down, the trigger is moved with its body and never built again; a
// trigger that is resized or moved under its body is.
TEST_F(BodyTest, AChildTriggerRidingItsBodyIsMovedNeverRebuilt) {
    struct Case {
        const char* name;
        Vector2 start;
        float gravityScale;
        float spin;
    };
    for (const Case& c :
         {Case{"spinning", {0.f, 0.f}, 0.f, 20.f}, Case{"falling far", {3000.f, -1500.f}, 2.f, 0.f}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject& coin = Make("Coin", c.start);
        Circle(coin, 0.15f);
        Rigidbody2D& rb = Body(coin);
        rb.SetGravityScale(c.gravityScale);
        rb.SetAngularDrag(0.f);
        GameObject& pickup = GameObject::Create("Pickup", &coin.transform());
        pickup.transform().SetLocalPosition({0.5f, 0.f, 0.f});
        CircleCollider2D& trigger = Circle(pickup, 0.3f, true);
        Steps(1);
        rb.AddTorque(c.spin, ForceMode2D::Impulse);
        const std::int64_t built = Physics2D::colliderShapeBuilds();
        Steps(3000);
        EXPECT_EQ(Physics2D::colliderShapeBuilds(), built);
        if (c.spin > 0.f) {
            EXPECT_GT(std::abs(rb.rotation()), 360.f * 100.f);
        } else {
            EXPECT_LT(coin.transform().position().y, c.start.y - 1000.f);
        }
        // The trigger is where its child stands now.
        const Vector3 at = pickup.transform().position();
        EXPECT_TRUE(trigger.OverlapPoint({at.x, at.y}));

        trigger.SetRadius(0.4f);
        Steps(1);
        EXPECT_EQ(Physics2D::colliderShapeBuilds(), built + 1);
        pickup.transform().SetLocalPosition({-0.5f, 0.f, 0.f});
        Steps(1);
        EXPECT_EQ(Physics2D::colliderShapeBuilds(), built + 2);
        const Vector3 moved = pickup.transform().position();
        EXPECT_TRUE(trigger.OverlapPoint({moved.x, moved.y}));
    }
}

}  // namespace
}  // namespace PhysicsTest
