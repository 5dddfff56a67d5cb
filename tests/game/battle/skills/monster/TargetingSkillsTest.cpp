// Marks, multi-target chains, the focused rage and the countdown bomb on monsters of the gameplay
// teams: who is picked, how many passes run and where, when the rage ends and what the bomb shows.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/tasks/TaskRunner.h"
#include "game/battle/skills/SkillTask.h"
#include "game/battle/skills/monster/TargetingSkills.h"
#include "game/battle/status/DamageOverTimeStatuses.h"
#include "game/battle/status/StatusPresentation.h"
#include "host/random/Random.h"
#include "host/ui/Text.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using Framework::Attributes::StatKeys::Damage;
using Framework::Skills::BaseSkill;
using Framework::Skills::CountdownExplode;
using Framework::Skills::FocusAttack;
using Framework::Skills::MarkingTarget;
using Framework::Skills::MultiTargetSkill;

// A chain step that takes two frames and counts its passes.
class CountedPass : public Framework::Skills::SkillTask {
public:
    // Counts over the whole skill and is not reset, so it equals the number of passes the chain
    // has started.
    int begins = 0;
    void Begin() override {
        SkillTask::Begin();
        ++begins;
        // The same step object is begun again in each pass. Without this reset _ran would still be
        // 2 from the pass before, and the next pass would complete on its first Run.
        _ran = 0;
    }
    void Run() override {
        SkillTask::Run();
        if (++_ran >= 2) SetIsCompleted(true);
    }

private:
    int _ran = 0;
};

// A companion attack that is over as soon as it is cast.
class OneBlow : public BaseSkill {
protected:
    // Ending the execution inside the cast leaves the cooldown as what keeps the attack from being
    // cast again.
    void OnCasting() override { SetIsExecuting(false); }
};

class TargetingSkillsTest : public MonsterSkillTest {
protected:
    // A multi-target skill of `m` whose chain is one counted pass.
    MultiTargetSkill& AddMultiTarget(Monster& m, int executeTime, CountedPass*& pass) {
        // The counted pass has to be a child before the runner is added and the object is switched
        // on, since the steps are collected on that first wake. A pass added later would not be
        // part of the chain.
        Host::GameObject& skill = Host::GameObject::Create("Skill3", &m->transform());
        skill.SetActive(false);  // the runner collects its steps when it first wakes
        auto& multi = skill.AddComponent<MultiTargetSkill>();
        multi.SetId(3);
        SetFields(multi, {{"_executeTime", executeTime}});
        pass = &Host::GameObject::Create("Pass", &skill.transform()).AddComponent<CountedPass>();
        skill.AddComponent<Tallowpine::TaskManagement::TaskRunner>();
        skill.SetActive(true);
        // The skill joins a monster that already exists, so its skills component is disabled and
        // the actor initialised a second time; the frame after that lets the new objects settle
        // before a test casts.
        m.skills->StagehostDisable();
        m->InitializeActor(teams->GetTeamModel(MonsterTeamId));
        Frames(1);
        return multi;
    }
};

TEST_F(TargetingSkillsTest, MarksArePickedWithReplacementAndGivenAtEveryEventWithTheSkillsDamageData) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Monster a = Member(PlayerTeamId, {2.f, 0.f, 0.f}, "A");
    Monster b = Member(PlayerTeamId, {4.f, 0.f, 0.f}, "B");
    // The limit of 100 matters because both picks may fall on one enemy, which then has to carry
    // all four brands; a lower limit would hide some of them from the count.
    Host::TemplateRegistry::Register("test/Brand", [](Host::GameObject& go) {
        auto& status = go.AddComponent<Framework::Status::DamageOvertime>();
        status.SetMaxLocalStack(100);
        status.SetDuration(60.f);
    });
    auto& marking = AddSkill<MarkingTarget>(caster, {{"_markStatus", "test/Brand"}, {"_targetNumber", 3}, {"_eventName", "buff"},
                                                     {"_damageDealer", {{"Type", "MAGIC"}}}});
    marking.SetCastingAnimation("cast");
    marking.Cast();
    EXPECT_EQ(marking.SelectedTargets().size(), 2u);  // never more picks than enemies
    EXPECT_TRUE(caster->MovementEngine().LockMovement());
    ASSERT_TRUE(FramesUntil([&] { return !marking.IsExecuting(); }));
    EXPECT_FALSE(caster->MovementEngine().LockMovement());
    const auto brands = [&](const Monster& m) {
        return m->StatusEngine().CountStatus(typeid(Framework::Status::DamageOvertime), caster.actor);
    };
    // The picks are random, so the split may be 4 and 0 or 2 and 2. The sum is the same either
    // way, which is why it is checked instead of the count on each enemy.
    EXPECT_EQ(brands(a) + brands(b), 4);  // two picks, two events each
    // Either enemy may have been left out by the picks, so the brand is looked for on the first
    // and then on the second.
    auto* brand = a->StatusEngine().GetStatus<Framework::Status::DamageOvertime>().get();
    if (!brand) brand = b->StatusEngine().GetStatus<Framework::Status::DamageOvertime>().get();
    ASSERT_NE(brand, nullptr);
    EXPECT_EQ(brand->DamageDealer().DamageSource().Type, Framework::Damage::DamageType::MAGIC);
    EXPECT_EQ(brand->DamageDealer().Owner(), caster.actor);

    // Over a few casts the same enemy comes up twice in one.
    bool repeated = false;
    // With two enemies and two picks, about half of the casts should repeat an enemy if both are
    // equally likely. Twenty casts without a repeat would then come up about once in a million
    // runs.
    for (int i = 0; i < 20 && !repeated; ++i) {
        // The last cast may still be playing its animation and its cooldown is running, so both
        // are cleared before the next cast.
        marking.Stop();
        marking.ResetCooldown();
        marking.Cast();
        repeated = marking.SelectedTargets()[0] == marking.SelectedTargets()[1];
    }
    EXPECT_TRUE(repeated);
}

TEST_F(TargetingSkillsTest, AMultiTargetSkillRunsOnePassPerJumpUntilItsCountOrItsEnemiesRunOut) {
    struct Case {
        int executeTime, enemies, passes;
    };
    // The first pass runs where the caster stands and each jump adds one. A count of 2 with five
    // enemies gives 1 + 2 = 3 passes. With one enemy the jumps run out after the first, giving 2.
    // A count of -1 sets no limit, so three enemies give 1 + 3 = 4.
    for (const Case& c : {Case{2, 5, 3}, Case{2, 1, 2}, Case{-1, 3, 4}}) {
        // Each case starts in a fresh world; enemies left over from the case before would offer
        // further jumps and spoil the counts.
        TearDown();
        SetUp();
        Monster caster = Member(MonsterTeamId, {}, "Caster");
        std::vector<Monster> foes;
        // The foes stand 3 apart, at 3, 6, 9 and so on. A caster that lands 1 away from one of
        // them is therefore at least 2 from the others, and the nearest distance tells clearly
        // whether it landed right.
        for (int i = 0; i < c.enemies; ++i) foes.push_back(Member(PlayerTeamId, {3.f * static_cast<float>(i + 1), 0.f, 0.f}, "Foe"));
        CountedPass* pass = nullptr;
        auto& multi = AddMultiTarget(caster, c.executeTime, pass);
        // Each next pass starts within the completion of the last, not a tick later.
        auto& runner = *multi.gameObject().GetComponent<Tallowpine::TaskManagement::TaskRunner>();
        // Counts the completions at which the runner is already running again. The last completion
        // finds it stopped, so 3 passes give 2 restarts.
        int restartedAtOnce = 0;
        Host::EventSubscription watch = runner.OnComplete.Subscribe([&] {
            if (runner.IsRunning()) ++restartedAtOnce;
        });
        multi.Cast();
        int jumps = 0;
        Host::Vector3 at = caster->transform().position();
        for (int i = 0; i < 200 && multi.IsExecuting(); ++i) {
            Frames(1);
            // The caster changes place by jumping and does not walk, so any change of position
            // since the last frame counts as one jump.
            if (caster->transform().position() == at) continue;
            at = caster->transform().position();
            ++jumps;
            // Next to one of the enemies: half of each body's width away from its front or rear.
            float nearest = 1e9f;
            for (const Monster& f : foes) nearest = std::min(nearest, std::abs(f.X() - at.x));
            EXPECT_NEAR(nearest, 1.f, 1e-4f) << c.executeTime << "/" << c.enemies;
        }
        EXPECT_FALSE(multi.IsExecuting());
        EXPECT_EQ(pass->begins, c.passes) << c.executeTime << "/" << c.enemies;
        EXPECT_EQ(jumps, c.passes - 1) << c.executeTime << "/" << c.enemies;
        EXPECT_EQ(restartedAtOnce, c.passes - 1) << c.executeTime << "/" << c.enemies;
    }
}

TEST_F(TargetingSkillsTest, AResetEndsAMultiTargetSkillForGood) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    for (int i = 0; i < 3; ++i) Member(PlayerTeamId, {3.f * static_cast<float>(i + 1), 0.f, 0.f}, "Foe");
    CountedPass* pass = nullptr;
    auto& multi = AddMultiTarget(caster, 2, pass);
    multi.Cast();
    Frames(1);
    // A pass needs two runs, so after a single frame the first one is still under way. The 20
    // frames that follow would be enough for further passes and jumps if the reset had left
    // anything running.
    multi.Reset();
    Frames(20);
    EXPECT_FALSE(multi.IsExecuting());
    EXPECT_EQ(pass->begins, 1);
    EXPECT_EQ(caster.X(), 0.f);
}

TEST_F(TargetingSkillsTest, ARageWithoutItsTaggedEnemyEndsAtOnceAndKeepsTheRageLookOnlyUnderARageStatus) {
    for (const bool raging : {false, true}) {
        TearDown();
        SetUp();
        Monster caster = Member(MonsterTeamId, {}, "Caster");
        // This foe never gets the "Player" tag, so the rage finds nobody to fix on although an
        // enemy stands close by.
        Member(PlayerTeamId, {2.f, 0.f, 0.f}, "Foe");
        auto& focus = AddSkill<FocusAttack>(caster, {{"_targetTag", "Player"}, {"_duration", 5.f}});
        caster.animation->AddNewAnimationSet("rage");
        if (raging) Add(*caster, MakeStatus<Framework::Status::Rage>("Rage", 60.f), caster.actor);
        focus.Cast();
        // The look changes inside the cast, before the skill has found out on its first tick that
        // it has no target.
        EXPECT_EQ(caster.animation->CurrentAnimationSet()->Keyword(), "rage");
        Frames(1);
        EXPECT_FALSE(focus.IsExecuting()) << raging;
        // The end of the skill puts the default set back unless a Rage status is still on the
        // caster, in which case the look stays for that status.
        EXPECT_EQ(caster.animation->CurrentAnimationSet()->Keyword(), raging ? "rage" : "default") << raging;
    }
}

TEST_F(TargetingSkillsTest, ARageFixesOnTheTaggedEnemyChasesItOutOfRangeAndEndsAfterItsDuration) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    caster.movement->SetSpeed(8.f);
    Member(PlayerTeamId, {1.f, 0.f, 0.f}, "Near");
    Monster hero = Member(PlayerTeamId, {8.f, 0.f, 0.f}, "Hero");
    hero->gameObject().SetTag("Player");
    Host::GameObject& blowObject = Host::GameObject::Create("Blow", &caster->transform());
    auto& blow = blowObject.AddComponent<OneBlow>();
    blow.SetId(4);
    // A cooldown of 100 s outlasts the rage of 2 s, so a second blow could only come from ignoring
    // the cooldown.
    blow.SetCooldown(100.f);
    blow.SetCastingRange(1.5f);
    auto& focus = AddSkill<FocusAttack>(caster, {{"_attackSkill", "Blow"}, {"_targetTag", "Player"}, {"_duration", 2.f}});
    int blows = 0;
    Host::EventSubscription counting = blow.OnCastingEvent().Subscribe([&] { ++blows; });
    focus.Cast();
    EXPECT_EQ(focus.CurrentTarget(), hero.actor);
    int frames = 0;
    // Adds to the shared frame count, so that the total at the end covers the whole rage and can
    // be compared with its duration.
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i, ++frames) Frames(1);
    };
    step(30);
    EXPECT_GT(caster.X(), 0.5f);  // running at the hero, not at the nearer enemy
    EXPECT_TRUE(caster->AnimationEngine().IsPlaying("run"));
    while (std::abs(hero.X() - caster.X()) > 1.5f && frames < 100) step(1);
    // The hero stands 8 away and the range is 1.5, so 6.5 units at speed 8 take about 49 frames;
    // 100 leaves ample room and keeps the wait from going on forever.
    ASSERT_LT(frames, 100);
    step(10);  // past the idle delay, in range
    EXPECT_TRUE(caster->AnimationEngine().IsPlaying("idle"));
    while (focus.IsExecuting() && frames < 300) step(1);
    EXPECT_NEAR(frames, 120, 2);  // the rage's 2 s
    EXPECT_EQ(blows, 1);  // cast on the first tick, then cooling down
}

TEST_F(TargetingSkillsTest, ACountdownShowsWholeSecondsAndExplodesOnTheTickItReachesZero) {
    struct Case {
        float minHealth;
        float healthAfter;
    };
    // The explosion takes the bomb's own health down to its minimum: with 0 it ends at 0, and with
    // 10 it is left standing with 10.
    for (const Case& c : {Case{0.f, 0.f}, Case{10.f, 10.f}}) {
        TearDown();
        SetUp();
        Monster caster = Member(MonsterTeamId, {}, "Bomb");
        Monster near = Member(PlayerTeamId, {1.f, 0.f, 0.f}, "Near");
        Monster far = Member(PlayerTeamId, {6.f, 0.f, 0.f}, "Far");
        caster->Stats().AddStat(Damage, 30.f, 0.f, 1e9f);
        for (Monster* foe : {&near, &far}) (*foe)->gameObject().SetLayer(8);  // the player team's layer
        auto& text = Host::GameObject::Create("Count", &caster->transform()).AddComponent<Host::UI::Text>();
        // The text starts hidden, so that seeing it active after the cast shows that the skill
        // switched it on.
        text.gameObject().SetActive(false);
        auto& bomb = AddSkill<CountdownExplode>(caster, {{"_duration", 3.2f}, {"_radius", 2.f}, {"_countdownText", "Count"}});
        caster.health->SetMinHP(c.minHealth);
        bomb.Cast();
        EXPECT_TRUE(text.gameObject().activeSelf());
        std::vector<std::string> shown{text.text()};
        shown.reserve(10);
        // The first second of ticks, the count drawn from cached texts: nothing allocated.
        Frames(1);
        // Measured after the first tick, so that anything allocated once at the start is left out.
        // The 59 ticks still include the change from 4 to 3, which comes after about 0.2 s.
        const long before = GameTest::AllocationCount();
        Frames(59);
        if (GameTest::CanCountAllocations()) {
            EXPECT_EQ(GameTest::AllocationCount() - before, 0);
        }
        // The seconds are rounded up: 3.2 s starts as 4, and after one second the 2.2 s left show
        // as 3.
        EXPECT_EQ(text.text(), "3");
        // Starts at 60 because the 1 and 59 frames above already belong to the countdown.
        int frames = 60;
        while (bomb.IsExecuting() && frames < 400) {
            Frames(1);
            ++frames;
            if (text.text() != shown.back()) shown.push_back(text.text());
        }
        // The 0 is still readable after the explosion, because the text object is hidden without
        // its text being cleared.
        EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
        EXPECT_NEAR(frames, 192, 1);  // 3.2 s of 1/60 s ticks
        EXPECT_FALSE(text.gameObject().activeSelf());
        EXPECT_LT(near.health->CurrentHealth(), 100.f);
        EXPECT_EQ(far.health->CurrentHealth(), 100.f);
        EXPECT_EQ(caster.health->CurrentHealth(), c.healthAfter) << c.minHealth;
    }
}

TEST_F(TargetingSkillsTest, AFocusedQueryMakesTheFinderAnswerTheTargetItWasGivenOverANearerEnemy) {
    Monster caster = Member(MonsterTeamId, {}, "Caster");
    Member(PlayerTeamId, {1.f, 0.f, 0.f}, "Near");
    Monster far = Member(PlayerTeamId, {9.f, 0.f, 0.f}, "Far");
    auto& query = caster->gameObject().AddComponent<Framework::Skills::FocusSingleTargetQuery>();
    caster.skills->StagehostDisable();
    caster->InitializeActor(teams->GetTeamModel(MonsterTeamId));  // the finder takes the query
    caster->TargetFinder().UpdateTarget();
    // With the query in place the finder does not fall back to the enemy standing at distance 1;
    // it answers nobody until a target is given.
    EXPECT_EQ(caster->TargetFinder().CurrentTargetEnemy(), nullptr);  // nobody given yet
    query.SetTarget(far.actor);
    caster->TargetFinder().UpdateTarget();
    EXPECT_EQ(caster->TargetFinder().CurrentTargetEnemy(), far.actor);
}

}  // namespace
