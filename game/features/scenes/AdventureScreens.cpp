/*
 * Builds and drives the on-screen side of an adventure battle: the HUD, the boss panel, the result
 * screens and the pause menu's actions. Initialize creates the child presenters, registers them
 * and stores two callbacks, one for the victory screen and one for the revive offer. During the
 * stage, calls such as OnNextWave or ShowBossUI are passed on to the child that owns that part of
 * the screen, and are dropped while that child does not exist. OnWin and OnLose end the battle by
 * running the stored callbacks, which SetResultScreens can replace and Exit empties. The pause
 * presenter borrows the timer's menu view, so the timer has to be built before it.
 */
#include "game/features/scenes/AdventureScreens.h"

#include "framework/ui/TransitionMap.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/core/MapSelectionMemory.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/scenes/BattleLootScreens.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/SceneViewBuilder.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {

// ---- the scene presenter

void AdventureScenePresenter::Initialize(AdventureStage& stage) {
    using Tallowpine::UI::TransitionMap;
    // Stays disabled for the length of the battle; OnWin and OnLose each enable it again.
    TransitionMap::Disable();
    // The cast to a reference throws std::bad_cast when the stage is not also a GameplayScene, so
    // this presenter can serve only stages that are both.
    auto& gameplay = dynamic_cast<GameplayScene&>(stage);
    Host::Transform& root = transform();
    _characterBar = std::make_shared<CharacterBarPresenter>(*this, root, gameplay.LocalPlayerRef());
    _controlView = std::make_shared<Controls::ControlViewPresenter>(*this, root, gameplay.LocalPlayerRef());
    _timer = std::make_shared<TimerViewPresenter>(*this, root, stage.NumberOfWaves());
    _combo = std::make_shared<Combat::ComboPresenter>(*this, root, gameplay.LocalPlayer());
    const std::shared_ptr<const AdventureSceneHooks>& hooks = stage.SceneHooks();
    // The second shared_ptr uses the aliasing constructor: it points at the menu member but shares
    // ownership of the whole hooks object, so the hooks live as long as the pause presenter holds
    // it. The timer is passed as a plain reference and must outlive the pause presenter.
    _pause = std::make_shared<AdventurePausePresenter>(
        *this, root, *_timer.get(), std::shared_ptr<const BattleMenuHooks>(hooks, &hooks->menu));
    const AdventureSceneServices services = stage.StageServices();
    _autoControl = std::make_shared<Controls::AutoControlPresenter>(*this, root, services.autoPlayRights,
                                                                    gameplay.LocalPlayerRef(), services.hub);
    // Needs _controlView, which is why the control view is created earlier.
    _autoControl->ControlPad = _controlView;
    _autoControl->GiveTreeTheHub = services.giveTreeTheHub;
    _boosterBuff =
        std::make_shared<BoosterBuffPresenter>(*this, root, services.dropIcons, services.boosterDatabase);
    _boss = std::make_shared<BossViewPresenter>(*this, root);
    _damageOverlay = std::make_shared<DamageOverlayPresenter>(*this, root);
    _settings = hooks->makeSettings(*this, root);
    // Player data is optional, so the progression address is taken only when the data exists;
    // otherwise the screen receives null. The loot bag and the weapon mastery are passed as
    // functions instead of values.
    _victory = std::make_shared<AdventureVictoryPresenter>(
        *this, root, hooks, services.memory, services.playerData,
        services.playerData ? &services.playerData->AdventureProgression : nullptr, services.stageLookup,
        [hero = gameplay.LocalPlayerRef()]() -> Items::LootBag* {
            // The hero is resolved each time the screen asks, not when it is built, and the answer
            // is null if there is no handle or no actor behind it.
            Character::PlayerActor* player = hero ? hero->Get() : nullptr;
            return player ? player->LootBag().get() : nullptr;
        },
        [hero = gameplay.LocalPlayerRef()]() -> std::shared_ptr<Progression::WeaponMasteryRuntime> {
            Character::PlayerActor* player = hero ? hero->Get() : nullptr;
            return player ? static_cast<const std::shared_ptr<Progression::WeaponMasteryRuntime>&>(player->Mastery) : nullptr;
        });
    _defeat = std::make_shared<AdventureLosePresenter>(
        *this, root, hooks, services.playerData ? &services.playerData->AdventureProgression : nullptr,
        services.playerData, services.tutorialSave);
    // Without a dialog manager this presenter stays null, hence the check before it is registered
    // below.
    if (services.dialogManager)
        _pickupNotification = std::make_shared<PickupNotificationPresenter>(
            *this, root, *services.dialogManager, services.dropIcons);

    if (_pickupNotification.get()) AddViewPresenter(_pickupNotification);
    if (_settings.get()) AddViewPresenter(_settings);
    AddViewPresenter(_combo);
    AddViewPresenter(_characterBar);
    AddViewPresenter(_controlView);
    AddViewPresenter(_timer);
    AddViewPresenter(_victory);
    AddViewPresenter(_defeat);
    AddViewPresenter(_boosterBuff);
    AddViewPresenter(_pause);
    AddViewPresenter(_autoControl);
    AddViewPresenter(_boss);
    AddViewPresenter(_damageOverlay);
    // Replay opens the stage detail of the stage being played.
    _pause->ShowStageDetail = [this, hooks] {
        // The stage is looked up when Replay is pressed. A null controller, a controller of
        // another kind or a stage without level data all lead to no dialog. The captured hooks are
        // a shared_ptr copy, so they stay alive with this function.
        const auto* playing = dynamic_cast<AdventureStage*>(SceneControllerBase());
        if (const AdventureLevelData* level = playing ? playing->LevelData() : nullptr)
            hooks->showStageDetail(level->Difficulty, level->MapId, level->StageId);
    };
    // Held weakly, so the stored callback does not prolong the screen's life and does nothing once
    // the screen is gone. The result is handed over before the screen is shown.
    _showVictory = [victory = std::weak_ptr<AdventureVictoryPresenter>(_victory)](int stars, float seconds) {
        if (auto screen = victory.lock()) {
            screen->OnWin(stars, seconds);
            screen->Show();
        }
    };
    // The weak pointer matters most here, because OnLose runs a copy of this callback after a
    // delay, when the screen may already have been destroyed.
    _showRevive = [defeat = std::weak_ptr<AdventureLosePresenter>(_defeat)] {
        if (auto screen = defeat.lock()) screen->ShowRessurection();
    };

    // Only the HUD that belongs to normal play is shown from the start. The boss panel, pause
    // menu, settings and result screens are registered but wait for their own moment.
    _characterBar->Show();
    _timer->Show();
    _controlView->Show();
    _boosterBuff->Show();
    _autoControl->Show();
    _combo->Show();
    _damageOverlay->Show();
    stage.SetAutoControl(_autoControl);
}

// Static, so it needs no presenter instance, only the UI root. Settings and pickup notices have no
// builder call here.
void AdventureScenePresenter::BuildViews(Host::Transform& uiRoot) {
    namespace views = SceneViewBuilder;
    views::CharacterBar(uiRoot);
    views::Control(uiRoot);
    views::Timer(uiRoot);
    views::Combo(uiRoot);
    views::PauseMenu(uiRoot);
    views::AutoControl(uiRoot);
    views::BoosterBuff(uiRoot);
    views::Boss(uiRoot);
    views::DamageOverlay(uiRoot);
    views::AdventureVictory(uiRoot);
    views::AdventureLose(uiRoot);
}

void AdventureScenePresenter::Show() {
    BaseScenePresenterOf::Show();
    // Without a timer, as before Initialize has run, there is no stage or wave text to fill in.
    if (!_timer.get()) return;
    if (auto* controller = SceneControllerBase())
        if (auto* stage = dynamic_cast<AdventureStage*>(controller); stage && stage->LevelData()) {
            const AdventureLevelData& row = *stage->LevelData();
            _timer->SetStageText(stage->StageDifficulty(), row.MapId, row.StageId);
        }
    // Runs even when the stage has no level data, so the wave text starts from 0 until OnNextWave
    // sets another number.
    _timer->SetWaveText(0);
}

void AdventureScenePresenter::ShowCoreUI() {
    // The boss panel returns only if a boss was being presented; a revive before the boss must not
    // bring up an empty panel.
    if (_boss.get() && _boss->IsShowingBoss()) _boss->Show();
    // The casts give the list a single element type. Casting a null pointer to its base keeps it
    // null, so the check in the loop still covers children that were not built.
    for (Tallowpine::UI::BaseViewPresenter* presenter : {static_cast<Tallowpine::UI::BaseViewPresenter*>(_controlView.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_characterBar.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_timer.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_autoControl.get())})
        if (presenter) presenter->Show();
}

// Hides only children that exist and are showing. The damage overlay is not in the list and keeps
// its state.
void AdventureScenePresenter::HideBattleUI() {
    for (Tallowpine::UI::BaseViewPresenter* presenter : {static_cast<Tallowpine::UI::BaseViewPresenter*>(_boss.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_controlView.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_characterBar.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_timer.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_autoControl.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_combo.get()),
                                  static_cast<Tallowpine::UI::BaseViewPresenter*>(_boosterBuff.get())})
        if (presenter && presenter->IsShowing()) presenter->Hide();
}

// Call it after Initialize, which assigns both callbacks itself and would overwrite these. An
// empty function is accepted and means that no screen appears.
void AdventureScenePresenter::SetResultScreens(std::function<void(int, float)> showVictory,
                                               std::function<void()> showRevive) {
    _showVictory = std::move(showVictory);
    _showRevive = std::move(showRevive);
}

// Leaves the HUD alone, unlike OnLose; a caller that wants it gone calls HideBattleUI itself.
void AdventureScenePresenter::OnWin(int starNumber, float battleTimeSecs) {
    if (_showVictory) _showVictory(starNumber, battleTimeSecs);
    Tallowpine::UI::TransitionMap::Enable();
}

void AdventureScenePresenter::OnLose(float battleTimeSecs) {
    (void)battleTimeSecs;
    HideBattleUI();
    // Not bound to a scene object: the offer comes even while the scene's own calls are cancelled.
    const std::function<void()>& offer = _showRevive;
    // The delayed call owns this copy and does not capture the presenter, so a later Exit or
    // SetResultScreens does not change an offer already scheduled.
    std::function<void()> showRevive = offer;
    Host::Tweens::DelayedCall(ReviveOfferDelay, [showRevive] {
        if (showRevive) showRevive();
    });
    // Happens at once, not after the 2.5 seconds that the offer waits.
    Tallowpine::UI::TransitionMap::Enable();
}

void AdventureScenePresenter::PrepareVictory() {
    if (_victory.get()) _victory->PreloadAds();
}

void AdventureScenePresenter::PrepareDefeat() {
    if (_defeat.get()) _defeat->PreloadAds();
}

void AdventureScenePresenter::OnNextWave(int currentWave) {
    if (_timer.get()) _timer->SetWaveText(currentWave);
}
void AdventureScenePresenter::UpdateTimer(float time) {
    if (_timer.get()) _timer->OnUpdateTimer(time);
}
void AdventureScenePresenter::ShowLetGoText() {
    if (_timer.get()) _timer->ShowLetGoText();
}
void AdventureScenePresenter::HideLetGoText() {
    if (_timer.get()) _timer->HideLetGoText();
}
// The health object is passed on by reference; ownership stays with the caller.
void AdventureScenePresenter::ShowBossUI(Character::IHealth& bossHealth, const std::string& bossName) {
    if (!_boss.get()) return;
    _boss->Show();
    _boss->ShowBossHealth(bossHealth, bossName);
}
// Uses the same panel as the boss health, so the panel is shown first; its view may still be null
// and is checked.
void AdventureScenePresenter::ShowWarningText() {
    if (!_boss.get()) return;
    _boss->Show();
    if (Stages::BossView* view = _boss->View()) view->ShowWarning();
}

// Borrows the timer's localization and falls back to the key itself when there is no timer.
std::string AdventureScenePresenter::LocalizedText(const std::string& key) const {
    return _timer.get() ? _timer->GetLocalizedString(key) : key;
}

void AdventureScenePresenter::Exit() {
    BaseScenePresenterOf::Exit();
    // From here on OnWin and OnLose find no callback to run.
    _showVictory = std::function<void(int, float)>();
    _showRevive = std::function<void()>();
}

// ---- the pause menu's actions

AdventurePausePresenter::AdventurePausePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                                 Host::Transform& transform, TimerViewPresenter& timer,
                                                 std::shared_ptr<const BattleMenuHooks> menu)
    : BaseViewPresenter(scenePresenter, transform), _timer(timer), _menu(std::move(menu)) {}

void AdventurePausePresenter::AddViews() {
    // The menu buttons call through these public members at click time, so replacing one later
    // changes what its button does. They are set even when the timer has no menu view.
    Continue = [this] { OnContinue(); };
    Home = [this] { OnMenuButton(); };
    Reset = [this] { Replay(); };
    PauseMenuView* menu = _timer.PauseMenu();
    if (!menu) return;
    if (auto* button = menu->continueButton.get())
        KeepListener(button->onClick.AddListener([this] {
            // Calling an empty std::function throws, so a cleared action has to be skipped.
            if (Continue) Continue();
        }));
    if (auto* button = menu->homeButton.get())
        KeepListener(button->onClick.AddListener([this] {
            if (Home) Home();
        }));
    if (auto* button = menu->replayButton.get())
        KeepListener(button->onClick.AddListener([this] {
            if (Reset) Reset();
        }));
    if (auto* button = menu->closeButton.get())
        KeepListener(button->onClick.AddListener([this] { ClosePauseMenu(); }));
}

void AdventurePausePresenter::OnContinue() {
    // Sets normal speed outright instead of restoring an earlier value, and does so even if the
    // menu view is missing.
    Host::Time::setTimeScale(1.f);
    if (PauseMenuView* menu = _timer.PauseMenu()) menu->Hide();
}

// Calls OnContinue directly, so replacing the Continue member does not affect the close button.
void AdventurePausePresenter::ClosePauseMenu() {
    Hide();
    OnContinue();
}

// Relies on the hook that Initialize fills. The time scale and the pause menu are left as they
// are.
void AdventurePausePresenter::Replay() {
    ShowStageDetail();
}

// Nothing is abandoned until the player confirms. The answer captures the shared hooks instead of
// this presenter, so it can still run if the presenter has been destroyed while the dialog was
// open.
void AdventurePausePresenter::OnMenuButton() {
    _menu->showYesNo(GetLocalizedString("Noti_AdventureRetreatWarning"), GetLocalizedString("OK"),
                     GetLocalizedString("Cancel"),
                     [menu = _menu] { menu->goToMenu(AdventureMenuRoad::WorldMap); });
}

}  // namespace Framework::Stages

// Only the scene presenter is registered here; Initialize constructs the pause presenter directly.
HOST_REGISTER_TYPE(Framework::Stages::AdventureScenePresenter, Tallowpine::UI::BaseScenePresenter);
