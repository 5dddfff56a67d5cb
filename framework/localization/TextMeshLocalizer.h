#pragma once
// Fills a rich text label from a localization key and refills it when the language changes. A
// typed-in key is looked up as a pattern with the label's object name as its one parameter.

#include <string>

#include "framework/localization/LabelLocalizer.h"
#include "host/core/Handle.h"
#include "host/ui/Text.h"

namespace Tallowpine::Localization {

class TextMeshLocalizer : public LabelLocalizer {
public:
    TextMeshLocalizer() = default;
    TextMeshLocalizer(const TextMeshLocalizer&) = default;

    const Host::Handle<Host::UI::RichText>& Text() const { return _text; }
    void SetText(Host::Handle<Host::UI::RichText> text) { _text = text; }

    // Sets the typed-in key and shows its plain text at once; language changes then show it as
    // a pattern like any typed-in key.
    void SetId(std::string text);

    // Takes the first rich label on this object or its children, and its text as the key, only
    // when no label is set.
    void OnAttachedInEditor() override;

    static void DeclareFields(Host::TypeBuilder<TextMeshLocalizer>& builder);

protected:
    Host::UI::TextLabel* Label() const override { return _text.get(); }
    std::string Lookup(const ILocalizationManager& manager, std::string_view key, bool typedKey) const override;

private:
    Host::Handle<Host::UI::RichText> _text;
};

}  // namespace Tallowpine::Localization
