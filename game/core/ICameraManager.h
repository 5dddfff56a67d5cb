#pragma once
// The gameplay camera as the rest of the game sees it: reached through ServiceLocator, filled by
// every gameplay scene when it is entered.

#include <functional>

#include "host/camera/CameraExtensions.h"
#include "host/core/RectTransform.h"
#include "host/core/Transform.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"

namespace Framework {

class ICameraManager {
public:
    virtual ~ICameraManager() = default;

    virtual Host::Vector3 CameraViewCenterPosition() const = 0;
    // The preset at that index of the camera's shake presets.
    virtual void Shake(int preset) = 0;
    virtual void Shake(const Host::CameraKit::ShakePreset& preset) = 0;
    virtual void AddFollowTarget(Host::Transform& target, float targetInfluenceH, float targetInfluenceV, float duration,
                                 Host::Vector2 targetOffset) = 0;
    virtual void RemoveFollowTarget(Host::Transform& target, float duration) = 0;
    virtual void EnterRoom(int index, bool useTransition) = 0;
    // x, y: the room's centre. An index outside the room list throws std::out_of_range.
    virtual Host::Rect GetRoomRect(int index) const = 0;
    virtual void SetActiveRoom(bool active) = 0;
    // Fills `bound` in place with the room's edges; std::out_of_range like GetRoomRect.
    virtual void CalculateRoomBound(int index, Host::Bound2D& bound) const = 0;
    // Positive amounts zoom in; eased in and out over the duration.
    virtual void Zoom(float zoomAmount, float duration) = 0;

    // Room-by-room stages: numeric left and right limits, the follow offset and the end of a
    // room transition (current room, previous room). A camera without them ignores the calls.
    virtual void SetCameraHorizontalBoundaries(float left, float right) { (void)left, (void)right; }
    virtual void SetActiveHorizontalCameraBound(bool active) { (void)active; }
    virtual void SetFollowOffsetX(float x) { (void)x; }
    virtual void AddFinishedRoomTransitionCallback(std::function<void(int, int)> callback) { (void)callback; }
};

}  // namespace Framework
