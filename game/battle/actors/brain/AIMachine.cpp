/*
 * Loads a machine's brain from a path and keeps the path beside it, so the template field is
 * written back as the same text it was read from.
 */
#include "game/battle/actors/brain/AIMachine.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "host/core/TypeFields.h"

namespace Framework::AI {

void AIMachine::SetBrainFile(std::string path) {
    _brainFile = std::move(path);
    // An empty path clears the brain without reading anything; a refused file leaves it null too.
    _brain = _brainFile.empty() ? nullptr : Tallowpine::AI::MachineBrain::Load(_brainFile);
}

void AIMachine::DeclareFields(Host::TypeBuilder<AIMachine>& builder) {
    builder.Field(
        "_brain",
        std::function<void(AIMachine&, const nlohmann::json&)>(
            [](AIMachine& machine, const nlohmann::json& j) { machine.SetBrainFile(j.get<std::string>()); }),
        std::function<nlohmann::json(const AIMachine&)>(
            [](const AIMachine& machine) { return machine._brainFile; }));
}

}  // namespace Framework::AI

HOST_REGISTER_TYPE(Framework::AI::AIMachine, Tallowpine::StateMachine::MachineBehaviour);
