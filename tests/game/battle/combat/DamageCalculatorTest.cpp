/*
 * Checks the damage, result and events of single hits, run through a DamageDealer and the
 * defender's calculator. The tests set stats, tags or flags on a fresh hero and monster with 1000
 * health, deal hits and compare the HitResult, the health left and the order of the events heard.
 * The Hit helper divides the wanted damage by the coming random factor, so the expected values are
 * plain arithmetic. Dealer settings and actor stats stay from one hit to the next within a test,
 * so the order of its steps matters.
 */
#include "tests/game/battle/combat/CombatFixture.h"

#include <memory>

#include "framework/stat/StatModifier.h"
#include "game/core/CritEvent.h"

namespace {

using namespace CombatTest;
using namespace Framework::Damage;
namespace Keys = Framework::Attributes::StatKeys;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

class DamageCalculatorTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        hero = &MakeActor("Hero", 1000);
        monster = &MakeActor("Monster", 1000);
        // Evasion and hurt rolls off, so the random factor is the hit's first draw.
        dealer.DamageSource().CannotEvade = true;
        dealer.DamageSource().CannotHurt = true;
    }
    // A hit whose damage after the random factor is `afterFactor`.
    HitResult Hit(float afterFactor, Actor& attacker, Actor& defender) {
        // NextFactor has to be read right before the hit, because a draw in between would make the
        // hit use another factor. With a factor of, say, 0.8, a wanted 10 is set as 12.5, and 12.5
        // x 0.8 is 10 again. SetValue replaces the value of the hit before, so hits don't add up.
        dealer.DamageSource().SetValue(afterFactor / NextFactor());
        return dealer.DealDamage(attacker, defender);
    }
    float Hp(Actor& a) const { return a.Health().CurrentHealth(); }

    // Pointers, as the actors are made in SetUp, after the fixture's constructor has run; a
    // reference member could not wait for that.
    Actor* hero = nullptr;
    Actor* monster = nullptr;
    DamageDealer dealer;
};

TEST_F(DamageCalculatorTest, ArmorHalvesTenAgainstAHundred) {
    // The share armor takes is armor / (armor + 10 x damage): 100 / (100 + 10 x 10) = 0.5, so 10
    // becomes 5. It shrinks as the hit grows, so the expected numbers belong to this damage alone.
    Stat(*monster, Keys::Armor, 100);
    const HitResult result = Hit(10, *hero, *monster);
    EXPECT_TRUE(result.Success());
    EXPECT_NEAR(result.Damage(), 5, 1e-4);
    EXPECT_NEAR(Hp(*monster), 995, 1e-3);
}

TEST_F(DamageCalculatorTest, ABlockTakesItsShareBeforeArmorYetDamageLands) {
    Stat(*monster, Keys::BlockChance, 1);
    Stat(*monster, Keys::BlockReduction, 0.5f);
    HitResult result = Hit(100, *hero, *monster);
    EXPECT_TRUE(result.Block());
    // A block is a result of its own: damage lands, yet Success is false.
    EXPECT_FALSE(result.Success());
    EXPECT_NEAR(result.Damage(), 50, 1e-3);
    // Armor sees the 50 that the block leaves. In the other order the 100 would lose 500 / 1500 to
    // armor and then half to the block, ending at 33.3 instead of 25.
    Stat(*monster, Keys::Armor, 500);  // x = 50: 50 x (1 - 500 / 1000)
    result = Hit(100, *hero, *monster);
    EXPECT_NEAR(result.Damage(), 25, 1e-3);
}

TEST_F(DamageCalculatorTest, ReflectionHitsTheAttackerFirstWithAReflectHit) {
    Stat(*monster, Keys::ReflectDmgPercentage, 0.2f);
    HitEvents events;
    Hit(100, *hero, *monster);
    // ASSERT, because the lines below index seen up to 3. The reflected hit runs whole inside the
    // original one: it starts after the first begincal and sends its result before the original
    // result.
    ASSERT_EQ(events.Names(), (std::vector<std::string>{"begincal", "begincal", "damresult", "damresult"}));
    const HitEvent& back = events.seen[2];
    EXPECT_EQ(back.attacker, monster);
    EXPECT_EQ(back.defender, hero);
    EXPECT_EQ(back.method, MethodType::REFLECT);
    // 20% of the 100 dealt. This is the source value of the reflected hit, which goes through a
    // calculation of its own, so the hero's loss below is not pinned to 20.
    EXPECT_NEAR(back.sourceValue, 20, 1e-3);
    EXPECT_LT(Hp(*hero), 1000);
    EXPECT_EQ(events.seen[3].defender, monster);
}

TEST_F(DamageCalculatorTest, FloorsOfEachDamageType) {
    // Physical 0 on 0 armor: the armor formula has no value there; the floor gives 1.
    EXPECT_EQ(Hit(0, *hero, *monster).Damage(), 1);
    dealer.DamageSource().Type = DamageType::MAGIC;
    // 0.5 lies under the magic floor of 2 and is raised to it.
    EXPECT_EQ(Hit(0.5f, *hero, *monster).Damage(), 2);
    dealer.DamageSource().Type = DamageType::RAW;
    const float before = Hp(*monster);
    // Raw damage has no floor: 0 stays 0 and the health is untouched.
    EXPECT_EQ(Hit(0, *hero, *monster).Damage(), 0);
    EXPECT_EQ(Hp(*monster), before);

    // A full reduction takes the magic hit to 0, under its floor of 2, so the floor is not applied
    // again after the reduction. The hit still counts as a success.
    Stat(*monster, Keys::DmgReduction, 1);
    dealer.DamageSource().Type = DamageType::MAGIC;
    const HitResult result = Hit(50, *hero, *monster);
    EXPECT_TRUE(result.Success());
    EXPECT_EQ(result.Damage(), 0);
    EXPECT_EQ(Hp(*monster), before);
}

TEST_F(DamageCalculatorTest, RefusedHitsSendOnlyTheResult) {
    HitEvents events;
    monster->Health().SetInvincible(true);
    HitResult result = Hit(10, *hero, *monster);
    EXPECT_EQ(result, HitResult::InvincibleHitResult());
    monster->Health().SetInvincible(false);
    // Immunity is kept per damage method, so the ranged hit further down gets through while melee
    // is still refused.
    Calculator(*monster).SetImmuneDamageMethod(MethodType::MELEE, true);
    EXPECT_TRUE(Hit(10, *hero, *monster).Immune());
    // One damresult for each refusal and no begincal: both checks come before the calculation
    // starts.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"damresult", "damresult"}));
    EXPECT_EQ(Hp(*monster), 1000);

    dealer.DamageSource().Method = MethodType::RANGE;
    EXPECT_TRUE(Hit(10, *hero, *monster).Success());
    Calculator(*monster).Initialize(*monster);  // drops the immune settings
    dealer.DamageSource().Method = MethodType::MELEE;
    EXPECT_TRUE(Hit(10, *hero, *monster).Success());
}

TEST_F(DamageCalculatorTest, ATemporaryModifierLastsExactlyOneHitRefusedOrNot) {
    auto armor = std::make_shared<StatModifier>(100.f, StatModType::Flat);
    auto& calc = Calculator(*monster);
    Stat(*monster, Keys::Armor, 0);  // a name the group lacks takes no modifier

    calc.AddDefenderTemporaryModifier("Armor", armor);
    // The name is already taken, so the first modifier stays: armor 0 + 100 halves the 10 to 5.
    // With both counted, armor would be 1000 and the hit would drop to the floor of 1.
    calc.AddDefenderTemporaryModifier("Armor", std::make_shared<StatModifier>(900.f, StatModType::Flat));  // ignored
    EXPECT_NEAR(Hit(10, *hero, *monster).Damage(), 5, 1e-4);
    EXPECT_FALSE(monster->Stats().HasModifier(Keys::Armor, armor));
    EXPECT_NEAR(Hit(10, *hero, *monster).Damage(), 10, 1e-4);

    // The same modifier can be added again, since the hit before took it off. A refused hit has to
    // use it up too, or the last hit of this test would give 5 instead of 10.
    calc.AddDefenderTemporaryModifier("Armor", armor);
    monster->Health().SetInvincible(true);
    EXPECT_TRUE(Hit(10, *hero, *monster).Immune());
    EXPECT_TRUE(calc.DefenderTemporaryModifiers().Empty());
    monster->Health().SetInvincible(false);
    EXPECT_NEAR(Hit(10, *hero, *monster).Damage(), 10, 1e-4);  // not carried into this hit
}

TEST_F(DamageCalculatorTest, TheKillingHitSendsResultThenKillAndLaterHitsFailInTheDealer) {
    Actor& weak = MakeActor("Weak", 5);
    HitEvents events;
    const HitResult kill = Hit(10, *hero, weak);
    EXPECT_TRUE(kill.LastHit());
    EXPECT_TRUE(weak.IsDead());
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"begincal", "damresult", "killby"}));
    // The dealer turns a dead defender away before the calculator runs, so not even a damresult is
    // sent and the count stays at 3.
    EXPECT_EQ(Hit(10, *hero, weak), HitResult::FailedResult());
    EXPECT_EQ(events.seen.size(), 3u);
}

TEST_F(DamageCalculatorTest, ClassAndMethodFactors) {
    // The factor is the attacker's stat and the tag is the defender's; both are needed for 10 x
    // 1.5 = 15.
    Stat(*hero, Keys::DmgAgainstMiniEliteMul, 1.5f);
    monster->Tagger().AddTag("MiniElite");
    EXPECT_NEAR(Hit(10, *hero, *monster).Damage(), 15, 1e-4);

    // Over time: no armor, no general reduction, no attacker-class reduction, never blocked.
    Stat(*monster, Keys::Armor, 100);
    Stat(*monster, Keys::DmgReduction, 0.5f);
    Stat(*monster, Keys::BlockChance, 1);
    // With chance and share both 1, a block would leave nothing of the hit, so it could not go
    // unnoticed.
    Stat(*monster, Keys::BlockReduction, 1);
    hero->Tagger().AddTag("Boss");
    Stat(*monster, Keys::BossDmgReduction, 0.5f);
    dealer.DamageSource().Method = MethodType::OVERTIME;
    const HitResult result = Hit(10, *hero, *monster);
    EXPECT_FALSE(result.Block());
    // Still 15: the attacker's factor against the defender's class counts for over-time hits as
    // well.
    EXPECT_NEAR(result.Damage(), 15, 1e-4);
}

TEST_F(DamageCalculatorTest, ASkillHitStartsFromSkillDamageOrFromNothing) {
    dealer.Tagger().AddTag("Skill");
    Actor& bare = MakeActor("Bare", 10);  // its group lacks "SkillDamage"
    // Without the stat a skill hit starts from 0, whatever the source holds, and the physical
    // floor makes it 1.
    EXPECT_EQ(Hit(50, bare, *monster).Damage(), 1);
    Stat(*hero, Keys::SkillDamage, 0);
    // The stat's own value is 0 x (1 + 1) = 0, so the 20 can't come from there. The hit's 10 goes
    // through the stat's modifiers: 10 x (1 + 1).
    hero->Stats().AddModifier(Keys::SkillDamage, std::make_shared<StatModifier>(1.f, StatModType::PercentAdd), nullptr);
    EXPECT_NEAR(Hit(10, *hero, *monster).Damage(), 20, 1e-3);
}

TEST_F(DamageCalculatorTest, MagicLifeStealHealsTheAttackerOnce) {
    // Below the maximum, so that the heal of 100 x 0.5 = 50 has room and is not cut.
    hero->Health().SetCurrentHealth(500);
    Stat(*hero, Keys::LifeSteal, 0.5f);
    dealer.DamageSource().Type = DamageType::MAGIC;
    HitEvents events;
    Hit(100, *hero, *monster);
    // The one hchange is the heal, sent before the result of the hit that caused it; the monster's
    // loss sends none.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"begincal", "hchange", "damresult"}));
    EXPECT_NEAR(Hp(*hero), 550, 1e-3);
}

TEST_F(DamageCalculatorTest, AHitCounterAttackerGainsOneOnEveryPhysicalHit) {
    Actor& counter = MakeActor<Framework::Character::HealthHit>("Counter", 5);
    // Two gains of 1 fit under the maximum of 5, whatever damage the hits do.
    counter.Health().SetCurrentHealth(2);
    Hit(10, counter, *monster);
    Hit(10, counter, *monster);
    EXPECT_EQ(Hp(counter), 4);
}

TEST_F(DamageCalculatorTest, OnlyASuccessfulCriticalHitSendsCritRightAfterItsResult) {
    HitEvents events;
    std::vector<std::pair<Actor*, Actor*>> crits;
    // Also writes into events.seen, which places the crit among the other events. Declared after
    // both lists it writes to, so it is destroyed before them.
    Tallowpine::EventSystem::Subscription onCrit(Framework::Damage::Events::Crit, CritCallback::Lambda(this, 0, [&](Actor* a, Actor* d) {
        crits.emplace_back(a, d);
        events.seen.push_back({"crit", a, d});
    }));
    Hit(10, *hero, *monster);
    EXPECT_TRUE(crits.empty());
    Stat(*hero, Keys::CritChance, 1.f);
    EXPECT_TRUE(Hit(10, *hero, *monster).Critical());
    ASSERT_EQ(crits.size(), 1u);
    EXPECT_EQ(crits[0], std::make_pair(hero, monster));
    const std::vector<std::string> names = events.Names();
    // The last three names belong to the critical hit; those of the first hit are still at the
    // front.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), (std::vector<std::string>{"begincal", "damresult", "crit"}));
    monster->Health().SetInvincible(true);
    Hit(10, *hero, *monster);
    EXPECT_EQ(crits.size(), 1u);  // refused hits roll nothing
}

TEST_F(DamageCalculatorTest, TheSameSeedRepeatsTheSameHits) {
    Stat(*hero, Keys::CritChance, 0.5f);
    Stat(*monster, Keys::Evasion, 0.3f);
    dealer.DamageSource().CannotEvade = false;
    dealer.DamageSource().SetValue(40);
    auto run = [&] {
        // Both runs need the same start. 20 hits of 40 come to 800 before random factors and
        // criticals, so a run may kill the monster, and without the reset the next one would get
        // failed results from its first hit.
        Host::Random::InitState(99);
        monster->SetIsDead(false);
        monster->Health().SetCurrentHealth(1000);
        std::vector<HitResult> results;
        for (int i = 0; i < 20; ++i) results.push_back(dealer.DealDamage(*hero, *monster));
        return results;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
}

}  // namespace
