/*
 * Checks the damage effects in two ways. Most tests call Apply on bodies whose calculator and
 * movement do nothing but record, so the outcome can be read back as a list of modifiers or
 * shoves. The others strike through real calculators and look at health, stats and hit events.
 * Effects are either applied by hand or added to a dealer that runs them inside DealDamage. The
 * tests that count allocations or listen to events need their warm-up or their listener in place
 * before the strikes they judge.
 */
#include "game/battle/combat/effects/DamageEffects.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/active/Minion.h"
#include "game/core/IDamageCalculator.h"
#include "host/core/TypeRegistry.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace EffectsTest {

using Framework::Character::Actor;
using Framework::Damage::DamageSource;
using Framework::Damage::HitResult;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModifierPtr;
using Tallowpine::Stat::StatModType;

// One modifier flattened to plain values, so that expected lists can be written as literals. The
// comparison is exact, floats included, so the tests that use it choose numbers the effects
// reproduce bit for bit.
struct TempMod {
    std::string side;  // "attacker" or "defender"
    std::string name;
    float value = 0.f;
    // Flat as the default lets a case leave the type out, as in {"defender", "Armor", -10}.
    StatModType type = StatModType::Flat;
    bool operator==(const TempMod&) const = default;
};

// Records the temporary modifiers effects hand it; resolves nothing.
class RecordingCalculator : public Host::Behaviour, public Framework::Damage::IDamageCalculator {
public:
    void Initialize(Actor&) override {}
    void SetImmuneDamageType(Framework::Damage::DamageType, bool) override {}
    void SetImmuneDamageMethod(Framework::Damage::MethodType, bool) override {}
    // The result is empty and neither actor is touched, so nothing but the recorded modifiers
    // comes out of this calculator.
    HitResult CalculateDamage(Actor&, Actor&, DamageSource&, const Tallowpine::Tag::ITagger*) override { return {}; }
    // Value and type are copied at the time of the call and the pointer is dropped, so a modifier
    // changed later does not alter an earlier record. The side is known from the method that was
    // called.
    void AddAttackerTemporaryModifier(std::string_view name, StatModifierPtr mod) override {
        added.push_back({"attacker", std::string(name), mod->Value(), mod->Type()});
    }
    void AddDefenderTemporaryModifier(std::string_view name, StatModifierPtr mod) override {
        added.push_back({"defender", std::string(name), mod->Value(), mod->Type()});
    }
    std::vector<TempMod> added;
};

// Records the shoves it is asked for.
class RecordingMovement : public Framework::Character::SimpleMovementEngine {
public:
    struct Shove {
        Host::Vector3 to;
        float duration;
        bool checkingObstacle;
        bool sync;
        Host::EaseType ease;
    };
    // The completion callback is dropped and the body does not move, so several shoves in a row
    // all start from the same position and can be compared with each other.
    int MoveTweening(Host::Vector3 position, float duration, std::function<void()>, bool checkingObstacle, bool sync,
                     Host::EaseType ease) override {
        shoves.push_back({position, duration, checkingObstacle, sync, ease});
        return 1;
    }
    std::vector<Shove> shoves;
};

}  // namespace EffectsTest

HOST_REGISTER_TYPE(EffectsTest::RecordingCalculator, Host::Behaviour);
HOST_REGISTER_TYPE(EffectsTest::RecordingMovement, Framework::Character::SimpleMovementEngine);

namespace {

using namespace EffectsTest;
using namespace Framework::Damage;
using Framework::Attributes::ModifierData;
using Framework::Attributes::StatKeys::Damage;

// The helpers are public because the lambdas in the case table call them through a
// DamageEffectsTest&. Inside a derived test class that access would be refused for protected
// members.
class DamageEffectsTest : public CombatTest::CombatFixture {
public:
    // A body whose calculator only records, and whose movement records shoves.
    Actor& Body(const char* name, float x) {
        auto& go = Host::GameObject::Create(name);
        go.transform().SetPosition({x, 0, 0});
        // Health, calculator and movement are added first, so they are already on the object when
        // the actor is added and initialized.
        auto& health = go.AddComponent<Framework::Character::Health>();
        go.AddComponent<RecordingCalculator>();
        go.AddComponent<RecordingMovement>();
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        // With a maximum of 100, a health value reads directly as a percentage: 40 is a share of
        // 0.4.
        health.SetMaxHealth(100);
        health.SetCurrentHealth(100);
        health.SetInitialized(true);
        return actor;
    }
    // Meant for actors made by Body, which carry the recording components. This and the next
    // helper return the live list, so a test can clear it and go on with the same body.
    static std::vector<TempMod>& Added(Actor& a) { return a.GetComponent<RecordingCalculator>()->added; }
    static std::vector<RecordingMovement::Shove>& Shoves(Actor& a) { return a.GetComponent<RecordingMovement>()->shoves; }
    static ModifierData Mod(const char* name, float value, StatModType type = StatModType::Flat) {
        return {name, std::make_shared<StatModifier>(value, type)};
    }
    template <class E>
    E& Effect() {
        // A new object for each effect: it shares its object with no other effect and with no
        // projectile, which the distance test relies on for its last step.
        return Host::GameObject::Create("Skill").AddComponent<E>();
    }
};

TEST_F(DamageEffectsTest, EffectsHandTheDefendersCalculatorTheirModifiers) {
    struct Case {
        const char* what;
        // The base type lets one loop run effects of different classes. The lambdas spell out
        // their reference return type, since a deduced one would drop the reference and ask for a
        // copy.
        std::function<BaseDamageEffect&(DamageEffectsTest&)> make;
        // Current health out of a maximum of 100, set before the effect is applied.
        float defenderHealth;
        std::vector<TempMod> expected;
    };
    const std::vector<Case> cases{
        {"damage by the attacker's damage", [](DamageEffectsTest& t) -> BaseDamageEffect& {
             auto& e = t.Effect<BuffDamageByHealth>();
             // Half of the attacker's Damage of 40 gives the expected 20. Half of the 100 health
             // would give 50, so the case tells the two sources apart.
             e._healthPercentToDamage = 0.5f;
             return e;
         }, 100, {{"attacker", "Damage", 20, StatModType::Flat}}},
        {"a sure hurt", [](DamageEffectsTest& t) -> BaseDamageEffect& { return t.Effect<DamageHurtEffect>(); }, 100,
         {{"attacker", "HurtChance", 1, StatModType::Flat}}},
        {"a failed roll", [](DamageEffectsTest& t) -> BaseDamageEffect& {
             auto& e = t.Effect<DamageHurtEffect>();
             // A chance of 0 fails without depending on random numbers. The case before leaves the
             // chance alone and counts on the default passing.
             e.SetChance(0.f);
             return e;
         }, 100, {}},
        {"a debuffed target", [](DamageEffectsTest& t) -> BaseDamageEffect& {
             auto& e = t.Effect<DamageOnDebuffTarget>();
             // The modifier must arrive with its own type: PercentAdd has to stay PercentAdd and
             // not turn into a flat 0.3.
             e._mod = std::make_shared<StatModifier>(0.3f, StatModType::PercentAdd);
             return e;
         }, 100, {{"attacker", "Damage", 0.3f, StatModType::PercentAdd}}},
        {"both sides in order", [](DamageEffectsTest& t) -> BaseDamageEffect& {
             auto& e = t.Effect<TemporaryAttributeEffect>();
             // The attacker's entries are expected before the defender's, and each list in its own
             // order; comparing the vectors fails on any other sequence.
             e._attackerTemp = {Mod("CritChance", 0.5f), Mod("Damage", 3)};
             e._defenderTemp = {Mod("Armor", -10)};
             return e;
         }, 100, {{"attacker", "CritChance", 0.5f}, {"attacker", "Damage", 3}, {"defender", "Armor", -10}}},
        {"at the health threshold", [](DamageEffectsTest& t) -> BaseDamageEffect& {
             auto& e = t.Effect<TempAttributeHealthThreshold>();
             // 0.4 of the maximum of 100 is 40. A defender at exactly 40 still qualifies, while
             // the next case at 41 gets nothing.
             e._healthPercentageThreshold = 0.4f;
             e._defenderTemp = {Mod("Armor", -10)};
             return e;
         }, 40, {{"defender", "Armor", -10}}},
        {"above the health threshold", [](DamageEffectsTest& t) -> BaseDamageEffect& {
             auto& e = t.Effect<TempAttributeHealthThreshold>();
             e._healthPercentageThreshold = 0.4f;
             e._defenderTemp = {Mod("Armor", -10)};
             return e;
         }, 41, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New bodies in each round start with empty records. Those of earlier rounds stay in the
        // scene under the same names, so use the references and do not look bodies up by name.
        Actor& attacker = Body("A", 0);
        Stat(attacker, Damage, 40);
        Actor& defender = Body("D", 1);
        defender.Health().SetCurrentHealth(c.defenderHealth);
        BaseDamageEffect& effect = c.make(*this);
        // These effects have to run before the calculation, since a modifier handed over
        // afterwards could no longer change that hit.
        EXPECT_EQ(effect.ApplyOrder(), HitEffectApplyOrder::BEFORE);
        effect.Apply(attacker, defender);
        EXPECT_EQ(Added(defender), c.expected);
        // Modifiers for the attacker's side go to the defender's calculator as well, so the
        // attacker's own must stay empty.
        EXPECT_TRUE(Added(attacker).empty());
    }
}

TEST_F(DamageEffectsTest, TheDistanceEffectGrowsWithTheDistanceFlown) {
    Actor& defender = Body("D", 1);
    auto& effect = Effect<DamageOverDistanceEffect>();
    effect._buffPercentagePerMeter = 0.02f;
    // The distance is passed in, so no projectile is needed: 0.02 per meter over 5 gives 0.1.
    effect.ApplyAtDistance(defender, 5);
    ASSERT_EQ(Added(defender).size(), 1u);
    EXPECT_EQ(Added(defender)[0].name, "Damage");
    // A tolerance is used because 0.02f times 5 need not be the same float as 0.1f.
    EXPECT_NEAR(Added(defender)[0].value, 0.1f, 1e-6f);
    EXPECT_EQ(Added(defender)[0].type, StatModType::PercentAdd);
}

TEST_F(DamageEffectsTest, TheDistanceEffectOnAProjectileMeasuresFromWhereTheProjectileStarted) {
    Actor& attacker = Body("A", 0);
    Actor& defender = Body("D", 6);
    auto& shot = Host::GameObject::Create("Shot");
    auto& bullet = shot.AddComponent<Tallowpine::Bullet2D::Bullet2D>();
    auto& effect = shot.AddComponent<DamageOverDistanceEffect>();
    effect._buffPercentagePerMeter = 0.02f;
    // From 1 to the defender at 6 makes 5. Measured from the attacker at 0 it would be 6 and the
    // value 0.12, so a wrong starting point shows.
    bullet.StartingPosition = {1, 0, 0};
    effect.Apply(attacker, defender);
    ASSERT_EQ(Added(defender).size(), 1u);
    EXPECT_EQ(Added(defender)[0].name, "Damage");
    EXPECT_NEAR(Added(defender)[0].value, 0.1f, 1e-6f);  // 0.02 × the 5 flown
    EXPECT_EQ(Added(defender)[0].type, StatModType::PercentAdd);

    auto& loose = Effect<DamageOverDistanceEffect>();  // not on a projectile: nothing
    loose._buffPercentagePerMeter = 0.02f;
    loose.Apply(attacker, defender);
    // Still the one record from the projectile's effect.
    EXPECT_EQ(Added(defender).size(), 1u);
}

TEST_F(DamageEffectsTest, ALimitedEffectWorksForItsUsesUntilReset) {
    Actor& attacker = Body("A", 0);
    Actor& defender = Body("D", 1);
    auto& effect = Effect<LimitUseTempAttribute>();
    // The number of uses stays at its default, which the expectations take to be one: the second
    // Apply adds nothing.
    effect._attackerTemp = {Mod("Damage", 5)};
    effect.Apply(attacker, defender);
    effect.Apply(attacker, defender);
    EXPECT_EQ(Added(defender).size(), 1u);
    // Reset gives the use back but leaves the record alone, so the next Apply brings the count to
    // two.
    effect.Reset();
    effect.Apply(attacker, defender);
    EXPECT_EQ(Added(defender).size(), 2u);
}

TEST_F(DamageEffectsTest, KnockBacksShoveAlongTheFacingOrAwayAndSpareBossesAndStaticBodies) {
    Actor& attacker = Body("A", 0);
    // With the defender at (3, 5) the offset becomes (3, 4) with length 5, and the direction away
    // from the attacker (0.6, 0.8).
    attacker.transform().SetPosition({0, 1, 0});
    attacker.MovementEngine().FlipFacingDirection();  // facing left
    Actor& defender = Body("D", 3);
    defender.transform().SetPosition({3, 5, 0});

    auto& back = Effect<DamageKnockBack>();
    // Facing left, a push of 2 takes the defender from x 3 to x 1. The height difference to the
    // attacker plays no part, so y stays 5.
    back._pushTargetBackDistance = 2;
    back.Apply(attacker, defender);
    auto& away = Effect<DamageKnockBackDirection>();
    away._pushTargetBackDistance = 5;
    away.Apply(attacker, defender);
    away._horizontalOnly = true;
    away.Apply(attacker, defender);
    ASSERT_EQ(Shoves(defender).size(), 3u);
    const auto& s = Shoves(defender);
    EXPECT_FLOAT_EQ(s[0].to.x, 1);  // along the attacker's facing, at 20 units a second
    EXPECT_FLOAT_EQ(s[0].to.y, 5);
    // 2 units at 20 a second take 0.1 s; the 5 units of the next shove take 0.25 s at the same
    // speed.
    EXPECT_FLOAT_EQ(s[0].duration, 0.1f);
    EXPECT_EQ(s[0].ease, Host::EaseType::Linear);
    EXPECT_TRUE(s[0].checkingObstacle);
    EXPECT_FALSE(s[0].sync);
    EXPECT_FLOAT_EQ(s[1].to.x, 6);  // away from the attacker: (3, 4) / 5 × 5
    EXPECT_FLOAT_EQ(s[1].to.y, 9);
    EXPECT_FLOAT_EQ(s[1].duration, 0.25f);
    EXPECT_EQ(s[1].ease, Host::EaseType::OutQuart);
    // Horizontal only means that the vertical part is dropped and x is kept: 0.6 × 5 = 3, so 3 + 3
    // = 6. A direction flattened and normalized first would give 3 + 5 = 8.
    EXPECT_FLOAT_EQ(s[2].to.x, 6);
    EXPECT_FLOAT_EQ(s[2].to.y, 5);

    // This empties the list that `s` refers to, so `s` must not be indexed from here on.
    Shoves(defender).clear();
    auto& synced = Effect<SyncedDamageKnockBack>();
    // One unit along the attacker's left facing ends at x 2, and the time is the given 0.3 s, not
    // one worked out from a speed.
    synced._dist = 1;
    synced._duration = 0.3f;
    defender.gameObject().SetTag("Boss");
    back.Apply(attacker, defender);
    away.Apply(attacker, defender);
    synced.Apply(attacker, defender);  // bosses are not spared by the timed shove
    ASSERT_EQ(Shoves(defender).size(), 1u);
    EXPECT_FLOAT_EQ(Shoves(defender)[0].to.x, 2);
    EXPECT_FLOAT_EQ(Shoves(defender)[0].duration, 0.3f);

    // The boss tag is taken off again, so the static flag alone can be what holds the next shoves
    // back.
    defender.gameObject().SetTag("Untagged");
    defender.MovementEngine().SetStatic(true);
    back.Apply(attacker, defender);
    synced.Apply(attacker, defender);
    // The one shove is the timed one from before; a static body gets none, not even from the timed
    // effect.
    EXPECT_EQ(Shoves(defender).size(), 1u);
}

// The effects that strike through real calculators.
using DamageEffectHitTest = CombatTest::CombatFixture;

TEST_F(DamageEffectHitTest, AReflectionHitsTheAttackerBackAsAReflectedHit) {
    Actor& attacker = MakeActor("A", 1000);
    Actor& defender = MakeActor("D", 1000);
    Stat(attacker, Damage, 100);
    // Evasion is set to 0 on both sides because the roles swap: the attacker is the one who could
    // dodge the reflected hit.
    Stat(attacker, Framework::Attributes::StatKeys::Evasion, 0);
    Stat(defender, Framework::Attributes::StatKeys::Evasion, 0);
    auto& reflect = Host::GameObject::Create("Thorns").AddComponent<ReflectDamageToSelf>();
    // No hit comes before the reflection, so the amount is a share of the attacker's Damage stat:
    // 0.25 × 100 = 25.
    reflect._damagePercentage = 0.25f;
    EXPECT_EQ(reflect.ApplyOrder(), HitEffectApplyOrder::AFTER);
    CombatTest::HitEvents events;
    reflect.Apply(attacker, defender);
    ASSERT_FALSE(events.seen.empty());
    const auto& hit = events.seen.back();
    EXPECT_EQ(hit.name, "damresult");
    EXPECT_EQ(hit.attacker, &defender);
    EXPECT_EQ(hit.defender, &attacker);
    EXPECT_EQ(hit.method, MethodType::REFLECT);
    EXPECT_FLOAT_EQ(hit.sourceValue, 25);
    // Just a loss is asserted, as the calculator has the last word on how much of the 25 arrives.
    EXPECT_LT(attacker.Health().CurrentHealth(), 1000);
}

TEST_F(DamageEffectHitTest, AMinionsHitHealsItsMasterThroughTheHealRelay) {
    Actor& master = MakeActor("Master", 1000);
    Actor& minion = MakeActor("Minion", 100);
    Actor& enemy = MakeActor("Enemy", 100);
    // Lowered to leave room for the heal, which could not be seen at full health.
    master.Health().SetCurrentHealth(500);
    auto& summoned = minion.gameObject().AddComponent<Framework::Skills::Minion>();
    summoned.Master = &master;
    auto& heal = minion.gameObject().AddComponent<HealMasterEffect>();
    heal._minion = &summoned;
    // A tenth of the master's maximum of 1000 is 100, giving 600. A tenth of the current 500 would
    // give 550.
    heal._percentage = 0.1f;
    heal.Apply(minion, enemy);
    EXPECT_FLOAT_EQ(master.Health().CurrentHealth(), 600);
    summoned.Master = nullptr;  // no master: nothing
    heal.Apply(minion, enemy);
    EXPECT_FLOAT_EQ(master.Health().CurrentHealth(), 600);
}

TEST_F(DamageEffectHitTest, AnAttributeEffectHoldsItsModifierForExactlyItsSkillsHits) {
    Actor& attacker = MakeActor("A", 1000);
    Actor& defender = MakeActor("D", 1000);
    Stat(defender, Framework::Attributes::StatKeys::Armor, 50);
    auto& effect = Host::GameObject::Create("Skill").AddComponent<AttributeDamageEffect>();
    // Attacker and skill id together choose the hits the effect answers to; the strikes below
    // change one of them at a time.
    effect.Attacker = &attacker;
    effect.SkillId = 7;
    auto minus = std::make_shared<StatModifier>(-20.f, StatModType::Flat);
    effect.SetModData({"Armor", minus});
    std::vector<float> armorDuringHits;
    // The probe reads the struck actor's armor while a hit is being calculated. That is when the
    // modifier has to be in place, and it is gone again once DealDamage returns.
    Tallowpine::EventSystem::Subscription probe(
        "begincal", BeginCalculationCallback::Lambda(this, 9, [&](Actor*, Actor* d, DamageSource&) {
            armorDuringHits.push_back(d->Stats().GetValue(Framework::Attributes::StatKeys::Armor, 0));
        }));
    DamageDealer dealer;
    dealer.DamageSource().SetValue(10);
    dealer.DamageSource().CannotEvade = true;
    dealer.DamageSource().SkillId = 7;
    dealer.DealDamage(attacker, defender);
    // Read after the hit, the armor is back at 50: the modifier of -20 did not outlast it.
    EXPECT_FLOAT_EQ(defender.Stats().GetValue(Framework::Attributes::StatKeys::Armor, 0), 50);
    dealer.DamageSource().SkillId = 8;  // another skill's hit
    dealer.DealDamage(attacker, defender);
    dealer.DamageSource().SkillId = 7;
    // The struck actor is now `attacker`, for whom the probe reads 0; a modifier applied by
    // mistake would show as a different value.
    dealer.DealDamage(defender, attacker);  // another attacker
    effect.gameObject().SetActive(false);
    dealer.DealDamage(attacker, defender);  // no longer listening
    // One value per strike: 50 - 20 = 30 for the matching hit, 50 for the other skill, 0 for the
    // swapped roles and 50 once the effect is inactive.
    EXPECT_EQ(armorDuringHits, (std::vector<float>{30, 50, 0, 50}));
}

TEST_F(DamageEffectHitTest, HitsWithModifierEffectsAllocateNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    Actor& attacker = MakeActor("A", 1000);
    // Enough health to live through all eleven hits, so a death does not add work of its own to
    // the count.
    Actor& defender = MakeActor("D", 1e9f);
    Stat(attacker, Damage, 100);
    auto& skill = Host::GameObject::Create("Skill");
    auto& buff = skill.AddComponent<BuffDamageByHealth>();
    buff._healthPercentToDamage = 0.1f;
    auto& temp = skill.AddComponent<TemporaryAttributeEffect>();
    temp._defenderTemp = {{"Armor", std::make_shared<StatModifier>(-5.f, StatModType::Flat)}};
    auto& hurt = skill.AddComponent<DamageHurtEffect>();
    DamageDealer dealer;
    dealer.DamageSource().SetValue(10);
    dealer.DamageSource().CannotEvade = true;
    // Together the three effects use both sides: Damage and HurtChance for the attacker, Armor for
    // the defender.
    dealer.AddEffect(buff);
    dealer.AddEffect(temp);
    dealer.AddEffect(hurt);
    dealer.DealDamage(attacker, defender);  // warms the calculator's holders
    const long before = GameTest::AllocationCount();
    // Ten hits show an allocation made on each one as well as one that comes from a list growing
    // from hit to hit.
    for (int i = 0; i < 10; ++i) dealer.DealDamage(attacker, defender);
    EXPECT_EQ(GameTest::AllocationCount() - before, 0);
}

}  // namespace
