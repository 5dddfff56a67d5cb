#pragma once
// One button of the language chooser: the language it stands for, its button, and the overlay
// shown while it is the selected one. A tap tells OnClick's listeners which button it was.

#include <string>

#include "framework/localization/SystemLanguage.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/WidgetEvent.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::Localization {

class LanguageButton : public Host::Behaviour {
public:
    SystemLanguage _language = SystemLanguage::English;
    Host::Handle<Host::UI::Button> _button;
    Host::Handle<Host::UI::Image> _selectionOverlayImage;
    Host::UI::WidgetEvent<LanguageButton*> OnClick;

    SystemLanguage Language() const { return _language; }
    // The text of the button's label (the language's own name).
    std::string LanguageName() const;
    void SetActiveSelection(bool active);

    static void DeclareFields(Host::TypeBuilder<LanguageButton>& builder);

protected:
    void Awake() override;
};

}  // namespace Tallowpine::Localization
