/*
 * Drives the life of a status and places its object on the target. StartStatus opens a life by
 * resetting the flags, filling the timer and running the placement; Tick then calls Execute and
 * counts down until Cancel and EndOnce close it. _isRunning and _isExpired steer the ticking,
 * while _ended separately guards the End hook, so the several ways of stopping can overlap. The
 * placements either move the object once or, for the bone follower, keep moving it in LateUpdate.
 * CompositeStatus uses the same life cycle but opens and closes it within one call.
 */
#include "game/battle/status/BaseStatus.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/battle/actors/Actor.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/GameObject.h"
#include "host/core/Serialization.h"
#include "host/core/TypeFields.h"
#include "host/physics/Rigidbody2D.h"
#include "host/skeleton/Skeleton.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Status {

BaseStatus::BaseStatus() = default;

BaseStatus::~BaseStatus() = default;

Actor* BaseStatus::Source() const { return _source.get(); }
void BaseStatus::SetSource(Actor* source) { _source = source; }
Actor* BaseStatus::Target() const { return _target.get(); }
void BaseStatus::SetTarget(Actor* target) { _target = target; }
BaseStatusPlacement* BaseStatus::Placement() const { return _placement.get(); }
void BaseStatus::SetPlacement(BaseStatusPlacement* placement) {
    _placement = placement ? Host::Handle<BaseStatusPlacement>(*placement) : Host::Handle<BaseStatusPlacement>();
}

float BaseStatus::RemainingTimePercentage() const {
    const float duration = Duration();
    // A fraction, not a percentage: 3 seconds left of 12 gives 0.25. The check avoids dividing by
    // a zero duration.
    return duration > 0.f ? _durationTimer / duration : 0.f;
}

void BaseStatus::SetExpirable(bool expirable) {
    _expirable = expirable;
    // Switching expiry back on does not refill the timer, so without a ResetDuration the next Tick
    // that counts down ends the status.
    if (!expirable) _durationTimer = 0.f;
}

bool BaseStatus::ValidateAddingCondition(Actor*, Actor*) { return true; }
void BaseStatus::SetActiveRenderer(bool) {}
void BaseStatus::OnOverride() {}

void BaseStatus::StartStatus() {
    _isExpired = false;
    _isRunning = true;
    _ended = false;
    ++_life;
    // The stat is recalculated before it is read, so the timer starts from the current value. The
    // placement runs last and needs a target, so SetTarget has to come before StartStatus.
    _duration.RecalculateValue();
    _durationTimer = _duration.Value();
    if (auto* placement = _placement.get()) {
        if (auto* target = Target()) placement->Place(transform(), *target);
    }
}

void BaseStatus::AddDurationTimer(float amount) {
    // Keeps the timer between 0 and the current duration: with a duration of 5 and 4 left, adding
    // 3 gives 5 and adding -6 gives 0. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow. Reaching 0 here ends nothing by itself; the next
    // Tick does that.
    _durationTimer = std::clamp(_durationTimer + amount, 0.f, std::max(0.f, Duration()));
}

// Marks the life as over without running End; Stop is the call that does both. Dropping the
// duration modifiers keeps them from carrying over into the next life of a pooled copy.
void BaseStatus::Cancel() {
    _isRunning = false;
    _isExpired = true;
    _duration.ClearModifiers();
}

void BaseStatus::EndOnce() {
    if (_ended) return;
    // Set before End runs, so an End that calls Stop returns here at once instead of recursing.
    _ended = true;
    End();
}

void BaseStatus::Stop() {
    Cancel();
    EndOnce();
}

void BaseStatus::ResetDuration() { _durationTimer = Duration(); }

void BaseStatus::AddDurationModifier(Tallowpine::Stat::StatModifierPtr modifier) { _duration.AddModifier(std::move(modifier)); }
void BaseStatus::RemoveDurationModifier(const Tallowpine::Stat::StatModifierPtr& modifier) { _duration.RemoveModifier(modifier); }

void BaseStatus::Tick(float deltaTime) {
    if (!_isRunning || _isExpired) return;
    // The effect runs before the timer is reduced, so the tick that expires the status still
    // executes. With a duration of 1 and steps of 0.4 the timer goes 0.6, 0.2, -0.2: three
    // executions, then the end.
    Execute();
    // Execute may have stopped it: that life is over.
    if (!_expirable || !_isRunning) return;
    _durationTimer -= deltaTime;
    if (_durationTimer <= 0.f) {
        Cancel();
        EndOnce();
    }
}

namespace {
Host::Physics::Rigidbody2D* BodyOf(Actor* target) { return target ? target->Rigidbody() : nullptr; }
}  // namespace

void BaseStatus::ChangeToRigidBody() {
    if (auto* body = BodyOf(Target())) {
        body->SetVelocity({0.f, 0.f});
        body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        body->SetGravityScale(1.f);
    }
}

void BaseStatus::ChangeToDynamicBody() {
    if (auto* body = BodyOf(Target())) {
        body->SetVelocity({0.f, 0.f});
        body->SetBodyType(Host::Physics::RigidbodyType2D::Dynamic);
        body->SetGravityScale(2.f);
    }
}

Actor* BaseStatus::ParentActor() const { return gameObject().GetComponentInParent<Actor>(true); }

void BaseStatus::MoveAboveHead(const Actor& actor) {
    Host::Transform& t = transform();
    // Adds to the current position, so a second call raises the object by another height.
    t.SetPosition(t.position() + Host::Vector3{0.f, actor.Height(), 0.f});
}

void BaseStatus::DeclareFields(Host::TypeBuilder<BaseStatus>& t) {
    // The tags and the duration need their own read and write functions because they are stored as
    // objects but appear in data as a list of strings and a number. The duration is written from
    // its base value, so active modifiers are not saved with it.
    t.Field(
         "_tagger",
         [](BaseStatus& s, const nlohmann::json& j) { s._tagger.Deserialize(j.get<std::vector<std::string>>()); },
         [](const BaseStatus& s) { return nlohmann::json(s._tagger.Tags()); })
        .Field("_permanent", &BaseStatus::_permanent)
        .Field("_expirable", &BaseStatus::_expirable)
        .Field(
            "_duration", [](BaseStatus& s, const nlohmann::json& j) { s._duration.SetBaseValue(j.get<float>()); },
            [](const BaseStatus& s) { return nlohmann::json(s._duration.BaseValue()); })
        .Field("_override", &BaseStatus::_override)
        .Field("_maxLocalStack", &BaseStatus::_maxLocalStack)
        .Field("_maxGlobalStack", &BaseStatus::_maxGlobalStack)
        .Field("_placement", &BaseStatus::_placement);
}

// ---- placements

void StatusAtCenter::Place(Host::Transform& status, Actor& target) {
    // Assigns the local position outright, so placing again gives the same spot; this relies on
    // the status and the centre transform sharing a parent space.
    status.SetLocalPosition(target.CenterTransform().localPosition() + offset);
}
void StatusAtCenter::DeclareFields(Host::TypeBuilder<StatusAtCenter>& t) { t.Field("_offset", &StatusAtCenter::offset); }

void StatusOnHead::Place(Host::Transform& status, Actor& target) {
    // Relative to where the status already is: from y 0, a height of 2 and an offset of 0.5 lift
    // it to 2.5. It should therefore stand at the target's base before being placed.
    status.SetPosition(status.position() + Host::Vector3{offset.x, target.Height() + offset.y, offset.z});
}
void StatusOnHead::DeclareFields(Host::TypeBuilder<StatusOnHead>& t) { t.Field("_offset", &StatusOnHead::offset); }

// Only records whom and what to follow; the object first moves in the next LateUpdate. If neither
// bone is found, _bone is null and it stays where it is.
void StatusFollowSpineBone::Place(Host::Transform& status, Actor& target) {
    _status = Host::Handle<Host::Transform>(status);
    _target = Host::Handle<Actor>(target);
    auto& animation = target.AnimationEngine();
    _bone = animation.FindBone(boneName);
    if (!_bone) _bone = animation.FindBone(backupBone);
}

void StatusFollowSpineBone::LateUpdate() {
    if (!_bone) return;
    auto* status = _status.get();
    auto* target = _target.get();
    // Checked before the bone is read, since the raw pointer is valid only while the target lives.
    // Once cleared, following resumes only through another Place.
    if (!status || !target) {
        _bone = nullptr;  // the skeleton went with its actor
        return;
    }
    // The bone's coordinates are relative to the skeleton, so the graphic's transform converts
    // them into a scene position.
    status->SetPosition(target->GraphicTransform().TransformPoint({_bone->worldX(), _bone->worldY(), 0.f}));
}

void StatusFollowSpineBone::DeclareFields(Host::TypeBuilder<StatusFollowSpineBone>& t) {
    t.Field("_boneName", &StatusFollowSpineBone::boneName).Field("_backupBone", &StatusFollowSpineBone::backupBone);
}

// ---- composite

void CompositeStatus::StartStatus() {
    // The base call must come first: it clears _ended, which lets the Stop below run End for this
    // life. Stop also runs when there is no target, so the composite never stays active.
    BaseStatus::StartStatus();
    if (auto* target = Target()) {
        auto& engine = target->StatusEngine();
        for (const auto& prefab : statusPrefabs) {
            if (auto* go = prefab.get()) engine.AddStatus(Source(), *go, false);
        }
    }
    Stop();
}

void CompositeStatus::DeclareFields(Host::TypeBuilder<CompositeStatus>& t) {
    t.Field(
        "_statusPrefabs",
        [](CompositeStatus& s, const nlohmann::json& j) {
            // Cleared first so that reading data again replaces the list instead of extending it.
            s.statusPrefabs.clear();
            for (const auto& key : j) s.statusPrefabs.push_back(Host::TemplateRegistry::Get(key.get<std::string>()));
        },
        [](const CompositeStatus& s) {
            nlohmann::json keys = nlohmann::json::array();
            // An empty handle is written as an empty string, which keeps the other entries at
            // their positions.
            for (const auto& prefab : s.statusPrefabs) keys.push_back(prefab ? prefab->name() : std::string());
            return keys;
        });
}

// ---- helper

void StatusHelper::RestrainAirFlyThroughFloor(Actor& target) {
    auto* body = target.Rigidbody();
    auto& trans = target.CachedTransform();
    // A target at 0.3 is left alone, one at 0.05 or below the ground is put at 0. An already
    // kinematic body is skipped, so calling this repeatedly has no further effect after the
    // landing.
    if (trans.position().y > 0.1f || !body || body->isKinematic()) return;
    auto p = trans.position();
    p.y = 0.f;
    trans.SetPosition(p);
    body->SetVelocity({0.f, 0.f});
    body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
}

}  // namespace Framework::Status

HOST_REGISTER_TYPE(Framework::Status::BaseStatus, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::NullStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::CompositeStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::BaseStatusPlacement, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Status::StatusAtCenter, Framework::Status::BaseStatusPlacement);
HOST_REGISTER_TYPE(Framework::Status::StatusOnHead, Framework::Status::BaseStatusPlacement);
HOST_REGISTER_TYPE(Framework::Status::StatusFollowSpineBone, Framework::Status::BaseStatusPlacement);
