// Wires the skeleton runtime into the frame loop and the engine's reset. The shared updater steps
// after LateUpdate: every Update and LateUpdate of a frame reads the state the previous step left,
// so the frame that sets an animation never sees it complete, and what a frame set starts moving
// in that same frame.

#include "host/core/Engine.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/skeleton/SkeletonUpdater.h"
#include "host/time/Time.h"

namespace Host::Skeleton {
namespace {

void AddHook() {
    Engine::AddFrameHook(FramePhase::AfterLateUpdate, "skeleton",
                         [] { SkeletonUpdater::Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// Engine::Reset drops hooks; the reset listener puts this one back with the rest of the state.
[[maybe_unused]] const bool installed = [] {
    AddHook();
    Engine::AddResetListener("skeleton", [] {
        SkeletonUpdater::Reset();
        SkeletonDataCache::Reset();
        Engine::RemoveFrameHook("skeleton");
        AddHook();
    });
    return true;
}();

}  // namespace
}  // namespace Host::Skeleton
