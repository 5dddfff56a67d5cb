// The adventure scene reaches the hub through these: its monster factory, the retreat's yes/no
// dialog, the way back to the world map, the save and the settings panel.
#include "game/hub/scenes/AdventureScene.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/StockDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/BoosterWidgets.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/scenes/events/StageEventSetUp.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/vip/VipManager.h"
#include "host/events/MulticastEvent.h"

#include "game/features/progression/ChargeMastery.h"
#include "game/hub/GameDatabases.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/SaveContracts.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

void BuildAdventureScene(Host::Scene& scene, AdventureSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("AdventureSceneController", scene);
    auto& controller = root.AddComponent<AdventureSceneControllerGame>();
    controller.SetSceneHooks(std::move(hooks));
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    if (auto ally = Host::TemplateRegistry::Get(kAdventureAllyTemplate)) controller._allyTemplate = ally.get();
    auto& ui = Host::GameObject::CreateWithRect("AdventureUI", scene);
    controller._scenePresenter = &ui.AddComponent<AdventureScenePresenter>();
    AdventureScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::AdventureSceneControllerGame, Tallowpine::SceneManagement::BaseSceneController,
                   Framework::Stages::AdventureSceneController);
