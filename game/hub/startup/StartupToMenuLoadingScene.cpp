/*
 * Shows the title character idling while one scene gives way to the next, then returns the screen
 * to the object pool. Both overrides call the base class first and treat the character graphic as
 * optional.
 */
#include "game/hub/startup/StartupToMenuLoadingScene.h"

#include "framework/pooling/PoolFactory.h"
#include "game/hub/startup/StartupScreenShape.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Screen.h"

namespace Framework {

void StartupToMenuLoadingScene::StartLoading(Tallowpine::SceneManagement::BaseSceneManager& sceneManager) {
    BaseLoadingScene::StartLoading(sceneManager);
    Host::Skeleton::SkeletonGraphic* graphic = _skeletonGraphic.get();
    // The base call above has already begun the loading, so a screen without its graphic only
    // loses the art, not the scene change.
    if (!graphic) return;
    if (StartupScreenShape::IsLongScreen(Host::Screen::width(), Host::Screen::height())) {
        constexpr float s = StartupScreenShape::kLongScreenArtScale;
        graphic->transform().SetLocalScale({s, s, 1.f});
    }
    if (auto* state = graphic->state()) state->SetAnimation(0, "idle", true);
}

void StartupToMenuLoadingScene::EndLoading() {
    BaseLoadingScene::EndLoading();
    // The title art's data can go once the screen is gone.
    if (Host::Skeleton::SkeletonGraphic* graphic = _skeletonGraphic.get()) graphic->ClearSkeletonData();
    // Despawning comes last because the steps before it still use this object and its graphic.
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::StartupToMenuLoadingScene, Tallowpine::SceneManagement::BaseLoadingScene)
    .Field("_skeletonGraphic", &Framework::StartupToMenuLoadingScene::_skeletonGraphic);
