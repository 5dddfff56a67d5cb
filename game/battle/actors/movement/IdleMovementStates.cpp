#include "game/battle/actors/movement/IdleMovementStates.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "host/core/Serialization.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/random/Random.h"
#include "host/time/Time.h"

namespace Framework::Character {

namespace {

float SqrDistance(Host::Vector3 a, Host::Vector3 b) {
    const Host::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Clamp that tolerates a range narrower than nothing (an actor wider than its bound): the low end wins.
float ClampTo(float value, float low, float high) { return std::max(low, std::min(value, high)); }

nlohmann::json BoundToJson(const Host::Bound2D& b) {
    return nlohmann::json{{"XLow", b.XLow}, {"XHigh", b.XHigh}, {"YLow", b.YLow}, {"YHigh", b.YHigh}};
}
Host::Bound2D BoundFromJson(const nlohmann::json& j) {
    return {j.value("XLow", 0.f), j.value("XHigh", 0.f), j.value("YLow", 0.f), j.value("YHigh", 0.f)};
}
}  // namespace

// --- ActorPatrolWaypoint ---

void ActorPatrolWaypoint::InitializeStateMachine() {
    const Host::Transform* root = _waypoints.get();
    if (!root || root->childCount() == 0) return;  // nothing to walk: Execute stays idle
    if (_randomStartingIndex) _startingIndex = Host::Random::Range(0, root->childCount());
    SetCurrentWaypoint(_startingIndex);
}

void ActorPatrolWaypoint::SetCurrentWaypoint(int index) {
    const Host::Transform* root = _waypoints.get();
    if (!root || index < 0 || index >= root->childCount()) return;
    _currentIndex = index;
    _currentWaypoint = &root->GetChild(index);
    if (!_startAtWaypoint) return;
    if (Actor* actor = Machine()) actor->transform().SetPosition(_currentWaypoint->position());
}

void ActorPatrolWaypoint::Enter() {
    _reachWaypoint = false;
    _delayTimer = 0.f;
}

void ActorPatrolWaypoint::Execute() {
    const Host::Transform* waypoint = _currentWaypoint.get();
    Actor* actor = Machine();
    if (!waypoint || !actor) return;
    if (_reachWaypoint) {
        _delayTimer += Host::Time::deltaTime();
        if (_delayTimer >= _currentDelay) {
            _delayTimer = 0.f;
            NextWaypoint();
            _reachWaypoint = false;
        }
        return;
    }
    actor->AnimationEngine().ChangeAnimation(_runAnimation, true, false);
    IMovementEngine& movement = actor->MovementEngine();
    const Host::Vector3 goal = waypoint->position();
    movement.MoveTo(goal);
    if (SqrDistance(movement.CurrentPosition(), goal) <= kArrivedSqrDistance) {
        _reachWaypoint = true;
        _onReachWaypoint.Invoke();
        actor->AnimationEngine().ChangeAnimation(_idleAnimation, true, false);
    }
}

void ActorPatrolWaypoint::NextWaypoint() {
    _currentDelay = _delayNextWaypointTime + Host::Random::Range(0.f, _randomDelay);
    const Host::Transform* root = _waypoints.get();
    const int count = root ? root->childCount() : 0;
    if (count == 0) {
        _currentWaypoint = nullptr;
        return;
    }
    const int index = _randomNextWaypoint ? Host::Random::Range(0, count) : (_currentIndex + 1) % count;
    _currentIndex = index;
    _currentWaypoint = &root->GetChild(index);
}

void ActorPatrolWaypoint::RemapHandles(const Host::HandleRemap& remap) {
    TypedState<Actor>::RemapHandles(remap);
    remap.Remap(_waypoints);
    remap.Remap(_currentWaypoint);
}

void ActorPatrolWaypoint::DeclareFields(Host::TypeBuilder<ActorPatrolWaypoint>& builder) {
    builder.Field("_idleAnimation", &ActorPatrolWaypoint::_idleAnimation)
        .Field("_runAnimation", &ActorPatrolWaypoint::_runAnimation)
        .Field("_waypoints", &ActorPatrolWaypoint::_waypoints)
        .Field("_randomStartingIndex", &ActorPatrolWaypoint::_randomStartingIndex)
        .Field("_startingIndex", &ActorPatrolWaypoint::_startingIndex)
        .Field("_startAtWaypoint", &ActorPatrolWaypoint::_startAtWaypoint)
        .Field("_randomNextWaypoint", &ActorPatrolWaypoint::_randomNextWaypoint)
        .Field("_delayNextWaypointTime", &ActorPatrolWaypoint::_delayNextWaypointTime)
        .Field("_randomDelay", &ActorPatrolWaypoint::_randomDelay);
}

// --- ActorRandomMovement ---

Host::Vector3 ActorRandomMovement::RandomDestination() const {
    const Actor* actor = Machine();
    if (!actor) return _destination;
    IMovementEngine& movement = actor->MovementEngine();
    const Host::Bound2D& bound = movement.MovementBound();
    Host::Vector3 point;
    if (_global) {
        const float x = Host::Random::Range(bound.XLow, bound.XHigh);
        const float y = Host::Random::Range(bound.YLow, bound.YHigh);
        point = {x, y, 0.f};
    } else {
        const Host::Vector3 position = movement.CurrentPosition();
        const float dx = Host::Random::Range(_randomArea.XLow, _randomArea.XHigh);
        const float dy = Host::Random::Range(_randomArea.YLow, _randomArea.YHigh);
        point = {ClampTo(position.x + dx, bound.XLow + actor->Width(), bound.XHigh - actor->Width()),
                 ClampTo(position.y + dy, bound.YLow + actor->Height(), bound.YHigh - actor->Height()), 0.f};
    }
    return movement.Bound(point);
}

void ActorRandomMovement::Enter() {
    ReachTaget = false;
    _restTimer = 0.f;
    _movingTimer = 0.f;
    _destination = RandomDestination();
}

void ActorRandomMovement::Execute() {
    Actor* actor = Machine();
    if (!actor) return;
    const float dt = Host::Time::deltaTime();
    _movingTimer += dt;
    if (_movingTimer >= _maxMovingDuration) {
        _movingTimer = 0.f;
        IsMovingDurationEnd = true;
    }
    if (ReachTaget) {
        _restTimer += dt;
        actor->AnimationEngine().ChangeAnimation("idle", true, false);
        if (_restTimer >= _restDuration) {
            _restTimer = 0.f;
            ReachTaget = false;
            IsMovingDurationEnd = false;
            _destination = RandomDestination();
        }
        return;
    }
    if (IsMovingDurationEnd) {
        ReachTaget = true;  // the walk is given up and the rest begins
        return;
    }
    actor->AnimationEngine().ChangeAnimation("run", true, false);
    IMovementEngine& movement = actor->MovementEngine();
    movement.MoveTo(_destination);
    if (SqrDistance(movement.CurrentPosition(), _destination) <= kArrivedSqrDistance) ReachTaget = true;
}

void ActorRandomMovement::Exit() {
    _restTimer = 0.f;
    _movingTimer = 0.f;
    ReachTaget = true;
    IsMovingDurationEnd = false;
    if (Actor* actor = Machine()) actor->AnimationEngine().ChangeAnimation("idle", true, false);
}

void ActorRandomMovement::DeclareFields(Host::TypeBuilder<ActorRandomMovement>& builder) {
    builder.Field("_global", &ActorRandomMovement::_global)
        .Field(
            "_randomArea", [](ActorRandomMovement& s, const nlohmann::json& j) { s._randomArea = BoundFromJson(j); },
            [](const ActorRandomMovement& s) { return BoundToJson(s._randomArea); })
        .Field("_restDuration", &ActorRandomMovement::_restDuration)
        .Field("_maxMovingDuration", &ActorRandomMovement::_maxMovingDuration);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::ActorPatrolWaypoint, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::Character::ActorRandomMovement, Tallowpine::StateMachine::State);
