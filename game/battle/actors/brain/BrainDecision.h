#pragma once
// A brain's yes/no questions about the actor it drives. Decisions are shared, read-only data made
// from brain files; a few have effects when asked (a cast, a remembered threat), which is why the
// brain's evaluation order matters.

#include <memory>
#include <vector>

#include "host/core/Component.h"

namespace Framework::Character {
class Actor;
}

namespace Tallowpine::AI {

// A component only so the type registry can make it by class name and set its tuning fields; it
// never sits on a scene object.
class BrainDecision : public Host::Component {
public:
    virtual bool Decide(Framework::Character::Actor& machine) const = 0;
};

enum class BooleanOperator : int { AND = 0, OR = 1, NONE = 2 };

struct DecisionOperator {
    std::shared_ptr<const BrainDecision> Decision;
    BooleanOperator Operator = BooleanOperator::NONE;
    bool IsNot = false;
};

// Folds its entries from false, in order, without a short-cut: every entry's decision is asked,
// so their effects always happen. Begin a group with NONE or OR: a leading AND is always false.
class BrainDecisionGroup : public BrainDecision {
public:
    bool Decide(Framework::Character::Actor& machine) const override;
    void AddOperator(DecisionOperator entry) { _decisionOperators.push_back(std::move(entry)); }
    const std::vector<DecisionOperator>& Operators() const { return _decisionOperators; }

private:
    std::vector<DecisionOperator> _decisionOperators;
};

}  // namespace Tallowpine::AI
