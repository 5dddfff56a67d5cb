#pragma once
// A hero perk: a learnt mastery passive (applied once when the hero is built, on for the whole
// battle) or a charge skill (applied each time its charge level is reached, removed when the meter
// falls below it). The set-up calls Initialize, then SetUpgradeValues, then Apply; after that only
// a charge skill sees Remove, alternating with Apply.

#include <span>

namespace Framework::Character {
class Actor;
}

namespace Framework {

class IPassive {
public:
    virtual ~IPassive() = default;
    virtual void Initialize(Character::Actor& owner) = 0;
    virtual void Apply() = 0;
    virtual void Remove() = 0;
    // Hundredths as the loadout stores them: a mastery passive hands one value, a charge skill its
    // record's CurrentValues.
    virtual void SetUpgradeValues(std::span<const float> values) = 0;
};

}  // namespace Framework
