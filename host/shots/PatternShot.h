#pragma once
// The bullet-pattern kit: a shot lays out bullets by a pattern given as data (a fan or a ring of
// `count`, `repeats` volleys `interval` apart) from a pool of its own, and hands each bullet to its
// hook; a controller starts and stops the shot's routine. The kit places and turns bullets and
// never moves them: whoever hears the hook sets them flying.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Host {
class GameObject;
template <class T> class TypeBuilder;
}  // namespace Host

namespace Host::Shots {

class PatternShot : public Behaviour {
public:
    PatternShot() = default;

    // One volley now: `count` copies of the bullet at the shot's position, each turned by its
    // place in the pattern around the shot's own angle.
    void Fire();
    // Each bullet of a volley, placed and turned, before the next one is laid.
    MulticastEvent<GameObject&>& OnBulletSpawned() { return _onBulletSpawned; }
    // The angle of bullet `index` of a volley, in degrees, added to the shot's own.
    float AngleOf(int index) const;

    GameObject* BulletTemplate() const { return _bulletTemplate.get(); }
    void SetBulletTemplate(GameObject* bullet) { _bulletTemplate = bullet; }
    void SetPattern(int count, float spread, bool ring) {
        _count = count;
        _spread = spread;
        _ring = ring;
    }
    void SetTiming(float interval, int repeats) {
        _interval = interval;
        _repeats = repeats;
    }
    int Count() const { return _count; }
    float Interval() const { return _interval; }
    // Volleys per routine; 0 or less: until the routine is stopped.
    int Repeats() const { return _repeats; }

    static void DeclareFields(TypeBuilder<PatternShot>& t);

private:
    GameObject& Take();

    Handle<GameObject> _bulletTemplate;
    int _count = 1;
    float _spread = 0.f;  // degrees from the first bullet to the last of a fan
    bool _ring = false;   // the bullets share a full turn instead
    float _interval = 0.2f;
    int _repeats = 1;

    RuntimeOnly<MulticastEvent<GameObject&>> _onBulletSpawned;
    RuntimeOnly<std::vector<Handle<GameObject>>> _pool;
};

// Runs a shot's routine: the first volley when started, then one each interval.
class ShotController : public Behaviour {
public:
    ShotController() = default;

    void StartShotRoutine();
    void StopShotRoutine() { _shooting = false; }
    bool IsShooting() const { return _shooting; }
    PatternShot* Shot() const;
    void SetShot(PatternShot* shot) { _shot = shot; }

    static void DeclareFields(TypeBuilder<ShotController>& t);

protected:
    void Update() override;
    void OnDisable() override { StopShotRoutine(); }

private:
    Handle<PatternShot> _shot;  // the shot on the controller's own object when not set

    RuntimeOnly<bool> _shooting;
    RuntimeOnly<float> _timer;
    RuntimeOnly<int> _volleys;
};

}  // namespace Host::Shots
