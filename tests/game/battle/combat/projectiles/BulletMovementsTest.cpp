/*
 * Steps projectile movements through simulated frames of 0.02 s and compares positions, speeds and
 * events with values worked out by hand. Most tests go through Fire, which builds a template,
 * spawns a pooled copy, gives it a target and starts it; the frames then drive the movement, and
 * its end shows in a subscribed counter. The homing test builds its bullet by hand because it
 * needs a target transform, and the throwable test uses plain objects without the pool. Frame
 * counts follow from speed: speed times 0.02 is the step, and distance over step is the flight in
 * frames.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/battle/combat/projectiles/BulletMovements.h"
#include "game/battle/combat/projectiles/Throwables.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "tests/game/battle/combat/projectiles/ProjectileFixture.h"

namespace {

using namespace ProjectileTest;
using namespace Tallowpine::Bullet2D;

class BulletMovementsTest : public ProjectileFixture {
protected:
    // A started projectile at `from` carrying movement M, configured by `set`.
    template <class M>
    std::pair<Bullet2D*, M*> Fire(Host::Vector3 from, const std::function<void(M&)>& set, Host::Vector3 targetPosition = {},
                                  const std::function<void(Host::GameObject&)>& extra = {}) {
        Host::GameObject& shot = Template<Bullet2D>([&](Host::GameObject& go, Bullet2D& b) {
            // Far beyond the distances flown here, so that the range limit does not end a flight
            // before the movement does.
            b.SetMaxDistance(1000.f);
            // Runs before the movement is added, so a body and collider supplied by the caller are
            // already on the object when M joins them.
            if (extra) extra(go);
            set(go.AddComponent<M>());
        });
        Bullet2D& bullet = Spawn(shot, from);
        // Set before StartBullet: tests read the computed target or launch velocity straight after
        // Fire, without stepping a frame, so the start itself must already see the target.
        bullet.TargetPosition = targetPosition;
        bullet.StartBullet();
        return {&bullet, bullet.GetComponent<M>()};
    }
    // Catches NaN as well as infinity, which is what a division by a zero distance would leave in
    // a position.
    static bool Finite(Host::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(BulletMovementsTest, TheArcIsItsHeightAboveTheLineAtMidFlightAndOnItAtBothEnds) {
    // From (0, 0) to (10, 2): the straight line is at y = 1 in the middle. 0.5 a frame: 20 frames.
    auto [bullet, arc] = Fire<MoveParabolic>({0.f, 0.f, 0.f}, [](MoveParabolic& m) { m.Set(25.f, 1.f, 0.f); },
                                             {10.f, 2.f, 0.f});
    int reached = 0;
    auto sub = arc->OnReachTarget().Subscribe([&] { ++reached; });
    // Ten steps of 0.5 give x = 5. The line is at 1 there and the arc adds its full height of 1,
    // so y is 2.
    Frames(10);
    const Host::Vector3 mid = bullet->transform().position();
    EXPECT_NEAR(mid.x, 5.f, 1e-4f);
    EXPECT_NEAR(mid.y, 1.f + 1.f, 1e-4f);
    // Frame 19 ends at x = 9.5, so the event must still be silent; frame 20 arrives and raises it.
    // The three frames after that show it is not raised again.
    Frames(9);
    EXPECT_EQ(reached, 0);
    Frames(1);
    EXPECT_EQ(bullet->transform().position(), (Host::Vector3{10.f, 2.f, 0.f}));
    EXPECT_EQ(reached, 1);
    Frames(3);
    EXPECT_EQ(reached, 1);
}

TEST_F(BulletMovementsTest, AnArcWithNoHorizontalDistanceFliesStraightToItsTarget) {
    // Start and target share x = 1, so a height computed from progress along x would divide by
    // zero. At 10 a second the step is 0.2, the climb of 1 takes five frames, and the sixth shows
    // that the bullet stays put and reports once.
    auto [bullet, arc] = Fire<MoveParabolic>({1.f, 0.f, 0.f}, [](MoveParabolic& m) { m.Set(10.f, 1.f, 0.f); },
                                             {1.f, 1.f, 0.f});
    int reached = 0;
    auto sub = arc->OnReachTarget().Subscribe([&] { ++reached; });
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        ASSERT_TRUE(Finite(bullet->transform().position()));
        EXPECT_EQ(bullet->transform().position().x, 1.f);
    }
    EXPECT_NEAR(bullet->transform().position().y, 1.f, 1e-5f);
    EXPECT_EQ(reached, 1);
}

TEST_F(BulletMovementsTest, TheMinimumDistanceComparesTheSquaredDistanceWithItself) {
    struct Case {
        float targetX;
        float expectedX;
    };
    // 3 away: 9 is above 4, kept. 1.5 away: 2.25 is not, moved out to 4.
    for (const Case& c : {Case{3.f, 3.f}, Case{1.5f, 4.f}}) {
        // The minimum of 4 is compared with the squared distance as it stands, not squared first.
        // A target 3 away therefore passes although 3 is less than 4. Changing the comparison to
        // real distances would move that target and fail the first case.
        auto [bullet, arc] = Fire<MoveParabolic>({0.f, 0.f, 0.f}, [](MoveParabolic& m) { m.Set(10.f, 1.f, 4.f); },
                                                 {c.targetX, 0.f, 0.f});
        EXPECT_NEAR(arc->TargetPos().x, c.expectedX, 1e-5f);
    }
}

TEST_F(BulletMovementsTest, ThePhysicsThrowLaunchesToLandAfterItsDuration) {
    struct Case {
        Host::Vector3 target;
        Host::Vector2 velocity;
    };
    // Straight above: the angle's own form would divide by zero.
    for (const Case& c : {Case{{10.f, 0.f, 0.f}, {10.f, 4.905f}}, Case{{0.f, 3.f, 0.f}, {0.f, 7.905f}}}) {
        // With a duration of 1 s and gravity of 9.81, the vertical speed is dy + 9.81 / 2: 4.905
        // for the level target and 3 + 4.905 = 7.905 for the one above. The horizontal speed is
        // just dx over the duration, so 10 and 0.
        auto [bullet, physics] = Fire<MoveParabolicPhysics>(
            {0.f, 0.f, 0.f}, [](MoveParabolicPhysics& m) { m.Set(1.f, true); }, c.target, [](Host::GameObject& go) {
                go.AddComponent<Host::Physics::Rigidbody2D>();
                go.AddComponent<Host::Physics::CircleCollider2D>().SetIsTrigger(true);
            });
        EXPECT_NEAR(physics->LaunchVelocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(physics->LaunchVelocity().y, c.velocity.y, 1e-4f);
        auto* body = bullet->GetComponent<Host::Physics::Rigidbody2D>();
        auto* collider = bullet->GetComponent<Host::Physics::Collider2D>();
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_FALSE(collider->enabled());  // no hits in flight

        int landed = 0;
        auto sub = physics->OnReachDestination().Subscribe([&] { ++landed; });
        // 49 frames are 0.98 s, short of the landing; the collider is still off until then and
        // comes back on with the landing, when the body also turns kinematic.
        Frames(49);
        EXPECT_EQ(landed, 0);
        Frames(2);  // one second, give or take the rounding of the frame sum
        EXPECT_EQ(landed, 1);
        EXPECT_TRUE(collider->enabled());
        EXPECT_TRUE(body->isKinematic());
        // The tolerance is wide because a body moved in discrete steps drifts from the exact
        // parabola, and the landing may fall a frame late.
        EXPECT_NEAR(bullet->transform().position().x, c.target.x, 0.3f);
        EXPECT_NEAR(bullet->transform().position().y, c.target.y, 0.3f);
    }
}

TEST_F(BulletMovementsTest, TheSpiralTurnsAtItsTargetRateFromTheFirstFrame) {
    auto [bullet, spiral] = Fire<SpiralMovement>({0.f, 0.f, 0.f}, [](SpiralMovement&) {});
    Frames(1);
    EXPECT_EQ(spiral->RotSpeed(), 300.f);
    // 300 degrees a second times 0.02 s is 6 degrees. A rate that had to build up from zero would
    // show less after this first frame. The angle is compared without wrapping and reaches 300
    // after 50 frames.
    EXPECT_NEAR(bullet->transform().rotation().z, 6.f, 1e-3f);
    Frames(49);  // one second
    EXPECT_NEAR(bullet->transform().rotation().z, 300.f, 1e-2f);
}

TEST_F(BulletMovementsTest, AHomingShotThatLosesItsTargetBeforeArrivalDespawns) {
    Host::GameObject& mark = Host::GameObject::Create("Mark");
    mark.transform().SetPosition({10.f, 0.f, 0.f});
    Host::GameObject& shot = Template<Bullet2D>([](Host::GameObject& go, Bullet2D& b) {
        b.SetMaxDistance(1000.f);
        go.AddComponent<MoveFollowTarget>().Set(5.f, 0.01f, false);
    });
    Bullet2D& bullet = Spawn(shot);
    // The movement follows this transform, not a fixed position, so it has to be set before the
    // bullet starts.
    bullet.Target = &mark.transform();
    bullet.StartBullet();
    int lost = 0;
    auto sub = bullet.GetComponent<MoveFollowTarget>()->OnLostTarget().Subscribe([&] { ++lost; });
    // Five steps of 5 * 0.02 = 0.1 bring the shot to x = 0.5, well short of the mark at 10.
    Frames(5);
    EXPECT_NEAR(bullet.transform().position().x, 0.5f, 1e-4f);
    // Deactivating the mark is enough to count as losing it; the object still exists. One frame
    // later the event has fired once and the bullet is inactive.
    mark.SetActive(false);
    Frames(1);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(Flying(bullet));
}

TEST_F(BulletMovementsTest, AcceleratingHoldsOrJumpsToTheTargetSpeedWithoutAcceleration) {
    struct Case {
        float base, target, expected;
    };
    // With zero acceleration, a base of 8 above the target of 5 is kept, while a base of 2 below
    // it becomes 5 within one frame. The stat must not stay at 2 for want of acceleration.
    for (const Case& c : {Case{8.f, 5.f, 8.f}, Case{2.f, 5.f, 5.f}}) {
        auto [bullet, accel] = Fire<MoveStraightAccel>({0.f, 0.f, 0.f}, [&](MoveStraightAccel& m) { m.Set(c.base, c.target, 0.f); });
        Frames(1);
        EXPECT_EQ(accel->SpeedStat().BaseValue(), c.expected);
    }
}

TEST_F(BulletMovementsTest, StraightToTargetWithoutAnEnemyFliesTheOwnersFacing) {
    // No Target is given to the bullet, so the direction falls back to the hero's facing, with z
    // held at 0. Five frames at 10 a second cover one unit, which is why x equals facing.x.
    const Host::Vector3 facing = hero->MovementEngine().FacingDirection();
    auto [bullet, straight] = Fire<MoveStraightToTarget>({0.f, 0.f, 0.f}, [](MoveStraightToTarget& m) { m.Set(10.f, false, 0.f); });
    EXPECT_EQ(straight->Direction(), (Host::Vector3{facing.x, facing.y, 0.f}));
    Frames(5);
    EXPECT_NEAR(bullet->transform().position().x, facing.x, 1e-4f);
}

TEST_F(BulletMovementsTest, AThrowableFliesTheRangeFormulaAndDegenerateThrowsLandAtOnce) {
    auto& go = Host::GameObject::Create("Rock");
    auto& rock = go.AddComponent<Throwable2D>();
    rock.Set(45.f, 9.8f, 0.f);
    // The range formula gives v * v = g * d / sin(2 * angle) = 9.8 * 9.8 / 1, so v = 9.8. The
    // duration is d / (v * cos 45) = 1.41421 s.
    rock.Throw({9.8f, 0.f, 0.f});
    const float v = std::hypot(rock.HorizontalSpeed(), rock.VerticalSpeed());
    EXPECT_NEAR(v, 9.8f, 1e-3f);
    EXPECT_NEAR(rock.FlightDuration(), 1.41421f, 1e-3f);
    int reached = 0;
    auto sub = rock.OnReachTarget().Subscribe([&] { ++reached; });
    // 71 frames add up to 1.42 s, slightly past the duration, and the arrival is still expected to
    // be pending; it must come within the next two frames. The position tolerances allow for this
    // overshoot.
    Frames(71);
    EXPECT_EQ(reached, 0);
    Frames(2);
    EXPECT_EQ(reached, 1);
    EXPECT_NEAR(go.transform().position().x, 9.8f, 0.15f);
    EXPECT_NEAR(go.transform().position().y, 0.f, 0.2f);

    struct Case {
        const char* name;
        float angle;
        Host::Vector3 target;
    };
    // Each case breaks the formula: sin(2 * angle) is 0 at 0 degrees and practically 0 at 90, and
    // no distance gives no speed to divide by. The throw must then finish within one frame with
    // finite numbers.
    for (const Case& c : {Case{"flat", 0.f, {5.f, 0.f, 0.f}}, Case{"straight up", 90.f, {5.f, 0.f, 0.f}},
                          Case{"no distance", 45.f, {0.f, 0.f, 0.f}}}) {
        SCOPED_TRACE(c.name);
        auto& other = Host::GameObject::Create(c.name);
        auto& throwable = other.AddComponent<Throwable2D>();
        throwable.Set(c.angle, 9.8f, 5.f);
        // Turning towards the destination adds a second computation that could yield NaN, so the
        // rotation is checked below as well.
        throwable.SetLookAtDestination(true);
        int done = 0;
        auto s = throwable.OnReachTarget().Subscribe([&] { ++done; });
        throwable.Throw(c.target);
        Frames(1);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(throwable.InFlight());
        EXPECT_TRUE(Finite(other.transform().position()));
        EXPECT_TRUE(std::isfinite(other.transform().rotation().z));
    }
}

}  // namespace
