#pragma once
// The battle's on-screen controls: the pad (touches become pad events on the event bus, which the
// hero's PlayerInput turns into control codes; cooldowns of the watched states shown on their
// buttons) and the auto-fight toggle, which hands the hero to its behaviour tree when the VIP rank
// or a free pass of the stage allows it and remembers the choice in the preference "AutoPlay".

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/battle/actors/controls/PadWidgets.h"
#include "game/core/AutoPlayRights.h"
#include "game/core/Hook.h"
#include "game/core/HubRef.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Pointer.h"

namespace Host::Skeleton {
class SkeletonAnimation;
}
namespace Tallowpine::StateMachine {
class StateInterface;
}
namespace Framework::Character {
class BehaviourTreeInput;
class PlayerActor;
class PlayerActorReference;
}  // namespace Framework::Character

namespace Framework::Controls {

using PlayerRefPtr = std::shared_ptr<Character::PlayerActorReference>;

namespace PadEvents {
inline constexpr const char* MovieMode = "SetActiveMovieMode";  // bool: a scripted scene runs
inline constexpr const char* AutoPlayKey = "AutoPlay";          // preference: 0 auto, 1 manual
}  // namespace PadEvents

class ControlView : public Tallowpine::UI::BaseView {
public:
    ControlView() = default;

    Host::Handle<Host::GameObject> _cooldownEndEffect;
    Host::Handle<HybirdJoystick> _joystick;
    Host::Handle<SkillButtonView> _jump;
    Host::Handle<SkillButtonView> _dash;
    Host::Handle<SkillButtonView> _switchWeapon;
    std::array<Host::Handle<SkillButtonView>, 4> _skills;
    Host::Handle<HoldEventTrigger> _holdEventTrigger;

    SkillButtonView* Skill1() const { return _skills[0].get(); }
    SkillButtonView* Skill2() const { return _skills[1].get(); }
    SkillButtonView* Skill3() const { return _skills[2].get(); }
    SkillButtonView* SkillUltimate() const { return _skills[3].get(); }
    SkillButtonView* Jump() const { return _jump.get(); }
    SkillButtonView* Dash() const { return _dash.get(); }
    SkillButtonView* SwitchWeapon() const { return _switchWeapon.get(); }

    void SetJoystickStartCallback(std::function<void()> callback);
    void SetJoystickEndCallback(std::function<void()> callback);
    void SetJoystickMoveCallback(std::function<void(Host::Vector2)> callback);
    void SetAttackCallback(std::function<void()> callback);
    void SetHoldAttackCallback(std::function<void()> callback);
    void SetUnholdAttackCallback(std::function<void()> callback);
    void SetJumpCallback(std::function<void()> callback);
    void SetDashCallback(std::function<void()> callback);
    void SetSkillCallback(int index, std::function<void()> callback);
    void SetSwitchWeaponCallback(std::function<void()> callback);
    void SetActiveSwitchWeapon(bool active);

private:
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _callbacks;
};

class ControlViewPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    ControlViewPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root, PlayerRefPtr playerRef);

    ControlView* View() const { return _controlView.get(); }
    // Clears the watched pairs and watches the hero's skill, dash and switch states anew.
    void ResetView();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnExecute() override;

private:
    struct Watched {
        Host::Handle<SkillButtonView> button;
        Tallowpine::StateMachine::StateInterface* state = nullptr;
        Host::Handle<Host::Component> stateComponent;  // when the state is a component
        bool isComponent = false;
    };
    void Watch(SkillButtonView* button, Tallowpine::StateMachine::StateInterface* state);
    // Step 2 of the reset: the skill-slot, dash and switch states of the hero.
    void WatchHeroStates(Character::PlayerActor* hero);
    static void ShowCooldown(SkillButtonView& button, Tallowpine::StateMachine::StateInterface& state);
    void OnMovieMode(bool active);

    PlayerRefPtr _playerRef;
    Host::Handle<ControlView> _controlView;
    std::vector<Watched> _skillButtons;
    Tallowpine::EventSystem::Subscription _movieModeListener;
};

class AutoControlView : public Tallowpine::UI::BaseView, public Host::UI::IPointerClickHandler {
public:
    Host::Handle<Host::Skeleton::SkeletonAnimation> autoGraphic;
    bool toggle = false;
    std::function<void(bool)> OnToggle;

    void SetGraphicOn();
    void SetGraphicOff();
    // A tap flips the toggle and reports its new value.
    void OnPointerClick(const Host::UI::PointerEventData& data) override;
};

class AutoControlPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    // `autoPlayRights` (the VIP rank) may go; the toggle then offers no auto play of its own.
    AutoControlPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter, Host::Transform& root,
                         std::weak_ptr<const IAutoPlayRights> autoPlayRights, PlayerRefPtr playerRef,
                         HubRef hub);

    // Hands the hub to the hero's tree as the bot takes over; a scene without the hub leaves it out.
    OptionalHook<void(Character::BehaviourTreeInput&)> GiveTreeTheHub{"GiveTreeTheHub",
                                                                      [](Character::BehaviourTreeInput&) {}};
    bool FreePass = false;
    // The pad to hide while the tree plays (the scene presenters hand it over).
    std::weak_ptr<ControlViewPresenter> ControlPad;

    // With a VIP right or a free pass: the preference says auto (0; absent reads manual).
    bool IsAutoPlay() const;
    // Stores 0 for true, 1 for false, whatever the VIP level.
    void SetIsAutoPlay(bool autoPlay);
    void RefreshControl();
    void OpenFreeAutoFight();
    void SwitchToAIControl();
    void SwitchToManualControl();
    AutoControlView* View() const { return _autoControlView.get(); }

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;

private:
    bool CanAutoPlay() const;
    bool OverrideAutoPlayMode() const;
    void ShowPad(bool shown);
    void OnMovieMode(bool active);

    std::weak_ptr<const IAutoPlayRights> _autoPlayRights;
    PlayerRefPtr _playerRef;
    HubRef _hub;
    Host::Handle<AutoControlView> _autoControlView;
    Tallowpine::EventSystem::Subscription _movieModeListener;
};

}  // namespace Framework::Controls
