/*
 * Drives an actor by asking its brain's rules from Tick. Core rules run on each active tick; when
 * the timer reaches its period, the global rules follow, and then the local rules of the current
 * state. A true branch taken in the core or global list ends the tick, so a core rule that keeps
 * firing also holds the timer still.
 */
#include "game/battle/actors/brain/StateMachineInput.h"

#include <typeinfo>

#include "game/battle/actors/Actor.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"

namespace Framework::Character {

using Tallowpine::AI::BrainTransition;

void StateMachineInput::Initialize(Actor& actor) {
    BaseInputHandler::Initialize(actor);
    // Kept as a handle so that Tick can stop when the actor no longer exists.
    _actor = Host::Handle<Actor>(&actor);
    // The first timed pass comes a full period after initialization, also when the handler is
    // initialized again.
    _aiTimer = 0.f;
}

void StateMachineInput::Tick() {
    BaseInputHandler::Tick();
    if (!Active() || !_brain) return;
    Actor* actor = _actor.get();
    if (!actor) return;
    // The handler's lock (dead, celebrating) is left to the rules themselves.
    if (_brain->CoreTransitions && RunPriorityList(*_brain->CoreTransitions, *actor)) return;
    _aiTimer = _aiTimer + Host::Time::deltaTime();
    // With a period of 0.1 s and frames of 0.03 s, the sum reaches 0.12 on the fourth frame and
    // the rules run then.
    if (_aiTimer < _aiPeriod) return;
    _aiTimer = 0.f;  // the remainder is dropped: a long frame runs the rules once
    if (_brain->GlobalTransitions && RunPriorityList(*_brain->GlobalTransitions, *actor)) return;
    if (!_brain->LocalTransitions) return;
    // Read only now, because a false branch among the global rules may have changed the state and
    // still let the tick go on.
    const Tallowpine::StateMachine::StateInterface* current = actor->CurrentState();
    if (!current) return;
    const std::type_index currentType(typeid(*current));
    for (const Tallowpine::AI::MachineNeuron& neuron : *_brain->LocalTransitions) {
        // Compares exact types: rules written for a base state do not apply to a class derived
        // from it. The first matching entry is the one used.
        if (neuron.StateType && *neuron.StateType == currentType) {
            RunFullList(neuron.Transitions, *actor);
            return;
        }
    }
}

// Stops at the first rule whose answer names a state. If rule 1 says yes but has no true state,
// rule 2 is asked; if that says no and names a false state, the actor changes to it and the result
// is false. A state that is already current is not entered again but still ends the list.
bool StateMachineInput::RunPriorityList(const std::vector<BrainTransition>& transitions, Actor& actor) {
    for (const BrainTransition& transition : transitions) {
        const bool yes = transition.Decision && transition.Decision->Decide(actor);
        const auto& branch = yes ? transition.TrueBranchState : transition.FalseBranchState;
        if (!branch) continue;
        if (!actor.IsCurrentState(*branch)) actor.ChangeState(*branch);
        // Only a true branch ends the frame's work; a false one ends its own list.
        return yes;
    }
    return false;
}

// Asks every rule even after one has changed the state, so a later rule can override an earlier
// one and decisions with effects still run.
void StateMachineInput::RunFullList(const std::vector<BrainTransition>& transitions, Actor& actor) {
    for (const BrainTransition& transition : transitions) {
        const bool yes = transition.Decision && transition.Decision->Decide(actor);
        const auto& branch = yes ? transition.TrueBranchState : transition.FalseBranchState;
        if (branch && !actor.IsCurrentState(*branch)) actor.ChangeState(*branch);
    }
}

void StateMachineInput::SetBrainFile(std::string path) {
    _brainFile = std::move(path);
    // An empty path leaves the handler without a brain, and Tick then does nothing beyond its
    // base.
    _brain = _brainFile.empty() ? nullptr : Tallowpine::AI::MachineBrain::Load(_brainFile);
}

void StateMachineInput::DeclareFields(Host::TypeBuilder<StateMachineInput>& builder) {
    builder.Field(
        "_brain", std::function<void(StateMachineInput&, const nlohmann::json&)>(
                      [](StateMachineInput& input, const nlohmann::json& j) { input.SetBrainFile(j.get<std::string>()); }),
        std::function<nlohmann::json(const StateMachineInput&)>([](const StateMachineInput& input) { return input._brainFile; }));
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::StateMachineInput, Framework::Character::BaseInputHandler);
