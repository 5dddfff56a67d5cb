// The hero's character states over the game's hero skeleton: the entrance, standing and running,
// the jump, the dash and its refusals, the death, the hurt push, and which controls reach them.

#include <gtest/gtest.h>

#include "game/battle/moves/JumpAttackStates.h"
#include "game/core/CombatEvents.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/time/Time.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace HeroStateKit {

// A weapon's jump attack: swings for one step, then falls.
class TestJumpAttack : public BaseJumpAttackState {
public:
    // The base step runs first and the fall is asked for after it, so a test can see this state
    // for one step before the change.
    void Execute() override {
        BaseCharacterState::Execute();
        ToFallingState();
    }
};

// A weapon skill: one step, then back to standing.
class TestSkill : public BaseSkillState {
public:
    // Works like the jump attack above, but returns to standing, which leaves the hero ready for
    // another press while the cooldown runs.
    void Execute() override {
        BaseCharacterState::Execute();
        ToIdleState();
    }
    void SetUpgradeValue(float) override {}
};

}  // namespace HeroStateKit

HOST_REGISTER_TYPE(HeroStateKit::TestJumpAttack, Framework::Character::BaseJumpAttackState);
HOST_REGISTER_TYPE(HeroStateKit::TestSkill, Framework::Character::BaseSkillState);

namespace {

using namespace HeroStateKit;
using Host::Physics::RigidbodyType2D;

// Adds a recorder for the two death events to the shared hero fixture.
class CharacterStatesTest : public HeroStatesTest {
protected:
    // Every "acdie" with whether its actor was already marked dead.
    struct DeathLog {
        // One entry per announcement: the size counts the deaths and the value tells whether the
        // flag was already set.
        std::vector<bool> deadAtAnnouncement;
        std::vector<int> ends;
        void OnDie(Actor* actor) { deadAtAnnouncement.push_back(actor->IsDead()); }
        void OnEnd(int id) { ends.push_back(id); }
        // The subscriptions are bound to this object's address and declared after the lists they
        // fill. Members are destroyed in reverse order, so the callbacks are gone before the lists
        // are.
        Tallowpine::EventSystem::Subscription die{Events::ActorDie, ActorDieCallback::Bind<&DeathLog::OnDie>(*this)};
        Tallowpine::EventSystem::Subscription end{Events::EndDieAnimation,
                                                  EndDieAnimationCallback::Bind<&DeathLog::OnEnd>(*this)};
    };
};

TEST_F(CharacterStatesTest, TheEntranceIgnoresControlsAndStandsAfterPointSevenSecondsWhateverTheAnimationsLength) {
    Hero hero = MakeHero();
    Frames(1);  // enters and starts "start" (one second long)
    ASSERT_TRUE(hero.In<CharacterStartState>());
    // These are sent while the entrance plays. If either got through, the hero would leave for a
    // jump or a dash and would not be standing when the wait ends.
    Messenger::Broadcast("injump");
    Messenger::Broadcast("indash");
    Frames(1);  // the second step finds "start" playing: the 0.7 s count begins
    const double begun = Host::Time::time();
    ASSERT_TRUE(StepUntil([&] { return !hero.In<CharacterStartState>(); }));
    EXPECT_TRUE(hero.In<IdleState>());
    // The state is looked at once a step, so the measured time can be off by a step or so at
    // either end.
    EXPECT_NEAR(Host::Time::time() - begun, CharacterStartState::kToIdleDelay, 2.5 * kDt);
    EXPECT_TRUE(hero->Tags().HasTag(Tags::OnStanding));
    EXPECT_EQ(hero.Y(), 0.f);
}

TEST_F(CharacterStatesTest, AHeroKilledDuringTheEntranceWaitStaysDeadAndDiesOnce) {
    // Created before the hero, so that it hears every announcement the hero makes.
    DeathLog deaths;
    Hero hero = MakeHero();
    Frames(3);  // the delayed stand is pending
    hero.health->SetCurrentHealth(0.f);
    Frames(2);
    ASSERT_TRUE(hero.In<DeathState>());
    // The delayed change to standing was already scheduled when the hero died. If death did not
    // cancel or outrank it, the hero would stand up again within these steps.
    Frames(120);  // well past the 0.7 s and the one-second death animation
    EXPECT_TRUE(hero.In<DeathState>());
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(deaths.deadAtAnnouncement, std::vector<bool>{false});  // once, before IsDead
    EXPECT_EQ(deaths.ends, std::vector<int>{hero->gameObject().GetInstanceID()});
    EXPECT_TRUE(hero->gameObject().activeSelf()) << "this template keeps its body";
}

TEST_F(CharacterStatesTest, RunningThenReleasingPlaysRunToIdleAndAPushBeforeItEndsKeepsRunning) {
    Hero hero = MakeHero();
    ToIdle(hero);
    Stick(1.f);
    Frames(2);
    ASSERT_TRUE(hero.In<MoveState>());
    const float start = hero.X();
    Frames(30);
    // At speed 5 the hero covers 5 * kDt in each step, and the distance is measured from a step on
    // which it was already running.
    EXPECT_NEAR(hero.X() - start, 30 * kDt * 5.f, 1e-3f);
    EXPECT_TRUE(hero.animation->IsPlaying("run"));

    ReleaseStick();
    Frames(3);
    // The stop animation belongs to the running state, so the hero is not standing until it has
    // finished.
    EXPECT_TRUE(hero.animation->IsPlaying("run-to-idle"));
    Stick(-1.f);  // back on the stick before "run-to-idle" ends
    Frames(30);
    EXPECT_TRUE(hero.In<MoveState>());
    EXPECT_EQ(hero.movement->DirectionSign(), -1.f);

    ReleaseStick();
    Frames(1);
    int frames = 0;
    // The comma operator counts a frame each time the condition is tested and then gives the state
    // check as the result.
    ASSERT_TRUE(StepUntil([&] { return ++frames, hero.In<IdleState>(); }));
    EXPECT_NEAR(frames * kDt, 0.3333f, 4 * kDt);  // the length of "run-to-idle"
    EXPECT_TRUE(hero->Tags().HasTag(Tags::OnStanding));
}

TEST_F(CharacterStatesTest, AJumpRisesAtGravityTwoFallsFromTwoAndAHalfAtFiveAndLands) {
    Hero hero = MakeHero();
    ToIdle(hero);
    Messenger::Broadcast("injump");
    // A broadcast is a request; the state changes on the following step, so each control here is
    // followed by a step before the check.
    Frames(1);
    ASSERT_TRUE(hero.In<JumpState>());
    EXPECT_EQ(hero.body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(hero.body->gravityScale(), 2.f);
    EXPECT_TRUE(hero->Tags().HasTag(Tags::OnAir));
    // In the air the hero is immune to crowd control. The immunity has to carry over from the jump
    // to the fall and end with the landing.
    EXPECT_TRUE(hero.statuses->IsImmune(std::string_view(Tags::CrowdControl)));
    EXPECT_FALSE(hero->Tags().HasTag(Tags::OnStanding));

    float peakBeforeFalling = 0.f;
    ASSERT_TRUE(StepUntil([&] {
        // Recorded while the jump is still current, so it ends up holding the last height before
        // the fall took over.
        if (hero.In<JumpState>()) peakBeforeFalling = hero.Y();
        return hero.In<FallingState>();
    }));
    EXPECT_GE(peakBeforeFalling, 2.5f);  // the step that found the height asked for the fall
    // The height is tested once a step, so the rise can pass 2.5 by a few steps of movement before
    // the fall begins.
    EXPECT_LT(peakBeforeFalling, 2.5f + 14.f * 3 * kDt);
    EXPECT_EQ(hero.body->gravityScale(), FallingState::kGravityScale);
    EXPECT_TRUE(hero.statuses->IsImmune(std::string_view(Tags::CrowdControl)));

    ASSERT_TRUE(StepUntil([&] { return hero.In<LandingToIdleState>(); }));
    // An exact comparison: landing puts the hero on the ground line itself, not somewhere near it.
    EXPECT_EQ(hero.Y(), 0.f);
    EXPECT_EQ(hero.body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(hero->Tags().HasTag(Tags::OnAir));
    EXPECT_FALSE(hero.statuses->IsImmune(std::string_view(Tags::CrowdControl)));
    ASSERT_TRUE(StepUntil([&] { return hero.In<IdleState>(); }));
    EXPECT_EQ(hero.Y(), 0.f);
}

TEST_F(CharacterStatesTest, ADashOfFourAtSpeedEightEndsOnTheFirstStepPastFourImmuneAndAtAFixedHeight) {
    Hero hero = MakeHero();
    ToIdle(hero);
    Messenger::Broadcast("indash");
    Frames(1);
    ASSERT_TRUE(hero.In<DashState>());
    EXPECT_TRUE(hero.statuses->IsImmune(std::string_view(Tags::CrowdControl)));
    EXPECT_TRUE(Host::Physics::HasConstraint(hero.body->constraints(), Host::Physics::RigidbodyConstraints2D::FreezePositionY));
    // Starts at one because the step that entered the dash has already been run.
    int frames = 1;
    ASSERT_TRUE(StepUntil([&] { return ++frames, !hero.In<DashState>(); }));
    EXPECT_TRUE(hero.In<IdleState>());
    EXPECT_GE(hero.X(), 4.f);
    // A distance of 4 at speed 8 takes half a second. The dash ends on a step and not between two,
    // so it may pass 4 by less than one step, 8 * kDt, plus a little for rounding.
    EXPECT_LT(hero.X(), 4.f + 8.f * kDt + 1e-4f);
    EXPECT_NEAR(frames * kDt, 0.5f, 2.5 * kDt);
    EXPECT_FALSE(hero.statuses->IsImmune(std::string_view(Tags::CrowdControl)));
    EXPECT_TRUE(hero.body->freezeRotation()) << "the body's own constraints come back";
    // The dash adds the height constraint for its own length. Leaving it behind would keep the
    // hero from falling later, and clearing every constraint would let the body rotate.
    EXPECT_FALSE(Host::Physics::HasConstraint(hero.body->constraints(), Host::Physics::RigidbodyConstraints2D::FreezePositionY));

    // Speed modifiers stay within [0, 10].
    DashState& dash = hero.State<DashState>();
    using Tallowpine::Stat::StatModifier;
    using Tallowpine::Stat::StatModType;
    auto faster = std::make_shared<StatModifier>(100.f, StatModType::Flat, dash.ModSource());
    dash.AddSpeedModifier(faster);
    EXPECT_EQ(dash.SpeedStat().Value(), DashState::kMaxSpeed);
    // The same modifier object has to come off first. With +100 and -100 both in place the flat
    // changes would cancel and leave the base speed of 8, and the lower limit would not be tested.
    dash.RemoveSpeedModifier(faster);
    dash.AddSpeedModifier(std::make_shared<StatModifier>(-100.f, StatModType::Flat, dash.ModSource()));
    EXPECT_EQ(dash.SpeedStat().Value(), 0.f);
}

TEST_F(CharacterStatesTest, ADashAgainstTheBoundEndsOnItsFirstStepWithoutMoving) {
    Hero hero = MakeHero({20.f, 0.f, 0.f});
    ToIdle(hero);
    Messenger::Broadcast("indash");
    // An unhindered dash lasts about half a second. Being out of it after two steps shows that it
    // gave up at the bound and did not run out its time against it.
    Frames(2);
    EXPECT_FALSE(hero.In<DashState>());
    EXPECT_EQ(hero.X(), 20.f);
}

// A fall remembers which state it came from: after a dash it refuses another one, after a jump
// attack it allows it. The steps below pass through each kind of fall in one jump.
TEST_F(CharacterStatesTest, AnAirDashRightAfterADashIsRefusedButAllowedAfterAJumpAttackOrALanding) {
    Hero hero = MakeHero();
    auto& jumpAttack = hero->gameObject().AddComponent<TestJumpAttack>();
    // Added under the base type, because that is the type the states ask for when the attack
    // control arrives.
    hero->AddState<BaseJumpAttackState>(jumpAttack);
    ToIdle(hero);
    Messenger::Broadcast("injump");
    // Waits for some height, so that the hero is still in the air for the whole sequence of dash,
    // fall and attack.
    ASSERT_TRUE(StepUntil([&] { return hero.In<JumpState>() && hero.Y() > 1.f; }));
    Messenger::Broadcast("indash");
    Frames(1);
    ASSERT_TRUE(hero.In<DashState>());
    const float height = hero.Y();
    // A dash that ends above the ground goes on to the fall and not to standing.
    ASSERT_TRUE(StepUntil([&] { return hero.In<FallingState>(); }));
    EXPECT_NEAR(hero.Y(), height, 0.05f) << "the dash holds the height";

    Messenger::Broadcast("indash");  // the fall follows a dash: refused
    Frames(1);
    EXPECT_TRUE(hero.In<FallingState>());

    Messenger::Broadcast("inatk");  // an ordinary fall: the jump attack, which falls again
    Frames(1);
    EXPECT_TRUE(hero.In<TestJumpAttack>());
    Frames(1);
    ASSERT_TRUE(hero.In<FallingState>());

    // Captured from here on, so the last entry comes from this press. A missing state is logged
    // and the hero stays in the state it was in.
    Host::LogCapture log;
    Messenger::Broadcast("inatk");  // out of a jump attack: the landing attack, which no weapon gave
    Frames(1);
    EXPECT_TRUE(hero.In<FallingState>());
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().back().text, "Missing state BaseLandingAttackState on machine Hero");

    Messenger::Broadcast("indash");  // a jump attack came in between: allowed
    Frames(1);
    ASSERT_TRUE(hero.In<DashState>());
    ASSERT_TRUE(StepUntil([&] { return hero.In<FallingState>(); }));
    ASSERT_TRUE(StepUntil([&] { return hero.In<LandingToIdleState>(); }));
    Messenger::Broadcast("indash");  // landed: a new dash
    Frames(1);
    EXPECT_TRUE(hero.In<DashState>());
}

TEST_F(CharacterStatesTest, ControlsReachTheStatesOnlyWhileThePadIsActive) {
    Hero hero = MakeHero();
    ToIdle(hero);
    hero.input->SetActive(false);
    for (const char* pad : {"injump", "indash", "inatk", "insk1"}) Messenger::Broadcast(pad);
    Frames(2);
    EXPECT_TRUE(hero.In<IdleState>());

    // The same control works once the pad is back, so the silence before came from the pad and not
    // from the hero.
    hero.input->SetActive(true);
    Messenger::Broadcast("injump");
    Frames(1);
    EXPECT_TRUE(hero.In<JumpState>());
}

TEST_F(CharacterStatesTest, ASkillSlotLogsAMissingStateAndIgnoresPressesWhileItCoolsDown) {
    Hero hero = MakeHero();
    // A modifier of 1.5 takes half off: the base cooldown of 1 second becomes 0.5.
    hero->Stats().AddStat(Framework::Attributes::StatKeys::CdMod, 1.5f, -10.f, 10.f);  // cooldowns at half
    auto& skill = hero->gameObject().AddComponent<TestSkill>();
    skill.Cooldown().SetBaseValue(1.f);
    // The slot's interface is the key, so "insk1" finds this skill while "insk2" finds nothing and
    // logs the name of its own slot.
    hero->AddState<IFirstSkill>(skill);
    skill.InitializeStateMachine();
    // Declared before the subscription that writes to it, so it outlives that subscription.
    std::vector<BaseSkillState*> casts;
    Tallowpine::EventSystem::Subscription cast(
        Events::CastSkill, CastSkillCallback::Lambda(&casts, 1, [&](Actor*, BaseSkillState* s) { casts.push_back(s); }));
    ToIdle(hero);

    Host::LogCapture log;
    Messenger::Broadcast("insk2");
    Frames(1);
    EXPECT_TRUE(log.Contains("Missing state ISecondSkill on machine Hero"));
    EXPECT_TRUE(hero.In<IdleState>());

    Messenger::Broadcast("insk1");
    Frames(1);
    ASSERT_TRUE(hero.In<TestSkill>());
    EXPECT_EQ(casts, std::vector<BaseSkillState*>{&skill});
    EXPECT_FLOAT_EQ(skill.Cooldown().Value(), 0.5f);
    // The cooldown starts with the cast and not with the end of the skill, so it is already
    // running while the skill is current.
    EXPECT_TRUE(skill.IsCooldowning);
    Frames(2);
    ASSERT_TRUE(hero.In<IdleState>());
    Messenger::Broadcast("insk1");  // cooling down: the press is lost
    Frames(1);
    EXPECT_TRUE(hero.In<IdleState>());
    // Strictly between 0 and 1 means the cooldown is part of the way through: the lost press
    // neither restarted nor finished it.
    EXPECT_GT(skill.RemaningCooldownProgress(), 0.f);
    EXPECT_LT(skill.RemaningCooldownProgress(), 1.f);

    ASSERT_TRUE(StepUntil([&] { return !skill.IsCooldowning; }, 40));
    EXPECT_EQ(skill.CooldownTimer(), 0.f);
    Messenger::Broadcast("insk1");
    Frames(1);
    EXPECT_TRUE(hero.In<TestSkill>());
}

TEST_F(CharacterStatesTest, AHeroDyingInTheAirFallsToTheGroundThenAnnouncesTheEndAndIsDespawnedAtTheBoundsEdge) {
    DeathLog deaths;
    Hero hero = MakeHero();
    // Set before the death, since the default keeps the body, as the entrance test above shows.
    hero.State<DeathState>()._despawnOnDeath = true;
    ToIdle(hero);
    Messenger::Broadcast("injump");
    // Picks a point low in the fall: the hero is still in the air, but reaches the ground soon
    // after dying.
    ASSERT_TRUE(StepUntil([&] { return hero.In<FallingState>() && hero.Y() < 1.5f; }));
    hero.health->SetCurrentHealth(0.f);
    ASSERT_TRUE(StepUntil([&] { return hero.In<DeathState>(); }, 2));
    EXPECT_EQ(deaths.deadAtAnnouncement, std::vector<bool>{false});
    const float height = hero.Y();
    Frames(1);
    EXPECT_LT(hero.Y(), height) << "a dead body in the air keeps falling";
    EXPECT_EQ(hero.body->bodyType(), RigidbodyType2D::Dynamic);
    ASSERT_TRUE(StepUntil([&] { return hero.Y() <= 0.f; }));
    // The body passes the ground line on one step and is made kinematic on the next, so the check
    // needs this extra step.
    Frames(1);
    EXPECT_EQ(hero.body->bodyType(), RigidbodyType2D::Kinematic);
    const float rest = hero.Y();
    Frames(3);
    EXPECT_EQ(hero.Y(), rest) << "stopped where it reached the ground";

    // The handle turns false once the object is destroyed. The id is read now because the object
    // cannot be asked for it afterwards.
    const Host::Handle<Host::GameObject> body(hero->gameObject());
    const int id = hero->gameObject().GetInstanceID();
    ASSERT_TRUE(StepUntil([&] { return !deaths.ends.empty(); }, 120));
    EXPECT_EQ(deaths.ends, std::vector<int>{id});
    EXPECT_EQ(deaths.deadAtAnnouncement.size(), 1u);
    Frames(1);
    EXPECT_FALSE(body) << "a body from no pool is destroyed";
}

TEST_F(CharacterStatesTest, AHurtingHitEndsTheHurtAndTheNextHurtIsPushedAwayFromTheLastAttacker) {
    Hero hero = MakeHero();
    // The hurt state is put together here: first the component, then its place among the actor's
    // states, then its link to the state machine, before any change to it is asked for.
    hero->gameObject().AddComponent<HurtState>();
    hero->AddState<HurtState>();
    hero.State<HurtState>().InitializeStateMachine();
    Host::GameObject& attackerObject = Host::GameObject::Create("Dummy");
    // Stands to the left of the hero, so a push away from it points along +x.
    attackerObject.transform().SetPosition({-3.f, 0.f, 0.f});
    Actor& attacker = attackerObject.AddComponent<Actor>();
    ToIdle(hero);

    // Every hit is alike except for the fifth flag, which tells whether it hurts.
    auto hit = [&](bool hurt) {
        Framework::Damage::DamageSource source;
        const Framework::Damage::HitResult result(true, false, false, false, hurt, false, false, 10.f,
                                                  Framework::Damage::DamageType::PHYSICAL);
        Framework::Damage::SendDamageResult(attacker, *hero.actor, source, result);
    };
    hit(true);  // not hurt yet: ignored
    hero->ChangeState<HurtState>();
    Frames(1);
    ASSERT_TRUE(hero.In<HurtState>());
    EXPECT_TRUE(hero->IsHurt());
    // A hit that does not hurt leaves the hurt state running. The direction is read after it and
    // points from the attacker to the hero.
    hit(false);
    Frames(1);
    EXPECT_TRUE(hero.In<HurtState>());
    EXPECT_EQ(hero.State<HurtState>().HurtDirection(), (Host::Vector3{1.f, 0.f, 0.f}));
    hit(true);
    Frames(1);
    // The hurt ends in the entrance state and not in standing, and the hurt flag is cleared on the
    // way out.
    EXPECT_TRUE(hero.In<CharacterStartState>());
    EXPECT_FALSE(hero->IsHurt());

    const float x = hero.X();
    // No new hit is sent here: the direction comes from the last one. The distance is 75 / 75 = 1
    // unit, now along +x.
    hero->ChangeState<HurtState>();  // "hit" pushes 75 animation units (1 unit) along the last hit
    Frames(30);
    EXPECT_NEAR(hero.X() - x, 1.f, 1e-3f);
}

TEST_F(CharacterStatesTest, AHeldAttackLeavesEveryGroundStateButSheathToIdleForTheBasicAttack) {
    Hero hero = MakeHero();
    ToIdle(hero);
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas below capture nothing. They are
        // needed because each state is a template argument, which a table cannot hold as a value.
        void (*enter)(Actor&);
        bool (*current)(const Hero&);
        bool accepted;
    };
    const Case cases[] = {
        {"idle", [](Actor& a) { a.ChangeState<IdleState>(); }, [](const Hero& h) { return h.In<IdleState>(); }, true},
        {"run", [](Actor& a) { a.ChangeState<MoveState>(); }, [](const Hero& h) { return h.In<MoveState>(); }, true},
        {"quick turn", [](Actor& a) { a.ChangeState<QuickTurnState>(); }, [](const Hero& h) { return h.In<QuickTurnState>(); }, true},
        {"sheath to run", [](Actor& a) { a.ChangeState<SheathWeaponToRunState>(); },
         [](const Hero& h) { return h.In<SheathWeaponToRunState>(); }, true},
        {"sheath to idle", [](Actor& a) { a.ChangeState<SheathWeaponToIdleState>(); },
         [](const Hero& h) { return h.In<SheathWeaponToIdleState>(); }, false},
        {"landing to idle", [](Actor& a) { a.ChangeState<LandingToIdleState>(); },
         [](const Hero& h) { return h.In<LandingToIdleState>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter(*hero);
        Frames(1);
        ASSERT_TRUE(c.current(hero));
        // Created anew for each case, so a message from an earlier state cannot count for this
        // one.
        Host::LogCapture log;
        Messenger::Broadcast("inholdatk");
        // Lets go of the attack at once, so the next case does not begin with it held.
        Messenger::Broadcast("inunholdatk");
        // No weapon gave a basic attack: an accepted press shows as the missing state.
        EXPECT_EQ(log.Contains("Missing state BasicAttackState on machine Hero"), c.accepted);
    }
}

TEST_F(CharacterStatesTest, TheQuickTurnIsShovedByItsMoveEventAndRunsOnWhenItEnds) {
    Hero hero = MakeHero();
    ToIdle(hero);
    const float x = hero.X();
    hero->ChangeState<QuickTurnState>();
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return ++frames, hero.In<MoveState>(); }));
    EXPECT_NEAR(frames * kDt, 0.3333f, 4 * kDt);  // the length of "run-turn", and the steps around it
    // The same scale of 75 animation units to one unit as in the hurt push: 45 / 75 = 0.6, with
    // the stick untouched throughout.
    EXPECT_NEAR(hero.X() - x, 45.f / 75.f, 1e-3f);  // its "move" event: 45 units over 12 frames
}

TEST_F(CharacterStatesTest, SheathToRunWithTheStickReleasedOnTheStepItsAnimationEndsStands) {
    Hero hero = MakeHero();
    ToIdle(hero);
    Stick(1.f);
    hero->ChangeState<SheathWeaponToRunState>();
    ASSERT_TRUE(StepUntil([&] { return hero.In<SheathWeaponToRunState>(); }));
    // Stops between two steps, with the animation complete but the state not yet run again. This
    // is the moment at which the state has to choose between running and standing.
    ASSERT_TRUE(StepUntil([&] { return hero.animation->IsCurrentAnimationComplete(); }));
    ReleaseStick();  // the next step finds "attack-to-run" complete and the stick released
    // One step lets the state see the released stick and ask for the change, and a second leaves
    // room for the change to take effect.
    Frames(2);
    EXPECT_TRUE(hero.In<IdleState>());
}

}  // namespace
