#pragma once
// A monster's brain as data: core rules asked every frame, global rules and the current state's
// local rules every 0.1 s. Brains are read from JSON files under data/brains/ and shared by every
// monster that uses them; nothing changes them at run time.
//
//   {"Core":   [{"Decision": {"Type": "AIDead"}, "True": "ActorDeathState"}],
//    "Global": [{"Decision": {"Type": "AICastSkillBrain", "SkillId": 6}, "False": "ActorIdleState"}],
//    "Local":  [{"State": "ActorIdleState", "Transitions": [...]}]}
//
// A decision names its class in "Type"; its other keys are its registered fields, except the
// group's "Operators" ([{"Decision": {...}, "Operator": "AND" | "OR" | "NONE", "IsNot": bool}]).
// States are named by their registered class names.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/battle/actors/brain/BrainDecision.h"

namespace Tallowpine::AI {

struct BrainTransition {
    std::shared_ptr<const BrainDecision> Decision;
    std::optional<std::type_index> TrueBranchState;  // none: go on to the next rule
    std::optional<std::type_index> FalseBranchState;
};

struct MachineNeuron {
    std::optional<std::type_index> StateType;  // an empty reference matches no state
    std::vector<BrainTransition> Transitions;
};

struct MachineBrain {
    std::optional<std::vector<BrainTransition>> CoreTransitions;
    std::optional<std::vector<BrainTransition>> GlobalTransitions;
    std::optional<std::vector<MachineNeuron>> LocalTransitions;

    // Refuses (nullptr, with an error naming the file and the class) a brain that names a class
    // the registry does not know, or a decision or state of the wrong kind.
    static std::shared_ptr<const MachineBrain> FromJson(const nlohmann::json& json, std::string_view fileName);
    // A file of the data root ("brains/Melee.json").
    static std::shared_ptr<const MachineBrain> Load(const std::string& path);
};

}  // namespace Tallowpine::AI
