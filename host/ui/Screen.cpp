/*
 * Holds the screen's size and sleep setting in one process-wide state and lets cameras convert
 * points between world, viewport and screen space. The conversions read the screen size at each
 * call, so a resize takes effect at once, and the screen variants go through the viewport ones.
 * Cameras also keep lists of command buffers, which are stored and handed back here but not
 * executed.
 */
#include "host/ui/Screen.h"

#include <string>

#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Host {

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
    // Both sizes are checked before either is stored, so a refused call leaves the old pair whole.
    if (width < 1 || height < 1) {
        Log::Error("Screen size refused: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
// Stored as given with no range check, which lets the negative special values through.
void Screen::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

// Assigning a fresh state brings back the initialisers of ScreenState, so a field added there is
// reset as well.
void Screen::Reset() { State() = {}; }

Camera* Camera::main() {
    for (Scene* scene : {&Scenes::Active(), &Scenes::Kept()}) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            std::vector<Camera*> cameras;
            scene->root(i).GetComponentsInChildren(cameras);
            for (Camera* camera : cameras) {
                // Root order and then the order within each root decide between several matches;
                // the camera's depth isn't considered. The search runs anew on each call.
                if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
            }
        }
    }
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 centre = transform().position();
    const float halfHeight = orthographicSize;
    // With size 5 on a 1920 x 1080 screen, half the width is 5 * 16 / 9, about 8.89. For a camera
    // at the origin, viewport (1, 0.5) then maps to x of about 8.89 and y 0.
    const float halfWidth = orthographicSize * aspect();
    return {centre.x + (viewport.x - 0.5f) * 2.f * halfWidth, centre.y + (viewport.y - 0.5f) * 2.f * halfHeight,
            viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 centre = transform().position();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // The inverse of the mapping above for x and y: the camera's own position comes out as 0.5 on
    // both.
    return {(world.x - centre.x) / (2.f * halfWidth) + 0.5f, (world.y - centre.y) / (2.f * halfHeight) + 0.5f,
            world.z - centre.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // Pixels become fractions of the screen first: x = 960 on a 1920-wide screen is 0.5, the
    // camera's own x.
    return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::width()),
                                 screen.y / static_cast<float>(Screen::height()), screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

void Camera::AddCommandBuffer(Rendering::CameraEvent when, std::shared_ptr<Rendering::CommandBuffer> buffer) {
    // Null buffers are dropped here, so the other methods can use the stored pointers without
    // checking.
    if (buffer) _commandBuffers.push_back({when, std::move(buffer)});
}

void Camera::RemoveCommandBuffer(Rendering::CameraEvent when, const Rendering::CommandBuffer& buffer) {
    // Matches by identity, not content, and takes out every attachment of this buffer at this
    // moment; the same buffer attached at another moment stays.
    std::erase_if(_commandBuffers.value(), [&](const AttachedBuffer& a) { return a.when == when && a.buffer.get() == &buffer; });
}

std::vector<const Rendering::CommandBuffer*> Camera::GetCommandBuffers(Rendering::CameraEvent when) const {
    std::vector<const Rendering::CommandBuffer*> found;
    // The returned pointers don't own the buffers. The camera's shared ownership ends with
    // removal, so a caller shouldn't hold on to them beyond that.
    for (const AttachedBuffer& a : _commandBuffers)
        if (a.when == when) found.push_back(a.buffer.get());
    return found;
}

void Camera::DeclareFields(TypeBuilder<Camera>& builder) {
    builder.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace Host

HOST_REGISTER_TYPE(Host::Camera, Host::Behaviour);
