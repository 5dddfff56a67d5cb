#pragma once
// Stand-in for the monsters' dash skill, with its exact name, until the skill families land: cast,
// it holds the caster's input and puts it `Distance` along its movement direction (its facing
// when still), clamped into the movement bound; ending, it plays "idle", lets go of the input and
// sends the caster back to its default state.

#include "framework/state_machine/State.h"
#include "game/battle/skills/BaseSkill.h"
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

// Stand-in for the summoned minion's walk to the next wave, with its exact names, until the
// summons land: whether the minion is on that walk.
class MinionMoveNextWaveState : public Tallowpine::StateMachine::TypedState<Character::Actor> {
public:
    bool IsMovingNextWave() const { return _isMovingNextWave; }
    void SetIsMovingNextWave(bool moving) { _isMovingNextWave = moving; }

private:
    Host::RuntimeOnly<bool> _isMovingNextWave;
};

}  // namespace Framework::Skills
