/*
 * Builds a monster and its enemies with the kit's makers, changes one fact at a time and asks a
 * decision about the monster through Decide. Some decisions work through a state of the monster,
 * reading its flags or storing a threat in it, so a test names that state as a template argument
 * of MakeMonster. In each test one frame runs between building the actors and the first question.
 * Later changes to health, position or flags must show in the answer at once, while a cast or a
 * destroyed object is given a frame to take effect.
 */
#include "game/battle/ai/BrainDecisions.h"

#include <gtest/gtest.h>

#include "game/battle/ai/CombatMovementStates.h"
#include "game/core/AreaManager.h"
#include "game/core/BaseArea.h"
#include "host/core/Objects.h"
#include "host/physics/Collider2D.h"
#include "tests/game/battle/ai/AIKit.h"

namespace {

using namespace AIKit;
using Framework::Stages::AreaManager;
using Framework::Stages::BoxArea;

class BrainDecisionsTest : public AITest {};

TEST_F(BrainDecisionsTest, AIDeadMarksAMonsterWithNoHealthLeft) {
    Mind m = MakeMonster(Host::Vector3{0.f, 0.f});
    Frames(1);
    EXPECT_FALSE(AIDead().Decide(*m));
    m.health->SetCurrentHealth(0.f);
    // No frame runs after the health change, so the answer must come from the current health and
    // not from a later tick.
    EXPECT_TRUE(AIDead().Decide(*m));
    EXPECT_TRUE(m->IsDead());
}

TEST_F(BrainDecisionsTest, NeedToPursuitTargetComparesTheSquaredDistanceWithTheRangeItself) {
    Mind m = MakeMonster<ActorPursuitState>(Host::Vector3{0.f, 0.f});
    // 2.4 and 2.5 lie on either side of the square root of 6, about 2.45. Compared unsquared, both
    // would be far below 6 and the two checks could not differ.
    Actor& hero = MakeDummy({2.4f, 0.f});
    Frames(1);
    ASSERT_EQ(m->TargetFinder().CurrentTargetEnemy(), &hero);
    EXPECT_FALSE(NeedToPursuitTarget().Decide(*m));  // 5.76 < 6
    hero.transform().SetPosition({2.5f, 0.f, 0.f});
    EXPECT_TRUE(NeedToPursuitTarget().Decide(*m));  // 6.25
    m.Skill(6)->StartCooldown();  // the dash cooling down closes the pursuit
    EXPECT_FALSE(NeedToPursuitTarget().Decide(*m));
    // Built without ActorPursuitState: the decision has to answer no for such a monster instead of
    // relying on the state being there.
    Mind bare = MakeMonster(Host::Vector3{0.f, 0.f}, 1, "NoPursuit");
    EXPECT_FALSE(NeedToPursuitTarget().Decide(*bare));
}

TEST_F(BrainDecisionsTest, AISafeDistanceCountsExactlyTheDistanceAsSafeAndStoresTheNearestThreat) {
    Mind m = MakeMonster<ActorKeepDistanceState>(Host::Vector3{0.f, 0.f});
    // The farther enemy is made first, so taking the first one found would store the wrong threat.
    Actor& far = MakeDummy({-5.f, 0.f}, 0, "Far");
    Actor& near = MakeDummy({3.f, 0.f}, 0, "Near");
    Frames(1);
    auto& keep = m.State<ActorKeepDistanceState>();
    EXPECT_TRUE(AISafeDistance().Decide(*m));
    EXPECT_EQ(keep.CurrentThreat(), &near);
    near.transform().SetPosition({2.9f, 0.f, 0.f});
    EXPECT_FALSE(AISafeDistance().Decide(*m));
    near.gameObject().SetActive(false);  // inactive enemies are no threat
    EXPECT_TRUE(AISafeDistance().Decide(*m));
    EXPECT_EQ(keep.CurrentThreat(), &far);
    keep.SetIsCooldowning(true);
    // Emptied by hand first: the far dummy is still stored from the check before, and only a null
    // that stays null shows that nothing was written.
    keep.SetCurrentThreat(nullptr);
    EXPECT_TRUE(AISafeDistance().Decide(*m));
    EXPECT_EQ(keep.CurrentThreat(), nullptr);  // a cooling state is not asked to look
}

TEST_F(BrainDecisionsTest, IsHomeInDangerAtThirtyPercentOrWithAnEnemyNearTheGuardAfterTheHome) {
    Mind guard = MakeMonster<ActorComeHomeState>(Host::Vector3{0.f, 0.f});
    Mind home = MakeMonster(Host::Vector3{10.f, 0.f}, 1, "Home");
    Actor& hero = MakeDummy({-8.f, 0.f});
    guard.State<ActorComeHomeState>().SetHome(home.actor);
    Frames(1);
    const IsHomeInDanger danger;
    // The hero is 8 from the guard here, so these two checks turn on the home's health alone: 31
    // of 100 is fine, exactly 30 is already danger.
    home.health->SetCurrentHealth(31.f);
    EXPECT_FALSE(danger.Decide(*guard));
    home.health->SetCurrentHealth(30.f);
    EXPECT_TRUE(danger.Decide(*guard));

    home.health->SetCurrentHealth(100.f);
    // Set by hand, with no frame run afterwards, so this target still stands when the decision
    // reads it.
    hero.TargetFinder().SetCurrentTargetEnemy(home.actor);
    EXPECT_FALSE(danger.Decide(*guard));  // 8 from the guard
    hero.transform().SetPosition({-3.f, 0.f, 0.f});
    EXPECT_TRUE(danger.Decide(*guard));  // within 3 of the guard, far from the home itself
    // The hero stays within reach, so the flag alone turns the answer to no.
    guard.State<ActorComeHomeState>().IsCoodowning = true;
    EXPECT_FALSE(danger.Decide(*guard));
}

TEST_F(BrainDecisionsTest, InsideNegativeAreaAsksForTheOpposingGroupBelowTheDodgeThreshold) {
    Host::GameObject::Create("Areas").AddComponent<AreaManager>();
    Mind m = MakeMonster<ActorDodgeState>(Host::Vector3{0.f, 0.f});
    Host::GameObject& go = Host::GameObject::Create("Area");
    go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({4.f, 4.f});
    BoxArea& area = go.AddComponent<BoxArea>();
    area.SetGroupId(0);  // the heroes' area: the monster of team 1 fears it
    area.SetScore(-5.f);
    Frames(1);
    const InsideNegativeArea inside;
    EXPECT_FALSE(inside.Decide(*m));  // -5 is not below -10 at full health
    m.health->SetCurrentHealth(40.f);
    EXPECT_TRUE(inside.Decide(*m));  // threshold -4
    area.SetGroupId(1);
    EXPECT_FALSE(inside.Decide(*m));
    // Group and lock are each put back after their check, so that every no has a single cause.
    area.SetGroupId(0);
    m.State<ActorDodgeState>().Lock.Set(true);
    EXPECT_FALSE(inside.Decide(*m));
    m.State<ActorDodgeState>().Lock.Set(false);
    go.SetActive(false);  // switched off: it holds nothing
    EXPECT_FALSE(inside.Decide(*m));
    // Switched on again before it is destroyed; otherwise the last no could come from the inactive
    // object.
    go.SetActive(true);
    Host::Destroy(go);
    Frames(1);
    EXPECT_FALSE(inside.Decide(*m));
}

TEST_F(BrainDecisionsTest, SkillDecisionsCastWhenAskedAndReadTheCurrentSkill) {
    Mind m = MakeMonster(Host::Vector3{0.f, 0.f});
    Frames(1);
    AICastSkillBrain cast;
    cast.SkillId = 1;
    // Asking is also acting: a yes means that this very call queued the skill, which becomes the
    // current one in the next frame.
    EXPECT_TRUE(cast.Decide(*m));
    EXPECT_FALSE(cast.Decide(*m));  // already queued
    Frames(1);
    ASSERT_EQ(m.skills->CurrentSkill(), m.Skill(1));
    EXPECT_TRUE(AIHasExecutingActiveSkill().Decide(*m));
    // Clears skill 1, so that the next answers concern skill -1 alone. One frame after its cast,
    // that skill does not count as an active one.
    m.skills->InterrupAllSkills();
    cast.SkillId = -1;
    EXPECT_TRUE(cast.Decide(*m));
    Frames(1);
    EXPECT_FALSE(AIHasExecutingActiveSkill().Decide(*m));
    EXPECT_FALSE(IsSemiAuto().Decide(*m));
    // Nothing feeds the loot state: no loot around, and "cooling" without one.
    EXPECT_FALSE(HasLootAround().Decide(*m));
    EXPECT_TRUE(IsAutoLootCooldowning().Decide(*m));
}

TEST_F(BrainDecisionsTest, AHurtMonsterCountsAsHurtOnlyOutsideItsActiveSkills) {
    Mind m = MakeMonster(Host::Vector3{0.f, 0.f});
    Frames(1);
    EXPECT_FALSE(AIIsHurt().Decide(*m));
    m->SetIsHurt(true);
    EXPECT_TRUE(AIIsHurt().Decide(*m));
    m.skills->CastSkillById(0);
    Frames(1);
    ASSERT_EQ(m.skills->CurrentSkill(), m.Skill(0));
    EXPECT_FALSE(AIIsHurt().Decide(*m));  // a plain active skill holds the hurt back
    // Without this the running skill would give the same no, and the check on a dead monster would
    // prove nothing.
    m.skills->InterrupAllSkills();
    m->SetIsDead(true);
    EXPECT_FALSE(AIIsHurt().Decide(*m));
}

}  // namespace
