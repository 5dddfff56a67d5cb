/*
 * Declares two Bullet2D subclasses that add their own state to the common projectile lifecycle.
 * The sticky one acts on impact and needs Reset before it can be used again, while the boomerang
 * sets up its path in StartBullet and cleans up in Despawn. Values that change during a flight are
 * mostly wrapped in RuntimeOnly, and none of the wrapped ones is passed to DeclareFields.
 */
#pragma once
// Two projectiles with a flight of their own: one that sticks to the actor it hits and shows a
// mark on it for a while, and a boomerang that flies out a fixed distance and comes back.

#include "framework/stat/Stat.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/RuntimeOnly.h"

namespace Tallowpine::Bullet2D {

class StickyBullet2D : public Bullet2D {
public:
    StickyBullet2D() = default;

    void OnImpact(Framework::Character::Actor& target) override;
    void Reset() override;

    void SetGraphics(Host::GameObject* bulletGraphic, Host::Transform* markGraphic);
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    // Raised at most once between resets, either when the duration runs out or when the struck
    // actor dies.
    BulletEvent& OnEndDuration() { return _onEndDuration; }
    // Null after Reset, until the next impact sets it.
    Framework::Character::Actor* StuckTo() const { return _target.get(); }

    static void DeclareFields(Host::TypeBuilder<StickyBullet2D>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    Host::Handle<Host::GameObject> _bulletGraphic;
    Host::Handle<Host::Transform> _markGraphic;
    // Counted from the impact and not from launch, because _timer advances only once _startTimer
    // is set.
    float _duration = 0.f;
    Host::RuntimeOnly<BulletEvent> _onEndDuration;
    Host::RuntimeOnly<Host::Handle<Framework::Character::Actor>> _target;
    Host::Vector3 _defaultPos;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _startTimer;
    Host::RuntimeOnly<bool> _end;
};

}  // namespace Tallowpine::Bullet2D

namespace Framework {

class BoomerangBullet : public Tallowpine::Bullet2D::Bullet2D, public Tallowpine::Bullet2D::ISpeedMod {
public:
    BoomerangBullet() = default;

    void StartBullet() override;
    void Despawn() override;

    Host::GameObject* ModSource() const override;
    void AddSpeedModifier(Tallowpine::Stat::StatModifierPtr modifier) override;
    void RemoveSpeedModifier(const Tallowpine::Stat::StatModifierPtr& modifier) override;

    void SetForwardDistance(float distance) { _forwardDistance = distance; }
    void SetSpeed(float speed);
    const Tallowpine::Stat::Stat& SpeedStat() const { return _speedStat; }
    Damage::DamageDealer& TurnBackDamageDealer() { return _turnBackDamageDealer; }
    bool MovingForward() const { return _moveForward; }

    static void DeclareFields(Host::TypeBuilder<BoomerangBullet>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    float _forwardDistance = 0.f;
    float _speed = 0.f;
    // Held by value because its address is handed to SetDamageDealer for the return leg; it
    // therefore lives as long as the bullet that uses it.
    Damage::DamageDealer _turnBackDamageDealer;
    // Not owned. Recorded in StartBullet and handed back in Despawn.
    Host::RuntimeOnly<Damage::DamageDealer*> _originalDamageDealer;
    Host::RuntimeOnly<Host::Vector3> _targetPos;
    Host::RuntimeOnly<bool> _moveForward;
    Host::RuntimeOnly<Host::Vector3> _startingPos;
    Tallowpine::Stat::Stat _speedStat;
};

}  // namespace Framework
