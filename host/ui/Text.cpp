#include "host/ui/Text.h"

#include "host/core/TypeRegistry.h"

namespace Host::UI {

void TextLabel::DeclareFields(TypeBuilder<TextLabel>& builder) { builder.Field("text", &TextLabel::text_); }

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::TextLabel, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::Text, Host::UI::TextLabel);
HOST_REGISTER_TYPE(Host::UI::RichText, Host::UI::TextLabel);
