/*
 * Turns a target point into a launch velocity and a flight time, then plays the flight frame by
 * frame. Throw does the solving and sets the in-flight flag; Update moves the object while the
 * elapsed time is short of the duration, then clears the flag and raises the reach event. The
 * event depends on time alone, not on the object's position or on a collision.
 */
#include "game/battle/combat/projectiles/Throwables.h"

#include <algorithm>
#include <cmath>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/projectiles/ProjectileMath.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Tallowpine::Bullet2D {

namespace PM = ProjectileMath;

void Throwable2D::Throw(Host::Vector3 targetPosition) {
    _elapseTime = 0.f;
    const Host::Vector3 position = transform().position();
    const float d = Host::Vector3::Distance(position, targetPosition);
    const double theta = static_cast<double>(_firingAngle) * 3.14159265358979323846 / 180.0;
    // The level-range formula d = v * v * sin(2 theta) / g, solved for v. With distance 9.8,
    // gravity 9.8 and 45 degrees, v is 9.8, both speeds are about 6.93 and the flight lasts about
    // 1.41 seconds. An angle between 90 and 180 degrees makes the root NaN, which the checks below
    // catch.
    const double v = std::sqrt(static_cast<double>(d) / (std::sin(2.0 * theta) / static_cast<double>(_gravity)));
    _vHorizontal = static_cast<float>(v * std::cos(theta));
    _vVertical = static_cast<float>(v * std::sin(theta));
    _flightDuration = d / _vHorizontal;
    // Flat, straight-up and zero-length throws (and no gravity) have no range formula: they land
    // where they are, raising the reach event on the first frame, rather than fly NaN.
    if (std::abs(std::sin(2.0 * theta)) < 1e-6 || !std::isfinite(_vHorizontal) || !std::isfinite(_vVertical) ||
        !std::isfinite(_flightDuration) || _flightDuration <= 0.f) {
        _vHorizontal = _vVertical = _flightDuration = 0.f;
    }
    if (_lookAtDestination) {
        const Host::Vector3 dir = (targetPosition - position).normalized();
        if (_yZ) {
            // Forward (+z) onto the direction: a turn about the axis both are perpendicular to.
            const Host::Vector3 f{0.f, 0.f, 1.f};
            const Host::Vector3 axis{f.y * dir.z - f.z * dir.y, f.z * dir.x - f.x * dir.z, f.x * dir.y - f.y * dir.x};
            // Rounding can leave dir.z just outside -1 to 1, where acos gives NaN. A direction of
            // (1, 0, 0) gives the axis (0, 1, 0) and 90 degrees.
            const float cosAngle = std::clamp(dir.z, -1.f, 1.f);
            const float angle = static_cast<float>(std::acos(cosAngle) * 180.0 / 3.14159265358979323846);
            if (dir.sqrMagnitude() > 0.f)
                transform().SetLocalQuaternion(axis.sqrMagnitude() > 1e-12f
                                                   ? Host::Quaternion::AngleAxis(angle, axis)
                                                   : Host::Quaternion::AngleAxis(angle, {0.f, 1.f, 0.f}));
        } else if (dir.x != 0.f || dir.y != 0.f) {
            transform().SetRotation(Host::Rotation::Euler(PM::AtanDegrees(dir.y, dir.x)));
        }
    }
    _throw = true;
}

void Throwable2D::Update() {
    if (!_throw) return;
    // The last step is not cut short: a duration of 0.05 with frames of 0.02 moves the object
    // three times, and the fourth Update raises the event.
    if (_elapseTime < _flightDuration) {
        const float dt = Host::Time::deltaTime();
        const float vertical = (_vVertical - _gravity * _elapseTime) * dt;
        const Host::Vector3 local = _yZ ? Host::Vector3{0.f, vertical, _vHorizontal * dt}
                                        : Host::Vector3{_vHorizontal * dt, vertical, 0.f};
        Host::Transform& t = transform();
        if (t.hasRotation3D()) {
            t.Translate(t.rotationQuaternion() * local);
            t.SetLocalQuaternion(t.localQuaternion() * Host::Quaternion::AngleAxis(_rotationSpeed * dt, {0.f, 0.f, 1.f}));
        } else {
            t.Translate(t.rotation() * local);
            t.SetRotation(t.rotation() * Host::Rotation::Euler(_rotationSpeed * dt));
        }
        _elapseTime += dt;
        return;
    }
    // Cleared before the event, so a listener that calls Throw again keeps its new flight.
    _throw = false;
    _onReachTargetEvent.Invoke();
}

void Throwable2D::DeclareFields(Host::TypeBuilder<Throwable2D>& t) {
    t.Field("_yZ", &Throwable2D::_yZ)
        .Field("_firingAngle", &Throwable2D::_firingAngle)
        .Field("_gravity", &Throwable2D::_gravity)
        .Field("_lookAtDestination", &Throwable2D::_lookAtDestination)
        .Field("_rotationSpeed", &Throwable2D::_rotationSpeed);
}

}  // namespace Tallowpine::Bullet2D

HOST_REGISTER_TYPE(Tallowpine::Bullet2D::Throwable2D, Host::Behaviour);
