/*
 * Drives scene objects in two ways: per-frame steps that recompute a rotation or position, and
 * tweens that are started once and then left running. The tween-based components keep the ids of
 * what they started, so that a restart or a disable can stop or pause just those. Both spins hand
 * RotateInOwnSpace their speed times the frame time. Awake records the resting values that
 * StartFloating and LateUpdate later build on, so it has to run before them.
 */
#include "framework/util/MotionBehaviours.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/math/Quaternion.h"
#include "host/time/Time.h"

namespace Tallowpine::Util {

using Host::Tweens;
using Host::Vector3;

void RotateInOwnSpace(Host::Transform& t, Vector3 axis, float degrees) {
    // The sign of axis.z picks the sense and its size is ignored: axis (0, 0, -2) with 90 degrees
    // gives -90. An object that already has a 3D rotation skips this branch, since a single angle
    // could not hold its tilt.
    if (!t.hasRotation3D() && axis.x == 0.f && axis.y == 0.f && axis.z != 0.f) {
        const float angle = axis.z > 0.f ? degrees : -degrees;
        t.SetLocalRotation(t.localRotation() * Host::Rotation::Euler(angle));
        return;
    }
    // The turn is multiplied on the right, which applies it in the object's own frame; on the left
    // it would turn about the parent's axes.
    t.SetLocalQuaternion(t.localQuaternion() * Host::Quaternion::AngleAxis(degrees, axis));
}

// ---- AutoFloating ----

void AutoFloating::Awake() {
    // Both references must be set by now. One assigned later would be reset by StartFloating to
    // the zero position or to scale 1, the initial values of these fields.
    if (Host::Transform* graphic = _graphic.get()) _defaultPos = graphic->localPosition();
    if (Host::Transform* shadow = _shadow.get()) _defaultScale = shadow->localScale();
}

void AutoFloating::StartFloating() {
    Tweens::Kill(_floatTween);  // a second call restarts the loops instead of stacking them
    Tweens::Kill(_shadowTween);
    _floatTween = 0;
    _shadowTween = 0;
    if (Host::Transform* graphic = _graphic.get()) {
        // Put back before the tween starts, so that a restart bobs from the recorded place and not
        // from wherever the killed loop left the graphic.
        graphic->SetLocalPosition(_defaultPos);
        _floatTween = Tweens::LocalMoveY(*graphic, _targetY, 1.f).SetLoops(Host::kLoopForever, Host::LoopType::Yoyo).id();
    }
    if (Host::Transform* shadow = _shadow.get()) {
        shadow->SetLocalScale(_defaultScale);
        // Grows by a fixed amount, not a ratio: a scale of 1 breathes up to 1.2, a scale of 0.5 up
        // to 0.7.
        const Vector3 grown = _defaultScale + Vector3{0.2f, 0.2f, 0.2f};
        _shadowTween = Tweens::Scale(*shadow, grown, 1.f).SetLoops(Host::kLoopForever, Host::LoopType::Yoyo).id();
    }
}

void AutoFloating::OnDisable() {
    Tweens::KillTarget(gameObject());
    // Also the loops it started on a graphic or shadow elsewhere: they would float on unseen.
    Tweens::Kill(_floatTween);
    Tweens::Kill(_shadowTween);
    _floatTween = 0;
    _shadowTween = 0;
}

void AutoFloating::DeclareFields(Host::TypeBuilder<AutoFloating>& builder) {
    builder.Field("_targetY", &AutoFloating::_targetY)
        .Field("_graphic", &AutoFloating::_graphic)
        .Field("_shadow", &AutoFloating::_shadow);
}

// ---- Spins ----

void RotateAxis::Update() {
    // Scaled by frame time to keep the spin independent of frame rate: 90 degrees a second over a
    // 0.02 s frame turns 1.8 degrees.
    if (Host::Transform* t = _trans.get()) RotateInOwnSpace(*t, _axis, _speed * Host::Time::deltaTime());
}

void RotateAxis::DeclareFields(Host::TypeBuilder<RotateAxis>& builder) {
    builder.Field("_speed", &RotateAxis::_speed).Field("_axis", &RotateAxis::_axis);
}

void AutoRotate::Update() {
    Host::Transform* t = _trans.get();
    if (!t) return;
    const Vector3 position = t->position();
    // World positions, so being carried by a moving parent counts as travel too. Movement along y
    // or z has no say in the sense.
    const Vector3 moved = position - _lastFramePos;
    _lastFramePos = position;
    // Only the sign of the normalised x matters, and normalising keeps it.
    const float sense = moved.x < 0.f ? -1.f : 1.f;
    RotateInOwnSpace(*t, _axis, sense * _speed * Host::Time::deltaTime());
}

void AutoRotate::DeclareFields(Host::TypeBuilder<AutoRotate>& builder) {
    builder.Field("_axis", &AutoRotate::_axis).Field("_speed", &AutoRotate::_speed);
}

// ---- MoveAroundTransform ----

void MoveAroundTransform::Start() {
    if (PlayOnStart) StartMoveAround();
}

void MoveAroundTransform::StartMoveAround() {
    // Both checks come before any state changes, so a failed call leaves a run already under way
    // untouched.
    Host::RectTransform* rect = trans.get();
    if (!rect) {
        Host::Log::Warning("MoveAroundTransform: no rectangle to move around on \"" + gameObject().name() + "\"");
        return;
    }
    // The marker is created once and reused. Its first leg runs from the rectangle's position to
    // the starting corner; after a restart it runs from wherever the marker stands.
    if (!spawned) {
        Host::GameObject* original = prefab.get();
        if (!original) {
            Host::Log::Warning("MoveAroundTransform: no marker template on \"" + gameObject().name() + "\"");
            return;
        }
        spawned = &Host::Instantiate(*original, rect->position(), Host::Rotation::identity(), *rect);
    }
    const Host::Rect r = rect->rect();
    // Local corners turned into world points. A 100 by 50 rectangle with x = -50 and y = -25 gives
    // (-50, -25), (-50, 25), (50, 25) and (50, -25) before the transform.
    targets = {rect->TransformPoint({r.x, r.y, 0.f}), rect->TransformPoint({r.x, r.y + r.height, 0.f}),
               rect->TransformPoint({r.x + r.width, r.y + r.height, 0.f}),
               rect->TransformPoint({r.x + r.width, r.y, 0.f})};
    // The old leg has to go first: its completion would call MoveOn as well, and two chains would
    // then advance the same index.
    Tweens::Kill(tween);
    tween = 0;
    // One less than the start, because MoveOn steps before it moves: a startIndex of 2 is stored
    // as 1 and the first leg heads for corner 2.
    currentTargetIndex = startIndex - 1;
    MoveOn();
}

// Starts a single leg; its completion calls this method again, which is what keeps the marker
// going round.
void MoveAroundTransform::MoveOn() {
    Host::GameObject* marker = spawned.get();
    if (!marker) return;
    int next = currentTargetIndex + 1;
    // Wraps 3 back to 0, and also sends a start index of 4 or more to the first corner, which
    // keeps the array access in range.
    if (next >= 4) next = 0;
    if (next < 0) next = 0;  // a negative start index begins at the first corner
    currentTargetIndex = next;
    // The callback holds a handle instead of `this`, since the component may be gone when the leg
    // ends; the chain then simply stops.
    Host::Handle<MoveAroundTransform> self(this);
    tween = Tweens::Move(marker->transform(), targets[static_cast<std::size_t>(next)], timeBetweenCorner)
                .OnComplete([self] {
                    if (MoveAroundTransform* mover = self.get()) mover->MoveOn();
                })
                .id();
}

void MoveAroundTransform::OnEnable() {
    // Resumes the leg that OnDisable paused, so the marker carries on from mid-edge without a new
    // StartMoveAround.
    Tweens::Play(tween);
    if (Host::GameObject* marker = spawned.get()) marker->SetActive(true);
}

void MoveAroundTransform::OnDisable() {
    Tweens::Pause(tween);
    if (Host::GameObject* marker = spawned.get()) marker->SetActive(false);
}

void MoveAroundTransform::DeclareFields(Host::TypeBuilder<MoveAroundTransform>& builder) {
    builder.Field("trans", &MoveAroundTransform::trans)
        .Field("timeBetweenCorner", &MoveAroundTransform::timeBetweenCorner)
        .Field("startIndex", &MoveAroundTransform::startIndex)
        .Field("PlayOnStart", &MoveAroundTransform::PlayOnStart)
        .Field("prefab", &MoveAroundTransform::prefab);
}

// ---- CircleChildrenAlignment ----

Host::Transform& CircleChildrenAlignment::Trans() {
    // Fetched on first use because Align can be called from outside and this class has no Awake to
    // fill the handle.
    if (!_trans) _trans = &transform();
    return *_trans;
}

void CircleChildrenAlignment::Align() {
    Host::Transform& t = Trans();
    const int n = t.childCount();
    if (n == 0) return;
    const Vector3 centre = t.position();
    for (int i = 0; i < n; ++i) {
        Host::Transform& child = t.GetChild(i);
        // 360.0 keeps the division in floating point, so 7 children do not lose the fraction. With
        // n = 4, child 1 gets 90 degrees and lands straight above the centre.
        const double angle = 360.0 / n * i * 3.14159265358979323846 / 180.0;
        // Set in world space, so `_radius` is in world units and the parent's rotation does not
        // shift the first child from the right-hand side.
        child.SetPosition({centre.x + _radius * static_cast<float>(std::cos(angle)),
                           centre.y + _radius * static_cast<float>(std::sin(angle)), child.position().z});
    }
}

void CircleChildrenAlignment::DeclareFields(Host::TypeBuilder<CircleChildrenAlignment>& builder) {
    builder.Field("_radius", &CircleChildrenAlignment::_radius);
}

// ---- MaintainTransform ----

void MaintainTransform::Awake() {
    _trans = &transform();
    Host::Transform* pivot = _pivot.get();
    if (!pivot) {
        Host::Log::Warning("MaintainTransform: no pivot on \"" + gameObject().name() + "\"");
        return;
    }
    _defaultWorldRotation = transform().rotation();
    // Stored as pivot minus self, hence the subtraction in LateUpdate: pivot x 5 and own x 3 give
    // 2, and a pivot later at 8 puts this object at 6.
    _defaultWorldPositionDiff = pivot->position() - transform().position();
    _recorded = true;
}

void MaintainTransform::LateUpdate() {
    Host::Transform* pivot = _pivot.get();
    Host::Transform* t = _trans.get();
    // Without a recording the offset and rotation are only initial values, so a pivot assigned
    // after Awake has no effect.
    if (!_recorded || !pivot || !t) return;
    t->SetRotation(_defaultWorldRotation);
    t->SetPosition(pivot->position() - _defaultWorldPositionDiff);
}

void MaintainTransform::DeclareFields(Host::TypeBuilder<MaintainTransform>& builder) {
    builder.Field("_pivot", &MaintainTransform::_pivot);
}

}  // namespace Tallowpine::Util

HOST_REGISTER_TYPE(Tallowpine::Util::AutoFloating, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::RotateAxis, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::AutoRotate, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::MoveAroundTransform, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::CircleChildrenAlignment, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::MaintainTransform, Host::Behaviour);
