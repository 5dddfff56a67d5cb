/*
 * Switches the start-up screen from its loading circle to the title screen and answers the title's
 * buttons. InitSettingPresenter builds the settings panel from the managers held by the scene's
 * GameSceneManager, so it belongs after those are built; a later click only looks that panel up
 * and shows it. ShowTapToPlay reveals the version, the buttons and the prompt, and starts the
 * prompt's pulse. Scene parts are reached through handles that may be empty, and a missing part is
 * passed over while the rest still appears.
 */
#include "game/hub/startup/StartupScenePresenter.h"

#include "game/features/items/Loot.h"
#include "game/hub/GameSceneManager.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/HubRef.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/startup/StartupScreenShape.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/hub/wiring/SettingsServices.h"
#include "game/hub/save/Account.h"
#include "host/app/Application.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Screen.h"

namespace Framework {

using detail::Ref;

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 1.f;
}  // namespace

void StartupScenePresenter::SetActiveLoadingCircle(bool active) {
    if (Host::GameObject* loading = _loading.get()) loading->SetActive(active);
}

void StartupScenePresenter::InitSettingPresenter() {
    GameSceneManager* hub = SceneController().SceneManager();
    if (!hub) return;
    // PlayerInfo is read out of PlayerData at this moment, so the player data has to exist before
    // this call.
    auto settings = std::make_shared<SettingsPresenter>(*this, transform(), Ref(hub->SettingSave),
                                                        Ref(hub->PlayerData).PlayerInfo, Ref(hub->LootFactory),
                                                        Ref(hub->LootHandler), Ref(hub->RewardsEffectManager), MakeSettingsServices(*hub));
    if (auto* view = GetComponentInChildren<SettingsView>(true)) view->loadingPanel = _loadingPanel;
    AddViewPresenter(settings);
}

// Meant to run once per scene: another call would add the click listeners again and start a second
// pulse.
void StartupScenePresenter::ShowTapToPlay() {
    if (Host::UI::Text* version = _versionText.get()) {
        version->SetEnabled(true);
        version->SetText("Version " + Host::Application::version());
    }
    // The listeners capture a handle instead of the bare pointer and test it on each click, so a
    // click that arrives after the presenter is gone does nothing.
    const Host::Handle<StartupScenePresenter> self(this);
    if (Host::UI::Button* settings = _settingButton.get()) {
        KeepListener(settings->onClick.AddListener([self] {
            if (self) self->OnClickSettings();
        }));
        settings->gameObject().SetActive(true);
    }
    if (Host::UI::Button* saveload = _saveloadButton.get()) {
        saveload->gameObject().SetActive(true);
        KeepListener(saveload->onClick.AddListener([self] {
            if (self) self->ShowSavegame();
        }));
    }
    // A 2520 x 1080 screen gets the art at 0.95 of full size, while 1920 x 1080 (16:9) matches
    // neither long shape and keeps the scale set in the scene.
    if (StartupScreenShape::IsLongScreen(Host::Screen::width(), Host::Screen::height())) {
        if (Host::RectTransform* art = _spineGraphicTrans.get()) {
            constexpr float s = StartupScreenShape::kLongScreenArtScale;
            art->SetLocalScale({s, s, 1.f});
        }
    }
    SetActiveLoadingCircle(false);
    if (Host::GameObject* prompt = _tapToPlay.get()) {
        prompt->SetActive(true);
        // Yoyo runs the tween forward and then backward: one second up to 1.2, one second back, so
        // a full beat takes two seconds.
        _pulse = Host::Tweens::Scale(prompt->transform(), kPulseScale, kPulseSeconds)
                     .SetLoops(Host::kLoopForever, Host::LoopType::Yoyo);
    }
}

void StartupScenePresenter::ShowSavegame() {
    if (Save::Account::IsLogin()) {
        DialogHelper::ShowSaveGameDialog();
        return;
    }
    // The save dialog follows only a successful sign-in; otherwise the title screen stays as it
    // was. The callback captures nothing, so it does not depend on this presenter still being
    // alive.
    DialogHelper::ShowLoginDialog([](bool signedIn) {
        if (signedIn) DialogHelper::ShowSaveGameDialog();
    });
}

void StartupScenePresenter::OnClickSettings() {
    // The lookup finds nothing when InitSettingPresenter has not run or returned early for want of
    // a hub, and the click is then ignored.
    if (auto settings = GetViewPresenter<SettingsPresenter>()) settings->Show();
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::StartupScenePresenter, Tallowpine::UI::BaseScenePresenter)
    .Field("_loading", &Framework::StartupScenePresenter::_loading)
    .Field("_tapToPlay", &Framework::StartupScenePresenter::_tapToPlay)
    .Field("_spineGraphicTrans", &Framework::StartupScenePresenter::_spineGraphicTrans)
    .Field("_skeletonGraphic", &Framework::StartupScenePresenter::_skeletonGraphic)
    .Field("_settingButton", &Framework::StartupScenePresenter::_settingButton)
    .Field("_saveloadButton", &Framework::StartupScenePresenter::_saveloadButton)
    .Field("_versionText", &Framework::StartupScenePresenter::_versionText)
    .Field("_loadingPanel", &Framework::StartupScenePresenter::_loadingPanel)
    .Message("ShowSavegame", &Framework::StartupScenePresenter::ShowSavegame)
    .Message("OnClickSettings", &Framework::StartupScenePresenter::OnClickSettings);
