// The skill trigger add-ons: timers, casts, hits, statuses and health that cast a skill or lend
// it another's id slot, one more cast in a window, cooldown resets and steps skipped on a status.

#include <gtest/gtest.h>

#include "framework/events/Subscription.h"
#include "game/battle/skills/addons/SkillTriggerAddons.h"
#include "game/battle/status/StatStatuses.h"
#include "game/core/HitEvents.h"
#include "host/random/Random.h"
#include "tests/game/battle/skills/addons/AddonTestKit.h"

namespace {

using namespace AddonTestKit;
using namespace Framework::Skills;
using Framework::Status::ChangeAllAttributes;

// Each test attaches add-ons to probe skill objects in the setup callback, before the engine reads
// the skills, and then drives the probes directly, by frames or through engine requests. Many of
// the add-ons lend an id slot: for a while GetSkillById returns the add-on's skill for another
// skill's id. That loan must be undone exactly once, when the lent skill's execution or the
// triggering condition ends, because one swap too many would exchange the two slots again. The
// tests therefore check both ids after an exit, a stop, a cleared status or a new life.
class SkillTriggerAddonsTest : public AddonTest {};

TEST_F(SkillTriggerAddonsTest, AutoCastWithTwoUsesCastsTwiceInALifeAlsoAcrossADisable) {
    AutoCast* addon = nullptr;
    Caster c = MakeCaster({{0, 0, 2.f}}, [&](Host::GameObject& root) {
        addon = &AddOn<AutoCast>(root, 0);
        // The two uses are meant for one life, so the disable further down must not refill them.
        SetField(root, *addon, "_numberOfUse", 2);
        SetField(root, *addon, "_startingDelay", 0.2f);
    });
    ProbeSkill& skill = c.Skill(0);
    // Lets the probe end its executions by itself, as this test never calls Finish.
    skill.runFor = 3;
    EXPECT_TRUE(skill.AutoCast()) << "set at creation, before the engine read it";
    EXPECT_TRUE(c.skills->ActiveSkills().empty()) << "the AI never chooses it";

    int casts = 0;
    Host::EventSubscription counting = skill.OnCastingEvent().Subscribe([&] { ++casts; });
    Seconds(0.1f);
    EXPECT_EQ(casts, 0) << "still in its starting delay";
    // Now 1.1 s in: the 0.2 s delay is over and the first cast was made, while the 2 s cooldown
    // still holds back the second.
    Seconds(1.f);
    EXPECT_EQ(casts, 1);
    addon->SetEnabled(false);
    addon->SetEnabled(true);  // the delay runs again; the use count does not
    // Long enough for the new delay and the rest of the first cooldown, so the second cast falls
    // inside it.
    Seconds(3.f);
    EXPECT_EQ(casts, 2);
    // A count that restarted on enable would read 1 here, as only the second cast came after it.
    EXPECT_EQ(addon->UseCount(), 2);
}

TEST_F(SkillTriggerAddonsTest, SwapSkillOnCastingSwapsOnAboutHalfAndUndoesEachSwapAfterItsSkillRan) {
    SwapSkillOnCasting* addon = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}}, [&](Host::GameObject& root) {
        addon = &AddOn<SwapSkillOnCasting>(root, 1);
        SetField(root, *addon, "_targetSkill", "Skill0");
        addon->SetChance(0.5f);
    });
    ProbeSkill& target = c.Skill(0);
    ProbeSkill& swapped = c.Skill(1);
    // A fixed seed makes the 200 rolls the same on each run.
    Host::Random::InitState(7);
    int swaps = 0;
    constexpr int kCasts = 200;
    for (int i = 0; i < kCasts; ++i) {
        // The roll is made on the target's cast, and its result is read once the target has
        // finished.
        target.Cast();
        target.Finish();
        target.ResetCooldown();
        // Without a swap the target must still own id 0, and there is no loan to undo, so the rest
        // of the round is skipped.
        if (!addon->Swapped()) {
            EXPECT_EQ(c.skills->GetSkillById(0), &target);
            continue;
        }
        ++swaps;
        EXPECT_EQ(c.skills->GetSkillById(0), &swapped) << "the next request for id 0 gets this skill";
        swapped.Cast();
        if (i % 2 == 0) swapped.Stop();  // a stopped execution undoes it as well
        else swapped.Finish();
        swapped.ResetCooldown();
        // Both slots are checked, since a half-undone swap could leave one skill under two ids.
        EXPECT_EQ(c.skills->GetSkillById(0), &target);
        EXPECT_EQ(c.skills->GetSkillById(1), &swapped);
    }
    // Half of 200 is 100 and the tolerance is 200 / 8 = 25, so 75 to 125 swaps pass.
    EXPECT_NEAR(swaps, kCasts / 2, kCasts / 8);
}

TEST_F(SkillTriggerAddonsTest, AMonsterKilledBetweenTheRollAndTheCastStartsItsNextLifeUnswapped) {
    SwapSkillOnCasting* addon = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}}, [&](Host::GameObject& root) {
        addon = &AddOn<SwapSkillOnCasting>(root, 1);
        SetField(root, *addon, "_targetSkill", "Skill0");
        // A certain roll, so the loan is surely pending when the monster is taken away.
        addon->SetChance(1.f);
    });
    ProbeSkill& target = c.Skill(0);
    ProbeSkill& swapped = c.Skill(1);
    target.Cast();
    target.Finish();
    ASSERT_TRUE(addon->Swapped());
    // Killed before the lent slot was used: the pool takes it back and spawns it again.
    c.Object().SetActive(false);
    c.Object().SetActive(true);
    // Starts the new life after reactivation. By then the old loan must be gone and both skills
    // back under their own ids.
    c->InitializeActor(Framework::Combat::TeamModel::NullModel());
    EXPECT_FALSE(addon->Swapped());
    ASSERT_EQ(c.skills->GetSkillById(0), &target);
    // The slots are already in place, so an undo left over from the last life would swap them
    // wrongly at this exit.
    swapped.Cast();
    swapped.Finish();
    EXPECT_EQ(c.skills->GetSkillById(0), &target) << "the new life's first exit swaps nothing";
    EXPECT_EQ(c.skills->GetSkillById(1), &swapped);
}

TEST_F(SkillTriggerAddonsTest, CastOnHitAsksOnEveryThirdCountedHitOnItsOwnCaster) {
    CastOnHit* addon = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}}, [&](Host::GameObject& root) {
        addon = &AddOn<CastOnHit>(root, 1);
        SetField(root, *addon, "_skill", "Skill1");
        SetField(root, *addon, "_hitNumberPeriod", 3);
    });
    Caster other = MakeCaster({{0}}, [](Host::GameObject&) {}, {5.f, 0.f, 0.f}, "Other");
    int conhits = 0;
    Tallowpine::EventSystem::Subscription heard(Framework::Skills::Events::CounterHit,
                                                Host::Callback<Actor*, int>::Lambda(&conhits, 1, [&](Actor*, int) { ++conhits; }));
    int asked = 0;
    // Counts only requests for this add-on's skill, as the recast event carries whichever skill
    // was asked for.
    Tallowpine::EventSystem::Subscription recast(Framework::Skills::Events::Recast, RecastCallback::Lambda(&asked, 1, [&](int, BaseSkill* s) {
                                                     if (s == &c.Skill(1)) ++asked;
                                                 }));
    // With a period of 3, the third hit asks for the skill and restarts the counter, and the
    // fourth leaves it at 1.
    for (int i = 0; i < 4; ++i) SendHitTag(&*other, &*c, 0);
    SendHitTag(&*c, &*other, 0);  // hits on others never count
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(conhits, 1);
    EXPECT_EQ(addon->HitCounter(), 1);
    c.Skill(1).Cast();  // cooling or executing: it cannot cast, so hits are not counted
    // Counted, these five would take the counter from 1 to 6 and ask twice more. It has to stay at
    // 1.
    for (int i = 0; i < 5; ++i) SendHitTag(&*other, &*c, 0);
    EXPECT_EQ(addon->HitCounter(), 1);
}

TEST_F(SkillTriggerAddonsTest, CastOnStatusSpendsItsUseOnTheFirstFrameAndLeavesTheReplacedIdAlone) {
    CastOnStatus* addon = nullptr;
    Caster c = MakeCaster({{0, 0, 5.f}, {1, 0, 5.f}}, [&](Host::GameObject& root) {
        addon = &AddOn<CastOnStatus>(root, 1);
        SetField(root, *addon, "_statusType", "ChangeAllAttributes");
        SetField(root, *addon, "_originalSkill", "Skill0");
        SetField(root, *addon, "_limitUse", true);
    });
    ProbeSkill& replaced = c.Skill(0);
    ProbeSkill& skill = c.Skill(1);
    // Puts the add-on's skill on its 5 s cooldown first, so that the status finds it unable to
    // cast.
    skill.Cast();
    skill.Finish();  // cooling down from here on
    ASSERT_TRUE(skill.IsCooldowning());
    auto& status = MakeStatus<ChangeAllAttributes>("Mark", 10.f);
    ASSERT_NE(Add(*c, status, &*c), nullptr);
    EXPECT_TRUE(addon->Active());
    // The slot is lent as soon as the status is added, before a frame has run. The use is only
    // spent on the next frame.
    EXPECT_EQ(c.skills->GetSkillById(0), &skill) << "the replaced skill's slot is lent";
    Frames(1);
    EXPECT_EQ(addon->Count(), 1) << "the one use is spent even though the skill was cooling";
    EXPECT_FALSE(skill.IsExecuting());

    // Back to its bindings by the status's end, while the skill still executes: its own exit
    // afterwards must not swap once more.
    skill.ResetCooldown();
    skill.Cast();
    // Ends the status while the skill is still executing, so the slot goes back before the skill's
    // exit.
    c.statuses->ClearStatusesAtOnce(typeid(ChangeAllAttributes), true);
    EXPECT_FALSE(addon->Active());
    EXPECT_EQ(c.skills->GetSkillById(0), &replaced);
    skill.Stop();
    EXPECT_EQ(c.skills->GetSkillById(0), &replaced);
    EXPECT_EQ(c.skills->GetSkillById(1), &skill);
}

TEST_F(SkillTriggerAddonsTest, CastOneMoreTimeStartsTheCooldownAtTheEndOfItsWindow) {
    Caster c = MakeCaster({{0, 0, 5.f}}, [&](Host::GameObject& root) {
        auto& addon = AddOn<CastOneMoreTime>(root, 0);
        SetField(root, addon, "_skill", "Skill0");
        // The window is shorter than the skill's 5 s cooldown, so a cooldown begun at the first
        // cast would still be running at the end of it.
        SetField(root, addon, "_duration", 3.f);
    });
    ProbeSkill& skill = c.Skill(0);
    skill.Cast();
    EXPECT_FALSE(skill.IsCooldowning()) << "the first cast starts no cooldown";
    skill.Finish();
    // 2.9 s is just inside the 3 s window, and the 0.2 s below carries on to 3.1 s.
    Seconds(2.9f);
    EXPECT_FALSE(skill.IsCooldowning());
    EXPECT_TRUE(skill.CanCast()) << "a second cast is free in the window";
    Seconds(0.2f);
    EXPECT_TRUE(skill.IsCooldowning());
    // The timer counts up from the start of the cooldown. Begun at the window's end it reads about
    // 0.1 s, while one begun at the cast would read about 3.1 s.
    EXPECT_LT(skill.CooldownTimer(), 0.2f);
}

TEST_F(SkillTriggerAddonsTest, CastOnHealthThresholdFiresOncePerEnableInterruptingFirst) {
    CastOnHealthThreshold* addon = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}}, [&](Host::GameObject& root) {
        addon = &AddOn<CastOnHealthThreshold>(root, 1);
        SetField(root, *addon, "_percentage", 0.5f);
    });
    ProbeSkill& other = c.Skill(0);
    ProbeSkill& skill = c.Skill(1);
    // Keeps the other skill executing until something interrupts it.
    other.runFor = 1000;
    c.skills->CastSkillById(0);
    Frames(1);
    ASSERT_TRUE(other.IsExecuting());
    int fired = 0;
    Host::EventSubscription counting = addon->OnCastingEvent().Subscribe([&] { ++fired; });
    // 40 of 100 health is below the 0.5 threshold.
    c.health->SetCurrentHealth(40.f);
    Frames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(other.IsExecuting()) << "the other skill was interrupted";
    EXPECT_TRUE(skill.IsExecuting());
    skill.Finish();
    // Health is still at 40, so only the spent use keeps the add-on from firing again in these
    // frames.
    Frames(5);
    EXPECT_EQ(fired, 1) << "one use per enable";
    // Enabling gives the use back. Health never rose, so being below the threshold is enough and
    // no new drop is needed.
    addon->SetEnabled(false);
    addon->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(fired, 2);
}

TEST_F(SkillTriggerAddonsTest, TimersAndCastsLendSlotsCastAlongAndResetCooldowns) {
    AutoSwap* swap = nullptr;
    CastOnCountingAttack* counting = nullptr;
    // Skill 3 alone has a cooldown, the one that ResetCooldownOnCast clears in the last part.
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}, {2, 0, 0.f}, {3, 0, 5.f}}, [&](Host::GameObject& root) {
        swap = &AddOn<AutoSwap>(root, 1);
        SetField(root, *swap, "_targetSkill", "Skill0");
        swap->SetPeriod(1.f);
        counting = &AddOn<CastOnCountingAttack>(root, 2);
        SetField(root, *counting, "_countedSkill", "Skill0");
        SetField(root, *counting, "countAttack", 2);
        auto& along = AddOn<CastOnUsingSkill>(root, 3);
        SetField(root, along, "_skills", nlohmann::json::array({"Skill0"}));
        auto& reset = AddOn<ResetCooldownOnCast>(root, 0);
        SetField(root, reset, "_castSkill", "Skill0");
        SetField(root, reset, "_resetSkill", "Skill3");
        SetField(root, reset, "_chance", 1.f);
    });
    Framework::Skills::SkillEngine& engine = c.Engine();
    ProbeSkill& s0 = c.Skill(0);
    ProbeSkill& s1 = c.Skill(1);
    ProbeSkill& s2 = c.Skill(2);
    ProbeSkill& s3 = c.Skill(3);
    // AutoSwap: after its period the target's id casts this skill, until its execution ends.
    Seconds(1.1f);
    EXPECT_EQ(engine.GetSkillById(0), &s1);
    s1.Cast();
    s1.Stop();  // a stopped execution gives the slot back too
    EXPECT_EQ(engine.GetSkillById(0), &s0);
    EXPECT_EQ(engine.GetSkillById(1), &s1);
    // AutoSwap lends the same id 0 as the counting add-on, so it is switched off before that part
    // starts.
    swap->SetEnabled(false);

    // CastOnCountingAttack: the second request for id 0 lends the slot; ReswapSkill gives it back.
    engine.ForceCastSkillById(0);
    EXPECT_EQ(engine.GetSkillById(0), &s0);
    engine.ForceCastSkillById(0);
    // The first request only counted. The second reaches countAttack = 2 and lends the slot, which
    // takes effect for the request after it.
    EXPECT_EQ(engine.GetSkillById(0), &s2);
    EXPECT_EQ(engine.Queue().back(), &s0) << "the request being served still queues the counted skill";
    counting->ReswapSkill();
    EXPECT_EQ(engine.GetSkillById(0), &s0);
    // ReswapSkill must do nothing without a loan, or this call would put s2 back under id 0.
    counting->ReswapSkill();  // the second exit of a stopped chain: nothing lent, nothing given back
    EXPECT_EQ(engine.GetSkillById(0), &s0);
    EXPECT_EQ(engine.GetSkillById(2), &s2);
    engine.InterrupAllSkills();

    // CastOnUsingSkill asks for skill 3 when 0 is cast; ResetCooldownOnCast frees 3's cooldown.
    EXPECT_FALSE(s3.LockOtherSkill()) << "cleared at creation";
    s3.Cast();
    s3.Finish();
    ASSERT_TRUE(s3.IsCooldowning());
    // No frame passes between the check above and the one below, so the cooldown cannot have run
    // out by itself. With a chance of 1 the reset is certain.
    s0.Cast();
    EXPECT_FALSE(s3.IsCooldowning());
}

TEST_F(SkillTriggerAddonsTest, CastOnDealDamageAndIgnoreTaskOnStatusFollowTheirActorOnly) {
    CastOnDealDamage* onDamage = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}}, [&](Host::GameObject& root) {
        onDamage = &AddOn<CastOnDealDamage>(root, 1);
        auto& ignore = AddOn<IgnoreTaskOnStatus>(root, 0);
        Host::GameObject& step = Host::GameObject::Create("Step", &SkillObject(root, 0).transform());
        step.AddComponent<Tallowpine::TaskManagement::Task>();
        SetField(root, ignore, "_statusType", "ChangeAllAttributes");
        SetField(root, ignore, "_task", "Skill0/Step");
        SetField(root, ignore, "_listener", "");
    });
    Caster other = MakeCaster({{0}}, [](Host::GameObject&) {}, {5.f, 0.f, 0.f}, "Other");
    Framework::Damage::DamageSource source;
    const Framework::Damage::HitResult hit(true, false, false, false, false, false, false, 1.f,
                                           Framework::Damage::DamageType::PHYSICAL);
    // The attacker comes first and the defender second, so here the caster is the one being hit.
    Framework::Damage::SendDamageResult(*other, *c, source, hit);
    EXPECT_TRUE(c.Engine().Queue().empty()) << "the caster was the defender";
    Framework::Damage::SendDamageResult(*c, *other, source, hit);
    // No frame has run since the hit, so the request is still waiting in the queue, and it is the
    // only one.
    EXPECT_EQ(c.Engine().Queue(), (std::vector<BaseSkill*>{&c.Skill(1)}));

    auto* step = SkillObject(c.Object(), 0).transform().Find("Step")->gameObject().GetComponent<Tallowpine::TaskManagement::Task>();
    auto& mark = MakeStatus<ChangeAllAttributes>("Mark", 10.f);
    auto& plain = MakeStatus<Framework::Status::BaseStatus>("Plain", 10.f);
    // Two near misses: the right class on another actor, then another class on the right actor.
    // Neither may make the step ignored.
    Add(*other, mark, &*other);
    Add(*c, plain, &*c);
    EXPECT_FALSE(step->Ignore()) << "another actor's status, or another class";
    Add(*c, mark, &*c);
    EXPECT_TRUE(step->Ignore());
    // The step must run again once the status is gone, so the flag follows the status both ways.
    c.statuses->ClearStatusesAtOnce(typeid(ChangeAllAttributes), true);
    EXPECT_FALSE(step->Ignore());
}

}  // namespace
