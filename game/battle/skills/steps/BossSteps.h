#pragma once
// Steps written for particular bosses, whose arenas lie around x = 0 with the ground at y = 0:
// rocks dropped on the target and on random spots, a hand slammed and then swept along the
// ground, and a tentacle raised under the target that whips the ground there.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/physics/Contact2D.h"
#include "host/skeleton/Callbacks.h"

namespace Host::Physics {
class Collider2D;
}
namespace Host::Skeleton {
class AnimationState;
class SkeletonAnimation;
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

// On the boss's "attack": a rock on the target's x (when asked) and `extraRandomFallRock` more on
// random spots, each drawn again once when it falls too close to an earlier one.
class GoblinFallRock : public SkillTask {
public:
    GoblinFallRock() = default;
    void StagehostAwake() override;
    void StagehostStart() override;
    void Begin() override;
    void End() override;
    void Run() override;

    void SetBulletTemplate(Host::GameObject* rock) { bulletTemplate = rock; }
    const std::vector<Host::Vector3>& Targets() const { return targets; }
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<GoblinFallRock>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Listen(bool on);
    void Volley();

    std::string skillAnimation = "attack";
    Host::Handle<Host::GameObject> bulletTemplate;
    bool fallRockOnPlayer = true;
    int extraRandomFallRock = 2;
    Host::Vector2 randomFallRange{-5.f, 5.f};
    float minimumDistanceBetweenFall = 1.f;
    Host::Handle<SkillDamageDealer> damageDealer;
    int cameraShakePreset = -1;

    Host::RuntimeOnly<const Host::Skeleton::EventData*> _shakeEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<std::vector<Host::Vector3>> targets;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

// The sweep toward the target's side: the first "attack" slams around the hand, each later one
// lets the hand's trigger hurt until "end".
class GoblinHandSweep : public SkillTask, public Host::Physics::ITriggerListener2D {
public:
    GoblinHandSweep() = default;
    void StagehostStart() override;
    void Begin() override;
    void End() override;
    void Run() override;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;

    const std::string& AttackAnimation() const { return attackAnim; }
    int AttackCount() const { return attackCount; }
    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<GoblinHandSweep>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Listen(bool on);
    void Slam();
    void EnableHand(bool on);

    std::string leftAtkAnim = "attack3";
    std::string rightAtkAnim = "attack2";
    Host::Handle<SkillDamageDealer> damageDealer;
    int cameraShakePreset = -1;
    float _hitRadius = 0.3f;

    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _shakeEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _endEventData;
    Host::RuntimeOnly<Host::Handle<Host::Physics::Collider2D>> _collider;
    Host::RuntimeOnly<std::string> attackAnim;
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _hits;
    Host::RuntimeOnly<int> attackCount;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
};

// A tentacle follows the target until the boss's "attack", waits, rises ("start") and whips a box
// of ground on its own "attack".
class TentacleWhip : public SkillTask {
public:
    TentacleWhip() = default;
    void StagehostStart() override;
    void Begin() override;
    void End() override;
    void Run() override;

    Damage::DamageDealer& Dealer() { return OwnDealer(); }
    static void DeclareFields(Host::TypeBuilder<TentacleWhip>& t);

protected:
    void OnDestroy() override;

private:
    Damage::DamageDealer& OwnDealer();
    void OnBossEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void OnTentacleEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void PlaceUnder(const Character::Actor& target);
    void ListenToTentacle();

    std::string _animation = "attack";
    int _shakePreset = -1;
    Host::Handle<Host::Skeleton::SkeletonAnimation> _bulletSkeleton;
    Host::Handle<Host::Transform> _bulletTransform;
    Host::Vector2 _damageAreaSize{1.f, 1.f};
    float _delayTentacleUp = 0.5f;
    Host::Handle<SkillDamageDealer> _damageDealer;

    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _attackOverlapArea;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _attackEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _shakeEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _dealDamageEventData;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _target;
    Host::RuntimeOnly<bool> _startAttack;
    Host::RuntimeOnly<float> _tentacleTimer;
    Host::RuntimeOnly<bool> _listening;
    Host::RuntimeOnly<bool> _dealerFollowsCaster;
    Host::RuntimeOnly<Host::Skeleton::CallbackSubscription> _tentacleEvents;
    Host::RuntimeOnly<const Host::Skeleton::AnimationState*> _tentacleState;
};

}  // namespace Framework::Skills
