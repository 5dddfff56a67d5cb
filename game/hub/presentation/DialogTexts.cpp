/*
 * Passes the dialogs' text lookups and scene manager requests on to the service locator and keeps
 * no state.
 */
#include "game/hub/presentation/DialogTexts.h"

#include "game/core/ServiceLocator.h"

namespace Framework::DialogTexts {

std::string Localize(std::string_view key) { return ServiceLocatorUtils::Localize(key); }

std::string LocalizeFormat(std::string_view key, const Tallowpine::Util::FormatArg& value) {
    // The span views the caller's value as an array of one, without a copy.
    return ServiceLocatorUtils::LocalizeFormat(key, std::span<const Tallowpine::Util::FormatArg>(&value, 1));
}

Tallowpine::SceneManagement::BaseSceneManager* SceneManager() { return ServiceLocator::SceneManager(); }

}  // namespace Framework::DialogTexts
