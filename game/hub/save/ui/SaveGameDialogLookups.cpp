#include "game/hub/save/ui/SaveGameDialogLookups.h"

#include "game/hub/boot/GameSceneManager.h"
#include "game/core/ServiceLocator.h"

namespace Tallowpine::UI::SaveGameDialogLookups {

std::string Localize(std::string_view key) {
    std::string text = Framework::ServiceLocatorUtils::Localize(key);
    return text.empty() ? std::string(key) : text;
}

Framework::GameSceneManager* FindHub() {
    return dynamic_cast<Framework::GameSceneManager*>(Framework::ServiceLocator::SceneManager());
}

}  // namespace Tallowpine::UI::SaveGameDialogLookups
