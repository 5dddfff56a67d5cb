#include "host/ui/Text.h"

#include <utility>

#include "host/core/TypeRegistry.h"

namespace Host::UI {

// Out of line so that code setting a label links this file, and with it the registrations.
void TextLabel::SetText(std::string text) { text_ = std::move(text); }
void TextLabel::SetText(std::string_view text) { text_.assign(text); }
void TextLabel::SetText(const char* text) { text_.assign(text); }

void TextLabel::DeclareFields(TypeBuilder<TextLabel>& builder) { builder.Field("text", &TextLabel::text_); }

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::TextLabel, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::Text, Host::UI::TextLabel);
HOST_REGISTER_TYPE(Host::UI::RichText, Host::UI::TextLabel);
