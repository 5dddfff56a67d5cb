/*
 * Stores a level per skill slot and passes each accepted change to the derived class's
 * OnSetUpgrade.
 */
#include "game/battle/actors/stats/LevelUpgraders.h"

#include <string>

#include "game/battle/actors/Actor.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework::Attributes {

// Replaces an actor given through SetActor before this runs.
void BaseLevelUpgrader::Awake() { _actor = gameObject().GetComponent<Character::Actor>(); }

void BaseLevelUpgrader::SetLevel(int skillId, int level) {
    if (skillId < 0 || skillId >= kSkillSlots) {
        Host::Log::Error("SetLevel: no skill slot " + std::to_string(skillId) + " on " + gameObject().name());
        return;
    }
    _levelSkills[static_cast<std::size_t>(skillId)] = level;
    // Called after the store, so Level already returns the new value inside the hook; setting the
    // same level again calls it too.
    OnSetUpgrade(skillId, level);
}

int BaseLevelUpgrader::Level(int skillId) const {
    // An invalid slot reads 0, just like a slot never set.
    return skillId >= 0 && skillId < kSkillSlots ? _levelSkills[static_cast<std::size_t>(skillId)] : 0;
}

}  // namespace Framework::Attributes

HOST_REGISTER_TYPE(Framework::Attributes::BaseLevelUpgrader, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Attributes::BaseMinionAttributeSetter, Host::Behaviour);
