// The raid scene's objects: its camera, the controller and its screens (its hooks over the hub are
// filled in game/hub/wiring/RaidSceneHooks.cpp).
#include "game/hub/scenes/RaidScene.h"
#include "game/hub/rules/HeroLoadouts.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// Builds three root objects in turn: the camera, the controller and the UI. The controller is then
// given all it needs from outside, namely the camera wrapper's factory, the hooks, the hero
// template and the presenter.
void BuildRaidScene(Host::Scene& scene, RaidSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    // ProCamera2DManager looks these extensions up when it is made, so they have to be on the
    // camera before the controller calls its factory.
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>();
    auto& root = Host::GameObject::Create("RaidSceneController", scene);
    auto& controller = root.AddComponent<RaidSceneController>();
    // Only the function's address is handed over here. The manager comes into being when the
    // controller calls it with a camera.
    controller.makeCameraManager = &MakeProCamera2DManager;
    controller.SetSceneHooks(std::move(hooks));
    // A template that isn't registered leaves _playerTemplate untouched, and the build goes on
    // without an error.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("RaidUI", scene);
    // The presenter is added to the UI root before the raid views and the settings are built under
    // that same root.
    controller._scenePresenter = &ui.AddComponent<RaidScenePresenter>();
    RaidScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::RaidSceneController, Tallowpine::SceneManagement::BaseSceneController);
