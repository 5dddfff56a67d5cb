#pragma once
// A hero on team 0 with a charge meter and the stats the perks touch, monsters on team 1 with a
// status engine and a calculator that keeps the first one-hit modifier per stat (as the real one
// does), and the hit events the battle sends, for the perk and trigger tests.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/Health.h"
#include "game/battle/status/StatusEngine.h"
#include "game/core/CombatEvents.h"
#include "game/core/HitEvents.h"
#include "game/core/IDamageCalculator.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace PerkKit {

using Framework::Character::Actor;
using Framework::Character::PlayerActor;
using Framework::Damage::DamageSource;
using Framework::Damage::HitResult;
using Tallowpine::Stat::StatModifierPtr;

class FirstModifierCalculator : public Host::Behaviour, public Framework::Damage::IDamageCalculator {
public:
    void Initialize(Actor&) override {}
    void SetImmuneDamageType(Framework::Damage::DamageType, bool) override {}
    void SetImmuneDamageMethod(Framework::Damage::MethodType method, bool immune) override {
        if (method == Framework::Damage::MethodType::REFLECT) reflectImmune = immune;
    }
    HitResult CalculateDamage(Actor&, Actor&, DamageSource&, const Tallowpine::Tag::ITagger*) override {
        return HitResult::FailedResult();
    }
    void AddAttackerTemporaryModifier(std::string_view name, StatModifierPtr mod) override {
        if (name == "Damage" && !damage) damage = std::move(mod);
    }
    void AddDefenderTemporaryModifier(std::string_view, StatModifierPtr) override {}
    float DamageBonus() const { return damage ? damage->Value() : 0.f; }

    StatModifierPtr damage;  // this hit's, cleared by the kit after each hit
    bool reflectImmune = false;
};

inline HitResult Hit(bool critical = false, bool lastHit = false, bool success = true) {
    return HitResult(success, false, critical, lastHit, true, false, false, 10.f, Framework::Damage::DamageType::PHYSICAL);
}

class PerkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // A hero at the origin with a 100-point meter (levels at 30, 60 and 90 %), full health 100.
    PlayerActor& MakeHero() {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.AddComponent<ActorTestKit::Idle>();
        go.AddComponent<Framework::Character::TargetFinder>();
        go.AddComponent<FirstModifierCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        auto& health = go.AddComponent<Framework::Character::Health>();
        PlayerActor& hero = go.AddComponent<PlayerActor>();
        hero.SetStartingStateType(typeid(ActorTestKit::Idle));
        for (const char* stat : {"Damage", "Armor", "CritChance", "CritDamageMul", "AttackSpeed", "MoveSpeed", "Evasion"})
            hero.Stats().AddStat(stat, 1.f, -100.f, 1e9f);
        meter = std::make_shared<Framework::Character::ChargeMeterController>(100.f);
        meter->AddNodePercentageThreshold(std::make_shared<Framework::ChargeNode>(Framework::Character::ChargeLevel::Level1, 0.3f));
        meter->AddNodePercentageThreshold(std::make_shared<Framework::ChargeNode>(Framework::Character::ChargeLevel::Level2, 0.6f));
        meter->AddNodePercentageThreshold(std::make_shared<Framework::ChargeNode>(Framework::Character::ChargeLevel::Level3, 0.9f));
        hero.SetChargeController(meter);
        teams->AddActor(0, hero);
        hero.InitializeActor(teams->GetTeamModel(0));
        health.SetMaxHealth(100.f);
        health.SetCurrentHealth(100.f);
        return hero;
    }
    // A monster at x with `health` of 100 points, on team 1.
    template <class A = Framework::AI::NpcActor>
    A& MakeMonster(float x = 1.f, float health = 100.f, const char* tag = nullptr) {
        Host::GameObject& go = Host::GameObject::Create("Monster");
        go.transform().SetPosition({x, 0.f, 0.f});
        go.AddComponent<FirstModifierCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        auto& hp = go.AddComponent<Framework::Character::Health>();
        A& actor = go.AddComponent<A>();
        actor.Stats().AddStat("CritDamageMul", 1.f, -100.f, 1e9f);
        actor.Stats().AddStat("Armor", 1.f, -100.f, 1e9f);
        if (tag) actor.Tagger().AddTag(tag);
        teams->AddActor(1, actor);
        actor.InitializeActor(teams->GetTeamModel(1));
        hp.SetMaxHealth(100.f);
        hp.SetCurrentHealth(health);
        return actor;
    }
    static FirstModifierCalculator& Calculator(Actor& a) { return *a.gameObject().GetComponent<FirstModifierCalculator>(); }

    // Template data by field name, as a perk template sets it.
    template <class C>
    static void SetFields(C& component, const nlohmann::json& fields) {
        for (const auto& [name, value] : fields.items()) {
            const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(C), name);
            ASSERT_NE(field, nullptr) << name;
            field->set(component, value, Host::FieldContext{&component.gameObject()});
        }
    }
    static nlohmann::json Modifier(const char* type = "PercentAdd", float value = 0.f) {
        return {{"_value", value}, {"_type", type}};
    }

    // The set-up's order for a perk: template data, Initialize, SetUpgradeValues.
    template <class P>
    static P& MakePerk(Actor& owner, std::initializer_list<float> upgrades, const nlohmann::json& fields = nlohmann::json::object()) {
        P& perk = Host::GameObject::Create("Perk").AddComponent<P>();
        SetFields(perk, fields);
        perk.Initialize(owner);
        perk.SetUpgradeValues(std::span<const float>(upgrades.begin(), upgrades.size()));
        return perk;
    }
    template <class P>
    static P& ApplyPerk(Actor& owner, std::initializer_list<float> upgrades, const nlohmann::json& fields = nlohmann::json::object()) {
        P& perk = MakePerk<P>(owner, upgrades, fields);
        perk.Apply();
        return perk;
    }

    // A status template registered under `key`, so template fields can name it.
    template <class S>
    static S& MakeStatusTemplate(const char* key, float duration = 10.f) {
        Host::TemplateRegistry::Register(key, [](Host::GameObject& root) { root.AddComponent<S>(); });
        auto& status = *Host::TemplateRegistry::Get(key)->template GetComponent<S>();
        status.SetDuration(duration);
        return status;
    }

    // One hit as the calculator sends it: "begincal", then "damresult" (and "killby" on a kill);
    // answers the one-hit "Damage" bonus the defender was handed.
    static float Strike(Actor& attacker, Actor& defender, HitResult result = Hit(),
                        Framework::Damage::MethodType method = Framework::Damage::MethodType::MELEE) {
        DamageSource source;
        source.Method = method;
        Calculator(defender).damage.reset();
        Framework::Damage::SendBeginCalculation(attacker, defender, source);
        const float bonus = Calculator(defender).DamageBonus();
        Framework::Damage::SendDamageResult(attacker, defender, source, result);
        if (result.LastHit()) Framework::Damage::SendKilledBy(attacker, defender, source, result);
        return bonus;
    }
    // The Fighter's rage drain: a successful critical "hit" of the hero on itself, with no
    // "begincal" before it.
    static void RageDrain(Actor& hero) {
        DamageSource source;
        Framework::Damage::SendDamageResult(hero, hero, source, Hit(true, false));
    }
    static float Value(Actor& actor, const char* stat) { return actor.Stats().GetValue(stat, -1.f); }
    static std::size_t Count(Actor& actor, const char* stat) { return actor.Stats().GetModifiers(stat).size(); }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }

    std::shared_ptr<Framework::Combat::TeamManager> teams;
    Framework::Character::ChargeMeterControllerPtr meter;
};

}  // namespace PerkKit
