#pragma once
// The arena battle's screens: both fighters' bars, the controls, the timer with its pause menu
// (continue, or withdraw as a loss), the combo counter over the opponent and the result screen.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/arena/ArenaSceneHooks.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Arena {
struct ArenaBattleData;
}
namespace Framework {
class DamageOverlayPresenter;
}
namespace Framework::Controls {
class ControlViewPresenter;
}
namespace Framework::Combat {
class ComboPresenter;
}

namespace Framework::Stages {

class ArenaStage;
class ArenaResultPresenter;
class TimerViewPresenter;

// The opponent's health and charge bar: the same widgets as the hero's own bar.
class OpponentBarView : public CharacterBarView {};

class OpponentBarPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    OpponentBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                         std::shared_ptr<Character::PlayerActorReference> player, Character::ChargeMeterControllerPtr chargeMeter,
                         std::shared_ptr<const PlayerGameplayData> loadout);

    Character::PlayerActor* Player() const { return _playerRef ? _playerRef->Get() : nullptr; }
    OpponentBarView* View() const { return _view; }
    void OnActiveCharge(ChargeNode& node);
    void OnDeactiveCharge(ChargeNode& node);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    std::shared_ptr<Character::PlayerActorReference> _playerRef;
    Character::ChargeMeterControllerPtr _chargeMeterController;
    std::shared_ptr<const PlayerGameplayData> _playerGameplayData;
    OpponentBarView* _view = nullptr;
    Host::EventSubscription _activeCharge, _deactiveCharge;
};

// The pause menu of the timer view: continue, or leave the fight as a loss after a warning.
class ArenaPausePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    ArenaPausePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                        TimerViewPresenter& timer, std::shared_ptr<const ArenaSceneHooks> hooks,
                        std::function<void()> onWithDrawBattle);

    void OnContinute();
    void OnMenuButton() { ShowExitWarning(); }
    // Yes withdraws; when the warning cannot show, the player goes home and nothing is sent.
    void ShowExitWarning();
    void GoBackToMenuScene();
    void OnWithDrawBattle();
    void OnOpenSettings();

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    TimerViewPresenter& _timer;
    std::shared_ptr<const ArenaSceneHooks> _hooks;
    std::function<void()> _onWithDrawBattle;
};

class ArenaScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<ArenaStage> {
public:
    static constexpr float LoseScreenDelay = 3.f;
    static constexpr int TimerWaveCount = 3;

    ArenaScenePresenter() = default;
    ArenaScenePresenter(const ArenaScenePresenter&) = default;

    void UpdateTimer(float remainingTime);
    // The result screen fills itself and sends the outcome, still hidden.
    void StartShowBattleResultSequence(const Arena::ArenaBattleData& battleData, bool isWin);
    void SetBattleTime(float battleTimeSecs);
    void OnWin(float battleTimeSecs);
    void OnLose(float battleTimeSecs);

    CharacterBarPresenter* PlayerBar() const { return _characterBar.get(); }
    OpponentBarPresenter* OpponentBar() const { return _opponentBar.get(); }
    TimerViewPresenter* Timer() const { return _timer.get(); }
    ArenaPausePresenter* Pause() const { return _pause.get(); }
    ArenaResultPresenter* Result() const { return _result.get(); }
    // The settings panel, registered hidden; none when the hub could not build it.
    Tallowpine::UI::BaseViewPresenter* Settings() const { return _settings.get(); }
    Framework::DamageOverlayPresenter* DamageOverlay() const { return _damageOverlay.get(); }
    Controls::ControlViewPresenter* Controls() const { return _controlView.get(); }

    // The views the screens look for under the scene's UI root, each on its own object.
    static void BuildViews(Host::Transform& uiRoot);

protected:
    void Initialize(ArenaStage& stage) override;
    void Exit() override;

private:
    Host::RuntimeOnly<std::shared_ptr<Combat::ComboPresenter>> _combo;
    Host::RuntimeOnly<std::shared_ptr<CharacterBarPresenter>> _characterBar;
    Host::RuntimeOnly<std::shared_ptr<OpponentBarPresenter>> _opponentBar;
    Host::RuntimeOnly<std::shared_ptr<Controls::ControlViewPresenter>> _controlView;
    Host::RuntimeOnly<std::shared_ptr<TimerViewPresenter>> _timer;
    Host::RuntimeOnly<std::shared_ptr<ArenaPausePresenter>> _pause;
    Host::RuntimeOnly<std::shared_ptr<ArenaResultPresenter>> _result;
    Host::RuntimeOnly<std::shared_ptr<Framework::DamageOverlayPresenter>> _damageOverlay;
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> _settings;
};

}  // namespace Framework::Stages
