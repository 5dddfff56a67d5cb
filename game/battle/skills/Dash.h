#pragma once
// Stand-in for the monsters' dash skill, with its exact name, until the skill families land: cast,
// it holds the caster's input and puts it `Distance` along its movement direction (its facing
// when still), clamped into the movement bound; ending, it plays "idle", lets go of the input and
// sends the caster back to its default state.

#include "framework/state_machine/State.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/active/Minion.h"  // the minion states the brain reads
#include "game/core/engines/CountedLock.h"

namespace Framework::Skills {

class Dash : public BaseSkill {
public:
    float Distance = 3.f;

    static void DeclareFields(Host::TypeBuilder<Dash>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;

private:
    Character::LockHolds _inputHold;
};

}  // namespace Framework::Skills
