// The adventure scene's objects: its camera, the controller with the hero's, the portal's and the
// ally's templates, its screens, the settings panel and the stage detail of the replays.
#include "game/hub/scenes/AdventureScene.h"

#include "game/features/items/ItemFactory.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/GameDatabases.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/scenes/MenuScene.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// Builds the camera, then the controller on a root of its own, then the UI, and links them by
// plain pointers as it goes. The hooks come by value and are moved into the controller, so nothing
// after SetSceneHooks may read the parameter.
void BuildAdventureScene(Host::Scene& scene, AdventureSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    // One shake preset goes in under the name "Spawn"; its other settings keep their defaults.
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("AdventureSceneController", scene);
    auto& controller = root.AddComponent<AdventureSceneControllerGame>();
    // Hands over the function itself, not a finished manager, so making the camera manager is left
    // to the controller.
    controller.makeCameraManager = &MakeProCamera2DManager;
    controller.SetSceneHooks(std::move(hooks));
    // Each of the three templates is optional: a missing one leaves the controller's pointer as it
    // was, with no log line. The local handle ends with its if, so the stored pointer relies on
    // the registry keeping the template.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate))
        controller._playerTemplate = hero.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal"))
        controller._portalTemplate = portal.get();
    if (auto ally = Host::TemplateRegistry::Get(kAdventureAllyTemplate))
        controller._allyTemplate = ally.get();
    auto& ui = Host::GameObject::CreateWithRect("AdventureUI", scene);
    controller._scenePresenter = &ui.AddComponent<AdventureScenePresenter>();
    // The presenter already sits on the parent object when its views are built below it.
    AdventureScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
    // The replays' and the next stage's popup, the menu's own.
    if (const auto detail = Host::TemplateRegistry::Get(MenuSceneContent::kStageDetailView))
        Host::Instantiate(*detail, ui.transform());
}

}  // namespace Framework::Stages

// Lists two bases beside the class, where the arena's controller lists just BaseSceneController.
HOST_REGISTER_TYPE(Framework::Stages::AdventureSceneControllerGame,
                   Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
