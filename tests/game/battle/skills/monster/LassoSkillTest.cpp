// The lasso on monsters of the gameplay teams: where the loop must land to catch, how a caught
// target is dragged, and what a stop, a miss and a throw's direction leave behind.

#include <gtest/gtest.h>

#include "game/battle/ai/UtilityStates.h"
#include "game/battle/skills/monster/LassoSkill.h"
#include "host/effects/LineRenderer.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using Framework::Skills::LassoSkill;
using Framework::Attributes::StatKeys::Damage;

// "throw" carries the throw event; the hand bone sits at (0.5, 1) of the caster.
std::shared_ptr<const Sk::SkeletonData> LassoSkeleton() {
    // The bone's 50 and 100 are skeleton units, a hundred to one world unit. The throw event comes
    // at 0.1 s of a 0.5 s animation, so a cast is under way for some frames before the loop leaves
    // the hand.
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 50, "y": 100}],
        "slots": [], "events": [{"name": "attack"}],
        "animations": [{"name": "idle", "duration": 1}, {"name": "run", "duration": 1}, {"name": "reel", "duration": 1},
                       {"name": "throw", "duration": 0.5, "events": [{"time": 0.1, "name": "attack"}]}]})",
                                   "lasso");
}

// Builds one caster with all the parts a lasso refers to and one foe 4 units to its right. Tests
// start a cast with Throw, which returns once the loop is in flight, then move the foe to decide
// between a catch and a miss.
class LassoSkillTest : public MonsterSkillTest {
protected:
    void SetUp() override {
        MonsterSkillTest::SetUp();
        caster = Member(MonsterTeamId, {}, "Caster", LassoSkeleton());
        foe = Member(PlayerTeamId, {4.f, 0.f, 0.f}, "Foe");
        Host::GameObject& root = caster->gameObject();
        // A throw puts the caster into this state, so the actor needs the component before the
        // first cast.
        root.AddComponent<Framework::AI::ActorCastSkillState>();
        Host::GameObject::Create("FirePoint", &root.transform()).transform().SetLocalPosition({0.5f, 1.f, 0.f});
        rope = &Host::GameObject::Create("Rope", &root.transform()).AddComponent<Host::Effects::LineRenderer>();
        // A value other than the one used while reeling in, so that the last throw of the first
        // test can show it being restored.
        rope->sortingOrder = 5;
        rope->SetEnabled(false);
        loop = &Host::GameObject::Create("Loop", &root.transform()).transform();
        caught = &Host::GameObject::Create("Caught", &root.transform()).transform();
        loop->gameObject().SetActive(false);
        caught->gameObject().SetActive(false);
        caster->Stats().AddStat(Damage, 10.f, 0.f, 1e9f);
        // The parts are given by object name and looked up from the caster's root while the fields
        // are set, so all the children above must exist by now.
        lasso = &AddSkill<LassoSkill>(caster, {{"_handBoneName", "hand"}, {"_rootTrans", "Graphic"}, {"_firePoint", "FirePoint"},
                                               {"_lineRenderer", "Rope"}, {"_bulletLasso", "Loop"}, {"_successLasso", "Caught"},
                                               {"_lassoDuration", 2.f}, {"_throwingDuration", 0.25f}, {"_maxDistance", 3.f},
                                               {"_allowTargetOffset", 0.5f}, {"_pullBackAnimationName", "reel"},
                                               {"_pullingBackSpeed", 20.f}, {"_restDuration", 0.2f},
                                               {"_modData", {{"_attributeName", "Damage"}, {"_modifier", {{"_value", 1.f}, {"_type", "PercentAdd"}}}}}});
        lasso->SetCastingAnimation("throw");
    }
    void Throw() {
        caster->TargetFinder().SetCurrentTargetEnemy(foe.actor);
        lasso->Cast();
        ASSERT_TRUE(FramesUntil([&] { return lasso->IsThrowing(); }));
    }
    // Where the fire point is now. It is worked out from the caster's transform at each call,
    // because the caster moves during a successful lasso.
    Host::Vector3 Hand() const { return caster->transform().TransformPoint({0.5f, 1.f, 0.f}); }

    Monster caster, foe;
    LassoSkill* lasso = nullptr;
    Host::Effects::LineRenderer* rope = nullptr;
    Host::Transform* loop = nullptr;
    Host::Transform* caught = nullptr;
};

TEST_F(LassoSkillTest, ALoopLandingExactlyTheOffsetAwayCatchesAndOneJustBeyondReelsBackEmpty) {
    Throw();
    EXPECT_TRUE(caster.In<Framework::AI::ActorCastSkillState>());
    EXPECT_TRUE(rope->enabled());
    EXPECT_TRUE(loop->gameObject().activeSelf());
    // The loop was aimed at x 4, so the foe is 0.5 away from where it lands, which is exactly the
    // allowed offset and still a catch.
    foe->transform().SetPosition({4.5f, 0.f, 0.f});  // the loop flies to where the target was
    ASSERT_TRUE(FramesUntil([&] { return !lasso->IsThrowing(); }));
    EXPECT_TRUE(lasso->Caught());
    EXPECT_FALSE(loop->gameObject().activeSelf());
    EXPECT_TRUE(caught->gameObject().activeSelf());
    // The modifier adds 100 percent to a base of 10 while the catch lasts, and it must be gone
    // when the skill ends.
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Damage, 0.f), 20.f);
    EXPECT_TRUE(caster->AnimationEngine().IsPlaying("run"));
    ASSERT_TRUE(FramesUntil([&] { return !lasso->IsExecuting(); }));
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Damage, 0.f), 10.f);
    EXPECT_FALSE(caught->gameObject().activeSelf());
    EXPECT_FALSE(rope->enabled());
    // The skill has ended, but the change of state to idle is only seen after another frame.
    Frames(1);
    EXPECT_TRUE(caster.In<Framework::AI::ActorIdleState>());

    foe->transform().SetPosition({4.f, 0.f, 0.f});
    lasso->ResetCooldown();
    Throw();
    // Now 0.51 from the landing point, a hundredth too far, so the throw misses and no damage
    // bonus may appear.
    foe->transform().SetPosition({4.51f, 0.f, 0.f});
    ASSERT_TRUE(FramesUntil([&] { return !lasso->IsThrowing(); }));
    EXPECT_FALSE(lasso->Caught());
    EXPECT_TRUE(lasso->IsPullingBack());
    EXPECT_EQ(rope->sortingOrder, 3);  // behind the caster while reeling in
    EXPECT_TRUE(caster->AnimationEngine().IsPlaying("reel"));
    EXPECT_FLOAT_EQ(caster->Stats().GetValue(Damage, 0.f), 10.f);
    ASSERT_TRUE(FramesUntil([&] { return !lasso->IsExecuting(); }, 120));
    // The empty loop has to come all the way back to the hand before the skill ends.
    EXPECT_LT((loop->position() - Hand()).magnitude(), 1e-4f);
    EXPECT_FALSE(rope->enabled());
    lasso->ResetCooldown();
    Throw();
    EXPECT_EQ(rope->sortingOrder, 5);  // a new cast draws the rope as authored
}

TEST_F(LassoSkillTest, ACaughtTargetIsPulledAlongTheLineToTheMaximumDistanceAndANearerOneStays) {
    Throw();
    ASSERT_TRUE(FramesUntil([&] { return lasso->Caught(); }));
    // Locked, the caster never reaches its run's end and keeps running.
    caster->MovementEngine().SetLockMovement(true);
    const Host::Vector3 at = caster->transform().position();
    // An offset of (8, 6) is 10 long. Cut to the maximum of 3 it keeps its direction and becomes
    // (2.4, 1.8).
    foe->transform().SetPosition(at + Host::Vector3{8.f, 6.f, 0.f});
    Frames(1);
    const Host::Vector3 pulled = foe->transform().position() - at;
    EXPECT_NEAR(pulled.x, 2.4f, 1e-4f);
    EXPECT_NEAR(pulled.y, 1.8f, 1e-4f);
    // This offset is 2 long, inside the maximum, so the drag must leave the foe where it is and
    // not push it out to 3.
    foe->transform().SetPosition(at + Host::Vector3{1.2f, 1.6f, 0.f});
    // Counted after the foe is placed, so only the 30 dragging frames fall between the two
    // readings.
    const long before = GameTest::AllocationCount();
    Frames(30);
    if (GameTest::CanCountAllocations()) {
        EXPECT_EQ(GameTest::AllocationCount() - before, 0);  // dragging allocates nothing
    }
    EXPECT_NEAR((foe->transform().position() - at).magnitude(), 2.f, 1e-4f);
    EXPECT_EQ(caster->transform().position(), at);
    EXPECT_TRUE(lasso->IsRunning());
    EXPECT_TRUE(caster->AnimationEngine().IsPlaying("run"));
    // The lasso lasts 2 s, or 120 frames, and part of that has already run, so 130 is enough.
    EXPECT_TRUE(FramesUntil([&] { return !lasso->IsExecuting(); }, 130));
}

TEST_F(LassoSkillTest, AThrowFacesTheLoopByDirectionAndAStopDuringTheFlightCancelsIt) {
    struct Case {
        Host::Vector3 foeAt;
        bool flipped;
    };
    for (const Case& c : {Case{{-4.f, 0.f, 0.f}, false}, Case{{0.5f, 0.f, 0.f}, true}}) {
        foe->transform().SetPosition(c.foeAt);
        lasso->ResetCooldown();
        Throw();
        EXPECT_EQ(loop->rotation().flipped, c.flipped) << c.foeAt.x;
        lasso->Stop();
        // Half a second is twice the 0.25 s flight, so a flight that went on after the stop would
        // have landed by now.
        Frames(30);
        EXPECT_FALSE(lasso->ReachedDestination());
        EXPECT_FALSE(loop->gameObject().activeSelf());
        EXPECT_FALSE(rope->enabled());
    }
    // With no target the cast must give up at once and not leave the caster in the executing
    // state.
    caster->TargetFinder().SetCurrentTargetEnemy(nullptr);
    lasso->ResetCooldown();
    lasso->Cast();
    EXPECT_FALSE(lasso->IsExecuting());  // nobody to throw at
}

}  // namespace
