/*
 * Holds the settings of a throw, the speeds solved from them and the state of the running flight.
 * The setters come before Throw, which solves the launch; Update then flies it and raises the
 * event handed out by OnReachTarget.
 */
#pragma once
// A thrown object: a component that flies its object along a ballistic arc by its own formula. The
// skill step that launches thrown projectiles is ThrowTask (game/battle/skills/steps/ThrowTask.h).

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/skeleton/SkeletonData.h"

namespace Tallowpine::Bullet2D {

class Throwable2D : public Host::Behaviour {
public:
    void Throw(Host::Vector3 targetPosition);

    // The angle counts only at the next Throw, while gravity and spin are read on each frame of a
    // flight. Changing gravity in mid-air therefore bends the arc but leaves the flight time
    // already solved.
    void Set(float firingAngle, float gravity, float rotationSpeed) {
        _firingAngle = firingAngle;
        _gravity = gravity;
        _rotationSpeed = rotationSpeed;
    }
    void SetYZ(bool yZ) { _yZ = yZ; }
    void SetLookAtDestination(bool look) { _lookAtDestination = look; }
    BulletEvent& OnReachTarget() { return _onReachTargetEvent; }
    Host::Transform& CachedTransform() { return transform(); }
    float HorizontalSpeed() const { return _vHorizontal; }
    float VerticalSpeed() const { return _vVertical; }
    float FlightDuration() const { return _flightDuration; }
    bool InFlight() const { return _throw; }
    static void DeclareFields(Host::TypeBuilder<Throwable2D>& t);

protected:
    void Update() override;

private:
    bool _yZ = false;
    float _firingAngle = 45.f;
    float _gravity = 9.8f;
    bool _lookAtDestination = false;
    float _rotationSpeed = 5.f;
    BulletEvent _onReachTargetEvent;
    float _vHorizontal = 0.f;
    float _vVertical = 0.f;
    float _flightDuration = 0.f;
    float _elapseTime = 0.f;
    bool _throw = false;
};

}  // namespace Tallowpine::Bullet2D
