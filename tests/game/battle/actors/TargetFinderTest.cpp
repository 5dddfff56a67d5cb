/*
 * Checks how a target finder picks, holds and drops an enemy while the engine is stepped frame by
 * frame. Each case spawns actors on teams 0 and 1 through one fixture, steps time, then reads the
 * finder's current target and its counts. The enemies come from the team models, so an actor
 * spawned later is seen by finders that already exist. A query component on the same object
 * decides which enemy is chosen, and the cases change its cooldowns or call it directly to
 * separate its rules from the finder's. The last case feeds trigger contacts by hand to a global
 * sight area.
 */
#include "game/battle/actors/targeting/TargetFinder.h"

#include <gtest/gtest.h>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/random/Random.h"

namespace {

using namespace Framework::Character;
using Framework::Combat::TeamManager;

// The engine is reset on both sides of a case, so spawned objects do not carry over into the next
// one. `teams` is built with the fixture and released after TearDown, unless a case drops it
// earlier on purpose.
class TargetFinderTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }

    // A member of `team` at x (and y), with a finder and the query Q when one is given.
    template <class Q = void>
    Actor& Spawn(int team, std::string name, float x, float y = 0.f) {
        Host::GameObject& go = Host::GameObject::Create(std::move(name));
        go.transform().SetPosition({x, y, 0.f});
        go.AddComponent<TargetFinder>();
        // With the default `void` no query is added: such an actor can be somebody's target but
        // never gets one of its own.
        if constexpr (!std::is_void_v<Q>) go.AddComponent<Q>();
        Actor& actor = go.AddComponent<Actor>();
        // The actor joins its team first and is then initialized with that same team's model, the
        // one its finder reads allies and enemies from.
        teams->AddActor(team, actor);
        actor.InitializeActor(teams->GetTeamModel(team));
        return actor;
    }
    static void Frame(float dt = 0.1f) { Host::Engine::Step(dt); }

    std::shared_ptr<TeamManager> teams = TeamManager::MakeGameplayTeams();
};

TEST_F(TargetFinderTest, TheClosestQueryMeasuresAlongTheGroundAndTiesGoToTheEarlierEnemy) {
    Actor& hero = Spawn<ClosestTargetQuery>(0, "Hero", 0.f);
    // Both enemies are 3 away from the hero. Right is spawned first, so it comes first in the
    // enemy list and wins the tie.
    Actor& right = Spawn(1, "Right", 3.f);
    Spawn(1, "Left", -3.f);
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &right);

    Actor& above = Spawn(1, "Above", 0.f, 50.f);  // height is ignored: distance 0
    // Asks for a fresh choice, so the result does not depend on how long the query would still
    // hold Right.
    hero.TargetFinder().ForceUpdateTarget();
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &above);
}

TEST_F(TargetFinderTest, TheClosestQueryHoldsItsChoiceForItsCooldownUnlessTheTargetDespawns) {
    Actor& hero = Spawn<ClosestTargetQuery>(0, "Hero", 0.f);
    hero.GetComponent<ClosestTargetQuery>()->SetCooldown(1.f);
    Actor& far = Spawn(1, "Far", 5.f);
    Frame();
    ASSERT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &far);
    Actor& near = Spawn(1, "Near", 1.f);
    // Five frames make 0.5 s, inside the 1 s hold. The six that follow bring it to 1.1 s, one
    // frame more than needed, so rounding in the summed 0.1 steps cannot decide the result.
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &far);  // held
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &near);  // the cooldown ran out

    Spawn(1, "Other", 2.f);
    near.gameObject().SetActive(false);  // despawned: replaced at once, and pruned from the list
    Frame();
    // Other at 2 beats Far at 5. Of the three enemies spawned, the inactive one is dropped from
    // the list, which leaves 2.
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy()->gameObject().name(), "Other");
    EXPECT_EQ(hero.TargetFinder().NumberOfEnemyInSight(), 2);
}

TEST_F(TargetFinderTest, ADeadTargetForcesANewChoiceOnTheNextTick) {
    Actor& hero = Spawn<ClosestTargetQuery>(0, "Hero", 0.f);
    // A hold of 100 s cannot run out within these frames, so the switch to Second can only come
    // from the death of First.
    hero.GetComponent<ClosestTargetQuery>()->SetCooldown(100.f);
    Actor& first = Spawn(1, "First", 1.f);
    Actor& second = Spawn(1, "Second", 2.f);
    Frame();
    first.SetIsDead(true);
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &first);  // the query held it; now forced
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &second);
    EXPECT_EQ(hero.TargetFinder().NumberOfEnemyInSight(), 2);  // dead but active stays listed
}

TEST_F(TargetFinderTest, AFinderWithAIOffOrNotUpdatingLeavesTargetAndListAlone) {
    Actor& hero = Spawn<ClosestTargetQuery>(0, "Hero", 0.f);
    Actor& boar = Spawn(1, "Boar", 1.f);
    Actor& wolf = Spawn(1, "Wolf", 4.f);
    // Switched off before the first frame, so the null target below means that no choice was ever
    // taken, not that one was lost.
    hero.SetEnableAI(false);
    boar.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), nullptr);
    EXPECT_EQ(hero.TargetFinder().NumberOfEnemyInSight(), 2);  // nobody AI-driven pruned it

    hero.SetEnableAI(true);
    hero.TargetFinder().SetIsUpdatingTargetEnemy(false);  // taunted by the wolf
    hero.TargetFinder().SetCurrentTargetEnemy(&wolf);
    // A dead target normally forces a new choice, but with updating off even that leaves the wolf
    // in place.
    wolf.SetIsDead(true);
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &wolf);
    hero.TargetFinder().SetIsUpdatingTargetEnemy(true);
    Frame();
    // The first updating frame prunes the inactive boar. The wolf is dead but its object is
    // active, so it stays and 2 becomes 1.
    EXPECT_EQ(hero.TargetFinder().NumberOfEnemyInSight(), 1);

    Actor& plain = Spawn(0, "NoQuery", 0.f);  // without a query there is never a target
    Frame();
    EXPECT_EQ(plain.TargetFinder().CurrentTargetEnemy(), nullptr);
    EXPECT_TRUE(plain.TargetFinder().HasAllyInSight());
}

// The scene's teams go first while a pooled hero stays: its finder sees nobody, instead of reading
// the freed lists.
TEST_F(TargetFinderTest, AFinderWhoseTeamIsGoneSeesNoOne) {
    Actor& hero = Spawn<ClosestTargetQuery>(0, "Hero", 0.f);
    Spawn(1, "Boar", 1.f);
    Frame();
    ASSERT_EQ(hero.TargetFinder().NumberOfEnemyInSight(), 1);
    // The hero is alone on team 0, so the ally it sees is itself.
    ASSERT_TRUE(hero.TargetFinder().HasAllyInSight());

    // The hero gets the null model before the manager is released, so the finder has that model's
    // empty lists to read in the next frame.
    hero.SetTeamModel(Framework::Combat::TeamModel::NullModel());
    teams.reset();
    Frame();
    EXPECT_FALSE(hero.TargetFinder().HasEnemyInSight());
    EXPECT_FALSE(hero.TargetFinder().HasAllyInSight());
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), nullptr);
}

TEST_F(TargetFinderTest, TheLockedQueryTakesTheFirstInListOrderWithinItsRadius) {
    Actor& hero = Spawn<LockedTargetQuery>(0, "Hero", 0.f);
    // Outside is first in the list but 25 is beyond the radius. First at 15 is within it and wins
    // over Nearer at 2, because list order counts here and distance does not.
    Spawn(1, "Outside", 25.f);
    Actor& first = Spawn(1, "First", 15.f);
    Spawn(1, "Nearer", 2.f);
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &first);
    first.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy()->gameObject().name(), "Nearer");

    // Lonely is on team 1, so its one enemy is the hero, 100 away and out of reach.
    Actor& lonely = Spawn<LockedTargetQuery>(1, "Lonely", 100.f);
    Frame();
    EXPECT_EQ(lonely.TargetFinder().CurrentTargetEnemy(), nullptr);
}

TEST_F(TargetFinderTest, TheRandomQueryKeepsItsTargetThroughAnEmptyListAndRedrawsOnItsTimer) {
    // A fixed seed makes the random draws the same on each run.
    Host::Random::InitState(7);
    Actor& hero = Spawn<RandomTargetQuery>(0, "Hero", 0.f);
    auto& query = *hero.GetComponent<RandomTargetQuery>();
    query.SetChangeTargetCooldown(1.f);
    Actor& only = Spawn(1, "Only", 3.f);
    Frame();
    // An empty list gives null for this call only. The finder's target is untouched, and the later
    // call that lists `only` gets it back.
    EXPECT_EQ(query.GetTarget(ActorList{}), nullptr);
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &only);
    only.SetIsDead(true);  // still returned until the next draw
    EXPECT_EQ(query.GetTarget(ActorList{&only}), &only);

    Actor& attacker = Spawn(1, "Attacker", 9.f);
    query.OnHit(&attacker, &hero, 0);  // can change on hit from the start
    // The attacker is returned although the list holds just `only`: a target taken on hit is not
    // checked against the list passed in.
    EXPECT_EQ(query.GetTarget(ActorList{&only}), &attacker);
    // No frame passes between the two hits, so the on-hit cooldown has not moved. The forced draw
    // then has only the attacker to pick from.
    query.ForceUpdateTarget();
    query.OnHit(&only, &hero, 0);  // refused for the on-hit cooldown
    EXPECT_NE(query.GetTarget(ActorList{&attacker}), &only);
}

TEST_F(TargetFinderTest, AnActorLeavingTheGlobalAreaMakesItsHuntersRetargetInTheLateStep) {
    Host::GameObject& area = Host::GameObject::Create("Sight");
    auto& global = area.AddComponent<GlobalTargetFinder>();
    Actor& hero = Spawn<ClosestTargetQuery>(0, "Hero", 0.f);
    hero.GetComponent<ClosestTargetQuery>()->SetCooldown(100.f);
    Actor& boar = Spawn<ClosestTargetQuery>(1, "Boar", 1.f);
    Actor& wolf = Spawn(1, "Wolf", 3.f);
    auto enter = [&](Actor& a) {
        Host::Physics::Contact2D c;
        // The contact's instance id is offset by 1000 from the object's own id, while
        // IsActorInSight is asked with the object's id. The contact is returned so that the exit
        // can be reported with the same data as the entry.
        c.otherGameObject = &a.gameObject();
        c.otherLayer = a.gameObject().layer();
        c.otherInstanceId = a.gameObject().GetInstanceID() + 1000;
        global.OnTriggerEnter2D(c);
        return c;
    };
    const auto heroContact = enter(hero);
    const auto boarContact = enter(boar);
    enter(wolf);
    enter(wolf);  // registered once
    EXPECT_EQ(global.GetTeamActors(1)->size(), 2u);
    EXPECT_EQ(global.GetTeamActors(7), nullptr);
    Frame();
    ASSERT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &boar);
    ASSERT_EQ(boar.TargetFinder().CurrentTargetEnemy(), &hero);

    // At 10 the boar is farther away than the wolf at 3, so a forced choice has to differ from the
    // held one.
    boar.transform().SetPosition({10.f, 0.f, 0.f});  // walked out of sight
    global.OnTriggerExit2D(boarContact);
    EXPECT_FALSE(global.IsActorInSight(boar.gameObject().GetInstanceID()));
    EXPECT_EQ(global.GetTeamActors(1)->size(), 2u);  // the list follows in the late step
    Frame();
    EXPECT_EQ(global.GetTeamActors(1)->size(), 1u);
    // A second frame is needed: the late step of the first one updates the area's list and forces
    // the hunters, after their choice for that frame was made.
    Frame();
    EXPECT_EQ(hero.TargetFinder().CurrentTargetEnemy(), &wolf);  // forced, despite its long hold
    EXPECT_EQ(boar.TargetFinder().CurrentTargetEnemy(), &hero);  // the one that left is not re-targeted
    (void)heroContact;
}

}  // namespace
