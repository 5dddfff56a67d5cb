#pragma once
// The language chooser: one button per language, the saved language highlighted when it opens,
// Apply saves and switches the language. Every close tells onApplyLanguage the language now in
// effect, so the settings screen never shows one that was only highlighted.

#include <functional>
#include <string>
#include <vector>

#include "framework/localization/LanguageButton.h"
#include "framework/ui/BaseModalDialog.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"

namespace UI::Dialog {

// What the dialog needs of the settings save: the game fills it when the save is loaded.
struct LanguageSettingsAccess {
    std::function<Tallowpine::Localization::SystemLanguage()> currentLanguage;
    std::function<void(Tallowpine::Localization::SystemLanguage)> setCurrentLanguage;
    std::function<void()> saveAsync;  // the whole game, in the background, no completion action

    static LanguageSettingsAccess& Current();
    static void Reset();
};

class LanguageDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> _closeButton;
    Host::Handle<Host::UI::Button> _applyButton;
    std::vector<Host::Handle<Tallowpine::Localization::LanguageButton>> _languageButtons;
    std::function<void(const std::string&)> onApplyLanguage;

    const std::vector<Host::Handle<Tallowpine::Localization::LanguageButton>>& LanguageButtons() const {
        return _languageButtons;
    }
    Tallowpine::Localization::LanguageButton* DefaultSelectButton() const;
    Tallowpine::Localization::LanguageButton* GetButtonOfLanguage(Tallowpine::Localization::SystemLanguage language) const;
    Tallowpine::Localization::LanguageButton* CurrentLanguageButton() const { return _currentLanguageButton.get(); }
    void OnClickLanguageButton(Tallowpine::Localization::LanguageButton* button);
    void OnApplyLanguage();

    void Show() override;
    void Hide() override;

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<LanguageDialog>& builder);

protected:
    void OnHideComplete() override;

private:
    Tallowpine::Localization::SystemLanguage SavedLanguage() const;
    Host::Handle<Tallowpine::Localization::LanguageButton> _currentLanguageButton;
};

}  // namespace UI::Dialog
