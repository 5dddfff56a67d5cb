/*
 * Every call here ends in one of three ways when its target is missing. Calls on the camera itself
 * do nothing and stay silent, calls on the shake, rooms or boundary extension log an error while
 * the camera still lives, and reading a room's rectangle throws std::out_of_range. The extensions
 * are looked up once, in the constructor, and Extension and RoomsFor are the two gates to them
 * afterwards. CalculateRoomBound builds on GetRoomRect, so it shares its index check and its
 * exceptions.
 */
#include "game/hub/scenes/ProCamera2DManager.h"

#include <stdexcept>
#include <string>

#include "host/log/Log.h"

namespace Framework {

using namespace Host::CameraKit;

std::shared_ptr<ICameraManager> MakeProCamera2DManager(Camera2D& camera) {
    return std::make_shared<ProCamera2DManager>(camera);
}

// The handles are filled here and never looked up again, so the extensions must be on the camera
// object before this runs. One added later stays unknown to this manager.
ProCamera2DManager::ProCamera2DManager(Camera2D& camera)
    : _camera(camera),
      _cameraShake(camera.GetComponent<CameraShake2D>()),
      _camera2DRooms(camera.GetComponent<CameraRooms2D>()),
      _boundaries(camera.GetComponent<CameraNumericBoundaries2D>()),
      _camTransform(camera.transform()) {}

template <class E>
E* ProCamera2DManager::Extension(const Host::Handle<E>& handle, const char* operation) const {
    E* extension = handle.get();
    // The error is for a live camera built without the extension. Once the camera itself is gone
    // the call falls through quietly, so late calls during a scene's end don't fill the log.
    if (!extension && _camera) Host::Log::Error(std::string(operation) + ": the camera " + _camera->gameObject().name() + " has no such extension");
    return extension;
}

// Used where a reference must come back, so a missing extension can't be answered with nullptr as
// in Extension and is thrown instead.
const CameraRooms2D& ProCamera2DManager::RoomsFor(const char* operation) const {
    const CameraRooms2D* rooms = _camera2DRooms.get();
    // No rooms extension reads as an empty room list.
    if (!rooms) throw std::out_of_range(std::string(operation) + ": the camera has no rooms");
    return *rooms;
}

Host::Vector3 ProCamera2DManager::CameraViewCenterPosition() const {
    const Host::Transform* transform = _camTransform.get();
    return transform ? transform->position() : Host::Vector3{};
}

void ProCamera2DManager::Shake(int preset) {
    if (auto* shake = Extension(_cameraShake, "Shake")) shake->Shake(preset);
}

void ProCamera2DManager::Shake(const ShakePreset& preset) {
    if (auto* shake = Extension(_cameraShake, "Shake")) shake->Shake(preset);
}

void ProCamera2DManager::AddFollowTarget(Host::Transform& target, float targetInfluenceH, float targetInfluenceV,
                                         float duration, Host::Vector2 targetOffset) {
    if (Camera2D* camera = _camera.get()) camera->AddCameraTarget(target, targetInfluenceH, targetInfluenceV, duration, targetOffset);
}

void ProCamera2DManager::RemoveFollowTarget(Host::Transform& target, float duration) {
    if (Camera2D* camera = _camera.get()) camera->RemoveCameraTarget(target, duration);
}

void ProCamera2DManager::EnterRoom(int index, bool useTransition) {
    if (auto* rooms = Extension(_camera2DRooms, "EnterRoom")) rooms->EnterRoom(index, useTransition);
}

Host::Rect ProCamera2DManager::GetRoomRect(int index) const {
    const CameraRooms2D& rooms = RoomsFor("GetRoomRect");
    // The sign is tested before the cast, since -1 as std::size_t would become a huge index. With
    // 3 rooms, 0 to 2 pass while -1 and 3 throw.
    if (index < 0 || index >= static_cast<int>(rooms.rooms.size()))
        throw std::out_of_range("GetRoomRect: room index " + std::to_string(index) + " is outside the " +
                                std::to_string(rooms.rooms.size()) + " rooms");
    return rooms.rooms[static_cast<std::size_t>(index)].dimensions;
}

// Switches the whole rooms extension on or off, not a single room.
void ProCamera2DManager::SetActiveRoom(bool active) {
    if (auto* rooms = Extension(_camera2DRooms, "SetActiveRoom")) rooms->SetEnabled(active);
}

void ProCamera2DManager::CalculateRoomBound(int index, Host::Bound2D& bound) const {
    // This may throw, and it runs before the first write, so a bad index leaves the caller's bound
    // as it was.
    const Host::Rect rect = GetRoomRect(index);
    // The rectangle's x and y are its centre, not a corner, so half the size goes to each side: x
    // 10 with width 6 gives XLow 7 and XHigh 13.
    bound.XLow = rect.x - rect.width * 0.5f;
    bound.XHigh = rect.x + rect.width * 0.5f;
    bound.YLow = rect.y - rect.height * 0.5f;
    bound.YHigh = rect.y + rect.height * 0.5f;
}

void ProCamera2DManager::Zoom(float zoomAmount, float duration) {
    if (Camera2D* camera = _camera.get()) camera->Zoom(zoomAmount, duration, Host::EaseType::InOutQuad);
}

void ProCamera2DManager::AddFinishedRoomTransitionCallback(std::function<void(int, int)> callback) {
    // The returned token is kept in _roomCallbacks because the subscription ends with it. Each
    // call adds one more, and without a rooms extension the callback is dropped after the error
    // log.
    if (auto* rooms = Extension(_camera2DRooms, "AddFinishedRoomTransitionCallback"))
        _roomCallbacks.push_back(rooms->OnFinishedTransition.Subscribe(std::move(callback)));
}

void ProCamera2DManager::SetActiveCameraBound(bool active) {
    if (auto* bounds = Extension(_boundaries, "SetActiveCameraBound")) bounds->SetEnabled(active);
}

void ProCamera2DManager::SetActiveHorizontalCameraBound(bool active) {
    if (auto* bounds = Extension(_boundaries, "SetActiveHorizontalCameraBound")) {
        bounds->useLeftBoundary = active;
        bounds->useRightBoundary = active;
    }
}

// Stores the edges only. Whether they are used is decided by SetActiveHorizontalCameraBound, so
// the two can be called in either order.
void ProCamera2DManager::SetCameraHorizontalBoundaries(float left, float right) {
    if (auto* bounds = Extension(_boundaries, "SetCameraHorizontalBoundaries")) {
        bounds->leftBoundary = left;
        bounds->rightBoundary = right;
    }
}

// Only x is compared, so of two rooms stacked above each other the earlier in the list wins. A
// result of -1 also stands for a missing rooms extension, and must not be passed on to
// GetRoomRect, which throws on it.
int ProCamera2DManager::GetRoomIndex(Host::Vector3 position) const {
    const CameraRooms2D* rooms = Extension(_camera2DRooms, "GetRoomIndex");
    if (!rooms) return -1;
    for (std::size_t i = 0; i < rooms->rooms.size(); ++i) {
        const Host::Rect& r = rooms->rooms[i].dimensions;
        // Both edges open: a position on the shared edge of two rooms is in neither.
        if (r.x - r.width * 0.5f < position.x && position.x < r.x + r.width * 0.5f) return static_cast<int>(i);
    }
    return -1;
}

void ProCamera2DManager::SetFollowOffsetX(float x) {
    if (Camera2D* camera = _camera.get()) camera->followOffset.x = x;
}

}  // namespace Framework
