// Skills that act around hits, on monsters of the gameplay teams: a hit's bonus by the defender's
// health, debuffs that replace themselves, reflection by damage type, heals announced from hits,
// and a minion's heal for its master.

#include <gtest/gtest.h>

#include <vector>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/skills/active/Minion.h"
#include "game/battle/skills/monster/HitSkills.h"
#include "game/core/CombatEvents.h"
#include "tests/game/battle/skills/monster/MonsterSkillKit.h"

namespace {

using namespace MonsterSkillKit;
using namespace Framework::Skills;
using Framework::Damage::DamageDealer;
using Framework::Damage::DamageSource;
using Framework::Damage::DamageType;
using Framework::Damage::HitResult;
using Framework::Damage::MethodType;
using Tallowpine::EventSystem::Subscription;
namespace Keys = Framework::Attributes::StatKeys;
namespace Events = Framework::Damage::Events;

// Sends single hits between monsters of both teams and reads what the skills made of them, from
// the returned HitResult, from the actors' stats and health, or from combat events. Fighter gives
// the actors equal, known stats and Hit drives one DamageDealer from start to end, so results are
// ready when the call returns and no frames need stepping between hits. Event listeners copy what
// they hear into vectors held by reference, which is why each vector is declared before its
// Subscription and so destroyed after it.
struct Begun {
    Actor* attacker;
    Actor* defender;
    float value;
    MethodType method;
};

class HitSkillsTest : public MonsterSkillTest {
protected:
    // Known numbers make each effect readable: a critical chance of 0 means a critical hit can
    // only come from a bonus, and 1000 health turns a share such as 0.3 into 300 while leaving
    // room for several hits of 80.
    Monster Fighter(int team, Host::Vector3 at, const char* name) {
        Monster m = Member(team, at, name);
        m->Stats().AddStat(Keys::Damage, 10.f, 0.f, 1e9f);
        m->Stats().AddStat(Keys::Armor, 0.f, 0.f, 1e9f);
        m->Stats().AddStat(Keys::CritChance, 0.f, 0.f, 1e9f);
        m.health->SetMaxHealth(1000.f);
        m.health->SetCurrentHealth(1000.f);
        return m;
    }
    // Deals one complete hit through a new dealer, so nothing carries over from an earlier one.
    // Evasion is ruled out to keep the outcome from depending on a roll.
    HitResult Hit(Actor& attacker, Actor& defender, float value = 80.f, DamageType type = DamageType::PHYSICAL) {
        DamageDealer dealer;
        dealer.DamageSource().SetValue(value);
        dealer.DamageSource().Type = type;
        dealer.DamageSource().CannotEvade = true;
        return dealer.DealDamage(attacker, defender);
    }
    // Every "begincal" from now on.
    Subscription RecordBegins(std::vector<Begun>& into) {
        return Subscription(Events::BeginCalculation, Framework::Damage::BeginCalculationCallback::Lambda(this, 7, [&into](Actor* a, Actor* d, DamageSource& s) {
                                // The source arrives by mutable reference and belongs to a hit in
                                // progress, so its value and method are copied here rather than
                                // kept by pointer.
                                into.push_back({a, d, s.Value(), s.Method});
                            }));
    }
    // One stat modifier in the shape the skills' template fields take. It is added flat unless
    // another type is named.
    static nlohmann::json Mod(const char* stat, float value, const char* type = "Flat") {
        return {{"_attributeName", stat}, {"_modifier", {{"_value", value}, {"_type", type}}}};
    }
};

TEST_F(HitSkillsTest, ABonusForLowDefendersCountsAtTheThresholdNotAboveAndLastsOneHit) {
    Monster caster = Fighter(MonsterTeamId, {}, "Caster");
    Monster foe = Fighter(PlayerTeamId, {1.f, 0.f, 0.f}, "Foe");
    AddSkill<BuffOnAttack>(caster, {{"_usingHealthThreshold", true}, {"_healthThreshold", 0.3f}, {"_aboveThreshold", false},
                                    {"_buff", Mod("CritChance", 1.f)}});
    struct Case {
        float health;
        bool boosted;
    };
    // Of 1000 health, 300 is exactly the 0.3 threshold and counts, 310 is just above and does not.
    // The last case shows that the bonus comes back after a hit that went without it.
    for (const Case c : {Case{300.f, true}, Case{310.f, false}, Case{100.f, true}}) {
        // Set anew for each case, since the previous hit has already lowered the health.
        foe.health->SetCurrentHealth(c.health);
        EXPECT_EQ(Hit(*caster, *foe).Critical(), c.boosted) << c.health;
        EXPECT_FLOAT_EQ(caster->Stats().GetValue(Keys::CritChance, -1.f), 0.f);  // back after the hit
    }
    // Others' hits are not the caster's.
    foe.health->SetCurrentHealth(100.f);
    // The defender is low enough for the bonus, but the attacker is the foe itself, so the
    // caster's skill must keep out of it.
    EXPECT_FALSE(Hit(*foe, *foe).Critical());
}

TEST_F(HitSkillsTest, ABonusNeedingAStatusWaitsForIt) {
    Monster caster = Fighter(MonsterTeamId, {}, "Caster");
    Monster foe = Fighter(PlayerTeamId, {1.f, 0.f, 0.f}, "Foe");
    AddSkill<BuffOnAttack>(caster, {{"_requiredStatus", "NullStatus"}, {"_buff", Mod("CritChance", 1.f)}});
    EXPECT_FALSE(Hit(*caster, *foe).Critical());
    // The "test/Mark" template carries a NullStatus, the very class named in the required status,
    // so this grant is all that separates the two hits.
    foe->StatusEngine().AddStatus(caster.actor, *Host::TemplateRegistry::Get("test/Mark"), false);
    EXPECT_TRUE(Hit(*caster, *foe).Critical());
}

TEST_F(HitSkillsTest, DebuffsOfThreeHitsLeaveOneCopyThatOutlivesTheSkill) {
    Monster caster = Fighter(MonsterTeamId, {}, "Caster");
    Monster foe = Fighter(PlayerTeamId, {1.f, 0.f, 0.f}, "Foe");
    auto& debuff = AddSkill<DebuffOnAttack>(caster, {{"_modData", {Mod("Armor", -5.f), Mod("Damage", -2.f)}}});
    // Damage starts at 10 and each copy takes 2. Three stacked copies would leave 4, while one
    // copy replaced at each hit leaves 8.
    for (int i = 0; i < 3; ++i) Hit(*caster, *foe);
    EXPECT_EQ(foe->Stats().CountModifierFromSource(Keys::Armor, &debuff), 1);
    EXPECT_EQ(foe->Stats().CountModifierFromSource(Keys::Damage, &debuff), 1);
    EXPECT_FLOAT_EQ(foe->Stats().GetValue(Keys::Damage, 0.f), 8.f);
    // Stopping the skill must not lift the debuff: the modifiers stay on the foe although the
    // skill is their source.
    debuff.Stop();
    EXPECT_FLOAT_EQ(foe->Stats().GetValue(Keys::Damage, 0.f), 8.f);
    Hit(*foe, *caster);  // the foe's own hits leave the caster alone
    EXPECT_EQ(caster->Stats().CountModifierFromSource(Keys::Armor, &debuff), 0);
}

TEST_F(HitSkillsTest, AReflectorAnswersItsTypeOnlyWithItsShareOfTheIncomingValue) {
    Monster caster = Fighter(MonsterTeamId, {}, "Caster");
    Monster foe = Fighter(PlayerTeamId, {1.f, 0.f, 0.f}, "Foe");
    // The type it answers and the type it deals differ here, which shows that the incoming hit is
    // matched against the first. A magic hit of 80 sends back half, 40.
    AddSkill<ReflectDamage>(caster, {{"_reflectPercentage", 0.5f}, {"_reflectDamageType", "MAGIC"},
                                     {"_damageDealer", {{"Type", "RAW"}}}});
    std::vector<Begun> begun;
    Subscription record = RecordBegins(begun);
    // A physical hit is not answered, so the only calculation that begins is the hit itself.
    Hit(*foe, *caster, 80.f, DamageType::PHYSICAL);
    EXPECT_EQ(begun.size(), 1u);
    begun.clear();
    // Taken after the physical exchange, so a lower value later can only come from the reflected
    // damage.
    const float before = foe->Health().CurrentHealth();
    Hit(*foe, *caster, 80.f, DamageType::MAGIC);
    ASSERT_EQ(begun.size(), 2u);
    // The reflection is resolved inside the incoming hit's "begincal", so this later listener
    // hears it first.
    EXPECT_EQ(begun[0].attacker, caster.actor);
    EXPECT_EQ(begun[0].defender, foe.actor);
    EXPECT_FLOAT_EQ(begun[0].value, 40.f);
    EXPECT_EQ(begun[0].method, MethodType::REFLECT);
    EXPECT_LT(foe->Health().CurrentHealth(), before);
}

TEST_F(HitSkillsTest, TwoReflectorsOfOneTypeReflectOnceAndStop) {
    Monster caster = Fighter(MonsterTeamId, {}, "Caster");
    Monster foe = Fighter(PlayerTeamId, {1.f, 0.f, 0.f}, "Foe");
    AddSkill<ReflectDamage>(caster, {{"_reflectPercentage", 0.5f}, {"_damageDealer", {{"Type", "PHYSICAL"}}}});
    // The team is passed because AddSkill gives the monster its new life in the monster team by
    // default, and the foe has to stay an enemy of the caster.
    AddSkill<ReflectDamage>(foe, {{"_reflectPercentage", 0.5f}, {"_damageDealer", {{"Type", "PHYSICAL"}}}}, PlayerTeamId);
    std::vector<Begun> begun;
    Subscription record = RecordBegins(begun);
    Hit(*foe, *caster);
    // The incoming hit and one reflection make two. If a reflected hit were itself reflected, the
    // two skills would keep answering each other and more calculations would be recorded.
    ASSERT_EQ(begun.size(), 2u);
    EXPECT_EQ(begun[0].defender, foe.actor);
}

TEST_F(HitSkillsTest, ReflectingAroundHitsEnemiesInReachOnlyEvenSparingAFarAttacker) {
    Monster caster = Fighter(MonsterTeamId, {}, "Caster");
    Monster near = Fighter(PlayerTeamId, {2.f, 0.f, 0.f}, "Near");
    Monster far = Fighter(PlayerTeamId, {5.f, 0.f, 0.f}, "Far");
    // Near stands exactly 2 away, on the edge of the radius, and still counts. Far attacks from 5
    // and is out of reach.
    AddSkill<ReflectDamage>(caster, {{"_reflectAround", true}, {"_radius", 2.f}, {"_reflectPercentage", 0.5f}});
    std::vector<Begun> begun;
    Subscription record = RecordBegins(begun);
    Hit(*far, *caster);
    ASSERT_EQ(begun.size(), 2u);
    EXPECT_EQ(begun[0].defender, near.actor);
    // One unit beyond the radius leaves nobody to reflect at, so only the incoming hit is
    // recorded.
    near->transform().SetPosition({3.f, 0.f, 0.f});
    begun.clear();
    Hit(*far, *caster);
    EXPECT_EQ(begun.size(), 1u);
}

TEST_F(HitSkillsTest, EveryResolvedHitOfTheCasterAnnouncesItsDamageToEachAllyInRange) {
    Monster caster = Fighter(MonsterTeamId, {}, "Caster");
    Monster ally = Fighter(MonsterTeamId, {1.f, 0.f, 0.f}, "Ally");
    Monster away = Fighter(MonsterTeamId, {6.f, 0.f, 0.f}, "Away");
    Monster foe = Fighter(PlayerTeamId, {1.f, 0.f, 0.f}, "Foe");
    AddSkill<HealthAlliesByDamage>(caster, {{"_range", 2.f}});
    std::vector<std::pair<int, float>> heals;
    Subscription record(Events::HealthChange,
                        Framework::Damage::HealthChangeCallback::Lambda(this, 8, [&](int id, float amount) { heals.emplace_back(id, amount); }));
    const HitResult hit = Hit(*caster, *foe);
    std::vector<int> ids;
    for (const auto& [id, amount] : heals) {
        ids.push_back(id);
        // The announced amount is the damage the hit resolved to, not the 80 it was sent with.
        EXPECT_FLOAT_EQ(amount, hit.Damage());
    }
    EXPECT_EQ(ids.size(), 2u);  // the caster itself and the near ally
    EXPECT_NE(std::find(ids.begin(), ids.end(), ally->gameObject().GetInstanceID()), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), away->gameObject().GetInstanceID()), ids.end());
    heals.clear();
    // An invincible defender takes no damage, yet both announcements still come, with an amount of
    // 0: they follow the resolving of the hit and not the harm done.
    foe.health->SetInvincible(true);
    Hit(*caster, *foe);
    ASSERT_EQ(heals.size(), 2u);
    EXPECT_FLOAT_EQ(heals[0].second, 0.f);
}

TEST_F(HitSkillsTest, AMinionHealsItsMasterByAShareOfItsMaximumAndEndsEvenWithoutOne) {
    Monster master = Fighter(MonsterTeamId, {}, "Master");
    Monster pet = Fighter(MonsterTeamId, {1.f, 0.f, 0.f}, "Pet");
    Minion& minion = pet->gameObject().AddComponent<Minion>();
    auto& heal = AddSkill<HealthMaster>(pet, {{"_percentage", 0.2f}});
    std::vector<std::pair<int, float>> heals;
    Subscription record(Events::HealthChange,
                        Framework::Damage::HealthChangeCallback::Lambda(this, 9, [&](int id, float amount) { heals.emplace_back(id, amount); }));
    // Without a master there is nobody to heal, but the cast must still finish inside the call, or
    // the pet would stay stuck in it.
    heal.Cast();
    EXPECT_TRUE(heals.empty());
    EXPECT_FALSE(heal.IsExecuting());
    minion.Master = Host::Handle<Actor>(master.actor);
    heal.ResetCooldown();
    // The share is taken from the master's maximum of 1000, so 0.2 announces 200 even though the
    // master is at full health.
    heal.Cast();
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0].first, master->gameObject().GetInstanceID());
    EXPECT_FLOAT_EQ(heals[0].second, 200.f);
    EXPECT_FALSE(heal.IsExecuting());
}

}  // namespace
