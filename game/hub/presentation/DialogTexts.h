#pragma once
// What the dialog facade takes from the service locator: localized texts and the scene manager.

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
