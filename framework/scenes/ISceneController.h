#pragma once
// The contract between the scene manager and the one controller of each scene.

namespace Tallowpine::SceneManagement {

class BaseSceneManager;

class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsEnter() const = 0;
    virtual void Initialize(BaseSceneManager& sceneManager) = 0;
    virtual void RequestAssets() = 0;
    virtual void Enter() = 0;
    virtual void Exit(bool reload) = 0;
    virtual void Execute() = 0;
    virtual void Focus() = 0;
    virtual void Unfocus() = 0;
};

}  // namespace Tallowpine::SceneManagement
