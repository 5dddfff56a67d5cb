/*
 * Keeps loading screens and transitions alive while the scene under them is replaced, and gives
 * the null variants back to their pool. A screen is kept from Awake on, a transition from
 * StartTransition on, and SetIsDone turns completion into a single EndTransition call.
 */
#include "framework/scenes/BaseLoadingScene.h"

#include "framework/pooling/PoolFactory.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::SceneManagement {

namespace {
// Only a root can be kept across loads; a screen placed under another object goes with it.
void KeepAcrossLoads(Host::GameObject& go) {
    if (!go.transform().parent()) Host::DontDestroyOnLoad(go);
}
}  // namespace

void BaseLoadingScene::Awake() { KeepAcrossLoads(gameObject()); }

void NullLoadingScene::EndLoading() { Pooling::PoolFactory::Despawn(&gameObject()); }

void BaseSceneTransition::SetIsDone(bool done) {
    // EndTransition still sees IsDone as false, because the flag changes after it. A second
    // SetIsDone(true) does nothing until StartTransition clears the flag.
    if (!_isDone && done) EndTransition();
    _isDone = done;
}

void BaseSceneTransition::StartTransition() {
    _isDone = false;
    KeepAcrossLoads(gameObject());
}

void NullSceneTransition::StartTransition() {
    BaseSceneTransition::StartTransition();
    // The base call has to come first: on a reused object the flag may still be true, and
    // EndTransition would then be skipped.
    SetIsDone(true);
}

void NullSceneTransition::EndTransition() {
    BaseSceneTransition::EndTransition();
    Pooling::PoolFactory::Despawn(&gameObject());
}

}  // namespace Tallowpine::SceneManagement

HOST_REGISTER_TYPE(Tallowpine::SceneManagement::BaseLoadingScene, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::SceneManagement::NullLoadingScene, Tallowpine::SceneManagement::BaseLoadingScene);
HOST_REGISTER_TYPE(Tallowpine::SceneManagement::BaseSceneTransition, Host::Behaviour)
    .Field("Progress", &Tallowpine::SceneManagement::BaseSceneTransition::Progress);
HOST_REGISTER_TYPE(Tallowpine::SceneManagement::NullSceneTransition, Tallowpine::SceneManagement::BaseSceneTransition);
