// The skeleton runtime as a host service. The shared updater steps after LateUpdate: every Update
// and LateUpdate of a frame reads the state the previous step left, so the frame that sets an
// animation never sees it complete, and what a frame set starts moving in that same frame.

#include "host/core/Service.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/skeleton/SkeletonUpdater.h"

namespace Host::Skeleton {
namespace {

ServiceSpec SkeletonService() {
    return {.name = "skeleton",
            .order = ServiceOrder::Services + 20,
            .reset =
                [] {
                    SkeletonUpdater::Reset();
                    SkeletonDataCache::Reset();
                },
            .hooks = {{FramePhase::AfterLateUpdate,
                       [](const FrameTime& t) { SkeletonUpdater::Step(t.deltaTime, t.unscaledDeltaTime); }}}};
}
HOST_INSTALL_SERVICE(SkeletonService);

}  // namespace
}  // namespace Host::Skeleton

HOST_REGISTER_LISTENER(Host::Skeleton::ISkeletonListener);
