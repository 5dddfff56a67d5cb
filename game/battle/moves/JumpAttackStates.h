#pragma once
// The hero's attacks in the air: a jump attack per weapon, and the landing attack, a plunge to the
// ground ending in a ground strike. GreatSword and Hammer strike above themselves and plunge when
// attack is pressed high enough; Bow and Orb shoot while pushed up and back, and their landing
// attack is a fall; the Fighter goes straight into its plunge, which strikes on both sides.

#include <memory>
#include <string>
#include <vector>

#include "framework/tags/Tagger.h"
#include "game/battle/actors/animation/BoneFollower.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/detection/AttackDetectors.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host {
class GameObject;
template <class T> class TypeBuilder;
namespace Skeleton {
struct EventData;
}
}  // namespace Host

namespace Framework::Character {

// ---- jump attacks ----

class BaseJumpAttackState : public BaseCharacterState {
public:
    // The lowest height above the ground line at which a press during a melee jump attack asks
    // for the landing attack.
    static constexpr float LandingAttackMinHeight = 0.6f;

    Damage::DamageDealer& DamageDealer() { return _damageDealer; }
    Tallowpine::Tag::Tagger& Tagger() { return _tagger; }
    float JumpSpeedX() const { return _jumpSpeedX; }

    void InitializeStateMachine() override;
    // Air steering: toward the joystick at the jump speed (unless switched off), never past a bound.
    void Execute() override;

    static void DeclareFields(Host::TypeBuilder<BaseJumpAttackState>& builder);

protected:
    void OnDestroy() override;
    // The body stopped vertically, weightless, then pushed by `impulse`.
    void Launch(Host::Vector2 impulse, bool stopHorizontally);

    Damage::DamageDealer _damageDealer;
    float _changeDirForceMulX = 1.f;
    Tallowpine::Tag::Tagger _tagger;

private:
    Host::RuntimeOnly<float> _jumpSpeedX;
    Host::RuntimeOnly<bool> _dealerFollowsHero;
};

// GreatSword and Hammer: a strike in a box above the hero's centre on each "attack" event, and a
// press at or above LandingAttackMinHeight turns the end of the animation into the landing attack.
class MeleeJumpAttack : public BaseJumpAttackState {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void OnLanding() override;

    void OnAttack();  // the Attack and HoldingAttack controls
    bool LandingAttackAsked() const { return _landingAttack; }

    static void DeclareFields(Host::TypeBuilder<MeleeJumpAttack>& builder);

protected:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;
    virtual void OnAttackSuccess(Actor& target, Host::Vector3 hitPoint);

    std::string _entrySound;  // the GreatSword's "_attackSound", the Hammer's "_screamSound"
    float _chargePointGain = 0.f;
    std::string _animation = "jump-attack";
    Host::Vector2 _areaSize{2.f, 1.5f};
    float _upForce = 0.f;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaAttack;
    Host::RuntimeOnly<bool> _completeJumpAttackAnim;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _eventData;
    Host::RuntimeOnly<bool> _landingAttack;
};

class GreatSwordJumpAttackState : public MeleeJumpAttack {
public:
    static void DeclareFields(Host::TypeBuilder<GreatSwordJumpAttackState>& builder);
};

// The Hammer shows one of its own hit effects and gains "_chargeGainPercentage" points a hit.
class HammerJumpAttack : public MeleeJumpAttack {
public:
    static void DeclareFields(Host::TypeBuilder<HammerJumpAttack>& builder);

protected:
    void OnAttackSuccess(Actor& target, Host::Vector3 hitPoint) override;
    std::vector<Host::Handle<Host::GameObject>> _hitEffects;
};

// Bow and Orb: pushed up and away from the facing, they shoot on each "attack" event and fall
// when the animation ends. No controls are taken.
class ShootingJumpAttack : public BaseJumpAttackState {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;

    static void DeclareFields(Host::TypeBuilder<ShootingJumpAttack>& builder);

protected:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;
    virtual void Shoot() = 0;
    void FireFrom(const Host::Transform& muzzle);
    // Charge, the weapon's own reaction, the state's hit and the hit effect.
    virtual void OnHitTarget(Actor& target);

    std::string _screamSound;
    std::string _attackSound;
    float _chargePointGain = 0.f;
    std::string _animation = "jump-attack";
    float _upForce = 0.f;
    float _backForce = 0.f;
    Host::Handle<Host::GameObject> _bulletTemplate;
    Host::Handle<Host::Transform> _firePointRoot;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _eventData;
};

// Every fire point shoots on each event; the root follows a bone; hits hurt (elites too).
class BowJumpAttackState : public ShootingJumpAttack {
public:
    void InitializeStateMachine() override;
    static void DeclareFields(Host::TypeBuilder<BowJumpAttackState>& builder);

protected:
    void Shoot() override;
    void OnHitTarget(Actor& target) override;

    Host::Handle<Host::GameObject> _hurtStatus;
    std::string _boneName;
    std::vector<Host::Handle<Host::Transform>> _firePoints;
    Host::RuntimeOnly<std::unique_ptr<BoneFollower>> _boneFollower;
};

// One shot per event, from its two fire points in turn, starting over on each entry.
class OrbJumpAttack : public ShootingJumpAttack {
public:
    void Enter() override;
    static void DeclareFields(Host::TypeBuilder<OrbJumpAttack>& builder);

protected:
    void Shoot() override;

    Host::Handle<Host::Transform> _firePoint1;
    Host::Handle<Host::Transform> _firePoint2;
    Host::RuntimeOnly<int> _atkCount;
};

// The Fighter's jump attack is the start of its plunge.
class FighterJumpAttack : public BaseJumpAttackState {
public:
    void Enter() override;
};

// ---- landing attacks ----

class BaseLandingAttackState : public BaseCharacterState {
public:
    static constexpr const char* kAnimationName = "landing-attack";
    std::string_view AnimationName() const { return kAnimationName; }

    void InitializeStateMachine() override;
    // Controls given back at "chamdat" are taken away again, touched or not.
    void Exit() override;

protected:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;
    // "xuong": the plunge starts and lasts `landingDuration` seconds.
    virtual void OnDown(float landingDuration) { (void)landingDuration; }
    // "chamdat": the ground is touched; dash, jump and the four skills work from here on.
    virtual void LandingGround();
    // "attack": the ground strike.
    virtual void OnAttack() {}

private:
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _downEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _landingEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<bool> _landed;
};

// GreatSword, Hammer and Fighter: a plunge tween to the ground line, then a ray along the ground.
class GroundStrikeLandingAttack : public BaseLandingAttackState {
public:
    void InitializeStateMachine() override;
    void Execute() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<GroundStrikeLandingAttack>& builder);

protected:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) override;
    void OnDown(float landingDuration) override;
    void LandingGround() override;
    void OnAttack() override;
    // The ray's start and direction from the hero's centre.
    virtual void StrikeRay(Host::Vector3 centre, Host::Vector3& start, Host::Vector3& direction) const;
    void OnDestroy() override;

    std::string _attackSound;
    float _chargePointGain = 0.f;
    float _range = 2.f;
    Damage::DamageDealer _damageDealer;
    Host::RuntimeOnly<std::unique_ptr<AttackRaycast2D>> _attack;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _shakeCamEventData;
    Host::RuntimeOnly<int> _downTweenId;
    Host::RuntimeOnly<bool> _dealerFollowsHero;
};

class GreatSwordLandingAttack : public GroundStrikeLandingAttack {
public:
    static void DeclareFields(Host::TypeBuilder<GreatSwordLandingAttack>& builder);
};

class HammerLandingAttack : public GroundStrikeLandingAttack {
public:
    void Enter() override;
    static void DeclareFields(Host::TypeBuilder<HammerLandingAttack>& builder);

protected:
    std::string _screamSound;
};

// The plunge lasts `landingTimer` whatever "xuong" says, and the strike covers half the range on
// each side of the hero, whatever its facing.
class FighterLandingAttack : public GroundStrikeLandingAttack {
public:
    float landingTimer = 0.3f;
    static void DeclareFields(Host::TypeBuilder<FighterLandingAttack>& builder);

protected:
    void OnDown(float landingDuration) override;
    void StrikeRay(Host::Vector3 centre, Host::Vector3& start, Host::Vector3& direction) const override;
};

// Bow and Orb have no landing strike: the landing attack is a fall.
class BowLandingAttackState : public BaseLandingAttackState {
public:
    void Enter() override;
};
class OrbLandingAttack : public BaseLandingAttackState {
public:
    void Enter() override;
};

}  // namespace Framework::Character
