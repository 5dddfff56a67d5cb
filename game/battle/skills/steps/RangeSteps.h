#pragma once
// Steps that shoot projectiles for a caster on an animation event: one shot or one per aim point,
// one per muzzle, at random points, on a pattern of points one event at a time, and a ranged
// combo. The projectile flies and hits; the step picks when, where from and towards what.

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/Rotation.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/AuthoredEvent.h"
#include "host/math/Vector.h"

namespace Tallowpine::Bullet2D {
class Bullet2D;
}

namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

// A passive that raises the bullets per hit writes them here.
class IBulletNumberChangable {
public:
    virtual ~IBulletNumberChangable() = default;
    virtual int BulletNumber() const = 0;
    virtual void SetBulletNumber(int number) = 0;
};

// A passive that counts combo hits listens here.
class IComboEvent {
public:
    virtual ~IComboEvent() = default;
    virtual Host::AuthoredEvent<>& EndPerComboHitEvent() = 0;
};

// What the event-driven shooting steps share: the shot's animation and event, the projectile and
// its pool, the dealer copied into each bullet.
class EventShotStep : public SkillTask {
public:
    EventShotStep() = default;

    void StagehostAwake() override;
    void StagehostStart() override;
    // Gives the animation speed back and plays "idle".
    void End() override;

    Host::GameObject* BulletTemplate() const { return _bulletTemplate.get(); }
    void SetBulletTemplate(Host::GameObject* bullet) { _bulletTemplate = bullet; }
    Damage::DamageDealer& Dealer() { return StepDealerRef(); }
    Host::AuthoredEvent<>& OnSpawnBullet() { return _onSpawnBullet; }

    static void DeclareFields(Host::TypeBuilder<EventShotStep>& t);

protected:
    void OnDestroy() override;
    Damage::DamageDealer& StepDealerRef();
    // The step's own event during its animation (running step, caster present).
    virtual void OnShotEvent();
    virtual void Attack() = 0;
    virtual bool FollowsCasterDamage() const { return false; }
    void RestoreSpeed();
    // The extra stops of the volley steps: an AI caster with no enemy in sight, and, when asked, a
    // player-driven caster out of its cast-skill state.
    bool LostItsShot(Character::Actor& caster, bool checkCastState) const;
    Tallowpine::Bullet2D::Bullet2D* Launch(Character::Actor& caster, Host::Vector3 at, Host::Rotation rotation);

    std::string _animation;
    std::string _eventName = "attack";
    Host::Handle<Host::GameObject> _bulletTemplate;
    Host::Handle<SkillDamageDealer> _damageDealer;
    bool _syncTimeScale = false;
    bool _poolingBullet = false;
    int _preAllocation = 5;

    Host::AuthoredEvent<> _onSpawnBullet;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _eventData;

private:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);

    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
    Host::RuntimeOnly<std::optional<std::type_index>> _castStateType;
};

// One shot at the target from the fire point, or one bullet homing on each child of an aim object.
class RangeTask : public EventShotStep {
public:
    RangeTask() = default;

    void Begin() override;
    void Run() override;

    static void DeclareFields(Host::TypeBuilder<RangeTask>& t);

protected:
    void Attack() override;
    bool FollowsCasterDamage() const override { return true; }

private:
    void AddNoise(Tallowpine::Bullet2D::Bullet2D& bullet) const;

    Host::Handle<Host::Transform> _firePoint;
    Host::Handle<Host::Transform> _aimTrans;
    Host::Vector2 _noiseAngle;
    bool _lootAtTarget = true;
};

// One bullet from each muzzle, homing on the target.
class RangeMultipleFirePoints : public EventShotStep {
public:
    RangeMultipleFirePoints() = default;

    void Begin() override;
    void Run() override;

    static void DeclareFields(Host::TypeBuilder<RangeMultipleFirePoints>& t);

protected:
    void Attack() override;

private:
    std::vector<Host::Handle<Host::Transform>> _firePoints;
};

// Bullets sent to random points of the caster's bound, or around the caster.
class RangeRandomPosition : public EventShotStep {
public:
    RangeRandomPosition() = default;

    void Begin() override;
    void Run() override;

    static void DeclareFields(Host::TypeBuilder<RangeRandomPosition>& t);

protected:
    void Attack() override;

private:
    Host::Handle<Host::Transform> _firePoint;
    int _bulletPerAttack = 1;
    bool _global = true;
    float _radius = 1.f;
};

// Bullets that appear on the children of an aim object, the n-th event on the n-th child.
class RangeSpawnAtPattern : public EventShotStep {
public:
    RangeSpawnAtPattern() = default;

    void Begin() override;
    void End() override;
    void Run() override;

    static void DeclareFields(Host::TypeBuilder<RangeSpawnAtPattern>& t);

protected:
    void OnShotEvent() override;
    void Attack() override {}

private:
    void SpawnAt(int child);

    Host::Handle<Host::Transform> _aimTrans;
    Host::RuntimeOnly<int, -1> _currentIndex;
};

// The melee combo with a column of bullets per blow instead of a sweep.
class RangeComboTask : public SkillTask, public IBulletNumberChangable, public IComboEvent {
public:
    RangeComboTask() = default;

    void StagehostAwake() override;
    void StagehostStart() override;
    void Begin() override;
    void End() override;
    void Run() override;
    void Interrupt() override;

    int BulletNumber() const override { return _bulletNumber; }
    void SetBulletNumber(int number) override { _bulletNumber = number; }
    Host::AuthoredEvent<>& EndPerComboHitEvent() override { return _endPerComboHit; }
    const std::string& CurrentAnimation() const { return _currentAnimation.value(); }
    Damage::DamageDealer& Dealer() { return StepDealerRef(); }

    Host::GameObject* BulletTemplate() const { return _bulletTemplate.get(); }
    void SetBulletTemplate(Host::GameObject* bullet) { _bulletTemplate = bullet; }

    static void DeclareFields(Host::TypeBuilder<RangeComboTask>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& StepDealerRef();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Attack();
    void NextCombo();
    void RestoreSpeed();

    std::vector<std::string> _animations;
    float _moveForwardDistance = 0.1f;
    Host::Handle<Host::Transform> _firePoint;
    Host::Handle<Host::GameObject> _bulletTemplate;
    std::string _eventName = "attack";
    Host::Handle<SkillDamageDealer> _damageDealer;
    bool _syncTimeScale = false;
    int _bulletNumber = 1;

    Host::AuthoredEvent<> _endPerComboHit;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _comboEventData;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<std::string> _currentAnimation;
    Host::RuntimeOnly<int> _currentAnimationIndex;
    Host::RuntimeOnly<bool> _canCombo;
    Host::RuntimeOnly<bool> _endCombo;
    Host::RuntimeOnly<bool> _canCheckingCombo;
};

}  // namespace Framework::Skills
