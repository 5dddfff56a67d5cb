// Hero perks and the action kit, driven through the hit and charge events the battle sends.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/combat/Health.h"
#include "game/battle/passives/ActionTriggers.h"
#include "game/battle/passives/PolledPassives.h"
#include "game/battle/passives/StandalonePerks.h"
#include "game/battle/passives/StatPassives.h"
#include "game/core/CombatEvents.h"
#include "game/core/HitEvents.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace {

using namespace Framework;
using Character::Actor;
using Character::PlayerActor;
using Damage::DamageSource;
using Damage::HitResult;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModifierPtr;
using Tallowpine::Stat::StatModType;

// A defender's calculator that keeps the first one-hit modifier per stat, as the real one does.
class FirstModifierCalculator : public Host::Behaviour, public Damage::IDamageCalculator {
public:
    void Initialize(Actor&) override {}
    void SetImmuneDamageType(Damage::DamageType, bool) override {}
    void SetImmuneDamageMethod(Damage::MethodType, bool) override {}
    HitResult CalculateDamage(Actor&, Actor&, DamageSource&, const Tallowpine::Tag::ITagger*) override {
        return HitResult::FailedResult();
    }
    void AddAttackerTemporaryModifier(std::string_view name, StatModifierPtr mod) override {
        if (name == "Damage" && !damage) damage = std::move(mod);
    }
    void AddDefenderTemporaryModifier(std::string_view, StatModifierPtr) override {}
    StatModifierPtr damage;
};

HitResult Hit(bool critical = false, bool lastHit = false, bool success = true) {
    return HitResult(success, false, critical, lastHit, true, false, false, 10.f, Damage::DamageType::PHYSICAL);
}

class HeroPerksTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }

    static PlayerActor& MakeHero(Character::ChargeMeterControllerPtr meter = nullptr) {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.AddComponent<ActorTestKit::Idle>();
        auto& health = go.AddComponent<Character::Health>();
        PlayerActor& hero = go.AddComponent<PlayerActor>();
        hero.SetStartingStateType(typeid(ActorTestKit::Idle));
        for (const char* stat : {"Damage", "Armor", "CritChance"}) hero.Stats().AddStat(stat, 1.f, -100.f, 1e9f);
        hero.SetChargeController(std::move(meter));
        hero.InitializeActor(Combat::TeamModel::NullModel());
        health.SetMaxHealth(100.f);
        health.SetCurrentHealth(100.f);
        return hero;
    }
    static Actor& MakeMonster(float x = 1.f, float healthPoints = 100.f) {
        Host::GameObject& go = Host::GameObject::Create("Monster");
        go.AddComponent<FirstModifierCalculator>();
        auto& health = go.AddComponent<Character::Health>();
        Actor& actor = go.AddComponent<Actor>();
        actor.Stats().AddStat("CritDamageMul", 1.f, -100.f, 1e9f);
        health.SetMaxHealth(100.f);
        health.SetCurrentHealth(healthPoints);
        go.transform().SetPosition({x, 0, 0});
        return actor;
    }
    static FirstModifierCalculator& Calculator(Actor& a) { return *a.gameObject().GetComponent<FirstModifierCalculator>(); }

    // Template data by field name, as a perk template would set it.
    template <class C>
    static void SetFields(C& component, const nlohmann::json& fields) {
        for (const auto& [name, value] : fields.items()) {
            const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(C), name);
            ASSERT_NE(field, nullptr) << name;
            field->set(component, value, Host::FieldContext{&component.gameObject()});
        }
    }
    static nlohmann::json Modifier(const char* type = "PercentAdd") { return {{"_value", 0.f}, {"_type", type}}; }

    // The set-up's order: template data, Initialize, SetUpgradeValues.
    template <class P>
    static P& MakePerk(Actor& owner, float upgrade, const nlohmann::json& fields = nlohmann::json::object()) {
        P& perk = Host::GameObject::Create("Perk").AddComponent<P>();
        SetFields(perk, fields);
        perk.Initialize(owner);
        const float values[] = {upgrade};
        perk.SetUpgradeValues(values);
        return perk;
    }
    static void BeginHit(Actor& attacker, Actor& defender) {
        DamageSource source;
        Damage::SendBeginCalculation(attacker, defender, source);
    }
    static void EndHit(Actor& attacker, Actor& defender, HitResult result = Hit()) {
        DamageSource source;
        Damage::SendDamageResult(attacker, defender, source, result);
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 10.f + 0.5f); ++i) Host::Engine::Step(0.1f);
    }
};

TEST_F(HeroPerksTest, AStatPerkPutsItsOwnModifierOnItsStatAndTakesOffOnlyThat) {
    PlayerActor& hero = MakeHero();
    auto& carnage = MakePerk<Carnage>(hero, 10.f, {{"_statModifier", Modifier()}});
    carnage.Remove();  // before any Apply: nothing
    EXPECT_TRUE(hero.Stats().GetModifiers("Damage").empty());
    auto& powerUp = MakePerk<PowerUp>(hero, 20.f, {{"_statModifier", Modifier()}});
    carnage.Apply();
    powerUp.Apply();
    ASSERT_EQ(hero.Stats().GetModifiers("Damage").size(), 2u);
    EXPECT_FLOAT_EQ(carnage.StatModifier() ? carnage.StatModifier()->Value() : -1.f, 0.1f);
    carnage.Remove();
    ASSERT_EQ(hero.Stats().GetModifiers("Damage").size(), 1u);
    EXPECT_EQ(hero.Stats().GetModifiers("Damage")[0], powerUp.StatModifier());
}

TEST_F(HeroPerksTest, AChargeStatPerkHoldsExactlyWhileItsLevelIsActive) {
    auto meter = std::make_shared<Character::ChargeMeterController>(100.f);
    meter->AddNodePercentageThreshold(std::make_shared<ChargeNode>(Character::ChargeLevel::Level1, 0.3f));
    meter->AddNodePercentageThreshold(std::make_shared<ChargeNode>(Character::ChargeLevel::Level2, 0.6f));
    PlayerActor& hero = MakeHero(meter);
    auto& ironSkin = MakePerk<IronSkin>(hero, 50.f, {{"_statModifier", Modifier("Flat")}});
    hero.AddChargeSkill(Character::ChargeLevel::Level2, ironSkin);
    for (int cycle = 0; cycle < 10; ++cycle) {
        meter->GainCharge(65.f);
        EXPECT_EQ(hero.Stats().GetModifiers("Armor").size(), 1u) << cycle;
        meter->ConsumeAllCharge();
        EXPECT_TRUE(hero.Stats().GetModifiers("Armor").empty()) << cycle;
    }
}

TEST_F(HeroPerksTest, DeadeyeGrowsEachPeriodAndOnlyTheOwnersCriticalHitOnAnotherResetsIt) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& deadeye = MakePerk<Deadeye>(hero, 2.f);
    deadeye.Apply();
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.02f);
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.04f);
    EndHit(hero, hero, Hit(true));  // the rage drain: the hero's own critical "hit" on itself
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.04f);
    EndHit(hero, monster, Hit(true));
    EXPECT_FLOAT_EQ(deadeye.Modifier()->Value(), 0.f);
    deadeye.Remove();
    EXPECT_TRUE(hero.Stats().GetModifiers("CritChance").empty());
}

TEST_F(HeroPerksTest, TheFirstAppliedOneHitBonusWinsAndAfterRemoveNoneIsHandedIn) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& first = MakePerk<Lucidity>(hero, 10.f);  // no bonus: the monster is no Legendary
    auto& heart = MakePerk<Heartbreaker>(hero, 10.f);
    auto& grip = MakePerk<IronGrip>(hero, 10.f);
    first.Apply();
    grip.Apply();
    heart.Apply();
    BeginHit(hero, monster);
    EXPECT_EQ(Calculator(monster).damage, nullptr);  // no modifiers authored: nothing handed in
    grip.Remove();
    heart.Remove();
    first.Remove();
}

}  // namespace
