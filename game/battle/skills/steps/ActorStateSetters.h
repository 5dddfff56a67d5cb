#pragma once
// One-shot steps that switch a state of the caster (locks, invincibility, visibility, an owned area,
// its health) and two plain ones for a referenced actor or skill. The locks are the chain's own
// holds: a setter's true takes the chain's hold, its false gives back only that, and each setter's
// interrupt applies its own value again, so a stopped chain leaves what its last setter of each
// kind sets.

#include <string>

#include "framework/tasks/Task.h"
#include "game/battle/skills/steps/RigStepBase.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/tween/Tween.h"

namespace Framework::Stages {
class BaseArea;
}

namespace Framework::Skills {

// The caster's lock of one kind, set by the chain's holds at begin and again at interrupt.
class ChainLockSetter : public SkillTask {
public:
    void Begin() override;
    void Interrupt() override;
    bool Locks() const { return _lock; }
    static void DeclareFields(Host::TypeBuilder<ChainLockSetter>& t);

protected:
    virtual Character::CountedLock* LockOf(Character::Actor& caster) const = 0;

private:
    void Apply();
    bool _lock = false;
};

class SetAnimationLock : public ChainLockSetter {
protected:
    Character::CountedLock* LockOf(Character::Actor& caster) const override { return &caster.AnimationEngine().AnimationLock(); }
};

class SetLockMovement : public ChainLockSetter {
protected:
    Character::CountedLock* LockOf(Character::Actor& caster) const override { return &caster.MovementEngine().MovementLock(); }
};

// Only while the caster's input handler is active.
class SetLockPlayerInput : public ChainLockSetter {
protected:
    Character::CountedLock* LockOf(Character::Actor& caster) const override {
        return caster.InputHandler().Active() ? &caster.InputHandler().InputLock() : nullptr;
    }
};

class SetInvincible : public SkillTask {
public:
    SetInvincible() = default;
    void Begin() override;
    void Interrupt() override;
    static void DeclareFields(Host::TypeBuilder<SetInvincible>& t);

private:
    void Apply();
    bool _invincible = false;
};

class SetActiveArea : public SkillTask {
public:
    SetActiveArea() = default;
    void Begin() override;
    void Interrupt() override;
    static void DeclareFields(Host::TypeBuilder<SetActiveArea>& t);

private:
    Host::Handle<Stages::BaseArea> _area;
    bool _active = false;
};

class SetCurrentHealth : public SkillTask {
public:
    SetCurrentHealth() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetCurrentHealth>& t);

private:
    float _value = 0.f;
};

// A fade of the caster's graphic; an early end freezes it where it is, an interrupt shows it whole.
class SetGraphicAlpha : public SkillTask {
public:
    SetGraphicAlpha() = default;
    void Begin() override;
    void End() override;
    void Interrupt() override;
    static void DeclareFields(Host::TypeBuilder<SetGraphicAlpha>& t);

private:
    float _duration = 0.f;
    float _opacity = 0.f;
    Host::RuntimeOnly<Host::TweenId> _id;
};

// Hide (collider off, fade to the opacity) or show (fade, then collider on).
class SetInvisible : public SkillTask {
public:
    SetInvisible() = default;
    void Begin() override;
    void End() override;
    void Interrupt() override;
    static void DeclareFields(Host::TypeBuilder<SetInvisible>& t);

private:
    bool _active = false;
    float _duration = 0.f;
    float _opacity = 0.f;
    Host::RuntimeOnly<Host::TweenId> _id;
};

// A forced change of a referenced actor's state that leaves its AI switch as it was.
class ChangeStateTask : public Tallowpine::TaskManagement::Task {
public:
    ChangeStateTask() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ChangeStateTask>& t);

private:
    Host::Handle<Character::Actor> _machine;
    std::string _stateType;  // a registered state class
};

// Locks a referenced skill for as long as the step lives.
class LockSkillTask : public Tallowpine::TaskManagement::Task {
public:
    LockSkillTask() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<LockSkillTask>& t);

private:
    Host::Handle<BaseSkill> baseSkill;
    Character::LockHolds _holds;
};

// A fade of an actor's graphic alpha from its current value, ending the step at its end.
Host::TweenId FadeGraphic(Tallowpine::TaskManagement::Task& step, Character::Actor& actor, float to, float duration,
                          std::function<void()> atEnd);

}  // namespace Framework::Skills
