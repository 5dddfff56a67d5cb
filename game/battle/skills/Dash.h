#pragma once
// The monsters' dash: cast, it holds the caster's input and fixes an end `Distance` along the
// caster's movement (its facing when still), clamped into the movement bound; then it runs there
// at `_speed`, or teleports at its dash event when it blinks. The dodge and pursuit states cast it
// and read its distance. Ending, it plays "idle", lets go of the input and sends the caster back
// to its default state.

#include <string>

#include "framework/state_machine/State.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/active/Minion.h"  // the minion states the brain reads
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "game/core/engines/CountedLock.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
class SkeletonAfterImage;
class TrackEntry;
struct Event;
}  // namespace Host::Skeleton

namespace Framework::Skills {

class Dash : public BaseSkill {
public:
    float Distance = 3.f;

    bool Blink() const { return _blink; }
    void SetBlink(bool blink) { _blink = blink; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    Host::Vector3 Destination() const { return _destination; }

    void StagehostStart() override;
    static void DeclareFields(Host::TypeBuilder<Dash>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;
    void OnDestroy() override;

private:
    void OnDashEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Teleport(Character::Actor& caster);

    bool _blink = false;
    float _speed = 10.f;
    std::string _eventName;
    Host::Handle<Host::Skeleton::SkeletonAfterImage> _ghostEffect;

    Host::RuntimeOnly<Host::Vector3> _destination;
    Host::RuntimeOnly<Host::Vector3> _startingPos;
    Host::RuntimeOnly<bool> _startDash;
    Host::RuntimeOnly<bool> _blinked;
    Host::RuntimeOnly<CasterEventListener> _casterEvents;
    Character::LockHolds _inputHold;
};

}  // namespace Framework::Skills
