#pragma once
// Small companions of the actor: a body with a limited life (LifeTimeActor, with the restore of
// its configured life time on disable), the reset of pooled actors handed out still dead, a kill
// on touching a chosen kind of collider, and the rescue of a hero that left the playfield.

#include <optional>
#include <typeindex>

#include "game/battle/actors/Actor.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/physics/Contact2D.h"

namespace Framework::Character {

class PlayerActor;
class SimpleMovementEngine;

namespace LifeTimeEvents {
inline constexpr const char* EndLifeTime = "endlifetime";  // instance id of the object, the actor
}

class LifeTimeActor : public Actor {
public:
    LifeTimeActor() = default;

    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float seconds) { _lifeTime = seconds; }
    // The state entered when the life ends; none keeps the body living and ending again.
    void SetEndLifeTimeState(std::optional<std::type_index> state) { _endLifeTimeState = state; }
    float Timer() const { return _timer; }

    Host::RuntimeOnly<Host::MulticastEvent<>> OnEndLifeTime;

    void Reset() override;
    static void DeclareFields(Host::TypeBuilder<LifeTimeActor>& builder);

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _lifeTime = 0.f;
    std::optional<std::type_index> _endLifeTimeState;
    Host::RuntimeOnly<float> _timer;
};

// Resets an actor handed out by the pools while it is still dead.
class ActorPooling : public Host::Behaviour {
public:
    ActorPooling() = default;
    // A copy finds its own actor and subscribes on its own.
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<Host::EventSubscription> _spawnSubscription;
};

// Kills its actor when a trigger contact begins with a collider of a chosen layer and tag.
class ActorDieOnCollide : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Host::Physics::LayerMask _mask = 0;
    std::string _tag;

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<ActorDieOnCollide>& builder);

protected:
    void Awake() override;

private:
    Host::Handle<Actor> _actor;
};

// Puts the hero back on the ground when it has left the playfield sideways (beyond the movement
// bound by more than outOfBoundDelta) or fallen below y = -10, and sends it to idle.
class RehabWeirdBehavior : public Host::Behaviour {
public:
    Host::Handle<PlayerActor> machine;
    Host::Handle<SimpleMovementEngine> movementEngine;
    float outOfBoundDelta = 5.f;
    // The idle state requested after a rescue; unset means the registered "IdleState".
    std::optional<std::type_index> idleState;

    static void DeclareFields(Host::TypeBuilder<RehabWeirdBehavior>& builder);

protected:
    void Update() override;

private:
    void PutOnGround();
    void Rescue(const char* format);
};

}  // namespace Framework::Character

namespace Framework::Util {

// Puts a life-time actor's configured life time back whenever its object is disabled, so a body
// reused from the pool starts with it whatever a skill set last time.
class ResetActorLifeTime : public Host::Behaviour {
public:
    Host::Handle<Character::LifeTimeActor> _lifeTimeActor;
    float _lifeTime = 0.f;

    static void DeclareFields(Host::TypeBuilder<ResetActorLifeTime>& builder);

protected:
    void OnDisable() override;
};

}  // namespace Framework::Util
