/*
 * Checks the statuses that act at intervals, such as damage, healing, shields and stolen stats,
 * together with the effects that apply them. Bodies are built in code with health, a calculator
 * and a status engine; a status is configured on an inactive template, and the engine adds a live
 * copy to the target. Frames of 0.1 s then drive everything, so ten make one period of a second,
 * and health or stats are compared with sums worked out by hand. What differs from status to
 * status is whether the first hit comes when it is added, on the first tick or after a full
 * period, and the frame counts rest on that.
 */
#include "game/battle/status/DamageOverTimeStatuses.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/combat/effects/StealthAttributeEffect.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/LifeHandle.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/AllocationCount.h"
#include "tests/game/battle/combat/CombatFixture.h"

namespace DotTest {
// A status the periodical one hands out; nothing of its own.
class HandedOut : public Framework::Status::BaseStatus {};
}  // namespace DotTest
// Registered with its base, so the host's type registry knows the class and that it is a
// BaseStatus.
HOST_REGISTER_TYPE(DotTest::HandedOut, Framework::Status::BaseStatus);

namespace {

using namespace Framework::Status;
using Framework::Character::Actor;
using Framework::Character::Health;
using Framework::Combat::MonsterTeamId;
using Framework::Combat::PlayerTeamId;
using Framework::Combat::TeamManager;
using Framework::Damage::DamageType;
namespace Keys = Framework::Attributes::StatKeys;

class DamageOverTimeStatusesTest : public ::testing::Test {
protected:
    // Tests that loop over cases call this again by hand, so it has to build everything from a
    // reset engine. The fixed seed makes random draws repeat, and the teams and the pool manager
    // are made anew after the reset.
    void SetUp() override {
        Host::Engine::Reset();
        Host::Random::InitState(1234);
        teams = TeamManager::MakeGameplayTeams();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // A body of `team` at x with `hp` hit points, every engine a status needs.
    Actor& Body(const char* name, int team, float hp, float x = 0.f) {
        auto& go = Host::GameObject::Create(name);
        go.transform().SetPosition({x, 0.f, 0.f});
        auto& health = go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<StatusEngine>();
        go.AddComponent<Framework::Character::TargetFinder>();
        auto& actor = go.AddComponent<Actor>();
        // The actor joins its team before InitializeActor, which is given that team's model.
        teams->AddActor(team, actor);
        actor.InitializeActor(teams->GetTeamModel(team));
        health.SetMaxHealth(hp);
        health.SetCurrentHealth(hp);
        health.SetInitialized(true);
        return actor;
    }
    static Health& Hp(Actor& actor) { return *actor.GetComponent<Health>(); }
    // Adds the stat on first use and then sets its base value. The bounds of ±1e9 are wide enough
    // not to clip a test's number; a stat that already exists keeps its own bounds.
    static void Stat(Actor& actor, Framework::Attributes::StatKey key, float value) {
        if (!actor.Stats().HasStat(key)) actor.Stats().AddStat(key, value, -1e9f, 1e9f);
        actor.Stats().SetBaseValue(key, value);
    }
    // A template held inactive, so it never runs itself.
    template <class T> T& Template(const char* name, float duration) {
        auto& go = Host::GameObject::Create(name);
        // Switched off before the status is added, so the component never sits on an active
        // object.
        go.SetActive(false);
        auto& status = go.AddComponent<T>();
        status.SetDuration(duration);
        return status;
    }
    // Returns the live copy, not the template. Null means either that the engine refused the
    // status or that the copy is of another type. The raw pointer does not survive the status's
    // removal, which is why tests that outlast it keep a LifeHandle.
    template <class T> static T* Add(Actor& target, Actor* source, const T& status) {
        return dynamic_cast<T*>(target.StatusEngine().AddStatus(source, status.gameObject(), false).get());
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }

    std::shared_ptr<TeamManager> teams;
};

// A RAW dealer hits for exactly its value, so health shows every hit.
template <class S> void RawDealer(S& status, float value = 0.f) {
    // The value is only a base to which a status may add its own damage: 4 here and a SetDamage of
    // 6 make hits of 10.
    status.DamageDealer().DamageSource().Type = DamageType::RAW;
    status.DamageDealer().DamageSource().SetValue(value);
}

TEST_F(DamageOverTimeStatusesTest, ABleedSpreadsSeventyPercentOfTheDamageOverItsDurationHittingAtOnce) {
    struct Case {
        float duration;
        float mul;  // 0: the stat is missing
        float perHit;
    };
    // A bleed hits for 70 % of the source's damage, shared out over its seconds: 100 × 0.7 / 5 =
    // 14. Under one second nothing is divided, so 0.5 s gives 70 and not 140. The multiplier of 2
    // doubles 14 to 28.
    for (const Case c : {Case{5.f, 0.f, 14.f}, Case{0.5f, 0.f, 70.f}, Case{5.f, 2.f, 28.f}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " mul " << c.mul);
        // gtest sets the fixture up once per test, so each case rebuilds the world itself and
        // starts with full health and no stats from the case before.
        SetUp();
        Actor& hero = Body("Hero", PlayerTeamId, 1000);
        Actor& goblin = Body("Goblin", MonsterTeamId, 1000, 1);
        Stat(hero, Keys::Damage, 100);
        // Left out when it is 0, which tests the missing stat: the bleed then counts a multiplier
        // of 1.
        if (c.mul > 0) Stat(hero, Keys::BleedingDamageMul, c.mul);
        auto& bleed = Template<Bleeding>("Bleed", c.duration);
        RawDealer(bleed);
        ASSERT_NE(Add(goblin, &hero, bleed), nullptr);
        EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 1000 - c.perHit);  // at once
        // 0.9 s: just short of the second hit for the long bleeds, and past the end of the 0.5 s
        // one, which must not hit again.
        Frames(9);
        EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 1000 - c.perHit);
        if (c.duration >= 1) {
            Frames(1);  // a full second later
            EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 1000 - 2 * c.perHit);
        }
        TearDown();
    }
}

TEST_F(DamageOverTimeStatusesTest, ADamageOverTimeHitsOnItsFirstTickAndEveryPeriodCreditedToItsSource) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Actor& goblin = Body("Goblin", MonsterTeamId, 1000, 1);
    auto& dot = Template<DamageOvertime>("Dot", 10);
    RawDealer(dot, 4);
    dot.SetDamage(6);
    // Each hit adds up to 4 + 6 + 10 = 20.
    dot.SetDamagePercentage(0.01f);  // +10 of 1000
    // Made before the first frame, so that it sees the hits from the start.
    CombatTest::HitEvents events;
    auto* live = Add(goblin, &hero, dot);
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->DamageDealer().DamageSource().CannotEvade);
    EXPECT_TRUE(live->DamageDealer().DamageSource().CannotHurt);
    EXPECT_EQ(live->TargetId, goblin.gameObject().GetInstanceID());
    // Unlike the bleed, this status hits on its first tick and not when it is added. The hits
    // therefore fall on frames 1 and 11, with nothing in the nine frames between.
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 980);
    Frames(9);
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 980);
    Frames(1);
    // The second hit is 20 again. One percent of the 980 left would be 9.8, so the share is taken
    // from the maximum health.
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 960);
    ASSERT_FALSE(events.seen.empty());
    EXPECT_EQ(events.seen.back().attacker, &hero);
    EXPECT_EQ(events.seen.back().method, Framework::Damage::MethodType::OVERTIME);
}

TEST_F(DamageOverTimeStatusesTest, AReusedDamageOverTimeStartsFromItsTemplatesValues) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Actor& goblin = Body("Goblin", MonsterTeamId, 1000, 1);
    auto& dot = Template<DamageOvertime>("Dot", 0.5f);
    // A pool with a single copy makes the second Add get the first one back, which the test needs
    // in order to see values left over from its earlier life.
    RawDealer(dot, 4);
    dot.SetDamage(6);
    Tallowpine::Pooling::PoolFactory::WarmPool(dot.gameObject(), 1);

    auto* first = Add(goblin, &hero, dot);
    Frames(10);  // one hit, then it ends and goes back to the pool
    ASSERT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 990);
    auto* second = Add(goblin, &hero, dot);
    ASSERT_EQ(second, first);  // the same pooled copy
    Frames(1);
    // The copy's dealer ended its first life at 10. Adding the damage of 6 to that would give 16,
    // so the start must go back to the template's 4.
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 980);  // 10 again, not 16
    EXPECT_FLOAT_EQ(second->DamageDealer().DamageSource().Value(), 10);
}

TEST_F(DamageOverTimeStatusesTest, ADamageOverTimeOnADeadTargetFailsWithoutAnEvent) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Actor& goblin = Body("Goblin", MonsterTeamId, 20, 1);
    auto& dot = Template<DamageOvertime>("Dot", 10);
    // 15 a hit on 20 health: 5 are left after the first tick and the second hit kills.
    RawDealer(dot, 15);
    Add(goblin, &hero, dot);
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 5);
    Frames(10);  // the kill
    ASSERT_TRUE(goblin.IsDead());
    // Listening starts only after the kill, so an event seen here could come only from a tick on
    // the dead goblin. The ten frames that follow hold a whole period.
    CombatTest::HitEvents events;
    Frames(10);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 0);
}

TEST_F(DamageOverTimeStatusesTest, TheProtectionShieldAddsItsAmountStopsOnceUsedUpAndEmptiesItsTypeAtTheEnd) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Stat(hero, Keys::Damage, 30);
    auto& shield = Template<DamageProtectionShield>("Shield", 10);
    shield._damageType = DamageType::MAGIC;
    shield._shieldBuff = 50;
    shield.SetShieldPercentage(2);
    auto* live = Add(hero, &hero, shield);
    ASSERT_NE(live, nullptr);
    // The status is removed while the test still runs, and `live` would then dangle. The handle
    // turns false instead and can be asked at any time.
    const Host::LifeHandle<DamageProtectionShield> held(live);
    EXPECT_FLOAT_EQ(Hp(hero).GetShieldDamageType(DamageType::MAGIC), 110);  // 50 + 2 × 30
    EXPECT_FLOAT_EQ(Hp(hero).GetShieldDamageType(DamageType::PHYSICAL), 0);

    Hp(hero).Damage(100, DamageType::MAGIC);
    // 110 - 100 leaves 10, so the shield must survive its tick.
    Frames(1);
    EXPECT_TRUE(live->IsRunning());  // 10 left
    // Takes exactly the last 10, so health stays at 100. The shield does not stop at the hit but
    // in the next frame's tick.
    Hp(hero).Damage(10, DamageType::MAGIC);
    EXPECT_FLOAT_EQ(Hp(hero).CurrentHealth(), 100);
    Frames(1);  // stopped, and gone in the late pass
    EXPECT_FALSE(held);
    EXPECT_EQ(hero.StatusEngine().CountStatus<DamageProtectionShield>(), 0);

    // Stopped with shield left: the end takes the rest.
    auto* again = Add(hero, &hero, shield);
    ASSERT_NE(again, nullptr);
    ASSERT_FLOAT_EQ(Hp(hero).GetShieldDamageType(DamageType::MAGIC), 110);
    // Leaves 50 of the 110. Stopping now must clear them, or the protection would outlive its
    // status.
    Hp(hero).Damage(60, DamageType::MAGIC);
    again->Stop();
    EXPECT_FLOAT_EQ(Hp(hero).GetShieldDamageType(DamageType::MAGIC), 0);
}

TEST_F(DamageOverTimeStatusesTest, TheDamageShieldLowersDamageTakenAndHitsEnemiesWithinItsRadius) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Actor& near = Body("Near", MonsterTeamId, 1000, 2);  // exactly on the radius
    Actor& far = Body("Far", MonsterTeamId, 1000, 2.5f);
    Stat(hero, Keys::Damage, 25);
    // Adds the stat at 0, so the 0.3 read below comes from the shield's modifier alone.
    Stat(hero, Keys::DmgReduction, 0);
    // The radius is not set, so the class's own value applies: an enemy at 2 is hit, one at 2.5 is
    // not.
    auto& shield = Template<DamageOvertimeShield>("Aura", 1.5f);
    shield._hasDamageDealer = true;
    shield.DamageDealer().DamageSource().Type = DamageType::RAW;
    shield._damageReductionMod = {"DmgReduction", std::make_shared<Tallowpine::Stat::StatModifier>(
                                                      0.3f, Tallowpine::Stat::StatModType::Flat)};
    Add(hero, &hero, shield);
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Keys::DmgReduction, 0), 0.3f);
    // The aura waits a full period before it hits, so nine frames show nothing and the tenth
    // brings the first hit, worth the hero's damage of 25.
    Frames(9);
    EXPECT_FLOAT_EQ(Hp(near).CurrentHealth(), 1000);  // not before a full period
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(near).CurrentHealth(), 975);
    EXPECT_FLOAT_EQ(Hp(far).CurrentHealth(), 1000);
    // 16 frames make 1.6 s, past the 1.5 s duration, and the end has to take the modifier off
    // again.
    Frames(6);  // past its duration
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Keys::DmgReduction, 0), 0.f);
}

TEST_F(DamageOverTimeStatusesTest, LifeStealHealsItsSourceEachSecondUntilTheTetherBreaksOrEitherDies) {
    enum class Stopper { None, Distance, TargetDies, OwnerDies };
    // Each case runs one full heal, applies its stopper and runs another second. Only the case
    // without a stopper may heal a second time.
    for (const Stopper stopper : {Stopper::None, Stopper::Distance, Stopper::TargetDies, Stopper::OwnerDies}) {
        SCOPED_TRACE(static_cast<int>(stopper));
        SetUp();
        Actor& hero = Body("Hero", PlayerTeamId, 200);
        Actor& goblin = Body("Goblin", MonsterTeamId, 100, 3);
        // Half of 200, so the heals have room and are not cut off at the maximum.
        Hp(hero).SetCurrentHealth(100);
        auto& steal = Template<LifeStealOvertime>("Steal", 10);
        steal._lifeStealPercentagePerSec = 0.05f;  // 10 of 200
        steal._lifeStealPerSec = 2;
        // The bodies start 3 apart, inside the limit. The distance case moves the hero to -2,
        // exactly 5 away, and that already breaks the tether.
        steal._maxDistance = 5;
        auto* live = Add(goblin, &hero, steal);
        ASSERT_NE(live, nullptr);
        const Host::LifeHandle<LifeStealOvertime> held(live);
        // 0.05 × 200 + 2 = 12. The percentage is of the source's maximum health, not of the
        // target's, which is 100.
        EXPECT_FLOAT_EQ(live->StealHP(), 12);
        Frames(10);
        EXPECT_FLOAT_EQ(Hp(hero).CurrentHealth(), 112);
        EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 100);  // the target loses nothing
        switch (stopper) {
            case Stopper::None: break;
            case Stopper::Distance: hero.transform().SetPosition({-2.f, 0.f, 0.f}); break;
            case Stopper::TargetDies: Hp(goblin).SetCurrentHealth(0); break;
            case Stopper::OwnerDies: Hp(hero).SetCurrentHealth(0); break;
        }
        Frames(10);
        // The handle is tested first, because the status is gone in the stopped cases.
        EXPECT_EQ(held && held->IsRunning(), stopper == Stopper::None);
        EXPECT_EQ(goblin.StatusEngine().CountStatus<LifeStealOvertime>(), stopper == Stopper::None ? 1 : 0);
        // Two heals give 100 + 12 + 12 = 124. A dead owner stays at 0 and is not healed back to
        // life; the other stoppers leave the 112 from the first second.
        const float expected = stopper == Stopper::None ? 124 : stopper == Stopper::OwnerDies ? 0 : 112;
        EXPECT_FLOAT_EQ(Hp(hero).CurrentHealth(), expected);
        TearDown();
    }
}

TEST_F(DamageOverTimeStatusesTest, HealsReachTheHealthThroughTheHealRelay) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Hp(hero).SetCurrentHealth(10);
    auto& periodical = Template<PeriodicalHealing>("Regen", 10);
    periodical._healingPercentage = 0.1f;
    periodical._period = 1;
    Add(hero, &hero, periodical);
    Frames(1);  // first tick: the timer starts at the period
    EXPECT_FLOAT_EQ(Hp(hero).CurrentHealth(), 20);

    auto& healing = Template<Healing>("Heal", 10);
    healing.SetHealthFlat(5);
    healing.SetHealthPercentage(0.1f);
    // Added one frame after the regeneration and, unlike it, silent on its first tick. Both
    // therefore fall due on the same later frame.
    auto* heal = Add(hero, &hero, healing);
    EXPECT_FLOAT_EQ(heal->HealthBuff(), 15);
    Frames(9);
    EXPECT_FLOAT_EQ(Hp(hero).CurrentHealth(), 20);
    Frames(1);  // a full period for both
    // 20 + 10 from the regeneration + 15 from the healing, which is 5 flat and 10 % of 100.
    EXPECT_FLOAT_EQ(Hp(hero).CurrentHealth(), 45);
}

TEST_F(DamageOverTimeStatusesTest, ARefusedPeriodicalStatusAddsNothingAndTriesAgainNextPeriod) {
    Actor& goblin = Body("Goblin", MonsterTeamId, 100);
    auto& handed = Template<DotTest::HandedOut>("Handed", 10);
    // Room for five stacks, so the single copy found at the end is due to the period and not to
    // the stack limit.
    handed.SetMaxLocalStack(5);
    auto& periodical = Template<PeriodicalStatus>("Every", 10);
    periodical._status = Host::Handle<Host::GameObject>(handed.gameObject());
    periodical._period = 1;
    auto& engine = goblin.StatusEngine();
    // The immunity makes the handout on the first tick fail.
    engine.SetImmune<DotTest::HandedOut>(true);
    Add(goblin, &goblin, periodical);
    Frames(1);
    EXPECT_EQ(engine.CountStatus(typeid(DotTest::HandedOut)), 0);
    engine.SetImmune<DotTest::HandedOut>(false);
    // The refused try still used up its period: lifting the immunity brings no immediate retry,
    // and the status arrives on frame 11.
    Frames(9);
    EXPECT_EQ(engine.CountStatus(typeid(DotTest::HandedOut)), 0);  // waits for its period
    Frames(1);
    EXPECT_EQ(engine.CountStatus(typeid(DotTest::HandedOut)), 1);
    EXPECT_EQ(engine.GetStatus<DotTest::HandedOut>()->Source(), &goblin);
}

TEST_F(DamageOverTimeStatusesTest, PeriodicHurtSetsTheHurtFlagEachPeriodAndClearsItAtTheEnd) {
    Actor& goblin = Body("Goblin", MonsterTeamId, 100);
    // Ends on the fifth frame, long before a second period, so the flag can only have been set by
    // the first tick and cleared by the end.
    auto& hurt = Template<PeriodicHurt>("Hurt", 0.45f);
    hurt._period = 1;
    Add(goblin, &goblin, hurt);
    Frames(1);
    EXPECT_TRUE(goblin.IsHurt());
    Frames(4);
    EXPECT_FALSE(goblin.IsHurt());
}

TEST_F(DamageOverTimeStatusesTest, APeriodicalStealTakesEachPeriodForItsSourceAndGivesItAllBack) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Actor& goblin = Body("Goblin", MonsterTeamId, 100, 1);
    Stat(hero, Keys::Armor, 0);
    Stat(goblin, Keys::Armor, 50);
    auto& steal = Template<PeriodicalStealAttribute>("Steal", 10);
    auto& effect = steal.gameObject().AddComponent<Framework::Damage::StealthAttributeEffect>();
    effect._attributeName = Tallowpine::Localization::Keyword("Armor");
    effect._maxStack = 3;
    effect._percentageGainPerStack = 0.1f;
    // The effect's own 100 s go far beyond this test, so the armor can come back only through the
    // status's Stop.
    effect._duration = 100;
    steal.SetStealEffect(&effect);
    auto* live = Add(goblin, &hero, steal);
    ASSERT_NE(live, nullptr);
    // The copy must point at the effect on its own object; sharing the template's would mix the
    // stacks of several copies.
    ASSERT_NE(live->StealEffect(), &effect);  // the copy's own effect
    Frames(1);
    // A tenth of the goblin's 50 on the first tick.
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Keys::Armor, 0), 5);
    Frames(10);
    // The second steal is again 5. A tenth of the 45 left would be 4.5, so the share does not
    // shrink with what was taken before.
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Keys::Armor, 0), 10);
    live->Stop();
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Keys::Armor, 0), 0);
    EXPECT_FLOAT_EQ(goblin.Stats().GetValue(Keys::Armor, 0), 50);
}

TEST_F(DamageOverTimeStatusesTest, TheOverTimeEffectTopsUpOnlyANewStatusAndTheValueEffectFeedsLaterCopies) {
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    Actor& goblin = Body("Goblin", MonsterTeamId, 1000, 1);
    auto& dot = Template<DamageOvertime>("Dot", 10);
    RawDealer(dot, 4);
    dot.SetDamage(6);
    auto& skill = Host::GameObject::Create("Skill");
    auto& effect = skill.AddComponent<Framework::Damage::DamageOvertimeEffect>();
    effect._dotEffect = Host::Handle<Host::GameObject>(dot.gameObject());
    effect._damageDealer.DamageSource().SetValue(5);
    effect._damageDealer.DamageSource().DamageHealthPercentage = 0.002f;

    // The status starts at 4 + 6 = 10, and the effect then adds its own 5 to the live copy, which
    // makes 15, and passes on its health percentage.
    effect.Apply(hero, goblin);
    auto* live = goblin.StatusEngine().GetStatus<DamageOvertime>().get();
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->DamageDealer().DamageSource().Value(), 15);
    EXPECT_FLOAT_EQ(live->DamageDealer().DamageSource().DamageHealthPercentage, 0.002f);
    // The goblin already has the status, so this only refreshes it. Topping up again would give 20
    // and let repeated hits pile up damage.
    effect.Apply(hero, goblin);  // a refresh: nothing more
    EXPECT_FLOAT_EQ(live->DamageDealer().DamageSource().Value(), 15);
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 983);  // 15 + 0.2 % of 1000

    Framework::Damage::DamageDealer source;
    source.DamageSource().SetValue(40);
    auto& setter = skill.AddComponent<Framework::Damage::SetDamageOvertimeValue>();
    // Both pointers are still null, and Apply has to return quietly.
    setter.Apply(hero, goblin);  // nothing set yet: nothing happens
    setter._damageOvertime = &dot;
    setter._sourceDamageDealer = &source;
    // Writes the 40 into the template, not into the running copy, so only copies made later have
    // it.
    setter.Apply(hero, goblin);
    EXPECT_FLOAT_EQ(dot.Damage(), 40);
    // The old copy has to be stopped and swept out in a frame first, or the next Add would refresh
    // it and not make a new one.
    live->Stop();
    Frames(1);
    auto* next = Add(goblin, &hero, dot);
    ASSERT_NE(next, nullptr);
    // The dealer's 4 plus the new 40; the earlier top-up of 5 belonged to the old copy alone.
    EXPECT_FLOAT_EQ(next->DamageDealer().DamageSource().Value(), 44);
}

TEST_F(DamageOverTimeStatusesTest, WarmHitsHealsAndShieldTicksAllocateNothing) {
    GAME_TEST_REQUIRE_ALLOCATION_COUNT();
    Actor& hero = Body("Hero", PlayerTeamId, 1000);
    // Enough health to live through all the hits, since a death would end the work being measured.
    Actor& goblin = Body("Goblin", MonsterTeamId, 100000, 1);
    Stat(hero, Keys::Damage, 10);
    Stat(hero, Keys::DmgReduction, 0);
    auto& dot = Template<DamageOvertime>("Dot", 100);
    // One period per frame, so the measured frames are full of hits and not mostly idle.
    dot.SetPeriod(0.1f);
    dot.SetDamage(1);
    auto& bleed = Template<Bleeding>("Bleed", 100);
    bleed._period = 0.1f;
    auto& regen = Template<PeriodicalHealing>("Regen", 100);
    regen._period = 0.1f;
    regen._healingPercentage = 0.001f;
    auto& aura = Template<DamageOvertimeShield>("Aura", 100);
    aura._hasDamageDealer = true;
    aura._dealDamagePeriod = 0.1f;
    auto& steal = Template<LifeStealOvertime>("Steal", 100);
    steal._lifeStealPerSec = 1;
    Add(goblin, &hero, dot);
    Add(goblin, &hero, bleed);
    Add(goblin, &hero, steal);
    Add(hero, &hero, regen);
    Add(hero, &hero, aura);
    // The life steal keeps its one-second rhythm, so the warm-up has to run past ten frames.
    // Whatever is allocated on first use is then done before counting starts.
    Frames(12);  // every kind has hit or healed once
    const long before = GameTest::AllocationCount();
    // Again more than a second, so the life steal's next heal falls inside the measured frames.
    Frames(12);
    EXPECT_EQ(GameTest::AllocationCount(), before);
    // Shows that hits did land; a count that stays the same would mean nothing if the statuses had
    // not run.
    EXPECT_LT(Hp(goblin).CurrentHealth(), 100000);
}

TEST_F(DamageOverTimeStatusesTest, TemplatesInDataCarryTheirDealersAndModifiers) {
    // Points the registry at the tests' own templates, before the first Get looks one up.
    Host::TemplateRegistry::SetFolder(std::string(RPG_SOURCE_DIR) + "/tests/game/battle/status/templates");
    Actor& hero = Body("Hero", PlayerTeamId, 100);
    // 2.5 lies outside the radius the aura has by default and inside the 3 from the data, so a hit
    // shows that the field was read.
    Actor& goblin = Body("Goblin", MonsterTeamId, 1000, 2.5f);
    Stat(hero, Keys::Damage, 7);
    Stat(hero, Keys::DmgReduction, 0);
    const auto dot = Host::TemplateRegistry::Get("DotFromData");
    const auto aura = Host::TemplateRegistry::Get("AuraFromData");
    ASSERT_TRUE(dot && aura);
    goblin.StatusEngine().AddStatus(&hero, *dot, false);
    hero.StatusEngine().AddStatus(&hero, *aura, false);
    // The modifier comes from the data as well and is in force as soon as the aura is added.
    EXPECT_FLOAT_EQ(hero.Stats().GetValue(Keys::DmgReduction, 0), 0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 995);  // 3 + 2 per hit
    Frames(5);  // the aura's first hit (7, within its radius of 3), then the next tick of 5
    // 995 - 7 - 5 = 983.
    EXPECT_FLOAT_EQ(Hp(goblin).CurrentHealth(), 983);
}

}  // namespace
