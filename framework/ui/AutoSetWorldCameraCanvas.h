#pragma once
// Gives a world-space canvas the scene's main camera when it has none.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::UI {

class AutoSetWorldCameraCanvas : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Canvas> canvas;
    bool setCameraOnAwake = true;
    bool setCameraOnStart = false;

    // A camera already set stays.
    void SetCamera();
    // What the editor's reset does: the canvas of the same object.
    void Reset();

protected:
    void Awake() override {
        if (setCameraOnAwake) SetCamera();
    }
    void Start() override {
        if (setCameraOnStart) SetCamera();
    }
};

}  // namespace Tallowpine::UI
