// The battle screens through their views: pause menu, overlay, revive dialog, character bar,
// timer and the boss and elite bar.
#include "game/features/scenes/BattleHud.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/core/engines/IHealth.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/SceneDialogHooks.h"
#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Scene.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework::Stages;

// Empty on purpose: it gives the scene presenter template a controller type and the tests an
// object to pass to Initialize. No frame logic runs from it, so tests call Execute on the
// presenters themselves.
class HudController : public Host::Behaviour {};

// A battle screen with the three HUD presenters over views made in the test.
class HudScene : public Tallowpine::UI::BaseScenePresenterOf<HudController> {
public:
    // Made together with the scene, so a test can put a hero in it before Initialize passes it to
    // the bar. BuildHud leaves it without a value.
    std::shared_ptr<Framework::Character::PlayerActorReference> hero =
        std::make_shared<Framework::Character::PlayerActorReference>();
    std::shared_ptr<CharacterBarPresenter> bar;
    std::shared_ptr<TimerViewPresenter> timer;
    std::shared_ptr<BossViewPresenter> boss;

protected:
    // The three presenter pointers stay null until this runs, which happens through the base call
    // at the end of BuildHud or of the character bar test. Reading scene->bar, timer or boss
    // earlier would dereference null.
    void Initialize(HudController&) override {
        bar = std::make_shared<CharacterBarPresenter>(*this, transform(), hero);
        // The 5 is the total shown after the slash in the wave text: SetWaveText(0) gives "1/5".
        timer = std::make_shared<TimerViewPresenter>(*this, transform(), 5);
        boss = std::make_shared<BossViewPresenter>(*this, transform());
        AddViewPresenter(bar);
        AddViewPresenter(timer);
        AddViewPresenter(boss);
    }
};

class BattleScreensTest : public ::testing::Test {
protected:
    // The engine is reset here as well as in TearDown, so a test does not depend on how an earlier
    // one ended.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Created after the reset, so the pool manager belongs to the fresh engine. The revive
        // dialog test warms and spawns through the pools.
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Views are made inactive, filled, then woken, as a template copy is.
    template <class V> V& MakeView(const std::string& name, Host::Transform* parent) {
        // The object is switched off before the view is added, so the view does not wake while its
        // fields are still null. The view is returned inactive: the caller fills it and then calls
        // SetActive(true).
        Host::GameObject& go = Host::GameObject::CreateWithRect(name, parent);
        go.SetActive(false);
        go.AddComponent<Host::UI::Canvas>();
        return go.AddComponent<V>();
    }
    // Returns the base label type although the component is a Text, which is why the tests cast
    // back to Text to read the string.
    static Host::UI::TextLabel& MakeLabel(const char* name, Host::Transform& parent) {
        return Host::GameObject::CreateWithRect(name, &parent).AddComponent<Host::UI::Text>();
    }
    // Unlike MakeView, this returns an object that is already active. It is kept inactive just
    // long enough to link the widget, so the UISlider does not wake without it.
    static Tallowpine::UI::UISlider& MakeSlider(const char* name, Host::Transform& parent) {
        Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent);
        go.SetActive(false);
        auto& slider = go.AddComponent<Tallowpine::UI::UISlider>();
        auto& widget = go.AddComponent<Host::UI::Slider>();
        // With a maximum of 100 the sliders work in percent, while the settings and the audio bus
        // hold shares: 35 on the slider is 0.35 there.
        widget.SetMaxValue(100.f);
        slider._slider = &widget;
        go.SetActive(true);
        return slider;
    }

    // The HUD scene with every view filled; views are woken by the presenters' start.
    void BuildHud() {
        // Builds in a fixed order: root and scene, then the inactive views with their labels, then
        // activation, then Initialize. The presenters are handed the scene's transform, so the
        // views have to be under the root before Initialize runs.
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<HudScene>();
        barView = &MakeView<CharacterBarView>("CharacterBar", &root->transform());
        barView->_healthBarImg = &Host::GameObject::CreateWithRect("Hp", &barView->transform()).AddComponent<Host::UI::Image>();
        barView->_healthPercentageText = &MakeLabel("HpText", barView->transform());
        timerView = &MakeView<TimerView>("Timer", &root->transform());
        timerView->_timerMinuteText = &MakeLabel("Min", timerView->transform());
        timerView->_timerSecondText = &MakeLabel("Sec", timerView->transform());
        timerView->_waveText = &MakeLabel("Wave", timerView->transform());
        pauseView = &MakeView<PauseMenuView>("Pause", &root->transform());
        bossView = &MakeView<BossView>("Boss", &root->transform());
        for (Host::GameObject* go : {&barView->gameObject(), &timerView->gameObject(), &pauseView->gameObject(),
                                     &bossView->gameObject()})
            go->SetActive(true);
        // The call goes through a base reference because HudScene's own protected Initialize hides
        // the base name; calling it on HudScene directly would not compile from here.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<HudController>());
    }

    // A monster of team 1 with a health of 100 and the given tag.
    static Framework::Character::Actor& MakeMonster(const char* name, const char* tag,
                                                    Framework::MonsterRarity rarity = Framework::MonsterRarity::Rare) {
        // Health and DamageCalculator are on the object before the actor is added and initialized.
        // The tag and rarity are what the elite bar tests vary; health starts full at 100 of 100,
        // so a monster is alive until a test sets its health to 0.
        auto& go = Host::GameObject::Create(name);
        auto& health = go.AddComponent<Framework::Character::Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        auto& actor = go.AddComponent<Framework::AI::NpcActor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        actor.Tagger().AddTag(tag);
        actor.SetMonsterRarity(rarity);
        health.SetMaxHealth(100.f);
        health.SetCurrentHealth(100.f);
        health.SetInitialized(true);
        return actor;
    }

    // One frame of the battle: the engine, then the scene's presenters as its controller runs them.
    void Frame(float seconds) {
        // The step comes first, so Execute sees the time and state of the new frame. It needs the
        // scene from BuildHud, and it runs the boss presenter alone; the character bar test calls
        // its own presenter's Execute.
        Host::Engine::Step(seconds);
        scene->boss->Execute();
    }

    // Plain pointers to objects the engine owns, valid until TearDown resets it. They are null
    // until a test builds its screen, and the character bar test sets just root, scene and
    // barView.
    Host::GameObject* root = nullptr;
    HudScene* scene = nullptr;
    CharacterBarView* barView = nullptr;
    TimerView* timerView = nullptr;
    PauseMenuView* pauseView = nullptr;
    BossView* bossView = nullptr;
};

// ---- pause menu, overlay, revive dialog

TEST_F(BattleScreensTest, HidingThePauseMenuResumesOnlyAPausedGame) {
    auto& view = MakeView<PauseMenuView>("Pause", nullptr);
    view.gameObject().SetActive(true);
    view.Initialize();
    struct Case {
        float before, after;
    };
    // A game slowed to 0.3 is still at 0.3 after the menu has come and gone, while one standing at
    // 0 is brought to 1. Hiding therefore must not set the scale to 1 unconditionally.
    for (const Case c : {Case{0.3f, 0.3f}, Case{0.f, 1.f}}) {
        Host::Time::setTimeScale(c.before);
        view.Show();
        view.Hide();
        EXPECT_FLOAT_EQ(Host::Time::timeScale(), c.after) << "from " << c.before;
    }
}

TEST_F(BattleScreensTest, TheMusicSliderStoresItsShareAndSetsTheMusicBus) {
    // Static so that the hook's lambda can return its address without a capture. Since a static
    // outlives the test body, it is cleared on the next line in case the test is run repeatedly in
    // one process.
    static Framework::Save::SettingSave settings;
    settings = {};
    auto& view = MakeView<PauseMenuView>("Pause", nullptr);
    SceneDialogHooks dialogs;
    dialogs.settings = [] { return &settings; };
    // The hooks and both sliders are set while the view is still inactive, so they are in place
    // when it wakes on activation.
    view.SetDialogs(TestHooks::StubUnsetHooks(std::move(dialogs)));
    view.musicSlider = &MakeSlider("Music", view.transform());
    view.sfxSlider = &MakeSlider("Sfx", view.transform());
    view.gameObject().SetActive(true);

    // 35 of 100 must arrive as 0.35 both in the settings and on the music bus, without a frame in
    // between.
    view.musicSlider->SetValue(35.f);
    EXPECT_FLOAT_EQ(settings.MusicVolume, 0.35f);
    EXPECT_FLOAT_EQ(Host::Audio::Current().BusVolume(Host::Audio::kMusicBus), 0.35f);
    view.sfxSlider->SetValue(80.f);
    EXPECT_FLOAT_EQ(settings.SFXVolume, 0.8f);

    // Showing puts the stored volumes back on the sliders.
    settings.MusicVolume = 0.5f;
    // The slider still stands at 35 from the step above, so reading 50 proves that Show copied the
    // stored 0.5 back, times 100.
    view.Initialize();
    view.Show();
    EXPECT_FLOAT_EQ(view.musicSlider->Value(), 50.f);
}

TEST_F(BattleScreensTest, TheOverlayFreezesTheGameUntilTapped) {
    auto& go = Host::GameObject::CreateWithRect("Overlay");
    auto& overlay = go.AddComponent<PauseGameOverlayDialog>();
    // The time scale is checked right after Show and right after the tap, with no engine step, so
    // both changes have to be immediate.
    overlay.Show();
    EXPECT_EQ(Host::Time::timeScale(), 0.f);
    overlay.OnPointerDown({});
    EXPECT_EQ(Host::Time::timeScale(), 1.f);
}

TEST_F(BattleScreensTest, AReviveDialogOpenedTwiceRunsOnlyTheSecondOpeningsActions) {
    // A pooled dialog, as the dialog manager keeps it.
    auto& prefab = Host::GameObject::CreateWithRect("Revive", nullptr);
    prefab.SetActive(false);
    auto& shape = prefab.AddComponent<ResurrectDialog>();
    shape.canvasGroup = &prefab.AddComponent<Host::UI::CanvasGroup>();
    shape._yesButton = &Host::GameObject::CreateWithRect("Yes", &prefab.transform()).AddComponent<Host::UI::Button>();
    // One copy is warmed, which lets the test check below that the second opening gets the same
    // object and so could carry over the first one's callbacks.
    Tallowpine::Pooling::PoolFactory::WarmPool(prefab, 1);
    std::vector<std::string> ran;

    ResurrectDialog* first = Tallowpine::Pooling::PoolFactory::Spawn<ResurrectDialog>(prefab).get();
    ASSERT_NE(first, nullptr);
    first->Show();
    // The callbacks are set after Show in both openings. They hold ran by reference, so none may
    // run once the test body has ended.
    first->SetWatchAdsCallback([&] { ran.push_back("first ad"); });
    first->SetHideEvent([&] { ran.push_back("first hide"); });
    first->Hide();
    // 20 frames of 0.02 are 0.4 seconds, enough for the hide to finish, its event to fire once and
    // the copy to go back to its pool.
    for (int frame = 0; frame < 20; ++frame) Host::Engine::Step(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first hide"}));

    ResurrectDialog* second = Tallowpine::Pooling::PoolFactory::Spawn<ResurrectDialog>(prefab).get();
    ASSERT_EQ(second, first);  // the same copy, back from its pool
    second->Show();
    second->SetWatchAdsCallback([&] { ran.push_back("second ad"); });
    // Had the first opening's ad callback survived the pool, this click would also add "first ad"
    // to the list.
    second->_yesButton->onClick.Invoke();
    // The listeners decide about hiding: the dialog stays open.
    EXPECT_FALSE(second->isHiding());
    EXPECT_EQ(ran, (std::vector<std::string>{"first hide", "second ad"}));
}

// ---- character bar and timer

TEST_F(BattleScreensTest, TheHealthTextRoundsThePercentUp) {
    BuildHud();
    // 0.004 is 0.4 percent and shows as "1", so a sliver of health does not read as zero. Whole
    // percents stay as they are, and the bar's own fill keeps the exact share rather than the
    // rounded one.
    for (const auto& [share, shown] : {std::pair{0.004f, "1"}, std::pair{1.f, "100"}, std::pair{0.5f, "50"}}) {
        barView->SetHealthPercentage(share);
        EXPECT_EQ(static_cast<Host::UI::Text*>(barView->_healthPercentageText.get())->text(), shown) << share;
        EXPECT_FLOAT_EQ(barView->CurrentHpBarPercentage(), share);
    }
}

TEST_F(BattleScreensTest, TheTimerShowsWholeMinutesAndSecondsAndIgnoresNegativeTimes) {
    BuildHud();
    const auto minutes = [&] { return static_cast<Host::UI::Text*>(timerView->_timerMinuteText.get())->text(); };
    const auto seconds = [&] { return static_cast<Host::UI::Text*>(timerView->_timerSecondText.get())->text(); };
    // 75.9 seconds are 1 minute and 15.9 seconds; the fraction is dropped, not rounded, giving "1"
    // and "15". The negative time after it must leave both labels untouched. Seconds are padded to
    // two digits ("05"), minutes are not ("1").
    scene->timer->OnUpdateTimer(75.9f);
    EXPECT_EQ(minutes(), "1");
    EXPECT_EQ(seconds(), "15");
    scene->timer->OnUpdateTimer(-3.f);
    EXPECT_EQ(minutes(), "1");
    EXPECT_EQ(seconds(), "15");
    scene->timer->OnUpdateTimer(5.f);
    EXPECT_EQ(seconds(), "05");

    // The wave index counts from zero, so 0 is shown as wave 1 of the 5 given to the timer
    // presenter.
    scene->timer->SetWaveText(0);
    EXPECT_EQ(static_cast<Host::UI::Text*>(timerView->_waveText.get())->text(), "1/5");
}

TEST_F(BattleScreensTest, TheBackKeyOnAPhoneOpensThePauseMenuAndThenClosesIt) {
    Host::ApplicationSettings phone;
    phone.platform = Host::RuntimePlatform::Android;
    // The platform is configured before the HUD is built, so the presenters and views start up
    // with the phone settings already in force.
    Host::Application::Configure(phone);
    BuildHud();
    scene->timer->Show();
    Host::Input::TapBackKey();
    Host::Engine::Step(0.02f);
    EXPECT_TRUE(pauseView->IsShowing());
    EXPECT_EQ(Host::Time::timeScale(), 0.f);
    // The second tap is handled while the time scale is 0, so reading the back key must not depend
    // on game time moving. Each tap gets one engine step to be noticed.
    Host::Input::TapBackKey();
    Host::Engine::Step(0.02f);
    EXPECT_FALSE(pauseView->IsShowing());
    EXPECT_EQ(Host::Time::timeScale(), 1.f);
}

TEST_F(BattleScreensTest, LeavingTheAppOpensThePauseMenuButNeverClosesIt) {
    BuildHud();
    scene->timer->Show();
    ASSERT_FALSE(pauseView->IsShowing());
    Host::Engine::SendApplicationPause(true);
    EXPECT_TRUE(pauseView->IsShowing());
    EXPECT_EQ(Host::Time::timeScale(), 0.f);
    // A repeated pause signal is what tells opening from toggling: a toggle would close the menu
    // here.
    Host::Engine::SendApplicationPause(true);
    EXPECT_TRUE(pauseView->IsShowing());

    // The continue action toggles; after a result the app's pause leaves the menu alone.
    scene->timer->ShowAndHidePause();
    EXPECT_FALSE(pauseView->IsShowing());
    EXPECT_EQ(Host::Time::timeScale(), 1.f);
    // The menu is closed at this point, so the following pause signal would open it again if the
    // result had not been recorded.
    scene->timer->OnWinLose();
    Host::Engine::SendApplicationPause(true);
    EXPECT_FALSE(pauseView->IsShowing());
}

TEST_F(BattleScreensTest, TheCharacterBarLightsChargeNodesAndDropsToZeroWhenTheHeroDies) {
    // The hero exists before the screens are built, as the scene base makes sure.
    auto& heroObject = Host::GameObject::Create("Hero");
    auto& health = heroObject.AddComponent<Framework::Character::Health>();
    heroObject.AddComponent<Framework::Damage::DamageCalculator>();
    auto& hero = heroObject.AddComponent<Framework::Character::PlayerActor>();
    hero.InitializeActor(Framework::Combat::TeamModel::NullModel());
    // 100 of 200 health gives the bar the 0.5 share checked after Show.
    health.SetMaxHealth(200.f);
    health.SetCurrentHealth(100.f);
    health.SetInitialized(true);
    auto loadout = std::make_shared<Framework::PlayerGameplayData>();
    loadout->PlayerLevel = 12;
    loadout->PlayerName = "Aria";
    loadout->AddChargeSkillData({"Charge1", "perks/c1", Framework::Data::ChargeLevel::Level1, {}, "icons/c1"});
    hero.PlayerGameplayData = loadout;
    auto meter = std::make_shared<Framework::Character::ChargeMeterController>(100.f);
    // The threshold is a share of the meter's 100, so the node lights at 30 charge. Gaining 35
    // passes it, and taking the 35 away again falls below it.
    meter->AddNodePercentageThreshold(std::make_shared<Framework::ChargeNode>(Framework::Data::ChargeLevel::Level1, 0.3f));
    hero.SetChargeController(meter);

    root = &Host::GameObject::CreateWithRect("UIRoot");
    root->AddComponent<Host::UI::Canvas>();
    scene = &root->AddComponent<HudScene>();
    // The reference is filled before Initialize hands it to the bar. The hero's loadout and charge
    // meter are already set too, since the level text and node icon are checked straight after
    // Show.
    scene->hero->SetValue(Host::Handle<Framework::Character::PlayerActor>(&hero));
    barView = &MakeView<CharacterBarView>("CharacterBar", &root->transform());
    barView->_healthBarImg = &Host::GameObject::CreateWithRect("Hp", &barView->transform()).AddComponent<Host::UI::Image>();
    barView->_chargeBarImg = &Host::GameObject::CreateWithRect("Charge", &barView->transform()).AddComponent<Host::UI::Image>();
    barView->_chargeBarImg->SetFillAmount(0.f);  // an empty meter, as the layout starts it
    barView->_healthPercentageText = &MakeLabel("HpText", barView->transform());
    barView->_characterLevelText = &MakeLabel("Level", barView->transform());
    Host::Transform& anchor = Host::GameObject::CreateWithRect("Node0", &barView->transform()).transform();
    // The node lists run in parallel: index 0 of the roots, images and glow effects all describe
    // the same charge node. Its image sits on the anchor itself, so it does not count as a child
    // of it.
    barView->_chargeNodeRoots = {Host::Handle<Host::Transform>(anchor)};
    barView->_chargeNodes = {Host::Handle<Host::UI::Image>(&anchor.gameObject().AddComponent<Host::UI::Image>())};
    auto& glow = Host::GameObject::CreateWithRect("Glow", &anchor).AddComponent<Host::Skeleton::SkeletonGraphic>();
    glow.SetEnabled(false);
    barView->_chargeNodeEffects = {Host::Handle<Host::Skeleton::SkeletonGraphic>(&glow)};
    // Made under the assets rather than in the scene, as the template for the effect spawned when
    // a node lights up.
    auto& effect = Host::GameObject::CreateWithRect("ChargeEffect", Host::Scenes::Assets());
    barView->_chargeEffect = &effect;
    for (Host::GameObject* go : {&barView->gameObject()}) go->SetActive(true);
    Tallowpine::UI::BaseScenePresenter& base = *scene;
    base.Initialize(root->AddComponent<HudController>());
    scene->bar->Show();

    EXPECT_EQ(static_cast<Host::UI::Text*>(barView->_characterLevelText.get())->text(), "12");
    EXPECT_EQ(barView->_chargeNodes[0]->sprite, "icons/c1");
    EXPECT_FLOAT_EQ(barView->CurrentHpBarPercentage(), 0.5f);
    EXPECT_NE(barView->_chargeNodes[0]->color, Host::Color::white());  // grey until lit

    // Lighting the node, starting its glow and spawning the effect all happen inside this call;
    // just the bar's fill waits for frames.
    meter->GainCharge(35.f);
    EXPECT_EQ(barView->_chargeNodes[0]->color, Host::Color::white());
    EXPECT_TRUE(glow.enabled());
    EXPECT_EQ(anchor.childCount(), 2);  // the glow and the spawned charge effect
    // The fills ease towards the hero's values frame by frame.
    Host::Engine::Step(0.02f);
    // After one frame the fill must lie strictly between its start at 0 and the target of 35 / 100
    // = 0.35, which rules out both a jump and no movement.
    scene->bar->Execute();
    EXPECT_GT(barView->CurrentChargeBarPercentage(), 0.f);
    EXPECT_LT(barView->CurrentChargeBarPercentage(), 0.35f);
    meter->DepleteCharge(35.f);
    EXPECT_FALSE(glow.enabled());

    // The hero's Health still holds 100 here, so the zero on the bar comes from the death message
    // and not from reading the health.
    Tallowpine::EventSystem::Messenger::Broadcast<Framework::Character::Actor*>("acdie", &hero);
    EXPECT_FLOAT_EQ(barView->CurrentHpBarPercentage(), 0.f);
    EXPECT_EQ(static_cast<Host::UI::Text*>(barView->_healthPercentageText.get())->text(), "0");
    // Hidden, the bar hears no more deaths.
    scene->bar->Hide();
    // Set to 0.5 after hiding, so that a bar still listening would be caught dropping to 0 on the
    // second message.
    barView->SetHealthPercentage(0.5f);
    Tallowpine::EventSystem::Messenger::Broadcast<Framework::Character::Actor*>("acdie", &hero);
    EXPECT_FLOAT_EQ(barView->CurrentHpBarPercentage(), 0.5f);
}

// ---- boss and elite bar

TEST_F(BattleScreensTest, TheEliteBarFollowsTheEliteHitLastAndHidesASecondAfterItsDeath) {
    BuildHud();
    auto& first = MakeMonster("Elite1", "Elite");
    auto& second = MakeMonster("Elite2", "MiniElite", Framework::MonsterRarity::Magic);
    // This one has the default Rare rarity but a plain tag, and is ignored: the tag decides who
    // counts as an elite, and "MiniElite" counts as well as "Elite".
    auto& plain = MakeMonster("Grunt", "Monster");
    BossViewPresenter& boss = *scene->boss;

    boss.TryShowEliteHealth(&plain);
    EXPECT_EQ(boss.TargetActor(), nullptr);
    boss.TryShowEliteHealth(&first);
    boss.TryShowEliteHealth(&second);
    EXPECT_EQ(boss.TargetActor(), &second);
    boss.TryShowEliteHealth(&first);
    EXPECT_EQ(boss.TargetActor(), &first);
    EXPECT_EQ(boss.WatchedHealth(), &first.Health());
    EXPECT_TRUE(boss.IsShowing());

    // A Normal monster tagged so gets no name, and the bar does not show.
    auto& unnamed = MakeMonster("Odd", "Elite", Framework::MonsterRarity::Normal);
    // The bar was showing the first elite, so this hit has to hide it, not just fail to open it.
    // The next hit on a named elite brings it back.
    boss.TryShowEliteHealth(&unnamed);
    EXPECT_FALSE(boss.IsShowing());
    boss.TryShowEliteHealth(&first);
    EXPECT_TRUE(boss.IsShowing());

    // Dead: hidden a second later unless another elite is hit in that second.
    first.Health().SetCurrentHealth(0.f);
    Frame(0.02f);
    EXPECT_EQ(boss.WatchedHealth(), nullptr);
    Frame(0.5f);
    boss.TryShowEliteHealth(&second);
    // 0.5 and 0.7 make 1.2 seconds since the first elite died, past its hide time. The second
    // elite is still watched, so the hit in between must have called off the pending hide.
    Frame(0.7f);
    EXPECT_EQ(boss.WatchedHealth(), &second.Health());

    second.Health().SetCurrentHealth(0.f);
    Frame(0.02f);
    // Six frames of 0.2 are 1.2 seconds, just over the one-second delay.
    for (int frame = 0; frame < 6; ++frame) Frame(0.2f);
    EXPECT_FALSE(boss.IsShowing());
}

TEST_F(BattleScreensTest, AfterABossBarNoEliteBarShowsAndAPooledAwayMonsterReadsAsGone) {
    BuildHud();
    auto& bossActor = MakeMonster("Boss", "Boss");
    auto& elite = MakeMonster("Elite", "Elite");
    BossViewPresenter& boss = *scene->boss;
    boss.ShowBossHealth(bossActor.Health(), "Boss");
    EXPECT_TRUE(boss.IsShowing());
    boss.TryShowEliteHealth(&elite);
    EXPECT_EQ(boss.WatchedHealth(), &bossActor.Health());

    // The boss's object starts another life (back to its pool): the bar stops watching it.
    bossActor.gameObject().NextLife();
    EXPECT_EQ(boss.WatchedHealth(), nullptr);
    for (int frame = 0; frame < 8; ++frame) Frame(0.2f);
    EXPECT_FALSE(boss.IsShowing());
    // The boss bar is hidden by now, after 8 frames of 0.2 or 1.6 seconds, yet elites stay shut
    // out: having shown a boss counts, not whether its bar is still visible.
    boss.TryShowEliteHealth(&elite);
    EXPECT_EQ(boss.TargetActor(), nullptr);
}

TEST_F(BattleScreensTest, TheBossWarningLoopsIdleForItsTimeThenEnds) {
    BuildHud();
    auto& graphic = Host::GameObject::CreateWithRect("Warning", &bossView->transform());
    // Starts inactive, so the check after ShowWarning proves that the call switched it on.
    graphic.SetActive(false);
    bossView->_warningGraphic = &graphic.AddComponent<Host::Skeleton::SkeletonGraphic>();
    bossView->_warningDuration = 1.f;
    bossView->ShowWarning();
    EXPECT_TRUE(graphic.activeSelf());
    // The test reports each finished animation by name itself. "idle" ends at 0.5 of the 1 second
    // duration, so the warning stays up; the next step brings the time to 1.1 seconds, and the end
    // of "end" then switches the graphic off.
    bossView->OnWarningComplete("start");
    Host::Engine::Step(0.5f);
    bossView->OnWarningComplete("idle");
    EXPECT_TRUE(graphic.activeSelf());
    Host::Engine::Step(0.6f);
    bossView->OnWarningComplete("end");
    EXPECT_FALSE(graphic.activeSelf());
}

}  // namespace
