#pragma once
// The hero's jump: a physics impulse lifts it to the jump height, a strong gravity brings it down
// to the ground line, and a landing plays before it stands or runs again. In the air the hero is
// tagged "OnAir", shrugs off crowd control, and is steered through its body's velocity.

#include <string>

#include "game/battle/actors/states/BaseCharacterState.h"

namespace Host {
template <class T> class TypeBuilder;
namespace Skeleton {
struct EventData;
}
}  // namespace Host

namespace Framework::Character {

class JumpState : public BaseCharacterState {
public:
    void SetSound(std::string sound) { _jumpSound = std::move(sound); }
    float JumpSpeedX() const { return _jumpSpeedX; }
    float JumpHeight() const { return _jumpHeight; }
    void SetJumpHeight(float height) { _jumpHeight = height; }
    void SetJumpSpeed(float speedX, float speedY) {
        _jumpSpeedX = speedX;
        _jumpSpeedY = speedY;
    }

    void Enter() override;
    void Execute() override;
    void Exit() override;
    // Dash from the air, refused right after a dash (shared with the fall).
    void DashCheck();

    static void DeclareFields(Host::TypeBuilder<JumpState>& builder);

private:
    std::string _jumpSound;
    float _jumpHeight = 2.5f;
    float _jumpSpeedY = 0.f;
    float _jumpSpeedX = 0.f;
    bool _top = false;
};

class FallingState : public BaseCharacterState {
public:
    static constexpr float kGravityScale = 5.f;

    void SetSound(std::string sound) { _landingSound = std::move(sound); }
    void Enter() override;
    void Execute() override;
    void Exit() override;
    // Jump and the skills are accepted from the landing until the state is left.
    void OnLanding() override;
    // The landing attack out of a weapon's jump attack, else the jump attack.
    void AttackCheck();
    void DashCheck();

    static void DeclareFields(Host::TypeBuilder<FallingState>& builder);

private:
    std::string _landingSound;
    bool _landingControls = false;
};

// Shared by both landings: the seven controls and the footstep of their animation.
class LandingState : public BaseCharacterState {
public:
    void SetSound(std::string sound) { _footStepSound = std::move(sound); }
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;

protected:
    virtual const char* AnimationName() const = 0;
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;

    std::string _footStepSound;
    const Host::Skeleton::EventData* _footstepEventData = nullptr;
};

class LandingToIdleState : public LandingState {
public:
    void Execute() override;

protected:
    const char* AnimationName() const override { return "landing-to-idle"; }
};

class LandingToRunState : public LandingState {
public:
    void Execute() override;

protected:
    const char* AnimationName() const override { return "landing-to-run"; }
};

}  // namespace Framework::Character
