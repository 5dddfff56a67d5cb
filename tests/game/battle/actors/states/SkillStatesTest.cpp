// The bases of the hero's named moves: cooldowns scaled by "CdMod" and counted per frame, the
// "castskill" announcement, the guards a move holds while it runs and the Fighter's health cost.

#include <gtest/gtest.h>

#include <optional>

#include "game/core/CombatEvents.h"
#include "game/core/stats/StatKey.h"
#include "game/data/tables/EnumCollection.h"
#include "host/core/TypeRegistry.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace HeroStateKit {

// A named move that stays until something else is asked for; it notes what its self-status hook saw.
class TestMove : public SharedSkillState, public IFirstSkill {
public:
    // Empty on purpose: an upgrade value changes nothing about this move.
    void SetUpgradeValue(float) override {}
    // Stays -1 until the hook runs with a counter attached, so a hook that did not run cannot pass
    // for one that saw the expected single cast.
    int castsBeforeHook = -1;
    // Starts true so that the test's check for false also fails when the hook was not called.
    bool lockedAtHook = true;
    // Borrowed from the fixture, not owned. When it is null the hook records -1 instead of a
    // count.
    int* casts = nullptr;

protected:
    // Takes a snapshot at the moment the base calls it. The test compares both values with the
    // state after entry to prove the order: announcement, hook, lock.
    void ApplySelfStatuses() override {
        castsBeforeHook = casts ? *casts : -1;
        lockedAtHook = Hero().StatusEngine().IsLocked();
    }
};

class TestFighterMove : public FighterSkillState, public IFirstSkill {
public:
    void SetUpgradeValue(float) override {}
};

}  // namespace HeroStateKit

HOST_REGISTER_TYPE(HeroStateKit::TestMove, Framework::Character::SharedSkillState, Framework::Character::IFirstSkill);
HOST_REGISTER_TYPE(HeroStateKit::TestFighterMove, Framework::Character::FighterSkillState,
                   Framework::Character::IFirstSkill);

namespace {

using namespace HeroStateKit;
using Framework::Attributes::StatKeys::CdMod;
using Framework::Data::Constant;

class SkillStatesTest : public HeroStatesTest {
protected:
    void SetUp() override {
        HeroStatesTest::SetUp();  // resets the bus first
        Listen();
    }
    // A fresh world for the next case of a table, still counting casts.
    void ResetWorld() {
        // The reset takes the subscription's bus state with it, so listening has to start again.
        // The casts counter is left as it is; a loop that needs a fresh count zeroes it itself.
        Host::Engine::Reset();
        Listen();
    }
    void Listen() {
        // Ends the old subscription before the new callback is built, so one cast is not counted
        // twice.
        cast.reset();
        // Ignores which actor and which state were announced, so the dash counts just like a named
        // move.
        cast.emplace(Events::CastSkill, CastSkillCallback::Lambda(this, 1, [this](Actor*, BaseSkillState*) { ++casts; }));
    }
    void TearDown() override {
        // The callback captures this fixture, so it is dropped before the base tears the engine
        // down.
        cast.reset();
        // The flag is static and outlives the fixture. Clearing it here covers a test that stops
        // early in its arena case.
        Constant::IsArenaMode = false;
        HeroStatesTest::TearDown();
    }
    // Gives a finished hero one more state. MakeHero has already initialized the actor, so the
    // move is registered under IFirstSkill and its state machine initialized by hand here. Enter
    // finds the move through that same interface key. A test that needs CdMod adds the stat before
    // calling this.
    template <class Move> Move& AddMove(Hero& hero, float cooldown) {
        auto& move = hero->gameObject().AddComponent<Move>();
        move.SetCooldown(cooldown);
        hero->AddState<IFirstSkill>(move);
        move.InitializeStateMachine();
        return move;
    }
    // Needs an earlier AddMove, which binds IFirstSkill. One frame is stepped before the caller
    // checks anything.
    static void Enter(Hero& hero) {
        hero->ChangeState<IFirstSkill>();
        Frames(1);
    }
    static void Leave(Hero& hero) {
        hero->ChangeState<IdleState>();
        Frames(1);
    }
    int casts = 0;
    // Optional so that the subscription can be ended and remade within one test.
    std::optional<Tallowpine::EventSystem::Subscription> cast;
};

TEST_F(SkillStatesTest, CdModScalesTheCooldownAndARunningCountdownKeepsItsTimer) {
    struct Case {
        float cdMod, cooldown;
    };
    // The expected values follow cooldown * (2 - CdMod): 8 * 0.75 = 6, 8 * 1.2 = 9.6 and 8 * 1 =
    // 8. A higher CdMod therefore shortens the wait.
    for (const Case c : {Case{1.25f, 6.f}, Case{0.8f, 9.6f}, Case{1.f, 8.f}}) {
        Hero hero = MakeHero();
        hero->Stats().AddStat(CdMod, c.cdMod, -10.f, 10.f);
        EXPECT_FLOAT_EQ(AddMove<TestMove>(hero, 8.f).Cooldown().Value(), c.cooldown) << "CdMod " << c.cdMod;
        Host::Engine::Reset();
    }

    Hero hero = MakeHero();
    hero->Stats().AddStat(CdMod, 1.f, -10.f, 10.f);
    auto& move = AddMove<TestMove>(hero, 8.f);
    move.StartCooldowning();
    Frames(30);  // 7.5 s left
    // Changes the modifier in the middle of the countdown: 8 * (2 - 1.5) = 4, which is less than
    // the 7.5 s still on the timer.
    hero->Stats().SetBaseValue(CdMod, 1.5f, true);
    EXPECT_FLOAT_EQ(move.Cooldown().Value(), 4.f);
    EXPECT_FLOAT_EQ(move.CooldownTimer(), 4.f);  // clamped; the timer itself still holds 7.5
    // Progress uses the clamped timer, 4 / 4 = 1, and so does not exceed a full bar.
    EXPECT_FLOAT_EQ(move.RemaningCooldownProgress(), 1.f);
    // With the 8 s cooldown back, the clamp no longer bites and the stored 7.5 s shows again.
    hero->Stats().SetBaseValue(CdMod, 1.f, true);
    EXPECT_NEAR(move.CooldownTimer(), 7.5f, 1e-4f);
}

TEST_F(SkillStatesTest, ACountdownEndsOnItsLastFrameEvenWhenStartedTwice) {
    // A power of two is exact in binary, so 64 steps add up to exactly one second and the frame
    // count can be compared without tolerance.
    constexpr float kFrame = 1.f / 64.f;
    // The second start must neither run two countdowns at once, which would end early, nor
    // lengthen the first.
    for (const int starts : {1, 2}) {
        Hero hero = MakeHero();
        auto& move = AddMove<TestMove>(hero, 1.f);
        for (int i = 0; i < starts; ++i) move.StartCooldowning();
        int frames = 0;
        // The limit of 200 turns a countdown that does not end into a failed check instead of a
        // hang.
        while (move.IsCooldowning && frames < 200) {
            Host::Engine::Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, 64) << starts << " start(s)";
        Host::Engine::Reset();
    }
}

TEST_F(SkillStatesTest, EveryEntryAnnouncesTheCastAndADisabledCooldownStartsNone) {
    Hero hero = MakeHero();
    auto& move = AddMove<TestMove>(hero, 5.f);
    move.DisableCooldown = true;
    ToIdle(hero);
    Enter(hero);
    EXPECT_EQ(casts, 1);
    EXPECT_FALSE(move.IsCooldowning);
    Leave(hero);
    // A move with no cooldown can be entered again at once; the dash announces itself too.
    move.DisableCooldown = false;
    move.SetCooldown(0.f);
    Enter(hero);
    EXPECT_EQ(casts, 2);
    EXPECT_FALSE(move.IsCooldowning);
    Leave(hero);
    hero->ChangeState<DashState>();
    Frames(1);
    EXPECT_EQ(casts, 3);
}

TEST_F(SkillStatesTest, AMoveGuardsTheHeroAndLeavingWritesTheGuardsOff) {
    for (const bool arena : {false, true}) {
        Constant::IsArenaMode = arena;
        Hero hero = MakeHero();
        auto& move = AddMove<TestMove>(hero, 5.f);
        move.casts = &casts;
        // The counter carries over between the two cases, while the hook is expected to see
        // exactly one cast.
        casts = 0;
        ToIdle(hero);
        hero.health->SetInvincible(true);  // a cheat's invincibility, set directly
        // In the arena case the hero enters vulnerable, so the check below shows that the move
        // grants no invincibility there. In the other case the flag is already set on entry, which
        // lets the later check show that leaving clears it whoever set it.
        if (arena) hero.health->SetInvincible(false);
        Enter(hero);
        // The self-status hook ran after the announcement and before the lock.
        EXPECT_EQ(move.castsBeforeHook, 1);
        EXPECT_FALSE(move.lockedAtHook);
        EXPECT_TRUE(hero.statuses->IsImmune(std::string_view("CrowdControl")));
        EXPECT_TRUE(hero.statuses->IsLocked());
        EXPECT_EQ(hero.health->Invincible(), !arena) << (arena ? "arena" : "adventure");
        Leave(hero);
        EXPECT_FALSE(hero.statuses->IsImmune(std::string_view("CrowdControl")));
        EXPECT_FALSE(hero.statuses->IsLocked());
        EXPECT_FALSE(hero.health->Invincible()) << "the cheat's invincibility ends with the move";
        ResetWorld();
    }
}

TEST_F(SkillStatesTest, AFighterMoveCostsHealthButNeverBelowTwoPoints) {
    struct Case {
        float health, left;
    };
    // The cases fit a cost of 50 at 1000 maximum health: 1000 leaves 950, and 50 would leave 0 but
    // stops at 2. A hero at 2.5 pays nothing and is not pulled down to 2.
    for (const Case c : {Case{50.f, 2.f}, Case{2.5f, 2.5f}, Case{1000.f, 950.f}}) {
        Hero hero = MakeHero();
        // MakeHero sets a maximum of 100, so the maximum is raised before the current health is
        // set to as much as 1000.
        hero.health->SetMaxHealth(1000.f);
        hero.health->SetCurrentHealth(c.health);
        AddMove<TestFighterMove>(hero, 5.f);
        ToIdle(hero);
        Enter(hero);
        EXPECT_FLOAT_EQ(hero.health->CurrentHealth(), c.left) << "from " << c.health;
        EXPECT_TRUE(hero.health->Invincible());  // paid first, then guarded
        Host::Engine::Reset();
    }
}

}  // namespace
