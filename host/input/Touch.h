#pragma once
// Touch input: fingers on the screen with their position this frame and the last, whether they
// started over the interface, the pinch ratio of several fingers and the mouse wheel. Headless,
// the platform layer or a test puts fingers down, moves and lifts them; each change takes effect
// at the next FrameStart (the "touch" service), when new fingers raise the finger-down event.

#include <vector>

#include "host/events/MulticastEvent.h"
#include "host/math/Vector.h"

namespace Host {

class Camera;

struct Finger {
    int index = 0;
    Vector2 screenPosition{};
    Vector2 lastScreenPosition{};  // where it was the frame before (its start on its first frame)
    bool startedOverGui = false;
    bool down = false;  // it touched the screen this frame

    // The point of the screen position `distance` in front of the camera, in the world.
    Vector3 GetWorldPosition(float distance, const Camera& camera) const;
    Vector3 GetLastWorldPosition(float distance, const Camera& camera) const;
};

class Touch {
public:
    static void PutFingerDown(int index, Vector2 screen, bool overGui = false);
    static void MoveFinger(int index, Vector2 screen);
    static void LiftFinger(int index);
    // The wheel's turn for the next frame (positive away from the player).
    static void TurnWheel(float delta);

    static const std::vector<Finger>& Fingers();
    static float wheelDelta();
    // The fingers a touch-driven component reads: those that started over the interface are
    // left out when asked, and none at all unless their count is `requiredCount` (0: any).
    // Fills the caller's buffer, so a warmed reader allocates nothing.
    static void GetFingers(bool ignoreStartedOverGui, int requiredCount, std::vector<const Finger*>& out);
    // The mean world movement of the fingers this frame, measured `distance` in front of the camera.
    static Vector3 GetWorldDelta(const std::vector<const Finger*>& fingers, float distance, const Camera& camera);
    // Last spread over current spread of two or more fingers around their centre (below 1 when
    // they move apart), times the wheel's step when `wheelSensitivity` is not 0.
    static float GetPinchRatio(const std::vector<const Finger*>& fingers, float wheelSensitivity = 0.f);

    // Raised at FrameStart for each finger that touched the screen.
    static MulticastEvent<const Finger&>& OnFingerDown();

    static void BeginFrame();
    static void Reset();
};

}  // namespace Host
