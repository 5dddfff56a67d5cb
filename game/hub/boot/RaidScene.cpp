// The raid scene reaches the hub through these: its monster factory, the saves and the roads to
// the menu and back into the raid.
#include "game/hub/boot/RaidScene.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/boot/SettingsServices.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace {

Framework::GameSceneManager* RaidHub() {
    return dynamic_cast<Framework::GameSceneManager*>(Framework::ServiceLocator::SceneManager());
}

const bool kRaidSceneHooksInstalled = [] {
    auto& hooks = Framework::Stages::RaidHooks();
    hooks.makeMonsterFactory = []() -> std::shared_ptr<Framework::AI::INewMonsterFactory> {
        Framework::GameSceneManager* hub = RaidHub();
        if (!hub || !hub->NewMonsterDatabase || !hub->AffixFactory) return nullptr;
        return std::make_shared<Framework::Monsters::NewMonsterFactory>(*hub->NewMonsterDatabase, *hub->AffixFactory);
    };
    hooks.saveGame = [] {
        if (Framework::GameSceneManager* hub = RaidHub())
            if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    hooks.saveGameAsync = [] {
        if (Framework::GameSceneManager* hub = RaidHub())
            if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync([] {});
    };
    hooks.loadMenu = [](Host::Behaviour* sceneManager) {
        if (auto* hub = dynamic_cast<Framework::GameSceneManager*>(sceneManager))
            hub->LoadSceneTypeAsync(typeid(Framework::MenuSceneController));
    };
    hooks.loadRaidScene = [](Host::Behaviour* sceneManager) {
        if (auto* hub = dynamic_cast<Framework::GameSceneManager*>(sceneManager))
            hub->LoadSceneTypeAsync(typeid(Framework::Stages::RaidSceneController));
    };
    hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter& screens,
                            Host::Transform& root) -> std::shared_ptr<Tallowpine::UI::BaseViewPresenter> {
        return Framework::MakeSceneSettings(screens, root);
    };
    return true;
}();

}  // namespace

namespace Framework::Stages {

void BuildRaidScene(Host::Scene& scene) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>();
    auto& root = Host::GameObject::Create("RaidSceneController", scene);
    auto& controller = root.AddComponent<RaidSceneController>();
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("RaidUI", scene);
    controller._scenePresenter = &ui.AddComponent<RaidScenePresenter>();
    RaidScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::RaidSceneController, Tallowpine::SceneManagement::BaseSceneController);
