#pragma once
// Steps that shoot without an animation of their own: a rain of bullets spread over time inside an
// area, and the bullets of the host's pattern kit, each made ready for the caster.

#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Vector.h"
#include "host/shots/PatternShot.h"

namespace Framework::Skills {

// `_spawnNumner` spawn steps of `_bulletNumberPerStep` bullets over `_duration` seconds; the spawn
// timer carries over from one cast to the next.
class RangeAOE : public SkillTask {
public:
    RangeAOE() = default;

    void StagehostAwake() override;
    void StagehostStart() override;
    void Begin() override;
    void Run() override;

    Damage::DamageDealer& Dealer() { return OwnDealer(); }

    Host::GameObject* BulletTemplate() const { return _bulletTemplate.get(); }
    void SetBulletTemplate(Host::GameObject* bullet) { _bulletTemplate = bullet; }

    static void DeclareFields(Host::TypeBuilder<RangeAOE>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void Fire();

    Host::Handle<Host::GameObject> _bulletTemplate;
    bool _global = false;
    Host::Handle<Host::Transform> _centerAOE;
    float _radius = 1.f;
    float _duration = 0.f;
    int _spawnNumner = 1;
    int _bulletNumberPerStep = 1;
    Host::Handle<Host::Transform> _firePoint;
    Host::Vector2 _startOffset;
    Host::Handle<SkillDamageDealer> _damageDealer;
    bool _distributeDamagePerBullet = false;
    bool _poolingBullet = false;
    int _preAllocation = 5;

    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<float> _spawnStep;
    Host::RuntimeOnly<int> _spawnCount;
    Host::RuntimeOnly<Host::Vector2> _center;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

// Runs the kit's shot routine from begin to end and readies every bullet the shot lays.
class RangePatternTask : public SkillTask {
public:
    RangePatternTask() = default;

    void StagehostEnable() override;
    void StagehostDisable() override;
    void Begin() override;
    void End() override;

    Damage::DamageDealer& Dealer() { return OwnDealer(); }

    static void DeclareFields(Host::TypeBuilder<RangePatternTask>& t);

private:
    Damage::DamageDealer& OwnDealer();
    void PrepareBullet(Host::GameObject& bullet);

    Host::Handle<Host::Shots::ShotController> _shotController;
    Host::Handle<Host::Shots::PatternShot> _shot;
    Host::Handle<SkillDamageDealer> _damageDealer;

    Host::RuntimeOnly<Host::EventSubscription> _bulletSpawned;
};

}  // namespace Framework::Skills
