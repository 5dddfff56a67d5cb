// Stat buffs that follow a condition on monsters of the gameplay teams: health lost in steps,
// health floors, low allies, time without a critical hit, kills in a row, and cooldowns cut by
// kills.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/battle/skills/monster/ConditionalBuffs.h"
#include "game/core/CombatEvents.h"
#include "game/core/CritEvent.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using namespace Framework::Skills;
using Framework::Damage::DamageSource;
using Framework::Damage::HitResult;
using Tallowpine::EventSystem::Messenger;
namespace Keys = Framework::Attributes::StatKeys;

// Each test puts a caster with known stats on a gameplay team, adds one buff skill from JSON and
// casts it by hand. It then changes health or broadcasts a combat event, and reads both the
// modifier's value and whether that modifier is on the stat, which are separate things. Health
// conditions are read after a frame has run, while kills and critical hits show their result as
// soon as the broadcast returns.
class ConditionalBuffsTest : public MonsterSkillTest {
protected:
    // Adds the stats that the modifiers in these tests name. A test that buffs another stat has to
    // add it first.
    Monster Caster() {
        Monster m = Member(MonsterTeamId, {}, "Caster");
        m->Stats().AddStat(Keys::Damage, 10.f, 0.f, 1e9f);
        m->Stats().AddStat(Keys::Armor, 10.f, 0.f, 1e9f);
        m->Stats().AddStat(Keys::CritChance, 0.1f, 0.f, 1e9f);
        SetHealth(m, 1.f);
        return m;
    }
    // The maximum is set first, so the share is always of 100: 0.45 gives 45.
    static void SetHealth(Monster& m, float share) {
        m.health->SetMaxHealth(100.f);
        m.health->SetCurrentHealth(100.f * share);
    }
    static nlohmann::json Mod(const char* stat, float value) {
        return {{"_attributeName", stat}, {"_modifier", {{"_value", value}, {"_type", "PercentAdd"}}}};
    }
    // Asks for this very modifier and not for a value, so another modifier on the same stat does
    // not count.
    static bool On(const Monster& m, const Framework::Attributes::ModifierData& data) {
        return m->Stats().HasModifier(data.AttributeKey(), data.Modifier());
    }
    // Only broadcasts the event. The victim's health is untouched, so one victim can be killed
    // many times in a row.
    static void Kill(Actor* killer, Actor* killed) {
        DamageSource source;
        Messenger::Broadcast<Actor*, Actor*, DamageSource&, HitResult>(Framework::Damage::Events::KilledBy, killer, killed, source,
                                                                      HitResult());
    }
};

TEST_F(ConditionalBuffsTest, HealthLostStepsFromTheCastAndFullHealthGivesNothing) {
    Monster caster = Caster();
    auto& buff = AddSkill<BuffByHealthLost>(caster, {{"_mod", Mod("Damage", 0.7f)}, {"_percentBuffAdd", 0.1f}, {"_healthPercentStep", 0.1f}});
    SetHealth(caster, 0.5f);
    buff.Cast();
    Frames(1);
    const auto& mod = buff.Mod();
    EXPECT_TRUE(On(caster, mod));
    // Half the health was already gone at the cast, and the configured 0.7 stays until the step
    // changes, instead of 5 * 0.1 = 0.5.
    EXPECT_FLOAT_EQ(mod.Modifier()->Value(), 0.7f);
    SetHealth(caster, 0.45f);  // still the fifth step
    Frames(1);
    EXPECT_FLOAT_EQ(mod.Modifier()->Value(), 0.7f);
    // 0.65 lost over steps of 0.1 is 6.5, so step 6, and 6 * 0.1 = 0.6 replaces the 0.7. The
    // shares used here lie mid-step, away from rounding at a boundary.
    SetHealth(caster, 0.35f);
    Frames(1);
    EXPECT_EQ(buff.CurrentStep(), 6);
    EXPECT_NEAR(buff.PercentBuffAdd(), 0.6f, 1e-5);
    EXPECT_NEAR(mod.Modifier()->Value(), 0.6f, 1e-5);
    SetHealth(caster, 1.f);
    Frames(1);
    EXPECT_FLOAT_EQ(mod.Modifier()->Value(), 0.f);
    buff.Stop();
    EXPECT_FALSE(On(caster, mod));
}

TEST_F(ConditionalBuffsTest, AHealthStepOfZeroIsReportedAndNeverSteps) {
    Monster caster = Caster();
    auto& buff = AddSkill<BuffByHealthLost>(caster, {{"_mod", Mod("Damage", 0.7f)}, {"_percentBuffAdd", 0.1f}, {"_healthPercentStep", 0.f}});
    buff.Cast();
    SetHealth(caster, 0.2f);
    Frames(2);
    // With a step of zero there is nothing to divide the lost health by, so the configured value
    // stays although 80 percent is gone.
    EXPECT_FLOAT_EQ(buff.Mod().Modifier()->Value(), 0.7f);
}

TEST_F(ConditionalBuffsTest, HealthFloorsSwitchTheirOwnModifiersAndAStopTakesThemAllOff) {
    Monster caster = Caster();
    auto& buff = AddSkill<BuffOnHealthThreshold>(
        caster, {{"_buffThresholds", {{{"_healthThreshold", 0.5f}, {"_modData", Mod("Damage", 0.2f)}},
                                      {{"_healthThreshold", 0.25f}, {"_modData", Mod("Armor", 0.3f)}}}}});
    const auto& first = buff.BuffThresholds()[0].ModData();
    const auto& second = buff.BuffThresholds()[1].ModData();
    buff.Cast();
    // Below both floors, 0.5 and 0.25. The 0.3 that follows is above the second only, so just that
    // modifier comes off.
    SetHealth(caster, 0.2f);
    Frames(1);
    EXPECT_TRUE(On(caster, first));
    EXPECT_TRUE(On(caster, second));
    SetHealth(caster, 0.3f);
    Frames(1);
    EXPECT_TRUE(On(caster, first));
    EXPECT_FALSE(On(caster, second));
    buff.Stop();
    EXPECT_FALSE(On(caster, first));
    // Stop has to clear this flag as well as the modifier. Left set, the next cast would take the
    // buff for already applied.
    EXPECT_FALSE(buff.BuffThresholds()[0].Active);
    buff.ResetCooldown();
    buff.Cast();
    Frames(1);
    EXPECT_TRUE(On(caster, first));
    // Exactly one, so stopping and casting again did not stack a second copy.
    EXPECT_EQ(caster->Stats().CountModifierFromSource(Keys::Damage, &buff), 1);
}

TEST_F(ConditionalBuffsTest, LowAlliesScaleTheModifiersAndTheyComeOffWhenAllRecover) {
    Monster caster = Caster();
    Monster a = Member(MonsterTeamId, {1.f, 0.f, 0.f}, "A");
    Monster b = Member(MonsterTeamId, {2.f, 0.f, 0.f}, "B");
    SetHealth(a, 1.f);
    SetHealth(b, 1.f);
    auto& buff = AddSkill<BuffOnAlliesHealthThreshold>(caster, {{"_allyHealthThreshold", 0.3f}, {"_modData", {Mod("Damage", 0.2f)}}});
    const auto& mod = buff.ModifierData()[0];
    buff.Cast();
    Frames(1);
    EXPECT_FALSE(On(caster, mod));
    // The second round shows that the modifiers go on again after coming off, and that scaling
    // starts from the configured 0.2 and not from the last value.
    for (int round = 0; round < 2; ++round) {
        // Exactly at the threshold counts as low. With both allies low the value is 2 * 0.2 = 0.4,
        // and with one it is 0.2.
        SetHealth(a, 0.3f);
        SetHealth(b, 0.1f);
        Frames(1);
        EXPECT_TRUE(On(caster, mod));
        EXPECT_NEAR(mod.Modifier()->Value(), 0.4f, 1e-5);
        SetHealth(b, 1.f);
        Frames(1);
        EXPECT_NEAR(mod.Modifier()->Value(), 0.2f, 1e-5);
        SetHealth(a, 1.f);
        Frames(1);
        EXPECT_FALSE(On(caster, mod));
    }
}

TEST_F(ConditionalBuffsTest, CritChanceGrowsEverySecondFromOneStepAndTheCastersCritResetsIt) {
    Monster caster = Caster();
    Monster other = Member(PlayerTeamId, {1.f, 0.f, 0.f}, "Other");
    auto& buff = AddSkill<IncreaseCritRateOvertime>(caster, {{"_buffPercentagePerSec", 0.05f}});
    buff.Cast();
    const auto& mod = buff.Modifier();
    ASSERT_NE(mod, nullptr);
    EXPECT_TRUE(caster->Stats().HasModifier(Keys::CritChance, mod));
    EXPECT_FLOAT_EQ(mod->Value(), 0.05f);
    // Just over a second of frames, so one more step: 0.05 + 0.05 = 0.1.
    Frames(61);
    EXPECT_NEAR(mod->Value(), 0.1f, 1e-5);
    // The caster is the one struck here, so its bonus must not reset.
    Messenger::Broadcast<Actor*, Actor*>(Framework::Damage::Events::Crit, other.actor, caster.actor);
    EXPECT_NEAR(mod->Value(), 0.1f, 1e-5);
    Messenger::Broadcast<Actor*, Actor*>(Framework::Damage::Events::Crit, caster.actor, other.actor);
    // The reset goes to 0 and not to the starting 0.05, which is why one more second gives only
    // 0.05.
    EXPECT_FLOAT_EQ(mod->Value(), 0.f);
    Frames(61);
    EXPECT_NEAR(mod->Value(), 0.05f, 1e-5);
}

TEST_F(ConditionalBuffsTest, KillStacksStopAtTheCapAndFallTogetherADurationAfterTheLastCounted) {
    Monster caster = Caster();
    Monster victim = Member(PlayerTeamId, {1.f, 0.f, 0.f}, "Victim");
    auto& buff = AddSkill<StackableBuffOnKill>(caster, {{"_duration", 1.f}, {"_buffPercentage", 0.01f}, {"_buffData", Mod("Damage", 0.f)}});
    buff.Cast();
    const auto& mod = buff.BuffData();
    EXPECT_TRUE(On(caster, mod));
    Kill(victim.actor, caster.actor);  // not the caster's kill
    EXPECT_EQ(buff.CurrentStack(), 0);
    // Reaches the cap of 20 stacks, worth 20 * 0.01 = 0.2.
    for (int i = 0; i < 20; ++i) Kill(caster.actor, victim.actor);
    EXPECT_EQ(buff.CurrentStack(), 20);
    Frames(30);
    Kill(caster.actor, victim.actor);  // the 21st neither counts nor refreshes
    EXPECT_EQ(buff.CurrentStack(), 20);
    EXPECT_NEAR(mod.Modifier()->Value(), 0.2f, 1e-5);
    // 59 frames after the last counted kill, just under the 1 s duration. Two more pass it and all
    // stacks drop at once. Had the 21st kill refreshed the time, they would last until about frame
    // 90.
    Frames(29);
    EXPECT_EQ(buff.CurrentStack(), 20);
    Frames(2);
    EXPECT_EQ(buff.CurrentStack(), 0);
    EXPECT_FLOAT_EQ(mod.Modifier()->Value(), 0.f);
    // Gives Stop a stack to clear, so the count is checked as well as the modifier.
    Kill(caster.actor, victim.actor);
    buff.Stop();
    EXPECT_EQ(buff.CurrentStack(), 0);
    EXPECT_FALSE(On(caster, mod));
}

TEST_F(ConditionalBuffsTest, KillsCutRunningCooldownsOnlyAndOnlyOfVictimsWithTheRequiredStatus) {
    Monster caster = Caster();
    Monster victim = Member(PlayerTeamId, {1.f, 0.f, 0.f}, "Victim");
    BaseSkill& cooling = *caster.Skill(0);
    BaseSkill& idle = *caster.Skill(1);
    cooling.SetCooldown(10.f);
    idle.SetCooldown(10.f);
    // The reduction of 12 is larger than the 10 s cooldown, so one counted kill covers all that is
    // left.
    auto& cut = AddSkill<ReduceCooldownOnKill>(caster, {{"_reduction", 12.f}, {"_skills", {"Skill0", "Skill1"}}, {"_requiredStatus", "NullStatus"}});
    cooling.StartCooldown();
    Frames(1);
    Kill(caster.actor, victim.actor);  // no mark on the victim
    EXPECT_TRUE(cooling.IsCooldowning());
    Host::GameObject* mark = Host::TemplateRegistry::Get("test/Mark").get();
    ASSERT_NE(victim->StatusEngine().AddStatus(caster.actor, *mark, false).get(), nullptr);
    Kill(caster.actor, victim.actor);
    EXPECT_TRUE(cooling.IsCooldowning());  // ends on its own next tick
    EXPECT_FALSE(idle.IsCooldowning());
    // The idle skill is listed too, but a cut must not move the timer of a cooldown that is not
    // running.
    EXPECT_FLOAT_EQ(idle.CooldownTimer(), 0.f);
    Frames(1);
    EXPECT_FALSE(cooling.IsCooldowning());
    (void)cut;
}

}  // namespace
