#pragma once
// Small rules the monster skills share: status template lists, reach and side tests, a modifier
// on the caster's stats, the casting-animation wait, the cast-skill state and the caster's
// animation events.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/engines/IAnimationEngine.h"
#include "host/core/Handle.h"

namespace Host {
class GameObject;
}
namespace Host::Skeleton {
struct Event;
struct EventData;
}  // namespace Host::Skeleton
namespace Framework::Attributes {
class ModifierData;
}
namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

class BaseSkill;
using MonsterStatusTemplates = std::vector<Host::Handle<Host::GameObject>>;

namespace MonsterSkillRules {
// The templates that still exist, as the status engine takes them.
void StatusTemplatePointers(const MonsterStatusTemplates& from, std::vector<const Host::GameObject*>& to);
// Straight-line reach between two actors' positions, bounds included.
bool WithinReach(const Character::Actor& a, const Character::Actor& b, float reach);
// Whether `actor` is listed among the caster's enemies (or allies).
bool IsListedEnemy(const Character::Actor& caster, const Character::Actor& actor);
bool IsListedAlly(const Character::Actor& caster, const Character::Actor& actor);

// The modifier on the caster's stat, with the skill as its source; nothing when the caster lacks
// the stat or the data has no modifier.
void PutOnCaster(Character::Actor* caster, const Attributes::ModifierData& data, const BaseSkill* source);
void TakeOffCaster(Character::Actor* caster, const Attributes::ModifierData& data);

// The casting-animation wait: starts `animation` (no loop) and answers true once it plays and
// is complete, never on the call that starts it.
bool AnimationPlayedOut(Character::Actor& caster, std::string_view animation);
// The monster's cast-skill state, by its registered name (the AI floor above defines it).
void ChangeToCastSkillState(Character::Actor& caster);
// Two faces of a monster: from `set1` to `set2` (the first skills ignored, the second eligible)
// or back; a current name matching neither changes no skill.
void SwapSkillSets(std::string& current, const std::string& set1, const std::string& set2,
                   const std::vector<Host::Handle<BaseSkill>>& skills1, const std::vector<Host::Handle<BaseSkill>>& skills2);
}  // namespace MonsterSkillRules

// A skill's subscription to its caster's animation events for one named event, from its start
// until it dies: one subscription however often the skill starts.
class CasterEventListener {
public:
    // Finds the event on the caster's skeleton and, when it is there, hears the caster's events;
    // nothing when already listening or the name is empty or unknown.
    void Listen(Character::Actor& caster, std::string_view eventName, const Character::AnimationEventCallback& callback);
    void Stop();
    bool Listening() const { return static_cast<bool>(_caster); }
    const Host::Skeleton::EventData* Event() const { return _event; }
    // Whether `e` is the event heard while `skill` executes and its caster plays its casting animation.
    bool IsCastEvent(const BaseSkill& skill, const Host::Skeleton::Event& e) const;

private:
    Host::Handle<Character::Actor> _caster;
    std::optional<Character::AnimationEventCallback> _callback;
    const Host::Skeleton::EventData* _event = nullptr;
};

}  // namespace Framework::Skills
