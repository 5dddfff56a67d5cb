#pragma once
// The menu scene's controller: the tap-to-play goes here once the tutorial stage is done. Entering
// it starts the home music and refreshes the player's stats through the hub.

#include "framework/scenes/BaseSceneController.h"

namespace Framework::Menus {

class MenuSceneController : public Tallowpine::SceneManagement::BaseSceneController {
public:
    MenuSceneController() = default;
    MenuSceneController(const MenuSceneController&) = default;
    static constexpr const char* kHomeMusic = "Music_Home";
    void RequestAssets() override {}

protected:
    void OnEnter() override;
    // The screens built from the hub's services once the scene's presenter is set up.
    void AfterPresenterInitialization() override;
};

}  // namespace Framework::Menus

namespace Framework {
using Menus::MenuSceneController;
}
