// Battle scenes reach the hub through these: their 2D camera wrapped in the hub's camera
// manager, and the dialogs and records their screens need.
#include "framework/ui/FrameworkDialogs.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/SceneDialogHooks.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/scenes/ProCamera2DManager.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/Account.h"

namespace {
std::shared_ptr<Framework::ICameraManager> MakeBattleCameraManager(Host::CameraKit::Camera2D& camera) {
    return std::make_shared<Framework::ProCamera2DManager>(camera);
}

std::function<void()> ShowBattleLoadingDialog() {
    auto* dialog = Framework::DialogHelper::ShowLoadingDialog();
    if (!dialog) return {};
    Host::Handle<Framework::UI::LoadingDialog> shown(dialog);
    return [shown] {
        if (auto* open = shown.get()) open->Hide();
    };
}

Framework::Save::SettingSave* BattleSettings() {
    auto* hub = dynamic_cast<Framework::GameSceneManager*>(Framework::ServiceLocator::SceneManager());
    return hub ? hub->SettingSave.get() : nullptr;
}

const bool kBattleSceneHooksInstalled = [] {
    Framework::Stages::SetCameraManagerMaker(&MakeBattleCameraManager);
    auto& hooks = Framework::Stages::DialogHooks();
    hooks.showLanguageDialog = [](std::function<void(const std::string&)> onApply) {
        Framework::DialogHelper::ShowLanguageDialog(std::move(onApply));
    };
    hooks.showLoadingDialog = &ShowBattleLoadingDialog;
    hooks.settings = &BattleSettings;
    hooks.accountId = [] { return Framework::Save::Account::UserId(); };
    return true;
}();
}  // namespace
