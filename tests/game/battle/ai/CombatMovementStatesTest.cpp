/*
 * Puts a monster into a combat movement state with ChangeState, lets frames run and checks what
 * the state did: where the monster moved, which skills it used or altered, whether it went back to
 * idle and how long it cools down. Facts that would blur a result are fixed first, such as a
 * locked dash, a certain chance or a threat set by hand. Durations are given in seconds and turned
 * into whole frames.
 */
#include "game/battle/ai/CombatMovementStates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/AreaManager.h"
#include "game/core/BaseArea.h"
#include "host/physics/Collider2D.h"
#include "tests/game/battle/ai/AIKit.h"

namespace {

using namespace AIKit;
using Framework::Stages::AreaManager;
using Framework::Stages::BoxArea;

class CombatMovementStatesTest : public AITest {
protected:
    // A dangerous area of the heroes' group (the monsters flee it), 4 x 4 around `at`.
    BoxArea& MakeArea(Host::Vector3 at, float score = -20.f) {
        // Made on the first call only, so several areas in one test share one manager.
        if (!AreaManager::Current()) Host::GameObject::Create("Areas").AddComponent<AreaManager>();
        Host::GameObject& go = Host::GameObject::Create("Area");
        go.transform().SetPosition(at);
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({4.f, 4.f});
        BoxArea& area = go.AddComponent<BoxArea>();
        area.SetGroupId(0);
        area.SetScore(score);
        return area;
    }
    // Rounded, because the quotient can fall just below a whole number and a bare cast would then
    // lose a frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }
};

TEST_F(CombatMovementStatesTest, TheDangerThresholdJumpsAtSeventyPercentThenRisesToZero) {
    Mind m = MakeMonster<ActorDodgeState>(Host::Vector3{0.f, 0.f});
    // Up to 70 health the threshold is minus a tenth of the health, so 40 gives -4; above that it
    // stays at -10. The cases 71 and 70 stand on either side of the jump from -10 to -7.
    const struct { float health, threshold; } cases[] = {{100.f, -10.f}, {71.f, -10.f}, {70.f, -7.f}, {50.f, -5.f},
                                                         {40.f, -4.f}, {10.f, -1.f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        m.health->SetCurrentHealth(c.health);
        EXPECT_NEAR(m.State<ActorDodgeState>().DangerousThreshold(), c.threshold, 1e-4f) << c.health;
    }
}

TEST_F(CombatMovementStatesTest, AboutOnePursuitInFourReturnsAtOnceAndEveryVisitCoolsDownThreeSeconds) {
    Mind m = MakeMonster<ActorPursuitState>(Host::Vector3{0.f, 0.f});
    MakeDummy({10.f, 0.f});
    // Visits are only three frames apart, so with any real cooldown the dash would be refused on
    // most of them and the count would not show the chance.
    m.Skill(6)->SetCooldown(0.f);
    int dashes = 0;
    Host::EventSubscription counting = m.Skill(6)->OnCastingEvent().Subscribe([&] { ++dashes; });
    Frames(1);
    const int visits = 400;
    for (int i = 0; i < visits; ++i) {
        m->ChangeState<ActorPursuitState>();
        Frames(3);
        ASSERT_TRUE(m.In<ActorIdleState>()) << i;  // a dash or not, the state ends by itself
        // Back to the start, or dashes of 3 would add up and soon bring the monster to the dummy
        // at 10, where a pursuit has nothing left to gain.
        m->transform().SetPosition({0.f, 0.f, 0.f});
    }
    // 300 dashes are expected of 400 visits. The standard deviation is about 8.7, so a margin of
    // 40 is wide for chance yet still rules out a rate of one half (200) or of one (400).
    EXPECT_NEAR(dashes, visits * 3 / 4, 40);

    // Each visit is followed by its own full cooldown, the second of two in a row too.
    auto& pursuit = m.State<ActorPursuitState>();
    // The second pass would show a timer left over from the first visit, which would end the new
    // cooldown too early.
    for (int visit = 0; visit < 2; ++visit) {
        m->ChangeState<ActorPursuitState>();
        Frames(3);
        Seconds(2.9f);
        EXPECT_TRUE(pursuit.IsCoodowning()) << visit;
        Seconds(0.2f);
        EXPECT_FALSE(pursuit.IsCoodowning()) << visit;
    }
}

TEST_F(CombatMovementStatesTest, APursuitThatWouldGainNoGroundDoesNotDash) {
    Mind m = MakeMonster<ActorPursuitState>(Host::Vector3{20.f, 0.f});  // on the bound's right edge
    MakeDummy({25.f, 0.f});
    // With a sure chance and no noise in the angle, only the edge can stop the dash: 3 further on
    // would be 23, past the bound at 20.
    m.State<ActorPursuitState>()._successChance = 1.f;
    m.State<ActorPursuitState>()._noiseAngle = 0.f;
    Frames(1);
    m->ChangeState<ActorPursuitState>();
    Frames(2);
    EXPECT_TRUE(m.In<ActorIdleState>());
    // The kit gives this dash a cooldown of 4 seconds, so one that is not cooling down was not
    // cast.
    EXPECT_FALSE(m.Skill(6)->IsCooldowning());
    EXPECT_FLOAT_EQ(m.At().x, 20.f);
}

TEST_F(CombatMovementStatesTest, RageHalvesTheBasicAttacksCooldownOnlyWhileCurrent) {
    Mind m = MakeMonster<ActorRageState>(Host::Vector3{0.f, 0.f});
    Frames(1);
    m->ChangeState<ActorRageState>();
    Frames(1);
    EXPECT_FLOAT_EQ(m.Skill(-1)->Cooldown(), 0.5f);
    EXPECT_FLOAT_EQ(m.Skill(0)->Cooldown(), 1.f);
    // Leaving the state has to undo the halving, or the attack would keep its 0.5 afterwards.
    m->ChangeState<ActorIdleState>();
    Frames(1);
    EXPECT_FLOAT_EQ(m.Skill(-1)->Cooldown(), 1.f);
}

TEST_F(CombatMovementStatesTest, KeepDistanceRunsFromTheThreatForTwoSecondsThenCoolsDownThree) {
    Mind m = MakeMonster<ActorKeepDistanceState>(Host::Vector3{0.f, 0.f});
    Actor& hero = MakeDummy({1.f, 0.f});
    Frames(1);
    auto& keep = m.State<ActorKeepDistanceState>();
    // No decision runs here to store a threat, so it is set before the state is entered.
    keep.SetCurrentThreat(&hero);
    m->ChangeState<ActorKeepDistanceState>();
    Seconds(1.f);
    EXPECT_TRUE(m.In<ActorKeepDistanceState>());
    EXPECT_LT(m.At().x, -1.f);  // away from the threat
    Seconds(1.1f);
    EXPECT_TRUE(m.In<ActorIdleState>());
    EXPECT_TRUE(keep.IsCooldowning());
    // Counted from the entry, the checks fall at 2.1, 5.0 and 5.2 seconds: the cooldown starts
    // when the run ends, since one started at the entry would be over at 3.
    Seconds(2.9f);
    EXPECT_TRUE(keep.IsCooldowning());
    Seconds(0.2f);
    EXPECT_FALSE(keep.IsCooldowning());
}

TEST_F(CombatMovementStatesTest, ADodgeWithoutItsDashRunsOnFootAwayFromTheAreaAndStopsWhenItEnds) {
    Mind m = MakeMonster<ActorDodgeState>(Host::Vector3{1.f, 0.f});
    BoxArea& area = MakeArea({0.f, 0.f});
    // With the dash locked the state has to fall back on walking.
    m.Skill(6)->SetIsLocked(true);
    Frames(1);
    m->ChangeState<ActorDodgeState>();
    Seconds(0.5f);
    EXPECT_TRUE(m.In<ActorDodgeState>());
    EXPECT_NE(m.At().x, 1.f);
    // The danger goes while the dodge is still running; the state must notice it by itself and
    // start its cooldown as it ends.
    area.gameObject().SetActive(false);
    Frames(2);
    EXPECT_TRUE(m.In<ActorIdleState>());
    EXPECT_TRUE(m.State<ActorDodgeState>().IsCooldowning());
}

TEST_F(CombatMovementStatesTest, ADodgeOnTheAreasCentreGetsNoNaNDirection) {
    Mind m = MakeMonster<ActorDodgeState>(Host::Vector3{0.f, 0.f});
    // Monster and area share one point, so the direction away from the centre has no length.
    // Normalising it unguarded would divide zero by zero, and the NaN would spread into the
    // position.
    MakeArea({0.f, 0.f});
    m.Skill(6)->SetIsLocked(true);
    Frames(1);
    m->ChangeState<ActorDodgeState>();
    Frames(10);
    EXPECT_FALSE(std::isnan(m.At().x));
    EXPECT_FALSE(std::isnan(m.At().y));
}

TEST_F(CombatMovementStatesTest, AnyHitTagAnywhereEndsTheFastRunAndItRushesOncePerLife) {
    Mind m = MakeMonster<FastRunEngagementState>(Host::Vector3{-25.f, 0.f});
    m.State<FastRunEngagementState>()._nextState = "ActorIdleState";
    Frames(1);
    m->ChangeState<FastRunEngagementState>();
    Frames(5);
    ASSERT_TRUE(m.In<FastRunEngagementState>());
    EXPECT_GT(m.At().x, -25.f);
    // Neither attacker nor target is given, so the run ends on the event itself, whoever was hit.
    Framework::Skills::SendHitTag(nullptr, nullptr, Framework::Skills::NoSkillId);
    Frames(1);
    EXPECT_TRUE(m.In<ActorIdleState>());
    EXPECT_TRUE(m.State<FastRunEngagementState>().Engaged());
    m->ChangeState<FastRunEngagementState>();  // engaged: straight on to the next state
    Frames(2);
    EXPECT_TRUE(m.In<ActorIdleState>());
}

}  // namespace
