#pragma once
// A plain state machine that carries a monster brain, for templates whose brain travels with the
// machine rather than with a brain runner. Nothing in the game reads the brain: the runner
// (StateMachineInput) drives monsters with its own.

#include <memory>
#include <string>

#include "framework/state_machine/MachineBehaviour.h"
#include "game/battle/actors/brain/MachineBrain.h"

namespace Framework::AI {

class AIMachine : public Tallowpine::StateMachine::MachineBehaviour {
public:
    AIMachine() = default;

    // Brains are immutable and shared, so a template's copies share its brain.
    const std::shared_ptr<const Tallowpine::AI::MachineBrain>& Brain() const { return _brain; }
    void SetBrain(std::shared_ptr<const Tallowpine::AI::MachineBrain> brain) { _brain = std::move(brain); }
    // The template's brain file under the data root ("brains/Melee.json"); read once, when set.
    void SetBrainFile(std::string path);
    const std::string& BrainFile() const { return _brainFile; }

    static void DeclareFields(Host::TypeBuilder<AIMachine>& builder);

private:
    std::string _brainFile;
    std::shared_ptr<const Tallowpine::AI::MachineBrain> _brain;
};

}  // namespace Framework::AI
