/*
 * Steps of a skill chain that switch something on the caster or on a referenced object, mostly
 * within a single Begin. Caster steps look the caster up at each use and skip the change when
 * there is none. Locks and invincibility go through the chain's shared ChainLockHolds, so several
 * setters in one chain work on the same holds. The timed fades stay open until their tween's end
 * callback completes them, which is why their End and Interrupt kill the tween by its stored id.
 */
#include "game/battle/skills/steps/ActorStateSetters.h"

#include "game/core/BaseArea.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Skills {

using Character::Actor;

// The start value is read from the actor once, when the tween is made, so a fade to 0.2 begun at
// alpha 0.6 runs from 0.6 to 0.2. The tween is bound to the step through SetTarget, and the
// returned id lets the step kill it early.
Host::TweenId FadeGraphic(Tallowpine::TaskManagement::Task& step, Actor& actor, float to, float duration, std::function<void()> atEnd) {
    const Host::Handle<Actor> target(&actor);
    return Host::Tweens::To(actor.GraphicEngine().GraphicAlpha(), to, duration,
                            [target](float alpha) {
                                // The handle is resolved on every update, so an actor destroyed
                                // during the fade is skipped instead of being reached through a
                                // stale reference.
                                if (Actor* a = target.get()) a->GraphicEngine().SetGraphicAlpha(alpha);
                            })
        .SetTarget(step)
        .OnComplete(std::move(atEnd))
        .id();
}

// ---- the chain's locks

void ChainLockSetter::Apply() {
    Actor* caster = Caster();
    if (!caster) return;
    // LockOf may return null, as it does for an input handler that is not active; the step then
    // changes nothing, and Begin still completes it.
    if (Character::CountedLock* lock = LockOf(*caster)) ChainLockHolds::Of(*this).Set(*lock, _lock);
}

void ChainLockSetter::Begin() {
    SkillTask::Begin();
    Apply();
    SetIsCompleted(true);
}

void ChainLockSetter::Interrupt() {
    SkillTask::Interrupt();
    Apply();
}

void ChainLockSetter::DeclareFields(Host::TypeBuilder<ChainLockSetter>& t) { t.Field("_lock", &ChainLockSetter::_lock); }

void SetInvincible::Apply() {
    if (Actor* caster = Caster()) ChainLockHolds::Of(*this).Set(caster->Health().InvincibleLock(), _invincible);
}

void SetInvincible::Begin() {
    SkillTask::Begin();
    Apply();
    SetIsCompleted(true);
}

void SetInvincible::Interrupt() {
    SkillTask::Interrupt();
    Apply();
    SetIsCompleted(true);
}

void SetInvincible::DeclareFields(Host::TypeBuilder<SetInvincible>& t) { t.Field("_invincible", &SetInvincible::_invincible); }

// ---- area and health

void SetActiveArea::Begin() {
    SkillTask::Begin();
    Actor* caster = Caster();
    if (Stages::BaseArea* area = _area.get(); area && caster) {
        // The team is set before the area is switched on, so an area that becomes active here
        // already carries the caster's group.
        area->SetGroupId(caster->TeamId());
        area->gameObject().SetActive(_active);
        area->SetOwnerTransform(&caster->CachedTransform());
    }
    SetIsCompleted(true);
}

void SetActiveArea::Interrupt() {
    SkillTask::Interrupt();
    // Needs no caster: only the active flag is applied again, while group and owner stay as they
    // were.
    if (Stages::BaseArea* area = _area.get()) area->gameObject().SetActive(_active);
}

void SetActiveArea::DeclareFields(Host::TypeBuilder<SetActiveArea>& t) {
    t.Field("_area", &SetActiveArea::_area).Field("_active", &SetActiveArea::_active);
}

// There is no Interrupt override here, so the value is written at Begin and not applied a second
// time when the chain is stopped.
void SetCurrentHealth::Begin() {
    SkillTask::Begin();
    if (Actor* caster = Caster()) caster->Health().SetCurrentHealth(_value);
    SetIsCompleted(true);
}

void SetCurrentHealth::DeclareFields(Host::TypeBuilder<SetCurrentHealth>& t) { t.Field("_value", &SetCurrentHealth::_value); }

// ---- fades

void SetGraphicAlpha::Begin() {
    SkillTask::Begin();
    Actor* caster = Caster();
    if (!caster) return;
    // A zero duration sets the alpha directly and finishes in the same call; any other value
    // leaves the step open until the tween ends.
    if (_duration == 0.f) {
        caster->GraphicEngine().SetGraphicAlpha(_opacity);
        SetIsCompleted(true);
        return;
    }
    _id = FadeGraphic(*this, *caster, _opacity, _duration, [this] { SetIsCompleted(true); });
}

void SetGraphicAlpha::End() {
    SkillTask::End();
    Host::Tweens::Kill(_id);
}

void SetGraphicAlpha::Interrupt() {
    SkillTask::Interrupt();
    // Kill comes before the alpha is set, since a tween still running would overwrite the 1 on its
    // next update.
    Host::Tweens::Kill(_id);
    if (Actor* caster = Caster()) caster->GraphicEngine().SetGraphicAlpha(1.f);
    SetIsCompleted(true);
}

void SetGraphicAlpha::DeclareFields(Host::TypeBuilder<SetGraphicAlpha>& t) {
    t.Field("_duration", &SetGraphicAlpha::_duration).Field("_opacity", &SetGraphicAlpha::_opacity);
}

void SetInvisible::Begin() {
    SkillTask::Begin();
    Actor* caster = Caster();
    if (!caster) return;
    if (_active) {
        // The collider goes off before the fade starts, so a hiding actor has none while it is
        // still partly visible.
        caster->SetActiveCollider(false);
        if (_duration == 0.f) {
            caster->GraphicEngine().SetGraphicAlpha(_opacity);
            SetIsCompleted(true);
            return;
        }
        _id = FadeGraphic(*this, *caster, _opacity, _duration, [this] { SetIsCompleted(true); });
        return;
    }
    if (_duration == 0.f) {
        caster->GraphicEngine().SetGraphicAlpha(1.f);
        caster->SetActiveCollider(true);
        SetIsCompleted(true);
        return;
    }
    // A timed show turns the collider on only in the end callback. The caster is looked up again
    // there because it may have gone since the fade began.
    _id = FadeGraphic(*this, *caster, _opacity, _duration, [this] {
        if (Actor* shown = Caster()) shown->SetActiveCollider(true);
        SetIsCompleted(true);
    });
}

void SetInvisible::End() {
    SkillTask::End();
    Host::Tweens::Kill(_id);  // a fading show ended early leaves the collider off
}

// Jumps to the end state of the chosen direction. A hide to 0.2 stopped at 0.6 lands on 0.2 with
// the collider off; a show lands on 1 with the collider on, whatever _opacity holds.
void SetInvisible::Interrupt() {
    SkillTask::Interrupt();
    Host::Tweens::Kill(_id);
    if (Actor* caster = Caster()) {
        caster->SetActiveCollider(!_active);
        caster->GraphicEngine().SetGraphicAlpha(_active ? _opacity : 1.f);
    }
    SetIsCompleted(true);
}

void SetInvisible::DeclareFields(Host::TypeBuilder<SetInvisible>& t) {
    t.Field("_active", &SetInvisible::_active).Field("_duration", &SetInvisible::_duration).Field("_opacity", &SetInvisible::_opacity);
}

// ---- plain steps

void ChangeStateTask::Begin() {
    Task::Begin();
    Actor* machine = _machine.get();
    // The state class is found by its registered name; an empty name skips the lookup and is
    // treated like an unknown one.
    const Host::TypeInfo* state = _stateType.empty() ? nullptr : Host::TypeRegistry::Find(_stateType);
    if (machine && state) {
        // The AI switch is saved, turned off for the change and put back afterwards, so an actor
        // whose AI was already off does not come out with it on.
        const bool ai = machine->EnableAI();
        machine->SetEnableAI(false);
        machine->ChangeState(state->type);
        machine->SetEnableAI(ai);
    } else if (machine) {
        // Warns only when the actor is there but the class is not; without an actor the step
        // completes silently.
        Host::Log::Warning("ChangeStateTask on " + gameObject().name() + ": no state class \"" + _stateType + "\"");
    }
    SetIsCompleted(true);
}

void ChangeStateTask::DeclareFields(Host::TypeBuilder<ChangeStateTask>& t) {
    t.Field("_machine", &ChangeStateTask::_machine).Field("_stateType", &ChangeStateTask::_stateType);
}

void LockSkillTask::Begin() {
    Task::Begin();
    // The hold is kept in the step's own _holds, so completing the step at once does not give the
    // lock back.
    if (BaseSkill* skill = baseSkill.get()) skill->SetIsLocked(_holds, true);
    SetIsCompleted(true);
}

void LockSkillTask::DeclareFields(Host::TypeBuilder<LockSkillTask>& t) { t.Field("baseSkill", &LockSkillTask::baseSkill); }

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::ChainLockSetter, Framework::Skills::SkillTask);
// The three lock setters declare no fields of their own; _lock comes from ChainLockSetter, named
// here as their base.
HOST_REGISTER_TYPE(Framework::Skills::SetAnimationLock, Framework::Skills::ChainLockSetter);
HOST_REGISTER_TYPE(Framework::Skills::SetLockMovement, Framework::Skills::ChainLockSetter);
HOST_REGISTER_TYPE(Framework::Skills::SetLockPlayerInput, Framework::Skills::ChainLockSetter);
HOST_REGISTER_TYPE(Framework::Skills::SetInvincible, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::SetActiveArea, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::SetCurrentHealth, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::SetGraphicAlpha, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::SetInvisible, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ChangeStateTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::LockSkillTask, Tallowpine::TaskManagement::Task);
