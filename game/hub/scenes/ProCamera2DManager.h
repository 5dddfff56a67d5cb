#pragma once
// The game's wrapper around the camera kit: forwards to the camera and its shake, rooms and
// numeric-bounds extensions, turns rooms into bounds and finds the room that holds a position.
// A plain object made by the gameplay scene from the camera in its scene; it holds handles only,
// so once the camera is gone every operation does nothing (readers give zero).

#include <functional>
#include <memory>

#include "game/core/ICameraManager.h"
#include "host/camera/Camera2D.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class ProCamera2DManager : public ICameraManager {
public:
    explicit ProCamera2DManager(Host::CameraKit::Camera2D& camera);

    Host::Vector3 CameraViewCenterPosition() const override;
    void Shake(int preset) override;
    void Shake(const Host::CameraKit::ShakePreset& preset) override;
    void AddFollowTarget(Host::Transform& target, float targetInfluenceH, float targetInfluenceV, float duration,
                         Host::Vector2 targetOffset) override;
    void RemoveFollowTarget(Host::Transform& target, float duration) override;
    void EnterRoom(int index, bool useTransition) override;
    Host::Rect GetRoomRect(int index) const override;
    void SetActiveRoom(bool active) override;
    void CalculateRoomBound(int index, Host::Bound2D& bound) const override;
    void Zoom(float zoomAmount, float duration) override;

    // Called with (room now current, previous room) each time a room entry finishes. The
    // subscription lasts as long as this manager.
    void AddFinishedRoomTransitionCallback(std::function<void(int, int)> callback) override;
    void SetActiveCameraBound(bool active);
    // Both horizontal use flags; the edge positions stay as they are.
    void SetActiveHorizontalCameraBound(bool active) override;
    void SetCameraHorizontalBoundaries(float left, float right) override;
    // The first room, in list order, whose open horizontal span holds position.x; -1 for none.
    int GetRoomIndex(Host::Vector3 position) const;
    void SetFollowOffsetX(float x) override;

private:
    // The extension, or nullptr with an error log naming the operation.
    template <class E> E* Extension(const Host::Handle<E>& handle, const char* operation) const;
    const Host::CameraKit::CameraRooms2D& RoomsFor(const char* operation) const;

    Host::Handle<Host::CameraKit::Camera2D> _camera;
    Host::Handle<Host::CameraKit::CameraShake2D> _cameraShake;
    Host::Handle<Host::CameraKit::CameraRooms2D> _camera2DRooms;
    Host::Handle<Host::CameraKit::CameraNumericBoundaries2D> _boundaries;
    Host::Handle<Host::Transform> _camTransform;
    std::vector<Host::EventSubscription> _roomCallbacks;
};

// What a battle scene's builder hands its controller to wrap the camera it placed.
std::shared_ptr<ICameraManager> MakeProCamera2DManager(Host::CameraKit::Camera2D& camera);

}  // namespace Framework
