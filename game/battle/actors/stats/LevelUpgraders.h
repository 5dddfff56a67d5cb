#pragma once
// Bases of the per-actor skill level upgrader and of the summons' attribute setters.

#include <array>

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Attributes {

// Keeps one level per skill slot and tells the concrete upgrader of every change.
class BaseLevelUpgrader : public Host::Behaviour {
public:
    static constexpr int kSkillSlots = 6;

    Character::Actor* Actor() const { return _actor.get(); }
    void SetActor(Character::Actor* actor) { _actor = actor; }
    // A slot outside 0..5 is refused with an error log and changes nothing.
    virtual void SetLevel(int skillId, int level);
    int Level(int skillId) const;
    // A multiplier such as 1.2 as the fraction it adds (0.2).
    virtual float ConvertPercentageToAttributeValue(float percentage) const { return percentage - 1.f; }

protected:
    virtual void OnSetUpgrade(int skillId, int level) = 0;
    void Awake() override;  // takes the actor of its own object

private:
    std::array<int, kSkillSlots> _levelSkills{};
    Host::Handle<Character::Actor> _actor;
};

// Copies a master's stats into a summoned minion; the skills provide the concrete setters.
class BaseMinionAttributeSetter : public Host::Behaviour {
public:
    virtual void SetAttributes(Character::Actor& minion, Character::Actor& master) = 0;
};

}  // namespace Framework::Attributes
