// The action kit: roots, triggers and actions composed as a template would, begun for the hero.

#include <gtest/gtest.h>

#include "game/battle/passives/ActionTriggers.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/DamageOverTimeStatuses.h"
#include "tests/game/battle/passives/PerkKit.h"

namespace {

using namespace Framework;
using namespace PerkKit;

// Hangs a trigger and a buff under a root action, begins the root for a hero and checks what
// battle events then do to the hero's stats. Events come from the kit's `Strike` and `RageDrain`,
// which send the messages without computing damage, so one monster can be hit or killed many
// times. Actions listen from `Begin` on, so a test calls it before the events it wants counted.
class ActionTriggersTest : public PerkKit::PerkTest {
protected:
    // `T` on a child of `parent` (or a root object), with its template data.
    template <class T>
    T& Add(Host::GameObject* parent, const char* name, const nlohmann::json& fields = nlohmann::json::object()) {
        Host::GameObject& go = Host::GameObject::Create(name);
        if (parent) go.transform().SetParent(&parent->transform(), false);
        T& component = go.AddComponent<T>();
        SetFields(component, fields);
        return component;
    }
    // A trigger on `root`'s object with one +10 % "Damage" child, listed as its action.
    template <class Trigger>
    Trigger& TriggerWithDamageChild(ActorActionRoot& root, const nlohmann::json& fields) {
        Trigger& trigger = Add<Trigger>(&root.gameObject(), "Trigger");
        Add<ApplyStatModifier>(&trigger.gameObject(), "Buff",
                               {{"_modifierData", {{"_attributeName", "Damage"}, {"_modifier", Modifier("PercentAdd", 0.1f)}}}});
        nlohmann::json all = fields;
        // Paths start at the root's object, not at the trigger's, hence "Trigger/Buff". The buff
        // must hang in place by now, as the trigger must before the root's own list is set.
        all["_actions"] = {"Trigger/Buff"};
        SetFieldsFrom(trigger, all, root.gameObject());
        SetFieldsFrom(root, {{"_actions", {"Trigger"}}}, root.gameObject());
        return trigger;
    }
    // Unlike the kit's `SetFields`, this looks up object paths from `templateRoot`, not from the
    // component's own object. An unknown field fails the test, but the ASSERT leaves just this
    // helper and the caller runs on.
    template <class C>
    static void SetFieldsFrom(C& component, const nlohmann::json& fields, Host::GameObject& templateRoot) {
        for (const auto& [name, value] : fields.items()) {
            const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(C), name);
            ASSERT_NE(field, nullptr) << name;
            field->set(component, value, Host::FieldContext{&templateRoot});
        }
    }
};

TEST_F(ActionTriggersTest, AnOnHitRootAddsItsChildOnceMoreForEachSuccessfulHitOnABoss) {
    PlayerActor& hero = MakeHero();
    Actor& boss = MakeMonster(1.f, 100.f, "Boss");
    Actor& goblin = MakeMonster(1.f);
    auto& root = Add<ActorActionRoot>(nullptr, "Root");
    TriggerWithDamageChild<TriggerOnHit>(root, {{"_tagFilter", {"Boss"}}});
    root.Begin(&hero);
    EXPECT_EQ(root.Owner(), &hero);
    Strike(hero, goblin);
    Strike(hero, boss, Hit(false, false, false));
    EXPECT_EQ(Count(hero, "Damage"), 0u);
    Strike(hero, boss);
    Strike(hero, boss);
    EXPECT_EQ(Count(hero, "Damage"), 2u);
    RageDrain(hero);  // the hero on itself is no hit of its own
    EXPECT_EQ(Count(hero, "Damage"), 2u);
    root.End(&hero);  // the trigger stops listening; what its children began stays
    Strike(hero, boss);
    EXPECT_EQ(Count(hero, "Damage"), 2u);
}

// With `_above` false the rule is a health share of at most 0.3: 30 of 100 points qualifies, 31
// does not. The buff is gone after the hit, so it has to be read while the hit is being sent.
TEST_F(ActionTriggersTest, TheHealthThresholdTriggerHoldsItsChildForExactlyTheQualifyingHit) {
    PlayerActor& hero = MakeHero();
    Actor& low = MakeMonster(1.f, 30.f);
    Actor& higher = MakeMonster(1.f, 31.f);
    auto& root = Add<ActorActionRoot>(nullptr, "Root");
    TriggerWithDamageChild<TriggerOnTargetHpThreshold>(root, {{"_healthPercentage", 0.3f}, {"_above", false}});
    root.Begin(&hero);
    float during = 0.f;
    auto probe = [&](Actor* attacker, Actor*, Damage::DamageSource&) {
        if (attacker == &hero) during = Value(hero, "Damage");
    };
    // `Bind` takes a member function as its template argument, which a capturing lambda cannot be,
    // so this struct wraps it. `ear` is declared before `listen` and so outlives it.
    struct Probe {
        std::function<void(Actor*, Actor*, Damage::DamageSource&)> f;
        void On(Actor* a, Actor* d, Damage::DamageSource& s) { f(a, d, s); }
    } ear{probe};
    // The probe must read the stat after the trigger has begun its child, so it subscribes after
    // `root.Begin`.
    Tallowpine::EventSystem::Subscription listen(Damage::Events::BeginCalculation,
                                                 Damage::BeginCalculationCallback::Bind<&Probe::On>(ear));
    Strike(hero, low);
    EXPECT_FLOAT_EQ(during, 1.1f);
    EXPECT_FLOAT_EQ(Value(hero, "Damage"), 1.f);
    // `during` still holds 1.1 from the first hit, so reading 1 also proves that the probe ran
    // again.
    Strike(hero, higher);
    EXPECT_FLOAT_EQ(during, 1.f);
}

TEST_F(ActionTriggersTest, TheDistanceTriggerBeginsAtExactlyItsDistanceOnSuccessfulHitsOnly) {
    PlayerActor& hero = MakeHero();
    Actor& atThree = MakeMonster(3.f);
    Actor& near = MakeMonster(2.9f);
    auto& root = Add<ActorActionRoot>(nullptr, "Root");
    TriggerWithDamageChild<TriggerOnDistance>(root, {{"_distance", 3.f}, {"_above", true}});
    root.Begin(&hero);
    // The hero stands at the origin, so x is the distance. A failed hit at 3 and a good one at 2.9
    // both have to leave the count at 0.
    Strike(hero, atThree, Hit(false, false, false));
    Strike(hero, near);
    EXPECT_EQ(Count(hero, "Damage"), 0u);
    Strike(hero, atThree);
    EXPECT_EQ(Count(hero, "Damage"), 1u);
}

TEST_F(ActionTriggersTest, TheChargeUpTriggerBeginsItsChildrenOnEachLevelTheHeroReaches) {
    PlayerActor& hero = MakeHero();
    // `MakeHero` overwrites `meter`, so the first hero's pointer is kept before the second call.
    const auto heroMeter = meter;
    MakeHero();  // another hero, whose meter is `meter` from here on
    auto& root = Add<ActorActionRoot>(nullptr, "Root");
    TriggerWithDamageChild<TriggerOnChargeUp>(root, nlohmann::json::object());
    root.Begin(&hero);
    meter->GainCharge(100.f);
    EXPECT_EQ(Count(hero, "Damage"), 0u);
    // One gain of 65 points passes the levels at 30 and 60 but not the one at 90: two begins.
    heroMeter->GainCharge(65.f);
    EXPECT_EQ(Count(hero, "Damage"), 2u);
}

TEST_F(ActionTriggersTest, TheDurationModifierSparesTheListedClassesAndOthersStatuses) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& stun = MakeStatusTemplate<Status::Stun>("Stun", 2.f);
    auto& bleed = MakeStatusTemplate<Status::Bleeding>("Bleeding", 2.f);
    // `_statusTypes` names the classes left out: the stun keeps its 2 s, the bleeding gets 2 + 1 =
    // 3 s.
    auto& action = Add<ApplyStatusDurationModifier>(nullptr, "Longer", {{"_statusTypes", {"Stun"}}, {"_modifier", Modifier("Flat", 1.f)}});
    action.Begin(&hero);
    EXPECT_FLOAT_EQ(monster.StatusEngine().AddStatus(&hero, stun.gameObject(), true)->Duration(), 2.f);
    EXPECT_FLOAT_EQ(monster.StatusEngine().AddStatus(&hero, bleed.gameObject(), true)->Duration(), 3.f);
    EXPECT_FLOAT_EQ(hero.StatusEngine().AddStatus(&monster, bleed.gameObject(), true)->Duration(), 2.f);
}

TEST_F(ActionTriggersTest, StacksOnKillReachTheirShareAndDropFiveSecondsAfterTheLastKill) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& stacks = Add<ApllyStackableStatOnKill>(
        nullptr, "Stacks",
        {{"_duration", 5.f}, {"_buffPercentage", 0.02f},
         {"_buffData", {{"_attributeName", "CritChance"}, {"_modifier", Modifier("Flat")}}}});
    stacks.Begin(&hero);
    for (int i = 0; i < 3; ++i) Strike(hero, monster, Hit(false, true));
    EXPECT_FLOAT_EQ(Value(hero, "CritChance"), 1.06f);
    // Three kills gave 3 x 0.02 = 0.06. The checks fall at 4.9 s and 5.1 s, so rounding in the
    // summed frame times cannot decide them.
    Frames(49);
    EXPECT_FLOAT_EQ(Value(hero, "CritChance"), 1.06f);
    Frames(2);
    EXPECT_FLOAT_EQ(Value(hero, "CritChance"), 1.f);
    stacks.End(&hero);
    EXPECT_EQ(Count(hero, "CritChance"), 0u);
}

TEST_F(ActionTriggersTest, CritChanceOvertimeStartsAtTwoStepsAndACriticalHitResetsIt) {
    PlayerActor& hero = MakeHero();
    Actor& monster = MakeMonster();
    auto& grow = Add<ApplyCritChanceOvertime>(nullptr, "Grow", {{"_buffPercentage", 0.05f}});
    grow.Begin(&hero);
    EXPECT_FLOAT_EQ(grow.Modifier()->Value(), 0.1f);
    RageDrain(hero);
    EXPECT_FLOAT_EQ(grow.Modifier()->Value(), 0.1f);
    // The rage drain was critical too, but on the hero itself. This hit resets the growth to 0,
    // not to the starting 0.1.
    Strike(hero, monster, Hit(true));
    EXPECT_FLOAT_EQ(grow.Modifier()->Value(), 0.f);
    grow.End(&hero);
    EXPECT_EQ(Count(hero, "CritChance"), 0u);
}

}  // namespace
