/*
 * Drives the in-battle pause menu, an overlay that stops time while it is open, and the dialog
 * that offers a resurrection. The menu gets its settings, account id and language dialog through
 * hooks given to SetDialogs, and works without them by skipping what they would supply. Slider
 * changes go to the audio bus and the settings record together, and Show reads that record back.
 * The dialogs share the global time scale, so how each one restores it on Hide matters to the
 * others.
 */
#include "game/features/scenes/PauseDialogs.h"

#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogEvent.h"
#include "game/core/HookWalk.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/scenes/SceneDialogHooks.h"
#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Framework::Stages {

// ---- PauseMenuView

void PauseMenuView::SetDialogs(SceneDialogHooks dialogs) {
    // Checked before the move, while the argument still holds the hooks.
    RequireHooks(dialogs, "SceneDialogHooks");
    _dialogs = std::move(dialogs);
}

// Null until SetDialogs has run, and also whenever the hook itself returns null, so callers test
// the result.
Save::SettingSave* PauseMenuView::Settings() const {
    return _dialogs ? _dialogs->settings() : nullptr;
}

// Controls absent from the template are skipped. The continue, home and replay buttons are fields
// of the view but get no listener here.
void PauseMenuView::Awake() {
    if (auto* slider = musicSlider.get())
        slider->SetChangeValueCallback(Host::Callback<float>::Bind<&PauseMenuView::OnMusicChanged>(*this));
    if (auto* slider = sfxSlider.get())
        slider->SetChangeValueCallback(Host::Callback<float>::Bind<&PauseMenuView::OnSfxChanged>(*this));
    if (auto* button = languageButton.get())
        KeepListener(button->onClick.AddListener([this] {
            // The language is answered later through a callback that captures this, so a handle to
            // the view travels with it as its owner.
            if (_dialogs)
                _dialogs->showLanguageDialog(Tallowpine::UI::OwnedAction(
                    Host::Handle<PauseMenuView>(this),
                    [this](const std::string& language) { SetLanguageText(language); }));
        }));
    if (auto* button = closeButton.get()) KeepListener(button->onClick.AddListener([this] { Hide(); }));
}

void PauseMenuView::OnMusicChanged(float value) {
    // The slider runs from 0 to 100, the bus and the record from 0 to 1: 75 becomes 0.75. The
    // volume is heard even when there is no record to keep it in.
    const float volume = value / 100.f;
    Host::Audio::Current().SetBusVolume(Host::Audio::kMusicBus, volume);
    if (Save::SettingSave* settings = Settings()) settings->MusicVolume = volume;
}

void PauseMenuView::OnSfxChanged(float value) {
    const float volume = value / 100.f;
    Host::Audio::Current().SetBusVolume(Host::Audio::kSfxBus, volume);
    if (Save::SettingSave* settings = Settings()) settings->SFXVolume = volume;
}

void PauseMenuView::SetLanguageText(const std::string& text) {
    if (auto* button = languageButton.get())
        if (auto* label = button->gameObject().GetComponentInChildren<Host::UI::TextLabel>(true)) label->SetText(text);
}

void PauseMenuView::Show() {
    const Save::SettingSave* settings = Settings();
    // The reverse of the slider callbacks: a stored 0.75 puts the slider at 75. Without a record
    // the sliders stay where they were.
    if (settings) {
        if (auto* slider = musicSlider.get()) slider->SetValue(settings->MusicVolume * 100.f);
        if (auto* slider = sfxSlider.get()) slider->SetValue(settings->SFXVolume * 100.f);
    }
    BaseView::Show();
    // Read at each opening, so a language changed elsewhere since the last one is shown correctly.
    if (auto localization = ServiceLocator::LocalizationManager())
        SetLanguageText(Tallowpine::Localization::LanguageUtils::ConvertToText(localization->CurrentLanguage()));
    if (auto* label = idText.get())
        label->SetText("ID: " + (_dialogs ? _dialogs->accountId() : std::string()));
    if (auto* label = versionText.get()) label->SetText("Version: " + Host::Application::version());
}

void PauseMenuView::Hide() {
    BaseView::Hide();
    // Resumes from a full stop only. A battle running at another speed, say 0.5, keeps it when the
    // menu closes. Show does not stop time itself; whoever opens the menu decides that.
    if (Host::Time::timeScale() == 0.f) Host::Time::setTimeScale(1.f);
}

void PauseMenuView::DeclareFields(Host::TypeBuilder<PauseMenuView>& builder) {
    builder.Field("musicSlider", &PauseMenuView::musicSlider)
        .Field("sfxSlider", &PauseMenuView::sfxSlider)
        .Field("languageButton", &PauseMenuView::languageButton)
        .Field("continueButton", &PauseMenuView::continueButton)
        .Field("homeButton", &PauseMenuView::homeButton)
        .Field("replayButton", &PauseMenuView::replayButton)
        .Field("closeButton", &PauseMenuView::closeButton)
        .Field("idText", &PauseMenuView::idText)
        .Field("versionText", &PauseMenuView::versionText);
}

// ---- PauseGameOverlayDialog

void PauseGameOverlayDialog::Show() {
    HideOnClickDialog::Show();
    Host::Time::setTimeScale(0.f);
}

// Unlike the pause menu, this sets normal speed whatever the scale was before, so a speed other
// than 1 in force before Show is not brought back.
void PauseGameOverlayDialog::Hide() {
    HideOnClickDialog::Hide();
    Host::Time::setTimeScale(1.f);
}

// ---- ResurrectDialog

void ResurrectDialog::Awake() {
    // These listeners are added once and stay with the pooled object. What differs from one
    // opening to the next sits in the event members, which OnHideComplete empties.
    if (auto* button = _yesButton.get()) KeepListener(button->onClick.AddListener([this] { OnClickYes(); }));
    if (auto* button = _noButton.get()) KeepListener(button->onClick.AddListener([this] { OnClickNo(); }));
    if (auto* button = _closeButton.get())
        KeepListener(button->onClick.AddListener([this] { OnClickCancel(); }));
}

void ResurrectDialog::SetPrice(const std::string& price) {
    if (auto* label = priceText.get()) label->SetText(price);
}

void ResurrectDialog::OnHideComplete() {
    // Taken out first: a hide listener may open the dialog again.
    const Tallowpine::UI::DialogEvent hide = _onHideEvent;
    // All events are emptied before the copy is invoked, so listeners added for a new opening
    // during that call are not wiped, and a reused dialog does not call those of an earlier one.
    _onHideEvent.Clear();
    _onClickYesEvent.Clear();
    _onClickNoEvent.Clear();
    _onClickCancelEvent.Clear();
    hide.Invoke();
    // Comes last, so the hide listeners run while the dialog is still out of the pool.
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void ResurrectDialog::DeclareFields(Host::TypeBuilder<ResurrectDialog>& builder) {
    // The event members are left out: they belong to a single opening, not to the template.
    builder.Field("_yesButton", &ResurrectDialog::_yesButton)
        .Field("_noButton", &ResurrectDialog::_noButton)
        .Field("_closeButton", &ResurrectDialog::_closeButton)
        .Field("priceText", &ResurrectDialog::priceText);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::PauseMenuView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::PauseGameOverlayDialog, Framework::HideOnClickDialog);
HOST_REGISTER_TYPE(Framework::Stages::ResurrectDialog, Tallowpine::UI::SimpleAnimModalDialog);
