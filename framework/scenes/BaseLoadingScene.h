#pragma once
// The loading screen shown while the next scene loads and its assets preload, and the
// transitions played over the leaving and the entered scene. Both are spawned from the scene
// table's templates through the pools, survive the scene load under them and despawn themselves.

#include "host/core/Component.h"

namespace Tallowpine::SceneManagement {

class BaseSceneManager;

class BaseLoadingScene : public Host::Behaviour {
public:
    virtual void StartLoading(BaseSceneManager& sceneManager) { (void)sceneManager; }
    virtual void EndLoading() {}
    // percentage in 0..1, once per frame during the load.
    virtual void LoadingProgress(float percentage) = 0;

protected:
    BaseLoadingScene() = default;
    BaseLoadingScene(const BaseLoadingScene&) = default;
    // It stays on screen while the scene under it is replaced.
    void Awake() override;
};

// For scenes that want none: ignores progress and vanishes at EndLoading.
class NullLoadingScene : public BaseLoadingScene {
public:
    NullLoadingScene() = default;
    NullLoadingScene(const NullLoadingScene&) = default;
    void LoadingProgress(float) override {}
    void EndLoading() override;
};

class BaseSceneTransition : public Host::Behaviour {
public:
    bool IsDone() const { return _isDone; }
    // Turning true runs EndTransition first, once.
    void SetIsDone(bool done);
    float Progress = 0.f;

    // Clears IsDone; the transition survives the scene load it covers.
    virtual void StartTransition();
    virtual void EndTransition() {}

protected:
    BaseSceneTransition() = default;
    BaseSceneTransition(const BaseSceneTransition&) = default;

private:
    bool _isDone = false;
};

// Done as soon as it starts, then despawned at once.
class NullSceneTransition : public BaseSceneTransition {
public:
    NullSceneTransition() = default;
    NullSceneTransition(const NullSceneTransition&) = default;
    void StartTransition() override;
    void EndTransition() override;
};

}  // namespace Tallowpine::SceneManagement
