/*
 * Checks statuses that change stats, hits, skill damage or cooldowns, and that their changes are
 * taken back when they end. Templates are filled from JSON by data name, added through the
 * StatusEngine, and then driven by ticks, hits, hit tags or casts. Those events are broadcast to
 * all listeners, so many tests use a second actor to see that a status answers for its own actor
 * alone. An end has two steps: stopping undoes the effect at once, and the late pass then gives
 * the copy back to its pool. A test that wants the same copy again has to warm the template first.
 */
#include "game/battle/status/StatStatuses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/core/CombatEvents.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/SkillEngine.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/random/Random.h"

namespace StatStatusTest {
namespace {

using namespace Framework::Status;
using Framework::Attributes::StatKey;
using Framework::Character::Actor;
using Framework::Damage::DamageCalculator;
using Framework::Damage::DamageSource;
using Framework::Damage::DamageType;
using Framework::Skills::BaseSkill;
using Framework::Skills::SkillDamageDealer;
using Tallowpine::EventSystem::Messenger;
using json = nlohmann::json;

// Given to each skill, so a flat change of -1 reads 3. It is above zero, so a cast leaves the
// skill cooling down unless a status frees it.
constexpr float kCooldown = 4.f;

// One skill to build. Id -1 is the basic attack, which statuses for active skills must leave
// alone; dealer = false makes a skill with no damage dealer beside it.
struct SkillSpec {
    int id;
    bool dealer = true;
};

// Actors with health, a damage calculator, a status engine and a skill engine whose skills (each
// with a dealer unless left out) sit on child objects; status templates filled through their
// data fields, as template files fill them.
class StatStatusesTest : public ::testing::Test {
public:  // the case tables call the helpers through the fixture
    void SetUp() override {
        // Clears the world before the test as well as after it. A reset also drops the pool
        // object, so the tests that reset inside a loop have to create it again before they make
        // an actor.
        Host::Engine::Reset();
        Host::Random::InitState(1234);
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // Skill children are attached before the Actor is added and initialized, so the skill engine
    // can find them by id. Health is filled last and is large enough that no hit in these tests,
    // 400 at most, comes near killing anyone.
    Actor& MakeActor(const char* name, std::vector<SkillSpec> skills = {{-1}, {0}, {1}, {2}}) {
        auto& go = Host::GameObject::Create(name);
        auto& health = go.AddComponent<Framework::Character::Health>();
        go.AddComponent<DamageCalculator>();
        go.AddComponent<StatusEngine>();
        go.AddComponent<Framework::Skills::SkillEngine>();
        for (const auto& spec : skills) {
            auto& child = Host::GameObject::Create("Skill" + std::to_string(spec.id));
            child.transform().SetParent(&go.transform(), false);
            auto& skill = child.AddComponent<BaseSkill>();
            skill.SetId(spec.id);
            skill.SetCooldown(kCooldown);
            // A base of 100 lets percentages be read straight off the result: +0.5 gives 150.
            if (spec.dealer) child.AddComponent<SkillDamageDealer>().DamageDealer().DamageSource().SetValue(100.f);
        }
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        health.SetMaxHealth(1e6f);
        health.SetCurrentHealth(1e6f);
        health.SetInitialized(true);
        return actor;
    }
    // Sets the base value whether or not the actor has the stat yet. A new stat gets limits so
    // wide that they never clamp in these tests; an existing one keeps the limits it has.
    static void SetStat(Actor& actor, StatKey key, float value) {
        if (!actor.Stats().HasStat(key)) actor.Stats().AddStat(key, value, -1e9f, 1e9f);
        actor.Stats().SetBaseValue(key, value);
    }
    static StatusEngine& Engine(Actor& actor) { return *actor.GetComponent<StatusEngine>(); }
    static DamageCalculator& Calculator(Actor& actor) { return *actor.GetComponent<DamageCalculator>(); }
    static BaseSkill& Skill(Actor& actor, int id) { return *actor.SkillEngine().GetSkillById(id); }
    // The id has to belong to a skill that was built with a dealer, since neither lookup is
    // checked.
    static Framework::Damage::DamageDealer& Dealer(Actor& actor, int id) {
        return Skill(actor, id).gameObject().GetComponent<SkillDamageDealer>()->DamageDealer();
    }

    // An inactive template whose fields are read from `fields` by their data names.
    template <class T> T& MakeTemplate(const char* name, float duration, const json& fields = json::object()) {
        auto& go = Host::GameObject::Create(name);
        // Switched off before the status is added, so the component never sits on an active object
        // while its fields are still unset.
        go.SetActive(false);
        auto& status = go.AddComponent<T>();
        status.SetDuration(duration);
        for (const auto& [key, value] : fields.items()) {
            // Looks the field up by its data name on the status type. An unknown name throws, so a
            // misspelt key ends the test instead of leaving a default value in place unnoticed.
            const auto* field = Host::TypeRegistry::FindField(typeid(T), key);
            if (!field) throw std::runtime_error("no field " + key);
            field->set(status, value, Host::FieldContext{&go});
        }
        return status;
    }
    // Copies go back to a pool and come out again only for a warmed template.
    static void Warm(const BaseStatus& templ) {
        // One copy is enough, and it is what lets a test compare pointers: with a single pooled
        // copy, the next add hands out the same object. The cast is needed because warming takes a
        // mutable object while the tests pass templates as const.
        Tallowpine::Pooling::PoolManager::WarmPool(const_cast<Host::GameObject&>(templ.gameObject()), 1);
    }
    // Without a source the target counts as its own source, as for a self-buff. The result is null
    // when the engine refuses the status.
    template <class T> static T* Add(Actor& target, const T& templ, Actor* source = nullptr) {
        return static_cast<T*>(
            Engine(target).AddStatus(source ? source : &target, templ.gameObject(), false).get());
    }
    // Zero time passes, so this gives back statuses that have ended without bringing running ones
    // nearer to their end.
    static void LatePass(Actor& actor) { Engine(actor).LateTick(0.f); }

    // The shape template files use for a modifier on a named stat: the stat's name, and a nested
    // object with the value and how it is applied, such as "Flat" or "PercentAdd".
    static json Mod(const char* stat, float value, const char* type) {
        return {{"_attributeName", stat}, {"_modifier", {{"_value", value}, {"_type", type}}}};
    }

    // A raw hit (no draws, no armor) from attacker to defender.
    static void Hit(Actor& attacker, Actor& defender, DamageType type = DamageType::RAW, float value = 10.f) {
        // A new dealer for each hit, so nothing that is set on one can carry over to the next.
        Framework::Damage::DamageDealer dealer;
        dealer.DamageSource().Type = type;
        dealer.DamageSource().SetValue(value);
        dealer.DealDamage(attacker, defender);
    }
    static void HitTag(Actor* attacker, Actor* defender, int skillId) {
        Framework::Skills::SendHitTag(attacker, defender, skillId);
    }
};

// What the calculator held for each hit when "begincal" reached listeners that joined after the
// statuses did.
struct TemporaryProbe {
    // One hit: who took it, and how many temporary modifiers stood on each side of the calculation
    // at that moment.
    struct Seen {
        Actor* defender;
        std::size_t attackerSide;
        std::size_t defenderSide;
    };
    // Listeners answer in the order they joined, so a probe built before the status would look too
    // early and count nothing. The callback holds this object's address, so the probe must stay
    // where it was built.
    TemporaryProbe() {
        sub = Tallowpine::EventSystem::Subscription(
            "begincal", Framework::Damage::BeginCalculationCallback::Lambda(this, 0, [this](Actor*, Actor* d, DamageSource&) {
                // Both sides are read from the defender's calculator, whichever of the two actors
                // carries the status.
                auto& calc = *d->GetComponent<DamageCalculator>();
                seen.push_back({d, calc.AttackerTemporaryModifiers().Count(), calc.DefenderTemporaryModifiers().Count()});
            }));
    }
    std::vector<Seen> seen;
    Tallowpine::EventSystem::Subscription sub;
};

TEST_F(StatStatusesTest, StatStatusPutsItsModifierOnTheNamedStatWithAValueTheAdderMayChange) {
    auto& target = MakeActor("Target");
    SetStat(target, "Damage", 100.f);
    auto& templ = MakeTemplate<StatStatus>("Buff", 5.f, {{"_modifierData", Mod("Damage", 0.2f, "PercentAdd")}});
    Warm(templ);

    Framework::Character::StatusHandle started;
    // The handle receives a copy that has not started yet. That leaves room to change its modifier
    // before StartStatus puts it on the stat.
    ASSERT_TRUE(Engine(target).TryAddStatusDeferredStart(&target, templ.gameObject(), started, false));
    auto* status = static_cast<StatStatus*>(started.get());
    status->ModifierData().Modifier()->SetValue(0.5f);  // a passive scales it by its upgrade
    status->StartStatus();
    // 100 * (1 + 0.5) = 150. Had the template's 0.2 been used, this would read 120.
    EXPECT_FLOAT_EQ(target.Stats().GetValue("Damage", 0.f), 150.f);
    EXPECT_EQ(target.Stats().CountModifierFromSource("Damage", status), 1);
    EXPECT_FLOAT_EQ(templ.ModifierData().Modifier()->Value(), 0.2f) << "the template keeps its own value";

    status->Stop();
    EXPECT_FLOAT_EQ(target.Stats().GetValue("Damage", 0.f), 100.f);
    LatePass(target);

    // The pooled copy puts its modifier on again in its next life.
    auto* again = Add(target, templ);
    EXPECT_EQ(again, status);
    // One and not two: the first life left no modifier behind on the stat.
    EXPECT_EQ(target.Stats().CountModifierFromSource("Damage", again), 1);
    again->Stop();
    EXPECT_FLOAT_EQ(target.Stats().GetValue("Damage", 0.f), 100.f);
}

TEST_F(StatStatusesTest, VulnerableChangesDmgReductionByItsShareEitherWay) {
    struct Case {
        float share;
        float expected;
    };
    // The share scales the reduction the target already has: 0.5 * (1 - 0.2) = 0.4, so more damage
    // gets through, and 0.5 * (1 + 0.5) = 0.75, so less does.
    for (const Case& c : {Case{-0.2f, 0.4f}, Case{0.5f, 0.75f}}) {
        SCOPED_TRACE(c.share);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        auto& target = MakeActor("Target");
        SetStat(target, "DmgReduction", 0.5f);
        auto* status = Add(target, MakeTemplate<Vulnerable>("V", 5.f, {{"_receiveMoreDamagePercentage", c.share}}));
        ASSERT_NE(status, nullptr);
        EXPECT_FLOAT_EQ(target.Stats().GetValue("DmgReduction", 0.f), c.expected);
        // One tick as long as the whole duration, so here the timer ends the status and not a call
        // to Stop.
        status->Tick(5.f);  // runs out
        EXPECT_FLOAT_EQ(target.Stats().GetValue("DmgReduction", 0.f), 0.5f);
    }
}

TEST_F(StatStatusesTest, GhostOwnsItsMagicModifierByObjectAndClearsTheImmunityItHolds) {
    auto& target = MakeActor("Target");
    SetStat(target, "MagicalDmgMul", 1.f);
    auto* ghost = Add(target, MakeTemplate<Ghost>("Ghost", 5.f, {{"_magicalDamageReceiveModValue", 0.5f}}));
    EXPECT_FLOAT_EQ(target.Stats().GetValue("MagicalDmgMul", 0.f), 1.5f);
    // The modifier is registered under the ghost's game object, not under the status component, so
    // a search by the status pointer would not be the right way to find it.
    EXPECT_EQ(target.Stats().CountModifierFromSource("MagicalDmgMul", &ghost->gameObject()), 1);

    // Lives 30 s and is never ticked, so when it is found expired below, the ghost must have ended
    // it.
    auto* immune = Add(target, MakeTemplate<MagicResistance>("Immune", 30.f));
    ghost->SetImmuneStatus(immune);
    ghost->Stop();
    EXPECT_TRUE(immune->IsExpired()) << "cleared with the ghost";
    // The link is dropped as well, so a later life of this ghost cannot end a status that has
    // moved on.
    EXPECT_EQ(ghost->ImmuneStatus(), nullptr);
    EXPECT_FLOAT_EQ(target.Stats().GetValue("MagicalDmgMul", 0.f), 1.f);
}

TEST_F(StatStatusesTest, HitCountStatusesMarkTheActorsHitsAndStopOnceAtTheLastCountedHit) {
    // Both statuses count hits taken by their actor. They differ in where the modifier goes: on
    // the side of whoever attacks, or on the actor's own side as defender.
    struct Case {
        const char* name;
        std::function<BaseStatus*(StatStatusesTest&, Actor&)> add;
        bool attackerSide;
    };
    const json fields = {{"_modData", Mod("Armor", 10.f, "Flat")}, {"_hitNumber", 3}};
    // Warming gives the copy a pool to return to, which the last part of the test depends on.
    const auto warmed = [](BaseStatus& templ) -> BaseStatus& {
        Warm(templ);
        return templ;
    };
    const std::vector<Case> cases = {
        {"attack count", [&](StatStatusesTest& t, Actor& a) { return Add(a, warmed(t.MakeTemplate<TemporaryBuffAttackCount>("A", 30.f, fields))); }, true},
        {"hit count", [&](StatStatusesTest& t, Actor& a) { return Add(a, warmed(t.MakeTemplate<TemporaryBuffHitCount>("H", 30.f, fields))); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        auto& target = MakeActor("Target");
        auto& other = MakeActor("Other");
        // Works for both cases because the hit count status is itself a kind of attack count
        // status; the counter belongs to the shared base.
        auto* status = static_cast<TemporaryBuffAttackCount*>(c.add(*this, target));
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->Expirable());
        // Built after the status has joined, so it sees the modifier the status has just added for
        // the hit.
        TemporaryProbe probe;

        Hit(target, other);  // the actor hitting someone else does not count
        for (int i = 0; i < 2; ++i) Hit(other, target);
        EXPECT_TRUE(status->IsRunning());
        Hit(other, target);
        EXPECT_FALSE(status->IsRunning()) << "the third hit taken stops it";
        const std::uint32_t life = status->Life();
        Hit(other, target);  // before the late pass it still answers, without a second stop
        EXPECT_EQ(status->HitCounter(), 4);

        // One hit dealt and four taken. The fourth taken came after the stop but before the late
        // pass, so it is still marked, and it moved the counter to 4, past the limit of 3. The
        // counts stay at 1 from hit to hit, so a modifier does not outlive the hit it was added
        // for.
        ASSERT_EQ(probe.seen.size(), 5u);
        EXPECT_EQ(probe.seen[0].attackerSide + probe.seen[0].defenderSide, 0u);
        for (std::size_t i = 1; i < 5; ++i) {
            EXPECT_EQ(probe.seen[i].attackerSide, c.attackerSide ? 1u : 0u) << i;
            EXPECT_EQ(probe.seen[i].defenderSide, c.attackerSide ? 0u : 1u) << i;
        }

        LatePass(target);
        Hit(other, target);  // back in its pool: not listening
        EXPECT_EQ(probe.seen.back().attackerSide + probe.seen.back().defenderSide, 0u);
        EXPECT_EQ(status->HitCounter(), 4);
        EXPECT_EQ(status->Life(), life);
    }
}

TEST_F(StatStatusesTest, BuffAttackerOnHitMarksEveryHitTheActorTakesOnly) {
    auto& target = MakeActor("Target");
    auto& other = MakeActor("Other");
    Add(target, MakeTemplate<BuffAttackerOnHit>("B", 30.f, {{"_modData", Mod("Damage", 0.3f, "PercentAdd")}}));
    TemporaryProbe probe;
    Hit(other, target);
    Hit(target, other);
    Hit(other, target);
    ASSERT_EQ(probe.seen.size(), 3u);
    // The carrier is the one being hit, yet the modifier lands on the attacker's side: whoever
    // strikes the carrier gets the change. The carrier's own hit, the second one, has none.
    EXPECT_EQ(probe.seen[0].attackerSide, 1u);
    EXPECT_EQ(probe.seen[1].attackerSide, 0u);
    EXPECT_EQ(probe.seen[2].attackerSide, 1u);
    EXPECT_EQ(probe.seen[2].defenderSide, 0u);
}

TEST_F(StatStatusesTest, StackableBuffCapsAtItsMaximumAndThenStopsRefreshing) {
    auto& hero = MakeActor("Hero");
    auto& enemy = MakeActor("Enemy");
    SetStat(hero, "CritChance", 0.f);
    SetStat(hero, "Damage", 100.f);
    auto& templ = MakeTemplate<StackableBuffOnHitTarget>(
        "Stack", 2.f, {{"_skillId", 1}, {"_buffPercentage", 0.05f}, {"_buffData", Mod("Damage", 0.f, "PercentAdd")}});
    EXPECT_EQ(templ.MaxBuffStack(), 20);
    Warm(templ);
    auto* status = Add(hero, templ);
    // Read from the running copy. The data gives this modifier a value of 0, and the status raises
    // it as stacks come in.
    const auto& mod = status->BuffData().Modifier();

    HitTag(&hero, &enemy, 0);            // another skill
    HitTag(&enemy, &hero, 1);            // someone else's hit
    HitTag(&hero, &enemy, -999);         // a task without a skill
    EXPECT_EQ(status->CurrentStack(), 0);

    // Half a second passes before each tag, so the timer is at 1.5 when the tag brings it back to
    // 2. The loop lasts 10 s in all, five times the duration, which the status survives only
    // through these refreshes.
    for (int i = 0; i < 20; ++i) {
        status->Tick(0.5f);
        HitTag(&hero, &enemy, 1);
        EXPECT_FLOAT_EQ(status->DurationTimer(), 2.f) << "each stack refreshes the time";
    }
    EXPECT_EQ(status->CurrentStack(), 20);
    // 20 stacks of 0.05 make 1.0, which doubles the damage from 100 to 200.
    EXPECT_FLOAT_EQ(mod->Value(), 1.f);
    EXPECT_FLOAT_EQ(hero.Stats().GetValue("Damage", 0.f), 200.f);

    status->Tick(0.5f);
    HitTag(&hero, &enemy, 1);
    EXPECT_EQ(status->CurrentStack(), 20);
    EXPECT_FLOAT_EQ(mod->Value(), 1.f);
    // 2 - 0.5 = 1.5: the tag at full stack added neither a stack nor time, so from here on the
    // buff runs out however often the skill hits.
    EXPECT_FLOAT_EQ(status->DurationTimer(), 1.5f) << "a full stack no longer refreshes";

    // Longer than the 1.5 s that are left. The stack count and the modifier's own value both go
    // back to 0, or the next life of this copy would begin with the old bonus.
    status->Tick(2.f);  // runs out
    EXPECT_EQ(status->CurrentStack(), 0);
    EXPECT_FLOAT_EQ(mod->Value(), 0.f);
    EXPECT_FLOAT_EQ(hero.Stats().GetValue("Damage", 0.f), 100.f);
    HitTag(&hero, &enemy, 1);  // ended, not yet given back: no stack
    EXPECT_EQ(status->CurrentStack(), 0);
    LatePass(hero);
    HitTag(&hero, &enemy, 1);  // pooled: still listening, but not running
    EXPECT_EQ(status->CurrentStack(), 0);

    auto* again = Add(hero, templ);
    ASSERT_EQ(again, status);
    EXPECT_FLOAT_EQ(hero.Stats().GetValue("Damage", 0.f), 100.f) << "a reused copy starts from no stack";
    HitTag(&hero, &enemy, 1);
    // A single stack: 100 * 1.05 = 105.
    EXPECT_FLOAT_EQ(hero.Stats().GetValue("Damage", 0.f), 105.f);
}

TEST_F(StatStatusesTest, ReflectPreparesAShareOfMatchingHitsTakenUntilItEnds) {
    auto& target = MakeActor("Target");
    auto& other = MakeActor("Other");
    auto* status = Add(target, MakeTemplate<ReflectDamageStatus>("R", 30.f, {{"_reflectPercentage", 0.25f}, {"_reflectDamageType", "RAW"}}));
    // A reference into the status, so each later read shows what the last matching hit prepared.
    const DamageSource& reflect = status->DamageSource();
    EXPECT_TRUE(reflect.CannotEvade);
    EXPECT_TRUE(reflect.CannotHurt);
    EXPECT_EQ(reflect.Method, Framework::Damage::MethodType::REFLECT);
    EXPECT_EQ(reflect.Type, DamageType::RAW);

    Hit(other, target, DamageType::RAW, 40.f);
    // A quarter of the 40 taken.
    EXPECT_FLOAT_EQ(reflect.Value(), 10.f);
    // If this hit or the magic one below were counted, the value would jump from 10 to 100.
    Hit(target, other, DamageType::RAW, 400.f);  // dealt, not taken
    SetStat(target, "MagicalDmgMul", 1.f);
    Hit(other, target, DamageType::MAGIC, 400.f);  // another type
    EXPECT_FLOAT_EQ(reflect.Value(), 10.f);

    status->Stop();
    // Stopping lets go of the actor. The hit that follows would have set the value to 20, and it
    // stays at 10.
    EXPECT_EQ(status->GetActor(), nullptr);
    Hit(other, target, DamageType::RAW, 80.f);
    EXPECT_FLOAT_EQ(reflect.Value(), 10.f);
}

TEST_F(StatStatusesTest, ResetCooldownChanceFreesCastsOfSkillsZeroToTwoOnlyByItsActor) {
    auto& target = MakeActor("Target");
    auto& other = MakeActor("Other");
    Add(target, MakeTemplate<ResetCooldownChance>("Reset", 30.f, {{"_chance", 1.f}}));
    // A chance of 1 takes luck out of the test. Both actors cast the same skills, so the other one
    // shows what happens without the status: all of its skills cool down. The basic attack, id -1,
    // does so for the target too.
    for (int id : {-1, 0, 1, 2}) {
        Skill(target, id).Cast();
        Skill(other, id).Cast();
        EXPECT_EQ(Skill(target, id).IsCooldowning(), id < 0) << id;
        EXPECT_TRUE(Skill(other, id).IsCooldowning()) << id;
    }
}

TEST_F(StatStatusesTest, ResetCooldownChanceOfZeroFreesNothing) {
    auto& target = MakeActor("Target");
    Add(target, MakeTemplate<ResetCooldownChance>("Reset", 30.f, {{"_chance", 0.f}}));
    // Twenty casts, because a single one could stay on cooldown by luck even if the chance were
    // not really 0.
    for (int i = 0; i < 20; ++i) {
        // Clears what the previous round left, so each cast starts from a skill that is ready and
        // not executing.
        Skill(target, 0).ResetCooldown();
        Skill(target, 0).SetIsExecuting(false);
        Skill(target, 0).Cast();
        EXPECT_TRUE(Skill(target, 0).IsCooldowning());
    }
}

TEST_F(StatStatusesTest, SkillDamageSkipsAMissingSkillAndOneWithoutADealer) {
    // Skill 1 exists without a dealer and skill 2 does not exist at all. The status has to pass
    // over both and still reach skill 0.
    auto& target = MakeActor("Target", {{-1}, {0}, {1, false}});
    auto* status = Add(target, MakeTemplate<ModifyActiveSkillDamage>("D", 30.f, {{"_mod", {{"_value", 0.5f}, {"_type", "PercentAdd"}}}}));
    ASSERT_NE(status, nullptr);
    EXPECT_FLOAT_EQ(Dealer(target, 0).DamageSource().Value(), 150.f);
    EXPECT_FLOAT_EQ(Dealer(target, -1).DamageSource().Value(), 100.f) << "never the basic attack";
    status->Stop();
    EXPECT_FLOAT_EQ(Dealer(target, 0).DamageSource().Value(), 100.f);
}

// Every status of the family that changes something: changed while it runs, everything back after
// its end, and still so after a second stop and the late pass.
TEST_F(StatStatusesTest, EverythingAddedIsGoneAfterTheEndAndStaysGone) {
    // Add starts the status and makes sure it has an effect; read returns the figures that effect
    // should move. Snapshots are compared as whole vectors and exactly, so even a small rounding
    // remainder after the end fails.
    struct Case {
        const char* name;
        std::function<BaseStatus*(StatStatusesTest&, Actor&)> add;
        std::function<std::vector<float>(Actor&)> read;
    };
    const auto cooldowns = [](Actor& a) {
        std::vector<float> v;
        for (int id : {-1, 0, 1, 2}) v.push_back(Skill(a, id).Cooldown());
        return v;
    };
    const auto damages = [](Actor& a) {
        std::vector<float> v;
        for (int id : {-1, 0, 1, 2}) v.push_back(Dealer(a, id).DamageSource().Value());
        return v;
    };
    const auto stats = [](Actor& a) {
        return std::vector<float>{a.Stats().GetValue("Damage", 0.f), a.Stats().GetValue("DmgReduction", 0.f),
                                  a.Stats().GetValue("MagicalDmgMul", 0.f)};
    };
    const std::vector<Case> cases = {
        {"stat", [](StatStatusesTest& t, Actor& a) { return Add(a, t.MakeTemplate<StatStatus>("S", 9.f, {{"_modifierData", Mod("Damage", 5.f, "Flat")}})); }, stats},
        {"vulnerable", [](StatStatusesTest& t, Actor& a) { return Add(a, t.MakeTemplate<Vulnerable>("V", 9.f, {{"_receiveMoreDamagePercentage", -0.5f}})); }, stats},
        {"ghost", [](StatStatusesTest& t, Actor& a) { return Add(a, t.MakeTemplate<Ghost>("G", 9.f, {{"_magicalDamageReceiveModValue", 0.5f}})); }, stats},
        {"stack", [](StatStatusesTest& t, Actor& a) {
             // A fresh stack buff changes nothing because its modifier is still 0, so one tag is
             // sent to give it a stack. The tag has no defender, and the status must accept that.
             auto* s = Add(a, t.MakeTemplate<StackableBuffOnHitTarget>("K", 9.f, {{"_skillId", 0}, {"_buffPercentage", 0.1f}, {"_buffData", Mod("Damage", 0.f, "PercentAdd")}}));
             HitTag(&a, nullptr, 0);
             return s;
         }, stats},
        {"cooldown", [](StatStatusesTest& t, Actor& a) { return Add(a, t.MakeTemplate<ModifyActiveSkillCooldown>("C", 9.f, {{"_mod", {{"_value", -0.5f}, {"_type", "PercentAdd"}}}})); }, cooldowns},
        {"damage", [](StatStatusesTest& t, Actor& a) { return Add(a, t.MakeTemplate<ModifyActiveSkillDamage>("D", 9.f, {{"_mod", {{"_value", 20.f}, {"_type", "Flat"}}}})); }, damages},
        {"blind", [](StatStatusesTest& t, Actor& a) {
             // This one changes no stat: it puts an effect on the basic attack's dealer, so the
             // reader counts effects. The effect has to be on the template before the add, because
             // the running copy is made from it.
             auto& templ = t.MakeTemplate<Blind>("B", 9.f);
             templ.gameObject().AddComponent<Framework::Damage::TemporaryAttributeEffect>();
             return Add(a, templ);
         }, [](Actor& a) { return std::vector<float>{static_cast<float>(Dealer(a, -1).Effects().size())}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        auto& target = MakeActor("Target");
        SetStat(target, "Damage", 100.f);
        SetStat(target, "DmgReduction", 0.5f);
        SetStat(target, "MagicalDmgMul", 1.f);
        // Taken after the stats are set and before the status is added, so any difference later is
        // the status's doing.
        const auto before = c.read(target);
        auto* status = c.add(*this, target);
        ASSERT_NE(status, nullptr);
        EXPECT_NE(c.read(target), before) << "it changed something";
        status->Stop();
        EXPECT_EQ(c.read(target), before);
        // Stopping again must not undo the change a second time, which would push the figures
        // below where they began.
        status->Stop();
        LatePass(target);
        EXPECT_EQ(c.read(target), before);
        // Equal figures can hide a leftover modifier whose value is 0, such as that of a stack
        // buff without stacks, so the modifier lists have to be empty as well.
        for (auto* stat : {"Damage", "DmgReduction", "MagicalDmgMul"})
            EXPECT_TRUE(target.Stats().GetModifiers(stat).empty()) << stat;
    }
}

TEST_F(StatStatusesTest, CooldownModifierComesOffTheSkillsItWentOnEvenWhenTheActiveListChanged) {
    auto& target = MakeActor("Target");
    auto* status = Add(target, MakeTemplate<ModifyActiveSkillCooldown>("C", 9.f, {{"_mod", {{"_value", -1.f}, {"_type", "Flat"}}}}));
    // A flat change: 4 - 1 = 3.
    EXPECT_FLOAT_EQ(Skill(target, 2).Cooldown(), 3.f);
    // Locking the skill and initializing the engine again builds the active list without it. A
    // status that went through the current list at its end would miss skill 2 and leave it at 3,
    // so it has to remember the skills it changed.
    Skill(target, 2).SetIsLocked(true);
    target.SkillEngine().Initialize(target);  // skill 2 is no longer active
    status->Stop();
    EXPECT_FLOAT_EQ(Skill(target, 2).Cooldown(), kCooldown);
}

TEST_F(StatStatusesTest, MarkersFindTheirActorAndChangeNothing) {
    auto& target = MakeActor("Target");
    // The stat needs a real base value first, so that a modifier added by either status would show
    // in the last check.
    SetStat(target, "Damage", 100.f);
    auto* resistance = Add(target, MakeTemplate<MagicResistance>("M", 1.f));
    auto* all = Add(target, MakeTemplate<ChangeAllAttributes>("A", 1.f));
    ASSERT_NE(all, nullptr);
    // Although it changes no figure, the status still has to know which actor it is on.
    EXPECT_EQ(resistance->GetActor(), &target);
    EXPECT_FLOAT_EQ(target.Stats().GetValue("Damage", 0.f), 100.f);
}

}  // namespace
}  // namespace StatStatusTest
