/*
 * Drives a monster through the utility states in a stepped game loop and checks where it stands,
 * which state it is in and which locks it holds. A test takes the state object off the monster,
 * writes its settings, runs a frame, enters the state with ChangeState and steps time before
 * asserting. Frames and Seconds are the only clock, so results hang on simulated time. Several
 * tests also leave the state, because what it releases on exit matters as much as what it does.
 */
#include "game/battle/ai/UtilityStates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/core/Objects.h"
#include "tests/game/battle/ai/AIKit.h"

namespace {

using namespace AIKit;

class UtilityStatesTest : public AITest {
protected:
    // Rounds to the nearest whole frame; a plain cast would cut a quotient just under a whole
    // number down by one frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }
    static Host::Transform& Point(float x, const char* name = "Point") {
        Host::GameObject& go = Host::GameObject::Create(name);
        go.transform().SetPosition({x, 0.f, 0.f});
        return go.transform();
    }
};

TEST_F(UtilityStatesTest, AFollowerHaltsInsideItsRadiusAndWaitsASecondBeforeFollowingAgain) {
    Mind m = MakeMonster<ActorFollowState>(Host::Vector3{0.f, 0.f});
    Host::Transform& master = Point(2.f);
    auto& follow = m.State<ActorFollowState>();
    follow.Target = Host::Handle<Host::Transform>(&master);
    follow._radius = 1.f;
    Frames(1);
    m->ChangeState<ActorFollowState>();
    Seconds(1.f);
    const float stoppedAt = m.At().x;
    EXPECT_NEAR(stoppedAt, 1.f, 0.05f);
    // The master is now 5 away against a radius of 1, so only the wait can keep the follower
    // still.
    master.SetPosition({6.f, 0.f, 0.f});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(m.At().x, stoppedAt);  // just stopped: the move is ignored for a second
    Seconds(1.f);
    EXPECT_GT(m.At().x, stoppedAt + 0.5f);
}

TEST_F(UtilityStatesTest, TheLootQueueVisitsItemsNearestFirstAsAddedSkippingCollectedOnes) {
    Mind m = MakeMonster<ActorLootState>(Host::Vector3{0.f, 0.f});
    Frames(1);
    auto& loot = m.State<ActorLootState>();
    Host::Transform& far = Point(3.f, "Far");
    Host::Transform& gone = Point(-1.f, "Gone");
    Host::Transform& near = Point(1.f, "Near");
    loot.AddItem(far);
    loot.AddItem(gone);
    loot.AddItem(near);  // ties with "Gone": the earlier leaves first
    // Without the skip the actor would walk to -1 first and its x would be negative at the next
    // check.
    Host::Destroy(gone.gameObject());
    Frames(1);
    EXPECT_TRUE(HasLootAround().Decide(*m));
    m->ChangeState<ActorLootState>();
    // 0.6 in 0.3 seconds is 2 units a second, so "Far" at 3 is reached after 1.5 of the 1.8
    // seconds run in all.
    Seconds(0.3f);
    EXPECT_NEAR(m.At().x, 0.6f, 0.05f);  // to "Near" first; "Gone" was skipped
    Seconds(1.5f);
    EXPECT_NEAR(m.At().x, 3.f, 0.01f);  // then "Far", and back to the default state
    EXPECT_TRUE(m.In<ActorIdleState>());
    EXPECT_FALSE(loot.HasLootAround());
}

TEST_F(UtilityStatesTest, ComingHomeWithinReachEndsAtOnceAndTheCooldownStillRuns) {
    Mind m = MakeMonster<ActorComeHomeState>(Host::Vector3{0.f, 0.f});
    Mind home = MakeMonster(Host::Vector3{2.f, 0.f}, 1, "Home");
    auto& comeHome = m.State<ActorComeHomeState>();
    comeHome.SetHome(home.actor);
    comeHome._cooldown = 1.f;
    Frames(1);
    m->ChangeState<ActorComeHomeState>();
    // Two frames are far too few to walk the 2 units, so being idle already means the state ended
    // without a trip.
    Frames(2);
    EXPECT_TRUE(m.In<ActorIdleState>());
    EXPECT_TRUE(comeHome.IsCoodowning);
    Seconds(1.f);
    EXPECT_FALSE(comeHome.IsCoodowning);
}

TEST_F(UtilityStatesTest, AFaintWithResetHealthBringsTheActorBackWhole) {
    Mind m = MakeMonster<ActorFaintState>(Host::Vector3{0.f, 0.f});
    Frames(1);
    // Health and the dead flag are set separately, and the faint has to undo both.
    m.health->SetCurrentHealth(0.f);
    m->SetIsDead(true);
    m->ChangeState<ActorFaintState>();
    Frames(1);
    EXPECT_FALSE(m->IsDead());
    EXPECT_FLOAT_EQ(m.health->CurrentHealth(), m.health->MaxHealth());
    // Alive again, yet still held in place: the lock belongs to the state and goes only when it is
    // left.
    EXPECT_TRUE(m->IsLocked(Framework::Character::LockKind::Movement));
    m->ChangeState<ActorIdleState>();
    Frames(1);
    EXPECT_FALSE(m->IsLocked(Framework::Character::LockKind::Movement));
    EXPECT_FALSE(m->IsLocked(Framework::Character::LockKind::Skill));
}

TEST_F(UtilityStatesTest, AWinnerCannotBeHurtMovedOrGivenStatusesUntilItLeaves) {
    Mind m = MakeMonster<ActorWinState>(Host::Vector3{0.f, 0.f});
    m.State<ActorWinState>()._animation = "idle";
    Frames(1);
    m->ChangeState<ActorWinState>();
    Frames(1);
    using Framework::Character::LockKind;
    for (LockKind kind : {LockKind::Invincible, LockKind::Movement, LockKind::Status, LockKind::Input, LockKind::Skill})
        EXPECT_TRUE(m->IsLocked(kind)) << static_cast<int>(kind);
    m->ChangeState<ActorIdleState>();
    Frames(1);
    for (LockKind kind : {LockKind::Invincible, LockKind::Movement, LockKind::Status, LockKind::Input, LockKind::Skill})
        EXPECT_FALSE(m->IsLocked(kind)) << static_cast<int>(kind);
}

TEST_F(UtilityStatesTest, AOneShotAnimationGoesOnToItsNextStateOnceComplete) {
    Mind m = MakeMonster<ActorRunAnimationState>(Host::Vector3{0.f, 0.f});
    auto& run = m.State<ActorRunAnimationState>();
    run._animation = "hit";
    run._nextState = "ActorIdleState";
    int entered = 0;
    Host::EventSubscription onEnter = run._onEnter.Subscribe([&] { ++entered; });
    Frames(1);
    m->ChangeState<ActorRunAnimationState>();
    // The second frame shows that the enter event fires once per entry and not once per frame.
    Frames(2);
    EXPECT_TRUE(m.In<ActorRunAnimationState>());
    EXPECT_EQ(entered, 1);
    Seconds(2.f);
    EXPECT_TRUE(m.In<ActorIdleState>());
}

}  // namespace
