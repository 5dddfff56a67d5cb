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

bool g_hookInstalled = false;

[[maybe_unused]] const bool installed = [] {
    Engine::AddResetListener("skeleton", [] {
        SkeletonUpdater::Reset();
        SkeletonDataCache::Reset();
        g_hookInstalled = false;  // Engine::Reset drops every hook after its listeners
    });
    return true;
}();

}  // namespace

// Until hooks survive a reset, the first skeleton to join puts the hook (back) in.
void detail::EnsureSkeletonFrameHook() {
    if (g_hookInstalled) return;
    g_hookInstalled = true;
    Engine::AddFrameHook(FramePhase::AfterLateUpdate, "skeleton",
                         [] { SkeletonUpdater::Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace Host::Skeleton
