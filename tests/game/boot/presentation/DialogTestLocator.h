#pragma once
// The service locator as the dialog tests fill it, in a file of its own: the locator's camera
// interface and the UI toolkit's camera cannot meet in one file.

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
