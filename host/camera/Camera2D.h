#pragma once
// The 2D camera kit: a camera that follows weighted targets, zooms with easing, and is kept inside
// numeric bounds and rooms by the extensions on its own object (CameraExtensions.h). The camera
// service steps every enabled camera once per frame after LateUpdate, so it sees where everything
// ended up. Headless there is nothing to draw: the camera keeps its numbers (position, orthographic
// size, aspect) and fires its events on the frame they are due.

#include <cstdint>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"

namespace Host::CameraKit {

// One followed target. Influences weigh it against the other targets on each axis (0: it does not
// pull the camera on that axis); `blend` runs from 0 to 1 while it is added and back to 0 while it
// is removed, so handing the camera from one target to another moves it smoothly.
struct CameraTarget {
    Handle<Transform> target;
    float influenceH = 1.f;
    float influenceV = 1.f;
    Vector2 offset;
    float blend = 0.f;
    float blendDuration = 0.f;
    bool removing = false;
};

class Camera2D : public Behaviour {
public:
    Camera2D();
    Camera2D(const Camera2D& other);

    // Half the view's height in world units, and width over height.
    float orthographicSize = 5.f;
    float aspect = 16.f / 9.f;
    // Added to the followed position before the bounds apply.
    Vector2 followOffset;
    // Steps by real time, ignoring the time scale (slow motion does not slow the camera).
    bool useUnscaledTime = false;

    // Adding a target that is followed already updates it (and cancels a removal under way).
    // Duration 0 or less blends at once.
    void AddCameraTarget(Transform& target, float influenceH = 1.f, float influenceV = 1.f, float duration = 0.f,
                         Vector2 offset = {});
    // Blends the target out over the duration, then drops it; unknown targets are ignored.
    void RemoveCameraTarget(Transform& target, float duration = 0.f);
    void RemoveAllCameraTargets();
    const std::vector<CameraTarget>& targets() const { return targets_; }

    // Changes the orthographic size by -amount (a positive amount zooms in) over the duration with
    // the given easing; a zoom under way starts over from the size it has reached. The size never
    // goes below kMinimumSize.
    void Zoom(float amount, float duration, EaseType ease = EaseType::InOutQuad);
    bool isZooming() const { return zoomDuration_ > 0.f; }
    static constexpr float kMinimumSize = 0.01f;

    // The view's half extents in world units.
    float halfHeight() const { return orthographicSize; }
    float halfWidth() const { return orthographicSize * aspect; }
    // Where the camera stands before any shake.
    Vector2 unshakenPosition() const { return base_; }

    // One step of following, zoom, bounds, rooms and shake; the camera service calls it.
    void StepCamera(float deltaTime);

    MulticastEvent<> OnZoomFinished;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StepTargets(float deltaTime);
    void Follow();
    void StepZoom(float deltaTime);

    std::vector<CameraTarget> targets_;
    Vector2 base_;
    std::uint32_t seenChange_ = 0;
    bool placed_ = false;
    bool rolled_ = false;  // a shake turned the camera: it turns back when the roll is over
    float zoomFrom_ = 0.f, zoomTo_ = 0.f, zoomElapsed_ = 0.f, zoomDuration_ = 0.f;
    EaseType zoomEase_ = EaseType::InOutQuad;
};

// Every enabled camera, stepped in the order they were enabled.
class Cameras {
public:
    static void Add(Camera2D& camera);
    static void Remove(Camera2D& camera);
    static std::size_t count();
    static void Step(float deltaTime, float unscaledDeltaTime);
    static void Reset();
};

}  // namespace Host::CameraKit
