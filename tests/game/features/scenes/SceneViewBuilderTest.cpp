// The battle views the scenes build in code: each scene's presenters find every view they drive,
// with the parts they drive, and the pick-up toasts have their dialog rows.
#include "game/features/scenes/SceneViewBuilder.h"
#include "tests/game/features/scenes/QuietSceneHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/ProgressBar.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/actors/controls/PadWidgets.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/BattleLootScreens.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/RaidSceneScreens.h"
#include "game/features/scenes/TowerScreens.h"
#include "game/features/scenes/TutorialScreens.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework::Stages;
namespace Controls = Framework::Controls;

// Keeps the text of every log entry at Error level or above, in order of arrival. A test can then
// assert that building and opening the views logged none, and print the first one when it did.
struct SceneViewErrors : Host::ILogSink {
    std::vector<std::string> errors;
    void Write(Host::LogLevel level, std::string_view text) override {
        // The comparison relies on the log levels being ordered by severity. The text arrives as a
        // view, so it is copied into a string that can outlive the call.
        if (level >= Host::LogLevel::Error) errors.emplace_back(text);
    }
};

// Has no behaviour of its own; it only gives the scene presenter below the controller type it is a
// template over.
class BuiltViewsController : public Host::Behaviour {};

// The presenters the adventure scene makes over its UI root; the tutorial kind makes the HUD's.
class BuiltViewsScene : public Tallowpine::UI::BaseScenePresenterOf<BuiltViewsController> {
public:
    // Read once, inside Initialize, so it has to be set before that call. With false,
    // `autoControl`, `boosters`, `victory` and `lose` stay null and must not be dereferenced.
    bool withResults = true;
    // One reference shared by the bar, the pad and the auto control. No test here puts an actor in
    // it, so the presenters are checked on their views alone.
    std::shared_ptr<Framework::Character::PlayerActorReference> hero = std::make_shared<Framework::Character::PlayerActorReference>();
    std::shared_ptr<CharacterBarPresenter> bar;
    std::shared_ptr<Controls::ControlViewPresenter> pad;
    std::shared_ptr<TimerViewPresenter> timer;
    std::shared_ptr<Framework::Combat::ComboPresenter> combo;
    std::shared_ptr<BossViewPresenter> boss;
    std::shared_ptr<Framework::DamageOverlayPresenter> overlay;
    std::shared_ptr<Controls::AutoControlPresenter> autoControl;
    std::shared_ptr<BoosterBuffPresenter> boosters;
    std::shared_ptr<AdventureVictoryPresenter> victory;
    std::shared_ptr<AdventureLosePresenter> lose;

protected:
    void Initialize(BuiltViewsController&) override {
        // The presenter sits on the UI root itself, so its own transform is the tree the scene's
        // BuildViews filled, and every presenter searches that same tree.
        Host::Transform& root = transform();
        bar = std::make_shared<CharacterBarPresenter>(*this, root, hero);
        pad = std::make_shared<Controls::ControlViewPresenter>(*this, root, hero);
        timer = std::make_shared<TimerViewPresenter>(*this, root, 2);
        combo = std::make_shared<Framework::Combat::ComboPresenter>(*this, root, nullptr);
        boss = std::make_shared<BossViewPresenter>(*this, root);
        overlay = std::make_shared<Framework::DamageOverlayPresenter>(*this, root);
        // Each presenter is held twice: by its typed member, through which the tests read
        // `View()`, and by the base class, which takes it here as a plain view presenter.
        for (const std::shared_ptr<Tallowpine::UI::BaseViewPresenter>& presenter :
             std::vector<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>>{bar, pad, timer, combo, boss, overlay})
            AddViewPresenter(presenter);
        if (!withResults) return;
        // The default-made weak pointer locks to null, so the auto control starts with no rights
        // object to ask.
        autoControl = std::make_shared<Controls::AutoControlPresenter>(
            *this, root, std::weak_ptr<const Framework::IAutoPlayRights>(), hero, nullptr);
        boosters = std::make_shared<BoosterBuffPresenter>(*this, root, nullptr, nullptr);
        const auto hooks = std::make_shared<const Framework::Stages::AdventureSceneHooks>(
            SceneTesting::QuietAdventureHooks());
        // The services are null and the three lookups are empty. Calling an empty std::function
        // throws std::bad_function_call, so this set-up serves only to open the screen and look at
        // its parts, not to show a result.
        victory = std::make_shared<AdventureVictoryPresenter>(
            *this, root, hooks, nullptr, nullptr, nullptr, AdventureVictoryPresenter::StageLookup{},
            std::function<Framework::Items::LootBag*()>{},
            std::function<std::shared_ptr<Framework::Progression::WeaponMasteryRuntime>()>{});
        lose = std::make_shared<AdventureLosePresenter>(*this, root, hooks, nullptr, nullptr, nullptr);
        for (const std::shared_ptr<Tallowpine::UI::BaseViewPresenter>& presenter :
             std::vector<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>>{autoControl, boosters, victory, lose})
            AddViewPresenter(presenter);
    }
};

// Gives each test an empty engine with one canvas root. A test first builds a scene's views under
// `root`, then calls Open to put presenters over them, then reads the parts those presenters
// found.
class SceneViewBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Added after the reset, so whatever the reset logs is not counted, and before the first
        // object is made, so an error from the pool manager or the canvas is.
        Host::Log::AddSink(sink);
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
    }
    void TearDown() override {
        // Taken off before the engine is reset, so entries logged while the objects go away do not
        // reach it.
        Host::Log::RemoveSink(sink);
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Call it after BuildViews, since the presenters are made here over the views that must
    // already stand under `root`.
    BuiltViewsScene& Open(bool withResults) {
        auto& scene = root->AddComponent<BuiltViewsScene>();
        scene.withResults = withResults;
        // The derived class declares a protected Initialize taking the typed controller, and that
        // name hides the base's. The call has to go through a base reference to reach the public
        // one.
        Tallowpine::UI::BaseScenePresenter& base = scene;
        base.Initialize(root->AddComponent<BuiltViewsController>());
        return scene;
    }

    // A fatal assertion leaves only the function it stands in, so a missing button ends this check
    // before its parts are read, and the caller goes on to the next button. It also needs a
    // function that returns void.
    static void ExpectPadButton(const Controls::SkillButtonView* button, const char* name) {
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(button->_effectTransform && button->_iconImage && button->_lockImage && button->_cooldownProgressImage &&
                    button->_cooldownText && button->_emptyText)
            << name;
    }

    // What the HUD's presenters drive, on the views they found.
    static void ExpectHud(const BuiltViewsScene& scene) {
        const CharacterBarView* bar = scene.bar->View();
        ASSERT_TRUE(bar);
        EXPECT_TRUE(bar->_characterIcon && bar->_characterLevelText && bar->_characterNameText && bar->_healthBarImg &&
                    bar->_chargeBarImg && bar->_healthPercentageText && bar->_chargeRoot);
        // Three charge nodes, each with a root of its own, so the two lists have to stay the same
        // length.
        EXPECT_EQ(bar->_chargeNodes.size(), 3u);
        EXPECT_EQ(bar->_chargeNodeRoots.size(), 3u);

        const Controls::ControlView* pad = scene.pad->View();
        ASSERT_TRUE(pad);
        ASSERT_TRUE(pad->_joystick);
        EXPECT_TRUE(pad->_joystick->_staticJoystick && pad->_joystick->_dynamicJoystick);
        EXPECT_TRUE(pad->_holdEventTrigger);
        ExpectPadButton(pad->Jump(), "Jump");
        ExpectPadButton(pad->Dash(), "Dash");
        ExpectPadButton(pad->SwitchWeapon(), "SwitchWeapon");
        // Every skill slot must have the same parts as the jump, dash and weapon buttons.
        for (const auto& skill : pad->_skills) ExpectPadButton(skill.get(), "Skill");
        // The raycaster is asked for on the pad's own object, not on a parent or child, so one on
        // the root canvas does not satisfy this.
        EXPECT_TRUE(pad->gameObject().GetComponent<Host::UI::GraphicRaycaster>()) << "the pad takes taps";

        const TimerView* timer = scene.timer->View();
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->_pauseButton && timer->_timerMinuteText && timer->_timerSecondText);
        // The pause menu is a view of its own, but it is reached through the timer's presenter,
        // which has to find both.
        const PauseMenuView* pause = scene.timer->PauseMenu();
        ASSERT_TRUE(pause);
        EXPECT_TRUE(pause->continueButton && pause->homeButton && pause->replayButton && pause->closeButton);

        const BossView* boss = scene.boss->View();
        ASSERT_TRUE(boss);
        ASSERT_TRUE(boss->_hpBar);
        EXPECT_TRUE(boss->_hpBar->_fillImage && boss->_hpBar->_valueText && boss->_bossName);

        const Framework::DamageOverlayView* overlay = scene.overlay->View();
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(overlay->overlayImage && overlay->overlaySoftImage);
    }

    // GoogleTest makes a new fixture object for each test, so the list starts empty every time.
    std::shared_ptr<SceneViewErrors> sink = std::make_shared<SceneViewErrors>();
    // Not owned here: the engine holds the object, and the pointer is good from SetUp until the
    // reset in TearDown.
    Host::GameObject* root = nullptr;
};

TEST_F(SceneViewBuilderTest, TheAdventurePresentersFindEveryViewAndPartTheyDrive) {
    AdventureScenePresenter::BuildViews(root->transform());
    const BuiltViewsScene& scene = Open(true);
    // The streamed `front()` is evaluated only when the expectation fails, that is when there is
    // at least one error, so it is never called on an empty list.
    EXPECT_TRUE(sink->errors.empty()) << sink->errors.front();
    ExpectHud(scene);

    auto* combo = root->GetComponentInChildren<Framework::Combat::ComboView>(true);
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->_groupTransform && combo->_comboText);
    // Starts at -1, which neither count equals. Two updates follow, 3 and then 4, and the text
    // must end on the later one.
    int lastCombo = -1;
    Framework::Combat::ComboPresenter::UpdateCounter(*combo, lastCombo, 3);
    Framework::Combat::ComboPresenter::UpdateCounter(*combo, lastCombo, 4);
    EXPECT_EQ(combo->_comboText->text(), "4");

    ASSERT_TRUE(scene.autoControl->View());
    EXPECT_TRUE(scene.autoControl->View()->gameObject().GetComponent<Host::UI::GraphicRaycaster>());

    const auto* strip = root->GetComponentInChildren<BoosterBuffView>(true);
    ASSERT_TRUE(strip);
    ASSERT_TRUE(strip->root && strip->iconTemplate);
    EXPECT_FALSE(strip->iconTemplate->activeSelf()) << "the icon is a template";

    // Read through the presenter rather than from the tree, so this also proves that the presenter
    // picked the view up.
    const AdventureVictoryView* won = scene.victory->View();
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->_replayBut && won->_exitBut && won->_nextStageBut && won->_battleTimeText && won->_goldText &&
                won->_playerNameText && won->_masteryNameText && won->_playerLevelText && won->_masteryLevelText && won->_pointingHand);
    // The hand must be present but switched off in a freshly built screen.
    EXPECT_FALSE(won->_pointingHand->activeSelf());

    const auto* lost = root->GetComponentInChildren<AdventureLoseView>(true);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->_retryButton && lost->_exitButton && lost->_retryCostText && lost->_tipText && lost->_inventoryButton &&
                lost->_skillMasteryButton && lost->_chestShopButton && lost->_bundleShopButton);
}

TEST_F(SceneViewBuilderTest, TheTutorialKindFindsTheHudAndThePadsWeaponSwitchIcon) {
    TutorialScenePresenter::BuildViews(root->transform());
    // Opened without the result presenters, because the tree built here holds no adventure victory
    // view for them to find, as the last check confirms.
    const BuiltViewsScene& scene = Open(false);
    EXPECT_TRUE(sink->errors.empty()) << sink->errors.front();
    ExpectHud(scene);
    EXPECT_TRUE(root->GetComponentInChildren<Framework::Combat::ComboView>(true));
    EXPECT_FALSE(root->GetComponentInChildren<AdventureVictoryView>(true)) << "the tutorial's result is its own screen";
}

TEST_F(SceneViewBuilderTest, RaidTowerAndArenaBuildTheSharedViewsTheirPresentersFind) {
    // The three builders are static functions of one signature, so plain function pointers let a
    // single loop check them all.
    const std::pair<const char*, void (*)(Host::Transform&)> scenes[] = {
        {"raid", &RaidScenePresenter::BuildViews},
        {"tower", &TowerScenePresenter::BuildViews},
        {"arena", &ArenaScenePresenter::BuildViews},
    };
    for (const auto& [name, build] : scenes) {
        // Each scene gets its own child of the root and is searched from there, so a view built
        // for the raid cannot stand in for one the tower lacks.
        Host::GameObject& ui = Host::GameObject::CreateWithRect(name, &root->transform());
        build(ui.transform());
        EXPECT_TRUE(ui.GetComponentInChildren<Controls::ControlView>(true)) << name;
        EXPECT_TRUE(ui.GetComponentInChildren<Framework::Combat::ComboView>(true)) << name;
        EXPECT_TRUE(ui.GetComponentInChildren<Framework::DamageOverlayView>(true)) << name;
        // The tower passes with or without a timer view; the raid and the arena need one. The name
        // is wrapped in a string_view so that its characters are compared, not two pointers.
        EXPECT_TRUE(ui.GetComponentInChildren<TimerView>(true) || std::string_view(name) == "tower") << name;
        // The hero's bar is the first character bar, ahead of the arena opponent's.
        const auto* bar = ui.GetComponentInChildren<CharacterBarView>(true);
        ASSERT_TRUE(bar) << name;
        EXPECT_EQ(bar->gameObject().name(), "CharacterBarView") << name;
    }
}

TEST_F(SceneViewBuilderTest, EveryPickUpToastHasAnAutoHideRowWithItsParts) {
    const auto rows = PickupNotificationDialogData();
    // Fatal, because the rows are indexed 0 to 2 below. Their order matters too: item, material,
    // rune.
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        // All three rows carry the same id, so the id alone cannot tell one toast from another.
        EXPECT_EQ(row.Id(), Framework::DialogId::GenericAutoHide);
        ASSERT_TRUE(row.Template());
        const auto* toast = row.Template()->GetComponent<Framework::AutoHideNotificationDialog>();
        ASSERT_TRUE(toast);
        EXPECT_TRUE(toast->_rectTransform && toast->_canvasGroup && toast->_textUI);
    }
    const auto* item = rows[0].Template()->GetComponent<PickupItemNotification>();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->icon && item->rarityFrame);
    const auto* material = rows[1].Template()->GetComponent<PickupMaterialNotification>();
    ASSERT_TRUE(material);
    EXPECT_TRUE(material->icon);
    const auto* rune = rows[2].Template()->GetComponent<PickupRuneNotification>();
    ASSERT_TRUE(rune);
    EXPECT_TRUE(rune->icon && rune->frame && rune->levelText);

    // The dialog manager finds each toast by its class under the auto-hide id.
    auto& manager = Host::GameObject::Create("Dialogs").AddComponent<Tallowpine::UI::ModalDialogManager>();
    // The rows are handed over before Initialize, and the request comes after it.
    manager.modalDialogData = rows;
    manager.Initialize();
    // The type of this pointer is the only thing in the request that names the rune toast; the id
    // would fit the other two rows as well.
    PickupRuneNotification* shown = nullptr;
    EXPECT_TRUE(manager.TryShowModalDialogDelayShow(Framework::DialogId::GenericAutoHide, shown));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sink->errors.empty()) << sink->errors.front();
}

}  // namespace
