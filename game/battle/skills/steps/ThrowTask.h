#pragma once
// A skill step that launches projectiles on an animation event: each of its templates spawns as a
// bullet owned by the caster, aimed at a random point of its bound or at its current target.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/DamageDealer.h"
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

}  // namespace Tallowpine::Bullet2D
