#pragma once
// The display the game runs on and the camera that looks at the battle plane. Headless: the
// screen is a size tests and the program set; the camera is orthographic, looking down -z at the
// plane z = 0, and answers viewport and screen questions on that plane.

#include <memory>
#include <vector>

#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/ui/CommandBuffer.h"

namespace Host {

template <class T> class TypeBuilder;

class Screen {
public:
    static int width();   // pixels
    static int height();  // pixels
    // Sizes below 1 are refused with an error log: every aspect computation divides by them.
    static void SetSize(int width, int height);

    // Seconds of no touch before the display dims; SleepTimeout's values for the special cases.
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);

    static void Reset();  // 1920 x 1080, the system's sleep setting
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    bool orthographic = true;
    float orthographicSize = 5.f;  // half the view's height in world units
    float depth = 0.f;
    Color backgroundColor = Color::black();
    float fieldOfView = 60.f;  // degrees, read by a perspective camera's zoom
    int cullingMask = -1;      // bit n shows layer n; every layer by default
    Rendering::DepthTextureMode depthTextureMode = Rendering::DepthTextureMode::None;

    // The first running camera on an object tagged "MainCamera" (active scene, then kept
    // objects); nullptr when there is none.
    static Camera* main();

    float aspect() const;  // the screen's width over height
    // Viewport (0..1, 0..1; z kept as given) to the world and back, on the battle plane.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // Command lists run at a moment of the camera's drawing. Headless they are kept, in the
    // order attached, and never run: tests and a later renderer read them.
    void AddCommandBuffer(Rendering::CameraEvent when, std::shared_ptr<Rendering::CommandBuffer> buffer);
    void RemoveCommandBuffer(Rendering::CameraEvent when, const Rendering::CommandBuffer& buffer);
    // The lists attached at that moment; empty when none.
    std::vector<const Rendering::CommandBuffer*> GetCommandBuffers(Rendering::CameraEvent when) const;

    static void DeclareFields(TypeBuilder<Camera>& builder);

private:
    struct AttachedBuffer {
        Rendering::CameraEvent when;
        std::shared_ptr<Rendering::CommandBuffer> buffer;
    };
    RuntimeOnly<std::vector<AttachedBuffer>> _commandBuffers;
};

}  // namespace Host
