// Wires the tween engine into the frame: one tick after Update and the deferred work, so what
// LateUpdate reads (followers, the camera) already sees this frame's tweened values.

#include "host/core/Service.h"
#include "host/tween/Tween.h"

namespace Host {
namespace {

ServiceSpec TweenService() {
    return {.name = "tweens",
            .order = ServiceOrder::Services + 40,
            .reset = [] { Tweens::Reset(); },
            .hooks = {{FramePhase::AfterUpdate, [](const FrameTime& time) { Tweens::Tick(time); }}}};
}
HOST_INSTALL_SERVICE(TweenService);

}  // namespace
}  // namespace Host
