#pragma once
// Small self-running components designers put on scene objects for ambient motion: a floating bob
// with a breathing shadow, constant spins, a spin that follows the direction of travel, a marker
// running round a rectangle's edge, children laid out on a circle, and an object that keeps its
// world rotation and offset while its pivot moves. Their references and values come from templates.

#include <array>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RectTransform.h"
#include "host/core/Rotation.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/tween/Tween.h"

namespace Host {
template <class T> class TypeBuilder;
class GameObject;
}  // namespace Host

namespace Tallowpine::Util {

// Turns `t` about `axis` in its own space. The view axis keeps the exact side-view rotation; any
// other axis takes the 3D path.
void RotateInOwnSpace(Host::Transform& t, Host::Vector3 axis, float degrees);

// A graphic bobbing between its place and a local y, and its shadow breathing with it.
class AutoFloating : public Host::Behaviour {
public:
    AutoFloating() = default;

    // Called from outside (animation events, other components): back to the recorded place and
    // scale, then both loops for ever, 1 s each way.
    void StartFloating();

    float _targetY = 0.f;
    Host::Handle<Host::Transform> _graphic;
    Host::Handle<Host::Transform> _shadow;

    static void DeclareFields(Host::TypeBuilder<AutoFloating>& builder);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Host::Vector3 _defaultPos{};
    Host::Vector3 _defaultScale{1.f, 1.f, 1.f};
    Host::RuntimeOnly<Host::TweenId> _floatTween;
    Host::RuntimeOnly<Host::TweenId> _shadowTween;
};

// A constant spin about an axis of its own, `_speed` degrees a second.
class RotateAxis : public Host::Behaviour {
public:
    float _speed = 0.f;
    Host::Vector3 _axis{0.f, 0.f, 1.f};

    static void DeclareFields(Host::TypeBuilder<RotateAxis>& builder);

protected:
    void Awake() override { _trans = &transform(); }
    void Update() override;

private:
    Host::Handle<Host::Transform> _trans;
};

// A spin whose sense follows the direction of travel: moving left turns it the other way; a still
// object spins as if moving right.
class AutoRotate : public Host::Behaviour {
public:
    Host::Vector3 _axis{0.f, 1.f, 0.f};
    float _speed = 0.f;

    static void DeclareFields(Host::TypeBuilder<AutoRotate>& builder);

protected:
    void Awake() override { _trans = &transform(); }
    void Update() override;

private:
    Host::Vector3 _lastFramePos{};
    Host::Handle<Host::Transform> _trans;
};

// A marker copied from `prefab` running round the corners of a rectangle, corner to corner in
// `timeBetweenCorner`, for ever. Disabling pauses it and hides the marker.
class MoveAroundTransform : public Host::Behaviour {
public:
    MoveAroundTransform() = default;

    Host::Handle<Host::RectTransform> trans;
    float timeBetweenCorner = 0.3f;
    std::array<Host::Vector3, 4> targets{};  // bottom-left, top-left, top-right, bottom-right
    int startIndex = 0;
    int currentTargetIndex = 0;
    bool PlayOnStart = false;
    Host::Handle<Host::GameObject> prefab;
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> spawned;
    Host::RuntimeOnly<Host::TweenId> tween;

    // Reads the corners once (a rectangle that moves later is followed from the next call).
    void StartMoveAround();

    static void DeclareFields(Host::TypeBuilder<MoveAroundTransform>& builder);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveOn();
};

// Lays the children out on a circle round this object, the first one to the right.
class CircleChildrenAlignment : public Host::Behaviour {
public:
    float _radius = 0.f;

    Host::Transform& Trans();
    // Called from outside: child i of n goes to the angle 360 / n x i, keeping its own z.
    void Align();

    static void DeclareFields(Host::TypeBuilder<CircleChildrenAlignment>& builder);

private:
    Host::Handle<Host::Transform> _trans;
};

// Follows `_pivot` at the offset it had on first activation, without turning with it.
class MaintainTransform : public Host::Behaviour {
public:
    Host::Handle<Host::Transform> _pivot;

    static void DeclareFields(Host::TypeBuilder<MaintainTransform>& builder);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Host::Handle<Host::Transform> _trans;
    Host::Vector3 _defaultWorldPositionDiff{};
    Host::Rotation _defaultWorldRotation{};
    bool _recorded = false;
};

}  // namespace Tallowpine::Util
