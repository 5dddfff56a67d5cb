/*
 * Checks how input travels from its sources to an actor's states. Messages broadcast on the
 * Messenger reach the pad handler, which turns them into control codes, while a behaviour tree
 * invokes codes on its own handler. Both sit under a multi handler that holds the states'
 * subscriptions and passes reads and writes to whichever child is in charge. The Messenger and the
 * engine are global state, so the fixture resets both around each test. The last test follows
 * scene data into the tree's variables, which are refreshed as frames pass.
 */
#include "game/battle/actors/input/BaseInputHandler.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/input/AIVariableWatcher.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "game/features/stages/AdventureSceneController.h"
#include "tests/support/BareHub.h"
#include "game/hub/save/SaveContracts.h"
#include "host/behaviour/BehaviourTree.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"

namespace {

using namespace Framework::Character;
using Tallowpine::EventSystem::Messenger;
using Codes = std::vector<ControlCode>;

// A state's subscriptions: every code it hears is recorded.
struct Listener {
    Codes heard;
    void OnMove() { heard.push_back(ControlCode::Move); }
    void OnJump() { heard.push_back(ControlCode::Jump); }
    void OnAttack() { heard.push_back(ControlCode::Attack); }
    void OnHold() { heard.push_back(ControlCode::HoldingAttack); }
    void OnSkill4() { heard.push_back(ControlCode::Skill4); }
    // Each call builds a new action that refers to this listener, not to a copy. Two actions made
    // from the same listener and method count as equal, which is why a test can unsubscribe with a
    // freshly built one.
    ControlAction Move() { return ControlAction::Bind<&Listener::OnMove>(*this); }
    ControlAction Jump() { return ControlAction::Bind<&Listener::OnJump>(*this); }
    ControlAction Attack() { return ControlAction::Bind<&Listener::OnAttack>(*this); }
    ControlAction Hold() { return ControlAction::Bind<&Listener::OnHold>(*this); }
    ControlAction Skill4() { return ControlAction::Bind<&Listener::OnSkill4>(*this); }
};

// Records the activation hooks in call order, so a test sees repeated or skipped calls as well as
// the final state.
class CountingHandler : public BaseInputHandler {
public:
    std::vector<std::string> calls;
    void OnActivate() override { calls.push_back("on"); }
    void OnDeactivate() override { calls.push_back("off"); }
};

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Messenger::Reset();
    }
    // Listeners are dropped before the engine reset destroys the handlers that registered them,
    // the same order as a scene change.
    void TearDown() override {
        Messenger::Reset();
        Host::Engine::Reset();
    }

    // The hero's assembly: pad and tree handlers under a multi handler, the pad in charge.
    struct Hero {
        // These pointers don't own anything: the components belong to the Hero game object and go
        // with it.
        Actor* actor;
        PlayerInput* pad;
        BehaviourTreeInput* tree;
        MultiInputHandler* multi;
        Host::BehaviourTrees::BehaviourTree* behaviour;
    };
    static Hero MakeHero() {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        Hero hero{};
        hero.behaviour = &go.AddComponent<Host::BehaviourTrees::BehaviourTree>();
        // Starts disabled, so that later its enabled flag shows whether the tree handler is in
        // charge.
        hero.behaviour->DisableBehavior();
        hero.pad = &go.AddComponent<PlayerInput>();
        hero.tree = &go.AddComponent<BehaviourTreeInput>();
        // The handler gets its tree before Initialize, and once the hero is assembled the tree's
        // Actor variable is already set.
        hero.tree->SetBehaviorTree(hero.behaviour);
        hero.multi = &go.AddComponent<MultiInputHandler>();
        hero.actor = &go.AddComponent<Actor>();
        hero.pad->Initialize(*hero.actor);
        hero.tree->Initialize(*hero.actor);
        hero.multi->Initialize(*hero.actor);
        hero.actor->SetInputHandler(hero.multi);
        // Both children are registered before one is chosen, so SetControl can later switch
        // between them without building anything anew.
        hero.multi->AddControl(*hero.pad);
        hero.multi->AddControl(*hero.tree);
        hero.multi->SetControl(*hero.pad);
        return hero;
    }
};

TEST_F(InputHandlerTest, ControlsFireTheirSubscribersInOrderAndUnknownCodesDoNothing) {
    auto& handler = Host::GameObject::Create("H").AddComponent<CountingHandler>();
    Actor& actor = handler.gameObject().AddComponent<Actor>();
    handler.Initialize(actor);
    Listener first, second;
    handler.SubscribeControl(ControlCode::Jump, first.Jump());
    handler.SubscribeControl(ControlCode::Jump, second.Jump());
    handler.InvokeControl(ControlCode::Jump);
    handler.InvokeControl(ControlCode::Dash);  // nobody subscribed: lost
    handler.UnsubscribeControl(ControlCode::Dash, first.Jump());
    // Removes only the first listener's action; the second one still hears the next jump and ends
    // with two entries against one.
    handler.UnsubscribeControl(ControlCode::Jump, first.Jump());
    handler.InvokeControl(ControlCode::Jump);
    EXPECT_EQ(first.heard, Codes{ControlCode::Jump});
    EXPECT_EQ(second.heard, (Codes{ControlCode::Jump, ControlCode::Jump}));

    handler.Initialize(actor);  // a fresh lookup drops every subscription
    handler.InvokeControl(ControlCode::Jump);
    EXPECT_EQ(second.heard.size(), 2u);

    handler.SetActive(false);  // the value it has: no hook
    handler.SetActive(true);
    handler.SetActive(true);
    EXPECT_EQ(handler.calls, std::vector<std::string>{"on"});
}

TEST_F(InputHandlerTest, PadCodesReachTheActorOnlyWhileThePadIsActive) {
    Hero hero = MakeHero();
    Listener state;
    // Subscriptions go to the multi handler, although it is the pad that hears the messages below.
    hero.multi->SubscribeControl(ControlCode::Move, state.Move());
    hero.multi->SubscribeControl(ControlCode::Jump, state.Jump());
    hero.multi->SubscribeControl(ControlCode::Skill4, state.Skill4());
    hero.multi->SetActive(true);
    ASSERT_TRUE(hero.pad->Active());

    // The start message only raises the joystick flag: four messages give three codes.
    Messenger::Broadcast("injststart");
    Messenger::Broadcast("injstmv", Host::Vector2{0.f, 1.f});  // x exactly 0 reads as left
    Messenger::Broadcast("injump");
    Messenger::Broadcast("inult");
    EXPECT_EQ(state.heard, (Codes{ControlCode::Move, ControlCode::Jump, ControlCode::Skill4}));
    EXPECT_TRUE(hero.multi->IsUsingJoystick());
    // The direction is reduced to left or right: the vertical part is dropped, and (0, 1) comes
    // out as (-1, 0).
    EXPECT_EQ(hero.multi->JoystickDirection(), (Host::Vector2{-1.f, 0.f}));

    hero.pad->SetActive(false);  // its deactivation clears the joystick
    EXPECT_FALSE(hero.pad->IsUsingJoystick());
    Messenger::Broadcast("injststart");  // the level values still follow while inactive
    Messenger::Broadcast("injump");
    Messenger::Broadcast("injstmv", Host::Vector2{1.f, 0.f});
    // Still three: neither the jump nor the move was invoked on the inactive pad, though the
    // joystick flag went up again.
    EXPECT_EQ(state.heard.size(), 3u);
    EXPECT_TRUE(hero.pad->IsUsingJoystick());
    Messenger::Broadcast("injstend");
    EXPECT_FALSE(hero.pad->IsUsingJoystick());
}

TEST_F(InputHandlerTest, ThePadListensOnceAndLeavesNothingBehindWhenItGoes) {
    Hero hero = MakeHero();
    hero.pad->Initialize(*hero.actor);  // a second initialization must not double the controls
    Listener state;
    hero.multi->SubscribeControl(ControlCode::Jump, state.Jump());
    hero.multi->SetActive(true);
    Messenger::Broadcast("injump");
    // Had the second initialization registered the pad's listeners again, one message would be
    // heard twice.
    EXPECT_EQ(state.heard.size(), 1u);

    Messenger::Cleanup();  // the scene drops its ordinary listeners first...
    // Has to exist before the hero is destroyed, so that an exception logged by the pad's own
    // removal of its listeners is caught.
    Host::LogCapture logs;
    Host::Destroy(hero.pad->gameObject());  // ...then the hero goes: nothing to remove twice
    Host::Engine::Step(0.1f);
    EXPECT_TRUE(logs.texts(Host::LogLevel::Exception).empty());

    // The opposite order: here the listeners are still registered when the hero goes, so the pad
    // has to remove them itself or the broadcast would call into a destroyed object.
    Hero other = MakeHero();
    Host::Destroy(other.pad->gameObject());
    Host::Engine::Step(0.1f);
    EXPECT_NO_THROW(Messenger::Broadcast("injump"));  // the dead pad was unsubscribed
}

TEST_F(InputHandlerTest, AHeldAttackReadsHeldUntilItsReleaseEvenAfterDeactivation) {
    Hero hero = MakeHero();
    Listener state;
    hero.multi->SubscribeControl(ControlCode::HoldingAttack, state.Hold());
    hero.multi->SetActive(true);
    Messenger::Broadcast("inholdatk");
    Messenger::Broadcast("inholdatk");
    // Each hold message invokes the control again; being held already does not swallow the second
    // one.
    EXPECT_EQ(state.heard.size(), 2u);
    // Unlike the joystick flag, which deactivation clears, the held flag survives. Only the
    // release message lowers it here, and the inactive handler still listens for that.
    hero.multi->SetActive(false);
    EXPECT_TRUE(hero.multi->IsHoldingAttackButton());
    Messenger::Broadcast("inunholdatk");
    EXPECT_FALSE(hero.multi->IsHoldingAttackButton());
}

TEST_F(InputHandlerTest, SwitchingToTheTreeKeepsTheStatesSubscriptions) {
    Hero hero = MakeHero();
    Listener state;
    hero.multi->SubscribeControl(ControlCode::Attack, state.Attack());
    hero.multi->SetActive(true);
    ASSERT_FALSE(hero.behaviour->enabled());

    // Switching deactivates the pad and activates the tree handler, which in turn enables the
    // behaviour tree. The state's subscription is left alone.
    hero.multi->SetControl(*hero.tree);  // the AI takes over
    EXPECT_FALSE(hero.pad->Active());
    EXPECT_TRUE(hero.behaviour->enabled());
    Messenger::Broadcast("inatk");  // the pad no longer invokes
    EXPECT_TRUE(state.heard.empty());
    hero.tree->InvokeControl(ControlCode::Attack);  // a tree node attacks
    EXPECT_EQ(state.heard, Codes{ControlCode::Attack});
    hero.multi->SetIsUsingJoystick(true);  // reads and writes go to the tree handler now
    EXPECT_TRUE(hero.tree->IsUsingJoystick());
    EXPECT_FALSE(hero.pad->IsUsingJoystick());

    hero.multi->SetControl(*hero.pad);
    EXPECT_FALSE(hero.behaviour->enabled());
    Messenger::Broadcast("inatk");
    // One attack came from the tree and one from the pad, through a single subscription.
    EXPECT_EQ(state.heard.size(), 2u);
}

// There is no shortcut for the child already in charge: it gets the full off and on again, so its
// hooks must bear being run repeatedly.
TEST_F(InputHandlerTest, SetControlWithTheCurrentOneDeactivatesAndReactivatesIt) {
    Host::GameObject& go = Host::GameObject::Create("H");
    auto& child = go.AddComponent<CountingHandler>();
    auto& multi = go.AddComponent<MultiInputHandler>();
    multi.SetControl(child);
    multi.SetControl(child);
    EXPECT_EQ(child.calls, (std::vector<std::string>{"on", "off", "on"}));
}

// Exists because a spawner is constructed with a factory reference. It makes no monsters, and the
// spawner below does not ask for one in its own _Spawn.
class NoMonsters : public Framework::AI::IMonsterFactory {
public:
    Framework::AI::NpcActor* CreateMonster(const Framework::MonsterData&, Host::GameObject&, int, Framework::MonsterRarity,
                                           Host::Vector3) override {
        return nullptr;
    }
    Framework::AI::NpcActor* CreateMonster(const std::string&, Host::GameObject&, int, Framework::MonsterRarity,
                                           Host::Vector3) override {
        return nullptr;
    }
};

// A spawner whose stage the test declares clear.
// A scene component that is an adventure stage, as the adventure scene is.
class AdventureStageComponent : public Host::Behaviour, public Framework::Stages::AdventureSceneController {};

class ClearableSpawner : public Framework::AI::BaseMonsterSpawner {
public:
    explicit ClearableSpawner(Framework::AI::IMonsterFactory& factory) : BaseMonsterSpawner(nullptr, factory, room, 1) {}
    // Static because the constructor hands it to the base class, which is built before any
    // ordinary member of this class.
    static inline const Host::Bound2D room{};
    bool IsStageClear() const override { return stageClear; }
    void AddToSpawnedActor(Framework::Character::Actor&) override {}
    bool stageClear = false;

protected:
    // The co_return makes this a coroutine that finishes without spawning; an empty body would
    // return no task.
    Host::Task<void> _Spawn(float) override { co_return; }
};

TEST_F(InputHandlerTest, TheTreeHandlerFillsTheTreeVariablesAndItsWatcherRefreshesThem) {
    Hero hero = MakeHero();
    EXPECT_EQ(*hero.behaviour->GetVariableValue<Actor*>("Actor"), hero.actor);
    Framework::BareHubPtr bareHub = Framework::MakeBareHub();
    Framework::GameSceneManager& hub = *bareHub;
    hero.tree->SetSceneManagerToTree(hub);
    EXPECT_EQ(hero.tree->SceneManager(), &hub);

    Host::GameObject& stage = Host::GameObject::Create("Stage");
    NoMonsters factory;
    auto spawner = std::make_shared<ClearableSpawner>(factory);
    auto& scene = stage.AddComponent<AdventureStageComponent>();
    scene.spawner = spawner;
    scene.mapBound.Set(-4.f, 30.f, 0.f, 10.f);
    scene.enteringWave = true;
    hero.tree->AddAdventureSceneToTree(scene);
    hero.tree->AddAdventureSceneToTree(scene);  // one watcher, not two
    EXPECT_EQ(hero.actor->gameObject().GetComponents<Framework::AIVariableWatcher>().size(), 1u);
    // The watcher copies the scene's values into the tree during a frame, so a step comes before
    // the reads.
    Host::Engine::Step(0.1f);
    EXPECT_FALSE(*hero.behaviour->GetVariableValue<bool>("EndGame"));
    EXPECT_TRUE(*hero.behaviour->GetVariableValue<bool>("WaitingNextWave"));
    // Carries only the horizontal limits of the map, left in x and right in y; the vertical 0 and
    // 10 are left out.
    EXPECT_EQ(*hero.behaviour->GetVariableValue<Host::Vector2>("ExpectedBound"), (Host::Vector2{-4.f, 30.f}));
    // Changed after the scene was added, so the new value can reach the tree only through the
    // watcher's next refresh.
    spawner->stageClear = true;
    Host::Engine::Step(0.1f);
    EXPECT_TRUE(*hero.behaviour->GetVariableValue<bool>("EndGame"));
}

}  // namespace
