#pragma once
// The input handler of monsters and pets: once a frame it runs its brain's rules and asks the
// actor's machine for the states they name. Core rules run every frame; global rules and the
// current state's local rules every 0.1 s, while no core rule switched.

#include <memory>
#include <string>

#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/brain/MachineBrain.h"
#include "host/core/Handle.h"

namespace Framework::Character {

class StateMachineInput : public BaseInputHandler {
public:
    static constexpr float _aiPeriod = 0.1f;

    void Initialize(Actor& actor) override;
    void Tick() override;

    // Brains are immutable and shared, so a template's copies share its brain.
    void SetBrain(std::shared_ptr<const Tallowpine::AI::MachineBrain> brain) { _brain = std::move(brain); }
    const std::shared_ptr<const Tallowpine::AI::MachineBrain>& Brain() const { return _brain; }
    // The template's brain file under the data root; read once, when the template is.
    void SetBrainFile(std::string path);
    const std::string& BrainFile() const { return _brainFile; }

    static void DeclareFields(Host::TypeBuilder<StateMachineInput>& builder);
    float AITimer() const { return _aiTimer; }

private:
    // True when a true branch fired: the brain's work for the frame is over.
    bool RunPriorityList(const std::vector<Tallowpine::AI::BrainTransition>& transitions, Actor& actor);
    void RunFullList(const std::vector<Tallowpine::AI::BrainTransition>& transitions, Actor& actor);

    std::string _brainFile;
    std::shared_ptr<const Tallowpine::AI::MachineBrain> _brain;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<float> _aiTimer;
};

}  // namespace Framework::Character
