/*
 * Drags actors to a point or shoves them away from one. ArmedAnimationStep decides when to act,
 * from an animation and its event, and PullTask and PushBack supply the Act it calls on each armed
 * tick over the caster's known enemies. PullOvertime, BlackHoleLegacy and AreaPushBack find
 * victims with a circle query instead, into a buffer that must be sized at awake before the first
 * query. TriggerPushBack reacts to trigger contacts and holds a movement lock for each victim
 * until its exit.
 */
#include "game/battle/skills/steps/PullPushSteps.h"

#include <algorithm>

#include "framework/util/TransformExtension.h"
#include "game/battle/skills/steps/StepFields.h"
#include "game/battle/skills/steps/StepRules.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::Util::TransformExtension;

namespace {

// The colliders of `mask` in the circle, as a count into the caller's buffer.
int CircleQuery(Host::Vector3 center, float radius, std::vector<Host::Physics::Collider2D*>& buffer, Host::Physics::LayerMask mask) {
    // Old pointers are wiped so that none survives from an earlier query. Callers index the buffer
    // up to the returned count without a bounds check, so that count must stay within the buffer's
    // size.
    for (auto& c : buffer) c = nullptr;
    return Host::Physics::Physics2D::OverlapCircle({center.x, center.y}, radius, buffer, mask);
}

void SizeBuffer(std::vector<Host::Physics::Collider2D*>& buffer, int size) {
    // A negative size is raised to 0 before the cast, which would otherwise turn -1 into a huge
    // unsigned count.
    buffer.assign(static_cast<std::size_t>(std::max(size, 0)), nullptr);
}

// Takes member pointers because the angles are separate members of unrelated classes; each class
// forms the pointers in its own DeclareFields, where it has access to them.
template <class T>
void WindowFields(Host::TypeBuilder<T>& t, float T::*angleMin, float T::*angleMax) {
    t.Field("_angleMin", angleMin).Field("_angleMax", angleMax);
}

}  // namespace

// ---- the armed pair

void ArmedAnimationStep::StagehostStart() {
    CasterEventStep::StagehostStart();
    ListenCasterEvent(_eventName);
}

void ArmedAnimationStep::Begin() {
    CasterEventStep::Begin();
    // With no animation there is no event to wait for, so the step acts from its first Run.
    // Otherwise each Begin disarms it again until the event is heard.
    _armed = _animation.empty();
}

void ArmedAnimationStep::OnCasterEvent(const Host::Skeleton::Event&) {
    Actor* caster = Caster();
    // Arming lasts until the next Begin, so one event leads to an Act on every later Run and not
    // to a single one.
    if (IsRunning && caster && caster->AnimationEngine().IsPlaying(_animation)) _armed = true;
}

void ArmedAnimationStep::Run() {
    CasterEventStep::Run();
    Actor* caster = Caster();
    if (!caster) return;
    // Completion does not return early, so an armed step still acts on the tick in which its
    // animation ends. With an empty animation nothing here completes the step.
    if (!_animation.empty() && StepRules::PlayedToEnd(*caster, _animation)) SetIsCompleted(true);
    if (_armed) Act(*caster);
}

void ArmedAnimationStep::DeclareFields(Host::TypeBuilder<ArmedAnimationStep>& t) {
    t.Field("_animation", &ArmedAnimationStep::_animation).Field("_eventName", &ArmedAnimationStep::_eventName);
}

bool ArmedAnimationStep::InWindow(const Actor& caster, const Host::Transform& point, Host::Vector3 victim, float angleMin,
                                  float angleMax) {
    // The point's right vector is turned by the caster's direction sign, so one window serves both
    // facings: (1, 0, 0) with a sign of -1 becomes (-1, 0, 0). Both limits are inclusive, and a
    // minimum above the maximum lets nobody through.
    const Host::Vector3 reference = point.right() * caster.MovementEngine().DirectionSign();
    const float angle = TransformExtension::Angle(reference, victim - point.position());
    return angle >= angleMin && angle <= angleMax;
}

// ---- PullTask

void PullTask::Act(Actor& caster) {
    const Host::Transform* point = _pullPoint.get();
    if (!point) return;
    // Read again on each armed tick, so the pull follows a point that moves.
    const Host::Vector3 to = point->position();
    for (const auto& entry : caster.TargetFinder().Enemies()) {
        Actor* victim = entry.get();
        if (!victim) continue;
        const Host::Vector3 at = victim->CachedTransform().position();
        // Squares are compared to save the root. With a radius of 3 the limit is 9: a victim 2
        // across and 2 up gives 8 and is pulled, one 3 across and 1 up gives 10 and is left. A
        // difference in z counts too.
        if ((at - to).sqrMagnitude() > _radius * _radius) continue;
        if (InWindow(caster, *point, at, _angleMin, _angleMax)) victim->MovementEngine().MoveTo(to, _pullSpeed);
    }
}

void PullTask::DeclareFields(Host::TypeBuilder<PullTask>& t) {
    t.Field("_pullPoint", &PullTask::_pullPoint)
        .Field("_pullSpeed", &PullTask::_pullSpeed)
        .Field("_radius", &PullTask::_radius)
        .Field("_targetNumber", &PullTask::_targetNumber);
    WindowFields(t, &PullTask::_angleMin, &PullTask::_angleMax);
}

// ---- PushBack

void PushBack::Act(Actor& caster) {
    const Host::Transform* point = _pushPoint.get();
    if (!point) return;
    const Host::Vector3 from = point->position();
    for (const auto& entry : caster.TargetFinder().Enemies()) {
        Actor* victim = entry.get();
        if (!victim) continue;
        // Positions are read afresh on every armed tick, so the direction turns with the victim
        // and the point.
        const Host::Vector3 at = victim->CachedTransform().position();
        if (!InWindow(caster, *point, at, _angleMin, _angleMax)) continue;
        // The push lifts the lock first, as the shove it is; the offset is not normalised.
        victim->MovementEngine().SetLockMovement(false);
        victim->MovementEngine().MoveDirection(at - from, _pushSpeed);
    }
}

void PushBack::DeclareFields(Host::TypeBuilder<PushBack>& t) {
    t.Field("_pushPoint", &PushBack::_pushPoint)
        .Field("_pushSpeed", &PushBack::_pushSpeed)
        .Field("_radius", &PushBack::_radius)
        .Field("_targetNumber", &PushBack::_targetNumber);
    WindowFields(t, &PushBack::_angleMin, &PushBack::_angleMax);
}

// ---- PullOvertime

void PullOvertime::StagehostAwake() {
    SkillTask::StagehostAwake();
    SizeBuffer(_targets, _targetNumber);
    _pullActors.clear();
    // The reserved capacity doubles as the limit on victims in Query. Clearing a vector keeps its
    // capacity, so the limit holds from run to run.
    _pullActors.reserve(static_cast<std::size_t>(std::max(_targetNumber, 0)));
}

void PullOvertime::Run() {
    SkillTask::Run();
    Actor* caster = Caster();
    if (!caster) return;
    _timer = _timer + Host::Time::deltaTime();
    if (_timer < _period) return;
    // Set to zero and not reduced by the period, so any overshoot is dropped. With a period of 0.5
    // and ticks of 0.2 the pull comes at 0.6, and the next one 0.6 after it.
    _timer = 0.f;
    Query(*caster);
    // The pull point is only the destination; the query is centred on the caster even when a point
    // is set.
    const Host::Vector3 to = _pullPoint ? _pullPoint->position() : caster->CachedTransform().position();
    for (const auto& entry : _pullActors)
        if (Actor* victim = entry.get()) victim->MovementEngine().MoveTo(to, _pullSpeed);
}

void PullOvertime::Query(Actor& caster) {
    _pullActors.clear();
    const Host::Vector3 center = caster.CachedTransform().position();
    const int found = CircleQuery(center, _radius, _targets, caster.EnemyLayerMask());
    const Host::Vector3 reference = caster.CachedTransform().right() * caster.MovementEngine().DirectionSign();
    for (int i = 0; i < found; ++i) {
        Host::Physics::Collider2D* collider = _targets[static_cast<std::size_t>(i)];
        Actor* victim = collider ? collider->GetComponent<Actor>() : nullptr;
        // The scene object's tag, not the actor's tag set.
        if (!victim || victim->gameObject().tag() == "Boss") continue;
        const float angle = TransformExtension::Angle(reference, victim->CachedTransform().position() - center);
        // The size check keeps emplace_back from growing the list, which would raise the very
        // capacity used as the limit.
        if (angle >= _angleMin && angle <= _angleMax && _pullActors.size() < _pullActors.capacity()) _pullActors.emplace_back(victim);
    }
}

void PullOvertime::End() {
    SkillTask::End();
    _pullActors.clear();
}

void PullOvertime::DeclareFields(Host::TypeBuilder<PullOvertime>& t) {
    t.Field("_period", &PullOvertime::_period)
        .Field("_pullPoint", &PullOvertime::_pullPoint)
        .Field("_pullSpeed", &PullOvertime::_pullSpeed)
        .Field("_radius", &PullOvertime::_radius)
        .Field("_targetNumber", &PullOvertime::_targetNumber);
    WindowFields(t, &PullOvertime::_angleMin, &PullOvertime::_angleMax);
}

// ---- BlackHoleLegacy

void BlackHoleLegacy::StagehostAwake() {
    Task::StagehostAwake();
    SizeBuffer(_targets, _targetNumber);
    _pullActors.clear();
    _pullActors.reserve(static_cast<std::size_t>(std::max(_targetNumber, 0)));
}

void BlackHoleLegacy::Begin() {
    Task::Begin();
    // Lowered before the query so that a run that finds nothing leaves Run idle.
    _pull = false;
    _pullActors.clear();
    const int found = CircleQuery(transform().position(), _radius, _targets, _targetMask);
    // Only an empty query completes the step here. If colliders are found but none gives an actor,
    // it runs on with an empty list.
    if (found == 0) {
        SetIsCompleted(true);
        return;
    }
    // Victims are chosen once per run, so an actor that enters the circle later is not pulled,
    // unlike in PullOvertime.
    for (int i = 0; i < found; ++i) {
        Host::Physics::Collider2D* collider = _targets[static_cast<std::size_t>(i)];
        if (!collider || collider->gameObject().tag() == "Obstacle") continue;
        if (Actor* victim = collider->GetComponent<Actor>(); victim && _pullActors.size() < _pullActors.capacity())
            _pullActors.emplace_back(victim);
    }
    _pull = true;
}

void BlackHoleLegacy::Run() {
    Task::Run();
    if (!_pull || !_pullPoint) return;
    // The direction below is the whole offset, not a unit vector: a victim at x 4 with the point
    // at x 1 is given -3, and the value shrinks as it comes closer.
    const Host::Vector3 to = _pullPoint->position();
    for (const auto& entry : _pullActors)
        if (Actor* victim = entry.get()) victim->MovementEngine().MoveDirection(to - victim->CachedTransform().position(), _pullSpeed);
}

void BlackHoleLegacy::End() {
    Task::End();
    // The locks are cleared outright and not given back as a hold, so this also lifts one set by
    // something else. It has to happen before the list is emptied.
    for (const auto& entry : _pullActors) {
        if (Actor* victim = entry.get()) {
            victim->MovementEngine().SetLockMovement(false);
            victim->SkillEngine().SetIsLocked(false);
        }
    }
    _pullActors.clear();
}

void BlackHoleLegacy::DeclareFields(Host::TypeBuilder<BlackHoleLegacy>& t) {
    t.Field("_targetMask", &BlackHoleLegacy::_targetMask)
        .Field("_pullPoint", &BlackHoleLegacy::_pullPoint)
        .Field("_pullSpeed", &BlackHoleLegacy::_pullSpeed)
        .Field("_radius", &BlackHoleLegacy::_radius)
        .Field("_targetNumber", &BlackHoleLegacy::_targetNumber);
}

// ---- AreaPushBack

void AreaPushBack::StagehostAwake() {
    Task::StagehostAwake();
    SizeBuffer(_targetColliders, _targetNumber);
}

void AreaPushBack::Begin() {
    Task::Begin();
    const Host::Vector3 from = transform().position();
    const int found = CircleQuery(from, _radius, _targetColliders, _targetMask);
    for (int i = 0; i < found; ++i) {
        Host::Physics::Collider2D* collider = _targetColliders[static_cast<std::size_t>(i)];
        Actor* victim = collider ? collider->GetComponent<Actor>() : nullptr;
        if (!victim) continue;
        const Host::Vector3 at = victim->CachedTransform().position();
        // The offset is normalised, so the push has the same length wherever the victim stands.
        // From (0, 0), a victim at (3, 4) has the direction (0.6, 0.8), and a distance of 10 sends
        // it to (9, 12).
        victim->MovementEngine().MoveTweening(at + (at - from).normalized() * _pushDistance, _pushDuration, nullptr, true, false,
                                              Host::EaseType::OutExpo);
    }
    // The step ends at once, while the tweens it started may still be running.
    SetIsCompleted(true);
}

void AreaPushBack::DeclareFields(Host::TypeBuilder<AreaPushBack>& t) {
    t.Field("_pushDistance", &AreaPushBack::_pushDistance)
        .Field("_pushDuration", &AreaPushBack::_pushDuration)
        .Field("_radius", &AreaPushBack::_radius)
        .Field("_targetNumber", &AreaPushBack::_targetNumber)
        .Field("_targetMask", &AreaPushBack::_targetMask);
}

// ---- TriggerPushBack

void TriggerPushBack::StagehostAwake() {
    Task::StagehostAwake();
    // Room to start with, not a limit on victims.
    _held.reserve(4);
    _col = Host::Handle<Host::Physics::Collider2D>(gameObject().GetComponent<Host::Physics::Collider2D>());
    // Kept off outside a run; Begin switches it on and End off again.
    if (Host::Physics::Collider2D* col = _col.get()) col->SetEnabled(false);
}

void TriggerPushBack::Begin() {
    Task::Begin();
    if (Host::Physics::Collider2D* col = _col.get()) col->SetEnabled(true);
}

void TriggerPushBack::End() {
    Task::End();
    // A disabled trigger sends its exits, which let the victims go.
    if (Host::Physics::Collider2D* col = _col.get()) col->SetEnabled(false);
}

Actor* TriggerPushBack::VictimOf(const Host::Physics::Contact2D& contact) const {
    // Entry and exit share this filter, so a victim accepted on entry is recognised by the same
    // rule when it leaves.
    if (!Host::Physics::MaskContains(_enemyLayerMask, contact.otherLayer)) return nullptr;
    Host::GameObject* other = contact.otherGameObject.get();
    return other ? other->GetComponent<Actor>() : nullptr;
}

void TriggerPushBack::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    if (!IsRunning || contact.CompareTag("Obstacle")) return;
    Actor* victim = VictimOf(contact);
    if (!victim) return;
    // A victim may enter more than once, for instance with a second collider. It is pushed again
    // each time but gets only one hold.
    const bool held = std::any_of(_held.begin(), _held.end(), [victim](const auto& e) { return e.first.get() == victim; });
    // The entry owns the hold that Take returns, so the victim's lock lasts exactly as long as the
    // entry stays in _held.
    if (!held) _held.emplace_back(Host::Handle<Actor>(victim), victim->MovementEngine().MovementLock().Take());
    Character::IMovementEngine& movement = victim->MovementEngine();
    movement.SetIsMoving(false);
    const Host::Vector3 at = victim->CachedTransform().position();
    // The destination goes through the victim's own movement bound before the tween starts.
    const Host::Vector3 to = movement.Bound(at + (at - transform().position()).normalized() * _pushDist);
    movement.MoveTweening(to, 0.1f, nullptr, true, false, Host::EaseType::Linear);
}

void TriggerPushBack::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    // There is no running check as on entry: End calls Task::End before it disables the collider,
    // so such a check could drop the exits that follow and leave holds in _held.
    Actor* victim = VictimOf(contact);
    if (!victim) return;
    // Walks backwards because erase shifts only the entries behind it, which have been visited
    // already.
    for (std::size_t i = _held.size(); i-- > 0;) {
        if (_held[i].first.get() != victim) continue;
        _held.erase(_held.begin() + static_cast<std::ptrdiff_t>(i));  // the hold gives itself back
    }
    // Called for each accepted victim that leaves, whether or not a hold was found for it.
    victim->BackToDefaultState();
}

void TriggerPushBack::DeclareFields(Host::TypeBuilder<TriggerPushBack>& t) {
    t.Field("_pushDist", &TriggerPushBack::_pushDist).Field("_enemyLayerMask", &TriggerPushBack::_enemyLayerMask);
}

}  // namespace Framework::Skills

// Registered without a base so that BlackHoleLegacy can list it as an interface beside Task.
HOST_REGISTER_TYPE(Framework::Skills::ITargetMask);
HOST_REGISTER_TYPE(Framework::Skills::ArmedAnimationStep, Framework::Skills::CasterEventStep);
HOST_REGISTER_TYPE(Framework::Skills::PullTask, Framework::Skills::ArmedAnimationStep);
HOST_REGISTER_TYPE(Framework::Skills::PushBack, Framework::Skills::ArmedAnimationStep);
HOST_REGISTER_TYPE(Framework::Skills::PullOvertime, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::BlackHoleLegacy, Tallowpine::TaskManagement::Task, Framework::Skills::ITargetMask);
HOST_REGISTER_TYPE(Framework::Skills::AreaPushBack, Tallowpine::TaskManagement::Task);
HOST_REGISTER_TYPE(Framework::Skills::TriggerPushBack, Tallowpine::TaskManagement::Task);
