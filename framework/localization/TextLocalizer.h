#pragma once
// Fills a plain text label from a localization key and refills it when the language changes.

#include "framework/localization/LabelLocalizer.h"
#include "host/core/Handle.h"
#include "host/ui/Text.h"

namespace Tallowpine::Localization {

class TextLocalizer : public LabelLocalizer {
public:
    TextLocalizer() = default;
    TextLocalizer(const TextLocalizer&) = default;

    const Host::Handle<Host::UI::Text>& Text() const { return _text; }

    // Takes the plain label on this object and its current text as the key.
    void OnAttachedInEditor() override;

    static void DeclareFields(Host::TypeBuilder<TextLocalizer>& builder);

protected:
    Host::UI::TextLabel* Label() const override { return _text.get(); }

private:
    Host::Handle<Host::UI::Text> _text;
};

}  // namespace Tallowpine::Localization
