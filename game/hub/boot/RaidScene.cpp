// The raid scene's hooks over the hub: its monster factory, the saves and the roads to
// the menu and back into the raid.
#include "game/hub/boot/HeroLoadouts.h"
#include "game/hub/boot/RaidScene.h"
#include "game/hub/boot/HubHandle.h"

#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/monsters/MonsterFactories.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/boot/AdventureScene.h"
#include "game/hub/boot/SceneHookFillers.h"
#include "game/hub/boot/SettingsServices.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/SaveContracts.h"
#include "host/camera/Camera2D.h"
#include "host/camera/CameraExtensions.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Stages {

// Gives null when the hub lacks its new monster database or its affix factory, so a caller has to
// check the result. Each successful call makes a fresh factory over those two; the
// makeMonsterFactory hooks of the raid and test scenes both come here.
std::shared_ptr<AI::INewMonsterFactory> NewMonsterFactoryOf(GameSceneManager& hub) {
    if (!hub.NewMonsterDatabase || !hub.AffixFactory) return nullptr;
    return std::make_shared<Monsters::NewMonsterFactory>(*hub.NewMonsterDatabase, *hub.AffixFactory);
}

RaidSceneHooks MakeRaidSceneHooks(GameSceneManager& hub) {
    RaidSceneHooks hooks;
    hooks.menu = MakeBattleMenuHooks(hub);
    // The init-capture puts a handle in place of the reference parameter of the same name. The
    // hub's members are read when the hook runs, not when it is made, so a database set later is
    // still found.
    hooks.makeMonsterFactory = [hub = HubHandle(hub)] { return NewMonsterFactoryOf(*hub); };
    hooks.saveGame = [hub = HubHandle(hub)] {
        if (hub->SaveLoadManager) hub->SaveLoadManager->Save();
    };
    hooks.saveGameAsync = [hub = HubHandle(hub)] {
        // The empty callback drops the completion signal: a caller of this hook isn't told when
        // the save has ended.
        if (hub->SaveLoadManager) hub->SaveLoadManager->SaveAsync([] {});
    };
    hooks.loadMenu = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(MenuSceneController)); };
    hooks.loadRaidScene = [hub = HubHandle(hub)] { hub->LoadSceneTypeAsync(typeid(RaidSceneController)); };
    // Needs nothing from the hub, hence no capture. The spelled-out return type makes the lambda
    // yield the base presenter pointer.
    hooks.makeSettings = [](Tallowpine::UI::BaseScenePresenter& screens,
                            Host::Transform& root) -> std::shared_ptr<Tallowpine::UI::BaseViewPresenter> {
        return MakeSceneSettings(screens, root);
    };
    return hooks;
}

// Takes the hooks by value and moves them into the controller, so a caller that moves its own in
// hands them over for good.
void BuildRaidScene(Host::Scene& scene, RaidSceneHooks hooks) {
    auto& camera = Host::GameObject::Create("Camera", scene);
    camera.AddComponent<Host::CameraKit::Camera2D>();
    camera.AddComponent<Host::CameraKit::CameraRooms2D>();
    camera.AddComponent<Host::CameraKit::CameraNumericBoundaries2D>();
    camera.AddComponent<Host::CameraKit::CameraShake2D>();
    auto& root = Host::GameObject::Create("RaidSceneController", scene);
    auto& controller = root.AddComponent<RaidSceneController>();
    controller.SetSceneHooks(std::move(hooks));
    // With no such template registered, _playerTemplate keeps its default and the rest of the
    // scene is still built.
    if (auto hero = Host::TemplateRegistry::Get(kAdventureHeroTemplate)) controller._playerTemplate = hero.get();
    auto& ui = Host::GameObject::CreateWithRect("RaidUI", scene);
    // The screens live on their own object, so the controller reaches them through this pointer.
    controller._scenePresenter = &ui.AddComponent<RaidScenePresenter>();
    RaidScenePresenter::BuildViews(ui.transform());
    SettingsView::Create(ui.transform());
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::RaidSceneController, Tallowpine::SceneManagement::BaseSceneController);
