// Contacts: trigger enter, stay and exit, solid enter and exit, the layer matrix, what a callback
// may do, and the order of delivery.

#include "PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using ContactTest = PhysicsFixture;
using Strings = std::vector<std::string>;

// A kinematic trigger (a projectile) and an actor standing still.
struct Scene {
    GameObject* bullet;
    GameObject* actor;
};

Scene Overlapping(int bulletLayer = 0, int actorLayer = 0) {
    GameObject& bullet = GameObject::Create("Bullet");
    bullet.SetLayer(bulletLayer);
    auto& bc = bullet.AddComponent<CircleCollider2D>();
    bc.SetRadius(0.5f);
    bc.SetIsTrigger(true);
    bullet.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    bullet.AddComponent<ContactRecorder>();
    GameObject& actor = GameObject::Create("Actor");
    actor.SetLayer(actorLayer);
    actor.SetTag("Monster");
    actor.transform().SetPosition({0.5f, 0.f});
    actor.AddComponent<BoxCollider2D>();
    actor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    actor.AddComponent<ContactRecorder>();
    return {&bullet, &actor};
}

TEST_F(ContactTest, TriggerEntersOnceStaysEachStepAndExitsWhenApart) {
    Scene s = Overlapping();
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:TriggerEnter:Actor", "Actor:TriggerEnter:Bullet"}));
    Steps(2);
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:TriggerStay:Actor", "Actor:TriggerStay:Bullet",
                                  "Bullet:TriggerStay:Actor", "Actor:TriggerStay:Bullet"}));
    // A frame of three steps stays three times.
    Engine::Step(3 * kStep);
    EXPECT_EQ(TakeLog().size(), 6u);
    // A frame shorter than a step runs none and reports nothing.
    Engine::Step(kStep / 4.f);
    EXPECT_TRUE(TakeLog().empty());
    s.bullet->transform().SetPosition({10.f, 0.f});
    Engine::Step(kStep * 0.75f);
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:TriggerExit:Actor", "Actor:TriggerExit:Bullet"}));
    Steps();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ContactTest, AFallingBodyCrossesAStaticTriggerOnce) {
    GameObject& zone = Make("Zone", {0.f, 0.f});
    Box(zone, {10.f, 1.f}, true);
    zone.AddComponent<ContactRecorder>();
    GameObject& ball = Make("Ball", {0.f, 2.f});
    Circle(ball, 0.25f);
    Body(ball);
    ball.AddComponent<ContactRecorder>();
    Steps(60);
    const Strings log = TakeLog();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "Zone:TriggerEnter:Ball");
    EXPECT_EQ(log[1], "Ball:TriggerEnter:Zone");
    EXPECT_EQ(log[log.size() - 2], "Zone:TriggerExit:Ball");
    EXPECT_EQ(log[log.size() - 1], "Ball:TriggerExit:Zone");
    for (std::size_t i = 2; i + 2 < log.size(); ++i)
        EXPECT_NE(log[i].find("TriggerStay"), std::string::npos) << log[i];
    EXPECT_LT(ball.transform().position().y, -1.f);  // a trigger stops nothing
}

TEST_F(ContactTest, AStayHeardByNoOneIsSkippedUntilAListenerJoinsEitherSide) {
    // A drop's pickup circle on a child of its body, lying in a zone: no listener on any side.
    GameObject& zone = Make("Zone", {0.f, 0.f});
    Box(zone, {4.f, 4.f}, true);
    Body(zone, RigidbodyType2D::Kinematic);
    GameObject& drop = Make("Drop", {0.5f, 0.f});
    Body(drop, RigidbodyType2D::Kinematic);
    GameObject& pickup = GameObject::Create("Pickup", &drop.transform());
    Circle(pickup, 0.3f, true);
    Steps(3);
    EXPECT_TRUE(TakeLog().empty());
    // A listener on the body's object hears the pair from the next step on, as a stay.
    drop.AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(TakeLog(), (Strings{"Drop:TriggerStay:Zone", "Drop:TriggerStay:Zone"}));
    drop.GetComponent<ContactRecorder>()->SetEnabled(false);
    zone.AddComponent<ContactRecorder>();
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:TriggerStay:Pickup"}));
}

// Keeps the latest trigger contact its object was told of.
struct SeenContact : Behaviour, ITriggerListener2D {
    Contact2D last;
    void OnTriggerEnter2D(const Contact2D& c) override { last = c; }
    void OnTriggerStay2D(const Contact2D& c) override { last = c; }
};

TEST_F(ContactTest, ContactCarriesTheOtherSidesLayerTagAndCollider) {
    Scene s = Overlapping(3, 9);
    auto& seen = s.bullet->AddComponent<SeenContact>();
    Steps();
    EXPECT_EQ(seen.last.otherLayer, 9);
    EXPECT_TRUE(seen.last.CompareTag("Monster"));
    EXPECT_EQ(seen.last.otherCollider.get(), s.actor->GetComponent<BoxCollider2D>());
    EXPECT_EQ(seen.last.collider.get(), s.bullet->GetComponent<CircleCollider2D>());
    EXPECT_EQ(seen.last.otherRigidbody.get(), s.actor->GetComponent<Rigidbody2D>());
    EXPECT_EQ(seen.last.otherInstanceId, s.actor->GetComponent<BoxCollider2D>()->GetInstanceID());
}

TEST_F(ContactTest, ALayerOrTagSetLaterReachesTheNextContact) {
    Scene s = Overlapping(3, 9);
    auto& seen = s.bullet->AddComponent<SeenContact>();
    Steps(2);
    EXPECT_TRUE(seen.last.CompareTag("Monster"));
    s.actor->SetTag("Boss");
    Steps();
    EXPECT_TRUE(seen.last.CompareTag("Boss"));
    EXPECT_EQ(seen.last.otherLayer, 9);
    // The same tag again changes nothing; a new layer both shows and filters.
    s.actor->SetTag("Boss");
    s.actor->SetLayer(10);
    Steps();
    EXPECT_TRUE(seen.last.CompareTag("Boss"));
    EXPECT_EQ(seen.last.otherLayer, 10);
    Physics2D::IgnoreLayerCollision(3, 11);
    s.actor->SetLayer(11);
    TakeLog();
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:TriggerExit:Actor", "Actor:TriggerExit:Bullet"}));
}

TEST_F(ContactTest, DisablingEitherSideSendsTheExits) {
    struct Case {
        const char* name;
        void (*act)(Scene&);
        Strings exits;
    };
    const Case cases[] = {
        {"actor deactivated", [](Scene& s) { s.actor->SetActive(false); }, {"Bullet:TriggerExit:Actor"}},
        {"bullet collider disabled",
         [](Scene& s) { s.bullet->GetComponent<CircleCollider2D>()->SetEnabled(false); },
         {"Bullet:TriggerExit:Actor", "Actor:TriggerExit:Bullet"}},
        {"actor destroyed", [](Scene& s) { Destroy(*s.actor); }, {"Bullet:TriggerExit:(gone)"}},
        {"bullet body disabled (static now, still touching)",
         [](Scene& s) { s.bullet->GetComponent<Rigidbody2D>()->SetEnabled(false); },
         {"Bullet:TriggerStay:Actor", "Actor:TriggerStay:Bullet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Log().clear();
        Scene s = Overlapping();
        Steps();
        TakeLog();
        c.act(s);
        Engine::Step(0.f);  // destruction waits for the end of a frame
        Steps();
        EXPECT_EQ(TakeLog(), c.exits);
        Steps();
        const Strings after = TakeLog();
        if (c.exits[0].find("Exit") != std::string::npos) {
            EXPECT_TRUE(after.empty());
        }
    }
}

// Destroys or deactivates the other side from inside the callback.
class Killer : public Behaviour, public ITriggerListener2D {
public:
    bool deactivate = false;
    int enters = 0;
    void OnTriggerEnter2D(const Contact2D& c) override {
        ++enters;
        if (GameObject* other = c.otherGameObject.get()) {
            if (deactivate) {
                other->SetActive(false);
            } else {
                Destroy(*other);
            }
        }
    }
};

TEST_F(ContactTest, ACallbackMayDestroyOrDisableTheOtherSide) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivate" : "destroy");
        Engine::Reset();
        Log().clear();
        GameObject& bullet = Make("Bullet", {0.f, 0.f});
        Circle(bullet, 1.f, true);
        Body(bullet, RigidbodyType2D::Kinematic);
        auto& killer = bullet.AddComponent<Killer>();
        killer.deactivate = deactivate;
        // Several victims in one step: each callback removes one while the walk goes on.
        for (int i = 0; i < 4; ++i) {
            GameObject& v = Make("Victim" + std::to_string(i), {0.1f * i, 0.f});
            Box(v, {0.5f, 0.5f});
            Body(v, RigidbodyType2D::Kinematic);
            v.AddComponent<ContactRecorder>();
        }
        Steps();
        EXPECT_EQ(killer.enters, 4);
        TakeLog();
        Steps(2);
        EXPECT_TRUE(TakeLog().empty());
        Collider2D* found[8]{};
        EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 3.f, found), 1);
    }
}

TEST_F(ContactTest, LayersTheMatrixKeepsApartNeverTouch) {
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(MaskContains(Physics2D::GetLayerCollisionMask(8), 9));
    Overlapping(8, 9);
    // A falling box on layer 9 passes through a floor on layer 8 and lands on one on layer 0.
    GameObject& ghostFloor = Make("GhostFloor", {0.f, -2.f}, 8);
    Box(ghostFloor, {10.f, 0.5f});
    ghostFloor.AddComponent<ContactRecorder>();
    GameObject& floor = Make("Floor", {0.f, -6.f}, 0);
    Box(floor, {10.f, 0.5f});
    GameObject& crate = Make("Crate", {5.f, 0.f}, 9);
    Box(crate, {0.5f, 0.5f});
    Body(crate);
    crate.AddComponent<ContactRecorder>();
    Steps(100);
    const Strings log = TakeLog();
    EXPECT_EQ(log, (Strings{"Crate:CollisionEnter:Floor"}));
    EXPECT_NEAR(crate.transform().position().y, -5.5f, 0.05f);

    // Changing the matrix later applies at once.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Bullet:TriggerEnter:Actor", "Actor:TriggerEnter:Bullet"}));
}

TEST_F(ContactTest, SolidContactsEnterAndExitWithPointAndNormal) {
    GameObject& floor = Make("Floor", {0.f, -0.5f});
    Box(floor, {10.f, 1.f});
    floor.SetTag("Wall");
    floor.AddComponent<ContactRecorder>();
    GameObject& ball = Make("Ball", {0.f, 1.f});
    Circle(ball, 0.25f);
    Rigidbody2D& rb = Body(ball);
    struct Hit : Behaviour, ICollisionListener2D {
        Contact2D first;
        int count = 0;
        void OnCollisionEnter2D(const Contact2D& c) override {
            if (count++ == 0) first = c;
        }
    };
    auto& hit = ball.AddComponent<Hit>();
    for (int i = 0; i < 60 && hit.count == 0; ++i) Steps();
    ASSERT_EQ(hit.count, 1);
    EXPECT_TRUE(hit.first.CompareTag("Wall"));
    EXPECT_NEAR(hit.first.point.y, 0.f, 0.05f);
    EXPECT_NEAR(hit.first.normal.y, -1.f, 1e-3f);  // from the ball towards the floor
    EXPECT_GT(hit.first.relativeVelocity.y, 0.f);  // the floor comes up at the ball
    EXPECT_EQ(TakeLog(), (Strings{"Floor:CollisionEnter:Ball"}));
    rb.SetVelocity({0.f, 20.f});
    Steps(3);
    EXPECT_EQ(TakeLog(), (Strings{"Floor:CollisionExit:Ball"}));
}

TEST_F(ContactTest, CollidersOnChildrenReportToTheBodysObjectToo) {
    GameObject& hero = Make("Hero", {0.f, 0.f});
    Body(hero, RigidbodyType2D::Kinematic);
    hero.AddComponent<ContactRecorder>();
    GameObject& sword = GameObject::Create("Sword", &hero.transform());
    Box(sword, {1.f, 1.f}, true);
    sword.AddComponent<ContactRecorder>();
    GameObject& pot = Make("Pot", {0.2f, 0.f});
    Box(pot, {0.5f, 0.5f});
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Sword:TriggerEnter:Pot", "Hero:TriggerEnter:Pot"}));
}

TEST_F(ContactTest, StaticTriggersIgnoreStaticColliders) {
    GameObject& zone = Make("Zone", {0.f, 0.f});
    Box(zone, {4.f, 4.f}, true);
    zone.AddComponent<ContactRecorder>();
    GameObject& wall = Make("Wall", {0.5f, 0.f});
    Box(wall, {1.f, 1.f});
    GameObject& walker = Make("Walker", {-0.5f, 0.f});
    Box(walker, {1.f, 1.f});
    Body(walker, RigidbodyType2D::Kinematic);
    Steps();
    EXPECT_EQ(TakeLog(), (Strings{"Zone:TriggerEnter:Walker"}));
}

// Ten boxes rain on a floor through a trigger band; everything that happens is written down.
Strings RunScene() {
    Engine::Reset();
    Log().clear();
    GameObject& floor = Make("Floor", {0.f, -1.f});
    Box(floor, {20.f, 1.f});
    GameObject& band = Make("Band", {0.f, 2.f});
    Box(band, {20.f, 0.5f}, true);
    band.AddComponent<ContactRecorder>();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 10; ++i) {
        GameObject& b = Make("Box" + std::to_string(i), {-4.5f + i * 0.9f + 0.05f * (i % 3), 4.f + i * 0.7f});
        Box(b, {0.6f, 0.6f});
        Body(b).AddForce({(i % 2 ? 1.f : -1.f) * 0.5f, 0.f}, ForceMode2D::Impulse);
        b.AddComponent<ContactRecorder>();
        boxes.push_back(&b);
    }
    Steps(200);
    Strings out = TakeLog();
    char buffer[64];
    for (GameObject* b : boxes) {
        std::snprintf(buffer, sizeof buffer, "%.6f,%.6f", b->transform().position().x,
                      b->transform().position().y);
        out.emplace_back(buffer);
    }
    return out;
}

// A collider of several shapes touches another through several contacts at once, and they begin and
// end one by one: the two colliders enter once, stay silent while any contact still touches, and exit
// once. A shape rebuilt under a resting body is no exit either.
TEST_F(ContactTest, CollidersOfSeveralShapesTouchAsOnePair) {
    GameObject& floor = Make("Floor", {0.f, 0.f});
    floor.AddComponent<EdgeCollider2D>().SetPoints({{-6.f, 0.f}, {0.f, 0.f}, {6.f, 0.f}});
    floor.AddComponent<ContactRecorder>();
    GameObject& log = Make("Log", {-3.f, 0.6f});
    auto& capsule = log.AddComponent<CapsuleCollider2D>();
    capsule.SetSize({2.f, 0.5f});
    capsule.SetDirection(CapsuleDirection2D::Horizontal);
    Rigidbody2D& rb = Body(log);
    rb.SetFreezeRotation(true);
    struct Hit : Behaviour, ICollisionListener2D {
        Contact2D first;
        void OnCollisionEnter2D(const Contact2D& c) override { first = c; }
    };
    const auto& hit = log.AddComponent<Hit>();
    for (int i = 0; i < 60 && Log().empty(); ++i) Steps();
    // It lands flat: its two ends and its middle meet the floor in the same step.
    EXPECT_EQ(TakeLog(), (Strings{"Floor:CollisionEnter:Log"}));
    EXPECT_NEAR(hit.first.point.y, 0.f, 0.05f);
    EXPECT_NEAR(hit.first.normal.y, -1.f, 1e-3f);
    Steps(20);
    // Sliding over the joint between the floor's two segments.
    rb.SetVelocity({8.f, 0.f});
    for (int i = 0; i < 120 && log.transform().position().x < 3.f; ++i) Steps();
    EXPECT_GT(log.transform().position().x, 3.f);
    floor.GetComponent<EdgeCollider2D>()->SetPoints({{-8.f, 0.f}, {0.f, 0.f}, {8.f, 0.f}});
    Steps(3);
    EXPECT_TRUE(TakeLog().empty());
    rb.SetVelocity({0.f, 20.f});
    Steps(3);
    EXPECT_EQ(TakeLog(), (Strings{"Floor:CollisionExit:Log"}));
}

TEST_F(ContactTest, ASecondRunRepeatsPositionsAndContactOrder) {
    const Strings first = RunScene();
    const Strings second = RunScene();
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace PhysicsTest
