/*
 * Builds the screens of a tutorial stage and passes the stage's calls on to them. Initialize hands
 * BuildStageScreens a factory for the pause menu; BuildStageScreens creates the presenters,
 * registers them and sets the stage text. After that StartTutorial shows the battle screens and
 * OnWin fills and shows the result. The calls in between go to the timer presenter and do nothing
 * while there is none.
 */
#include "game/features/scenes/TutorialScreens.h"

#include "framework/ui/TransitionMap.h"
#include "game/battle/actors/controls/BattleControls.h"
#include "game/battle/combat/texts/FloatingText.h"
#include "game/core/MapSelectionMemory.h"
#include "game/data/rows/StageRows.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/BattleLootScreens.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/SceneViewBuilder.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "game/features/scenes/TutorialScene.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Stages {

// ---- the scene presenter

void TutorialScenePresenter::BuildViews(Host::Transform& uiRoot) { SceneViewBuilder::BattleHud(uiRoot); }

void TutorialScenePresenter::Initialize(TutorialStage& stage) {
    Tallowpine::UI::TransitionMap::Disable();
    // BuildStageScreens runs this factory after it has set _timer, which is why the factory may
    // dereference it. _pause, _timer and _result are filled once the call returns, so the handlers
    // below must stay after it.
    BuildStageScreens(stage, true, [this] {
        // Home ends the tutorial (below): the pause never retreats to the world map, so it is handed no
        // roads.
        _pause = std::make_shared<AdventurePausePresenter>(*this, transform(), *_timer.get(),
                                                           std::make_shared<const BattleMenuHooks>());
        // The reference unwraps the RuntimeOnly member, so the return converts from a plain
        // shared_ptr to the base type.
        const std::shared_ptr<AdventurePausePresenter>& pause = _pause;
        return std::shared_ptr<Tallowpine::UI::BaseViewPresenter>(pause);
    });
    // Home ends the tutorial as Continue does; there is no stage detail to replay from.
    const std::shared_ptr<TutorialResultPresenter>& resultScreen = _result;
    // The handler holds the result presenter weakly: it does not keep the screen alive, and once
    // the screen is gone a press does nothing.
    _pause->Home = [result = std::weak_ptr<TutorialResultPresenter>(resultScreen)] {
        if (auto screen = result.lock()) screen->OnEndTutorial();
    };
    _pause->Reset = [] {};
    // The menu or its button may be missing; then there is nothing to hide.
    if (PauseMenuView* menu = _timer->PauseMenu())
        if (auto* replay = menu->replayButton.get()) replay->gameObject().SetActive(false);
}

// Creating and registering are separate passes because their orders differ: the pause menu needs a
// finished timer, while the boss view, created late, is registered first.
void TutorialScenePresenter::BuildStageScreens(TutorialStage& stage, bool withInstructions,
                                               const std::function<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>()>& makePause) {
    // The stage must also be a GameplayScene: a cast to a reference throws std::bad_cast when it
    // is not.
    auto& gameplay = dynamic_cast<GameplayScene&>(stage);
    Host::Transform& root = transform();
    const TutorialSceneServices services = stage.StageServices();
    if (withInstructions) _instructions = std::make_shared<FirstTutorialPresenter>(*this, root);
    _characterBar = std::make_shared<CharacterBarPresenter>(*this, root, gameplay.LocalPlayerRef());
    _controlView = std::make_shared<Controls::ControlViewPresenter>(*this, root, gameplay.LocalPlayerRef());
    _timer = std::make_shared<TimerViewPresenter>(*this, root, stage.NumberOfWaves());
    _combo = std::make_shared<Combat::ComboPresenter>(*this, root, gameplay.LocalPlayer());
    // The factory may return null; the menu is then left out of the registration below.
    _pauseMenu = makePause();
    _result = std::make_shared<TutorialResultPresenter>(
        *this, root, services.playerData,
        [hero = gameplay.LocalPlayerRef()]() -> Items::LootBag* {
            // Looked up at each call, so the screen gets the bag of the player there is at that
            // moment, or null without one.
            Character::PlayerActor* player = hero ? hero->Get() : nullptr;
            return player ? player->LootBag().get() : nullptr;
        },
        services.itemSlotFactory, [hooks = stage.SceneHooks()] { hooks->loadMenu(); });
    _boss = std::make_shared<BossViewPresenter>(*this, root);
    _damageOverlay = std::make_shared<DamageOverlayPresenter>(*this, root);

    // The pick-up notices need the hub's dialogs.
    if (services.dialogManager) {
        // The notification gets a raw pointer to the icons, so this member has to keep them alive
        // as long as it is in use.
        _pickupIcons = services.dropIcons;
        _pickupNotification = std::make_shared<PickupNotificationPresenter>(*this, root, *services.dialogManager, _pickupIcons.get());
    }
    AddViewPresenter(_boss);
    AddViewPresenter(_damageOverlay);
    AddViewPresenter(_combo);
    if (_instructions.get()) AddViewPresenter(_instructions);
    AddViewPresenter(_characterBar);
    AddViewPresenter(_controlView);
    AddViewPresenter(_timer);
    if (_pauseMenu.get()) AddViewPresenter(_pauseMenu);
    AddViewPresenter(_result);
    if (_pickupNotification.get()) AddViewPresenter(_pickupNotification);

    // Without a remembered selection that has a level, the timer keeps the text it already had.
    if (services.memory)
        if (const auto selection = services.memory->RetrieveMemory<MapSelectionMemory>())
            if (const auto level = selection->Level())
                _timer->SetStageText(selection->Difficulty, level->MapId, level->StageId);
}

void TutorialScenePresenter::StartTutorial() {
    // The casts give the list one element type. An entry can be null: the instructions are, when
    // the stage was built without them.
    for (Tallowpine::UI::BaseViewPresenter* presenter : {static_cast<Tallowpine::UI::BaseViewPresenter*>(_instructions.get()),
                                             static_cast<Tallowpine::UI::BaseViewPresenter*>(_characterBar.get()),
                                             static_cast<Tallowpine::UI::BaseViewPresenter*>(_timer.get()),
                                             static_cast<Tallowpine::UI::BaseViewPresenter*>(_controlView.get()),
                                             static_cast<Tallowpine::UI::BaseViewPresenter*>(_combo.get())})
        if (presenter) presenter->Show();
}

void TutorialScenePresenter::UpdateTimer(float seconds) {
    if (_timer.get()) _timer->OnUpdateTimer(seconds);
}
void TutorialScenePresenter::ShowLetGoText() {
    if (_timer.get()) _timer->ShowLetGoText();
}
void TutorialScenePresenter::HideLetGoText() {
    if (_timer.get()) _timer->HideLetGoText();
}
void TutorialScenePresenter::OnNextWave(int waveIndex) {
    if (_timer.get()) _timer->SetWaveText(waveIndex);
}

void TutorialScenePresenter::OnWin(int stars, float battleTimeSecs) {
    if (!_result.get()) return;
    // The values go in before Show, so the screen opens with its stars and time already set.
    _result->OnWin(stars, battleTimeSecs);
    _result->Show();
}

}  // namespace Framework::Stages

// The macro stands outside the namespace, hence the full names.
HOST_REGISTER_TYPE(Framework::Stages::TutorialScenePresenter, Tallowpine::UI::BaseScenePresenter);
