/*
 * Tests a hero put together by hand, with finished hit results reported to it in place of real
 * fights. MakeHero builds the hero, MakeActor the other side, and Result sends one outcome through
 * SendDamageResult, from which combo, experience, healing and charge follow. Where time matters,
 * the engine is stepped by 0.1 s. The engine is reset around each test, and again inside the loops
 * that run several cases.
 */
#include "game/battle/actors/hero/PlayerActor.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/Health.h"
#include "game/core/HitEvents.h"
#include "game/core/CombatEvents.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace {

using namespace Framework::Character;
using Framework::AI::NpcActor;
using Framework::ChargeNode;
using Framework::Combat::TeamModel;
using Framework::Damage::DamageSource;
using Framework::Damage::HitResult;
using Framework::Damage::MethodType;
using Tallowpine::EventSystem::Messenger;

// A hit of 10 physical damage in which only the killing and hurting flags vary. The flags are
// positional, lastHit fourth and hurt fifth, and two swapped neighbours would still compile.
HitResult Hit(bool lastHit = false, bool hurt = true) {
    return HitResult(true, false, false, lastHit, hurt, false, false, 10.f, Framework::Damage::DamageType::PHYSICAL);
}

class PlayerActorTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }

    // A hero with a health, its three input handlers (unless told otherwise) and one idle state.
    static PlayerActor& MakeHero(bool inputs = true, ChargeMeterControllerPtr meter = nullptr) {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.AddComponent<ActorTestKit::Idle>();
        auto& health = go.AddComponent<Health>();
        if (inputs) {
            go.AddComponent<MultiInputHandler>();
            go.AddComponent<PlayerInput>();
            go.AddComponent<BehaviourTreeInput>();
        }
        PlayerActor& hero = go.AddComponent<PlayerActor>();
        hero.SetStartingStateType(typeid(ActorTestKit::Idle));
        // Both experience gains are 0, so a kill yields just the monster's own figures, 12 and 4.
        hero.Stats().AddStat("CharacterExpGain", 0.f, 0.f, 1e9f);
        hero.Stats().AddStat("MasteryExpGain", 0.f, 0.f, 1e9f);
        hero.Stats().AddStat("HpGainOnKill", 7.f, 0.f, 1e9f);
        hero.Stats().AddStat("ChargeGainOnHit", 40.f, 0.f, 1e9f);
        // Handed over before InitializeActor. Tests that pass no meter run with a null one.
        hero.SetChargeController(std::move(meter));
        hero.InitializeActor(TeamModel::NullModel());
        health.SetMaxHealth(100.f);
        // Half of the maximum leaves room for healing to show: one kill takes 50 to 57.
        health.SetCurrentHealth(50.f);
        return hero;
    }
    // These actors are never initialized, since they serve only as attacker or defender in a
    // reported result. Plain actors get the monster experience stats as well, so a kill that
    // yields nothing is due to the kind of actor and not to a missing stat.
    template <class A = Actor>
    static A& MakeActor(const char* name) {
        Host::GameObject& go = Host::GameObject::Create(name);
        go.AddComponent<ActorTestKit::Idle>();
        A& actor = go.AddComponent<A>();
        actor.Stats().AddStat("MonCharExpGain", 12.f, 0.f, 1e9f);
        actor.Stats().AddStat("MonMasExpGain", 4.f, 0.f, 1e9f);
        return actor;
    }
    // Reports an outcome directly, without a damage dealer or calculator. Both pointers are
    // dereferenced, so neither may be null.
    static void Result(Actor* attacker, Actor* defender, MethodType method, HitResult result) {
        DamageSource source;
        source.Method = method;
        Framework::Damage::SendDamageResult(*attacker, *defender, source, result);
    }
    // Ten steps make a second: Seconds(2) runs 20 of them.
    static void Seconds(int n) {
        for (int i = 0; i < n * 10; ++i) Host::Engine::Step(0.1f);
    }
};

// The hero's input handler is the multi handler itself. Switching changes which handler is its
// current control, and that is compared by address.
TEST_F(PlayerActorTest, ThePadStartsInControlAndTheAIFlagSwitchesBetweenPadAndTree) {
    PlayerActor& hero = MakeHero();
    MultiInputHandler* multi = hero.MultiInput();
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(&hero.InputHandler(), multi);
    EXPECT_EQ(multi->CurrentControl(), hero.PlayerInputHandler());

    hero.SetEnableAI(true);
    EXPECT_EQ(multi->CurrentControl(), hero.AutoInputHandler());
    hero.SetEnableAI(false);
    EXPECT_EQ(multi->CurrentControl(), hero.PlayerInputHandler());

    hero.SwitchInputToAI();  // the control only, not the flag
    EXPECT_EQ(multi->CurrentControl(), hero.AutoInputHandler());
    EXPECT_FALSE(hero.EnableAI());
    hero.SwitchInputToPlayer();
    EXPECT_EQ(multi->CurrentControl(), hero.PlayerInputHandler());

    hero.Reset();  // a reset turns the hero's AI on, and with it the tree
    EXPECT_TRUE(hero.EnableAI());
    EXPECT_EQ(multi->CurrentControl(), hero.AutoInputHandler());
}

// With no input handlers on the object, MultiInput is null, and both the flag setter and the
// switch have to cope with that.
TEST_F(PlayerActorTest, WithoutAMultiInputTheFlagIsOnlyStored) {
    PlayerActor& hero = MakeHero(false);
    EXPECT_EQ(hero.MultiInput(), nullptr);
    hero.SetEnableAI(false);
    EXPECT_FALSE(hero.EnableAI());
    hero.SwitchInputToAI();  // nothing to switch, nothing fails
}

TEST_F(PlayerActorTest, KillExperienceComesOnlyFromAMonsterWithoutNoExp) {
    struct Case {
        const char* name;
        bool monster;
        bool noExp;
        float playerExp;
        float masteryExp;
    };
    // The second case differs from the first by the tag alone and the third by the kind of
    // defender, so each condition is tested by itself.
    for (const Case& c : {Case{"monster", true, false, 12.f, 4.f}, Case{"NoExp monster", true, true, 0.f, 0.f},
                          Case{"another hero", false, false, 0.f, 0.f}}) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so every case clears the scene itself; otherwise the
        // heroes of earlier cases would still be there.
        Host::Engine::Reset();
        PlayerActor& hero = MakeHero();
        Actor& defender = c.monster ? static_cast<Actor&>(MakeActor<NpcActor>("Monster")) : MakeActor("Other");
        if (c.noExp) defender.Tagger().AddTag("NoExp");
        Result(&hero, &defender, MethodType::MELEE, Hit(/*lastHit*/ true));
        EXPECT_FLOAT_EQ(hero.LootBag()->PlayerExp(), c.playerExp);
        EXPECT_FLOAT_EQ(hero.LootBag()->MasteryExp(), c.masteryExp);
        EXPECT_FLOAT_EQ(hero.Health().CurrentHealth(), 57.f);  // every kill heals by "HpGainOnKill"
    }
}

// Of the five successful results sent first, two count: the hero's MELEE and RANGE hits. OVERTIME
// and REFLECT add nothing, nor does a hit between others. A failed hit neither adds to the combo
// nor clears it.
TEST_F(PlayerActorTest, TheComboCountsOrdinaryHitsOnlyAndClearsWhenTheHeroIsHit) {
    PlayerActor& hero = MakeHero();
    Actor& enemy = MakeActor("Enemy");
    Result(&hero, &enemy, MethodType::MELEE, Hit());
    Result(&hero, &enemy, MethodType::RANGE, Hit());
    Result(&hero, &enemy, MethodType::OVERTIME, Hit());
    Result(&hero, &enemy, MethodType::REFLECT, Hit());
    Result(&enemy, &enemy, MethodType::MELEE, Hit());  // the hero on neither side
    EXPECT_EQ(hero.CurrentCombo(), 2);
    Result(&hero, &enemy, MethodType::MELEE, HitResult::FailedResult());
    EXPECT_EQ(hero.CurrentCombo(), 2);
    Result(&enemy, &hero, MethodType::MELEE, Hit(false, /*hurt*/ false));  // not hurting still clears
    EXPECT_EQ(hero.CurrentCombo(), 0);
}

// The delay is measured in routine steps and not from the moment of the hit. Here the hit falls at
// 0.1 s and the steps at 1, 2 and 3 s use up the delay of 3, so the combo lasts about 2.9 s.
TEST_F(PlayerActorTest, TheComboRunsOutAtTheThirdRoutineStepAfterTheLastHit) {
    PlayerActor& hero = MakeHero();  // a routine step ran at initialization
    hero.resetComboDelay = 3.f;
    Actor& enemy = MakeActor("Enemy");
    Host::Engine::Step(0.1f);
    Result(&hero, &enemy, MethodType::MELEE, Hit());
    for (int i = 0; i < 28; ++i) Host::Engine::Step(0.1f);  // t = 2.9 s: two steps have passed
    EXPECT_EQ(hero.CurrentCombo(), 1);
    // Two steps go past the 3 s mark, because a sum of thirty 0.1f values need not land exactly on
    // 3.
    Host::Engine::Step(0.1f);
    Host::Engine::Step(0.1f);  // the step at 3 s
    EXPECT_EQ(hero.CurrentCombo(), 0);
}

TEST_F(PlayerActorTest, RegenerationStopsForGoodOnceItFindsTheHeroDead) {
    PlayerActor& hero = MakeHero();
    hero.Stats().AddStat("HpRegen", 5.f, 0.f, 1e9f);
    Seconds(2);
    const float living = hero.Health().CurrentHealth();
    // Two gains of 5 on top of 50 make 60. A lower bound is enough, as the value reached is kept
    // and compared at the end.
    EXPECT_GE(living, 60.f);
    hero.SetIsDead(true);
    // The hero stays dead long enough for regeneration to run into it. Revived before that, it
    // could go on healing.
    Seconds(2);
    hero.SetIsDead(false);  // brought back to life
    Seconds(3);
    EXPECT_FLOAT_EQ(hero.Health().CurrentHealth(), living);
}

// The counter is a balance: Apply adds one and Remove takes one away, so 1 means applied and still
// in force, while a second Apply would show as 2.
struct Passive : Host::Behaviour, Framework::IPassive {
    int applied = 0;
    void Initialize(Actor&) override {}
    void Apply() override { ++applied; }
    void Remove() override { --applied; }
    void SetUpgradeValues(std::span<const float>) override {}
};
// Keeps the node indices in the order of the events. The list is static and must be cleared before
// use, and the handler expects a node that is not null.
struct ChargeEars {
    static std::vector<int>& Levels() {
        static std::vector<int> levels;
        return levels;
    }
    static void Up(PlayerActor*, ChargeNode* node) { Levels().push_back(node->Index()); }
};

TEST_F(PlayerActorTest, EachChargeLevelReachedAppliesItsPassiveAndAnnouncesChup) {
    // Of a full charge of 100, the levels lie at 30 and 60. Each hit brings 40 from
    // "ChargeGainOnHit": the first reaches 40 and passes Level1, the second reaches 80 and passes
    // Level2.
    auto meter = std::make_shared<ChargeMeterController>(100.f);
    meter->AddNodePercentageThreshold(std::make_shared<ChargeNode>(ChargeLevel::Level1, 0.3f));
    meter->AddNodePercentageThreshold(std::make_shared<ChargeNode>(ChargeLevel::Level2, 0.6f));
    PlayerActor& hero = MakeHero(true, meter);
    auto* first = &Host::GameObject::Create("Perk").AddComponent<Passive>();
    hero.AddChargeSkill(ChargeLevel::Level1, *first);  // none for Level2: the events still come
    ChargeEars::Levels().clear();
    Tallowpine::EventSystem::Subscription ears("chup", Host::Callback<PlayerActor*, ChargeNode*>::Bind<&ChargeEars::Up>());
    Actor& enemy = MakeActor("Enemy");
    Result(&hero, &enemy, MethodType::REFLECT, Hit());  // reflected damage still charges
    EXPECT_EQ(ChargeEars::Levels(), std::vector<int>{0});
    EXPECT_EQ(first->applied, 1);
    Result(&hero, &enemy, MethodType::MELEE, Hit());
    EXPECT_EQ(ChargeEars::Levels(), (std::vector<int>{0, 1}));
    // Reaching Level2 must neither repeat nor remove the Level1 passive; either would move the
    // balance away from 1.
    EXPECT_EQ(first->applied, 1);
}

// Loot that adds one unit of player experience when picked up.
class ExpOrb : public Framework::Items::BaseDropObject {
public:
    void AddToBag(Framework::Items::LootBag& bag) override { bag.AddPlayerExp(1.f); }
};

TEST_F(PlayerActorTest, LootIsPickedUpByTouchOnlyOnItsLayerAndUnlessDisabled) {
    struct Case {
        const char* name;
        int layer;
        bool disabled;
        bool picked;
    };
    for (const Case& c : {Case{"loot layer", 15, false, true}, Case{"other layer", 14, false, false},
                          Case{"pick-up disabled", 15, true, false}}) {
        SCOPED_TRACE(c.name);
        Host::Engine::Reset();
        PlayerActor& hero = MakeHero();
        hero.DisablePickupLoot = c.disabled;
        Host::GameObject& orb = Host::GameObject::Create("Orb");
        orb.AddComponent<ExpOrb>();
        Host::GameObject& shape = Host::GameObject::Create("Shape", &orb.transform());  // the loot sits on a parent
        shape.SetLayer(c.layer);
        // The contact is filled in by hand and passed straight to the trigger handler, so no
        // physics step is involved. Its layer repeats that of the shape, so the two agree.
        Host::Physics::Contact2D contact;
        contact.otherGameObject = &shape;
        contact.otherLayer = c.layer;
        hero.OnTriggerEnter2D(contact);
        EXPECT_FLOAT_EQ(hero.LootBag()->PlayerExp(), c.picked ? 1.f : 0.f);
        // A pick-up deactivates the orb that carries the loot, although the object touched was its
        // child.
        EXPECT_EQ(orb.activeSelf(), !c.picked);
    }
}

}  // namespace
