#include "framework/localization/TextLocalizer.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::Localization {

void TextLocalizer::OnAttachedInEditor() {
    Host::UI::Text* label = GetComponent<Host::UI::Text>();
    if (!label) return;  // nothing to take yet; the label can be set later
    _text = label;
    SetStringId(label->text());
}

void TextLocalizer::DeclareFields(Host::TypeBuilder<TextLocalizer>& builder) {
    builder.Field("_text", &TextLocalizer::_text);
}

}  // namespace Tallowpine::Localization

HOST_REGISTER_TYPE(Tallowpine::Localization::TextLocalizer, Tallowpine::Localization::LabelLocalizer);
