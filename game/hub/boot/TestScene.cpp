// The test scene's hooks over the hub: the second-generation monster factory, the kill tracker,
// the review prompt and the roads to the menu and back into the scene.
#include "game/hub/boot/TestScene.h"
#include "game/hub/boot/HubHandle.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/StatisticTrackers.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/SceneHookFillers.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/platform/StoreServices.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

WaveSceneHooks MakeWaveSceneHooks(GameSceneManager& hub) {
    WaveSceneHooks hooks;
    // The menu hooks come from a filler that the raid scene uses as well, so a change there
    // reaches both scenes.
    hooks.menu = MakeBattleMenuHooks(hub);
    // Shares the raid scene's helper, so this too can give null when the hub lacks the database or
    // the affix factory.
    hooks.makeMonsterFactory = [hub = HubHandle(hub)] { return NewMonsterFactoryOf(*hub); };
    hooks.startKillTracker = [](const std::string& name) {
        // Asks for the tracker by name and starts it in one step; one that already exists is
        // reused, as the call's name says.
        Quests::StatisticDirector::GetOrCreateNewKillTracker(name).StartTracking();
    };
    // The name is left unnamed because the director is asked for its current kill tracker instead.
    // With no tracker there is nothing to stop.
    hooks.stopKillTracker = [](const std::string&) {
        if (auto* tracker = Quests::StatisticDirector::KillTracker()) tracker->StopTracking();
    };
    hooks.prepareReview = [hub = HubHandle(hub)] {
        // Only requests the review object; showing the prompt isn't done here.
        if (hub->RateManager) hub->RateManager->RequestReviewObject();
    };
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    // Loading the controller's own type again is how the scene is restarted.
    hooks.loadTestScene = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(TestSceneController)); };
    return hooks;
}

// Assembles the scene in three parts: the camera with its extensions, the controller with its
// hooks and templates, and the UI root with its screens. The last line joins the UI to the
// controller.
void BuildTestScene(Host::Scene& scene, WaveSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    // Only the name is given; the preset's other values stay at their defaults.
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("TestSceneController", scene);
    auto& controller = root.AddComponent<TestSceneController>();
    controller.SetSceneHooks(std::move(hooks));
    // These three lookups are independent: a template that isn't registered leaves its own field
    // at the default and doesn't stop the others.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    if (auto ally = Host::TemplateRegistry::Get("Gameplay/Hero_Ally")) controller.npcTemplate = ally.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    auto& ui = Host::GameObject::CreateWithRect("TestUI", scene);
    // The two tutorial screens are reused here as copies under the UI root. An unregistered one is
    // skipped, so the scene can be built without it.
    if (auto screen = Host::TemplateRegistry::Get("ui/TutorialStageView")) Host::Instantiate(*screen, ui.transform());
    if (auto screen = Host::TemplateRegistry::Get("ui/TutorialResultView")) Host::Instantiate(*screen, ui.transform());
    TestScenePresenter::BuildPauseMenu(ui.transform());
    // Added after the screens and the pause menu, so these are already under the root when the
    // presenter is attached.
    controller._scenePresenter = &ui.AddComponent<TestScenePresenter>();
}

}  // namespace Framework::Stages

// Stands outside the namespaces, hence the full names; the second one is the controller's base.
HOST_REGISTER_TYPE(Framework::Stages::TestSceneController, Tallowpine::SceneManagement::BaseSceneController);
