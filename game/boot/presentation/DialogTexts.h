#pragma once
// What the dialog facade takes from the service locator: localized texts and the scene manager.
// Kept apart from the dialog code because the locator's camera interface and the UI toolkit's
// camera cannot meet in one file.

#include <string>
#include <string_view>

#include "framework/util/TextFormat.h"

namespace Tallowpine::SceneManagement {
class BaseSceneManager;
}

namespace Framework::DialogTexts {

std::string Localize(std::string_view key);
// The localized text as a format of one value ({0}).
std::string LocalizeFormat(std::string_view key, const Tallowpine::Util::FormatArg& value);
Tallowpine::SceneManagement::BaseSceneManager* SceneManager();

}  // namespace Framework::DialogTexts
