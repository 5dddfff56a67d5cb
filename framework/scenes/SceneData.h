#pragma once
// One entry of the scene table: the host scene to load, the controller class that is its key,
// and the templates of its loading screen (shown when the scene is left) and its enter and exit
// transitions. Templates are template assets (TemplateRegistry::Get).

#include <optional>
#include <string>
#include <typeindex>
#include <utility>

#include "host/core/GameObject.h"
#include "host/core/Handle.h"

namespace Tallowpine::SceneManagement {

class SceneData {
public:
    SceneData() = default;
    SceneData(std::string sceneName, std::optional<std::type_index> sceneType, Host::Handle<Host::GameObject> loadingScenePrefab,
              Host::Handle<Host::GameObject> enterTransitionPrefab, Host::Handle<Host::GameObject> exitTransitionPrefab)
        : _sceneName(std::move(sceneName)),
          _sceneType(sceneType),
          _loadingScenePrefab(loadingScenePrefab),
          _enterTransitionPrefab(enterTransitionPrefab),
          _exitTransitionPrefab(exitTransitionPrefab) {}

    const std::string& SceneName() const { return _sceneName; }
    const std::optional<std::type_index>& SceneType() const { return _sceneType; }
    Host::GameObject* LoadingScenePrefab() const { return _loadingScenePrefab.get(); }
    Host::GameObject* EnterTransitionPrefab() const { return _enterTransitionPrefab.get(); }
    Host::GameObject* ExitTransitionPrefab() const { return _exitTransitionPrefab.get(); }

private:
    std::string _sceneName;
    std::optional<std::type_index> _sceneType;
    Host::Handle<Host::GameObject> _loadingScenePrefab;
    Host::Handle<Host::GameObject> _enterTransitionPrefab;
    Host::Handle<Host::GameObject> _exitTransitionPrefab;
};

}  // namespace Tallowpine::SceneManagement
