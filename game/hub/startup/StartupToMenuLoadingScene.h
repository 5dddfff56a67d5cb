#pragma once
// The loading screen between the start-up scene and the next one: the title character idling,
// no progress shown.

#include "framework/scenes/BaseLoadingScene.h"
#include "host/core/Handle.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Framework {

class StartupToMenuLoadingScene : public Tallowpine::SceneManagement::BaseLoadingScene {
public:
    StartupToMenuLoadingScene() = default;
    StartupToMenuLoadingScene(const StartupToMenuLoadingScene&) = default;

    Host::Handle<Host::Skeleton::SkeletonGraphic> _skeletonGraphic;

    void StartLoading(Tallowpine::SceneManagement::BaseSceneManager& sceneManager) override;
    void EndLoading() override;
    void LoadingProgress(float percentage) override { (void)percentage; }
};

}  // namespace Framework
