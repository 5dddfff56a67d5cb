#pragma once
// The recastable pinball: a first cast rolls a ball along the hero's facing, bouncing between the
// walls of the hero's movement bound; within a window a second cast rolls a second ball, and the
// cooldown starts at that launch or when the window runs out. Balls of one hero turn each other.

#include <string>
#include <vector>

#include "game/battle/moves/NamedMove.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/deferred/RoutineHandle.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"
#include "host/physics/Contact2D.h"

namespace Host::Effects {
class ParticleEmitter;
}

namespace Framework::Character {

// A ball: it hits every enemy it touches (one status and one hit effect per target), turns at the
// bound's walls and at its owner's other balls, and ends after `_collisionMaxNumber` turns.
class PinballBullet : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    static constexpr int kLayer = 19;  // the balls' own layer
    static constexpr int kHitTargets = 64;  // room enough that a crowded lane never grows it

    void Fire(Actor& owner, Host::Vector3 direction, Host::Bound2D& bound, Damage::DamageDealer& dealer);
    void CheckCollisionMax();
    // Fills the trail emitters from the ball's children (a designer's step when building a ball).
    void GetAllParticleSystems();
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;

    Host::Vector3 Direction() const { return _curDir; }
    float Speed() const { return _curSpeed; }
    int CollideCount() const { return _collideCount; }
    Actor* Owner() const { return _owner.value().get(); }
    // The owner's charge meter gains this on each target's first contact.
    void SetFirstContactCharge(float points) { _firstContactCharge = points; }

    static void DeclareFields(Host::TypeBuilder<PinballBullet>& builder);

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Turn(Host::Vector3 direction);

    float _originalSpeed = 8.f;
    float _speedMulPerCollision = 1.2f;
    int _collisionMaxNumber = 4;
    Host::Handle<Host::GameObject> _firstHitStatus;
    Host::Handle<Host::GameObject> _hitEffect;
    Host::Handle<Host::GameObject> _collideEffect;
    std::vector<Host::Handle<Host::Effects::ParticleEmitter>> _particleSystems;

    Host::RuntimeOnly<Host::Vector3> _curDir;
    Host::RuntimeOnly<Host::Bound2D*> _bound;  // the hero's own bound, read live while its owner lives
    Host::RuntimeOnly<Damage::DamageDealer*> _damageDealer;  // the move's, which lives with the hero
    Host::RuntimeOnly<float> _curSpeed;
    Host::RuntimeOnly<bool> _lockDir;
    Host::RuntimeOnly<Host::LifeHandle<Actor>> _owner;
    Host::RuntimeOnly<int> _collideCount;
    Host::RuntimeOnly<std::vector<int>> _hitTargetIds;
    Host::RuntimeOnly<float> _firstContactCharge;
};

class Pinball : public SharedNamedMove,
                public IFirstSkill,
                public ISecondSkill,
                public IThirdSkill,
                public IRecastableSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    bool IsRecastCooldowning() const override { return _isRecastCooldowning; }
    float RecastTimerPercentage() const override;
    int CastCount() const { return _castCount; }
    static void DeclareFields(Host::TypeBuilder<Pinball>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnDestroy() override;

private:
    void Launch();
    void CloseWindow();

    float _allowSecondCastDuration = 3.f;
    float _chargePointGain = 0.f;
    Host::Handle<Host::GameObject> _firstBullet;
    Host::Handle<Host::GameObject> _secondBullet;
    Host::Handle<Host::Transform> _firePoint;
    Host::RuntimeOnly<bool> _isRecastCooldowning;
    Host::RuntimeOnly<int> _castCount;
    Host::RuntimeOnly<float> _secondCastTimer;
    Host::RuntimeOnly<Host::RoutineHandle> _checkCastCor;
};

}  // namespace Framework::Character
