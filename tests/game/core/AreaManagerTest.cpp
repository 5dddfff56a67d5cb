/*
 * Places box and circle areas in an engine scene and checks which points count as dangerous and
 * which way leads out of each shape. The fixture creates the manager, and the helpers build an
 * object with a collider, a group and a score. Areas reach the manager only when a frame is
 * stepped, so queries through it need Frame first, while questions put to an area directly do not.
 */
#include "game/core/AreaManager.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/physics/Collider2D.h"

namespace {

using namespace Framework::Stages;
using Host::Vector3;

class AreaManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        // The pointer does not own the component; it belongs to the engine's object and must not
        // be used after the Reset in TearDown.
        manager = &Host::GameObject::Create("Areas").AddComponent<AreaManager>();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // A box area centred at `at`; it registers itself on its first frame.
    BoxArea& Box(Vector3 at, Host::Vector2 size, int group, float score) {
        Host::GameObject& go = Host::GameObject::Create("Box");
        go.transform().SetPosition(at);
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize(size);
        auto& area = go.AddComponent<BoxArea>();
        area.SetGroupId(group);
        area.SetScore(score);
        return area;
    }
    CircleArea& Circle(Vector3 at, float radius, int group, float score) {
        Host::GameObject& go = Host::GameObject::Create("Circle");
        go.transform().SetPosition(at);
        go.AddComponent<Host::Physics::CircleCollider2D>().SetRadius(radius);
        auto& area = go.AddComponent<CircleArea>();
        area.SetGroupId(group);
        area.SetScore(score);
        return area;
    }
    static void Frame() { Host::Engine::Step(0.02f); }

    AreaManager* manager = nullptr;
};

TEST_F(AreaManagerTest, FindsDangerousAreasOfAGroupBelowAThreshold) {
    // A side of 2 around the origin reaches 1 each way, so (0.5, 0.5) lies inside and x = 1.5
    // outside.
    BoxArea& area = Box({}, {2.f, 2.f}, 1, -1.f);
    Box({}, {2.f, 2.f}, 0, 0.f);  // a score of 0 is never dangerous
    Frame();
    const Vector3 p{0.5f, 0.5f, 0.f};
    EXPECT_TRUE(manager->InsideNegativeArea(p));
    EXPECT_TRUE(manager->InsideNegativeArea(p, 1));
    EXPECT_FALSE(manager->InsideNegativeArea(p, 0));
    // The score must be below the threshold: -1 is not below -2, but it is below 0 in the next
    // check.
    EXPECT_FALSE(manager->InsideNegativeArea(p, 1, -2.f));
    EXPECT_TRUE(manager->InsideNegativeArea(p, 1, 0.f));
    EXPECT_EQ(manager->GetFirstNegativeArea(p, 1), &area);
    EXPECT_FALSE(manager->InsideNegativeArea({1.5f, 0.f, 0.f}));
    EXPECT_EQ(manager->FindInsideAreaOfType<BoxArea>(p), &area);
    EXPECT_FALSE(manager->InsideAreaOfType(typeid(CircleArea), p));

    area.gameObject().SetActive(false);  // switched off: still listed, contains nothing
    EXPECT_FALSE(manager->InsideNegativeArea(p));
    area.gameObject().SetActive(true);
    EXPECT_TRUE(manager->InsideNegativeArea(p));
    Host::Destroy(area.gameObject());
    Frame();
    EXPECT_FALSE(manager->InsideNegativeArea(p));  // destroyed: skipped
}

TEST_F(AreaManagerTest, EachShapeLeavesByItsNearestWay) {
    struct Case {
        const char* name;
        BaseArea* area;
        Vector3 point, avoid, expected;
    };
    // The shapes stand 10 apart so that they do not overlap.
    BaseArea& wide = Box({0.f, 0.f, 0.f}, {4.f, 1.f}, 1, -1.f);
    BaseArea& tall = Box({10.f, 0.f, 0.f}, {1.f, 4.f}, 1, -1.f);
    BaseArea& round = Circle({20.f, 0.f, 0.f}, 2.f, 1, -1.f);
    // The wide box ends at y = 0.5, so from y = 0.2 the top is 0.3 away and the bottom 0.7, and
    // the way out is up. The tall box starts at x = 9.5, only 0.3 from 9.8, so it is left; on the
    // centre line the tie goes right. At the circle's centre no side is nearer, so the way is
    // square to the avoided point, or zero when that point is the centre itself.
    const Case cases[] = {
        {"wide box, above its centre line", &wide, {1.f, 0.2f, 0.f}, {}, {0.f, 1.f, 0.f}},
        {"wide box, below it", &wide, {1.f, -0.2f, 0.f}, {}, {0.f, -1.f, 0.f}},
        {"tall box, left of its centre line", &tall, {9.8f, 1.f, 0.f}, {}, {-1.f, 0.f, 0.f}},
        {"tall box, on it", &tall, {10.f, 1.f, 0.f}, {}, {1.f, 0.f, 0.f}},
        {"circle centre, avoid to the right", &round, {20.f, 0.f, 0.f}, {25.f, 0.f, 0.f}, {0.f, 1.f, 0.f}},
        {"circle, off centre", &round, {19.f, 0.f, 0.f}, {25.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
        {"circle centre, avoiding the centre", &round, {20.f, 0.f, 0.f}, {20.f, 0.f, 0.f}, {}},
    };
    for (const Case& c : cases) {
        const Vector3 d = c.area->ClosestGetOutDirection(c.point, c.avoid);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_EQ(d.z, 0.f) << c.name;
    }
    // The centre is at x = 20 and the radius is 2, so the edge lies at 22, between the two points.
    EXPECT_TRUE(round.Contains({21.9f, 0.f, 0.f}));
    EXPECT_FALSE(round.Contains({22.1f, 0.f, 0.f}));
}

}  // namespace
