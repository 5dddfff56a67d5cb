#pragma once
// Where framework components find the game's localization manager without knowing the game's
// service locator: the locator publishes the manager here when it is registered.

#include <memory>

#include "framework/localization/ILocalizationManager.h"

namespace Tallowpine::Localization {

class LocalizationService {
public:
    // Held weakly, like the locator's slot: nothing once the manager is gone.
    static std::shared_ptr<ILocalizationManager> Current();
    static void SetCurrent(const std::shared_ptr<ILocalizationManager>& manager);
    // Back to no manager; the engine reset calls it too.
    static void Reset();
};

}  // namespace Tallowpine::Localization
