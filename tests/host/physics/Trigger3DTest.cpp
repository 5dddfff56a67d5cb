// The 3D trigger volumes: enter and exit between boxes and spheres, the layer matrix, the sphere
// overlap into a buffer.

#include "PhysicsTestSupport.h"

#include "host/physics/Physics3D.h"

namespace PhysicsTest {
namespace {

using Trigger3DTest = PhysicsFixture;
using Strings = std::vector<std::string>;

// Writes to the same shared log as ContactRecorder and in the same form, so TakeLog serves the 3D
// tests as well. There is no stay callback here, so a lasting overlap leaves no entries.
class Recorder3D : public Behaviour, public ITriggerListener3D {
public:
    void OnTriggerEnter(const Contact3D& c) override { Record("Enter", c); }
    void OnTriggerExit(const Contact3D& c) override { Record("Exit", c); }

private:
    void Record(const char* what, const Contact3D& c) {
        const GameObject* other = c.otherGameObject.get();
        Log().push_back(gameObject().name() + ":" + what + ":" + (other ? other->name() : "(gone)"));
    }
};

// Adds no body: the volumes in these tests are moved through their transforms alone.
GameObject& Sphere(const std::string& name, Vector3 at, float radius, int layer = 0) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(at);
    go.SetLayer(layer);
    go.AddComponent<SphereCollider3D>().SetRadius(radius);
    go.AddComponent<Recorder3D>();
    return go;
}

TEST_F(Trigger3DTest, VolumesEnterAndExitInDepthToo) {
    GameObject& bullet = Sphere("Bullet", {0.f, 0.f, 0.f}, 0.5f);
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0.f, 0.f, 0.9f});
    crate.AddComponent<BoxCollider3D>().SetSize({1.f, 1.f, 1.f});
    crate.AddComponent<Recorder3D>();
    // The bullet reaches z = 0.5 and the crate begins at 0.4, so they overlap by 0.1. Both sides
    // hear of it, the bullet first.
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:Enter:Crate", "Crate:Enter:Bullet"}));
    Steps(3);
    EXPECT_TRUE(TakeLog().empty());
    bullet.transform().SetPosition({0.f, 0.f, -1.f});  // apart in depth only
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:Exit:Crate", "Crate:Exit:Bullet"}));
    bullet.transform().SetPosition({0.f, 0.f, 0.8f});
    Steps();
    // Drops the enter entries of the renewed overlap, so that the last check sees only what the
    // destruction causes.
    TakeLog();
    Destroy(crate);
    // A frame of zero length lets the destruction take effect before the next physics step. The
    // crate's own recorder is gone by then, so only the bullet reports an exit.
    Engine::Step(0.f);
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:Exit:(gone)"}));
}

TEST_F(Trigger3DTest, TheMatrixAndTheSphereOverlap) {
    // A and B stand 0.5 apart with radii of 1, so they would report each other if layers 3 and 4
    // were not ignored. The other pairs are too far apart to touch.
    Physics2D::IgnoreLayerCollision(3, 4);
    Sphere("A", {0.f, 0.f, 0.f}, 1.f, 3);
    Sphere("B", {0.5f, 0.f, 0.f}, 1.f, 4);
    Sphere("C", {3.f, 0.f, 0.f}, 0.5f, 4);
    GameObject& far = Sphere("Far", {0.f, 0.f, 10.f}, 0.5f, 4);
    far.transform().SetLocalScale({4.f, 4.f, 4.f});  // radius 2
    Steps();
    EXPECT_TRUE(TakeLog().empty());

    Collider3D* found[2]{};
    // Three spheres qualify for two places. A's surface is a full 1 from the centre and B's and
    // C's are 0.5, so A is the one left out.
    const int n = Physics3D::OverlapSphere({2.f, 0.f, 0.f}, 1.f, found);
    ASSERT_EQ(n, 2);
    // Both 0.5 away from the centre: the one enabled first comes first.
    EXPECT_EQ(found[0]->gameObject().name(), "B");
    EXPECT_EQ(found[1]->gameObject().name(), "C");
    // With the mask leaving only A, it is found although it merely touches: its centre is 2 away
    // and the radii add up to 2.
    EXPECT_EQ(Physics3D::OverlapSphere({2.f, 0.f, 0.f}, 1.f, found, LayerBit(3)), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "A");
    // The scale must count: Far's centre is 2.5 away, within 1 + 2, but out of reach of 1 + 0.5
    // with the unscaled radius.
    EXPECT_EQ(Physics3D::OverlapSphere({0.f, 0.f, 7.5f}, 1.f, found), 1);
}

}  // namespace
}  // namespace PhysicsTest
