#pragma once
// The hurt reaction a hit puts on its target, and the statuses that act on a trigger or at their
// end: the death mark, the delayed explosion, the contagion spread by a finishing blow, the strike
// back at attackers, the end that kills, the skill locks, the shock marker and the break that also
// pauses the cooldowns running when it lands.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/HitEvents.h"
#include "game/battle/status/BaseStatus.h"
#include "game/core/engines/CountedLock.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/TypeRegistry.h"

namespace Host::Skeleton {
struct Event;
struct EventData;
class TrackEntry;
}  // namespace Host::Skeleton

namespace Framework {
class AttackOverlapCircle;
}
namespace Framework::Damage {
class DamageDealer;
}  // namespace Framework::Damage
namespace Framework::Skills {
class BaseSkill;
}

namespace Framework::Status {

// Callbacks set up with a template in data; copies carry them.
using StatusCallbacks = std::vector<std::function<void()>>;

// The target flinches toward its attacker and plays its hit animation until that completes; on the
// ground the hit animation's "move" event shoves it back.
class Hurt : public BaseStatus {
public:
    Hurt() = default;
    ~Hurt() override;

    bool allowMoveBack = true;

    const std::string& Animation() const { return _animation; }
    int TweenId() const { return _tweenId; }

    bool ValidateAddingCondition(Actor* owner, Actor* target) override;
    void StartStatus() override;
    void OnOverride() override;
    static void DeclareFields(Host::TypeBuilder<Hurt>& t);

protected:
    void Execute() override;
    void End() override;

private:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void CancelTween();
    void Unsubscribe();

    Host::RuntimeOnly<const Host::Skeleton::EventData*> _moveEventData;  // owned by the target's skeleton data
    Host::RuntimeOnly<int, -1> _tweenId;
    Host::RuntimeOnly<std::string> _animation;
    Host::RuntimeOnly<Host::Handle<Actor>> _subscribed;  // whose animation events we hear
};

// Marks the target for death: no death animation while marked, and a kill by the mark's source
// spawns the death effect and runs the mark's callbacks.
class DeathMark : public BaseStatus, public Damage::IHitListener {
public:
    DeathMark() = default;
    ~DeathMark() override;

    Host::Handle<Host::GameObject> deathEffect;
    StatusCallbacks onActivateMark;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<DeathMark>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void End() override;

private:
    void OnHealthZero(int identity);
    void OnKilledBy(Actor* attacker, Actor* defender, Damage::DamageSource& source,
                    Damage::HitResult result) override;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _hzero;
};

// Explodes at its end: its effect at its position and, while its source lives, area damage around
// the target dealt once.
class DelayExplode : public BaseStatus {
public:
    DelayExplode();
    DelayExplode(const DelayExplode& other);
    ~DelayExplode() override;

    Host::Handle<Host::GameObject> explodeEffect;
    Host::Handle<Host::GameObject> hitEffect;
    float radius = 0.f;
    StatusCallbacks onExplode;

    Damage::DamageDealer& DamageDealer() { return *_damageDealer; }
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<DelayExplode>& t);

protected:
    void Execute() override;
    void End() override;

private:
    void MakeAreaDamage();
    void ReleaseDealer();
    std::unique_ptr<Damage::DamageDealer> _damageDealer;
    std::unique_ptr<AttackOverlapCircle> _areaDamage;
    Host::Handle<Actor> _dealerStats;  // whose stats the dealer follows
};

// While running, a finishing blow its actor deals puts the contagion's status on the victim.
class Contagion : public BaseStatus, public Damage::IHitListener {
public:
    Contagion() = default;
    ~Contagion() override;

    Host::Handle<Host::GameObject> status;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Contagion>& t);

private:
    void OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result) override;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// Strikes back: an attacker hitting its actor (with the basic attack only, and from within the
// radius, when so set) gets the status.
class CauseStatusOnHit : public BaseStatus, public Damage::IHitListener {
public:
    CauseStatusOnHit() = default;
    ~CauseStatusOnHit() override;

    Host::Handle<Host::GameObject> status;
    bool onlyNormalAttack = false;
    float radius = 0.f;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<CauseStatusOnHit>& t);

protected:
    void End() override;

private:
    void OnHitTag(Actor* attacker, Actor* defender, int skillId) override;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// Kills its actor at its end, invincible or not.
class EndOfLife : public BaseStatus {
public:
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<EndOfLife>& t);

protected:
    void End() override;

private:
    Host::Handle<Actor> _actor;
};

// A marker: others test for it. A taunt ending under it hands over its skill locks, which the
// silence then holds until it ends.
class Silence : public BaseStatus {
public:
    void StartStatus() override;
    void HoldSkill(Skills::BaseSkill& skill);
    static void DeclareFields(Host::TypeBuilder<Silence>& t);

protected:
    void End() override;

private:
    Host::Handle<Actor> _actor;
    Character::LockHolds _holds;
};

// Locks the basic attack while it lasts.
class Disarm : public BaseStatus {
public:
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Disarm>& t);

protected:
    void End() override;

private:
    Host::Handle<Actor> _actor;
    Character::LockHolds _holds;
};

// A marker shown above the head.
class Shock : public BaseStatus {
public:
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Shock>& t);
};

// Hands out its statuses like a composite, then stays for its duration with the cooldowns that were
// running when it landed paused; its end resumes exactly those.
class Break : public CompositeStatus {
public:
    Break() = default;
    ~Break() override;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Break>& t);

protected:
    void End() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<std::vector<Host::Handle<Skills::BaseSkill>>> _paused;
};

}  // namespace Framework::Status
