// The camera kit as a host service: every enabled camera, stepped once per frame after LateUpdate
// (and after the shared skeleton updater), so the camera sees where everything ended up.

#include <algorithm>
#include <vector>

#include "host/camera/Camera2D.h"
#include "host/core/Service.h"

namespace Host::CameraKit {
namespace {

struct CameraInstallRegistry {
    std::vector<Handle<Camera2D>> cameras;
    bool walking = false;
    bool holes = false;
};
CameraInstallRegistry& TheCameraInstalls() {
    static CameraInstallRegistry registry;
    return registry;
}

ServiceSpec CameraService() {
    return {.name = "camera",
            .order = ServiceOrder::Services + 50,
            .reset = [] { Cameras::Reset(); },
            .hooks = {{FramePhase::AfterLateUpdate,
                       [](const FrameTime& t) { Cameras::Step(t.deltaTime, t.unscaledDeltaTime); }}}};
}
HOST_INSTALL_SERVICE(CameraService);

}  // namespace

void Cameras::Add(Camera2D& camera) {
    CameraInstallRegistry& r = TheCameraInstalls();
    const Handle<Camera2D> handle(camera);
    if (std::find(r.cameras.begin(), r.cameras.end(), handle) != r.cameras.end()) return;
    r.cameras.push_back(handle);
}

void Cameras::Remove(Camera2D& camera) {
    CameraInstallRegistry& r = TheCameraInstalls();
    const Handle<Camera2D> handle(camera);
    auto found = std::find(r.cameras.begin(), r.cameras.end(), handle);
    if (found == r.cameras.end()) return;
    if (r.walking) {
        found->reset();  // compacted after the walk
        r.holes = true;
    } else {
        r.cameras.erase(found);
    }
}

std::size_t Cameras::count() {
    const CameraInstallRegistry& r = TheCameraInstalls();
    return static_cast<std::size_t>(std::count_if(r.cameras.begin(), r.cameras.end(), [](const auto& h) { return h.id().valid(); }));
}

void Cameras::Step(float deltaTime, float unscaledDeltaTime) {
    CameraInstallRegistry& r = TheCameraInstalls();
    r.walking = true;
    // Cameras enabled during the walk are appended and stepped in this same walk.
    for (std::size_t i = 0; i < r.cameras.size(); ++i) {
        Camera2D* camera = r.cameras[i].get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        camera->StepCamera(camera->useUnscaledTime ? unscaledDeltaTime : deltaTime);
    }
    r.walking = false;
    if (r.holes) {
        std::erase_if(r.cameras, [](const Handle<Camera2D>& h) { return !h.id().valid(); });
        r.holes = false;
    }
}

void Cameras::Reset() {
    CameraInstallRegistry& r = TheCameraInstalls();
    r.cameras.clear();
    r.walking = false;
    r.holes = false;
}

}  // namespace Host::CameraKit
