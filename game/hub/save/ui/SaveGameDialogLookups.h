#pragma once
// What the cloud-save dialog finds through the service locator, in a file of its own: the
// locator's headers and the dialog toolkit's do not go into one translation unit together.

#include <string>
#include <string_view>

namespace Framework::Save {
class ISaveDialogHub;
}

namespace Tallowpine::UI::SaveGameDialogLookups {

// The key's text from the localization table; the key itself when there is none.
std::string Localize(std::string_view key);
// The hub registered with the service locator, if any.
Framework::Save::ISaveDialogHub* FindHub();

}  // namespace Tallowpine::UI::SaveGameDialogLookups
