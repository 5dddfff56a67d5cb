#include "game/features/menus/MenuSceneController.h"

#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/stages/tower/TowerMemories.h"
#include "game/core/IPlayerStatRefresh.h"
#include "host/audio/Audio.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Screen.h"

namespace Framework::Menus {

void MenuSceneController::OnEnter() {
    BaseSceneController::OnEnter();
    try {
        Host::Audio::IAudio& audio = Host::Audio::Current();
        if (!audio.IsGroupPlaying(kHomeMusic)) audio.Play(kHomeMusic, 1.f);
    } catch (const std::exception& error) {
        Host::Log::Exception(error.what());
    }
    // Equipment, pets and achievements may have changed elsewhere: the stats are worked out again.
    if (auto* hub = dynamic_cast<IPlayerStatRefresh*>(SceneManager())) hub->RefreshPlayerStat();
}

void MenuSceneController::AfterPresenterInitialization() {
    auto* menu = dynamic_cast<MenuScenePresenter*>(ScenePresenter());
    // The menu's canvas draws through the main camera, so the figures can stand in front of it.
    if (auto* canvas = menu ? menu->Canvas() : nullptr) {
        canvas->renderMode = Host::UI::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = Host::Camera::main();
    }
    // The weapon mastery over the hub's services; a scene started without the hub has none.
    if (menu && menu->Services().playerData)
        if (MasteryScreenServices services; menu->Services().masteryServices(services))
            menu->InitializeWeaponMasteryView(services);
    auto* memory = SceneManager() ? SceneManager()->GetShortTermMemory() : nullptr;
    // The tower's result screens left their marker: the tower screen opens over the menu, once.
    if (memory && menu && memory->HasMemory<Stages::OpenTowerMemory>()) {
        menu->Services().openTowerScreen(*this);
        memory->Forget<Stages::OpenTowerMemory>();
    }
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::MenuSceneController, Tallowpine::SceneManagement::BaseSceneController);
