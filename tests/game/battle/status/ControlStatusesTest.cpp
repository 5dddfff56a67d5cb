/*
 * Checks the statuses that take control away from an actor: stun, shackle, panic, taunt and charm.
 * The tests follow one pattern: add a status made from a template, run frames until it has taken
 * hold, look at the locks, skills, movement, team or animation it changed, then run past its
 * duration and check that these came back. Immunities are tested by adding another status during
 * the first and expecting null. The order matters, since a release proves something only if the
 * lock was seen beforehand, and so does the number of frames, which decides whether a status is
 * still running when it is examined.
 */
#include "game/battle/status/ControlStatuses.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/actors/Teams.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace {

using namespace StatusActorKit;
using Framework::AI::ActorDodgeState;
using Framework::AI::ActorIdleState;
using Framework::Status::Charm;
using Framework::Status::Hurt;
using Framework::Status::Knockback;
using Framework::Status::Knockdown;
using Framework::Status::Panic;
using Framework::Status::Shackle;
using Framework::Status::Silence;
using Framework::Status::Stun;
using Framework::Status::Taunt;

class ControlStatusesTest : public StatusActorTest {
protected:
    // True only if every listed skill is locked. Its negation would already hold with one skill
    // open, so the released state has its own check in NoneLocked.
    static bool SkillsLocked(const Monster& m, std::initializer_list<int> ids) {
        for (int id : ids)
            if (!m.Skill(id)->IsLocked()) return false;
        return true;
    }
    // Covers skill -1, the basic attack, as well as the three others.
    static bool NoneLocked(const Monster& m) {
        for (int id : {-1, 0, 1, 2})
            if (m.Skill(id)->IsLocked()) return false;
        return true;
    }
};

// ---- stun

TEST_F(ControlStatusesTest, AStunInMidAirFallsUnderDoubleGravityAndIsPinnedOnceNearTheLine) {
    Monster m = MakeMonster({0.f, 0.5f, 0.f});
    // The tag, not the height, tells the stun that the actor is in the air; it answers with a push
    // down at speed 2 and a dynamic body with double gravity.
    m->Tagger().AddTag("OnAir");
    ASSERT_TRUE(Add(*m, MakeStatus<Stun>("Stun", 10.f)));
    EXPECT_EQ(m.body->velocity(), (Host::Vector2{0.f, -2.f}));
    EXPECT_EQ(m.body->bodyType(), Host::Physics::RigidbodyType2D::Dynamic);
    EXPECT_EQ(m.body->gravityScale(), 2.f);
    EXPECT_TRUE(m.skills->IsLocked());

    float before = m.Y();
    int frames = 0;
    // The limit of 120 frames makes a stun that never lands fail at the assertion below instead of
    // looping for ever. `before` keeps the height seen just ahead of the landing frame.
    while (m.Y() > 0.f && frames < 120) {
        before = m.Y();
        Frames(1);
        ++frames;
        // At the end of a frame the actor may be above 0.1 or exactly on the line, but not in
        // between: the restraint must have pinned it there.
        if (m.Y() > 0.f) {
            EXPECT_GT(m.Y(), 0.1f) << "left in the air below the restraint's reach";
        }
    }
    ASSERT_EQ(m.Y(), 0.f);
    EXPECT_GT(before, 0.1f) << "pinned on the frame it came within reach";
    EXPECT_TRUE(m.body->isKinematic());
    EXPECT_EQ(m.body->velocity(), (Host::Vector2{0.f, 0.f}));
    ASSERT_NE(Running<Stun>(*m), nullptr) << "a landing within reach pins the stun, it does not end it";
    Frames(3);
    EXPECT_EQ(m.Y(), 0.f);
    EXPECT_EQ(m.animation->CurrentAnimationName(), "stun");
}

TEST_F(ControlStatusesTest, AStunThatDropsBelowTheLineEndsThatFrameOnTheLineWithEverythingReleased) {
    Monster m = MakeMonster({0.f, 0.5f, 0.f});
    m->Tagger().AddTag("OnAir");
    ASSERT_TRUE(Add(*m, MakeStatus<Stun>("Stun", 10.f)));
    // Two frames let the stun take its locks and empty the state; the assertions that follow make
    // sure there is something to release later.
    Frames(2);
    ASSERT_TRUE(m.input->Lock());
    ASSERT_TRUE(m.movement->LockMovement());
    ASSERT_TRUE(m->IsInEmptyState());

    // One long frame carries the body past the band from 0 to 0.1 in which it would have been
    // pinned, so the stun finds it under the line. That case ends the stun and puts the actor back
    // on the line.
    Frames(1, 0.2f);  // ten fixed steps: far below the line in one frame
    EXPECT_EQ(m.Y(), 0.f);
    EXPECT_EQ(Running<Stun>(*m), nullptr);
    EXPECT_FALSE(m.input->Lock());
    EXPECT_FALSE(m.movement->LockMovement());
    EXPECT_FALSE(m.skills->IsLocked());
    EXPECT_TRUE(m.body->isKinematic());
    EXPECT_EQ(m.body->gravityScale(), 1.f);
    // The immunities the stun granted must go with it, or later hits would be refused for good.
    for (auto type : {std::type_index(typeid(Hurt)), std::type_index(typeid(Knockdown)), std::type_index(typeid(Knockback))})
        EXPECT_FALSE(m.statuses->IsImmune(type)) << type.name();
    // The state machine needs one more frame to get from the empty state to idle.
    Frames(1);
    EXPECT_TRUE(m.In<ActorIdleState>());
}

TEST_F(ControlStatusesTest, AStunClearsKnockbacksAndHurtsAndHoldsThemOffAndIsRefusedOnAnImpossiblePosture) {
    Hero hero = MakeHero({-2.f, 0.f, 0.f});
    Monster m = MakeMonster();
    // The hurt comes first, so the stun has one to clear; the hurt and the knockback tried
    // afterwards meet its immunity.
    ASSERT_TRUE(Add(*m, MakeStatus<Hurt>("Hurt", 5.f), hero.actor));
    ASSERT_TRUE(Add(*m, MakeStatus<Stun>("Stun", 0.5f), hero.actor));
    EXPECT_EQ(Running<Hurt>(*m), nullptr);
    EXPECT_EQ(Add(*m, MakeStatus<Hurt>("Hurt2", 5.f), hero.actor), nullptr);
    EXPECT_EQ(Add(*m, MakeStatus<Knockback>("Knock", 5.f), hero.actor), nullptr);
    EXPECT_EQ(m.body->velocity(), (Host::Vector2{0.f, 0.f})) << "only the air gets the downward push";
    Frames(1, 0.02f);  // a physics step before the stun's first step
    Frames(10);
    EXPECT_NE(Running<Stun>(*m), nullptr) << "a stun on the ground holds for its duration";
    EXPECT_EQ(m.Y(), 0.f);
    EXPECT_TRUE(m->IsInEmptyState());

    // Both posture tags at once contradict each other, and the stun is refused outright: Add
    // returns null.
    Monster odd = MakeMonster({3.f, 0.f, 0.f}, "Odd");
    odd->Tagger().AddTag("OnAir");
    odd->Tagger().AddTag("OnGrounded");
    EXPECT_EQ(Add(*odd, MakeStatus<Stun>("Stun2", 1.f)), nullptr);
}

// ---- shackle

TEST_F(ControlStatusesTest, AShackledActorCannotBeShovedAndGetsEverythingBack) {
    Hero hero = MakeHero({-2.f, 0.f, 0.f});
    Monster m = MakeMonster();
    // The panic is added first so that the shackle has one to remove; the taunt tried next must
    // bounce off.
    ASSERT_TRUE(Add(*m, MakeStatus<Panic>("Panic", 5.f), hero.actor));
    ASSERT_TRUE(Add(*m, MakeStatus<Shackle>("Shackle", 0.5f), hero.actor));
    EXPECT_EQ(Running<Panic>(*m), nullptr) << "a shackle clears panic";
    EXPECT_EQ(Add(*m, MakeStatus<Taunt>("Taunt", 5.f), hero.actor), nullptr);
    Frames(1);
    // -1 means the move was refused. The same call is made again after the shackle ends and must
    // then return something else, which shows that the actor can be shoved again.
    EXPECT_EQ(m.movement->MoveTweening({3.f, 0.f, 0.f}, 0.1f, nullptr, false, false, Host::EaseType::Linear), -1);
    EXPECT_TRUE(m.input->Lock());
    EXPECT_TRUE(m.movement->LockMovement());
    EXPECT_TRUE(m.skills->IsLocked());
    EXPECT_EQ(m.animation->CurrentAnimationName(), "kk");
    EXPECT_TRUE(m.In<ActorIdleState>()) << "the machine keeps its state";

    Frames(40);
    ASSERT_EQ(Running<Shackle>(*m), nullptr);
    EXPECT_FALSE(m.movement->Static());
    EXPECT_FALSE(m.movement->LockMovement());
    EXPECT_FALSE(m.input->Lock());
    EXPECT_FALSE(m.skills->IsLocked());
    EXPECT_FALSE(m.statuses->IsImmune(typeid(Panic)));
    EXPECT_FALSE(m.statuses->IsImmune(typeid(Taunt)));
    EXPECT_NE(m.movement->MoveTweening({3.f, 0.f, 0.f}, 0.1f, nullptr, false, false, Host::EaseType::Linear), -1);
}

TEST_F(ControlStatusesTest, AShackleEndingOnAnInactiveHandlerLeavesItsInputLocked) {
    Monster m = MakeMonster();
    ASSERT_TRUE(Add(*m, MakeStatus<Shackle>("Shackle", 0.2f)));
    Frames(1);
    // The handler is switched off only after the shackle has locked it. The shackle's end skips an
    // inactive handler, so the lock outlives the status.
    m.input->SetActive(false);
    Frames(20);
    ASSERT_EQ(Running<Shackle>(*m), nullptr);
    EXPECT_TRUE(m.input->Lock());
}

TEST_F(ControlStatusesTest, AShackleClosesItsChainThenIdlesIt) {
    Monster m = MakeMonster();
    Shackle& shackle = MakeStatus<Shackle>("Shackle", 5.f);
    // The chain is a child of the template, so the running copy gets a chain of its own. The
    // animation must be looked up on that copy, since the template's chain never plays.
    Host::GameObject& chain = Host::GameObject::Create("Chain", &shackle.transform());
    AnimationTestKit::AddSkeleton(chain, AnimationTestKit::Parse(R"({"bones": [{"name": "root"}],
        "animations": [{"name": "animation", "duration": 0.667}, {"name": "idle", "duration": 1}]})", "chain"));
    Shackle* running = Add(*m, shackle);
    ASSERT_TRUE(running);
    auto* anim = running->GetComponentInChildren<Host::Skeleton::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->state(), nullptr);
    const auto* entry = anim->state()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "animation");
    EXPECT_FALSE(entry->loop);
    // 30 frames fall inside the 0.667 s closing animation and 45 in all go past it, so the looping
    // idle must have taken over by then.
    Frames(30);
    EXPECT_EQ(anim->state()->GetCurrent(0)->animationName(), "animation");
    Frames(15);
    entry = anim->state()->GetCurrent(0);
    EXPECT_EQ(entry->animationName(), "idle");
    EXPECT_TRUE(entry->loop);
}

// ---- panic

TEST_F(ControlStatusesTest, APanickingActorRunsAboutStandsStillWhileHurtAndGetsEverythingBack) {
    Monster m = MakeMonster();
    // The bound fixes y at 0 and lets x run from -5 to 5, which keeps the random destination on
    // the line.
    m.movement->MovementBound().Set(-5.f, 5.f, 0.f, 0.f);
    Panic* panic = Add(*m, MakeStatus<Panic>("Panic", 3.f));
    ASSERT_TRUE(panic);
    const Host::Vector3 dest = panic->CurrentDestination();
    // The destination is random, so the start is picked at the opposite end, at least 5 away: for
    // a destination at 2 it is -5, a run of 7.
    const float start = dest.x > 0.f ? -5.f : 5.f;  // well away from where it runs
    m->transform().SetPosition({start, 0.f, 0.f});
    EXPECT_EQ(Add(*m, MakeStatus<Taunt>("Taunt", 5.f)), nullptr);

    m->SetIsHurt(true);
    // 70 frames are more than the second after which a panic draws a new destination, so an
    // unchanged one shows that the clock stood still while the actor was hurt.
    Frames(70);
    EXPECT_EQ(m.X(), start) << "hurt: no step towards the destination";
    EXPECT_EQ(panic->CurrentDestination(), dest) << "nor does its clock run";

    m->SetIsHurt(false);
    Frames(5);
    // Compares distances, not directions, because the destination may lie on either side.
    EXPECT_LT(std::abs(m.X() - dest.x), std::abs(start - dest.x)) << "running to its destination";
    EXPECT_TRUE(m.input->Lock());
    EXPECT_FALSE(m->TargetFinder().IsUpdatingTargetEnemy());
    EXPECT_EQ(m.animation->CurrentAnimationName(), "run");

    Frames(200);
    ASSERT_EQ(Running<Panic>(*m), nullptr);
    EXPECT_FALSE(m.input->Lock());
    EXPECT_TRUE(m->TargetFinder().IsUpdatingTargetEnemy());
    EXPECT_FALSE(m.statuses->IsImmune(typeid(Taunt)));
    EXPECT_TRUE(m.In<ActorIdleState>());
}

TEST_F(ControlStatusesTest, APanicDrawsANewDestinationInsideTheBoundEverySecond) {
    Monster m = MakeMonster();
    m.movement->MovementBound().Set(-5.f, 5.f, 0.f, 0.f);
    Panic* panic = Add(*m, MakeStatus<Panic>("Panic", 10.f));
    ASSERT_TRUE(panic);
    const Host::Vector3 first = panic->CurrentDestination();
    EXPECT_GE(first.x, -5.f);
    EXPECT_LE(first.x, 5.f);
    // The destination must hold through 59 frames and have changed two frames later, which puts
    // the redraw at one second.
    Frames(59);
    EXPECT_EQ(panic->CurrentDestination(), first);
    Frames(2);
    EXPECT_NE(panic->CurrentDestination(), first);
}

// ---- taunt

TEST_F(ControlStatusesTest, ATauntForcesTheBasicAttackOnTheTaunterAndGivesEverythingBack) {
    Hero hero = MakeHero({-2.f, 0.f, 0.f});
    Monster m = MakeMonster();
    // Gives the basic attack a cooldown the taunt has to clear. It reads 0 while the taunt runs,
    // so that the attack can repeat, and must read 3 again afterwards.
    m.Skill(-1)->SetCooldown(3.f);
    ASSERT_TRUE(Add(*m, MakeStatus<Taunt>("Taunt", 0.5f), hero.actor));
    EXPECT_EQ(Add(*m, MakeStatus<Panic>("Panic2", 5.f)), nullptr);
    // Dodging is locked too, or the actor could break off the forced attack.
    EXPECT_TRUE(m->GetState<ActorDodgeState>()->Lock);
    EXPECT_EQ(m.Skill(-1)->Cooldown(), 0.f);
    // Only the basic attack stays open, which leaves the taunted actor nothing else to cast.
    EXPECT_TRUE(SkillsLocked(m, {0, 1, 2}));
    EXPECT_FALSE(m.Skill(-1)->IsLocked());

    // The skill is chosen and the target set in the frames after the taunt is added, not by the
    // adding itself.
    Frames(2);
    EXPECT_EQ(m.skills->CurrentSkill(), m.Skill(-1));
    EXPECT_EQ(m->TargetFinder().CurrentTargetEnemy(), hero.actor);
    EXPECT_FALSE(m->TargetFinder().IsUpdatingTargetEnemy());
    EXPECT_TRUE(m.input->Lock());

    Frames(40);
    ASSERT_EQ(Running<Taunt>(*m), nullptr);
    EXPECT_TRUE(NoneLocked(m));
    EXPECT_EQ(m.Skill(-1)->Cooldown(), 3.f) << "the basic attack cools down as before";
    EXPECT_FALSE(m->GetState<ActorDodgeState>()->Lock);
    EXPECT_FALSE(m.statuses->IsImmune(typeid(Panic)));
    EXPECT_FALSE(m.input->Lock());
    EXPECT_TRUE(m->TargetFinder().IsUpdatingTargetEnemy());
}

TEST_F(ControlStatusesTest, ATauntEndingUnderASilenceLeavesTheSkillsLocked) {
    Monster m = MakeMonster();
    // The silence is added first and outlasts the taunt. When the taunt ends it may free the
    // input, which it locked itself, but must not open skills that the silence still holds.
    ASSERT_TRUE(Add(*m, MakeStatus<Silence>("Silence", 5.f)));
    ASSERT_TRUE(Add(*m, MakeStatus<Taunt>("Taunt", 0.2f)));
    Frames(20);
    ASSERT_EQ(Running<Taunt>(*m), nullptr);
    ASSERT_NE(Running<Silence>(*m), nullptr);
    EXPECT_TRUE(SkillsLocked(m, {0, 1, 2}));
    EXPECT_FALSE(m.input->Lock());
}

// ---- charm

TEST_F(ControlStatusesTest, ACharmSwapsTheTeamCripplesTheDamageAndGivesEverythingBack) {
    // The charm moves an actor between teams, so this test needs the real gameplay teams and an
    // actor initialized with its team's model.
    auto teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    Monster m = MakeMonster();
    teams->AddActor(Framework::Combat::MonsterTeamId, *m);
    m->InitializeActor(teams->GetTeamModel(Framework::Combat::MonsterTeamId));
    m->Stats().AddStat("Damage", 50.f, 0.f, 1e9f);
    m->Stats().AddStat("DmgReduction", 0.5f, -1e9f, 0.9f);

    ASSERT_TRUE(Add(*m, MakeStatus<Charm>("Charm", 0.5f)));
    EXPECT_EQ(m->TeamId(), Framework::Combat::PlayerTeamId);
    // Both stats fall to a tenth: 50 becomes 5 and 0.5 becomes 0.05.
    EXPECT_FLOAT_EQ(m->Stats().GetValue("Damage", 0.f), 5.f);
    EXPECT_FLOAT_EQ(m->Stats().GetValue("DmgReduction", 0.f), 0.05f);
    // The charm marks the skills as ignored and does not lock them; the basic attack stays usable.
    for (int id : {0, 1, 2}) EXPECT_TRUE(m.Skill(id)->Ignore()) << id;
    EXPECT_FALSE(m.Skill(-1)->Ignore());
    Frames(1);
    // The handler is switched off, not locked, and only seen so once a frame has run.
    EXPECT_FALSE(m.input->Active());

    Frames(40);
    ASSERT_EQ(Running<Charm>(*m), nullptr);
    EXPECT_EQ(m->TeamId(), Framework::Combat::MonsterTeamId);
    EXPECT_FLOAT_EQ(m->Stats().GetValue("Damage", 0.f), 50.f);
    EXPECT_FLOAT_EQ(m->Stats().GetValue("DmgReduction", 0.f), 0.5f);
    for (int id : {-1, 0, 1, 2}) EXPECT_FALSE(m.Skill(id)->Ignore()) << id;
    EXPECT_TRUE(m.input->Active());
}

TEST_F(ControlStatusesTest, ACharmGivesAHeroBackTheHandlerItHad) {
    float x = 0.f;
    // The handler must return to the state it had before the charm: one that was already inactive
    // may not come back active.
    for (bool active : {true, false}) {
        // Each hero stands 3 further along, at 3 and then at 6, so the second does not share a
        // place with the first.
        Hero hero = MakeHero({x += 3.f, 0.f, 0.f});
        hero.input->SetActive(active);
        ASSERT_TRUE(Add(*hero, MakeStatus<Charm>("Charm", 0.2f)));
        Frames(1);
        EXPECT_FALSE(hero.input->Active());
        Frames(20);
        ASSERT_EQ(Running<Charm>(*hero), nullptr);
        EXPECT_EQ(hero.input->Active(), active);
    }
}

}  // namespace
