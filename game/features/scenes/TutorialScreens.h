#pragma once
// The tutorial scene's screens: the battle HUD, the control instructions shown before the first
// monster comes, and the result screen, whose Continue leads to the menu. Nothing shows until the
// controller calls StartTutorial, 2 s after the scene was entered.

#include <functional>
#include <memory>

#include "framework/ui/BaseScenePresenter.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Controls {
class ControlViewPresenter;
}
namespace Framework::Combat {
class ComboPresenter;
}
namespace Framework::Items {
class IDropIcons;
}

namespace Framework::Stages {

class TutorialStage;
class CharacterBarPresenter;
class TimerViewPresenter;
class BossViewPresenter;
class AdventurePausePresenter;
class FirstTutorialPresenter;
class TutorialResultPresenter;
class PickupNotificationPresenter;
}  // namespace Framework::Stages
namespace Framework {
class DamageOverlayPresenter;
}
namespace Framework::Stages {

class TutorialScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<TutorialStage> {
public:
    TutorialScenePresenter() = default;
    TutorialScenePresenter(const TutorialScenePresenter&) = default;

    // The views the presenters find (the tutorial and try stages share them), in code under the
    // scene's UI root beside its authored screens.
    static void BuildViews(Host::Transform& uiRoot);
    // The instructions, the character bar, the timer, the pad and the combo counter.
    void StartTutorial();
    void UpdateTimer(float seconds);
    void ShowLetGoText();
    void HideLetGoText();
    // The 0-based index of the wave to come.
    void OnNextWave(int waveIndex);
    // The result screen with the stars and the battle time.
    void OnWin(int stars, float battleTimeSecs);

    Controls::ControlViewPresenter* ControlPad() const { return _controlView.get(); }
    TimerViewPresenter* Timer() const { return _timer.get(); }
    BossViewPresenter* BossView() const { return _boss.get(); }
    AdventurePausePresenter* PauseMenu() const { return _pause.get(); }
    FirstTutorialPresenter* Instructions() const { return _instructions.get(); }
    TutorialResultPresenter* Result() const { return _result.get(); }
    DamageOverlayPresenter* DamageOverlay() const { return _damageOverlay.get(); }

protected:
    void Initialize(TutorialStage& stage) override;
    // The screens the tutorial and the try stages share, added in the order the stages want them:
    // boss view, combo, the instructions (when `withInstructions`), character bar, pad, timer, the
    // pause menu `makePause` builds over the timer, result, pick-up notices; then the stage text.
    void BuildStageScreens(TutorialStage& stage, bool withInstructions,
                           const std::function<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>()>& makePause);

    Host::RuntimeOnly<std::shared_ptr<BossViewPresenter>> _boss;
    Host::RuntimeOnly<std::shared_ptr<Combat::ComboPresenter>> _combo;
    Host::RuntimeOnly<std::shared_ptr<FirstTutorialPresenter>> _instructions;
    Host::RuntimeOnly<std::shared_ptr<CharacterBarPresenter>> _characterBar;
    Host::RuntimeOnly<std::shared_ptr<Controls::ControlViewPresenter>> _controlView;
    Host::RuntimeOnly<std::shared_ptr<TimerViewPresenter>> _timer;
    Host::RuntimeOnly<std::shared_ptr<AdventurePausePresenter>> _pause;
    Host::RuntimeOnly<std::shared_ptr<TutorialResultPresenter>> _result;
    Host::RuntimeOnly<std::shared_ptr<PickupNotificationPresenter>> _pickupNotification;
    Host::RuntimeOnly<std::shared_ptr<DamageOverlayPresenter>> _damageOverlay;
    Host::RuntimeOnly<std::shared_ptr<Items::IDropIcons>> _pickupIcons;  // the notices read it
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> _pauseMenu;  // whichever stage built it
};

}  // namespace Framework::Stages
