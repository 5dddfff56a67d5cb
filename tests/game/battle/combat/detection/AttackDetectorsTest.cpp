/*
 * Runs the circle, area, sweep and ray detectors against real colliders and checks which actors
 * they strike, in what order and at what point. The fixture supplies a hero and a damage dealer
 * worth 10, and places monsters along the x axis on one layer. Listen ties a detector's success
 * and failure callbacks to one shared log, so results of several detectors keep their order. A
 * test then calls DealDamage and compares the log, the recorded points or the hit events.
 */
#include "game/battle/combat/detection/AttackDetectors.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace {

using namespace CombatTest;
using Framework::AttackCircleCast2D;
using Framework::AttackOverlapArea;
using Framework::AttackOverlapCircle;
using Framework::AttackRaycast2D;
using Host::Physics::LayerBit;
using Host::Physics::Physics2D;

constexpr int kDetectedLayer = 9;
// The detectors take a mask while SetLayer takes a layer number, so both come from the one
// constant.
const Host::Physics::LayerMask kMonsters = LayerBit(kDetectedLayer);

// A hero striking monsters lined up to its right; every detector reports into `log`.
class AttackDetectorsTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        hero = &MakeActor("Hero", 1000);
        dealer.DamageSource().SetValue(10);
        // With evasion ruled out, a "failed" line in the log comes from the target's state and not
        // from a dodge.
        dealer.DamageSource().CannotEvade = true;
    }

    Actor& Monster(const char* name, float x, float hp = 1000) {
        Actor& monster = MakeActor(name, hp);
        monster.gameObject().SetLayer(kDetectedLayer);
        monster.transform().SetPosition({x, 0.f, 0.f});
        monster.gameObject().AddComponent<Host::Physics::BoxCollider2D>();
        // The tests query right after placing a monster, with no physics step in between, so the
        // new position and collider are pushed to the physics world here.
        Physics2D::SyncTransforms();
        return monster;
    }
    template <class D>
    void Listen(D& detector) {
        // Both callbacks capture the fixture and write to its vectors, so a detector must not
        // report after the test has ended. On success the log and the points grow together, while
        // a failure adds to the log alone.
        detector.OnSuccess = [this](Actor& target, Host::Vector3 point, bool, bool) {
            log.push_back("hit " + target.gameObject().name());
            points.push_back(point);
        };
        detector.OnFailed = [this](Actor& target) { log.push_back("failed " + target.gameObject().name()); };
    }

    Actor* hero = nullptr;
    Framework::Damage::DamageDealer dealer;
    std::vector<std::string> log;
    std::vector<Host::Vector3> points;
};

using Log = std::vector<std::string>;

TEST_F(AttackDetectorsTest, ALimitOfThreeHitsTheFirstThreeTheQueryReturns) {
    // Creation order D, B, E, A, C differs from the order by distance, A to E, so the two cannot
    // be mistaken for each other in the log.
    for (auto [name, x] : std::array<std::pair<const char*, float>, 5>{{{"D", 4}, {"B", 2}, {"E", 5}, {"A", 1}, {"C", 3}}})
        Monster(name, x);
    // What the host's query itself answers into a buffer of three, in its order.
    const auto firstThree = [](auto query) {
        // The buffer has three places, like the detectors' limit, and only the first `found` of
        // them are read.
        std::array<Host::Physics::Collider2D*, 3> buffer{};
        const int found = query(std::span<Host::Physics::Collider2D*>(buffer));
        Log names;
        for (int i = 0; i < found; ++i) names.push_back("hit " + buffer[static_cast<std::size_t>(i)]->gameObject().name());
        return names;
    };

    AttackOverlapCircle detector(hero, &dealer, 3);
    Listen(detector);
    detector.DealDamage({0, 0, 0}, 10.f, kMonsters);
    EXPECT_EQ(log.size(), 3u);
    // The order belongs to the host's query, so it is asked for and not written out. The query can
    // run after the strikes because 1000 health against a damage of 10 leaves all five monsters
    // alive.
    EXPECT_EQ(log, firstThree([](auto buffer) { return Physics2D::OverlapCircle({0, 0}, 10.f, buffer, kMonsters); }));

    log.clear();
    AttackOverlapArea area(hero, &dealer, 3);
    Listen(area);
    // The corners are the lower right and the upper left, so the area has to accept opposite
    // corners in either order.
    area.DealDamage({6, -1, 0}, {0, 1, 0}, kMonsters);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log, firstThree([](auto buffer) { return Physics2D::OverlapArea({6, -1}, {0, 1}, buffer, kMonsters); }));
}

TEST_F(AttackDetectorsTest, TwoCollidersInRangeHitTwiceAndTheSecondFindsTheBodyDead) {
    Actor& monster = Monster("Twin", 1, 5);  // the first hit kills
    // The query finds colliders, not actors, so one body with two of them comes back twice. The
    // first hit takes its 5 health and the second is refused.
    monster.gameObject().AddComponent<Host::Physics::CircleCollider2D>();
    Physics2D::SyncTransforms();
    AttackOverlapCircle detector(hero, &dealer, 5);
    Listen(detector);
    detector.DealDamage({0, 0, 0}, 3.f, kMonsters);
    EXPECT_EQ(log, (Log{"hit Twin", "failed Twin"}));
}

TEST_F(AttackDetectorsTest, CollidersWithoutAnActorAreSkippedAndRefusedHitsFail) {
    auto& wall = Host::GameObject::Create("Wall");
    wall.SetLayer(kDetectedLayer);
    wall.transform().SetPosition({1, 0, 0});
    wall.AddComponent<Host::Physics::BoxCollider2D>();
    Actor& guarded = Monster("Guarded", 2);
    guarded.Health().SetInvincible(true);
    Monster("Open", 3);
    // Three colliders are in range against a limit of five, so the wall's absence from the log
    // cannot be blamed on the limit.
    AttackOverlapCircle detector(hero, &dealer, 5);
    Listen(detector);
    detector.DealDamage({0, 0, 0}, 10.f, kMonsters);
    EXPECT_EQ(log, (Log{"failed Guarded", "hit Open"}));
}

TEST_F(AttackDetectorsTest, EachDetectorReportsItsHitPoint) {
    Actor& monster = Monster("M", 3);
    auto& graphic = Host::GameObject::Create("Graphic");
    graphic.transform().SetParent(&monster.transform());
    // The graphic sits 0.5 above the monster's root, which tells a hit point taken from the
    // graphic, (3, 0.5), from one taken from the root, (3, 0).
    graphic.transform().SetLocalPosition({0, 0.5f, 0});
    monster.SetGraphicTransform(&graphic.transform());

    AttackOverlapArea area(hero, &dealer, 2);
    AttackOverlapCircle circle(hero, &dealer, 2);
    AttackCircleCast2D sweep(hero, &dealer, 2);
    AttackRaycast2D ray(hero, &dealer, 2);
    Listen(area);
    Listen(circle);
    Listen(sweep);
    Listen(ray);
    // The corners lie at z 7 while the monster stands at z 0: the query is flat, so the depth must
    // not matter.
    area.DealDamage({0, -1, 7}, {4, 1, 7}, kMonsters);
    circle.DealDamage({0, 0, 0}, 5.f, kMonsters);
    sweep.DealDamage({0, 0, 0}, {1, 0, 0}, 0.5f, 10.f, kMonsters);
    ray.DealDamage({0, 0, 0}, {1, 0, 0}, 10.f, kMonsters);
    ray.DealDamage({0, 0, 0}, {1, 0, 0}, 2.f, kMonsters);  // short of the box: nothing
    EXPECT_EQ(log, (Log{"hit M", "hit M", "hit M", "hit M"}));
    // One report from each detector makes the indices 0 to 3 stand for area, circle, sweep and
    // ray. The assert stops the test before a missing report would be indexed.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FLOAT_EQ(points[0].y, 0.5f);  // the graphic for the overlaps
    EXPECT_FLOAT_EQ(points[1].x, 3.f);
    EXPECT_FLOAT_EQ(points[1].y, 0.5f);
    EXPECT_NEAR(points[2].x, 2.5f, 0.02f);  // the contact on the box's near face (within its skin)
    EXPECT_NEAR(points[3].x, 2.5f, 0.02f);
    EXPECT_FLOAT_EQ(points[3].z, 0.f);
}

TEST_F(AttackDetectorsTest, SetAttackerStrikesWithTheNewAttackerFromThenOn) {
    Monster("M", 1);
    Actor& other = MakeActor("Other", 1000);
    // It has to exist before the first strike, because it can collect just the events raised while
    // it is alive.
    HitEvents events;
    AttackOverlapCircle detector(hero, &dealer, 1);
    detector.DealDamage({0, 0, 0}, 3.f, kMonsters);
    detector.SetAttacker(&other);
    detector.DealDamage({0, 0, 0}, 3.f, kMonsters);
    detector.DealDamage({0, 0, 0}, 3.f, kMonsters);
    std::vector<Actor*> attackers;
    for (const auto& e : events.seen)
        if (e.name == "damresult") attackers.push_back(e.attacker);
    EXPECT_EQ(attackers, (std::vector<Actor*>{hero, &other, &other}));
}

TEST_F(AttackDetectorsTest, ACallAllocatesNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    for (int i = 0; i < 4; ++i) {
        std::string name = "M";
        name += std::to_string(i);
        // The health is high enough that no hit kills, so the counted calls take the same path as
        // the warming ones.
        Monster(name.c_str(), 1.f + static_cast<float>(i), 1e9f);
    }
    AttackOverlapCircle circle(hero, &dealer, 4);
    AttackRaycast2D ray(hero, &dealer, 4);
    int hits = 0;
    circle.OnSuccess = [&hits](Actor&, Host::Vector3, bool, bool) { ++hits; };
    circle.DealDamage({0, 0, 0}, 10.f, kMonsters);  // warms the query and the calculators
    ray.DealDamage({0, 0, 0}, {1, 0, 0}, 10.f, kMonsters);
    const long before = GameTest::AllocationCount();
    circle.DealDamage({0, 0, 0}, 10.f, kMonsters);
    ray.DealDamage({0, 0, 0}, {1, 0, 0}, 10.f, kMonsters);
    EXPECT_EQ(GameTest::AllocationCount() - before, 0);
    // Four monsters in two circle calls make 8, which shows that the counted calls really struck.
    // The ray has no callback set and adds nothing.
    EXPECT_EQ(hits, 8);
}

}  // namespace
