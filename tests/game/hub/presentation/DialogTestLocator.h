#pragma once
// The service locator as the dialog tests fill it.

#include <memory>

#include "framework/localization/ILocalizationManager.h"

namespace Tallowpine::SceneManagement {
class BaseSceneManager;
}

namespace DialogTesting {

// Makes a locator (on a new object) holding this localization manager.
void InstallLocator(const std::shared_ptr<Tallowpine::Localization::ILocalizationManager>& localization);
void RegisterSceneManager(Tallowpine::SceneManagement::BaseSceneManager* sceneManager);

}  // namespace DialogTesting
