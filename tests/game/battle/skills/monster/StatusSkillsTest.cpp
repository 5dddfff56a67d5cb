// Buffs, auras and status shields on monsters of the gameplay teams: who receives the statuses and
// when, what an aura takes back, and which hits a shield answers.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/battle/skills/monster/StatusSkills.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "host/physics/Collider2D.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using Framework::Skills::Aura;
using Framework::Skills::Buff;
using Framework::Skills::StatusShield;

class StatusSkillsTest : public MonsterSkillTest {
protected:
    // Builds a contact by hand from the actor's object and layer, so a test can call a skill's
    // trigger handler directly without waiting for a physics step to report the pair.
    static Host::Physics::Contact2D ContactWith(Actor& actor) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = Host::Handle<Host::GameObject>(&actor.gameObject());
        contact.otherLayer = actor.gameObject().layer();
        return contact;
    }
};

TEST_F(StatusSkillsTest, ABuffServesItsCasterPastTheFiltersAndOthersOnlyWithinReachAndFilters) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Monster near = Member(MonsterTeamId, {1.f, 0.f, 0.f}, "Near");
    Monster far = Member(MonsterTeamId, {5.f, 0.f, 0.f}, "Far");
    Monster foe = Member(PlayerTeamId, {0.5f, 0.f, 0.f}, "Foe");
    struct Case {
        nlohmann::json filters;
        int caster, near, far, foe;
    };
    // The counts read caster, near, far, foe. With radius 2 the ally at distance 1 is reached and
    // the one at 5 is not, while the foe at 0.5 is in reach but on the other team. In the id and
    // tag rows the near ally fails the filter and the caster still gets its mark. Aiming at
    // enemies leaves the caster out, and a self buff ignores that radius 9 covers everybody.
    const Case cases[] = {
        {{{"_radius", 2.f}}, 1, 1, 0, 0},
        {{{"_radius", 2.f}, {"_usingIdFilter", true}, {"_targetId", 5}}, 1, 0, 0, 0},
        {{{"_radius", 2.f}, {"_usingTagFilter", true}, {"_tag", "Boss"}}, 1, 0, 0, 0},
        {{{"_radius", 9.f}, {"_targetEnemy", true}}, 0, 0, 0, 1},
        {{{"_radius", 9.f}, {"_selfBuff", true}}, 1, 0, 0, 0},
    };
    int id = 3;
    for (const Case& c : cases) {
        nlohmann::json fields = c.filters;
        fields["_statuses"] = {"test/Mark"};
        auto& buff = AddSkill<Buff>(caster, fields, MonsterTeamId, id++);
        // All cases share the same four monsters and marks add up, so the marks of the case before
        // must go first; otherwise the caster would count 2 in the second row.
        for (Monster* m : {&caster, &near, &far, &foe}) (*m)->StatusEngine().ClearAllStatus(true);
        Frames(1);
        buff.Cast();
        EXPECT_EQ(Marks(*caster, caster.actor), c.caster) << c.filters;
        EXPECT_EQ(Marks(*near, caster.actor), c.near) << c.filters;
        EXPECT_EQ(Marks(*far, caster.actor), c.far) << c.filters;
        EXPECT_EQ(Marks(*foe, caster.actor), c.foe) << c.filters;
    }
}

TEST_F(StatusSkillsTest, ABuffWithoutAnimationGivesAndEndsInItsCastAndTheCasterWalksAgain) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    auto& buff = AddSkill<Buff>(caster, {{"_selfBuff", true}, {"_statuses", {"test/Mark"}}});
    buff.Cast();
    // No frame has run since the cast, so giving the status, ending the skill and freeing the
    // movement must all have happened inside Cast itself.
    EXPECT_EQ(Marks(*caster, caster.actor), 1);
    EXPECT_FALSE(buff.IsExecuting());
    EXPECT_FALSE(caster->MovementEngine().LockMovement());
    EXPECT_FALSE(buff.HoldsCasterMovement());
}

TEST_F(StatusSkillsTest, ABuffWhoseEventOccursTwiceGivesTwiceAndHoldsTheCasterUntilTheAnimationEnds) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    auto& buff = AddSkill<Buff>(caster, {{"_selfBuff", true}, {"_eventName", "buff"}, {"_statuses", {"test/Mark"}}});
    buff.SetCastingAnimation("cast");
    buff.Cast();
    // With an event name set the cast alone gives nothing; the marks wait for the animation to
    // raise "buff".
    EXPECT_EQ(Marks(*caster, caster.actor), 0);
    EXPECT_TRUE(caster->MovementEngine().LockMovement());
    int frames = 0;
    // The cap of 120 frames turns a cast that never ends into a failed expectation instead of a
    // hanging test.
    while (buff.IsExecuting() && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 31, 2);
    EXPECT_EQ(Marks(*caster, caster.actor), 2);
    EXPECT_FALSE(caster->MovementEngine().LockMovement());
}

TEST_F(StatusSkillsTest, AnActorLeavingTheAuraLosesEveryStatusOfTheCasterAndTheEndClearsTheCasters) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Monster ally = Member(MonsterTeamId, {1.f, 0.f, 0.f}, "Ally");
    Monster foe = Member(PlayerTeamId, {1.f, 0.f, 0.f}, "Foe");
    // The enemy status is a Silence so that it can be counted by type apart from the allies' mark.
    // The stack limit of 100 lets a status given twice show up as 2, and 60 s keeps it from
    // running out during the test.
    Host::TemplateRegistry::Register("test/Curse", [](Host::GameObject& go) {
        auto& status = go.AddComponent<Framework::Status::Silence>();
        status.SetMaxLocalStack(100);
        status.SetDuration(60.f);
    });
    auto& aura = AddSkill<Aura>(caster, {{"_radius", 3.f}, {"_allyStatuses", {"test/Mark"}}, {"_enemyStatuses", {"test/Curse"}}});
    ASSERT_NE(aura.Trigger(), nullptr);
    EXPECT_FALSE(aura.Trigger()->enabled());
    EXPECT_EQ(aura.Radius(), 3.f);
    aura.Cast();
    EXPECT_TRUE(aura.Trigger()->enabled());
    // The caster gets its own mark within the cast, before any physics step has reported a
    // contact.
    EXPECT_EQ(Marks(*caster, caster.actor), 1);
    Frames(2);  // the physics step reports who stands in the circle
    // The three are the caster, the ally and the foe; being on the other team decides which status
    // list an actor gets, not whether it is tracked.
    EXPECT_EQ(aura.AffectedActors().size(), 3u);
    EXPECT_EQ(Marks(*ally, caster.actor), 1);
    EXPECT_EQ(Marks(*foe, caster.actor), 0);
    EXPECT_EQ(foe->StatusEngine().CountStatus(typeid(Framework::Status::Silence), caster.actor), 1);
    aura.OnTriggerEnter2D(ContactWith(*foe));  // listed once, given once
    EXPECT_EQ(aura.AffectedActors().size(), 3u);
    EXPECT_EQ(foe->StatusEngine().CountStatus(typeid(Framework::Status::Silence), caster.actor), 1);
    // Statuses of another of the caster's skills go with the aura's.
    foe->StatusEngine().AddStatus(caster.actor, *Host::TemplateRegistry::Get("test/Mark"), false);
    // At distance 10 the foe is well outside the radius of 3, and the next physics steps report
    // that it has left.
    foe->transform().SetPosition({10.f, 0.f, 0.f});
    Frames(2);
    // The question is asked by giver and not by type, so it covers both the aura's Silence and the
    // mark added by hand above.
    EXPECT_FALSE(foe->StatusEngine().HasStatus(caster.actor));
    EXPECT_EQ(aura.AffectedActors().size(), 2u);
    aura.Stop();
    Frames(1);
    EXPECT_FALSE(aura.Trigger()->enabled());
    EXPECT_FALSE(caster->StatusEngine().HasStatus(caster.actor));
    EXPECT_FALSE(ally->StatusEngine().HasStatus(caster.actor));
    EXPECT_TRUE(aura.AffectedActors().empty());
}

TEST_F(StatusSkillsTest, ASelfOnlyAuraBuildsNoTriggerTracksNobodyAndClearsItsCasterAtTheEnd) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    auto& aura = AddSkill<Aura>(caster, {{"_selfCastOnly", true}, {"_allyStatuses", {"test/Mark"}}});
    // Without a trigger no contact can be reported, so the caster's own mark has to come from the
    // cast.
    EXPECT_EQ(aura.Trigger(), nullptr);
    EXPECT_EQ(aura.gameObject().GetComponent<Host::Physics::CircleCollider2D>(), nullptr);
    aura.SetCastingAnimation("cast");
    aura.Cast();
    EXPECT_EQ(Marks(*caster, caster.actor), 1);
    EXPECT_TRUE(aura.AffectedActors().empty());
    // The casting animation makes the aura hold its caster; Stop has to release both the movement
    // and the lock on other skills.
    EXPECT_TRUE(caster->MovementEngine().LockMovement());
    aura.Stop();
    Frames(1);
    EXPECT_EQ(Marks(*caster, caster.actor), 0);
    EXPECT_FALSE(caster->MovementEngine().LockMovement());
    EXPECT_FALSE(aura.LockOtherSkill());
}

TEST_F(StatusSkillsTest, AnAuraLockedAtCreationWorksOnceUnlocked) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Monster ally = Member(MonsterTeamId, {1.f, 0.f, 0.f}, "Ally");
    auto& aura = AddSkill<Aura>(caster, {{"_isLocked", true}, {"_radius", 2.f}, {"_allyStatuses", {"test/Mark"}}});
    aura.Cast();
    // A locked skill refuses the cast, so nothing is left running that the second cast could trip
    // over.
    EXPECT_FALSE(aura.IsExecuting());
    aura.SetIsLocked(false);
    aura.Cast();
    // The contact is handed in directly, so the mark must be given by the handler at once, without
    // a frame in between.
    aura.OnTriggerEnter2D(ContactWith(*ally));
    EXPECT_EQ(Marks(*ally, caster.actor), 1);
}

TEST_F(StatusSkillsTest, AShieldAnswersHitsByReachAndKindOnlyWhileItExecutes) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Monster foe = Member(PlayerTeamId, {2.f, 0.f, 0.f}, "Foe");
    auto& shield = AddSkill<StatusShield>(caster, {{"_onlyNormalAttack", true}, {"_radius", 2.f}, {"_statuses", {"test/Mark"}}});
    Framework::Skills::SendHitTag(foe.actor, caster.actor, Framework::Skills::BasicAttackId);
    EXPECT_EQ(Marks(*foe, caster.actor), 0);  // not cast yet
    shield.Cast();
    // Three hits that must go unanswered: two that reach the caster under ids other than the basic
    // attack's, and a basic attack whose second actor, the one hit, is the foe instead of the
    // caster.
    Framework::Skills::SendHitTag(foe.actor, caster.actor, Framework::Skills::NoSkillId);
    Framework::Skills::SendHitTag(foe.actor, caster.actor, 0);
    Framework::Skills::SendHitTag(foe.actor, foe.actor, Framework::Skills::BasicAttackId);
    EXPECT_EQ(Marks(*foe, caster.actor), 0);
    Framework::Skills::SendHitTag(foe.actor, caster.actor, Framework::Skills::BasicAttackId);  // exactly at the radius
    EXPECT_EQ(Marks(*foe, caster.actor), 1);
    // Just past the radius of 2 the hit goes unanswered, so the count stays at the 1 given on the
    // edge.
    foe->transform().SetPosition({2.01f, 0.f, 0.f});
    Framework::Skills::SendHitTag(foe.actor, caster.actor, Framework::Skills::BasicAttackId);
    EXPECT_EQ(Marks(*foe, caster.actor), 1);
    shield.Stop();
    // The foe is moved well inside the radius again, so that the stop alone can explain why its
    // hit no longer adds a mark.
    foe->transform().SetPosition({1.f, 0.f, 0.f});
    Framework::Skills::SendHitTag(foe.actor, caster.actor, Framework::Skills::BasicAttackId);
    EXPECT_EQ(Marks(*foe, caster.actor), 1);
}

}  // namespace
