/*
 * Checks what the dealer does around the calculator: running its effects before and after a hit,
 * following the owner's damage stat, copying itself and hitting without allocating. Two counting
 * effects on the hero's object, one per order, are handed to the dealer in SetUp, and the tests
 * read their counters after each hit. The counters run on through a test, so an expected number
 * includes the hits before it.
 */
#include "tests/game/battle/combat/CombatFixture.h"

#include <memory>

#include "framework/stat/StatModifier.h"
#include "tests/game/AllocationCount.h"

namespace {

using namespace CombatTest;
using namespace Framework::Damage;
namespace Keys = Framework::Attributes::StatKeys;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

// Counts its runs; before-hit ones may add a temporary modifier to the defender's calculator.
class CountingEffect : public BaseDamageEffect {
public:
    // A field and not a fixed answer, so that one class can stand on both sides of the hit.
    HitEffectApplyOrder order = HitEffectApplyOrder::BEFORE;
    int runs = 0;
    // Null adds no modifier. The same pointer is handed over on each run, which works because the
    // calculator drops temporary modifiers at the end of a hit.
    Tallowpine::Stat::StatModifierPtr armor;
    HitEffectApplyOrder ApplyOrder() const override { return order; }
    void Apply(Actor&, Actor& defender) override {
        ++runs;
        if (armor) defender.DamageCalculator().AddDefenderTemporaryModifier("Armor", armor);
    }
};

class DamageDealerTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        hero = &MakeActor("Hero", 1000);
        monster = &MakeActor("Monster", 1000);
        before = &hero->gameObject().AddComponent<CountingEffect>();
        after = &hero->gameObject().AddComponent<CountingEffect>();
        after->order = HitEffectApplyOrder::AFTER;
        dealer.AddEffect(*before);
        dealer.AddEffect(*after);
        dealer.AddEffect(*before);  // already there
        dealer.DamageSource().SetValue(10);
    }
    Actor* hero = nullptr;
    Actor* monster = nullptr;
    CountingEffect* before = nullptr;
    CountingEffect* after = nullptr;
    DamageDealer dealer;
};

TEST_F(DamageDealerTest, EffectsRunAroundTheCalculatorOnlyWhenTheyMay) {
    // Three AddEffect calls in SetUp, yet two effects: adding one twice has no result.
    EXPECT_EQ(dealer.Effects().size(), 2u);
    EXPECT_TRUE(dealer.DealDamage(*hero, *monster).Success());
    EXPECT_EQ(before->runs, 1);
    EXPECT_EQ(after->runs, 1);

    Stat(*monster, Keys::Evasion, 1);  // evaded: before-hit effects ran already, no after-hit one
    EXPECT_TRUE(dealer.DealDamage(*hero, *monster).Evade());
    EXPECT_EQ(before->runs, 2);
    EXPECT_EQ(after->runs, 1);

    Stat(*monster, Keys::Evasion, 0);
    // Switches off both orders of effects while the damage still lands.
    dealer.SetApplyEffect(false);
    EXPECT_TRUE(dealer.DealDamage(*hero, *monster).Success());
    EXPECT_EQ(before->runs, 2);
    EXPECT_EQ(after->runs, 1);

    // Switched on again first, so that the unchanged counters below are due to the dead defender
    // and not to this flag.
    dealer.SetApplyEffect(true);
    monster->SetIsDead(true);  // a dead defender: nothing runs, not even a before-hit effect
    HitEvents events;
    EXPECT_EQ(dealer.DealDamage(*hero, *monster), HitResult::FailedResult());
    EXPECT_EQ(before->runs, 2);
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(DamageDealerTest, TheBaseFollowsTheOwnersDamageAndCopiesTakeTheFinalValueOnly) {
    Stat(*hero, Keys::Damage, 30);
    dealer.Initialize(hero->Stats());
    EXPECT_EQ(dealer.DamageSource().Value(), 30);
    hero->Stats().SetBaseValue(Keys::Damage, 40);
    EXPECT_EQ(dealer.DamageSource().Value(), 40);
    // Ends the link to the stat but keeps the last value, so the base of 50 set next leaves the
    // dealer at 40.
    dealer.Release(hero->Stats());
    hero->Stats().SetBaseValue(Keys::Damage, 50);
    EXPECT_EQ(dealer.DamageSource().Value(), 40);

    DamageDealer other;
    other.DamageSource().SetValue(10);
    other.DamageSource().AddModifier(std::make_shared<StatModifier>(0.5f, StatModType::PercentAdd));
    other.DamageSource().Type = DamageType::MAGIC;
    other.DamageSource().CannotHurt = true;
    other.SetOwner(monster);
    other.Tagger().AddTag("Skill");
    DamageDealer copy;
    copy.CopyData(other);
    // 10 x (1 + 0.5) = 15 becomes the copy's plain value. The modifier is not carried over, as it
    // would then count twice: 15 x 1.5 = 22.5.
    EXPECT_EQ(copy.DamageSource().Value(), 15);
    EXPECT_TRUE(copy.DamageSource().DamageStat().Modifiers().empty());
    EXPECT_EQ(copy.DamageSource().Type, DamageType::MAGIC);
    EXPECT_TRUE(copy.DamageSource().CannotHurt);
    EXPECT_EQ(copy.Owner(), monster);
    EXPECT_FALSE(copy.Tagger().HasTag("Skill"));
    copy.CopyData(dealer);
    // A second copy from the same dealer adds no effect twice.
    copy.CopyData(dealer);
    EXPECT_EQ(copy.Effects().size(), 2u);
}

TEST_F(DamageDealerTest, AWarmHitAllocatesNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    Stat(*monster, Keys::Armor, 10);
    Stat(*monster, Keys::ReflectDmgPercentage, 0.1f);
    // Made once before counting, since make_shared allocates; the effect then hands over the same
    // modifier on each hit.
    before->armor = std::make_shared<StatModifier>(5.f, StatModType::Flat);
    Stat(*hero, Keys::CritChance, 0.5f);
    HitEvents events;  // listeners on every hit event
    // Room for the events of all 110 hits, so that the recording list does not grow, and so
    // allocate, while hits are counted.
    events.seen.reserve(4096);
    // Warm-up: whatever the first hits allocate and keep falls outside the count.
    for (int i = 0; i < 10; ++i) dealer.DealDamage(*hero, *monster);
    // Gives back what the warm-up hits took from the monster and their reflections from the hero.
    monster->Health().SetCurrentHealth(1000);
    hero->Health().SetCurrentHealth(1000);
    const long start = GameTest::AllocationCount();
    for (int i = 0; i < 100; ++i) dealer.DealDamage(*hero, *monster);
    EXPECT_EQ(GameTest::AllocationCount() - start, 0);
}

}  // namespace
