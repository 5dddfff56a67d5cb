// Queries: overlap point, circle and area, ray and circle casts; buffers, masks and order.

#include "PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using QueryTest = PhysicsFixture;

// Five small boxes in a row at x = 1..5, on layer 8; a wall on layer 0 at x = 3.5 tall.
std::vector<BoxCollider2D*> Row() {
    std::vector<BoxCollider2D*> boxes;
    for (int i = 5; i >= 1; --i) {  // made far to near: the order must not come from creation
        GameObject& go = Make("Enemy" + std::to_string(i), {float(i), 0.f}, 8);
        boxes.insert(boxes.begin(), &Box(go, {0.5f, 0.5f}));
    }
    return boxes;
}

std::vector<std::string> Names(std::span<Collider2D*> found, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(found[static_cast<std::size_t>(i)]->gameObject().name());
    return out;
}

TEST_F(QueryTest, OverlapsFillTheBufferNearestFirst) {
    Row();
    Collider2D* found[3]{};
    int n = Physics2D::OverlapCircle({0.f, 0.f}, 10.f, found);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Names(found, n), (std::vector<std::string>{"Enemy1", "Enemy2", "Enemy3"}));
    n = Physics2D::OverlapCircle({5.2f, 0.f}, 1.f, found);
    EXPECT_EQ(Names(found, n), (std::vector<std::string>{"Enemy5", "Enemy4"}));
    // Corners in any order; a zero-height box is a segment.
    // Nearest to the box's centre (3.75) first.
    n = Physics2D::OverlapArea({4.6f, 0.1f}, {2.9f, -0.1f}, found);
    EXPECT_EQ(Names(found, n), (std::vector<std::string>{"Enemy4", "Enemy3"}));
    n = Physics2D::OverlapArea({0.f, 0.2f}, {10.f, 0.2f}, found);
    EXPECT_EQ(n, 3);
    n = Physics2D::OverlapArea({0.f, 0.3f}, {10.f, 0.3f}, found);
    EXPECT_EQ(n, 0);
    n = Physics2D::OverlapPoint({2.1f, 0.2f}, found);
    EXPECT_EQ(Names(found, n), (std::vector<std::string>{"Enemy2"}));
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 0.2f), nullptr);
    // An empty buffer counts nothing.
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 10.f, std::span<Collider2D*>{}), 0);
}

TEST_F(QueryTest, MasksTriggersAndDisabledColliders) {
    auto boxes = Row();
    GameObject& wall = Make("Wall", {3.f, 0.f}, 0);
    Box(wall, {0.2f, 4.f});
    Collider2D* found[8]{};
    EXPECT_EQ(Physics2D::OverlapCircle({3.f, 0.f}, 0.3f, found), 2);
    EXPECT_EQ(Names(found, Physics2D::OverlapCircle({3.f, 0.f}, 0.3f, found, LayerBit(0))),
              (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(Physics2D::OverlapCircle({3.f, 0.f}, 0.3f, found, LayerBit(5)), 0);
    boxes[2]->SetIsTrigger(true);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(found, Physics2D::OverlapCircle({3.f, 0.f}, 0.3f, found)),
              (std::vector<std::string>{"Wall"}));
    Physics2D::SetQueriesHitTriggers(true);
    wall.SetActive(false);
    EXPECT_EQ(Names(found, Physics2D::OverlapCircle({3.f, 0.f}, 0.3f, found)),
              (std::vector<std::string>{"Enemy3"}));
    // A collider moved on its layer follows its object's new layer at the next step.
    boxes[2]->gameObject().SetLayer(4);
    Steps();
    EXPECT_EQ(Physics2D::OverlapCircle({3.f, 0.f}, 0.3f, found, LayerBit(8)), 0);
}

TEST_F(QueryTest, TwoCollidersOfOneObjectAreTwoResults) {
    GameObject& go = Make("Twin", {0.f, 0.f});
    Box(go, {1.f, 1.f});
    Circle(go, 0.5f);
    Collider2D* found[4]{};
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}, found), 2);
    EXPECT_EQ(found[0]->gameObject().name(), "Twin");
    EXPECT_EQ(found[1]->gameObject().name(), "Twin");
    EXPECT_NE(found[0], found[1]);
}

TEST_F(QueryTest, RaycastFirstHitAndAllHitsByDistance) {
    Row();
    RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {2.f, 0.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Enemy1");
    EXPECT_NEAR(hit.point.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.distance, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.075f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);

    RaycastHit2D hits[4];
    const int n = Physics2D::Raycast({6.f, 0.f}, {-1.f, 0.f}, hits, 3.f);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Enemy5");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "Enemy3");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_NEAR(hits[2].distance, 2.75f, 1e-4f);

    EXPECT_FALSE(Physics2D::Raycast({0.f, 1.f}, {1.f, 0.f}, 10.f));
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 0.5f));
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerBit(0)));
    // Starting inside: a hit at distance 0 against the ray; no direction still finds it.
    hit = Physics2D::Raycast({3.1f, 0.f}, {1.f, 0.f}, 0.1f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Enemy3");
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_EQ(hit.normal, (Vector2{-1.f, 0.f}));
    EXPECT_TRUE(Physics2D::Raycast({3.1f, 0.f}, {0.f, 0.f}, 5.f));
    // An endless ray is cut to the longest cast.
    EXPECT_TRUE(Physics2D::Raycast({-1000.f, 0.f}, {1.f, 0.f}));
}

// One asked hit from inside a collider: that collider, unless an edge made earlier runs through the
// origin (its hit at distance 0 wins the tie by age); every asked hit still lists the rest.
TEST_F(QueryTest, ARayFromInsideAnswersItsColliderUnlessAnOlderEdgeRunsThroughTheOrigin) {
    struct Case {
        const char* name;
        bool edge;
        bool edgeFirst;
        const char* nearest;
    };
    for (const Case& c : {Case{"no edge", false, false, "Crate"}, Case{"older edge", true, true, "Edge"},
                          Case{"newer edge", true, false, "Crate"}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        const auto makeEdge = [] {
            GameObject& go = Make("Edge", {0.f, 0.f});
            go.AddComponent<EdgeCollider2D>().SetPoints({{0.f, -2.f}, {0.f, 2.f}});
        };
        if (c.edge && c.edgeFirst) makeEdge();
        Box(Make("Crate", {0.f, 0.f}), {1.f, 1.f});
        Box(Make("Beyond", {3.f, 0.f}), {0.5f, 0.5f});
        if (c.edge && !c.edgeFirst) makeEdge();
        Steps();
        const RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), c.nearest);
        EXPECT_EQ(hit.distance, 0.f);
        RaycastHit2D hits[4];
        EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, hits, 10.f), c.edge ? 3 : 2);
        EXPECT_EQ(hits[std::size_t(c.edge ? 2 : 1)].collider->gameObject().name(), "Beyond");
    }
}

TEST_F(QueryTest, CircleCastHitsInOrderAlongTheCast) {
    Row();
    GameObject& above = Make("Above", {1.2f, 0.75f}, 8);  // met by the circle's top, off the ray
    Circle(above, 0.3f);
    RaycastHit2D hits[8];
    const int n = Physics2D::CircleCast({0.f, 0.f}, 0.5f, {1.f, 0.f}, hits, 10.f);
    ASSERT_EQ(n, 6);
    std::vector<std::string> order;
    for (int i = 0; i < n; ++i) order.push_back(hits[i].collider->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"Enemy1", "Above", "Enemy2", "Enemy3", "Enemy4", "Enemy5"}));
    for (int i = 1; i < n; ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // Enemy1's face is at 0.75: the circle's front touches it after 0.25 (Box2D's skin aside).
    EXPECT_NEAR(hits[0].distance, 0.25f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 0.75f, 0.02f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(hits[0].centroid.x, hits[0].distance, 1e-5f);

    // Already overlapping at the start: distance 0.
    RaycastHit2D first = Physics2D::CircleCast({1.f, 0.4f}, 0.3f, {1.f, 0.f}, 5.f);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->gameObject().name(), "Enemy1");
    EXPECT_EQ(first.distance, 0.f);
    // A small buffer keeps the nearest.
    RaycastHit2D two[2];
    EXPECT_EQ(Physics2D::CircleCast({6.f, 0.f}, 0.1f, {-1.f, 0.f}, two, 10.f), 2);
    EXPECT_EQ(two[0].collider->gameObject().name(), "Enemy5");
    EXPECT_EQ(two[1].collider->gameObject().name(), "Enemy4");
}

TEST_F(QueryTest, ObjectsEnabledThisFrameAreFoundAtOnce) {
    GameObject& go = Make("New", {1.f, 1.f});
    Circle(go, 0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint({1.f, 1.f}), go.GetComponent<Collider2D>());
    go.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1.f, 1.f}), nullptr);
    go.SetActive(true);
    go.transform().SetPosition({5.f, 5.f});
    // Moves reach the world at the next step (or an explicit sync).
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({5.f, 5.f}), go.GetComponent<Collider2D>());
}

}  // namespace
}  // namespace PhysicsTest
