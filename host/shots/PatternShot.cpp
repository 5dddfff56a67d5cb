/*
 * Fires volleys of pooled bullets and repeats them on a timer. PatternShot takes inactive copies
 * of a template, turns each by its place in the pattern, activates it and passes it to the spawn
 * hook. ShotController decides when: starting fires the first volley and Update fires the rest
 * until the repeat count is reached or the routine is stopped.
 */
#include "host/shots/PatternShot.h"

#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Host::Shots {

float PatternShot::AngleOf(int index) const {
    // Also keeps the fan from dividing by zero for a single bullet.
    if (_count <= 1) return 0.f;
    const float i = static_cast<float>(index);
    // Divides by the count, so the last bullet does not land on the first: 4 bullets stand at 0,
    // 90, 180 and 270.
    if (_ring) return 360.f * i / static_cast<float>(_count);
    // Centred on the shot's own angle with both edges used: 5 bullets over 60 degrees stand at
    // -30, -15, 0, 15 and 30.
    return -_spread * 0.5f + _spread * i / static_cast<float>(_count - 1);
}

// A bullet goes back to the pool by being deactivated; no other call is needed. A hook that
// deactivates its bullet at once may therefore get the same object again later in the volley.
GameObject& PatternShot::Take() {
    std::vector<Handle<GameObject>>& pool = _pool;
    for (Handle<GameObject>& entry : pool) {
        GameObject* copy = entry.get();
        if (copy && !copy->isMarkedForDestroy() && !copy->activeSelf()) return *copy;
    }
    // Copies destroyed by their users leave their places to new ones.
    GameObject& made = Instantiate(*_bulletTemplate);
    // Fire activates the copy after placing it.
    made.SetActive(false);
    for (Handle<GameObject>& entry : pool) {
        if (!entry.get()) {
            entry = &made;
            return made;
        }
    }
    pool.emplace_back(&made);
    return made;
}

void PatternShot::Fire() {
    if (!_bulletTemplate) return;
    // Position and rotation are read once, so a hook that moves the shot does not bend the rest of
    // the volley.
    const Vector3 at = transform().position();
    const Rotation own = transform().rotation();
    for (int i = 0; i < _count; ++i) {
        GameObject& bullet = Take();
        bullet.transform().SetPositionAndRotation(at, Rotation(own.flipped, own.z + AngleOf(i)));
        bullet.SetActive(true);
        _onBulletSpawned.Invoke(bullet);
    }
}

void PatternShot::DeclareFields(TypeBuilder<PatternShot>& t) {
    t.Field("_bulletTemplate", &PatternShot::_bulletTemplate)
        .Field("_count", &PatternShot::_count)
        .Field("_spread", &PatternShot::_spread)
        .Field("_ring", &PatternShot::_ring)
        .Field("_interval", &PatternShot::_interval)
        .Field("_repeats", &PatternShot::_repeats);
}

PatternShot* ShotController::Shot() const {
    if (PatternShot* shot = _shot.get()) return shot;
    return gameObject().GetComponent<PatternShot>();
}

// Calling this during a running routine restarts it, with a volley at once and the count back at
// 1.
void ShotController::StartShotRoutine() {
    PatternShot* shot = Shot();
    if (!shot) return;
    // Set before firing, so a spawn hook that stops the routine is not overruled.
    _shooting = true;
    _timer = 0.f;
    _volleys = 1;
    shot->Fire();
    if (shot->Repeats() > 0 && _volleys >= shot->Repeats()) _shooting = false;
}

void ShotController::Update() {
    if (!_shooting) return;
    PatternShot* shot = Shot();
    if (!shot) {
        _shooting = false;
        return;
    }
    _timer = _timer + Time::deltaTime();
    if (_timer < shot->Interval()) return;
    // The timer restarts from 0, so one update fires at most one volley.
    _timer = 0.f;
    _volleys = _volleys + 1;
    shot->Fire();
    // The volley fired at the start counts: with 3 repeats, Update fires two more.
    if (shot->Repeats() > 0 && _volleys >= shot->Repeats()) _shooting = false;
}

void ShotController::DeclareFields(TypeBuilder<ShotController>& t) { t.Field("_shot", &ShotController::_shot); }

}  // namespace Host::Shots

HOST_REGISTER_TYPE(Host::Shots::PatternShot, Host::Behaviour);
HOST_REGISTER_TYPE(Host::Shots::ShotController, Host::Behaviour);
