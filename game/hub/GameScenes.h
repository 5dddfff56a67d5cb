#pragma once
// The game's scenes as the host loads them: "Startup" (the hub, the start-up controller and its
// title screen), "Menu", "Tutorial" and "Adventure", with the scene table that maps each controller class to
// its scene, loading screen and transitions.

#include <memory>
#include <vector>

#include "framework/scenes/SceneData.h"

namespace Framework {

class GameSceneManager;

class GameScenes {
public:
    static constexpr const char* kStartup = "Startup";
    static constexpr const char* kMenu = "Menu";
    static constexpr const char* kTutorial = "Tutorial";
    static constexpr const char* kAdventure = "Adventure";

    // Registers the scenes and their templates (again after every engine reset).
    static void Register();
    // The scene table the hub is given.
    static std::vector<std::shared_ptr<Tallowpine::SceneManagement::SceneData>> Table();
    // Loads the start-up scene as the program does: the hub wakes, prepares the process and
    // enters the start-up controller. The hub, or nullptr when the scene could not be loaded.
    static GameSceneManager* LoadStartupScene();
};

}  // namespace Framework
