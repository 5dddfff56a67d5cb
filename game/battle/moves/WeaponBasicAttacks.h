#pragma once
// Each weapon's basic attack: what an "attack" event of a combo animation turns into. The heavy
// melee weapons sweep a circle forward, the Fighter casts a ray per blow of the whole combo pass,
// the Bow and the Orb fire shots. Every enemy found goes through HitTarget.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/BasicAttackState.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
class Bone;
}

namespace Framework::Character {

// The GreatSword's and the Hammer's sweep: a circle from an offset of the hero's feet (mirrored by
// the facing) along the facing for the animation's range.
class CircleSweepBasicAttack : public BasicAttackState {
public:
    void InitializeStateMachine() override;

    static void DeclareFields(Host::TypeBuilder<CircleSweepBasicAttack>& builder);

protected:
    void Attack(const Host::Skeleton::Event& e) override;

    Host::Vector3 _hitOriginOffset{};
    float _sweepRadius = 0.5f;
    std::vector<float> _ranges;
    std::vector<std::string> _attackSounds;
    Host::RuntimeOnly<std::unique_ptr<AttackCircleCast2D>> _meleeAttack;
};

class GreatSwordBasicAttack : public CircleSweepBasicAttack {
public:
    static void DeclareFields(Host::TypeBuilder<GreatSwordBasicAttack>& builder);  // "_radius"
};

class HammerBasicAttack : public CircleSweepBasicAttack {
public:
    static void DeclareFields(Host::TypeBuilder<HammerBasicAttack>& builder);  // "_hitRadius"
};

// The Fighter's jabs: the k-th "attack" event of one pass through the combo casts the k-th ray of
// `_ranges` (x: start distance, y: end distance), the k-th "voice" plays the k-th sound; both
// counters start over at the wrap, on entry and on exit. Events past a list's end do nothing.
class FighterBasicAttack : public BasicAttackState {
public:
    int AttackCount = 0;
    int VoiceCount = 0;

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    void NextComboAttack() override;

    static void DeclareFields(Host::TypeBuilder<FighterBasicAttack>& builder);

protected:
    void Attack(const Host::Skeleton::Event& e) override;
    void OnVoice(const Host::Skeleton::Event& e) override;

    std::vector<std::string> _attackSounds;
    Host::Vector3 _hitOriginOffset{};  // its x is added as it is, not mirrored by the facing
    std::vector<Host::Vector2> _ranges;
    Host::RuntimeOnly<std::unique_ptr<AttackRaycast2D>> _meleeAttack;
};

// The Bow: one shot per "attack" event from a fire point that follows a bone; the first four
// combo animations show their effect, the fourth fires the strong shot.
class BowBasicAttack : public BasicAttackState {
public:
    void InitializeStateMachine() override;
    void Execute() override;

    static void DeclareFields(Host::TypeBuilder<BowBasicAttack>& builder);

protected:
    void Attack(const Host::Skeleton::Event& e) override;

    std::vector<std::string> _attackSounds;
    Host::Handle<Host::GameObject> _bulletTemplate;
    Host::Handle<Host::GameObject> _strongBulletTemplate;
    Host::Handle<Host::Transform> _firePoint;
    std::string _boneName;
    Host::Handle<Host::GameObject> _effectAttack1, _effectAttack2, _effectAttack3, _effectAttack4;
    Host::RuntimeOnly<Host::Skeleton::Bone*> _firePointBone;
};

// The Orb: one shot per "attack" event, from its two fire points in turn across animations and
// passes; leaving the attack starts the turn over.
class OrbBasicAttack : public BasicAttackState {
public:
    void InitializeStateMachine() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<OrbBasicAttack>& builder);

protected:
    void Attack(const Host::Skeleton::Event& e) override;

    std::vector<std::string> _attackSounds;
    Host::Handle<Host::GameObject> _bulletTemplate;
    Host::Handle<Host::Transform> _firePoint1;
    Host::Handle<Host::Transform> _firePoint2;
    Host::RuntimeOnly<int> _atkCount;
};

}  // namespace Framework::Character
