#pragma once
// The bow's volleys and shots: a rain of arrows that falls ahead of where the hero stood as an
// effect of its own, a guarded close spray that marks every target, a jittered barrage, an
// explosive arrow a hit moment, and a retreat that fires while the hero steps back with its buff on.

#include <memory>
#include <string>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/MoveMechanics.h"
#include "game/battle/moves/NamedMove.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Framework::Character {

// Every hero "attack" drops its own rain, anchored where the hero stood and facing as it faced;
// the rain's own "attack" events hit a box ahead of that anchor, long after the move if need be.
class RainOfArrows : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr const char* kRainAnimation = "animation";
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<RainOfArrows>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;
    void RainHits(Host::Vector3 anchor, float sign);

    std::string _arrowSound;
    int _repeatArrowSound = 3;
    float _delayRepeatArrowSound = 0.2f;
    float _chargePointGain = 0.f;
    Host::Handle<Host::GameObject> _bulletAnimation;  // the rain effect template
    Host::Vector2 _areaSize{4.f, 3.f};
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaAttack;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _soundEventData;
    Host::RuntimeOnly<bool> _firstAttack;
};

// A box of arrows ahead of the hero's front; every target hit takes `_status`. Invincible from
// entry to the "attack" moment, in the arena too, and guarded for the whole move.
class ArrowSpray : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ArrowSpray>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;

    float _chargePointGain = 0.f;
    Host::Handle<Host::GameObject> _status;
    Host::Vector2 _areaSize{3.f, 2.f};
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaAttack;
    Host::RuntimeOnly<DamageGuard, 1> _damageReductionMod;
    LockHolds _sprayHolds;  // the invincibility from entry to the hit moment, also in the arena
};

// What the three shooting moves share: a muzzle following a bone, a shot template, and the shot
// hit of rule 9 (charge, the move's status where it has one, the move's hit, the hit effect).
class ShotMove : public SharedNamedMove {
public:
    void InitializeStateMachine() override;
    void Execute() override;
    // The shot fields each shooting move declares.
    template <class T> static void DeclareShotFields(Host::TypeBuilder<T>& t);

protected:
    virtual int ShotPool() const { return 6; }
    // One shot from the muzzle, as it stands.
    void Shoot();
    void OnShotHit(Actor& target, const Host::Handle<Host::GameObject>& status);
    virtual void OnShotHit(Actor& target) { OnShotHit(target, {}); }

    float _chargePointGain = 0.f;
    Host::Handle<Host::GameObject> _bulletTemplate;
    Host::Handle<Host::Transform> _firePoint;
    std::string _boneName;
    Host::RuntimeOnly<Host::Skeleton::Bone*> _firePointBone;
};

// One shot an "attack", tilted by a random angle and raised by a random height.
class Barrage : public ShotMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void Enter() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<Barrage>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnShotHit(Actor& target) override { ShotMove::OnShotHit(target, _hurtStatus); }

    Host::Vector2 _angleNoiseRange{0.f, 0.f};
    Host::Vector2 _yNoiseRange{0.f, 0.f};
    Host::Handle<Host::GameObject> _hurtStatus;
};

// One shot an "attack"; the hit moment ends the entry's invincibility.
class ExplosiveArrow : public ShotMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void Enter() override;
    static void DeclareFields(Host::TypeBuilder<ExplosiveArrow>& builder);

protected:
    int ShotPool() const override { return 1; }
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnCameraShake(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;
};

// Shots while the animation steps the hero back; the hero carries `_buffStatus` from the start.
class TacticalRetreat : public ShotMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void Enter() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<TacticalRetreat>& builder);

protected:
    void ApplySelfStatuses() override;
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;

    Host::Handle<Host::GameObject> _buffStatus;
};

}  // namespace Framework::Character
