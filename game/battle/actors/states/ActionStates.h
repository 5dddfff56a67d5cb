#pragma once
// The states outside the walking and jumping cycle: the hero's dash (a skill state with a
// cooldown), and the hurt reaction and the death that any actor's template may carry.

#include <string>

#include "framework/events/Subscription.h"
#include "framework/stat/Stat.h"
#include "framework/state_machine/State.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/core/HitEvents.h"
#include "game/core/CombatEvents.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"
#include "host/physics/Rigidbody2D.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
class GameObject;
template <class T> class TypeBuilder;
namespace Skeleton {
struct EventData;
struct Event;
class TrackEntry;
}  // namespace Skeleton
}  // namespace Host

namespace Framework::Character {

class BoneExploder;

// A short fast move along the facing, at a height held still, immune to crowd control.
class DashState : public BaseSkillState {
public:
    static constexpr float kMaxSpeed = 10.f;

    float DashDistance() const { return _distance; }
    Host::Vector3 Direction() const { return _direction; }
    void SetDirection(Host::Vector3 direction) { _direction = direction; }
    void SetDash(float distance, float speed) {
        _distance = distance;
        _speed = speed;
    }
    void SetSound(std::string sound) { _dashSound = std::move(sound); }
    const Tallowpine::Stat::Stat& SpeedStat() const { return _speedStat; }
    void AddSpeedModifier(Tallowpine::Stat::StatModifierPtr modifier) { _speedStat.AddModifier(std::move(modifier)); }
    void RemoveSpeedModifier(const Tallowpine::Stat::StatModifierPtr& modifier) { _speedStat.RemoveModifier(modifier); }
    // The source to give such modifiers: the hero's object.
    Tallowpine::Stat::ModifierSource ModSource() const;
    void StartCooldownDash() { StartCooldowning(); }

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void SetUpgradeValue(float) override {}

    static void DeclareFields(Host::TypeBuilder<DashState>& builder);

private:
    void AttackInAir();
    void AttackOnGround();

    std::string _dashSound;
    float _distance = 4.f;
    float _speed = 8.f;
    Host::Vector3 _direction{1.f, 0.f, 0.f};
    float _startX = 0.f;
    Tallowpine::Stat::Stat _speedStat;
    // The body's own constraints, given back when the dash ends.
    Host::Physics::RigidbodyConstraints2D _savedConstraints = Host::Physics::RigidbodyConstraints2D::None;
};

// Plays "hit", is pushed away from the attacker by the animation's "move" events, and goes back to
// the actor's starting state when it has played or a new hurting hit lands.
class HurtState : public Tallowpine::StateMachine::TypedState<Actor>, public Damage::IHitListener {
public:
    bool _ignoreHurtAnim = false;
    Host::Vector3 HurtDirection() const { return _hurtDir; }

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<HurtState>& builder);

protected:
    void OnDestroy() override;

private:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result) override;

    Host::Vector3 _hurtDir{};
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;
    Host::RuntimeOnly<bool> _listensToAnimation;
    LockHolds _holds;  // the skill lock, from Enter to Exit
};

// Announces the death ("acdie"), locks the actor, plays its death or breaks the body apart,
// announces the end ("endieanim"), leaves a grave and despawns the body.
class DeathState : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    bool _despawnOnDeath = true;
    Host::Handle<BoneExploder> _boneExploder;
    Host::Handle<Host::GameObject> gravePrefab;
    std::string _animation = "die";

    void SetSound(std::string sound) { _deathSound = std::move(sound); }
    bool IgnoreDeathAnimation() const { return _ignoreDeathAnimation; }
    void SetIgnoreDeathAnimation(bool ignore) { _ignoreDeathAnimation = ignore; }
    bool EndAnnounced() const { return _fireEvent; }

    void Enter() override;
    void Execute() override;
    void Exit() override;

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<DeathState>& builder);

private:
    void AnnounceEnd();
    void FinishAndDespawn();

    std::string _deathSound;
    bool _fireEvent = false;
    bool _ignoreDeathAnimation = false;
    LockHolds _holds;  // every control lock, from Enter to Exit
};

}  // namespace Framework::Character
