/*
 * Lets the player pick a language and puts it into effect only on Apply. Show wires the buttons
 * and highlights the saved language, a click merely moves the highlight, and OnApplyLanguage
 * writes the highlighted language to the settings and the localization service before it hides.
 * Hide then reads the saved language back and reports its name, so the write has to come first.
 * The settings are reached through a shared set of functions that may be empty, and each use
 * checks for that.
 */
#include "framework/ui/LanguageDialog.h"

#include "framework/localization/LocalizationService.h"
#include "framework/pooling/PoolFactory.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace UI::Dialog {

using Tallowpine::Localization::LanguageButton;
using Tallowpine::Localization::SystemLanguage;

namespace {

// Keys of the dialog's own listeners on its buttons: showing again replaces them, never doubles.
constexpr Host::CallbackKey kCloseKey = 1, kApplyKey = 2, kLanguageKey = 3;

// The constant exists for its initializer, which registers the listener at program start. An
// engine reset then drops the settings functions, so none of them lingers with captured state.
const bool kLanguageDialogJoinsEngineReset = [] {
    Host::Engine::AddResetListener("language-dialog", [] { LanguageSettingsAccess::Reset(); });
    return true;
}();

}  // namespace

LanguageSettingsAccess& LanguageSettingsAccess::Current() {
    // Built on first use, so it does not depend on the order in which other files' statics are
    // initialized.
    static LanguageSettingsAccess access;
    return access;
}

void LanguageSettingsAccess::Reset() { Current() = {}; }

// The settings save wins, then the localization service, then English. With no save loaded and the
// service set to French, the answer is French.
SystemLanguage LanguageDialog::SavedLanguage() const {
    const auto& settings = LanguageSettingsAccess::Current();
    if (settings.currentLanguage) return settings.currentLanguage();
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->CurrentLanguage();
    return SystemLanguage::English;
}

LanguageButton* LanguageDialog::DefaultSelectButton() const {
    return _languageButtons.empty() ? nullptr : _languageButtons.front().get();
}

// Falls back to the first button, so the result may belong to another language than the one asked
// for. It is null when the list is empty or the first handle is.
LanguageButton* LanguageDialog::GetButtonOfLanguage(SystemLanguage language) const {
    for (const auto& handle : _languageButtons)
        if (LanguageButton* button = handle.get(); button && button->Language() == language) return button;
    return DefaultSelectButton();
}

void LanguageDialog::OnClickLanguageButton(LanguageButton* button) {
    // The old highlight goes off before the new one comes on, so a second click on the same button
    // leaves it lit. Null just clears the selection.
    if (LanguageButton* current = _currentLanguageButton.get()) current->SetActiveSelection(false);
    _currentLanguageButton = button ? Host::Handle<LanguageButton>(*button) : Host::Handle<LanguageButton>();
    if (button) button->SetActiveSelection(true);
}

void LanguageDialog::OnApplyLanguage() {
    LanguageButton* selected = _currentLanguageButton.get();
    if (selected) {
        const SystemLanguage language = selected->Language();
        auto& settings = LanguageSettingsAccess::Current();
        if (settings.setCurrentLanguage) settings.setCurrentLanguage(language);
        if (auto manager = Tallowpine::Localization::LocalizationService::Current()) manager->SetLanguage(language);
    }
    // Must follow the writes above: Hide reads the saved language again and would otherwise report
    // the old one.
    Hide();
    // Starts after onApplyLanguage has run, and also when no button was selected.
    if (const auto& save = LanguageSettingsAccess::Current().saveAsync) save();
}

void LanguageDialog::Show() {
    SimpleAnimModalDialog::Show();
    if (auto* close = _closeButton.get()) {
        // Removal matches this dialog and this key, so listeners others have put on the button
        // stay.
        close->onClick.RemoveListener(Host::Callback<>::Key(this, kCloseKey));
        close->onClick.AddListener(Host::Callback<>::Lambda(this, kCloseKey, [this] { Hide(); }));
    }
    if (auto* apply = _applyButton.get()) {
        apply->onClick.RemoveListener(Host::Callback<>::Key(this, kApplyKey));
        apply->onClick.AddListener(Host::Callback<>::Lambda(this, kApplyKey, [this] { OnApplyLanguage(); }));
    }
    using LanguageListener = Host::Callback<LanguageButton*>;
    for (const auto& handle : _languageButtons) {
        if (LanguageButton* button = handle.get()) {
            button->OnClick.RemoveListener(LanguageListener::Key(this, kLanguageKey));
            button->OnClick.AddListener(LanguageListener::Lambda(
                this, kLanguageKey, [this](LanguageButton* clicked) { OnClickLanguageButton(clicked); }));
        }
    }
    // Replaces a highlight left from an earlier showing that was closed without Apply.
    OnClickLanguageButton(GetButtonOfLanguage(SavedLanguage()));
}

void LanguageDialog::Hide() {
    // Keeps a second close during the animation from reporting the language twice.
    if (isHiding_) return;
    SimpleAnimModalDialog::Hide();
    // The language in effect: the one just applied, or the unchanged saved one when the player
    // closed without applying.
    if (onApplyLanguage) {
        LanguageButton* inEffect = GetButtonOfLanguage(SavedLanguage());
        // With no button to name, the callback still runs and gets an empty string.
        onApplyLanguage(inEffect ? inEffect->LanguageName() : std::string());
    }
}

void LanguageDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void LanguageDialog::RemapHandles(const Host::HandleRemap& remap) {
    SimpleAnimModalDialog::RemapHandles(remap);
    // The button list and the current selection are not among the declared fields, so they are
    // remapped by hand.
    for (auto& handle : _languageButtons) remap.Remap(handle);
    remap.Remap(_currentLanguageButton);
}

void LanguageDialog::DeclareFields(Host::TypeBuilder<LanguageDialog>& builder) {
    builder.Field("_closeButton", &LanguageDialog::_closeButton).Field("_applyButton", &LanguageDialog::_applyButton);
}

}  // namespace UI::Dialog

HOST_REGISTER_TYPE(UI::Dialog::LanguageDialog, Tallowpine::UI::SimpleAnimModalDialog);
