// The tower scene's objects: its camera, the controller with the hero's template, and its screens.
#include "game/hub/scenes/TowerScene.h"

#include "game/features/scenes/TowerSceneHooks.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Screen.h"

namespace Framework::Stages {

// Assembles the camera, the controller and the UI root, then links them: the controller gets the
// camera factory, the moved hooks, the hero template and a pointer to the presenter.
void BuildTowerScene(Host::Scene& scene, TowerSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    // The preset carries only a name, with its other fields at their defaults. This and the other
    // extensions have to be in place before the controller makes its camera manager, which looks
    // them up just once.
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("TowerSceneController", scene);
    auto& controller = root.AddComponent<TowerSceneControllerGame>();
    controller.makeCameraManager = &MakeProCamera2DManager;
    controller.SetSceneHooks(std::move(hooks));
    // Without a registered hero template the field keeps its earlier value and the scene is still
    // built.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("TowerUI", scene);
    controller._scenePresenter = &ui.AddComponent<TowerScenePresenter>();
    // The tower views and the settings share one parent, the object that already holds the
    // presenter.
    TowerScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TowerSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController);
