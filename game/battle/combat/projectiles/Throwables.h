#pragma once
// Thrown objects: a skill step that launches projectiles on an animation event, and a component
// that flies its object along a ballistic arc by its own formula.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/SkillTask.h"
#include "host/skeleton/SkeletonData.h"

namespace Host::Skeleton {
class TrackEntry;
}

namespace Tallowpine::Bullet2D {

class ThrowTask : public Framework::Skills::SkillTask {
public:
    ThrowTask() = default;
    ThrowTask(const ThrowTask& other);

    void StagehostStart() override;
    void Begin() override;
    void Run() override;
    void OnAttack(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& event);

    void SetThrowables(std::vector<Host::Handle<Host::GameObject>> prefabs) { _throwablePrefabs = std::move(prefabs); }
    void SetAnimation(std::string animation, std::string eventName) {
        _animation = std::move(animation);
        _eventName = std::move(eventName);
    }
    void SetFirePoint(Host::Transform* firePoint) { _firePoint = firePoint; }
    void SetRandom(bool random) { _random = random; }
    // Copied into each projectile's dealer; the task keeps none unless given one.
    Framework::Damage::DamageDealer& UseDamageDealer();

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<ThrowTask>& t);

private:
    std::vector<Host::Handle<Host::GameObject>> _throwablePrefabs;
    std::string _animation;
    Host::Handle<Host::Transform> _firePoint;
    std::string _eventName;
    bool _random = true;
    int _bulletNumberTargetHero = 0;
    std::unique_ptr<Framework::Damage::DamageDealer> _damageDealer;
    const Host::Skeleton::EventData* _eventData = nullptr;
};

class Throwable2D : public Host::Behaviour {
public:
    void Throw(Host::Vector3 targetPosition);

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
