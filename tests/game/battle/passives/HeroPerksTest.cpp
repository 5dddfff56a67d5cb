// The hero's perks as the battle drives them: the set-up's calls, the charge meter's levels and
// the hit, kill, cast and status events.

#include <gtest/gtest.h>

#include <type_traits>

#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/moves/WeaponBasicAttacks.h"
#include "game/battle/passives/PolledPassives.h"
#include "game/battle/passives/StandalonePerks.h"
#include "game/battle/passives/StatPassives.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/DamageOverTimeStatuses.h"
#include "game/battle/status/StatStatuses.h"
#include "tests/game/battle/passives/PerkKit.h"

namespace {

using namespace Framework;
using namespace PerkKit;
using Framework::Character::ChargeLevel;

using HeroPerksTest = PerkKit::PerkTest;

// Puts perks on a hero built by the kit, sends the events they listen to and checks stat values,
// modifier counts and one-hit bonuses. Lasting effects are read from an actor's stats; a one-hit
// bonus is what `Strike` returns, taken from the defender's calculator during the hit. `CastSkill`
// broadcasts the cast event directly, so no state has to be entered for a perk to hear it. Time
// moves through `Frames`, 0.1 s a frame unless a test says otherwise, and polled perks need at
// least one frame to notice a change.
void CastSkill(Actor& caster, Character::BaseSkillState& state) {
    Tallowpine::EventSystem::Messenger::Broadcast<Actor*, Character::BaseSkillState*>(Character::Events::CastSkill, &caster, &state);
}

// ---- stat perks

TEST_F(HeroPerksTest, AMasteryStatPerkAddsItsShareForTheBattleAndTwoPerksOnOneStatAddTwo) {
    PlayerActor& hero = MakeHero();
    // The template's modifier has the value 0, so the bonus must come from the upgrade value: 10
    // becomes 0.1, and a stat of 1 reads 1.1.
    auto& carnage = MakePerk<Carnage>(hero, {10.f}, {{"_statModifier", Modifier()}});
    carnage.Remove();  // before any Apply: nothing changes
    EXPECT_EQ(Count(hero, "Damage"), 0u);
    carnage.Apply();
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.1f);
    // Five seconds pass to show that the bonus does not run out by itself.
    Frames(50);
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.1f);
    auto& powerUp = ApplyPerk<PowerUp>(hero, {20.f}, {{"_statModifier", Modifier()}});
    ASSERT_EQ(Count(hero, "Damage"), 2u);
    carnage.Remove();
    ASSERT_EQ(Count(hero, "Damage"), 1u);
    // Comparing the pointer shows that `Remove` took off Carnage's own modifier and left the other
    // perk's, though both sit on the same stat.
    EXPECT_EQ(hero.Stats().GetModifiers("Damage")[0], powerUp.StatModifier());
}

TEST_F(HeroPerksTest, AChargeStatPerkIsOnExactlyWhileItsLevelHoldsAndNeverTwice) {
    PlayerActor& hero = MakeHero();
    // `MakePerk` leaves the perk unapplied: as a charge skill it is switched by the meter. The
    // upgrade of 50 becomes a flat 0.5, so armor reads 1.5.
    auto& ironSkin = MakePerk<IronSkin>(hero, {50.f}, {{"_statModifier", Modifier("Flat")}});
    hero.AddChargeSkill(ChargeLevel::Level2, ironSkin);
    // Each cycle goes to 40 points (level 1), then to 65 (level 2, from 60 on), then to empty.
    // Repeating it would show a copy left behind by an earlier cycle.
    for (int cycle = 0; cycle < 10; ++cycle) {
        meter->GainCharge(40.f);
        EXPECT_EQ(Count(hero, "Armor"), 0u) << cycle;  // level 1 only
        meter->GainCharge(25.f);
        EXPECT_FLOAT_EQ(Value(hero, "Armor"), 1.5f) << cycle;
        meter->ConsumeAllCharge();
        EXPECT_FLOAT_EQ(Value(hero, "Armor"), 1.f) << cycle;
    }
}

// ---- one-hit bonuses

TEST_F(HeroPerksTest, BloodseekerBoostsOnlyTheHitOnABleedingTarget) {
    PlayerActor& hero = MakeHero();
    Actor& bleeding = MakeMonster(1.f);
    Actor& healthy = MakeMonster(1.f);
    auto& bleed = MakeStatusTemplate<Status::Bleeding>("Bleeding");
    ASSERT_TRUE(bleeding.StatusEngine().AddStatus(&hero, bleed.gameObject(), true));
    ApplyPerk<Bloodseeker>(hero, {20.f});
    EXPECT_FLOAT_EQ(Strike(hero, bleeding), 0.2f);
    // `Strike` empties the calculator's slot before a hit, not after it, so the last hit's
    // modifier can still be looked at here.
    EXPECT_EQ(Calculator(bleeding).damage->Type(), Tallowpine::Stat::StatModType::PercentAdd);
    EXPECT_FLOAT_EQ(Strike(hero, healthy), 0.f);
    EXPECT_FLOAT_EQ(Strike(bleeding, hero), 0.f);  // the monster's hits are not the hero's
}

TEST_F(HeroPerksTest, HealthThresholdsAreInclusiveAndTheNearDistanceIsStrict) {
    // One row of either table below: `above` is the direction given to the perk, and `expected` is
    // the bonus `Strike` should return, 0 for none.
    struct Case {
        const char* name;
        float health, x;
        bool above;
        float expected;
    };
    // At exactly 80 of 100 points both directions count, so Ambush and NoMercy overlap there; one
    // point to the wrong side gives nothing.
    for (const Case& c : {Case{"ambush at 80 %", 80.f, 5.f, true, 0.2f}, Case{"ambush at 79 %", 79.f, 5.f, true, 0.f},
                          Case{"no mercy at 80 %", 80.f, 5.f, false, 0.2f},
                          Case{"no mercy at 81 %", 81.f, 5.f, false, 0.f}}) {
        // A fresh engine and fresh teams for each row, so that no perk of the row before still
        // listens and adds its bonus. Actors have to be made again after this call.
        SetUp();
        PlayerActor& hero = MakeHero();
        Actor& monster = MakeMonster(c.x, c.health);
        // Ambush and NoMercy differ only in their templates' direction.
        if (c.above) ApplyPerk<Ambush>(hero, {20.f}, {{"_healthPercentage", 0.8f}, {"_above", true}});
        else ApplyPerk<NoMercy>(hero, {20.f}, {{"_healthPercentage", 0.8f}, {"_above", false}});
        EXPECT_FLOAT_EQ(Strike(hero, monster), c.expected) << c.name;
    }
    // A distance of exactly 2 is far, not near: with `_above` false the bonus needs less than 2,
    // with `_above` true it needs 2 or more.
    for (const Case& c : {Case{"keep out at 2", 100.f, 2.f, false, 0.f}, Case{"keep out at 1.9", 100.f, 1.9f, false, 0.3f},
                          Case{"far at 2", 100.f, 2.f, true, 0.3f}, Case{"far at 1.9", 100.f, 1.9f, true, 0.f}}) {
        SetUp();
        PlayerActor& hero = MakeHero();
        Actor& monster = MakeMonster(c.x, c.health);
        ApplyPerk<KeepOut>(hero, {30.f}, {{"_distance", 2.f}, {"_above", c.above}});
        EXPECT_FLOAT_EQ(Strike(hero, monster), c.expected) << c.name;
    }
}

TEST_F(HeroPerksTest, WithTwoBonusesForOneHitThePerkAppliedFirstCountsAndRemoveStopsIt) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster(1.f);
    ASSERT_TRUE(monster.StatusEngine().AddStatus(&hero, MakeStatusTemplate<Status::Bleeding>("Bleeding").gameObject(), true));
    auto& keepOut = ApplyPerk<KeepOut>(hero, {30.f}, {{"_distance", 2.f}});
    auto& bloodseeker = ApplyPerk<Bloodseeker>(hero, {20.f});
    // Both perks offer a "Damage" modifier for this hit and the calculator keeps the first it is
    // handed: 0.3, not 0.5 or 0.2. The order of the two `ApplyPerk` calls above decides which one
    // that is.
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.3f);
    keepOut.Remove();
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.2f);
    bloodseeker.Remove();
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.f);
}

TEST_F(HeroPerksTest, ForfeitureFillsOnlyOnSuccessfulMeleeHitsOnTheHero) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    ApplyPerk<Forfeiture>(hero, {100.f}, {{"_chargePointGainPercentage", 0.1f}});
    // Four hits that must not fill the meter come first: a ranged one, a failed one, the hero's
    // own and the rage drain. Starting from 0, a single check covers them all.
    Strike(monster, hero, Hit(), Damage::MethodType::RANGE);
    Strike(monster, hero, Hit(false, false, false));
    Strike(hero, monster);
    RageDrain(hero);
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 0.f);
    // A melee hit that lands on the hero fills 0.1 of the 100-point meter, which is 10 points.
    Strike(monster, hero);
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 10.f);
}

TEST_F(HeroPerksTest, CavalierBuffsOnTheHerosOwnDashOnly) {
    PlayerActor& hero = MakeHero();
    PlayerActor& other = MakeHero();
    // The status has to be registered before the perk is made, because the perk's `_buffStatus`
    // field names it by this key. Its modifier starts at 0 and takes its 25 % from the perk.
    auto& buff = MakeStatusTemplate<Status::StatStatus>("DashBuff");
    buff.SetModifierData(Attributes::ModifierData("MoveSpeed", std::make_shared<Tallowpine::Stat::StatModifier>(
                                                                   0.f, Tallowpine::Stat::StatModType::PercentAdd)));
    ApplyPerk<Cavalier>(hero, {25.f}, {{"_buffStatus", "DashBuff"}});
    auto& dash = Host::GameObject::Create("Dash").AddComponent<Character::DashState>();
    auto& swap = Host::GameObject::Create("Swap").AddComponent<Character::SwitchWeaponState>();
    // Each of these casts misses one condition: the first is the hero's but no dash, the second a
    // dash but another hero's.
    CastSkill(hero, swap);
    CastSkill(other, dash);
    EXPECT_FLOAT_EQ(Value(hero, "MoveSpeed"), 1.f);
    CastSkill(hero, dash);
    EXPECT_FLOAT_EQ(Value(hero, "MoveSpeed"), 1.25f);
}

// ---- polled, stacking and growing

TEST_F(HeroPerksTest, HotheadTurnsOnTheFrameTheMeterReachesItsShareAndOffTheFrameItIsBelow) {
    PlayerActor& hero = MakeHero();
    auto& hothead = ApplyPerk<Hothead>(hero, {30.f}, {{"_chargeThreshold", 0.6f}, {"_above", true}});
    // The threshold of 0.6 is a share of the 100-point meter, so the perk turns at 60 points. It
    // is polled, hence a frame after each change before the check.
    meter->SetChargeAmount(59.f);
    Frames(1);
    EXPECT_FALSE(hothead.IsActive());
    meter->SetChargeAmount(60.f);
    Frames(1);
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.3f);
    meter->SetChargeAmount(59.9f);
    Frames(1);
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.f);
    meter->SetChargeAmount(70.f);
    Frames(1);
    // Used as a charge skill it comes and goes while on: each Remove takes its bonus off again.
    for (int i = 0; i < 3; ++i) {
        hothead.Remove();
        EXPECT_EQ(Count(hero, "Damage"), 0u);
        EXPECT_FALSE(hothead.IsActive());
        // No frame runs between `Apply` and the count, so the perk has to look at the meter inside
        // `Apply` itself.
        hothead.Apply();
        EXPECT_EQ(Count(hero, "Damage"), 1u);
    }
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.3f);
}

TEST_F(HeroPerksTest, EachChargeAndCrowdPerkRaisesItsOwnStat) {
    // `tag` carries the perk's type into a generic lambda, as the perk cannot be deduced from any
    // other argument. The template fields are picked at compile time by the perk's base class: a
    // charge share for one kind, an enemy count and distance for the other.
    const auto check = [&](auto tag, const char* stat) {
        using Perk = typename decltype(tag)::type;
        SetUp();
        PlayerActor& hero = MakeHero();
        // The kit's `Value` answers -1 for a stat the actor lacks, such as "SkillDamage", which
        // `MakeHero` does not add. It is added here at 1, so the 25 % bonus reads 1.25 for each
        // stat.
        if (Value(hero, stat) < 0.f) hero.Stats().AddStat(stat, 1.f, -100.f, 1e9f);
        if constexpr (std::is_base_of_v<Passive::ApplyOnChargeThreshold, Perk>) {
            meter->SetChargeAmount(80.f);
            ApplyPerk<Perk>(hero, {25.f}, {{"_chargeThreshold", 0.5f}, {"_above", true}});
        } else {
            MakeMonster(1.f);
            ApplyPerk<Perk>(hero, {25.f}, {{"_numberOfEnemies", 1}, {"_distance", 2.f}, {"_modifier", Modifier()}});
        }
        Frames(1);
        EXPECT_FLOAT_EQ(Value(hero, stat), 1.25f) << stat;
    };
    check(std::type_identity<Escape>{}, "Evasion");
    check(std::type_identity<Skillful>{}, "SkillDamage");
    check(std::type_identity<PassiveFighterAttackSpeedCharge>{}, "AttackSpeed");
    check(std::type_identity<Besieged>{}, "Damage");
}

TEST_F(HeroPerksTest, BrawlerCountsEnemiesWithinItsDistanceEveryThreeTenthsOfASecond) {
    PlayerActor& hero = MakeHero();
    Actor& a = MakeMonster(1.f);
    MakeMonster(2.f);  // at exactly the distance: counted
    Actor& c = MakeMonster(5.f);
    auto& brawler = ApplyPerk<Brawler>(hero, {20.f}, {{"_numberOfEnemies", 3}, {"_distance", 2.f}, {"_modifier", Modifier()}});
    EXPECT_FALSE(brawler.IsActive());
    // Two enemies stood within 2, at 1 and 2, and three are needed. At x = -1.5 this one is 1.5
    // away and makes the third, but the perk notices at its next check, not at the move.
    c.CachedTransform().SetPosition({-1.5f, 0.f, 0.f});
    Frames(2, 0.1f);  // 0.2 s: no check yet
    EXPECT_FALSE(brawler.IsActive());
    Frames(2, 0.1f);
    EXPECT_TRUE(brawler.IsActive());
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.2f);
    a.CachedTransform().SetPosition({9.f, 0.f, 0.f});
    // 0.1 s after the enemy left, the old count still stands; three more frames make 0.4 s, which
    // is sure to include a check.
    Frames(1, 0.1f);
    EXPECT_TRUE(brawler.IsActive());
    Frames(3, 0.1f);
    EXPECT_FALSE(brawler.IsActive());
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.f);
    // Removed while on, it takes its bonus off; applied again, it puts one copy back.
    a.CachedTransform().SetPosition({1.f, 0.f, 0.f});
    Frames(3, 0.1f);
    ASSERT_TRUE(brawler.IsActive());
    brawler.Remove();
    EXPECT_EQ(Count(hero, "Damage"), 0u);
    brawler.Apply();
    EXPECT_EQ(Count(hero, "Damage"), 1u);
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.2f);
}

TEST_F(HeroPerksTest, FortifyStacksToItsCapAndDropsAllFiveSecondsAfterTheLastCountedKill) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& fortify = ApplyPerk<Fortify>(hero, {5.f}, {{"_buffPercentage", 0.05f}});
    // The kit just sends the kill events, so one monster can be killed 20 times. 20 x 0.05 = 1,
    // which doubles an armor of 1.
    for (int i = 0; i < 20; ++i) Strike(hero, monster, Hit(false, true));
    EXPECT_FLOAT_EQ(fortify.Modifier()->Value(), 1.f);
    EXPECT_FLOAT_EQ(Value(hero, "Armor"), 2.f);
    Frames(30);  // 3 s
    Strike(hero, monster, Hit(false, true));  // at the cap: no restart
    EXPECT_EQ(fortify.CurrentStack(), 20);
    // 3 s + 1.9 s = 4.9 s after the kill that filled the stacks, and two more frames make 5.1 s.
    // Had the kill at 3 s restarted the time, the stacks would last until 8 s.
    Frames(19);
    EXPECT_EQ(fortify.CurrentStack(), 20);
    Frames(2);
    EXPECT_EQ(fortify.CurrentStack(), 0);
    EXPECT_FLOAT_EQ(Value(hero, "Armor"), 1.f);
}

TEST_F(HeroPerksTest, DeadeyeGrowsEachSecondUntilTheHerosCriticalHitOnAnother) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& deadeye = ApplyPerk<Deadeye>(hero, {2.f});
    // The first step of 0.02 is there right after `Apply`; ten frames of 0.1 s add one more.
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.02f);
    Frames(10);
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.04f);
    Frames(10);
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.06f);
    // Neither event may reset the growth: the drain is critical but on the hero itself, the next
    // hit is on another but not critical.
    RageDrain(hero);
    Strike(hero, monster, Hit(false));
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.06f);
    Strike(hero, monster, Hit(true));
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.f);
    // After the reset the value is 0 rather than the first step, so a full second has to pass
    // before it is back at 0.02.
    Frames(10);
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.02f);
    deadeye.Remove();
    EXPECT_EQ(Count(hero, "CritChance"), 0u);
}

TEST_F(HeroPerksTest, AtrophyGivesEachTargetHitALoweringStatus) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& weaken = MakeStatusTemplate<Status::StatStatus>("Weaken");
    weaken.SetModifierData(Attributes::ModifierData(
        "Armor", std::make_shared<Tallowpine::Stat::StatModifier>(0.f, Tallowpine::Stat::StatModType::Flat)));
    ApplyPerk<Atrophy>(hero, {10.f}, {{"_status", "Weaken"}});
    RageDrain(hero);  // the drain never weakens the hero
    EXPECT_FLOAT_EQ(Value(hero, "Armor"), 1.f);
    Strike(hero, monster);
    // The upgrade of 10 ends up as a flat -0.1 on the monster: 1 - 0.1 = 0.9. The template's own
    // value was 0.
    EXPECT_FLOAT_EQ(Value(monster, "Armor"), 0.9f);
}

// ---- stand-alone perks

TEST_F(HeroPerksTest, SerialKillerCapsItsBonusAndTakesItsDebuffOffTheEnemiesAtRemove) {
    PlayerActor& hero = MakeHero();
    Actor& a = MakeMonster(1.f);
    Actor& b = MakeMonster(2.f);
    Actor& c = MakeMonster(-1.f);
    auto& killer = ApplyPerk<SerialKiller>(hero, {20.f},
                                           {{"_range", 3.f}, {"_critDamagePercentagePerEnemy", 0.4f},
                                            {"_critChanceModifier", Modifier("Flat", 0.1f)},
                                            {"_debuffCritDamageModifier", Modifier("Flat")}});
    // All three enemies are within 3, so the sum is 3 x 0.4 = 1.2, cut to 1.
    EXPECT_FLOAT_EQ(killer.CritDamageModifier()->Value(), 1.f);  // 1.2 capped
    EXPECT_FLOAT_EQ(Value(hero, "CritChance"), 1.1f);
    EXPECT_FLOAT_EQ(Value(a, "CritDamageMul"), 0.8f);
    b.CachedTransform().SetPosition({9.f, 0.f, 0.f});
    // 0.4 s lets the perk look round again. With one enemy out of range two are left, 2 x 0.4 =
    // 0.8, and the one that left must lose the debuff as well.
    Frames(4);
    EXPECT_FLOAT_EQ(Value(b, "CritDamageMul"), 1.f);
    EXPECT_FLOAT_EQ(killer.CritDamageModifier()->Value(), 0.8f);
    // Used as a charge skill it is removed at every "chdown": no enemy keeps the debuff.
    killer.Remove();
    EXPECT_FLOAT_EQ(Value(hero, "CritChance"), 1.f);
    for (Actor* m : {&a, &b, &c}) EXPECT_EQ(Count(*m, "CritDamageMul"), 0u);
    // The enemy moves but stays within 3, so the second `Apply` has to give it the debuff anew,
    // down to 0.8.
    c.CachedTransform().SetPosition({-2.f, 0.f, 0.f});
    killer.Apply();
    EXPECT_FLOAT_EQ(Value(c, "CritDamageMul"), 0.8f);
    EXPECT_EQ(Count(c, "CritDamageMul"), 1u);  // one shared debuff, never twice
}

TEST_F(HeroPerksTest, FrenzyCountsWholeGapsOfChargePoints) {
    PlayerActor& hero = MakeHero();
    meter->SetChargeAmount(59.f);
    // The upgrades are the shares for damage, move speed and attack speed per gap of 20 points. 59
    // points hold two whole gaps, giving 0.2, 0.1 and 0.04; the 19 points left over count for
    // nothing. 100 points hold five, so damage rises to 0.5.
    auto& frenzy = ApplyPerk<Frenzy>(hero, {10.f, 5.f, 2.f});
    EXPECT_FLOAT_EQ(frenzy.DamageModifier()->Value(), 0.2f);
    EXPECT_FLOAT_EQ(Value(hero, "MoveSpeed"), 1.1f);
    EXPECT_FLOAT_EQ(Value(hero, "AttackSpeed"), 1.04f);
    meter->SetChargeAmount(100.f);
    Frames(1);
    EXPECT_FLOAT_EQ(frenzy.DamageModifier()->Value(), 0.5f);
    frenzy.Remove();
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.f);
}

TEST_F(HeroPerksTest, IronGripAfterTwoCastsBoostsOneHitAndGivesOneBuff) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& buff = MakeStatusTemplate<Status::StatStatus>("GripBuff");
    buff.SetModifierData(Attributes::ModifierData(
        "Armor", std::make_shared<Tallowpine::Stat::StatModifier>(1.f, Tallowpine::Stat::StatModType::Flat)));
    ApplyPerk<IronGrip>(hero, {40.f}, {{"_damageModifier", Modifier()}, {"_buffStatus", "GripBuff"}});
    auto& dash = Host::GameObject::Create("Dash").AddComponent<Character::DashState>();
    CastSkill(hero, dash);
    CastSkill(hero, dash);
    // The two casts pay for one hit: the first gets 0.4, the second nothing. The buff must not
    // come twice either, so the hero ends with a single status.
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.4f);
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.f);
    EXPECT_EQ(hero.StatusEngine().Statuses().size(), 1u);
}

TEST_F(HeroPerksTest, PoacherAndLucidityReadTheMonstersRarity) {
    PlayerActor& hero = MakeHero();
    auto& rare = MakeMonster();
    rare.SetMonsterRarity(MonsterRarity::Rare);
    auto& magic = MakeMonster();
    magic.SetMonsterRarity(MonsterRarity::Magic);
    auto& legendary = MakeMonster();
    legendary.SetMonsterRarity(MonsterRarity::Legendary);
    // A chance of 1 takes the luck out of the charge gain, so the points can be checked exactly: 2
    // for the rare monster, then 1 for the magic one, 3 in all.
    ApplyPerk<Poacher>(hero, {100.f}, {{"_attackSpeedModifier", Modifier("Flat", 0.5f)}, {"_chanceGainChargeOnKill", 1.f}});
    EXPECT_FLOAT_EQ(Value(hero, "AttackSpeed"), 1.5f);
    Strike(hero, rare, Hit(false, true));
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 2.f);
    Strike(hero, magic, Hit(false, true));
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 3.f);

    auto& lucidity = ApplyPerk<Lucidity>(hero, {30.f}, {{"_damageModifier", Modifier()}});
    // The immunity is set on the hero's own calculator, while the damage bonus is handed to the
    // defender's, which is why the two are read from different places.
    EXPECT_TRUE(Calculator(hero).reflectImmune);
    EXPECT_FLOAT_EQ(Strike(hero, rare), 0.f);
    EXPECT_FLOAT_EQ(Strike(hero, legendary), 0.3f);
    lucidity.Remove();
    EXPECT_FALSE(Calculator(hero).reflectImmune);
}

TEST_F(HeroPerksTest, ColdHeartLengthensCrowdControlOnTheHeroAndAStunMayHeal) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    // Health is lowered first to leave room for the healing; with a chance of 1 the stun on the
    // hero brings 50 to 60.
    hero.Health().SetCurrentHealth(50.f);
    auto& stun = MakeStatusTemplate<Status::Stun>("Stun", 1.f);
    stun.Tagger().AddTag("CrowdControl");
    ApplyPerk<ColdHeart>(hero, {10.f}, {{"_ccDurationModifier", Modifier("Flat", -0.5f)}, {"_healingChance", 1.f}});
    auto onMonster = monster.StatusEngine().AddStatus(&hero, stun.gameObject(), true);
    ASSERT_TRUE(onMonster);
    // The hero's stun on the monster keeps its 1 s. On the hero the flat -0.5 in the template
    // shortens the same stun to 0.5 s, so the modifier's sign decides the direction.
    EXPECT_FLOAT_EQ(onMonster->Duration(), 1.f);
    auto onHero = hero.StatusEngine().AddStatus(&monster, stun.gameObject(), true);
    ASSERT_TRUE(onHero);
    EXPECT_FLOAT_EQ(onHero->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(hero.Health().CurrentHealth(), 60.f);
}

TEST_F(HeroPerksTest, HeartbreakerAndHeadhunterActOnlyWhileApplied) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& stun = MakeStatusTemplate<Status::Stun>("Stun");
    stun.Tagger().AddTag("CrowdControl");
    auto& heartbreaker = ApplyPerk<Heartbreaker>(hero, {25.f}, {{"_damageModifier", Modifier()}});
    // The target has no crowd control on it yet, so there is no bonus. Once stunned it is hit for
    // 0.25 more, until the perk is removed.
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.f);
    ASSERT_TRUE(monster.StatusEngine().AddStatus(&hero, stun.gameObject(), true));
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.25f);
    heartbreaker.Remove();
    EXPECT_FLOAT_EQ(Strike(hero, monster), 0.f);

    // `MakeHero` does not add these three stats, so they are added at 1 before the perk puts its
    // 15 % on them.
    for (const char* stat : {"EliteDmgReduction", "BossDmgReduction", "MiniEliteDmgReduction"}) hero.Stats().AddStat(stat, 1.f, -10.f, 10.f);
    auto& headhunter = ApplyPerk<Headhunter>(hero, {15.f});
    EXPECT_FLOAT_EQ(Value(hero, "BossDmgReduction"), 1.15f);
    EXPECT_EQ(Count(hero, "MiniEliteDmgReduction"), 1u);
    headhunter.Remove();
    EXPECT_FLOAT_EQ(Value(hero, "EliteDmgReduction"), 1.f);
}

TEST_F(HeroPerksTest, CritRatePerLostHealthUpdatesOnTheNextThirtiethFrameAppliedOrNot) {
    PlayerActor& hero = MakeHero();
    auto& perk = MakePerk<PassiveFighterCritRatePerLossHp>(hero, {0.5f}, {{"_statModifier", Modifier("Flat")}});
    Frames(31);  // the first check records full health (stored 0, so it updates to 0 loss)
    hero.Health().SetCurrentHealth(60.f);
    while (Host::Time::frameCount() % 30 != 29) Frames(1);
    EXPECT_FLOAT_EQ(perk.Modifier()->Value(), 0.f);
    Frames(1);
    // 40 of 100 points are lost, and 40 % x 0.5 = 20 %, stored as 0.2.
    EXPECT_FLOAT_EQ(perk.Modifier()->Value(), 0.2f);
    EXPECT_EQ(Count(hero, "CritChance"), 0u);  // not applied: the stat itself is untouched
}

TEST_F(HeroPerksTest, TheStunRatePerkLendsItsEffectToTheFightersBasicAttackWhileApplied) {
    PlayerActor& hero = MakeHero();
    auto& perk = Host::GameObject::Create("Perk").AddComponent<PassiveFighterAddStunRate>();
    Host::GameObject& child = Host::GameObject::Create("Stun");
    // The perk is built by hand instead of with `MakePerk`, because the child has to hang under it
    // before the `_effect` field looks it up by name.
    child.transform().SetParent(&perk.transform(), false);
    auto& effect = child.AddComponent<Damage::StatusDamageEffect>();
    SetFields(perk, {{"_effect", "Stun"}});
    perk.Initialize(hero);
    const float upgrade[] = {35.f};
    perk.SetUpgradeValues(upgrade);
    EXPECT_FLOAT_EQ(effect.Chance(), 0.35f);
    perk.Apply();  // no basic attack state: nothing to lend to
    auto& attack = Host::GameObject::Create("Fist").AddComponent<Character::FighterBasicAttack>();
    // The Fighter's attack is filed under the key of the general basic attack, which is where the
    // perk can find it.
    hero.AddStateAs(Character::AttackStateKey<Character::BasicAttackState>(), attack);
    perk.Apply();
    ASSERT_EQ(attack.DamageDealer().Effects().size(), 1u);
    // The same effect object is lent, not a copy, so the chance set on it through the upgrade
    // counts for the attack too. `Remove` has to take it back out of the dealer's list.
    EXPECT_EQ(attack.DamageDealer().Effects()[0].get(), &effect);
    perk.Remove();
    EXPECT_TRUE(attack.DamageDealer().Effects().empty());
}

}  // namespace
