#pragma once
// The game's try scenes: the three try stages (game/features/scenes/TryStages.h) over the hub, in
// the scene table as "TryCharacter", "TryCostume" and "TryPet". Each takes its lending out of every
// save the hub's save-file manager makes while it runs.

#include "game/features/scenes/TryStages.h"
#include "game/hub/GameSceneManager.h"

namespace Host {
class Scene;
}

namespace Framework::Stages {

// Subscribes the two steps around the hub's saves; an empty token without a save manager.
std::function<Host::EventSubscription(std::function<void()>, std::function<void()>)> SaveBracketOf(GameSceneManager* hub);

template <class TStage, class TPresenter>
class TrySceneControllerOf : public TutorialSceneControllerOf<GameSceneManager, TStage, TPresenter> {
    using Base = TutorialSceneControllerOf<GameSceneManager, TStage, TPresenter>;

public:
    TrySceneControllerOf() = default;
    TrySceneControllerOf(const TrySceneControllerOf&) = default;

    void RequestAssets() override {
        this->bracketSaves = SaveBracketOf(this->SceneManager());
        Base::RequestAssets();
    }
};

class TryCharacterSceneController final : public TrySceneControllerOf<TryCharacterStage, TryCharacterScenePresenter> {};
class TryCostumeSceneController final : public TrySceneControllerOf<TryCostumeStage, TryCostumeScenePresenter> {};
class TryPetSceneController final : public TrySceneControllerOf<TryPetStage, TryPetScenePresenter> {};

void BuildTryCharacterScene(Host::Scene& scene, TutorialSceneHooks hooks);
void BuildTryCostumeScene(Host::Scene& scene, TutorialSceneHooks hooks);
void BuildTryPetScene(Host::Scene& scene, TutorialSceneHooks hooks);

}  // namespace Framework::Stages
