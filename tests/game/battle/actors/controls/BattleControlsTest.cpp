/*
 * Tests the battle pad and the auto-play toggle against a real hero and a small scene. The fixture
 * builds the views, then the hero, and last initializes the scene, which creates the two
 * presenters that join them. Input enters as pointer or joystick calls on the views and is checked
 * through broadcast messages, the hero's current input handler and the stored "AutoPlay"
 * preference, where 0 means automatic and 1 manual. Presenters that follow hero state, such as the
 * dash cooldown, have to be ticked by the test.
 */
#include "game/battle/actors/controls/BattleControls.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/states/ActionStates.h"
#include "host/ui/Text.h"
#include "game/battle/actors/Teams.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace {

using namespace Framework::Controls;
using Framework::Character::PlayerActor;
using Framework::Character::PlayerActorReference;
using Tallowpine::EventSystem::Messenger;

class Controller : public Host::Behaviour {};

// What the pad broadcast, in order.
struct PadEars {
    static std::vector<std::string>& Heard() {
        // One list for the whole program, because the callbacks are static functions; a test has
        // to clear it before use.
        static std::vector<std::string> heard;
        return heard;
    }
    static void Atk() { Heard().emplace_back("inatk"); }
    static void Hold() { Heard().emplace_back("inholdatk"); }
    static void Unhold() { Heard().emplace_back("inunholdatk"); }
    static void StickStart() { Heard().emplace_back("injststart"); }
    static void StickEnd() { Heard().emplace_back("injstend"); }
    // Drops the vector: only the fact that a move was broadcast is recorded.
    static void StickMove(Host::Vector2) { Heard().emplace_back("injstmv"); }
    static void Skill1() { Heard().emplace_back("insk1"); }
    static void Skill2() { Heard().emplace_back("insk2"); }
    static void Ultimate() { Heard().emplace_back("inult"); }
};

class BattleScene : public Tallowpine::UI::BaseScenePresenterOf<Controller> {
public:
    // Created empty with the scene, so the presenters can share the holder and read the hero that
    // SetUp puts in it.
    std::shared_ptr<PlayerActorReference> hero = std::make_shared<PlayerActorReference>();
    std::shared_ptr<ControlViewPresenter> pad;
    std::shared_ptr<AutoControlPresenter> autoControl;

protected:
    void Initialize(Controller&) override {
        pad = std::make_shared<ControlViewPresenter>(*this, transform(), hero);
        // The empty weak pointer stands for a player without auto-play rights, which leaves
        // FreePass as the only way to allow it.
        autoControl = std::make_shared<AutoControlPresenter>(
            *this, transform(), std::weak_ptr<const Framework::IAutoPlayRights>(), hero, nullptr);
        // Gives the toggle a hold on the pad, so that handing over control can also hide or show
        // it.
        autoControl->ControlPad = pad;
        AddViewPresenter(pad);
        AddViewPresenter(autoControl);
    }
};

class BattleControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<BattleScene>();
        padView = &MakeView<ControlView>("ControlView");
        // Each slot gets its own button; taking the slot by reference is what stores it in the
        // view.
        for (auto& slot : padView->_skills) slot = &MakeButton("Skill", padView->transform());
        padView->_jump = &MakeButton("Jump", padView->transform());
        padView->_dash = &MakeButton("Dash", padView->transform());
        padView->Dash()->_cooldownText = &padView->Dash()->gameObject().AddComponent<Host::UI::Text>();
        padView->_holdEventTrigger = &Host::GameObject::CreateWithRect("Attack", &padView->transform()).AddComponent<HoldEventTrigger>();
        padView->_joystick = &Host::GameObject::CreateWithRect("Stick", &padView->transform()).AddComponent<HybirdJoystick>();
        toggleView = &MakeView<AutoControlView>("AutoControlView");

        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.AddComponent<ActorTestKit::Idle>();
        dash = &go.AddComponent<Framework::Character::DashState>();
        // The dash test relies on these 2 s when it chooses how many frames to run.
        dash->Cooldown().SetBaseValue(2.f);
        go.AddComponent<Framework::Character::MultiInputHandler>();
        go.AddComponent<Framework::Character::PlayerInput>();
        go.AddComponent<Framework::Character::BehaviourTreeInput>();
        hero = &go.AddComponent<PlayerActor>();
        hero->SetStartingStateType(typeid(ActorTestKit::Idle));
        hero->InitializeActor(Framework::Combat::TeamModel::NullModel());
        // Starts the hero under manual control, the state the toggle tests begin from.
        hero->SetEnableAI(false);
        auto loadout = std::make_shared<Framework::PlayerGameplayData>();
        loadout->AddActiveSkillData({"slash", 11, "skills/slash", 1.f, 4.f, "icons/slash"});
        // The slot points to the skill by its id, 11. Only the first slot is filled, which leaves
        // the second empty and the ultimate locked for the pad test.
        loadout->AddSkillSlotData({Framework::Data::SkillSlotType::Active_1, 11});
        hero->PlayerGameplayData = loadout;

        scene->hero->SetValue(hero);  // the hero exists before the battle's screens open
        // BattleScene declares its own protected Initialize, which hides the base's name, so the
        // call has to go through a base reference.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<Controller>());
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    template <class V>
    V& MakeView(const std::string& name) {
        Host::GameObject& go = Host::GameObject::CreateWithRect(name, &root->transform());
        go.AddComponent<Host::UI::Canvas>();
        return go.AddComponent<V>();
    }
    static SkillButtonView& MakeButton(const char* name, Host::Transform& parent) {
        return Host::GameObject::CreateWithRect(name, &parent).AddComponent<SkillButtonView>();
    }
    // Compares the handler now in charge with the hero's automatic one, which shows who really
    // steers instead of just what the AI flag says.
    bool TreeInControl() const { return hero->MultiInput()->CurrentControl() == hero->AutoInputHandler(); }

    Host::GameObject* root = nullptr;
    BattleScene* scene = nullptr;
    ControlView* padView = nullptr;
    AutoControlView* toggleView = nullptr;
    PlayerActor* hero = nullptr;
    Framework::Character::DashState* dash = nullptr;
};


TEST_F(BattleControlsTest, AnAbsentAutoPlayPreferenceReadsManualEvenWithAFreePass) {
    scene->autoControl->FreePass = true;
    ASSERT_FALSE(Host::Preferences::HasKey("AutoPlay"));
    EXPECT_FALSE(scene->autoControl->IsAutoPlay());
    scene->autoControl->RefreshControl();
    EXPECT_FALSE(hero->EnableAI());
    EXPECT_FALSE(TreeInControl());
    // Refreshing writes the manual choice to the missing key. The default of -1 would reveal a key
    // that is still absent.
    EXPECT_EQ(Host::Preferences::GetInt("AutoPlay", -1), 1);

    Host::Preferences::SetInt("AutoPlay", 0);
    EXPECT_TRUE(scene->autoControl->IsAutoPlay());
}

TEST_F(BattleControlsTest, WithoutVipRightOrFreePassTheToggleHidesAndControlStaysManual) {
    // Automatic is stored, but there is neither a right nor a free pass, so IsAutoPlay must still
    // answer no.
    Host::Preferences::SetInt("AutoPlay", 0);
    EXPECT_FALSE(scene->autoControl->IsAutoPlay());
    scene->autoControl->Show();
    EXPECT_FALSE(scene->autoControl->IsShowing());
    EXPECT_FALSE(hero->EnableAI());
    EXPECT_EQ(Host::Preferences::GetInt("AutoPlay", -1), 0);  // the choice is kept for a later right
}

TEST_F(BattleControlsTest, AFreeAutoFightHandsTheHeroToTheTreeAndTheSecondTapGivesItBack) {
    scene->pad->Show();
    // Switches four things together: the AI flag, the input handler, the pad, which is hidden, and
    // the stored choice, which becomes 0.
    scene->autoControl->OpenFreeAutoFight();
    EXPECT_TRUE(hero->EnableAI());
    EXPECT_TRUE(TreeInControl());
    EXPECT_FALSE(scene->pad->IsShowing());
    EXPECT_EQ(Host::Preferences::GetInt("AutoPlay", -1), 0);
    // The toggle doesn't follow the takeover: it still reads false with the AI on. The first click
    // therefore turns it true and changes nothing, and only the second, back to false, returns
    // control to the player.
    EXPECT_FALSE(toggleView->toggle);

    Host::UI::Pointer::Click(toggleView->gameObject());  // reports true: the AI is already on
    EXPECT_TRUE(toggleView->toggle);
    EXPECT_TRUE(TreeInControl());
    Host::UI::Pointer::Click(toggleView->gameObject());
    EXPECT_FALSE(hero->EnableAI());
    EXPECT_FALSE(TreeInControl());
    EXPECT_TRUE(scene->pad->IsShowing());
    EXPECT_EQ(Host::Preferences::GetInt("AutoPlay", -1), 1);
}

TEST_F(BattleControlsTest, ThePadBroadcastsItsEventsAndDropsStickMovesWhileHidden) {
    std::vector<std::string>& heard = PadEars::Heard();
    heard.clear();
    // Holds the subscriptions for the length of the test; they are released with the vector.
    std::vector<Tallowpine::EventSystem::Subscription> subs;
    subs.emplace_back("inatk", Host::Callback<>::Bind<&PadEars::Atk>());
    subs.emplace_back("inholdatk", Host::Callback<>::Bind<&PadEars::Hold>());
    subs.emplace_back("inunholdatk", Host::Callback<>::Bind<&PadEars::Unhold>());
    subs.emplace_back("injstend", Host::Callback<>::Bind<&PadEars::StickEnd>());
    subs.emplace_back("injststart", Host::Callback<>::Bind<&PadEars::StickStart>());
    subs.emplace_back("insk1", Host::Callback<>::Bind<&PadEars::Skill1>());
    subs.emplace_back("insk2", Host::Callback<>::Bind<&PadEars::Skill2>());
    subs.emplace_back("inult", Host::Callback<>::Bind<&PadEars::Ultimate>());
    subs.emplace_back("injstmv", Host::Callback<Host::Vector2>::Bind<&PadEars::StickMove>());
    scene->pad->Show();

    HoldEventTrigger& attack = *padView->_holdEventTrigger;
    Host::UI::Pointer::Down(attack.gameObject());
    for (int i = 0; i < 3; ++i) Host::Engine::Step(0.1f);  // holds from 0.2 s on
    Host::UI::Pointer::Up(attack.gameObject());
    // The press sends the attack at once, the steps at 0.2 s and 0.3 s each send a hold, and the
    // release ends it. The step at 0.1 s is too early to count.
    EXPECT_EQ(heard, (std::vector<std::string>{"inatk", "inholdatk", "inholdatk", "inunholdatk"}));
    heard.clear();

    // Skill buttons act on the press, so no release is needed for the message.
    Host::UI::Pointer::Down(padView->Skill1()->gameObject());
    Host::UI::Pointer::Down(padView->SkillUltimate()->gameObject());  // locked: no ultimate skill
    EXPECT_EQ(padView->Skill1()->_iconImage.get(), nullptr);            // no icon wired: nothing fails
    EXPECT_TRUE(padView->Skill2()->Empty());
    Host::UI::Pointer::Down(padView->Skill2()->gameObject());          // empty slot
    padView->Skill1()->SetInteractable(false);                         // cooling down
    Host::UI::Pointer::Down(padView->Skill1()->gameObject());
    // Of the four presses only the first gets through: the locked, the empty and the
    // non-interactable button stay silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"insk1"}));
    heard.clear();

    // With the pad hidden, the stick's start and move are dropped but its end is still sent, so a
    // listener that saw a start before the hiding also gets the end.
    scene->pad->Hide();
    HybirdJoystick& stick = *padView->_joystick;
    stick.TouchDown();
    stick.Drag({1.f, 0.f});
    stick.Release();
    EXPECT_EQ(heard, (std::vector<std::string>{"injstend"}));
}

}  // namespace

namespace {

TEST_F(BattleControlsTest, TheDashButtonGreysOutWhileTheDashCoolsDown) {
    // The scene controller ticks its presenters each frame; this test has none, so it ticks them.
    Tallowpine::UI::BaseScenePresenter& presenters = *scene;
    // The step comes first so that the cooldown has moved on before the presenters copy its state
    // to the button.
    const auto frame = [&presenters] {
        Host::Engine::Step(0.02f);
        presenters.Execute();
    };
    scene->pad->Show();
    frame();
    SkillButtonView& button = *padView->Dash();
    EXPECT_TRUE(button.Interactable());

    dash->StartCooldowning();
    frame();
    EXPECT_TRUE(dash->IsCooldowning);
    EXPECT_FALSE(button.Interactable());

    // 150 frames of 0.02 s make 3 s, enough for the 2 s cooldown, and the loop stops early once it
    // is over.
    for (int i = 0; i < 150 && dash->IsCooldowning; ++i) frame();
    // One more frame gives the presenter a pass with the cooldown already finished.
    frame();
    EXPECT_FALSE(dash->IsCooldowning);
    EXPECT_TRUE(button.Interactable());
}

}  // namespace
