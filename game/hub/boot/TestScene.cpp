// The test scene reaches the hub through these: the second-generation monster factory, the kill
// tracker, the review prompt and the roads to the menu and back into the scene.
#include "game/hub/boot/TestScene.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/quests/StatisticDirector.h"
#include "game/features/quests/StatisticTrackers.h"
#include "game/features/services/RateManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/boot/AdventureScene.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/platform/StoreServices.h"
#include "host/templates/TemplateRegistry.h"

namespace {

Framework::GameSceneManager* TestSceneHub() {
    return dynamic_cast<Framework::GameSceneManager*>(Framework::ServiceLocator::SceneManager());
}

const bool kTestSceneHooksInstalled = [] {
    auto& hooks = Framework::Stages::WaveHooks();
    hooks.makeMonsterFactory = []() -> std::shared_ptr<Framework::AI::INewMonsterFactory> {
        Framework::GameSceneManager* hub = TestSceneHub();
        if (!hub || !hub->NewMonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Framework::Monsters::NewMonsterFactory>(*hub->NewMonsterDatabase, *hub->AffixFactory);
    };
    hooks.startKillTracker = [](const std::string& name) {
        Framework::Quests::StatisticDirector::GetOrCreateNewKillTracker(name).StartTracking();
    };
    hooks.stopKillTracker = [](const std::string&) {
        if (auto* tracker = Framework::Quests::StatisticDirector::KillTracker()) tracker->StopTracking();
    };
    hooks.prepareReview = [] {
        if (Framework::GameSceneManager* hub = TestSceneHub())
            if (hub->RateManager) hub->RateManager->RequestReviewObject();
    };
    hooks.loadMenu = [](Host::Behaviour* sceneManager) {
        if (auto* hub = dynamic_cast<Framework::GameSceneManager*>(sceneManager))
            hub->LoadSceneTypeAsync(typeid(Framework::MenuSceneController));
    };
    hooks.loadTestScene = [](Host::Behaviour* sceneManager) {
        if (auto* hub = dynamic_cast<Framework::GameSceneManager*>(sceneManager))
            hub->LoadSceneTypeAsync(typeid(Framework::Stages::TestSceneController));
    };
    return true;
}();

}  // namespace

namespace Framework::Stages {

void BuildTestScene(Host::Scene& scene) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>().shakePresets.push_back({.name = "Spawn"});
    auto& root = Host::GameObject::Create("TestSceneController", scene);
    auto& controller = root.AddComponent<TestSceneController>();
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    if (auto ally = Host::TemplateRegistry::Get("Gameplay/Hero_Ally")) controller.npcTemplate = ally.get();
    if (auto portal = Host::TemplateRegistry::Get("Gameplay/Portal")) controller._portalTemplate = portal.get();
    auto& ui = Host::GameObject::CreateWithRect("TestUI", scene);
    if (auto screen = Host::TemplateRegistry::Get("ui/TutorialStageView")) Host::Instantiate(*screen, ui.transform());
    if (auto screen = Host::TemplateRegistry::Get("ui/TutorialResultView")) Host::Instantiate(*screen, ui.transform());
    TestScenePresenter::BuildPauseMenu(ui.transform());
    controller._scenePresenter = &ui.AddComponent<TestScenePresenter>();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::TestSceneController, Tallowpine::SceneManagement::BaseSceneController);
