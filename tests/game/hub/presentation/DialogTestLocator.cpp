/*
 * Fills the static service locator for dialog tests: the locator component is created on a fresh
 * object first, then the localization manager and, by a separate call, the scene manager are
 * registered.
 */
#include "tests/game/hub/presentation/DialogTestLocator.h"

#include "game/core/ServiceLocator.h"
#include "host/core/GameObject.h"

namespace DialogTesting {

void InstallLocator(const std::shared_ptr<Tallowpine::Localization::ILocalizationManager>& localization) {
    Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
    Framework::ServiceLocator::RegisterLocalizationManager(localization);
}

void RegisterSceneManager(Tallowpine::SceneManagement::BaseSceneManager* sceneManager) {
    Framework::ServiceLocator::RegisterSceneManager(sceneManager);
}

}  // namespace DialogTesting
