#pragma once
// Heals travel as "hchange" (instance id, amount): senders (magic life steal, heal effects, heal
// statuses, healer skills) only send it, and this one listener calls Healing on the health of the
// object with that id, so nothing heals twice and nothing heals the wrong body.

#include "game/core/engines/IHealth.h"

namespace Framework::Character::HealRelay {

// Every health joins on Awake and leaves when it dies; the first health of an object is the one
// healed.
void Register(int objectInstanceId, IHealth& health);
void Unregister(int objectInstanceId, const IHealth& health);
// The health the relay would heal for that object id, or nullptr.
IHealth* Find(int objectInstanceId);

}  // namespace Framework::Character::HealRelay
