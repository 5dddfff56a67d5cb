#pragma once
// Two idle behaviours of AI-driven actors, each a state of the actor's machine: walking a loop of
// waypoints with pauses, and wandering to random points with rests. The monster brain enters and
// leaves them and reads their flags (waypoint reached, destination reached, moving time over).

#include <string>

#include "framework/state_machine/State.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"

namespace Host {
class Transform;
template <class T> class TypeBuilder;
}  // namespace Host

namespace Framework::Character {

class Actor;

// A waypoint with how long to stay there.
struct PatrolPointData {
    Host::Handle<Host::Transform> _waypoint;
    float _stayDuration = 4.f;

    PatrolPointData() = default;
    explicit PatrolPointData(Host::Transform* waypoint) : _waypoint(waypoint) {}
    PatrolPointData(Host::Transform* waypoint, float stayDuration) : _waypoint(waypoint), _stayDuration(stayDuration) {}

    Host::Transform* Waypoint() const { return _waypoint.get(); }
    float StayDuration() const { return _stayDuration; }
};

// Walks the children of a waypoint root in order (or at random), pausing at each.
class ActorPatrolWaypoint : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    // An event subscribed in code; a copy of the state starts with no listeners.
    struct ReachEvent : Host::MulticastEvent<> {
        ReachEvent() = default;
        ReachEvent(const ReachEvent&) : Host::MulticastEvent<>() {}
        ReachEvent& operator=(const ReachEvent&) { return *this; }
    };

    std::string _idleAnimation = "idle";
    std::string _runAnimation = "run";
    bool _randomStartingIndex = false;
    int _startingIndex = 0;
    bool _startAtWaypoint = true;
    bool _randomNextWaypoint = false;
    float _delayNextWaypointTime = 1.f;
    float _randomDelay = 0.f;
    ReachEvent _onReachWaypoint;

    Host::Transform* WaypointRoot() const { return _waypoints.get(); }
    void SetWaypointRoot(Host::Transform* root) { _waypoints = root; }
    int CurrentWayPointIndex() const { return _currentIndex; }
    void SetCurrentWayPointIndex(int index) { _currentIndex = index; }
    bool ReachWayPoint() const { return _reachWaypoint; }
    Host::Transform* CurrentWaypoint() const { return _currentWaypoint.get(); }

    // The starting waypoint: fixed, or drawn (and kept in _startingIndex).
    void InitializeStateMachine() override;
    // Makes that child current; with _startAtWaypoint the actor is put on it.
    void SetCurrentWaypoint(int index);
    void Enter() override;
    void Execute() override;

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<ActorPatrolWaypoint>& builder);

private:
    void NextWaypoint();

    Host::Handle<Host::Transform> _waypoints;
    Host::Handle<Host::Transform> _currentWaypoint;
    int _currentIndex = 0;
    bool _reachWaypoint = false;
    float _delayTimer = 0.f;
    float _currentDelay = 0.f;
};

// Walks to random points (anywhere in the movement bound, or near the actor), resting at each; a
// moving cycle that runs from Enter on gives up a walk that takes too long.
class ActorRandomMovement : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    bool _global = false;
    Host::Bound2D _randomArea;
    float _restDuration = 2.f;
    float _maxMovingDuration = 4.f;

    bool ReachTaget = false;
    bool IsMovingDurationEnd = false;

    Host::Vector3 Destination() const { return _destination; }

    void Enter() override;
    void Execute() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<ActorRandomMovement>& builder);

private:
    Host::Vector3 RandomDestination() const;

    Host::Vector3 _destination{};
    float _restTimer = 0.f;
    float _movingTimer = 0.f;
};

}  // namespace Framework::Character
