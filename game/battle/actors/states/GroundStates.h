#pragma once
// The hero on the ground: its entrance, standing, running, the turn in mid-run, the way back from
// an attack to standing or running, the holder of the weapon switch's cooldown, and a state of any
// actor that only fires an event. Animation names are logical names the animation engine resolves.

#include <string>

#include "framework/state_machine/State.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"
#include "host/tween/Tween.h"

namespace Host {
class GameObject;
template <class T> class TypeBuilder;
namespace Skeleton {
struct EventData;
}
}  // namespace Host

namespace Framework::Character {

class IdleState : public BaseCharacterState {
public:
    void Enter() override;
    void Execute() override;
    void Exit() override;
};

class MoveState : public BaseCharacterState {
public:
    void SetSound(std::string sound) { _footStepSound = std::move(sound); }
    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<MoveState>& builder);

protected:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;

private:
    std::string _footStepSound;
    const Host::Skeleton::EventData* _footstepEventData = nullptr;
};

class QuickTurnState : public BaseCharacterState {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;

protected:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;

private:
    const Host::Skeleton::EventData* _moveEventData = nullptr;
    int _tweenId = 0;
};

// The entrance: plays "start" and stands 0.7 s after it began; every control is ignored meanwhile.
class CharacterStartState : public BaseCharacterState {
public:
    static constexpr float kToIdleDelay = 0.7f;

    void SetSound(std::string sound) { _startSound = std::move(sound); }
    void Enter() override;
    void Execute() override;
    // Cancels the pending stand: a hero that left its entrance (it died) is not pulled to idle.
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<CharacterStartState>& builder);

protected:
    void OnDestroy() override;

private:
    std::string _startSound;
    bool _end = false;
    Host::TweenId _toIdleCall = 0;
};

class SheathWeaponToIdleState : public BaseCharacterState {
public:
    void Enter() override;
    void Execute() override;
    void Exit() override;
};

class SheathWeaponToRunState : public BaseCharacterState {
public:
    void Enter() override;
    void Execute() override;
    void Exit() override;
};

// Never current: it holds the weapon switch's cooldown and effect.
class SwitchWeaponState : public BaseSkillState {
public:
    Host::Handle<Host::GameObject> effPrefab;

    void InitializeStateMachine() override;
    void RestartCooldown() { StartCooldowning(); }
    // The switch effect, from its pool, under the hero's graphic.
    void SpawnEffect();
    void SetUpgradeValue(float) override {}
    void RemapHandles(const Host::HandleRemap& remap) override;
};

// Any actor: fires its event when entered.
class EventState : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    // Wired in code; a copy starts with no listeners.
    struct EnterEvent : Host::MulticastEvent<> {
        EnterEvent() = default;
        EnterEvent(const EnterEvent&) : Host::MulticastEvent<>() {}
        EnterEvent& operator=(const EnterEvent&) { return *this; }
    };
    EnterEvent _onEnter;
    void Enter() override { _onEnter.Invoke(); }
};

}  // namespace Framework::Character
