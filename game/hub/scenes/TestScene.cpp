// The test scene's objects: its camera, the controller and its screens (its hooks over the hub are
// filled in game/hub/wiring/WaveSceneHooks.cpp).
#include "game/hub/scenes/TestScene.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/StatisticTrackers.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/platform/StoreServices.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// Sets up the camera, the controller and the UI in that order. The hooks are taken by value and
// moved into the controller, so they can't be read here after that.
void BuildTestScene(Host::Scene& scene, WaveSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    // Appends a preset that sets only its name; its other fields keep their default values. The
    // extensions must all be on the camera before the factory below is called, as the manager
    // looks them up once.
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("TestSceneController", scene);
    auto& controller = root.AddComponent<TestSceneController>();
    controller.makeCameraManager = &MakeProCamera2DManager;
    controller.SetSceneHooks(std::move(hooks));
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    // Besides the hero this scene also hands over an ally and a portal. Each lookup stands alone,
    // so one unregistered template leaves its own field unset and doesn't stop the others.
    if (auto ally = Host::TemplateRegistry::Get("Gameplay/Hero_Ally")) controller.npcTemplate = ally.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    auto& ui = Host::GameObject::CreateWithRect("TestUI", scene);
    // The stage and result screens are copies of registered templates placed under the UI root. A
    // screen whose template isn't found is left out.
    if (auto screen = Host::TemplateRegistry::Get("ui/TutorialStageView")) Host::Instantiate(*screen, ui.transform());
    if (auto screen = Host::TemplateRegistry::Get("ui/TutorialResultView")) Host::Instantiate(*screen, ui.transform());
    TestScenePresenter::BuildPauseMenu(ui.transform());
    // The presenter is added last, so both screens and the pause menu are already under its object
    // when it is created.
    controller._scenePresenter = &ui.AddComponent<TestScenePresenter>();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TestSceneController, Tallowpine::SceneManagement::BaseSceneController);
