#pragma once
// The game's tutorial scene: the tutorial stage over the hub (game/features/scenes/TutorialScene.h).
// A first run goes here from the tap-to-play.

#include "game/features/scenes/TutorialScene.h"
#include "game/features/services/CheatButtons.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/rules/HeroLoadouts.h"  // the scenes' templates build the loadouts with it

namespace Host {
class Scene;
class Transform;
}

namespace Framework::Stages {

// The scene's objects: the camera whose rooms the map fills, the controller and its screens.
void BuildTutorialScene(Host::Scene& scene, TutorialSceneHooks hooks);

// The objects of a scene on the tutorial's flow (the tutorial and the try stages): the camera with
// its rooms, bounds and spawn shake, the controller on an object of that name with the hero and
// portal templates, and the screens with the pad.
template <class TController, class TPresenter>
void BuildTutorialStyleScene(Host::Scene& scene, const char* controllerName, TutorialSceneHooks hooks);

class TutorialSceneController final : public TutorialSceneControllerOf<GameSceneManager> {
public:
    TutorialSceneController() = default;
    TutorialSceneController(const TutorialSceneController&) = default;
};

// The developer panel that skips tutorials: two buttons made from its template under its root.
// Like every cheat panel it is gone at start without the developer switch. Whoever places it hands
// it the hub before it starts; placed without one it logs and makes no buttons.
class TutorialCheat : public CheatButtons {
public:
    TutorialCheat() = default;
    TutorialCheat(const TutorialCheat&) = default;

    void SetHub(GameSceneManager& hub) { g = Host::Handle<GameSceneManager>(&hub); }

    // "Skip All": every tutorial done, then the menu.
    void SkipAll();
    // "Skip Current Tut": the tutorial stage done, then the menu.
    void SkipCurrentTut();
    // The tutorial stage, the first adventure and the stage choice done, then the menu.
    void SkipToAdventure();

protected:
    void Start() override;

private:
    Save::TutorialSave* Record() const;
    void LoadMenu();

    Host::RuntimeOnly<Host::Handle<GameSceneManager>> g;
};

}  // namespace Framework::Stages

namespace Framework {
using Stages::TutorialSceneController;
}
