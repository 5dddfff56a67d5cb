// What the battle scenes' pause menus need of the hub: its dialogs and records.
#include "framework/ui/FrameworkDialogs.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/SceneDialogHooks.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/HubHandle.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/Account.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"

namespace Framework::Stages {

// Opens the loading dialog and returns the function that closes it. When no dialog opens the
// result is an empty std::function, and calling that throws, so callers test it first.
std::function<void()> ShowSceneLoadingDialog() {
    auto* dialog = DialogHelper::ShowLoadingDialog();
    if (!dialog) return {};
    // The closer may run after the dialog is gone, so it holds a handle and checks it instead of
    // keeping the raw pointer.
    Host::Handle<UI::LoadingDialog> shown(dialog);
    return [shown] {
        if (auto* open = shown.get()) open->Hide();
    };
}

SceneDialogHooks MakeSceneDialogHooks(GameSceneManager& hub) {
    SceneDialogHooks hooks;
    hooks.showLanguageDialog = [](std::function<void(const std::string&)> onApply) {
        DialogHelper::ShowLanguageDialog(std::move(onApply));
    };
    // The pointer still belongs to the hub; it is null when the handle is empty or no settings
    // record exists.
    hooks.settings = [hub = HubHandle(hub)]() -> Save::SettingSave* {
        return hub ? hub->SettingSave.get() : nullptr;
    };
    hooks.accountId = [] { return Save::Account::UserId(); };
    return hooks;
}

// One set of hooks is built and given to the pause menus found under the scene's roots at this
// moment. A menu added later has to be handed them again.
void HandSceneDialogs(Host::Scene& scene, GameSceneManager& hub) {
    const SceneDialogHooks hooks = MakeSceneDialogHooks(hub);
    for (int i = 0; i < scene.rootCount(); ++i)
        for (PauseMenuView* menu : scene.root(i).GetComponentsInChildren<PauseMenuView>(true))
            menu->SetDialogs(hooks);
}

}  // namespace Framework::Stages
