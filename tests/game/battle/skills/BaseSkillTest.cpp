// The skill component: its cast cycle and cooldown, stop and reset, the manual flags, the blood
// cost and the favour scorers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/Health.h"
#include "game/battle/skills/SkillCosts.h"
#include "game/battle/skills/SkillScores.h"
#include "game/core/AreaManager.h"
#include "host/physics/Collider2D.h"
#include "tests/game/battle/skills/SkillTestKit.h"

namespace {

using namespace SkillTestKit;
using Framework::Skills::SkillCallback;
using Tallowpine::EventSystem::Subscription;

// Drives one skill component by hand and checks what a cast, a tick, a stop and a reset leave
// behind. A test builds a caster with MakeCaster, fetches the probe skill by id and calls Cast,
// Tick, Finish, Stop or Reset on it; the passive case steps the host engine instead. Results are
// read from the skill's own state, from the probe's counters and from events heard by local
// subscriptions. Those subscriptions write to locals by reference, so the counters are declared
// first and outlive them.
class BaseSkillTest : public SkillTest {};

TEST_F(BaseSkillTest, ACastListenerThatAsksForNoCooldownMakesThatVeryCastFreeAndOnlyThatOne) {
    SkillEngine& engine = MakeCaster({{0}});
    ProbeSkill& skill = Skill(engine, 0);
    std::vector<bool> coolingWhenHeard;
    Subscription sub(Framework::Skills::Events::Cast, SkillCallback::Lambda(this, 0, [&](Actor* caster, BaseSkill* cast) {
                         EXPECT_EQ(caster, actor);
                         coolingWhenHeard.push_back(cast->IsCooldowning());
                         // Raised from inside the first broadcast, so the skill must read the flag
                         // after its listeners have run or this cast would still cool down. The
                         // second broadcast leaves the flag alone, which lets the second cast show
                         // that the request was used up.
                         if (coolingWhenHeard.size() == 1) cast->SetCastNoCooldown(true);
                     }));

    skill.Cast();
    EXPECT_TRUE(skill.IsExecuting());
    EXPECT_FALSE(skill.IsCooldowning());
    EXPECT_FALSE(skill.CastNoCooldown()) << "the free cast clears the flag";

    // Ends the first execution so that the next Cast starts from idle. No cooldown reset is needed
    // here, because the free cast started none.
    skill.Finish();
    skill.Cast();
    EXPECT_TRUE(skill.IsCooldowning()) << "the next cast cools down again";
    EXPECT_EQ(coolingWhenHeard, (std::vector<bool>{false, false})) << "listeners run before the cooldown starts";

    // Asking for no cooldown while cooling ends the cooldown at once, without its completion.
    skill.Tick(0.5f);
    skill.SetCastNoCooldown(true);
    EXPECT_FALSE(skill.IsCooldowning());
    // Half a second had elapsed before the request, so a zero here means the timer was cleared and
    // not merely unstarted.
    EXPECT_EQ(skill.CooldownTimer(), 0.f);
    EXPECT_EQ(skill.completes, 0);
}

TEST_F(BaseSkillTest, APausedCooldownHoldsUntilItsLengthDropsBelowWhatHasElapsed) {
    SkillEngine& engine = MakeCaster({{0, 0, 2.f}});
    ProbeSkill& skill = Skill(engine, 0);
    skill.Cast();
    skill.Tick(0.5f);
    skill.SetActiveCooldownTimer(false);
    // With 0.5 of 2 seconds elapsed, five more would end the cooldown if the paused timer counted
    // them.
    skill.Tick(5.f);
    EXPECT_TRUE(skill.IsCooldowning());
    EXPECT_EQ(skill.CooldownTimer(), 0.5f) << "a paused timer does not move";

    // The elapsed 0.5 now exceeds the length of 0, but the setter does not compare them. The next
    // tick does, even though the timer is still paused, and that tick brings completes to 1.
    skill.SetCooldown(0.f);
    EXPECT_TRUE(skill.IsCooldowning()) << "nothing ends before the tick";
    skill.Tick(0.1f);
    EXPECT_FALSE(skill.IsCooldowning());
    EXPECT_EQ(skill.completes, 1);
}

TEST_F(BaseSkillTest, StopAlwaysTellsButOnlyAnExecutionExitsAndResetExitsOnceAndEndsTheCooldown) {
    SkillEngine& engine = MakeCaster({{0}});
    ProbeSkill& skill = Skill(engine, 0);
    int intrr = 0, interruptEvents = 0, exitEvents = 0;
    // The interrupt is heard by two routes, this broadcast and the skill's own event below. The
    // comparison adds 1 only when the broadcast names this skill.
    Subscription sub(Framework::Skills::Events::Interrupt,
                     SkillCallback::Lambda(this, 0, [&](Actor*, BaseSkill* s) { intrr += s == &skill; }));
    Host::EventSubscription onInterrupt = skill.InterruptEvent().Subscribe([&] { ++interruptEvents; });
    Host::EventSubscription onExit = skill.OnExitEvent().Subscribe([&] { ++exitEvents; });

    // Nothing is executing yet, so the interrupt is told on both routes while the exit counters
    // stay at 0.
    skill.Stop();  // idle
    EXPECT_EQ(intrr, 1);
    EXPECT_EQ(interruptEvents, 1);
    EXPECT_EQ(skill.exits, 0);
    EXPECT_EQ(exitEvents, 0);

    skill.Cast();
    skill.Stop();
    EXPECT_EQ(skill.exits, 1);
    EXPECT_EQ(exitEvents, 1);
    EXPECT_FALSE(skill.IsExecuting());
    EXPECT_TRUE(skill.IsCooldowning()) << "a stop leaves the cooldown running";

    // The cooldown survived the stop and would make the next Cast do nothing, so it is cleared
    // first.
    skill.ResetCooldown();
    skill.Cast();
    // No further cast follows, so the lowered flag checked below cannot be the work of a cast that
    // used it up.
    skill.SetCastNoCooldown(true);
    skill.Reset();
    EXPECT_EQ(skill.exits, 2) << "one exit for the reset";
    EXPECT_EQ(exitEvents, 2);
    EXPECT_FALSE(skill.IsExecuting());
    EXPECT_FALSE(skill.IsCooldowning());
    EXPECT_FALSE(skill.CastNoCooldown());
    // The two are the idle stop and the stop of the running cast; the reset adds none.
    EXPECT_EQ(intrr, 2) << "a reset tells no one it stopped";
}

// Each manual flag hands one half of the cast to a skill step: the payment (cost, "cast" and the
// casting event together) or the cooldown.
struct ManualCase {
    bool payManually;
    bool cooldownManually;
    // The expected results are independent of each other: paid is the opposite of payManually, and
    // cooling is the opposite of cooldownManually.
    bool paid;
    bool cooling;
};
// GoogleTest finds this overload by argument lookup and uses it to describe a failing case in
// place of the struct's raw bytes.
void PrintTo(const ManualCase& c, std::ostream* os) {
    *os << "pay manually " << c.payManually << ", cool down manually " << c.cooldownManually;
}

class ManualFlagsTest : public BaseSkillTest, public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualFlagsTest, ACastLeavesTheManualHalvesToItsSteps) {
    const ManualCase c = GetParam();
    Framework::Character::Health* health = nullptr;
    BloodMagicCost* cost = nullptr;
    SkillEngine& engine = MakeCaster({{0}}, [&](Host::GameObject& go) { health = &go.AddComponent<Framework::Character::Health>(); });
    health->SetMaxHealth(100.f);
    health->SetCurrentHealth(100.f);
    ProbeSkill& skill = Skill(engine, 0);
    // This cost is added after MakeCaster has returned, so it still has to be bound to the health.
    // It must also be handed to the skill before StagehostAwake runs below.
    cost = &skill.gameObject().AddComponent<BloodMagicCost>();
    cost->SetHealthFlatCost(10.f);
    skill.SetSkillCost(cost);
    skill.StagehostAwake();  // binds the cost to the caster's health, as the engine's Initialize does
    skill.SetInvokeCastingSkillManually(c.payManually);
    skill.SetStartCooldownManually(c.cooldownManually);
    int heard = 0, castingEvents = 0;
    Subscription sub(Framework::Skills::Events::Cast, SkillCallback::Lambda(this, 0, [&](Actor*, BaseSkill*) { ++heard; }));
    Host::EventSubscription onCasting = skill.OnCastingEvent().Subscribe([&] { ++castingEvents; });

    skill.Cast();
    EXPECT_TRUE(skill.IsExecuting());
    EXPECT_EQ(heard, c.paid ? 1 : 0);
    EXPECT_EQ(castingEvents, c.paid ? 1 : 0);
    // A flat cost of 10 takes 100 down to 90. When payment is left to the steps, health stays at
    // 100 and both event counters stay at 0, since the three belong together.
    EXPECT_EQ(health->CurrentHealth(), c.paid ? 90.f : 100.f);
    EXPECT_EQ(skill.IsCooldowning(), c.cooling);
}

INSTANTIATE_TEST_SUITE_P(Flags, ManualFlagsTest,
                         ::testing::Values(ManualCase{false, false, true, true}, ManualCase{true, false, false, true},
                                           ManualCase{false, true, true, false}, ManualCase{true, true, false, false}));

TEST_F(BaseSkillTest, BloodMagicRefusesAtHealthEqualToItsPriceAndPaysFromTheCastersHealth) {
    Framework::Character::Health* health = nullptr;
    SkillEngine& engine = MakeCaster({{0}}, [&](Host::GameObject& go) {
        health = &go.AddComponent<Framework::Character::Health>();
        // Child 0 is the skill's object. Cost and link are set inside the callback here, so no
        // StagehostAwake call is needed afterwards, unlike in the manual flag cases.
        auto& cost = go.transform().GetChild(0).gameObject().AddComponent<BloodMagicCost>();
        cost.SetHealthPercentageCost(0.2f);  // 20 of 100
        cost.SetHealthFlatCost(5.f);
        // The downcast holds only while the kit puts a ProbeSkill on this child.
        static_cast<ProbeSkill*>(go.transform().GetChild(0).gameObject().GetComponent<BaseSkill>())->SetSkillCost(&cost);
    });
    health->SetMaxHealth(100.f);
    ProbeSkill& skill = Skill(engine, 0);

    // The percentage is taken from maximum health: 0.2 of 100 is 20, and the flat 5 makes the
    // price 25. Casting needs strictly more than that.
    health->SetCurrentHealth(25.f);
    EXPECT_FALSE(skill.CanCast()) << "exactly the price";
    skill.Cast();
    EXPECT_FALSE(skill.IsExecuting());
    EXPECT_EQ(health->CurrentHealth(), 25.f);

    health->SetCurrentHealth(25.5f);
    EXPECT_TRUE(skill.CanCast());
    // Opened just before the paid cast, so the refused one above cannot supply the message.
    Host::LogCapture log;
    skill.Cast();
    EXPECT_TRUE(log.Contains("Consume 25"));
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 0.5f) << "paying never brings health to zero";
}

TEST_F(BaseSkillTest, FavourAddsEveryScorerAndAnAllyLessHealerScoresNothing) {
    SkillEngine& engine = MakeCaster({{0}}, [](Host::GameObject& go) { go.AddComponent<Framework::Character::TargetFinder>(); });
    ProbeSkill& skill = Skill(engine, 0);
    // The skill's own favour is the base to which the scorers' results are added.
    skill.SetFavour(1.f);
    auto& healer = skill.gameObject().AddComponent<Framework::Skills::LowHealthTeamate>();
    healer.SetScore(4.f);
    healer.SetHealthThreshold(0.5f);
    healer.SetTargetFinder(actor->gameObject().GetComponent<Framework::Character::TargetFinder>());
    auto& flee = skill.gameObject().AddComponent<Framework::Skills::InsideNegativeArea>();
    flee.SetScore(2.f);
    skill.AddFavourScorer(healer);
    skill.AddFavourScorer(flee);

    EXPECT_EQ(healer.GetScore(), 0.f) << "no allies: no mean to compare";
    EXPECT_EQ(skill.Favour(), 1.f) << "and no area manager: nothing is negative";

    auto& areas = Host::GameObject::Create("Areas").AddComponent<Framework::Stages::AreaManager>();
    Host::GameObject& danger = Host::GameObject::Create("Danger");
    danger.AddComponent<Host::Physics::BoxCollider2D>().SetSize({2.f, 2.f});
    auto& area = danger.AddComponent<Framework::Stages::BoxArea>();
    area.SetScore(-1.f);
    areas.AddArea(area);
    // The flee scorer adds its own score of 2 to the base of 1. The area's -1 only marks the place
    // as negative and is not summed.
    EXPECT_EQ(skill.Favour(), 3.f);
    // Only the actor is moved; the skill's object is its child and follows. At x = 5 it is well
    // outside a box 2 wide.
    actor->transform().SetPosition({5.f, 0.f, 0.f});
    EXPECT_EQ(skill.Favour(), 1.f) << "the skill's object left the area with its actor";
}

TEST_F(BaseSkillTest, AStartingCooldownLeavesThatManySecondsAndAZeroCooldownHasNothingLeft) {
    SkillEngine& engine = MakeCaster({{0, 0, 4.f}});
    ProbeSkill& skill = Skill(engine, 0);
    skill.SetStartingCooldown(1.f);
    EXPECT_TRUE(skill.IsCooldowning());
    // One second left of a cooldown of 4 gives the share 1 / 4 = 0.25 checked next.
    EXPECT_FLOAT_EQ(skill.RemainingCooldownTime(), 1.f);
    EXPECT_FLOAT_EQ(skill.RemainingCooldownPercentage(), 0.25f);
    skill.SetStartingCooldown(9.f);
    EXPECT_FLOAT_EQ(skill.RemainingCooldownTime(), 4.f) << "clamped to the cooldown";

    // The remaining share is a ratio to the cooldown, so a length of zero needs its own answer: 0,
    // not the NaN that 0 / 0 would give.
    skill.SetCooldown(0.f);
    EXPECT_EQ(skill.RemainingCooldownPercentage(), 0.f);
    EXPECT_FALSE(std::isnan(skill.RemainingCooldownPercentage()));
}

TEST_F(BaseSkillTest, APassiveSkillCastsItselfAtTheActorsStartUnlessLocked) {
    SkillEngine& engine = MakeCaster({{0}, {1}}, [](Host::GameObject& go) {
        for (int i = 0; i < 2; ++i) {
            auto* skill = go.transform().GetChild(i).gameObject().GetComponent<BaseSkill>();
            skill->SetIsPassive(true);
            skill->SetIsLocked(i == 1);
        }
    });
    // No test code calls Cast: this first step runs the actor's start, which casts the unlocked
    // passive skill.
    Host::Engine::Step(1.f / 60.f);
    EXPECT_TRUE(Skill(engine, 0).IsExecuting());
    EXPECT_FALSE(Skill(engine, 1).IsExecuting());
}

}  // namespace
