#pragma once
// What the rig steps share: a step that acts on one event of its caster's animation, and the lock
// holds a whole chain shares, so the setters of one chain take and give back one hold per lock
// (the last setter of a kind decides) without touching anyone else's.

#include <string_view>

#include "game/battle/skills/SkillTask.h"
#include "game/core/engines/CountedLock.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host::Skeleton {
class TrackEntry;
struct Event;
struct EventData;
}  // namespace Host::Skeleton

namespace Framework::Skills {

// A skill step that hears its caster's animation events once it has found its event by name.
class CasterEventStep : public SkillTask {
public:
    CasterEventStep() = default;

protected:
    // Looks `eventName` up on the caster and listens for the step's life; nothing when the
    // skeleton lacks it (or the name is empty), so no event ever matches.
    void ListenCasterEvent(std::string_view eventName);
    const Host::Skeleton::EventData* EventData() const { return _eventData.get(); }
    // Only events of the found definition reach it.
    virtual void OnCasterEvent(const Host::Skeleton::Event&) {}
    void OnDestroy() override;

private:
    void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);

    Host::RuntimeOnly<const Host::Skeleton::EventData*> _eventData;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _listened;
};

// The holds of one chain: on its skill's object, else on its runner's (else the step's own),
// made where missing.
class ChainLockHolds : public Host::Behaviour {
public:
    ChainLockHolds() = default;
    // True takes the chain's hold on `lock` (once), false gives back only the chain's own.
    void Set(Character::CountedLock& lock, bool locked);
    bool Holds(const Character::CountedLock& lock) const { return _holds.Holds(lock); }

    static ChainLockHolds& Of(Tallowpine::TaskManagement::Task& step);

private:
    Character::LockHolds _holds;
};

}  // namespace Framework::Skills
