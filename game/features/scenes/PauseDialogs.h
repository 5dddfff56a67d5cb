#pragma once
// The screens that stop or resume a battle: the pause menu (volumes, language, ids, the scene's
// buttons), the tap-to-resume overlay and the revive dialog offered after a defeat.

#include <optional>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/DialogEvent.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/UISlider.h"
#include "game/features/scenes/SceneDialogHooks.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

class PauseMenuView : public Tallowpine::UI::BaseView {
public:
    Host::Handle<Tallowpine::UI::UISlider> musicSlider;
    Host::Handle<Tallowpine::UI::UISlider> sfxSlider;
    Host::Handle<Host::UI::Button> languageButton;
    Host::Handle<Host::UI::Button> continueButton;
    Host::Handle<Host::UI::Button> homeButton;
    Host::Handle<Host::UI::Button> replayButton;
    Host::Handle<Host::UI::Button> closeButton;
    Host::Handle<Host::UI::TextLabel> idText;
    Host::Handle<Host::UI::TextLabel> versionText;

    void Show() override;
    // A time scale slowed by a win (0.3) stays; only a paused game (0) runs again.
    void Hide() override;

    void OnMusicChanged(float value);
    void OnSfxChanged(float value);
    static void DeclareFields(Host::TypeBuilder<PauseMenuView>& builder);

    // Handed by the hub that builds the scene, every hook set (checked here). A menu of a scene
    // built without the hub has none: its sliders and language button touch no record then.
    void SetDialogs(SceneDialogHooks dialogs);

protected:
    void Awake() override;

private:
    void SetLanguageText(const std::string& text);
    Save::SettingSave* Settings() const;

    Host::RuntimeOnly<std::optional<SceneDialogHooks>> _dialogs;
};

// Freezes the game while it shows; a tap hides it and the game runs again.
class PauseGameOverlayDialog : public Framework::HideOnClickDialog {
public:
    void Show() override;
    void Hide() override;
};

class ResurrectDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> _yesButton;
    Host::Handle<Host::UI::Button> _noButton;
    Host::Handle<Host::UI::Button> _closeButton;
    Host::Handle<Host::UI::TextLabel> priceText;

    void SetPrice(const std::string& price);
    void SetWatchAdsCallback(std::function<void()> action) { _onClickYesEvent.Add(std::move(action)); }
    void SetPayGemCallback(std::function<void()> action) { _onClickNoEvent.Add(std::move(action)); }
    void SetHideEvent(std::function<void()> action) { _onHideEvent.Add(std::move(action)); }
    void SetCancelEvent(std::function<void()> action) { _onClickCancelEvent.Add(std::move(action)); }

    // The listeners don't hide the dialog for it: they decide.
    void OnClickYes() { _onClickYesEvent.Invoke(); }
    void OnClickNo() { _onClickNoEvent.Invoke(); }
    void OnClickCancel() { _onClickCancelEvent.Invoke(); }

    const Tallowpine::UI::DialogEvent& HideEvents() const { return _onHideEvent; }
    const Tallowpine::UI::DialogEvent& WatchAdsCallbacks() const { return _onClickYesEvent; }
    const Tallowpine::UI::DialogEvent& PayGemCallbacks() const { return _onClickNoEvent; }
    const Tallowpine::UI::DialogEvent& CancelEvents() const { return _onClickCancelEvent; }

    static void DeclareFields(Host::TypeBuilder<ResurrectDialog>& builder);

    // Runs the hide listeners, then drops every listener before the copy goes back to its pool,
    // so a later opening never runs this one's actions.
    void OnHideComplete() override;

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> _onHideEvent;
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> _onClickYesEvent;
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> _onClickNoEvent;
    Host::RuntimeOnly<Tallowpine::UI::DialogEvent> _onClickCancelEvent;
};

}  // namespace Framework::Stages
