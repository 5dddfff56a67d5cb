#pragma once
// A status: a timed effect one actor (the source) puts on another (the target). It is the root
// component of a status template; the target's status engine spawns a pooled copy under the
// target, starts it, ticks it and, once it has expired, gives it back. Subclasses give the effect
// through StartStatus, Execute and End (and the adding condition, the refresh reaction and the
// visual switch where they need them).
//
// One life runs from StartStatus to the engine's late pass. End runs once per life, wherever the
// life ended (time-out, its own Stop, a clear): the late pass stops it again without a second End,
// so an End that releases an immunity or deals damage does so once.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/stat/Stat.h"
#include "framework/tags/Tagger.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/TypeRegistry.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
class Bone;
}

namespace Framework::Character {
class Actor;
}

namespace Framework::Status {

using Character::Actor;

class BaseStatusPlacement;

class BaseStatus : public Host::Behaviour {
public:
    BaseStatus();
    // A copy (a template's) has the template's data and a fresh life: not running, no source,
    // no target, the duration's modifiers left behind.
    BaseStatus(const BaseStatus& other) = default;
    ~BaseStatus() override;

    virtual Tallowpine::Tag::ITagger& Tagger() { return _tagger; }
    const Tallowpine::Tag::Tagger& Tags() const { return _tagger; }
    bool Permanent() const { return _permanent; }
    void SetPermanent(bool permanent) { _permanent = permanent; }
    Host::Transform& CachedTransform() const { return transform(); }
    bool IsExpired() const { return _isExpired; }
    void SetIsExpired(bool expired) { _isExpired = expired; }
    // The duration stat's current value, modifiers included; writing sets its base value.
    float Duration() const { return _duration.Value(); }
    void SetDuration(float seconds) { _duration.SetBaseValue(seconds); }
    int MaxLocalStack() const { return _maxLocalStack; }
    void SetMaxLocalStack(int stack) { _maxLocalStack = stack; }
    int MaxGlobalStack() const { return _maxGlobalStack; }
    void SetMaxGlobalStack(int stack) { _maxGlobalStack = stack; }
    bool Stackable() const { return _maxLocalStack > 0; }
    bool Override() const { return _override; }
    void SetOverride(bool on) { _override = on; }
    Actor* Source() const;
    void SetSource(Actor* source);
    Actor* Target() const;
    void SetTarget(Actor* target);
    bool IsRunning() const { return _isRunning; }
    void SetIsRunning(bool running) { _isRunning = running; }
    float RemainingTimePercentage() const;
    float DurationTimer() const { return _durationTimer; }
    bool Expirable() const { return _expirable; }
    // Switching it off also empties the timer.
    void SetExpirable(bool expirable);
    BaseStatusPlacement* Placement() const;
    void SetPlacement(BaseStatusPlacement* placement);
    // The actor this status object sits under (its target), or none.
    Actor* ParentActor() const;
    // Moves at every StartStatus: which life of this pooled copy is running.
    std::uint32_t Life() const { return _life; }

    virtual bool ValidateAddingCondition(Actor* owner, Actor* target);
    virtual void SetActiveRenderer(bool active);
    // Every override calls this first.
    virtual void StartStatus();
    virtual void OnOverride();
    virtual void AddDurationTimer(float amount);

    void Cancel();
    // Cancel, then End unless this life has ended already.
    void Stop();
    void ResetDuration();
    void AddDurationModifier(Tallowpine::Stat::StatModifierPtr modifier);
    void RemoveDurationModifier(const Tallowpine::Stat::StatModifierPtr& modifier);
    void Tick(float deltaTime);
    // The target's physics body at rest: kinematic with gravity 1, or dynamic with gravity 2.
    void ChangeToRigidBody();
    void ChangeToDynamicBody();
    // Up by the actor's height, to sit above its head.
    void MoveAboveHead(const Actor& actor);

    static void DeclareFields(Host::TypeBuilder<BaseStatus>& t);

protected:
    virtual void Execute() {}
    virtual void End() {}

private:
    void EndOnce();

    Tallowpine::Tag::Tagger _tagger;
    bool _permanent = false;
    bool _expirable = true;
    Host::CopiedBy<Tallowpine::Stat::Stat, &Tallowpine::Stat::Stat::WithoutModifiers> _duration{0.f};
    bool _override = false;
    int _maxLocalStack = 0;
    int _maxGlobalStack = 10;
    Host::Handle<BaseStatusPlacement> _placement;
    Host::RuntimeOnly<bool> _isExpired;
    Host::RuntimeOnly<Host::Handle<Actor>> _source;
    Host::RuntimeOnly<Host::Handle<Actor>> _target;
    Host::RuntimeOnly<bool> _isRunning;
    Host::RuntimeOnly<float> _durationTimer;
    Host::RuntimeOnly<bool, true> _ended;  // End ran in this life (or no life has started)
    Host::RuntimeOnly<std::uint32_t> _life;
};

// Puts a status's object on its target when the status starts.
class BaseStatusPlacement : public Host::Behaviour {
public:
    virtual void Place(Host::Transform& status, Actor& target) = 0;
};

// On the target's centre point, plus an offset.
class StatusAtCenter : public BaseStatusPlacement {
public:
    Host::Vector3 offset;
    void Place(Host::Transform& status, Actor& target) override;
    static void DeclareFields(Host::TypeBuilder<StatusAtCenter>& t);
};

// Above the target's head: moved up by the target's height, plus an offset.
class StatusOnHead : public BaseStatusPlacement {
public:
    Host::Vector3 offset;
    void Place(Host::Transform& status, Actor& target) override;
    static void DeclareFields(Host::TypeBuilder<StatusOnHead>& t);
};

// Follows a bone of the target's skeleton (the backup bone when the first is missing), every
// late update from placement on.
class StatusFollowSpineBone : public BaseStatusPlacement {
public:
    std::string boneName;
    std::string backupBone = "Head";
    void Place(Host::Transform& status, Actor& target) override;
    bool Following() const { return _bone != nullptr; }
    static void DeclareFields(Host::TypeBuilder<StatusFollowSpineBone>& t);

protected:
    void LateUpdate() override;

private:
    // A copy follows nothing until it is placed.
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _status;
    Host::RuntimeOnly<Host::Handle<Actor>> _target;
    Host::RuntimeOnly<Host::Skeleton::Bone*> _bone;  // owned by the target's skeleton; read while the target lives
};

// A status with no behaviour of its own.
class NullStatus : public BaseStatus {};

// Hands out its statuses to its target (from its own source) and leaves at once.
class CompositeStatus : public BaseStatus {
public:
    // Templates by key in data; templates live outside any copied tree, so copies share them.
    std::vector<Host::Handle<Host::GameObject>> statusPrefabs;
    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<CompositeStatus>& t);
};

class StatusHelper {
public:
    // A target at most 0.1 above the ground line with a body that is not kinematic lands on it
    // and stays: height 0, no velocity, kinematic.
    static void RestrainAirFlyThroughFloor(Actor& target);
};

}  // namespace Framework::Status
