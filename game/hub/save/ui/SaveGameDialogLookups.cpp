/*
 * Answers the dialog's two lookups from the service locator; FindHub casts the current scene
 * manager dynamically, so one that is no hub, or none at all, gives null.
 */
#include "game/hub/save/ui/SaveGameDialogLookups.h"

#include "framework/scenes/BaseSceneManager.h"
#include "game/core/ServiceLocator.h"
#include "game/hub/save/SaveDialogHub.h"

namespace Tallowpine::UI::SaveGameDialogLookups {

std::string Localize(std::string_view key) {
    std::string text = Framework::ServiceLocatorUtils::Localize(key);
    return text.empty() ? std::string(key) : text;
}

Framework::Save::ISaveDialogHub* FindHub() {
    return dynamic_cast<Framework::Save::ISaveDialogHub*>(Framework::ServiceLocator::SceneManager());
}

}  // namespace Tallowpine::UI::SaveGameDialogLookups
