/*
 * Reduces a group of decisions to one answer, strictly from left to right with no operator
 * precedence.
 */
#include "game/battle/actors/brain/BrainDecision.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::AI {

bool BrainDecisionGroup::Decide(Framework::Character::Actor& machine) const {
    bool result = false;
    for (const DecisionOperator& entry : _decisionOperators) {
        // A missing decision counts as no, so with IsNot it becomes yes.
        bool v = entry.Decision && entry.Decision->Decide(machine);
        if (entry.IsNot) v = !v;
        switch (entry.Operator) {
            case BooleanOperator::AND: result = result && v; break;
            case BooleanOperator::OR: result = result || v; break;
            // NONE discards the result so far. Entries A NONE, B OR, C AND therefore mean (A or B)
            // and C.
            default: result = v; break;
        }
    }
    return result;
}

}  // namespace Tallowpine::AI

HOST_REGISTER_TYPE(Tallowpine::AI::BrainDecision, Host::Component);
HOST_REGISTER_TYPE(Tallowpine::AI::BrainDecisionGroup, Tallowpine::AI::BrainDecision);
