/*
 * Fills in a canvas's missing world camera from Awake, Start or a direct call.
 */
#include "framework/ui/AutoSetWorldCameraCanvas.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Screen.h"

namespace Tallowpine::UI {

// Running from both Awake and Start is harmless: the second call acts only if the first found no
// main camera.
void AutoSetWorldCameraCanvas::SetCamera() {
    Host::UI::Canvas* c = canvas.get();
    if (!c || c->worldCamera) return;
    c->worldCamera = Host::Camera::main();
}

void AutoSetWorldCameraCanvas::Reset() { canvas = GetComponent<Host::UI::Canvas>(); }

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::AutoSetWorldCameraCanvas, Host::Behaviour)
    .Field("canvas", &Tallowpine::UI::AutoSetWorldCameraCanvas::canvas)
    .Field("setCameraOnAwake", &Tallowpine::UI::AutoSetWorldCameraCanvas::setCameraOnAwake)
    .Field("setCameraOnStart", &Tallowpine::UI::AutoSetWorldCameraCanvas::setCameraOnStart);
