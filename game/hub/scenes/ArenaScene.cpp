// The arena battle scene's objects: its camera, the controller and its screens (its hooks over the
// hub are filled in game/hub/wiring/ArenaSceneHooks.cpp).
#include "game/hub/scenes/ArenaScene.h"

#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/scenes/AdventureScene.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/events/MulticastEvent.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// Takes the same steps as BuildAdventureScene, but sets no portal or ally template and adds no
// stage detail popup. The controller and the presenter sit on separate objects, joined by
// _scenePresenter.
void BuildArenaScene(Host::Scene& scene, ArenaSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    // No preset is added here, unlike the adventure camera with its "Spawn" shake.
    camera.AddComponent<Host::CameraKit::CameraShake2D>();
    auto& root = Host::GameObject::Create("ArenaSceneController", scene);
    auto& controller = root.AddComponent<ArenaSceneControllerGame>();
    controller.makeCameraManager = &MakeProCamera2DManager;
    // Moves the hooks out of the parameter; nothing below may read them.
    controller.SetSceneHooks(std::move(hooks));
    // The hero comes from the adventure scene's key, so a change to that template reaches both
    // battles. When the registry has none, _playerTemplate keeps its default.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("ArenaUI", scene);
    // The presenter goes on the object whose transform then takes the views and the settings
    // panel.
    controller._scenePresenter = &ui.AddComponent<ArenaScenePresenter>();
    ArenaScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::ArenaSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController);
