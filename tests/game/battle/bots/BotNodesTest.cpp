// The bot's nodes on a hero in a headless stage: what each presses, when it answers, and the
// timers and reaction delays it keeps.

#include <gtest/gtest.h>

#include "game/battle/bots/BotAttacks.h"
#include "game/battle/bots/BotConditions.h"
#include "game/battle/bots/BotControls.h"
#include "game/battle/bots/BotFacing.h"
#include "game/battle/bots/BotMovement.h"
#include "game/battle/moves/HeldMoves.h"
#include "tests/game/battle/bots/BotKit.h"

namespace {

using namespace BotKit;
using namespace Framework::Bots;
namespace Bots = Framework::Bots;

class BotNodesTest : public BotTest {};

TEST_F(BotNodesTest, UseSkillWithATimerPressesOnEveryTickForItsWaitAndWaitsAgainWhenRestarted) {
    Bot bot = MakeBot();
    auto& use = Root(bot, std::make_shared<ActorUseSkill>());
    use.ButtonCode = ControlCode::Skill1;
    use.UseTimer = true;
    use.TimeWait = 2.f;
    // The second run ticks the same finished node again, which restarts it. A timer left over from
    // the first run would end it at once and fail the time check.
    for (int run = 0; run < 2; ++run) {
        presses.codes.clear();
        const double took = SecondsUntilDone(bot);
        EXPECT_NEAR(took, 2.0, 2 * kDt) << "run " << run;
        // The count of one code equals the length of the whole log, so nothing but Skill1 was
        // pressed.
        EXPECT_EQ(presses.Count(ControlCode::Skill1), static_cast<int>(presses.codes.size()));
        // One press per tick over 2 seconds, with two ticks of slack for the first and last.
        EXPECT_NEAR(presses.Count(ControlCode::Skill1), 2.0 / kDt, 2.0) << "run " << run;
    }
    use.UseTimer = false;  // neither flag: one press and done
    presses.codes.clear();
    EXPECT_EQ(Tick(bot), TaskStatus::Success);
    EXPECT_EQ(presses.codes, Codes{ControlCode::Skill1});
}

TEST_F(BotNodesTest, ATrackerFindsItsSlotOrTheUltimateAndClosesOnAFailedChild) {
    Bot bot = MakeBot();
    auto& first = bot.hero->gameObject().AddComponent<Framework::Character::ChargedBlow>();
    auto& ultimate = bot.hero->gameObject().AddComponent<Framework::Character::BladeVortex>();
    // The states are registered under the skill interfaces, which is how a slot leads to a state:
    // the first skill for slot one, the fourth for the ultimate.
    bot.hero->AddStateAs(typeid(Framework::Character::IFirstSkill), first);
    bot.hero->AddStateAs(typeid(Framework::Character::IFourthSkill), ultimate);
    struct Case {
        int skill;
        ControlCode code;
        Framework::Character::BaseSkillState* state;
    };
    // The loadout puts skill 2 in the first active slot, which gives Skill1. Skill 9 is in no
    // slot, so the tracker falls back to the ultimate and Skill4.
    for (const Case& c : {Case{2, ControlCode::Skill1, &first}, Case{9, ControlCode::Skill4, &ultimate}}) {
        auto tracker = std::make_shared<SkillCooldownTracker>();
        tracker->weaponId = c.skill;
        tracker->buttonCode.name = "Code";
        tracker->skillState.name = "State";
        auto use = std::make_shared<ActorUseSkill>();
        // The same variable name on both nodes links them: the tracker writes the button it found
        // and the child presses it.
        use->ButtonCode.name = "Code";
        tracker->children.push_back(use);
        Root(bot, tracker);
        // Checked before any tick, so the tracker must have filled both variables in its load
        // step.
        EXPECT_EQ(*bot.tree->GetVariableValue<ControlCode>("Code"), c.code) << c.skill;
        EXPECT_EQ(*bot.tree->GetVariableValue<Framework::Character::BaseSkillState*>("State"), c.state) << c.skill;
        presses.codes.clear();
        EXPECT_EQ(Tick(bot), TaskStatus::Running);  // the skill did not start: pressed again next tick
        EXPECT_EQ(presses.codes, Codes{c.code});
        // The cooldown flag stands in for the skill having started, which is what the tracker
        // waits for before it succeeds.
        c.state->IsCooldowning = true;
        EXPECT_EQ(Tick(bot), TaskStatus::Success);
        // Cleared again because the last tracker below looks up skill 2 once more and would
        // otherwise meet it cooling down.
        c.state->IsCooldowning = false;
    }

    auto tracker = std::make_shared<SkillCooldownTracker>();
    tracker->weaponId = 2;
    tracker->children.push_back(std::make_shared<Bots::Failure>());
    Root(bot, tracker);
    EXPECT_EQ(Tick(bot), TaskStatus::Failure);  // closed at once, the skill ready or not
}

TEST_F(BotNodesTest, ACooldownPassesOnItsFirstTickThenOncePerCooldown) {
    Bot bot = MakeBot();
    auto& cooldown = Root(bot, std::make_shared<Bots::Cooldown>());
    cooldown.cooldownTime = 3.f;
    std::vector<double> passes;
    const double start = Host::Time::time();
    // Seven seconds hold passes at about 0, 3 and 6; a fourth would come only at 9.
    while (Host::Time::time() - start < 7.0)
        if (Tick(bot) == TaskStatus::Success) passes.push_back(Host::Time::time() - start);
    // Has to stop the test on a wrong count, since the lines below index the second and third
    // pass.
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_NEAR(passes[1] - passes[0], 3.0, kDt);
    EXPECT_NEAR(passes[2] - passes[1], 3.0, kDt);
}

TEST_F(BotNodesTest, DashingAwayCorneredAtTheRightEdgeJumpsLeftAndKeepsADirectionForHalfASecond) {
    // Only 1 unit is left before the bound at 10 and the target stands on the left, so running
    // straight away from it leads nowhere.
    Bot bot = MakeBot({9.f, 0.f, 0.f});
    Stand(bot);
    Actor& dummy = MakeDummy({8.5f, 0.f, 0.f}, 1);
    Target(bot, dummy);
    auto& away = Root(bot, std::make_shared<DashAwayFromTarget>());
    EXPECT_EQ(Tick(bot), TaskStatus::Running);
    EXPECT_EQ(away.Direction(), RunDirection::JumpLeft);
    // Both codes come from the same tick, the move before the jump.
    EXPECT_EQ(presses.codes, (Codes{ControlCode::Move, ControlCode::Jump}));
    EXPECT_EQ(bot.input->JoystickDirection(), (Host::Vector2{-1.f, 0.f}));
    // The target crosses over: the direction stands until the next decision.
    dummy.transform().SetPosition({9.5f, 0.f, 0.f});
    // Out of the corner and with the target on the right, a plain run left is now the proper
    // choice. The old JumpLeft can therefore persist only because the decision is held.
    bot.hero->transform().SetPosition({0.f, 0.f, 0.f});
    const double decided = Host::Time::time();
    // Stops one frame short of the half second, so the tick on which the new decision falls is not
    // checked against the old direction.
    while (Host::Time::time() - decided < 0.5 - kDt) {
        Tick(bot);
        EXPECT_EQ(away.Direction(), RunDirection::JumpLeft);
    }
    // Two ticks carry the clock past the half second whichever side of it the loop ended on.
    Tick(bot);
    Tick(bot);
    EXPECT_EQ(away.Direction(), RunDirection::Left);
}

TEST_F(BotNodesTest, KeepingAShortDistanceStopsBacksOffOrClosesIn) {
    struct Case {
        float targetX;
        TaskStatus status;
        Host::Vector2 joystick;
    };
    // At 0.7 the distance is right and the stick rests; at 0.3 the hero backs off to the left; at
    // 2 it closes in to the right.
    const Case cases[] = {{0.7f, TaskStatus::Success, {0.f, 0.f}},
                          {0.3f, TaskStatus::Running, {-1.f, 0.f}},
                          {2.f, TaskStatus::Running, {1.f, 0.f}}};
    Bot bot = MakeBot();
    Actor& dummy = MakeDummy({0.f, 0.f, 0.f}, 1);
    Target(bot, dummy);
    for (const Case& c : cases) {
        dummy.transform().SetPosition({c.targetX, 0.f, 0.f});
        bot.hero->transform().SetPosition({0.f, 0.f, 0.f});
        Root(bot, std::make_shared<KeepShortDistanceFromTarget>());
        // Ticks the tree without stepping the engine, so nobody moves and the distance is exactly
        // the one in the case.
        bot.tree->Tick();
        EXPECT_EQ(bot.tree->status(), c.status) << c.targetX;
        EXPECT_EQ(bot.input->JoystickDirection(), c.joystick) << c.targetX;
    }
}

TEST_F(BotNodesTest, TheComboFailsOutOfRangeAndTheAirAttackPressesThroughTheFall) {
    Bot bot = MakeBot();
    Actor& dummy = MakeDummy({0.8f, 0.f, 0.f}, 1);
    Target(bot, dummy);
    auto& combo = Root(bot, std::make_shared<BasicAttackCombo>());
    combo.TargetGetOutOfRange.name = "OutOfRange";
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
    // The failure also leaves its reason in the named variable, where other nodes of the tree can
    // read it.
    EXPECT_TRUE(*bot.tree->GetVariableValue<bool>("OutOfRange"));
    EXPECT_TRUE(presses.codes.empty());

    Stand(bot);
    // The presses go to an input no state hears, so the attacks cannot break off the fall while
    // they are being counted.
    DetachInput(bot);
    Root(bot, std::make_shared<AirAttack>());
    bot.movement->MovementBound().Set(-10.f, 10.f, -1.f, 100.f);
    bot.hero->transform().SetPosition({0.f, 60.f, 0.f});  // a long fall
    bot.hero->ChangeState(typeid(Framework::Character::FallingState));
    // Lets the state change take effect before the node's first tick; the log is cleared after it,
    // so only the node's presses count.
    Host::Engine::Step(kDt);
    presses.codes.clear();
    const double start = Host::Time::time();
    // Stays at -1 if the node is still running after 5 seconds, which then fails the time check.
    double took = -1.0;
    while (took < 0.0 && Host::Time::time() - start < 5.0) {
        if (Tick(bot) != TaskStatus::Running) took = Host::Time::time() - start;
    }
    // The node ends on its own time, not on landing; the height only has to keep the hero falling
    // for longer than that.
    EXPECT_NEAR(took, 1.5, 2 * kDt);
    EXPECT_EQ(presses.Count(ControlCode::Attack), static_cast<int>(presses.codes.size()));
    EXPECT_NEAR(presses.Count(ControlCode::Attack), 1.5 / kDt, 2.0);
}

TEST_F(BotNodesTest, AChargedBlowWithAnIdleHeroPressesThreeTimesMoreAndFailsOnTheFourth) {
    Bot bot = MakeBot();
    Stand(bot);
    Target(bot, MakeDummy({2.f, 0.f, 0.f}, 1));  // in range, so nothing releases early
    auto& blow = bot.hero->gameObject().AddComponent<Framework::Character::ChargedBlow>();
    bot.tree->SetVariable("Actor", static_cast<Actor*>(bot.hero));
    // With no state listening the hero stays idle however often the button is pressed, which is
    // the case under test.
    bot.tree->SetVariable("Input", &DetachInput(bot));
    bot.tree->SetVariable("Skill", static_cast<Framework::Character::BaseSkillState*>(&blow));
    auto node = std::make_shared<ChargedBlowAction>();
    node->m_actor.name = "Actor";
    node->InputHandler.name = "Input";
    node->skill.name = "Skill";
    node->ButtonCode = ControlCode::Skill1;
    Root(bot, node);
    std::vector<int> pressed;
    for (int tick = 0; tick < 4; ++tick) {
        presses.codes.clear();
        // No engine step here, so no game time passes and the limit is shown to count ticks, not
        // seconds.
        bot.tree->Tick();
        pressed.push_back(presses.Count(ControlCode::Skill1));
    }
    // Four presses in all: the first tick holds the start's press and its own, the next two hold
    // one each, and the fourth fails without pressing.
    EXPECT_EQ(pressed, (std::vector<int>{2, 1, 1, 0}));  // the start's press, then one a tick
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
}

TEST_F(BotNodesTest, ConditionsOnTheTargetsDistanceAndHealth) {
    Bot bot = MakeBot();
    Actor& dummy = MakeDummy({3.f, 0.f, 0.f}, 1);
    Target(bot, dummy);
    auto& close = Root(bot, std::make_shared<IsTargetClose>());
    bot.tree->Tick();
    // The limit is exclusive: a distance equal to it is not close.
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure) << "exactly 3 away";
    dummy.transform().SetPosition({2.9f, 0.f, 0.f});
    // The node has already answered once; ticking it again measures the distance afresh.
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Success) << "2.9 away";
    (void)close;

    Root(bot, std::make_shared<IsHealthDifferentOk>());
    bot.hero->Health().SetCurrentHealth(70.f);
    dummy.Health().SetCurrentHealth(50.f);
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Success) << "a monster";
    // Health stays the same between the two ticks, so the tag alone turns the answer: a monster
    // passes without regard to health, while a player's is compared.
    dummy.Tagger().AddTag("Player");
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure) << "a hero at 50% against 70%";
}

TEST_F(BotNodesTest, TheDelayedSkillWatchFailsThroughTheReactionThenPassesUntilTheSkillEnds) {
    Bot bot = MakeBot();
    // This bot joins the same team as the first. The watch takes its actor from the variable, so
    // the current target and the team play no part.
    Bot opponent = MakeBot({-8.f, 0.f, 0.f});
    auto& skill = *opponent.hero->gameObject().GetComponent<DashState>();  // a skill state of a second
    // The dash must last well beyond the 0.4 second reaction, or there would be no time left in
    // which the watch can pass.
    skill.SetDash(8.f, 8.f);
    Stand(opponent);
    bot.tree->SetVariable("Opponent", static_cast<Actor*>(opponent.hero));
    bot.tree->SetVariable("DashState", std::optional<std::type_index>(typeid(DashState)));
    auto node = std::make_shared<IsTargetUsingSkillDelayReact>();
    node->target_actor.name = "Opponent";
    node->checkSkillType.name = "DashState";
    node->DelayReactTime = 0.4f;
    // A chance of 1 takes luck out of the result.
    node->SuccessChance = 1.f;
    Root(bot, node);
    EXPECT_EQ(Tick(bot), TaskStatus::Failure) << "not in the skill";
    opponent.hero->ChangeState(typeid(DashState));
    Host::Engine::Step(kDt);
    // Without this check a dash that never began would leave the loops below with nothing to test.
    ASSERT_TRUE(opponent.hero->CurrentState() == &skill);
    const double entered = Host::Time::time();
    bot.tree->Tick();
    // Ends half a frame before the reaction time, so rounding in the clock cannot add or drop a
    // pass.
    while (Host::Time::time() - entered < 0.4 - kDt / 2) {
        EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
        Tick(bot);
    }
    Tick(bot);
    // Each pass checks the status of the tick before and then ticks again. When the loop ends, the
    // status belongs to the tick on which the skill was over, and that one must be a failure.
    while (opponent.hero->CurrentState() == &skill) {
        EXPECT_EQ(bot.tree->status(), TaskStatus::Success);
        Tick(bot);
    }
    // Shows that the dash outlasted the reaction by at least 0.4 seconds, so the loop above really
    // checked a stretch of successes.
    EXPECT_GT(Host::Time::time() - entered, 0.8);
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
}

TEST_F(BotNodesTest, FacingWithADelayKeepsItsFacingForTheReactionTime) {
    Bot bot = MakeBot();
    Stand(bot);
    Actor& dummy = MakeDummy({-2.f, 0.f, 0.f}, 1);
    Target(bot, dummy);
    // Turned right by hand while the target is on the left, so the node has a turn to make.
    bot.movement->SyncGraphicRotation({1.f, 0.f, 0.f});
    Root(bot, std::make_shared<FaceToTargetDelayReact>());
    const double start = Host::Time::time();
    // Ticked before any step, so the reaction time starts at the same moment as the test's clock.
    bot.tree->Tick();
    while (bot.movement->DirectionSign() > 0.f && Host::Time::time() - start < 2.0) Tick(bot);
    EXPECT_NEAR(Host::Time::time() - start, 0.33, 2 * kDt);
    EXPECT_EQ(bot.tree->status(), TaskStatus::Running);  // it never succeeds
}

TEST_F(BotNodesTest, WaitingForAJumpTheHeroIgnoredGivesTheOutOfTimeStatusAfterTwoSeconds) {
    Bot bot = MakeBot();
    Stand(bot);
    auto& wait = Root(bot, std::make_shared<WaitForJumpState>());
    // The timeout answer can be chosen; Failure makes it differ from the success of a jump that
    // was seen.
    wait.OutOfTimeStatus = TaskStatus::Failure;
    // Nothing presses Jump here, so the node can only run out its time.
    EXPECT_NEAR(SecondsUntilDone(bot), 2.0, 2 * kDt);
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
}

TEST_F(BotNodesTest, SmallAnswersOfTheAttackAndConditionNodes) {
    Bot bot = MakeBot();
    // The blade vortex pressed while it cools down ends on its first tick.
    auto& vortex = bot.hero->gameObject().AddComponent<Framework::Character::BladeVortex>();
    vortex.IsCooldowning = true;
    auto& spin = Root(bot, std::make_shared<BladeVortexAction>());
    // The skill is written straight into the node's field, so neither a tree variable nor a
    // registered state is needed.
    spin.skillBladeVortex = static_cast<Framework::Character::BaseSkillState*>(&vortex);
    spin.ButtonCode = ControlCode::Skill1;
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Success);

    // The chasing fighter without a target: the stick points right, nothing is pressed.
    presses.codes.clear();
    // No target has been set on this hero so far, and the node keeps running to the right instead
    // of failing.
    Root(bot, std::make_shared<FighterChaseAttack>());
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Running);
    EXPECT_EQ(bot.input->JoystickDirection(), (Host::Vector2{1.f, 0.f}));
    EXPECT_TRUE(presses.codes.empty());

    // A status class nobody registered never holds; the facing test takes "straight above" as ahead.
    auto status = std::make_shared<HasStatus>();
    status->statusType = "NoSuchStatus";  // resolved at load
    // Set before Root like the class name, so the node is complete when its load step runs.
    status->m_actor = static_cast<Actor*>(bot.hero);
    Root(bot, status);
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
    Actor& above = MakeDummy({0.f, 2.f, 0.f}, 1);
    Target(bot, above);
    // A target straight above has a horizontal offset of 0, which counts as being on the right:
    // facing right passes and facing left fails.
    for (float facing : {1.f, -1.f}) {
        bot.movement->SyncGraphicRotation({facing, 0.f, 0.f});
        Root(bot, std::make_shared<IsFacingActorTarget>());
        bot.tree->Tick();
        EXPECT_EQ(bot.tree->status(), facing > 0.f ? TaskStatus::Success : TaskStatus::Failure) << facing;
    }

    EXPECT_EQ(Bots::Failure().Priority(), -999.f);  // last in a priority selector
}

TEST_F(BotNodesTest, MovementGoalsAndTheGuardingDecorators) {
    Bot bot = MakeBot();
    Actor& dummy = MakeDummy({3.f, 0.f, 0.f}, 1);
    Target(bot, dummy);
    // No rage on the target: done at once, nothing pressed.
    Root(bot, std::make_shared<RunAwayFromRage>());
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Success);
    EXPECT_TRUE(presses.codes.empty());

    // Behind a target facing right is 1 to its left; already 0.2 behind it is done.
    dummy.MovementEngine().SyncGraphicRotation({1.f, 0.f, 0.f});
    auto& behind = Root(bot, std::make_shared<JumpAndDashBehindTarget>());
    bot.tree->Tick();
    // The target stands at 3 and faces right, so behind it is 3 - 1 = 2, and the hero at 0 steers
    // right to get there.
    EXPECT_FLOAT_EQ(behind.GoalX(), 2.f);
    EXPECT_EQ(bot.tree->status(), TaskStatus::Running);
    EXPECT_EQ(bot.input->JoystickDirection(), (Host::Vector2{1.f, 0.f}));
    // 2.85 is 0.15 behind the target, within the 0.2, so the node is done although its goal would
    // be at 2.
    bot.hero->transform().SetPosition({2.85f, 0.f, 0.f});
    Root(bot, std::make_shared<JumpAndDashBehindTarget>());
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Success);

    // A guard whose child succeeds reports its ReturnStatus once, without rerunning the child.
    bot.hero->transform().SetPosition({0.f, 0.f, 0.f});
    bot.tree->SetVariable("Me", static_cast<Actor*>(bot.hero));
    auto close = std::make_shared<TargetClose>();
    close->myActor.name = "Me";
    // The target is 3 away, inside the 5, so the guard opens and the child runs.
    close->distanceFromTarget = 5.f;
    close->ReturnStatus = TaskStatus::Failure;
    close->children.push_back(std::make_shared<ActorJump>());
    Root(bot, close);
    presses.codes.clear();
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
    // The status is Failure in this case and in the next, so the jump count is what shows whether
    // the child ran.
    EXPECT_EQ(presses.Count(ControlCode::Jump), 1);
    close->distanceFromTarget = 1.f;  // out of reach: the child does not run
    presses.codes.clear();
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Failure);
    EXPECT_TRUE(presses.codes.empty());
}

TEST_F(BotNodesTest, WeaponTagAndTargetQuestions) {
    Bot bot = MakeBot();
    Bot bow = MakeBot({2.f, 0.f, 0.f}, Framework::Data::ItemType::Bow);
    bot.tree->SetVariable("Other", static_cast<Actor*>(bow.hero));
    // Makes the node the root and gives it one tick without an engine step, so each answer rests
    // on the state just set up.
    const auto answer = [&](std::shared_ptr<bt::Task> node) {
        Root(bot, std::move(node));
        bot.tree->Tick();
        return bot.tree->status();
    };
    auto has = std::make_shared<HasWeapon>();
    // One match in the list is enough: the hero carries the great sword, the second entry.
    has->itemTypes = {Framework::Data::ItemType::Bow, Framework::Data::ItemType::GreatSword};
    EXPECT_EQ(answer(has), TaskStatus::Success);
    EXPECT_EQ(answer(std::make_shared<HasWeapon>()), TaskStatus::Failure) << "an empty list";
    auto theirs = std::make_shared<TargetUseWeapon>();
    theirs->targetActor.name = "Other";
    theirs->itemType = Framework::Data::ItemType::Bow;
    // The guard passes on its child's result, so it needs a child that succeeds at once.
    theirs->children.push_back(std::make_shared<StopMoving>());
    EXPECT_EQ(answer(theirs), TaskStatus::Success);
    auto mine = std::make_shared<NotHaveThisWeapon>();
    // The hero does carry this weapon, so the guard stays shut.
    mine->itemType = Framework::Data::ItemType::GreatSword;
    mine->children.push_back(std::make_shared<StopMoving>());
    EXPECT_EQ(answer(mine), TaskStatus::Failure) << "the child never ran";

    // Without a target the waiting node holds the stick still; a target ends it.
    bot.input->SetJoystickDirection({1.f, 0.f});
    EXPECT_EQ(answer(std::make_shared<WaitForNextTarget>()), TaskStatus::Running);
    EXPECT_EQ(bot.input->JoystickDirection(), (Host::Vector2{0.f, 0.f}));
    Actor& dummy = MakeDummy({1.f, 0.f, 0.f}, 1);
    Target(bot, dummy);
    // The same waiting node is still the root and picks the new target up on its next tick.
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Success);
    auto tagged = std::make_shared<TargetHasTag>();
    tagged->tag = "FighterRage";
    EXPECT_EQ(answer(tagged), TaskStatus::Failure);
    dummy.Tagger().AddTag("FighterRage");
    // The node reads the tags on every tick, so a tag added after the first answer changes the
    // second.
    bot.tree->Tick();
    EXPECT_EQ(bot.tree->status(), TaskStatus::Success);
}

}  // namespace
