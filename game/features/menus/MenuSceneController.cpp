#include "game/features/menus/MenuSceneController.h"

#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuStandIns.h"
#include "game/features/stages/tower/TowerMemories.h"
#include "game/hub/boot/GameSceneManager.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Menus {

namespace {
OpenTowerScreen gOpenTowerScreen = nullptr;  // code, set once by the hub: nothing to reset
}

void SetOpenTowerScreen(OpenTowerScreen open) { gOpenTowerScreen = open; }

void MenuSceneController::OnEnter() {
    BaseSceneController::OnEnter();
    // Equipment, pets and achievements may have changed elsewhere: the stats are worked out again.
    if (auto* hub = dynamic_cast<GameSceneManager*>(SceneManager())) hub->RefreshPlayerStat();
}

void MenuSceneController::AfterPresenterInitialization() {
    auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter());
    if (MenuSceneServices scene; menu && MenuSceneServiceHooks() && MenuSceneServiceHooks()(scene)) menu->SetServices(std::move(scene));
    MasteryScreenServices services;
    if (menu && MasteryScreenHooks() && MasteryScreenHooks()(services)) menu->InitializeWeaponMasteryView(services);
    auto* memory = SceneManager() ? SceneManager()->GetShortTermMemory() : nullptr;
    if (memory && memory->HasMemory<Stages::OpenTowerMemory>() && gOpenTowerScreen) {
        gOpenTowerScreen(*this);
        memory->Forget<Stages::OpenTowerMemory>();
    }
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MenuSceneController, Tallowpine::SceneManagement::BaseSceneController);
