#pragma once
// What the hero perks and the action kit share: which hit counts as the owner's, distances,
// the one-hit damage bonus, upgrade shares, and the timed routine a perk polls with.

#include <span>

#include "game/battle/actors/Actor.h"
#include "game/core/IDamageCalculator.h"
#include "host/core/Handle.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/Task.h"

namespace Framework::Passive {

using Character::Actor;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModifierPtr;
using Tallowpine::Stat::StatModType;

// A hit the owner landed on someone else. A "damresult" whose attacker is its defender (the
// Fighter's rage drain) is no hit of the owner's: perks and triggers leave it alone.
inline bool IsOwnHit(const Actor* owner, const Actor* attacker, const Actor* defender) {
    return owner != nullptr && attacker == owner && defender != owner;
}

// Squared distance between two actors' positions (x, y and z).
inline float SquaredDistance(const Actor& a, const Actor& b) {
    const auto d = a.CachedTransform().position() - b.CachedTransform().position();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The test every distance condition uses: at or beyond when `above`, strictly nearer otherwise.
inline bool DistanceHolds(float squaredDistance, float distance, bool above) {
    return above ? squaredDistance >= distance * distance : squaredDistance < distance * distance;
}

// The defender's current health over its maximum, 0 without one.
inline float HealthShare(const Actor& actor) {
    const float max = actor.Health().MaxHealth();
    return max > 0.f ? actor.Health().CurrentHealth() / max : 0.f;
}

inline bool ShareHolds(float share, float threshold, bool above) {
    return above ? share >= threshold : share <= threshold;
}

// Upgrade value i as a share (hundredths); a value the caller did not pass reads 0.
inline float UpgradeShare(std::span<const float> values, std::size_t i = 0) {
    return i < values.size() ? values[i] / 100.f : 0.f;
}

// The one-hit "Damage" bonus: the defender's calculator keeps the first one handed in per hit.
inline void BoostThisHit(Actor& defender, const StatModifierPtr& modifier) {
    if (modifier) defender.DamageCalculator().AddAttackerTemporaryModifier("Damage", modifier);
}

// Perks build some modifiers at Initialize and leave others to the template: none, nothing to set.
inline void SetValueOf(const StatModifierPtr& modifier, float value) {
    if (modifier) modifier->SetValue(value);
}

template <class Source>
StatModifierPtr NewPercentAdd(const Source* source) {
    return std::make_shared<StatModifier>(0.f, StatModType::PercentAdd, source);
}

// Runs `(perk.*Step)()` now and then again after the wait it returns (0: the next frame) on the
// scheduler, for as long as the perk lives or until the handle is killed.
template <class T, double (T::*Step)()>
Host::RoutineHandle StartPerkRoutine(T& perk) {
    const Host::Handle<T> self(perk);
    return Host::Scheduler::RunRoutine([self]() -> Host::Task<void> {
        while (T* p = self.get()) {
            const double wait = (p->*Step)();
            if (wait <= 0.0)
                co_await Host::NextFrame();
            else
                co_await Host::Delay(wait);
        }
    });
}

}  // namespace Framework::Passive
