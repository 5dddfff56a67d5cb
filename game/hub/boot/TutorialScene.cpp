// The tutorial scene over the hub: its objects, and the icon and shop headers its services read.
#include "game/hub/boot/TutorialScene.h"

#include "game/features/profile/PlayerData.h"
#include "game/features/shop/ShopStandIns.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/presentation/IconDatabase.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

void BuildTutorialScene(Host::Scene& scene) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("TutorialSceneController", scene);
    auto& controller = root.AddComponent<TutorialSceneController>();
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    auto& ui = Host::GameObject::CreateWithRect("TutorialUI", scene);
    controller._scenePresenter = &ui.AddComponent<TutorialScenePresenter>();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TutorialSceneController, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
