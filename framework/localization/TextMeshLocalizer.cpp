/*
 * Ties a rich label to its key: attaching in the editor captures both, SetId replaces the key, and
 * Lookup decides how the text is fetched.
 */
#include "framework/localization/TextMeshLocalizer.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::Localization {

std::string TextMeshLocalizer::Lookup(const ILocalizationManager& manager, std::string_view key, bool typedKey) const {
    if (!typedKey) return manager.GetLocalizedString(key);
    const Util::FormatArg parameters[] = {gameObject().name()};
    return manager.GetLocalizedString(key, parameters);
}

void TextMeshLocalizer::SetId(std::string text) {
    SetStringId(std::move(text));
    // The key is read back through StringId() because text has been moved from; with no manager
    // the key is still stored, but nothing is shown here.
    if (const auto manager = Manager()) Show(manager->GetLocalizedString(StringId()));
}

void TextMeshLocalizer::OnAttachedInEditor() {
    if (_text) return;
    Host::UI::RichText* label = GetComponentInChildren<Host::UI::RichText>(true);
    if (!label) return;
    _text = label;
    SetStringId(label->text());
}

void TextMeshLocalizer::DeclareFields(Host::TypeBuilder<TextMeshLocalizer>& builder) {
    builder.Field("_text", &TextMeshLocalizer::_text);
}

}  // namespace Tallowpine::Localization

HOST_REGISTER_TYPE(Tallowpine::Localization::TextMeshLocalizer, Tallowpine::Localization::LabelLocalizer);
