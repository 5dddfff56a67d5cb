/*
 * Implements the steps that decide when a chain may move on. The chain drives a step through
 * Begin, Run and End, and the step answers by calling SetIsCompleted: from Begin when there is
 * nothing to wait for, from Run when a clock or a sub-chain is done, or from a trigger callback
 * when a contact fits. The lifecycle overrides call their base method first and then add their own
 * work. A step object can be begun more than once, so clocks restart in Begin and settings made
 * for one run are undone in End.
 */
#include "game/battle/skills/steps/FlowSteps.h"

#include "framework/util/MathUtils.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/StepRules.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Skills {

// Adds this frame's time before comparing, so a duration of 0 is reached on the first call. With a
// duration of 1 and frames of 0.4 the sum goes 0.4, 0.8, 1.2: the third call returns true, and the
// extra 0.2 is dropped rather than carried into the next wait.
bool StepTimer::Advance(float duration) {
    _timer += Host::Time::deltaTime();
    if (_timer < duration) return false;
    _timer = 0.f;
    return true;
}

// ---- waits

void WaitForSecondsTask::Begin() {
    Task::Begin();
    // Advance clears the clock only when the wait is reached. A step ended halfway would otherwise
    // start its next run with the old time still counted.
    _timer.Restart();
}

void WaitForSecondsTask::Run() {
    Task::Run();
    // The completed check comes first, so a finished step that is still ticked neither gathers
    // time nor completes a second time.
    if (!IsCompleted() && _timer.Advance(_duration)) SetIsCompleted(true);
}

void WaitForSecondsTask::DeclareFields(Host::TypeBuilder<WaitForSecondsTask>& t) { t.Field("_duration", &WaitForSecondsTask::_duration); }

void WaitSkillTask::Begin() {
    SkillTask::Begin();
    _timer.Restart();
}

void WaitSkillTask::Run() {
    SkillTask::Run();
    if (!IsCompleted() && _timer.Advance(_duration)) SetIsCompleted(true);
}

void WaitSkillTask::DeclareFields(Host::TypeBuilder<WaitSkillTask>& t) { t.Field("_duration", &WaitSkillTask::_duration); }

// ---- RandomTaskRunner

void RandomTaskRunner::Begin() {
    Task::Begin();
    if (_taskRunners.empty()) return;
    // Weights count only when there is exactly one per sub-chain. Three runners with two weights
    // fall back to a uniform draw over 0, 1 and 2. The result indexes the vector directly, so it
    // has to stay below its size.
    const int index = _weights.size() == _taskRunners.size()
                          ? Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const float>(_weights))
                          : Host::Random::Range(0, static_cast<int>(_taskRunners.size()));
    _currentTask = _taskRunners[static_cast<std::size_t>(index)];
    if (Tallowpine::TaskManagement::TaskRunner* runner = _currentTask.get()) runner->RunTask();
}

void RandomTaskRunner::Run() {
    Task::Run();
    if (IsCompleted()) return;
    const Host::Handle<Tallowpine::TaskManagement::TaskRunner>& current = _currentTask;
    // Begin has already started the drawn chain, so finding it not running means it has finished
    // or was stopped from elsewhere; both complete this step.
    if (current && !current->IsRunning()) SetIsCompleted(true);
}

// The sub-chain is a runner of its own, so it is stopped explicitly before this step completes.
// The drawn handle is not cleared on completion, so a later stop still reaches the runner drawn
// last.
void RandomTaskRunner::OnStop() {
    if (Tallowpine::TaskManagement::TaskRunner* runner = _currentTask.get()) runner->StopTask();
    SetIsCompleted(true);
}

// The drawn runner is not declared, since each Begin with a non-empty list picks it anew.
void RandomTaskRunner::DeclareFields(Host::TypeBuilder<RandomTaskRunner>& t) {
    StepRules::HandleListField(t, "_taskRunners", &RandomTaskRunner::_taskRunners);
    t.Field("_weights", &RandomTaskRunner::_weights);
}

// ---- ActorChanceTask

void ActorChanceTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    // The stat is the keyword's last segment ("Skill/Chance" reads "Chance").
    const std::size_t slash = _attributeName.rfind('/');
    // A name without a slash is looked up whole, and with several slashes only the part after the
    // last one counts. The key is resolved once here, so changing the name afterwards does not
    // affect the draws.
    _chanceKey = Attributes::StatKey::Find(slash == std::string::npos ? _attributeName : _attributeName.substr(slash + 1));
}

void ActorChanceTask::Begin() {
    SkillTask::Begin();
    Character::Actor* caster = Caster();
    // A missing caster or a missing stat counts as a chance of 0. The stat is compared with the
    // draw as it stands, so it must use the same scale: a value of 0.25 lets draws up to and
    // including 0.25 through.
    const float chance = caster ? caster->Stats().GetValue(_chanceKey, 0.f) : 0.f;
    if (Host::Random::value() <= chance)
        SetCompleteWhenAllChildrenStop(true);
    else
        SetIsCompleted(true);  // the children were begun with it: the runner ends them at its next tick
}

// Takes back the setting a successful draw made. Left on, it would still be in force in a later
// run whose draw fails.
void ActorChanceTask::End() {
    SkillTask::End();
    SetCompleteWhenAllChildrenStop(false);
}

void ActorChanceTask::DeclareFields(Host::TypeBuilder<ActorChanceTask>& t) { t.Field("_attributeName", &ActorChanceTask::_attributeName); }

// ---- ActorStandingTask

void ActorStandingTask::Begin() {
    SkillTask::Begin();
    _timer = 0.f;
    Character::Actor* caster = Caster();
    if (!caster) return;
    caster->MovementEngine().SetIsMoving(false);
    // The shared direct setting, which the caster's states clear: the step never releases it.
    caster->MovementEngine().SetLockMovement(true);
    // The caster stays out of its normal states for the length of the step; End pairs this with
    // BackToDefaultState.
    caster->ChangeToEmptyState();
}

void ActorStandingTask::Run() {
    SkillTask::Run();
    Character::Actor* caster = Caster();
    if (!caster || IsCompleted()) return;
    Character::IAnimationEngine& animation = caster->AnimationEngine();
    // Ticks before the animation is in place and has completed a cycle leave the clock alone, so
    // the cycle's own length is not taken out of _duration. With _duration at its default of 0,
    // the first tick that gets past this line completes the step.
    if (!animation.EnsureSetAnimation(_animation, true, false) || !animation.IsCurrentAnimationComplete()) return;
    _timer = _timer + Host::Time::deltaTime();
    if (_timer < _duration) return;
    _timer = 0.f;
    SetIsCompleted(true);
}

// Does not look at whether the wait was completed, so a step ended early also takes the caster out
// of the empty state.
void ActorStandingTask::End() {
    SkillTask::End();
    if (Character::Actor* caster = Caster()) caster->BackToDefaultState();
}

void ActorStandingTask::DeclareFields(Host::TypeBuilder<ActorStandingTask>& t) {
    t.Field("_animation", &ActorStandingTask::_animation).Field("_duration", &ActorStandingTask::_duration);
}

// ---- InvokeEvent

void InvokeEvent::Begin() {
    Task::Begin();
    // The wired calls are made before the step is marked complete, all within Begin, so this step
    // needs no tick of its own.
    _event.Invoke();
    SetIsCompleted(true);
}

void InvokeEvent::DeclareFields(Host::TypeBuilder<InvokeEvent>& t) { Host::EventField(t, "_event", &InvokeEvent::_event); }

// ---- contact waits

void CheckingCollision2D::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    // The default mask of 0 contains no layer, so nothing completes the step until a mask is set.
    // The tag is a second condition on top of the layer, and an empty _tag is ignored while
    // _usingTag is off.
    if (!Host::Physics::MaskContains(_targetMask, contact.otherLayer)) return;
    if (_usingTag && !contact.CompareTag(_tag)) return;
    SetIsCompleted(true);
}

void CheckingCollision2D::DeclareFields(Host::TypeBuilder<CheckingCollision2D>& t) {
    t.Field("_targetMask", &CheckingCollision2D::_targetMask)
        .Field("_usingTag", &CheckingCollision2D::_usingTag)
        .Field("_tag", &CheckingCollision2D::_tag);
}

void Trigger2DTask::StagehostAwake() {
    Task::StagehostAwake();
    _collider = gameObject().GetComponent<Host::Physics::Collider2D>();
}

void Trigger2DTask::Begin() {
    Task::Begin();
    // The collider is the step's on/off switch: it is enabled for the run and disabled again in
    // End, which is what limits the stay callbacks to the time the step is active.
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(true);
}

void Trigger2DTask::End() {
    Task::End();
    if (Host::Physics::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

// Tests on stay rather than on enter, so an enemy that came in too high or too low still completes
// the step once it moves into the height band.
void Trigger2DTask::OnTriggerStay2D(const Host::Physics::Contact2D& contact) {
    if (!Host::Physics::MaskContains(_enemyMask, contact.otherLayer)) return;
    Host::GameObject* other = contact.otherGameObject.get();
    const Character::Actor* actor = other ? other->GetComponent<Character::Actor>() : nullptr;
    if (!actor) return;
    const float dy = actor->CachedTransform().position().y - transform().position().y;
    // The band includes both edges. With _diffY 0.2 and the step at y 1.0, an actor at 1.15 gives
    // 0.15 and completes it, while one at 1.3 gives 0.3 and is passed over.
    if (dy <= _diffY && dy >= -_diffY) SetIsCompleted(true);
}

void Trigger2DTask::DeclareFields(Host::TypeBuilder<Trigger2DTask>& t) {
    t.Field("_enemyMask", &Trigger2DTask::_enemyMask).Field("_diffY", &Trigger2DTask::_diffY).Field("_bullet", &Trigger2DTask::_bullet);
    StepRules::HandleListField(t, "_statuses", &Trigger2DTask::_statuses);
}

void MineIdleTask::DeclareFields(Host::TypeBuilder<MineIdleTask>& t) { t.Field("_collider", &MineIdleTask::_collider); }

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::WaitForSecondsTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::WaitSkillTask, Framework::Skills::SkillTask);
// IStopHandler is listed beside Task because the class has both as bases.
HOST_REGISTER_TYPE(Framework::Skills::RandomTaskRunner, Tallowpine::TaskManagement::Task, Framework::Skills::IStopHandler);
HOST_REGISTER_TYPE(Framework::Skills::ActorChanceTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ActorStandingTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::InvokeEvent, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::CheckingCollision2D, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::Trigger2DTask, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::MineIdleTask, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::MoveDirectionTask, Tallowpine::TaskManagement::Task);
