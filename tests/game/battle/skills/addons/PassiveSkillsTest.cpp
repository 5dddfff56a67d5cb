// Passive skills: they cast themselves at the actor's start and after a positive cooldown, and
// lend attributes, damage effects, buffs and bullets while they execute.

#include <gtest/gtest.h>

#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/passives/PassiveSkills.h"
#include "game/battle/status/StatStatuses.h"
#include "game/core/stats/StatKey.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/skills/addons/AddonTestKit.h"

namespace {

using namespace AddonTestKit;
using namespace Framework::Skill;
using Framework::Skills::SkillDamageDealer;
using Framework::Status::ChangeAllAttributes;

// Each test builds a caster whose setup callback hangs one passive below the actor's root and
// fills its serialized fields with SetField. No test casts the passive by hand: advancing frames
// lets it cast itself, and the test then reads what it lent to the stats, statuses, damage dealers
// or bullet steps. Probe skills are cast and finished directly where a passive reacts to other
// skills. Fields that point at other objects hold names such as "Skill0", so those objects are
// created in the same callback.
class PassiveSkillsTest : public AddonTest {
protected:
    // The default id 5 stays clear of the probe ids 0 and 1 used in this suite. The zero cooldown
    // leaves only the cast at the start, so a test that wants repeated casts must set a positive
    // cooldown on the returned passive.
    template <class P> static P& AddPassive(Host::GameObject& root, const char* name = "Passive", int id = 5) {
        auto& passive = Host::GameObject::Create(name, &root.transform()).AddComponent<P>();
        passive.SetId(id);
        passive.SetCooldown(0.f);
        return passive;
    }
    // This is the Hp attribute with its modifiers applied, not the health left, which is read from
    // c.health.
    static float Hp(const Caster& c) { return c->Stats().GetValue(Framework::Attributes::StatKeys::Hp, 0.f); }
    // A hit of `damage` from `attacker` through the defender's calculator.
    static void Hit(Actor& attacker, Actor& defender, float damage) {
        Framework::Damage::DamageDealer dealer;
        dealer.DamageSource().SetValue(damage);
        dealer.DamageSource().Type = Framework::Damage::DamageType::RAW;
        dealer.DealDamage(attacker, defender);
    }
};

TEST_F(PassiveSkillsTest, PassiveAttributeKeepsBothModifiersFromTheStartUntilStop) {
    PassiveAttribute* passive = nullptr;
    Caster c = MakeCaster({{0}}, [&](Host::GameObject& root) {
        passive = &AddPassive<PassiveAttribute>(root);
        SetField(root, *passive, "_mods",
                 nlohmann::json::array({{{"_attributeName", "Hp"}, {"_modifier", {{"_value", 20}, {"_type", 0}}}},
                                        {{"_attributeName", "Hp"}, {"_modifier", {{"_value", 0.5}, {"_type", 1}}}}}));
    });
    EXPECT_TRUE(passive->IsPassive());
    EXPECT_FALSE(passive->LockOtherSkill());
    EXPECT_TRUE(c.skills->ActiveSkills().size() == 1) << "only the probe skill can be chosen";
    Frames(1);
    EXPECT_TRUE(passive->IsExecuting());
    // The flat 20 is added before the percentage multiplies: (100 + 20) * 1.5 = 180. The other
    // order would give 100 * 1.5 + 20 = 170.
    EXPECT_FLOAT_EQ(Hp(c), (100.f + 20.f) * 1.5f);
    EXPECT_FALSE(c.skills->IsBusy()) << "an executing passive keeps nobody waiting";
    passive->Stop();
    // Both modifiers must come off together. A leftover flat one would read 120 and a leftover
    // percentage 150.
    EXPECT_FLOAT_EQ(Hp(c), 100.f);
}

TEST_F(PassiveSkillsTest, ApplyStatusPassiveGivesItsCasterItsStatusAtStartEvenWhenImmune) {
    // The passive's field names its status by template key, so the key is registered before the
    // caster is built.
    Host::TemplateRegistry::Register("test/Calm", [](Host::GameObject& root) { root.AddComponent<ChangeAllAttributes>().SetDuration(5.f); });
    ApplyStatusPassive* passive = nullptr;
    Caster c = MakeCaster({{0}}, [&](Host::GameObject& root) {
        passive = &AddPassive<ApplyStatusPassive>(root);
        SetField(root, *passive, "_status", "test/Calm");
    });
    // Immunity has to be in place before the first frame, because the passive applies its status
    // at the start. Set later, it would prove nothing about forcing.
    c.statuses->SetImmune(typeid(ChangeAllAttributes), true);
    Frames(1);
    EXPECT_TRUE(passive->IsExecuting());
    EXPECT_EQ(c.statuses->CountStatus(typeid(ChangeAllAttributes), c.actor), 1) << "forced, with the caster as source";
}

TEST_F(PassiveSkillsTest, DamageEffectPassiveAddsItsEffectAtStartAndEveryCooldownOneCopyPerDealer) {
    DamageEffectPassive* passive = nullptr;
    SkillDamageDealer* dealer = nullptr;
    Framework::Damage::DamageHurtEffect* effect = nullptr;
    MakeCaster({{0}}, [&](Host::GameObject& root) {
        dealer = &SkillObject(root, 0).AddComponent<SkillDamageDealer>();
        effect = &SkillObject(root, 0).AddComponent<Framework::Damage::DamageHurtEffect>();
        passive = &AddPassive<DamageEffectPassive>(root);
        // Replaces the helper's zero cooldown, so the passive casts again every 10 s.
        passive->SetCooldown(10.f);
        // Dealer and effect sit on the same object, which is why both fields name "Skill0".
        SetField(root, *passive, "_damageDealers", nlohmann::json::array({"Skill0"}));
        SetField(root, *passive, "_damageEffect", "Skill0");
    });
    Frames(1);
    ASSERT_EQ(dealer->DamageDealer().Effects().size(), 1u);
    EXPECT_FALSE(passive->IsExecuting()) << "it ends its own execution";
    // Taking the effect off by hand makes the second cast visible. With the first copy still
    // there, the dealer would look the same before and after it.
    dealer->DamageDealer().RemoveEffect(*effect);
    Seconds(9.8f);
    EXPECT_TRUE(dealer->DamageDealer().Effects().empty());
    // The first cast came at the start, so 9.8 s is just short of the 10 s cooldown and 10.2 s is
    // just past it.
    Seconds(0.4f);
    EXPECT_EQ(dealer->DamageDealer().Effects().size(), 1u) << "cast again when the cooldown ran out";
    // About 20.2 s in, a third cast has happened with the effect still on the dealer. Adding
    // without looking for an existing copy would give 2.
    Seconds(10.f);
    EXPECT_EQ(dealer->DamageDealer().Effects().size(), 1u) << "a dealer keeps one copy";
}

TEST_F(PassiveSkillsTest, BuffByEnemyNumberTurnsOnOnceTheSecondEnemyIsExactlyAtTheRadius) {
    BuffByEnemyNumber* passive = nullptr;
    Caster c = MakeCaster({{0}}, [&](Host::GameObject& root) {
        passive = &AddPassive<BuffByEnemyNumber>(root);
        SetField(root, *passive, "_minEnemyNumber", 2);
        SetField(root, *passive, "_radius", 3.f);
        SetField(root, *passive, "_buffData", {{"_attributeName", "Hp"}, {"_modifier", {{"_value", 50}, {"_type", 0}}}});
    });
    Caster near = MakeCaster({{0}}, [](Host::GameObject&) {}, {2.f, 0.f, 0.f}, "Near");
    Caster far = MakeCaster({{0}}, [](Host::GameObject&) {}, {3.5f, 0.f, 0.f}, "Far");
    auto& team = *Framework::Combat::TeamModel::NullModel();
    team.AddEnemy(*near);
    team.AddEnemy(*far);
    // Several 0.1 s checks pass here with only the enemy at 2 in range, one short of the two
    // required.
    Seconds(0.5f);
    EXPECT_FALSE(passive->ActiveBuff());
    // Exactly the radius of 3, which counts as inside.
    far->transform().SetPosition({3.f, 0.f, 0.f});
    Frames(1);
    EXPECT_FALSE(passive->ActiveBuff()) << "only at the next 0.1 s check";
    // Slightly longer than one check period, so at least one check falls in it wherever the period
    // stood.
    Seconds(0.12f);
    EXPECT_TRUE(passive->ActiveBuff());
    EXPECT_FLOAT_EQ(Hp(c), 150.f);
    // Just outside the radius. The count falls back to one and the next check takes the 50 off
    // again.
    far->transform().SetPosition({3.01f, 0.f, 0.f});
    Seconds(0.12f);
    EXPECT_FALSE(passive->ActiveBuff());
    EXPECT_FLOAT_EQ(Hp(c), 100.f);
}

TEST_F(PassiveSkillsTest, BuffOnNotReceiveDamageWaitsForQuietTimeAndAHitRestartsIt) {
    Host::TemplateRegistry::Register("test/Calm", [](Host::GameObject& root) { root.AddComponent<ChangeAllAttributes>().SetDuration(1.f); });
    BuffOnNotReceiveDamage* passive = nullptr;
    Caster c = MakeCaster({{0}}, [&](Host::GameObject& root) {
        passive = &AddPassive<BuffOnNotReceiveDamage>(root);
        SetField(root, *passive, "_statusTemplate", "test/Calm");
        SetField(root, *passive, "_duration", 4.f);
    });
    Caster enemy = MakeCaster({{0}}, [](Host::GameObject&) {}, {2.f, 0.f, 0.f}, "Enemy");
    const auto calm = [&] { return c.statuses->CountStatus(typeid(ChangeAllAttributes)); };
    // The clock starts with the passive's own execution, so 3.9 s is just short of the 4 s wait
    // and the next step reaches 4.1 s.
    Seconds(3.9f);
    EXPECT_EQ(calm(), 0);
    Seconds(0.2f);
    EXPECT_EQ(calm(), 1) << "4 s into its execution";
    EXPECT_TRUE(passive->Active());
    Seconds(1.1f);  // the status ran out: the wait starts again
    EXPECT_EQ(calm(), 0);
    EXPECT_FALSE(passive->Active());
    // The status ended at about 5 s, so the new wait would be over at about 9 s. The hit comes at
    // about 7.2 s and moves that to about 11.2 s.
    Seconds(2.f);
    Hit(*enemy, *c, 5.f);  // health damage restarts the quiet time
    // Any loss will do, so the check holds whatever the calculator makes of the 5 damage.
    EXPECT_LT(c.health->CurrentHealth(), 100.f);
    // Now at about 10.2 s, past the 9 s at which an undisturbed wait would have ended. The next
    // step reaches 11.4 s.
    Seconds(3.f);
    EXPECT_EQ(calm(), 0);
    Seconds(1.2f);
    EXPECT_EQ(calm(), 1);
}

TEST_F(PassiveSkillsTest, ApplyDamageEffectAfterUsingSkillArmsTheNextTwoExecutionsOnly) {
    ApplyDamageEffectAfterUsingSkill* passive = nullptr;
    SkillDamageDealer* dealer = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}}, [&](Host::GameObject& root) {
        dealer = &SkillObject(root, 1).AddComponent<SkillDamageDealer>();
        SkillObject(root, 1).AddComponent<Framework::Damage::DamageHurtEffect>();
        passive = &AddPassive<ApplyDamageEffectAfterUsingSkill>(root);
        SetField(root, *passive, "_monitorSkills", nlohmann::json::array({"Skill0"}));
        SetField(root, *passive, "_appliedSkill", "Skill1");
        SetField(root, *passive, "_damageEffect", "Skill1");
        SetField(root, *passive, "_appliedDamageDealer", "Skill1");
        SetField(root, *passive, "_numberOfUse", 2);
    });
    // The passive has to run its own first cast before the monitored casts below.
    Frames(1);
    const auto armed = [&] { return dealer->DamageDealer().Effects().size() == 1; };
    ProbeSkill& applied = c.Skill(1);
    // Runs the applied skill once and reports whether the effect was on the dealer during it. The
    // look comes between Cast and Finish because an exit can spend the last use, and the reset
    // lets the next run cast at once.
    const auto run = [&] {
        applied.Cast();
        const bool had = armed();
        applied.Finish();
        applied.ResetCooldown();
        return had;
    };
    EXPECT_FALSE(run()) << "nothing monitored was cast yet";
    ProbeSkill& monitored = c.Skill(0);
    monitored.Cast();
    monitored.Finish();
    monitored.ResetCooldown();
    EXPECT_TRUE(run());
    monitored.Cast();  // while boosted, further monitored casts change nothing
    monitored.Finish();
    EXPECT_TRUE(run());
    // Had the monitored cast in between refilled the count to two, this run would still be armed.
    EXPECT_FALSE(run()) << "the third execution is plain again";
    // A stopped multi-task execution raises its exit twice, and is still one use.
    monitored.ResetCooldown();
    monitored.Cast();
    monitored.Finish();
    applied.Cast();
    // Raises the exit once by hand, and Finish raises it again. Counting each exit would spend
    // both uses here and leave the dealer unarmed.
    applied.OnExitEvent().Invoke();
    applied.Finish();
    applied.ResetCooldown();
    EXPECT_TRUE(armed()) << "one of two uses spent";
    EXPECT_TRUE(run());
    EXPECT_FALSE(run());
}

// A ranged step's bullet count and combo-hit event, as the passive finds them below its target.
class FakeBulletStep : public Host::Behaviour,
                       public Framework::Skills::IBulletNumberChangable,
                       public Framework::Skills::IComboEvent {
public:
    // The authored count that the passive must restore, distinct from the 7 it sets.
    int bullets = 3;
    Host::AuthoredEvent<> comboHit;
    int BulletNumber() const override { return bullets; }
    void SetBulletNumber(int number) override { bullets = number; }
    Host::AuthoredEvent<>& EndPerComboHitEvent() override { return comboHit; }
};

TEST_F(PassiveSkillsTest, IncreaseBulletNumberPassiveSetsBulletsOnEveryCastUntilTheTargetEndsOrAComboHitEnds) {
    IncreaseBulletNumberPassive* passive = nullptr;
    FakeBulletStep* step = nullptr;
    Caster c = MakeCaster({{0, 0, 0.f}, {1, 0, 0.f}}, [&](Host::GameObject& root) {
        // The step is a child of the skill object, so the passive must search below its target and
        // not only on it.
        step = &Host::GameObject::Create("Shot", &SkillObject(root, 0).transform()).AddComponent<FakeBulletStep>();
        passive = &AddPassive<IncreaseBulletNumberPassive>(root);
        SetField(root, *passive, "_targetSkill", "Skill0");
        SetField(root, *passive, "_bulletNumber", 7);
        passive->SetChance(1.f);
    });
    Frames(1);
    EXPECT_EQ(step->bullets, 7) << "its own self-cast rolls too";
    // The count is already 7 when this cast sets it again. A passive that remembered the current
    // count on each cast would now store 7 and restore the wrong number.
    c.Skill(0).Cast();
    c.Skill(0).Finish();
    EXPECT_EQ(step->bullets, 3) << "restored at the end of the target's execution";
    c.Skill(1).Cast();  // any skill of that caster
    EXPECT_EQ(step->bullets, 7);
    // Skill 1 is still executing and the target is not, so only the combo event can bring the
    // count back.
    step->comboHit.Invoke();
    EXPECT_EQ(step->bullets, 3) << "and after each combo hit";
}

}  // namespace
