/*
 * Announces three moments of a hit: the start of its calculation, its result and a kill. Each
 * sender first visits the hit listeners on both actors and their status objects, then broadcasts
 * the same arguments on the event bus. Direct listeners therefore act before bus subscribers do.
 */
#include "game/core/HitEvents.h"

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "host/core/GameObject.h"
#include "host/core/Listeners.h"

HOST_REGISTER_LISTENER(Framework::Damage::IHitListener);

namespace Framework::Damage {

using Character::Actor;
using Tallowpine::EventSystem::Messenger;

namespace {

// Turns the plain function pointer and its context into the callable that Notify expects.
struct Visit {
    HitListenerVisit visit;
    void* context;
    void operator()(IHitListener& listener) const { visit(listener, context); }
};

// The actor's own object hears first, then each of its status objects.
void NotifyActor(Actor& actor, const Visit& visit) {
    actor.gameObject().Notify<IHitListener>(visit);
    actor.StatusEngine().ForEachStatusObject(
        [&visit](Host::GameObject& status) { status.Notify<IHitListener>(visit); });
}

}  // namespace

// Either actor may be null. The defender's side goes first, and an actor that hits itself is
// visited once, as defender.
void NotifyHitListeners(Actor* attacker, Actor* defender, HitListenerVisit visit, void* context) {
    const Visit call{visit, context};
    if (defender) NotifyActor(*defender, call);
    if (attacker && attacker != defender) NotifyActor(*attacker, call);
}

void SendBeginCalculation(Actor& attacker, Actor& defender, DamageSource& source) {
    NotifyHitListeners(&attacker, &defender, [&](IHitListener& listener) {
        listener.OnBeginCalculation(&attacker, &defender, source);
    });
    static const Tallowpine::EventSystem::EventKey beginCalculation(Events::BeginCalculation);
    // The template arguments are spelled out so that the source travels as a reference and a
    // subscriber works on the caller's own object.
    Messenger::Broadcast<Actor*, Actor*, DamageSource&>(beginCalculation, &attacker, &defender, source);
}

void SendDamageResult(Actor& attacker, Actor& defender, DamageSource& source, const HitResult& result) {
    NotifyHitListeners(&attacker, &defender, [&](IHitListener& listener) {
        listener.OnDamageResult(&attacker, &defender, source, result);
    });
    // Built on the first call and reused for every later hit.
    static const Tallowpine::EventSystem::EventKey damageResult(Events::DamageResult);
    // The result goes out as a HitResult by value, the form that subscribers' callbacks declare.
    Messenger::Broadcast<Actor*, Actor*, DamageSource&, HitResult>(damageResult, &attacker, &defender, source, result);
}

void SendKilledBy(Actor& attacker, Actor& defender, DamageSource& source, const HitResult& result) {
    NotifyHitListeners(&attacker, &defender, [&](IHitListener& listener) {
        listener.OnKilledBy(&attacker, &defender, source, result);
    });
    static const Tallowpine::EventSystem::EventKey killedBy(Events::KilledBy);
    Messenger::Broadcast<Actor*, Actor*, DamageSource&, HitResult>(killedBy, &attacker, &defender, source, result);
}

}  // namespace Framework::Damage
