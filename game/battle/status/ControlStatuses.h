#pragma once
// Statuses that take an actor's control away without shoving it: a stun (falling if it was in the
// air), a shackle (pinned with a chain), panic (running about), a taunt (made to hit the taunter
// with its basic attack) and a charm (its controller off, its damage crippled). Each takes its own
// holds on the locks it needs when it starts and gives them back in End, so overlapping statuses
// leave the actor locked until the last of them ends.

#include <cstdint>

#include "framework/stat/StatModifier.h"
#include "game/core/engines/CountedLock.h"
#include "game/battle/status/BaseStatus.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
class SkeletonAnimation;
}

namespace Framework::Status {

// Stands stunned: input, movement and skills locked, "stun" looped; in the air it falls first.
class Stun : public AllowFallStatus {
public:
    bool ValidateAddingCondition(Actor* owner, Actor* target) override;
    void StartStatus() override;

protected:
    void Execute() override;
    void End() override;

private:
    Character::LockHolds _holds;
};

// Pinned in place: static (no shoves), locked, "kk" looped, and the chain graphic closes.
class Shackle : public BaseStatus {
public:
    Shackle() = default;
    // A copy looks its chain animation up again among its own children.
    void StartStatus() override;

protected:
    void Awake() override;  // the creation hook
    void Execute() override;
    void End() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<Host::Handle<Host::Skeleton::SkeletonAnimation>> _anim;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<int, -1> _idleCallId;
    Character::LockHolds _holds;
};

// Runs to random points of its bound, a new one every second, unless it is hurt.
class Panic : public BaseStatus {
public:
    static constexpr float CHANGE_DESTINATION_PERIOD = 1.f;
    void StartStatus() override;
    Host::Vector3 CurrentDestination() const { return _currentDest; }

protected:
    void Execute() override;
    void End() override;

private:
    float _changeDestTimer = 0.f;
    Host::Handle<Actor> _actor;
    Host::Vector3 _currentDest;
    Character::LockHolds _holds;
};

// Made to attack the taunter with its basic attack every frame; its other skills locked.
class Taunt : public BaseStatus {
public:
    void StartStatus() override;

protected:
    void Execute() override;
    void End() override;

private:
    Host::Handle<Actor> _actor;
    Host::Handle<Actor> _target;
    // The basic attack's cooldown before the taunt zeroed it, given back at the end.
    float _basicAttackCooldown = 0.f;
    bool _hasBasicAttack = false;
    Character::LockHolds _holds;  // input, the dodge, every active skill but the basic attack
};

// Its controller switched off, its team swapped, its damage and damage reduction down to a tenth,
// and only its basic attack left to its AI.
class Charm : public BaseStatus {
public:
    Charm();
    // A copy makes its own modifiers (a modifier is known by its identity).
    Charm(const Charm& other);
    void StartStatus() override;

protected:
    void Execute() override;
    void End() override;

private:
    int _originalTeamId = 0;
    Host::Handle<Actor> _actor;
    bool _playerInputActive = false;
    Tallowpine::Stat::StatModifierPtr _damageMod;
    Tallowpine::Stat::StatModifierPtr _damageReceiveMod;
};

}  // namespace Framework::Status
