#pragma once
// The hit events reach the actors they concern through the listener lists of the defender's and the
// attacker's own objects, so a hit costs the same however many actors are on stage; the bus still
// carries every broadcast for the scene-wide listeners (damage numbers, statistics, tools).
//
// Order of one event: the defender's object, then the attacker's (once when they are one actor);
// on each, the behaviours in the order they joined, then its statuses' objects in order of
// creation; then the bus listeners.

#include <type_traits>

#include "game/core/CombatEvents.h"

namespace Framework::Damage {

// An actor's own hits, with the arguments of the bus events. Implemented by behaviours on an
// actor's object (states, sounds, the hero) and on its statuses' objects; they still check which
// side of the hit their actor is on.
class IHitListener {
public:
    virtual ~IHitListener() = default;
    virtual void OnBeginCalculation(Character::Actor* attacker, Character::Actor* defender,
                                    DamageSource& source) {
        (void)attacker, (void)defender, (void)source;
    }
    virtual void OnDamageResult(Character::Actor* attacker, Character::Actor* defender, DamageSource& source,
                                HitResult result) {
        (void)attacker, (void)defender, (void)source, (void)result;
    }
    virtual void OnKilledBy(Character::Actor* attacker, Character::Actor* defender, DamageSource& source,
                            HitResult result) {
        (void)attacker, (void)defender, (void)source, (void)result;
    }
    // "hittag": a melee or area skill step's successful hit, with its skill id.
    virtual void OnHitTag(Character::Actor* attacker, Character::Actor* defender, int skillId) {
        (void)attacker, (void)defender, (void)skillId;
    }
};

// Calls `visit` on every hit listener of the two actors, in the order above (an absent actor has
// none). Allocation-free; a listener may add or clear statuses, or destroy anything.
using HitListenerVisit = void (*)(IHitListener& listener, void* context);
void NotifyHitListeners(Character::Actor* attacker, Character::Actor* defender, HitListenerVisit visit,
                        void* context);
template <class F>
void NotifyHitListeners(Character::Actor* attacker, Character::Actor* defender, F&& f) {
    NotifyHitListeners(
        attacker, defender,
        [](IHitListener& listener, void* context) {
            (*static_cast<std::remove_reference_t<F>*>(context))(listener);
        },
        &f);
}

// Each tells the two actors' listeners, then broadcasts the event under its name.
void SendBeginCalculation(Character::Actor& attacker, Character::Actor& defender, DamageSource& source);
void SendDamageResult(Character::Actor& attacker, Character::Actor& defender, DamageSource& source,
                      const HitResult& result);
void SendKilledBy(Character::Actor& attacker, Character::Actor& defender, DamageSource& source,
                  const HitResult& result);

}  // namespace Framework::Damage
