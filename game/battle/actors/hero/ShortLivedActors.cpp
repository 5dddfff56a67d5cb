/*
 * Each class here does its work in engine callbacks and acts on an actor only through calls such
 * as Reset, SetCurrentHealth and ChangeState. LifeTimeActor counts its life per frame and
 * announces the end before it changes state. The timer restarts on reset and on disable, while
 * ResetActorLifeTime restores the duration, so a reused body gets both back. The other behaviours
 * reach their actor through handles that are tested before use, since the actor can be gone.
 */
#include "game/battle/actors/hero/ShortLivedActors.h"

#include <string>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/physics/Rigidbody2D.h"
#include "host/time/Time.h"

namespace Framework::Character {

namespace {
// Names the dynamic type of the current state, or "None" when the actor has no state, so the log
// text can be built at any time.
std::string StateName(const Actor& actor) {
    const auto* state = actor.CurrentState();
    return state != nullptr ? Host::TypeRegistry::ShortName(typeid(*state)) : std::string("None");
}
}  // namespace

// --- LifeTimeActor ---

void LifeTimeActor::Update() {
    // The base update runs first, so the state tested below is the one it leaves behind. Time
    // counts only while the actor lives, has a state and is not yet in its end state. With a life
    // time of 3 and frames of 0.5 seconds, the sixth counted frame ends the life; a life time of 0
    // ends it on the first.
    Actor::Update();
    const auto* state = CurrentState();
    if (IsDead() || state == nullptr) return;
    if (_endLifeTimeState && std::type_index(typeid(*state)) == *_endLifeTimeState) return;
    _timer += Host::Time::deltaTime();
    if (_timer < _lifeTime) return;
    // Zeroed before anyone is told, so listeners read a Timer() of 0 and, without an end state, a
    // full new period begins; any overshoot is dropped.
    _timer = 0.f;
    Tallowpine::EventSystem::Messenger::Broadcast<int, Actor*>(LifeTimeEvents::EndLifeTime, gameObject().GetInstanceID(),
                                                               this);
    OnEndLifeTime.Invoke();
    // Comes after both notifications, so a listener can still choose the end state through
    // SetEndLifeTimeState.
    if (_endLifeTimeState) ChangeState(*_endLifeTimeState);
}

void LifeTimeActor::Reset() {
    Actor::Reset();
    _timer = 0.f;
}

void LifeTimeActor::OnDisable() {
    Actor::OnDisable();
    _timer = 0.f;
}

void LifeTimeActor::DeclareFields(Host::TypeBuilder<LifeTimeActor>& builder) {
    builder.Field("_lifeTime", &LifeTimeActor::_lifeTime);
}

// --- ActorPooling ---

void ActorPooling::Awake() {
    _actor = gameObject().GetComponent<Actor>();
    if (Actor* actor = _actor.get()) actor->AnimationEngine().SetClearStateOnDisable(true);
    // The callback captures a handle instead of this, so a spawn event arriving after the
    // component is gone finds null and does nothing.
    const Host::Handle<ActorPooling> self(*this);
    _spawnSubscription = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([self](Host::GameObject& spawned) {
        ActorPooling* pooling = self.get();
        // The pool event reports other objects' spawns too, so only this component's own object
        // passes.
        if (pooling == nullptr || &spawned != &pooling->gameObject()) return;
        if (Actor* actor = pooling->_actor.get(); actor != nullptr && actor->IsDead()) pooling->Reset();
    });
}

void ActorPooling::Reset() {
    if (Actor* actor = _actor.get()) actor->Reset();
}

void ActorPooling::OnDestroy() { _spawnSubscription = {}; }

// --- ActorDieOnCollide ---

void ActorDieOnCollide::Awake() { _actor = gameObject().GetComponent<Actor>(); }

void ActorDieOnCollide::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    // The mask holds one bit per layer: layer 3 tests bit 8, and a mask of 0 matches nothing. The
    // tag has to match as well.
    if ((_mask & (Host::Physics::LayerMask{1} << contact.otherLayer)) == 0 || !contact.CompareTag(_tag)) return;
    Actor* actor = _actor.get();
    if (actor == nullptr || actor->IsDead()) return;
    actor->Health().SetCurrentHealth(0.f);
}

void ActorDieOnCollide::DeclareFields(Host::TypeBuilder<ActorDieOnCollide>& builder) {
    builder.Field("_mask", &ActorDieOnCollide::_mask).Field("_tag", &ActorDieOnCollide::_tag);
}

// --- RehabWeirdBehavior ---

void RehabWeirdBehavior::Update() {
    SimpleMovementEngine* engine = movementEngine.get();
    if (engine == nullptr || machine.get() == nullptr) return;
    Host::Transform& trans = transform();
    const Host::Vector3 position = trans.position();
    const Host::Bound2D& bound = engine->MovementBound();
    // The margin only decides when to act; the hero returns to the bound itself. With XLow -10 and
    // a delta of 5, x = -14 is tolerated, while x = -16 is put back at -10.
    if (position.x + outOfBoundDelta < bound.XLow) {
        trans.SetPosition({bound.XLow, position.y, position.z});
        Rescue("Player Go out of left bound. State: ");
    } else if (position.x - outOfBoundDelta > bound.XHigh) {
        trans.SetPosition({bound.XHigh, position.y, position.z});
        Rescue("Player Go out of right bound. State: ");
    } else if (position.y < -10.f) {
        Rescue("Player fall below -10f. State: ");
    }
}

// Needs a live machine, which Update has checked. The position is read afresh, so an x just moved
// to the bound is kept while y becomes 0.
void RehabWeirdBehavior::PutOnGround() {
    PlayerActor* hero = machine.get();
    if (Host::Physics::Rigidbody2D* body = hero->Rigidbody()) {
        body->SetVelocity({0.f, 0.f});
        body->SetIsKinematic(true);
        body->SetGravityScale(1.f);
    }
    Host::Transform& trans = transform();
    const Host::Vector3 position = trans.position();
    trans.SetPosition({position.x, 0.f, position.z});
}

void RehabWeirdBehavior::Rescue(const char* message) {
    PutOnGround();
    PlayerActor& hero = *machine.get();
    // Logged before the state change, so the message names the state in which the hero left the
    // playfield.
    Host::Log::Exception(message + StateName(hero));
    // The lookup result is kept for later rescues. If no "IdleState" is registered, the hero is
    // still moved but keeps its state, and the next rescue looks again.
    if (!idleState) {
        if (const Host::TypeInfo* idle = Host::TypeRegistry::Find("IdleState")) idleState = idle->type;
    }
    if (idleState) hero.ChangeState(*idleState);
}

void RehabWeirdBehavior::DeclareFields(Host::TypeBuilder<RehabWeirdBehavior>& builder) {
    builder.Field("machine", &RehabWeirdBehavior::machine)
        .Field("movementEngine", &RehabWeirdBehavior::movementEngine)
        .Field("outOfBoundDelta", &RehabWeirdBehavior::outOfBoundDelta);
}

}  // namespace Framework::Character

namespace Framework::Util {

// Changes only the duration; the running timer is cleared by LifeTimeActor's own OnDisable.
void ResetActorLifeTime::OnDisable() {
    if (auto* actor = _lifeTimeActor.get()) actor->SetLifeTime(_lifeTime);
}

void ResetActorLifeTime::DeclareFields(Host::TypeBuilder<ResetActorLifeTime>& builder) {
    builder.Field("_lifeTimeActor", &ResetActorLifeTime::_lifeTimeActor).Field("_lifeTime", &ResetActorLifeTime::_lifeTime);
}

}  // namespace Framework::Util

HOST_REGISTER_TYPE(Framework::Character::LifeTimeActor, Framework::Character::Actor);
HOST_REGISTER_TYPE(Framework::Character::ActorPooling, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::ActorDieOnCollide, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Character::RehabWeirdBehavior, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Util::ResetActorLifeTime, Host::Behaviour);
