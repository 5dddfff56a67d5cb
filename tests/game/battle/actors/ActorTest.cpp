/*
 * Runs real actors through whole engine frames and checks what they did, mostly by comparing
 * entries in the shared text log that the recording states and engines write to. The base fixture
 * resets the engine around each test and builds an actor with three states and, on request, the
 * recording engines. The team fixture adds a team manager and enrols actors in it. State changes
 * are requests that a later frame carries out, so tests step a frame between asking for a state
 * and checking for it. Clearing the log just before the step of interest keeps setup entries out
 * of the comparison.
 */
#include "game/battle/actors/Actor.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace {

using namespace Framework::Character;
using namespace ActorTestKit;
using Framework::Combat::TeamManager;
using Framework::Combat::TeamModel;
using Strings = std::vector<std::string>;

class ActorTest : public ::testing::Test {
protected:
    // The log is a static that outlives each test. It is cleared after the engine reset, so
    // entries written during the reset go too.
    void SetUp() override {
        Host::Engine::Reset();
        Log().clear();
    }
    void TearDown() override { Host::Engine::Reset(); }

    // An actor with the three states (starting in Idle) and, when asked, every recording engine.
    static Actor& Make(bool engines, std::string name = "Hero") {
        // The order matters: the actor looks up its engines once, when it is created, so they must
        // already be on the object. The input handler is added afterwards and therefore has to be
        // handed over through SetInputHandler.
        Host::GameObject& go = Host::GameObject::Create(std::move(name));
        Host::GameObject::Create("Graphic", &go.transform());
        go.AddComponent<Idle>();
        go.AddComponent<Walk>();
        go.AddComponent<Jump>();
        if (engines) {
            go.AddComponent<RecordingMovement>();
            go.AddComponent<RecordingFinder>();
            go.AddComponent<RecordingAnimation>();
            go.AddComponent<RecordingSkills>();
            go.AddComponent<RecordingStatuses>();
        }
        Actor& actor = go.AddComponent<Actor>();
        actor.SetStartingStateType(typeid(Idle));
        if (engines) {
            auto& input = go.AddComponent<RecordingInput>();
            actor.SetInputHandler(&input);
        }
        return actor;
    }
    static void Frame() { Host::Engine::Step(0.1f); }
};

TEST_F(ActorTest, AnActorNeverGivenATeamDoesNothingEvenWithItsMachineReady) {
    Actor& actor = Make(true);
    actor.InitializeStateMachine();  // a current state is set, but no team
    Frame();
    Frame();
    EXPECT_EQ(Log(), Strings{});
    EXPECT_FALSE(actor.IsActorInitialized());
}

// Enter appears only in the first frame; the second starts straight at Idle.Execute. "late" comes
// after every Tick, so a status expires only once all engines have had their turn.
TEST_F(ActorTest, AFrameStepsTheMachineThenTicksTheEnginesInOrderAndExpiresStatusesLate) {
    Actor& actor = Make(true);
    actor.InitializeActor(TeamModel::NullModel());
    Frame();
    EXPECT_EQ(Log(), (Strings{"Idle.Enter", "Idle.Execute", "input", "finder", "movement", "animation", "skills",
                              "statuses", "late"}));
    Log().clear();
    actor.SetIsDead(true);  // a dead actor keeps ticking and its statuses still expire
    Frame();
    EXPECT_EQ(Log(), (Strings{"Idle.Execute", "input", "finder", "movement", "animation", "skills", "statuses", "late"}));
}

TEST_F(ActorTest, TwoStateRequestsInOneFrameEnterOnlyTheLaterOneOnTheNextFrame) {
    Actor& actor = Make(true);
    actor.InitializeActor(TeamModel::NullModel());
    Frame();
    // The state's Execute asks for Walk, then a control fired in the input tick asks for Jump.
    actor.GetComponent<Idle>()->onExecute = [&] { actor.ChangeState<Walk>(); };
    // Within a frame the input tick follows the state's Execute, so Jump is requested after Walk
    // and replaces it. Walk leaves no trace: it is never entered, and the previous state is Idle.
    actor.GetComponent<RecordingInput>()->onTick = [&] { actor.ChangeState<Jump>(); };
    Log().clear();
    Frame();
    EXPECT_EQ(Log()[0], "Idle.Execute");  // nothing switches within the frame of the requests
    Log().clear();
    // Without this the next frame would ask for Jump again while Jump is being entered. Idle's
    // hook can stay, since Idle no longer executes.
    actor.GetComponent<RecordingInput>()->onTick = nullptr;
    Frame();
    // Only the first three entries are compared, because the engine ticks follow them in the same
    // log.
    EXPECT_EQ(Strings(Log().begin(), Log().begin() + 3), (Strings{"Idle.Exit", "Jump.Enter", "Jump.Execute"}));
    EXPECT_TRUE(actor.IsCurrentState<Jump>());
    EXPECT_EQ(actor.PreviousState(), actor.GetComponent<Idle>());
}

TEST_F(ActorTest, AnActorWithNoEngineComponentsRunsOnTheSharedNullEngines) {
    Actor& actor = Make(false);
    // Width 2 around x = 5 gives a half width of 1. With the sign of -1 the front is at 5 - 1 = 4
    // and the rear at 5 + 1 = 6.
    actor.SetWidth(2.f);
    actor.transform().SetPosition({5.f, 1.f, 0.f});
    actor.InitializeActor(TeamModel::NullModel());
    Frame();
    EXPECT_EQ(Log(), (Strings{"Idle.Enter", "Idle.Execute"}));
    // Addresses are compared, so the actor must hold the shared instance itself and not another
    // null engine that behaves alike.
    EXPECT_EQ(&actor.MovementEngine(), &SharedNullEngines::Get().movement);
    EXPECT_EQ(&actor.InputHandler(), &SharedNullEngines::Get().input);
    // The null engine's sign (-1) and facing (+x) disagree, as the game has them.
    EXPECT_FLOAT_EQ(actor.FrontPosition().x, 4.f);
    EXPECT_FLOAT_EQ(actor.RearPosition().x, 6.f);
    EXPECT_EQ(actor.MovementEngine().FacingDirection(), (Host::Vector3{1.f, 0.f, 0.f}));
    EXPECT_TRUE(actor.InputHandler().Lock());
    EXPECT_EQ(actor.TargetFinder().Enemies().size(), 0u);
    EXPECT_FALSE(actor.DamageCalculator().CalculateDamage(actor, actor, *std::make_unique<Framework::Damage::DamageSource>(), nullptr).Success());
    // A summon copying a bound into the null engine's leaves the zero bound for the next reader.
    actor.MovementEngine().MovementBound().Set(1, 2, 3, 4);
    EXPECT_EQ(actor.MovementEngine().MovementBound(), Host::Bound2D::zero());
}

TEST_F(ActorTest, TheCentreChildAndPositionsFollowTheGraphicAndTheBody) {
    Actor& actor = Make(false);
    actor.SetHeight(2.f);
    Host::Transform* center = actor.transform().Find("Center");
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(&actor.CenterTransform(), center);
    EXPECT_FLOAT_EQ(center->localPosition().y, 0.5f);  // placed at creation, with the default height 1
    // With the actor at y 0 and height 2, a graphic raised by 1 gives a centre of 2, equal to half
    // the height plus the lift. The top is also 2, equal to the height alone.
    actor.GraphicTransform().SetLocalPosition({0.f, 1.f, 0.f});
    EXPECT_FLOAT_EQ(actor.CenterPosition().y, 2.f);
    EXPECT_FLOAT_EQ(actor.TopPosition().y, 2.f);
    EXPECT_EQ(actor.GraphicTransform().gameObject().name(), "Graphic");
}

TEST_F(ActorTest, AnEngineDestroyedBeforeTheActorFallsBackToTheSharedOne) {
    Actor& actor = Make(true);
    actor.InitializeActor(TeamModel::NullModel());
    Host::Destroy(*actor.GetComponent<RecordingMovement>());
    // This frame lets the removal take effect. Whether the engine still ticked during it is left
    // open, since the log is cleared before the frame that counts.
    Frame();
    EXPECT_EQ(&actor.MovementEngine(), &SharedNullEngines::Get().movement);
    Log().clear();
    Frame();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "movement"), 0);
}

// The actor is in Walk when it is switched off and on, so ending in Idle shows that neither the
// old state nor the empty state was kept.
TEST_F(ActorTest, SetActiveFalseThenTrueInOneFrameLetsTheStartingStateWin) {
    Actor& actor = Make(true);
    actor.InitializeActor(TeamModel::NullModel());
    Frame();
    actor.ChangeState<Walk>();
    Frame();
    auto& input = *actor.GetComponent<RecordingInput>();
    ASSERT_FALSE(input.Active());
    actor.SetActive(false);
    EXPECT_FALSE(input.Lock());  // an inactive handler keeps its lock as it was
    EXPECT_TRUE(actor.MovementEngine().LockMovement());
    actor.SetActive(true);
    Frame();
    EXPECT_TRUE(actor.IsCurrentState<Idle>());

    // The handler is activated by hand so that the same SetActive(false) now does lock it. With no
    // SetActive(true) following, the next frame reaches the empty state.
    input.SetActive(true);
    actor.SetActive(false);
    EXPECT_TRUE(input.Lock());
    Frame();
    EXPECT_TRUE(actor.IsInEmptyState());
}

TEST_F(ActorTest, ResetBringsAUsedActorBackWithAIOnAndEveryLockReleased) {
    Actor& actor = Make(true);
    actor.InitializeActor(TeamModel::NullModel());
    Frame();
    actor.ChangeState<Walk>();
    Frame();
    actor.SetEnableAI(false);
    actor.SetIsDead(true);
    actor.SetIsHurt(true);
    actor.SetActive(false);
    actor.StatusEngine().SetIsLocked(true);
    // Cleared before Reset, so a Walk.Exit written by the reset or by the next frame would come
    // first and fail the check on entry 0.
    Log().clear();
    actor.Reset();
    EXPECT_TRUE(actor.EnableAI());
    EXPECT_FALSE(actor.IsDead());
    EXPECT_FALSE(actor.IsHurt());
    EXPECT_FALSE(actor.MovementEngine().LockMovement());
    EXPECT_FALSE(actor.StatusEngine().IsLocked());
    Frame();
    EXPECT_EQ(Log()[0], "Idle.Enter");  // the initial state is entered again, the empty state's change dropped
}

TEST_F(ActorTest, TheStatBridgeSetsHealthAndSpeedAtOnceAndFollowsTheirStats) {
    // Slots are looked up once, at creation: a health added later is not seen.
    Actor& late = Make(false, "Monster");
    auto& lateHealth = late.gameObject().AddComponent<StoredHealth>();
    EXPECT_NE(&late.Health(), &lateHealth);

    // Built by hand because Make adds no health, and one added after the actor would not be found.
    Host::GameObject& go = Host::GameObject::Create("Boar");
    auto& boarHealth = go.AddComponent<StoredHealth>();
    auto& movement = go.AddComponent<Framework::Character::SimpleMovementEngine>();
    Actor& boar = go.AddComponent<Actor>();
    {
        // The block ends this bridge before the stats exist, leaving the second bridge as the only
        // one to follow them.
        ActorStatBridge zero(boar);  // no "Hp" stat: health 0, initialized
        EXPECT_FLOAT_EQ(boarHealth.MaxHealth(), 0.f);
        EXPECT_TRUE(boarHealth.Initialized());
    }
    boar.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 50.f, 0.f, 1000.f);
    boar.Stats().AddStat(Framework::Attributes::StatKeys::MoveSpeed, 3.f, 0.f, 10.f);
    ActorStatBridge bridge(boar);
    EXPECT_FLOAT_EQ(boarHealth.MaxHealth(), 50.f);
    EXPECT_FLOAT_EQ(boarHealth.CurrentHealth(), 50.f);
    EXPECT_FLOAT_EQ(movement.Speed(), 3.f);
    // No frame is stepped: the speed goes from 3 to 4 within the call that changes the stat.
    boar.Stats().SetBaseValue(Framework::Attributes::StatKeys::MoveSpeed, 4.f);
    EXPECT_FLOAT_EQ(movement.Speed(), 4.f);
    boarHealth.SetCurrentHealth(10.f);
    // StoredHealth::Reset only counts its calls, so the return from 10 to 50 has to come from the
    // bridge writing the health again.
    bridge.Reset();
    EXPECT_EQ(boarHealth.resets, 1);
    EXPECT_FLOAT_EQ(boarHealth.CurrentHealth(), 50.f);
    // After Dispose the stat moves to 6 but the speed stays at 4, so the bridge no longer follows
    // it.
    bridge.Dispose();
    boar.Stats().SetBaseValue(Framework::Attributes::StatKeys::MoveSpeed, 6.f);
    EXPECT_FLOAT_EQ(movement.Speed(), 4.f);
}

class ActorTeamTest : public ActorTest {
protected:
    // Created with the fixture, before SetUp, and released after TearDown, so the manager is still
    // there while the final engine reset runs.
    std::shared_ptr<TeamManager> teams = TeamManager::MakeGameplayTeams();

    // The manager lists the actor first, then the actor is initialized with that same team's
    // model.
    Actor& Join(int team, std::string name) {
        Actor& actor = Make(true, std::move(name));
        teams->AddActor(team, actor);
        actor.InitializeActor(teams->GetTeamModel(team));
        return actor;
    }
};

TEST_F(ActorTeamTest, ChangeTeamMovesTheActorThroughTheManagerWithItsModifiersAndFinder) {
    // A flat +5 on Hp for team 1: the boar's base of 10 reads 15 there, 10 on team 0, and 15 again
    // on its return, not 20, so the modifier is removed and added exactly once.
    Framework::Attributes::TeamModifier monsterMod("m", 1, "Hp", Tallowpine::Stat::StatModType::Flat, 5.f);
    teams->AddTeamModifiers(monsterMod);
    Actor& hero = Join(0, "Hero");
    Actor& boar = Join(1, "Boar");
    boar.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 10.f, 0.f, 100.f);
    teams->RemoveActor(1, boar);  // re-join now that the stat exists, so the modifier lands
    teams->AddActor(1, boar);
    ASSERT_FLOAT_EQ(boar.Stats().GetValue(Framework::Attributes::StatKeys::Hp, 0.f), 15.f);
    boar.TargetFinder().SetCurrentTargetEnemy(&hero);

    boar.SwapTeam();  // charmed: over to the hero's side
    EXPECT_EQ(boar.TeamId(), 0);
    // Team 0 sits on layer 8 and team 1 on layer 9, so the swap also exchanges the ally and enemy
    // masks.
    EXPECT_EQ(boar.gameObject().layer(), 8);
    EXPECT_EQ(boar.EnemyLayerMask(), 1u << 9);
    EXPECT_EQ(boar.AllyLayerMask(), 1u << 8);
    EXPECT_FLOAT_EQ(boar.Stats().GetValue(Framework::Attributes::StatKeys::Hp, 0.f), 10.f);
    EXPECT_EQ(teams->GetTeamModel(0)->Allies(), (Framework::Character::ActorList{&hero, &boar}));
    EXPECT_EQ(teams->GetTeamModel(1)->Enemies(), (Framework::Character::ActorList{&hero, &boar}));
    EXPECT_TRUE(teams->GetTeamModel(1)->Allies().empty());
    // The same list object, not an equal copy, so the finder sees later changes to the team's
    // enemies. The hero is now an ally and is dropped as target.
    EXPECT_EQ(&boar.TargetFinder().Enemies(), &teams->GetTeamModel(0)->Enemies());
    EXPECT_EQ(boar.TargetFinder().CurrentTargetEnemy(), nullptr);
    EXPECT_EQ(boar.TeamModel(), teams->GetTeamModel(0));

    boar.ChangeTeam(1);  // the charm ends
    EXPECT_EQ(boar.TeamId(), 1);
    EXPECT_FLOAT_EQ(boar.Stats().GetValue(Framework::Attributes::StatKeys::Hp, 0.f), 15.f);
    EXPECT_EQ(teams->GetTeamModel(1)->Allies(), Framework::Character::ActorList{&boar});
}

// Each refused call logs one warning, in call order, and leaves the teams alone. An actor that
// never joined also reports team 0, so that id alone doesn't prove membership.
TEST_F(ActorTeamTest, ChangeTeamRefusesWithALogWhatItCannotDo) {
    Host::LogCapture logs;
    Actor& loose = Make(true, "Loose");
    loose.ChangeTeam(1);
    Actor& boar = Join(1, "Boar");
    boar.ChangeTeam(1);
    boar.ChangeTeam(7);
    Actor& chest = Make(true, "Chest");
    chest.InitializeActor(TeamModel::NullModel());
    chest.SwapTeam();
    EXPECT_EQ(logs.texts(Host::LogLevel::Warning),
              (Strings{"ChangeTeam on Loose before it joined a team", "ChangeTeam on Boar: already in team 1",
                       "ChangeTeam on Boar: no team 7", "SwapTeam on Chest of team -1, which has no other side"}));
    EXPECT_EQ(boar.TeamId(), 1);
    EXPECT_EQ(teams->GetTeamModel(1)->Allies().size(), 1u);
    EXPECT_EQ(loose.TeamId(), 0);
}

}  // namespace
