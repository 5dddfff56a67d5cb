#pragma once
// The fixed part of every battle screen: the character bar (portrait, health, charge nodes), the
// timer (clock, stage and wave texts, the pause button) and the boss and elite health bar. Scene
// presenters build the ones they need; the scene controller drives the boss bar on hits.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ProgressBar.h"
#include "framework/events/Subscription.h"
#include "game/data/rows/RowEnums.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/skeleton/Callbacks.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Host::Skeleton {
class SkeletonGraphic;
}
namespace Framework {
class PlayerGameplayData;
class ChargeNode;
}
namespace Framework::Character {
class Actor;
class IHealth;
class PlayerActor;
class PlayerActorReference;
class ChargeMeterController;
}  // namespace Framework::Character

namespace Framework::Stages {

class PauseMenuView;

// ---- Character bar

class CharacterBarView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::GameObject> _chargeEffect;
    Host::Handle<Host::UI::Image> _characterIcon;
    Host::Handle<Host::UI::TextLabel> _characterLevelText;
    Host::Handle<Host::UI::TextLabel> _characterNameText;
    Host::Handle<Host::UI::Image> _healthBarImg;
    Host::Handle<Host::UI::Image> _chargeBarImg;
    Host::Handle<Host::UI::TextLabel> _healthPercentageText;
    Host::Handle<Host::GameObject> _chargeRoot;
    std::vector<Host::Handle<Host::Transform>> _chargeNodeRoots;
    std::vector<Host::Handle<Host::UI::Image>> _chargeNodes;
    std::vector<Host::Handle<Host::Skeleton::SkeletonGraphic>> _chargeNodeEffects;

    float CurrentHpBarPercentage() const;
    float CurrentChargeBarPercentage() const;
    // The fill and, under it, the whole percent rounded up ("1" for 0.004).
    void SetHealthPercentage(float percentage);
    void SetCharacterLevelText(int level);
    void SetCharacterName(const std::string& name);
    void SetCharacterIcon(const std::string& sprite);
    void SetChargeNodeIcon(int index, const std::string& sprite);
    void SetChargePercentage(float percentage);
    Host::Transform* GetChargeNodeTransform(int index) const;
    void SetActiveChargeNode(int index, bool active);
    // Every charge node starts grey.
    void Show() override;
    static void DeclareFields(Host::TypeBuilder<CharacterBarView>& builder);
};

// What a fighter's bar does each frame and when a charge node lights: the fills ease towards
// the fighter's health and charge; a lit node turns white under its effect.
void EaseCharacterBar(CharacterBarView& view, const Character::PlayerActor& fighter, const Character::ChargeMeterController* meter);
void LightChargeNode(CharacterBarView& view, int index);

class CharacterBarPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    CharacterBarPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform,
                          std::shared_ptr<Character::PlayerActorReference> player);

    Character::PlayerActor* Player() const;
    Character::ChargeMeterController* ChargeMeter() const;
    const PlayerGameplayData* Loadout() const;
    CharacterBarView* View() const { return _view; }

    void OnActiveCharge(ChargeNode& node);
    void OnDeactiveCharge(ChargeNode& node);

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void OnActorDie(Character::Actor* actor);
    std::shared_ptr<Character::PlayerActorReference> _playerRef;
    CharacterBarView* _view = nullptr;
    Host::EventSubscription _activeCharge, _deactiveCharge;
    Tallowpine::EventSystem::Subscription _actorDie;
};

// ---- Timer

class TimerView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Host::UI::Button> _pauseButton;
    Host::Handle<Host::UI::TextLabel> _timerMinuteText;
    Host::Handle<Host::UI::TextLabel> _timerSecondText;
    Host::Handle<Host::Skeleton::SkeletonGraphic> _letGoText;
    Host::Handle<Host::UI::TextLabel> _stageText;
    Host::Handle<Host::UI::TextLabel> _waveText;
    Host::RuntimeOnly<bool> isWinLose;
    Host::Handle<Host::UI::TextLabel> _modeText;

    Host::ListenerToken SetPauseButtonCallback(std::function<void()> pause, std::function<void()> onContinue);
    // Whole seconds, truncated; a negative time leaves the texts as they were.
    void SetTimer(float remainingSecs);
    // From now on neither the back key nor leaving the app touches the pause menu.
    void OnWinLose() { isWinLose = true; }
    void SetLetGoTextVisibility(bool visible);
    void SetStageText(const std::string& text);
    void SetWaveText(const std::string& text);
    void SetModeText(const std::string& text);
    static void DeclareFields(Host::TypeBuilder<TimerView>& builder);

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    Host::RuntimeOnly<std::function<void()>> _callbackContinue;
};

class TimerViewPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    TimerViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform, int numberOfWaves);

    TimerView* View() const { return _timerView; }
    PauseMenuView* PauseMenu() const { return _pauseMenu; }
    void OnUpdateTimer(float seconds);
    void SetWaveText(int wave);
    void SetStageText(Data::Difficulty difficulty, int mapId, int stageId);
    void SetStageText(const std::string& text);
    void SetModeText(const std::string& text);
    void ShowLetGoText();
    void HideLetGoText();
    void OnWinLose();
    // Opens a closed pause menu (the time stops) and closes an open one.
    void ShowAndHidePause();
    // Opens the pause menu unless it already shows.
    void OnOpenPauseMenu();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    void OpenPauseMenu();
    int _numberOfWaves;
    TimerView* _timerView = nullptr;
    PauseMenuView* _pauseMenu = nullptr;
};

// ---- Boss view

class BossView : public Tallowpine::UI::BaseView {
public:
    std::string _warningSound;
    Host::Handle<Tallowpine::UI::ProgressBarTMP> _hpBar;
    Host::Handle<Host::UI::RichText> _bossName;
    Host::Handle<Host::Skeleton::SkeletonGraphic> _warningGraphic;
    float _warningDuration = 2.f;

    void SetHpPercentage(float percentage);
    void TweenHpPercentage(float current, float max);
    void SetBossName(const std::string& name);
    void SetActiveBossName(bool active);
    // The sound, and the graphic's "start" once; "start" ends into a looping "idle" until the
    // warning's time is up, then "end" once, after which the graphic goes away.
    void ShowWarning();
    void EndWarning();
    // The warning graphic finished an animation of that name.
    void OnWarningComplete(std::string_view animation);
    static void DeclareFields(Host::TypeBuilder<BossView>& builder);

    void Initialize() override;

protected:
    void OnDestroy() override;

private:
    void PlayWarning(std::string_view animation, bool loop);
    Host::RuntimeOnly<Host::Tween> _warningCall;
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> _completeListener;
};

// One bar for the boss, or for the elite monster hit last; once a boss shows, no elite replaces it.
class BossViewPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    BossViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& transform);
    ~BossViewPresenter() override { _hideCall.Kill(); }

    BossView* View() const { return _bossView; }
    // A health on a pooled monster is watched only while that monster lives the life it was
    // given in: one pooled away mid-watch reads as no health, never another monster's.
    void ShowBossHealth(Character::IHealth& bossHealth, const std::string& bossName);
    void ShowEliteHealth(Character::IHealth& bossHealth, const std::string& bossName);
    void TryShowEliteHealth(Character::Actor* actor);
    std::string Localize(Framework::MonsterRarity rarity) const;

    bool IsShowingBoss() const { return _isShowingBoss; }
    Character::Actor* TargetActor() const;
    Character::IHealth* WatchedHealth() const;

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;
    void OnExecute() override;

private:
    void Watch(Character::IHealth& health, const std::string& name);
    void StopWatching();
    std::string _bossName;
    Character::IHealth* _bossHealth = nullptr;
    // The component behind _bossHealth, when it is one; _bossHealth counts only while it lives.
    Host::LifeHandle<Host::Component> _healthOwner;
    Host::Tween _hideCall;
    BossView* _bossView = nullptr;
    bool _isShowingBoss = false;
    Host::LifeHandle<Character::Actor> _targetActor;
};

}  // namespace Framework::Stages
