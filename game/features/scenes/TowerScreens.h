#pragma once
// The tower battle's screens: the battle HUD of every battle (boss bar, character bar, controls,
// combo) with the tower's own floor and countdown bar and its pause menu, the victory screen that
// grants the floor's reward and offers the next floor, and the lose screen that offers a retry.

#include <memory>
#include <string>

#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Host::UI {
class Button;
class Image;
class TextLabel;
}  // namespace Host::UI
namespace Framework {
class GeneralItemIconSlot;
class GeneralItemIconSlotHandler;
class DamageOverlayPresenter;
class LootHandler;
class TowerDatabase;
}  // namespace Framework
namespace Framework::Character {
class IHealth;
}
namespace Framework::Controls {
class ControlViewPresenter;
}
namespace Framework::Combat {
class ComboPresenter;
}

namespace Framework::Stages {

struct TowerSceneHooks;
class TowerStage;
class TowerProgression;
class BossViewPresenter;
class CharacterBarPresenter;
class FloorDetailPresenter;
class PauseMenuView;

// The tower HUD's bar: the floor and the countdown.
class FloorProgressView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Image> progressImage;
    Host::Handle<Host::UI::TextLabel> floorText;
    Host::Handle<Host::UI::Button> pauseButton;
    Host::Handle<Host::UI::TextLabel> minutesText;
    Host::Handle<Host::UI::TextLabel> secondsText;

    // Whole seconds left as minutes and two-digit seconds; a negative count changes nothing.
    void SetTimer(float seconds);
    void SetFloorNumber(int number);
    void SetProgress(float fraction);
    std::string TimerText() const;  // "3:00"
    std::string FloorText() const;

    static void DeclareFields(Host::TypeBuilder<FloorProgressView>& builder);
};

// The tower HUD: the floor bar, and the pause menu with continue, home and replay.
class TowerProgressPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    TowerProgressPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                           std::shared_ptr<const TowerSceneHooks> hooks, const TowerProgression* progression);

    FloorProgressView* View() const { return _view; }
    PauseMenuView* PauseMenu() const { return _pauseMenu; }
    void OpenPauseMenu();
    void OnContinue();
    // To the menu's main page: no tower marker.
    void OnHome();
    // The same floor again: its memory stays.
    void OnReplay();

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    std::shared_ptr<const TowerSceneHooks> _hooks;
    const TowerProgression* _progression;
    FloorProgressView* _view = nullptr;
    PauseMenuView* _pauseMenu = nullptr;
};

class TowerVictoryView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> exitButton;
    Host::Handle<Host::UI::Button> nextFloorButton;
    Host::Handle<Host::UI::TextLabel> battleTimeText;
    Host::Handle<GeneralItemIconSlot> rewardSlot;

    void SetActiveNextFloor(bool active);
    bool IsNextFloorShown() const;
    static void DeclareFields(Host::TypeBuilder<TowerVictoryView>& builder);
};

class TowerVictoryPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    TowerVictoryPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                          std::shared_ptr<const TowerSceneHooks> hooks,
                          std::shared_ptr<FloorDetailPresenter> floorDetail,
                          const TowerDatabase* towerDatabase, const TowerProgression* progression,
                          const LootHandler* lootHandler, const GeneralItemIconSlotHandler* iconSlotHandler);

    // "2m 5s" for 125.7 seconds.
    static std::string BattleTimeText(float seconds);
    void SetBattleTime(float seconds);
    void OnExitButton();
    void OnNextFloor();
    TowerVictoryView* View() const { return _view; }
    bool RewardGranted() const { return _rewardGranted; }

protected:
    void AddViews() override;
    void AddChildren() override;
    void OnShow() override;

private:
    std::shared_ptr<const TowerSceneHooks> _hooks;
    std::shared_ptr<FloorDetailPresenter> _floorDetail;
    const TowerDatabase* _towerDatabase;
    const TowerProgression* _progression;
    const LootHandler* _lootHandler;
    const GeneralItemIconSlotHandler* _iconSlotHandler;
    TowerVictoryView* _view = nullptr;
    bool _rewardGranted = false;
};

class TowerLoseView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> retryButton;
    Host::Handle<Host::UI::Button> exitButton;
    static void DeclareFields(Host::TypeBuilder<TowerLoseView>& builder);
};

class TowerLosePresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    TowerLosePresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                       std::shared_ptr<const TowerSceneHooks> hooks,
                       std::shared_ptr<FloorDetailPresenter> floorDetail);
    void OnExitButton();
    void OnRetry();
    TowerLoseView* View() const { return _view; }

protected:
    void AddViews() override;
    void AddChildren() override {}

private:
    std::shared_ptr<const TowerSceneHooks> _hooks;
    std::shared_ptr<FloorDetailPresenter> _floorDetail;
    TowerLoseView* _view = nullptr;
};

class TowerScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<TowerStage> {
public:
    static constexpr float LoseScreenDelay = 3.f;

    TowerScenePresenter() = default;
    TowerScenePresenter(const TowerScenePresenter&) = default;

    // The HUD, with the countdown as it stands.
    void Show() override;
    void UpdateTimer(float seconds);
    void ShowBossUI(Character::IHealth& bossHealth, const std::string& bossName);
    void OnWin(float seconds);
    void OnLose();
    std::string LocalizedText(const std::string& key) const;

    BossViewPresenter* BossView() const { return _boss.get(); }
    TowerProgressPresenter* TowerProgress() const { return _towerProgress.get(); }
    TowerVictoryPresenter* Victory() const { return _victory.get(); }
    TowerLosePresenter* Lose() const { return _lose.get(); }
    FloorDetailPresenter* FloorDetail() const { return _floorDetail.get(); }
    DamageOverlayPresenter* DamageOverlay() const { return _damageOverlay.get(); }
    // The settings panel, registered hidden; none when the hub could not build it.
    Tallowpine::UI::BaseViewPresenter* Settings() const { return _settings.get(); }

    // The views the screens look for under the scene's UI root, each on its own object.
    static void BuildViews(Host::Transform& uiRoot);

protected:
    void Initialize(TowerStage& stage) override;
    void Exit() override;

private:
    Host::RuntimeOnly<std::shared_ptr<BossViewPresenter>> _boss;
    Host::RuntimeOnly<std::shared_ptr<CharacterBarPresenter>> _characterBar;
    Host::RuntimeOnly<std::shared_ptr<Controls::ControlViewPresenter>> _controlView;
    Host::RuntimeOnly<std::shared_ptr<TowerProgressPresenter>> _towerProgress;
    Host::RuntimeOnly<std::shared_ptr<Combat::ComboPresenter>> _combo;
    Host::RuntimeOnly<std::shared_ptr<FloorDetailPresenter>> _floorDetail;
    Host::RuntimeOnly<std::shared_ptr<TowerVictoryPresenter>> _victory;
    Host::RuntimeOnly<std::shared_ptr<TowerLosePresenter>> _lose;
    Host::RuntimeOnly<std::shared_ptr<Tallowpine::UI::BaseViewPresenter>> _settings;
    Host::RuntimeOnly<std::shared_ptr<DamageOverlayPresenter>> _damageOverlay;
};

}  // namespace Framework::Stages
