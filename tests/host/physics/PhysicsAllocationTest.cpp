// Stepping, contact delivery and queries allocate nothing once the world has warmed up.

#include "PhysicsTestSupport.h"

#include "host/physics/Physics3D.h"
#include "tests/host/AllocationCount.h"

namespace PhysicsTest {
namespace {

using PhysicsAllocationTest = PhysicsFixture;

// Only increments an integer in its callbacks, so listening allocates nothing itself.
// ContactRecorder would not do here, because it builds a string for each contact.
class Counter : public Behaviour,
                public ITriggerListener2D,
                public ICollisionListener2D,
                public ITriggerListener3D {
public:
    int calls = 0;
    void OnTriggerEnter2D(const Contact2D&) override { ++calls; }
    void OnTriggerStay2D(const Contact2D&) override { ++calls; }
    void OnTriggerExit2D(const Contact2D&) override { ++calls; }
    void OnCollisionEnter2D(const Contact2D&) override { ++calls; }
    void OnCollisionExit2D(const Contact2D&) override { ++calls; }
    void OnTriggerEnter(const Contact3D&) override { ++calls; }
    void OnTriggerExit(const Contact3D&) override { ++calls; }
};

TEST_F(PhysicsAllocationTest, SteppingDeliveringAndQueryingAllocateNothing) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    GameObject& floor = Make("Floor", {0.f, -1.f});
    Box(floor, {40.f, 1.f});
    std::vector<Counter*> counters;
    // Neighbours stand 1 apart in x and 0.3 in y, about 1.04 in all. Ball 3, for example, starts
    // at (-7, 2.9) on layer 8 with the Monster tag.
    for (int i = 0; i < 20; ++i) {
        GameObject& b = Make("Ball" + std::to_string(i), {-10.f + i, 2.f + 0.3f * i}, i % 2 ? 8 : 0);
        b.SetTag(i % 2 ? "Monster" : "Player");
        CircleCollider2D& c = Circle(b, 0.3f);
        c.SetSharedMaterial({0.2f, 0.8f});
        // A second, larger circle as trigger: 0.8 plus a neighbour's solid 0.3 is 1.1, more than
        // the 1.04 between them, so triggers overlap from the start while the solid circles (0.3 +
        // 0.3) do not touch.
        Circle(b, 0.8f, true);
        Body(b);
        b.AddComponent<SphereCollider3D>().SetRadius(0.6f);
        counters.push_back(&b.AddComponent<Counter>());
    }
    Collider2D* colliders[8]{};
    RaycastHit2D hits[8];
    auto frame = [&](int i) {
        // A game writer moves one body each frame, as a tween would.
        counters[static_cast<std::size_t>(i % 20)]->transform().Translate({0.01f, 0.f, 0.f});
        Steps();
        Physics2D::OverlapCircle({0.f, 0.f}, 3.f, colliders);
        Physics2D::OverlapArea({-5.f, -1.f}, {5.f, 1.f}, colliders);
        Physics2D::Raycast({-20.f, 0.f}, {1.f, 0.f}, hits, 40.f);
        Physics2D::CircleCast({-20.f, 0.5f}, 0.5f, {1.f, 0.f}, hits, 40.f);
        Collider3D* volumes[4]{};
        Physics3D::OverlapSphere({0.f, 0.f, 0.f}, 3.f, volumes);
    };
    // The warm-up runs the very same frames as the measured part, so storage that grows on first
    // use has grown before the count is read. Each ball is nudged ten times in 200 frames.
    for (int i = 0; i < 200; ++i) frame(i);

    int callsBefore = 0;
    for (Counter* c : counters) callsBefore += c->calls;
    const long before = HostTest::AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    // The difference is taken before anything else runs, so only the 200 frames lie between the
    // two readings.
    EXPECT_EQ(HostTest::AllocationCount() - before, 0);
    int callsAfter = 0;
    for (Counter* c : counters) callsAfter += c->calls;
    EXPECT_GT(callsAfter - callsBefore, 200);  // the walk really delivered
}

}  // namespace
}  // namespace PhysicsTest
