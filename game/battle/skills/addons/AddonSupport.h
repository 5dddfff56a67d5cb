#pragma once
// What the skill add-ons share: the template-bound event they raise, the chance roll, matching an
// event to their actor, the engine they find above them, and the event signatures they hear.

#include <string>
#include <typeindex>
#include <vector>

#include "game/battle/actors/Actor.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/CombatEvents.h"
#include "game/core/ISkillEngine.h"
#include "game/core/StatusQueries.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/Callback.h"
#include "host/core/AuthoredEvent.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Skills {

using Character::StatusAddedCallback;
using Character::StatusRemovedCallback;
using ObjectIdCallback = Host::Callback<int>;
using RecastCallback = Host::Callback<int, BaseSkill*>;

namespace Events {
inline constexpr const char* HealthZero = "hzero";
inline constexpr const char* HealthDurationEnd = "hduend";
inline constexpr const char* CounterHit = "conhit";      // caster, instance id of its object
inline constexpr const char* EndDuration = "conend";     // the actor's object
inline constexpr const char* SacrificeHealth = "sachealth";  // instance id of the payer's object, amount
}  // namespace Events

// A no-argument event an add-on raises (`_onCasting`, `_onEndStatus`): the template binds it to
// methods of its tree (a variation switch, say), code subscribes to it.
using AddonEvent = Host::AuthoredEvent<>;

// A uniform draw in [0, 1] from the shared generator, at most the chance: 1 always succeeds.
bool RollAddonChance(float chance);

// An event's actor is this add-on's actor: the same actor, or the same scene object by id.
inline bool IsSameActor(const Character::Actor* mine, const Character::Actor* theirs) {
    return mine && theirs && (mine == theirs || mine->gameObject().GetInstanceID() == theirs->gameObject().GetInstanceID());
}
inline bool IsActorObject(const Character::Actor* mine, int objectId) {
    return mine && mine->gameObject().GetInstanceID() == objectId;
}

// The nearest actor on the add-on's object or among its parents, looked up again while there was
// none (an add-on may wake before its actor is added).
inline Character::Actor* ActorAbove(Host::RuntimeOnly<Host::Handle<Character::Actor>>& cache, const Host::Component& addon) {
    if (!cache) cache = Host::Handle<Character::Actor>(addon.gameObject().GetComponentInParent<Character::Actor>(true));
    return cache.get();
}

// The nearest skill engine on the component's object or among its parents.
Host::Handle<ISkillEngine> NearestSkillEngine(const Host::Component& from);
// The caster's engine, or none without a caster.
inline ISkillEngine* CasterEngine(const BaseSkill* skill) {
    Character::Actor* caster = skill ? skill->Caster() : nullptr;
    return caster ? &caster->SkillEngine() : nullptr;
}

// Whether the status's exact class is `statusClass` (none matches no status).
bool HasStatusClass(const Status::BaseStatus* status, std::type_index statusClass);
inline std::type_index NoStatusClass() { return typeid(void); }

}  // namespace Framework::Skills
